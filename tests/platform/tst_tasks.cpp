/*
 * Exercises a task list kept as an iCalendar file: the text of one entry, adding, replacing by
 * key, and leaving alone a list that cannot be read whole. The file tests write through RealTasks
 * in a sandbox of their own, then look at the tasks read back and often at the raw bytes, because
 * entries of other programs must survive a rewrite. A write reports the file that took the tasks
 * and, if the given list was passed over, that list's path as set aside. The key that a replace
 * looks for is stored in X-OLVANE-MILEAGE, apart from the UID.
 */
#include "platform/Tasks.h"
#include "testutils.h"

#include <QFile>
#include <QFileInfo>

namespace {

// A file that cannot be opened reads as empty, so a missing list shows up as a failed comparison
// in the caller.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &data)
{
    QFile f(path);
    // QVERIFY returns from this helper only: the test is marked as failed, but the caller runs on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

platform::TaskItem task(const QString &key, const QString &subject)
{
    // The fixed values come out in entryText as PRIORITY, DUE and CATEGORIES; the flag after the
    // key is the complete flag, which roundTrip sets for itself.
    return {key, false, QStringLiteral("2"), QDate(2026, 12, 16), QStringLiteral("Home,Repairs"), subject};
}

}  // namespace

class tst_Tasks : public QObject {
    Q_OBJECT

private slots:
    void entryText();
    void roundTrip_data();
    void roundTrip();
    void replaceFindsByKeyAndKeepsTheRest();
    void aSeriesIsOneWrite();
    void aListNotReadWholeIsLeftAlone_data();
    void aListNotReadWholeIsLeftAlone();
    void anEmptyFileTakesTheTasks();
    void foldedLinesAreReadWhole();
    void listLivesInTheUserFilesTree();
};

void tst_Tasks::entryText()
{
    const QByteArray entry = platform::taskEntry(task("OVS12", "Zuvi-Home-Repairs-Fix; the tap, now"), "u1",
                                                 QDateTime(QDate(2026, 12, 16), QTime(9, 30), Qt::UTC));
    // The semicolon and comma of the subject are escaped, while the comma in CATEGORIES stays bare
    // because there it separates two values. The stamp is a UTC time, hence the Z; the due date is
    // a whole day and has no time part.
    QCOMPARE(entry, QByteArray("BEGIN:VTODO\r\n"
                               "UID:u1\r\n"
                               "DTSTAMP:20261216T093000Z\r\n"
                               "SUMMARY:Zuvi-Home-Repairs-Fix\\; the tap\\, now\r\n"
                               "CATEGORIES:Home,Repairs\r\n"
                               "PRIORITY:2\r\n"
                               "DUE;VALUE=DATE:20261216\r\n"
                               "STATUS:NEEDS-ACTION\r\n"
                               "X-OLVANE-MILEAGE:OVS12\r\n"
                               "END:VTODO\r\n"));
}

// Subjects that must come back as they went in: long lines are folded at 75 octets,
// never inside a character.
void tst_Tasks::roundTrip_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<bool>("complete");
    QTest::newRow("plain") << "Zuvi-Home-Repairs-Pay the bill" << false;
    QTest::newRow("done") << "Zuvi-Work-Meetings-" << true;
    QTest::newRow("line break and backslash") << "first\nsecond \\ third" << false;
    // Each Cyrillic or Hebrew letter takes two octets in UTF-8: 33 for the start and 120 for the
    // sixty letters make 153, or 161 with "SUMMARY:". That needs at least three lines, with folds
    // falling among two-octet letters.
    QTest::newRow("long, other scripts") << QString("Zuvi-Семья-Праздник-") + QString(60, QChar(0x05D0)) << false;
}

void tst_Tasks::roundTrip()
{
    QFETCH(QString, subject);
    QFETCH(bool, complete);
    testing::Sandbox sandbox;
    // The test does not create the "list" folder itself; the add has to succeed all the same.
    platform::RealTasks tasks(sandbox.driveC() + "/list/Tasks.ics");
    platform::TaskItem t = task("OVS7", subject);
    t.complete = complete;
    QVERIFY(tasks.add(t));
    QCOMPARE(tasks.tasks(), QList<platform::TaskItem>{t});
    const QByteArray file = readAll(sandbox.driveC() + "/list/Tasks.ics");
    for (const QByteArray &line : file.split('\n'))
        QVERIFY2(line.size() <= 76, line.constData());  // 75 octets and the CR
    QVERIFY(QString::fromUtf8(file).isValidUtf16());
}

void tst_Tasks::replaceFindsByKeyAndKeepsTheRest()
{
    testing::Sandbox sandbox;
    const QString path = sandbox.driveC() + "/Tasks.ics";
    // A list that another program wrote to as well, with folded lines of its own.
    const QByteArray foreign = "BEGIN:VTODO\r\nUID:theirs\r\nSUMMARY:Their own task whose summary runs on\r\n  over a second line\r\nX-THEIRS;X=\"a:b\":kept\r\nEND:VTODO\r\n";
    writeAll(path, "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Someone//EN\r\n" + foreign + "END:VCALENDAR\r\n");

    platform::RealTasks tasks(path);
    QVERIFY(tasks.add(task("OVS1", "first")));
    QVERIFY(tasks.add(task("OVS2", "second")));
    platform::TaskItem changed = task("OVS1", "first, changed");
    changed.complete = true;
    QVERIFY(tasks.addOrReplace(changed));
    QVERIFY(tasks.addOrReplace(task("OVS3", "third")));  // no such key: added

    const QList<platform::TaskItem> all = tasks.tasks();
    QCOMPARE(all.size(), 4);
    // The fold is a line break and two spaces: reading removes the break and one space, and the
    // other stays as the gap between "on" and "over".
    QCOMPARE(all[0].subject, QStringLiteral("Their own task whose summary runs on over a second line"));
    // A replaced task keeps its place in the list: OVS1 still stands between the foreign task and
    // OVS2 instead of moving to the end.
    QCOMPARE(all[1], changed);
    QCOMPARE(all[2].subject, QStringLiteral("second"));
    QCOMPARE(all[3].mileage, QStringLiteral("OVS3"));
    const QByteArray file = readAll(path);
    // Byte for byte, with its fold and its unknown property: an entry that is not replaced must
    // not be parsed and written out afresh.
    QVERIFY(file.contains(foreign));
    QVERIFY(file.startsWith("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Someone//EN\r\n"));
    QVERIFY(file.endsWith("END:VCALENDAR\r\n"));
    QCOMPARE(file.count("UID:"), 4);  // the replaced task kept its own
}

void tst_Tasks::aSeriesIsOneWrite()
{
    testing::Sandbox sandbox;
    const QString path = sandbox.driveC() + "/Tasks.ics";
    platform::RealTasks tasks(path);
    QVERIFY(tasks.add(task("OVS1", "before")));
    QList<platform::TaskItem> series;
    // Three tasks under one key, due on 1, 2 and 3 January 2027. Unlike addOrReplace, add does not
    // look for the key, so all three must be kept.
    for (int i = 0; i < 3; ++i) {
        platform::TaskItem t = task("OVS2", "daily walk");
        t.dueDate = QDate(2027, 1, 1).addDays(i);
        series << t;
    }
    const platform::TaskWrite written = tasks.add(series);
    QVERIFY(written.ok);
    QCOMPARE(written.file, path);
    QVERIFY(written.setAside.isEmpty());
    QCOMPARE(tasks.tasks(), QList<platform::TaskItem>{task("OVS1", "before")} + series);
    // The series goes inside the calendar that is already there; a second calendar appended to the
    // file would make this 2.
    QCOMPARE(readAll(path).count("BEGIN:VCALENDAR"), 1);
    // A list that cannot be written takes none of them.
    platform::RealTasks nowhere(sandbox.driveC() + "/Tasks.ics/inside/Tasks.ics");
    // Tasks.ics is a plain file by now, so it cannot serve as a folder in this path, whatever
    // rights the user has. The failed write converts to false.
    QVERIFY(!nowhere.add(series));
}

// Lists we cannot read whole are never rewritten: the new task goes to a file beside
// the list, and later tasks follow it there.
void tst_Tasks::aListNotReadWholeIsLeftAlone_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QByteArray>("alsoBeside");  // a broken "Tasks (2).ics" as well
    QTest::addColumn<QString>("newFile");
    // Stops inside an open task, so that each row using it can supply its own ending or a bad
    // line.
    const QByteArray theirs = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VTODO\r\nUID:a\r\nSUMMARY:Their task\r\n";
    QTest::newRow("not a calendar") << QByteArray("my shopping list\n") << QByteArray() << "Tasks (2).ics";
    QTest::newRow("calendar ended inside an open task")
        << theirs + "END:VCALENDAR\r\nEND:VTODO\r\n" << QByteArray() << "Tasks (2).ics";
    QTest::newRow("task never ended") << theirs + "END:VCALENDAR\r\n" << QByteArray() << "Tasks (2).ics";
    QTest::newRow("calendar never ended") << theirs + "END:VTODO\r\n" << QByteArray() << "Tasks (2).ics";
    QTest::newRow("a line that is no property")
        << theirs + "remember the milk\r\nEND:VTODO\r\nEND:VCALENDAR\r\n" << QByteArray() << "Tasks (2).ics";
    QTest::newRow("a property outside the calendar")
        << QByteArray("SUMMARY:stray\r\nBEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n") << QByteArray() << "Tasks (2).ics";
    // The file beside holds a calendar that never ends, so it is passed over and left alone too,
    // and the number goes on to 3.
    QTest::newRow("the file beside broken too")
        << QByteArray("my shopping list\n") << QByteArray("BEGIN:VCALENDAR\r\n") << "Tasks (3).ics";
}

void tst_Tasks::aListNotReadWholeIsLeftAlone()
{
    QFETCH(QByteArray, list);
    QFETCH(QByteArray, alsoBeside);
    QFETCH(QString, newFile);
    testing::Sandbox sandbox;
    const QString path = sandbox.driveC() + "/Tasks.ics";
    writeAll(path, list);
    if (!alsoBeside.isEmpty())
        writeAll(sandbox.driveC() + "/Tasks (2).ics", alsoBeside);
    platform::RealTasks tasks(path);
    const platform::TaskWrite written = tasks.add(task("OVS1", "first"));
    QVERIFY(written.ok);
    // The path asked for is reported here even though another file took the task, so a caller can
    // tell the user which list was left alone.
    QCOMPARE(written.setAside, path);
    QCOMPARE(written.file, sandbox.driveC() + "/" + newFile);
    QCOMPARE(readAll(path), list);
    if (!alsoBeside.isEmpty())
        QCOMPARE(readAll(sandbox.driveC() + "/Tasks (2).ics"), alsoBeside);

    // The next task joins it there, and a replace finds it there.
    QVERIFY(tasks.add(task("OVS2", "second")));
    platform::TaskItem changed = task("OVS1", "first, changed");
    QCOMPARE(tasks.addOrReplace(changed).file, written.file);
    // Tasks are now read from the file beside only: "Their task", present in several of the broken
    // lists, must not appear.
    QCOMPARE(tasks.tasks(), (QList<platform::TaskItem>{changed, task("OVS2", "second")}));
    QCOMPARE(platform::parseTasks(readAll(written.file)), tasks.tasks());
    QCOMPARE(readAll(path), list);
}

void tst_Tasks::anEmptyFileTakesTheTasks()
{
    testing::Sandbox sandbox;
    const QString path = sandbox.driveC() + "/Tasks.ics";
    // A lone line break holds nothing that a rewrite could lose, so this counts as an empty list
    // and not as a broken one.
    writeAll(path, "\r\n");
    platform::RealTasks tasks(path);
    const platform::TaskWrite written = tasks.add(task("OVS1", "first"));
    QCOMPARE(written.file, path);
    QVERIFY(written.setAside.isEmpty());
    QCOMPARE(tasks.tasks(), QList<platform::TaskItem>{task("OVS1", "first")});
}

void tst_Tasks::listLivesInTheUserFilesTree()
{
    testing::Sandbox sandbox;
    const QString file = platform::RealTasks::defaultFile(platform::services().paths());
    QCOMPARE(file, sandbox.driveC() + "/OVUserFiles/Tasks.ics");
    platform::RealTasks tasks(file);
    QVERIFY(tasks.add(task("OVS1", "first")));
    QVERIFY(QFileInfo(file).isFile());
}

// A property folded anywhere, its name's ':' on a later line or a quoted ':' on the
// first, is one property: the list is whole, and kept as it was around the new task.
void tst_Tasks::foldedLinesAreReadWhole()
{
    testing::Sandbox sandbox;
    const QString path = sandbox.driveC() + "/Tasks.ics";
    // The folds fall inside a quoted value, before the ':' that ends a name, and inside the key,
    // where "OVS" and "7" join to OVS7. Unless lines are joined before they are parsed, the key is
    // not found and the replace adds a second task.
    const QByteArray theirs = "BEGIN:VTODO\r\nUID:theirs\r\nX-THEIRS;X=\"a:b\r\n c\":kept\r\nX-LONG-NAME\r\n :value\r\n"
                              "X-OLVANE-MILEAGE:OVS\r\n 7\r\nSUMMARY:old\r\nEND:VTODO\r\n";
    // The calendar's own lines end in a bare LF and the task's in CRLF; the checks below expect
    // CRLF in both after the write.
    writeAll(path, "BEGIN:VCALENDAR\nVERSION:2.0\n" + theirs + "END:VCALENDAR\n");
    platform::RealTasks tasks(path);
    const platform::TaskWrite written = tasks.addOrReplace(task("OVS7", "replaced"));
    QCOMPARE(written.file, path);
    QVERIFY(written.setAside.isEmpty());
    QCOMPARE(tasks.tasks(), QList<platform::TaskItem>{task("OVS7", "replaced")});
    const QByteArray file = readAll(path);
    // The rest as it was, in the list's line ends; the replaced task kept its UID.
    QVERIFY(file.startsWith("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VTODO\r\nUID:theirs\r\n"));
    // A replaced entry is written anew: its UID carries over, but this property of the old one
    // does not.
    QVERIFY(!file.contains("X-THEIRS"));
    QVERIFY(file.endsWith("END:VTODO\r\nEND:VCALENDAR\r\n"));
    QVERIFY(tasks.add(task("OVS8", "added")));
    QCOMPARE(tasks.tasks().size(), 2);
}

QTEST_MAIN(tst_Tasks)
#include "tst_tasks.moc"
