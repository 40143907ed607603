#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

// Dates and times as the databases store them: a date as ISO text ("2026-12-16"), a
// time of day as a date-time on the zero date 30 December 1899 ("1899-12-30 09:05:00"),
// so that both sort and compare as text. A time that ran past midnight carries the
// next day (31 December 1899).
namespace text {

inline const QDate kZeroDate{1899, 12, 30};

QString storedDate(const QDate &date);
QString storedTime(const QTime &time, int daysAfterZero = 0);
QString storedDateTime(const QDateTime &dateTime);

// A stored value read back; Null, blank or unreadable values give an invalid result.
// A date-time read as a date keeps its day; a bare time ("09:05:00") lies on the zero
// date.
QDate readDate(const QVariant &value);
QDateTime readDateTime(const QVariant &value);
QTime readTime(const QVariant &value);

// A date as the system writes it in its short form, the year always in four digits
// ("12/16/2026" in the United States, "16/12/2026" in Britain).
QString shortDateFormat();
QString shortDate(const QDate &date);
// A date typed or shown as text, read as the system's date conversion would: the short
// form, the long form, ISO ("2026-12-16") and the forms with month names that the
// windows show ("16 Dec-2026", "Dec 16-2026", "16-Dec-2026"). Invalid when it is not
// a date.
QDate readDateText(const QString &text);
// A date as a user types it into a date box: day, month and year in the order the box
// shows them (day first or month first), the month as a number or a name, separated by
// blanks or any punctuation ("29 Feb-1988", "29/02/1988", "29.2.88"); a two-digit year
// is the latest such year not after today's. A day alone, or a day and a month, take the
// rest from the reference date. Invalid when it is not a date.
QDate readTypedDate(const QString &text, bool dayFirst, const QDate &today, const QDate &reference);

}  // namespace text
