// bench brannet_memory: the memory the mailing list holds for each contact of a large
// book once its Contacts page shows them all (member grid and card filled), contacts
// with twenty of their fields filled; measured in a process of its own for each size, as
// the growth of its resident memory from before the window to after it, against 1.5 KB
// a contact.
#include "benchutils.h"

#include "common/db/Database.h"
#include "common/ui/DataGrid.h"
#include "components/brannet/FormBrannet.h"
#include "components/brannet/basModule.h"
#include "testutils.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <cstdio>
#include <malloc.h>

namespace {

constexpr int kSmall = 5000;
constexpr int kLarge = 50000;

void addContacts(const db::DatabasePtr &database, int contacts)
{
    QSqlDatabase sql = database->sql();
    sql.transaction();
    QSqlQuery insert(sql);
    insert.prepare(QStringLiteral(
        "INSERT INTO cnt_main (First, Last, Name, category1, category2, h_city, Company, h_ph1, h_ph2, Mobile, "
        "w_Ph1, fax, h_email1, b_email1, h_add1, h_add2, h_state, h_pin, h_country, w_add1) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (int i = 0; i < contacts; ++i) {
        const QString first = QStringLiteral("First%1").arg(i % 997);
        const QString last = QStringLiteral("Last%1").arg(i);
        const QString n = QString::number(i);
        for (const QString &v :
             {first, last, first + QLatin1Char(' ') + last, QStringLiteral("Category %1").arg(i % 20),
              QStringLiteral("Sub %1").arg(i % 200 / 20), QStringLiteral("City %1").arg(i % 50),
              QStringLiteral("Company %1").arg(i % 300), QStringLiteral("555-01") + n, QStringLiteral("555-02") + n,
              QStringLiteral("0700 ") + n, QStringLiteral("555-03") + n, QStringLiteral("555-04") + n,
              last + QStringLiteral("@home.example"), last + QStringLiteral("@work.example"),
              n + QStringLiteral(" High Street"), QStringLiteral("Flat ") + n, QStringLiteral("County"),
              QStringLiteral("AB1 ") + n, QStringLiteral("Country"), n + QStringLiteral(" Market Road")})
            insert.addBindValue(v);
        insert.exec();
    }
    sql.commit();
}

// One size, in this process: the bytes the window holds for each contact. Fails when the
// member grid does not show every contact.
int measure(int contacts)
{
    testing::Sandbox box;
    addContacts(db::openUserDatabase(), contacts);
    db::Database::closeAll();
    components::brannet::DataPathValue = db::userDatabasePath();
    components::brannet::StartTab = components::brannet::ContactsPage;
    malloc_trim(0);
    const double before = residentBytes();
    components::brannet::FormBrannet window;
    if (!window.Form_Load(nullptr))
        return 1;
    window.show();
    QApplication::processEvents();
    const ui::DataGrid *members = testing::control<ui::DataGrid>(&window, "FGPhone");
    int shown = 0;
    for (int row = members->FixedRows(); row < members->Rows(); ++row)
        shown += members->recordOfRow(row) >= 0;
    if (shown != contacts)
        return 1;
    malloc_trim(0);
    std::printf("%.0f\n", (residentBytes() - before) / contacts);
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--contacts"))
        return measure(args[2].toInt());
    bool ok = true;
    const double small = measuredInAChild(args[0], QStringLiteral("contacts"), kSmall, &ok);
    const double large = measuredInAChild(args[0], QStringLiteral("contacts"), kLarge, &ok);
    if (!ok || large <= 0) {
        std::fprintf(stderr, "bench brannet_memory: the mailing list did not show the contacts\n");
        return 1;
    }
    reportBytes(QStringLiteral("brannet_memory"), large, 1536, 1.0);
    // Ten times the contacts: the memory held grows about ten times.
    reportBytes(QStringLiteral("brannet_memory_growth"), large * kLarge, small * kSmall, 12.0);
    std::printf("bench brannet_memory: %d and %d contacts shown\n", kSmall, kLarge);
    return 0;
}
