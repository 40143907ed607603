#pragma once

#include <QDate>
#include <QList>
#include <QString>

// The days of a repeating task: one row of the schedule per occurrence.
namespace diary {

// The frequencies the task dialog offers, in its list's order ("Annualy" spelled so).
const QStringList &RepeatFrequencies();
// The weekdays of the Day list, Sunday first.
const QStringList &RepeatWeekdays();

// Every occurrence from the From date up to and including the To date: the first on
// From, the next by the frequency ("Daily", "Weekly", "Bi-Weekly", "Monthly",
// "Bi-Monthly", "Annualy"). A weekly repeat with a weekday falls on that weekday only:
// the first on or after From. Months and years count from the From date, so a series
// from the 31st keeps the 31st where a month has it. None when To lies before From or
// the frequency is none of the list (letter case aside).
QList<QDate> RepeatDates(const QString &frequency, const QDate &from, const QDate &to, const QString &weekday);

}  // namespace diary
