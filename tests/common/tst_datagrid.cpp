// The list grid bound to a record source: rows are records, columns are fields moved
// and headed by key, display formats, subtotal rows that are no records, cells typed
// and stored; and the other bound controls (combo, list, date box, key filters).
#include "common/db/Recordset.h"
#include "common/db/RecordSource.h"
#include "common/ui/DataCombo.h"
#include "common/ui/DataGrid.h"
#include "common/ui/DateBox.h"
#include "common/ui/KeyPad.h"
#include "common/ui/KeyPressFilter.h"
#include "common/ui/MaskedBox.h"
#include "testutils.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QLocale>
#include <QSignalSpy>

namespace {

// A small account table: person, bank, amount, opening date.
db::DatabasePtr accounts(const QList<std::tuple<QString, QString, double, QString>> &rows)
{
    // The table is emptied before the given rows go in, so that row counts, positions and a
    // firstRow query without a condition refer to these rows and no others. The returned database
    // is the one a test hands to its RecordSource and later queries directly, which lets it
    // compare what the grid shows with what the table holds.
    auto database = db::openUserDatabase();
    db::execute(database->sql(), "DELETE FROM PDA_BANK");
    // With an empty list, as displayFormats() passes, nothing is inserted and the table stays
    // empty for the test's own row.
    for (const auto &[person, bank, amount, opened] : rows)
        db::execute(database->sql(), "INSERT INTO PDA_BANK (PersonName, BankName, Amount, Openingdate) VALUES (?, ?, ?, ?)",
                    {person, bank, amount, opened});
    return database;
}

}  // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot of the same name, which then runs once per row and reads its values with QFETCH, so the
// column names and types in the two must agree.
class tst_datagrid : public QObject {
    Q_OBJECT

private slots:
    // Month names and decimal points in the expected texts are the English ones, so the default
    // locale is fixed here rather than taken from the machine. The tests that need another region
    // put a testing::Region in force for their own run.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void rowsAreRecordsAndFollowTheSource();
    void columnsMoveWithTheirHeaders();
    void displayFormats_data();
    void displayFormats();
    void subtotalRowsAreNoRecords();
    void typedCellsAreStored();
    void numbersAsTheRegionWritesThem_data();
    void numbersAsTheRegionWritesThem();
    void keyPadTypesTheRegionsPoint_data();
    void keyPadTypesTheRegionsPoint();
    void cellEditorsKeepWhatTheyWereNotAskedToChange();
    void typingOverAListOfValues_data();
    void typingOverAListOfValues();
    void storeRefusedByTheFileKeepsTheTyping();
    void maskedColumnShowsNoDigits();
    void boundControls();
};

void tst_datagrid::rowsAreRecordsAndFollowTheSource()
{
    // The sandbox is declared before the database and the grid, so it is destroyed after them. The
    // other tests keep the same order.
    testing::Sandbox sandbox;
    auto database = accounts({{"Asha", "City Bank", 10, "2024-01-05"}, {"Ravi", "Post Office", 20, "2023-03-01"}});
    db::RecordSource data(database);
    data.setRecordSource("select * from PDA_BANK order by PersonName");
    data.refresh();
    ui::DataGrid grid;
    grid.setDataSource(&data);
    QCOMPARE(grid.Rows(), 3);  // the header row and two records
    // Column 0 belongs to no field and has an empty key, so the fields begin at column 1.
    QCOMPARE(grid.ColKey(0), QString());
    QCOMPARE(grid.ColKey(1), QStringLiteral("PersonName"));
    QCOMPARE(grid.TextMatrix(0, 1), QStringLiteral("PersonName"));
    // The key is looked up without regard to case: "personname" finds PersonName. Ravi is in row
    // 2, since the query sorts by name and row 0 is the header.
    QCOMPARE(grid.TextMatrix(2, grid.ColIndex("personname")), QStringLiteral("Ravi"));

    QSignalSpy moved(&grid, &ui::DataGrid::RowColChange);
    // Positions in the source count from 0 and grid rows from 1 below the header, so record 1 is
    // row 2. The link works in both directions: further down, setting row 1 takes the source to
    // record 0.
    data.moveTo(1);
    QCOMPARE(grid.Row(), 2);
    // One move of the source gives one signal. A second one would mean that the grid's answer to
    // the move had been reported as a move of its own.
    QCOMPARE(moved.count(), 1);
    grid.setRow(1);
    QCOMPARE(data.absolutePosition(), 0);
}

void tst_datagrid::columnsMoveWithTheirHeaders()
{
    testing::Sandbox sandbox;
    auto database = accounts({{"Asha", "City Bank", 10, "2024-01-05"}});
    db::RecordSource data(database);
    data.setRecordSource("PDA_BANK");
    data.refresh();
    ui::DataGrid grid;
    grid.setDataSource(&data);
    // The bars separate the captions and the text before the first bar belongs to column 0, so
    // here column 0 gets an empty caption, column 1 "Person", column 2 "Account" and column 3
    // "Bank".
    grid.setFormatString("|Person|Account|Bank");
    // Captions go to the columns in their present order; further columns get none.
    QCOMPARE(grid.ColCaption(1), QStringLiteral("Person"));
    QCOMPARE(grid.ColCaption(4), QString());
    // Column numbers are present positions, not fixed field numbers. BankName stood at 3 under the
    // caption "Bank"; moved to 1, it takes its caption and its cells along and pushes PersonName
    // to 2. Code that keeps a number from ColIndex() across such a move would address another
    // field.
    grid.setColPosition(grid.ColIndex("BankName"), 1);
    QCOMPARE(grid.ColIndex("BankName"), 1);
    QCOMPARE(grid.ColCaption(1), QStringLiteral("Bank"));
    QCOMPARE(grid.ColCaption(2), QStringLiteral("Person"));
    QCOMPARE(grid.TextMatrix(1, 1), QStringLiteral("City Bank"));
    // A caption's blanks make its column wider.
    grid.setFormatString("||Bank|Person Name          ");
    // By now PersonName is at position 2 and the longer caption, with its trailing blanks, belongs
    // to position 3.
    QVERIFY(grid.ColWidth(3) > grid.ColWidth(2));
    // A width of 0 is expected to read back as 0, not to be raised to some smallest width.
    grid.setColWidth(0, 0);
    QCOMPARE(grid.ColWidth(0), 0);
}

// A row gives a field, the value stored in it, the column's format and the text expected in the
// cell. The last column says whether the grid is told to keep decimals that the format would round
// away.
void tst_datagrid::displayFormats_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("keepDecimals");
    // Without a decimal part in the format the amount is rounded, not cut: 12345.6 becomes 12346.
    QTest::newRow("whole amount") << "Amount" << QVariant(12345.6) << "######" << "12346" << false;
    QTest::newRow("one decimal") << "Amount" << QVariant(12345.6) << "######.0" << "12345.6" << false;
    // A # stands for a digit only where there is one to show, so zero leaves the cell empty. In
    // the next row the 0 after the point forces one decimal, and the same zero shows as ".0" with
    // no digit before the point.
    QTest::newRow("zero whole") << "Amount" << QVariant(0) << "######" << "" << false;
    QTest::newRow("zero one decimal") << "Amount" << QVariant(0) << "######.0" << ".0" << false;
    // 5/9 is 0.5555..., which two decimals round to .56, again without a leading zero.
    QTest::newRow("area below one") << "Amount" << QVariant(5.0 / 9) << "########.00" << ".56" << false;
    // Month letters are taken in upper and lower case alike, as this row and the next show, and
    // the blanks and hyphens of the format are copied as they stand.
    QTest::newRow("day first") << "Openingdate" << QVariant("2004-03-05") << "DD MMM-YYYY" << "05 Mar-2004" << false;
    QTest::newRow("month first") << "Openingdate" << QVariant("2004-03-05") << "mmm dd-yyyy" << "Mar 05-2004" << false;
    QTest::newRow("whole amount keeping its decimals") << "Amount" << QVariant(1500.75) << "######" << "1500.75" << true;
    // The double nearest to 1e23 is 99999999999999991611392, so the expected text is the short
    // decimal form written out with its zeros, neither the exact binary value nor an exponent.
    QTest::newRow("too large to type, kept") << "Amount" << QVariant(1e23) << "######" << "100000000000000000000000" << true;
    // A null shows as an empty cell.
    QTest::newRow("null") << "Amount" << QVariant() << "######" << "" << false;
}

void tst_datagrid::displayFormats()
{
    QFETCH(QString, field);
    QFETCH(QVariant, stored);
    QFETCH(QString, format);
    QFETCH(QString, shown);
    QFETCH(bool, keepDecimals);
    testing::Sandbox sandbox;
    auto database = accounts({});
    // The field name is put into the statement as text because a column name cannot be bound as a
    // parameter; it comes from the table of test rows. The value itself is bound, so a null
    // QVariant reaches the table as a null.
    QVERIFY(db::execute(database->sql(), QStringLiteral("INSERT INTO PDA_BANK (%1) VALUES (?)").arg(field), {stored}));
    db::RecordSource data(database);
    data.setRecordSource("PDA_BANK");
    data.refresh();
    ui::DataGrid grid;
    grid.setDataSource(&data);
    const int col = grid.ColIndex(field);
    grid.setColFormat(col, format);
    if (keepDecimals)
        grid.setColKeepsDecimals(col);
    // TextDisplay() gives the text as formatted for the cell, while the tests use TextMatrix() for
    // the text as stored.
    QCOMPARE(grid.TextDisplay(1, col), shown);
}

// Subtotal rows stand among the records; every record row keeps its own record.
void tst_datagrid::subtotalRowsAreNoRecords()
{
    testing::Sandbox sandbox;
    auto database = accounts({{"Asha", "City Bank", 10, ""},
                              {"Asha", "Post Office", 5, ""},
                              {"Ravi", "City Bank", 20, ""}});
    db::RecordSource data(database);
    // The order fixes the rows asserted below and puts the two records of Asha next to each other,
    // with one of Ravi after them.
    data.setRecordSource("select * from PDA_BANK order by PersonName, BankName");
    data.refresh();
    ui::DataGrid grid;
    grid.setDataSource(&data);
    // Group on the person (field 1), total the amount (field 6).
    grid.Subtotal(1, 6, "Sub Total", 0x0000FF, 0xFFFFFF, 1);
    // The six rows are the header, two records of Asha, her subtotal in row 3, the record of Ravi
    // in row 4 and his subtotal in row 5.
    QCOMPARE(grid.Rows(), 6);
    QVERIFY(grid.IsSubtotal(3));
    QVERIFY(grid.IsSubtotal(5));
    // A subtotal row answers -1. Below it, row minus one is no longer the record's position: row 4
    // holds record 2, because row 3 took a place. Code that goes from a row to a record must
    // therefore ask recordOfRow().
    QCOMPARE(grid.recordOfRow(3), -1);
    QCOMPARE(grid.recordOfRow(4), 2);
    // The label stands in the column grouped on and the total, 10 + 5, in the column summed.
    QCOMPARE(grid.TextDisplay(3, grid.ColIndex("PersonName")), QStringLiteral("Sub Total"));
    QCOMPARE(grid.TextDisplay(3, grid.ColIndex("Amount")), QStringLiteral("15"));
    QCOMPARE(grid.TextMatrix(4, grid.ColIndex("PersonName")), QStringLiteral("Ravi"));
    // The row after a subtotal row moves the source to its own record.
    grid.setRow(4);
    QCOMPARE(data.text("PersonName"), QStringLiteral("Ravi"));
    // A subtotal row moves no record.
    grid.setRow(3);
    QCOMPARE(data.text("PersonName"), QStringLiteral("Ravi"));
    // The source read again drops the subtotal rows.
    data.refresh();
    // Four rows are the header and the three records, so subtotals have to be asked for again
    // after a refresh.
    QCOMPARE(grid.Rows(), 4);
}

// Values are written through the grid and read back with a query on the table, so the test sees
// what reached the database and not what the grid remembers.
void tst_datagrid::typedCellsAreStored()
{
    testing::Sandbox sandbox;
    auto database = accounts({{"Asha", "City Bank", 10, "2024-01-05"}});
    db::RecordSource data(database);
    data.setRecordSource("PDA_BANK");
    data.refresh();
    ui::DataGrid grid;
    grid.setDataSource(&data);
    grid.setEditable(ui::DataGrid::flexEDKbdMouse);
    QSignalSpy edited(&grid, &ui::DataGrid::AfterEdit);
    const int bank = grid.ColIndex("BankName");
    QVERIFY(grid.setCellValue(1, bank, "Savings Bank"));
    // One accepted value gives one AfterEdit signal.
    QCOMPARE(edited.count(), 1);
    const int opened = grid.ColIndex("Openingdate");
    grid.setColFormat(opened, "DD MMM-YYYY");
    // A date column takes a QDate as well as a text. The text stored next replaces this date, so
    // the final query finds 3 March and not 28 February.
    QVERIFY(grid.setCellValue(1, opened, QDate(2025, 2, 28)));
    // A typed date is read in the column's format; a text that is no date is refused.
    QVERIFY(grid.setCellValue(1, opened, "03 Mar-2025"));
    QVERIFY(!grid.setCellValue(1, opened, "soon"));
    const auto row = db::firstRow(database->sql(), "select BankName, Openingdate from PDA_BANK");
    QCOMPARE(row->value(0).toString(), QStringLiteral("Savings Bank"));
    // The date is stored year first whatever format the column shows, and the refused "soon" has
    // not touched it.
    QCOMPARE(row->value(1).toString(), QStringLiteral("2025-03-03"));
    // Row 0 is the header and has no record to write to, so the call reports failure.
    QVERIFY(!grid.setCellValue(0, bank, "header"));
}

// The expected stored values carry a type as well as a value: a number is compared as a double and
// "many" as a text, since a number field is expected to keep a text that begins with no number.
void tst_datagrid::numbersAsTheRegionWritesThem_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shown");  // the cell and the text its editor opens on
    QTest::newRow("C: a period") << "C" << "2.5" << QVariant(2.5) << "2.5";
    // In the C locale the comma is no decimal point, so reading stops there and the 2 before it is
    // what is stored.
    QTest::newRow("C: a comma ends the number") << "C" << "2,5" << QVariant(2.0) << "2";
    QTest::newRow("de_DE: the region's comma") << "de_DE" << "2,5" << QVariant(2.5) << "2,5";
    // A lone period is read as a decimal point even where the region uses it for grouping. In the
    // next row, where a decimal comma follows, the period groups thousands, and the value is shown
    // again without grouping.
    QTest::newRow("de_DE: a period") << "de_DE" << "2.5" << QVariant(2.5) << "2,5";
    QTest::newRow("de_DE: grouped as the region writes it") << "de_DE" << "1.500,25" << QVariant(1500.25) << "1500,25";
    QTest::newRow("de_DE: no number, kept as typed") << "de_DE" << "many" << QVariant("many") << "many";
}

// A number field's cell typed as the region writes numbers, or with a period, stores the
// number the text begins with, and a text that begins with none as it was typed; a
// number shows, and its editor opens, as the region writes it, and left as it was it
// writes nothing.
void tst_datagrid::numbersAsTheRegionWritesThem()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    QFETCH(QString, shown);
    // The region is in force before the grid is built and, being declared first, is released after
    // the grid is gone.
    const testing::Region region(locale);
    testing::Sandbox sandbox;
    auto database = accounts({{"Asha", "City Bank", 10, "2024-01-05"}});
    db::RecordSource data(database);
    data.setRecordSource("PDA_BANK");
    data.refresh();
    ui::DataGrid grid;
    grid.setDataSource(&data);
    grid.resize(900, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.setEditable(ui::DataGrid::flexEDKbdMouse);
    const int amount = grid.ColIndex("Amount");
    // The model has no header row, so grid row 1 is model row 0. ColIndex() gives a position on
    // screen while the model wants the logical column, hence logicalIndex(). The rectangle is in
    // viewport coordinates, which is why the clicks below go to the viewport and not to the grid.
    const QPoint cell = grid.visualRect(grid.model()->index(0, grid.horizontalHeader()->logicalIndex(amount))).center();
    const auto typeIntoCell = [&](const QString &text) {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor && grid.isAncestorOf(editor));
        // Selecting the whole text first makes the typed keys replace the old amount instead of
        // being added to it.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // Work that Return has left queued runs here, before the database is read.
        QCoreApplication::processEvents();
    };
    typeIntoCell(typed);
    const auto amountStored = [&] { return db::firstRow(database->sql(), "select Amount from PDA_BANK")->value(0); };
    // This reads the table itself, so it fails if the grid shows the number but has not written
    // it.
    QCOMPARE(amountStored(), stored);
    QCOMPARE(grid.TextDisplay(1, amount), shown);
    // The editor opens on the shown text; closed as it was, the stored value stays.
    QSignalSpy edited(&grid, &ui::DataGrid::AfterEdit);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor && grid.isAncestorOf(editor));
    QCOMPARE(editor->text(), shown);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    // The spy was made after the first edit, so it counts just the second visit to the cell.
    // Writing back an unchanged text would lose precision or type wherever the shown text says
    // less than the stored value, so no edit may be reported here.
    QCOMPARE(edited.count(), 0);
    QCOMPARE(amountStored(), stored);
}

void tst_datagrid::keyPadTypesTheRegionsPoint_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("point");
    QTest::newRow("C") << "C" << ".";
    QTest::newRow("de_DE") << "de_DE" << ",";
}

// The key pad's point is the region's, one to a number; typed from the keyboard, a period
// is taken as well.
void tst_datagrid::keyPadTypesTheRegionsPoint()
{
    QFETCH(QString, locale);
    QFETCH(QString, point);
    const testing::Region region(locale);
    ui::KeyPad pad;
    auto *key = pad.findChild<QPushButton *>("key_point");
    QVERIFY(key);
    QCOMPARE(key->text(), point);
    // The keys pressed are 1, point, 5, point, 2. The second point is ignored, which leaves 1.52
    // or 1,52 depending on the region.
    for (const char *name : {"key_1", "key_point", "key_5", "key_point", "key_2"})
        QTest::mouseClick(pad.findChild<QPushButton *>(QString::fromLatin1(name)), Qt::LeftButton);
    QCOMPARE(pad.Value(), "1" + point + "52");
    pad.Reset();
    // The typed period stays a period in both rows, also where the key writes a comma, and the
    // second one is dropped: 3.5.7 becomes 3.57.
    QTest::keyClicks(pad.box(), "3.5.7");
    QCOMPARE(pad.Value(), QStringLiteral("3.57"));
}

// A pick list's editor shows a stored value the list lacks and, left as it was, stores
// nothing; a value the column refuses is said, and the stored value stays.
void tst_datagrid::cellEditorsKeepWhatTheyWereNotAskedToChange()
{
    testing::Sandbox sandbox;
    // "Savings Bank" is missing from the pick list set below on purpose of the first case: an
    // editor that fell back to a list entry would overwrite it.
    auto database = accounts({{"Asha", "Savings Bank", 10, "2024-01-05"}, {"Ravi", "City Bank", 20, "2023-03-01"}});
    db::RecordSource data(database);
    data.setRecordSource("select * from PDA_BANK order by PersonName");
    data.refresh();
    ui::DataGrid grid;
    grid.setDataSource(&data);
    grid.resize(900, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.setEditable(ui::DataGrid::flexEDKbdMouse);
    const int bank = grid.ColIndex("BankName");
    const int opened = grid.ColIndex("Openingdate");
    grid.setColComboList(bank, "City Bank|Post Office");
    grid.setColFormat(opened, "DD MMM-YYYY");
    QSignalSpy edited(&grid, &ui::DataGrid::AfterEdit);
    // Takes grid rows, counted from 1 below the header, and goes to the model's rows, counted from
    // 0.
    const auto cellAt = [&](int row, int col) {
        return grid.visualRect(grid.model()->index(row - 1, grid.horizontalHeader()->logicalIndex(col))).center();
    };
    const auto openEditor = [&](int row, int col) {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellAt(row, col));
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cellAt(row, col));
        // The wait is 100 ms longer than the double-click interval, so that an edit timer of that
        // length, started by the click, has run out before the editor is looked up.
        QTest::qWait(QApplication::doubleClickInterval() + 100);  // the grid settles on one editor
    };
    // Asks the table by name, so the answer does not depend on the grid's rows or on the current
    // record.
    const auto bankOf = [&](const char *person) {
        return db::firstRow(database->sql(), "select BankName from PDA_BANK where PersonName = ?", {person})
            ->value(0)
            .toString();
    };

    openEditor(1, bank);
    auto *combo = grid.findChild<QComboBox *>("comboList");
    QVERIFY(combo && combo->isVisible());
    QCOMPARE(combo->currentText(), QStringLiteral("Savings Bank"));
    // The editor is left by a click on another cell and not by Return, the way a user passes
    // through a cell without meaning to change it.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellAt(2, bank));  // left as it was
    QCoreApplication::processEvents();
    QCOMPARE(bankOf("Asha"), QStringLiteral("Savings Bank"));
    QCOMPARE(edited.count(), 0);
    // A value picked from the list is stored.
    openEditor(2, bank);
    // The list box is looked up again, since the earlier pointer belongs to an editor that has
    // been left.
    combo = grid.findChild<QComboBox *>("comboList");
    QVERIFY(combo);
    // Ravi has "City Bank", the first entry, so one step down picks "Post Office".
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(bankOf("Ravi"), QStringLiteral("Post Office"));
    // The count covers both visits: none for Asha's untouched cell and one for Ravi's pick.
    QCOMPARE(edited.count(), 1);
    // A list that takes typed values too: Return keeps the text, not the list's first entry.
    grid.setColComboList(bank, "|Beige|City Bank|Post Office");
    // The bar at the front of the list is what lets the column take typed values. "Beige" is put
    // first so that a Return that chose the first entry would show up as a wrong bank.
    openEditor(2, bank);
    combo = grid.findChild<QComboBox *>("comboList");
    QVERIFY(combo);
    QVERIFY(combo->hasFocus());
    QTest::keyClick(combo, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(bankOf("Ravi"), QStringLiteral("Post Office"));

    // A date column refuses a text that is no date, and says so.
    openEditor(1, opened);
    auto *line = grid.findChild<QLineEdit *>();
    QVERIFY(line && line->isVisible());
    line->selectAll();
    QTest::keyClicks(line, "soon");
    QTest::keyClick(line, Qt::Key_Return);
    // The message may come through the event loop after Return, so it is waited for instead of
    // being read at once.
    QTRY_COMPARE(sandbox.prompts.messages().size(), 1);
    QVERIFY(sandbox.prompts.messages()[0].startsWith("\"soon\" is not a date."));
    QCOMPARE(db::firstRow(database->sql(), "select Openingdate from PDA_BANK where PersonName = 'Asha'")->value(0).toString(),
             QStringLiteral("2024-01-05"));
}

void tst_datagrid::typingOverAListOfValues_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("windowTakesIt");  // the window's rule for the column takes any bank
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("said");
    // The expected messages are compared whole, so a change to their wording in the grid has to be
    // made here too.
    const QString refused = "\"Post\" is not one of the values of BankName: pick one from the list. It keeps the "
                            "value it had.";
    QTest::newRow("an entry typed whole") << "City Bank|Post Office" << false << "Post Office" << "Post Office" << "";
    // "Post" begins like "Post Office" but is no entry itself. It must be neither completed nor
    // stored, and the old bank stays.
    QTest::newRow("the start of an entry") << "City Bank|Post Office" << false << "Post" << "Savings Bank" << refused;
    QTest::newRow("taken by the window's rule") << "City Bank|Post Office" << true << "Post" << "Post" << "";
    QTest::newRow("a list that takes typing") << "|City Bank|Post Office" << false << "Post" << "Post" << "";
    QTest::newRow("rubbed out") << "City Bank|Post Office" << false << "" << "Savings Bank"
                                << "BankName cannot be left empty: pick one of its values from the list. It keeps the "
                                   "value it had.";
}

// Keys typed into a cell's list type the cell's value: what is typed is stored as typed
// when the column takes it, or refused and said, never put in the place of an entry
// of the list that begins alike.
void tst_datagrid::typingOverAListOfValues()
{
    QFETCH(QString, list);
    QFETCH(bool, windowTakesIt);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, said);
    testing::Sandbox sandbox;
    // The old value is in neither list, so a cell that kept it cannot be mistaken for one that
    // took an entry.
    auto database = accounts({{"Asha", "Savings Bank", 10, "2024-01-05"}});
    db::RecordSource data(database);
    data.setRecordSource("select * from PDA_BANK");
    data.refresh();
    ui::DataGrid grid;
    grid.setDataSource(&data);
    grid.resize(900, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.setEditable(ui::DataGrid::flexEDKbdMouse);
    const int bank = grid.ColIndex("BankName");
    grid.setColComboList(bank, list);
    // The grid passes its refusal by reference to ValidateEdit. A handler that clears it overrules
    // the list, and "Post" is then stored although the list lacks it.
    if (windowTakesIt)
        connect(&grid, &ui::DataGrid::ValidateEdit, &grid, [](int, int, const QString &, QString &refusal) { refusal.clear(); });
    const QPoint cell = grid.visualRect(grid.model()->index(0, grid.horizontalHeader()->logicalIndex(bank))).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell);
    auto *combo = grid.findChild<QComboBox *>("comboList");
    QVERIFY(combo && combo->hasFocus());
    // Nothing is selected by the test itself, so one Delete can empty the box, and typing can
    // replace the old bank, only if the editor opens with its whole text selected.
    if (typed.isEmpty())
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    else
        QTest::keyClicks(QApplication::focusWidget(), typed);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // A refusal is said once the editor has closed.
    if (said.isEmpty()) {
        // Events are run before looking, so that a message that was merely late would still be
        // caught.
        QCoreApplication::processEvents();
        QCOMPARE(sandbox.prompts.messages(), QStringList{});
    } else {
        QTRY_COMPARE(sandbox.prompts.messages(), QStringList{said});
    }
    QCOMPARE(db::firstRow(database->sql(), "select BankName from PDA_BANK")->value(0).toString(), stored);
}

// A cell the file refuses to store (another program writing to it) says why in the
// suite's words and keeps the typing in its editor; Return once the file is free stores it.
void tst_datagrid::storeRefusedByTheFileKeepsTheTyping()
{
    testing::Sandbox sandbox;
    auto database = accounts({{"Asha", "Savings Bank", 10, "2024-01-05"}});
    db::RecordSource data(database);
    data.setRecordSource("select * from PDA_BANK");
    data.refresh();
    ui::DataGrid grid;
    grid.setDataSource(&data);
    grid.resize(900, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.setEditable(ui::DataGrid::flexEDKbdMouse);
    const int name = grid.ColIndex("PersonName");
    const QPoint cell = grid.visualRect(grid.model()->index(0, grid.horizontalHeader()->logicalIndex(name))).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "Asha Rao");
    {
        // The file is held for this block alone. The message has to arrive inside it, while the
        // store still fails; at the closing brace the file is free again for the second Return.
        testing::HeldFile other(db::userDatabasePath());
        QVERIFY(other.isHeld());
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(sandbox.prompts.messages().size(), 1);
    }
    const QString said = sandbox.prompts.messages().first();
    // The message names the value and the column first and gives the reason after a blank line. It
    // is checked in parts, as the words between them are not the point here.
    QVERIFY2(said.startsWith("\"Asha Rao\" could not be stored in PersonName.\n\nThe database "), qPrintable(said));
    QVERIFY2(said.contains("is busy: another program is writing to it"), qPrintable(said));
    QTRY_VERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
    // The editor is taken from the focus again, since after the refusal it may be another object
    // than the one typed into.
    editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QCOMPARE(editor->text(), QStringLiteral("Asha Rao"));
    QCOMPARE(db::firstRow(database->sql(), "select PersonName from PDA_BANK")->value(0).toString(), QStringLiteral("Asha"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(db::firstRow(database->sql(), "select PersonName from PDA_BANK")->value(0).toString(),
                 QStringLiteral("Asha Rao"));
    // The count still stands at one, so the second Return stored the text without a further
    // message.
    QCOMPARE(sandbox.prompts.messages().size(), 1);
}

void tst_datagrid::maskedColumnShowsNoDigits()
{
    testing::Sandbox sandbox;
    // This test needs a row in another table, so it opens the database itself instead of calling
    // accounts().
    auto database = db::openUserDatabase();
    QVERIFY(db::execute(database->sql(), "INSERT INTO PDA_MASTER (Item, Number) VALUES ('Credit Card', '4111111111111111111')"));
    db::RecordSource data(database);
    data.setRecordSource("PDA_MASTER");
    data.refresh();
    ui::DataGrid grid;
    grid.setDataSource(&data);
    const int col = grid.ColIndex("Number");
    grid.setColMasked(col, true);
    // The model's data is what the cell shows. The mask keeps the length, one character for each
    // of the 19 digits, while TextMatrix() below still returns the stored text, so code that reads
    // it gets the number unmasked.
    const QString shown = grid.model()->index(0, grid.horizontalHeader()->logicalIndex(col)).data().toString();
    QCOMPARE(shown.size(), 19);
    QVERIFY(!shown.contains('4'));
    // The stored text is digit for digit.
    QCOMPARE(grid.TextMatrix(1, col), QStringLiteral("4111111111111111111"));
}

void tst_datagrid::boundControls()
{
    testing::Sandbox sandbox;
    auto database = accounts({{"Asha", "City Bank", 10, ""}, {"Ravi", "Post Office", 20, ""}});
    db::RecordSource data(database);
    data.setRecordSource("select distinct BankName from PDA_BANK order by BankName");
    data.refresh();
    ui::DataCombo combo;
    // As with the grid's keys, the field is found whatever its case.
    combo.setRowSource(&data, "bankname");
    combo.setEditText("typed");
    // Filling the list again must leave alone what the user has typed, even a text that is no
    // entry.
    combo.refill();
    QCOMPARE(combo.items(), (QStringList{"City Bank", "Post Office"}));
    QCOMPARE(combo.currentText(), QStringLiteral("typed"));
    ui::DataList list;
    list.setRowSource(&data, "BankName");
    list.refill();
    list.setText("Post Office");
    QCOMPARE(list.text(), QStringLiteral("Post Office"));
    // A text that the list lacks clears the choice; the earlier "Post Office" does not stay
    // selected.
    list.setText("Nowhere");
    QCOMPARE(list.text(), QString());

    ui::DateBox date;
    QVERIFY(date.isEmpty());
    QCOMPARE(date.displayText(), QString());
    date.setPattern("mmm dd-yyyy");
    date.setValue(QDate(2006, 3, 5));
    QCOMPARE(date.displayText(), QStringLiteral("Mar 05-2006"));
    // An invalid QDate is how the box is emptied.
    date.setValue(QDate());
    QVERIFY(!date.value().isValid());

    ui::KeyPad pad;
    pad.setValue("12.5");
    // The value is read as a property and Reset called by name, so both have to stay known to the
    // meta-object system for callers that use them that way.
    QCOMPARE(pad.property("Value").toString(), QStringLiteral("12.5"));
    QMetaObject::invokeMethod(&pad, "Reset");
    QCOMPARE(pad.Value(), QString());

    ui::MaskedBox secret;
    secret.setText("1234");
    QCOMPARE(secret.echoMode(), QLineEdit::Password);
    // The action is a toggle: the first trigger reveals the text and the second hides it again.
    secret.revealAction()->trigger();
    QVERIFY(secret.isRevealed());
    secret.revealAction()->trigger();
    QVERIFY(!secret.isRevealed());
}

// QTEST_MAIN supplies main() with the application object that the widgets need. The test class is
// declared in this source, so its meta-object code is included below it.
QTEST_MAIN(tst_datagrid)
#include "tst_datagrid.moc"
