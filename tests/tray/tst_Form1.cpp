// The tray window: one copy, the icon and its menu, the menu's commands, the window
// that stands in where the desktop has no notification area, and the start's rotation.
#include "testutils.h"

#include "tray/frame/Form1.h"
#include "tray/frame/PopMenu.h"
#include "tray/frame/trayPictures.h"

#include "common/desktop/Form17.h"

#include "common/db/Database.h"
#include "common/db/Recordset.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>

using platform::IconClick;

// Form1 does its start work in its constructor, so each test builds its Sandbox first, sets the
// doubles next and creates the window last. A flag set after the window exists comes too late for
// the start. The window is destroyed before the Sandbox, as locals go in reverse order.
class tst_Form1 : public QObject {
    Q_OBJECT

private slots:
    void secondCopyEndsBeforeTheIcon();
    void startShowsTheIconAndTheMenu();
    void onlyTheContextClickOpensTheMenu_data();
    void onlyTheContextClickOpensTheMenu();
    void commands_data();
    void commands();
    void exitRemovesTheIcon();
    void standInWindowWithoutNotificationArea();
    void startRotatesTheWallpaper();
    void executiveDeskShownModally();
};

namespace {

// The menu's lines as the user sees them: captions, "-" for a separator.
QStringList visibleLines(const QMenu &menu)
{
    // Hidden entries are dropped and a separator becomes a dash, so the result can be compared
    // with a plain list in menu order.
    QStringList lines;
    for (const QAction *a : menu.actions())
        if (a->isVisible())
            lines << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return lines;
}

// The programs folder of the sandbox, with the programs a test puts there.
QString programsWith(testing::Sandbox &box, const QStringList &programs)
{
    // The folder is made first and returned without a closing slash; an empty program list still
    // leaves a folder that exists but holds nothing.
    const QString dir = box.driveC() + QStringLiteral("/programs");
    QDir().mkpath(dir);
    for (const QString &name : programs) {
        // Names are used exactly as given. The command rows install "Olvane Vantor" without an
        // extension, while the start they expect is for "Olvane Vantor.exe".
        QFile f(dir + QLatin1Char('/') + name);
        if (f.open(QIODevice::WriteOnly))
            f.write("#!/bin/sh\n");
        // The owner's execute bit is added to the permissions the file already has, so the file
        // can pass for a program and not just for a document.
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    // This replaces the paths the sandbox set up, keeping its program folder and drive C and
    // changing the programs folder. It must run before the window is made, as commands() does.
    platform::services().setPaths(std::make_unique<platform::Paths>(
        box.programFolder(), box.driveC(), dir, qEnvironmentVariable("OLVANE_BIN_DIR") + QStringLiteral("/UserFiles")));
    return dir;
}

}  // namespace

void tst_Form1::secondCopyEndsBeforeTheIcon()
{
    testing::Sandbox box;
    // Set before the constructor runs, because that is where the other copy is looked for.
    box.process.otherCopyRunning = true;
    tray::Form1 window;
    // The double only records the exit code and the test goes on running. The checks below
    // therefore prove that the constructor stopped there: no icon, no window, no database and no
    // program started.
    QCOMPARE(box.process.exits, QList<int>{0});
    QCOMPARE(box.desktop.iconsAdded, 0);
    QVERIFY(!window.isVisible());
    QVERIFY(!window.database());
    QVERIFY(box.shell.programs.isEmpty());
}

void tst_Form1::startShowsTheIconAndTheMenu()
{
    testing::Sandbox box;
    tray::Form1 window;
    auto *Olvane = testing::control<tray::PopMenu>(&window, "Olvane");
    QVERIFY(Olvane);
    QVERIFY(box.process.exits.isEmpty());
    // The claim belongs to this program in this program folder.
    QCOMPARE(box.process.claims.size(), 1);
    QVERIFY(box.process.claims[0].contains(QDir(box.programFolder()).absolutePath()));
    QCOMPARE(box.desktop.iconsAdded, 1);
    QVERIFY(box.desktop.iconShown);
    QVERIFY(!box.desktop.iconIsNull);
    QCOMPARE(box.desktop.iconTip, QStringLiteral("Olvane Vantor"));
    QCOMPARE(box.desktop.iconMenu, Olvane);
    QVERIFY(!window.isVisible());
    QVERIFY(window.database());

    QCOMPARE(visibleLines(*Olvane),
             (QStringList{"Prog Launcher", "-", "Executive Desk", "Photo Viewer", "-", "Contact Haskel",
                          "Contact Quick Add", "-", "Calculator", "Exit"}));
    // Ten lines are visible in the list above, so eleven of these 21 actions are hidden. Counting
    // them all notices a hidden entry that is lost or added, which visibleLines() would not show.
    QCOMPARE(Olvane->actions().size(), 21);
    // Every command line has its picture, and the menu its side picture.
    for (const QAction *a : Olvane->actions())
        if (a->isVisible() && !a->isSeparator())
            QVERIFY2(!a->icon().isNull(), qPrintable(a->text()));
    // The side picture is compared by its exact size in pixels, width first.
    QCOMPARE(Olvane->sidePicture().size(), QSize(211, 291));
    // Each entry shows the picture of its key.
    const std::pair<const char *, const char *> pictures[] = {
        {"OlvaneSuit", "Olvane"}, {"mnuExecDesk", "Desk"}, {"mnuPhotoView", "PhotoV"}, {"MnuHaskel", "Contact"},
        {"MnuQadd", "Add"},       {"MnuCal", "Cal"},       {"mnuExit", "Quit"}};
    // The left name is the action's object name and the right one is the key given to
    // menuPicture(). A line with the wrong picture would still pass the check for a missing icon
    // above, but not this one.
    for (const auto &[entry, key] : pictures) {
        const QAction *a = testing::control<QAction>(Olvane, QLatin1String(entry));
        QVERIFY2(a, entry);
        // QIcon has no comparison of its own, so both icons are drawn at 16 pixels and compared as
        // images.
        QCOMPARE(a->icon().pixmap(16).toImage(), tray::menuPicture(QLatin1String(key)).pixmap(16).toImage());
    }
}

void tst_Form1::onlyTheContextClickOpensTheMenu_data()
{
    // The click travels through the table as an int and is cast back to IconClick in the test, so
    // the enum itself need not be a column type.
    QTest::addColumn<int>("click");
    QTest::addColumn<bool>("opens");
    QTest::newRow("right button") << int(IconClick::Context) << true;
    QTest::newRow("left click") << int(IconClick::Trigger) << false;
    QTest::newRow("double click") << int(IconClick::DoubleClick) << false;
    QTest::newRow("middle click") << int(IconClick::Middle) << false;
}

void tst_Form1::onlyTheContextClickOpensTheMenu()
{
    QFETCH(int, click);
    QFETCH(bool, opens);
    testing::Sandbox box;
    tray::Form1 window;
    auto *Olvane = testing::control<tray::PopMenu>(&window, "Olvane");
    QVERIFY(Olvane);
    // The click goes through the desktop double, the same one that was handed the icon and its
    // menu when the window started.
    box.desktop.clickIcon(IconClick(click));
    QCOMPARE(Olvane->isVisible(), opens);
    // Hiding a menu that never opened does nothing, so the same line serves the rows where the
    // click opens it and those where it does not.
    Olvane->hide();
}

void tst_Form1::commands_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("installed");  // programs in the programs folder
    QTest::addColumn<bool>("startSucceeds");
    QTest::addColumn<QStringList>("started");
    QTest::addColumn<QStringList>("messages");
    const QString notAvailable = "The feature you are attemptting to use is not available.";
    // The start would succeed here, yet none is expected: the launcher is looked for in the
    // programs folder first, and its absence gives the message in place of a start.
    QTest::newRow("launcher missing") << "OlvaneSuit" << QStringList{} << true << QStringList{}
                                      << QStringList{notAvailable};
    QTest::newRow("launcher there") << "OlvaneSuit" << QStringList{"Olvane Vantor"} << true
                                    << QStringList{"Olvane Vantor.exe"} << QStringList{};
    QTest::newRow("photo viewer") << "mnuPhotoView" << QStringList{"Pennor"} << true << QStringList{"Pennor.exe"}
                                  << QStringList{};
    // Unlike the launcher, the viewer is started without a look at the folder. The start is
    // recorded although it is refused, and the refusal stays silent.
    QTest::newRow("photo viewer missing: no message") << "mnuPhotoView" << QStringList{} << false
                                                      << QStringList{"Pennor.exe"} << QStringList{};
}

void tst_Form1::commands()
{
    QFETCH(QString, entry);
    QFETCH(QStringList, installed);
    QFETCH(bool, startSucceeds);
    QFETCH(QStringList, started);
    QFETCH(QStringList, messages);
    testing::Sandbox box;
    // Both the programs folder and the shell's answer are settled before the window exists.
    programsWith(box, installed);
    box.shell.succeed = startSucceeds;
    tray::Form1 window;
    QAction *action = testing::control<QAction>(&window, entry);
    QVERIFY(action && action->isVisible() && action->isEnabled());
    action->trigger();
    QStringList programs;
    for (const auto &p : std::as_const(box.shell.programs)) {
        // The programs are started bare, with no arguments.
        QVERIFY(p.second.isEmpty());
        programs << p.first;
    }
    QCOMPARE(programs, started);
    QCOMPARE(box.prompts.messages(), messages);
    QVERIFY(box.process.exits.isEmpty());
}

void tst_Form1::exitRemovesTheIcon()
{
    testing::Sandbox box;
    tray::Form1 window;
    QVERIFY(box.desktop.iconShown);
    testing::control<QAction>(&window, "mnuExit")->trigger();
    QVERIFY(!box.desktop.iconShown);
    QCOMPARE(box.desktop.iconsRemoved, 1);
    // One exit with code 0 is recorded, so removing the icon and ending the program each happen
    // once.
    QCOMPARE(box.process.exits, QList<int>{0});
}

void tst_Form1::standInWindowWithoutNotificationArea()
{
    testing::Sandbox box;
    // Without a notification area the constructor shows the window itself, where the other tests
    // expect it to stay hidden.
    box.desktop.notifyArea = false;
    tray::Form1 window;
    auto *Olvane = testing::control<tray::PopMenu>(&window, "Olvane");
    QVERIFY(Olvane);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), QStringLiteral("Olvane Vantor"));
    auto *lblNoTray = testing::control<QLabel>(&window, "lblNoTray");
    QVERIFY(lblNoTray && lblNoTray->text().contains("notification area"));
    QCOMPARE(box.desktop.iconsAdded, 0);

    // The Menu button and the right button pop the same menu up; the left does not.
    QTest::mouseClick(testing::control<QPushButton>(&window, "cmdMenu"), Qt::LeftButton);
    QVERIFY(Olvane->isVisible());
    // The popup is hidden after each check, so that the next check sees only what its own click
    // did.
    Olvane->hide();
    QTest::mouseClick(lblNoTray, Qt::LeftButton);
    QVERIFY(!Olvane->isVisible());
    const QPoint at = window.rect().center();
    // QTest's mouse clicks send mouse events only, so the context menu event is built by hand. It
    // needs the same point twice, in the window's coordinates and in the screen's.
    QContextMenuEvent right(QContextMenuEvent::Mouse, at, window.mapToGlobal(at));
    QApplication::sendEvent(&window, &right);
    QVERIFY(Olvane->isVisible());
    Olvane->hide();

    // Closing it is Exit.
    QVERIFY(box.process.exits.isEmpty());
    window.close();
    QCOMPARE(box.process.exits, QList<int>{0});
}

void tst_Form1::startRotatesTheWallpaper()
{
    testing::Sandbox box;
    const QString picture = box.driveC() + QStringLiteral("/sea.bmp");
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::cyan);
    QVERIFY(image.save(picture, "BMP"));
    {
        // The block releases the test's own database handle before the window opens its own.
        const db::DatabasePtr database = db::openUserDatabase();
        QVERIFY(database);
        QVERIFY(db::execute(database->sql(), QStringLiteral("INSERT INTO ov_photosetup (Changewall) VALUES (-1)")));
        // The first row carries the mark and both rows name the same picture, so only the marks
        // can tell which row comes next.
        QVERIFY(db::execute(database->sql(),
                            QStringLiteral(R"(INSERT INTO ov_dtop ("database", "Current", "locationmain") VALUES ('Demo', -1, ?), ('Demo', 0, ?))"),
                            {picture, picture}));
    }
    tray::Form1 window;
    QCOMPARE(box.desktop.wallpapers.size(), 1);
    QVERIFY(box.desktop.wallpapers[0].first.endsWith(QStringLiteral("/OlvaneWall.bmp")));
    QSqlQuery q(window.database()->sql());
    // Rows are read in the order they were inserted. The mark has moved from the first row to the
    // second: -1, 0 before and false, true after.
    QVERIFY(q.exec(QStringLiteral(R"(SELECT "Current" FROM ov_dtop ORDER BY "id")")) && q.next());
    QVERIFY(!db::asBool(q.value(0)));
    QVERIFY(q.next() && db::asBool(q.value(0)));
}

// The menu's "Executive Desk" shows a fresh desktop modally, with the menu off while it
// is open; each way out ends the modal show.
void tst_Form1::executiveDeskShownModally()
{
    testing::Sandbox box;
    {
        const db::DatabasePtr database = db::openUserDatabase();
        QVERIFY(db::execute(database->sql(), QStringLiteral("INSERT INTO cnt_user (First) VALUES ('Asha')")));
    }
    tray::Form1 tray;
    auto *mnuExecDesk = testing::control<QAction>(&tray, "mnuExecDesk");
    auto *mnuExit = testing::control<QAction>(&tray, "mnuExit");
    QVERIFY(mnuExecDesk && mnuExit);
    QVERIFY(mnuExecDesk->isEnabled());
    QStringList heading;
    QList<bool> menuOn;
    const QStringList waysOut{"Esc", "dxColorBtn1", "SSCommand1"};
    for (const QString &way : waysOut) {
        // trigger() does not return while the desk is open, so the click that closes it is queued
        // first and runs inside the modal loop. Without it the test would wait there for good.
        QTimer::singleShot(0, [&] {
            auto *desk = qobject_cast<desk::Form17 *>(QApplication::activeModalWidget());
            QVERIFY(desk);
            heading << testing::control<QLabel>(desk, "LblDtop")->text();
            menuOn << mnuExit->isEnabled();
            if (way == QLatin1String("Esc")) {
                QTest::keyClick(desk, Qt::Key_Escape);
            } else {
                // This way out takes two clicks, SSCommand3 before SSCommand1.
                if (way == QLatin1String("SSCommand1"))
                    QTest::mouseClick(testing::control<QPushButton>(desk, "SSCommand3"), Qt::LeftButton);
                QTest::mouseClick(testing::control<QPushButton>(desk, way), Qt::LeftButton);
            }
        });
        mnuExecDesk->trigger();
    }
    // One heading is collected for each way out, made from the user's first name in cnt_user.
    // Three entries also prove that the desk came up each time.
    QCOMPARE(heading, QStringList(3, QStringLiteral("Asha 's Executive Desktop")));
    QCOMPARE(menuOn, QList<bool>(3, false));
    QVERIFY(mnuExecDesk->isEnabled() && mnuExit->isEnabled());
    QVERIFY(box.process.exits.isEmpty());
}

QTEST_MAIN(tst_Form1)
#include "tst_Form1.moc"
