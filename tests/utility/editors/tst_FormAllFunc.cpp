/*
 * Drives the picture editor window as a user would, with toolbar clicks, sliders, mouse strokes,
 * keys and dialogs, and checks the pixels, files, prompts and sounds that result. A test creates
 * its testing::Sandbox first and then, as a rule, an Editor, which writes a picture file and opens
 * the window on it. Prompts and modal windows are answered while a click is still running, so
 * answers are queued, and whenShown() is armed, before the step that needs them. Results are read
 * from the canvas through Editor::at(), from disk through reread() and head(), and from the shared
 * variables of namespace utility. Those variables outlast a window, so several tests set
 * PictureChanged by hand just before the step that should alter it.
 */
#include "common/pictureeditor/FormAllFunc.h"
#include "common/pictureeditor/ResizeDialog.h"
#include "common/pictureeditor/PictureCanvas.h"
#include "utility/editors/pictureEditorContext.h"
#include "utility/frame/MDIForm1.h"
#include "utility/frame/utilityModule.h"

#include "common/imaging/Effects.h"
#include "common/imaging/frmSaveAs.h"
#include "common/imaging/Picture.h"
#include "common/pictureeditor/frmSpecialEects.h"
#include "common/ui/BrowseFolder.h"
#include "common/ui/ToolBars.h"
#include "components/mirrin/OlvaneFontColorOcx.h"
#include "entrysweep.h"
#include "pictureEditorSteps.h"
#include "testutils.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using utility::MDIForm1;

using Answer = platform::Prompts::Answer;

namespace {

// A picture file in the sandbox and the editor opened on it, showing the picture at
// its own size from the top left corner, so that view and picture pixels agree.
struct Editor {
    // The suffix of the name decides the format the file is written in, so a test picks its format
    // by naming the file. Without arguments the test gets a white PNG of 40 by 30 pixels.
    explicit Editor(const QString &name = QStringLiteral("holiday.png"), const QImage &picture = QImage())
        : path(folder() + QLatin1Char('/') + name)
        , w(open(path, picture))
    {
        atOwnSize();
    }
    // The window belongs to this object even after it has been closed: tests call close() and then
    // still ask isVisible(), so the window must not delete itself on closing, or this delete would
    // be a second one.
    ~Editor()
    {
        // Gone without its close step, as at the end of a test.
        delete w;
    }

    // The editor as an opener shows it, on a picture file written first (white when no
    // picture is given).
    static pictureeditor::FormAllFunc *open(const QString &path, const QImage &picture = QImage())
    {
        // Saving does not create folders, so the folder has to exist first. mkpath() also succeeds
        // when the folder is already there, which lets a test open several pictures.
        QDir().mkpath(folder());
        QImage image = picture;
        // A null image stands for "no picture given". The default of 40 by 30 sets the bounds for
        // the coordinates used in the tests: x up to 39 and y up to 29.
        if (image.isNull()) {
            image = QImage(40, 30, QImage::Format_RGB32);
            image.fill(Qt::white);
        }
        // Lower case makes "HOLIDAY.BMP" choose the same format as "holiday.bmp". A suffix outside
        // the chain below, "jpeg" or "tiff" for example, falls through to PNG, so the bytes would
        // then not match the name.
        const QString suffix = QFileInfo(path).suffix().toLower();
        const imaging::SaveType type = suffix == QLatin1String("bmp")   ? imaging::SaveType::BMP
                                       : suffix == QLatin1String("gif") ? imaging::SaveType::GIF
                                       : suffix == QLatin1String("jpg") ? imaging::SaveType::JPG
                                       : suffix == QLatin1String("tif") ? imaging::SaveType::TIF
                                       : suffix == QLatin1String("pcx") ? imaging::SaveType::PCX
                                                                        : imaging::SaveType::PNG;
        // A failed write is only logged here, because the QtTest check macros return without a
        // value and cannot be used in a function that returns a pointer. The test then fails at
        // its own checks on the picture.
        if (!imaging::Picture::fromImage(image).save(path, type))
            qWarning("the picture could not be written");
        return openOn(path);
    }
    // The editor shown on a picture file there is.
    static pictureeditor::FormAllFunc *openOn(const QString &path)
    {
        // The shared path is set before the window is built, so that the window starts with the
        // path and the file agreeing. Tests later compare this variable with Editor::path to see
        // whether an action moved the editor to another file.
        utility::EditPicturePath = path;
        // The caller takes ownership of the window: ~Editor deletes it, textBeingTypedIsAskedAbout
        // holds it in a unique_ptr, and entrySweep hands it to the sweep.
        auto *w = new pictureeditor::FormAllFunc(utility::pictureEditorContext());
        w->resize(1000, 700);
        w->show();
        // Lets the pending show, resize and layout events run, so that the picture area has its
        // final size for a window of 1000 by 700 before the picture is opened into it.
        QCoreApplication::processEvents();
        w->openPicture(path);
        return w;
    }

    // Static, so that a test can name a file in the folder before an Editor exists or without one.
    // It asks the platform services anew on each call, and it does not create the folder: open()
    // does that, or the test itself.
    static QString folder() { return platform::services().paths().driveC() + QStringLiteral("/Pictures"); }

    // Makes one view pixel equal one picture pixel, with both origins in the top left corner. The
    // tests depend on this, since mouse() takes view positions while at() reads picture positions.
    // It has to be called again after anything that lays the view out anew.
    void atOwnSize()
    {
        testing::control<pictureeditor::PictureCanvas>(w, "Xpress1")->setSizeMode(pictureeditor::PictureCanvas::Zoomed);
        testing::control<pictureeditor::PictureCanvas>(w, "Xpress1")->setZoomFactor(1.0);
        testing::control<pictureeditor::PictureCanvas>(w, "Xpress1")->setScrollBarsShown(false);
    }

    // Builds the event by hand and sends it straight to the viewport, so a test can produce states
    // that a simulated click cannot, such as a move with no button held after a press whose
    // release never arrived.
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButtons held = Qt::LeftButton)
    {
        // The canvas is a scrolling view, and mouse input for its contents goes to the viewport
        // widget inside it, whose coordinates are the ones the tests use.
        QWidget *viewport = testing::control<pictureeditor::PictureCanvas>(w, "Xpress1")->viewport();
        // Follows Qt's own rules for mouse events: a move names no button as its cause and carries
        // the buttons held, while a release names its button but no longer counts it among those
        // held. A handler that tests buttons() sees what it would see from a real mouse.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        if (type == QEvent::MouseButtonRelease)
            held = Qt::NoButton;
        // sendEvent() delivers the event before it returns and does not take ownership, so the
        // event can live on the stack and the test can check pixels on its next line.
        QMouseEvent event(type, QPointF(at), viewport->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
    // Plays a whole stroke as press, two moves and release. The first move goes to the middle, so
    // a drag from (5, 10) to (25, 10) passes through (15, 10), which is the pixel the pencil test
    // reads.
    void drag(QPoint from, QPoint to)
    {
        mouse(QEvent::MouseButtonPress, from);
        mouse(QEvent::MouseMove, (from + to) / 2);
        mouse(QEvent::MouseMove, to);
        mouse(QEvent::MouseButtonRelease, to);
    }
    // Opens the drawing band if it is not already in use, then clicks the tool by its key. Opening
    // the band also puts the view back at its own size, so a zoom set before this call is lost.
    void chooseDrawingTool(const QString &key)
    {
        // The drawing band's frame takes room from the picture area, which lays the
        // view out again.
        if (testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->toolState(QStringLiteral("ID_Draw")) != 1) {
            testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool(QStringLiteral("ID_Draw"));
            atOwnSize();
        }
        testing::control<ui::ToolBars>(w, "SSActiveToolBars2")->clickTool(key);
    }
    // Reads the picture held by the canvas rather than the screen, so zoom and scrolling have no
    // effect on the result. The position must lie inside the picture. QColor built from a pixel
    // value drops its alpha, so comparisons look at red, green and blue alone.
    QColor at(int x, int y) const { return QColor(testing::control<pictureeditor::PictureCanvas>(w, "Xpress1")->picture().pixel(x, y)); }

    // Must stay declared above w. Members are initialised in the order of their declaration, and
    // the initialiser of w passes path to open(); the other way round it would read a string that
    // is not yet constructed.
    QString path;
    pictureeditor::FormAllFunc *w;
};

// Vertical stripes that repeat every three columns: x = 0, 3, 6 and so on are blue, the two
// columns between are red. A sideways shift of one or two pixels therefore changes the image, and
// the unequal channels show a colour change. All rows are alike, so a vertical shift is not
// visible in it.
QImage stripes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, x % 3 ? qRgb(200, 60, 90) : qRgb(20, 140, 230));
    return image;
}

// Plays the user's part in the next modal window of type T once it is up.
template <typename T>
void whenShown(const std::function<void(T *)> &act)
{
    // A modal window runs its own event loop inside the click that opens it, so the test cannot
    // act after the click. A timer with interval 0 keeps firing in that inner loop and finds the
    // window there. This is why whenShown() has to be called before the click.
    auto *poll = new QTimer;
    // act is captured by value, since the parameter is a reference that ends with this call while
    // the timer goes on. What act itself captures by reference, such as locals of the test, must
    // live until the window has been shown.
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        // The cast gives null both when no modal window is up and when it is of another type, and
        // the timer then tries again. If the window never comes, act never runs, so a test needs a
        // check of its own on something that act sets or changes.
        auto *w = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!w || !w->isVisible())
            return;
        // The timer is stopped before act runs, because act may process events or close the
        // window, and a further timeout would otherwise start it a second time. deleteLater() is
        // needed because the timer's own slot is still executing.
        poll->stop();
        poll->deleteLater();
        act(w);
    });
    poll->start(0);
}

// Loads the file into a fresh Picture, so the answer comes from disk and not from the editor. The
// conversion to RGB32 lets the result be compared with the test images whatever pixel format the
// file uses. A file that cannot be loaded gives a null image, whose size matches no real picture.
QImage reread(const QString &path)
{
    imaging::Picture picture;
    return picture.load(path) ? picture.toImage().convertToFormat(QImage::Format_RGB32) : QImage();
}

// Returns fewer bytes if the file is shorter than asked, and an empty array if it cannot be
// opened, so a missing file fails a signature check instead of passing it.
QByteArray head(const QString &path, int bytes)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
}

using editorSteps::PickerClosed;

}  // namespace

// QtTest runs the private slots in the order of their declaration. A slot ending in _data fills
// the table of rows for the test it is named after, which then runs once per row; the others run
// once. The class has no fields, so whatever carries over from one test to the next does so
// through shared variables and MDIForm1::instance().
class tst_FormAllFunc : public QObject {
    Q_OBJECT

private slots:
    void loadStartsWithTheToolsEnabled();
    void eachSliderChangeIsOneStep_data();
    void eachSliderChangeIsOneStep();
    void leavingASliderWritesTheWorkingCopy();
    void resetBringsBackTheFileUntouched();
    void zoomLevels_data();
    void zoomLevels();
    void plusAndMinusKeysZoomTheView();
    void pencilDrawsAlongThePointer();
    void eraserBoxesInTheEraserColour_data();
    void eraserBoxesInTheEraserColour();
    void lineAndCircleAreDrawnOnReleaseAndKept();
    void circleDraggedUpAndLeftIsDrawn();
    void mixModeFromTheDrawPenCombo();
    void textIsWrittenOnEnter();
    void textToolWithoutAPictureSaysSo();
    void strokeEndsWhenItsReleaseWasLost();
    void textToolAsksItsFontOnceAndTakesTyping();
    void pointerSelectsWhatCopyTakes();
    void drawingToolsAndWidthsAsGroups();
    void modesShowTheirBands();
    void effectsGoToTheEffectsWindowOnlyWithAPicture();
    void buttonsFlipMirrorAndTurn();
    void saveKeepsTheFilesOwnFormat_data();
    void saveKeepsTheFilesOwnFormat();
    void saveQuestionAndSound_data();
    void saveQuestionAndSound();
    void readOnlyFileIsReplacedOnlyWhenAgreed();
    void closingAsksAboutUnsavedChanges_data();
    void closingAsksAboutUnsavedChanges();
    void saveAsKeepsThePicturesFile();
    void effectsAndSaveAsOpenTheirWindows();
    void openTakesAPictureAndRefusesOthers();
    void anotherPictureSettlesTheFirst();
    void textBeingTypedIsAskedAbout_data();
    void textBeingTypedIsAskedAbout();
    void entrySweep();
    void cropAndResizeKeepAPicture();
    void captureTakesTheScreen();
    void cropResizeAndCaptureFromTheirMenus();
};

void tst_FormAllFunc::loadStartsWithTheToolsEnabled()
{
    // Declared before the window, here and in the other tests, because locals are destroyed in
    // reverse order: the window goes first, while the sandbox is still there.
    testing::Sandbox sandbox;
    pictureeditor::FormAllFunc w(utility::pictureEditorContext());
    for (const char *key : {"Editor", "I_Save", "Res", "Effects", "ID_Draw", "Reset"})
        QVERIFY2(testing::control<ui::ToolBars>(&w, "SSActiveToolBars1")->tool(QLatin1String(key))->isEnabled(), key);
    QCOMPARE(testing::control<QScrollBar>(&w, "HSBright")->value(), 50);
    QCOMPARE(testing::control<QScrollBar>(&w, "HSContrast")->value(), 50);
    // The starting positions differ from the ones Reset leaves: sharpness starts at 1 and zoom at
    // 0, while resetBringsBackTheFileUntouched expects 50 and 1. Brightness and contrast are at 50
    // in both cases.
    QCOMPARE(testing::control<QScrollBar>(&w, "HSSharpen")->value(), 1);
    QCOMPARE(testing::control<QScrollBar>(&w, "HSZoom")->value(), 0);
    QCOMPARE(utility::PenWidth, 2);
    QCOMPARE(utility::PenMode, 13);
    QCOMPARE(utility::PenStyle, 1);
    QCOMPARE(w.windowTitle(), QStringLiteral("Photo Editor"));
    // The window is never shown here, so isVisible() would be false for all its controls.
    // isHidden() is true only for a control that was itself hidden, which is the fact to be
    // checked.
    QVERIFY(testing::control<QFrame>(&w, "Frame4")->isHidden());
    // A new database reads day-first dates.
    QCOMPARE(testing::control<QLabel>(&MDIForm1::instance(), "LblDate")->text(), QStringLiteral("16 Dec-2026"));
}

void tst_FormAllFunc::eachSliderChangeIsOneStep_data()
{
    QTest::addColumn<QString>("slider");
    QTest::addColumn<int>("value");
    QTest::addColumn<QImage>("expected");
    QImage grey(40, 30, QImage::Format_RGB32);
    grey.fill(QColor(100, 100, 100));
    // The rows show that only the direction of a change counts, not its length. Brightness moved
    // 40 up or 40 down from 50 gives plus or minus 20, and contrast gives the same amount for a
    // move of 1 (50 to 51) as for a move of 48 (50 to 2).
    QTest::newRow("brightness up, by a long way") << "HSBright" << 90 << imaging::brightened(grey, 20);
    QTest::newRow("brightness down") << "HSBright" << 10 << imaging::brightened(grey, -20);
    QTest::newRow("contrast up") << "HSContrast" << 51 << imaging::contrasted(grey, 20);
    QTest::newRow("contrast down") << "HSContrast" << 2 << imaging::contrasted(grey, -20);
}

void tst_FormAllFunc::eachSliderChangeIsOneStep()
{
    QFETCH(QString, slider);
    QFETCH(int, value);
    QFETCH(QImage, expected);
    testing::Sandbox sandbox;
    QImage grey(40, 30, QImage::Format_RGB32);
    grey.fill(QColor(100, 100, 100));
    Editor e(QStringLiteral("grey.png"), grey);
    // setValue() signals the change before it returns, so the picture already carries the step
    // when the next line reads it. The position asked for must differ from the present one, since
    // a scroll bar does not signal an unchanged value.
    testing::control<QScrollBar>(e.w, slider)->setValue(value);
    QCOMPARE(e.at(5, 5), QColor(expected.pixel(5, 5)));
    // The sharpness slider softens on the way down and sharpens on the way up.
    const QImage before = testing::control<pictureeditor::PictureCanvas>(e.w, "Xpress1")->picture();
    // The slider starts at 1, so 60 is a move up and counts as one step of sharpening, not 59.
    // Steps build on the picture as it stands, which is why the expected image is made from the
    // picture after the first slider and not from the plain grey.
    testing::control<QScrollBar>(e.w, "HSSharpen")->setValue(60);
    QCOMPARE(testing::control<pictureeditor::PictureCanvas>(e.w, "Xpress1")->picture().convertToFormat(QImage::Format_RGB32),
             imaging::sharpened(before, 1).convertToFormat(QImage::Format_RGB32));
}

void tst_FormAllFunc::leavingASliderWritesTheWorkingCopy()
{
    testing::Sandbox sandbox;
    Editor e;
    // Cleared by hand, because a value left by an earlier test would let the check below pass
    // without the slider doing anything.
    utility::PictureChanged = false;
    testing::control<QScrollBar>(e.w, "HSBright")->setValue(80);
    // The focus event is sent directly, so the test does not need an active window or a real
    // change of focus. It is the leaving of the slider, and not the move itself, that is tested
    // for writing the copy.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(testing::control<QScrollBar>(e.w, "HSBright"), &out);
    const QString copy = sandbox.programFolder() + QStringLiteral("/temp.JPG");
    QVERIFY(utility::PictureChanged);
    QCOMPARE(utility::WorkingPicturePath, copy);
    // The bytes FF D8 FF open a JPEG file, so the content, and not just the name of the copy, is
    // checked. The picture itself was opened from a PNG.
    QVERIFY(head(copy, 3).startsWith("\xFF\xD8\xFF"));
    // The picture's own file is not touched.
    QCOMPARE(reread(e.path).pixel(5, 5), QColor(Qt::white).rgb());
}

void tst_FormAllFunc::resetBringsBackTheFileUntouched()
{
    testing::Sandbox sandbox;
    Editor e(QStringLiteral("stripes.png"), stripes(40, 30));
    testing::control<QScrollBar>(e.w, "HSBright")->setValue(90);
    testing::control<QScrollBar>(e.w, "HSContrast")->setValue(20);
    testing::control<QScrollBar>(e.w, "HSSharpen")->setValue(30);
    // Makes sure the three sliders really altered the picture. Without this, the comparison after
    // Reset would also pass if neither the sliders nor Reset did anything.
    QVERIFY(testing::control<pictureeditor::PictureCanvas>(e.w, "Xpress1")->picture().convertToFormat(QImage::Format_RGB32) != stripes(40, 30));
    // Set by hand, so that the check further down shows Reset clearing the flag, whatever the
    // slider moves did to it.
    utility::PictureChanged = true;
    testing::control<ui::ToolBars>(e.w, "SSActiveToolBars1")->clickTool(QStringLiteral("Reset"));
    // Setting the sliders back to their middle changes nothing more.
    QCOMPARE(testing::control<pictureeditor::PictureCanvas>(e.w, "Xpress1")->picture().convertToFormat(QImage::Format_RGB32), stripes(40, 30));
    QCOMPARE(testing::control<QScrollBar>(e.w, "HSBright")->value(), 50);
    QCOMPARE(testing::control<QScrollBar>(e.w, "HSContrast")->value(), 50);
    QCOMPARE(testing::control<QScrollBar>(e.w, "HSSharpen")->value(), 50);
    QCOMPARE(testing::control<QScrollBar>(e.w, "HSZoom")->value(), 1);
    QVERIFY(!utility::PictureChanged);
    QCOMPARE(utility::EditPicturePath, e.path);
    // The next change is one step from the middle again.
    testing::control<QScrollBar>(e.w, "HSBright")->setValue(60);
    QCOMPARE(testing::control<pictureeditor::PictureCanvas>(e.w, "Xpress1")->picture().convertToFormat(QImage::Format_RGB32),
             imaging::brightened(stripes(40, 30), 20).convertToFormat(QImage::Format_RGB32));
}

// share is the part of the picture area's width and height that the view takes, and centred says
// whether it sits in the middle or at the top left. Level -1, for instance, gives a centred view
// of three quarters with label 75, while level 3 fills the area, enlarges the picture threefold
// and needs scroll bars.
void tst_FormAllFunc::zoomLevels_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<double>("share");
    QTest::addColumn<bool>("centred");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("sizeMode");
    QTest::addColumn<bool>("scrollBars");
    QTest::newRow("300") << 3 << 1.0 << false << "300" << int(pictureeditor::PictureCanvas::Zoomed) << true;
    QTest::newRow("100") << 1 << 1.0 << true << "100" << int(pictureeditor::PictureCanvas::Natural) << false;
    QTest::newRow("75") << -1 << 0.75 << true << "75" << int(pictureeditor::PictureCanvas::Natural) << false;
    QTest::newRow("25") << -3 << 0.25 << true << "25" << int(pictureeditor::PictureCanvas::Natural) << false;
    // Level 0 fits the picture, and the label says so.
    QTest::newRow("fit") << 0 << 1.0 << true << "Fit" << int(pictureeditor::PictureCanvas::Fitted) << false;
}

void tst_FormAllFunc::zoomLevels()
{
    QFETCH(int, level);
    QFETCH(double, share);
    QFETCH(bool, centred);
    QFETCH(QString, label);
    QFETCH(int, sizeMode);
    QFETCH(bool, scrollBars);
    testing::Sandbox sandbox;
    Editor e;
    // The zoom bar already stands at 0 after opening, and setting 0 again would signal nothing,
    // leaving the "fit" row untested. Going to 4 first makes each row a real change.
    testing::control<QScrollBar>(e.w, "HSZoom")->setValue(4);
    testing::control<QScrollBar>(e.w, "HSZoom")->setValue(level);
    const QRect area = testing::control<QFrame>(e.w, "Picture1")->contentsRect();
    // For an area 800 wide and a share of 0.75 the view is 600 wide. The 200 left over are split
    // evenly, so a centred view starts 100 from the left edge; the height is treated the same way.
    const QSize view(qRound(area.width() * share), qRound(area.height() * share));
    const QPoint corner = centred ? area.topLeft() + QPoint((area.width() - view.width()) / 2,
                                                           (area.height() - view.height()) / 2)
                                  : area.topLeft();
    QCOMPARE(testing::control<pictureeditor::PictureCanvas>(e.w, "Xpress1")->geometry(), QRect(corner, view));
    QCOMPARE(testing::control<QLabel>(e.w, "lblZoom")->text(), label);
    QCOMPARE(testing::control<pictureeditor::PictureCanvas>(e.w, "Xpress1")->sizeMode(), sizeMode);
    QCOMPARE(testing::control<pictureeditor::PictureCanvas>(e.w, "Xpress1")->scrollBarsShown(), scrollBars);
    // A positive level is itself the factor, so 3 means 3.0, and a negative level uses its share,
    // so -1 means 0.75. Level 0 is left out because the scale of a fitted picture depends on the
    // size of the area.
    if (level != 0)
        QCOMPARE(testing::control<pictureeditor::PictureCanvas>(e.w, "Xpress1")->zoomFactor(), level > 0 ? double(level) : share);
}

void tst_FormAllFunc::plusAndMinusKeysZoomTheView()
{
    testing::Sandbox sandbox;
    Editor e;
    // One key press changes the factor by 0.25. Starting from the 1.0 that Editor sets, plus gives
    // 1.25, and the two minus presses below go back through 1.0 to 0.75.
    QTest::keyClick(testing::control<pictureeditor::PictureCanvas>(e.w, "Xpress1"), Qt::Key_Plus, Qt::NoModifier);
    QCOMPARE(testing::control<pictureeditor::PictureCanvas>(e.w, "Xpress1")->zoomFactor(), 1.25);
    QTest::keyClick(testing::control<pictureeditor::PictureCanvas>(e.w, "Xpress1"), Qt::Key_Minus, Qt::NoModifier);
    QTest::keyClick(testing::control<pictureeditor::PictureCanvas>(e.w, "Xpress1"), Qt::Key_Minus, Qt::NoModifier);
    QCOMPARE(testing::control<pictureeditor::PictureCanvas>(e.w, "Xpress1")->zoomFactor(), 0.75);
    // The zoom bar stays where it was.
    QCOMPARE(testing::control<QScrollBar>(e.w, "HSZoom")->value(), 0);
}

void tst_FormAllFunc::pencilDrawsAlongThePointer()
{
    testing::Sandbox sandbox;
    Editor e;
    e.chooseDrawingTool(QStringLiteral("ID_Pencil"));
    QCOMPARE(e.w->currentDrawTool(), QStringLiteral("Pencil"));
    // The stroke runs along row 10 from x = 5 to x = 25. The pixel checked at (15, 10) lies in its
    // middle, and (15, 20) is ten rows away, far enough to stay clear of the pen's width.
    e.drag(QPoint(5, 10), QPoint(25, 10));
    QCOMPARE(e.at(15, 10), QColor(Qt::black));
    QCOMPARE(e.at(15, 20), QColor(Qt::white));
    // Strokes change the picture on screen only; the working copy waits.
    QVERIFY(!QFile::exists(sandbox.programFolder() + QStringLiteral("/temp.JPG")));
    // The pointer over the picture is the pencil of the program folder.
    QVERIFY(e.w->testAttribute(Qt::WA_SetCursor));
    // A widget without a cursor of its own reports an inherited one, so the attribute is checked
    // first. A bitmap cursor shows that an image was loaded, and not that one of the standard
    // shapes is in use.
    QCOMPARE(e.w->cursor().shape(), Qt::BitmapCursor);
}

// reach is how many pixels the erased box extends past the pointer, to the right and down, for
// each of the three pen widths. It does not grow evenly with the width: 3, 6 and then 10.
void tst_FormAllFunc::eraserBoxesInTheEraserColour_data()
{
    QTest::addColumn<QString>("width");
    QTest::addColumn<int>("reach");
    QTest::newRow("width 1") << "ID_1" << 3;
    QTest::newRow("width 2") << "ID_2" << 6;
    QTest::newRow("width 3") << "ID_Tool3" << 10;
}

void tst_FormAllFunc::eraserBoxesInTheEraserColour()
{
    QFETCH(QString, width);
    QFETCH(int, reach);
    testing::Sandbox sandbox;
    // The eraser paints white, so the usual white picture would not show what it did.
    QImage black(40, 30, QImage::Format_RGB32);
    black.fill(Qt::black);
    Editor e(QStringLiteral("night.png"), black);
    e.chooseDrawingTool(QStringLiteral("ID_Eraser"));
    testing::control<ui::ToolBars>(e.w, "SSActiveToolBars2")->clickTool(width);
    e.mouse(QEvent::MouseButtonPress, QPoint(5, 5));
    e.mouse(QEvent::MouseMove, QPoint(10, 8));
    e.mouse(QEvent::MouseButtonRelease, QPoint(10, 8));
    // The box runs from the press to past the pointer, in the eraser's white.
    QCOMPARE(e.at(5, 5), QColor(Qt::white));
    // With width 1 the pointer at (10, 8) gives a box that ends at (13, 11), and (14, 12) is still
    // black. With width 3 it ends at (20, 18), which is well inside the picture of 40 by 30. The
    // last check shows that the box does not spill over the corner where the press was.
    QCOMPARE(e.at(10 + reach, 8 + reach), QColor(Qt::white));
    QCOMPARE(e.at(10 + reach + 1, 8 + reach + 1), QColor(Qt::black));
    QCOMPARE(e.at(4, 4), QColor(Qt::black));
}

void tst_FormAllFunc::lineAndCircleAreDrawnOnReleaseAndKept()
{
    testing::Sandbox sandbox;
    Editor e;
    e.chooseDrawingTool(QStringLiteral("Line"));
    e.mouse(QEvent::MouseButtonPress, QPoint(2, 3));
    e.mouse(QEvent::MouseMove, QPoint(20, 3));
    // Nothing shows while the line is dragged.
    QCOMPARE(e.at(10, 3), QColor(Qt::white));
    e.mouse(QEvent::MouseButtonRelease, QPoint(20, 3));
    QCOMPARE(e.at(10, 3), QColor(Qt::black));
    QVERIFY(utility::PictureChanged);
    const QString copy = sandbox.programFolder() + QStringLiteral("/temp.JPG");
    // The working copy is a JPEG, which does not keep colours exactly, so the line is checked for
    // being dark and not for being pure black.
    QCOMPARE(qGray(reread(copy).pixel(10, 3)) < 100, true);

    e.chooseDrawingTool(QStringLiteral("Circle"));
    // Dragged 10 right and 5 down: the radius is the smaller, 5.
    e.drag(QPoint(20, 15), QPoint(30, 20));
    // The press at (20, 15) is the centre. With radius 5 the ring passes through (25, 15). The
    // centre stays white because the circle is not filled, and (29, 15) stays white because the
    // larger distance of 10 is not used.
    QCOMPARE(e.at(25, 15), QColor(Qt::black));
    QCOMPARE(e.at(20, 15), QColor(Qt::white));
    QCOMPARE(e.at(29, 15), QColor(Qt::white));
}

void tst_FormAllFunc::circleDraggedUpAndLeftIsDrawn()
{
    testing::Sandbox sandbox;
    Editor e;
    e.chooseDrawingTool(QStringLiteral("Circle"));
    e.drag(QPoint(20, 15), QPoint(12, 5));
    // 8 across and 10 up: a circle of radius 8 all the same.
    QCOMPARE(e.at(28, 15), QColor(Qt::black));
    // These are the two ends of the horizontal diameter, 20 + 8 and 20 - 8. The drag is -8 across
    // and -10 down, so the signs have to be dropped before the smaller distance is taken as the
    // radius.
    QCOMPARE(e.at(12, 15), QColor(Qt::black));
}

void tst_FormAllFunc::mixModeFromTheDrawPenCombo()
{
    testing::Sandbox sandbox;
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(10, 200, 30));
    Editor e(QStringLiteral("green.png"), picture);
    QComboBox *mode = testing::control<ui::ToolBars>(e.w, "SSActiveToolBars2")->comboTool(QStringLiteral("ID_DrawMode"));
    QVERIFY(mode);
    mode->setCurrentText(QStringLiteral("Invert"));
    // Setting the text from code does not send activated(), which Qt keeps for a choice made by
    // the user, so the signal is sent by hand for the editor to hear of the choice.
    emit mode->activated(mode->currentIndex());
    QCOMPARE(utility::PenMode, 6);
    e.chooseDrawingTool(QStringLiteral("Line"));
    e.drag(QPoint(2, 10), QPoint(30, 10));
    // Invert turns each channel of the picture into 255 minus its value: 10, 200, 30 becomes 245,
    // 55, 225. The colour of the pen plays no part. Two rows lower the picture is unchanged.
    QCOMPARE(e.at(15, 10), QColor(245, 55, 225));
    QCOMPARE(e.at(15, 12), QColor(10, 200, 30));
    // A name of the list that no mode answers to changes nothing.
    mode->setCurrentText(QStringLiteral("Xorpen"));
    emit mode->activated(mode->currentIndex());
    QCOMPARE(utility::PenMode, 6);
}

void tst_FormAllFunc::textIsWrittenOnEnter()
{
    testing::Sandbox sandbox;
    // The Text tool opens a font picker, which is modal and would hold the test up for good. This
    // object closes it without a choice and takes the handler away again at the end of the test.
    PickerClosed picker;
    QImage wide(200, 60, QImage::Format_RGB32);
    wide.fill(Qt::white);
    Editor e(QStringLiteral("card.png"), wide);
    e.chooseDrawingTool(QStringLiteral("ID_Text"));
    QCOMPARE(e.w->currentDrawTool(), QStringLiteral("Text"));
    e.mouse(QEvent::MouseButtonPress, QPoint(20, 10));
    e.mouse(QEvent::MouseButtonRelease, QPoint(20, 10));
    QVERIFY(testing::control<QLineEdit>(e.w, "txtText")->isVisible());
    // The box sits where the press was. The numbers can be compared directly because the view
    // shows the picture at its own size from the top left corner.
    QCOMPARE(testing::control<QLineEdit>(e.w, "txtText")->pos(), QPoint(20, 10));
    testing::control<QLineEdit>(e.w, "txtText")->setText(QStringLiteral("Hello"));
    QTest::keyClick(testing::control<QLineEdit>(e.w, "txtText"), Qt::Key_Return);
    QVERIFY(testing::control<QLineEdit>(e.w, "txtText")->isHidden());
    int drawn = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            if (e.at(x, y) != QColor(Qt::white)) {
                // Text must lie to the right of and below the press, so each pixel that is not
                // white is checked against (20, 10). The counter is needed because the loop would
                // also pass over a picture on which nothing was written.
                ++drawn;
                QVERIFY(x >= 20 && y >= 10);
            }
    QVERIFY(drawn > 0);
    QCOMPARE(e.w->currentDrawTool(), QStringLiteral("Text"));
}

void tst_FormAllFunc::textToolWithoutAPictureSaysSo()
{
    testing::Sandbox sandbox;
    pictureeditor::FormAllFunc w(utility::pictureEditorContext());
    testing::control<ui::ToolBars>(&w, "SSActiveToolBars1")->clickTool(QStringLiteral("ID_Draw"));
    testing::control<ui::ToolBars>(&w, "SSActiveToolBars2")->clickTool(QStringLiteral("ID_Text"));
    QCOMPARE(sandbox.prompts.messages(),
             QStringList{QStringLiteral("To draw text, first open any photo and then select this option. ")});
    // The message does not undo the choice: the Text tool stays the current one even though there
    // is nothing to write on.
    QCOMPARE(w.currentDrawTool(), QStringLiteral("Text"));
}

void tst_FormAllFunc::strokeEndsWhenItsReleaseWasLost()
{
    testing::Sandbox sandbox;
    PickerClosed picker;
    Editor e;
    // The font picker of the Text tool takes the release of its press.
    e.chooseDrawingTool(QStringLiteral("ID_Text"));
    // The press is left without a release on purpose, as happens when another window takes the
    // mouse in between.
    e.mouse(QEvent::MouseButtonPress, QPoint(5, 5));
    testing::control<ui::ToolBars>(e.w, "SSActiveToolBars2")->clickTool(QStringLiteral("ID_Pencil"));
    // Moves with no button held. If the press at (5, 5) still counted, the pencil would now draw
    // along row 5 and turn (15, 5) black, so a move without the button has to end the stroke.
    e.mouse(QEvent::MouseMove, QPoint(25, 5), Qt::NoButton);
    QCOMPARE(e.at(15, 5), QColor(Qt::white));
    // A new press draws as ever.
    e.drag(QPoint(5, 20), QPoint(25, 20));
    QCOMPARE(e.at(15, 20), QColor(Qt::black));
}

void tst_FormAllFunc::textToolAsksItsFontOnceAndTakesTyping()
{
    testing::Sandbox sandbox;
    int pickers = 0;
    // Counts the pickers as well as closing them, which PickerClosed cannot do. The handler refers
    // to the local counter and is therefore taken away at the end of the test, before the counter
    // goes out of scope.
    components::mirrin::Mirrin::setModalRunner([&pickers](QDialog &window) {
        ++pickers;
        window.reject();
    });
    QImage wide(200, 60, QImage::Format_RGB32);
    wide.fill(Qt::white);
    Editor e(QStringLiteral("card.png"), wide);
    e.w->show();
    e.w->activateWindow();
    // Keyboard focus exists only in an active window, and focusWidget() further down gives null
    // without one. The test therefore has to wait until the window system has activated the
    // editor.
    QVERIFY(QTest::qWaitForWindowActive(e.w));
    e.chooseDrawingTool(QStringLiteral("ID_Text"));
    e.mouse(QEvent::MouseButtonPress, QPoint(10, 10));
    e.mouse(QEvent::MouseButtonRelease, QPoint(10, 10));
    QCOMPARE(pickers, 1);
    // Typed keys go into the box at once, and the box grows with its text.
    const int narrow = testing::control<QLineEdit>(e.w, "txtText")->width();
    // The keys go to whichever widget has the focus, not to the box by name. That shows the box
    // took the focus when it opened, so the user can type without clicking into it.
    QTest::keyClicks(QApplication::focusWidget(), "Happy birthday to you, dear friend");
    QCOMPARE(testing::control<QLineEdit>(e.w, "txtText")->text(), QStringLiteral("Happy birthday to you, dear friend"));
    QVERIFY(testing::control<QLineEdit>(e.w, "txtText")->width() > narrow);
    // Past the picture's edge: asked first; No keeps the box for more typing.
    sandbox.prompts.answers.enqueue(platform::Prompts::Answer::No);
    // The text starts at x = 10 and is 34 characters long, too wide for a picture of 200 pixels.
    // The No queued above is used up by this key press, and the white pixel checked below shows
    // that nothing was written meanwhile.
    QTest::keyClick(testing::control<QLineEdit>(e.w, "txtText"), Qt::Key_Return);
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    QVERIFY(sandbox.prompts.messages().first().contains("right edge"));
    QVERIFY(testing::control<QLineEdit>(e.w, "txtText")->isVisible());
    QCOMPARE(e.at(15, 15), QColor(Qt::white));
    // Short enough to fit, so Enter writes it and closes the box, and no answer has to be queued
    // this time.
    testing::control<QLineEdit>(e.w, "txtText")->setText("Hi");
    QTest::keyClick(testing::control<QLineEdit>(e.w, "txtText"), Qt::Key_Return);
    QVERIFY(testing::control<QLineEdit>(e.w, "txtText")->isHidden());
    // The next press asks for no font again.
    e.mouse(QEvent::MouseButtonPress, QPoint(10, 30));
    e.mouse(QEvent::MouseButtonRelease, QPoint(10, 30));
    QCOMPARE(pickers, 1);
    components::mirrin::Mirrin::setModalRunner({});
}

void tst_FormAllFunc::pointerSelectsWhatCopyTakes()
{
    testing::Sandbox sandbox;
    Editor e(QStringLiteral("stripes.png"), stripes(40, 30));
    e.chooseDrawingTool(QStringLiteral("ID_Pointer"));
    e.drag(QPoint(5, 4), QPoint(15, 12));
    // A QRect made from two points includes both corners, so this selection is 11 by 9 pixels, not
    // 10 by 8. The same drag is used for cropping in later tests, where that size is expected.
    QCOMPARE(testing::control<pictureeditor::PictureCanvas>(e.w, "Xpress1")->selection(), QRect(QPoint(5, 4), QPoint(15, 12)));
    testing::control<ui::ToolBars>(e.w, "SSActiveToolBars1")->clickTool(QStringLiteral("Copy"));
    QCOMPARE(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
             stripes(40, 30).copy(QRect(QPoint(5, 4), QPoint(15, 12))));
    // Another tool's press ends the selection; Copy then takes the whole picture.
    e.chooseDrawingTool(QStringLiteral("ID_Pencil"));
    // A press and release without movement is enough: the selection goes at the press. With no
    // selection left, the next Copy has to deliver the full 40 by 30.
    e.mouse(QEvent::MouseButtonPress, QPoint(1, 1));
    e.mouse(QEvent::MouseButtonRelease, QPoint(1, 1));
    QVERIFY(testing::control<pictureeditor::PictureCanvas>(e.w, "Xpress1")->selection().isEmpty());
    testing::control<ui::ToolBars>(e.w, "SSActiveToolBars1")->clickTool(QStringLiteral("Copy"));
    QCOMPARE(QApplication::clipboard()->image().size(), QSize(40, 30));
}

void tst_FormAllFunc::drawingToolsAndWidthsAsGroups()
{
    testing::Sandbox sandbox;
    Editor e;
    ui::ToolBars *bar = testing::control<ui::ToolBars>(e.w, "SSActiveToolBars2");
    QCOMPARE(bar->toolState(QStringLiteral("ID_2")), 1);
    e.chooseDrawingTool(QStringLiteral("ID_Pencil"));
    testing::control<ui::ToolBars>(e.w, "SSActiveToolBars2")->clickTool(QStringLiteral("Line"));
    QCOMPARE(bar->toolState(QStringLiteral("ID_Pencil")), 0);
    QCOMPARE(e.w->currentDrawTool(), QStringLiteral("Line"));
    // Raising the chosen tool leaves it in use.
    bar->clickTool(QStringLiteral("Line"));
    // The second click pops the button out, so its state is 0 although the tool is still current.
    // The button state alone therefore does not tell which tool draws; currentDrawTool() does.
    QCOMPARE(bar->toolState(QStringLiteral("Line")), 0);
    QCOMPARE(e.w->currentDrawTool(), QStringLiteral("Line"));
    bar->clickTool(QStringLiteral("ID_Tool3"));
    QCOMPARE(utility::PenWidth, 3);
    QCOMPARE(bar->toolState(QStringLiteral("ID_2")), 0);
    // The eraser draws in the eraser's colour, the others in the brush colour.
    bar->clickTool(QStringLiteral("ID_Eraser"));
    QCOMPARE(utility::PenColor, 0xFFFFFFu);
    // This button changes neither the pen colour nor the current tool: the eraser and its white
    // stay in use after the click.
    bar->clickTool(QStringLiteral("Polygon"));
    QCOMPARE(utility::PenColor, 0xFFFFFFu);
    QCOMPARE(e.w->currentDrawTool(), QStringLiteral("Eraser"));
    bar->clickTool(QStringLiteral("ID_Pencil"));
    QCOMPARE(utility::PenColor, 0u);
    // After a main-toolbar click only the width group is applied again.
    testing::control<ui::ToolBars>(e.w, "SSActiveToolBars1")->clickTool(QStringLiteral("Reset"));
    bar->clickTool(QStringLiteral("ID_Eraser"));
    // The second click repeats what was shown with Line above, this time after a click on the main
    // toolbar: clicking the tool in use does not take it away.
    bar->clickTool(QStringLiteral("ID_Eraser"));
    QCOMPARE(e.w->currentDrawTool(), QStringLiteral("Eraser"));
}

void tst_FormAllFunc::modesShowTheirBands()
{
    testing::Sandbox sandbox;
    Editor e;
    ui::ToolBars *main = testing::control<ui::ToolBars>(e.w, "SSActiveToolBars1");
    ui::ToolBars *drawing = testing::control<ui::ToolBars>(e.w, "SSActiveToolBars2");
    // The colour band first shows nothing: the toolbar's frame is still hidden.
    main->clickTool(QStringLiteral("AdjustColor"));
    // Frame4 holds the drawing toolbar, so a band inside it can be switched on without being seen.
    // Only the Draw click below brings the frame up.
    QVERIFY(testing::control<QFrame>(e.w, "Frame4")->isHidden());
    main->clickTool(QStringLiteral("ID_Draw"));
    QVERIFY(testing::control<QFrame>(e.w, "Frame4")->isVisible());
    QVERIFY(drawing->isBandVisible(2));
    QVERIFY(!drawing->isBandVisible(1));
    QVERIFY(!e.w->effectsMode());
    // A tool is chosen here so that the later check for an empty tool name shows the change to
    // Effects clearing it.
    testing::control<ui::ToolBars>(e.w, "SSActiveToolBars2")->clickTool(QStringLiteral("ID_Pencil"));
    main->clickTool(QStringLiteral("Effects"));
    QCOMPARE(main->toolState(QStringLiteral("ID_Draw")), 0);
    QVERIFY(drawing->isBandVisible(1));
    QVERIFY(!drawing->isBandVisible(2));
    QVERIFY(e.w->effectsMode());
    QVERIFY(e.w->currentDrawTool().isEmpty());
    // In effects mode a press draws nothing.
    e.drag(QPoint(2, 2), QPoint(20, 2));
    QCOMPARE(e.at(10, 2), QColor(Qt::white));
    // Raising Effects leaves its band where it is.
    main->clickTool(QStringLiteral("Effects"));
    QVERIFY(drawing->isBandVisible(1));
    QVERIFY(e.w->effectsMode());
}

void tst_FormAllFunc::effectsGoToTheEffectsWindowOnlyWithAPicture()
{
    testing::Sandbox sandbox;
    QStringList handed;
    // Stands in for opening the effects window: it notes the captions handed over, so the test can
    // count them and check their order without a modal window.
    const auto record = [&handed](pictureeditor::FormAllFunc &, const QString &caption) { handed << caption; };
    {
        // The window without a picture lives in its own block and is gone before the Editor below
        // is opened, so the two never share the state of the toolbar at the same time.
        pictureeditor::FormAllFunc empty(utility::pictureEditorContext());
        empty.handEffectsTo(record);
        testing::control<ui::ToolBars>(&empty, "SSActiveToolBars1")->clickTool(QStringLiteral("Rotate"));
        QVERIFY(handed.isEmpty());
        // The key is remembered even though nothing was handed on, so it records the click and not
        // a successful effect.
        QCOMPARE(utility::LastToolKey, QStringLiteral("Rotate"));
    }
    Editor e;
    e.w->handEffectsTo(record);
    testing::control<ui::ToolBars>(e.w, "SSActiveToolBars1")->clickTool(QStringLiteral("PSize"));
    // The caption handed on is not the key of the tool: PSize arrives as Posterize. Code that
    // looks up an effect has to use the caption, while LastToolKey keeps the key.
    QCOMPARE(handed, QStringList{QStringLiteral("Posterize")});
    QCOMPARE(utility::LastToolKey, QStringLiteral("PSize"));
    // The drawing toolbar's Blend and Noise leave the last key as it was.
    testing::control<ui::ToolBars>(e.w, "SSActiveToolBars2")->clickTool(QStringLiteral("Noise"));
    QCOMPARE(handed.last(), QStringLiteral("Noise"));
    QCOMPARE(utility::LastToolKey, QStringLiteral("PSize"));
    // Its Soften is applied at once and kept in the working copy.
    utility::PictureChanged = false;
    testing::control<ui::ToolBars>(e.w, "SSActiveToolBars2")->clickTool(QStringLiteral("Soften"));
    QVERIFY(utility::PictureChanged);
    // Still the two entries from Posterize and Noise: Soften changed the picture directly and did
    // not go through the callback.
    QCOMPARE(handed.size(), 2);
    // Without a window to hand to, the effect ends there.
    e.w->handEffectsTo(nullptr);
    testing::control<ui::ToolBars>(e.w, "SSActiveToolBars1")->clickTool(QStringLiteral("Emboss"));
    QCOMPARE(e.at(5, 5), QColor(Qt::white));
}

void tst_FormAllFunc::buttonsFlipMirrorAndTurn()
{
    testing::Sandbox sandbox;
    QImage corner(40, 30, QImage::Format_RGB32);
    corner.fill(Qt::white);
    corner.setPixel(0, 0, qRgb(255, 0, 0));
    Editor e(QStringLiteral("corner.png"), corner);
    testing::control<QPushButton>(e.w, "ssfl")->click();
    // The red pixel is followed through the three buttons. The flip takes it from (0, 0) to (0,
    // 29) and the mirror to (39, 29). The turn is a quarter clockwise: the picture becomes 30 by
    // 40 and the pixel lands at (30 - 1 - 29, 39), which is (0, 39).
    QCOMPARE(e.at(0, 29), QColor(255, 0, 0));
    testing::control<QPushButton>(e.w, "ssmi")->click();
    QCOMPARE(e.at(39, 29), QColor(255, 0, 0));
    testing::control<QPushButton>(e.w, "ssrotate")->click();
    QCOMPARE(testing::control<pictureeditor::PictureCanvas>(e.w, "Xpress1")->picture().size(), QSize(30, 40));
    QCOMPARE(e.at(0, 39), QColor(255, 0, 0));
    QVERIFY(utility::PictureChanged);
    QVERIFY(QFile::exists(sandbox.programFolder() + QStringLiteral("/temp.JPG")));
}

// signature holds the first bytes the saved file must have, and exact says whether pixels must
// come back unchanged. GIF can be exact because the picture has two colours and so fits its
// palette; JPEG loses detail and is not held to it.
void tst_FormAllFunc::saveKeepsTheFilesOwnFormat_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("signature");
    QTest::addColumn<bool>("exact");
    QTest::newRow("bmp") << "holiday.bmp" << QByteArray("BM") << true;
    QTest::newRow("png") << "holiday.png" << QByteArray("\x89PNG") << true;
    QTest::newRow("gif") << "holiday.gif" << QByteArray("GIF8") << true;
    QTest::newRow("tif") << "holiday.tif" << QByteArray() << true;
    QTest::newRow("pcx") << "holiday.pcx" << QByteArray("\x0A") << true;
    QTest::newRow("jpg") << "holiday.jpg" << QByteArray("\xFF\xD8\xFF") << false;
}

void tst_FormAllFunc::saveKeepsTheFilesOwnFormat()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, signature);
    QFETCH(bool, exact);
    testing::Sandbox sandbox;
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixel(0, 0, qRgb(0, 0, 255));
    Editor e(name, picture);
    // An edit that writes the working copy as JPEG first.
    testing::control<QPushButton>(e.w, "ssfl")->click();
    sandbox.prompts.answers.enqueue(Answer::OK);
    testing::control<ui::ToolBars>(e.w, "SSActiveToolBars1")->clickTool(QStringLiteral("Save"));
    QVERIFY(e.w->saved());
    const QByteArray start = head(e.path, 4);
    // A TIFF file may start with either of two marks, one for each byte order, so one fixed
    // signature would not do for it.
    if (signature.isEmpty())
        QVERIFY(start.startsWith("II*") || start.startsWith("MM\0*"));
    else
        QVERIFY2(start.startsWith(signature), start.toHex().constData());
    const QImage saved = reread(e.path);
    QCOMPARE(saved.size(), QSize(40, 30));
    // The blue pixel was written at (0, 0), and the flip moved it to the bottom row. Finding it at
    // (0, 29) shows that the edit was saved, and not the old file kept.
    if (exact)
        QCOMPARE(QColor(saved.pixel(0, 29)), QColor(0, 0, 255));
    QVERIFY(sandbox.sound.played.last().endsWith("save.wav"));
}

void tst_FormAllFunc::saveQuestionAndSound_data()
{
    QTest::addColumn<bool>("picture");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("sound");
    QTest::newRow("OK") << true << int(Answer::OK) << true << true;
    QTest::newRow("Cancel is silent") << true << int(Answer::Cancel) << false << false;
    QTest::newRow("OK without a picture is silent") << false << int(Answer::OK) << false << false;
}

void tst_FormAllFunc::saveQuestionAndSound()
{
    // The same steps run with and without an open picture. In the second case there is nothing to
    // save, yet the question is asked all the same, and OK then leads neither to a saved state nor
    // to a sound.
    QFETCH(bool, picture);
    QFETCH(int, answer);
    QFETCH(bool, written);
    QFETCH(bool, sound);
    testing::Sandbox sandbox;
    std::unique_ptr<Editor> e;
    std::unique_ptr<pictureeditor::FormAllFunc> empty;
    // Points to the window of whichever of the two owners was filled and owns nothing itself.
    pictureeditor::FormAllFunc *w = nullptr;
    if (picture) {
        e = std::make_unique<Editor>();
        testing::control<QPushButton>(e->w, "ssfl")->click();
        w = e->w;
    } else {
        empty = std::make_unique<pictureeditor::FormAllFunc>(utility::pictureEditorContext());
        w = empty.get();
    }
    sandbox.prompts.answers.enqueue(Answer(answer));
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool(QStringLiteral("Save"));
    QCOMPARE(sandbox.prompts.asked.first().text, QStringLiteral("This will overwrite existing picture press OK to continue"));
    QCOMPARE(sandbox.prompts.asked.first().title, QStringLiteral("Olvane Picture"));
    QCOMPARE(w->saved(), written);
    QCOMPARE(!sandbox.sound.played.filter(QStringLiteral("save.wav")).isEmpty(), sound);
}

void tst_FormAllFunc::readOnlyFileIsReplacedOnlyWhenAgreed()
{
    testing::Sandbox sandbox;
    Editor e(QStringLiteral("locked.png"));
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup;
    QVERIFY(QFile(e.path).setPermissions(readOnly));
    // Asks for up to 1048576 bytes, far more than this small picture takes, so the comparison
    // after the refusal covers the whole file and not only its start.
    const QByteArray before = head(e.path, 1 << 20);
    e.chooseDrawingTool(QStringLiteral("Line"));
    e.drag(QPoint(2, 3), QPoint(20, 3));

    // Refused: the file stays as it was, nothing counts as saved and no sound plays.
    sandbox.prompts.answers << Answer::OK << Answer::No;
    // Two questions are answered within this one click, in the order queued: OK to overwriting,
    // then No to replacing a read-only file. The count of messages checks that both were asked.
    testing::control<ui::ToolBars>(e.w, "SSActiveToolBars1")->clickTool(QStringLiteral("Save"));
    QCOMPARE(sandbox.prompts.messages().size(), 2);
    QVERIFY(sandbox.prompts.messages().last().contains(QStringLiteral("read-only")));
    QCOMPARE(head(e.path, 1 << 20), before);
    QVERIFY(!e.w->saved());
    QVERIFY(sandbox.sound.played.filter(QStringLiteral("save.wav")).isEmpty());

    // Agreed: the file is replaced and stays read-only.
    sandbox.prompts.answers << Answer::OK << Answer::Yes;
    testing::control<ui::ToolBars>(e.w, "SSActiveToolBars1")->clickTool(QStringLiteral("Save"));
    QCOMPARE(QColor(reread(e.path).pixel(10, 3)), QColor(Qt::black));
    // The write permission is still missing after the save, so the protection the user gave the
    // file survives its replacement.
    QCOMPARE(QFile(e.path).permissions() & QFileDevice::WriteOwner, QFileDevice::Permissions());
    QVERIFY(e.w->saved());
}

void tst_FormAllFunc::closingAsksAboutUnsavedChanges_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("written");
    QTest::newRow("Yes saves") << int(Answer::Yes) << true;
    QTest::newRow("No leaves the file") << int(Answer::No) << false;
}

void tst_FormAllFunc::closingAsksAboutUnsavedChanges()
{
    QFETCH(int, answer);
    QFETCH(bool, written);
    testing::Sandbox sandbox;
    Editor e(QStringLiteral("holiday.bmp"));
    e.chooseDrawingTool(QStringLiteral("Line"));
    e.drag(QPoint(2, 3), QPoint(20, 3));
    sandbox.prompts.answers.enqueue(Answer(answer));
    QTest::keyClick(testing::control<pictureeditor::PictureCanvas>(e.w, "Xpress1"), Qt::Key_Escape);
    QVERIFY(!e.w->isVisible());
    QCOMPARE(sandbox.prompts.messages(),
             QStringList{QStringLiteral("You did not save the changes. Do you wish to save it now?")});
    QCOMPARE(sandbox.prompts.asked.first().title, QStringLiteral("Olvane Photos"));
    // The line counts as saved only if the file itself holds it. BMP keeps colours exactly, so the
    // test can ask for pure black, and the signature check below shows that the JPEG working copy
    // was not put in its place.
    QCOMPARE(QColor(reread(e.path).pixel(10, 3)) == QColor(Qt::black), written);
    QVERIFY(head(e.path, 2).startsWith("BM"));
    // The main window need not be on screen in a test, so isVisible() could be false regardless.
    // isVisibleTo() asks whether the bar would be seen if the main window were shown.
    QVERIFY(testing::control<ui::ListBar>(&MDIForm1::instance(), "lBarMain")->isVisibleTo(&MDIForm1::instance()));
}

void tst_FormAllFunc::saveAsKeepsThePicturesFile()
{
    testing::Sandbox sandbox;
    Editor e;
    int handed = 0;
    // Adds 1 for a plain Save As and 10 for a compressed one, so the total of 11 shows that both
    // kinds arrived, once each.
    e.w->handSaveAsTo([&handed](pictureeditor::FormAllFunc &, bool compressed) { handed += compressed ? 10 : 1; });
    e.chooseDrawingTool(QStringLiteral("Line"));
    testing::control<ui::ToolBars>(e.w, "SSActiveToolBars1")->clickTool(QStringLiteral("Saveas"));
    testing::control<ui::ToolBars>(e.w, "SSActiveToolBars1")->clickTool(QStringLiteral("SaveCompressdPictureas"));
    QCOMPARE(handed, 11);
    QCOMPARE(utility::EditPicturePath, e.path);
    QCOMPARE(testing::control<ui::ToolBars>(e.w, "SSActiveToolBars1")->toolState(QStringLiteral("ID_Draw")), 0);
    // A later close can still save the picture to its file.
    e.drag(QPoint(2, 3), QPoint(20, 3));
    sandbox.prompts.answers.enqueue(Answer::Yes);
    e.w->close();
    QCOMPARE(QColor(reread(e.path).pixel(10, 3)), QColor(Qt::black));
}

void tst_FormAllFunc::effectsAndSaveAsOpenTheirWindows()
{
    testing::Sandbox sandbox;
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(qRgb(200, 40, 10));
    Editor e(QStringLiteral("roof.png"), picture);
    testing::control<ui::ToolBars>(e.w, "SSActiveToolBars1")->clickTool(QStringLiteral("Effects"));
    QString heading;
    // Armed before the click on Negative, because that click does not return until the effects
    // window has been closed.
    whenShown<pictureeditor::frmSpecialEects>([&](pictureeditor::frmSpecialEects *d) {
        heading = testing::control<QLabel>(d, "lblEffects")->text();
        testing::control<QPushButton>(d, "cmdApply")->click();
    });
    testing::control<ui::ToolBars>(e.w, "SSActiveToolBars1")->clickTool(QStringLiteral("Negative"));
    QCOMPARE(heading, QStringLiteral("Negative"));
    // The negative is 255 minus each channel: 200, 40, 10 gives 55, 215, 245. Three unequal
    // channels would also show an exchange of red and blue.
    QCOMPARE(e.at(5, 5), QColor(55, 215, 245));
    QVERIFY(utility::PictureChanged);

    // This program's Save As window, with its desktop button, in the picture's own folder.
    bool desktopButton = false;
    QString folder;
    whenShown<imaging::frmSaveAs>([&](imaging::frmSaveAs *d) {
        desktopButton = testing::control<QPushButton>(d, "CmdDesktop")->isVisibleTo(d);
        folder = testing::control<ui::BrowseFolder>(d, "BrowseFolder1")->text();
        testing::control<QLineEdit>(d, "txtFname")->setText(QStringLiteral("negative"));
        testing::control<QPushButton>(d, "cmdConvert")->click();
    });
    testing::control<ui::ToolBars>(e.w, "SSActiveToolBars1")->clickTool(QStringLiteral("Saveas"));
    QVERIFY(desktopButton);
    const QString own = QFileInfo(e.path).absolutePath();
    QCOMPARE(folder, own);
    // The name was typed without a suffix, and the file gets the one of the picture's format, PNG.
    // After this save the shared path points to the new file, which does not happen when Save As
    // is handed to a callback that saves nothing.
    const QString written = own + QStringLiteral("/negative.png");
    QCOMPARE(utility::EditPicturePath, written);
    QCOMPARE(QColor(reread(written).pixel(5, 5)), QColor(55, 215, 245));
    // The picture's own file is untouched.
    QCOMPARE(QColor(reread(e.path).pixel(5, 5)), QColor(200, 40, 10));
}

void tst_FormAllFunc::openTakesAPictureAndRefusesOthers()
{
    testing::Sandbox sandbox;
    pictureeditor::FormAllFunc w(utility::pictureEditorContext());
    // No Editor is created in this test, so the folder its files go into has to be made here.
    QDir().mkpath(Editor::folder());
    const QString notes = Editor::folder() + QStringLiteral("/notes.jpg");
    QFile file(notes);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The name ends in .jpg but the content is plain text, so the refusal must come from reading
    // the file and not from its suffix.
    file.write("not a picture at all");
    file.close();
    // The path queued here is what the Open dialog returns. It has to be in the queue before the
    // click, and an empty queue counts as a cancelled dialog, which the end of the test uses.
    sandbox.prompts.texts.enqueue(notes);
    auto *SSActiveToolBars1 = testing::control<ui::ToolBars>(&w, "SSActiveToolBars1");
    SSActiveToolBars1->clickTool(QStringLiteral("Open"));
    QCOMPARE(sandbox.prompts.messages(), QStringList{QStringLiteral("This is not a valid picture.")});
    QVERIFY(testing::control<QLabel>(&w, "LblFileName")->text().isEmpty());
    QVERIFY(utility::EditPicturePath.isEmpty() || utility::EditPicturePath != notes);

    const QString good = Editor::folder() + QStringLiteral("/good.png");
    QImage image(12, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(imaging::Picture::fromImage(image).save(good, imaging::SaveType::PNG));
    // A picture saved first, through Open and Save.
    sandbox.prompts.texts.enqueue(good);
    SSActiveToolBars1->clickTool(QStringLiteral("Open"));
    sandbox.prompts.answers.enqueue(Answer::OK);
    SSActiveToolBars1->clickTool(QStringLiteral("Save"));
    QVERIFY(w.saved());
    // Set by hand after a save, so that the checks below show that opening a picture clears both
    // the saved state and the mark of a change, even when it is the same file again.
    utility::PictureChanged = true;
    sandbox.prompts.texts.enqueue(good);
    SSActiveToolBars1->clickTool(QStringLiteral("Open"));
    QCOMPARE(utility::EditPicturePath, good);
    QCOMPARE(testing::control<QLabel>(&w, "LblFileName")->text(), QStringLiteral("good.png"));
    QCOMPARE(testing::control<pictureeditor::PictureCanvas>(&w, "Xpress1")->picture().size(), QSize(12, 8));
    QVERIFY(!w.saved());
    QVERIFY(!utility::PictureChanged);
    // Cancelled, the dialog changes nothing.
    SSActiveToolBars1->clickTool(QStringLiteral("Open"));
    QCOMPARE(testing::control<QLabel>(&w, "LblFileName")->text(), QStringLiteral("good.png"));
}

void tst_FormAllFunc::anotherPictureSettlesTheFirst()
{
    testing::Sandbox sandbox;
    Editor e;
    e.chooseDrawingTool(QStringLiteral("Line"));
    e.drag(QPoint(2, 3), QPoint(20, 3));
    const QString second = Editor::folder() + QStringLiteral("/second.png");
    QImage image(12, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(imaging::Picture::fromImage(image).save(second, imaging::SaveType::PNG));
    // The answer is taken during openPicture(): the first picture is settled before the second
    // replaces it. The line is therefore found in the first file, while the canvas and the label
    // already show the second.
    sandbox.prompts.answers.enqueue(Answer::Yes);
    e.w->openPicture(second);
    QCOMPARE(QColor(reread(e.path).pixel(10, 3)), QColor(Qt::black));
    QCOMPARE(testing::control<pictureeditor::PictureCanvas>(e.w, "Xpress1")->picture().size(), QSize(12, 8));
    QCOMPARE(testing::control<QLabel>(e.w, "LblFileName")->text(), QStringLiteral("second.png"));
}

// A text typed into the Text tool's box and not yet put on the picture with Enter is
// work of the picture: every way out asks about it, Cancel keeps it in its box, No
// drops it, Yes puts it on the picture and saves the picture to its file.
void tst_FormAllFunc::textBeingTypedIsAskedAbout_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("answer");
    // Four ways out with three answers each give twelve rows, named after both, for example "Esc,
    // Cancel".
    for (const char *way : {"Esc", "Exit button", "close box", "Open"})
        for (const auto &[answer, name] : {std::pair{Answer::Cancel, "Cancel"}, {Answer::No, "No"}, {Answer::Yes, "Yes"}})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(way), QLatin1String(name))))
                << QString::fromLatin1(way) << int(answer);
}

void tst_FormAllFunc::textBeingTypedIsAskedAbout()
{
    QFETCH(QString, way);
    QFETCH(int, answer);
    testing::Sandbox sandbox;
    PickerClosed picker;
    QImage white(200, 60, QImage::Format_RGB32);
    white.fill(Qt::white);
    const QString other = Editor::folder() + QStringLiteral("/other.png");
    QString path;
    {
        // The editor lives in an inner block, so its window is gone before the file is opened
        // again below. path is kept outside the block for that.
        Editor e(QStringLiteral("card.png"), white);
        path = e.path;
        // Written after the Editor is made, because its construction creates the folder. Stripes
        // of another size keep this picture distinct from the white card.
        QVERIFY(imaging::Picture::fromImage(stripes(12, 8)).save(other, imaging::SaveType::PNG));
        editorSteps::startText(*e.w);
        QTest::keyClicks(testing::control<QLineEdit>(e.w, "txtText"), "Hi");
        sandbox.prompts.answers.enqueue(Answer(answer));
        if (way == "Esc") {
            QTest::keyClick(testing::control<QLineEdit>(e.w, "txtText"), Qt::Key_Escape);
        } else if (way == "Exit button") {
            QTest::mouseClick(testing::control<QPushButton>(e.w, "ssclose"), Qt::LeftButton);
        } else if (way == "close box") {
            e.w->close();
        } else {
            // Open needs two answers: one for the question about the text and this path for the
            // dialog. With Cancel the canvas must keep the first file although a path was ready.
            sandbox.prompts.texts.enqueue(other);
            editorSteps::clickTool(testing::control<ui::ToolBars>(e.w, "SSActiveToolBars1"), QStringLiteral("Open"));
        }
        QCOMPARE(sandbox.prompts.messages(),
                 QStringList{QStringLiteral("You did not save the changes. Do you wish to save it now?")});
        const bool left = Answer(answer) != Answer::Cancel;
        if (way == "Open") {
            QVERIFY(e.w->isVisible());
            QCOMPARE(testing::control<pictureeditor::PictureCanvas>(e.w, "Xpress1")->fileName(), left ? other : path);
        } else {
            QCOMPARE(e.w->isVisible(), !left);
        }
        if (!left) {
            // After Cancel it is not enough that the window stays open: the box must still be
            // there with its text, so the user can go on typing.
            QVERIFY(testing::control<QLineEdit>(e.w, "txtText")->isVisible());
            QCOMPARE(testing::control<QLineEdit>(e.w, "txtText")->text(), QStringLiteral("Hi"));
        }
    }
    // Opened again, the file holds the text only where it was saved.
    std::unique_ptr<pictureeditor::FormAllFunc> again(Editor::openOn(path));
    // The file started as pure white, so any difference means the text reached it, and that is
    // allowed for the answer Yes alone.
    QCOMPARE(testing::control<pictureeditor::PictureCanvas>(again.get(), "Xpress1")->picture().convertToFormat(QImage::Format_RGB32) != white, Answer(answer) == Answer::Yes);
}

// Every control outside the picture, each key and the close box, used while a line is
// drawn and a text typed: the work is asked about or kept.
void tst_FormAllFunc::entrySweep()
{
    testing::Sandbox sandbox;
    PickerClosed picker;
    testing::EntrySweep sweep;
    // Uses the static open() and not an Editor object, since the sweep takes the window as a plain
    // QWidget. The view is not set to its own size here, which does no harm: the steps in
    // sweep.edit find their points as shares of the shown picture.
    sweep.open = [](testing::Sandbox &) -> QWidget * {
        return Editor::open(Editor::folder() + QStringLiteral("/holiday.png"), stripes(40, 30));
    };
    sweep.edit = [](QWidget *w) {
        // The cast relies on sweep.open returning a FormAllFunc; the two functions have to be
        // changed together.
        auto &editor = *static_cast<pictureeditor::FormAllFunc *>(w);
        // Leaves two kinds of unsaved work: a line already on the picture and a text box still
        // open for typing. The text comes last so that the box is still open when the sweep
        // starts.
        editorSteps::drawLine(editor);
        editorSteps::startText(editor);
    };
    testing::sweepWaysOut(sweep);
    // A picture has no Cancel to sweep: Reset, which stands for it, is
    // resetBringsBackTheFileUntouched's.
    testing::sweepCombos(sweep);
}

// Crop keeps the part the user selected and nothing else; without a selection it says
// how to make one; Resize takes the size the user gives, and a size that would leave
// no picture is not offered. Saved, the file holds what the editor showed.
void tst_FormAllFunc::cropAndResizeKeepAPicture()
{
    testing::Sandbox sandbox;
    Editor e(QStringLiteral("stripes.png"), stripes(40, 30));
    testing::control<ui::ToolBars>(e.w, "SSActiveToolBars1")->clickTool(QStringLiteral("Crop"));
    QCOMPARE(testing::control<pictureeditor::PictureCanvas>(e.w, "Xpress1")->picture().size(), QSize(40, 30));
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    QVERIFY(sandbox.prompts.messages().first().contains(QStringLiteral("Pointer")));

    e.chooseDrawingTool(QStringLiteral("ID_Pointer"));
    e.drag(QPoint(5, 4), QPoint(15, 12));
    testing::control<ui::ToolBars>(e.w, "SSActiveToolBars1")->clickTool(QStringLiteral("Crop"));
    // Both corners of the selection belong to it: 15 - 5 + 1 is 11 and 12 - 4 + 1 is 9.
    QCOMPARE(testing::control<pictureeditor::PictureCanvas>(e.w, "Xpress1")->picture().size(), QSize(11, 9));
    // Column 5 is a red stripe (5 % 3 is 2), while column 0 of the uncropped picture is blue, so a
    // crop that had the right size but the wrong origin would be noticed.
    QCOMPARE(e.at(0, 0), QColor(stripes(40, 30).pixel(5, 4)));

    // Resize to 200 per cent, proportions kept: the height follows the width.
    whenShown<pictureeditor::ResizeDialog>([](pictureeditor::ResizeDialog *d) {
        // Switches the dialog to per cent, where the present size reads as 100. Setting the width
        // to 200 then takes the height along, and 11 by 9 becomes 22 by 18.
        testing::control<QComboBox>(d, "cboUnit")->setCurrentIndex(1);
        QCOMPARE(testing::control<QDoubleSpinBox>(d, "txtWidth")->value(), 100.0);
        testing::control<QDoubleSpinBox>(d, "txtWidth")->setValue(200);
        QCOMPARE(testing::control<QDoubleSpinBox>(d, "txtHeight")->value(), 200.0);
        QTest::mouseClick(testing::control<QPushButton>(d, "cmdOK"), Qt::LeftButton);
    });
    testing::control<ui::ToolBars>(e.w, "SSActiveToolBars1")->clickTool(QStringLiteral("Resize"));
    QCOMPARE(testing::control<pictureeditor::PictureCanvas>(e.w, "Xpress1")->picture().size(), QSize(22, 18));
    // A width of nothing cannot be chosen; Cancel changes nothing.
    whenShown<pictureeditor::ResizeDialog>([](pictureeditor::ResizeDialog *d) {
        testing::control<QDoubleSpinBox>(d, "txtWidth")->setValue(0);
        // A width of 0 would leave no picture, so OK is disabled and Cancel is the way out used
        // here.
        QVERIFY(!testing::control<QPushButton>(d, "cmdOK")->isEnabled());
        QTest::mouseClick(testing::control<QPushButton>(d, "cmdCancel"), Qt::LeftButton);
    });
    testing::control<ui::ToolBars>(e.w, "SSActiveToolBars1")->clickTool(QStringLiteral("Resize"));
    QCOMPARE(testing::control<pictureeditor::PictureCanvas>(e.w, "Xpress1")->picture().size(), QSize(22, 18));
    // Pixels, proportions freed.
    whenShown<pictureeditor::ResizeDialog>([](pictureeditor::ResizeDialog *d) {
        // A check box reacts to clicks on its mark and label, not on the empty space beside them,
        // and a plain mouseClick() aims at the centre of the widget. Six pixels from the left, at
        // half height, hits the mark.
        QTest::mouseClick(testing::control<QCheckBox>(d, "chkKeepProportions"), Qt::LeftButton, {}, QPoint(6, testing::control<QCheckBox>(d, "chkKeepProportions")->height() / 2));
        testing::control<QDoubleSpinBox>(d, "txtWidth")->setValue(7);
        testing::control<QDoubleSpinBox>(d, "txtHeight")->setValue(3);
        QTest::mouseClick(testing::control<QPushButton>(d, "cmdOK"), Qt::LeftButton);
    });
    testing::control<ui::ToolBars>(e.w, "SSActiveToolBars1")->clickTool(QStringLiteral("Resize"));
    // Sizes of 7 and 3 do not match the former ratio of 22 to 18, so this result is possible only
    // with the proportions freed. If they were still tied, setting the height would have changed
    // the width again.
    QCOMPARE(testing::control<pictureeditor::PictureCanvas>(e.w, "Xpress1")->picture().size(), QSize(7, 3));
    sandbox.prompts.answers.enqueue(Answer::OK);
    testing::control<ui::ToolBars>(e.w, "SSActiveToolBars1")->clickTool(QStringLiteral("Save"));
    QCOMPARE(reread(e.path).size(), QSize(7, 3));
}

// Capture takes a picture of the screen into the editor where the desktop gives one,
// and says so where it cannot.
void tst_FormAllFunc::captureTakesTheScreen()
{
    testing::Sandbox sandbox;
    Editor e(QStringLiteral("stripes.png"), stripes(40, 30));
    testing::control<ui::ToolBars>(e.w, "SSActiveToolBars1")->clickTool(QStringLiteral("Capture"));
    // The sandbox desktop has no screen picture yet. The attempt is counted, the user is told, and
    // the open picture keeps its 40 by 30.
    QCOMPARE(sandbox.desktop.captures, 1);
    QCOMPARE(sandbox.prompts.messages(), QStringList{"No screen here."});
    QCOMPARE(testing::control<pictureeditor::PictureCanvas>(e.w, "Xpress1")->picture().size(), QSize(40, 30));
    QImage screen(64, 48, QImage::Format_RGB32);
    screen.fill(qRgb(10, 200, 30));
    sandbox.desktop.screen = screen;
    testing::control<ui::ToolBars>(e.w, "SSActiveToolBars1")->clickTool(QStringLiteral("Capture"));
    // The captured screen replaces the stripes completely, size included. The window must also be
    // visible again once the capture is done.
    QCOMPARE(testing::control<pictureeditor::PictureCanvas>(e.w, "Xpress1")->picture().size(), QSize(64, 48));
    QCOMPARE(e.at(3, 3), QColor(10, 200, 30));
    QVERIFY(e.w->isVisible());
}

// Crop and Resize are on the toolbar's menu "Edit", Capture on its menu "S Effect":
// each reached with the mouse, and the picture they leave is the one saved.
void tst_FormAllFunc::cropResizeAndCaptureFromTheirMenus()
{
    testing::Sandbox sandbox;
    Editor e(QStringLiteral("stripes.png"), stripes(40, 30));
    ui::ToolBars *bar = testing::control<ui::ToolBars>(e.w, "SSActiveToolBars1");
    // The key of a toolbar button and the name of the menu it opens differ, Edit2 and Edit1 here.
    // chooseFromMenu() has to be given the key of the button.
    QCOMPARE(bar->menu(QStringLiteral("Edit2"))->objectName(), QStringLiteral("Edit1"));
    QCOMPARE(bar->menu(QStringLiteral("SEffect"))->objectName(), QStringLiteral("SEffect1"));
    e.chooseDrawingTool(QStringLiteral("ID_Pointer"));
    e.drag(QPoint(5, 4), QPoint(15, 12));
    editorSteps::chooseFromMenu(bar, QStringLiteral("Edit2"), QStringLiteral("Crop"));
    QCOMPARE(testing::control<pictureeditor::PictureCanvas>(e.w, "Xpress1")->picture().size(), QSize(11, 9));

    // Two pollers are active during the next step: one waits for the drop-down menu, this one for
    // the dialog that the menu entry opens. They do not disturb each other, because this one
    // ignores whatever is not a modal ResizeDialog.
    whenShown<pictureeditor::ResizeDialog>([](pictureeditor::ResizeDialog *d) {
        testing::control<QComboBox>(d, "cboUnit")->setCurrentIndex(1);
        testing::control<QDoubleSpinBox>(d, "txtWidth")->setValue(200);
        QTest::mouseClick(testing::control<QPushButton>(d, "cmdOK"), Qt::LeftButton);
    });
    editorSteps::chooseFromMenu(bar, QStringLiteral("Edit2"), QStringLiteral("Resize"));
    QCOMPARE(testing::control<pictureeditor::PictureCanvas>(e.w, "Xpress1")->picture().size(), QSize(22, 18));
    sandbox.prompts.answers.enqueue(Answer::OK);
    editorSteps::chooseFromMenu(bar, QStringLiteral("I_Save"), QStringLiteral("Save"));
    // 200 per cent of the cropped 11 by 9 is 22 by 18, read back from disk, so crop, resize and
    // save each worked through their menus.
    QCOMPARE(reread(e.path).size(), QSize(22, 18));

    QImage screen(64, 48, QImage::Format_RGB32);
    screen.fill(qRgb(10, 200, 30));
    sandbox.desktop.screen = screen;
    editorSteps::chooseFromMenu(bar, QStringLiteral("SEffect"), QStringLiteral("Capture"));
    QCOMPARE(sandbox.desktop.captures, 1);
    QCOMPARE(testing::control<pictureeditor::PictureCanvas>(e.w, "Xpress1")->picture().size(), QSize(64, 48));
    QCOMPARE(sandbox.prompts.messages().size(), 1);  // the question before the save alone
}

// Supplies main() with the QApplication that widgets need and runs the slots of the class. The
// .moc file is included below because the Q_OBJECT class is declared in a source file and not in a
// header.
QTEST_MAIN(tst_FormAllFunc)
#include "tst_FormAllFunc.moc"
