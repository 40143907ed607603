#include "InventoryFixture.h"

#include "common/db/Recordset.h"
#include "common/ui/DataGrid.h"
#include "household/inventory/InventoryWindow.h"

#include <QApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>

namespace fixture {

void addInventoryRows(const db::DatabasePtr &database)
{
    const QSqlDatabase sql = database->sql();
    const char *insert =
        "INSERT INTO WMA_HomeInventory (ID, Category, Items, Qty, Design, Colour, \"Desc\", Remark) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
    const QList<QVariantList> rows = {
        {1, "Linen", "Bed Sheet", 2, "Floral", "White", "Guest room", "kept aside"},
        {2, "Linen", "Bath Towel", 4, "Striped", "Blue", QVariant(), QVariant()},
        {3, "Linen", "Bath Towel", 3, "Plain", "White", "O'Brien's gift", QVariant()},
        {4, "Linen", QString::fromUtf8("\xd0\x9f\xd0\xbe\xd0\xbb\xd0\xbe\xd1\x82\xd0\xb5\xd0\xbd\xd1\x86\xd0\xb5"), 1,
         "Plain", "Red", "", QVariant()},
        {5, "Linen", "Napkin", QVariant(), QVariant(), "Cream", QVariant(), QVariant()},
        {6, "Crockery", "Dinner Plate", 6, "Floral", "White", "Wedding set", QVariant()},
        {7, "Crockery", "Napkin", 2, "Willow", "Blue", QVariant(), QVariant()},
        {8, "Cutlery", "Tea Spoon", 12, "Willow", "Silver", QVariant(), QVariant()},
        {9, "Crockery", "Cup", 4, "Grandma's", "White", QVariant(), QVariant()},
    };
    for (const QVariantList &r : rows)
        QVERIFY(db::execute(sql, QString::fromLatin1(insert), r));
    // Lookups: a linen item marked deleted, a utensils design, and a linen item that no
    // row uses yet.
    QVERIFY(db::execute(sql, "INSERT INTO WMB_HomeInventory (Items, Category, PRG, deleted) VALUES "
                             "('Old Rug', 'Linen', 'l', -1)"));
    QVERIFY(db::execute(sql, "INSERT INTO WMB_HomeInventory (Design, PRG, deleted) VALUES ('Willow', 'U', 0)"));
    QVERIFY(db::execute(sql, "INSERT INTO WMB_HomeInventory (Design, PRG, deleted) VALUES ('Paisley', 'U', -1)"));
}

QVariantMap row(const db::DatabasePtr &database, int id)
{
    QVariantMap values;
    const auto r = db::firstRow(database->sql(), "select * from WMA_HomeInventory where ID = ?", {id});
    if (!r)
        return values;
    for (int i = 0; i < r->count(); ++i)
        values.insert(r->fieldName(i), r->value(i));
    return values;
}

int rowCount(const db::DatabasePtr &database, const QString &where)
{
    QSqlQuery q(database->sql());
    q.exec("select count(*) from WMA_HomeInventory" + (where.isEmpty() ? QString() : " where " + where));
    return q.next() ? q.value(0).toInt() : -1;
}

QStringList columnTexts(household::InventoryWindow &window, const QString &field)
{
    QStringList texts;
    const int col = window.Grid1->ColIndex(field);
    for (int r = window.Grid1->FixedRows(); r < window.Grid1->Rows(); ++r)
        texts << window.Grid1->TextMatrix(r, col);
    return texts;
}

QString modalShown(const std::function<void()> &f)
{
    QString shown;
    QTimer::singleShot(0, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            shown = QString::fromLatin1(modal->metaObject()->className());
            modal->close();
        }
    });
    f();
    QCoreApplication::processEvents();
    return shown;
}

}  // namespace fixture
