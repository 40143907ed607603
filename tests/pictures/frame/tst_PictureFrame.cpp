/*
 * Drives the main window MDIForm1 of the picture programs through its start, its activation, the
 * list bar and the toolbar. Each test makes a testing::Sandbox first, then puts files, database
 * rows or the stored key in place, and only then calls MDIForm1::instance(), since that call does
 * the start work being checked. The handlers are mostly called directly with a key, and the
 * results are read back from the frame, the pictures:: settings, the files on disk and the
 * sandbox's records of programs, documents, prompts and exits. cleanup() destroys the frame, so
 * that the next instance() starts afresh.
 */
#include "common/db/Recordset.h"
#include "common/picturemodule/FrmReportMsg.h"
#include "common/ui/ToolBars.h"
#include "pictures/frame/MDIForm1.h"
#include "pictures/frame/programSettings.h"
#include "pictures/merge/FrmMerge.h"
#include "pictures/paint/frmVimsey.h"
#include "common/familyFrameFixture.h"
#include "testutils.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QSet>

using familyframe::fixture::installPrograms;
using familyframe::fixture::storedKey;
using familyframe::fixture::setStoredKey;

using pictures::MDIForm1;

namespace {

// Makes the parent folders first, so a test can name a path in a tree that does not exist yet. An
// existing file is overwritten. A failing QVERIFY leaves only this helper: the failure is
// recorded, but the calling test runs on.
void writeFile(const QString &path, const QByteArray &content = "x")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// A file that cannot be opened reads as an empty array, the same as an empty file. Comparing with
// non-empty content therefore checks that the file exists as well.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Two tests delete this folder before they fill it, so that a font left there earlier cannot
// decide their result.
QString fontsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/fonts";
}

// topLevelWidgets() lists hidden windows too, so the visibility check is what tells an open window
// from one that was merely created.
QWidget *shownWindow(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == name)
            return w;
    return nullptr;
}

}  // namespace

// Qt Test runs the private slots as tests; a slot ending in _data supplies the rows for the slot
// of the same name, which then runs once for each row. cleanup() is the exception: it runs after
// every test function and every row.
class tst_PictureFrame : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void loadReadsTheSettings_data();
    void loadReadsTheSettings();
    void unopenableDatabaseGivesTheFailureDefaults();
    void settingsColumnsReachAnOlderFile();
    void firstRunMovesTheShippedFiles();
    void firstRunKeepsAnExistingUserFilesTree();
    void fontBlockedByBrokenLinkStaysWithItsFolder();
    void secondStartLeavesTheShippedFiles();
    void activation_data();
    void activation();
    void listBar_data();
    void listBar();
    void toolbarHoldsItsToolsAndMenus();
    void dropDownPopsUpItsMenu_data();
    void dropDownPopsUpItsMenu();
    void toolbarKeys_data();
    void toolbarKeys();
    void toolbarOffTakesNoFurtherClicks();
};

// The sandbox is a local of the test function and is already gone when this runs, so the frame and
// the windows it opened outlive it for a moment.
void tst_PictureFrame::cleanup()
{
    // Deleting one window may take another in the list with it. The QPointer then turns null, and
    // deleting null does nothing, where a plain pointer would be deleted twice.
    QList<QPointer<QWidget>> windows;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmVimsey" || w->objectName() == "FrmMerge")
            windows << w;
    qDeleteAll(windows);
    // Without this the next instance() would hand back the same frame, and the next test's files
    // and settings would not be read by a new start.
    MDIForm1::destroyInstance();
}

// The settings as stored; "none" leaves a table without rows (or without the row),
// "missing" leaves the field out of its table, an invalid variant is Null.
void tst_PictureFrame::loadReadsTheSettings_data()
{
    // The first five columns are what is stored, the last five what the program must make of it.
    QTest::addColumn<QVariant>("key");
    QTest::addColumn<QVariant>("copyMove");
    QTest::addColumn<QVariant>("gridFont");
    QTest::addColumn<QVariant>("national");
    QTest::addColumn<QVariant>("photoDatabase");
    QTest::addColumn<QString>("startKey");
    QTest::addColumn<QString>("copyMoveMode");
    QTest::addColumn<int>("gridFontSize");
    QTest::addColumn<bool>("dayFirst");
    QTest::addColumn<QString>("photoDatabaseName");

    // The marks work only where the test looks for them: gridFont knows "none", national knows
    // "missing", photoDatabase knows both. Anywhere else the word would be stored as ordinary
    // text.
    const QVariant none("none");
    const QVariant missing("missing");
    // The key comes back in lower case, and -1 counts as true for the national flag.
    QTest::newRow("mixed-case key, copy") << QVariant("FrmVimsey") << QVariant(1) << QVariant(12) << QVariant(-1)
                                          << QVariant("Holidays") << "frmvimsey" << "Copy" << 12 << true << "Holidays";
    // Without a Photos row the font size is 8, and without a database row the name is "Demo'".
    // Both differ from a row that holds a Null, as the next case shows.
    QTest::newRow("null key, move") << QVariant() << QVariant(2) << none << QVariant(0) << none << "" << "Move" << 8
                                    << false << "Demo'";
    // A Null is not replaced by the default for an absent row: the font size becomes 0 instead of
    // 8 and the database name empty instead of "Demo'". A Null national flag counts as false.
    QTest::newRow("neither, null font, null national") << QVariant("x") << QVariant(0) << QVariant() << QVariant()
                                                       << QVariant() << "x" << "" << 0 << false << "";
    // A missing national field gives day first, unlike a Null, which gives false. A missing
    // Database field gives an empty name, unlike a table without rows. Copy mode 5 is neither 1
    // nor 2 and gives no mode.
    QTest::newRow("unknown copy mode") << QVariant("") << QVariant(5) << QVariant(10) << missing << missing << "" << ""
                                       << 10 << true << "";
    // National is 1 here and -1 in the first case; both count as true.
    QTest::newRow("null copy mode") << QVariant("") << QVariant() << QVariant(10) << QVariant(1) << none << "" << ""
                                    << 10 << true << "Demo'";
}

// Stores the row's values in the sandbox's database, starts the frame once and compares the
// settings that the start published.
void tst_PictureFrame::loadReadsTheSettings()
{
    QFETCH(QVariant, key);
    QFETCH(QVariant, copyMove);
    QFETCH(QVariant, gridFont);
    QFETCH(QVariant, national);
    QFETCH(QVariant, photoDatabase);
    QFETCH(QString, startKey);
    QFETCH(QString, copyMoveMode);
    QFETCH(int, gridFontSize);
    QFETCH(bool, dayFirst);
    QFETCH(QString, photoDatabaseName);

    testing::Sandbox sandbox;
    {
        // The block closes this connection before the frame opens the same file for itself.
        auto database = db::openUserDatabase();
        QVERIFY(database);
        const QSqlDatabase sql = database->sql();
        if (national == QVariant("missing")) {
            // The table is made anew without the national field. The other fields that the load is
            // checked on stay, so that only the one absence is tested.
            QVERIFY(db::execute(sql, "DROP TABLE ov_setup"));
            QVERIFY(db::execute(sql, "CREATE TABLE ov_setup (\"key\" TEXT, photomerge INTEGER, CpyToOV INTEGER)"));
            QVERIFY(db::execute(sql, "INSERT INTO ov_setup VALUES (?, -1, ?)", {key, copyMove}));
        } else {
            // An UPDATE is enough, because a new database already has its row in ov_setup; on an
            // empty table it would change nothing and the expected values would not appear.
            QVERIFY(db::execute(sql, "UPDATE ov_setup SET \"key\"=?, national=?, CpyToOV=?, photomerge=-1",
                                {key, national, copyMove}));
        }
        // A new database comes with a Photos row of its own. It has to go first, or the "none"
        // case would find it and the other cases would have two rows.
        QVERIFY(db::execute(sql, "DELETE FROM OV_GRIDFONT WHERE PROJ='Photos'"));
        if (gridFont != QVariant("none"))
            QVERIFY(db::execute(sql, "INSERT INTO OV_GRIDFONT (PROJ, FONT) VALUES ('Photos', ?)", {gridFont}));
        if (photoDatabase == QVariant("missing")) {
            // The new table holds a row but lacks the field, so this case differs from an empty
            // table. For "none" nothing is done here, as the table has no rows in a new database.
            QVERIFY(db::execute(sql, "DROP TABLE ov_defdatabase"));
            QVERIFY(db::execute(sql, "CREATE TABLE ov_defdatabase (Other TEXT)"));
            QVERIFY(db::execute(sql, "INSERT INTO ov_defdatabase VALUES ('x')"));
        } else if (photoDatabase != QVariant("none")) {
            QVERIFY(db::execute(sql, "INSERT INTO ov_defdatabase (\"Database\") VALUES (?)", {photoDatabase}));
        }
    }

    // The first call builds the frame and loads the settings, without showing the window.
    MDIForm1 &frame = MDIForm1::instance();
    QVERIFY(!frame.isVisible());
    QCOMPARE(frame.windowTitle(), QStringLiteral("Olvane Photos"));
    QCOMPARE(frame.startFormKey(), startKey);
    QCOMPARE(pictures::CopyMoveMode, copyMoveMode);
    QCOMPARE(int(pictures::GridFontSize), gridFontSize);
    QCOMPARE(pictures::NationalDateFormat, dayFirst);
    QCOMPARE(pictures::PhotoDatabaseName, photoDatabaseName);
    QVERIFY(pictures::PhotoMergeOn);
    QCOMPARE(pictures::UserDatabase, frame.userDatabase());
    // No Business flag here: the list bar stays as it is.
    QVERIFY(!testing::control<QWidget>(&frame, "lBarMain")->isHidden());
    // The load takes the key over into startFormKey(): afterwards the stored key is empty, also in
    // the rows that had put one there.
    QCOMPARE(storedKey(), QString());
    // The start also makes the user-files tree on drive C; one of its deeper folders stands for
    // the rest.
    QVERIFY(QFileInfo(sandbox.driveC() + "/OVUserFiles/Exported Files/Money").isDir());
    QVERIFY(frame.helpFile().endsWith("/UserFiles/help/OlvaneHelp.chm"));
}

void tst_PictureFrame::unopenableDatabaseGivesTheFailureDefaults()
{
    testing::Sandbox sandbox;
    // 4096 bytes of "x" are not a database, so the file exists but cannot be used as one. It must
    // be there before the frame starts.
    writeFile(db::userDatabasePath(), QByteArray(4096, 'x'));
    MDIForm1 &frame = MDIForm1::instance();
    QVERIFY(!frame.userDatabase());
    QVERIFY(!pictures::UserDatabase);
    QCOMPARE(frame.startFormKey(), QString());
    QCOMPARE(pictures::PhotoDatabaseName, QString());
    QVERIFY(!pictures::PhotoMergeOn);
    // A database that fails to open gives font size 0, not the 8 used when only the Photos row is
    // absent.
    QCOMPARE(int(pictures::GridFontSize), 0);
    // Day first is the one setting that is on after a failure; the others end up empty, zero or
    // off.
    QVERIFY(pictures::NationalDateFormat);
    QCOMPARE(pictures::CopyMoveMode, QString());
    // The user-files tree and the help file come all the same.
    QVERIFY(QFileInfo(sandbox.driveC() + "/OVUserFiles/Photos").isDir());
    QVERIFY(!frame.helpFile().isEmpty());
    // The unusable file keeps its size, so the start has not put a fresh database in its place.
    QCOMPARE(QFileInfo(db::userDatabasePath()).size(), 4096);
}

// Opens the database twice: the first time to get a current file and cut its settings table back
// to an older shape, the second time to see that shape brought up to date.
void tst_PictureFrame::settingsColumnsReachAnOlderFile()
{
    testing::Sandbox sandbox;
    {
        auto database = db::openUserDatabase();
        // A new file has this program's grid font row.
        const auto gridFont = db::firstRow(database->sql(), "select FONT from OV_GRIDFONT where PROJ='Photos'");
        QVERIFY(gridFont);
        QCOMPARE(gridFont->value(0).toInt(), 8);
        QVERIFY(db::execute(database->sql(), "DROP TABLE ov_setup"));
        // photomerge and CpyToOV are left out on purpose: they are the columns that the second
        // open has to add.
        QVERIFY(db::execute(database->sql(), "CREATE TABLE ov_setup (\"key\" TEXT, national INTEGER, Business INTEGER)"));
        QVERIFY(db::execute(database->sql(), "INSERT INTO ov_setup VALUES ('frmvimsey', 0, 0)"));
        // A file written before these columns existed carries no mark of today's schema.
        QVERIFY(db::execute(database->sql(), "PRAGMA user_version = 0"));
    }
    // The first connection ended with the block above, so this open meets the file as altered
    // there and upgrades it.
    auto database = db::openUserDatabase();
    QVERIFY(database);
    // The query names both added columns, so it would fail, and give no row, if either were still
    // absent.
    const auto row = db::firstRow(database->sql(), "select \"key\", photomerge, CpyToOV from ov_setup");
    QVERIFY(row);
    // The row written before the upgrade is still there, so the table was extended and not
    // replaced by an empty one.
    QCOMPARE(row->value("key").toString(), QStringLiteral("frmvimsey"));
    // toInt() gives 0 for a Null as well, so a new column may hold either.
    QCOMPARE(row->value("CpyToOV").toInt(), 0);
    QVERIFY(!db::asBool(row->value("photomerge")));
    QCOMPARE(db::firstRow(database->sql(), "select Tooltip from ov_tooltip where Code='PH0030'").has_value(), true);
}

// Lays out a program folder as it is before a first run, starts the frame once and checks where
// each file went. Files that exist on both sides carry different texts, so that the content tells
// which copy won.
void tst_PictureFrame::firstRunMovesTheShippedFiles()
{
    testing::Sandbox sandbox;
    const QString program = sandbox.programFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir().mkpath(documents);
    // An older shortcut already lies in the documents folder; the check below expects it to be
    // replaced.
    writeFile(documents + "/Shortcut to OVuserFiles.lnk", "old shortcut");
    QDir(fontsFolder()).removeRecursively();
    writeFile(fontsFolder() + "/Installed.ttf", "system copy");
    // The user-files folder in the program folder is what marks a first run, and it is found in
    // capitals too. Without it the other files would stay where they are.
    writeFile(program + "/OVUSERFILES/Photos/a.jpg");
    writeFile(program + "/Shortcut to OVuserFiles.lnk", "shortcut");
    writeFile(program + "/OlvaneScreen.mdb");
    writeFile(program + "/Stellan.scr");
    writeFile(program + "/fonts/Installed.ttf", "program copy");
    writeFile(program + "/fonts/New.ttf", "new font");
    // The program's copy is read-only, which can keep a file from being deleted. It must go all
    // the same, or the fonts folder could not be removed.
    QFile::setPermissions(program + "/fonts/Installed.ttf", QFileDevice::ReadOwner);

    MDIForm1::instance();

    QCOMPARE(readFile(sandbox.driveC() + "/OVuserFiles/Photos/a.jpg"), QByteArray("x"));
    // The tree is moved, not copied: nothing of it stays in the program folder.
    QVERIFY(!QFileInfo::exists(program + "/OVUSERFILES"));
    QCOMPARE(readFile(documents + "/Shortcut to OVuserFiles.lnk"), QByteArray("shortcut"));
    QVERIFY(QFile::exists(program + "/Windows/System/OlvaneScreen.mdb"));
    QVERIFY(QFile::exists(program + "/Windows/System/Stellan.scr"));
    QVERIFY(!QFile::exists(program + "/OlvaneScreen.mdb"));
    // A font already installed is kept, and the program's copy of the same name is dropped. This
    // is the opposite of the shortcut, where the new file wins.
    QCOMPARE(readFile(fontsFolder() + "/Installed.ttf"), QByteArray("system copy"));
    QCOMPARE(readFile(fontsFolder() + "/New.ttf"), QByteArray("new font"));
    QVERIFY(!QFileInfo::exists(program + "/fonts"));
    // The tree the load step makes is the one moved there, whatever the letter case.
    QVERIFY(QFileInfo(sandbox.driveC() + "/OVuserFiles/Exported Files/Excel").isDir());
    // On a file system that tells capitals apart, a second folder in another spelling could appear
    // beside the first. Counting without regard to case finds both, so exactly one may be there.
    QCOMPARE(QDir(sandbox.driveC()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).filter("ovuserfiles", Qt::CaseInsensitive).size(), 1);
}

// Here the user already has a tree on drive C, so the shipped one cannot be moved. Two starts show
// that nothing is merged or overwritten, and that the first-run steps come back as long as the
// shipped tree is there.
void tst_PictureFrame::firstRunKeepsAnExistingUserFilesTree()
{
    testing::Sandbox sandbox;
    const QString program = sandbox.programFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir().mkpath(documents);
    writeFile(program + "/ovuserfiles/new.txt");
    writeFile(program + "/Shortcut to OVuserFiles.lnk", "shortcut");
    writeFile(sandbox.driveC() + "/OVUserFiles/mine.txt", "mine");

    MDIForm1::instance();
    MDIForm1::destroyInstance();
    // Removing the shortcut between the starts makes the second start visible: the file can only
    // be there at the end if that start brought it again. It also shows that the first start left
    // the program's own shortcut in place.
    QFile::remove(documents + "/Shortcut to OVuserFiles.lnk");
    MDIForm1::instance();

    // Both trees stay; the shipped one marks a first run at every start.
    QVERIFY(QFile::exists(program + "/ovuserfiles/new.txt"));
    QCOMPARE(readFile(sandbox.driveC() + "/OVUserFiles/mine.txt"), QByteArray("mine"));
    QVERIFY(!QFile::exists(sandbox.driveC() + "/OVUserFiles/new.txt"));
    QCOMPARE(readFile(documents + "/Shortcut to OVuserFiles.lnk"), QByteArray("shortcut"));
}

// One font that cannot be installed must neither be lost nor keep the others from being installed.
void tst_PictureFrame::fontBlockedByBrokenLinkStaysWithItsFolder()
{
    testing::Sandbox sandbox;
    const QString program = sandbox.programFolder();
    QDir(fontsFolder()).removeRecursively();
    QDir().mkpath(fontsFolder());
    // A link to nowhere in the fonts folder: the font can be neither moved nor copied there.
    QVERIFY(QFile::link(sandbox.driveC() + "/no such folder/Blocked.ttf", fontsFolder() + "/Blocked.ttf"));
    writeFile(program + "/OVUSERFILES/a.txt");
    writeFile(program + "/fonts/Blocked.ttf", "blocked font");
    writeFile(program + "/fonts/Free.ttf", "free font");

    MDIForm1::instance();

    // The font stays in the program folder, and so does the folder: removing it as after a
    // complete move would destroy the only copy.
    QCOMPARE(readFile(program + "/fonts/Blocked.ttf"), QByteArray("blocked font"));
    QVERIFY(!QFile::exists(program + "/fonts/Free.ttf"));
    QCOMPARE(readFile(fontsFolder() + "/Free.ttf"), QByteArray("free font"));
}

// The first start moves the shipped tree away, and with it the mark of a first run. Files that
// turn up in the program folder after that are left alone.
void tst_PictureFrame::secondStartLeavesTheShippedFiles()
{
    testing::Sandbox sandbox;
    const QString program = sandbox.programFolder();
    writeFile(program + "/OVUSERFILES/a.txt");
    MDIForm1::instance();
    MDIForm1::destroyInstance();
    // Written between the two starts: these are files that a first run would have moved.
    writeFile(program + "/OlvaneScreen.mdb", "later");
    writeFile(program + "/fonts/Later.ttf");
    MDIForm1::instance();
    QCOMPARE(readFile(program + "/OlvaneScreen.mdb"), QByteArray("later"));
    QVERIFY(QFile::exists(program + "/fonts/Later.ttf"));
}

// paintShown and toolbarEnabled vary separately: the paint window opens with the toolbar on, a
// photo window key turns the toolbar off without a paint window, and an unknown or empty key does
// neither.
void tst_PictureFrame::activation_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("paintShown");
    QTest::addColumn<bool>("toolbarEnabled");
    QTest::newRow("paint window, any case") << "FRMVimsey" << true << true;
    QTest::newRow("photo window: toolbar off") << "massrenamepic" << false << false;
    QTest::newRow("another photo window") << "autosavetofolder" << false << false;
    QTest::newRow("window not here") << "frmsndata" << false << true;
    QTest::newRow("no key") << "" << false << true;
}

void tst_PictureFrame::activation()
{
    QFETCH(QString, key);
    QFETCH(bool, paintShown);
    QFETCH(bool, toolbarEnabled);
    testing::Sandbox sandbox;
    // The key must be stored before instance(), because the frame reads it while starting and not
    // when it is activated.
    setStoredKey(key);
    MDIForm1 &frame = MDIForm1::instance();
    // The event is sent straight to the frame, so the test needs no real window activation from
    // the desktop. sendEvent() does not take the event over, which is why the same object can be
    // sent again below.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&frame, &activate);
    QCOMPARE(shownWindow("frmVimsey") != nullptr, paintShown);
    QCOMPARE(testing::control<ui::ToolBars>(&frame, "SSActiveToolBars1")->isEnabled(), toolbarEnabled);
    QCOMPARE(frame.startFormKey(), QString());
    // The key is spent: a second activation opens nothing more.
    QApplication::sendEvent(&frame, &activate);
    int painters = 0;
    // Counting finds a second paint window as well, which shownWindow() would miss, as it stops at
    // the first. The condition adds 1 or 0 for each window.
    for (QWidget *w : QApplication::topLevelWidgets())
        painters += w->isVisible() && w->objectName() == "frmVimsey";
    QCOMPARE(painters, paintShown ? 1 : 0);
}

// A keyAfter of "before" means that the item left the stored key alone, and an empty started means
// that no program was run.
void tst_PictureFrame::listBar_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("keyAfter");  // the key was "before" beforehand
    QTest::addColumn<QString>("started");
    QTest::addColumn<QStringList>("messages");

    const QStringList none;
    // Capitals count in the item names: "Or" starts a program, while "or" in the next case does
    // nothing even with both programs installed.
    QTest::newRow("other record") << "Or" << QStringList{"Olvane Recordale.exe"} << "userdefined1"
                                  << "Olvane Recordale.exe" << none;
    QTest::newRow("picture organizer does nothing") << "or" << QStringList{"Olvane Photos.exe", "Olvane Recordale.exe"}
                                                    << "before" << "" << none;
    QTest::newRow("picture web page does nothing") << "pwp" << QStringList{"Olvane Photos.exe"} << "before" << "" << none;
    QTest::newRow("first group clears the key") << "ct" << QStringList{"Olvane Contacts.exe"} << "" << "Olvane Contacts.exe"
                                                << none;
    // With the program missing the key stays as it was; it is cleared only when the start goes
    // ahead.
    QTest::newRow("first group, program missing") << "Link" << none << "before" << "" << none;
    // Here the new key is stored although the program cannot be started, and a message follows.
    // The accounts item further down differs: it leaves the key alone and says nothing.
    QTest::newRow("address book, program missing") << "abook" << none << "frmselector" << "" << QStringList{"Internal error"};
    QTest::newRow("diary, untested start") << "jd" << QStringList{"Olvane Scheduler.exe"} << "formnotebook"
                                           << "Olvane Scheduler.exe" << none;
    // This key is stored with its capitals, unlike the others here, which are in lower case.
    QTest::newRow("accounts keeps its capitals") << "a" << QStringList{"Olvane Pursewell.exe"} << "FrmAcctPass"
                                                 << "Olvane Pursewell.exe" << none;
    QTest::newRow("accounts, program missing") << "a" << none << "before" << "" << none;
    QTest::newRow("school diary") << "sc" << QStringList{"Olvane Kids.exe"} << "frmtble" << "Olvane Kids.exe" << none;
    QTest::newRow("date diary") << "db" << QStringList{"Olvane Kids.exe"} << "form1" << "Olvane Kids.exe" << none;
    QTest::newRow("coins") << "coins" << QStringList{"Olvane Kids.exe"} << "form5" << "Olvane Kids.exe" << none;
    QTest::newRow("kestrow's odd capitals") << "vs" << QStringList{"Olvane Kestrow.Exe"} << "formmain"
                                            << "Olvane Kestrow.Exe" << none;
    QTest::newRow("movies") << "vm" << QStringList{"Olvane Hobbies.exe"} << "frmvideos" << "Olvane Hobbies.exe" << none;
}

void tst_PictureFrame::listBar()
{
    QFETCH(QString, item);
    QFETCH(QStringList, installed);
    QFETCH(QString, keyAfter);
    QFETCH(QString, started);
    QFETCH(QStringList, messages);
    testing::Sandbox sandbox;
    installPrograms(sandbox, installed);
    MDIForm1 &frame = MDIForm1::instance();
    // Stored after the start on purpose: the load empties the stored key, so a key set earlier
    // would be gone by the time of the click.
    setStoredKey("before");
    frame.lBarMain_ItemClick(item);
    QCOMPARE(storedKey(), keyAfter);
    QCOMPARE(sandbox.shell.programs.size(), started.isEmpty() ? 0 : 1);
    if (!started.isEmpty())
        QVERIFY2(sandbox.shell.programs.first().first.endsWith(started), qPrintable(sandbox.shell.programs.first().first));
    // Starting another program ends this one: exactly one exit with code 0 when a program was
    // started, none otherwise.
    QCOMPARE(sandbox.process.exits, started.isEmpty() ? QList<int>{} : QList<int>{0});
    QCOMPARE(sandbox.prompts.messages(), messages);
    if (!messages.isEmpty())
        QCOMPARE(sandbox.prompts.asked.first().title, QStringLiteral("Olvane Suite"));
}

void tst_PictureFrame::toolbarHoldsItsToolsAndMenus()
{
    testing::Sandbox sandbox;
    MDIForm1 &frame = MDIForm1::instance();
    ui::ToolBars *bar = testing::control<ui::ToolBars>(&frame, "SSActiveToolBars1");
    QStringList shown;
    int separators = 0;
    // The actions come in the order of the bar, so the list below checks the order of the buttons
    // as well as their names and captions.
    for (QAction *a : bar->actions()) {
        if (a->isSeparator())
            ++separators;
        else if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(a)))
            shown << button->objectName() + "=" + button->text();
    }
    // The extra parentheses keep the commas of the list from being taken as separate macro
    // arguments.
    QCOMPARE(shown, (QStringList{"ID_Application=Apps", "SetUp=Setup", "DirView=Pic View", "Home=Home", "Add=Album",
                                 "Select=View", "Create=Create", "EditPicture=Edit", "Organize=Organize",
                                 "Utility=Multiple", "ID_Function=Function", "ID_Help=Help", "Exit=Exit"}));
    QCOMPARE(separators, 10);
    QCOMPARE(bar->tool("Select")->toolTip(), QStringLiteral("Photo Database"));
    QCOMPARE(bar->toolKind("ID_Application"), ui::ToolBars::ToolKind::DropDown);
    QCOMPARE(bar->toolKind("Home"), ui::ToolBars::ToolKind::Button);
    // 138 tools, each with a key of its own: the menus are tools too.
    QSet<QString> keys;
    // findChildren() searches at all depths. The set counts a key once, however many objects carry
    // it, so two tools sharing a key would make the total fall short.
    for (QAction *a : bar->findChildren<QAction *>())
        if (!a->objectName().isEmpty())
            keys.insert(a->objectName());
    // Only a menu that the bar itself returns under that name counts as a tool; other menus below
    // the bar are left out.
    for (QMenu *m : bar->findChildren<QMenu *>())
        if (bar->menu(m->objectName()) == m)
            keys.insert(m->objectName());
    QCOMPARE(keys.size(), 138);
}

void tst_PictureFrame::dropDownPopsUpItsMenu_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<int>("entries");  // separators included
    QTest::newRow("Apps") << "ID_Application" << "Application" << 13;
    QTest::newRow("Setup") << "SetUp" << "SetupM" << 2;
    QTest::newRow("Pic View") << "DirView" << "DirViewM" << 2;
    QTest::newRow("Album") << "Add" << "AddM" << 11;
    QTest::newRow("View") << "Select" << "SelectM" << 17;
    QTest::newRow("Create") << "Create" << "CreateM" << 15;
    QTest::newRow("Edit") << "EditPicture" << "EditPictureM" << 7;
    QTest::newRow("Organize") << "Organize" << "OrganizeM" << 8;
    QTest::newRow("Multiple") << "Utility" << "Ut" << 17;
    QTest::newRow("Function") << "ID_Function" << "Function" << 11;
    QTest::newRow("Help") << "ID_Help" << "Help" << 5;
    // This one and the next two are meant for tools that may have no button on the bar; the test
    // then calls the handler for them.
    QTest::newRow("Editor") << "ID_Editor" << "Editor" << 1;
    QTest::newRow("Edit Picture") << "Edit" << "EditMEnu" << 1;
    QTest::newRow("empty menu") << "ID_HL" << "ID_HTML" << 0;
    QTest::newRow("not a drop-down") << "Home" << "" << 0;
}

void tst_PictureFrame::dropDownPopsUpItsMenu()
{
    QFETCH(QString, tool);
    QFETCH(QString, menu);
    QFETCH(int, entries);
    testing::Sandbox sandbox;
    MDIForm1 &frame = MDIForm1::instance();
    // The arrow of a button on the bar reports the drop-down; the others are reached
    // through the handler alone.
    auto *SSActiveToolBars1 = testing::control<ui::ToolBars>(&frame, "SSActiveToolBars1");
    QVERIFY(SSActiveToolBars1);
    if (SSActiveToolBars1->bandButton(tool))
        SSActiveToolBars1->dropDownTool(tool);
    else
        frame.SSActiveToolBars1_ComboDropDown(tool, QPoint(10, 10));
    // Collects the menus that are up and hides each menu on the way, so that no popup stays open
    // after the test.
    QStringList open;
    for (QMenu *m : frame.findChildren<QMenu *>()) {
        if (m->isVisible())
            open << m->objectName();
        m->hide();
    }
    // A menu without entries may or may not count as shown, so both outcomes are accepted, but no
    // other menu may be open.
    if (menu.isEmpty() || entries == 0) {
        QVERIFY(open.isEmpty() || open == QStringList{menu});
        return;
    }
    QCOMPARE(open, QStringList{menu});
    QCOMPARE(int(frame.findChild<QMenu *>(menu)->actions().size()), entries);
}

// enabled and shown are checked apart, because a key can turn the toolbar off, hide it, or do
// neither. An empty started, opened or window means that nothing of the kind may happen.
void tst_PictureFrame::toolbarKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("started");
    QTest::addColumn<QString>("opened");  // a document through the shell
    QTest::addColumn<QString>("window");  // a window shown
    QTest::addColumn<int>("exits");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("shown");

    const QStringList none;
    // The paint window's load clears the toolbar's display switch.
    QTest::newRow("paint window") << "DrawEffect" << none << "" << "" << "frmVimsey" << 0 << true << false;
    // The test closes the modal merge window, and the program then ends: hence one exit.
    QTest::newRow("merge window, closed") << "MergePicture" << none << "" << "" << "FrmMerge" << 1 << true << true;
    QTest::newRow("exit") << "Exit" << none << "" << "" << "" << 1 << true << true;
    QTest::newRow("help") << "BHelp" << none << "" << "help/OlvaneHelp/index.html" << "" << 0 << true << true;
    QTest::newRow("read-me") << "OlvaneSuiteProductDetails" << none << "" << "Misc/Readme/DescIndex.htm" << "" << 0
                             << true << true;
    QTest::newRow("sync notice") << "ID_RHTML" << none << "" << "" << "picturemodule::FrmReportMsg" << 0 << true << true;
    QTest::newRow("family program") << "ID_Kestrow" << QStringList{"Olvane Kestrow.Exe"} << "Olvane Kestrow.Exe" << ""
                                    << "" << 1 << true << true;
    QTest::newRow("tether, no question") << "ID_Tether" << QStringList{"Olvane Tether.exe"} << "Olvane Tether.exe" << ""
                                         << "" << 1 << true << true;
    // A missing family program is passed over in silence: no exit, and no message either, as the
    // test checks for every row.
    QTest::newRow("family program missing") << "ID_Utilities" << none << "" << "" << "" << 0 << true << true;
    QTest::newRow("setup: toolbar off") << "SetUp" << none << "" << "" << "" << 0 << false << true;
    QTest::newRow("setup entry: toolbar off") << "Setup1" << none << "" << "" << "" << 0 << false << true;
    QTest::newRow("edit picture: toolbar off") << "Edit" << none << "" << "" << "" << 0 << false << true;
    QTest::newRow("batch rename: pointer, toolbar off") << "Change" << none << "" << "" << "" << 0 << false << true;
    // This key hides the toolbar but leaves it enabled, the reverse of the setup keys above.
    QTest::newRow("picture list database") << "PhotoDatabaseM" << none << "" << "" << "" << 0 << true << false;
    QTest::newRow("print selected: pointer only") << "MultiSelect" << none << "" << "" << "" << 0 << true << true;
    QTest::newRow("screen savers: not listed") << "ScreenSavers" << none << "" << "" << "" << 0 << true << true;
    QTest::newRow("help button does nothing") << "ID_Help" << none << "" << "" << "" << 0 << true << true;
    QTest::newRow("case counts") << "exit" << none << "" << "" << "" << 0 << true << true;
}

void tst_PictureFrame::toolbarKeys()
{
    QFETCH(QString, key);
    QFETCH(QStringList, installed);
    QFETCH(QString, started);
    QFETCH(QString, opened);
    QFETCH(QString, window);
    QFETCH(int, exits);
    QFETCH(bool, enabled);
    QFETCH(bool, shown);
    testing::Sandbox sandbox;
    installPrograms(sandbox, installed);
    MDIForm1 &frame = MDIForm1::instance();
    QString modal;
    // Set before the click, because a modal window keeps ToolClick from returning. The timer then
    // fires inside that window's own event loop, notes its name and closes it. If no modal window
    // opens, it fires in processEvents() below, while the captured locals still exist.
    QTimer::singleShot(0, [&] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            // A window without an object name is known by its class name, which includes the
            // namespace, as in "picturemodule::FrmReportMsg".
            modal = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
            w->close();
        }
    });
    frame.SSActiveToolBars1_ToolClick(key);
    QCoreApplication::processEvents();

    // A modal window is closed by now and known only from the timer; one that is not modal is
    // still open and is looked up by name.
    QString seen = modal;
    if (QWidget *w = shownWindow(window))
        seen = w->objectName();
    QCOMPARE(seen, window);
    QCOMPARE(int(sandbox.process.exits.size()), exits);
    QCOMPARE(sandbox.shell.programs.size(), started.isEmpty() ? 0 : 1);
    if (!started.isEmpty())
        QVERIFY(sandbox.shell.programs.first().first.endsWith(started));
    QVERIFY2(sandbox.prompts.messages().isEmpty(), qPrintable(sandbox.prompts.messages().join('|')));
    QCOMPARE(sandbox.shell.executed.size(), opened.isEmpty() ? 0 : 1);
    if (!opened.isEmpty()) {
        QCOMPARE(sandbox.shell.executed.first().first, QStringLiteral("Open"));
        QVERIFY2(sandbox.shell.executed.first().second.endsWith(opened), qPrintable(sandbox.shell.executed.first().second));
    }
    QVERIFY(sandbox.prompts.messages().isEmpty());
    auto *SSActiveToolBars1 = testing::control<ui::ToolBars>(&frame, "SSActiveToolBars1");
    QVERIFY(SSActiveToolBars1);
    QCOMPARE(SSActiveToolBars1->isEnabled(), enabled);
    // isHidden() asks only whether the toolbar itself was hidden. isVisible() would also be false
    // whenever the frame is not on the screen.
    QCOMPARE(!SSActiveToolBars1->isHidden(), shown);
    // Handlers that change the pointer must have put it back by the time they return.
    QCOMPARE(frame.cursor().shape(), Qt::ArrowCursor);
}

// Calls the handlers directly, past the disabled widget, so it is the handlers themselves that
// must refuse to act while the toolbar is off.
void tst_PictureFrame::toolbarOffTakesNoFurtherClicks()
{
    testing::Sandbox sandbox;
    // The program is installed, so that a click let through would really start it and be noticed.
    installPrograms(sandbox, {"Olvane Kids.exe"});
    MDIForm1 &frame = MDIForm1::instance();
    auto *CmdProperty = testing::control<QPushButton>(&frame, "CmdProperty");
    QVERIFY(CmdProperty);
    // Shown explicitly first; otherwise the check that the click hides it could pass without the
    // click doing anything.
    CmdProperty->show();
    frame.SSActiveToolBars1_ToolClick("ID_View");
    QVERIFY(!testing::control<ui::ToolBars>(&frame, "SSActiveToolBars1")->isEnabled());
    QVERIFY(CmdProperty->isHidden());
    frame.SSActiveToolBars1_ToolClick("Exit");
    frame.SSActiveToolBars1_ToolClick("ID_Kids");
    frame.SSActiveToolBars1_ComboDropDown("ID_Help", QPoint(5, 5));
    QVERIFY(sandbox.process.exits.isEmpty());
    QVERIFY(sandbox.shell.programs.isEmpty());
    QVERIFY(!frame.findChild<QMenu *>("Help")->isVisible());
}

// The test class is declared in this .cpp file, so the code that moc makes for it has to be
// included here to be compiled.
QTEST_MAIN(tst_PictureFrame)
#include "tst_PictureFrame.moc"
