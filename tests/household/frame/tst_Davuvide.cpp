/*
 * Checks the household helper functions: the letter-key test, the record counter, two ways of
 * deleting rows, the offer to start the sync program, the export file name and the HTML page of a
 * grid. A test with cases gets them from the function of the same name ending in _data. Apart from
 * the letter-key test, each test builds a sandbox first, sets up its clock, answers or programs,
 * calls the helper and then checks the outcome. FiveRows ties a database, a source and a grid
 * together for the counter and delete tests. The frame is one shared instance, torn down after
 * each run.
 */
#include "common/db/RecordSource.h"
#include "common/db/Recordset.h"
#include "common/frame/FrmProjectMsg.h"
#include "common/ui/DataGrid.h"
#include "common/ui/FlexGridData.h"
#include "household/frame/Davuvide.h"
#include "household/frame/MDI.h"
#include "common/familyFrameFixture.h"
#include "testutils.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTimer>

using familyframe::fixture::installPrograms;
using familyframe::fixture::productsPageShown;

using household::MDI;

namespace {

// Five linen rows, keys 1 to 5, read by a source as the lists read theirs.
struct FiveRows {
    // Declaration order matters: the source is built from the database, so the database has to
    // come first. Destruction runs the other way, grid, then source, then this reference to the
    // database.
    db::DatabasePtr database = db::openUserDatabase();
    db::RecordSource source{database};
    ui::DataGrid grid;

    FiveRows()
    {
        // The insertion order fixes the keys, and later tests count on them: 2 is Pillow Cover, 3
        // is Towel, 4 is Napkin.
        for (const char *item : {"Bed Sheet", "Pillow Cover", "Towel", "Napkin", "Curtain"})
            db::execute(database->sql(), "INSERT INTO WMA_HomeInventory (Category, Items) VALUES ('Linen', ?)",
                        {QString::fromLatin1(item)});
        source.setRecordSource("select * from WMA_HomeInventory order by ID");
        // Two fixed rows put key k in grid row k + 1, so the Towel, key 3, is in row 4.
        grid.setFixedRows(2);
        grid.setDataSource(&source);
        source.refresh();
        // List box mode lets rows that are not neighbours be selected together, as the delete
        // cases do with rows 2 and 4.
        grid.setSelectionMode(ui::DataGrid::flexSelectionListBox);
        grid.clearSelection();  // the rows the user picks, and no other
    }

    // Reads the table with a query of its own and not through the source, so the result is what
    // the database holds even when the source has not been read again. A failed query gives an
    // empty list, which matches no expected list here.
    QStringList items() const
    {
        QStringList left;
        QSqlQuery q(database->sql());
        q.exec("select Items from WMA_HomeInventory order by ID");
        while (q.next())
            left << q.value(0).toString();
        return left;
    }
};

}  // namespace

class tst_Davuvide : public QObject {
    Q_OBJECT

private slots:
    // Fixes the default locale, so that text formatted through it, such as month names, does not
    // vary with the machine running the tests.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Qt Test calls this after every test function and after every data row, so no frame, with its
    // label texts, is carried into the next run.
    void cleanup() { MDI::destroyInstance(); }

    void isNotLetterKey_data();
    void isNotLetterKey();
    void recordPositionCreatesTheFrameOnce();
    void deleteCurrentRecord_data();
    void deleteCurrentRecord();
    void deleteSelectedGridRows_data();
    void deleteSelectedGridRows();
    void syncOffer_data();
    void syncOffer();
    void exportNameByDateMode_data();
    void exportNameByDateMode();
    void householdPageLeavesOutTheSelectorColumn();
};

void tst_Davuvide::isNotLetterKey_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("notLetter");
    // The codes stand on both sides of each edge of the two letter ranges: 64/65 and 90/91 around
    // A to Z, 96/97 and 122/123 around a to z. Backspace (8) and the digit 0 (48) are ordinary
    // keys that are no letters.
    const struct {
        int code;
        bool notLetter;
    } cases[] = {{64, true}, {65, false}, {90, false}, {91, true}, {96, true},
                 {97, false}, {122, false}, {123, true}, {8, true}, {48, true}};
    for (const auto &c : cases)
        QTest::addRow("%d", c.code) << c.code << c.notLetter;
}

void tst_Davuvide::isNotLetterKey()
{
    QFETCH(int, code);
    QFETCH(bool, notLetter);
    QCOMPARE(household::IsNotLetterKey(code), notLetter);
}

void tst_Davuvide::recordPositionCreatesTheFrameOnce()
{
    testing::Sandbox sandbox;
    FiveRows rows;
    // Holds because cleanup() destroyed any earlier frame; without that the creation below would
    // prove nothing.
    QVERIFY(!MDI::exists());
    // Positions count from 0 and the label from 1, so moving to 2 gives "3 of 5".
    rows.source.moveTo(2);
    household::ShowRecordPosition(rows.source);
    QVERIFY(MDI::exists());
    MDI *frame = &MDI::instance();
    QCOMPARE(testing::control<QLabel>(frame, "LblRecord")->text(), QStringLiteral("3 of 5"));
    QCOMPARE(household::MessageTitle, QStringLiteral("Olvane House Storage"));  // its load step ran
    // Asking for the counter loads the frame but must not put it on the screen.
    QVERIFY(!frame->isVisible());

    // The second call has to find the same frame; the address kept above shows that no new one was
    // made.
    rows.source.moveFirst();
    household::ShowRecordPosition(rows.source);
    QCOMPARE(&MDI::instance(), frame);
    QCOMPARE(testing::control<QLabel>(frame, "LblRecord")->text(), QStringLiteral("1 of 5"));

    // Past the last record, and a source without records, leave the counter alone.
    rows.source.moveLast();
    // One step beyond the last record leaves no current record. The label still reads "1 of 5"
    // from the call before, so a change made here would show.
    rows.source.moveNext();
    household::ShowRecordPosition(rows.source);
    QCOMPARE(testing::control<QLabel>(frame, "LblRecord")->text(), QStringLiteral("1 of 5"));
    db::RecordSource empty(rows.database);
    empty.setRecordSource("select * from WMA_HomeInventory where ID < 0");
    empty.refresh();
    household::ShowRecordPosition(empty);
    QCOMPARE(testing::control<QLabel>(frame, "LblRecord")->text(), QStringLiteral("1 of 5"));
}

void tst_Davuvide::deleteCurrentRecord_data()
{
    QTest::addColumn<QString>("answer");  // "Yes", "No", or "empty" for a source without rows
    QTest::addColumn<QStringList>("left");
    // The current record is the Towel, so a Yes takes that one row and leaves its neighbours.
    QTest::newRow("yes") << "Yes" << QStringList{"Bed Sheet", "Pillow Cover", "Napkin", "Curtain"};
    QTest::newRow("no") << "No" << QStringList{"Bed Sheet", "Pillow Cover", "Towel", "Napkin", "Curtain"};
    QTest::newRow("empty source") << "empty" << QStringList{"Bed Sheet", "Pillow Cover", "Towel", "Napkin", "Curtain"};
}

void tst_Davuvide::deleteCurrentRecord()
{
    QFETCH(QString, answer);
    QFETCH(QStringList, left);
    testing::Sandbox sandbox;
    FiveRows rows;
    if (answer == "empty") {
        // Only the source becomes empty; the table keeps its five rows, so a stray delete would
        // still be noticed.
        rows.source.setRecordSource("select * from WMA_HomeInventory where Category = 'Crockery'");
        rows.source.refresh();
    } else {
        // Choosing the grid row also moves the bound source, and the delete below works on the
        // source's current record.
        rows.grid.setRow(4);  // Towel
        // Queued beforehand, because the question is asked and answered inside the call.
        sandbox.prompts.answers.enqueue(answer == "Yes" ? platform::Prompts::Answer::Yes
                                                        : platform::Prompts::Answer::No);
    }
    household::DeleteCurrentRecord(rows.source);
    QCOMPARE(rows.items(), left);
    if (answer == "empty") {
        QVERIFY(sandbox.prompts.asked.isEmpty());
        return;
    }
    QCOMPARE(sandbox.prompts.messages(), QStringList{"Are you sure you want to delete the record ? "});
    QCOMPARE(sandbox.prompts.asked[0].icon, platform::Prompts::Icon::Critical);
    QCOMPARE(sandbox.prompts.asked[0].buttons, platform::Prompts::Buttons::YesNo);
    // The source has to follow the table: 4 records after Yes, still 5 after No.
    QCOMPARE(rows.source.recordCount(), left.size());
}

// The grid shows keys 1 to 5 in rows 2 to 6; row 0 is the header, row 1 the filter row.
void tst_Davuvide::deleteSelectedGridRows_data()
{
    QTest::addColumn<QList<int>>("selected");  // grid rows
    // "", "gone" (key 4 deleted behind the grid), "text key", "refused" (the table keeps
    // its rows)
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<QStringList>("left");

    // Rows 2 and 4 hold keys 1 and 3, so Bed Sheet and Towel go.
    QTest::newRow("two rows") << QList<int>{2, 4} << "" << true << QStringList{"Pillow Cover", "Napkin", "Curtain"};
    QTest::newRow("header and filter row never taken")
        << QList<int>{0, 1, 6} << "" << true << QStringList{"Bed Sheet", "Pillow Cover", "Towel", "Napkin"};
    // Row 3 is key 2 and row 5 is key 4, which is already gone. Only Pillow Cover is removed by
    // the call, and a key that matches nothing does not make it fail.
    QTest::newRow("unknown key deletes no other row")
        << QList<int>{3, 5} << "gone" << true << QStringList{"Bed Sheet", "Towel", "Curtain"};
    // Row 2 has the usable key 1, yet it stays as well: one key that is no number stops the whole
    // batch.
    QTest::newRow("text key deletes nothing")
        << QList<int>{2, 3} << "text key" << false
        << QStringList{"Bed Sheet", "Pillow Cover", "Towel", "Napkin", "Curtain"};
    QTest::newRow("nothing selected") << QList<int>{} << "" << false
                                      << QStringList{"Bed Sheet", "Pillow Cover", "Towel", "Napkin", "Curtain"};
    // The second delete refused: the first is undone with it, and the reason is said.
    QTest::newRow("refused by the database")
        << QList<int>{2, 4} << "refused" << false
        << QStringList{"Bed Sheet", "Pillow Cover", "Towel", "Napkin", "Curtain"};
}

void tst_Davuvide::deleteSelectedGridRows()
{
    QFETCH(QList<int>, selected);
    QFETCH(QString, fixture);
    QFETCH(bool, deleted);
    QFETCH(QStringList, left);
    testing::Sandbox sandbox;
    FiveRows rows;
    QString keyColumn = "ID";
    if (fixture == "text key") {
        // A list keyed by a text column: the key of row 3 is no number.
        QVERIFY(db::execute(rows.database->sql(), "UPDATE WMA_HomeInventory SET Remark = CAST(ID AS TEXT)"));
        QVERIFY(db::execute(rows.database->sql(), "UPDATE WMA_HomeInventory SET Remark = 'two' WHERE ID = 2"));
        // The grid must show the new Remark values before rows are selected, since the keys are
        // taken from that column.
        rows.source.refresh();
        keyColumn = "Remark";
    }
    for (const int row : selected)
        rows.grid.setSelected(row, true);
    // Done after the selection and without a refresh, so the grid still shows key 4 when the
    // delete runs.
    if (fixture == "gone")
        QVERIFY(db::execute(rows.database->sql(), "DELETE FROM WMA_HomeInventory WHERE ID = 4"));
    // In SQLite, ABORT undoes only the statement that failed. Bed Sheet, deleted before it,
    // returns only if the whole batch is rolled back.
    if (fixture == "refused")
        QVERIFY(db::execute(rows.database->sql(),
                            "CREATE TRIGGER keep_three BEFORE DELETE ON WMA_HomeInventory WHEN old.ID = 3 "
                            "BEGIN SELECT RAISE(ABORT, 'the towel stays'); END"));
    // Attached after the fixture's own refresh, so that only reads caused by the delete are
    // counted.
    QSignalSpy reads(&rows.source, &db::RecordSource::recordsChanged);
    const db::Written written = household::DeleteSelectedGridRows(rows.grid, keyColumn, rows.source);
    QCOMPARE(bool(written), deleted);
    QCOMPARE(rows.items(), left);
    QCOMPARE(reads.count(), deleted ? 1 : 0);  // read again once, after every delete
    if (fixture == "refused") {
        QCOMPARE(sandbox.prompts.messages().size(), 1);
        QVERIFY2(sandbox.prompts.messages()[0].startsWith("The record could not be deleted."),
                 qPrintable(sandbox.prompts.messages()[0]));
        QVERIFY(sandbox.prompts.messages()[0].contains("the towel stays"));
    } else {
        QVERIFY(sandbox.prompts.asked.isEmpty());
    }
}

void tst_Davuvide::syncOffer_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("startWorks");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("ended");
    // The double space and the space at the end belong to the text, which is compared exactly.
    const QString question = "Do you wish to close  Olvane Kestrow and Open Olvane Tether? ";
    QTest::newRow("not installed") << false << false << true << QStringList{} << false;
    QTest::newRow("no") << true << false << true << QStringList{question} << false;
    QTest::newRow("yes") << true << true << true << QStringList{question} << true;
    // When the start fails, a second message follows the question and the program keeps running.
    QTest::newRow("yes, start fails") << true << true << false
                                      << QStringList{question, "Olvane Tether could not be started."} << false;
}

void tst_Davuvide::syncOffer()
{
    QFETCH(bool, installed);
    QFETCH(bool, yes);
    QFETCH(bool, startWorks);
    QFETCH(QStringList, messages);
    QFETCH(bool, ended);
    testing::Sandbox sandbox;
    installPrograms(sandbox, installed ? QStringList{"Olvane Tether"} : QStringList{});
    sandbox.shell.succeed = startWorks;
    sandbox.prompts.answers.enqueue(yes ? platform::Prompts::Answer::Yes : platform::Prompts::Answer::No);
    // The products page stands in for the question: it appears exactly when the program is not
    // installed.
    QCOMPARE(productsPageShown([] { household::OfferSyncProgram(); }), !installed);
    QCOMPARE(sandbox.prompts.messages(), messages);
    QCOMPARE(sandbox.process.exits, ended ? QList<int>{0} : QList<int>{});
}

void tst_Davuvide::exportNameByDateMode_data()
{
    QTest::addColumn<bool>("national");
    QTest::addColumn<QString>("name");
    QTest::newRow("day first") << true << "Kestrow-Linen - 05 Mar-2024";
    QTest::newRow("month first") << false << "Kestrow-Linen - Mar 05-2024";
}

void tst_Davuvide::exportNameByDateMode()
{
    QFETCH(bool, national);
    QFETCH(QString, name);
    testing::Sandbox sandbox;
    // A fixed clock makes the name predictable; the 5th also shows that the day is padded to "05".
    sandbox.process.clock = QDateTime(QDate(2024, 3, 5), QTime(23, 59));
    // This flag is global and outlives a row, so both rows set it.
    household::NationalDateFormat = national;
    QCOMPARE(household::ExportFileName("Kestrow-Linen"), name);
}

void tst_Davuvide::householdPageLeavesOutTheSelectorColumn()
{
    testing::Sandbox sandbox;
    ui::FlexGridData grid;
    grid.setRows(2);
    grid.setCols(3);
    // Column 0 is the selector: its heading, and the mark U+00BB, which as a numeric HTML entity
    // is &#187;.
    const QStringList rows[] = {{"SEL", "Item", "Qty"}, {"\u00BB", "Towel", "3"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            grid.setTextMatrix(r, c, rows[r][c]);
    const QString path = sandbox.file("page.html");
    QVERIFY(household::WriteGridHtml(grid, path));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray page = f.readAll();
    // Checked first, because an empty page would pass the two checks after it.
    QVERIFY(page.contains("Towel"));
    QVERIFY(!page.contains("SEL"));
    QVERIFY(!page.contains("&#187;"));
}

// The .moc include below is needed because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(tst_Davuvide)
#include "tst_Davuvide.moc"
