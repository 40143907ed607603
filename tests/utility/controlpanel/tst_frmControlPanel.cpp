/*
 * Works the control panel window through its own tabs, buttons, lists and toolbar and checks what
 * reaches the doubles behind it. Each test builds a Sandbox first and the window after it, with
 * anything the constructor reads set in between. The sandbox's shell records what is started, and
 * its prompts record what is asked and answer from queues; an empty queue means the user
 * cancelled. Controls beyond the first page are looked up after openPage() has clicked its way
 * there. The window makes a hidden single frame once shown, which cleanup() destroys after every
 * test.
 */
#include "testutils.h"
#include "utility/frame/MDIForm1.h"
#include "utility/controlpanel/frmControlPanel.h"
#include "utility/frame/utilityModule.h"

#include <QDir>
#include <QFileSystemModel>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QLabel>
#include <QEvent>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabBar>

using utility::MDIForm1;
using utility::frmControlPanel;

using Prompts = platform::Prompts;

// The fixed first part of the failure message; notAvailable() adds the function's name after a
// blank line.
static const QString kNotAvailable = QStringLiteral("The selected function is not available on this system");

// The message of a start that failed names the function.
static QString notAvailable(const QString &function)
{
    // arg() fills only the second text, before the two are joined. For "Display" the message ends
    // with: "Display" could not be started.
    return kNotAvailable + QStringLiteral("\n\n\"%1\" could not be started.").arg(function);
}

namespace {

// Opens a tab page by clicking its tab, as the user would.
void openTab(QTabWidget *tabs, const QString &caption)
{
    // The tab is found by its caption and not by a fixed index, so the order of the tabs may
    // change without touching the callers.
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabText(i) == caption) {
            // The click lands on the middle of the tab's own rectangle, which is given in the tab
            // bar's coordinates, so it is sent to the bar and not to the tab widget.
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
            QCOMPARE(tabs->currentIndex(), i);
            return;
        }
    }
    // Reached only when no tab has the caption, because a match returns from the loop.
    QFAIL(qPrintable("no tab " + caption));
}

// Opens a page of the window: "List View" within the System page, else a page of the
// window's own tabs.
void openPage(frmControlPanel &w, const QString &caption)
{
    // These two pages lie one level deeper: the outer tab must be opened first, as the inner tab
    // bar sits on the System page.
    if (caption == QLatin1String("List View") || caption == QLatin1String("Button View")) {
        openTab(testing::control<QTabWidget>(&w, "SSActiveTabs1"), QStringLiteral("System"));
        openTab(testing::control<QTabWidget>(&w, "SSActiveTabs2"), caption);
    } else {
        openTab(testing::control<QTabWidget>(&w, "SSActiveTabs1"), caption);
    }
}

// An entry of the applet list started as the user starts it: a double-click, which the
// desktop delivers as a click and then the second press and release.
void startEntry(frmControlPanel &w, int index)
{
    QListWidgetItem *item = testing::control<QListWidget>(&w, "cboPanel")->item(index);
    // The entry is scrolled into view before its rectangle is read. With 34 entries a row may lie
    // outside the visible part, and a click at its place would miss it.
    testing::control<QListWidget>(&w, "cboPanel")->scrollToItem(item);
    const QPoint at = testing::control<QListWidget>(&w, "cboPanel")->visualItemRect(item).center();
    // Item views take mouse input on their viewport, and visualItemRect() uses the viewport's
    // coordinates, so both clicks go there.
    QTest::mouseClick(testing::control<QListWidget>(&w, "cboPanel")->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(testing::control<QListWidget>(&w, "cboPanel")->viewport(), Qt::LeftButton, {}, at);
}

}  // namespace

class tst_frmControlPanel : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this after every test function and every data row. The frame is a single
    // instance, and loadPreparesWindowAndFrame() relies on finding none when it starts.
    void cleanup() { MDIForm1::destroyInstance(); }

    void loadPreparesWindowAndFrame();
    void pagesKeepTheirStateWhenOpenedAgain();
    void appletList_data();
    void appletList();
    void appletListFailureMessage();
    void appletButtonsSayWhenNothingStarts();
    void unavailableProgramsSaySo_data();
    void unavailableProgramsSaySo();
    void displayButtonStartsTheDesktopsOwnSettings();
    void shellFolders_data();
    void shellFolders();
    void unknownFolderHidesBrowserUntilAGoodPick();
    void toolbarTools_data();
    void toolbarTools();
    void programButtons_data();
    void programButtons();
    void folderButtonsOpenTheDialogThere_data();
    void folderButtonsOpenTheDialogThere();
    void helpButtonLoadsItsTip();
    void closeEndsTheProgramWithTaskBarAsLeft();
    void systemInformation_data();
    void systemInformation();
    void getKeyValue();
    void runDialog();
    void shutDownDialog();
    void driveTools();
    void formatFloppyWithoutARemovableDrive();
    void listViewStartsOnce();
    void openFolderOpensThePickedFile();
    void browserOpensWhatIsDoubleClicked();
    void buttonsThatDoNothingSaySo();
};

void tst_frmControlPanel::loadPreparesWindowAndFrame()
{
    testing::Sandbox sandbox;
    // The folder is made before the window, so that the first entry of the folder list finds a
    // real folder. The label and the visible browser checked further down depend on it.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    QVERIFY(!MDIForm1::exists());
    frmControlPanel w;
    // The hidden frame is made once the window is on screen.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The frame appears only after the event loop has run for a while, so this check is repeated
    // until it holds or time runs out.
    QTRY_VERIFY(MDIForm1::exists());
    MDIForm1 &frame = MDIForm1::instance();
    // The frame exists but stays out of sight, with its menu disabled and its list bar hidden.
    QVERIFY(!frame.isVisible());
    QVERIFY(!testing::control<ui::ToolBars>(&frame, "MenuL")->isEnabled());
    QVERIFY(testing::control<ui::ListBar>(&frame, "lBarMain")->isHidden());
    QCOMPARE(testing::control<QLabel>(&frame, "SbLbl")->text(), QStringLiteral("Windows Utility"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Windows Utility"));
    // The task bar starts out shown, so only the button that hides it can be used.
    QVERIFY(!testing::control<QPushButton>(&w, "cmdShow")->isEnabled());
    QVERIFY(testing::control<QPushButton>(&w, "cmdHide")->isEnabled());
    // The anchored pattern accepts Icon_ followed by digits and nothing else. Fifteen buttons run
    // from Icon_0 to Icon_14.
    QCOMPARE(w.findChildren<QPushButton *>(QRegularExpression("^Icon_\\d+$")).size(), 15);
    QCOMPARE(testing::control<QPushButton>(&w, "Icon_14")->objectName(), QStringLiteral("Icon_14"));
    // A doubled ampersand in a button's text is drawn as one; a single one would mark a shortcut
    // key.
    QCOMPARE(testing::control<QPushButton>(&w, "Control")->text(), QStringLiteral("Control && Panel"));
    const QStringList tabs = {"System", "Utilities", "Programs", "Open Folder"};
    for (int i = 0; i < tabs.size(); ++i)
        QCOMPARE(testing::control<QTabWidget>(&w, "SSActiveTabs1")->tabText(i), tabs[i]);
    QCOMPARE(testing::control<QTabWidget>(&w, "SSActiveTabs1")->currentIndex(), 0);
    QCOMPARE(testing::control<QTabWidget>(&w, "SSActiveTabs2")->tabText(0), QStringLiteral("Button View"));
    QCOMPARE(testing::control<QTabWidget>(&w, "SSActiveTabs2")->tabText(1), QStringLiteral("List View"));

    openPage(w, "List View");
    QCOMPARE(testing::control<QListWidget>(&w, "cboPanel")->count(), 34);
    // Minus one means that no applet is chosen at first, unlike the folder list, which starts on
    // its first row.
    QCOMPARE(testing::control<QListWidget>(&w, "cboPanel")->currentRow(), -1);
    openPage(w, "Utilities");
    QCOMPARE(testing::control<QListWidget>(&w, "cboShellFolders")->count(), 30);
    // Counted from zero, so this is the thirteenth entry. The check pins the order of the list as
    // well as its length.
    QCOMPARE(testing::control<QListWidget>(&w, "cboShellFolders")->item(12)->text(), QStringLiteral("Desktop Directory"));
    QCOMPARE(testing::control<QListWidget>(&w, "cboShellFolders")->currentRow(), 0);
    QCOMPARE(testing::control<QLabel>(&w, "Label4")->text(), QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)));
    QVERIFY(!testing::control<QListView>(&w, "ShellBrowser")->isHidden());
    openPage(w, "Open Folder");
    // findChild() finds these two although they are hidden; the page is built with them but does
    // not show them.
    QVERIFY(w.findChild<QWidget *>("SSCommand11")->isHidden());
    QVERIFY(w.findChild<QWidget *>("CmdRecent")->isHidden());
    QVERIFY(sandbox.prompts.asked.isEmpty());
}

void tst_frmControlPanel::pagesKeepTheirStateWhenOpenedAgain()
{
    testing::Sandbox sandbox;
    frmControlPanel w;
    openPage(w, "Utilities");
    testing::control<QListWidget>(&w, "cboShellFolders")->setCurrentItem(testing::control<QListWidget>(&w, "cboShellFolders")->findItems("Cookies", Qt::MatchExactly).first());
    // The pointer is kept to be compared after the other pages were opened. The same address
    // proves that the page was kept and not built again.
    QListWidget *folders = testing::control<QListWidget>(&w, "cboShellFolders");
    openPage(w, "List View");
    // A row is chosen here so that a list filled a second time would show, as its choice would be
    // lost.
    testing::control<QListWidget>(&w, "cboPanel")->setCurrentRow(5);
    openPage(w, "Programs");
    openPage(w, "Open Folder");

    openPage(w, "Utilities");
    QCOMPARE(testing::control<QListWidget>(&w, "cboShellFolders"), folders);
    QCOMPARE(testing::control<QListWidget>(&w, "cboShellFolders")->count(), 30);
    QCOMPARE(testing::control<QListWidget>(&w, "cboShellFolders")->currentItem()->text(), QStringLiteral("Cookies"));
    // The label belongs to the choice made before the other pages were opened, so it must have
    // come through together with it.
    QCOMPARE(testing::control<QLabel>(&w, "Label4")->text(), QStringLiteral("The folder does not exist on this system."));
    QCOMPARE(testing::control<ui::ToolBars>(&w, "SSActiveToolBars2")->actions().size(), 19);  // ten tools, nine separators
    openPage(w, "List View");
    QCOMPARE(testing::control<QListWidget>(&w, "cboPanel")->count(), 34);
    QCOMPARE(testing::control<QListWidget>(&w, "cboPanel")->currentRow(), 5);
    openPage(w, "Programs");
    // Exactly one button of the name may exist. A page built twice would leave two, even if the
    // window looked the same.
    QCOMPARE(w.findChildren<QPushButton *>("SSCommand17").size(), 1);
    openPage(w, "Open Folder");
    QCOMPARE(w.findChildren<QPushButton *>("SSCommand15").size(), 1);
    QVERIFY(sandbox.prompts.asked.isEmpty());
}

void tst_frmControlPanel::appletList_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("commandLine");
    // The index is the entry's row in the applet list, counted from zero, and the text is the
    // whole command line that must reach the shell.
    QTest::newRow("install") << 1 << "rundll32.exe shell32.dll,Control_RunDLL appwiz.cpl,,1";
    // The blank in front is part of the expected text, so trimming command lines would break this
    // row.
    QTest::newRow("printers keeps its blank") << 16 << " rundll32.exe shell32.dll,Control_RunDLL main.cpl @2";
    QTest::newRow("date and time") << 33 << "rundll32.exe shell32.dll,Control_RunDLL timedate.cpl";
}

void tst_frmControlPanel::appletList()
{
    QFETCH(int, index);
    QFETCH(QString, commandLine);
    testing::Sandbox sandbox;
    frmControlPanel w;
    openPage(w, "List View");
    startEntry(w, index);
    // Comparing the whole list also proves that the click and double-click together start the
    // entry once.
    QCOMPARE(sandbox.shell.commandLines, QStringList{commandLine});
    QVERIFY(sandbox.prompts.asked.isEmpty());
}

void tst_frmControlPanel::appletListFailureMessage()
{
    testing::Sandbox sandbox;
    // From here the shell double refuses every start, though it still records the attempt.
    sandbox.shell.succeed = false;
    frmControlPanel w;
    openPage(w, "List View");
    startEntry(w, 13);
    QCOMPARE(sandbox.prompts.asked.size(), 1);
    const auto &asked = sandbox.prompts.asked.first();
    // The message names the entry by its caption in the list and not by the command line that
    // failed.
    QCOMPARE(asked.text, notAvailable("Joystick Properties (Joystick)"));
    QCOMPARE(asked.title, QStringLiteral("Not available"));
    QCOMPARE(asked.icon, Prompts::Icon::Critical);
    // The failed entry stays chosen, so the user can try it again.
    QCOMPARE(testing::control<QListWidget>(&w, "cboPanel")->currentRow(), 13);
}

void tst_frmControlPanel::appletButtonsSayWhenNothingStarts()
{
    testing::Sandbox sandbox;
    sandbox.shell.succeed = false;
    frmControlPanel w;
    // Icon_4 is clicked before Icon_0, and both lists below must keep that order. The buttons'
    // numbers therefore choose the applet, not the order of clicks.
    testing::control<QPushButton>(&w, "Icon_4")->click();
    testing::control<QPushButton>(&w, "Icon_0")->click();
    QCOMPARE(sandbox.shell.commandLines,
             (QStringList{"rundll32.exe shell32.dll,Control_RunDLL inetcpl.cpl,,0",
                          "rundll32.exe shell32.dll,Control_RunDLL sysdm.cpl @1"}));
    QCOMPARE(sandbox.prompts.messages(), (QStringList{notAvailable("Internet"), notAvailable("Add New Hardware")}));
}

void tst_frmControlPanel::unavailableProgramsSaySo_data()
{
    // Every control in this table is tried twice, once with the start refused and once with a
    // program that starts and then fails.
    QTest::addColumn<QString>("page");     // where the control stands
    QTest::addColumn<QString>("control");  // a button, "tool:<ID>" or "list:<index>"
    QTest::addColumn<QString>("started");  // the command line or program tried
    QTest::addColumn<QString>("function"); // what the message names
    QTest::addColumn<bool>("endsAtOnce");  // started, then ended at once in failure
    const auto newRow = [](const char *name, const QString &page, const QString &control, const QString &started,
                           const QString &function) {
        // addRow() formats the row's name, so one call here gives two rows, such as "Format,
        // refused" and "Format, ends at once". The fifteen calls below make thirty rows.
        QTest::addRow("%s, refused", name) << page << control << started << function << false;
        QTest::addRow("%s, ends at once", name) << page << control << started << function << true;
    };
    newRow("Display button", "Button View", "Icon_3", "rundll32.exe shell32.dll,Control_RunDLL desk.cpl,,0", "Display");
    newRow("System button", "Button View", "Icon_14", "rundll32.exe shell32.dll,Control_RunDLL sysdm.cpl,,0", "System");
    // Entry 4 of the list starts the same command as the Display button, but its message names the
    // entry's own longer caption.
    newRow("Display entry", "List View", "list:4", "rundll32.exe shell32.dll,Control_RunDLL desk.cpl,,0", "Display Properties (Background)");
    // The leading P/ stands for the sandbox's program folder, which is known only once the test
    // runs. The quotes are part of the command line.
    newRow("Control Panel", "Button View", "Control", "\"P/Windows/Control.Exe\"", "Control Panel");
    newRow("System Property", "Button View", "cmdSystemProperties", "rundll32.exe shell32.dll,Control_RunDLL sysdm.cpl,,0", "System Property");
    newRow("Shut Down", "Button View", "cmdShutDown", "shutdown.exe -s", "Shut down");
    newRow("Disk Copy", "Button View", "cmdDiskCopy", "rundll32.exe diskcopy.dll,DiskCopyRunDll 0,0", "Disk Copy");
    // Formatting starts a program with an argument and not a command line; the test joins the two
    // with a blank to get this text.
    newRow("Format", "Button View", "cmdFormat", "SHFormatDrive /dev/sdb1", "Format");
    newRow("Format Floppy", "Button View", "cmdFormatFloppy", "SHFormatDrive /dev/sdb1", "Format");
    newRow("Network tool", "Utilities", "tool:Network", "rundll32.exe shell32.dll,Control_RunDLL netcpl.cpl", "Network");
    newRow("Hardware tool", "Utilities", "tool:AddnewHardware", "rundll32.exe shell32.dll,Control_RunDLL sysdm.cpl @1", "Add New Hardware");
    newRow("Date tool", "Utilities", "tool:DateTime", "rundll32.exe shell32.dll,Control_RunDLL timedate.cpl", "Date/Time");
    newRow("Control Panel tool", "Utilities", "tool:User", "\"P/Windows/Control.Exe\"", "Control Panel");
    newRow("Mouse tool", "Utilities", "tool:Mouse", "rundll32.exe shell32.dll,Control_RunDLL main.cpl @0", "Mouse");
    newRow("Keyboard tool", "Utilities", "tool:KeyPad", "rundll32.exe shell32.dll,Control_RunDLL main.cpl @1", "Keyboard");
}

void tst_frmControlPanel::unavailableProgramsSaySo()
{
    QFETCH(QString, page);
    QFETCH(QString, control);
    QFETCH(QString, started);
    QFETCH(QString, function);
    QFETCH(bool, endsAtOnce);
    testing::Sandbox sandbox;
    // For "refused" the shell turns the start down at once. For "ends at once" the start itself
    // succeeds and the failure is reported later through failedSoon.
    sandbox.shell.succeed = endsAtOnce;
    started.replace("P/", sandbox.programFolder() + "/");
    frmControlPanel w;
    // One removable drive is handed to the window directly, so that the two format rows and the
    // disk copy have something to work on.
    w.setDrives({{sandbox.driveC(), "/dev/sdb1", true}});
    // Only the Shut Down row takes this answer; in the other rows it stays in the queue unused.
    // Choice 0 leads to "shutdown.exe -s".
    sandbox.prompts.choices.enqueue(0);  // the Shut Down dialog's first choice
    openPage(w, page);
    // Both prefixes are five characters long, so mid(5) leaves the rest: "tool:Network" gives
    // "Network" and "list:4" gives 4.
    if (control.startsWith("tool:")) {
        testing::control<ui::ToolBars>(&w, "SSActiveToolBars2")->clickTool(control.mid(5));
    } else if (control.startsWith("list:")) {
        startEntry(w, control.mid(5).toInt());
    } else {
        auto *b = testing::control<QPushButton>(&w, control);
        QVERIFY(b);
        b->click();
    }
    // Command lines and started programs are recorded in separate lists. They are joined here so
    // that one comparison covers both and shows that nothing else was tried.
    QStringList tried = sandbox.shell.commandLines;
    for (const auto &[program, arguments] : sandbox.shell.programs)
        tried << (QStringList{program} + arguments).join(' ');
    QCOMPARE(tried, QStringList{started});
    if (endsAtOnce) {
        // Nothing is said while the program may still be running.
        QCOMPARE(sandbox.prompts.messages(), QStringList{});
        // The window left one callback for a failure after the start; calling it plays the part of
        // the program ending.
        QCOMPARE(sandbox.shell.failedSoon.size(), 1);
        sandbox.shell.failedSoon[0](QStringLiteral("It ended at once with exit status 1."));
        // The usual message comes first and the reason follows on a line of its own. It appears
        // only now, after the callback.
        QCOMPARE(sandbox.prompts.messages(),
                 QStringList{notAvailable(function) + QStringLiteral("\nIt ended at once with exit status 1.")});
    } else {
        QCOMPARE(sandbox.prompts.messages(), QStringList{notAvailable(function)});
    }
    const auto &said = sandbox.prompts.asked.last();
    QCOMPARE(said.title, QStringLiteral("Not available"));
    QCOMPARE(said.icon, Prompts::Icon::Critical);
}

void tst_frmControlPanel::displayButtonStartsTheDesktopsOwnSettings()
{
    testing::Sandbox sandbox;
    // This test needs the shell's own choice of program, so the recording double is replaced
    // before the window is made. The host returned here says what runs and what is installed, and
    // keeps the starts.
    testing::FakeShellHost &host = testing::installRealShell();
    frmControlPanel w;
    testing::control<QPushButton>(&w, "Icon_3")->click();  // nothing installed
    QCOMPARE(sandbox.prompts.messages(), QStringList{notAvailable("Display")});
    // With nothing installed the message appears without any start being tried.
    QVERIFY(host.started.isEmpty());

    // The host is changed while the window is open, and the next click must take it into account.
    // The programs of two desktops are installed, but KDE is the one running.
    host.runningDesktops = {"KDE"};
    host.installed = {"gnome-control-center", "systemsettings"};
    testing::control<QPushButton>(&w, "Icon_3")->click();
    openPage(w, "List View");
    startEntry(w, 4);
    // Still the one message from the first click, so neither of the two later starts failed.
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    const QPair<QString, QStringList> settings{"/usr/bin/systemsettings", {"kcm_wallpaper"}};
    // The button and entry 4 of the list must lead to the same program with the same argument.
    QCOMPARE(host.started, (QList<QPair<QString, QStringList>>{settings, settings}));
}

void tst_frmControlPanel::shellFolders_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("label");
    // DOCUMENTS stands for the real path, which is known only inside the sandbox; the other labels
    // are compared as they are.
    QTest::addColumn<bool>("browserShown");
    // A virtual folder has no path to show in the label, yet the browser stays on view. Only an
    // unknown folder hides it, as the "Send To" row expects.
    QTest::newRow("control panel is virtual") << "Control Panel" << "Folder has no path (is a vitual folder)." << true;
    QTest::newRow("virtual above 21") << "Printer Directory"
                                      << "Is either a vitual folder, or Shell32.dll is < v4.71 and it doesn't know about the CSIDL value)"
                                      << true;
    QTest::newRow("unknown") << "Send To" << "The folder does not exist on this system." << false;
    QTest::newRow("documents") << "My Documents" << "DOCUMENTS" << true;
}

void tst_frmControlPanel::shellFolders()
{
    QFETCH(QString, caption);
    QFETCH(QString, label);
    QFETCH(bool, browserShown);
    testing::Sandbox sandbox;
    const QString documents = QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // The folder must exist before it is picked, or the label would not show its path.
    QDir().mkpath(documents);
    frmControlPanel w;
    openPage(w, "Utilities");
    const auto items = testing::control<QListWidget>(&w, "cboShellFolders")->findItems(caption, Qt::MatchExactly);
    // The caption must be there exactly once, so that taking the first match is no guess.
    QCOMPARE(items.size(), 1);
    testing::control<QListWidget>(&w, "cboShellFolders")->setCurrentItem(items.first());
    QCOMPARE(testing::control<QLabel>(&w, "Label4")->text(), label == "DOCUMENTS" ? documents : label);
    // The window is never shown in this test, so isVisible() would be false in every row.
    // isHidden() tells whether the browser itself was hidden.
    QCOMPARE(!testing::control<QListView>(&w, "ShellBrowser")->isHidden(), browserShown);
}

void tst_frmControlPanel::unknownFolderHidesBrowserUntilAGoodPick()
{
    testing::Sandbox sandbox;
    frmControlPanel w;
    openPage(w, "Utilities");
    testing::control<QListWidget>(&w, "cboShellFolders")->setCurrentItem(testing::control<QListWidget>(&w, "cboShellFolders")->findItems("Cookies", Qt::MatchExactly).first());
    QVERIFY(testing::control<QListView>(&w, "ShellBrowser")->isHidden());
    // Moving from one unknown folder to another must leave the browser hidden; a mere switch back
    // and forth would show it here.
    testing::control<QListWidget>(&w, "cboShellFolders")->setCurrentItem(testing::control<QListWidget>(&w, "cboShellFolders")->findItems("History", Qt::MatchExactly).first());
    QVERIFY(testing::control<QListView>(&w, "ShellBrowser")->isHidden());
    // This entry can be browsed, so the browser has to come back after it was hidden twice.
    testing::control<QListWidget>(&w, "cboShellFolders")->setCurrentItem(testing::control<QListWidget>(&w, "cboShellFolders")->findItems("My Computer", Qt::MatchExactly).first());
    QVERIFY(!testing::control<QListView>(&w, "ShellBrowser")->isHidden());
}

void tst_frmControlPanel::toolbarTools_data()
{
    QTest::addColumn<QString>("tool");
    // The prefix tells which way the tool works: "open:" is the file dialog with its starting
    // folder, "exec:" a target passed to the shell, and no prefix a command line.
    QTest::addColumn<QString>("started");  // command line, "open:<folder>", "exec:<target>" or ""
    QTest::newRow("MyDoc") << "MyDoc" << "open:P/My Documents";
    QTest::newRow("Desktop") << "Desktop" << "open:P/Desktop";
    QTest::newRow("InetExp") << "InetExp" << "exec:IEXPLORE.EXE";
    QTest::newRow("Network") << "Network" << "rundll32.exe shell32.dll,Control_RunDLL netcpl.cpl";
    QTest::newRow("AddnewHardware") << "AddnewHardware" << "rundll32.exe shell32.dll,Control_RunDLL sysdm.cpl @1";
    QTest::newRow("DateTime") << "DateTime" << "rundll32.exe shell32.dll,Control_RunDLL timedate.cpl";
    QTest::newRow("User") << "User" << "\"P/Windows/Control.Exe\"";
    QTest::newRow("Favorite") << "Favorite" << "open:P/Favorites";
    QTest::newRow("Mouse") << "Mouse" << "rundll32.exe shell32.dll,Control_RunDLL main.cpl @0";
    QTest::newRow("KeyPad") << "KeyPad" << "rundll32.exe shell32.dll,Control_RunDLL main.cpl @1";
    // Tool names are compared with their case, so the lower-case form must start nothing.
    QTest::newRow("case matters") << "mydoc" << "";
}

void tst_frmControlPanel::toolbarTools()
{
    QFETCH(QString, tool);
    QFETCH(QString, started);
    testing::Sandbox sandbox;
    started.replace("P/", sandbox.programFolder() + "/");
    frmControlPanel w;
    openPage(w, "Utilities");
    // For "mydoc" there is no such tool to click, so the signal is sent by hand. That reaches the
    // window's handler with a name it must ignore.
    if (testing::control<ui::ToolBars>(&w, "SSActiveToolBars2")->tool(tool))
        testing::control<ui::ToolBars>(&w, "SSActiveToolBars2")->clickTool(tool);
    else
        emit testing::control<ui::ToolBars>(&w, "SSActiveToolBars2")->toolClick(tool);
    // All three kinds of outcome are gathered into one list, so a tool that did a second thing
    // besides the expected one would fail too.
    QStringList seen = sandbox.shell.commandLines;
    for (const auto &e : sandbox.shell.executed)
        seen << "exec:" + e.second;
    for (const auto &a : sandbox.prompts.asked)
        if (a.kind == "open")
            seen << "open:" + a.folder;
    QCOMPARE(seen, started.isEmpty() ? QStringList{} : QStringList{started});
}

void tst_frmControlPanel::programButtons_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("failure");
    // The failure texts are compared in full. Some end with a full stop and some do not, so each
    // row carries its own.
    QTest::newRow("outlook") << "Programs" << "SSCommand17" << "Outlook.exe" << "This application is not installed on your system.";
    QTest::newRow("explorer") << "Programs" << "SSCommand16" << "IEXPLORE.EXE" << "This application is not installed on your system.";
    QTest::newRow("cd player") << "Programs" << "SSCommand3" << "CDPLAYER.EXE" << "This application is not installed on your system";
    QTest::newRow("dialer") << "Programs" << "SSCommand23" << "DIALER.EXE" << "This application is not installed on your system";
    QTest::newRow("media player") << "Programs" << "SSCommand7" << "MPLAYER2.EXE" << "This application is not installed on your system";
    QTest::newRow("calculator") << "Programs" << "SSCommand22" << "CALC.EXE" << "This application is not installed on your system";
    QTest::newRow("file manager") << "Open Folder" << "SSCommand18" << "Explorer.exe" << "This application is not installed on your system.";
    // An empty program name marks a button that must start nothing.
    QTest::newRow("user 2 does nothing") << "Programs" << "SSCommand19" << "" << "";
}

void tst_frmControlPanel::programButtons()
{
    QFETCH(QString, page);
    QFETCH(QString, button);
    QFETCH(QString, program);
    QFETCH(QString, failure);
    testing::Sandbox sandbox;
    frmControlPanel w;
    openPage(w, page);
    auto *b = testing::control<QPushButton>(&w, button);
    QVERIFY(b);
    // click() has no effect on a disabled button, which is how the row with no program passes
    // through here.
    b->click();
    QCOMPARE(sandbox.prompts.asked.size(), 0);
    if (program.isEmpty()) {
        QVERIFY(sandbox.shell.executed.isEmpty());
        return;
    }
    QCOMPARE(sandbox.shell.executed.size(), 1);
    // The shell is given the verb first and the target second, and the target is the bare program
    // name without a folder.
    QCOMPARE(sandbox.shell.executed[0], qMakePair(QStringLiteral("Open"), program));
    // The same button is pressed again with the shell refusing. The first press left no message,
    // so the list below holds only the one for the refusal.
    sandbox.shell.succeed = false;
    b->click();
    QCOMPARE(sandbox.prompts.messages(), QStringList{failure});
    QCOMPARE(sandbox.prompts.asked[0].icon, Prompts::Icon::Information);
}

void tst_frmControlPanel::folderButtonsOpenTheDialogThere_data()
{
    QTest::addColumn<QString>("control");  // a button or "tool:<ID>"
    QTest::addColumn<QString>("xdg");      // the desktop's own folder made first, or ""
    // The first letter stands for a folder known only at run time; the test replaces it before
    // anything is compared.
    QTest::addColumn<QString>("folder");   // P = program folder, C = drive C, B = programs, X = the xdg folder
    QTest::addColumn<bool>("exists");

    // With no documents folder of the desktop's own, the one in the program folder is used. The
    // next row makes the desktop's folder first, and then that one is used.
    QTest::newRow("documents") << "SSCommand15" << "" << "P/My Documents" << true;
    QTest::newRow("documents of the desktop") << "SSCommand15" << "documents" << "X" << true;
    QTest::newRow("documents tool") << "tool:MyDoc" << "documents" << "X" << true;
    QTest::newRow("pictures") << "CmdMypicture" << "" << "P/My Pictures" << true;
    QTest::newRow("pictures of the desktop") << "CmdMypicture" << "pictures" << "X" << true;
    QTest::newRow("music of the desktop") << "CmdMymusic" << "music" << "X" << true;
    QTest::newRow("webs") << "CmdMyWeb" << "" << "P/My Webs" << true;
    QTest::newRow("desktop tool") << "tool:Desktop" << "desktop" << "X" << true;
    QTest::newRow("favorites") << "SSCommand11" << "" << "P/Favorites" << true;
    QTest::newRow("favorites tool") << "tool:Favorite" << "" << "P/Favorites" << true;
    QTest::newRow("program files") << "SSCommand14" << "" << "B" << true;
    QTest::newRow("stationery") << "CmdStationary" << "" << "P/Stationery" << true;
    QTest::newRow("stationery of the desktop") << "CmdStationary" << "templates" << "X" << true;
    QTest::newRow("themes") << "CmdThemes" << "" << "P/Themes" << true;
    QTest::newRow("clipart") << "CmdClipart" << "" << "P/Clipart" << true;
    // The folder on drive C need not exist, so only the dialog's starting place is checked here.
    QTest::newRow("user files") << "SSCommand12" << "" << "C/OVUserFiles" << false;
    QTest::newRow("windows") << "SSCommand13" << "" << "P/Windows" << true;
}

void tst_frmControlPanel::folderButtonsOpenTheDialogThere()
{
    QFETCH(QString, control);
    QFETCH(QString, xdg);
    QFETCH(QString, folder);
    QFETCH(bool, exists);
    testing::Sandbox sandbox;
    const QHash<QString, QStandardPaths::StandardLocation> locations = {
        {"documents", QStandardPaths::DocumentsLocation}, {"pictures", QStandardPaths::PicturesLocation},
        {"music", QStandardPaths::MusicLocation},         {"desktop", QStandardPaths::DesktopLocation},
        {"templates", QStandardPaths::TemplatesLocation}};
    if (!xdg.isEmpty()) {
        const QString own = QDir::cleanPath(QStandardPaths::writableLocation(locations.value(xdg)));
        QVERIFY(QDir().mkpath(own));
        // This must happen before the window is made, and the folder is created as well as named,
        // since its existence decides which folder the button uses.
        folder.replace("X", own);
    }
    // The patterns are tied to the start of the text, so in "P/My Pictures" only the first P is
    // replaced and the one in the folder's name stays.
    folder.replace(QRegularExpression("^P"), sandbox.programFolder());
    folder.replace(QRegularExpression("^C"), sandbox.driveC());
    folder.replace(QRegularExpression("^B$"), platform::services().paths().programsDir());
    frmControlPanel w;
    // The tools stand on the Utilities page and SSCommand13 on Programs; the remaining buttons of
    // the table are on Open Folder.
    openPage(w, control.startsWith("tool:") ? "Utilities" : control == "SSCommand13" ? "Programs" : "Open Folder");
    if (control.startsWith("tool:"))
        testing::control<ui::ToolBars>(&w, "SSActiveToolBars2")->clickTool(control.mid(5));
    else
        testing::control<QPushButton>(&w, control)->click();
    QCOMPARE(sandbox.prompts.asked.size(), 1);
    QCOMPARE(sandbox.prompts.asked[0].kind, QStringLiteral("open"));
    // The dialog is only asked where to begin, so the folder is compared as text and no file is
    // needed in it.
    QCOMPARE(sandbox.prompts.asked[0].folder, folder);
    if (exists)
        QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder));
    // No answer was queued, so the dialog counts as cancelled and nothing may be opened after it.
    QVERIFY(sandbox.shell.executed.isEmpty());
}

void tst_frmControlPanel::helpButtonLoadsItsTip()
{
    testing::Sandbox sandbox;
    frmControlPanel w;
    // The shared database is dropped after the window was built, so that the tip has to open it
    // again by itself.
    utility::UserDatabase.reset();
    // The tip is loaded when the pointer enters the button. Sending the event directly avoids
    // moving a real pointer.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(testing::control<QPushButton>(&w, "CmdHelp"), &enter);
    QVERIFY(utility::UserDatabase);
    QVERIFY(testing::control<QPushButton>(&w, "CmdHelp")->toolTip().startsWith("Windows Utility"));
    // The database is shared by the whole program, so it is let go before the sandbox it was
    // opened in is gone.
    utility::UserDatabase.reset();
}

void tst_frmControlPanel::closeEndsTheProgramWithTaskBarAsLeft()
{
    testing::Sandbox sandbox;
    frmControlPanel w;
    testing::control<QPushButton>(&w, "cmdHide")->click();
    // Hiding the task bar also swaps the two buttons, so that only the step back remains possible.
    QVERIFY(!sandbox.desktop.taskBar);
    QVERIFY(testing::control<QPushButton>(&w, "cmdShow")->isEnabled());
    QVERIFY(!testing::control<QPushButton>(&w, "cmdHide")->isEnabled());
    testing::control<QPushButton>(&w, "SSCommand1")->click();
    QCOMPARE(sandbox.process.exits, QList<int>{0});
    // Leaving the program does not bring the task bar back; it stays as the user left it.
    QVERIFY(!sandbox.desktop.taskBar);
    // The double only recorded the exit, so the window still works and the way back can be tried
    // in the same test.
    testing::control<QPushButton>(&w, "cmdShow")->click();
    QVERIFY(sandbox.desktop.taskBar);
    QVERIFY(!testing::control<QPushButton>(&w, "cmdShow")->isEnabled());
    QVERIFY(testing::control<QPushButton>(&w, "cmdHide")->isEnabled());
}

void tst_frmControlPanel::systemInformation_data()
{
    QTest::addColumn<QString>("pathValue");      // "" when absent
    QTest::addColumn<QString>("locationValue");  // "" when absent; "C" for drive C
    QTest::addColumn<bool>("programThere");
    QTest::addColumn<QString>("started");        // "" when the message shows
    // A path value is started as it stands. The program is not there in this row, and the start is
    // expected all the same.
    QTest::newRow("path value") << "C:\\Tools\\msinfo32.exe" << "" << false << "C:\\Tools\\msinfo32.exe";
    // A location is only a folder: the program's name is added to it, and the file must exist. The
    // next row has the same location without the file and gets the message.
    QTest::newRow("location with program") << "" << "C:\\Info" << true << "C:\\Info\\MSINFO32.EXE";
    QTest::newRow("location without program") << "" << "C:\\Info" << false << "";
    QTest::newRow("neither") << "" << "" << false << "";
}

void tst_frmControlPanel::systemInformation()
{
    QFETCH(QString, pathValue);
    QFETCH(QString, locationValue);
    QFETCH(bool, programThere);
    QFETCH(QString, started);
    testing::Sandbox sandbox;
    using R = platform::Registry::Root;
    // Absent values are not written at all, which differs from writing an empty text.
    if (!pathValue.isEmpty())
        sandbox.registry.setValue(R::LocalMachine, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", pathValue);
    if (!locationValue.isEmpty())
        sandbox.registry.setValue(R::LocalMachine, "SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO", locationValue);
    if (programThere) {
        // The location C:\Info is looked for on the sandbox's drive C, so the file is made there,
        // while the start keeps the Windows form of the path.
        QDir().mkpath(sandbox.driveC() + "/Info");
        QFile f(sandbox.driveC() + "/Info/MSINFO32.EXE");
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    frmControlPanel w;
    openPage(w, "List View");
    // System Information is the first entry of the applet list.
    startEntry(w, 0);
    if (started.isEmpty()) {
        QVERIFY(sandbox.shell.programs.isEmpty());
        QCOMPARE(sandbox.prompts.messages(), QStringList{"System Information Is Unavailable At This Time"});
        // The message carries no icon, unlike the failures of the other applets, which use the
        // critical one.
        QCOMPARE(sandbox.prompts.asked[0].icon, Prompts::Icon::None);
    } else {
        QCOMPARE(sandbox.shell.programs.size(), 1);
        QCOMPARE(sandbox.shell.programs[0].first, started);
        QVERIFY(sandbox.prompts.asked.isEmpty());
    }
}

void tst_frmControlPanel::getKeyValue()
{
    testing::Sandbox sandbox;
    using R = platform::Registry::Root;
    // The three values differ in type, because each type is treated differently when it is read
    // back as text.
    sandbox.registry.setValue(R::CurrentUser, "Software\\Test", "Number", 258);
    sandbox.registry.setValue(R::CurrentUser, "Software\\Test", "Text", "hello");
    sandbox.registry.setValue(R::CurrentUser, "Software\\Test", "Raw", QByteArray("\x01\x02", 2));
    frmControlPanel w;
    // This is the Windows constant for the current user's root. It does not fit a signed int as a
    // positive number, so the cast turns it negative, which GetKeyValue() takes.
    const int hkcu = int(0x80000001u);
    QString v = "unchanged";
    QVERIFY(w.GetKeyValue(hkcu, "Software\\Test", "Number", v));
    // A number comes back in decimal digits.
    QCOMPARE(v, QStringLiteral("258"));
    QVERIFY(w.GetKeyValue(hkcu, "Software\\Test", "Text", v));
    QCOMPARE(v, QStringLiteral("hello"));
    // A known text is put in first, so that a value left alone can be told from one that was
    // emptied.
    v = "unchanged";
    // Raw bytes are found, so the result is true, but they are not turned into text and v keeps
    // what it had.
    QVERIFY(w.GetKeyValue(hkcu, "Software\\Test", "Raw", v));
    QCOMPARE(v, QStringLiteral("unchanged"));
    // A missing value gives false and also empties v, so a caller cannot go on with the text of an
    // earlier read.
    QVERIFY(!w.GetKeyValue(hkcu, "Software\\Test", "Missing", v));
    QCOMPARE(v, QString());
    v = "x";
    // A missing key behaves like a missing value; v was filled again just above to prove that it
    // is emptied here too.
    QVERIFY(!w.GetKeyValue(hkcu, "Software\\Nowhere", "Text", v));
    QCOMPARE(v, QString());
}

void tst_frmControlPanel::runDialog()
{
    testing::Sandbox sandbox;
    frmControlPanel w;
    // The queued text is what the user types into the Run dialog, and each press of the button
    // uses one up.
    sandbox.prompts.texts.enqueue(QStringLiteral("gedit notes.txt"));
    testing::control<QPushButton>(&w, "cmdRun")->click();
    QCOMPARE(sandbox.prompts.asked[0].title, QStringLiteral("Run"));
    QCOMPARE(sandbox.shell.commandLines, QStringList{"gedit notes.txt"});

    // A document is opened, not run.
    const QString doc = sandbox.file("letter.txt");
    // Opening the file for writing creates it. It has to exist, as the dialog tells a document
    // from a command line by what it is given.
    QFile(doc).open(QIODevice::WriteOnly);
    sandbox.prompts.texts.enqueue(doc);
    testing::control<QPushButton>(&w, "cmdRun")->click();
    QCOMPARE(sandbox.shell.executed.size(), 1);
    QCOMPARE(sandbox.shell.executed[0].second, doc);

    // With the shell refusing, the message must quote the text the user typed.
    sandbox.shell.succeed = false;
    sandbox.prompts.texts.enqueue(QStringLiteral("nosuchprogram"));
    testing::control<QPushButton>(&w, "cmdRun")->click();
    QVERIFY(sandbox.prompts.messages().last().startsWith("Cannot find 'nosuchprogram'"));

    // The count is taken after the failed attempt, which was recorded too, so the cancelled dialog
    // is compared with the right number.
    const int before = sandbox.shell.commandLines.size();
    testing::control<QPushButton>(&w, "cmdRun")->click();  // cancelled
    QCOMPARE(sandbox.shell.commandLines.size(), before);
}

void tst_frmControlPanel::shutDownDialog()
{
    testing::Sandbox sandbox;
    frmControlPanel w;
    // The answer is the position in the list of choices, counted from zero, so 1 is Restart and
    // gives -r.
    sandbox.prompts.choices.enqueue(1);
    testing::control<QPushButton>(&w, "cmdShutDown")->click();
    QCOMPARE(sandbox.prompts.asked[0].items, (QStringList{"Shut down", "Restart", "Log off"}));
    QCOMPARE(sandbox.shell.commandLines, QStringList{"shutdown.exe -r"});
    // The single queued answer is used up, so this second dialog is cancelled and the count stays
    // at one.
    testing::control<QPushButton>(&w, "cmdShutDown")->click();  // cancelled: nothing happens
    QCOMPARE(sandbox.shell.commandLines.size(), 1);
}

void tst_frmControlPanel::driveTools()
{
    testing::Sandbox sandbox;
    const QString stick = sandbox.driveC() + "/media/stick";
    QDir().mkpath(stick);
    // Three drives in a fixed order: index 0 is removable, index 1 is fixed and index 2 has a
    // mount point that does not exist. The steps below choose them by these numbers.
    sandbox.drives.drives = {{stick, "/dev/sdb1", true}, {sandbox.driveC(), "/dev/sda1", false},
                             {"/no/such/mount", "/dev/sdc1", false}};
    // Only the first two drives have a volume. The suffix LL makes the shift work in 64 bits; 1 <<
    // 40 would not fit an int.
    sandbox.drives.volumes = {{sandbox.driveC(), 1LL << 40, true}, {stick, 1LL << 33, true}};
    frmControlPanel w;
    QCOMPARE(testing::control<QComboBox>(&w, "Drive1")->count(), 3);

    testing::control<QComboBox>(&w, "Drive1")->setCurrentIndex(1);
    // Choosing a fixed drive switches the disk copy button off.
    QVERIFY(!testing::control<QPushButton>(&w, "cmdDiskCopy")->isEnabled());
    // click() does nothing on a disabled button, so it is switched on by hand to reach the check
    // inside the handler.
    testing::control<QPushButton>(&w, "cmdDiskCopy")->setEnabled(true);  // as it stands before the list's first change
    testing::control<QPushButton>(&w, "cmdDiskCopy")->click();
    QCOMPARE(sandbox.prompts.messages(), QStringList{"Only floppies can\r\nbe diskcopied!"});
    QCOMPARE(sandbox.prompts.asked[0].title, QStringLiteral("DiskCopy Example"));
    // A fixed drive is never formatted, and nothing is asked about it.
    testing::control<QPushButton>(&w, "cmdFormat")->click();
    // The prompts pile up in one list, so index 1 is the message after the disk copy's.
    QCOMPARE(sandbox.prompts.asked[1].text,
             QStringLiteral("Only removable drives can be formatted. %1 is not a removable drive.").arg(sandbox.driveC()));
    QCOMPARE(sandbox.prompts.asked[1].title, QStringLiteral("Format"));
    QCOMPARE(sandbox.prompts.asked[1].buttons, Prompts::Buttons::OK);
    // The refusal comes before any start, so the formatter was not even tried.
    QVERIFY(sandbox.shell.programs.isEmpty());

    // Going back to the removable drive must switch the button on again.
    testing::control<QComboBox>(&w, "Drive1")->setCurrentIndex(0);
    QVERIFY(testing::control<QPushButton>(&w, "cmdDiskCopy")->isEnabled());
    testing::control<QPushButton>(&w, "cmdDiskCopy")->setEnabled(true);
    testing::control<QPushButton>(&w, "cmdDiskCopy")->click();
    QCOMPARE(sandbox.shell.commandLines, QStringList{"rundll32.exe diskcopy.dll,DiskCopyRunDll 0,0"});
    testing::control<QPushButton>(&w, "cmdFormat")->click();
    testing::control<QPushButton>(&w, "cmdFormatFloppy")->click();
    // Two starts, one from each format button, both for drives that are removable.
    QCOMPARE(sandbox.shell.programs.size(), 2);
    QCOMPARE(sandbox.shell.programs[0], qMakePair(QStringLiteral("SHFormatDrive"), QStringList{"/dev/sdb1"}));
    // Only a removable medium ever reaches the formatter.
    QCOMPARE(w.ShowFormat(1, 0, 0), -1);
    // The call above asks for index 1, the fixed drive. It returns -1 and leaves the number of
    // starts as it was.
    QCOMPARE(sandbox.shell.programs.size(), 2);

    // The earlier messages are cleared, so that index 0 below is the one about the missing drive.
    sandbox.prompts.asked.clear();
    // Merely choosing the drive brings the message; no button is pressed.
    testing::control<QComboBox>(&w, "Drive1")->setCurrentIndex(2);
    QCOMPARE(sandbox.prompts.messages(), QStringList{"Device Unavailable!. Please check drive /no/such/mount"});
    QCOMPARE(sandbox.prompts.asked[0].icon, Prompts::Icon::Critical);
}

void tst_frmControlPanel::formatFloppyWithoutARemovableDrive()
{
    testing::Sandbox sandbox;
    // The fixed drive is the only one, so the floppy button has no removable drive to fall back
    // on.
    sandbox.drives.drives = {{sandbox.driveC(), "/dev/sda1", false}};
    sandbox.drives.volumes = {{sandbox.driveC(), 1LL << 40, true}};
    frmControlPanel w;
    testing::control<QPushButton>(&w, "cmdFormatFloppy")->click();
    QCOMPARE(sandbox.prompts.messages(), QStringList{"There is no removable drive to format."});
    QVERIFY(sandbox.shell.programs.isEmpty());
    // No sample caption anywhere.
    for (const auto &asked : sandbox.prompts.asked)
        QVERIFY(!asked.title.contains("Example"));
}

// The list starts an entry on a double-click or on Enter, once; a click only chooses one.
void tst_frmControlPanel::listViewStartsOnce()
{
    testing::Sandbox sandbox;
    frmControlPanel w;
    w.show();
    // The window is on screen here because real clicks and key presses on the list follow.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    openPage(w, "List View");
    // A click chooses an entry and starts nothing, with the mouse or the arrow keys.
    QListWidgetItem *fonts = testing::control<QListWidget>(&w, "cboPanel")->item(17);
    // Row 17 may lie below the visible part, so it is brought into view before its rectangle is
    // used.
    testing::control<QListWidget>(&w, "cboPanel")->scrollToItem(fonts);
    QTest::mouseClick(testing::control<QListWidget>(&w, "cboPanel")->viewport(), Qt::LeftButton, {}, testing::control<QListWidget>(&w, "cboPanel")->visualItemRect(fonts).center());
    QCOMPARE(testing::control<QListWidget>(&w, "cboPanel")->currentRow(), 17);
    QTest::keyClick(testing::control<QListWidget>(&w, "cboPanel"), Qt::Key_Down);
    // The arrow key moves the choice from row 17 to 18, and like the click it starts nothing.
    QCOMPARE(testing::control<QListWidget>(&w, "cboPanel")->currentRow(), 18);
    QVERIFY(sandbox.shell.commandLines.isEmpty());
    QVERIFY(sandbox.shell.programs.isEmpty());
    // A double-click starts the entry, once.
    startEntry(w, 33);
    const QString dateTime = "rundll32.exe shell32.dll,Control_RunDLL timedate.cpl";
    // The click in the double-click must not start the entry as well; a second command line would
    // show up here.
    QCOMPARE(sandbox.shell.commandLines, QStringList{dateTime});
    // Enter starts the entry chosen, once.
    testing::control<QListWidget>(&w, "cboPanel")->setFocus();
    // The double-click left entry 33 chosen, so Enter starts that same entry once more.
    QTest::keyClick(testing::control<QListWidget>(&w, "cboPanel"), Qt::Key_Return);
    QCOMPARE(sandbox.shell.commandLines, (QStringList{dateTime, dateTime}));
}

void tst_frmControlPanel::openFolderOpensThePickedFile()
{
    testing::Sandbox sandbox;
    frmControlPanel w;
    openPage(w, "Open Folder");
    // The file itself is never created: the shell double only records what it is asked to open.
    const QString letter = sandbox.driveC() + "/letter.txt";
    // The queued text serves as the file picked in the dialog, whose folder is not looked at here.
    sandbox.prompts.texts.enqueue(letter);
    testing::control<QPushButton>(&w, "SSCommand15")->click();
    QCOMPARE(sandbox.shell.executed.size(), 1);
    QCOMPARE(sandbox.shell.executed.first().second, letter);
    // A file no program opens is said.
    sandbox.shell.succeed = false;
    // The first text was used up by the first press, so the same file is queued again.
    sandbox.prompts.texts.enqueue(letter);
    testing::control<QPushButton>(&w, "SSCommand15")->click();
    // The message names the file alone, without its folder.
    QCOMPARE(sandbox.prompts.messages(), QStringList{"\"letter.txt\" could not be opened: no program here opens it."});
}

void tst_frmControlPanel::browserOpensWhatIsDoubleClicked()
{
    testing::Sandbox sandbox;
    const QString documents = QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // Making the subfolder makes the documents folder too, which must be there before it is picked
    // in the list.
    QVERIFY(QDir().mkpath(documents + "/Letters"));
    QFile note(documents + "/note.txt");
    QVERIFY(note.open(QIODevice::WriteOnly));
    note.close();
    frmControlPanel w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    openPage(w, "Utilities");
    testing::control<QListWidget>(&w, "cboShellFolders")->setCurrentItem(testing::control<QListWidget>(&w, "cboShellFolders")->findItems("My Documents", Qt::MatchExactly).first());
    // The model is needed to turn a path into an index, and the cast also checks that the browser
    // shows the real file system.
    auto *model = qobject_cast<QFileSystemModel *>(testing::control<QListView>(&w, "ShellBrowser")->model());
    QVERIFY(model);
    const auto doubleClick = [&](const QString &path) {
        QModelIndex index;
        // QFileSystemModel reads folders in the background, so the index is fetched again on each
        // try until the entry is there.
        QTRY_VERIFY((index = model->index(path)).isValid());
        // As in startEntry(), the entry must be in view before its rectangle is read.
        testing::control<QListView>(&w, "ShellBrowser")->scrollTo(index);
        const QPoint at = testing::control<QListView>(&w, "ShellBrowser")->visualRect(index).center();
        QTest::mouseClick(testing::control<QListView>(&w, "ShellBrowser")->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(testing::control<QListView>(&w, "ShellBrowser")->viewport(), Qt::LeftButton, {}, at);
    };
    doubleClick(documents + "/note.txt");
    QCOMPARE(sandbox.shell.executed.size(), 1);
    // A file is passed to the shell with its full path, and the click before the double-click does
    // not open it a second time.
    QCOMPARE(sandbox.shell.executed.first().second, documents + "/note.txt");
    doubleClick(documents + "/Letters");
    // A folder is not passed to the shell. The browser goes into it instead, and the label above
    // follows to the new path.
    QCOMPARE(model->filePath(testing::control<QListView>(&w, "ShellBrowser")->rootIndex()), documents + "/Letters");
    QCOMPARE(testing::control<QLabel>(&w, "Label4")->text(), documents + "/Letters");
}

void tst_frmControlPanel::buttonsThatDoNothingSaySo()
{
    testing::Sandbox sandbox;
    frmControlPanel w;
    openPage(w, "Programs");
    // The button that has nothing to start is disabled, so the user sees this before pressing it.
    QVERIFY(!testing::control<QPushButton>(&w, "SSCommand19")->isEnabled());
    testing::control<QPushButton>(&w, "cmdHide")->click();
    // Hiding the task bar says once that the desktop's own panel stays as it is. Only the
    // beginning of that text is compared, so its rest may change freely.
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    QVERIFY(sandbox.prompts.messages().first().startsWith("The desktop's panel is not changed"));
}

// QTEST_MAIN supplies main() and the application object that widgets need. The moc file is
// included below it because the class with Q_OBJECT is declared in this source and not in a
// header.
QTEST_MAIN(tst_frmControlPanel)
#include "tst_frmControlPanel.moc"
