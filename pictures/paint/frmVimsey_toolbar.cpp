// The window's toolbar: files, clipboard, flips and turn, colours and zoom.
#include "frmVimsey.h"

#include "PaintControls.h"
#include "common/imaging/Effects.h"
#include "common/imaging/Picture.h"
#include "common/report/Paginate.h"
#include "common/report/ReportViewer.h"
#include "common/ui/EntrySession.h"
#include "common/ui/Icons.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "common/ui/WaitCursor.h"
#include "pictures/frame/FileBrowse.h"
#include "platform/Services.h"

// The entry session's header names its buttons without declaring them.
#include <QClipboard>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHash>
#include <QMenu>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pictures {

namespace {

// One line of a menu. A separator has all three null; a null description just means no status tip.
struct Entry {
    const char *key;  // nullptr: a separator
    const char *caption;
    const char *description;
};

// A menu and its entries in display order. The key is also the caption shown, and with ID_ in
// front it names the menu object.
struct MenuTool {
    const char *key;
    const char *icon;
    QList<Entry> entries;
};

// Built on the first call and shared afterwards. An entry's key is what the toolbar sends back on
// a click, so each one needs a match in SSActiveToolBars1_ToolClick or in zoomLevels().
const QList<MenuTool> &menuTools()
{
    static const QList<MenuTool> tools{
        {"File",
         "document-open",
         {{"ID_New", "New", "New Drawing"},
          {nullptr, nullptr, nullptr},
          {"ID_Open", "Open", "Open Drawing"},
          {nullptr, nullptr, nullptr},
          {"ID_Save", "Save", nullptr},
          {"ID_SaveAs", "Save As", nullptr},
          {nullptr, nullptr, nullptr},
          {"ID_Print", "Print", nullptr}}},
        {"Edit",
         "edit-copy",
         {{"ID_CutImage", "Cut Image", nullptr},
          {"ID_CopyImage", "Copy Image", nullptr},
          {nullptr, nullptr, nullptr},
          {"ID_CutSelected", "Cut Selected", nullptr},
          {"ID_CopySelected", "Copy Selected", nullptr},
          {nullptr, nullptr, nullptr},
          {"ID_Paste", "Paste", nullptr}}},
        {"Image", "object-flip-vertical", {{"ID_FlipHori", "Flip Hori", nullptr}, {"ID_FlipVert", "Flip Vert", nullptr}}},
        {"Zoom",
         "zoom-in",
         {{"ID_ZNormal", "Normal", nullptr},
          {"ID_Z400", "400%", nullptr},
          {"ID_Z200", "200%", nullptr},
          {"ID_Z75", "75%", nullptr},
          {"ID_Z50", "50%", nullptr},
          {"ID_Z25", "25 %", nullptr}}},
        {"Color",
         "preferences-desktop-color",
         {{"ID_DrawColor", "Draw Color", nullptr},
          {"ID_BackColor", "Back Color", nullptr},
          {nullptr, nullptr, nullptr},
          {"ID_BackGround", "Back Ground", nullptr},
          {"ID_Invert", "Invert", nullptr}}},
    };
    return tools;
}

// The zoom tools and their level codes.
const QHash<QString, quint8> &zoomLevels()
{
    // Codes are percentages below full size but multiples above it: 75 is 75%, while 4 is 400%.
    // ApplyZoomLevel has to know each code listed here.
    static const QHash<QString, quint8> levels{
        {QStringLiteral("ID_ZNormal"), 0}, {QStringLiteral("ID_Z25"), 25}, {QStringLiteral("ID_Z50"), 50},
        {QStringLiteral("ID_Z75"), 75},    {QStringLiteral("ID_Z200"), 2}, {QStringLiteral("ID_Z400"), 4},
    };
    return levels;
}


}  // namespace

void frmVimsey::buildToolbar()
{
    SSFrame3 = new QFrame(this);
    SSFrame3->setObjectName(QStringLiteral("SSFrame3"));
    SSFrame3->setGeometry(ui::twipsRect(0, 0, 7200, 720));
    SSActiveToolBars1 = new ui::ToolBars(QStringLiteral("SSActiveToolBars1"), SSFrame3);
    SSActiveToolBars1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto *layout = new QVBoxLayout(SSFrame3);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(SSActiveToolBars1);
    for (const MenuTool &tool : menuTools()) {
        const QString key = QString::fromLatin1(tool.key);
        // The menu is added first because the items and separators below are added to it by its
        // key.
        SSActiveToolBars1->addMenuTool(key, key, ui::themeIcon(QString::fromLatin1(tool.icon)));
        SSActiveToolBars1->menu(key)->setObjectName(QStringLiteral("ID_") + key);
        for (const Entry &e : tool.entries) {
            if (!e.key) {
                SSActiveToolBars1->addMenuSeparator(key);
                continue;
            }
            QAction *entry = SSActiveToolBars1->addMenuItem(key, QString::fromLatin1(e.key), QString::fromLatin1(e.caption));
            if (e.description)
                entry->setStatusTip(QString::fromLatin1(e.description));
            // Relies on the action's object name being its key. Only zoom entries can carry a
            // tick.
            if (zoomLevels().contains(entry->objectName()))
                entry->setCheckable(true);
        }
    }
    connect(SSActiveToolBars1, &ui::ToolBars::toolClick, this, &frmVimsey::SSActiveToolBars1_ToolClick);
}

// All menu entries arrive here by key. Plain commands are looked up in the table, the two colour
// entries open the shared picker with its tag, and the rest are tried as zoom levels. A key found
// nowhere does nothing.
void frmVimsey::SSActiveToolBars1_ToolClick(const QString &key)
{
    static const QHash<QString, void (frmVimsey::*)()> commands{
        {QStringLiteral("ID_New"), &frmVimsey::New},
        {QStringLiteral("ID_Open"), &frmVimsey::Open},
        {QStringLiteral("ID_Save"), &frmVimsey::Save},
        {QStringLiteral("ID_FlipVert"), &frmVimsey::FlipVert},
        {QStringLiteral("ID_FlipHori"), &frmVimsey::FlipHori},
        {QStringLiteral("ID_Invert"), &frmVimsey::Invert},
        {QStringLiteral("ID_SaveAs"), &frmVimsey::SaveAs},
        {QStringLiteral("ID_Print"), &frmVimsey::Print},
        {QStringLiteral("ID_CutSelected"), &frmVimsey::CutSelection},
        {QStringLiteral("ID_CopySelected"), &frmVimsey::CopySelection},
        {QStringLiteral("ID_CopyImage"), &frmVimsey::CopyImage},
        {QStringLiteral("ID_CutImage"), &frmVimsey::CutImage},
        {QStringLiteral("ID_Paste"), &frmVimsey::Paste},
        {QStringLiteral("ID_BackGround"), &frmVimsey::BackGround},
    };
    if (const auto command = commands.constFind(key); command != commands.constEnd()) {
        (this->**command)();
    } else if (key == QLatin1String("ID_BackColor")) {
        showColourPicker(QStringLiteral("B"));
    } else if (key == QLatin1String("ID_DrawColor")) {
        showColourPicker(QStringLiteral("F"));
    } else if (const auto level = zoomLevels().constFind(key); level != zoomLevels().constEnd()) {
        // ApplyZoomLevel clears every zoom tick, so the chosen one is set after it. Qt flips a
        // checkable action when it is clicked, so choosing the current level again would otherwise
        // leave it without a tick.
        ApplyZoomLevel(*level);
        if (QAction *chosen = SSActiveToolBars1->tool(key))
            chosen->setChecked(true);
    }
}

void frmVimsey::New()
{
    // Work not saved is asked about first: saved, dropped, or kept on the canvas.
    if (!m_drawing->settle())
        return;
    Picture1->setEmptyPicture();
    beginDrawing(QString());
}

void frmVimsey::Open()
{
    const QString path = pictures::browseForPicture(QString());
    if (path.isEmpty())
        return;
    imaging::Picture picture;
    {
        // The block ends the wait cursor before any question is shown. A failed load leaves the
        // present drawing and its file name as they were.
        const ui::WaitCursor wait;
        if (!picture.load(path))
            return;
    }
    // The drawing is asked about once there is a picture to take its place.
    if (!m_drawing->settle())
        return;
    Picture1->setPicture(picture.toImage());
    // The new name is bound last: settling may save the old drawing, and Save must still find the
    // old name in PictureFile.
    beginDrawing(path);
}

// Also the way saveWork saves. A drawing with no file yet goes to the dialog, which puts the
// chosen name into PictureFile.
void frmVimsey::Save()
{
    if (!PictureFile.isEmpty())
        SaveDrawing(PictureFile);
    else
        SaveDrawingAs(PictureFile);
}

void frmVimsey::SaveAs()
{
    SaveDrawingAs(PictureFile);
}

// Callers here pass PictureFile itself as path, so it must not change before the file is written.
// A cancel, a refusal or a failed write then leaves the drawing bound to its old file.
bool frmVimsey::SaveDrawingAs(QString &path)
{
    auto &prompts = platform::services().prompts();
    // The type of the drawing's own file is offered first, else a bitmap.
    QString filter = pictures::drawingSaveFilter(path.isEmpty() ? imaging::SaveType::BMP
                                                                : pictures::saveTypeForFileName(path));
    const auto chosen =
        prompts.saveFile(QStringLiteral("Save As"), path, pictures::drawingSaveFilters().join(QStringLiteral(";;")), &filter);
    if (!chosen || chosen->isEmpty())
        return false;
    // The type chosen decides the format and the extension.
    const pictures::DrawingTarget target = pictures::drawingSaveTarget(*chosen, filter);
    // Checked on the final path, because the chosen type can change the extension from the name
    // the dialog gave. Saving over the drawing's own file this way asks too.
    if (QFileInfo::exists(target.path)
        && !prompts.askYesNo(QStringLiteral("The file \"%1\" already exists.\nDo you want to replace it?").arg(target.path),
                             QString(), platform::Prompts::Icon::Exclamation, 1))
        return false;
    if (!writeDrawing(target.path, target.type))
        return false;
    // Only the binding changes: name, window title and question. beginDrawing would also drop a
    // text still being typed.
    bindDrawing(target.path);
    path = target.path;
    return true;
}

bool frmVimsey::SaveDrawing(const QString &path)
{
    return writeDrawing(path, pictures::saveTypeForFileName(path));
}

// Both ways of saving end here. The image is taken once, so the picture tested for transparency is
// the one written.
bool frmVimsey::writeDrawing(const QString &path, imaging::SaveType type)
{
    const QImage drawing = Picture1->image();
    // The user is asked only when the type cannot hold transparency and the drawing has some.
    // Pixels are looked at only if the type makes it necessary.
    if (!imaging::saveTypeKeepsAlpha(type) && pictures::hasTransparency(drawing)
        && !platform::services().prompts().askYesNo(
            QStringLiteral("A %1 file cannot keep the drawing's transparent parts: they are saved white.\n"
                           "Do you want to save it?")
                .arg(imaging::saveTypeExtension(type)),
            QString(), platform::Prompts::Icon::Exclamation, 1))
        return false;
    imaging::Result saved;
    {
        // The wait cursor ends with this block, before a failure message can appear.
        const ui::WaitCursor wait;
        saved = imaging::Picture::fromImage(drawing).save(path, type);
    }
    // Only a successful write clears the pending work; after a failure the drawing still counts as
    // unsaved, and leaving it asks again.
    if (saved) {
        // Saved, the drawing holds no change the file lacks.
        m_drawing->markStored();
        return true;
    }
    platform::services().prompts().message({QStringLiteral("The drawing could not be saved.\n\n%1").arg(saved.error),
                                            QString(), platform::Prompts::Icon::Exclamation,
                                            platform::Prompts::Buttons::OK, 0});
    return false;
}

void frmVimsey::Print()
{
    // Through the report engine, as the suite prints: the print dialog, then the page.
    report::ReportViewer printing;
    // A drawing with no file prints under a general name, otherwise under its file name without
    // the folder.
    printing.setDocumentName(PictureFile.isEmpty() ? QStringLiteral("Drawing") : QFileInfo(PictureFile).fileName());
    printing.setDocument(report::paginate(pictures::drawingPage(Picture1->image()), nullptr));
    printing.print();
}

void frmVimsey::CopyImage()
{
    QGuiApplication::clipboard()->setImage(Picture1->image());
}

// The copy must come before the canvas is emptied. The drawing keeps its file, so a later Save
// writes the emptied picture there.
void frmVimsey::CutImage()
{
    CopyImage();
    Picture1->setEmptyPicture();
    m_drawing->touch();
}

// The pasted image replaces the whole picture. A clipboard without an image gives a null one, and
// the drawing is then neither changed nor marked.
void frmVimsey::Paste()
{
    const QImage pasted = QGuiApplication::clipboard()->image();
    if (pasted.isNull())
        return;
    Picture1->setPicture(pasted);
    m_drawing->touch();
}

// The flips and the inversion run through here, so each marks the drawing as changed in the same
// way. A null result means the change could not be made and keeps the picture.
void frmVimsey::changePicture(const std::function<QImage(const QImage &)> &change)
{
    // In memory: the clipboard keeps what the user put there.
    const QImage changed = change(Picture1->image());
    if (changed.isNull())
        return;
    Picture1->setPicture(changed);
    m_drawing->touch();
}

void frmVimsey::FlipVert()
{
    changePicture([](const QImage &image) { return imaging::flipped(image); });
}

void frmVimsey::FlipHori()
{
    // Left to right, as its name says.
    changePicture([](const QImage &image) { return imaging::mirrored(image); });
}

void frmVimsey::Invert()
{
    changePicture([](const QImage &image) {
        // Converted to 32 bits first, so that colours are inverted rather than the indexes of a
        // picture with a colour table. Alpha is kept and left alone: (250, 200, 60) becomes (5,
        // 55, 195) with the same transparency.
        QImage inverted = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        inverted.invertPixels();
        return inverted;
    });
}

// A drawing without unsaved work is painted over without a question. Any answer but Yes leaves it
// alone.
void frmVimsey::BackGround()
{
    // The background colour takes the place of what was drawn: asked first.
    if (Modified()
        && platform::services().prompts().message(
               {QStringLiteral("Painting the background erases what is drawn. Do you want to paint it?"), QString(),
                platform::Prompts::Icon::Exclamation, platform::Prompts::Buttons::YesNo, 1})
               != platform::Prompts::Answer::Yes)
        return;
    // Compared afterwards so that painting a colour that changes no pixel does not make the
    // drawing count as unsaved.
    const QImage before = Picture1->image();
    Picture1->setBackColor(swatch(lblBackColor));
    if (Picture1->image() != before)
        m_drawing->touch();
}

// Turns a level code into a scale factor: 25 gives 0.25, 2 gives 2.0 and 0 gives full size. Zoom
// is only a matter of display, so the drawing is not marked as changed.
void frmVimsey::ApplyZoomLevel(quint8 level)
{
    double factor = 0;
    switch (level) {
    case 0: factor = 1.0; break;
    case 25: factor = 0.25; break;
    case 50: factor = 0.5; break;
    case 75: factor = 0.75; break;
    case 2: factor = 2.0; break;
    case 4: factor = 4.0; break;
    default: break;
    }
    // The ticks do not exclude one another, so all are cleared here; the caller sets the one for
    // its key.
    for (auto it = zoomLevels().constBegin(); it != zoomLevels().constEnd(); ++it)
        if (QAction *tool = SSActiveToolBars1->tool(it.key()))
            tool->setChecked(false);
    // Zero stands for a code not listed above, and the canvas then keeps its present zoom.
    if (factor == 0)
        return;
    // The canvas itself is shown larger or smaller, so that every tool draws at every
    // level; the paint area centres it, or scrolls it where it is larger.
    Picture1->setZoom(factor);
}

}  // namespace pictures
