// The picture editor as the photo browser opens it: upright photos, Save in the
// picture's own format, Save As with the edits, the colour depth that keeps them, the
// eraser after the window comes back, its own working copy, and the effects dialog.
#include "../imaging/photoWithMetadata.h"
#include "browserFixture.h"
#include "photoTree.h"
#include "testutils.h"

#include "common/imaging/Effects.h"
#include "common/imaging/PhotoEffects.h"
#include "common/imaging/frmSaveAs.h"
#include "common/photoviewer/PhotoView.h"
#include "common/photoviewer/photoModule.h"
#include "common/pictureeditor/FormAllFunc.h"
#include "common/pictureeditor/PictureCanvas.h"
#include "common/pictureeditor/frmSpecialEects.h"
#include "common/ui/BrowseFolder.h"
#include "common/ui/ToolBars.h"
#include "entrysweep.h"
#include "photos/editor/photoEditor.h"
#include "../utility/editors/pictureEditorSteps.h"

#include <QComboBox>
#include <QEnterEvent>
#include <QMenu>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

using photoviewer::EditPicturePath;

namespace {

// Rows above height / 2 get one colour and the rest another: with height 30, rows 0 to 14 are
// (200, 60, 90) and rows 15 to 29 are (20, 140, 230). A flip swaps the halves and a second flip
// restores them, which the save tests count on. Each row has one colour, so this image doesn't
// tell left from right.
QImage stripes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, y < height / 2 ? qRgb(200, 60, 90) : qRgb(20, 140, 230));
    return image;
}

// Loads the file through the program's own picture code and returns a null image when that fails,
// so a comparison with an expected picture then fails too. The result is converted to RGB32
// because QImage counts two images of different formats as unequal, even when their pixels look
// the same.
QImage reread(const QString &path)
{
    imaging::Picture picture;
    return picture.load(path) ? picture.toImage().convertToFormat(QImage::Format_RGB32) : QImage();
}

// Gives the first bytes of the file for a check of its signature, whatever its name says. A file
// that can't be opened gives an empty array, which fails the startsWith checks.
QByteArray head(const QString &path, int bytes)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
}

// The editor on a picture file, as the browser opens it but not run modally. The file
// is stored as a BMP or JPEG by its name, or in the type given.
pictureeditor::FormAllFunc *openEditor(const QString &path, const QImage &image, std::optional<imaging::SaveType> stored = {})
{
    // The suffix is lowered so that .BMP and .bmp are treated alike. Without a given type, every
    // suffix other than bmp is stored as JPEG, so a test that compares exact pixels needs a .bmp
    // name or a lossless type.
    const QString suffix = QFileInfo(path).suffix().toLower();
    testing::writePicture(path, image, stored.value_or(suffix == "bmp" ? imaging::SaveType::BMP : imaging::SaveType::JPG));
    EditPicturePath = path;
    // The path and the changed flag are globals that outlive a test, so both are set here before
    // the editor exists. An edit left over from the test before would otherwise count as one of
    // this picture's.
    photoviewer::PictureChanged = false;
    // The window has no parent, so the caller owns it. Editing puts it into a unique_ptr, and the
    // entry sweep hands it on as a plain pointer.
    auto *w = new pictureeditor::FormAllFunc(photos::photoEditorContext());
    w->resize(1000, 700);
    w->show();
    // Lets the pending show and layout events run first, so that the picture is opened in a window
    // that already has its size.
    QCoreApplication::processEvents();
    w->openPicture(path);
    return w;
}

// Holds one editor and its file for the length of a test. The sandbox must be declared before it:
// locals are destroyed in reverse order, so the editor then closes while the sandbox's folders and
// prompts still exist.
struct Editing {
    // Must stay declared before w. Members are initialised in the order of declaration, and
    // openEditor reads path while w is being initialised.
    QString path;
    std::unique_ptr<pictureeditor::FormAllFunc> w;

    Editing(const testing::Sandbox &box, const QString &name, const QImage &image = stripes(40, 30),
            std::optional<imaging::SaveType> stored = {})
        : path(box.driveC() + "/Pictures/" + name)
        , w(openEditor(path, image, stored))
    {
    }
    ~Editing()
    {
        // A failed QVERIFY or QCOMPARE returns from the test at once, so the window is closed here
        // and not at the end of each test. Unsaved edits can bring up the save question at this
        // point, after the test's own checks of the messages.
        if (w && w->isVisible())
            w->close();
    }
};

// Plays the user's part in the next modal window of type T once it is up.
template <typename T>
void whenShown(const std::function<void(T *)> &act)
{
    // Call this before the click that opens the dialog. A modal window holds that click until it
    // closes, and the timer still fires inside the window's own event loop. If no modal window of
    // type T comes up, the timer goes on polling and act is not called.
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        auto *w = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!w || !w->isVisible())
            return;
        // Stopped before act runs, because act may start another event loop in which the timer
        // would fire again on the same window. The deletion is deferred since the lambda now
        // running belongs to this timer's connection.
        poll->stop();
        poll->deleteLater();
        act(w);
    });
    // With an interval of 0 the timer fires whenever the event loop has nothing else to do, so the
    // window is found soon after it appears.
    poll->start(0);
}

}  // namespace

// Qt Test runs the private slots in the order of declaration, and a slot ending in _data supplies
// the rows for the test of the same name. The tests share the photoviewer globals, so one that
// depends on their starting values has to set them itself.
class tst_photoEditor : public QObject {
    Q_OBJECT

private slots:
    void editPictureOpensTheEditorOnThePreview();
    void editPictureWithNothingShownOpensNothing();
    void editPictureOfAFileThatIsNoPictureOpensNothing();
    void saveKeepsTheTypeAndAsksNothing();
    void failedSaveKeepsTheOldFile();
    void saveAsWritesTheEditsAndSaveFollowsIt();
    void saveAsCancelledKeepsThePath();
    void colourDepthKeepsTheEdits();
    void eraserAfterTheWindowComesBack();
    void workingCopyIsThisEditorsOwn();
    void effectsGoThroughTheDialog();
    void colourToolOpensTheDialog();
    void directEffectWithoutAPictureWritesNothing();
    void editsAfterASaveAreAskedAbout_data();
    void editsAfterASaveAreAskedAbout();
    void openAsksBeforeDroppingEdits_data();
    void openAsksBeforeDroppingEdits();
    void sliderChangeIsAnEditAtOnce();
    void resizeBoxKeepsTheEdits();
    void saveKeepsThePhotosMetadata();
    void blendAndNoiseHandTheirOwnEffect_data();
    void blendAndNoiseHandTheirOwnEffect();
    void cropAndCaptureFromTheirMenus();
    void entrySweep();
};

void tst_photoEditor::editPictureOpensTheEditorOnThePreview()
{
    testing::Sandbox box;
    const auto tree = testing::makePhotoTree(box.driveC());
    photos::frmPhotoViewer browser(tree.root);
    browser.show();
    // The row is a fixed position in the photo tree, and the checks below expect "f turned.jpg"
    // there. A file added ahead of it in the tree would move it.
    testing::control<ui::FlexGrid>(&browser, "Grid1")->setRow(6);  // stored sideways
    QSize shown;
    QString name;
    QString caption;
    // The values are copied out while the editor is open, as it exists only during the click
    // below. The checks wait until afterwards, because a failed check in here would only leave the
    // lambda and not the test.
    whenShown<pictureeditor::FormAllFunc>([&](pictureeditor::FormAllFunc *editor) {
        shown = testing::control<pictureeditor::PictureCanvas>(editor, "Xpress1")->picture().size();
        name = testing::control<QLabel>(editor, "LblFileName")->text();
        caption = editor->windowTitle();
        editor->close();
    });
    testing::control<ui::ToolBars>(&browser, "ToolBar")->clickTool("EditPicture");
    // The picture must arrive in the editor already turned upright, 40 wide and 80 high.
    QCOMPARE(shown, QSize(40, 80));
    QCOMPARE(name, QStringLiteral("f turned.jpg"));
    QCOMPARE(caption, QStringLiteral("Edit Special Effect"));
    QCOMPARE(EditPicturePath, tree.root + "/f turned.jpg");
    QVERIFY(box.prompts.messages().isEmpty());  // nothing edited, nothing asked
}

void tst_photoEditor::editPictureWithNothingShownOpensNothing()
{
    testing::Sandbox box;
    const auto tree = testing::makePhotoTree(box.driveC());
    photos::frmPhotoViewer browser(tree.root);
    bool opened = false;
    // If the click opens a modal window, this shot fires inside that window's loop and sees it. If
    // nothing opens, it fires in the processEvents call below and finds no modal window.
    QTimer::singleShot(0, [&] { opened = QApplication::activeModalWidget() != nullptr; });
    testing::control<ui::ToolBars>(&browser, "ToolBar")->clickTool("EditPicture");
    QCoreApplication::processEvents();
    QVERIFY(!opened);
}

// A file that only claims to be a picture: Edit Picture on it says so, and no editor is
// left open, empty, behind the browser.
void tst_photoEditor::editPictureOfAFileThatIsNoPictureOpensNothing()
{
    testing::Sandbox box;
    const auto tree = testing::makePhotoTree(box.driveC());
    photos::frmPhotoViewer browser(tree.root);
    browser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&browser));
    // Looks through all top-level windows and not just the active modal one, so an editor that was
    // left open without being modal is found too.
    const auto editorShown = [] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::any_of(windows.cbegin(), windows.cend(),
                           [](const QWidget *w) { return qobject_cast<const pictureeditor::FormAllFunc *>(w) && w->isVisible(); });
    };
    // Filled in by the prompt rule at the moment the message is up. An editor that showed behind
    // the message and closed again would be missed by a check made after the click. The rule
    // returns nullopt, so it supplies no answer of its own.
    bool shownDuringMessage = false;
    box.prompts.rule = [&](const platform::Prompts::Message &) -> std::optional<platform::Prompts::Answer> {
        shownDuringMessage = editorShown();
        return std::nullopt;
    };
    // An editor left open is closed by the user after a while.
    QTimer user;
    // Keeps the test from hanging: a modal editor would hold the menu click below until somebody
    // closed it. With the timer the click returns and the checks can fail instead.
    user.setInterval(200);
    QObject::connect(&user, &QTimer::timeout, [] {
        if (auto *editor = qobject_cast<pictureeditor::FormAllFunc *>(QApplication::activeModalWidget()))
            editor->close();
    });
    user.start();
    // Found by name, so the test doesn't depend on where the broken file stands in the list. The
    // cast is there because indexOf returns a wider type than thumbRect is given here.
    const int broken = int(tree.listed.indexOf(QStringLiteral("e broken.jpg")));
    QTest::mouseClick(testing::control<imaging::ThumbnailView>(&browser, "Picture1")->viewport(), Qt::LeftButton, {}, testing::control<imaging::ThumbnailView>(&browser, "Picture1")->thumbRect(broken).center());
    // The browser's menu comes with the pointer onto its button.
    QEnterEvent enter(QPointF(2, 2), testing::control<QPushButton>(&browser, "SSCommand2")->mapToGlobal(QPointF(2, 2)),
                      testing::control<QPushButton>(&browser, "SSCommand2")->mapToGlobal(QPointF(2, 2)));
    // sendEvent delivers the event before it returns, so the button has handled the pointer's
    // arrival by the time the menu is looked up.
    QApplication::sendEvent(testing::control<QPushButton>(&browser, "SSCommand2"), &enter);
    QMenu *menu = testing::control<ui::ToolBars>(&browser, "ToolBar")->menu(QStringLiteral("Menu"));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    // The click lands in the middle of the action's own rectangle in the menu, so it takes the way
    // a user's click would and doesn't call the tool directly.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(testing::control<ui::ToolBars>(&browser, "ToolBar")->tool("EditPicture")).center());
    QCOMPARE(box.prompts.messages(), QStringList{"This is not a valid picture."});
    QVERIFY(!shownDuringMessage);
    // Gives an editor whose showing was put off until the next round of events the chance to
    // appear before the last check.
    QCoreApplication::processEvents();
    QVERIFY(!editorShown());
    QVERIFY(browser.isVisible());
}

void tst_photoEditor::saveKeepsTheTypeAndAsksNothing()
{
    testing::Sandbox box;
    Editing e(box, "holiday.bmp");
    testing::control<ui::ToolBars>(e.w.get(), "SSActiveToolBars1")->clickTool("Flip");
    testing::control<ui::ToolBars>(e.w.get(), "SSActiveToolBars1")->clickTool("Save");
    QVERIFY(box.prompts.messages().isEmpty());
    QVERIFY(box.sound.played.isEmpty());
    // A BMP file starts with the letters BM, so this checks the type of the bytes written and not
    // just the name, which stays the same in any case.
    QVERIFY(head(e.path, 2).startsWith("BM"));
    // BMP stores the pixels without loss, so the file can be compared exactly. With a JPEG the
    // colours would shift a little and the comparison would fail.
    QCOMPARE(reread(e.path), imaging::flipped(stripes(40, 30)).convertToFormat(QImage::Format_RGB32));
    QVERIFY(e.w->saved());
}

void tst_photoEditor::failedSaveKeepsTheOldFile()
{
    testing::Sandbox box;
    // Too wide for a WPG file: its writer refuses the picture after the editor has
    // decided to replace the file.
    Editing e(box, "wide.wpg", stripes(70000, 2), imaging::SaveType::PNG);
    QFile file(e.path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Read after the editor has opened the file and before the first edit. The file is closed
    // again right away so that the test holds no handle on it while the editor tries to save.
    const QByteArray before = file.readAll();
    file.close();
    testing::control<ui::ToolBars>(e.w.get(), "SSActiveToolBars1")->clickTool("Flip");
    testing::control<ui::ToolBars>(e.w.get(), "SSActiveToolBars1")->clickTool("Save");
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    // The user is told once, and the edit still counts as unsaved, so a later close can ask about
    // it.
    QCOMPARE(box.prompts.messages().size(), 1);
    QVERIFY(!e.w->saved());
    // The listing must hold the picture alone: a failed save may not leave a half-written or
    // temporary file beside it.
    QCOMPARE(QDir(QFileInfo(e.path).path()).entryList(QDir::Files), QStringList{"wide.wpg"});
}

void tst_photoEditor::saveAsWritesTheEditsAndSaveFollowsIt()
{
    testing::Sandbox box;
    Editing e(box, "sea.bmp");
    testing::control<ui::ToolBars>(e.w.get(), "SSActiveToolBars1")->clickTool("Flip");
    // The dialog opens in the picture's own folder.
    const QString photos = QFileInfo(e.path).absolutePath();
    QString folder;
    QString pattern;
    // The folder and pattern are read before anything in the dialog is changed, so they show what
    // the dialog proposed. The name is typed without a suffix, and the written file is expected as
    // flipped.png, so the suffix comes from the chosen pattern.
    whenShown<imaging::frmSaveAs>([&](imaging::frmSaveAs *d) {
        folder = testing::control<ui::BrowseFolder>(d, "BrowseFolder1")->text();
        pattern = testing::control<QComboBox>(d, "CboTo")->currentText();
        testing::control<QComboBox>(d, "CboTo")->setCurrentText("*.PNG");
        testing::control<QLineEdit>(d, "txtFname")->setText("flipped");
        testing::control<QPushButton>(d, "cmdConvert")->click();
    });
    testing::control<ui::ToolBars>(e.w.get(), "SSActiveToolBars1")->clickTool("Saveas");
    QCOMPARE(folder, photos);
    QCOMPARE(pattern, QStringLiteral("*.BMP"));
    QVERIFY2(box.prompts.messages().isEmpty(), qPrintable(box.prompts.messages().join('|')));
    const QString written = photos + "/flipped.png";
    // The shared path has to move to the new file, since that is the file a later Save is expected
    // to write.
    QCOMPARE(EditPicturePath, written);
    QCOMPARE(reread(written), imaging::flipped(stripes(40, 30)).convertToFormat(QImage::Format_RGB32));
    // Save now writes to the file Save As wrote.
    testing::control<ui::ToolBars>(e.w.get(), "SSActiveToolBars1")->clickTool("Mirror");
    testing::control<ui::ToolBars>(e.w.get(), "SSActiveToolBars1")->clickTool("Save");
    QCOMPARE(reread(written), imaging::mirrored(imaging::flipped(stripes(40, 30))).convertToFormat(QImage::Format_RGB32));
    QVERIFY(box.prompts.messages().isEmpty());
}

void tst_photoEditor::saveAsCancelledKeepsThePath()
{
    testing::Sandbox box;
    Editing e(box, "sea.jpg");
    // Cancel is pressed without touching the dialog. The path must come through unchanged, or the
    // next Save would go to another file.
    whenShown<imaging::frmSaveAs>([](imaging::frmSaveAs *d) { testing::control<QPushButton>(d, "cmdCancel")->click(); });
    testing::control<ui::ToolBars>(e.w.get(), "SSActiveToolBars1")->clickTool("Saveas");
    QCOMPARE(EditPicturePath, e.path);
}

void tst_photoEditor::colourDepthKeepsTheEdits()
{
    testing::Sandbox box;
    // Light grey above and near black below, split at row 15. The two are far apart in brightness,
    // so they stay distinct when reduced to two colours and show which way up the picture is.
    QImage light(40, 30, QImage::Format_RGB32);
    light.fill(QColor(235, 235, 235));
    for (int y = 15; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            light.setPixel(x, y, qRgb(20, 20, 20));
    Editing e(box, "holiday.bmp", light);
    testing::control<ui::ToolBars>(e.w.get(), "SSActiveToolBars1")->clickTool("Flip");  // stored in the working copy
    QVERIFY(photoviewer::PictureChanged);
    testing::control<ui::ToolBars>(e.w.get(), "SSActiveToolBars1")->clickTool("Res");
    QVERIFY(testing::control<QFrame>(e.w.get(), "Frame3")->isVisible());
    testing::control<QComboBox>(e.w.get(), "Combo6")->setCurrentText("Mono (2 Colors)");
    // setCurrentText doesn't emit activated, which Qt sends only when the user picks an entry. The
    // signal is emitted by hand so that the editor reacts as it would to a real choice.
    emit testing::control<QComboBox>(e.w.get(), "Combo6")->activated(testing::control<QComboBox>(e.w.get(), "Combo6")->currentIndex());
    QCOMPARE(testing::control<QComboBox>(e.w.get(), "Combo2")->currentText(), QStringLiteral("1"));
    const QImage picture = testing::control<pictureeditor::PictureCanvas>(e.w.get(), "Xpress1")->picture();
    // Flipped: the lower stripe now on top; and two colours only.
    const QColor top = picture.pixelColor(5, 2);
    // After the flip, row 2 shows what was row 27 (30 - 1 - 2), the dark stripe with a grey value
    // of 20, and row 27 shows the light one. A colour change made from the unedited file would
    // leave the light stripe on top and fail the checks below.
    const QColor bottom = picture.pixelColor(5, 27);
    QVERIFY(top != bottom);
    QVERIFY(qGray(top.rgb()) < 64);
    // Counts the distinct colours over the whole picture. Two is the upper limit, and the
    // comparison of top and bottom above has already ruled out a single colour.
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            colours.insert(picture.pixel(x, y));
    QVERIFY(colours.size() <= 2);
}

void tst_photoEditor::eraserAfterTheWindowComesBack()
{
    testing::Sandbox box;
    Editing e(box, "holiday.bmp");
    testing::control<ui::ToolBars>(e.w.get(), "SSActiveToolBars1")->clickTool("ID_Draw");
    testing::control<ui::ToolBars>(e.w.get(), "SSActiveToolBars2")->clickTool("ID_Eraser");
    QCOMPARE(e.w->currentDrawTool(), QStringLiteral("Eraser"));
    // A second window takes the activation away and gives it back, which is how the editor gets to
    // handle its own return.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QApplication::setActiveWindow(e.w.get());
    QCoreApplication::processEvents();
    // The eraser still erases in its own colour, not in the brush's.
    const QColor brush = ui::colorFromOle(e.w->brushColor());
    // A precondition for the last check: with a white brush, a white pixel wouldn't tell the
    // eraser from the brush.
    QVERIFY(QColor(Qt::white) != brush);
    testing::control<pictureeditor::PictureCanvas>(e.w.get(), "Xpress1")->setSizeMode(pictureeditor::PictureCanvas::Zoomed);
    // At a zoom of 1.0 a step in the view is a step in the picture, so the mouse positions below
    // can be read as picture pixels.
    testing::control<pictureeditor::PictureCanvas>(e.w.get(), "Xpress1")->setZoomFactor(1.0);
    QWidget *viewport = testing::control<pictureeditor::PictureCanvas>(e.w.get(), "Xpress1")->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseMove(viewport, QPoint(12, 5));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(12, 5));
    // The stroke runs along row 5 from x = 5 to x = 12. Pixel (8, 6) lies just beneath it in the
    // upper stripe, which starts as (200, 60, 90), so only the eraser can have made it white.
    QCOMPARE(testing::control<pictureeditor::PictureCanvas>(e.w.get(), "Xpress1")->picture().pixelColor(8, 6), QColor(Qt::white));
}

void tst_photoEditor::workingCopyIsThisEditorsOwn()
{
    testing::Sandbox box;
    Editing e(box, "holiday.bmp");
    testing::control<ui::ToolBars>(e.w.get(), "SSActiveToolBars1")->clickTool("Mirror");
    // Copied before the close, because the global may no longer name this file once the editor has
    // gone.
    const QString copy = photoviewer::WorkingPicturePath;
    QVERIFY(QFileInfo::exists(copy));
    QVERIFY(copy != box.programFolder() + "/temp.JPG");
    QVERIFY(copy.startsWith(box.programFolder() + "/"));
    // It goes when the editor closes.
    box.prompts.answers << platform::Prompts::Answer::No;
    // The mirror is still unsaved, so closing asks first. The queued No lets the window close
    // without saving, and both the working copy and the changed flag must go with it.
    e.w->close();
    QVERIFY(!QFileInfo::exists(copy));
    QVERIFY(!photoviewer::PictureChanged);
}

void tst_photoEditor::effectsGoThroughTheDialog()
{
    testing::Sandbox box;
    Editing e(box, "holiday.bmp");
    testing::control<ui::ToolBars>(e.w.get(), "SSActiveToolBars1")->clickTool("Effects");
    QString heading;
    whenShown<pictureeditor::frmSpecialEects>([&](pictureeditor::frmSpecialEects *d) {
        heading = testing::control<QLabel>(d, "lblEffects")->text();
        testing::control<QPushButton>(d, "cmdApply")->click();
    });
    // The click returns once the dialog has closed, so the lambda above has already pressed Apply
    // and filled in the heading when the checks run.
    testing::control<ui::ToolBars>(e.w.get(), "SSActiveToolBars1")->clickTool("Negative");
    QCOMPARE(heading, QStringLiteral("Negative"));
    QCOMPARE(photoviewer::EffectName, QStringLiteral("Negative"));
    QCOMPARE(testing::control<pictureeditor::PictureCanvas>(e.w.get(), "Xpress1")->picture().convertToFormat(QImage::Format_RGB32),
             imaging::negative(stripes(40, 30)).convertToFormat(QImage::Format_RGB32));
    QVERIFY(photoviewer::PictureChanged);
    QVERIFY(QFileInfo::exists(photoviewer::WorkingPicturePath));
}

void tst_photoEditor::colourToolOpensTheDialog()
{
    testing::Sandbox box;
    Editing e(box, "holiday.bmp");
    bool tabsShown = false;
    whenShown<pictureeditor::frmSpecialEects>([&](pictureeditor::frmSpecialEects *d) {
        // isVisibleTo asks whether the tabs would show when the dialog does, so the answer rests
        // on the tabs and the parents between them and not on the state of the dialog itself.
        tabsShown = testing::control<QWidget>(d, "SSActiveTabs1")->isVisibleTo(d);
        testing::control<QPushButton>(d, "cmdCancel")->click();
    });
    testing::control<ui::ToolBars>(e.w.get(), "SSActiveToolBars1")->clickTool("AdjustColor");
    QVERIFY(tabsShown);
    QVERIFY(!testing::control<QFrame>(e.w.get(), "Frame4")->isVisible());
    // Cancel must leave the picture exactly as it was, with no trace of a preview.
    QCOMPARE(testing::control<pictureeditor::PictureCanvas>(e.w.get(), "Xpress1")->picture().convertToFormat(QImage::Format_RGB32), stripes(40, 30));
}

void tst_photoEditor::directEffectWithoutAPictureWritesNothing()
{
    testing::Sandbox box;
    EditPicturePath.clear();
    // These globals keep their values from the tests before, so they are cleared by hand.
    // Otherwise an old path or flag could make the checks below fail, or give the tools a picture
    // to work on.
    photoviewer::WorkingPicturePath.clear();
    photoviewer::PictureChanged = false;
    pictureeditor::FormAllFunc w(photos::photoEditorContext());
    for (const char *tool : {"Flip", "Mirror", "Tile", "RBand"})
        testing::control<ui::ToolBars>(&w, "SSActiveToolBars1")->clickTool(tool);
    QVERIFY(!photoviewer::PictureChanged);
    QVERIFY(photoviewer::WorkingPicturePath.isEmpty());
    // Looks for the working copies on disk as well, since a file could have been written without
    // its path being recorded in the global.
    QStringList copies = QDir(box.programFolder()).entryList({"temp*"});
    QVERIFY(copies.isEmpty());
}

// Every change after a save counts again: each way out asks, and the answer decides
// what the file holds.
void tst_photoEditor::editsAfterASaveAreAskedAbout_data()
{
    // The columns are the way out, the answer to the question, whether the window closes and
    // whether the second flip reaches the file. The answer travels as an int, a type Qt Test can
    // store without any registration.
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("secondFlipSaved");
    using A = platform::Prompts::Answer;
    QTest::newRow("Esc, saved") << "esc" << int(A::Yes) << true << true;
    QTest::newRow("close box, not saved") << "closebox" << int(A::No) << true << false;
    QTest::newRow("Exit button, cancelled") << "exit" << int(A::Cancel) << false << false;
}

void tst_photoEditor::editsAfterASaveAreAskedAbout()
{
    QFETCH(QString, way);
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(bool, secondFlipSaved);
    testing::Sandbox box;
    Editing e(box, "holiday.bmp");
    testing::control<ui::ToolBars>(e.w.get(), "SSActiveToolBars1")->clickTool("Flip");
    testing::control<ui::ToolBars>(e.w.get(), "SSActiveToolBars1")->clickTool("Save");
    // The first flip is saved, so the file now holds the flipped stripes. This second flip turns
    // the picture back to the original. Yes therefore leaves the original in the file, while No
    // and Cancel leave the flipped one.
    testing::control<ui::ToolBars>(e.w.get(), "SSActiveToolBars1")->clickTool("Flip");
    QVERIFY(photoviewer::PictureChanged);
    // Queued before the way out is taken, because the question comes up and is answered within
    // that one call.
    box.prompts.answers << platform::Prompts::Answer(answer);
    if (way == "esc")
        QTest::keyClick(testing::control<pictureeditor::PictureCanvas>(e.w.get(), "Xpress1"), Qt::Key_Escape);
    else if (way == "closebox")
        e.w->close();
    else
        testing::control<QPushButton>(e.w.get(), "ssclose")->click();
    QCOMPARE(box.prompts.messages(), QStringList{"You did not save the changes. Do you wish to save it now?"});
    QCOMPARE(e.w->isVisible(), !closed);
    const QImage original = stripes(40, 30);
    const QImage flipped = imaging::flipped(original).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(reread(e.path), secondFlipSaved ? original : flipped);
    // After Cancel the editor stays open and must still show the second flip, which looks the same
    // as the original stripes.
    if (!closed)
        QCOMPARE(testing::control<pictureeditor::PictureCanvas>(e.w.get(), "Xpress1")->picture().convertToFormat(QImage::Format_RGB32), original);
}

void tst_photoEditor::openAsksBeforeDroppingEdits_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<bool>("saved");
    using A = platform::Prompts::Answer;
    // Yes and No both go on to the other picture and differ only in whether the flip reaches the
    // first file. Cancel keeps the first picture open with its edit and leaves its file alone.
    QTest::newRow("yes saves, then opens") << int(A::Yes) << true << true;
    QTest::newRow("no opens") << int(A::No) << true << false;
    QTest::newRow("cancel stays") << int(A::Cancel) << false << false;
}

void tst_photoEditor::openAsksBeforeDroppingEdits()
{
    QFETCH(int, answer);
    QFETCH(bool, opened);
    QFETCH(bool, saved);
    testing::Sandbox box;
    Editing e(box, "holiday.bmp");
    const QString other = box.driveC() + "/Pictures/other.bmp";
    // The second picture exists before Open is clicked. It measures 20 by 10, unlike the 40 by 30
    // of the first.
    testing::writePicture(other, stripes(20, 10), imaging::SaveType::BMP);
    testing::control<ui::ToolBars>(e.w.get(), "SSActiveToolBars1")->clickTool("Flip");
    // Stands for the file the user picks when Open asks for one. The answer queued after it is for
    // the question about the unsaved flip.
    box.prompts.texts << other;
    box.prompts.answers << platform::Prompts::Answer(answer);
    testing::control<ui::ToolBars>(e.w.get(), "SSActiveToolBars1")->clickTool("Open");
    QCOMPARE(box.prompts.messages(), QStringList{"You did not save the changes. Do you wish to save it now?"});
    QCOMPARE(testing::control<pictureeditor::PictureCanvas>(e.w.get(), "Xpress1")->fileName(), opened ? other : e.path);
    QCOMPARE(testing::control<QLabel>(e.w.get(), "LblFileName")->text(), opened ? QStringLiteral("other.bmp") : QStringLiteral("holiday.bmp"));
    const QImage original = stripes(40, 30);
    const QImage flipped = imaging::flipped(original).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(reread(e.path), saved ? flipped : original);
    if (!opened)
        QCOMPARE(testing::control<pictureeditor::PictureCanvas>(e.w.get(), "Xpress1")->picture().convertToFormat(QImage::Format_RGB32), flipped);
}

// A slider's change is an edit when it happens, not when the slider loses the focus,
// which a scroll bar never has.
void tst_photoEditor::sliderChangeIsAnEditAtOnce()
{
    testing::Sandbox box;
    Editing e(box, "holiday.bmp");
    QVERIFY(!photoviewer::PictureChanged);
    const QColor before = testing::control<pictureeditor::PictureCanvas>(e.w.get(), "Xpress1")->picture().pixelColor(5, 5);
    // A click on the slider's right arrow.
    QTest::mouseClick(testing::control<QScrollBar>(e.w.get(), "HSBright"), Qt::LeftButton, Qt::NoModifier, QPoint(testing::control<QScrollBar>(e.w.get(), "HSBright")->width() - 4, 4));
    // A single step of the slider is enough to count as an edit. The checks that follow look at
    // the picture, the changed flag and the working copy before anything takes the focus
    // elsewhere.
    QCOMPARE(testing::control<QScrollBar>(e.w.get(), "HSBright")->value(), 51);
    QVERIFY(testing::control<pictureeditor::PictureCanvas>(e.w.get(), "Xpress1")->picture().pixelColor(5, 5).lightness() > before.lightness());
    QVERIFY(photoviewer::PictureChanged);
    QVERIFY(QFileInfo::exists(photoviewer::WorkingPicturePath));
    box.prompts.answers << platform::Prompts::Answer::No;
    e.w->close();
    QCOMPARE(box.prompts.messages(), QStringList{"You did not save the changes. Do you wish to save it now?"});
}

// Choosing a view size changes the view only: brightness, flips and strokes stay.
void tst_photoEditor::resizeBoxKeepsTheEdits()
{
    testing::Sandbox box;
    Editing e(box, "holiday.bmp");
    QTest::mouseClick(testing::control<QScrollBar>(e.w.get(), "HSBright"), Qt::LeftButton, Qt::NoModifier, QPoint(testing::control<QScrollBar>(e.w.get(), "HSBright")->width() - 4, 4));
    testing::control<ui::ToolBars>(e.w.get(), "SSActiveToolBars1")->clickTool("Flip");
    // Taken after both the brightness step and the flip, so the loop below would notice the loss
    // of either one.
    const QImage edited = testing::control<pictureeditor::PictureCanvas>(e.w.get(), "Xpress1")->picture();
    testing::control<ui::ToolBars>(e.w.get(), "SSActiveToolBars1")->clickTool("Res");
    for (const char *size : {"Small", "Extra Large"}) {
        testing::control<QComboBox>(e.w.get(), "Combo1")->setCurrentText(size);
        emit testing::control<QComboBox>(e.w.get(), "Combo1")->activated(testing::control<QComboBox>(e.w.get(), "Combo1")->currentIndex());
        // Compared with no conversion, so even a change of the image format made by choosing a
        // view size would fail here.
        QCOMPARE(testing::control<pictureeditor::PictureCanvas>(e.w.get(), "Xpress1")->picture(), edited);
    }
    // Goes with the last size in the loop: after Extra Large the canvas is as wide as the inside
    // of its frame. A size added behind it in the list would break this check.
    QCOMPARE(testing::control<pictureeditor::PictureCanvas>(e.w.get(), "Xpress1")->width(), testing::control<QFrame>(e.w.get(), "Picture1")->contentsRect().width());
}

// A photo saved after an edit keeps its camera data, its XMP and colour profile, says
// it stands upright, and keeps its JPEG quality.
void tst_photoEditor::saveKeepsThePhotosMetadata()
{
    testing::Sandbox box;
    const QString path = box.driveC() + "/Pictures/camera.jpg";
    // The file is written here byte for byte, so its folder has to be made first. openEditor can't
    // be used, as it would write a plain picture over the metadata.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(jpegWithMetadata(stripes(40, 30), 6, 80));  // taken with the camera turned
    file.close();
    EditPicturePath = path;
    pictureeditor::FormAllFunc w(photos::photoEditorContext());
    w.resize(1000, 700);
    w.show();
    w.openPicture(path);
    // Orientation 6 in EXIF means the stored pixels need a quarter turn to stand upright, so 40 by
    // 30 as stored becomes 30 by 40 in the editor.
    QCOMPARE(testing::control<pictureeditor::PictureCanvas>(&w, "Xpress1")->picture().size(), QSize(30, 40));
    testing::control<ui::ToolBars>(&w, "SSActiveToolBars1")->clickTool("Flip");
    testing::control<ui::ToolBars>(&w, "SSActiveToolBars1")->clickTool("Save");
    QVERIFY(box.prompts.messages().isEmpty());
    QVERIFY(head(path, 3).startsWith("\xFF\xD8\xFF"));
    const imaging::PictureMetadata kept = imaging::Picture::readMetadata(path);
    QVERIFY(kept.exif.contains("Olvane"));
    // The saved pixels are already turned, so the tag has to say 1, upright. If the old 6 were
    // kept, every viewer that reads the tag would turn the photo a second time.
    QCOMPARE(exifOrientation(kept.exif), 1);
    QVERIFY(kept.xmp.contains("taken at the beach"));
    QCOMPARE(kept.icc, testColourProfile());
    // One point of difference is allowed between the quality written and the quality read back.
    QVERIFY(qAbs(kept.jpegQuality - 80) <= 1);
    // Opened again it stands as saved: upright, not turned once more.
    QCOMPARE(reread(path).size(), QSize(30, 40));
}

// The drawing toolbar's Blend and Noise open the dialog on their own effect.
void tst_photoEditor::blendAndNoiseHandTheirOwnEffect_data()
{
    // The tool's name serves for the click, the expected heading and the expected effect name
    // alike, so one column is enough.
    QTest::addColumn<QString>("tool");
    QTest::newRow("Blend") << "Blend";
    QTest::newRow("Noise") << "Noise";
}

void tst_photoEditor::blendAndNoiseHandTheirOwnEffect()
{
    QFETCH(QString, tool);
    testing::Sandbox box;
    Editing e(box, "holiday.bmp");
    testing::control<ui::ToolBars>(e.w.get(), "SSActiveToolBars1")->clickTool("Effects");
    bool sliderShown = false;
    QString heading;
    whenShown<pictureeditor::frmSpecialEects>([&](pictureeditor::frmSpecialEects *d) {
        heading = testing::control<QLabel>(d, "lblEffects")->text();
        sliderShown = testing::control<QSlider>(d, "HS1")->isVisibleTo(d);
        // Cancelled without applying: only the effect the dialog was opened on matters here, and
        // EffectName must still hold it afterwards.
        testing::control<QPushButton>(d, "cmdCancel")->click();
    });
    testing::control<ui::ToolBars>(e.w.get(), "SSActiveToolBars2")->clickTool(tool);
    QCOMPARE(heading, tool);
    QCOMPARE(photoviewer::EffectName, tool);
    QVERIFY(sliderShown);
}

// Every control outside the picture, each key and the close box, used while a line is
// drawn and a text typed in the photo program's editor: the work is asked about or kept.
void tst_photoEditor::entrySweep()
{
    testing::Sandbox box;
    // Stays alive until the end of the test, so it covers both sweeps below.
    const editorSteps::PickerClosed picker;
    testing::EntrySweep sweep;
    // The sweep passes in a sandbox of its own choosing, so the picture is written there and not
    // in the box above.
    sweep.open = [](testing::Sandbox &sandbox) -> QWidget * {
        return openEditor(sandbox.driveC() + "/Pictures/holiday.jpg", stripes(40, 30));
    };
    sweep.edit = [](QWidget *w) {
        // The cast holds because the window comes from the open function above, which makes
        // nothing but a FormAllFunc.
        auto &editor = *static_cast<pictureeditor::FormAllFunc *>(w);
        editorSteps::drawLine(editor);
        // The text is only started, so each way out meets a finished line and a text still being
        // typed.
        editorSteps::startText(editor);
    };
    testing::sweepWaysOut(sweep);
    // A picture has no Cancel to sweep; Reset stands for it.
    testing::sweepCombos(sweep);
}

// The photo program's editor has the same menus: Crop on "Edit", Capture on "S Effect",
// each reached with the mouse.
void tst_photoEditor::cropAndCaptureFromTheirMenus()
{
    testing::Sandbox box;
    Editing e(box, "holiday.png", stripes(40, 30), imaging::SaveType::PNG);
    ui::ToolBars *bar = testing::control<ui::ToolBars>(e.w.get(), "SSActiveToolBars1");
    editorSteps::showDrawingTools(*e.w);
    editorSteps::clickTool(testing::control<ui::ToolBars>(e.w.get(), "SSActiveToolBars2"), QStringLiteral("ID_Pointer"));
    QWidget *view = testing::control<pictureeditor::PictureCanvas>(e.w.get(), "Xpress1")->viewport();
    // The positions are fractions of the picture. Pressing at 0.2 and letting go at 0.7 marks
    // about half of each side, roughly 20 by 15 of the 40 by 30 pixels.
    QTest::mousePress(view, Qt::LeftButton, {}, editorSteps::overPicture(*e.w, 0.2, 0.2));
    QTest::mouseMove(view, editorSteps::overPicture(*e.w, 0.5, 0.5));
    QTest::mouseRelease(view, Qt::LeftButton, {}, editorSteps::overPicture(*e.w, 0.7, 0.7));
    editorSteps::chooseFromMenu(bar, QStringLiteral("Edit2"), QStringLiteral("Crop"));
    const QSize cropped = testing::control<pictureeditor::PictureCanvas>(e.w.get(), "Xpress1")->picture().size();
    // Only smaller and not empty is asked for, because the exact size depends on how the fractions
    // round to pixels. The size is printed if the check fails.
    QVERIFY2(cropped.width() < 40 && cropped.height() < 30 && !cropped.isEmpty(),
             qPrintable(QStringLiteral("%1x%2").arg(cropped.width()).arg(cropped.height())));
    QVERIFY(box.prompts.messages().isEmpty());

    QImage screen(64, 48, QImage::Format_RGB32);
    screen.fill(qRgb(10, 200, 30));
    // Capture takes this picture in place of the real screen. Its 64 by 48 matches neither the
    // photo nor the crop, so the last size check can only pass with the captured picture.
    box.desktop.screen = screen;
    editorSteps::chooseFromMenu(bar, QStringLiteral("SEffect"), QStringLiteral("Capture"));
    QCOMPARE(box.desktop.captures, 1);
    QCOMPARE(testing::control<pictureeditor::PictureCanvas>(e.w.get(), "Xpress1")->picture().size(), QSize(64, 48));
}

// Supplies main with the application object that the widgets need. The moc file is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_photoEditor)
#include "tst_photoEditor.moc"
