/*
 * Tests the shared widgets and drawing helpers: twip conversion, gradient panels, captions,
 * toolbars, editable combo boxes, the list bar, tab pages, help tips, sounds, icons and the file
 * list. Most tests build the real widget on the stack, act on it through its own calls or
 * simulated input, and count what it reports with QSignalSpy; the drawing tests compare pixels
 * instead. Tests that reach the database, the program folder or kept icons create a Sandbox first.
 * Style and icon theme belong to the whole process, so the tests that change them put others back
 * at their end.
 */
#include "common/db/Recordset.h"
#include "common/ui/Captions.h"
#include "common/ui/EditableCombo.h"
#include "common/ui/FileList.h"
#include "common/ui/GradientPanel.h"
#include "common/ui/HelpTip.h"
#include "common/ui/Icons.h"
#include "common/ui/ListBar.h"
#include "common/ui/Sounds.h"
#include "common/ui/TabPages.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "testutils.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QToolBox>
#include <QVBoxLayout>

class tst_uikit : public QObject {
    Q_OBJECT

private slots:
    void twips_data();
    void twips();
    void placeTwipsNamesAndPlaces();
    void gradientPanelShades_data();
    void gradientPanelShades();
    void gradientPanelDrawsItsOverlayOnTheShade();
    void captions_data();
    void captions();
    void toolClicksCarryTheirIds();
    void bandsStateButtonsCombosAndCase();
    void editableBoxesPickFromTheirListAlone_data();
    void editableBoxesPickFromTheirListAlone();
    void toolCollectionPlacesAndStates();
    void hiddenOrDisabledToolActsByNoPath();
    void listBarReportsItemAndGroup();
    void listBarMakesItsPagesWhenShown();
    void tabPagesAreMadeWhenFirstOpened();
    void helpTipReadsItsCode();
    void actionSoundsLiveInTheProgramFolder();
    void standardIconsAreDecodedWhenFirstDrawn();
    void themeIconsDrawAsTheirThemeDrawsThem();
    void fileListMatchesMasksWithoutRegardToCase_data();
    void fileListMatchesMasksWithoutRegardToCase();
};

void tst_uikit::twips_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("one pixel") << 15 << 1;
    // There are 15 twips to a pixel and the result goes to the nearest whole one: 22 / 15 is 1.47
    // and gives 1, 23 / 15 is 1.53 and gives 2.
    QTest::newRow("rounds down") << 22 << 1;
    QTest::newRow("rounds up") << 23 << 2;
    QTest::newRow("window") << 9045 << 603;
    QTest::newRow("negative") << -30 << -2;
}

void tst_uikit::twips()
{
    QFETCH(int, twips);
    QFETCH(int, pixels);
    QCOMPARE(ui::twipsToPixels(twips), pixels);
}

void tst_uikit::placeTwipsNamesAndPlaces()
{
    QWidget parent;
    // placeTwips hands back the widget it was given, so creating, naming and placing fit in one
    // expression. 120, 60, 900 and 255 twips divide by 15 into 8, 4, 60 and 17 pixels.
    QLabel *label = ui::placeTwips(new QLabel(&parent), "Label1", 120, 60, 900, 255);
    QCOMPARE(label->objectName(), QStringLiteral("Label1"));
    QCOMPARE(label->geometry(), QRect(8, 4, 60, 17));
    // Position and size are each rounded by themselves: a top of 22 becomes 1 and a width of 23
    // becomes 2.
    auto *button = ui::placeTwips(new QPushButton(&parent), QStringLiteral("cmdOpen"), QRect(-30, 22, 23, 9045));
    QCOMPARE(button->objectName(), QStringLiteral("cmdOpen"));
    QCOMPARE(button->geometry(), QRect(-2, 1, 2, 603));
    // Placed again without a name, a control keeps the name it has.
    QCOMPARE(ui::placeTwips(label, 0, 0, 15, 15), label);
    QCOMPARE(label->objectName(), QStringLiteral("Label1"));
    QCOMPARE(label->geometry(), QRect(0, 0, 1, 1));
}

namespace {

// Draws the panel into an image without showing it. The resize comes first because the shade is
// spread over the panel's size, and the black fill gives any pixel left unpainted a known colour.
QImage picture(QWidget *panel, QSize size)
{
    panel->resize(size);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    panel->render(&image);
    return image;
}

}  // namespace

void tst_uikit::gradientPanelShades_data()
{
    QTest::addColumn<QGradientStops>("stops");
    QTest::addColumn<bool>("diagonal");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("colour");
    // The colours the contact windows' panels drew at these points of a 100 x 60 panel.
    const QGradientStops sea = {{0, QColor(0, 192, 192)}, {1, QColor(0, 120, 140)}};
    // The top pixel is already a little down the shade, which fits a colour taken at the pixel's
    // centre: 192 - 72 * 0.5 / 60 is 191.4, hence 191 and not 192 in green.
    QTest::newRow("down: top") << sea << false << QPoint(0, 0) << QColor(0, 191, 192);
    QTest::newRow("down: the same across") << sea << false << QPoint(99, 0) << QColor(0, 191, 192);
    QTest::newRow("down: middle") << sea << false << QPoint(50, 30) << QColor(0, 155, 166);
    QTest::newRow("down: bottom") << sea << false << QPoint(99, 59) << QColor(0, 121, 140);
    const QGradientStops warm = {{0, QColor(222, 200, 186)}, {1, QColor(176, 146, 134)}};
    QTest::newRow("diagonal: top left") << warm << true << QPoint(0, 0) << QColor(222, 200, 186);
    // On a panel wider than it is high, going across moves further along the diagonal than going
    // down. Top right lies about 100 * 100 / (100 * 100 + 60 * 60) = 0.74 of the way, and 222 - 46
    // * 0.74 gives 188; bottom left lies at 0.26 and gives 210.
    QTest::newRow("diagonal: top right") << warm << true << QPoint(99, 0) << QColor(188, 160, 148);
    QTest::newRow("diagonal: bottom left") << warm << true << QPoint(0, 59) << QColor(210, 186, 172);
    QTest::newRow("diagonal: middle") << warm << true << QPoint(50, 30) << QColor(199, 173, 160);
    QTest::newRow("diagonal: bottom right") << warm << true << QPoint(99, 59) << QColor(176, 146, 134);
    // The calculator's: a lighter band a little above the middle.
    const QGradientStops dark = {{0, QColor(40, 40, 48)}, {0.45, QColor(84, 84, 96)}, {1, QColor(30, 30, 36)}};
    QTest::newRow("three stops: top") << dark << false << QPoint(50, 0) << QColor(41, 41, 49);
    // The middle stop falls at 0.45 * 60 = 27, and the centre of pixel 27 is just past it, so the
    // colour is one step below the stop's 84, 84, 96.
    QTest::newRow("three stops: band") << dark << false << QPoint(50, 27) << QColor(83, 83, 95);
    QTest::newRow("three stops: bottom") << dark << false << QPoint(50, 59) << QColor(31, 31, 37);
}

void tst_uikit::gradientPanelShades()
{
    QFETCH(QGradientStops, stops);
    QFETCH(bool, diagonal);
    QFETCH(QPoint, at);
    QFETCH(QColor, colour);
    using Panel = ui::GradientPanel;
    Panel panel(stops, diagonal ? Panel::Direction::Diagonal : Panel::Direction::Down);
    QCOMPARE(picture(&panel, QSize(100, 60)).pixelColor(at), colour);
}

void tst_uikit::gradientPanelDrawsItsOverlayOnTheShade()
{
    using Panel = ui::GradientPanel;
    const QGradientStops board = {{0, QColor(0, 192, 192)}, {1, QColor(0, 120, 140)}};
    const QGradientStops field = {{0, QColor(222, 200, 186)}, {1, QColor(176, 146, 134)}};
    // A second field over the right half, shaded down the whole panel as the board is.
    Panel panel(board, Panel::Direction::Down, nullptr, [field](QPainter &p, const QRect &r) {
        // The width is what remains after the left half, not half again, so an odd width leaves no
        // column bare: 101 splits into 50 and 51.
        const QRect half(r.width() / 2, 0, r.width() - r.width() / 2, r.height());
        p.fillRect(half, Panel::shade(field, Panel::Direction::Down, r));
    });
    const QImage image = picture(&panel, QSize(100, 60));
    // Columns 49 and 50 lie on either side of the seam: the first still shows the board, the
    // second already the field.
    QCOMPARE(image.pixelColor(49, 59), QColor(0, 121, 140));
    QCOMPARE(image.pixelColor(50, 0), QColor(222, 200, 186));
    QCOMPARE(image.pixelColor(99, 59), QColor(176, 146, 134));
}

void tst_uikit::captions_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    // A doubled ampersand stands for one that is shown, and a single one only marks the access key
    // and is dropped, even at the very end of the text.
    QTest::newRow("double ampersand") << "Control && Panel" << "Control & Panel";
    QTest::newRow("access key") << "&Open" << "Open";
    QTest::newRow("both") << "&Save && Close" << "Save & Close";
    QTest::newRow("plain") << "Run" << "Run";
    QTest::newRow("trailing single") << "Odd&" << "Odd";
}

void tst_uikit::captions()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QCOMPARE(ui::plainCaption(stored), shown);
}

void tst_uikit::toolClicksCarryTheirIds()
{
    ui::ToolBars bar("MenuL");
    bar.addTool("ID_Copy", "Copy");
    bar.addMenuTool("FileM", "File");
    bar.addMenuItem("FileM", "ID_Open", "Open");
    QSignalSpy spy(&bar, &ui::ToolBars::toolClick);
    bar.clickTool("ID_Copy");
    // A menu entry reports through the same toolClick signal as a button, with its own ID and not
    // that of the menu holding it.
    bar.menu("FileM")->actions().first()->trigger();
    bar.clickTool("id_copy");  // IDs are exact
    bar.tool("ID_Copy")->setEnabled(false);
    bar.clickTool("ID_Copy");
    // Four clicks were tried and two count: the ID in the wrong case finds no tool, and a disabled
    // tool stays silent even when clicked from code.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("ID_Copy"));
    QCOMPARE(spy.at(1).at(0).toString(), QStringLiteral("ID_Open"));
}

// Bands show and hide their tools without undoing a tool hidden on its own; a state
// button is down after a click before the click is reported; a combo reports the
// entry picked; pop-up menus hold sub-menus; IDs without regard to case when asked.
void tst_uikit::bandsStateButtonsCombosAndCase()
{
    QWidget window;
    ui::ToolBars bar("ToolBar", &window);
    // Tools added from here on belong to this band until the next beginBand. Bands are numbered
    // from 1 in the order they were begun, so band 2 below is ToolBar2.
    bar.beginBand("ToolBar1");
    bar.addTool("Open", "Open");
    bar.addStateTool("Tree", "Tree");
    bar.beginBand("ToolBar2");
    bar.addTool("back", "Previous");
    bar.addComboTool("Time", "Slide Interval", {".2", ".5", "1"}, ".5");
    bar.addPopupTool("Menu", "Menu");
    bar.addSubMenu("Menu", "Desktop", "Desktop");
    bar.addMenuItem("Desktop", "Tile", "Tile");
    window.show();

    QList<int> statesSeen;
    // The state is read inside the handler, while the click is being reported. Seeing 1 and then 0
    // proves that the button changes before the signal goes out; a handler that asks for the state
    // gets the new one.
    connect(&bar, &ui::ToolBars::toolClick, &bar, [&](const QString &id) { statesSeen << bar.toolState(id); });
    bar.clickTool("Tree");
    bar.clickTool("Tree");
    QCOMPARE(statesSeen, QList<int>({1, 0}));
    // A plain button has no state, and -1 keeps that apart from 0, a state button that is up.
    QCOMPARE(bar.toolState("Open"), -1);

    // The tool is hidden by itself first and the band after it. When the band returns, Time comes
    // back but "back" stays hidden, so the two kinds of hiding must be remembered separately.
    bar.setToolVisible("back", false);
    bar.setBandVisible(2, false);
    QVERIFY(!bar.isToolVisible("Time"));
    bar.setBandVisible(2, true);
    QVERIFY(bar.isToolVisible("Time"));
    QVERIFY(!bar.isToolVisible("back"));
    QVERIFY(bar.isToolVisible("Open"));

    QSignalSpy picked(&bar, &ui::ToolBars::comboSelect);
    QComboBox *time = bar.comboTool("Time");
    QCOMPARE(bar.comboText("Time"), QStringLiteral(".5"));
    time->setCurrentIndex(0);
    // Setting the index from code does not make a combo box emit activated, so the test emits it
    // as a user's choice would. The count of one shows that the change of index alone is not
    // reported.
    emit time->activated(0);
    QCOMPARE(picked.count(), 1);
    QCOMPARE(picked.at(0).at(0).toString(), QStringLiteral("Time"));

    QSignalSpy clicks(&bar, &ui::ToolBars::toolClick);
    bar.menu("Desktop")->actions().first()->trigger();
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.at(0).at(0).toString(), QStringLiteral("Tile"));

    QVERIFY(!bar.tool("tree"));
    // This applies to tools that exist already, not just to later ones: "tree" found nothing a
    // line above and now finds Tree.
    bar.setIdsIgnoreCase(true);
    QCOMPARE(bar.tool("tree"), bar.tool("Tree"));
    QCOMPARE(bar.comboTool("TIME"), time);
    bar.setToolEnabled("OPEN", false);
    QVERIFY(!bar.tool("Open")->isEnabled());
}

namespace {

// How the user comes to an entry's text in an editable box.
enum class Way { TypedThenTab, TypedThenClickAway, TypedThenEnter, MouseInTheList, KeysInTheList, ArrowInTheClosedBox };

}  // namespace

// Lets Way be stored in a QVariant, which test columns need. The macro specialises a Qt template,
// so it has to stand at global scope, outside the namespace.
Q_DECLARE_METATYPE(Way)

void tst_uikit::editableBoxesPickFromTheirListAlone_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<bool>("toolbar");  // the box is a toolbar's combo tool, made editable
    QTest::addColumn<bool>("picked");
    // Each way of reaching the text is tried on a plain box and on a toolbar's combo, which makes
    // twelve rows with the same expectations for both.
    for (const bool toolbar : {false, true}) {
        const char *where = toolbar ? "tool" : "box";
        QTest::addRow("%s: typed, then Tab", where) << Way::TypedThenTab << toolbar << false;
        QTest::addRow("%s: typed, then a click elsewhere", where) << Way::TypedThenClickAway << toolbar << false;
        QTest::addRow("%s: typed, then Enter", where) << Way::TypedThenEnter << toolbar << false;
        QTest::addRow("%s: clicked in the list", where) << Way::MouseInTheList << toolbar << true;
        QTest::addRow("%s: chosen by keys in the list", where) << Way::KeysInTheList << toolbar << true;
        QTest::addRow("%s: stepped to by an arrow key", where) << Way::ArrowInTheClosedBox << toolbar << true;
    }
}

// A typed text that matches an entry is no pick, however the box is left (the box
// itself reports it as activated); an entry chosen in the open list is.
void tst_uikit::editableBoxesPickFromTheirListAlone()
{
    QFETCH(Way, way);
    QFETCH(bool, toolbar);
    QFETCH(bool, picked);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    ui::ToolBars bar("ToolBar", &window);
    const QStringList cities{"Leeds", "London", "York"};
    QComboBox *box = nullptr;
    if (toolbar) {
        box = bar.addComboTool("City", "City", cities, QString());
        // Here the box has its entries before it is made editable, and in the other branch it gets
        // them afterwards; both orders have to work.
        ui::makeEditable(box);
    } else {
        box = new QComboBox(&window);
        ui::makeEditable(box);
        box->addItems(cities);
    }
    box->setEditText(QString());
    layout->addWidget(&bar);
    layout->addWidget(box);
    // Gives the focus somewhere to go when the box is left by Tab or by a click.
    auto *elsewhere = new QLineEdit(&window);
    layout->addWidget(elsewhere);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Three spies tell the reports apart: picks from the list, the toolbar's own comboSelect, and
    // the box's activated signal, which also fires for typed text and so cannot be used to
    // recognise a pick.
    QSignalSpy picks(ui::listPicks(box), &ui::ListPicks::picked);
    QSignalSpy toolPicks(&bar, &ui::ToolBars::comboSelect);
    QSignalSpy activated(box, &QComboBox::activated);

    switch (way) {
    case Way::TypedThenTab:
    case Way::TypedThenClickAway:
    case Way::TypedThenEnter:
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        testing::typeKeys(box->lineEdit(), "London");
        if (way == Way::TypedThenTab)
            QTest::keyClick(box, Qt::Key_Tab);
        else if (way == Way::TypedThenEnter)
            QTest::keyClick(box, Qt::Key_Return);
        else
            QTest::mouseClick(elsewhere, Qt::LeftButton);
        // Enter leaves the focus in the box, so only the other two ways wait for it to go.
        QTRY_VERIFY(way == Way::TypedThenEnter || !box->hasFocus());
        // The box takes the typing as its entry, and says so as it does for a pick.
        QTRY_COMPARE(activated.count(), 1);
        break;
    case Way::MouseInTheList:
        testing::pickWithTheMouse(box, "London");
        break;
    case Way::KeysInTheList:
        box->setFocus();
        QTest::keyClick(box, Qt::Key_F4);
        QTRY_VERIFY(box->view()->isVisible());
        // Starts from the first entry, so that one press of Down reaches London at index 1
        // whatever was highlighted when the list opened.
        box->view()->setCurrentIndex(box->model()->index(0, 0));
        QTest::keyClick(box->view(), Qt::Key_Down);
        QTest::keyClick(box->view(), Qt::Key_Return);
        QTRY_VERIFY(!box->view()->isVisible());
        break;
    case Way::ArrowInTheClosedBox:
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        // Leeds is set from code, which must not count as a pick; the arrow key then steps to
        // London and makes the single pick expected.
        box->setCurrentIndex(0);
        QTest::keyClick(box, Qt::Key_Down);
        break;
    }
    QCOMPARE(box->currentText(), QStringLiteral("London"));
    QCOMPARE(picks.count(), picked ? 1 : 0);
    if (picked)
        QCOMPARE(picks.at(0).at(0).toInt(), 1);
    // The toolbar leaves an editable tool's picks to the box.
    QCOMPARE(toolPicks.count(), 0);
    // Nothing left over makes the next typing a pick.
    QTest::qWait(20);
    // The short wait above lets queued events run first, so a pick that was reported late or a
    // flag left set would show in the final count.
    window.activateWindow();
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    // Selecting everything makes the typed York replace London instead of being added to it.
    box->lineEdit()->selectAll();
    testing::typeKeys(box->lineEdit(), "York");
    QTest::keyClick(box, Qt::Key_Tab);
    QTRY_VERIFY(!box->hasFocus());
    QCOMPARE(picks.count(), picked ? 1 : 0);
}

// One tool in several places: one enabled state and one mark for all of them, a shown
// state on the band of its own; tools placed nowhere still click; a drop-down button's
// button part clicks its own ID and its arrow reports a drop-down; a drop-down button
// becomes a two-state button and back.
void tst_uikit::toolCollectionPlacesAndStates()
{
    QWidget window;
    ui::ToolBars bar("TBank", &window);
    // Defining a tool does not place it anywhere; placeInMenu and placeOnBand do that, and may be
    // called several times for one ID.
    bar.defineTool("item", "Sort by Item");
    bar.defineTool("Filter", "Filter", "Filter", ui::ToolBars::ToolKind::DropDown);
    bar.defineTool("Linen", "Linen");
    bar.defineMenu("View", "View");
    bar.defineMenu("Menu", "Menu");
    bar.placeInMenu("View", "item");
    bar.placeInMenu("Menu", "item");
    bar.placeOnBand("item");
    bar.placeOnBand("Filter");
    QSignalSpy clicks(&bar, &ui::ToolBars::toolClick);
    QSignalSpy dropDowns(&bar, &ui::ToolBars::dropDown);

    // Both menus hold the very same action, not copies. That is why one call to enable or mark the
    // tool reaches every place.
    QCOMPARE(bar.menu("View")->actions().first(), bar.menu("Menu")->actions().first());
    bar.setToolEnabled("item", false);
    QVERIFY(!bar.menu("Menu")->actions().first()->isEnabled());
    QVERIFY(!bar.bandButton("item")->isEnabled());
    bar.setToolEnabled("item", true);
    bar.setToolMarked("item", true);
    QVERIFY(bar.menu("View")->actions().first()->isChecked());
    QVERIFY(bar.bandButton("item")->isChecked());
    // Qt flips a checkable action when it is triggered, so the toolbar has to set the mark back.
    // This trigger is also the first of the three clicks counted below.
    bar.menu("View")->actions().first()->trigger();  // a click leaves the mark to the window
    QVERIFY(bar.toolMarked("item"));
    // Shown or hidden concerns the band alone: the button goes, while the entry in the menus stays
    // visible.
    bar.setToolShown("item", false);
    QVERIFY(!bar.toolShown("item"));
    QVERIFY(bar.menu("Menu")->actions().first()->isVisible());
    QVERIFY(!bar.toolShown("Linen"));  // placed nowhere
    bar.clickTool("Linen");
    bar.bandButton("Filter")->click();
    bar.dropDownTool("Filter");
    bar.dropDownTool("item");  // no arrow
    // The three clicks are item from the menu, Linen from code and Filter's button part. Opening
    // Filter's arrow is reported by dropDown and adds no click.
    QCOMPARE(clicks.count(), 3);
    QCOMPARE(clicks.at(1).at(0).toString(), QStringLiteral("Linen"));
    QCOMPARE(clicks.at(2).at(0).toString(), QStringLiteral("Filter"));
    QCOMPARE(dropDowns.count(), 1);
    QCOMPARE(dropDowns.at(0).at(0).toString(), QStringLiteral("Filter"));

    bar.setToolKind("Filter", ui::ToolBars::ToolKind::TwoState);
    bar.setToolPressed("Filter", true);
    QVERIFY(bar.toolPressed("Filter"));
    QVERIFY(bar.bandButton("Filter")->isChecked());
    bar.setToolKind("Filter", ui::ToolBars::ToolKind::DropDown);
    // Changing the kind back must also clear the pressed state, or the drop-down button would stay
    // down with no way to release it.
    QVERIFY(!bar.toolPressed("Filter"));
    QCOMPARE(bar.bandButton("Filter")->popupMode(), QToolButton::MenuButtonPopup);
}

// A tool's shortcut answers while its tool can be reached: enabled, on an enabled
// toolbar, and shown on the band or placed in a menu.
void tst_uikit::hiddenOrDisabledToolActsByNoPath()
{
    QWidget window;
    ui::ToolBars bar("TBank", &window);
    bar.defineTool("Add", "Add", "Add(Ctrl+A)", ui::ToolBars::ToolKind::Button, QKeySequence("Ctrl+A"));
    bar.defineTool("Edit", "Edit", "Edit(Ctrl+E)", ui::ToolBars::ToolKind::Button, QKeySequence("Ctrl+E"));
    bar.defineMenu("Menu", "Menu");
    bar.placeOnBand("Add");
    bar.placeOnBand("Edit");
    bar.placeInMenu("Menu", "Edit");
    window.show();
    window.activateWindow();
    // Shortcuts answer only in the active window, so without this wait a key that does nothing
    // would prove nothing.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy clicks(&bar, &ui::ToolBars::toolClick);
    // Clears the spy before each key, so every answer concerns that key alone, and asks for
    // exactly one click: a shortcut that fired twice would fail as well.
    const auto clicked = [&](const char *keys) {
        clicks.clear();
        QTest::keySequence(&window, QKeySequence(QString::fromLatin1(keys)));
        return clicks.count() == 1;
    };
    QVERIFY(clicked("Ctrl+A"));
    bar.setToolShown("Add", false);
    QVERIFY(!clicked("Ctrl+A"));
    clicks.clear();
    // A tool hidden on the band and placed in no menu ignores a click from code too, whereas one
    // that was never placed, like Linen in the test before, still answers.
    bar.clickTool("Add");
    QCOMPARE(clicks.count(), 0);
    bar.setToolShown("Add", true);
    bar.setToolEnabled("Add", false);
    QVERIFY(!clicked("Ctrl+A"));
    bar.setToolEnabled("Add", true);
    QVERIFY(clicked("Ctrl+A"));
    // Hidden on the band, Edit is still at hand in its menu.
    bar.setToolShown("Edit", false);
    QVERIFY(clicked("Ctrl+E"));
    // Disabling the toolbar outranks the menu: Edit is still placed there, but its shortcut must
    // fall silent.
    bar.setEnabled(false);
    QVERIFY(!clicked("Ctrl+E"));
}

void tst_uikit::listBarReportsItemAndGroup()
{
    ui::ListBar bar("lBarMain");
    bar.addGroup("Utility", "Utilities");
    bar.addItem("Utility", "Or", "Organizer");
    // Item keys are told apart by case, so Or and or are two items, and OR, clicked below, matches
    // neither and reports nothing.
    bar.addItem("Utility", "or", "Other");
    QCOMPARE(bar.itemKeys("Utility"), (QStringList{"Or", "or"}));
    QCOMPARE(bar.itemCaption("Utility", "or"), QStringLiteral("Other"));
    QSignalSpy spy(&bar, &ui::ListBar::itemClick);
    bar.clickItem("Utility", "or");
    bar.clickItem("Utility", "OR");
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("or"));
    QCOMPARE(spy.at(0).at(1).toString(), QStringLiteral("Utility"));
}

// A hidden frame's bar answers from what it holds and makes no widgets; shown, its
// pages hold the same groups and items, and clicks and group changes still report.
void tst_uikit::listBarMakesItsPagesWhenShown()
{
    ui::ListBar bar("lBarMain");
    QSignalSpy groups(&bar, &ui::ListBar::groupClick);
    bar.addGroup("g0", "Family");
    bar.addGroup("g1", "Utilities");
    bar.addItem("g1", "Or", "Organizer");
    bar.addItem("g1", "Dv", "Diary");
    // No group g9 exists, so the item is dropped and no group is made for it, as the list of group
    // keys below confirms.
    bar.addItem("g9", "xx", "Nowhere");
    QVERIFY(!bar.findChild<QToolBox *>());
    QCOMPARE(bar.groupKeys(), (QStringList{"g0", "g1"}));
    QCOMPARE(bar.currentGroup(), QStringLiteral("g0"));
    // Chosen while there are no pages yet; the bar has to remember it and open the tool box at
    // index 1 once it is shown.
    bar.setCurrentGroup("g1");
    QCOMPARE(bar.currentGroup(), QStringLiteral("g1"));

    bar.show();
    auto *box = bar.findChild<QToolBox *>();
    QVERIFY(box);
    QCOMPARE(box->count(), 2);
    QCOMPARE(box->currentIndex(), 1);
    QCOMPARE(box->itemText(0), QStringLiteral("Family"));
    // Each page's list carries its group's key as object name, which is how it is found here.
    auto *utilities = bar.findChild<QListWidget *>("g1");
    QVERIFY(utilities);
    QCOMPARE(utilities->count(), 2);
    QCOMPARE(utilities->item(1)->text(), QStringLiteral("Diary"));

    bar.addItem("g0", "Hb", "Hobbies");  // after the pages are made
    QCOMPARE(bar.findChild<QListWidget *>("g0")->count(), 1);
    QSignalSpy items(&bar, &ui::ListBar::itemClick);
    // Emits the list's own signal in place of a mouse click, to check that it is passed on as
    // itemClick with the item's key.
    emit utilities->itemClicked(utilities->item(1));
    QCOMPARE(items.count(), 1);
    QCOMPARE(items.at(0).at(0).toString(), QStringLiteral("Dv"));
    box->setCurrentIndex(0);
    QCOMPARE(bar.currentGroup(), QStringLiteral("g0"));
    // Only the last report is checked, since earlier changes of group may have been reported too.
    QCOMPARE(groups.last().at(0).toString(), QStringLiteral("g0"));

    // Clearing after the pages exist must empty both the bar's own record and the tool box; the
    // box itself stays, so the pointer is still good.
    bar.clear();
    QCOMPARE(box->count(), 0);
    QCOMPARE(bar.groupCount(), 0);
    QVERIFY(bar.currentGroup().isEmpty());
}

void tst_uikit::tabPagesAreMadeWhenFirstOpened()
{
    QTabWidget tabs;
    QStringList made;
    // Builds the maker for one page. The name is captured by value because the maker may run long
    // after this call has returned, while made is shared by reference so that all makers log into
    // one list.
    const auto page = [&made](const QString &name) {
        return [&made, name](QWidget *p) {
            made << name;
            auto *button = new QPushButton(name, p);
            button->setObjectName(name);
        };
    };
    // Adding the first page to an empty tab widget makes it the current one, so its maker runs at
    // once; the other two wait.
    ui::addTabMadeWhenOpened(&tabs, "First", page("first"));
    ui::addTabMadeWhenOpened(&tabs, "Second", page("second"));
    ui::addTabMadeWhenOpened(&tabs, "Third", page("third"));
    QCOMPARE(made, QStringList{"first"});  // the page the tabs open at
    QCOMPARE(tabs.count(), 3);
    QCOMPARE(tabs.tabText(2), QStringLiteral("Third"));

    tabs.setCurrentIndex(2);
    tabs.setCurrentIndex(0);
    // The third tab is opened twice but its maker runs once; a second run would put another button
    // on the page.
    tabs.setCurrentIndex(2);
    QCOMPARE(made, (QStringList{"first", "third"}));
    QCOMPARE(tabs.widget(2)->findChildren<QPushButton *>().size(), 1);
    QVERIFY(tabs.widget(2)->findChild<QPushButton *>("third"));
    QVERIFY(!tabs.findChild<QPushButton *>("second"));
}

void tst_uikit::helpTipReadsItsCode()
{
    testing::Sandbox sandbox;
    QPushButton button;
    button.setToolTip("before");
    db::DatabasePtr opened;
    // The callback hands over the database the tip is read from, and the test keeps it to change
    // the stored text afterwards.
    ui::attachHelpTip(&button, "UTL0029", [&](const db::DatabasePtr &d) { opened = d; });
    QEvent enter(QEvent::Enter);
    // The tip is looked up when the pointer enters, not when it is attached. The second Enter
    // event below picks up the changed text, so the first answer must not be kept for good.
    QApplication::sendEvent(&button, &enter);
    QVERIFY(opened);
    QVERIFY(button.toolTip().startsWith("Windows Utility"));
    // A long tip comes in lines a tip can show, every word kept.
    QVERIFY(db::execute(opened->sql(), "UPDATE ov_tooltip SET Tooltip = ? WHERE Code = 'UTL0029'",
                        {QString("Keep your household's records here. ").repeated(12)}));
    QApplication::sendEvent(&button, &enter);
    const QStringList lines = button.toolTip().split('\n');
    // The sentence has 36 characters with its blank, so twelve of them make 432 and cannot fit in
    // fewer than six lines of 72.
    QVERIFY(lines.size() > 4);
    for (const QString &line : lines)
        QVERIFY2(line.size() <= 72, qPrintable(line));
    // simplified() turns line breaks and runs of blanks into single blanks, so this compares the
    // words and their order, whatever the places of the breaks.
    QCOMPARE(button.toolTip().simplified(), QString("Keep your household's records here. ").repeated(12).simplified());

    QPushButton unknown;
    unknown.setToolTip("kept");
    // A code with no entry leaves the widget's own tip alone and does not blank it.
    ui::attachHelpTip(&unknown, "NOPE000");
    QApplication::sendEvent(&unknown, &enter);
    QCOMPARE(unknown.toolTip(), QStringLiteral("kept"));
}

void tst_uikit::actionSoundsLiveInTheProgramFolder()
{
    testing::Sandbox sandbox;
    ui::playActionSound(ui::ActionSound::Delete);
    ui::playActionSound(ui::ActionSound::Save);
    // The sandbox records the files asked for, in order, so index 0 is the Delete sound and index
    // 1 the Save sound.
    QCOMPARE(sandbox.sound.played.size(), 2);
    QCOMPARE(sandbox.sound.played[0], sandbox.programFolder() + "/UserFiles/Misc/sound/Del.wav");
    QVERIFY(QFile::exists(sandbox.sound.played[1]));
}

QTEST_MAIN(tst_uikit)
namespace {

// Counts the standard icons the style is asked to decode.
class CountingStyle : public QProxyStyle {
public:
    // The proxy style takes ownership of the Fusion style it wraps.
    CountingStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }
    QIcon standardIcon(StandardPixmap pixmap, const QStyleOption *option, const QWidget *widget) const override
    {
        ++decoded[pixmap];
        return QProxyStyle::standardIcon(pixmap, option, widget);
    }
    // Mutable because standardIcon is const and still has to count; the key is the number of the
    // standard pixmap.
    mutable QHash<int, int> decoded;
};

}  // namespace

// A toolbar asks for its extension button's icon when it is made; decoding it would
// load every image-format plugin at start, for a button that is seldom shown.
void tst_uikit::standardIconsAreDecodedWhenFirstDrawn()
{
    auto *counting = new CountingStyle;
    // The application owns the style and deletes it when another is set at the end of the test, so
    // counting must not be used after that.
    QApplication::setStyle(new ui::LazyIconStyle(counting));
    const auto extension = QStyle::SP_ToolBarHorizontalExtensionButton;
    {
        QToolBar bar;
        // Thirty actions cannot fit on a bar 120 pixels wide, so the extension button has to
        // appear once the bar is shown, and its icon has to be drawn.
        for (int i = 0; i < 30; ++i)
            bar.addAction(QStringLiteral("Action %1").arg(i));
        QCOMPARE(counting->decoded.value(extension), 0);

        bar.resize(120, 40);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        bar.grab();
        QCOMPARE(counting->decoded.value(extension), 1);
    }
    const QIcon lazy = QApplication::style()->standardIcon(extension);
    QVERIFY(!lazy.isNull());
    // The expected picture comes from the base style directly, past the counter, so fetching it
    // does not spoil the count checked next.
    QCOMPARE(lazy.pixmap(16).toImage(), counting->baseStyle()->standardIcon(extension).pixmap(16).toImage());
    QCOMPARE(counting->decoded.value(extension), 1);  // decoded once per process
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

namespace {

// A theme of one icon, "olvane-test", whose only picture is larger than it is drawn and
// half transparent at its edge: every pixel must come back as the theme draws it.
void writeTheme(const QString &folder, const QString &name, QRgb colour)
{
    QDir().mkpath(folder + "/" + name + "/64x64/apps");
    QFile index(folder + "/" + name + "/index.theme");
    QVERIFY(index.open(QIODevice::WriteOnly));
    // Declares one folder of fixed size 64, so any smaller request has to be scaled down from that
    // single picture.
    index.write("[Icon Theme]\nName=" + name.toUtf8() + "\nDirectories=64x64/apps\n\n[64x64/apps]\nSize=64\nType=Fixed\n");
    QImage picture(64, 64, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    // Paints a square of 48 pixels with a clear border of 8. Its first four columns have an alpha
    // of 40, so an error in scaling or in handling transparency changes pixels at that edge.
    for (int y = 8; y < 56; ++y)
        for (int x = 8; x < 56; ++x)
            picture.setPixel(x, y, x < 12 ? qRgba(qRed(colour), qGreen(colour), qBlue(colour), 40) : colour);
    QVERIFY(picture.save(folder + "/" + name + "/64x64/apps/olvane-test.png"));
}

}  // namespace

// A theme icon is drawn from the picture kept of an earlier drawing where the themes are
// as they were then (finding it reads the theme's index; a theme may have it only large).
void tst_uikit::themeIconsDrawAsTheirThemeDrawsThem()
{
    testing::Sandbox sandbox;
    QTemporaryDir themes;
    writeTheme(themes.path(), "olvanetest", qRgb(200, 30, 30));
    writeTheme(themes.path(), "olvanetest2", qRgb(30, 30, 200));
    // Search paths and theme name are settings of the whole process, so they are saved here and
    // put back at the end.
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
    QIcon::setThemeSearchPaths({themes.path()});
    const QString kept = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/olvane/icons/";

    // The first theme comes round again after the second. Both hold an icon of the same name in
    // another colour, so a picture kept under one theme and used under another would show at once.
    for (const char *theme : {"olvanetest", "olvanetest2", "olvanetest"}) {
        QIcon::setThemeName(QString::fromLatin1(theme));
        const QImage own = QIcon::fromTheme("olvane-test").pixmap(16).toImage();
        QVERIFY(!own.isNull());
        // Drawn twice in a button, as the window draws it; kept once.
        QPushButton button(ui::themeIcon("olvane-test"), "Test");
        QCOMPARE(button.icon().pixmap(16).toImage(), own);
        QVERIFY(QFile::exists(kept + "olvane-test-16x16"));
        QCOMPARE(button.icon().pixmap(16).toImage(), own);
    }

    // Another icon of the name is drawn from the picture kept, to the pixel (the picture
    // kept is read, not made and kept again).
    const QImage own = QIcon::fromTheme("olvane-test").pixmap(16).toImage();
    // An old date set on the kept file works as a marker: if the file were written again, its
    // modification time would jump to the present.
    const QDateTime keptAt(QDate(2020, 1, 1), QTime(12, 0));
    {
        QFile picture(kept + "olvane-test-16x16");
        // ReadWrite keeps the file's contents; opening it for writing alone would truncate the
        // picture.
        QVERIFY(picture.open(QIODevice::ReadWrite));
        QVERIFY(picture.setFileTime(keptAt, QFileDevice::FileModificationTime));
    }
    QCOMPARE(ui::themeIcon("olvane-test").pixmap(16).toImage(), own);
    QCOMPARE(QFileInfo(kept + "olvane-test-16x16").lastModified(), keptAt);

    // A kept picture that is damaged is drawn afresh from the theme, and kept again.
    QVERIFY(QDir().mkpath(kept));
    // No earlier step of this test draws the icon at 32 pixels, so the damaged file is what that
    // drawing finds.
    QFile damaged(kept + "olvane-test-32x32");
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a picture");
    damaged.close();
    QCOMPARE(ui::themeIcon("olvane-test").pixmap(32).toImage(), QIcon::fromTheme("olvane-test").pixmap(32).toImage());
    // The damaged text is 13 bytes long, so a size above 100 shows that a real picture has taken
    // its place.
    QVERIFY(QFileInfo(kept + "olvane-test-32x32").size() > 100);

    QIcon::setThemeSearchPaths(searchPaths);
    QIcon::setThemeName(themeName);
}

void tst_uikit::fileListMatchesMasksWithoutRegardToCase_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("listed");
    // Masks are separated by semicolons, and blanks around them are ignored. The names come back
    // sorted without regard to case, so B.JPG stands between a.jpg and c.png.
    QTest::newRow("extensions") << " *.jpg ;*.PNG" << QStringList{"a.jpg", "B.JPG", "c.png", "e.Jpg"};
    // A mask has to cover the whole name: x.JPG.txt fits this one but is absent from the *.jpg row
    // above.
    QTest::newRow("a longer ending") << "*.jpg.txt" << QStringList{"x.JPG.txt"};
    // The question mark stands for exactly one character, and B.JPG fits both masks but is listed
    // once.
    QTest::newRow("other masks") << "?.jpg;b*" << QStringList{"a.jpg", "B.JPG", "e.Jpg"};
    QTest::newRow("everything") << "*.*" << QStringList{"a.jpg", "B.JPG", "c.png", "d.jpeg", "e.Jpg", "x.JPG.txt"};
}

void tst_uikit::fileListMatchesMasksWithoutRegardToCase()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, listed);
    QTemporaryDir dir;
    // Created out of order, so that the sorting is tested. The hidden file appears in none of the
    // expected lists, not even the one for *.*.
    for (const char *name : {"e.Jpg", "B.JPG", "a.jpg", "c.png", "d.jpeg", "x.JPG.txt", ".hidden.jpg"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.jpg")));  // a folder is no file
    ui::FileList files;
    files.setPattern(pattern);
    files.setPath(dir.path());
    QCOMPARE(files.fileNames(), listed);
    // The static function must give the same list as the widget, so callers can ask for matching
    // names without making one.
    QCOMPARE(ui::FileList::matching(dir.path(), pattern), listed);
}

#include "tst_uikit.moc"
