// bench task_save_large: one task saved into a task list of 100,000 (read, checked whole,
// the task's entry found by its key and replaced, the file replaced through a QSaveFile),
// against one rewrite of the same file: read whole, written back through one QSaveFile,
// the least a save that keeps the others' tasks does. The same at 10,000 gives the
// growth for ten times the tasks.
#include "benchutils.h"

#include "platform/Tasks.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QUuid>
#include <cstdio>

namespace {

QByteArray calendarOf(int count)
{
    const QDateTime stamp = QDateTime::currentDateTimeUtc();
    QByteArray out = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Olvane//Diary//EN\r\n";
    out.reserve(count * 330);
    for (int i = 0; i < count; ++i)
        out += platform::taskEntry({QStringLiteral("OVS%1").arg(i), false, QStringLiteral("2"),
                                    QDate(2026, 1, 1).addDays(i % 3000), QStringLiteral("Home,Repairs"),
                                    QStringLiteral("Zuvi-Home-Repairs-Call the plumber about the kitchen tap")},
                                   QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("@olvane"), stamp);
    return out + "END:VCALENDAR\r\n";
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QSaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size() && f.commit();
}

struct Measure {
    double ours = 0;
    double floor = 0;
    bool ok = true;
};

Measure measure(const QTemporaryDir &dir, int count)
{
    const QString list = dir.filePath(QStringLiteral("Tasks%1.ics").arg(count));
    const QString plain = dir.filePath(QStringLiteral("Plain%1.ics").arg(count));
    const QByteArray data = calendarOf(count);
    Measure m;
    m.ok = writeFile(list, data);
    platform::RealTasks tasks(list);
    m.ok = writeFile(plain, data) && m.ok;
    // The two taken in turn, so that the machine's moods fall on both alike.
    m.ours = m.floor = -1;
    for (int round = 0; round < benchRuns(7); ++round) {
        const platform::TaskItem saved{QStringLiteral("OVS%1").arg(count / 2), round % 2 == 0, QStringLiteral("1"),
                                       QDate(2027, 3, 1), QStringLiteral("Home,Repairs"), QStringLiteral("Tap mended")};
        const double ours = bestOfMs(1, [&] { m.ok = bool(tasks.addOrReplace(saved)) && m.ok; });
        const double floor = bestOfMs(1, [&] {
            QFile f(plain);
            m.ok = f.open(QIODevice::ReadOnly) && writeFile(plain, f.readAll()) && m.ok;
        });
        m.ours = m.ours < 0 ? ours : qMin(m.ours, ours);
        m.floor = m.floor < 0 ? floor : qMin(m.floor, floor);
    }
    m.ok = m.ok && tasks.tasks().size() == count;
    return m;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const Measure small = measure(dir, 10000);
    const Measure large = measure(dir, 100000);
    if (!small.ok || !large.ok) {
        std::fprintf(stderr, "bench task_save_large: the task list was not written whole\n");
        return 1;
    }
    reportBench(QStringLiteral("task_save_large"), large.ours, large.floor, 3.0);
    // Ten times the tasks: the time to save one grows about ten times, not a hundred.
    reportBench(QStringLiteral("task_save_large_growth"), large.ours, small.ours, 12.0);
    return 0;
}
