// The viewer's toolbar: file commands, saving, flips, mail, wallpaper, properties and
// the slide show.
#include "frmView.h"

#include "FrmProperty.h"
#include "PhotoView.h"
#include "PictureList.h"
#include "Transition.h"
#include "photoModule.h"

#include "common/files/FileOperations.h"
#include "common/imaging/frmSaveAs.h"
#include "common/photoprint/frmSinglePicture.h"
#include "common/text/PathNames.h"
#include "common/ui/BrowseFolder.h"
#include "common/ui/ToolBars.h"
#include "platform/Services.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QSlider>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace photoviewer {

void frmView::buildToolbar()
{
    SSActiveToolBars1 = new ui::ToolBars(QStringLiteral("SSActiveToolBars1"), this);
    SSActiveToolBars1->setIdsIgnoreCase(true);
    if (m_profile == ViewerProfile::Larrow) {
        buildLarrowMenu();
        return;
    }
    SSActiveToolBars1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ui::ToolBars &t = *SSActiveToolBars1;
    t.beginBand(QStringLiteral("ToolBar1"));
    t.addMenuTool(QStringLiteral("File"), QStringLiteral("File"));
    t.addMenuItem(QStringLiteral("File"), QStringLiteral("ID_Rename"), QStringLiteral("Rename"));
    t.addMenuItem(QStringLiteral("File"), QStringLiteral("ID_Delete"), QStringLiteral("Delete From Disk"));
    t.addSeparator();
    t.addMenuTool(QStringLiteral("SaveM"), QStringLiteral("SaveM"));
    t.addMenuItem(QStringLiteral("SaveM"), QStringLiteral("ID_SaveAs"), QStringLiteral("Save Picture as"));
    t.addMenuItem(QStringLiteral("SaveM"), QStringLiteral("SaveCompressedPictureas"),
                  QStringLiteral("Save as Compressed Picture"));
    t.addSeparator();
    t.addTool(QStringLiteral("ID_Flip"), QStringLiteral("Flip Vertical"));
    t.addTool(QStringLiteral("ID_FlipHorizontal"), QStringLiteral("Flip Horizontal"));
    t.addSeparator();
    t.addTool(QStringLiteral("Flip90"), QStringLiteral("Flip"), {}, QStringLiteral("Filp"));
    t.addTool(QStringLiteral("ID_Flip90"), QStringLiteral("Flip 90"));
    t.addSeparator();
    t.addTool(QStringLiteral("ID_Email"), QStringLiteral("Email"));
    t.addSeparator();
    t.addMenuTool(QStringLiteral("Desktop"), QStringLiteral("Desktop"));
    t.addMenuItem(QStringLiteral("Desktop"), QStringLiteral("ID_Center"), QStringLiteral("Center"));
    t.addMenuItem(QStringLiteral("Desktop"), QStringLiteral("ID_Tiled"), QStringLiteral("Tiled"));
    t.addMenuItem(QStringLiteral("Desktop"), QStringLiteral("ID_Stretch"), QStringLiteral("Stretch"));
    t.addSeparator();
    t.addTool(QStringLiteral("ID_Print"), QStringLiteral("Print Single"));
    t.addSeparator();
    t.addTool(QStringLiteral("ID_Details"), QStringLiteral("Property"));
    t.addSeparator();
    t.addTool(QStringLiteral("Start"), QStringLiteral("Start"));
    t.addTool(QStringLiteral("Stop"), QStringLiteral("Stop"));
    t.addTool(QStringLiteral("Pause"), QStringLiteral("Pause"));
    t.addSeparator();
    t.addComboTool(QStringLiteral("Time"), QStringLiteral("Time"),
                   {QStringLiteral("0.2"), QStringLiteral("0.5"), QStringLiteral("1"), QStringLiteral("2"),
                    QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")},
                   QStringLiteral("0.5"));
    connect(SSActiveToolBars1, &ui::ToolBars::toolClick, this, &frmView::ToolClick);
    connect(SSActiveToolBars1, &ui::ToolBars::comboSelect, this, &frmView::ComboSelect);
}

void frmView::ComboSelect(const QString &id)
{
    // The next start takes it; a running show keeps its pace.
    if (id == QLatin1String("Time"))
        cboInterval->setCurrentText(SSActiveToolBars1->comboText(id));
}

void frmView::ToolClick(const QString &id)
{
    const auto is = [&id](const char *other) { return id.compare(QLatin1String(other), Qt::CaseInsensitive) == 0; };
    const QString shown = picturePath();
    ui::ToolBars &t = *SSActiveToolBars1;
    if (is("ID_Print")) {
        printPicture();
    } else if (is("ID_Edit")) {
        editShownPicture();
    } else if (is("ID_Email")) {
        EmailPicture();
    } else if (is("ID_SaveAs")) {
        saveAs(false);
    } else if (is("SaveCompressedPictureas")) {
        saveAs(true);
    } else if (is("ID_Delete")) {
        deletePicture();
    } else if (is("ID_Rename")) {
        renamePicture();
    } else if (is("ID_Copy")) {
        if (const QImage whole = XpressView->wholePicture(); !whole.isNull())
            QGuiApplication::clipboard()->setImage(whole);
    } else if (is("ID_BrightnessP") || is("ID_BrightnessM")) {
        brightness(is("ID_BrightnessP") ? +20 : -20);
    } else if (is("ID_ZoomIn")) {
        zoomIn();
    } else if (is("ID_ZoomOut")) {
        zoomOut();
    } else if (is("ID_Reffresh")) {
        // The file again: brightness, flips and turns are undone, once the user agrees.
        if (!mayLeavePicture())
            return;
        XpressView->setFileName(shown);
        Slider1->setValue(0);
        ApplySliderZoom();
    } else if (is("ID_ZoomToFit")) {
        XpressView->setZoomFactor(1.0);
        XpressView->resize(SSTransition1->size());
        OriginalViewWidth = XpressView->width();
        OriginalViewHeight = XpressView->height();
        Slider1->setValue(0);
        ApplySliderZoom();
        XpressView->fit();
        showZoomLabel();
    } else if (is("ID_ActualSize")) {
        // The picture at its own size, a hundred per cent; a drag moves it.
        Slider1->setValue(1);
        ApplySliderZoom();
    } else if (is("ID_Flip")) {
        XpressView->flip();
    } else if (is("ID_FlipHorizontal")) {
        XpressView->mirror();
    } else if (is("ID_Flip90")) {
        XpressView->rotate(90.0);
    } else if (is("Flip90")) {
        XpressView->rotate(-90.0);
    } else if (is("ID_Details")) {
        CallingFormName = QStringLiteral("frmView");
        FrmProperty properties(this);
        properties.exec();
    } else if (is("ID_Tiled") || is("ID_Center") || is("ID_Stretch")) {
        SetWallpaper(shown, is("ID_Tiled") ? 0 : is("ID_Center") ? 1 : 2);
    } else if (is("Start")) {
        const bool running = cmdAuto->property("tag").toString() == QLatin1String("0");
        cmdAuto_Click();
        // A start refused (the user stayed on a changed picture) leaves the tools as they were.
        if (!running && cmdAuto->property("tag").toString() == QLatin1String("1"))
            return;
        t.setToolEnabled(QStringLiteral("Start"), false);
        t.setToolEnabled(QStringLiteral("Stop"), true);
        t.setToolEnabled(QStringLiteral("Pause"), true);
    } else if (is("Stop") || is("Pause")) {
        stopShow();
        t.setToolEnabled(QStringLiteral("Start"), true);
        t.setToolEnabled(QStringLiteral("Stop"), false);
        t.setToolEnabled(QStringLiteral("Pause"), false);
    }
}

void frmView::EmailPicture()
{
    MailPicture(picturePath());
}

bool frmView::saveAs(bool compressed, const QString &folder)
{
    imaging::frmSaveAs dialog(this, imaging::frmSaveAs::Variant::Photo);
    dialog.setPictureFile(picturePath(), QStringLiteral("*.") + QFileInfo(picturePath()).suffix());
    dialog.setCompressed(compressed);
    if (!folder.isEmpty())
        dialog.startInFolder(folder);
    // What is saved is the picture as it is shown: turned, flipped, brightened.
    if (XpressView->edited())
        dialog.setShownPicture(XpressView->picture());
    dialog.exec();
    if (dialog.savedFile().isEmpty())
        return false;
    // The change is stored, in this file or in the copy written.
    XpressView->markSaved();
    return true;
}

// Save when asked about a change: the dialog opens on the picture's own folder and
// name, so that the plain answer replaces the file with what is shown.
void frmView::saveChanges()
{
    const QFileInfo shown(picturePath());
    saveAs(false, shown.fileName().isEmpty() ? QString() : shown.absolutePath());
}

void frmView::deletePicture()
{
    platform::Prompts &prompts = platform::services().prompts();
    const QString shown = picturePath();
    if (shown.isEmpty())
        return;
    if (prompts.message({QStringLiteral("Delete \"%1\" from the disk?\nIt goes to the Trash, from where it can be "
                                        "restored.")
                             .arg(QFileInfo(shown).fileName()),
                         ProductName(), platform::Prompts::Icon::Critical, platform::Prompts::Buttons::YesNo, 1})
        != platform::Prompts::Answer::Yes)
        return;
    if (m_pictures)
        m_pictures->prepare();
    const int index = m_pictures ? m_pictures->indexOf(shown) : -1;
    // The disk first: the lists change only when the file is gone.
    if (const files::FileResult trashed =
            files::moveToTrash(shown, QStringLiteral("\"%1\" could not be moved to the Trash.").arg(shown));
        !trashed) {
        prompts.inform(trashed.error, ProductName(), platform::Prompts::Icon::Critical);
        return;
    }
    // The viewer goes on to the picture that followed, or the one before the last.
    if (index >= 0) {
        m_pictures->remove(index);
        if (m_pictures->count() > 0) {
            const int next = qMin(index, m_pictures->count() - 1);
            m_pictures->select(next);
            NextPicturePath = m_pictures->path(next);
            XpressView->setFileName(NextPicturePath);
            return;
        }
    }
    XpressView->setFileName(QString());
}

void frmView::renamePicture()
{
    platform::Prompts &prompts = platform::services().prompts();
    const QString shown = picturePath();
    const QString name = PromptForText(QStringLiteral("Enter New FileName"), QStringLiteral("Rename File"));
    if (name.isEmpty())
        return;
    if (!files::isAcceptableName(name)) {
        prompts.inform(QStringLiteral("\"%1\" cannot be a file's name: a name is not \".\" or \"..\" and holds no "
                                      "\"/\" or \"\\\".")
                           .arg(name),
                       ProductName(), platform::Prompts::Icon::Exclamation);
        return;
    }
    const QString newPath = RenamedPicturePath(shown, name);
    if (files::pathTaken(newPath)) {
        prompts.inform(QStringLiteral("File already exists. Please select a different filename."), ProductName(),
                       platform::Prompts::Icon::Information);
        return;
    }
    if (const files::FileResult moved = files::moveFile(shown, newPath, false); !moved) {
        prompts.inform(moved.error, ProductName(), platform::Prompts::Icon::Critical);
        return;
    }
    // The same picture under its new name: a change not saved stays on it.
    XpressView->renameFile(newPath);
    emit pictureRenamed(shown, newPath);
    if (m_pictures) {
        if (const int index = m_pictures->indexOf(shown); index >= 0)
            m_pictures->rename(index, newPath);
    }
}

void frmView::printPicture()
{
    // The Larrow window stays: it is the program.
    if (m_profile == ViewerProfile::Larrow) {
        photoprint::frmSinglePicture print(picturePath(), this);
        print.exec();
        return;
    }
    // The viewer closes; the print layouts open over the window it was opened from.
    // It is finished only when they close: where the viewer is the program's only
    // window, the program ends after printing, not before.
    if (!mayLeavePicture())
        return;
    const QString shown = picturePath();
    hide();
    photoprint::frmSinglePicture print(shown, parentWidget());
    print.exec();
    accept();
}

}  // namespace photoviewer
