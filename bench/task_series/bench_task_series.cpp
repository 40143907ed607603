// bench task_series: a daily task of 1,000 days copied to a task list that holds 200
// tasks already (read, checked whole, the new entries appended, replaced through a
// QSaveFile); against writing the resulting entries once with one QSaveFile.
#include "benchutils.h"

#include "platform/Tasks.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QUuid>
#include <cstdio>

namespace {

// The size of the copied series and of the list it joins; the check after the timing expects their
// sum.
constexpr int kSeries = 1000;
constexpr int kExisting = 200;

// The items share one key and differ only in their dates, a day apart from 1 January 2026: the
// last of 1,000 falls on 26 September 2028.
QList<platform::TaskItem> series(int count, int key)
{
    QList<platform::TaskItem> items;
    for (int i = 0; i < count; ++i)
        items << platform::TaskItem{QStringLiteral("OVS%1").arg(key), false, QStringLiteral("2"),
                                    QDate(2026, 1, 1).addDays(i), QStringLiteral("Health,Exercise"),
                                    QStringLiteral("Zuvi-Health-Exercise-A walk of half an hour before breakfast")};
    return items;
}

QByteArray calendarOf(const QList<platform::TaskItem> &items)
{
    // One stamp serves the whole calendar, while each entry gets a random identifier of its own.
    const QDateTime stamp = QDateTime::currentDateTimeUtc();
    QByteArray out = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Olvane//Diary//EN\r\n";
    for (const platform::TaskItem &t : items)
        out += platform::taskEntry(t, QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("@olvane"), stamp);
    return out + "END:VCALENDAR\r\n";
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QSaveFile f(path);
    // A failed open or a short write stops before commit(), and a QSaveFile destroyed uncommitted
    // leaves the file at the path as it was.
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size() && f.commit();
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString list = dir.filePath(QStringLiteral("Tasks.ics"));
    const QString plain = dir.filePath(QStringLiteral("Plain.ics"));
    const QByteArray existing = calendarOf(series(kExisting, 1));
    const QList<platform::TaskItem> added = series(kSeries, 2);

    bool ok = true;
    const double ours = bestOfMs(5, [&] {
        // Put back to 200 entries before each run, or the second would start from the 1,200 the
        // first left. The floor bears the same write. The call stands left of && so that it runs
        // even after an earlier failure.
        ok = writeFile(list, existing) && ok;
        platform::RealTasks tasks(list);
        ok = bool(tasks.add(added)) && ok;
    });
    const double floor = bestOfMs(5, [&] {
        ok = writeFile(plain, existing) && ok;
        ok = writeFile(plain, calendarOf(series(kExisting, 1) + added)) && ok;
    });
    // The file is read back through a new object, so the count is of what the last run left on
    // disk: 200 + 1,000.
    if (!ok || platform::RealTasks(list).tasks().size() != kExisting + kSeries) {
        std::fprintf(stderr, "bench task_series: the task list was not written whole\n");
        return 1;
    }
    reportBench(QStringLiteral("task_series"), ours, floor, 2.0);
    return 0;
}
