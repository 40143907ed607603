#pragma once

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QTime>
#include <optional>

// The timetable's rules that need no window: the times offered for a period, the
// checks of a period's times and the periods an auto fill writes.
namespace diary {

// A time of day as the timetable shows and offers it: "08:00 AM", "12:30 PM".
QString TimeListText(const QTime &time);

// A typed time: "08:00 AM", "8:00 pm", "08:00am", "14:00", "14:00:30"; nothing when
// the text is no time.
std::optional<QTime> ParseTimeText(const QString &text);

// The From list at load: 06:00 AM to 11:30 AM by half hours, 12:00 PM, 12:30 PM, then
// 01:00 PM to 10:00 PM by hours. The To list is the same without 06:00 AM.
QStringList LoadFromTimes();
QStringList LoadToTimes();

// The lists of a new period. After the last period, From offers the whole hours from
// the hour its end falls in, To from the next hour, both up to 08:00 PM; noon is
// 12:00 PM. Without periods both offer 06:00 AM to 08:00 PM.
struct NewPeriodTimes {
    QStringList from;
    QStringList to;
};
NewPeriodTimes NewPeriodLists(const std::optional<QTime> &lastEnd);

// A period may not start later in the day than it ends, unless it ends at midnight.
bool PeriodTimesValid(const QTime &from, const QTime &to);

// The periods of an auto fill: from From, each lasting the duration and starting where
// the one before ended, as long as a period starts before To, until the term holds
// ten periods; a period that ends past midnight is the last. Times are date-times on
// the zero date (the day after for a time past midnight).
struct AutoFillPeriod {
    QDateTime start;
    QDateTime end;
};
QList<AutoFillPeriod> AutoFillPeriods(const QTime &from, const QTime &to, const QTime &duration, int existingPeriods,
                                      int maxPeriods);

// The duration typed into the auto fill ("00:45", "05:00"), read as a time after
// midnight; nothing when it is none.
std::optional<QTime> ParseDuration(const QString &text);

}  // namespace diary
