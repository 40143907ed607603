/*
 * Checks how ScheduleWriter adds, updates, upserts and removes rows of OVS_SCHEDULAR. Each test
 * but the last opens the user database inside a fresh sandbox, writes through the writer, and then
 * reads the table with plain SQL, so the stored form is tested and not just the return values. The
 * sandbox is declared before the database is opened, so the file is made there. An Entry's fields
 * count only when they are set, and much of what follows rests on that.
 */
#include "common/db/Recordset.h"
#include "common/schedule/ScheduleWriter.h"
#include "testutils.h"

#include <QSqlQuery>

namespace {

// The origin keys of the schedule's rows, in id order.
QStringList keys(const db::DatabasePtr &database)
{
    QStringList out;
    QSqlQuery q(database->sql());
    q.exec("select frm from OVS_SCHEDULAR order by id");
    // A NULL key turns into an empty string here, so a row without a key and one with an empty key
    // look alike in the list.
    while (q.next())
        out << q.value(0).toString();
    return out;
}

}  // namespace

class tst_ScheduleWriter : public QObject {
    Q_OBJECT

private slots:
    void addLeavesUnwrittenFieldsAtTheirDefaults();
    void updateWritesOnlyTheGivenFields();
    void upsertByKey();
    void removeByPrefix_data();
    void removeByPrefix();
    void withoutDatabaseNothingIsWritten();
};

void tst_ScheduleWriter::addLeavesUnwrittenFieldsAtTheirDefaults()
{
    testing::Sandbox sandbox;
    auto database = db::openUserDatabase();
    schedule::ScheduleWriter writer(database);
    // An empty table gives 0, not an empty optional; the empty optional is what a writer without a
    // database returns.
    QCOMPARE(writer.highestId(), std::optional<qint64>(0));

    schedule::Entry e;
    e.date = QDate(2026, 12, 16);
    e.desc = "Desktop line";
    e.type = "Desktop Zuvi";
    const auto first = writer.add(e);
    QVERIFY(first);
    e.time = QTime(9, 5);
    // The same entry with a time added makes a second row: add does not look for one that is
    // already there.
    const auto second = writer.add(e);
    QVERIFY(second);
    QVERIFY(*second > *first);
    QCOMPARE(writer.highestId(), second);

    const auto row = db::firstRow(database->sql(), "select * from OVS_SCHEDULAR where id=?", {*first});
    QVERIFY(row);
    QCOMPARE(row->value("Date").toString(), QStringLiteral("2026-12-16"));
    QVERIFY(row->value("Ttime").isNull());
    for (const char *flag : {"Done", "diary", "recurring"})
        QCOMPARE(row->value(flag).toInt(), 0);
    QVERIFY(row->value("frm").isNull());
    // A time is stored with a fixed day in front of it, so 9:05 becomes 1899-12-30 09:05:00. An
    // entry without a time stores NULL, as the first row shows.
    QCOMPARE(db::firstRow(database->sql(), "select Ttime from OVS_SCHEDULAR where id=?", {*second})->value(0).toString(),
             QStringLiteral("1899-12-30 09:05:00"));
}

void tst_ScheduleWriter::updateWritesOnlyTheGivenFields()
{
    testing::Sandbox sandbox;
    auto database = db::openUserDatabase();
    schedule::ScheduleWriter writer(database);
    schedule::Entry e;
    e.date = QDate(2026, 1, 5);
    e.type = "Expiry";
    e.recid = "R4";
    e.frm = "FD12";
    e.done = true;
    const qint64 id = *writer.add(e);

    // Only type, desc and diary are set, so the row must keep its Done mark, recid, frm and date.
    // An unset field means "leave alone", not "clear".
    schedule::Entry edit;
    edit.type = "Zuvi";
    edit.desc = "Renew the deposit";
    edit.diary = true;
    QVERIFY(writer.update(id, edit));
    const auto row = db::firstRow(database->sql(), "select * from OVS_SCHEDULAR where id=?", {id});
    QCOMPARE(row->value("Type").toString(), QStringLiteral("Zuvi"));
    QCOMPARE(row->value("Desc").toString(), QStringLiteral("Renew the deposit"));
    QVERIFY(db::asBool(row->value("diary")));
    QVERIFY(db::asBool(row->value("Done")));
    QCOMPARE(row->value("recid").toString(), QStringLiteral("R4"));
    QCOMPARE(row->value("frm").toString(), QStringLiteral("FD12"));
    QCOMPARE(row->value("Date").toString(), QStringLiteral("2026-01-05"));
    QVERIFY(writer.update(id + 100, edit));  // a row that is gone changes nothing
}

void tst_ScheduleWriter::upsertByKey()
{
    testing::Sandbox sandbox;
    auto database = db::openUserDatabase();
    schedule::ScheduleWriter writer(database);
    schedule::Entry e;
    e.date = QDate(2026, 3, 1);
    e.desc = "first";
    e.priority = "3";
    // The key passed in is what lands in frm; the entry's own frm is not set.
    QVERIFY(writer.upsertByKey("FD12", e));
    QCOMPARE(keys(database), QStringList{"FD12"});
    // The user marks it done in the diary; saving the record again keeps that.
    QVERIFY(db::execute(database->sql(), "update OVS_SCHEDULAR set Done=-1"));
    e.desc = "second";
    // The key is matched without regard to case, so this updates the one row and leaves its key
    // spelt FD12. The entry does not set done, which is why the -1 written by hand survives.
    QVERIFY(writer.upsertByKey("fd12", e));
    QCOMPARE(keys(database), QStringList{"FD12"});
    const auto row = db::firstRow(database->sql(), "select * from OVS_SCHEDULAR");
    QCOMPARE(row->value("Desc").toString(), QStringLiteral("second"));
    QVERIFY(db::asBool(row->value("Done")));

    // Keys are compared whole: FDR12 is a row of its own beside FD12, and removing it leaves FD12
    // in place.
    QVERIFY(writer.upsertByKey("FDR12", e));
    QCOMPARE(keys(database), (QStringList{"FD12", "FDR12"}));
    QVERIFY(writer.removeByKey("fdr12"));
    QCOMPARE(keys(database), QStringList{"FD12"});
}

void tst_ScheduleWriter::removeByPrefix_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("excluded");
    QTest::addColumn<QStringList>("left");
    // The keys the test inserts, in the same order; keys() returns id order, so each expected list
    // must keep it. The two lists have to be changed together.
    const QStringList all{"CC1", "CCR1", "cc2", "Aut3", "AuR3", "aut4", "Scheduler", "IND5", "LIC6", ""};
    // The prefix CC takes CC1 and cc2, and would take CCR1 too if the excluded prefix did not hold
    // it back.
    QTest::newRow("two-letter code keeps its reminders")
        << "CC" << "CCR" << QStringList{"CCR1", "Aut3", "AuR3", "aut4", "Scheduler", "IND5", "LIC6", ""};
    QTest::newRow("reminder code") << "CCR" << "" << QStringList{"CC1", "cc2", "Aut3", "AuR3", "aut4", "Scheduler", "IND5", "LIC6", ""};
    // Aut removes Aut3 and aut4, but AuR3 stays because its third letter differs.
    QTest::newRow("three-letter code, any case")
        << "Aut" << "" << QStringList{"CC1", "CCR1", "cc2", "AuR3", "Scheduler", "IND5", "LIC6", ""};
    QTest::newRow("nothing begins so") << "VS" << "VSR" << all;
}

void tst_ScheduleWriter::removeByPrefix()
{
    QFETCH(QString, prefix);
    QFETCH(QString, excluded);
    QFETCH(QStringList, left);
    testing::Sandbox sandbox;
    auto database = db::openUserDatabase();
    schedule::ScheduleWriter writer(database);
    for (const char *key : {"CC1", "CCR1", "cc2", "Aut3", "AuR3", "aut4", "Scheduler", "IND5", "LIC6", ""}) {
        schedule::Entry e;
        e.frm = QString::fromLatin1(key);
        QVERIFY(writer.add(e));
    }
    QVERIFY(writer.removeByPrefix(prefix, excluded));
    QCOMPARE(keys(database), left);
}

void tst_ScheduleWriter::withoutDatabaseNothingIsWritten()
{
    // Every call must report failure without touching the null pointer: empty optionals from
    // highestId and add, false from the others.
    schedule::ScheduleWriter writer(nullptr);
    QVERIFY(!writer.highestId());
    QVERIFY(!writer.add({}));
    QVERIFY(!writer.upsertByKey("FD1", {}));
    QVERIFY(!writer.removeByKey("FD1"));
}

QTEST_MAIN(tst_ScheduleWriter)
#include "tst_schedulewriter.moc"
