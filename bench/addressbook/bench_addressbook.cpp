// bench addressbook_load: the address book loads 20,000 contacts in 200 category pairs
// (tree, name list, grid) against a bare read of "SELECT * FROM cnt_main ORDER BY
// First". bench addressbook_filter: a home-city pick against the bare read of the same
// rows.
#include "benchutils.h"

#include "common/contacts/FrmContacts.h"
#include "common/db/Database.h"
#include "common/ui/DataCombo.h"
#include "common/ui/EditableCombo.h"
#include "testutils.h"

#include <QApplication>
#include <QSqlQuery>
#include <cstdio>

namespace {

// Steps through every row and fetches every column, so the floor pays for reading the values as
// well as for finding the rows. A query that fails gives no rows and returns 0, which the callers'
// comparison with the expected count catches.
int readAll(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(db);
    // Forward-only has to be set before the query runs; it spares keeping rows already passed.
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    q.exec();
    int rows = 0;
    const int columns = q.record().count();
    while (q.next()) {
        for (int i = 0; i < columns; ++i)
            q.value(i);
        ++rows;
    }
    return rows;
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    testing::Sandbox box;
    const db::DatabasePtr database = db::openUserDatabase();
    QSqlDatabase sql = database->sql();
    // One transaction around all the inserts, so that they are not each committed on their own.
    sql.transaction();
    QSqlQuery insert(sql);
    insert.prepare(QStringLiteral("INSERT INTO cnt_main (First, Last, Name, category1, category2, h_city, Company, "
                                  "h_ph1, h_add1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (int i = 0; i < 20000; ++i) {
        const QString first = QStringLiteral("First%1").arg(i % 997);
        const QString last = QStringLiteral("Last%1").arg(i);
        // The values are bound by position, so their order must follow the column list above.
        // Contact 237 gets "Category 17" (237 % 20) and "Sub 1" (237 % 200 / 20); the pairs repeat
        // every 200 contacts, which puts 100 in each.
        for (const QVariant &v :
             {QVariant(first), QVariant(last), QVariant(first + QLatin1Char(' ') + last),
              QVariant(QStringLiteral("Category %1").arg(i % 20)), QVariant(QStringLiteral("Sub %1").arg(i % 200 / 20)),
              QVariant(QStringLiteral("City %1").arg(i % 50)), QVariant(QStringLiteral("Company %1").arg(i % 300)),
              QVariant(QStringLiteral("555-%1").arg(i)), QVariant(QStringLiteral("%1 High Street").arg(i))})
            insert.addBindValue(v);
        insert.exec();
    }
    sql.commit();

    bool ok = true;
    const QString all = QStringLiteral("SELECT * FROM cnt_main ORDER BY First");
    const double loadOurs = bestOfMs(2, [&] {
        contacts::FrmContacts window;
        // ok stands last in the chain so that a failure in one run survives a later run that
        // succeeds.
        ok = testing::control<db::RecordSource>(&window, "Data1")->recordCount() == 20000 && testing::control<db::RecordSource>(&window, "Data4")->recordCount() == 20000 && ok;
    });
    const double loadFloor = bestOfMs(2, [&] { ok = readAll(sql, all) == 20000 && ok; });

    contacts::FrmContacts window;
    window.show();
    // Keyboard focus only takes effect in an active window, and the city list below depends on it.
    if (!QTest::qWaitForWindowActive(&window))
        return 1;
    auto *dbccity = testing::control<ui::DataCombo>(&window, "dbccity");
    auto *Data1 = testing::control<db::RecordSource>(&window, "Data1");
    dbccity->setFocus();  // the list is read when the box is entered
    QApplication::processEvents();
    const int city = dbccity->findText(QStringLiteral("City 7"));
    const double filterOurs = bestOfMs(3, [&] {
        dbccity->setCurrentIndex(city);
        // The signal is emitted by hand because the second and third runs set an index that is
        // already current. Cities repeat every 50 contacts, so one holds 20000 / 50 = 400.
        emit ui::listPicks(dbccity)->picked(city);
        ok = Data1->recordCount() == 400 && ok;
    });
    const double filterFloor = bestOfMs(3, [&] {
        ok = readAll(sql, QStringLiteral("SELECT * FROM cnt_main WHERE h_city = ? ORDER BY First"), {QStringLiteral("City 7")})
                 == 400
             && ok;
    });
    // Checked before anything is reported, so no ratio is printed for work that gave wrong counts.
    if (!ok) {
        std::fprintf(stderr, "bench addressbook: the address book did not list the contacts\n");
        return 1;
    }
    reportBench(QStringLiteral("addressbook_load"), loadOurs, loadFloor, 4);
    reportBench(QStringLiteral("addressbook_filter"), filterOurs, filterFloor, 3);
    return 0;
}
