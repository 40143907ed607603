/*
 * Gives the inventory benchmarks their data and their floor. prepare comes first, because it sets
 * the folders in which seedRows then opens the user database and inserts its rows. bareRead opens
 * that database again and returns a count for the callers to compare with kRows.
 */
#include "InventoryBench.h"
#include "benchutils.h"

#include "common/db/Database.h"
#include "platform/Services.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace household::bench {

bool prepare(const QTemporaryDir &root)
{
    if (!root.isValid())
        return false;
    useBenchFolders(root.path());
    return true;
}

void seedRows()
{
    platform::services().paths().ensureProgramFolder();
    const db::DatabasePtr database = db::openUserDatabase();
    QSqlDatabase sql = database->sql();
    // One transaction spans all the inserts; without it each row would be committed on its own.
    sql.transaction();
    QSqlQuery q(sql);
    q.prepare("INSERT INTO WMA_HomeInventory (Category, Items, Qty, Design, Colour, \"Desc\") "
              "VALUES ('Linen', ?, ?, ?, ?, ?)");
    const char *items[] = {"Bed Sheet", "Pillow Cover", "Bath Towel", "Napkin", "Curtain", "Table Cloth"};
    const char *designs[] = {"Plain", "Striped", "Floral", "Checked"};
    const char *colours[] = {"White", "Blue", "Red", "Cream", "Green"};
    for (int i = 0; i < kRows; ++i) {
        // Row 13, for example, becomes "Pillow Cover 2" with quantity 2, Striped, Cream.
        q.addBindValue(QStringLiteral("%1 %2").arg(QLatin1String(items[i % 6])).arg(i / 6));
        q.addBindValue(i % 12 + 1);
        q.addBindValue(QLatin1String(designs[i % 4]));
        q.addBindValue(QLatin1String(colours[i % 5]));
        q.addBindValue(QStringLiteral("note %1").arg(i));
        q.exec();
    }
    sql.commit();
}

int bareRead()
{
    const db::DatabasePtr database = db::openUserDatabase();
    QSqlQuery q(database->sql());
    q.setForwardOnly(true);
    q.exec("select * from WMA_HomeInventory where category='Linen' order by items,design");
    int rows = 0;
    qint64 sink = 0;
    while (q.next()) {
        for (int f = 0; f < 8; ++f)
            sink += q.value(f).toString().size();
        ++rows;
    }
    // Sizes are never negative, so this returns rows; testing sink keeps the field reads from
    // being optimised away.
    return sink < 0 ? -1 : rows;
}

}  // namespace household::bench
