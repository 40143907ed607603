/*
 * Works out, without touching a window, the times the timetable offers, how a typed time or
 * duration is read, and the periods an auto fill makes. TimeListText and ParseTimeText are the two
 * directions between a time and its text; the list builders write through the first and
 * ParseDuration reads through the second.
 */
#include "TimetableRules.h"

#include "common/text/DateValues.h"

#include <QLocale>
#include <QRegularExpression>

namespace diary {

QString TimeListText(const QTime &time)
{
    return QLocale().toString(time, QStringLiteral("hh:mm AP"));
}

std::optional<QTime> ParseTimeText(const QString &text)
{
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp]\.?[Mm]\.?)?\s*$)"));
    const auto m = form.match(text);
    if (!m.hasMatch()) {
        // The system's own designators ("vorm.", "午前"...).
        const QLocale locale;
        for (const char *f : {"hh:mm AP", "h:mm AP", "hh:mm:ss AP", "h:mm:ss AP"}) {
            const QTime t = locale.toTime(text.trimmed(), QString::fromLatin1(f));
            if (t.isValid())
                return t;
        }
        return std::nullopt;
    }
    int hour = m.captured(1).toInt();
    const int minute = m.captured(2).toInt();
    const int second = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    const QString designator = m.captured(4).toLower();
    if (!designator.isEmpty()) {
        if (hour > 12)
            return std::nullopt;
        const bool pm = designator.startsWith(QLatin1Char('p'));
        // On the 12-hour clock 12 counts as 0: 12:30 AM gives hour 0, 12:30 PM gives 0 + 12 = 12
        // and 8:00 PM gives 20.
        hour = hour % 12 + (pm ? 12 : 0);
    }
    const QTime t(hour, minute, second);
    return t.isValid() ? std::optional<QTime>(t) : std::nullopt;
}

QStringList LoadFromTimes()
{
    QStringList list;
    for (QTime t(6, 0); t <= QTime(11, 30); t = t.addSecs(30 * 60))
        list << TimeListText(t);
    list << TimeListText(QTime(12, 0)) << TimeListText(QTime(12, 30));
    for (int hour = 13; hour <= 22; ++hour)
        list << TimeListText(QTime(hour, 0));
    return list;
}

QStringList LoadToTimes()
{
    QStringList list = LoadFromTimes();
    list.removeFirst();
    return list;
}

NewPeriodTimes NewPeriodLists(const std::optional<QTime> &lastEnd)
{
    constexpr int lastHour = 20;  // 08:00 PM
    NewPeriodTimes lists;
    // A last end at 09:45 offers From 09:00 AM on and To 10:00 AM on. After an end at 20:00 or
    // later the To list is empty, and from 21:00 on the From list is too.
    const int first = lastEnd ? lastEnd->hour() : 6;
    for (int hour = first; hour <= lastHour; ++hour)
        lists.from << TimeListText(QTime(hour, 0));
    for (int hour = lastEnd ? first + 1 : first; hour <= lastHour; ++hour)
        lists.to << TimeListText(QTime(hour, 0));
    return lists;
}

bool PeriodTimesValid(const QTime &from, const QTime &to)
{
    return from <= to || to == QTime(0, 0);
}

QList<AutoFillPeriod> AutoFillPeriods(const QTime &from, const QTime &to, const QTime &duration, int existingPeriods,
                                      int maxPeriods)
{
    QList<AutoFillPeriod> periods;
    const qint64 seconds = QTime(0, 0).secsTo(duration);
    QDateTime start(text::kZeroDate, from);
    int count = existingPeriods;
    while (start.time() < to && count < maxPeriods) {
        const QDateTime end = start.addSecs(seconds);
        periods << AutoFillPeriod{start, end};
        ++count;
        // The loop compares the time of day alone with To, so a period ending past midnight would
        // look early again: 11:30 PM plus 45 minutes ends at 00:15 the next day, and the filling
        // would go on from there.
        if (end.date() > text::kZeroDate)
            break;
        start = end;
    }
    return periods;
}

// The added "am" makes ParseTimeText refuse hours above 12: "01:30" is an hour and a half, "13:00"
// is nothing.
std::optional<QTime> ParseDuration(const QString &text)
{
    // The duration is read as a morning time: "00:45" is 45 minutes, "12:00" midnight.
    return ParseTimeText(text.trimmed() + QStringLiteral("am"));
}

}  // namespace diary
