// The picture editor as the photo browser opens it: upright photos, Save in the
// picture's own format, Save As with the edits, the colour depth that keeps them, the
// eraser after the window comes back, its own working copy, and the effects dialog.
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
#include "photos/editor/photoEditor.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

using photoviewer::EditPicturePath;

namespace {

QImage stripes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, y < height / 2 ? qRgb(200, 60, 90) : qRgb(20, 140, 230));
    return image;
}

QImage reread(const QString &path)
{
    imaging::Picture picture;
    return picture.load(path) ? picture.toImage().convertToFormat(QImage::Format_RGB32) : QImage();
}

QByteArray head(const QString &path, int bytes)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
}

// The editor on a picture file, as the browser opens it but not run modally.
struct Editing {
    QString path;
    std::unique_ptr<FormAllFunc> w;

    // The file is stored as a BMP or JPEG by its name, or in the type given.
    Editing(const testing::Sandbox &box, const QString &name, const QImage &image = stripes(40, 30),
            std::optional<imaging::SaveType> stored = {})
        : path(box.driveC() + "/Pictures/" + name)
    {
        const QString suffix = QFileInfo(name).suffix().toLower();
        testing::writePicture(path, image,
                              stored.value_or(suffix == "bmp" ? imaging::SaveType::BMP : imaging::SaveType::JPG));
        EditPicturePath = path;
        photoviewer::PictureChanged = false;
        w = std::make_unique<FormAllFunc>(photos::photoEditorContext());
        w->resize(1000, 700);
        w->show();
        QCoreApplication::processEvents();
        w->openPicture(path);
    }
    ~Editing()
    {
        if (w && w->isVisible())
            w->close();
    }
};

// Plays the user's part in the next modal window of type T once it is up.
template <typename T>
void whenShown(const std::function<void(T *)> &act)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        auto *w = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!w || !w->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        act(w);
    });
    poll->start(0);
}

}  // namespace

class tst_photoEditor : public QObject {
    Q_OBJECT

private slots:
    void editPictureOpensTheEditorOnThePreview();
    void editPictureWithNothingShownOpensNothing();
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
};

void tst_photoEditor::editPictureOpensTheEditorOnThePreview()
{
    testing::Sandbox box;
    const auto tree = testing::makePhotoTree(box.driveC());
    photos::frmPhotoViewer browser(tree.root);
    browser.show();
    browser.Grid1->setRow(6);  // stored sideways
    QSize shown;
    QString name;
    QString caption;
    whenShown<FormAllFunc>([&](FormAllFunc *editor) {
        shown = editor->Xpress1->picture().size();
        name = editor->LblFileName->text();
        caption = editor->windowTitle();
        editor->close();
    });
    browser.ToolBar->clickTool("EditPicture");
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
    QTimer::singleShot(0, [&] { opened = QApplication::activeModalWidget() != nullptr; });
    browser.ToolBar->clickTool("EditPicture");
    QCoreApplication::processEvents();
    QVERIFY(!opened);
}

void tst_photoEditor::saveKeepsTheTypeAndAsksNothing()
{
    testing::Sandbox box;
    Editing e(box, "holiday.bmp");
    e.w->SSActiveToolBars1->clickTool("Flip");
    e.w->SSActiveToolBars1->clickTool("Save");
    QVERIFY(box.prompts.messages().isEmpty());
    QVERIFY(box.sound.played.isEmpty());
    QVERIFY(head(e.path, 2).startsWith("BM"));
    QCOMPARE(reread(e.path), imaging::flipped(stripes(40, 30)).convertToFormat(QImage::Format_RGB32));
    QVERIFY(e.w->Saved);
}

void tst_photoEditor::failedSaveKeepsTheOldFile()
{
    testing::Sandbox box;
    // Too wide for a WPG file: its writer refuses the picture after the editor has
    // decided to replace the file.
    Editing e(box, "wide.wpg", stripes(70000, 2), imaging::SaveType::PNG);
    QFile file(e.path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    e.w->SSActiveToolBars1->clickTool("Flip");
    e.w->SSActiveToolBars1->clickTool("Save");
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QCOMPARE(box.prompts.messages().size(), 1);
    QVERIFY(!e.w->Saved);
    QCOMPARE(QDir(QFileInfo(e.path).path()).entryList(QDir::Files), QStringList{"wide.wpg"});
}

void tst_photoEditor::saveAsWritesTheEditsAndSaveFollowsIt()
{
    testing::Sandbox box;
    Editing e(box, "sea.bmp");
    e.w->SSActiveToolBars1->clickTool("Flip");
    const QString photos = platform::services().paths().nativePath("C:\\Ovuserfiles\\Photos");
    QString folder;
    QString pattern;
    whenShown<frmSaveAs>([&](frmSaveAs *d) {
        folder = d->BrowseFolder1->text();
        pattern = d->CboTo->currentText();
        d->CboTo->setCurrentText("*.PNG");
        d->txtFname->setText("flipped");
        d->cmdConvert->click();
    });
    e.w->SSActiveToolBars1->clickTool("Saveas");
    QCOMPARE(folder, photos);
    QCOMPARE(pattern, QStringLiteral("*.BMP"));
    QVERIFY2(box.prompts.messages().isEmpty(), qPrintable(box.prompts.messages().join('|')));
    const QString written = photos + "/flipped.PNG";
    QCOMPARE(EditPicturePath, written);
    QCOMPARE(reread(written), imaging::flipped(stripes(40, 30)).convertToFormat(QImage::Format_RGB32));
    // Save now writes to the file Save As wrote.
    e.w->SSActiveToolBars1->clickTool("Mirror");
    e.w->SSActiveToolBars1->clickTool("Save");
    QCOMPARE(reread(written), imaging::mirrored(imaging::flipped(stripes(40, 30))).convertToFormat(QImage::Format_RGB32));
    QVERIFY(box.prompts.messages().isEmpty());
}

void tst_photoEditor::saveAsCancelledKeepsThePath()
{
    testing::Sandbox box;
    Editing e(box, "sea.jpg");
    whenShown<frmSaveAs>([](frmSaveAs *d) { d->cmdCancel->click(); });
    e.w->SSActiveToolBars1->clickTool("Saveas");
    QCOMPARE(EditPicturePath, e.path);
}

void tst_photoEditor::colourDepthKeepsTheEdits()
{
    testing::Sandbox box;
    QImage light(40, 30, QImage::Format_RGB32);
    light.fill(QColor(235, 235, 235));
    for (int y = 15; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            light.setPixel(x, y, qRgb(20, 20, 20));
    Editing e(box, "holiday.bmp", light);
    e.w->SSActiveToolBars1->clickTool("Flip");  // stored in the working copy
    QVERIFY(photoviewer::PictureChanged);
    e.w->SSActiveToolBars1->clickTool("Res");
    QVERIFY(e.w->Frame3->isVisible());
    e.w->Combo6->setCurrentText("Mono (2 Colors)");
    emit e.w->Combo6->activated(e.w->Combo6->currentIndex());
    QCOMPARE(e.w->Combo2->currentText(), QStringLiteral("1"));
    const QImage picture = e.w->Xpress1->picture();
    // Flipped: the lower stripe now on top; and two colours only.
    const QColor top = picture.pixelColor(5, 2);
    const QColor bottom = picture.pixelColor(5, 27);
    QVERIFY(top != bottom);
    QCOMPARE(top, QColor(Qt::black));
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
    e.w->SSActiveToolBars1->clickTool("ID_Draw");
    e.w->SSActiveToolBars2->clickTool("ID_Eraser");
    QCOMPARE(e.w->currentDrawTool(), QStringLiteral("Eraser"));
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QApplication::setActiveWindow(e.w.get());
    QCoreApplication::processEvents();
    // The eraser still erases in its own colour, not in the brush's.
    const QColor brush = ui::colorFromOle(e.w->brushColor());
    QVERIFY(QColor(Qt::white) != brush);
    e.w->Xpress1->setSizeMode(PictureCanvas::Zoomed);
    e.w->Xpress1->setZoomFactor(1.0);
    QWidget *viewport = e.w->Xpress1->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseMove(viewport, QPoint(12, 5));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(12, 5));
    QCOMPARE(e.w->Xpress1->picture().pixelColor(8, 6), QColor(Qt::white));
}

void tst_photoEditor::workingCopyIsThisEditorsOwn()
{
    testing::Sandbox box;
    Editing e(box, "holiday.bmp");
    e.w->SSActiveToolBars1->clickTool("Mirror");
    const QString copy = photoviewer::WorkingPicturePath;
    QVERIFY(QFileInfo::exists(copy));
    QVERIFY(copy != box.programFolder() + "/temp.JPG");
    QVERIFY(copy.startsWith(box.programFolder() + "/"));
    // It goes when the editor closes.
    box.prompts.answers << platform::Prompts::Answer::No;
    e.w->close();
    QVERIFY(!QFileInfo::exists(copy));
    QVERIFY(!photoviewer::PictureChanged);
}

void tst_photoEditor::effectsGoThroughTheDialog()
{
    testing::Sandbox box;
    Editing e(box, "holiday.bmp");
    e.w->SSActiveToolBars1->clickTool("Effects");
    QString heading;
    whenShown<pictureeditor::frmSpecialEects>([&](pictureeditor::frmSpecialEects *d) {
        heading = d->lblEffects->text();
        d->cmdApply->click();
    });
    e.w->SSActiveToolBars1->clickTool("Negative");
    QCOMPARE(heading, QStringLiteral("Negative"));
    QCOMPARE(photoviewer::EffectName, QStringLiteral("Negative"));
    QCOMPARE(e.w->Xpress1->picture().convertToFormat(QImage::Format_RGB32),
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
        tabsShown = d->SSActiveTabs1->isVisibleTo(d);
        d->cmdCancel->click();
    });
    e.w->SSActiveToolBars1->clickTool("AdjustColor");
    QVERIFY(tabsShown);
    QVERIFY(!e.w->Frame4->isVisible());
    QCOMPARE(e.w->Xpress1->picture().convertToFormat(QImage::Format_RGB32), stripes(40, 30));
}

void tst_photoEditor::directEffectWithoutAPictureWritesNothing()
{
    testing::Sandbox box;
    EditPicturePath.clear();
    photoviewer::WorkingPicturePath.clear();
    photoviewer::PictureChanged = false;
    FormAllFunc w(photos::photoEditorContext());
    for (const char *tool : {"Flip", "Mirror", "Tile", "RBand"})
        w.SSActiveToolBars1->clickTool(tool);
    QVERIFY(!photoviewer::PictureChanged);
    QVERIFY(photoviewer::WorkingPicturePath.isEmpty());
    QStringList copies = QDir(box.programFolder()).entryList({"temp*"});
    QVERIFY(copies.isEmpty());
}

QTEST_MAIN(tst_photoEditor)
#include "tst_photoEditor.moc"
