#pragma once

#include "Module1.h"

#include <QDate>
#include <QString>
#include <optional>

// The diary's saved schedule filter (table ov_filter) turned into the condition and
// order of the statement that lists the filtered schedule rows. The statement is made
// only of pieces written here; every value that comes from the table (category names,
// dates read from a stored date condition) is bound as a parameter.
namespace diary {

// The condition of a priority choice ("1" to "4", "1 & 2", "3 & 4"); "" for any other
// text.
QString PriorityCondition(const QString &choice);

// The condition of a date choice ("Today", "Next 10 Days", "Previous 30 Days",
// "Current Month"...) on the given day, with its values; nothing for a text outside the
// choices. A range names its two dates in order, whichever lies first.
std::optional<Statement> DateRangeCondition(const QString &choice, const QDate &today);

// A date condition stored as text ("[date] between #01 Dec-2026# and #16 Dec-2026#",
// "[date] = #12/16/2026#", "month(date)=12 and year(date)=2026"): the forms the filter
// offers, read into a condition of our own; nothing for any other text, which is never
// run as it stands.
std::optional<Statement> StoredDateCondition(const QString &stored);

// The condition and order text that follows "select * from ovs_schedular ", read from
// ov_filter on the database; nothing when the table cannot be read.
std::optional<Statement> BuildScheduleFilter(const db::DatabasePtr &database, const QDate &today);

// The first and last day of the date choice "Date Range"; nothing in the diary sets
// them, so they stay on the zero date.
extern QDate RangeStartDate;
extern QDate RangeEndDate;

}  // namespace diary
