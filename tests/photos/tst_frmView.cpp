// The full-screen viewer over the browser's grid: opening, steps to both ends and the
// bounce, zoom, the slide show's interval, and its toolbar's file commands, mail,
// wallpaper, Save As and properties; a turned, flipped or brightened picture asked about
// before any way out drops it.
#include "browserFixture.h"
#include "photoTree.h"
#include "testutils.h"

#include "common/imaging/frmSaveAs.h"
#include "common/photoprint/frmSinglePicture.h"
#include "common/photoviewer/FrmProperty.h"
#include "common/photoviewer/PhotoView.h"
#include "common/photoviewer/Transition.h"
#include "common/photoviewer/frmView.h"
#include "common/photoviewer/photoModule.h"
#include "common/ui/BrowseFolder.h"
#include "common/ui/ToolBars.h"
#include "photos/browser/BrowserPictureList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QToolButton>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <memory>

using namespace photos;
using photoviewer::frmView;
using testing::answerPrompt;
using testing::gridColumn;

namespace {

// The browser on the tree's pictures with a row chosen, and the viewer opened on the
// preview's picture (shown, not run modally).
struct Viewing {
    // The order of these members matters, since they are destroyed from the last to the first: the
    // viewer goes before the list it was given, and the list before the browser it refers to. The
    // viewer is also a child of the browser, so it must be deleted first, which takes it off the
    // browser's list of children; otherwise both would delete it.
    testing::PhotoTree tree;
    std::unique_ptr<frmPhotoViewer> browser;
    std::unique_ptr<BrowserPictureList> list;
    std::unique_ptr<frmView> viewer;

    Viewing(const testing::Sandbox &box, int row, const QString &folder = QString())
        : tree(testing::makePhotoTree(box.driveC()))
    {
        // An empty folder means the root of the tree just made. Rows count from 1, as row 0 of the
        // grid is the header.
        browser = std::make_unique<frmPhotoViewer>(folder.isEmpty() ? tree.root : folder);
        browser->show();
        // Choosing the row puts its picture into the preview. That has to come before the next
        // line, which hands the preview's file to the viewer through a global, and the global must
        // be set before the viewer is built.
        testing::control<ui::FlexGrid>(browser.get(), "Grid1")->setRow(row);
        photoviewer::ViewPicturePath = testing::control<photoviewer::PhotoView>(browser.get(), "Image1")->fileName();
        list = std::make_unique<BrowserPictureList>(*browser);
        viewer = std::make_unique<frmView>(list.get(), browser.get());
        viewer->show();
    }

    QString shown() const { return QFileInfo(testing::control<photoviewer::PhotoView>(viewer.get(), "XpressView")->fileName()).fileName(); }
    int row() const { return testing::control<ui::FlexGrid>(browser.get(), "Grid1")->Row(); }
    // QImage's comparison also fails when the formats differ. Both this and stored() convert to
    // RGB32, so that a difference between them is a difference in the picture.
    QImage picture() const { return testing::control<photoviewer::PhotoView>(viewer.get(), "XpressView")->picture().convertToFormat(QImage::Format_RGB32); }
    QString path(const QString &name) const { return tree.root + "/" + name; }

    // The window on a screen as wide as the design: the whole tool row is in sight.
    void widen()
    {
        // The full-screen state has to go first, or the new size would not hold. Processing events
        // afterwards lets the toolbar lay itself out, so that clickTool() finds its buttons
        // visible.
        viewer->setWindowState(Qt::WindowNoState);
        viewer->resize(1280, 800);
        QCoreApplication::processEvents();
    }
    // A button of the toolbar's row, clicked.
    void clickTool(const char *id)
    {
        // A real click on the button, unlike ToolBars::clickTool(), also needs the tool to be in
        // the row and in sight; widgetForAction() gives null for a tool without a button there.
        QWidget *button = testing::control<ui::ToolBars>(viewer.get(), "SSActiveToolBars1")->widgetForAction(testing::control<ui::ToolBars>(viewer.get(), "SSActiveToolBars1")->tool(id));
        // A failed check in a helper returns from the helper alone. The test is marked as failed,
        // but its next lines still run.
        QVERIFY2(button && button->isVisible(), id);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // An entry picked with the mouse from a drop-down tool's menu; then runs
    // afterwards on whatever window the entry opens.
    void pickFromMenu(const char *menuTool, const char *entry, std::function<void()> afterwards = {})
    {
        bool picked = false;
        // The click on the drop-down tool does not return while its menu is open, so the pick is
        // queued beforehand and runs inside the menu's own event loop. It refers to locals of this
        // method, so it depends on that loop running before clickTool() returns.
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QAction *action = testing::control<ui::ToolBars>(viewer.get(), "SSActiveToolBars1")->tool(entry);
            // The entry must belong to the menu that is open. If it does not, the menu is closed,
            // as otherwise the click that opened it would wait for ever; picked stays false and
            // the check at the end reports the entry.
            if (!menu || !action || !menu->actions().contains(action)) {
                if (menu)
                    menu->close();
                return;
            }
            picked = true;
            // This is queued before the entry is clicked, because the click may open a modal
            // dialog and not return until that closes. The queued call then runs in the dialog's
            // loop and can work on it.
            if (afterwards)
                QTimer::singleShot(0, afterwards);
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        });
        clickTool(menuTool);
        QVERIFY2(picked, entry);
    }
};

// The picture file as it is on disk now.
QImage stored(const QString &path)
{
    // A file that cannot be read gives a null image, which equals none of the pictures the tests
    // expect.
    imaging::Picture picture;
    return picture.load(path) ? picture.toImage().convertToFormat(QImage::Format_RGB32) : QImage();
}

// The Save As dialog that a Save answer opens: saved under the name and in the folder
// it proposes (replacing the file, when asked), or cancelled.
void onSaveAs(bool save, QString *proposed = nullptr)
{
    // Call this before the step that opens the dialog: the dialog blocks its caller, and the
    // queued call runs in its event loop. The question that comes before it is answered from
    // box.prompts.answers.
    QTimer::singleShot(0, [save, proposed] {
        auto *d = qobject_cast<imaging::frmSaveAs *>(QApplication::activeModalWidget());
        if (!d)
            return;
        // The name is read before a button is clicked, as the dialog may be gone afterwards.
        if (proposed)
            *proposed = testing::control<QLineEdit>(d, "txtFname")->text();
        QTest::mouseClick(save ? testing::control<QPushButton>(d, "cmdConvert") : testing::control<QPushButton>(d, "cmdCancel"), Qt::LeftButton);
        // A dialog that did not save stays open, for instance when replacing the file was refused.
        // It is rejected here so that its loop ends and the test can go on.
        if (d->isVisible())
            d->reject();
    });
}

}  // namespace

class tst_frmView : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test and each row of its table. The show's direction is
    // kept in the class, not in the window, so a test that ended at the last picture would leave
    // the next one running backwards.
    void init() { frmView::forgetSlideDirection(); }
    void opensOnThePreviewsPicture();
    void stepsMoveTheBrowserAndStopAtTheEnds();
    void slideShowBouncesBetweenTheEnds();
    void transitions();
    void zoomSteps_data();
    void zoomSteps();
    void smallScreenKeepsTheButtonsOnIt();
    void bothProfilesPlaceEveryControlInside_data();
    void bothProfilesPlaceEveryControlInside();
    void slideInterval_data();
    void slideInterval();
    void timeComboWaitsForTheNextStart();
    void intervalPickedDuringTheShow();
    void closes_data();
    void closes();
    void deleteActsOnDiskFirst();
    void deleteAfterAThumbnailClick();
    void rename_data();
    void rename();
    void renameRefusals_data();
    void renameRefusals();
    void emailAttachesThePicture();
    void wallpaper_data();
    void wallpaper();
    void wallpaperOfAnUnreadablePicture();
    void properties();
    void propertiesReadOnly();
    void saveAsKeepsTheOwnTypeAndWritesWhatIsShown();
    void saveAsFailureKeepsTheDialogOpen();
    void saveAsFromTheBrowser();
    void photosShowUpright();
    void clickDoesNothingAndADragMovesTheZoomedPicture();
    void keysStepAndZoom_data();
    void keysStepAndZoom();
    void bottomRowDoesWhatItsTipsSay();
    void unreadablePictureSaysWhy();
    void everyWayOutAsksAboutAChange_data();
    void everyWayOutAsksAboutAChange();
    void answersToTheQuestion_data();
    void answersToTheQuestion();
    void everyChangeIsSavedAsShown_data();
    void everyChangeIsSavedAsShown();
    void asksOnlyWhileAChangeIsUnsaved();
    void slideShowPausesOnAChangedPicture();
    void renameKeepsTheChange();
};

void tst_frmView::opensOnThePreviewsPicture()
{
    testing::Sandbox box;
    Viewing v(box, 2);
    QCOMPARE(v.shown(), QStringLiteral("B.JPG"));
    // The zoom slider stands at 0, the step that fits the picture to the view.
    QCOMPARE(testing::control<QSlider>(v.viewer.get(), "Slider1")->value(), 0);
    QCOMPARE(testing::control<QPushButton>(v.viewer.get(), "cmdAuto")->property("tag").toString(), QStringLiteral("1"));
    // 32 is the effect for single steps. A running show uses another one, as transitions() checks.
    QCOMPARE(v.viewer->transitionEffect(), 32);
    // The viewer is shown, so isVisible() speaks for the button itself. It and the interval box
    // appear once a show has been started.
    QVERIFY(!testing::control<QPushButton>(v.viewer.get(), "cmdAuto")->isVisible());
    QVERIFY(!testing::control<QComboBox>(v.viewer.get(), "cboInterval")->isVisible());
    // The interval is offered in two places, the box on the window and the Time box of the
    // toolbar, and both must start at the same pace.
    QCOMPARE(testing::control<QComboBox>(v.viewer.get(), "cboInterval")->currentText(), QStringLiteral("0.5"));
    QCOMPARE(testing::control<ui::ToolBars>(v.viewer.get(), "SSActiveToolBars1")->comboText("Time"), QStringLiteral("0.5"));
    QCOMPARE(testing::control<photoviewer::PhotoView>(v.viewer.get(), "XpressView")->size(), testing::control<photoviewer::Transition>(v.viewer.get(), "SSTransition1")->size());
}

void tst_frmView::stepsMoveTheBrowserAndStopAtTheEnds()
{
    testing::Sandbox box;
    Viewing v(box, 5);
    testing::control<QPushButton>(v.viewer.get(), "CmdNext")->click();
    QCOMPARE(v.row(), 6);
    QCOMPARE(v.shown(), QStringLiteral("f turned.jpg"));
    QCOMPARE(testing::control<photoviewer::PhotoView>(v.browser.get(), "Image1")->fileName(), v.tree.root + "/f turned.jpg");
    QVERIFY(!frmView::slidesBackward());
    // At the last picture Next shows nothing new and turns the show backwards.
    testing::control<QPushButton>(v.viewer.get(), "CmdNext")->click();
    QCOMPARE(v.row(), 6);
    QVERIFY(frmView::slidesBackward());
    testing::control<QPushButton>(v.viewer.get(), "CmdPrev")->click();
    QCOMPARE(v.row(), 5);
    QCOMPARE(v.shown(), QStringLiteral("e broken.jpg"));
    // The browser's row is moved without the viewer's doing. Previous works from that row: at the
    // first picture it stays there and turns the show forwards again.
    testing::control<ui::FlexGrid>(v.browser.get(), "Grid1")->setRow(1);
    testing::control<QPushButton>(v.viewer.get(), "CmdPrev")->click();
    QCOMPARE(v.row(), 1);
    QVERIFY(!frmView::slidesBackward());
}

void tst_frmView::slideShowBouncesBetweenTheEnds()
{
    testing::Sandbox box;
    Viewing v(box, 4);
    // The show starts with a step of its own, from row 4 to 5, without waiting for the timer.
    v.viewer->cmdAuto_Click();  // the first step at once
    QVERIFY(testing::control<QTimer>(v.viewer.get(), "Timer1")->isActive());
    // The box holds seconds and the timer milliseconds: 0.5 becomes 500.
    QCOMPARE(testing::control<QTimer>(v.viewer.get(), "Timer1")->interval(), 500);
    QCOMPARE(v.viewer->transitionEffect(), 0);
    QVERIFY(testing::control<QComboBox>(v.viewer.get(), "cboInterval")->isVisible());
    // The list starts with the row reached by the first step, so twelve ticks give thirteen
    // entries. The ticks are direct calls, and no events are processed between them, so the real
    // timer cannot slip one in.
    QList<int> rows{v.row()};
    for (int i = 0; i < 12; ++i) {
        v.viewer->Timer1_Timer();
        rows << v.row();
    }
    // To the end, one tick that only turns, back to the start, one tick that turns.
    QCOMPARE(rows, QList<int>({5, 6, 6, 5, 4, 3, 2, 1, 1, 2, 3, 4, 5}));
    testing::control<QPushButton>(v.viewer.get(), "CmdStop")->click();
    QVERIFY(!testing::control<QTimer>(v.viewer.get(), "Timer1")->isActive());
    QVERIFY(testing::control<QPushButton>(v.viewer.get(), "cmdAuto")->isVisible());
    // Stopping the show brings back the effect of single steps.
    QCOMPARE(v.viewer->transitionEffect(), 32);
}

void tst_frmView::transitions()
{
    testing::Sandbox box;
    Viewing v(box, 2);
    testing::control<QPushButton>(v.viewer.get(), "CmdNext")->click();
    QCOMPARE(testing::control<photoviewer::Transition>(v.viewer.get(), "SSTransition1")->lastEffect(), 32);
    QCOMPARE(testing::control<photoviewer::Transition>(v.viewer.get(), "SSTransition1")->lastDuration(), 1200);
    // The check must follow the click directly, while the 1200 milliseconds still run; the step
    // back below then meets an unfinished transition.
    QVERIFY(testing::control<photoviewer::Transition>(v.viewer.get(), "SSTransition1")->isRunning());
    // A step during a transition finishes it first; the new picture is in place at once.
    testing::control<QPushButton>(v.viewer.get(), "CmdPrev")->click();
    QCOMPARE(testing::control<photoviewer::Transition>(v.viewer.get(), "SSTransition1")->lastDuration(), 800);
    QCOMPARE(v.shown(), QStringLiteral("B.JPG"));
    v.viewer->cmdAuto_Click();  // its first step still as a single step
    QCOMPARE(testing::control<photoviewer::Transition>(v.viewer.get(), "SSTransition1")->lastEffect(), 32);
    // From the first tick on the show's own effect, 0, is used.
    v.viewer->Timer1_Timer();
    QCOMPARE(testing::control<photoviewer::Transition>(v.viewer.get(), "SSTransition1")->lastEffect(), 0);
    // This button switches the show between the effects 0 and 31. A change applies from the next
    // tick; the transition already made keeps its own.
    v.viewer->SSCommand6_Click();
    QCOMPARE(v.viewer->transitionEffect(), 31);
    v.viewer->Timer1_Timer();
    QCOMPARE(testing::control<photoviewer::Transition>(v.viewer.get(), "SSTransition1")->lastEffect(), 31);
    v.viewer->SSCommand6_Click();
    QCOMPARE(v.viewer->transitionEffect(), 0);
    // finish() ends the transition at once, so that neither this test nor the others have to wait
    // out its time.
    testing::control<photoviewer::Transition>(v.viewer.get(), "SSTransition1")->finish();
    QVERIFY(!testing::control<photoviewer::Transition>(v.viewer.get(), "SSTransition1")->isRunning());
}

// On a screen smaller than the window's design the viewing area gives way: every button
// of the bottom row stays on the screen, off the picture.
void tst_frmView::smallScreenKeepsTheButtonsOnIt()
{
    testing::Sandbox box;
    Viewing v(box, 1);
    // A window as the desktop leaves it on a screen 620 pixels high.
    v.viewer->setWindowState(Qt::WindowNoState);
    v.viewer->resize(1024, 620);
    QCoreApplication::processEvents();
    // The window's own rectangle stands for the screen. The buttons' geometry is relative to their
    // parent, so the comparison needs them to be direct children of the viewer.
    const QRect screen = v.viewer->rect();
    const QRect area = testing::control<photoviewer::Transition>(v.viewer.get(), "SSTransition1")->geometry();
    // Buttons that are hidden at the moment, such as cmdAuto before any show, are checked too:
    // they must have their place on the screen when they appear.
    for (QWidget *b : QList<QWidget *>{testing::control<QPushButton>(v.viewer.get(), "CmdPrev"), testing::control<QPushButton>(v.viewer.get(), "CmdNext"), testing::control<QPushButton>(v.viewer.get(), "dxColorBtn1"),
                                       testing::control<QPushButton>(v.viewer.get(), "dxColorBtn2"), testing::control<QPushButton>(v.viewer.get(), "dxColorBtn3"), testing::control<QPushButton>(v.viewer.get(), "dxColorBtn4"),
                                       testing::control<QToolButton>(v.viewer.get(), "UpDown2Up"), testing::control<QToolButton>(v.viewer.get(), "UpDown2Down"), testing::control<QPushButton>(v.viewer.get(), "SSCommand4"),
                                       testing::control<QPushButton>(v.viewer.get(), "CmdExit"), testing::control<QPushButton>(v.viewer.get(), "CmdStop"), testing::control<QPushButton>(v.viewer.get(), "cmdAuto"),
                                       testing::control<QPushButton>(v.viewer.get(), "SSCommand6"), testing::control<QPushButton>(v.viewer.get(), "ssclose")}) {
        QVERIFY2(screen.contains(b->geometry()), qPrintable(b->objectName()));
        // The close button is exempt from this second check: it must be on the screen but may lie
        // over the viewing area.
        if (b != testing::control<QPushButton>(v.viewer.get(), "ssclose"))
            QVERIFY2(!area.contains(b->geometry().center()), qPrintable(b->objectName()));
    }
    // The area gives way but must stay the larger part: of 620 pixels it has to keep more than
    // 310.
    QVERIFY(area.height() > screen.height() / 2);
}

// Each profile's controls, on a screen of the design's size, a lower one and a larger
// one, lie within the window, and those on the slide-show panel within the panel.
void tst_frmView::bothProfilesPlaceEveryControlInside_data()
{
    QTest::addColumn<bool>("larrow");
    QTest::addColumn<QSize>("size");
    // Two profiles with three sizes each make six rows, named after both.
    for (const bool larrow : {false, true}) {
        const char *profile = larrow ? "larrow" : "browser";
        QTest::addRow("%s, design", profile) << larrow << QSize(1024, 768);
        QTest::addRow("%s, low screen", profile) << larrow << QSize(1024, 620);
        QTest::addRow("%s, large screen", profile) << larrow << QSize(1920, 1200);
    }
}

void tst_frmView::bothProfilesPlaceEveryControlInside()
{
    QFETCH(bool, larrow);
    QFETCH(QSize, size);
    testing::Sandbox box;
    // The window is built without a picture list and without a parent; the layout must not need
    // either.
    frmView w(nullptr, nullptr, larrow ? photoviewer::ViewerProfile::Larrow : photoviewer::ViewerProfile::Browser);
    w.setWindowState(Qt::WindowNoState);
    w.resize(size);
    w.show();
    QCoreApplication::processEvents();
    // A minimum size would make the window larger than asked for, and the checks below would then
    // speak of another size.
    QCOMPARE(w.size(), size);
    QList<QWidget *> placed;
    // The slide-show panel is looked at as a second parent, where there is one, because the
    // controls on it are placed relative to the panel and not to the window.
    for (QWidget *parent : {static_cast<QWidget *>(&w), static_cast<QWidget *>(testing::control<QFrame>(&w, "SSFrame1"))})
        if (parent)
            for (QWidget *c : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                if (!c->isWindow()) {
                    placed << c;
                    // Only direct children are compared, as geometry() counts from the parent.
                    // Children that are windows of their own are left out: their position is on
                    // the screen.
                    QVERIFY2(parent->rect().contains(c->geometry()), qPrintable(c->objectName()));
                }
    QVERIFY(placed.contains(testing::control<photoviewer::Transition>(&w, "SSTransition1")));
    QVERIFY(placed.contains(testing::control<QComboBox>(&w, "cboInterval")));
    // The panel is placed in the Larrow profile and not in the Browser one. The two checks before
    // make sure that the loop did find the viewing area and the interval box.
    QCOMPARE(placed.contains(testing::control<QFrame>(&w, "SSFrame1")), larrow);
}

void tst_frmView::zoomSteps_data()
{
    QTest::addColumn<QString>("presses");  // + in, - out
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<double>("scale");
    // scale is the size of the view, not of the picture. Zooming in leaves the view at its full
    // size and scrolls the picture inside it, while zooming out makes the view itself smaller.
    QTest::newRow("fit") << "" << 0 << "100 %" << 1.0;
    // The first step in reads 100 %, like the fit at step 0, so the step is checked besides the
    // text.
    QTest::newRow("in once") << "+" << 1 << "100 %" << 1.0;
    QTest::newRow("in four times") << "++++" << 4 << "400 %" << 1.0;
    // The steps end at 4 and at -3. A further press stays there and is not remembered: after four
    // presses out, three presses in would be back at 0.
    QTest::newRow("in five times") << "+++++" << 4 << "400 %" << 1.0;
    QTest::newRow("out once") << "-" << -1 << "75 %" << 0.75;
    QTest::newRow("out three times") << "---" << -3 << "25 %" << 0.25;
    QTest::newRow("out four times") << "----" << -3 << "25 %" << 0.25;
    QTest::newRow("25 % and back to fit") << "---+++" << 0 << "100 %" << 1.0;
}

void tst_frmView::zoomSteps()
{
    QFETCH(QString, presses);
    QFETCH(int, step);
    QFETCH(QString, percent);
    QFETCH(double, scale);
    testing::Sandbox box;
    Viewing v(box, 1);
    for (const QChar c : presses)
        QTest::keyClick(v.viewer.get(), c == '+' ? Qt::Key_Plus : Qt::Key_Minus);
    QCOMPARE(testing::control<QSlider>(v.viewer.get(), "Slider1")->value(), step);
    QCOMPARE(testing::control<QLabel>(v.viewer.get(), "lblZoom")->text(), percent);
    const QSize full = frmView::originalViewSize().toSize();
    // One pixel of difference is allowed for rounding, as three quarters of a width need not be a
    // whole number.
    QVERIFY(qAbs(testing::control<photoviewer::PhotoView>(v.viewer.get(), "XpressView")->width() - full.width() * scale) <= 1);
    QVERIFY(qAbs(testing::control<photoviewer::PhotoView>(v.viewer.get(), "XpressView")->height() - full.height() * scale) <= 1);
}

void tst_frmView::slideInterval_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("runs");
    QTest::addColumn<int>("interval");
    QTest::addColumn<bool>("refused");
    // The text is in seconds and the expected interval in milliseconds, so 0.2 gives 200. interval
    // is compared only where the show runs.
    QTest::newRow("0.2") << "C" << "0.2" << true << 200 << false;
    QTest::newRow("5") << "C" << "5" << true << 5000 << false;
    // Text that gives no number starts no timer and brings no message, yet the first step is made.
    // A number that is too large is treated differently: a message and no step.
    QTest::newRow("nothing typed: the first step only") << "C" << "" << false << 0 << false;
    QTest::newRow("not a number") << "C" << "soon" << false << 0 << false;
    // 70 seconds would be 70000 milliseconds, and the limit in the message is 65.535 seconds.
    QTest::newRow("beyond the timer") << "C" << "70" << false << 0 << true;
    QTest::newRow("a comma is no point") << "C" << "1,5" << false << 0 << false;
    QTest::newRow("the region's comma") << "de_DE" << "1,5" << true << 1500 << false;
    // A period cannot group digits in 0.2, so even under a decimal comma it is taken as the
    // decimal point and gives 200 milliseconds.
    QTest::newRow("a period under a decimal comma") << "de_DE" << "0.2" << true << 200 << false;
    // Grouped, this is seventy thousand seconds. Read as 70 it would still be over the limit, so
    // both readings must be refused.
    QTest::newRow("beyond the timer, grouped as the region writes it") << "de_DE" << "70.000" << false << 0 << true;
}

void tst_frmView::slideInterval()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, runs);
    QFETCH(int, interval);
    QFETCH(bool, refused);
    // The region has to be in force before the windows are built and while the text is read, so it
    // is the first local and the last to be destroyed.
    const testing::Region region(locale);
    testing::Sandbox box;
    Viewing v(box, 1);
    testing::control<QComboBox>(v.viewer.get(), "cboInterval")->setCurrentText(text);
    v.viewer->cmdAuto_Click();
    QCOMPARE(testing::control<QTimer>(v.viewer.get(), "Timer1")->isActive(), runs);
    if (runs)
        QCOMPARE(testing::control<QTimer>(v.viewer.get(), "Timer1")->interval(), interval);
    // A refusal says so once, and no other text in the table brings a message.
    QCOMPARE(box.prompts.messages().size(), refused ? 1 : 0);
    // The longest interval is said as the region writes numbers.
    if (refused)
        QCOMPARE(box.prompts.messages().first(), QStringLiteral("The slide interval is a number of seconds from 0 to %1.")
                                                     .arg(locale == "de_DE" ? "65,535" : "65.535"));
    // The first step is made unless the interval was refused.
    QCOMPARE(v.row(), refused ? 1 : 2);
}

void tst_frmView::timeComboWaitsForTheNextStart()
{
    testing::Sandbox box;
    Viewing v(box, 1);
    ui::ToolBars &t = *testing::control<ui::ToolBars>(v.viewer.get(), "SSActiveToolBars1");
    t.clickTool("Start");
    // Start and Stop exclude each other: while the show runs, the one is disabled and the other
    // enabled.
    QVERIFY(!t.tool("Start")->isEnabled());
    QVERIFY(t.tool("Stop")->isEnabled());
    QCOMPARE(testing::control<QTimer>(v.viewer.get(), "Timer1")->interval(), 500);
    // The Time box reads the pace the show runs at.
    QCOMPARE(qRound(t.comboText("Time").toDouble() * 1000), testing::control<QTimer>(v.viewer.get(), "Timer1")->interval());
    auto *time = t.comboTool("Time");
    time->setCurrentText("2");
    // Setting the text from code does not send activated(), which Qt keeps for the user's own
    // choice, so the test sends it itself.
    emit time->activated(time->currentIndex());
    // The choice reaches the box on the window at once, but the running timer keeps its 500
    // milliseconds until the show is paused and started again.
    QCOMPARE(testing::control<QComboBox>(v.viewer.get(), "cboInterval")->currentText(), QStringLiteral("2"));
    QCOMPARE(testing::control<QTimer>(v.viewer.get(), "Timer1")->interval(), 500);
    t.clickTool("Pause");
    QVERIFY(!testing::control<QTimer>(v.viewer.get(), "Timer1")->isActive());
    QVERIFY(t.tool("Start")->isEnabled());
    t.clickTool("Start");
    QCOMPARE(testing::control<QTimer>(v.viewer.get(), "Timer1")->interval(), 2000);
}

// A pace picked from the box's list takes effect at once; one typed there, even one of
// the list's own, waits for the next start, as the toolbar's Time box does.
void tst_frmView::intervalPickedDuringTheShow()
{
    testing::Sandbox box;
    Viewing v(box, 1);
    // The picking below uses the mouse, so the window gets its full width first.
    v.widen();
    testing::control<ui::ToolBars>(v.viewer.get(), "SSActiveToolBars1")->clickTool("Start");
    QCOMPARE(testing::control<QTimer>(v.viewer.get(), "Timer1")->interval(), 500);
    QComboBox *pace = v.viewer->findChild<QComboBox *>("cboInterval");
    QVERIFY(pace->isVisible());
    // A pick from the list restarts the running timer with the new pace, 2000 milliseconds.
    testing::pickWithTheMouse(pace, "2");
    QCOMPARE(testing::control<QTimer>(v.viewer.get(), "Timer1")->interval(), 2000);
    pace->setFocus(Qt::MouseFocusReason);
    // The old text is selected so that the digit replaces it; otherwise the box might end up with
    // 25 instead of 5.
    pace->lineEdit()->selectAll();
    QTest::keyClicks(pace, "5");
    // Tab leaves the box, which finishes the typing. Even then the running show must keep its
    // pace.
    QTest::keyClick(pace, Qt::Key_Tab);
    QCOMPARE(testing::control<QTimer>(v.viewer.get(), "Timer1")->interval(), 2000);
    testing::control<ui::ToolBars>(v.viewer.get(), "SSActiveToolBars1")->clickTool("Pause");
    testing::control<ui::ToolBars>(v.viewer.get(), "SSActiveToolBars1")->clickTool("Start");
    QCOMPARE(testing::control<QTimer>(v.viewer.get(), "Timer1")->interval(), 5000);
}

void tst_frmView::closes_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Esc") << "esc";
    QTest::newRow("Enter on the picture") << "enter";
    QTest::newRow("Exit") << "exit";
}

void tst_frmView::closes()
{
    QFETCH(QString, how);
    testing::Sandbox box;
    Viewing v(box, 1);
    // The show is running when the window is closed, so closing has to work in the middle of it.
    v.viewer->cmdAuto_Click();
    if (how == "esc")
        QTest::keyClick(v.viewer.get(), Qt::Key_Escape);
    else if (how == "enter")
        QTest::keyClick(testing::control<photoviewer::PhotoView>(v.viewer.get(), "XpressView"), Qt::Key_Return);
    else
        testing::control<QPushButton>(v.viewer.get(), "ssclose")->click();
    QVERIFY(!v.viewer->isVisible());
    // A plain QDialog rejects on Esc. The viewer accepts in all three cases, so its caller sees
    // one result whichever way was taken.
    QCOMPARE(v.viewer->result(), int(QDialog::Accepted));
}

void tst_frmView::deleteActsOnDiskFirst()
{
    testing::Sandbox box;
    Viewing v(box, 2);
    ui::ToolBars &t = *testing::control<ui::ToolBars>(v.viewer.get(), "SSActiveToolBars1");
    // No answer is queued here, so the prompt falls back on its default, and that must leave the
    // file, the Trash and the grid as they were.
    t.clickTool("ID_Delete");  // the question's default is No
    QCOMPARE(box.prompts.messages(),
             QStringList{"Delete \"B.JPG\" from the disk?\nIt goes to the Trash, from where it can be restored."});
    QCOMPARE(box.prompts.asked[0].title, QStringLiteral("Olvane Photos"));
    QCOMPARE(box.prompts.asked[0].icon, platform::Prompts::Icon::Critical);
    QVERIFY(QFileInfo::exists(v.tree.root + "/B.JPG"));
    QVERIFY(box.desktop.trashed.isEmpty());
    // Six pictures and the header row make 7.
    QCOMPARE(testing::control<ui::FlexGrid>(v.browser.get(), "Grid1")->Rows(), 7);

    // Yes: to the Trash; the browser loses its row and thumbnail, and the viewer goes on
    // to the picture that followed.
    box.prompts.answers << platform::Prompts::Answer::Yes;
    t.clickTool("ID_Delete");
    // The fake desktop records what went to the Trash. The file is then checked on the disk too,
    // since the rows may go only once the file has.
    QCOMPARE(box.desktop.trashed, QStringList{v.tree.root + "/B.JPG"});
    QVERIFY(!QFileInfo::exists(v.tree.root + "/B.JPG"));
    QVERIFY(!gridColumn(testing::control<ui::FlexGrid>(v.browser.get(), "Grid1"), "FileName").contains("B.JPG"));
    QCOMPARE(testing::control<ui::FlexGrid>(v.browser.get(), "Grid1")->Rows(), 6);
    // Thumbnails count from 0, so row 2 has thumbnail 1. The other thumbnails keep their numbers:
    // 0 is still shown, and 1 is now a gap.
    QVERIFY(!testing::control<imaging::ThumbnailView>(v.browser.get(), "Picture1")->isShown(1));
    QVERIFY(testing::control<imaging::ThumbnailView>(v.browser.get(), "Picture1")->isShown(0));
    QCOMPARE(v.shown(), QStringLiteral("c.bmp"));
    QCOMPARE(testing::control<photoviewer::PhotoView>(v.browser.get(), "Image1")->fileName(), v.tree.root + "/c.bmp");

    // The last picture: the viewer goes back to the one before it.
    testing::control<ui::FlexGrid>(v.browser.get(), "Grid1")->setRow(5);
    testing::control<photoviewer::PhotoView>(v.viewer.get(), "XpressView")->setFileName(v.tree.root + "/f turned.jpg");
    box.prompts.answers << platform::Prompts::Answer::Yes;
    t.clickTool("ID_Delete");
    QCOMPARE(v.shown(), QStringLiteral("e broken.jpg"));
    // Four pictures and the header are left, which the refused deletion below must not change.
    QCOMPARE(testing::control<ui::FlexGrid>(v.browser.get(), "Grid1")->Rows(), 5);

    // What the Trash refuses stays, and is said.
    box.desktop.trashTakes = false;
    box.prompts.answers << platform::Prompts::Answer::Yes;
    t.clickTool("ID_Delete");
    QVERIFY(box.prompts.messages().last().contains("could not be moved to the Trash"));
    QVERIFY(box.prompts.messages().last().contains("The Trash is full."));
    QCOMPARE(testing::control<ui::FlexGrid>(v.browser.get(), "Grid1")->Rows(), 5);
    QVERIFY(QFileInfo::exists(v.tree.root + "/e broken.jpg"));
}

void tst_frmView::deleteAfterAThumbnailClick()
{
    testing::Sandbox box;
    const auto tree = testing::makePhotoTree(box.driveC());
    frmPhotoViewer browser(tree.root);
    browser.show();
    testing::control<ui::FlexGrid>(&browser, "Grid1")->setRow(1);
    // Thumbnail 3 is the fourth picture. The grid's current row and the preview now differ, and
    // the deletion must follow the picture being viewed: taking row 1 would delete a beach.jpg.
    browser.Thumb_Click(3);  // d.GIF in the preview, row 1 still current
    photoviewer::ViewPicturePath = testing::control<photoviewer::PhotoView>(&browser, "Image1")->fileName();
    // The list refers to the browser and the viewer to both, so they are declared in this order
    // and destroyed in the reverse one.
    BrowserPictureList list(browser);
    frmView viewer(&list, &browser);
    viewer.show();
    box.prompts.answers << platform::Prompts::Answer::Yes;
    testing::control<ui::ToolBars>(&viewer, "SSActiveToolBars1")->clickTool("ID_Delete");
    QVERIFY(!QFileInfo::exists(tree.root + "/d.GIF"));
    const QStringList names = gridColumn(testing::control<ui::FlexGrid>(&browser, "Grid1"), "FileName");
    QVERIFY(!names.contains("d.GIF"));
    QVERIFY(names.contains("a beach.jpg"));
    QVERIFY(!testing::control<imaging::ThumbnailView>(&browser, "Picture1")->isShown(3));
}

void tst_frmView::rename_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("folder");  // empty: the tree's root
    QTest::addColumn<QString>("newName");
    // The picture keeps its extension whatever is typed: b becomes b.jpg. A different extension is
    // taken as part of the name, so b.png becomes b.png.jpg.
    QTest::newRow("plain") << 1 << "b" << "" << "b.jpg";
    QTest::newRow("a point typed") << 1 << "b.png" << "" << "b.png.jpg";
    // The picture's own extension is recognised in either case and not added twice; the name stays
    // as typed, capitals included.
    QTest::newRow("its own extension typed") << 1 << "Beach.JPG" << "" << "Beach.JPG";
    QTest::newRow("blanks") << 3 << "new picture" << "" << "new picture.bmp";
    // The extension must be taken from the file name, not from the first point in the path, which
    // here lies in the folder's name.
    QTest::newRow("point in the folder") << 1 << "q" << "My.Pics" << "q.jpg";
}

void tst_frmView::rename()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QString, folder);
    QFETCH(QString, newName);
    testing::Sandbox box;
    // The path is put together from the drive, because the tree that holds the folder is made only
    // inside Viewing.
    const QString listed = folder.isEmpty() ? QString() : box.driveC() + "/" + folder;
    Viewing v(box, row, listed);
    const QString dir = folder.isEmpty() ? v.tree.root : listed;
    const QString oldPath = v.viewer->picturePath();
    // The reply has to be arranged before the command, which waits for the name to be entered.
    answerPrompt(typed);
    testing::control<ui::ToolBars>(v.viewer.get(), "SSActiveToolBars1")->clickTool("ID_Rename");
    const QString newPath = dir + "/" + newName;
    QVERIFY(QFileInfo::exists(newPath));
    QVERIFY(!QFileInfo::exists(oldPath));
    QCOMPARE(v.viewer->picturePath(), newPath);
    // The new name has to arrive everywhere the old one was kept: the viewer, three columns of the
    // grid, the thumbnail's path and caption, and the preview. A place left out would go on
    // pointing at a file that no longer exists.
    ui::FlexGrid *grid = testing::control<ui::FlexGrid>(v.browser.get(), "Grid1");
    QCOMPARE(grid->TextMatrix(row, grid->ColIndex("FullName")), newPath);
    QCOMPARE(grid->TextMatrix(row, grid->ColIndex("FileName")), newName);
    QCOMPARE(grid->TextMatrix(row, grid->ColIndex("Extension")), QFileInfo(newName).suffix());
    // Rows count from 1 and thumbnails from 0, hence row - 1.
    QCOMPARE(testing::control<imaging::ThumbnailView>(v.browser.get(), "Picture1")->path(row - 1), newPath);
    QCOMPARE(testing::control<imaging::ThumbnailView>(v.browser.get(), "Picture1")->caption(row - 1), newName);
    QCOMPARE(testing::control<photoviewer::PhotoView>(v.browser.get(), "Image1")->fileName(), newPath);
}

void tst_frmView::renameRefusals_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");  // "*": names the name; "-": what the disk said
    QTest::newRow("taken") << "B" << "File already exists. Please select a different filename.";
    QTest::newRow("separator") << "../x" << "*";
    QTest::newRow("two points") << ".." << "*";
    // 200 characters of two bytes each make 400 bytes in UTF-8, while common file systems allow
    // 255 for a name. The command cannot foresee this, so the failure has to come back from the
    // disk, and its wording is not compared.
    QTest::newRow("too long for the disk") << QString(200, QChar(0x00E9)) << "-";
    QTest::newRow("cancelled") << QString() << "";
}

void tst_frmView::renameRefusals()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    testing::Sandbox box;
    Viewing v(box, 1);
    const QString oldPath = v.viewer->picturePath();
    // The file is written once the browser has listed the folder, so the grid knows nothing of it.
    // The check for a taken name must therefore look at the disk.
    testing::writeFile(v.tree.root + "/B.jpg", "taken");  // "B" + ".jpg" from a beach.jpg
    answerPrompt(typed);
    testing::control<ui::ToolBars>(v.viewer.get(), "SSActiveToolBars1")->clickTool("ID_Rename");
    QCOMPARE(box.prompts.messages().size(), message.isEmpty() ? 0 : 1);
    if (message == "*")
        QVERIFY(box.prompts.messages()[0].contains(typed));
    else if (!message.isEmpty() && message != "-")
        QCOMPARE(box.prompts.messages()[0], message);
    // Whatever the reason, a refusal leaves the file, the viewer and the grid's row on the old
    // name.
    QVERIFY(QFileInfo::exists(oldPath));
    QCOMPARE(v.viewer->picturePath(), oldPath);
    QCOMPARE(testing::control<ui::FlexGrid>(v.browser.get(), "Grid1")->TextMatrix(1, testing::control<ui::FlexGrid>(v.browser.get(), "Grid1")->ColIndex("FullName")), oldPath);
}

void tst_frmView::emailAttachesThePicture()
{
    testing::Sandbox box;
    Viewing v(box, 3);
    testing::control<ui::ToolBars>(v.viewer.get(), "SSActiveToolBars1")->clickTool("ID_Email");
    // One message is opened for the user to complete: the picture is attached and the recipient
    // left empty.
    QCOMPARE(box.mail.shown.size(), 1);
    QCOMPARE(box.mail.shown[0].attachments, QStringList{v.tree.root + "/c.bmp"});
    QVERIFY(box.mail.shown[0].to.isEmpty());
}

void tst_frmView::wallpaper_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("tile");
    QTest::addColumn<QString>("wallpaperStyle");
    // Two registry values describe the style together. Tiled and centred share a WallpaperStyle of
    // 0 and differ in TileWallpaper; stretched has a WallpaperStyle of 2.
    QTest::newRow("tiled") << "ID_Tiled" << int(platform::WallpaperStyle::Tile) << "1" << "0";
    QTest::newRow("centred") << "ID_Center" << int(platform::WallpaperStyle::Centre) << "0" << "0";
    QTest::newRow("stretched") << "ID_Stretch" << int(platform::WallpaperStyle::Stretch) << "0" << "2";
}

void tst_frmView::wallpaper()
{
    QFETCH(QString, tool);
    QFETCH(int, style);
    QFETCH(QString, tile);
    QFETCH(QString, wallpaperStyle);
    testing::Sandbox box;
    // The source is a GIF, so the command must convert it and not just copy the file under a new
    // name.
    Viewing v(box, 4);  // a GIF
    testing::control<ui::ToolBars>(v.viewer.get(), "SSActiveToolBars1")->clickTool(tool);
    const QString bitmap = photoviewer::GetWindowsFolder() + "/OlvaneWall.bmp";
    QCOMPARE(box.desktop.wallpapers.size(), 1);
    QCOMPARE(box.desktop.wallpapers[0].first, bitmap);
    QCOMPARE(int(box.desktop.wallpapers[0].second.value()), style);
    imaging::Picture written;
    QVERIFY(written.load(bitmap));
    QCOMPARE(written.size(), QSize(30, 60));
    QFile f(bitmap);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The two letters are the signature of a BMP file. Loading it is not proof enough, as a loader
    // may go by the content and accept another format under this name.
    QCOMPARE(f.read(2), QByteArray("BM"));
    const auto key = QStringLiteral("Control Panel\\desktop");
    QCOMPARE(box.registry.value(platform::Registry::Root::CurrentUser, key, "TileWallpaper")->toString(), tile);
    QCOMPARE(box.registry.value(platform::Registry::Root::CurrentUser, key, "WallpaperStyle")->toString(),
             wallpaperStyle);
    QVERIFY(box.prompts.messages().isEmpty());
}

void tst_frmView::wallpaperOfAnUnreadablePicture()
{
    testing::Sandbox box;
    // An older wallpaper file is put in place first, to show that a picture that cannot be read
    // does not overwrite it.
    testing::writeFile(photoviewer::GetWindowsFolder() + "/OlvaneWall.bmp", "the old wallpaper");
    Viewing v(box, 5);  // the broken picture
    testing::control<ui::ToolBars>(v.viewer.get(), "SSActiveToolBars1")->clickTool("ID_Stretch");
    QCOMPARE(box.prompts.messages().size(), 1);
    QVERIFY(box.desktop.wallpapers.isEmpty());
    // A failed conversion stops the command before the desktop and the registry are touched, so
    // the old wallpaper keeps both its file and its settings.
    QVERIFY(!box.registry.keyExists(platform::Registry::Root::CurrentUser, "Control Panel\\desktop"));
    QFile f(photoviewer::GetWindowsFolder() + "/OlvaneWall.bmp");
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("the old wallpaper"));
    // An empty path does nothing at all.
    QVERIFY(!photoviewer::SetWallpaper(QString(), 0));
    QCOMPARE(box.prompts.messages().size(), 1);
}

void tst_frmView::properties()
{
    testing::Sandbox box;
    const QString folder = box.driveC() + "/Big Photos";
    const QString photo = folder + "/big.jpg";
    // 1600 by 1200 is 1,920,000 pixels, which the dialog shows as 1.9 megapixels.
    testing::writePicture(photo, testing::testPicture(1600, 1200, Qt::darkGreen), imaging::SaveType::JPG);
    frmPhotoViewer browser(folder);
    testing::control<ui::FlexGrid>(&browser, "Grid1")->setRow(1);
    // This global tells the properties dialog where to read the picture from: the browser here,
    // the viewer in propertiesReadOnly(). It has to be set before the dialog is built.
    photoviewer::CallingFormName = QStringLiteral("frmPhotoViewer");
    photoviewer::FrmProperty p(&browser);
    QCOMPARE(testing::control<QLabel>(&p, "lblFileName")->text(), QStringLiteral("big.jpg"));
    QCOMPARE(testing::control<QLabel>(&p, "lblFilePath")->text(), folder);
    qint64 size = QFileInfo(photo).size();
    QCOMPARE(testing::control<QLabel>(&p, "lblFileSize")->text(), photoviewer::FormatFileSize(size));
    QCOMPARE(testing::control<QLabel>(&p, "lblResolution")->text(), QStringLiteral("1600 X 1200 Pixels \r\n           24 Bits per Pixel "));
    QCOMPARE(testing::control<QLabel>(&p, "LblPixels")->text(), QStringLiteral("1.9 M.Pixel"));
    const QString today = QLocale().toString(QFileInfo(photo).lastModified().date(), "dd-MMM-yyyy");
    QCOMPARE(testing::control<QLabel>(&p, "lblDateM")->text(), today);
    QVERIFY(!testing::control<QCheckBox>(&p, "chkAttrReadolny")->isChecked());
    // Megapixels in 64 bits: no product overflows.
    QCOMPARE(photoviewer::megapixelText(1000, 1000), QStringLiteral("1 M.Pixel"));
    // The product is 10,000,000,000, far above the 2,147,483,647 that a signed 32-bit number can
    // hold.
    QCOMPARE(photoviewer::megapixelText(100000, 100000), QStringLiteral("10000 M.Pixel"));
    // Another caller name fills nothing.
    photoviewer::CallingFormName = QStringLiteral("frmOther");
    photoviewer::FrmProperty other(&browser);
    // With an unknown caller the labels keep the texts they were designed with.
    QCOMPARE(testing::control<QLabel>(&other, "lblFileName")->text(), QStringLiteral("FileName"));
    QCOMPARE(testing::control<QLabel>(&other, "LblPixels")->text(), QStringLiteral("Resolution"));
}

void tst_frmView::propertiesReadOnly()
{
    testing::Sandbox box;
    Viewing v(box, 2);
    // The owner's write permission is taken away, and that is what the check box reports as
    // read-only.
    QFile::setPermissions(v.tree.root + "/B.JPG", QFile::ReadOwner | QFile::ReadGroup);
    photoviewer::CallingFormName = QStringLiteral("frmView");
    photoviewer::FrmProperty p(v.viewer.get());
    QCOMPARE(testing::control<QLabel>(&p, "lblFileName")->text(), QStringLiteral("B.JPG"));
    QVERIFY(testing::control<QCheckBox>(&p, "chkAttrReadolny")->isChecked());
    // Unticking gives the write permission back. The neighbouring picture is looked at as well, to
    // show that the permissions of the viewed file alone are changed.
    testing::control<QCheckBox>(&p, "chkAttrReadolny")->click();
    QVERIFY(QFile::permissions(v.tree.root + "/B.JPG") & QFile::WriteOwner);
    QVERIFY(!(QFile::permissions(v.tree.root + "/a beach.jpg") & QFile::ExeOwner));
    testing::control<QCheckBox>(&p, "chkAttrReadolny")->click();
    QVERIFY(!(QFile::permissions(v.tree.root + "/B.JPG") & QFile::WriteOwner));
    QVERIFY(QFile::permissions(v.tree.root + "/a beach.jpg") & QFile::WriteOwner);
    // The file whose properties were read, also when the viewer moved on.
    testing::control<QPushButton>(v.viewer.get(), "CmdNext")->click();
    testing::control<QCheckBox>(&p, "chkAttrReadolny")->click();
    QVERIFY(QFile::permissions(v.tree.root + "/B.JPG") & QFile::WriteOwner);
    QVERIFY(box.prompts.messages().isEmpty());
}

void tst_frmView::saveAsKeepsTheOwnTypeAndWritesWhatIsShown()
{
    testing::Sandbox box;
    Viewing v(box, 3);  // c.bmp, 1000 × 10
    const QString out = box.driveC() + "/out";
    QDir().mkpath(out);
    testing::control<ui::ToolBars>(v.viewer.get(), "SSActiveToolBars1")->clickTool("ID_Flip90");
    bool checked = false;
    // Queued first, because the command opens a modal dialog and returns after it has closed.
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<imaging::frmSaveAs *>(QApplication::activeModalWidget());
        QVERIFY(d);
        QCOMPARE(testing::control<QComboBox>(d, "CboTo")->currentText(), QStringLiteral("*.bmp"));
        QVERIFY(!testing::control<QGroupBox>(d, "FrmCompressed")->isVisible());
        QVERIFY(!testing::control<QPushButton>(d, "CmdDesktop")->isVisible());
        // With this pattern the picture keeps its own type, so the name turned becomes turned.bmp.
        testing::control<QComboBox>(d, "CboTo")->setCurrentText("*.*");
        testing::control<ui::BrowseFolder>(d, "BrowseFolder1")->setText(out);
        testing::control<QLineEdit>(d, "txtFname")->setText("turned");
        testing::control<QPushButton>(d, "cmdConvert")->click();
        checked = true;
    });
    testing::control<ui::ToolBars>(v.viewer.get(), "SSActiveToolBars1")->clickTool("ID_SaveAs");
    // A failed check inside the queued call returns from that call alone. checked shows that it
    // ran to its end.
    QVERIFY(checked);
    imaging::Picture saved;
    QVERIFY(saved.load(out + "/turned.bmp"));
    // The file of 1000 by 10 comes out as 10 by 1000, so the picture was written as shown and not
    // copied from the disk.
    QCOMPARE(saved.size(), QSize(10, 1000));  // as shown, turned
    QVERIFY(box.sound.played.isEmpty());
}

void tst_frmView::saveAsFailureKeepsTheDialogOpen()
{
    testing::Sandbox box;
    Viewing v(box, 1);
    bool stillOpen = false;
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<imaging::frmSaveAs *>(QApplication::activeModalWidget());
        QVERIFY(d);
        QCOMPARE(testing::control<QLabel>(d, "Label4")->text(), QStringLiteral("Save as Compressed Picture"));
        QVERIFY(testing::control<QGroupBox>(d, "FrmCompressed")->isVisible());
        QVERIFY(testing::control<QComboBox>(d, "Combo6")->isVisible());
        // These two controls are in sight but cannot be used.
        QVERIFY(!testing::control<QComboBox>(d, "Combo6")->isEnabled());
        QVERIFY(testing::control<QRadioButton>(d, "SSOption2")->isVisible());
        QVERIFY(!testing::control<QRadioButton>(d, "SSOption2")->isEnabled());
        // The folder does not exist, so the saving must fail, with one message and the dialog left
        // open for another try.
        testing::control<ui::BrowseFolder>(d, "BrowseFolder1")->setText(box.driveC() + "/no such folder");
        testing::control<QPushButton>(d, "cmdConvert")->click();
        // Read before Cancel, which closes the dialog. Cancel is needed, as the dialog's loop
        // would otherwise go on and the command below would not return.
        stillOpen = d->isVisible();
        testing::control<QPushButton>(d, "cmdCancel")->click();
    });
    testing::control<ui::ToolBars>(v.viewer.get(), "SSActiveToolBars1")->clickTool("SaveCompressedPictureas");
    QVERIFY(stillOpen);
    QCOMPARE(box.prompts.messages().size(), 1);
    QVERIFY(box.sound.played.isEmpty());
}

void tst_frmView::saveAsFromTheBrowser()
{
    testing::Sandbox box;
    const auto tree = testing::makePhotoTree(box.driveC());
    frmPhotoViewer browser(tree.myPics);
    testing::control<ui::FlexGrid>(&browser, "Grid1")->setRow(1);
    QString pattern;
    QString oldName;
    QString proposed;
    // The values are only collected in the dialog and compared after it has closed. A comparison
    // failing in here would return before Cancel and leave the dialog open.
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<imaging::frmSaveAs *>(QApplication::activeModalWidget());
        QVERIFY(d);
        pattern = testing::control<QComboBox>(d, "CboTo")->currentText();
        oldName = d->pictureFile();
        proposed = testing::control<QLineEdit>(d, "txtFname")->text();
        testing::control<QPushButton>(d, "cmdCancel")->click();
    });
    testing::control<ui::ToolBars>(&browser, "ToolBar")->clickTool("FileSaveas");
    // From the file name's extension, not from the point in the folder's name.
    QCOMPARE(pattern, QStringLiteral("*.jpg"));
    QCOMPARE(oldName, tree.myPics + "/p.jpg");
    QCOMPARE(proposed, QStringLiteral("p"));
}

void tst_frmView::photosShowUpright()
{
    testing::Sandbox box;
    // The file holds 80 by 40 pixels and a mark that it is to be turned. The view, the properties
    // and the wallpaper must agree on the upright 40 by 80.
    Viewing v(box, 6);  // stored 80 × 40, turned
    QCOMPARE(testing::control<photoviewer::PhotoView>(v.viewer.get(), "XpressView")->naturalSize(), QSize(40, 80));
    photoviewer::CallingFormName = QStringLiteral("frmView");
    photoviewer::FrmProperty p(v.viewer.get());
    QVERIFY(testing::control<QLabel>(&p, "lblResolution")->text().startsWith("40 X 80 Pixels"));
    testing::control<ui::ToolBars>(v.viewer.get(), "SSActiveToolBars1")->clickTool("ID_Tiled");
    imaging::Picture wall;
    QVERIFY(wall.load(photoviewer::GetWindowsFolder() + "/OlvaneWall.bmp"));
    QCOMPARE(wall.size(), QSize(40, 80));
}

// A click on the picture or the window closes nothing; zoomed in, a drag moves the
// picture.
void tst_frmView::clickDoesNothingAndADragMovesTheZoomedPicture()
{
    testing::Sandbox box;
    Viewing v(box, 1);
    // Mouse events on a scroll area go to its viewport, so the clicks and the drag are sent there
    // and not to the view itself.
    QWidget *viewport = testing::control<photoviewer::PhotoView>(v.viewer.get(), "XpressView")->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton);
    QTest::mouseClick(v.viewer.get(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QVERIFY(v.viewer->isVisible());
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(v.viewer.get(), Qt::Key_Plus);
    QCOMPARE(testing::control<QLabel>(v.viewer.get(), "lblZoom")->text(), QStringLiteral("400 %"));
    QScrollBar *across = testing::control<photoviewer::PhotoView>(v.viewer.get(), "XpressView")->horizontalScrollBar();
    // The scroll bar gets its range when the enlarged picture has been laid out, which may take a
    // turn of the event loop, so the test waits for it.
    QTRY_VERIFY(across->maximum() > 0);
    const int before = across->value();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(200, 100));
    QTest::mouseMove(viewport, QPoint(150, 100));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(150, 100));
    // The picture follows the mouse: 50 pixels to the left, from 200 to 150, move the view 50
    // pixels to the right.
    QCOMPARE(across->value(), before + 50);
    QVERIFY(v.viewer->isVisible());
}

// The keys picture viewers answer to, on the main keyboard and the number pad.
void tst_frmView::keysStepAndZoom_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("pad");
    QTest::addColumn<int>("row");   // after the key, from row 3
    QTest::addColumn<int>("step");  // the zoom step after it
    QTest::newRow("Right") << int(Qt::Key_Right) << false << 4 << 0;
    QTest::newRow("Space") << int(Qt::Key_Space) << false << 4 << 0;
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << false << 4 << 0;
    QTest::newRow("Left") << int(Qt::Key_Left) << false << 2 << 0;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << false << 2 << 0;
    QTest::newRow("Home") << int(Qt::Key_Home) << false << 1 << 0;
    QTest::newRow("End") << int(Qt::Key_End) << false << 6 << 0;
    QTest::newRow("+") << int(Qt::Key_Plus) << false << 3 << 1;
    QTest::newRow("pad +") << int(Qt::Key_Plus) << true << 3 << 1;
    // On many keyboards plus is the shifted equals key, so the key also works without Shift.
    QTest::newRow("=") << int(Qt::Key_Equal) << false << 3 << 1;
    QTest::newRow("-") << int(Qt::Key_Minus) << false << 3 << -1;
    // The 3 of the number pad doubles as Page Down, so with the keypad modifier it steps to the
    // next picture.
    QTest::newRow("pad 3") << int(Qt::Key_3) << true << 4 << 0;
}

void tst_frmView::keysStepAndZoom()
{
    QFETCH(int, key);
    QFETCH(bool, pad);
    QFETCH(int, row);
    QFETCH(int, step);
    testing::Sandbox box;
    Viewing v(box, 3);
    // The key goes to the picture, which may have the focus, and must have its effect in the
    // viewer, not scroll the view.
    QTest::keyClick(testing::control<photoviewer::PhotoView>(v.viewer.get(), "XpressView"), Qt::Key(key), pad ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(v.row(), row);
    // listed counts from 0 and the rows from 1, so row 4 is listed[3].
    QCOMPARE(testing::control<photoviewer::PhotoView>(v.viewer.get(), "XpressView")->fileName(), v.tree.root + "/" + v.tree.listed[row - 1]);
    QCOMPARE(testing::control<QSlider>(v.viewer.get(), "Slider1")->value(), step);
    // 0 shows the whole picture again.
    QTest::keyClick(testing::control<photoviewer::PhotoView>(v.viewer.get(), "XpressView"), Qt::Key_0);
    QCOMPARE(testing::control<QSlider>(v.viewer.get(), "Slider1")->value(), 0);
    QVERIFY(v.viewer->isVisible());
}

// Each button of the bottom row does what its tip says.
void tst_frmView::bottomRowDoesWhatItsTipsSay()
{
    testing::Sandbox box;
    Viewing v(box, 3);
    frmView &w = *v.viewer;
    const QString c = v.tree.root + "/c.bmp";
    QCOMPARE(testing::control<QPushButton>(&w, "dxColorBtn2")->toolTip(), QStringLiteral("E-Mail Creator"));
    testing::control<QPushButton>(&w, "dxColorBtn2")->click();
    QCOMPARE(box.mail.shown.size(), 1);
    QCOMPARE(box.mail.shown[0].attachments, QStringList{c});

    QCOMPARE(testing::control<QPushButton>(&w, "dxColorBtn1")->toolTip(), QStringLiteral("Set as Desktop Picture"));
    testing::control<QPushButton>(&w, "dxColorBtn1")->click();
    QCOMPARE(box.desktop.wallpapers.size(), 1);

    QCOMPARE(testing::control<QPushButton>(&w, "dxColorBtn4")->toolTip(), QStringLiteral("Flip"));
    // The picture is kept before the click, because the flip changes the one in the view.
    const QImage before = testing::control<photoviewer::PhotoView>(&w, "XpressView")->picture();
    testing::control<QPushButton>(&w, "dxColorBtn4")->click();
    QCOMPARE(testing::control<photoviewer::PhotoView>(&w, "XpressView")->picture().convertToFormat(QImage::Format_RGB32),
             before.mirrored(false, true).convertToFormat(QImage::Format_RGB32));

    // Edit Picture is there when there is an editor to open, and opens it on the picture.
    QVERIFY(!testing::control<QPushButton>(&w, "SSCommand4")->isVisible());
    QStringList edited;
    frmView withEditor(v.list.get(), v.browser.get());
    withEditor.setPictureEditor([&edited](const QString &path) { edited << path; });
    withEditor.show();
    QVERIFY(testing::control<QPushButton>(&withEditor, "SSCommand4")->isVisible());
    QCOMPARE(testing::control<QPushButton>(&withEditor, "SSCommand4")->toolTip(), QStringLiteral("Edit Picture "));
    testing::control<QPushButton>(&withEditor, "SSCommand4")->click();
    QCOMPARE(edited, QStringList{c});

    QCOMPARE(testing::control<QPushButton>(&w, "dxColorBtn3")->toolTip(), QStringLiteral("Print Picture"));
    // The print closes the viewer, so the flip not saved is asked about first: dropped.
    box.prompts.answers << platform::Prompts::Answer::No;
    QString printed;
    // The print dialog is modal, so the call that reads its picture and closes it is queued before
    // the click.
    QTimer::singleShot(0, [&printed] {
        if (auto *print = qobject_cast<photoprint::frmSinglePicture *>(QApplication::activeModalWidget())) {
            printed = print->photoPath();
            print->reject();
        }
    });
    testing::control<QPushButton>(&w, "dxColorBtn3")->click();
    QCOMPARE(printed, c);
    // One message in all: the mail, the wallpaper and the flip itself asked nothing, and printing
    // asked about the flip once.
    QCOMPARE(box.prompts.messages().size(), 1);
}

// A picture that cannot be read says why in the view; its name is in the title.
void tst_frmView::unreadablePictureSaysWhy()
{
    testing::Sandbox box;
    Viewing v(box, 5);  // e broken.jpg
    QCOMPARE(v.shown(), QStringLiteral("e broken.jpg"));
    // Even without a picture the viewer stays on the file: its name is known, while the image is
    // null and a label takes its place.
    QVERIFY(testing::control<photoviewer::PhotoView>(v.viewer.get(), "XpressView")->picture().isNull());
    const auto *text = testing::control<photoviewer::PhotoView>(v.viewer.get(), "XpressView")->findChild<QLabel *>("picture");
    QVERIFY(text && text->text().contains("e broken.jpg"));
    QCOMPARE(v.viewer->windowTitle(), QStringLiteral("e broken.jpg - Olvane Photos"));
    testing::control<QPushButton>(v.viewer.get(), "CmdNext")->click();
    // The transition is ended first, so that the title is read with the next picture settled.
    testing::control<photoviewer::Transition>(v.viewer.get(), "SSTransition1")->finish();
    QCOMPARE(v.viewer->windowTitle(), QStringLiteral("f turned.jpg - Olvane Photos"));
}

// Each way to another picture or out of the window, with the picture flipped: the
// question comes first; Stay keeps the flipped picture where it is, Discard goes on and
// leaves the file as it was.
void tst_frmView::everyWayOutAsksAboutAChange_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("row");  // after Discard, from row 3; 0: the viewer closed
    QTest::newRow("Next") << "next" << 4;
    QTest::newRow("Previous") << "previous" << 2;
    QTest::newRow("Page Down") << "key:PageDown" << 4;
    QTest::newRow("Left") << "key:Left" << 2;
    QTest::newRow("Home") << "key:Home" << 1;
    QTest::newRow("End") << "key:End" << 6;
    QTest::newRow("pad 3") << "pad:3" << 4;
    QTest::newRow("slide show's Start") << "tool:Start" << 4;
    QTest::newRow("Esc") << "key:Escape" << 0;
    QTest::newRow("Enter on the picture") << "key:Return" << 0;
    QTest::newRow("Exit") << "exit" << 0;
    QTest::newRow("close box") << "close" << 0;
    QTest::newRow("Print Single") << "tool:ID_Print" << 0;
}

void tst_frmView::everyWayOutAsksAboutAChange()
{
    QFETCH(QString, way);
    QFETCH(int, row);
    testing::Sandbox box;
    Viewing v(box, 3);  // c.bmp
    // The ways through the toolbar use real clicks, which need the whole tool row in sight.
    v.widen();
    // The original is read from the disk before the flip, to compare the file with it at the end.
    const QImage original = stored(v.path("c.bmp"));
    const QImage flipped = original.mirrored(false, true);
    v.clickTool("ID_Flip");
    QCOMPARE(v.picture(), flipped);
    // The way is taken twice, first with Stay and then with Discard, so it is kept in one place.
    // The second round also shows that Stay left the change in force, as the question comes again.
    const auto takeTheWay = [&] {
        if (way == "next") {
            QTest::mouseClick(testing::control<QPushButton>(v.viewer.get(), "CmdNext"), Qt::LeftButton);
        } else if (way == "previous") {
            QTest::mouseClick(testing::control<QPushButton>(v.viewer.get(), "CmdPrev"), Qt::LeftButton);
        } else if (way == "exit") {
            QTest::mouseClick(testing::control<QPushButton>(v.viewer.get(), "ssclose"), Qt::LeftButton);
        } else if (way == "close") {
            v.viewer->close();
        } else if (way.startsWith("tool:")) {
            // The print layouts open once the viewer has gone.
            QTimer::singleShot(0, [] {
                // Where no print dialog opens, as with Start or after Stay, the cast gives null
                // and nothing happens.
                if (auto *print = qobject_cast<photoprint::frmSinglePicture *>(QApplication::activeModalWidget()))
                    print->reject();
            });
            // The first five characters are the prefix "tool:"; the rest is the tool's id.
            v.clickTool(qPrintable(way.mid(5)));
        } else {
            // The part after the colon is the key's name, so "pad:3" gives "3"; the part before it
            // decides whether the keypad modifier is added.
            static const QHash<QString, Qt::Key> keys{
                {"PageDown", Qt::Key_PageDown}, {"Left", Qt::Key_Left},     {"Home", Qt::Key_Home},
                {"End", Qt::Key_End},           {"3", Qt::Key_3},           {"Escape", Qt::Key_Escape},
                {"Return", Qt::Key_Return}};
            QTest::keyClick(testing::control<photoviewer::PhotoView>(v.viewer.get(), "XpressView"), keys.value(way.section(':', 1)),
                            way.startsWith("pad:") ? Qt::KeypadModifier : Qt::NoModifier);
        }
    };

    box.prompts.answers << platform::Prompts::Answer::Cancel;  // Stay
    takeTheWay();
    // The question must come exactly once for each way, including those that pass through several
    // steps, such as printing, which closes the viewer as well.
    QCOMPARE(box.prompts.messages().size(), 1);
    const auto buttons = box.prompts.asked[0].buttons;
    QCOMPARE(buttons, platform::Prompts::Buttons::SaveDiscardCancel);
    QVERIFY(v.viewer->isVisible());
    QCOMPARE(v.row(), 3);
    QCOMPARE(v.shown(), QStringLiteral("c.bmp"));
    QCOMPARE(v.picture(), flipped);
    // For the Start button this shows that Stay also keeps the show from starting.
    QVERIFY(!testing::control<QTimer>(v.viewer.get(), "Timer1")->isActive());

    box.prompts.answers << platform::Prompts::Answer::No;  // Discard
    takeTheWay();
    QCOMPARE(box.prompts.messages().size(), 2);
    if (row == 0) {
        QVERIFY(!v.viewer->isVisible());
    } else {
        QVERIFY(v.viewer->isVisible());
        testing::control<photoviewer::Transition>(v.viewer.get(), "SSTransition1")->finish();
        QCOMPARE(v.row(), row);
        QCOMPARE(v.shown(), v.tree.listed[row - 1]);
    }
    // Discard drops the change from the view alone; the file still holds the picture as it was.
    QCOMPARE(stored(v.path("c.bmp")), original);
}

// Flipped, then Next: what each answer does to the picture shown and to its file.
void tst_frmView::answersToTheQuestion_data()
{
    QTest::addColumn<QList<platform::Prompts::Answer>>("answers");
    QTest::addColumn<int>("dialog");  // the Save As dialog: 0 none, 1 saved, -1 cancelled
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("fileFlipped");
    QTest::addColumn<bool>("shownFlipped");
    using A = platform::Prompts::Answer;
    // Save: the dialog proposes the picture's own name and folder; the file is replaced
    // once its own question says so.
    QTest::newRow("Save") << QList<A>{A::Yes, A::Yes} << 1 << 4 << true << false;
    QTest::newRow("Save, the dialog cancelled") << QList<A>{A::Yes} << -1 << 3 << false << true;
    // Refusing to replace the file leaves the Save As dialog open, and onSaveAs() then rejects it.
    // Nothing was saved, so the viewer must stay and keep the change.
    QTest::newRow("Save, the replacing refused") << QList<A>{A::Yes, A::No} << 1 << 3 << false << true;
    QTest::newRow("Discard") << QList<A>{A::No} << 0 << 4 << false << false;
    QTest::newRow("Stay") << QList<A>{A::Cancel} << 0 << 3 << false << true;
}

void tst_frmView::answersToTheQuestion()
{
    QFETCH(QList<platform::Prompts::Answer>, answers);
    QFETCH(int, dialog);
    QFETCH(int, row);
    QFETCH(bool, fileFlipped);
    QFETCH(bool, shownFlipped);
    testing::Sandbox box;
    Viewing v(box, 3);
    const QImage original = stored(v.path("c.bmp"));
    const QImage flipped = original.mirrored(false, true);
    v.clickTool("ID_Flip");
    // The answers are queued before the click, because the question and the dialog both come up
    // while the click is being handled.
    for (const auto a : answers)
        box.prompts.answers << a;
    QString proposed;
    if (dialog != 0)
        onSaveAs(dialog > 0, &proposed);
    QTest::mouseClick(testing::control<QPushButton>(v.viewer.get(), "CmdNext"), Qt::LeftButton);
    testing::control<photoviewer::Transition>(v.viewer.get(), "SSTransition1")->finish();
    // Every answer was asked for: the question, and the replacing where the dialog saved.
    QCOMPARE(box.prompts.messages().size(), answers.size());
    if (dialog != 0)
        QCOMPARE(proposed, QStringLiteral("c"));
    QCOMPARE(v.row(), row);
    QCOMPARE(stored(v.path("c.bmp")), fileFlipped ? flipped : original);
    // The dialog proposes the name without its extension and adds the extension itself. Adding it
    // to a full name would give c.bmp.bmp.
    QVERIFY(!QFileInfo::exists(v.tree.root + "/c.bmp.bmp"));
    if (row == 3) {
        QCOMPARE(v.picture(), shownFlipped ? flipped : original);
        return;
    }
    // Back at the picture: it is what the file holds, and nothing more is asked.
    const qsizetype asked = box.prompts.messages().size();
    QTest::mouseClick(testing::control<QPushButton>(v.viewer.get(), "CmdPrev"), Qt::LeftButton);
    testing::control<photoviewer::Transition>(v.viewer.get(), "SSTransition1")->finish();
    QCOMPARE(v.shown(), QStringLiteral("c.bmp"));
    // Coming back loads the file again: flipped after Save, as before after Discard. A flipped
    // picture after Discard would mean that the dropped change had been kept somewhere.
    QCOMPARE(v.picture(), fileFlipped ? flipped : original);
    QCOMPARE(box.prompts.messages().size(), asked);
}

// Each command that changes the picture shown counts, and Save writes the picture as it
// is shown.
void tst_frmView::everyChangeIsSavedAsShown_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("Flip Vertical") << "tool:ID_Flip";
    QTest::newRow("Flip Horizontal") << "tool:ID_FlipHorizontal";
    QTest::newRow("Flip 90") << "tool:ID_Flip90";
    QTest::newRow("Flip") << "tool:Flip90";
    // Brightness is changed by buttons on the window, not by tools, so these rows give the
    // button's name without a prefix.
    QTest::newRow("brighter") << "UpDown2Up";
    QTest::newRow("darker") << "UpDown2Down";
    QTest::newRow("the bottom row's Flip") << "dxColorBtn4";
}

void tst_frmView::everyChangeIsSavedAsShown()
{
    QFETCH(QString, control);
    testing::Sandbox box;
    Viewing v(box, 3);
    const QImage original = stored(v.path("c.bmp"));
    if (control.startsWith("tool:"))
        v.clickTool(qPrintable(control.mid(5)));
    else
        QTest::mouseClick(v.viewer->findChild<QAbstractButton *>(control), Qt::LeftButton);
    const QImage changed = v.picture();
    // This makes sure that the command had a visible effect; without it the comparison at the end
    // would pass for a command that does nothing.
    QVERIFY(changed != original);
    // The first answer is for saving the change, the second for replacing the file.
    box.prompts.answers << platform::Prompts::Answer::Yes << platform::Prompts::Answer::Yes;
    onSaveAs(true);
    QTest::mouseClick(testing::control<QPushButton>(v.viewer.get(), "CmdNext"), Qt::LeftButton);
    QCOMPARE(v.row(), 4);
    // The pixels can be compared exactly because c.bmp is stored without loss; a JPEG would come
    // back slightly different.
    QCOMPARE(stored(v.path("c.bmp")), changed);
}

// Nothing to lose, nothing asked: the zoom is no change, a Save As stores the change, and
// at the last picture Next goes nowhere.
void tst_frmView::asksOnlyWhileAChangeIsUnsaved()
{
    testing::Sandbox box;
    Viewing v(box, 2);  // B.JPG
    // The zoom changes the view and not the picture, so the step to row 3 must pass without a
    // question.
    QTest::keyClick(testing::control<photoviewer::PhotoView>(v.viewer.get(), "XpressView"), Qt::Key_Plus);
    QTest::mouseClick(testing::control<QPushButton>(v.viewer.get(), "CmdNext"), Qt::LeftButton);
    QCOMPARE(v.row(), 3);
    QVERIFY(box.prompts.messages().isEmpty());

    v.clickTool("ID_Flip90");
    box.prompts.answers << platform::Prompts::Answer::Cancel;
    // The turned picture brings the question, and Stay keeps it in the view for the Save As below.
    QTest::mouseClick(testing::control<QPushButton>(v.viewer.get(), "CmdNext"), Qt::LeftButton);
    QCOMPARE(box.prompts.messages().size(), 1);
    QCOMPARE(v.row(), 3);

    const QString out = box.driveC() + "/out";
    QDir().mkpath(out);
    // The name proposed is left alone and only the folder is changed, so the copy is out/c.bmp and
    // the original is not replaced.
    v.pickFromMenu("SaveM", "ID_SaveAs", [out] {
        auto *d = qobject_cast<imaging::frmSaveAs *>(QApplication::activeModalWidget());
        QVERIFY(d);
        testing::control<ui::BrowseFolder>(d, "BrowseFolder1")->setText(out);
        QTest::mouseClick(testing::control<QPushButton>(d, "cmdConvert"), Qt::LeftButton);
    });
    QCOMPARE(stored(out + "/c.bmp").size(), QSize(10, 1000));
    // A copy in another folder is enough to count the change as saved: the step goes through and
    // the number of messages stays at 1.
    QTest::mouseClick(testing::control<QPushButton>(v.viewer.get(), "CmdNext"), Qt::LeftButton);
    QCOMPARE(v.row(), 4);
    QCOMPARE(box.prompts.messages().size(), 1);

    QTest::keyClick(testing::control<photoviewer::PhotoView>(v.viewer.get(), "XpressView"), Qt::Key_End);
    v.clickTool("ID_Flip");
    const QImage flipped = v.picture();
    // At the last picture Next leaves the flipped picture in place, so there is nothing to ask
    // about. It still turns the show backwards, as it does without a change.
    QTest::mouseClick(testing::control<QPushButton>(v.viewer.get(), "CmdNext"), Qt::LeftButton);
    QCOMPARE(v.row(), 6);
    QCOMPARE(v.picture(), flipped);
    QCOMPARE(box.prompts.messages().size(), 1);
    QVERIFY(frmView::slidesBackward());
}

// A tick of the show that meets a changed picture asks; Stay pauses the show there, so
// that the next tick does not ask again, and the next start asks once more.
void tst_frmView::slideShowPausesOnAChangedPicture()
{
    testing::Sandbox box;
    Viewing v(box, 1);
    v.widen();
    const QImage b = stored(v.path("B.JPG"));
    ui::ToolBars &t = *testing::control<ui::ToolBars>(v.viewer.get(), "SSActiveToolBars1");
    // Start makes the first step at once, from row 1 to B.JPG in row 2.
    v.clickTool("Start");
    QCOMPARE(v.row(), 2);
    QVERIFY(testing::control<QTimer>(v.viewer.get(), "Timer1")->isActive());
    // The flip is made on a settled picture, so the transition is ended first.
    testing::control<photoviewer::Transition>(v.viewer.get(), "SSTransition1")->finish();
    v.clickTool("ID_FlipHorizontal");
    const QImage mirrored = v.picture();

    box.prompts.answers << platform::Prompts::Answer::Cancel;
    // QTimer's timeout is a private signal that cannot be emitted from outside, so it is sent by
    // name. Unlike a direct call of Timer1_Timer(), this goes through the viewer's own connection
    // to the timer.
    QMetaObject::invokeMethod(testing::control<QTimer>(v.viewer.get(), "Timer1"), "timeout");  // the show's clock
    QCOMPARE(box.prompts.messages().size(), 1);
    QCOMPARE(v.row(), 2);
    QCOMPARE(v.picture(), mirrored);
    // After Stay the show stands as it does after Pause: the timer is off, Start can be used and
    // Stop cannot.
    QVERIFY(!testing::control<QTimer>(v.viewer.get(), "Timer1")->isActive());
    QVERIFY(t.tool("Start")->isEnabled());
    QVERIFY(!t.tool("Stop")->isEnabled());

    box.prompts.answers << platform::Prompts::Answer::No;
    // The change is still there, so the start asks again. Discard lets its first step through, to
    // row 3, and the show runs on.
    v.clickTool("Start");
    QCOMPARE(box.prompts.messages().size(), 2);
    QCOMPARE(v.row(), 3);
    QVERIFY(testing::control<QTimer>(v.viewer.get(), "Timer1")->isActive());
    QCOMPARE(stored(v.path("B.JPG")), b);
}

// A renamed picture is the same picture: the change stays on it, still to be saved,
// now under the new name.
void tst_frmView::renameKeepsTheChange()
{
    testing::Sandbox box;
    Viewing v(box, 3);
    const QImage original = stored(v.path("c.bmp"));
    v.clickTool("ID_Flip");
    v.pickFromMenu("File", "ID_Rename", [] {
        auto *prompt = qobject_cast<ui::frmInput *>(QApplication::activeModalWidget());
        QVERIFY(prompt);
        // The name typed has no extension, so c.bmp becomes b.bmp, which does not collide with the
        // B.JPG in the same folder.
        testing::control<QLineEdit>(prompt, "Text1")->setText("b");
        QTest::mouseClick(testing::control<QPushButton>(prompt, "SSCommand2"), Qt::LeftButton);
    });
    QVERIFY(QFileInfo::exists(v.path("b.bmp")));
    QCOMPARE(v.shown(), QStringLiteral("b.bmp"));
    // The renamed file still holds the picture unflipped, so the viewer must not load it again
    // when its name changes.
    QCOMPARE(v.picture(), original.mirrored(false, true));

    box.prompts.answers << platform::Prompts::Answer::Yes << platform::Prompts::Answer::Yes;
    QString proposed;
    // This is prepared after the rename, because the queued call must meet the Save As dialog and
    // not the prompt for the name.
    onSaveAs(true, &proposed);
    QTest::mouseClick(testing::control<QPushButton>(v.viewer.get(), "CmdNext"), Qt::LeftButton);
    QCOMPARE(proposed, QStringLiteral("b"));
    // The renamed picture kept its row, 3, although its name now starts with another letter, so
    // Next leads to row 4.
    QCOMPARE(v.row(), 4);
    // The change is written to the new name. A viewer that still held the old one would have
    // proposed c and created that file again.
    QCOMPARE(stored(v.path("b.bmp")), original.mirrored(false, true));
}

// The tests open real windows, so the application object that QTEST_MAIN creates must be there
// before the first of them runs.
QTEST_MAIN(tst_frmView)
#include "tst_frmView.moc"
