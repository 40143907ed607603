#pragma once

#include "common/schedule/ScheduleWriter.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// The executive desktop's rules that need no window: the date texts chosen by the
// national flag, the clock line and the schedule row that a note becomes.
namespace desk {

// The clock line's date: day first or month first, with the year in two digits.
QString clockDatePattern(bool nationalDateFormat);

// The notes' date column: the same order with the year in four digits, so that a date
// typed into a cell as the column shows it is read back as that very date.
QString noteDatePattern(bool nationalDateFormat);

// The time as the system writes a time of day (with its seconds), six blanks, then
// the date in the clock pattern: "09:30:00      16 Dec-26".
QString clockLine(const QDateTime &now, bool nationalDateFormat);

// The heading over the desktop: "<first> 's Executive Desktop".
QString heading(const QString &firstName);

// The schedule row that "Save to Zuvi" adds for a note: an undefined category of
// priority 3, of the kind "Desktop Zuvi", on the note's own day.
schedule::Entry scheduleEntry(const QDate &noteDate, const QString &noteText);

}  // namespace desk
