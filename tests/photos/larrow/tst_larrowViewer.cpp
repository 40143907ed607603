// The Larrow program's window: the picture from the command line, the open button and
// its folder list, stepping to both ends and the slide show's bounce, the keys, zoom,
// the picture menu's commands, the bottom row, the slide-show panel and the
// properties window; a flipped picture asked about before the window's own ways drop it.
#include "photos/browserFixture.h"
#include "photos/photoTree.h"
#include "testutils.h"

#include "common/photoprint/frmSinglePicture.h"
#include "common/photoviewer/FrmProperty.h"
#include "common/photoviewer/PhotoView.h"
#include "common/photoviewer/Transition.h"
#include "common/photoviewer/frmView.h"
#include "common/photoviewer/photoModule.h"
#include "common/ui/ToolBars.h"
#include "photos/larrow/FolderList.h"
#include "photos/larrow/larrowViewer.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <memory>

using photoviewer::frmView;
using testing::answerPrompt;

namespace {

// A folder as a camera and a download leave it: JPEG, bitmap and GIF files, one with a
// capital extension, a PNG, a read-only picture; beside it a folder
// with a point in its name, a folder of one picture and a picture without extension.
struct Pictures {
    QString folder;
    QString dotted;  // "My.Pics"
    QString single;  // a folder of one picture
    QString plain;   // "pic", no extension
    // Full paths in the order the grid must show them, by name without regard to case: B.JPG
    // stands between a.jpg and c.bmp. The index starts at 0 and the grid's rows at 1, so listed[2]
    // is row 3.
    QStringList listed;

    explicit Pictures(const QString &base)
    {
        folder = base + "/Holiday 2004";
        dotted = base + "/My.Pics";
        single = base + "/Single";
        using testing::testPicture;
        using testing::writePicture;
        writePicture(folder + "/a.jpg", testPicture(1600, 1200, Qt::blue), imaging::SaveType::JPG);
        writePicture(folder + "/B.JPG", testPicture(1024, 768, Qt::red), imaging::SaveType::JPG);
        writePicture(folder + "/c.bmp", testPicture(64, 48, Qt::green), imaging::SaveType::BMP);
        // Taller than wide, unlike the other pictures in the folder but the square one, so that
        // swapped sides would show in copyImage().
        writePicture(folder + "/d.gif", testPicture(30, 60, Qt::yellow), imaging::SaveType::GIF);
        writePicture(folder + "/e.png", testPicture(40, 30, Qt::gray), imaging::SaveType::PNG);
        writePicture(folder + "/f locked.jpg", testPicture(50, 50, Qt::cyan), imaging::SaveType::JPG);
        // The permissions are narrowed after writing, since the file could not be written
        // otherwise. The folder stays writable, and on Linux that is what decides whether a file
        // can be moved out of it.
        QFile::setPermissions(folder + "/f locked.jpg", QFile::ReadOwner | QFile::ReadGroup);
        writePicture(dotted + "/p.jpg", testPicture(80, 60, Qt::magenta), imaging::SaveType::JPG);
        writePicture(single + "/only.jpg", testPicture(80, 60, Qt::darkBlue), imaging::SaveType::JPG);
        plain = single + "/pic";
        // Written as a bitmap under a name that does not say so. The missing extension also keeps
        // it out of the folder's list, where only.jpg is expected alone.
        writePicture(plain, testPicture(20, 20, Qt::darkRed), imaging::SaveType::BMP);
        for (const char *name : {"a.jpg", "B.JPG", "c.bmp", "d.gif", "e.png", "f locked.jpg"})
            listed << folder + "/" + name;
    }
};

// The Larrow window as the program makes it, shown on a command line.
struct Larrow {
    // The window has to stay declared before the list, because the constructor looks the list up
    // in it. The list is a child of the window and goes away with it, so it is not owned here.
    std::unique_ptr<frmView> window;
    photos::FolderList *list;

    // Shows the window without waiting for the picture. A test that compares pixels or a label
    // that depends on the picture's size calls settle() first.
    explicit Larrow(const QStringList &arguments)
        : window(photos::openViewer(arguments))
        , list(window->findChild<photos::FolderList *>())
    {
        window->show();
    }

    // The path changes at once when a picture is chosen, while its pixels may still be decoding; a
    // match here does not mean that the picture can be seen.
    QString shown() const { return window->picturePath(); }
    // Waits until the picture named has been decoded.
    void settle() const { QTRY_VERIFY(!testing::control<photoviewer::PhotoView>(window.get(), "XpressView")->loading()); }
    // Row 0 is the header, so 0 means that no listed picture is current.
    int row() const { return testing::control<ui::FlexGrid>(window.get(), "Grid1")->Row(); }
    QStringList rows() const { return testing::gridColumn(testing::control<ui::FlexGrid>(window.get(), "Grid1"), QStringLiteral("FullName")); }
    // Chooses a picture with the open button.
    void open(testing::Sandbox &box, const QString &picture)
    {
        // The answer is queued before the click because the click asks for the file before it
        // returns.
        box.prompts.texts.enqueue(picture);
        testing::control<QPushButton>(window.get(), "CmdOpen")->click();
    }
    void menu(const char *id) { testing::control<ui::ToolBars>(window.get(), "SSActiveToolBars1")->clickTool(QString::fromLatin1(id)); }
};

// Runs f on the modal window of type T that the next command opens, then closes it.
template <typename T>
void onModal(const std::function<void(T *)> &f, bool *seen)
{
    // The command blocks in the modal window's own event loop, so this has to be set up before the
    // command. The zero timer fires once that loop runs. f is copied into the timer, but seen is a
    // pointer and must live until the command returns.
    QTimer::singleShot(0, [f, seen] {
        auto *w = qobject_cast<T *>(QApplication::activeModalWidget());
        *seen = w != nullptr;
        // If another window or none is modal, f does not run and seen stays false, which the
        // callers check after the command.
        if (!w)
            return;
        f(w);
        // Ends the modal loop; without it the command under test would not return.
        w->reject();
    });
}

}  // namespace

// Each test makes its own sandbox, pictures and window. A slot ending in _data fills the table for
// the slot of the same name, which then runs once for each row, with init() before each run.
class tst_larrowViewer : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The slide direction and the opened path live outside the window and outlast it. Without
        // this reset a test that ends running backwards, such as
        // stepBeforeOpenListsTheShownPicturesFolder(), would turn the slide show of the next one.
        frmView::forgetSlideDirection();
        photos::ViewerPicturePath.clear();
    }
    void startsOnTheCommandLinePicture_data();
    void startsOnTheCommandLinePicture();
    void openListsThePicturesFolderByName();
    void openedPictureInNoRowLeavesTheHeaderCurrent();
    void cancelledOpenChangesNothing();
    void stepsStopAtBothEnds();
    void singlePictureOnlyTurnsTheDirection();
    void stepBeforeOpenListsTheShownPicturesFolder();
    void slideShowBouncesBetweenTheEnds();
    void keys_data();
    void keys();
    void zoomCommands_data();
    void zoomCommands();
    void fittedPictureIsLabelledFit();
    void smallScreenKeepsTheButtonsOnIt();
    void menuEntriesInOrder();
    void escapeClosesOnlyTheOpenMenu();
    void deletePicture_data();
    void deletePicture();
    void failedDeleteSaysSoAndKeepsTheRow();
    void rename_data();
    void rename();
    void renameRefusals_data();
    void renameRefusals();
    void refreshShowsTheFileAgain();
    void copyImage();
    void properties_data();
    void properties();
    void bottomRow();
    void printSingleKeepsTheWindow();
    void slideShowPanel();
    void showsAtOnceAndStepsWhileDecoding();
    void waysOutAskAboutAChange_data();
    void waysOutAskAboutAChange();
};

void tst_larrowViewer::startsOnTheCommandLinePicture_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("shown");  // below the folder; "" none
    // The sandbox folder is known only once the test runs, so <f> holds its place in the table and
    // is replaced there.
    QTest::newRow("plain") << QStringList{"<f>/a.jpg"} << "a.jpg";
    QTest::newRow("split at a blank") << QStringList{"<f>/f", "locked.jpg"} << "f locked.jpg";
    QTest::newRow("quoted") << QStringList{"\"<f>/B.JPG\""} << "B.JPG";
    QTest::newRow("empty") << QStringList{} << "";
    QTest::newRow("no such file") << QStringList{"<f>/gone.jpg"} << "";
}

void tst_larrowViewer::startsOnTheCommandLinePicture()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, shown);
    testing::Sandbox box;
    const Pictures p(box.driveC());
    for (QString &a : arguments)
        a.replace("<f>", p.folder);
    Larrow l(arguments);
    // With no picture expected the view itself is checked for being empty; otherwise the path is
    // enough, as it is set before decoding ends.
    if (shown.isEmpty())
        QVERIFY(testing::control<photoviewer::PhotoView>(l.window.get(), "XpressView")->picture().isNull());
    else
        QCOMPARE(l.shown(), p.folder + "/" + shown);
    // Slider step 0 is the fitted view.
    QCOMPARE(testing::control<QSlider>(l.window.get(), "Slider1")->value(), 0);
    QCOMPARE(testing::control<QLabel>(l.window.get(), "lblZoom")->text(), QStringLiteral("100 %"));
    // The resting effect; slideShowBouncesBetweenTheEnds() expects the same number again after the
    // show stops.
    QCOMPARE(l.window->transitionEffect(), 32);
    // The tag tells whether the show runs: it is "1" at rest, and slideShowPanel() finds it back
    // at "1" after a stop.
    QCOMPARE(testing::control<QPushButton>(l.window.get(), "cmdAuto")->property("tag").toString(), QStringLiteral("1"));
    // The casts give the braced list one element type; pointers to different widget classes would
    // not be deduced to a common one.
    for (QWidget *w : {static_cast<QWidget *>(testing::control<QPushButton>(l.window.get(), "CmdOpen")), static_cast<QWidget *>(testing::control<QPushButton>(l.window.get(), "SSCommand5")),
                       static_cast<QWidget *>(testing::control<QSlider>(l.window.get(), "Slider1")), static_cast<QWidget *>(testing::control<QLabel>(l.window.get(), "lblZoom"))})
        QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
    // The grid stays hidden although it holds the list that the steps walk through. The panel and
    // its buttons wait for the slide show.
    for (QWidget *w : {static_cast<QWidget *>(testing::control<QPushButton>(l.window.get(), "cmdAuto")), static_cast<QWidget *>(testing::control<QPushButton>(l.window.get(), "CmdHide")),
                       static_cast<QWidget *>(testing::control<QFrame>(l.window.get(), "SSFrame1")), static_cast<QWidget *>(testing::control<ui::FlexGrid>(l.window.get(), "Grid1"))})
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    // The list waits for the open button or the first step.
    QVERIFY(!l.list->listed());
    // The window writes no file association of its own accord.
    QVERIFY(box.associations.verbs.isEmpty());
    // A missing file or an empty command line starts an empty window without any message.
    QVERIFY(box.prompts.asked.isEmpty());
}

void tst_larrowViewer::openListsThePicturesFolderByName()
{
    testing::Sandbox box;
    const Pictures p(box.driveC());
    Larrow l({p.dotted + "/p.jpg"});
    // Moves the slider from 0 to 1, so that a zoom kept after opening can be told from one reset.
    l.window->zoomIn();
    l.open(box, p.folder + "/c.bmp");
    QCOMPARE(box.prompts.asked.last().kind, QStringLiteral("open"));
    // The dialog starts in the folder of the picture shown at the time, not of the one chosen. The
    // point in "My.Pics" must not be taken for the start of an extension.
    QCOMPARE(box.prompts.asked.last().folder, p.dotted);
    QCOMPARE(l.shown(), p.folder + "/c.bmp");
    QCOMPARE(photos::ViewerPicturePath, p.folder + "/c.bmp");
    QCOMPARE(l.rows(), p.listed);
    QCOMPARE(l.row(), 3);
    // Opening keeps the zoom.
    QCOMPARE(testing::control<QSlider>(l.window.get(), "Slider1")->value(), 1);
    // Each use lists anew.
    l.open(box, p.single + "/only.jpg");
    // The new folder's single row replaces the six from before and is not added to them.
    QCOMPARE(l.rows(), QStringList{p.single + "/only.jpg"});
    QCOMPARE(l.row(), 1);
}

void tst_larrowViewer::openedPictureInNoRowLeavesTheHeaderCurrent()
{
    testing::Sandbox box;
    const Pictures p(box.driveC());
    Larrow l({});
    // A picture under a name of no picture type.
    const QString unlisted = p.folder + "/g.picture";
    // The contents are a sound JPEG, so the picture can be decoded although its name keeps it out
    // of the list.
    testing::writePicture(unlisted, testing::testPicture(20, 20, Qt::red), imaging::SaveType::JPG);
    l.open(box, unlisted);
    QCOMPARE(l.shown(), unlisted);
    QTRY_VERIFY(!testing::control<photoviewer::PhotoView>(l.window.get(), "XpressView")->picture().isNull());
    QCOMPARE(l.rows(), p.listed);
    QCOMPARE(l.row(), 0);
    // The next step shows the first listed picture.
    testing::control<QPushButton>(l.window.get(), "CmdNext")->click();
    // Next adds one to the current row, so from the header at 0 it arrives at row 1.
    QCOMPARE(l.row(), 1);
    QCOMPARE(l.shown(), p.listed[0]);
}

void tst_larrowViewer::cancelledOpenChangesNothing()
{
    testing::Sandbox box;
    const Pictures p(box.driveC());
    Larrow l({p.folder + "/B.JPG"});
    l.open(box, p.folder + "/a.jpg");
    // An empty optional stands for the dialog being cancelled, as distinct from an empty text.
    box.prompts.texts.enqueue(std::nullopt);
    testing::control<QPushButton>(l.window.get(), "CmdOpen")->click();
    QCOMPARE(l.shown(), p.folder + "/a.jpg");
    QCOMPARE(l.rows(), p.listed);
    // Row 1 belongs to a.jpg, the picture opened before; neither the path nor the list may move
    // when the dialog is cancelled.
    QCOMPARE(l.row(), 1);
}

void tst_larrowViewer::stepsStopAtBothEnds()
{
    testing::Sandbox box;
    const Pictures p(box.driveC());
    Larrow l({});
    // Index 4 is row 5, one before the last, so the first Next still moves and the second meets
    // the end.
    l.open(box, p.listed[4]);
    testing::control<QPushButton>(l.window.get(), "CmdNext")->click();
    QCOMPARE(l.row(), 6);
    QCOMPARE(l.shown(), p.listed[5]);
    // The length of the transition tells the direction of the last step: 1200 forwards here, 800
    // backwards below.
    QCOMPARE(testing::control<photoviewer::Transition>(l.window.get(), "SSTransition1")->lastDuration(), 1200);
    QVERIFY(!frmView::slidesBackward());
    // At the last picture Next does not move and turns the show backwards.
    testing::control<QPushButton>(l.window.get(), "CmdNext")->click();
    QCOMPARE(l.row(), 6);
    QCOMPARE(l.shown(), p.listed[5]);
    QVERIFY(frmView::slidesBackward());
    l.open(box, p.listed[1]);
    testing::control<QPushButton>(l.window.get(), "CmdPrev")->click();
    // Index 1 is row 2, so Prev has one row to go before it reaches the start.
    QCOMPARE(l.row(), 1);
    QCOMPARE(l.shown(), p.listed[0]);
    QCOMPARE(testing::control<photoviewer::Transition>(l.window.get(), "SSTransition1")->lastDuration(), 800);
    // Still backwards from the end reached earlier: a step that moves leaves the direction alone,
    // and so does opening another picture. Only a step refused at an end turns it.
    QVERIFY(frmView::slidesBackward());
    testing::control<QPushButton>(l.window.get(), "CmdPrev")->click();
    QCOMPARE(l.row(), 1);
    QVERIFY(!frmView::slidesBackward());
}

void tst_larrowViewer::singlePictureOnlyTurnsTheDirection()
{
    testing::Sandbox box;
    const Pictures p(box.driveC());
    Larrow l({});
    l.open(box, p.single + "/only.jpg");
    // The one row is first and last at once, so each button meets its end straight away.
    testing::control<QPushButton>(l.window.get(), "CmdNext")->click();
    QVERIFY(frmView::slidesBackward());
    testing::control<QPushButton>(l.window.get(), "CmdPrev")->click();
    QVERIFY(!frmView::slidesBackward());
    QCOMPARE(l.row(), 1);
    // A refused step must not animate either, since the picture does not change.
    QVERIFY(!testing::control<photoviewer::Transition>(l.window.get(), "SSTransition1")->isRunning());
}

void tst_larrowViewer::stepBeforeOpenListsTheShownPicturesFolder()
{
    testing::Sandbox box;
    const Pictures p(box.driveC());
    Larrow l({p.listed[1]});
    // The first step has to fill the list before it can move: it finds B.JPG in row 2 and goes on
    // to c.bmp in row 3.
    QTest::keyClick(testing::control<photoviewer::PhotoView>(l.window.get(), "XpressView"), Qt::Key_PageDown);
    QVERIFY(l.list->listed());
    QCOMPARE(l.rows(), p.listed);
    QCOMPARE(l.shown(), p.listed[2]);
    // The open button was not used.
    QVERIFY(photos::ViewerPicturePath.isEmpty());
    // Without a picture shown there is no folder to list.
    Larrow empty({});
    // An empty list counts as its own end, so Next shows nothing and still turns the direction.
    testing::control<QPushButton>(empty.window.get(), "CmdNext")->click();
    QVERIFY(!empty.list->listed());
    QVERIFY(frmView::slidesBackward());
}

void tst_larrowViewer::slideShowBouncesBetweenTheEnds()
{
    testing::Sandbox box;
    const Pictures p(box.driveC());
    Larrow l({});
    l.open(box, p.listed[2]);
    l.window->cmdAuto_Click();  // the first step at once
    QVERIFY(testing::control<QTimer>(l.window.get(), "Timer1")->isActive());
    QCOMPARE(testing::control<QTimer>(l.window.get(), "Timer1")->interval(), 500);
    // Opened at row 3, the show has already moved on to row 4 when the recording starts.
    QList<int> rows{l.row()};
    for (int i = 0; i < 11; ++i) {
        // The tick is called directly, so the test does not wait half a second for each step.
        l.window->Timer1_Timer();
        rows << l.row();
    }
    // One starting row and eleven ticks. The 6 and the 1 appear twice because the tick that meets
    // an end only turns the direction, and the next one moves again: 5, 6, 6, 5 at the bottom and
    // 2, 1, 1, 2 at the top.
    QCOMPARE(rows, QList<int>({4, 5, 6, 6, 5, 4, 3, 2, 1, 1, 2, 3}));
    testing::control<QPushButton>(l.window.get(), "CmdStop")->click();
    QVERIFY(!testing::control<QTimer>(l.window.get(), "Timer1")->isActive());
    QCOMPARE(l.window->transitionEffect(), 32);
}

void tst_larrowViewer::keys_data()
{
    QTest::addColumn<int>("key");
    // Tells the keypad's keys from those of the main block, which send the same key code. The
    // digit 3 steps only from the keypad, whereas plus zooms from both.
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<int>("slider");   // before
    QTest::addColumn<int>("row");      // after, from row 3
    QTest::addColumn<int>("zoom");     // after
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << false << 0 << 4 << 0;
    QTest::newRow("keypad 3") << int(Qt::Key_3) << true << 0 << 4 << 0;
    QTest::newRow("3 of the row of digits") << int(Qt::Key_3) << false << 0 << 3 << 0;
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << false << 0 << 2 << 0;
    QTest::newRow("keypad 9") << int(Qt::Key_9) << true << 0 << 2 << 0;
    QTest::newRow("keypad plus") << int(Qt::Key_Plus) << true << 0 << 3 << 1;
    // Step 4 is the upper end of the slider and the key may not go past it; -3 is the lower end in
    // the same way.
    QTest::newRow("keypad plus at 400 %") << int(Qt::Key_Plus) << true << 4 << 3 << 4;
    QTest::newRow("plus of the main keys") << int(Qt::Key_Plus) << false << 0 << 3 << 1;
    QTest::newRow("Right") << int(Qt::Key_Right) << false << 0 << 4 << 0;
    QTest::newRow("Space") << int(Qt::Key_Space) << false << 0 << 4 << 0;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << false << 0 << 2 << 0;
    QTest::newRow("End") << int(Qt::Key_End) << false << 0 << 6 << 0;
    QTest::newRow("Home") << int(Qt::Key_Home) << false << 0 << 1 << 0;
    // The key 0 goes back to the fitted view from wherever the zoom stands, here from step 3.
    QTest::newRow("0 after zooming") << int(Qt::Key_0) << false << 3 << 3 << 0;
    QTest::newRow("keypad minus") << int(Qt::Key_Minus) << true << 0 << 3 << -1;
    QTest::newRow("keypad minus at 25 %") << int(Qt::Key_Minus) << true << -3 << 3 << -3;
    QTest::newRow("other key") << int(Qt::Key_A) << false << 0 << 3 << 0;
}

void tst_larrowViewer::keys()
{
    QFETCH(int, key);
    QFETCH(bool, keypad);
    QFETCH(int, slider);
    QFETCH(int, row);
    QFETCH(int, zoom);
    testing::Sandbox box;
    const Pictures p(box.driveC());
    Larrow l({});
    l.open(box, p.listed[2]);
    testing::control<QSlider>(l.window.get(), "Slider1")->setValue(slider);
    // Brings the window to the row's starting zoom before the key is pressed. The step is passed
    // through the slider, as the call takes no argument.
    l.window->ApplySliderZoom();
    // The window sees the key before the picture that has the focus.
    QTest::keyClick(testing::control<photoviewer::PhotoView>(l.window.get(), "XpressView"), Qt::Key(key), keypad ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(l.row(), row);
    QCOMPARE(testing::control<QSlider>(l.window.get(), "Slider1")->value(), zoom);
    // No key in the table may close the window; Escape is tried last because it does.
    QVERIFY(l.window->isVisible());
    QTest::keyClick(l.window.get(), Qt::Key_Escape);
    QVERIFY(!l.window->isVisible());
}

void tst_larrowViewer::zoomCommands_data()
{
    QTest::addColumn<QStringList>("ids");
    // The slider's step, where 0 is fitted, 1 is 100 %, 2 is 200 %, 4 is 400 %, -1 is 75 % and -3
    // is 25 %.
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("percent");
    QTest::newRow("zoom in") << QStringList{"ID_ZoomIn"} << 1 << "100 %";
    // Five clicks where four reach the end, so the last one shows that the zoom stops there.
    QTest::newRow("zoom in to the end") << QStringList(5, "ID_ZoomIn") << 4 << "400 %";
    QTest::newRow("zoom out") << QStringList{"ID_ZoomOut"} << -1 << "75 %";
    QTest::newRow("zoom out to the end") << QStringList(4, "ID_ZoomOut") << -3 << "25 %";
    // Goes back from step 2 to step 1: Actual Size sets the step and does not add to it.
    QTest::newRow("actual size") << QStringList{"ID_ZoomIn", "ID_ZoomIn", "ID_ActualSize"} << 1 << "100 %";
    QTest::newRow("actual size, then in") << QStringList{"ID_ActualSize", "ID_ZoomIn"} << 2 << "200 %";
    QTest::newRow("zoom to fit") << QStringList{"ID_ZoomOut", "ID_ZoomOut", "ID_ZoomToFit"} << 0 << "100 %";
}

void tst_larrowViewer::zoomCommands()
{
    QFETCH(QStringList, ids);
    QFETCH(int, step);
    QFETCH(QString, percent);
    testing::Sandbox box;
    const Pictures p(box.driveC());
    Larrow l({p.folder + "/a.jpg"});
    for (const QString &id : ids)
        testing::control<ui::ToolBars>(l.window.get(), "SSActiveToolBars1")->clickTool(id);
    QCOMPARE(testing::control<QSlider>(l.window.get(), "Slider1")->value(), step);
    QCOMPARE(testing::control<QLabel>(l.window.get(), "lblZoom")->text(), percent);
    // When fitted, the picture's widget takes up the whole viewing area, which has the size of the
    // transition widget.
    if (step == 0)
        QCOMPARE(testing::control<photoviewer::PhotoView>(l.window.get(), "XpressView")->size(), testing::control<photoviewer::Transition>(l.window.get(), "SSTransition1")->size());
}

// A picture larger than the screen is fitted into it: the zoom label says "Fit", not the
// hundred per cent of the picture at its own size, which Actual Size then shows.
void tst_larrowViewer::fittedPictureIsLabelledFit()
{
    testing::Sandbox box;
    const Pictures p(box.driveC());
    const QString large = p.single + "/large.jpg";
    QVERIFY(testing::writePicture(large, testing::testPicture(4000, 3000, Qt::blue), imaging::SaveType::JPG));
    Larrow l({large});
    // Whether the picture is larger than the viewing area is known only after loading, so the
    // label is read afterwards.
    l.settle();
    QCOMPARE(testing::control<QSlider>(l.window.get(), "Slider1")->value(), 0);
    QCOMPARE(testing::control<QLabel>(l.window.get(), "lblZoom")->text(), QStringLiteral("Fit"));
    // Moves from step 0 to step 1. Both steps can read "100 %", so it takes a picture too large
    // for the screen to tell their labels apart.
    l.menu("ID_ActualSize");
    QCOMPARE(testing::control<QLabel>(l.window.get(), "lblZoom")->text(), QStringLiteral("100 %"));
    l.menu("ID_ZoomToFit");
    QCOMPARE(testing::control<QLabel>(l.window.get(), "lblZoom")->text(), QStringLiteral("Fit"));
    // One that fits at its own size shows it so.
    l.open(box, p.folder + "/e.png");
    l.settle();
    l.menu("ID_ZoomToFit");
    // At 40 by 30 pixels nothing has to be reduced, so fitted and actual size are the same.
    QCOMPARE(testing::control<QLabel>(l.window.get(), "lblZoom")->text(), QStringLiteral("100 %"));
}

// On a screen smaller than the window's design the viewing area gives way: the bottom row,
// the slide-show panel and the buttons at the right stay on the screen.
void tst_larrowViewer::smallScreenKeepsTheButtonsOnIt()
{
    testing::Sandbox box;
    const Pictures p(box.driveC());
    Larrow l({p.folder + "/c.bmp"});
    frmView *w = l.window.get();
    // A window as the desktop leaves it on a screen 620 pixels high.
    w->setWindowState(Qt::WindowNoState);
    w->resize(1024, 620);
    // Lets pending layout and state events run, so that the positions below are the final ones.
    QCoreApplication::processEvents();
    // The window's own area, starting at 0, 0. A widget's geometry is relative to its parent, so
    // the comparison below holds for direct children of the window; the hidden ones among them
    // have a position too.
    const QRect screen = w->rect();
    for (QWidget *b : QList<QWidget *>{testing::control<QPushButton>(w, "CmdPrev"), testing::control<QPushButton>(w, "CmdNext"), testing::control<QPushButton>(w, "dxColorBtn1"), testing::control<QPushButton>(w, "dxColorBtn2"),
                                       testing::control<QPushButton>(w, "dxColorBtn3"), testing::control<QPushButton>(w, "dxColorBtn4"), testing::control<QToolButton>(w, "UpDown2Up"), testing::control<QToolButton>(w, "UpDown2Down"),
                                       testing::control<QPushButton>(w, "SSCommand4"), testing::control<QPushButton>(w, "cmdAuto"), testing::control<QPushButton>(w, "CmdHide"), testing::control<QFrame>(w, "SSFrame1"), testing::control<QPushButton>(w, "ssclose"),
                                       testing::control<QPushButton>(w, "SSCommand5")})
        QVERIFY2(screen.contains(b->geometry()), qPrintable(b->objectName()));
    // The viewing area may shrink but has to keep more than 310 of the 620 pixels.
    QVERIFY(testing::control<photoviewer::Transition>(w, "SSTransition1")->height() > screen.height() / 2);
}

void tst_larrowViewer::menuEntriesInOrder()
{
    testing::Sandbox box;
    Larrow l({});
    // Writes each entry as its text and its id, so one comparison covers the order, the wording
    // and the command behind it. Separators become "-".
    const auto entries = [&](const char *id) {
        QStringList out;
        for (QAction *a : testing::control<ui::ToolBars>(l.window.get(), "SSActiveToolBars1")->menu(QString::fromLatin1(id))->actions())
            out << (a->isSeparator() ? QStringLiteral("-") : a->text() + "=" + a->objectName());
        return out;
    };
    const QStringList menu = entries("ID_PopPup");
    // Compared on its own first, so that an entry too many or too few is reported as a count.
    QCOMPARE(menu.size(), 25);
    QCOMPARE(menu, QStringList({"Edit Picture=ID_Edit", "-", "Email=ID_Email", "Desktop=ID_Desktop",
                                "Save Picture as=ID_SaveAs", "Save as Compressed Picture=SaveCompressedPictureas", "-",
                                "Property=ID_Details", "Print Single=ID_Print", "-", "Brightness Up=ID_BrightnessP",
                                "Brightness Down=ID_BrightnessM", "-", "Zoom In=ID_ZoomIn", "Zoom Out=ID_ZoomOut",
                                "Zoom To Fit=ID_ZoomToFit", "Actual Size=ID_ActualSize", "-",
                                "Flip Vertical=ID_Flip", "Flip Horizontal=ID_FlipHorizontal", "Flip 90=ID_Flip90", "-",
                                "Refresh=ID_Reffresh", "-", "File=ID_File"}));
    QCOMPARE(entries("ID_Desktop"), QStringList({"Center=ID_Center", "Tiled=ID_Tiled", "Stretch=ID_Stretch"}));
    QCOMPARE(entries("ID_File"), QStringList({"Copy Image=ID_Copy", "Rename=ID_Rename", "Delete From Disk=ID_Delete"}));
}

void tst_larrowViewer::escapeClosesOnlyTheOpenMenu()
{
    testing::Sandbox box;
    const Pictures p(box.driveC());
    Larrow l({p.folder + "/a.jpg"});
    testing::control<QPushButton>(l.window.get(), "SSCommand5")->click();
    QMenu *menu = testing::control<ui::ToolBars>(l.window.get(), "SSActiveToolBars1")->menu("ID_PopPup");
    // The menu opens without blocking the test, so the key has to wait until the menu is on the
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    // Escape on the window itself closes the program, as keys() shows. The open menu has to use
    // the key up and not pass it on.
    QTest::keyClick(menu, Qt::Key_Escape);
    QVERIFY(!menu->isVisible());
    QVERIFY(l.window->isVisible());
}

void tst_larrowViewer::deletePicture_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("yes");
    QTest::newRow("answered No") << "B.JPG" << false;
    QTest::newRow("answered Yes") << "B.JPG" << true;
    // This picture is also the last in the list, so the row covers the step back to the one
    // before.
    QTest::newRow("read-only picture") << "f locked.jpg" << true;
}

void tst_larrowViewer::deletePicture()
{
    QFETCH(QString, name);
    QFETCH(bool, yes);
    testing::Sandbox box;
    const Pictures p(box.driveC());
    Larrow l({});
    const QString picture = p.folder + "/" + name;
    l.open(box, picture);
    // Taken before the deletion, because the current row moves with it.
    const int row = l.row();
    box.prompts.answers.enqueue(yes ? platform::Prompts::Answer::Yes : platform::Prompts::Answer::No);
    l.menu("ID_Delete");
    QCOMPARE(box.prompts.asked.last().text,
             QStringLiteral("Delete \"%1\" from the disk?\nIt goes to the Trash, from where it can be restored.").arg(name));
    QCOMPARE(box.prompts.asked.last().icon, platform::Prompts::Icon::Critical);
    QCOMPARE(QFileInfo::exists(picture), !yes);
    // The path must reach the Trash, not merely vanish from the folder.
    QCOMPARE(box.desktop.trashed, yes ? QStringList{picture} : QStringList());
    // The list loses the row; the view goes on to the picture that followed it, or to
    // the one before when it was the last.
    QStringList expected = p.listed;
    if (yes)
        expected.removeAll(picture);
    QCOMPARE(l.rows(), expected);
    // Deleting B.JPG in row 2 leaves five pictures, and index 1 is now c.bmp, the one that
    // followed. Deleting the last, in row 6, gives the smaller of 5 and 4, which is e.png.
    QCOMPARE(l.shown(), yes ? expected[qMin(row - 1, int(expected.size()) - 1)] : picture);
    QTRY_VERIFY(!testing::control<photoviewer::PhotoView>(l.window.get(), "XpressView")->picture().isNull());
}

void tst_larrowViewer::failedDeleteSaysSoAndKeepsTheRow()
{
    testing::Sandbox box;
    const Pictures p(box.driveC());
    Larrow l({});
    l.open(box, p.listed[1]);
    // The list is already filled, so the row remains while its file is gone and the deletion must
    // fail.
    QFile::remove(p.listed[1]);  // gone behind the viewer's back
    box.prompts.answers.enqueue(platform::Prompts::Answer::Yes);
    l.menu("ID_Delete");
    // The question comes first and the notice of the failure second, with the file's name in it.
    QCOMPARE(box.prompts.messages().size(), 2);
    QVERIFY(box.prompts.messages().last().contains(QFileInfo(p.listed[1]).fileName()));
    QCOMPARE(l.rows(), p.listed);
}

void tst_larrowViewer::rename_data()
{
    QTest::addColumn<QString>("picture");  // below drive C
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("renamed");
    QTest::newRow("plain") << "Holiday 2004/B.JPG" << "Beach" << "Holiday 2004/Beach.JPG";
    // What is typed is taken as the name without its extension, and the extension of the file is
    // added to it. A bitmap therefore cannot become a PNG by name alone.
    QTest::newRow("typed with its own extension") << "Holiday 2004/c.bmp" << "b.png" << "Holiday 2004/b.png.bmp";
    // The extension is looked for in the file name only. Taken from the last point of a path
    // without one, the folder's own name would be cut.
    QTest::newRow("folder with a point") << "My.Pics/p.jpg" << "b" << "My.Pics/b.jpg";
    // This file is in no row, so the rename has to work without a list entry to update.
    QTest::newRow("no extension") << "Single/pic" << "b" << "Single/b";
}

void tst_larrowViewer::rename()
{
    QFETCH(QString, picture);
    QFETCH(QString, typed);
    QFETCH(QString, renamed);
    testing::Sandbox box;
    const Pictures p(box.driveC());
    Larrow l({});
    const QString oldPath = box.driveC() + "/" + picture;
    const QString newPath = box.driveC() + "/" + renamed;
    l.open(box, oldPath);
    const int row = l.row();
    // Set up before the command, because the name prompt is modal and the menu call returns only
    // after it closes.
    answerPrompt(typed);
    l.menu("ID_Rename");
    QVERIFY(QFileInfo::exists(newPath));
    QVERIFY(!QFileInfo::exists(oldPath));
    QCOMPARE(l.shown(), newPath);
    QTRY_VERIFY(!testing::control<photoviewer::PhotoView>(l.window.get(), "XpressView")->picture().isNull());
    QCOMPARE(photos::ViewerPicturePath, newPath);
    // The new path takes the row of the old one. A picture that was in no row, such as "pic" with
    // row 0, has none to check.
    if (row > 0)
        QCOMPARE(l.rows()[row - 1], newPath);
    QVERIFY(!l.rows().contains(oldPath));
}

void tst_larrowViewer::renameRefusals_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");  // "": none; "*": names the typed name
    // The extension of a.jpg is added to the typed text first, which gives "f locked.jpg", a file
    // that exists.
    QTest::newRow("taken") << "f locked" << "File already exists. Please select a different filename.";
    QTest::newRow("separator") << "x/y" << "*";
    QTest::newRow("one point") << "." << "*";
    QTest::newRow("two points") << ".." << "*";
    // The letter takes two bytes in UTF-8, and a file name on the usual Linux file systems may
    // have 255 at most. The "-" asks for one message of any wording.
    QTest::newRow("the disk refuses") << QString(200, QChar(0x00E9)) << "-";  // 400 bytes
    // A null text makes answerPrompt() press the cancel button.
    QTest::newRow("cancelled") << QString() << "";
}

void tst_larrowViewer::renameRefusals()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    testing::Sandbox box;
    const Pictures p(box.driveC());
    Larrow l({});
    const QString picture = p.folder + "/a.jpg";
    l.open(box, picture);
    answerPrompt(typed);
    l.menu("ID_Rename");
    // Nothing moved; the view stays on the file.
    QVERIFY(QFileInfo::exists(picture));
    QCOMPARE(l.shown(), picture);
    QTRY_VERIFY(!testing::control<photoviewer::PhotoView>(l.window.get(), "XpressView")->picture().isNull());
    QCOMPARE(l.rows(), p.listed);
    // The remembered path must not run ahead of the file: it changes only when the rename has
    // worked.
    QCOMPARE(photos::ViewerPicturePath, picture);
    const QStringList said = box.prompts.messages();
    if (message.isEmpty()) {
        QVERIFY(said.isEmpty());
    } else {
        // Exactly one message, so a refusal is neither silent nor reported twice.
        QCOMPARE(said.size(), 1);
        if (message == "*")
            QVERIFY(said[0].contains(typed));
        else if (message != "-")
            QCOMPARE(said[0], message);
    }
}

void tst_larrowViewer::refreshShowsTheFileAgain()
{
    testing::Sandbox box;
    const Pictures p(box.driveC());
    Larrow l({p.folder + "/c.bmp"});
    l.settle();
    // The picture as decoded from the file, taken after settle() so that it is the whole one and
    // not the reduced one shown first.
    const QImage stored = testing::control<photoviewer::PhotoView>(l.window.get(), "XpressView")->picture();
    // Brightness, three kinds of flip and the zoom, so that Refresh has several sorts of change to
    // take back at once.
    for (const char *id : {"ID_BrightnessP", "ID_BrightnessP", "ID_Flip", "ID_FlipHorizontal", "ID_Flip90", "ID_ZoomIn"})
        l.menu(id);
    QVERIFY(testing::control<photoviewer::PhotoView>(l.window.get(), "XpressView")->picture() != stored);
    // Refresh drops the changes only once the user says so.
    box.prompts.answers << platform::Prompts::Answer::No;
    l.menu("ID_Reffresh");
    // One question for all the changes together, not one for each.
    QCOMPARE(box.prompts.messages().size(), 1);
    // Refresh reads the file anew, which again ends only after the call returns.
    l.settle();
    QCOMPARE(testing::control<photoviewer::PhotoView>(l.window.get(), "XpressView")->picture(), stored);
    QVERIFY(!testing::control<photoviewer::PhotoView>(l.window.get(), "XpressView")->edited());
    // Refresh resets the zoom too, unlike the open button, which keeps it.
    QCOMPARE(testing::control<QSlider>(l.window.get(), "Slider1")->value(), 0);
    QCOMPARE(l.shown(), p.folder + "/c.bmp");
    // Darker undoes brighter only on the screen, and the file is never changed.
    l.menu("ID_BrightnessM");
    QVERIFY(testing::control<photoviewer::PhotoView>(l.window.get(), "XpressView")->picture() != stored);
}

void tst_larrowViewer::copyImage()
{
    testing::Sandbox box;
    const Pictures p(box.driveC());
    Larrow l({p.folder + "/d.gif"});
    // Called without settle(), so the command has to deliver the whole picture even straight after
    // the window opens.
    l.menu("ID_Copy");
    QCOMPARE(QApplication::clipboard()->image().size(), QSize(30, 60));
}

void tst_larrowViewer::properties_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("resolution");
    QTest::addColumn<QString>("megapixels");
    // 1600 times 1200 is 1,920,000 pixels, shown as 1.9; 1024 times 768 is 786,432, rounded up to
    // 0.8.
    QTest::newRow("1600 x 1200") << "a.jpg" << "1600 X 1200 Pixels \r\n           24 Bits per Pixel " << "1.9 M.Pixel";
    QTest::newRow("1024 x 768") << "B.JPG" << "1024 X 768 Pixels \r\n           24 Bits per Pixel " << "0.8 M.Pixel";
}

void tst_larrowViewer::properties()
{
    QFETCH(QString, name);
    QFETCH(QString, resolution);
    QFETCH(QString, megapixels);
    testing::Sandbox box;
    const Pictures p(box.driveC());
    Larrow l({p.folder + "/c.bmp"});
    // A second picture is opened first, so the properties have to describe the one shown now and
    // not the one from the command line.
    l.open(box, p.folder + "/" + name);
    // The name is shared by the whole program. It is emptied so that the value found below can
    // only come from this command.
    photoviewer::CallingFormName.clear();
    QString texts;
    bool seen = false;
    onModal<photoviewer::FrmProperty>(
        [&texts](photoviewer::FrmProperty *w) {
            // The labels are read while the window is open and joined into one text, as the window
            // is closed before the command returns.
            texts = QStringList{testing::control<QLabel>(w, "lblFileName")->text(), testing::control<QLabel>(w, "lblFilePath")->text(), testing::control<QLabel>(w, "lblResolution")->text(),
                                testing::control<QLabel>(w, "LblPixels")->text(), testing::control<QLabel>(w, "lblDateM")->text()}
                        .join('|');
        },
        &seen);
    l.menu("ID_Details");
    QVERIFY(seen);
    QCOMPARE(photoviewer::CallingFormName, QStringLiteral("frmView"));
    // Built from the file's own time in the default locale, since the month's short name depends
    // on the language.
    const QString modified = QLocale().toString(QFileInfo(p.folder + "/" + name).lastModified().date(), "dd-MMM-yyyy");
    QCOMPARE(texts, QStringList({name, p.folder, resolution, megapixels, modified}).join('|'));
    QVERIFY(l.window->isVisible());
}

void tst_larrowViewer::bottomRow()
{
    testing::Sandbox box;
    const Pictures p(box.driveC());
    Larrow l({p.folder + "/B.JPG"});
    l.settle();
    const QImage stored = testing::control<photoviewer::PhotoView>(l.window.get(), "XpressView")->picture();
    // Sends the file itself as an attachment, by its path.
    testing::control<QPushButton>(l.window.get(), "dxColorBtn2")->click();
    QCOMPARE(box.mail.shown.size(), 1);
    QCOMPARE(box.mail.shown[0].attachments, QStringList{p.folder + "/B.JPG"});
    testing::control<QPushButton>(l.window.get(), "dxColorBtn1")->click();
    QCOMPARE(box.desktop.wallpapers.size(), 1);
    // The button tiles the wallpaper; the other two styles are offered in the picture menu only.
    QCOMPARE(box.desktop.wallpapers[0].second, platform::WallpaperStyle::Tile);
    // Print keeps the viewer open.
    bool seen = false;
    QString printed;
    // Closing the print window at once is enough, as only the path handed to it is of interest.
    onModal<photoprint::frmSinglePicture>([&printed](photoprint::frmSinglePicture *w) { printed = w->photoPath(); },
                                          &seen);
    testing::control<QPushButton>(l.window.get(), "dxColorBtn3")->click();
    QVERIFY(seen);
    QCOMPARE(printed, p.folder + "/B.JPG");
    QVERIFY(l.window->isVisible());
    // The button without a role changes nothing; Flip flips; the arrows brighten; Edit
    // Picture is there, for the photo editor.
    testing::control<QPushButton>(l.window.get(), "SSCommand7")->click();
    QCOMPARE(testing::control<photoviewer::PhotoView>(l.window.get(), "XpressView")->picture(), stored);
    QCOMPARE(testing::control<QSlider>(l.window.get(), "Slider1")->value(), 0);
    QVERIFY(testing::control<QPushButton>(l.window.get(), "SSCommand4")->isVisible());
    testing::control<QPushButton>(l.window.get(), "dxColorBtn4")->click();
    // Both sides are converted to the same format because images of different formats compare as
    // unequal, and flipping may change the format. The arguments of mirrored() ask for a flip from
    // top to bottom.
    QCOMPARE(testing::control<photoviewer::PhotoView>(l.window.get(), "XpressView")->picture().convertToFormat(QImage::Format_RGB32),
             stored.mirrored(false, true).convertToFormat(QImage::Format_RGB32));
    testing::control<QToolButton>(l.window.get(), "UpDown2Up")->click();
    // The picture is already flipped here, so this shows that it still differs after brightening,
    // not by how much.
    QVERIFY(testing::control<photoviewer::PhotoView>(l.window.get(), "XpressView")->picture() != stored);
}

void tst_larrowViewer::printSingleKeepsTheWindow()
{
    testing::Sandbox box;
    const Pictures p(box.driveC());
    Larrow l({p.folder + "/a.jpg"});
    // Steps away from the picture of the command line, so that the path printed has to be the
    // current one.
    testing::control<QPushButton>(l.window.get(), "CmdNext")->click();
    // QDialog reports its closing through this signal, so a count of 0 shows that the window was
    // not closed and shown again.
    QSignalSpy finished(l.window.get(), &QDialog::finished);
    bool seen = false;
    QString printed;
    onModal<photoprint::frmSinglePicture>([&](photoprint::frmSinglePicture *w) { printed = w->photoPath(); }, &seen);
    l.menu("ID_Print");
    QVERIFY(seen);
    // The picture shown at the click; the viewer, which is the program, stays.
    QCOMPARE(printed, p.listed[1]);
    QVERIFY(l.window->isVisible());
    QCOMPARE(finished.size(), 0);
}

void tst_larrowViewer::slideShowPanel()
{
    testing::Sandbox box;
    const Pictures p(box.driveC());
    Larrow l({});
    l.open(box, p.listed[0]);
    // Called directly and not by a click on the button, which is hidden while the show runs.
    l.window->cmdAuto_Click();
    QVERIFY(testing::control<QFrame>(l.window.get(), "SSFrame1")->isVisible());
    QVERIFY(testing::control<QPushButton>(l.window.get(), "CmdExit")->isVisible());
    QVERIFY(testing::control<QPushButton>(l.window.get(), "CmdHide")->isVisible());
    QVERIFY(!testing::control<QPushButton>(l.window.get(), "cmdAuto")->isVisible());
    QVERIFY(testing::control<QComboBox>(l.window.get(), "cboInterval")->isVisible());
    testing::control<QPushButton>(l.window.get(), "CmdHide")->click();
    // The button's text names what the next click does, so it reads "Show" while the panel is
    // hidden. The button itself stays outside the panel and can bring it back.
    QCOMPARE(testing::control<QPushButton>(l.window.get(), "CmdHide")->text(), QStringLiteral("Show"));
    QVERIFY(!testing::control<QFrame>(l.window.get(), "SSFrame1")->isVisible());
    testing::control<QPushButton>(l.window.get(), "CmdHide")->click();
    QCOMPARE(testing::control<QPushButton>(l.window.get(), "CmdHide")->text(), QStringLiteral("Hide"));
    QVERIFY(testing::control<QFrame>(l.window.get(), "SSFrame1")->isVisible());
    testing::control<QPushButton>(l.window.get(), "CmdExit")->click();
    // Leaving the show stops its timer as well as putting the button back.
    QVERIFY(!testing::control<QTimer>(l.window.get(), "Timer1")->isActive());
    QVERIFY(testing::control<QPushButton>(l.window.get(), "cmdAuto")->isVisible());
    // A second click on the show's button while it runs stops it.
    l.window->cmdAuto_Click();
    l.window->cmdAuto_Click();
    QVERIFY(!testing::control<QTimer>(l.window.get(), "Timer1")->isActive());
    QCOMPARE(testing::control<QPushButton>(l.window.get(), "cmdAuto")->property("tag").toString(), QStringLiteral("1"));
}

// The window shows before its picture is decoded: first the picture at the screen's
// size, then whole; a step while it decodes goes on, and the earlier picture does not
// come back over the next one.
void tst_larrowViewer::showsAtOnceAndStepsWhileDecoding()
{
    testing::Sandbox box;
    const Pictures p(box.driveC());
    const QString large = p.folder + "/a large.jpg";
    // Twelve million pixels, so that decoding is still going on when the checks right after the
    // start are made.
    testing::writePicture(large, testing::testPicture(4000, 3000, Qt::blue), imaging::SaveType::JPG);
    Larrow l({large});
    QCOMPARE(l.shown(), large);
    QVERIFY(testing::control<photoviewer::PhotoView>(l.window.get(), "XpressView")->loading());
    // No events have run since the window was made, so not even the reduced picture can have
    // arrived.
    QVERIFY(testing::control<photoviewer::PhotoView>(l.window.get(), "XpressView")->picture().isNull());
    // The reduced picture first, standing for the whole one.
    QTRY_VERIFY(!testing::control<photoviewer::PhotoView>(l.window.get(), "XpressView")->picture().isNull());
    // The size is that of the file even while the view holds only the reduced picture. Zoom and
    // labels can rely on it before decoding ends.
    QCOMPARE(testing::control<photoviewer::PhotoView>(l.window.get(), "XpressView")->naturalSize(), QSize(4000, 3000));
    l.settle();
    QCOMPARE(testing::control<photoviewer::PhotoView>(l.window.get(), "XpressView")->picture().size(), QSize(4000, 3000));

    // A step while the picture decodes shows the next one, and only that.
    testing::control<photoviewer::PhotoView>(l.window.get(), "XpressView")->setFileName(large);
    // Makes sure that the key below really falls into the decoding; otherwise the test would only
    // repeat an ordinary step.
    QVERIFY(testing::control<photoviewer::PhotoView>(l.window.get(), "XpressView")->loading());
    QTest::keyClick(testing::control<photoviewer::PhotoView>(l.window.get(), "XpressView"), Qt::Key_End);
    // The large picture adds a seventh row near the top, so "f locked.jpg" is still the last.
    QCOMPARE(l.shown(), p.listed[5]);
    l.settle();
    QCOMPARE(l.shown(), p.listed[5]);
    // The size tells the two apart: a late result of the large picture would leave 4000 by 3000
    // here in place of 50 by 50.
    QCOMPARE(testing::control<photoviewer::PhotoView>(l.window.get(), "XpressView")->picture().size(), QSize(50, 50));
    // An edit takes the whole picture, also while it decodes.
    testing::control<photoviewer::PhotoView>(l.window.get(), "XpressView")->setFileName(large);
    // The flip may not work on the reduced picture, so the command finishes the decoding before it
    // returns, and no settle() is needed.
    l.menu("ID_FlipHorizontal");
    QVERIFY(!testing::control<photoviewer::PhotoView>(l.window.get(), "XpressView")->loading());
    QCOMPARE(testing::control<photoviewer::PhotoView>(l.window.get(), "XpressView")->picture().size(), QSize(4000, 3000));
}

// The window's own ways from a flipped picture: the open button, Refresh in the picture
// menu, the close box that ends the program. Stay keeps the picture; Discard goes on.
void tst_larrowViewer::waysOutAskAboutAChange_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Open") << "open";
    QTest::newRow("Refresh") << "refresh";
    QTest::newRow("close box") << "close";
}

void tst_larrowViewer::waysOutAskAboutAChange()
{
    QFETCH(QString, way);
    testing::Sandbox box;
    const Pictures p(box.driveC());
    const QString c = p.folder + "/c.bmp";
    Larrow l({c});
    l.settle();
    QSignalSpy finished(l.window.get(), &QDialog::finished);
    // Fetches the picture anew on each call. The common format keeps the comparisons to the
    // pixels, as a flipped image may have another format than the loaded one.
    const auto picture = [&] { return testing::control<photoviewer::PhotoView>(l.window.get(), "XpressView")->picture().convertToFormat(QImage::Format_RGB32); };
    const QImage stored = picture();
    QTest::mouseClick(testing::control<QPushButton>(l.window.get(), "dxColorBtn4"), Qt::LeftButton);
    // Worked out from the stored picture, so it can be compared again after Stay to show that the
    // edit survived.
    const QImage flipped = stored.mirrored(false, true);
    QCOMPARE(picture(), flipped);
    // Run twice, once for each answer. Every way has to ask by itself; the answer is queued before
    // the call because the question comes up during it.
    const auto takeTheWay = [&] {
        if (way == "open") {
            // Both rounds queue the same path, so one left over from the first round would not
            // change what the second opens.
            box.prompts.texts.enqueue(p.listed[3]);
            QTest::mouseClick(testing::control<QPushButton>(l.window.get(), "CmdOpen"), Qt::LeftButton);
        } else if (way == "refresh") {
            QTest::mouseClick(testing::control<QPushButton>(l.window.get(), "SSCommand5"), Qt::LeftButton);
            QMenu *menu = testing::control<ui::ToolBars>(l.window.get(), "SSActiveToolBars1")->menu("ID_PopPup");
            QVERIFY(QTest::qWaitForWindowExposed(menu));
            QAction *refresh = testing::control<ui::ToolBars>(l.window.get(), "SSActiveToolBars1")->tool("ID_Reffresh");
            // A menu draws its entries itself and has no widget for each, so the click goes to the
            // place of the entry within the menu.
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(refresh).center());
        } else {
            // Goes through the window's close event, as the close box does, and so can be refused
            // by Stay.
            l.window->close();
        }
    };

    box.prompts.answers << platform::Prompts::Answer::Cancel;  // Stay
    takeTheWay();
    QCOMPARE(box.prompts.messages().size(), 1);
    QVERIFY(l.window->isVisible());
    // Stay has to stop the closing altogether: the dialog may not report an end and then remain on
    // the screen.
    QCOMPARE(finished.size(), 0);
    QCOMPARE(l.shown(), c);
    QCOMPARE(picture(), flipped);

    box.prompts.answers << platform::Prompts::Answer::No;  // Discard
    takeTheWay();
    // One more question than before, so each attempt asks exactly once.
    QCOMPARE(box.prompts.messages().size(), 2);
    if (way == "open") {
        QCOMPARE(l.shown(), p.listed[3]);
    } else if (way == "refresh") {
        // The file is decoded again after Discard, and the comparison needs the finished picture.
        l.settle();
        QCOMPARE(l.shown(), c);
        QCOMPARE(picture(), stored);
    } else {
        QCOMPARE(finished.size(), 1);
    }
    // Read from the disk apart from the view, to show that neither the flip nor Discard has
    // written to the file.
    imaging::Picture file;
    QVERIFY(file.load(c));
    QCOMPARE(file.toImage().convertToFormat(QImage::Format_RGB32), stored);
}

QTEST_MAIN(tst_larrowViewer)
#include "tst_larrowViewer.moc"
