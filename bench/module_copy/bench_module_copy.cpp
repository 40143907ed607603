// bench module_copy: the expiries of 10,000 insurance records copied into OVS_SCHEDULAR
// by the setup's module copy (texts worded, rows written by key, records flagged, one
// transaction), against a bare insert of the same rows in one transaction, same run.
#include "benchutils.h"

#include "common/db/Database.h"
#include "common/db/Recordset.h"
#include "records/schedule/ModuleCopies.h"

#include <QCoreApplication>
#include <QDate>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kRecords = 10000;

// Adds the source records in one transaction, and returns false as soon as an insert fails or when
// the commit does.
bool fill(const db::DatabasePtr &database)
{
    QSqlDatabase sql = database->sql();
    sql.transaction();
    QSqlQuery q(sql);
    q.prepare(QStringLiteral("INSERT INTO PDA_INSURANCE ([Group], [insurance company], policy, Expiry) VALUES (?, ?, ?, ?)"));
    for (int i = 0; i < kRecords; ++i) {
        q.addBindValue(QStringLiteral("Health"));
        q.addBindValue(QStringLiteral("Company %1").arg(i % 20));
        q.addBindValue(QString::number(5000 + i));
        // Expiries repeat after 700 days, from 2027-01-01 to 2028-11-30, so record 705 gets
        // 2027-01-06 again.
        q.addBindValue(QDate(2027, 1, 1).addDays(i % 700).toString(Qt::ISODate));
        if (!q.exec())
            return false;
    }
    return sql.commit();
}

// A count query yields one row even on an empty table, so the first row can be read directly.
int scheduleRows(const db::DatabasePtr &database)
{
    return db::firstRow(database->sql(), QStringLiteral("select count(*) from OVS_SCHEDULAR"))->value(0).toInt();
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    if (!home.isValid()) {
        std::fprintf(stderr, "bench module_copy: no temporary folder\n");
        return 1;
    }
    // Both folders are set before the database is opened, so that the benchmark works on a
    // temporary one.
    qputenv("OLVANE_HOME", home.path().toLocal8Bit());
    qputenv("OLVANE_DRIVE_C", home.path().toLocal8Bit());
    db::DatabasePtr database = db::openUserDatabase();
    if (!database || !fill(database)) {
        std::fprintf(stderr, "bench module_copy: the records could not be written\n");
        return 1;
    }
    // A fixed day before the earliest expiry keeps the work the same whenever the benchmark is
    // run.
    const QDate today(2026, 12, 16);
    const records::schedule::Module &insurance = *records::schedule::findModule(QStringLiteral("Insurance"));

    // The floor: the same rows inserted bare, in one transaction.
    const auto bare = [&] {
        // Emptying the table first keeps runs from adding up, which would break the row check at
        // the end. The copy below does the same inside its timed part, so both sides carry this
        // cost.
        db::execute(database->sql(), QStringLiteral("delete from OVS_SCHEDULAR"));
        QSqlDatabase sql = database->sql();
        sql.transaction();
        QSqlQuery records(sql);
        records.setForwardOnly(true);
        records.exec(QStringLiteral("select ID, Expiry, [insurance company], policy from PDA_INSURANCE"));
        QSqlQuery insert(sql);
        insert.prepare(QStringLiteral("insert into OVS_SCHEDULAR (frm, Date, Desc, categ1, categ2, Type, diary, priority) "
                                      "values (?, ?, ?, ?, ?, 'Expiry', 0, '3')"));
        while (records.next()) {
            // The key joins a prefix and the record's ID, so ID 7 gives INS7.
            insert.addBindValue(QStringLiteral("INS") + records.value(0).toString());
            insert.addBindValue(records.value(1));
            // Company and policy are joined by two spaces, as in "Company 3  5003".
            insert.addBindValue(records.value(2).toString() + QStringLiteral("  ") + records.value(3).toString());
            insert.addBindValue(QStringLiteral("Home"));
            insert.addBindValue(QStringLiteral("Bills"));
            insert.exec();
        }
        // The select is closed before the commit, so that no read is still open on the connection
        // when the transaction ends.
        records.finish();
        sql.commit();
    };
    const auto ours = [&] {
        db::execute(database->sql(), QStringLiteral("delete from OVS_SCHEDULAR"));
        records::schedule::CopyModuleExpiries(database, insurance, QStringLiteral("Home"), QStringLiteral("Bills"), today);
    };

    // This untimed run fills the table, so that every timed run, the first included, starts by
    // deleting 10,000 rows.
    bare();
    const double floorMs = bestOfMs(3, bare);
    // The bare rows must be counted here, because the runs of ours delete them and write their
    // own.
    const int bareRows = scheduleRows(database);
    const double oursMs = bestOfMs(3, ours);
    // Both sides must have left one row for each record. This also shows that the last repeat of
    // the copy wrote the full set again, rather than skipping records copied by an earlier run.
    if (bareRows != kRecords || scheduleRows(database) != kRecords) {
        std::fprintf(stderr, "bench module_copy: %d and %d rows written of %d\n", bareRows, scheduleRows(database),
                     kRecords);
        return 1;
    }
    reportBench(QStringLiteral("module_copy"), oursMs, floorMs, 3);
    return 0;
}
