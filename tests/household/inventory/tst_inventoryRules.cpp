/*
 * Checks the quantity parsers and the SQL builders of the inventory rules as plain functions, with
 * no window or database opened. The quantity and filter tests run once per row of their _data
 * slot, and a row's name identifies the failing case. Quantities are parsed under the row's
 * region, while the SQL tests compare the statement text and its bound values separately, so the
 * order of the values has to match the order of the question marks.
 */
#include "household/inventory/InventoryRules.h"

#include "testutils.h"

#include <QTest>

using namespace household::rules;

class tst_inventoryRules : public QObject {
    Q_OBJECT

private slots:
    void quantities_data();
    void quantities();
    void filterStatements_data();
    void filterStatements();
    void keywordStatement();
};

// A typed quantity by both rules: the linen's (a number, 0 for none) and the
// crockery's (none for an empty text, a letter refused), in the C and a decimal-comma
// region.
void tst_inventoryRules::quantities_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("linen");
    QTest::addColumn<QString>("crockery");  // "refused", "none" or the number
    QTest::newRow("3") << "C" << "3" << QVariant(qint64(3)) << "3";
    QTest::newRow("empty") << "C" << "" << QVariant(qint64(0)) << "none";
    QTest::newRow("3 pairs") << "C" << "3 pairs" << QVariant(qint64(3)) << "refused";
    QTest::newRow("blanks around") << "C" << "  12 " << QVariant(qint64(12)) << "12";
    QTest::newRow("a fraction") << "C" << "2.5" << QVariant(2.5) << "2.5";
    QTest::newRow("no number") << "C" << "pairs" << QVariant(qint64(0)) << "refused";
    // A slash or a stray comma ends the number under both rules, so 2/3 gives 2 in each, whereas
    // the letters of "3 pairs" make the crockery rule refuse the whole text.
    QTest::newRow("a slash") << "C" << "2/3" << QVariant(qint64(2)) << "2";
    QTest::newRow("a comma ends it") << "C" << "2,5" << QVariant(qint64(2)) << "2";
    QTest::newRow("beyond a double") << "C" << "1e400" << QVariant(qint64(0)) << "refused";
    QTest::newRow("decimal comma") << "de_DE" << "2,5" << QVariant(2.5) << "2.5";
    // The period still works as a decimal sign in the decimal-comma region: 2.5 stays 2.5 and does
    // not become 25.
    QTest::newRow("a period under a decimal comma") << "de_DE" << "2.5" << QVariant(2.5) << "2.5";
    QTest::newRow("decimal comma then a unit") << "de_DE" << "1,5 m" << QVariant(1.5) << "refused";
}

void tst_inventoryRules::quantities()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(QVariant, linen);
    QFETCH(QString, crockery);
    // Has to be set before either rule runs, and as a named local it lasts until the end of the
    // row.
    const testing::Region region(locale);
    QCOMPARE(leadingQuantity(typed), linen);
    // Two levels of absence: an empty optional means the text was refused, a null QVariant inside
    // it means no quantity was given.
    const std::optional<QVariant> stored = quantityOrNone(typed);
    if (crockery == "refused") {
        QVERIFY(!stored);
    } else if (crockery == "none") {
        QVERIFY(stored && stored->isNull());
    } else {
        QVERIFY(stored);
        QCOMPARE(stored->toDouble(), crockery.toDouble());
    }
}

void tst_inventoryRules::filterStatements_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("design");
    QTest::addColumn<bool>("patterns");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");
    const QString base = "select * from WMA_HomeInventory";
    QTest::newRow("both All") << "All" << "All" << false << base + " order by Items" << QVariantList{};
    QTest::newRow("item") << "Napkin" << "All" << false << base + " where \"Items\" = ? order by Items"
                          << QVariantList{"Napkin"};
    QTest::newRow("both") << "Napkin" << "Willow" << false
                          << base + " where \"Items\" = ? and \"Design\" = ? order by Items"
                          << QVariantList{"Napkin", "Willow"};
    // Only the exact spelling "All" drops a condition; "all" is bound like any other item.
    QTest::newRow("all is a value") << "all" << "All" << false << base + " where \"Items\" = ? order by Items"
                                    << QVariantList{"all"};
    QTest::newRow("empty is a value") << "" << "All" << false << base + " where \"Items\" = ? order by Items"
                                      << QVariantList{""};
    // With patterns on, "All" keeps its condition and is bound as "*", so both placeholders
    // remain.
    QTest::newRow("patterns") << "All" << "Cut*" << true << base + " where \"Items\" like ? and \"Design\" like ?"
                              << QVariantList{"*", "Cut*"};
}

void tst_inventoryRules::filterStatements()
{
    QFETCH(QString, item);
    QFETCH(QString, design);
    QFETCH(bool, patterns);
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    // An empty last argument leaves out the order by clause, as the patterns row expects.
    const Statement s = filterRows("WMA_HomeInventory", {{"Items", item}, {"Design", design}}, patterns,
                                   patterns ? QString() : QStringLiteral("Items"));
    QCOMPARE(s.sql, sql);
    QCOMPARE(s.values, values);
}

void tst_inventoryRules::keywordStatement()
{
    const Statement s = keywordSearch("WMA_HomeInventory", {"Items", "Qty"}, "O'Brien");
    QCOMPARE(s.sql, QStringLiteral("select * from WMA_HomeInventory where \"Items\" like ? or \"Qty\" like ?"));
    // The keyword is bound once per column, and its apostrophe is not doubled because it never
    // enters the SQL text.
    QCOMPARE(s.values, (QVariantList{"*O'Brien*", "*O'Brien*"}));
}

QTEST_APPLESS_MAIN(tst_inventoryRules)
#include "tst_inventoryRules.moc"
