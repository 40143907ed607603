// The records program's hidden main frame: the program-wide settings its load step
// reads, its user-files tree, its list bar and its toolbar.
#include "common/db/Recordset.h"
#include "common/frame/FrmProjectMsg.h"
#include "records/frame/MdiPd.h"
#include "records/frame/Module1.h"
#include "recordsFixture.h"
#include "common/familyFrameFixture.h"
#include "testutils.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTimer>

using familyframe::fixture::installPrograms;
using familyframe::fixture::clickListBarItem;
using familyframe::fixture::compareListBarSize;
using familyframe::fixture::storedKey;
using familyframe::fixture::productsPageShown;
using records::MdiPd;

// Exercises the hidden frame in a fresh sandbox: what it loads from the database, which files and
// folders it creates, and what clicks in its list bar and toolbar set off. The frame is a single
// shared instance that loads when first asked for, so a test must store its settings before its
// first call to MdiPd::instance(). The load results are then read from the frame and from globals
// in the records namespace, while started programs, opened files and exits are read from the
// sandbox's records. Destroying the instance after each test makes the next one load again.
class tst_MdiPd : public QObject {
    Q_OBJECT

private slots:
    // The expected date labels spell the month as "Dec", so the locale is fixed before a frame
    // exists and doesn't depend on the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Runs after each data row too, and also after a failed check. The test's local sandbox has
    // already gone by then, so the frame outlives it briefly.
    void cleanup() { MdiPd::destroyInstance(); }

    void loadReadsTheProgramSettings_data();
    void loadReadsTheProgramSettings();
    void unreadableSettingsGiveTheirDefaults();
    void newDatabaseIsTheOwnersAlone();
    void newDatabaseHasTheProgramsListFont();
    void userFilesTreeHasImportantDocuments();
    void listBar_data();
    void listBar();
    void toolbar_data();
    void toolbar();
};

void tst_MdiPd::loadReadsTheProgramSettings_data()
{
    QTest::addColumn<QVariantList>("fonts");  // pairs: PROJ, FONT
    QTest::addColumn<QVariant>("copyMode");   // cpytoov of the first row; "none": no row
    QTest::addColumn<QVariant>("key");
    QTest::addColumn<QVariant>("national");
    QTest::addColumn<int>("gridFont");
    QTest::addColumn<QString>("documentMode");
    QTest::addColumn<QString>("startKey");
    QTest::addColumn<QString>("dateLabel");

    // Only the Recordale font counts: 12 is taken and Kestrow's 8 is passed over. The key comes
    // back in lower case, and national -1 puts the day first.
    QTest::newRow("own font, copy, capitals") << QVariantList{"Kestrow", 8, "Recordale", 12} << QVariant(1)
                                              << QVariant("BANK1") << QVariant(-1) << 12 << "Copy" << "bank1"
                                              << "16 Dec-2026";
    // With no Recordale row the font falls back to 10, not to Kestrow's 8. National 0 puts the
    // month first.
    QTest::newRow("other programs only, move") << QVariantList{"Kestrow", 8} << QVariant(2) << QVariant() << QVariant(0)
                                               << 10 << "Move" << "" << "Dec 16-2026";
    // Copy mode 0 gives an empty mode text, and a null national counts as 0, so the month comes
    // first.
    QTest::newRow("link files") << QVariantList{} << QVariant(0) << QVariant("x") << QVariant() << 10 << "" << "x"
                                << "Dec 16-2026";
    // National 1 gives the same day-first label as -1, so the setting is a test for nonzero. A
    // null copy mode reads like 0.
    QTest::newRow("copy mode null") << QVariantList{"Recordale", 8} << QVariant() << QVariant() << QVariant(1) << 8 << ""
                                    << "" << "16 Dec-2026";
    // A Recordale row whose FONT is null gives 10, just as a missing row does. A missing setup row
    // leaves the mode empty, unlike a missing column, which gives "Copy".
    QTest::newRow("no setup row") << QVariantList{"Recordale", QVariant()} << QVariant("none") << QVariant() << QVariant(-1)
                                  << 10 << "" << "" << "16 Dec-2026";
}

void tst_MdiPd::loadReadsTheProgramSettings()
{
    QFETCH(QVariantList, fonts);
    QFETCH(QVariant, copyMode);
    QFETCH(QVariant, key);
    QFETCH(QVariant, national);
    QFETCH(int, gridFont);
    QFETCH(QString, documentMode);
    QFETCH(QString, startKey);
    QFETCH(QString, dateLabel);

    testing::Sandbox sandbox;
    {
        // The inner block lets go of this database handle before the frame is created and does its
        // own reading.
        auto database = db::openUserDatabase();
        // A new database already holds font rows, which would otherwise mix with the ones under
        // test.
        QVERIFY(db::execute(database->sql(), "DELETE FROM OV_GRIDFONT"));
        // Takes two entries at a time, project then font. An empty list inserts nothing and leaves
        // the table empty.
        for (int i = 0; i + 1 < fonts.size(); i += 2)
            QVERIFY(db::execute(database->sql(), "INSERT INTO OV_GRIDFONT (PROJ, FONT) VALUES (?, ?)", {fonts[i], fonts[i + 1]}));
        QVERIFY(db::execute(database->sql(), "DELETE FROM PDB_VISITSETUP"));
        // A null copyMode differs from "none", so it still inserts a row, with NULL in cpytoov.
        // Only "none" leaves the table empty.
        if (copyMode != QVariant("none"))
            QVERIFY(db::execute(database->sql(), "INSERT INTO PDB_VISITSETUP (cpytoov) VALUES (?)", {copyMode}));
        // There is no WHERE, so every row is changed, but none is added: the test relies on the
        // new database already having a setup row.
        QVERIFY(db::execute(database->sql(), "UPDATE ov_setup SET \"key\"=?, national=?", {key, national}));
    }
    MdiPd &frame = MdiPd::instance();
    QVERIFY(!frame.isVisible());
    QCOMPARE(frame.windowTitle(), QStringLiteral("Olvane Recordale"));
    QCOMPARE(records::MessageTitle, QStringLiteral("Olvane Dazoreri Vidurus"));
    QCOMPARE(int(records::GridFontSize), gridFont);
    QCOMPARE(records::DocumentCopyMode, documentMode);
    QCOMPARE(frame.startFormKey(), startKey);
    QCOMPARE(testing::control<QLabel>(&frame, "LblDate")->text(), dateLabel);
    // Loading uses up the stored key: "BANK1" is now held by the frame as "bank1", and the
    // database copy is empty.
    QCOMPARE(storedKey(), QString());
    // The frame shows no list bar of business users' kind: Business is not read.
    QVERIFY(!testing::control<ui::ListBar>(&frame, "lBarMain")->isHidden());
}

void tst_MdiPd::unreadableSettingsGiveTheirDefaults()
{
    testing::Sandbox sandbox;
    {
        auto database = db::openUserDatabase();
        QVERIFY(db::execute(database->sql(), "DROP TABLE PDB_VISITSETUP"));
        // The table is rebuilt without its national column, so reading that field fails instead of
        // giving null. A null puts the month first, a failed read the day.
        QVERIFY(db::execute(database->sql(), "DROP TABLE ov_setup"));
        QVERIFY(db::execute(database->sql(), "CREATE TABLE ov_setup (\"key\" TEXT)"));
        QVERIFY(db::execute(database->sql(), "INSERT INTO ov_setup VALUES ('')"));
        QVERIFY(db::execute(database->sql(), "CREATE TABLE PDB_VISITSETUP (other TEXT)"));
        // The row matters: with an empty table the copy mode would be an empty text, not the
        // "Copy" of an unreadable field.
        QVERIFY(db::execute(database->sql(), "INSERT INTO PDB_VISITSETUP VALUES ('x')"));
    }
    MdiPd::instance();
    // A field that cannot be read: day-first dates, documents copied.
    QVERIFY(records::NationalDateFormat);
    QCOMPARE(records::DocumentCopyMode, QStringLiteral("Copy"));
}

void tst_MdiPd::newDatabaseIsTheOwnersAlone()
{
    // The records hold passwords and card numbers: a database the program creates is
    // neither readable nor writable by anybody but its owner.
    testing::Sandbox sandbox;
    // Makes sure the frame creates the file itself, since the permissions of an existing one would
    // prove nothing here.
    QVERIFY(!QFile::exists(db::userDatabasePath()));
    MdiPd::instance();
    QVERIFY(QFile::exists(db::userDatabasePath()));
    // Qt may report the current user's rights in the User flags as well as the Owner flags, so
    // those two are masked out: 0x6600 becomes 0x6000. A group, other or execute bit would remain
    // and fail the comparison.
    QCOMPARE(QFile::permissions(db::userDatabasePath()) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void tst_MdiPd::newDatabaseHasTheProgramsListFont()
{
    // The program's own row of the list fonts comes with a new database, Medium, beside
    // the other programs' rows.
    testing::Sandbox sandbox;
    // No database is opened before this, so the one examined below is the one made during the
    // frame's load.
    MdiPd::instance();
    auto database = db::openUserDatabase();
    QVERIFY(database);
    // An aggregate query returns one row even when nothing matches, so it is the count that proves
    // the font row exists and isn't doubled.
    const auto row = db::firstRow(database->sql(), "select count(*), max(FONT) from OV_GRIDFONT where PROJ='Recordale'");
    QVERIFY(row);
    QCOMPARE(row->value(0).toInt(), 1);
    QCOMPARE(row->value(1).toInt(), 10);
    QCOMPARE(int(records::GridFontSize), 10);
}

void tst_MdiPd::userFilesTreeHasImportantDocuments()
{
    testing::Sandbox sandbox;
    // The folder and file are there before the frame loads, to show that building the tree keeps
    // what the user already has.
    QDir().mkpath(sandbox.driveC() + "/OVUserFiles/Music");
    QFile mine(sandbox.driveC() + "/OVUserFiles/Music/song.mp3");
    QVERIFY(mine.open(QIODevice::WriteOnly));
    mine.close();
    MdiPd::instance();
    for (const char *folder : {"Diary", "HandHelds", "Exported Files/Important Documents", "Exported Files/Money"})
        QVERIFY2(QFileInfo(sandbox.driveC() + "/OVUserFiles/" + folder).isDir(), folder);
    QVERIFY(QFile::exists(sandbox.driveC() + "/OVUserFiles/Music/song.mp3"));
    const QStringList tree = records::recordsUserFolders();
    // A wrong size ends the test here, so index 14, the last but one of 16, is within the list.
    QCOMPARE(tree.size(), 16);
    QCOMPARE(tree[14], QStringLiteral("C:\\OVUserFiles\\Exported Files\\Important Documents\\"));
}

// The listBar test fetches none of these columns itself; they are left to clickListBarItem, so the
// column names must match what that fixture reads.
void tst_MdiPd::listBar_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("keyAfter");  // "(kept)": the key stays as it was
    QTest::addColumn<QString>("started");
    QTest::addColumn<bool>("productsPage");
    QTest::addColumn<bool>("internalError");
    QTest::addColumn<bool>("ended");

    const QStringList all = {"Olvane Contacts", "Olvane Scheduler", "Olvane Pursewell", "Olvane Recordale",
                             "Olvane Photos", "Olvane Hobbies", "Olvane Kestrow", "Olvane Kids", "Olvane Tether"};
    QTest::newRow("address book") << "abook" << all << "frmselector" << "\\Olvane Contacts.exe" << false << false << true;
    // The key is written even though the program can't be started. This item reports an internal
    // error instead of showing the products page, and the program keeps running.
    QTest::newRow("address book, program missing") << "abook" << QStringList{} << "frmselector" << "" << false << true
                                                   << false;
    // Unlike the address book, a missing program here leads to the products page and leaves the
    // key untouched.
    QTest::newRow("accounts, program missing") << "a" << QStringList{} << "(kept)" << "" << true << false << false;
    // An empty keyAfter means the key is emptied, which differs from "(kept)".
    QTest::newRow("olvane group clears the key") << "pm" << all << "" << "\\Olvane Pursewell.exe" << false << false << true;
    QTest::newRow("picture organizer hands over") << "or" << all << "frmslidemas" << "\\Olvane Photos.exe" << false
                                                  << false << true;
    QTest::newRow("picture, program missing") << "ed" << QStringList{} << "(kept)" << "" << true << false << false;
    QTest::newRow("movies") << "vm" << all << "videos1" << "\\Olvane Hobbies.exe" << false << false << true;
    QTest::newRow("toys") << "toys" << all << "form5" << "\\Olvane Kids.exe" << false << false << true;
    // Every program is installed here, so nothing starting is down to the item itself.
    QTest::newRow("notes diary opens nothing") << "nd" << all << "(kept)" << "" << false << false << false;
    QTest::newRow("accounts keeps its capitals") << "a" << all << "FrmAcctPass" << "\\Olvane Pursewell.exe" << false
                                                 << false << true;
    QTest::newRow("shopping list's file in lower case") << "sp" << all << "splist" << "\\Olvane Kestrow.exe" << false
                                                        << false << true;
}

void tst_MdiPd::listBar()
{
    testing::Sandbox sandbox;
    // This call creates the frame, so it already exists when clickListBarItem runs. The toolbar
    // test installs its programs first.
    compareListBarSize(testing::control<ui::ListBar>(&MdiPd::instance(), "lBarMain"));
    clickListBarItem<MdiPd>(sandbox);
}

void tst_MdiPd::toolbar_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("started");
    QTest::addColumn<bool>("productsPage");
    QTest::addColumn<bool>("ended");
    QTest::addColumn<QString>("keyAfter");

    QTest::newRow("pursewell installed") << "Pursewell" << QStringList{"Olvane Pursewell"} << "\\Olvane Pursewell.exe"
                                         << false << true << "";
    QTest::newRow("utilities missing") << "ID_Utilities" << QStringList{} << "" << true << false << "";
    // The only toolbar row that leaves a key behind for the program it starts.
    QTest::newRow("info medical hands over") << "Info-Medical" << QStringList{"Olvane Utility"} << "\\Olvane Utility.exe"
                                             << false << true << "form19";
    QTest::newRow("exit") << "Exit" << QStringList{} << "" << false << true << "";
    QTest::newRow("a window this program lacks") << "Notes" << QStringList{} << "" << false << false << "";
    // Opening the help page is recorded apart from started programs, so started stays empty and
    // toolbar() checks the page separately.
    QTest::newRow("help page") << "OlvaneSuiteProductDetails" << QStringList{} << "" << false << false << "";
}

void tst_MdiPd::toolbar()
{
    QFETCH(QString, tool);
    QFETCH(QStringList, installed);
    QFETCH(QString, started);
    QFETCH(bool, productsPage);
    QFETCH(bool, ended);
    QFETCH(QString, keyAfter);

    testing::Sandbox sandbox;
    installPrograms(sandbox, installed);
    MdiPd &frame = MdiPd::instance();
    auto *TBank = testing::control<ui::ToolBars>(&frame, "TBank");
    QVERIFY(TBank);
    QVERIFY(TBank->tool("Pursewell"));
    // The click happens inside the callback, so productsPageShown can watch for the page while the
    // tool is handled.
    QCOMPARE(productsPageShown([&] { TBank->clickTool(tool); }), productsPage);
    // Also guards the read of programs[0] below, because a wrong count ends the test here.
    QCOMPARE(sandbox.shell.programs.size(), started.isEmpty() ? 0 : 1);
    if (!started.isEmpty())
        QCOMPARE(sandbox.shell.programs[0].first, started);
    // Compares the whole list, so an ended program means exactly one exit, with code 0. A second
    // exit or another code fails.
    QCOMPARE(sandbox.process.exits, ended ? QList<int>{0} : QList<int>{});
    QCOMPARE(storedKey(), keyAfter);
    if (tool == "OlvaneSuiteProductDetails") {
        QCOMPARE(sandbox.shell.executed.size(), 1);
        QVERIFY(sandbox.shell.executed[0].second.endsWith("UserFiles/Misc/Readme/DescIndex.htm"));
    }
}

QTEST_MAIN(tst_MdiPd)
#include "tst_MdiPd.moc"
