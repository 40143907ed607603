/*
 * Drives the household main frame through its load step, its first activation, its toolbar, its
 * menus and its list bar, and checks what each one leaves behind. The stored start-form key runs
 * through most of it: loading moves it from the database into the frame in lower case, activation
 * uses it up, and some clicks write a new one. Tests about loading or activation therefore prepare
 * the database before they first ask for the frame, while the toolbar test stores its key
 * afterwards. Exits, prompts and started programs are recorded by the sandbox and compared there.
 */
#include "common/db/Recordset.h"
#include "common/frame/FrmProjectMsg.h"
#include "household/frame/Davuvide.h"
#include "household/frame/MDI.h"
#include "household/frame/householdWindows.h"
#include "common/familyFrameFixture.h"
#include "testutils.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QSqlQuery>
#include <QTimer>
#include <QToolButton>

using familyframe::fixture::installPrograms;
using familyframe::fixture::clickListBarItem;
using familyframe::fixture::compareListBarSize;
using familyframe::fixture::spoilUserDatabase;
using familyframe::fixture::storedKey;
using familyframe::fixture::setStoredKey;
using familyframe::fixture::productsPageShown;

using household::MDI;

namespace {

// The cases install either this whole list or nothing, so each one shows a click with its program
// present or missing.
const QStringList allPrograms = {"Olvane Contacts", "Olvane Scheduler", "Olvane Pursewell", "Olvane Recordale",
                                 "Olvane Photos",   "Olvane Hobbies",   "Olvane Kestrow",   "Olvane Kids",
                                 "Olvane Tether",   "Olvane Utility"};

}  // namespace

// The slots share no members; what could link them is the single frame and the global household
// settings. Qt Test runs a _data slot first and then its partner once for each row.
class tst_MDI : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Runs after each data row, so the next MDI::instance() builds a new frame and goes through
    // the load step again.
    void cleanup() { MDI::destroyInstance(); }

    void loadStep_data();
    void loadStep();
    void unopenableDatabaseGivesTheFailureDefaults();
    void activationOpensNothingForOtherWindows_data();
    void activationOpensNothingForOtherWindows();
    void activationOpensTheLists_data();
    void activationOpensTheLists();
    void toolsOpenTheLists();
    void menuCommandsDoNothing();
    void listBarHoldsTheFamilysPrograms();
    void listBarItems_data();
    void listBarItems();
    void toolbarTools_data();
    void toolbarTools();
    void dropDownsOpenTheirMenus_data();
    void dropDownsOpenTheirMenus();
};

// OV_GRIDFONT's 'Kestrow' row (none, a size, Null...), the settings row's national
// flag and start-form key as stored (an invalid variant is Null).
void tst_MDI::loadStep_data()
{
    QTest::addColumn<QString>("fontRow");  // "none", "null" or the size
    QTest::addColumn<QVariant>("national");
    QTest::addColumn<QVariant>("key");
    QTest::addColumn<int>("gridFontSize");
    QTest::addColumn<bool>("dayFirst");
    QTest::addColumn<QString>("startKey");

    // Without a row of its own the program falls back to size 10. The key is stored as "MakeUp"
    // and comes back as "makeup".
    QTest::newRow("no Kestrow row") << "none" << QVariant(-1) << QVariant("MakeUp") << 10 << true << "makeup";
    QTest::newRow("size 12, month first") << "12" << QVariant(0) << QVariant("linen") << 12 << false << "linen";
    QTest::newRow("null size") << "null" << QVariant(-1) << QVariant() << 10 << true << "";
    // Nought is no usable size and gives 10, like a missing or negative one. The flag is 1 here
    // and still means day first, so any test for -1 alone would break this row.
    QTest::newRow("size nought") << "0" << QVariant(1) << QVariant("") << 10 << true << "";
    QTest::newRow("negative size") << "-4" << QVariant(-1) << QVariant("Utensils") << 10 << true << "utensils";
    // A Null flag means month first, whereas a database that cannot be opened gives day first; the
    // two cases must not be merged.
    QTest::newRow("national null") << "9" << QVariant() << QVariant("Clothes") << 9 << false << "clothes";
}

void tst_MDI::loadStep()
{
    QFETCH(QString, fontRow);
    QFETCH(QVariant, national);
    QFETCH(QVariant, key);
    QFETCH(int, gridFontSize);
    QFETCH(bool, dayFirst);
    QFETCH(QString, startKey);

    testing::Sandbox sandbox;
    {
        // The block drops this reference to the database before the frame opens it for itself.
        auto database = db::openUserDatabase();
        QVERIFY(database);
        // Any row already there is removed, so that the case alone decides whether a size exists.
        QVERIFY(db::execute(database->sql(), "DELETE FROM OV_GRIDFONT WHERE PROJ='Kestrow'"));
        if (fontRow != "none")
            QVERIFY(db::execute(database->sql(), "INSERT INTO OV_GRIDFONT (PROJ, FONT) VALUES ('Kestrow', ?)",
                                {fontRow == "null" ? QVariant() : QVariant(fontRow.toInt())}));
        // The column name is quoted because KEY is a word of the SQL language. Binding an invalid
        // variant stores Null.
        QVERIFY(db::execute(database->sql(), "update ov_setup set \"key\"=?, national=?", {key, national}));
    }
    // The first request for the instance runs the load step, so everything it reads has to be in
    // the database by now.
    MDI &frame = MDI::instance();
    auto *TBank = testing::control<ui::ToolBars>(&frame, "TBank");
    QVERIFY(TBank);
    auto *CmdFilter = testing::control<QPushButton>(&frame, "CmdFilter");
    QVERIFY(CmdFilter);
    QVERIFY(!frame.isVisible());
    QCOMPARE(frame.windowTitle(), QStringLiteral("Olvane Kestrow"));
    QCOMPARE(household::MessageTitle, QStringLiteral("Olvane House Storage"));
    QCOMPARE(int(household::GridFontSize), gridFontSize);
    QCOMPARE(household::NationalDateFormat, dayFirst);
    // The test sets no clock, so this day comes from the sandbox. The flag alone decides the
    // order: "16 Dec-2026" or "Dec 16-2026".
    QCOMPARE(testing::control<QLabel>(&frame, "LblDate")->text(), dayFirst ? QStringLiteral("16 Dec-2026") : QStringLiteral("Dec 16-2026"));
    QCOMPARE(frame.startFormKey(), startKey);
    // Loading empties the stored key, after which the frame's own copy is the one to use.
    QCOMPARE(storedKey(), QString());
    // The home country's tools: on the band and elsewhere in the collection.
    for (const QString &id : MDI::nationalBandTools())
        QCOMPARE(TBank->toolShown(id), dayFirst);
    for (const QString &id : MDI::nationalOtherTools())
        QCOMPARE(TBank->tool(id)->isVisible(), dayFirst);
    // This tool is outside the national set and has to be shown in both date modes.
    QVERIFY(TBank->toolShown("Visual"));
    QVERIFY(!testing::control<ui::ListBar>(&frame, "lBarMain")->isHidden());  // this frame reads no business flag
    // The folder tree is made during loading; the test creates none of it.
    QVERIFY(QFileInfo(sandbox.driveC() + "/OVUserFiles/Exported Files/Html").isDir());
    QVERIFY(frame.helpFile().endsWith("/UserFiles/help/OlvaneHelp.chm"));
    QCOMPARE(CmdFilter->toolTip(), QStringLiteral("Viewing Selected record"));
    // The frame is not on the screen, so isVisible() would be false for every child. isHidden()
    // tells whether the button itself was hidden.
    QVERIFY(CmdFilter->isHidden());
}

void tst_MDI::unopenableDatabaseGivesTheFailureDefaults()
{
    testing::Sandbox sandbox;
    // The file has to be spoiled before the frame exists, since the load step is what tries to
    // open it.
    spoilUserDatabase();

    MDI &frame = MDI::instance();
    // The frame still comes up, only without a database, and the checks below show that the rest
    // of the loading goes on: title, defaults, folders and help file.
    QVERIFY(!frame.userDatabase());
    QCOMPARE(household::MessageTitle, QStringLiteral("Olvane House Storage"));
    QCOMPARE(int(household::GridFontSize), 10);
    QCOMPARE(frame.startFormKey(), QString());
    // With no flag to read, day first applies, and so the national tools are shown as well.
    QVERIFY(household::NationalDateFormat);
    QCOMPARE(testing::control<QLabel>(&frame, "LblDate")->text(), QStringLiteral("16 Dec-2026"));
    for (const QString &id : MDI::nationalBandTools())
        QVERIFY(testing::control<ui::ToolBars>(&frame, "TBank")->toolShown(id));
    QVERIFY(QFileInfo(sandbox.driveC() + "/OVUserFiles").isDir());
    QVERIFY(!frame.helpFile().isEmpty());
    QCOMPARE(QFileInfo(db::userDatabasePath()).size(), 4096);
}

void tst_MDI::activationOpensNothingForOtherWindows_data()
{
    QTest::addColumn<QString>("key");
    // These keys are accepted and kept by the frame, but none of them names a list that activation
    // opens.
    QTest::newRow("clothes") << "clothes";
    QTest::newRow("jewellery") << "Jewellery";
    QTest::newRow("visual home storage") << "formmain";
    QTest::newRow("empty") << "";
}

void tst_MDI::activationOpensNothingForOtherWindows()
{
    QFETCH(QString, key);
    testing::Sandbox sandbox;
    // Stored before the frame is created, because the key is read once, while loading.
    setStoredKey(key);
    MDI &frame = MDI::instance();
    QCOMPARE(frame.startFormKey(), key.toLower());
    QEvent activate(QEvent::WindowActivate);
    // The frame is never shown, so the activation is sent by hand. sendEvent() returns after the
    // event is handled, and the checks can follow at once.
    QApplication::sendEvent(&frame, &activate);
    // The key is used up even when nothing opens, so a later activation does not act on it again.
    QCOMPARE(frame.startFormKey(), QString());
    // The loop takes in the frame itself: activation must not show that either.
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY(!w->isVisible());
}

void tst_MDI::activationOpensTheLists_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("window");
    // The second column is the window's object name, which may differ from the key in case, as
    // "MakeUp" and "Makeup" do.
    QTest::newRow("linen") << "linen" << "Linen";
    QTest::newRow("utensils") << "Utensils" << "Utensils";
    QTest::newRow("makeup in another case") << "MakeUp" << "Makeup";
}

// The activation opens the list the key names, modally; the list's close then ends the
// program.
void tst_MDI::activationOpensTheLists()
{
    QFETCH(QString, key);
    QFETCH(QString, window);
    testing::Sandbox sandbox;
    setStoredKey(key);
    MDI &frame = MDI::instance();
    QString shown;
    // The modal list holds up sendEvent() until it closes, so the timer has to be set first; it
    // fires inside the list's own event loop. If no list opens, the name stays empty and the
    // comparison fails.
    QTimer::singleShot(0, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            shown = modal->objectName();
            modal->close();
        }
    });
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&frame, &activate);
    QCOMPARE(shown, window);
    QCOMPARE(frame.startFormKey(), QString());
    // One exit with code 0: closing the list ends the program once.
    QCOMPARE(sandbox.process.exits, QList<int>{0});
}

// Crockery and Linen disable the toolbar and open their list modally, whose close
// enables it again; the makeup list opens without waiting and the toolbar is disabled.
void tst_MDI::toolsOpenTheLists()
{
    testing::Sandbox sandbox;
    MDI &frame = MDI::instance();
    auto *TBank = testing::control<ui::ToolBars>(&frame, "TBank");
    QVERIFY(TBank);
    bool disabledWhileOpen = false;
    QString shown;
    // Set before the click for the same reason as in the activation test: the click does not
    // return while the list is open.
    QTimer::singleShot(0, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            shown = modal->objectName();
            // Has to be read here, while the list is open; after the click the toolbar is enabled
            // again.
            disabledWhileOpen = !TBank->isEnabled();
            modal->close();
        }
    });
    // The tool id is spelled "Utencils" while the window is named "Utensils". The ids depend on
    // case too: "utencils" does nothing in toolbarTools().
    frame.TBank_ToolClick("Utencils");
    QCOMPARE(shown, QStringLiteral("Utensils"));
    QVERIFY(disabledWhileOpen);
    QVERIFY(TBank->isEnabled());

    // This click returns with the window still open, so no timer is needed and the window is
    // looked up by name.
    frame.TBank_ToolClick("FMakeup");
    QWidget *makeup = household::openWindow("Makeup");
    QVERIFY(makeup && makeup->isVisible());
    QVERIFY(!TBank->isEnabled());
    // Closed by the test itself, as no modal loop does it, before cleanup() destroys the frame.
    makeup->close();
}

void tst_MDI::menuCommandsDoNothing()
{
    testing::Sandbox sandbox;
    MDI &frame = MDI::instance();
    auto *MenuMain = testing::control<QMenu>(&frame, "MenuMain");
    QVERIFY(MenuMain);
    QCOMPARE(MenuMain->title(), QStringLiteral("Main"));
    const QList<QAction *> commands = MenuMain->actions();
    // The count and the two ends pin the menu down, so adding, removing or moving an entry there
    // shows up here.
    QCOMPARE(commands.size(), 15);
    QCOMPARE(commands.first()->objectName(), QStringLiteral("SubVHS"));
    QCOMPARE(commands.first()->text(), QStringLiteral("Visual Home Storage "));
    QCOMPARE(commands.first()->shortcut(), QKeySequence("Ctrl+U"));
    QCOMPARE(commands.last()->objectName(), QStringLiteral("MnuInfo"));
    QCOMPARE(commands.last()->shortcut(), QKeySequence("Ctrl+I"));
    // Every entry is triggered on the same frame, and the checks after the loop cover them all
    // together: no exit, no prompt, no program, and the toolbar still enabled.
    for (QAction *command : commands)
        command->trigger();
    QVERIFY(sandbox.process.exits.isEmpty());
    QVERIFY(sandbox.prompts.asked.isEmpty());
    QVERIFY(sandbox.shell.programs.isEmpty());
    QVERIFY(testing::control<ui::ToolBars>(&frame, "TBank")->isEnabled());
}

void tst_MDI::listBarHoldsTheFamilysPrograms()
{
    testing::Sandbox sandbox;
    MDI &frame = MDI::instance();
    auto *lBarMain = testing::control<ui::ListBar>(&frame, "lBarMain");
    QVERIFY(lBarMain);
    compareListBarSize(lBarMain);
    const QStringList groups = lBarMain->groupKeys();
    QCOMPARE(lBarMain->groupCaption(groups[5]), QStringLiteral("Picture"));
    // Groups are addressed by position. "Or" in the fifth group and "or" in the sixth are two
    // different items, so item keys must be compared with regard to case.
    QVERIFY(lBarMain->itemKeys(groups[0]).contains("Link"));
    QVERIFY(lBarMain->itemKeys(groups[4]).contains("Or"));
    QVERIFY(lBarMain->itemKeys(groups[5]).contains("or"));
}

void tst_MDI::listBarItems_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("keyAfter");  // "(kept)": the stored key stays as it was
    QTest::addColumn<QString>("started");   // the program file started, "" for none
    QTest::addColumn<bool>("productsPage");
    QTest::addColumn<bool>("internalError");
    QTest::addColumn<bool>("ended");

    // When the program is missing, the products page appears, the stored key is left alone and
    // this program goes on.
    QTest::newRow("accounts, pursewell missing") << "a" << QStringList{} << "(kept)" << "" << true << false << false;
    // The usual case: the click stores the key of the form the other program is to open, starts
    // that program and ends this one.
    QTest::newRow("accounts in lower case") << "a" << allPrograms << "frmacctpass" << "\\Olvane Pursewell.exe" << false
                                            << false << true;
    QTest::newRow("share investments") << "s" << allPrograms << "formsharetrans" << "\\Olvane Pursewell.exe" << false
                                       << false << true;
    QTest::newRow("movies") << "vm" << allPrograms << "videos1" << "\\Olvane Hobbies.exe" << false << false << true;
    QTest::newRow("picture editor") << "ed" << allPrograms << "formallfunc" << "\\Olvane Photos.exe" << false << false
                                    << true;
    QTest::newRow("picture organizer") << "or" << allPrograms << "frmslidemas" << "\\Olvane Photos.exe" << false
                                       << false << true;
    QTest::newRow("picture viewer, photos missing") << "vw" << QStringList{} << "(kept)" << "" << true << false
                                                    << false;
    // Differs from the picture organizer's "or" in case alone, yet starts another program with
    // another key.
    QTest::newRow("other record") << "Or" << allPrograms << "userdefined1" << "\\Olvane Recordale.exe" << false << false
                                  << true;
    // This item and the next do nothing at all, even with every program installed.
    QTest::newRow("visual home storage") << "vs" << allPrograms << "(kept)" << "" << false << false << false;
    QTest::newRow("home inventory") << "HI" << allPrograms << "(kept)" << "" << false << false << false;
    // Here the key is emptied, which is not the same as "(kept)", where the earlier one remains.
    QTest::newRow("kestrow clears the key") << "hm" << allPrograms << "" << "\\Olvane Kestrow.Exe" << false << false
                                            << true;
    QTest::newRow("tether") << "Link" << allPrograms << "" << "\\Olvane Tether.exe" << false << false << true;
    // The exception among the missing programs: the key is written all the same, and an internal
    // error takes the place of the products page.
    QTest::newRow("address book, contacts missing") << "abook" << QStringList{} << "frmselector" << "" << false
                                                    << true << false;
    QTest::newRow("school diary") << "sc" << allPrograms << "frmtble" << "\\Olvane Kids.exe" << false << false << true;
    // The item that starts Olvane Tether has the key "Link"; a key the bar does not hold is
    // ignored.
    QTest::newRow("no such key") << "Tether" << allPrograms << "(kept)" << "" << false << false << false;
}

void tst_MDI::listBarItems()
{
    testing::Sandbox sandbox;
    // The shared helper does the click and the checks for this frame type. Nothing is fetched
    // here, so the column names above have to agree with the ones it reads.
    clickListBarItem<MDI>(sandbox);
}

void tst_MDI::toolbarTools_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<bool>("startFails");
    QTest::addColumn<QString>("effect");    // what the click did, below
    QTest::addColumn<QString>("keyAfter");  // "(kept)": the stored key stays as it was

    // effect: "exit", "start:<program>" (then ended), "products page", "say:<message>",
    // "open:<file>", "disabled" (the toolbar), "" for nothing at all.
    QTest::newRow("exit") << "Exit" << QStringList{} << false << "exit" << "(kept)";
    // Unlike the list bar, this tool starts its program without touching the stored key.
    QTest::newRow("contacts") << "Contracts" << allPrograms << false << "start:Olvane Contacts" << "(kept)";
    QTest::newRow("contacts missing") << "Contracts" << QStringList{} << false << "products page" << "(kept)";
    QTest::newRow("utilities missing") << "ID_Utilities" << QStringList{} << false << "products page" << "(kept)";
    // A failed start gives a message and no exit, so the user keeps the running program.
    QTest::newRow("kids fails to start") << "Kids" << allPrograms << true << "say:Olvane Kids could not be started."
                                         << "(kept)";
    QTest::newRow("calories, utility missing") << "Info-Calories" << QStringList{} << false << "products page"
                                               << "(kept)";
    // The Utility tools pass a key along with the start, here "form38".
    QTest::newRow("calories") << "Info-Calories" << allPrograms << false << "start:Olvane Utility" << "form38";
    // After a failed start the key is empty: neither the new one nor "earlier" remains.
    QTest::newRow("clothes size fails to start") << "Info-ClothsSize" << allPrograms << true
                                                 << "say:Olvane Utility could not be started." << "";
    QTest::newRow("kitchen units") << "Ino-KetcnUnits" << allPrograms << false << "start:Olvane Utility"
                                   << "formkunits";
    QTest::newRow("kitties print, no tether") << "ID_KittiesPrint" << QStringList{} << false << "products page"
                                              << "(kept)";
    // The test answers No, so the question is the only effect. With Tether missing, the row before
    // shows the products page and no question.
    QTest::newRow("print, tether there") << "DD_Print" << allPrograms << false
                                         << "say:Do you wish to close  Olvane Kestrow and Open Olvane Tether? "
                                         << "(kept)";
    QTest::newRow("help") << "BHelp" << QStringList{} << false << "open:UserFiles/help/OlvaneHelp/index.html"
                          << "(kept)";
    QTest::newRow("product details") << "OlvaneSuiteProductDetails" << QStringList{} << false
                                     << "open:UserFiles/Misc/Readme/DescIndex.htm" << "(kept)";
    // What these clicks have in common is a toolbar that is still disabled when the click returns.
    for (const char *disabling : {"Setup", "Recipes", "ID_Recipe", "Visual", "Clothes", "DhobiAccount"})
        QTest::newRow(disabling) << disabling << QStringList{} << false << "disabled" << "(kept)";
    // Ids whose click has no effect. "Help" is one of them although its drop-down opens a menu,
    // and "utencils" differs from a working id only in case.
    for (const char *none : {"BodyWeightRecord", "qslprint", "P_SL", "ID_About", "Help", "ProgramView", "hi",
                             "FloorPlan", "ID_Tool1", "PartyPlanner", "utencils"})
        QTest::newRow(none) << none << QStringList{} << false << "" << "(kept)";
}

void tst_MDI::toolbarTools()
{
    QFETCH(QString, id);
    QFETCH(QStringList, installed);
    QFETCH(bool, startFails);
    QFETCH(QString, effect);
    QFETCH(QString, keyAfter);

    testing::Sandbox sandbox;
    installPrograms(sandbox, installed);
    sandbox.shell.succeed = !startFails;
    // An answer is queued only for the row that expects the question.
    if (effect.contains("Do you wish"))
        sandbox.prompts.answers.enqueue(platform::Prompts::Answer::No);
    MDI &frame = MDI::instance();
    // Must follow the creation of the frame: loading empties the stored key, and "earlier" would
    // be lost.
    setStoredKey("earlier");
    const bool pageShown = productsPageShown([&] { frame.TBank_ToolClick(id); });
    QCOMPARE(pageShown, effect == "products page");
    QCOMPARE(storedKey(), keyAfter == "(kept)" ? QStringLiteral("earlier") : keyAfter);
    // Both leaving and a successful start end the program once with code 0; for any other effect
    // it must still be running.
    QCOMPARE(sandbox.process.exits,
             effect == "exit" || effect.startsWith("start:") ? QList<int>{0} : QList<int>{});
    if (effect.startsWith("start:")) {
        QCOMPARE(sandbox.shell.programs.size(), 1);
        // "start:" has six characters, so "start:Olvane Kids" leaves "Olvane Kids" to compare with
        // the end of the recorded entry. The cuts at 4 and 5 below do the same for "say:" and
        // "open:".
        QVERIFY(sandbox.shell.programs[0].first.endsWith("/" + effect.mid(6)));
    } else if (!startFails) {
        // Rows with a failing start are left out, so this test says nothing on whether the failed
        // attempt is recorded.
        QVERIFY(sandbox.shell.programs.isEmpty());
    }
    QCOMPARE(sandbox.prompts.messages(), effect.startsWith("say:") ? QStringList{effect.mid(4)} : QStringList{});
    if (effect.startsWith("open:")) {
        QCOMPARE(sandbox.shell.executed.size(), 1);
        QVERIFY(sandbox.shell.executed[0].second.endsWith(effect.mid(5)));
    } else {
        QVERIFY(sandbox.shell.executed.isEmpty());
    }
    QCOMPARE(testing::control<ui::ToolBars>(&frame, "TBank")->isEnabled(), effect != "disabled");
}

void tst_MDI::dropDownsOpenTheirMenus_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("menu");  // "" for none
    // A tool's id and its menu's name are separate: "App" opens "Main", and "Recipes" opens
    // "DD_Recipe".
    QTest::newRow("home inventory") << "HomeInventory" << "DD_HomeInventory";
    QTest::newRow("recipes") << "Recipes" << "DD_Recipe";
    QTest::newRow("print") << "DD_Print" << "Print";
    QTest::newRow("apps") << "App" << "Main";
    QTest::newRow("related") << "Related" << "RelatedM";
    QTest::newRow("help") << "Help" << "IDHelp";
    // For these two, asking for the drop-down is allowed and opens nothing.
    QTest::newRow("party planner has none") << "PartyPlanner" << "";
    QTest::newRow("a plain button") << "hi" << "";
}

void tst_MDI::dropDownsOpenTheirMenus()
{
    QFETCH(QString, id);
    QFETCH(QString, menu);
    testing::Sandbox sandbox;
    MDI &frame = MDI::instance();
    auto *TBank = testing::control<ui::ToolBars>(&frame, "TBank");
    QVERIFY(TBank);
    TBank->dropDownTool(id);
    // All visible menus of the toolbar are gathered, not just the expected one, so a second menu
    // opening as well would fail the comparison.
    QStringList open;
    for (QMenu *m : TBank->findChildren<QMenu *>())
        if (m->isVisible()) {
            open << m->objectName();
            // Closed at once, so that no popup is left open when the frame is destroyed.
            m->close();
        }
    QCOMPARE(open, menu.isEmpty() ? QStringList{} : QStringList{menu});
    // The Recipes menu holds the recipe, a separator and the food time table.
    if (menu == "DD_Recipe") {
        const QList<QAction *> items = TBank->menu(menu)->actions();
        // Checked before the entries are taken by index, since QCOMPARE leaves the function when
        // it fails.
        QCOMPARE(items.size(), 3);
        QCOMPARE(items[0]->objectName(), QStringLiteral("ID_Recipe"));
        QVERIFY(items[1]->isSeparator());
        QCOMPARE(items[2]->text(), QStringLiteral("F.T.Table"));
    }
}

QTEST_MAIN(tst_MDI)
#include "tst_MDI.moc"
