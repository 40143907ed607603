/*
 * Checks the main window of the utilities program: what it reads from the user database at start,
 * how it looks, what it installs, and what its list bar and toolbar set off. A test makes a
 * Sandbox first, prepares files or database rows in it, and then calls MDIForm1::instance(), which
 * builds the window and loads the settings. Programs started, files opened, prompts and the end of
 * the process are recorded by the sandbox, and the tests read them there. The window is a single
 * shared instance, so it is destroyed after each test or row.
 */
#include "common/db/Recordset.h"
#include "common/familyFrameFixture.h"
#include "testutils.h"
#include "common/frame/FrmProjectMsg.h"
#include "utility/frame/MDIForm1.h"
#include "utility/frame/utilityModule.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QMenu>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>

using utility::MDIForm1;

using familyframe::fixture::installPrograms;
using familyframe::fixture::clickListBarItem;
using familyframe::fixture::compareListBarSize;
using familyframe::fixture::spoilUserDatabase;
using familyframe::fixture::productsPageShown;

class tst_MDIForm1 : public QObject {
    Q_OBJECT

private slots:
    // The expected texts contain English month names, which must not depend on the locale of the
    // machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Runs after each data row too and also when a test has failed, so the next one builds a new
    // frame from its own sandbox. The sandbox is a local of the test, so it is already gone when
    // the frame is destroyed here.
    void cleanup() { MDIForm1::destroyInstance(); }

    void loadReadsSettingsRow_data();
    void loadReadsSettingsRow();
    void unopenableDatabaseGivesTheFailureDefaults();
    void activationOpensOnlyOnceAndRespectsCase();
    void closeEndsTheProgram();
    void shownFrameIsMaximisedWithItsStatusStrip();
    void installSharedFiles();
    void installSharedFilesKeepsExistingUserFiles();
    void listBarHoldsTheFamilysPrograms();
    void listBarItems_data();
    void listBarItems();
    void listBarWithoutDatabaseStartsNothing();
    void toolbarTools_data();
    void toolbarTools();
    void repairOfTheUserDatabase();
};

// Settings rows: key, national, Business as stored (an invalid variant is Null);
// "empty" leaves the table without rows, "keyonly" is an older table that lacks the
// other two fields, so they cannot be read.
void tst_MDIForm1::loadReadsSettingsRow_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QVariant>("key");
    QTest::addColumn<QVariant>("national");
    QTest::addColumn<QVariant>("business");
    QTest::addColumn<QString>("startKey");
    QTest::addColumn<bool>("dayFirst");
    QTest::addColumn<bool>("listBarShown");

    // Any stored value other than 0 counts as true, so -1 and 1 both put the day first. A true
    // Business hides the list bar.
    QTest::newRow("business user") << "row" << QVariant("kelvey") << QVariant(-1) << QVariant(-1) << "kelvey" << true << false;
    QTest::newRow("month first") << "row" << QVariant("notebook") << QVariant(0) << QVariant(0) << "notebook" << false << true;
    // A Null that was read counts as false: month first, list bar shown. A row or field that
    // cannot be read gives the opposite, day first and list bar hidden, as the last two rows
    // expect.
    QTest::newRow("nulls") << "row" << QVariant() << QVariant() << QVariant() << "" << false << true;
    QTest::newRow("true stored as 1") << "row" << QVariant("form1") << QVariant(1) << QVariant(0) << "form1" << true << true;
    QTest::newRow("no rows") << "empty" << QVariant() << QVariant() << QVariant() << "" << true << false;
    QTest::newRow("fields missing") << "keyonly" << QVariant("kelvey") << QVariant() << QVariant() << "kelvey" << true << false;
}

void tst_MDIForm1::loadReadsSettingsRow()
{
    QFETCH(QString, table);
    QFETCH(QVariant, key);
    QFETCH(QVariant, national);
    QFETCH(QVariant, business);
    QFETCH(QString, startKey);
    QFETCH(bool, dayFirst);
    QFETCH(bool, listBarShown);

    testing::Sandbox sandbox;
    {
        // The block ends the test's own use of the database before the frame opens it.
        auto database = db::openUserDatabase();
        QVERIFY(database);
        if (table == "keyonly") {
            QVERIFY(db::execute(database->sql(), "DROP TABLE ov_setup"));
            // The column name is quoted because KEY is a word of the SQL language.
            QVERIFY(db::execute(database->sql(), "CREATE TABLE ov_setup (\"key\" TEXT)"));
            QVERIFY(db::execute(database->sql(), "INSERT INTO ov_setup VALUES (?)", {key}));
        } else {
            QVERIFY(db::execute(database->sql(), "DELETE FROM ov_setup"));
            if (table == "row")
                QVERIFY(db::execute(database->sql(), "INSERT INTO ov_setup (\"key\", national, Business) VALUES (?, ?, ?)",
                                    {key, national, business}));
        }
    }
    // The first call builds the frame and reads the settings; the window itself stays unseen until
    // it is shown.
    MDIForm1 &frame = MDIForm1::instance();
    QVERIFY(frame.userDatabase());
    QCOMPARE(frame.isVisible(), false);
    QCOMPARE(frame.windowTitle(), QStringLiteral("Olvane Utilities"));
    QCOMPARE(frame.startFormKey(), startKey);
    QCOMPARE(utility::NationalDateFormat, dayFirst);
    // Asks isHidden and not isVisible: a child of a window that has not been shown is not visible
    // in either case, while isHidden tells whether it was hidden itself.
    QCOMPARE(!testing::control<ui::ListBar>(&frame, "lBarMain")->isHidden(), listBarShown);
    QCOMPARE(testing::control<QLabel>(&frame, "LblDate")->text(), dayFirst ? QStringLiteral("16 Dec-2026") : QStringLiteral("Dec 16-2026"));
    // The key is cleared in every row at once, whatever window it named.
    QSqlQuery q(frame.userDatabase()->sql());
    // A Null key is not counted here, since comparing Null with '' is not true in SQL; the row
    // with a Null key passes whether or not it was rewritten.
    QVERIFY(q.exec("select count(*) from ov_setup where \"key\" <> ''"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 0);
    QVERIFY(frame.helpFile().endsWith("/UserFiles/help/OlvaneHelp.chm"));
}

void tst_MDIForm1::unopenableDatabaseGivesTheFailureDefaults()
{
    testing::Sandbox sandbox;
    // Has to come before the first instance(), because the database is opened while the frame is
    // built.
    spoilUserDatabase();

    MDIForm1 &frame = MDIForm1::instance();
    QVERIFY(!frame.userDatabase());
    QCOMPARE(frame.startFormKey(), QString());
    // The same defaults as for a table without rows: no start key, day first, list bar hidden.
    QVERIFY(utility::NationalDateFormat);
    QVERIFY(testing::control<ui::ListBar>(&frame, "lBarMain")->isHidden());
    QCOMPARE(testing::control<QLabel>(&frame, "LblDate")->text(), QStringLiteral("16 Dec-2026"));
    QVERIFY(!frame.helpFile().isEmpty());
    // The unreadable file is left in place with its size, not replaced by a fresh database.
    QCOMPARE(QFileInfo(db::userDatabasePath()).size(), 4096);
}

void tst_MDIForm1::activationOpensOnlyOnceAndRespectsCase()
{
    testing::Sandbox sandbox;
    {
        auto database = db::openUserDatabase();
        QVERIFY(db::execute(database->sql(), "update ov_setup set \"key\"='DBUtility'"));
    }
    MDIForm1 &frame = MDIForm1::instance();
    QCOMPARE(frame.startFormKey(), QStringLiteral("DBUtility"));
    QEvent activate(QEvent::WindowActivate);
    // Sent by hand, as the frame is not shown here and gets no activation from the window system.
    // sendEvent delivers it before returning, so the result can be checked at once.
    QApplication::sendEvent(&frame, &activate);
    // "DBUtility" is not "dbutility": nothing opened, and the key is spent all the same.
    QCOMPARE(frame.startFormKey(), QString());
    // A second activation finds the key empty and must not open anything either.
    QApplication::sendEvent(&frame, &activate);
    QCOMPARE(frame.startFormKey(), QString());
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY(!w->isVisible());
}

void tst_MDIForm1::shownFrameIsMaximisedWithItsStatusStrip()
{
    testing::Sandbox sandbox;
    MDIForm1 &frame = MDIForm1::instance();
    // Set before show(), to prove further down that showing the frame does not overwrite the text.
    testing::control<QLabel>(&frame, "SbLbl")->setText(QStringLiteral("Notes"));
    frame.show();
    QVERIFY(frame.windowState() & Qt::WindowMaximized);
    for (QLabel *label : {testing::control<QLabel>(&frame, "SbLbl"), testing::control<QLabel>(&frame, "LblRecord"), testing::control<QLabel>(&frame, "LblDate")}) {
        QVERIFY2(label->font().bold(), qPrintable(label->objectName()));
        QCOMPARE(label->alignment(), Qt::AlignCenter);
        QCOMPARE(label->frameStyle(), int(QFrame::Box | QFrame::Plain));
    }
    // The file count is the one label of the four in the strip that is not bold, so it is left out
    // of the loop above.
    QVERIFY(!testing::control<QLabel>(&frame, "lblFileCount")->font().bold());
    for (QWidget *w : {testing::control<QLabel>(&frame, "SbLbl"), testing::control<QLabel>(&frame, "LblRecord"), testing::control<QLabel>(&frame, "lblFileCount"), testing::control<QLabel>(&frame, "LblDate")}) {
        QCOMPARE(w->parentWidget(), frame.statusBar());
        QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
    }
    QCOMPARE(testing::control<QLabel>(&frame, "SbLbl")->text(), QStringLiteral("Notes"));
    QCOMPARE(testing::control<QPushButton>(&frame, "CmdFilter")->parentWidget(), frame.statusBar());
    // The filter button is in the strip from the start but stays hidden; its tip is already set.
    QVERIFY(testing::control<QPushButton>(&frame, "CmdFilter")->isHidden());
    QCOMPARE(testing::control<QPushButton>(&frame, "CmdFilter")->toolTip(), QStringLiteral("Viewing Selected Records"));
}

void tst_MDIForm1::closeEndsTheProgram()
{
    testing::Sandbox sandbox;
    MDIForm1::instance().close();
    // The sandbox takes down the exit code instead of ending the test run; the list also proves
    // that the end was asked for once and not twice.
    QCOMPARE(sandbox.process.exits, QList<int>{0});
}

// Creates the folders on the way to the file. QVERIFY returns from this helper alone, so after a
// failure here the calling test is marked as failed but runs on.
static void writeFile(const QString &path, const QByteArray &content = "x")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

void tst_MDIForm1::installSharedFiles()
{
    testing::Sandbox sandbox;
    const QString fonts = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/fonts";
    // Emptied first, so that fonts left by an earlier run cannot decide the result.
    QDir(fonts).removeRecursively();
    QDir().mkpath(fonts);
    // The same font is in both places with different content, which shows later whose copy was
    // kept.
    writeFile(fonts + "/Installed.ttf", "system copy");
    writeFile(sandbox.programFolder() + "/fonts/Installed.ttf", "program copy");
    writeFile(sandbox.programFolder() + "/fonts/New.ttf", "new font");
    // A read-only file must not keep the program's fonts folder from being removed, which the last
    // check looks at.
    QFile::setPermissions(sandbox.programFolder() + "/fonts/Installed.ttf", QFileDevice::ReadOwner);
    writeFile(sandbox.programFolder() + "/ovuserfiles/Photos/a.jpg");
    writeFile(sandbox.programFolder() + "/OlvaneScreen.mdb");
    writeFile(sandbox.programFolder() + "/Stellan.scr");

    MDIForm1::instance().InstallSharedFiles();

    // The user files are moved, not copied: they turn up on drive C under the folder's other
    // spelling, and the source folder is gone.
    QVERIFY(QFile::exists(sandbox.driveC() + "/OVuserFiles/Photos/a.jpg"));
    QVERIFY(!QFile::exists(sandbox.programFolder() + "/ovuserfiles"));
    // The database and the screen saver go to Windows/System below the program folder.
    QVERIFY(QFile::exists(sandbox.programFolder() + "/Windows/System/OlvaneScreen.mdb"));
    QVERIFY(QFile::exists(sandbox.programFolder() + "/Windows/System/Stellan.scr"));
    QVERIFY(!QFile::exists(sandbox.programFolder() + "/Stellan.scr"));
    QFile installed(fonts + "/Installed.ttf");
    QVERIFY(installed.open(QIODevice::ReadOnly));
    // A font that is already installed is not overwritten; the program's copy is dropped along
    // with its folder.
    QCOMPARE(installed.readAll(), QByteArray("system copy"));
    QVERIFY(QFile::exists(fonts + "/New.ttf"));
    QVERIFY(!QFile::exists(sandbox.programFolder() + "/fonts"));
}

void tst_MDIForm1::installSharedFilesKeepsExistingUserFiles()
{
    testing::Sandbox sandbox;
    writeFile(sandbox.programFolder() + "/ovuserfiles/new.txt");
    writeFile(sandbox.driveC() + "/OVuserFiles/mine.txt");
    writeFile(sandbox.programFolder() + "/OlvaneScreen.mdb");

    MDIForm1::instance().InstallSharedFiles();

    // Where drive C already has the folder, nothing is moved or merged: both sides keep exactly
    // what they had.
    QVERIFY(QFile::exists(sandbox.programFolder() + "/ovuserfiles/new.txt"));
    QVERIFY(QFile::exists(sandbox.driveC() + "/OVuserFiles/mine.txt"));
    QVERIFY(!QFile::exists(sandbox.driveC() + "/OVuserFiles/new.txt"));
    // Leaving the user files alone does not stop the later steps of the installation.
    QVERIFY(QFile::exists(sandbox.programFolder() + "/Windows/System/OlvaneScreen.mdb"));
}

void tst_MDIForm1::listBarHoldsTheFamilysPrograms()
{
    testing::Sandbox sandbox;
    MDIForm1 &frame = MDIForm1::instance();
    compareListBarSize(testing::control<ui::ListBar>(&frame, "lBarMain"));
    const QStringList groups = testing::control<ui::ListBar>(&frame, "lBarMain")->groupKeys();
    // The doubled ampersand is how Qt writes a single one; alone it would mark a shortcut letter.
    QCOMPARE(testing::control<ui::ListBar>(&frame, "lBarMain")->itemCaption(groups[1], "ass"), QStringLiteral("Associations && Clubs"));
    // "Or" and "or" are two different items in two different groups, so keys must be compared with
    // their case.
    QVERIFY(testing::control<ui::ListBar>(&frame, "lBarMain")->itemKeys(groups[4]).contains("Or"));
    QVERIFY(testing::control<ui::ListBar>(&frame, "lBarMain")->itemKeys(groups[5]).contains("or"));
}

void tst_MDIForm1::listBarItems_data()
{
    // The test body fetches just internalError. The fixture's click function gets no more than the
    // sandbox, so it takes the item from the current row; the column names here and there have to
    // agree.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("keyAfter");     // "(kept)" when the stored key stays as it was
    QTest::addColumn<QString>("started");      // program started, "" for none
    QTest::addColumn<bool>("productsPage");
    QTest::addColumn<bool>("internalError");
    QTest::addColumn<bool>("ended");

    const QStringList all = {"Olvane Contacts", "Olvane Scheduler", "Olvane Pursewell", "Olvane Recordale",
                             "Olvane Photos", "Olvane Hobbies", "Olvane Kestrow", "Olvane Kids", "Olvane Tether"};
    // In these rows the process ends just where a program was started.
    QTest::newRow("contacts clears the key") << "ct" << all << "" << "\\Olvane Contacts.exe" << false << false << true;
    // Items come in two kinds. This one looks for its program first: when it is missing, the
    // stored key stays and the products page is shown.
    QTest::newRow("main item, program missing") << "ct" << QStringList{} << "(kept)" << "" << true << false << false;
    QTest::newRow("address book hands over") << "abook" << all << "frmselector" << "\\Olvane Contacts.exe" << false
                                             << false << true;
    // This kind writes the key and starts the program without looking first, so a missing program
    // leaves the new key behind and gives an error message instead of the products page.
    QTest::newRow("address book, program missing") << "abook" << QStringList{} << "frmselector" << "" << false << true
                                                   << false;
    QTest::newRow("diary group untested") << "wt" << QStringList{} << "frmtble" << "" << false << true << false;
    QTest::newRow("interest calculator missing") << "intcal" << QStringList{} << "(kept)" << "" << true << false << false;
    // This item and the next differ in case alone, yet they write different keys and start
    // different programs.
    QTest::newRow("other record") << "Or" << all << "userdefined1" << "\\Olvane Recordale.exe" << false << false << true;
    QTest::newRow("picture organizer") << "or" << all << "frmslidemas" << "\\Olvane Photos.exe" << false << false << true;
    QTest::newRow("toys write form5") << "toys" << all << "form5" << "\\Olvane Kids.exe" << false << false << true;
    // The same key as for the diary group above, but handed to another program; the key alone does
    // not tell which one starts.
    QTest::newRow("school diary goes to kids") << "sc" << all << "frmtble" << "\\Olvane Kids.exe" << false << false << true;
    QTest::newRow("kestrow file in another case") << "sp" << all << "splist" << "\\Olvane Kestrow.exe" << false << false
                                                  << true;
    // A spelling that matches no item is ignored without a message, and the stored key stays.
    QTest::newRow("key case matters") << "OR" << all << "(kept)" << "" << false << false << false;
    QTest::newRow("tether by this frame's key") << "Tether" << all << "" << "\\Olvane Tether.exe" << false << false
                                                << true;
    // Other frames of the family use this key for the same program; here it is unknown and does
    // nothing.
    QTest::newRow("tether's key in other frames") << "Link" << all << "(kept)" << "" << false << false << false;
}

void tst_MDIForm1::listBarItems()
{
    testing::Sandbox sandbox;
    clickListBarItem<MDIForm1>(sandbox);
    QFETCH(bool, internalError);
    if (internalError) {
        // The error is the first prompt of the run, so nothing else may have been asked before it.
        QCOMPARE(sandbox.prompts.asked[0].title, QStringLiteral("Olvane Suite"));
        QCOMPARE(sandbox.prompts.asked[0].icon, platform::Prompts::Icon::Exclamation);
    }
}

void tst_MDIForm1::listBarWithoutDatabaseStartsNothing()
{
    testing::Sandbox sandbox;
    // Contacts is installed on purpose: that nothing starts is then due to the database and not to
    // a missing program.
    installPrograms(sandbox, {"Olvane Contacts"});
    spoilUserDatabase();
    MDIForm1 &frame = MDIForm1::instance();
    frame.lBarMain_ItemClick("abook");
    frame.lBarMain_ItemClick("ct");
    QVERIFY(sandbox.shell.programs.isEmpty());
    // What is wrong was said once, at start, naming the file.
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    QVERIFY(sandbox.prompts.messages()[0].contains("vazazuzada.dll cannot be opened"));
    QVERIFY(sandbox.process.exits.isEmpty());
    // A tested item still shows the products page when its program is missing.
    QVERIFY(productsPageShown([&] { frame.lBarMain_ItemClick("intcal"); }));
}

void tst_MDIForm1::toolbarTools_data()
{
    QTest::addColumn<QString>("id");
    // The expected effects are written as parts joined by "|", in the order in which the test
    // collects them: exit, opened files, windows, modal windows, wait cursor.
    QTest::addColumn<QString>("effect");
    QTest::newRow("windows utilities") << "ID_Windows" << "window:Windows Utility";
    QTest::newRow("exit") << "ID_Exit" << "exit";
    QTest::newRow("help file") << "Help1" << "open:UserFiles/help/OlvaneHelp/index.html";
    QTest::newRow("product details") << "OlvaneSuiteProductDetails" << "open:UserFiles/Misc/Readme/DescIndex.htm";
    QTest::newRow("file manager opens the organizer") << "ID_File" << "window:File Organizer|wait";
    // Known and unknown names alike that must do nothing; "id_exit" shows that the case of an id
    // counts.
    for (const char *none : {"FreeDatabase", "InterInfo", "Help", "AboutMe", "ProgramView", "id_exit", "nothing"})
        QTest::newRow(none) << none << "";
}

void tst_MDIForm1::toolbarTools()
{
    QFETCH(QString, id);
    QFETCH(QString, effect);
    testing::Sandbox sandbox;
    MDIForm1 &frame = MDIForm1::instance();
    // A modal window runs until it is closed: it is seen while it runs, then taken away
    // (deleted, so that the organizer's close does not end the program).
    QStringList modal;
    QTimer closer;
    closer.setInterval(10);
    connect(&closer, &QTimer::timeout, [&] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            modal << "window:" + w->windowTitle();
            delete w;
        }
    });
    // Started before the click, since a modal window would hold up the call below until something
    // closes it.
    closer.start();
    frame.MenuL_ToolClick(id);
    closer.stop();
    QStringList seen;
    if (!sandbox.process.exits.isEmpty())
        seen << "exit";
    // The program folder is cut off, because its place changes with the sandbox while the row
    // holds a relative path.
    for (const auto &e : sandbox.shell.executed)
        seen << "open:" + QString(e.second).remove(sandbox.programFolder() + "/");
    // Windows that are not modal are still open after the click and are found here; menus are
    // top-level widgets as well and are passed over.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != &frame && w->isVisible() && !qobject_cast<QMenu *>(w))
            seen << "window:" + w->windowTitle();
    seen << modal;
    // The file organizer's row expects the wait cursor to be still set on the frame afterwards.
    if (frame.cursor().shape() == Qt::WaitCursor)
        seen << "wait";
    QCOMPARE(seen, effect.isEmpty() ? QStringList{} : effect.split('|'));
    QVERIFY(sandbox.prompts.asked.isEmpty());
    // Guarded pointers, because deleting one window may take another that belongs to it along; its
    // entry is then null, and deleting null does nothing.
    QList<QPointer<QWidget>> opened;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != &frame && w->isVisible() && !qobject_cast<QMenu *>(w))
            opened << w;
    qDeleteAll(opened);
}

void tst_MDIForm1::repairOfTheUserDatabase()
{
    testing::Sandbox sandbox;
    MDIForm1 &frame = MDIForm1::instance();
    // A sound file: no error, and the notice follows.
    frame.MenuL_ToolClick("ID_RD");
    QCOMPARE(sandbox.prompts.messages(), QStringList{"The database is successfully repaired.!"});
    QVERIFY(frame.userDatabase());
    // The frame must hold a working connection after the repair, so a row is read through it and
    // not just the pointer checked.
    QVERIFY(db::firstRow(frame.userDatabase()->sql(), "select * from ov_setup"));

    // A file that is not a database: the error is reported and no success follows.
    sandbox.prompts.asked.clear();
    const QString other = sandbox.file("broken.dll");
    QFile f(other);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Filled with one letter, the file lacks the header by which a database is recognised.
    f.write(QByteArray(8192, 'q'));
    f.close();
    QVERIFY(!frame.RepairDatabaseX(other));
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    QVERIFY(sandbox.prompts.messages()[0].startsWith("The database repair was unsuccessful!\rError number: "));
    // The failed repair leaves the file at its full size, neither cut short nor replaced.
    QCOMPARE(QFileInfo(other).size(), 8192);
}

QTEST_MAIN(tst_MDIForm1)
#include "tst_MDIForm1.moc"
