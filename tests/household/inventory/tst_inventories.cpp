// What the three inventories share, driven through each one's controls.
#include "InventoryFixture.h"

#include "common/ui/DataGrid.h"
#include "household/frame/MDI.h"
#include "household/linen/Linen.h"
#include "household/makeup/Makeup.h"
#include "household/utensils/Utensils.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>

using household::InventoryWindow;
using household::MDI;
namespace fixture = household::fixture;

namespace {

// The list of the program, shown and active.
std::unique_ptr<InventoryWindow> openInventory(const QString &program)
{
    std::unique_ptr<InventoryWindow> window;
    if (program == "linen")
        window = std::make_unique<household::Linen>();
    else if (program == "utensils")
        window = std::make_unique<household::Utensils>();
    else
        window = std::make_unique<household::Makeup>();
    return fixture::showActive(*window) ? std::move(window) : nullptr;
}

// The ID of the record the grid's current row shows.
int currentId(InventoryWindow &w)
{
    return fixture::gridOf(w)->TextMatrix(fixture::gridOf(w)->Row(), fixture::gridOf(w)->ColIndex("ID")).toInt();
}

QString table(const QString &program)
{
    return program == "makeup" ? QStringLiteral("WMA_Makeup") : QStringLiteral("WMA_HomeInventory");
}

int storedRows(const QString &program)
{
    QSqlQuery q(db::openUserDatabase()->sql());
    q.exec("select count(*) from " + table(program));
    return q.next() ? q.value(0).toInt() : -1;
}

bool storedId(const QString &program, int id)
{
    QSqlQuery q(db::openUserDatabase()->sql());
    q.prepare("select count(*) from " + table(program) + " where ID = ?");
    q.addBindValue(id);
    return q.exec() && q.next() && q.value(0).toInt() == 1;
}

// Whether the box shows the text whole: its text area, less the box's own margin of two
// pixels each side, is as wide as the text.
bool showsWhole(const QLineEdit *line, const QString &text)
{
    const QRect area = line->contentsRect().marginsRemoved(line->textMargins());
    return line->fontMetrics().horizontalAdvance(text) + 4 <= area.width();
}

}  // namespace

class tst_inventories : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanup() { MDI::destroyInstance(); }

    void deletions_data();
    void deletions();
    void aCellEditorShowsWhatItHolds_data();
    void aCellEditorShowsWhatItHolds();
};

// Rows entered through the panel, several of them picked after Multiple Deletions (or one
// under the Delete key) and deleted on Yes: the panel then shows a row that is still
// stored, or nothing, the columns stay where they were, and the list opened again holds
// the rows kept.
void tst_inventories::deletions_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("field");       // the field the panel shows the row by
    QTest::addColumn<QStringList>("said");    // the questions and messages, in order
    QTest::addColumn<QStringList>("listed");  // rows the list shows when it opens again
    QTest::addColumn<QStringList>("gone");    // rows no longer stored
    QTest::addColumn<int>("rows");            // rows stored in all
    const auto linen = [](const char *item, const char *colour) {
        return QStringList{"tool:Add", QString("type:DBCItem=") + item, QString("type:DBCColor=") + colour,
                           "click:cmdSave"};
    };
    const auto utensil = [](const char *item) {
        return QStringList{"tool:Add", "pick:DBCCat=Crockery", QString("type:DBCItem=") + item, "click:cmdSave"};
    };
    const QString asked = "Are you sure you want to delete the selected records";
    QTest::newRow("linen: the last two of three")
        << "linen"
        << linen("Quilt", "Grey") + linen("Rug", "Red") + linen("Sheet", "White")
               + QStringList{"menu:Del/ID_MultipleDeletions", "clickcell:Items@Items=Rug", "answer:Yes",
                             "ctrlclickcell:Items@Items=Sheet"}
        << "Items" << QStringList{asked} << QStringList{"Items=Quilt"} << QStringList{"Items=Rug", "Items=Sheet"} << 1;
    QTest::newRow("linen: the first and the last")
        << "linen"
        << linen("Quilt", "Grey") + linen("Rug", "Red") + linen("Sheet", "White")
               + QStringList{"menu:Del/ID_MultipleDeletions", "clickcell:Items@Items=Quilt", "answer:Yes",
                             "ctrlclickcell:Items@Items=Sheet"}
        << "Items" << QStringList{asked} << QStringList{"Items=Rug"} << QStringList{"Items=Quilt", "Items=Sheet"} << 1;
    QTest::newRow("linen: every row")
        << "linen"
        << linen("Quilt", "Grey") + linen("Rug", "Red")
               + QStringList{"menu:Del/ID_MultipleDeletions", "clickcell:Items@Items=Quilt", "answer:Yes",
                             "ctrlclickcell:Items@Items=Rug"}
        << "Items" << QStringList{asked} << QStringList{} << QStringList{"Items=Quilt", "Items=Rug"} << 0;
    QTest::newRow("linen: answered No")
        << "linen"
        << linen("Quilt", "Grey") + linen("Rug", "Red")
               + QStringList{"menu:Del/ID_MultipleDeletions", "clickcell:Items@Items=Quilt", "answer:No",
                             "ctrlclickcell:Items@Items=Rug"}
        << "Items" << QStringList{asked} << QStringList{"Items=Quilt", "Items=Rug"} << QStringList{} << 2;
    // The Delete key's deletion of one row runs the same refresh.
    QTest::newRow("linen: the Delete key on the only row")
        << "linen"
        << linen("Quilt", "Grey")
               + QStringList{"clickcell:Items@Items=Quilt", "answer:Yes", "gridkey:Delete"}
        << "Items" << QStringList{"Are you sure you want to delete the record ? "} << QStringList{}
        << QStringList{"Items=Quilt"} << 0;
    QTest::newRow("linen: the Delete key, answered No")
        << "linen"
        << linen("Quilt", "Grey") + linen("Rug", "Red")
               + QStringList{"clickcell:Items@Items=Rug", "answer:No", "gridkey:Delete"}
        << "Items" << QStringList{"Are you sure you want to delete the record ? "}
        << QStringList{"Items=Quilt", "Items=Rug"} << QStringList{} << 2;
    QTest::newRow("utensils: the last two of three")
        << "utensils"
        << utensil("Bowl") + utensil("Cup") + utensil("Jug")
               + QStringList{"menu:Del/ID_MultipleDeletions", "clickcell:Items@Items=Cup", "answer:Yes",
                             "ctrlclickcell:Items@Items=Jug"}
        << "Items" << QStringList{asked} << QStringList{"Items=Bowl"} << QStringList{"Items=Cup", "Items=Jug"} << 1;
    QTest::newRow("utensils: after the sort by design")
        << "utensils"
        << utensil("Bowl") + utensil("Cup") + utensil("Jug")
               + QStringList{"menu:DD_View/design", "menu:Del/ID_MultipleDeletions", "clickcell:Items@Items=Cup",
                             "answer:Yes", "ctrlclickcell:Items@Items=Bowl"}
        << "Items" << QStringList{asked} << QStringList{"Items=Jug"} << QStringList{"Items=Bowl", "Items=Cup"} << 1;
    QTest::newRow("utensils: every row")
        << "utensils"
        << utensil("Bowl") + utensil("Cup")
               + QStringList{"menu:Del/ID_MultipleDeletions", "clickcell:Items@Items=Cup", "answer:Yes",
                             "ctrlclickcell:Items@Items=Bowl"}
        << "Items" << QStringList{asked} << QStringList{} << QStringList{"Items=Bowl", "Items=Cup"} << 0;
    QTest::newRow("utensils: the first and the last")
        << "utensils"
        << utensil("Bowl") + utensil("Cup") + utensil("Jug")
               + QStringList{"menu:Del/ID_MultipleDeletions", "clickcell:Items@Items=Bowl", "answer:Yes",
                             "ctrlclickcell:Items@Items=Jug"}
        << "Items" << QStringList{asked} << QStringList{"Items=Cup"} << QStringList{"Items=Bowl", "Items=Jug"} << 1;
    // The makeup list's Multiple Deletions shows the products page, and its grid picks
    // one row at a time: a Ctrl click asks nothing and deletes nothing.
    QTest::newRow("makeup: one row at a time")
        << "makeup"
        << QStringList{"tool:Add", "type:DBCType=Kohl", "click:cmdSave", "tool:Add", "type:DBCType=Rouge",
                       "click:cmdSave", "clickcell:Type@Type=Kohl", "answer:Yes", "ctrlclickcell:Type@Type=Rouge"}
        << "Type" << QStringList{} << QStringList{"Type=Kohl", "Type=Rouge"} << QStringList{} << 2;
    QTest::newRow("makeup: the Delete key on the only row")
        << "makeup"
        << QStringList{"tool:Add", "type:DBCType=Kohl", "click:cmdSave", "clickcell:Type@Type=Kohl", "answer:Yes",
                       "gridkey:Delete"}
        << "Type" << QStringList{"Are you sure you want to delete the record ? "} << QStringList{}
        << QStringList{"Type=Kohl"} << 0;
}

void tst_inventories::deletions()
{
    QFETCH(QString, program);
    QFETCH(QStringList, steps);
    QFETCH(QString, field);
    QFETCH(QStringList, said);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, gone);
    QFETCH(int, rows);
    testing::Sandbox sandbox;
    std::unique_ptr<InventoryWindow> w = openInventory(program);
    QVERIFY(w);
    QStringList columns;
    for (const QString &step : steps) {
        if (columns.isEmpty() && (step.startsWith("menu:Del/") || step.startsWith("clickcell:")))
            columns = fixture::shownColumns(*w);
        fixture::act(*w, sandbox, step);
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(sandbox.prompts.messages(), said);
    // The panel shows the record under the grid's cursor, one that is still stored.
    if (rows > 0) {
        QVERIFY(storedId(program, currentId(*w)));
        QCOMPARE(w->viewerText(field), fixture::gridOf(*w)->TextMatrix(fixture::gridOf(*w)->Row(), fixture::gridOf(*w)->ColIndex(field)));
    } else {
        QCOMPARE(w->viewerText(field), QString());
    }
    QCOMPARE(fixture::shownColumns(*w), columns);
    fixture::act(*w, sandbox, "close");
    QCOMPARE(sandbox.process.exits, QList<int>{0});

    w.reset();
    MDI::destroyInstance();
    std::unique_ptr<InventoryWindow> again = openInventory(program);
    QVERIFY(again);
    for (const QString &row : listed)
        QVERIFY2(fixture::listed(*again, row), qPrintable(row));
    for (const QString &row : gone)
        QVERIFY2(fixture::stored(db::openUserDatabase(), table(program), row) == 0, qPrintable(row));
    QCOMPARE(storedRows(program), rows);
}

// A quantity cell's editor, opened by a double click in Edit List, shows its value and
// every entry of its list whole, though the column is narrower; it stays within the grid,
// and what is typed in it is stored.
void tst_inventories::aCellEditorShowsWhatItHolds_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("steps");  // up to the editor opened
    QTest::addColumn<QString>("value");      // the value it opens with
    QTest::addColumn<QStringList>("after");  // the typing stored and the list left
    QTest::addColumn<QString>("stored");
    QTest::newRow("linen")
        << "linen"
        << QStringList{"tool:Add", "key:F4", "type:DBCItem=Quilt", "type:DBCColor=Grey", "type:DbcQty=9999",
                       "click:cmdSave", "menu:Edit/LEdit", "dblcell:Qty@Items=Quilt"}
        << "9999" << QStringList{"keys:7", "clickcell:Colour@Items=Quilt", "gridkey:Return", "close"}
        << "Items=Quilt;Qty=7";
    QTest::newRow("utensils")
        << "utensils"
        << QStringList{"tool:Add", "pick:DBCCat=Crockery", "type:DBCItem=Bowl", "type:dbcqty=9999", "click:cmdSave",
                       "menu:Edit/LEdit", "dblcell:Qty@Items=Bowl"}
        << "9999" << QStringList{"keys:7", "clickcell:Items@Items=Bowl", "gridkey:Return", "close"}
        << "Items=Bowl;Qty=7";
    QTest::newRow("makeup")
        << "makeup"
        << QStringList{"tool:Add", "type:DBCType=Kohl", "type:TxtNumber=48", "click:cmdSave", "menu:Edit/LEdit",
                       "dblcell:Number@Type=Kohl"}
        << "48" << QStringList{"keys:7", "clickcell:Type@Type=Kohl", "gridkey:Return", "close"}
        << "Type=Kohl;Number=7";
}

void tst_inventories::aCellEditorShowsWhatItHolds()
{
    QFETCH(QString, program);
    QFETCH(QStringList, steps);
    QFETCH(QString, value);
    QFETCH(QStringList, after);
    QFETCH(QString, stored);
    testing::Sandbox sandbox;
    std::unique_ptr<InventoryWindow> w = openInventory(program);
    QVERIFY(w);
    for (const QString &step : steps) {
        fixture::act(*w, sandbox, step);
        if (QTest::currentTestFailed())
            return;
    }
    auto *editor = fixture::gridOf(*w)->findChild<QComboBox *>("comboList");
    QVERIFY(editor && editor->isVisible());
    QCOMPARE(editor->currentText(), value);
    QVERIFY2(showsWhole(editor->lineEdit(), value), qPrintable(value));
    for (int i = 0; i < editor->count(); ++i)
        QVERIFY2(showsWhole(editor->lineEdit(), editor->itemText(i)), qPrintable(editor->itemText(i)));
    QVERIFY(fixture::gridOf(*w)->viewport()->rect().contains(editor->geometry()));
    for (const QString &step : after) {
        fixture::act(*w, sandbox, step);
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(sandbox.prompts.messages(), QStringList{});

    w.reset();
    MDI::destroyInstance();
    std::unique_ptr<InventoryWindow> again = openInventory(program);
    QVERIFY(again);
    QVERIFY(fixture::listed(*again, stored));
    QCOMPARE(fixture::stored(db::openUserDatabase(), table(program), stored), 1);
}

QTEST_MAIN(tst_inventories)
#include "tst_inventories.moc"
