// bench records_list: 100,000 PDA_BANK rows read into the bank list Grid1 through its
// data control Data1 (the records read, the list shown and laid out), against a bare
// SQL read of the same rows and fields in the same run.
#include "benchutils.h"

#include "common/db/Database.h"
#include "common/db/RecordSource.h"
#include "common/ui/DataGrid.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kRows = 100000;
const QString kSource = QStringLiteral("select * from PDA_BANK order by PERSONNAME,BANKNAME ");

bool fill(const db::DatabasePtr &database)
{
    QSqlDatabase sql = database->sql();
    sql.transaction();
    QSqlQuery q(sql);
    q.prepare(QStringLiteral("INSERT INTO PDA_BANK (PersonName, BankName, AccountNo, Openingdate, PWID, Amount) "
                             "VALUES (?, ?, ?, ?, ?, ?)"));
    for (int i = 0; i < kRows; ++i) {
        q.addBindValue(QStringLiteral("Person %1").arg(i % 500));
        q.addBindValue(QStringLiteral("Bank %1").arg(i % 37));
        q.addBindValue(QString::number(1000000 + i));
        q.addBindValue(QStringLiteral("2024-01-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("pw%1").arg(i));
        q.addBindValue(i * 1.5);
        if (!q.exec())
            return false;
    }
    return sql.commit();
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir home;
    if (!home.isValid()) {
        std::fprintf(stderr, "bench records_list: no temporary folder\n");
        return 1;
    }
    qputenv("OLVANE_HOME", home.path().toLocal8Bit());
    qputenv("OLVANE_DRIVE_C", home.path().toLocal8Bit());
    db::DatabasePtr database = db::openUserDatabase();
    if (!database || !fill(database)) {
        std::fprintf(stderr, "bench records_list: the accounts could not be written\n");
        return 1;
    }

    // The floor: the same rows and fields read with a bare query.
    qint64 read = 0;
    const auto bare = [&] {
        read = 0;
        QSqlQuery q(database->sql());
        q.setForwardOnly(true);
        q.exec(kSource);
        const int fields = q.record().count();
        while (q.next()) {
            for (int f = 0; f < fields; ++f)
                q.value(f);
            ++read;
        }
    };

    db::RecordSource data(database);
    ui::DataGrid grid;
    grid.resize(800, 600);
    grid.setDataSource(&data);
    grid.show();
    int rows = 0;
    const auto ours = [&] {
        data.setRecordSource(kSource);
        data.refresh();
        QCoreApplication::processEvents();
        rows = grid.Rows() - grid.FixedRows();
    };

    bare();  // the database's pages cached for both
    const double floorMs = bestOfMs(3, bare);
    const double oursMs = bestOfMs(3, ours);
    if (read != kRows || rows != kRows) {
        std::fprintf(stderr, "bench records_list: %lld rows read, %d listed of %d\n", read, rows, kRows);
        return 1;
    }
    reportBench(QStringLiteral("records_list"), oursMs, floorMs, 2);
    return 0;
}
