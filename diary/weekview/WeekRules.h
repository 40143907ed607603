#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariant>

class QSqlRecord;

// The week view's rules that need no window: the week and its captions, the parts of
// the day, the targets, the task text, birthdays and the expiry descriptions.
namespace diary::weekview {

// The Monday on or before the date.
QDate mondayOf(const QDate &date);

// "Zuvi From 14-DecTo 20-Dec": the week's Monday and Sunday.
QString weekCaption(const QDate &monday);
// A page's month: "26-December".
QString pageMonthCaption(const QDate &date);
// A day's date over its grid: "Dec 14 ".
QString dayCaption(const QDate &date);

// Today's tasks as one line: priority, categories, person and note.
QString taskDetail(const QSqlRecord &task);

// The parts of the day of the today page: which times each lists (from and to
// included, or after `from` for the evening) and the range the day view shows.
enum class Period { Day, Morning, Afternoon, Evening };
struct PeriodTimes {
    QTime shownFirst;
    QTime shownLast;
    QTime from;  // invalid: no lower bound
    QTime to;    // invalid: no upper bound
    bool fromIncluded = true;
};
PeriodTimes periodTimes(Period period);
// Whether a time of day is listed in the period.
bool inPeriod(Period period, const QTime &time);

// A recurring target: every day (kind 0), a weekday by its full name (1), or the days
// of the month that a number divides (2); any other kind never.
struct Target {
    QString name;
    int kind = -1;
    QString weekday;
    QVariant divisor;
};
bool targetFallsOn(const Target &target, const QDate &day);

// The day a birthday falls on in a year, whatever the year of birth: a 29 February
// birthday is kept on 28 February of a common year.
QDate birthdayIn(const QDate &born, int year);

// The tables of the financial records that hold expiry dates, and the description of
// an expiry: the table's texts and fields in order, a Null field read as empty,
// followed by the date as "Dec-16".
struct ExpirySource {
    QString table;
    QString dateField;
    // Parts in order; a part starting with '$' names a field, any other is text.
    QStringList parts;
};
const QList<ExpirySource> &expirySources();
QString expiryDescription(const ExpirySource &source, const QSqlRecord &row, const QDate &expiry);

}  // namespace diary::weekview
