#pragma once

#include <QDate>
#include <QString>

// The date helpers that the task dialog and the main frame share. Month steps onto a
// day that the target month lacks (the 31st, 29 February) land on its last day.
namespace diary {

// The same day one month later (December gives January of the next year).
QDate Mnth(const QDate &date);
// The same day two months later.
QDate mnth2(const QDate &date);

// For the date in the text, the text month-day-year of the same day one month later
// ("1-16-2027" for 16 December 2026); "" when the text is not a date.
QString mnthyr(const QString &dateText);
// A date whose day is below 13 as month-day-year ("3-5-2026" for 5 March 2026); from
// the 13th on, the text unchanged; "" when the text is not a date.
QString MNTHCNV(const QString &dateText);
// The date ten days after the date in the text, in the system's short form; "" when
// the text is not a date.
QString MNTH10(const QString &dateText);

// The first day from date on whose weekday has the name (the system's long name or
// the English one, letter case ignored); date + 7 when no day of the week has it.
QDate FindDay(const QDate &date, const QString &weekday);

}  // namespace diary
