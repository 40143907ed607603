// The picture editor's main toolbar: open, save, reset, copy and paste, the effects
// and the mode switch between the bands of the drawing toolbar.
#include "common/pictureeditor/FormAllFunc.h"

#include "common/pictureeditor/PictureCanvas.h"
#include "common/pictureeditor/ResizeDialog.h"
#include "common/pictureeditor/pictureEditorRules.h"

#include "common/imaging/Effects.h"
#include "common/text/PathNames.h"
#include "common/ui/EntrySession.h"
#include "common/ui/Sounds.h"
#include "common/ui/ToolBars.h"
#include "platform/Services.h"

// The entry session's header names its buttons without declaring them.
#include <QClipboard>
#include <QEventLoop>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>

using Prompts = platform::Prompts;

namespace pictureeditor {

namespace {

// Title of the messages about opening, cropping, capturing, copying and pasting; the question
// before a save has its own.
const QString kPhotosTitle = QStringLiteral("Olvane Photos");

// One entry of a menu or band. In the tables given to fillMenu a null key stands for a separator,
// and the other two fields are then not read. A null toolTip means that the entry has none.
struct Tool {
    const char *key;
    const char *caption;
    const char *toolTip;
};

// The keys of the effects that the special-effects window applies.
const QStringList &dialogEffects()
{
    // The click handler looks here last, so a key with a branch of its own there does not get this
    // far. Twist and Tile are absent because the handler applies them itself with fixed values.
    static const QStringList keys{QStringLiteral("Rotate"), QStringLiteral("Negative"), QStringLiteral("Solarize"),
                                  QStringLiteral("Blur"),   QStringLiteral("Emboss"),   QStringLiteral("Ripple"),
                                  QStringLiteral("Parabolic"), QStringLiteral("Pinch"), QStringLiteral("PSize"),
                                  QStringLiteral("Soften"), QStringLiteral("Swirl"),    QStringLiteral("Blend"),
                                  QStringLiteral("Noise")};
    return keys;
}

// Adds the entries in the order of the list. In the Save menu, for example, the second entry has a
// null key, so a separator stands between "Save" and "Save Picture as".
void fillMenu(ui::ToolBars *bar, const QString &menu, std::initializer_list<Tool> entries)
{
    for (const Tool &entry : entries) {
        if (!entry.key) {
            bar->addMenuSeparator(menu);
            continue;
        }
        QAction *a = bar->addMenuItem(menu, QLatin1String(entry.key), QLatin1String(entry.caption));
        if (a && entry.toolTip)
            a->setToolTip(QLatin1String(entry.toolTip));
    }
}

}  // namespace

// Lays out the first band with its menus and mode tools, the second with the effects, then the
// tools on no band, and connects one signal for them all. A key may stand in several places, as
// Copy does in the menus "Editor" and "Edit": the handler sees only the key and does the same for
// both.
void FormAllFunc::buildMainToolbar()
{
    SSActiveToolBars1 = new ui::ToolBars(QStringLiteral("SSActiveToolBars1"), this);
    ui::ToolBars *bar = SSActiveToolBars1;
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);

    bar->beginBand(QStringLiteral("ToolBar1"));
    bar->addTool(QStringLiteral("Open"), QStringLiteral("Open"));
    bar->addSeparator();
    bar->addMenuTool(QStringLiteral("I_Save"), QStringLiteral("Save"))->setToolTip(QStringLiteral("Save"));
    // The toolbar finds this menu by the key "I_Save", while its object name is "ID_Save". The two
    // differ on purpose of lookup, so neither can stand in for the other.
    bar->menu(QStringLiteral("I_Save"))->setObjectName(QStringLiteral("ID_Save"));
    fillMenu(bar, QStringLiteral("I_Save"),
             {{"Save", "Save", nullptr},
              {nullptr, nullptr, nullptr},
              {"Saveas", "Save Picture as", "Save as"},
              {"SaveCompressdPictureas", "Save as Compressed Picture", nullptr}});
    bar->addSeparator();
    bar->addMenuTool(QStringLiteral("Editor"), QStringLiteral("Editor"));
    bar->menu(QStringLiteral("Editor"))->setObjectName(QStringLiteral("EditM"));
    fillMenu(bar, QStringLiteral("Editor"), {{"Copy", "Copy Image", "Copy"}, {"Paste", "Paste Image", "Paste"}});
    // The sound belongs to opening this menu, whichever entry is chosen afterwards; the menu
    // "Edit" with the same two commands has no such connection. Naming the form as the context
    // ends the connection when the form is destroyed.
    connect(bar->menu(QStringLiteral("Editor")), &QMenu::aboutToShow, this,
            [] { ui::playActionSound(ui::ActionSound::Edit); });
    bar->addSeparator();
    // Crop and Resize are reached through the menu "Edit", Capture through "S Effect".
    bar->addMenuTool(QStringLiteral("Edit2"), QStringLiteral("Edit"))->setToolTip(QStringLiteral("Edit"));
    bar->menu(QStringLiteral("Edit2"))->setObjectName(QStringLiteral("Edit1"));
    fillMenu(bar, QStringLiteral("Edit2"),
             {{"Copy", "Copy Image", "Copy"},
              {"Paste", "Paste Image", "Paste"},
              {nullptr, nullptr, nullptr},
              {"Crop", "Crop", "Crop"},
              {"Resize", "Resize", "Resize"}});
    bar->addSeparator();
    // Effects, ID_Draw and AdjustColor are state tools: the click handler passes their key to
    // showMode when they are down, and an empty key when the click raised them.
    bar->addStateTool(QStringLiteral("Effects"), QStringLiteral("Effects"), QIcon(), QStringLiteral("Effects"));
    bar->addSeparator();
    bar->addMenuTool(QStringLiteral("SEffect"), QStringLiteral("S Effect"))->setToolTip(QStringLiteral("Special  Effect"));
    bar->menu(QStringLiteral("SEffect"))->setObjectName(QStringLiteral("SEffect1"));
    fillMenu(bar, QStringLiteral("SEffect"),
             {{"Rotate", "Rotate", "Rotate"},   {"Blend", "Blend", nullptr},       {"Blur", "Blur", "Blur"},
              {nullptr, nullptr, nullptr},      {"Capture", "Capture", nullptr},   {"Emboss", "Emboss", "Emboss"},
              {nullptr, nullptr, nullptr},      {"Noise", "Noise", nullptr},       {nullptr, nullptr, nullptr},
              {"Parabolic", "Parabolic", "Parabolic"}, {"Pinch", "Pinch", "Pinch"}, {"PSize", "Posterize", "Poster Size"},
              {nullptr, nullptr, nullptr},      {"Ripple", "Ripple", "Ripple"},    {"RBand", "Rubber Band", "Rubber Band"},
              {nullptr, nullptr, nullptr},      {"Soften", "Soften", "Soften"},    {nullptr, nullptr, nullptr},
              {"Twist", "Twist", "Twist"},      {"Tile", "Tile", nullptr},         {nullptr, nullptr, nullptr},
              {"Negative", "Negative", "Negative"}, {"Solarize", "Solarize", "Solarize"}});
    bar->addSeparator();
    bar->addStateTool(QStringLiteral("ID_Draw"), QStringLiteral("Draw"));
    bar->addSeparator();
    bar->addStateTool(QStringLiteral("AdjustColor"), QStringLiteral("Color"));
    bar->addSeparator();
    bar->addTool(QStringLiteral("Reset"), QStringLiteral("Reset"));

    bar->beginBand(QStringLiteral("ToolBar2"));
    const Tool effects[] = {{"Rotate", "Rotate", "Rotate"},   {"Blend", "Blend", nullptr},
                            {"Blur", "Blur", "Blur"},         {"Emboss", "Emboss", "Emboss"},
                            {"Parabolic", "Parabolic", "Parabolic"}, {"Pinch", "Pinch", "Pinch"},
                            {"PSize", "Posterize", "Poster Size"},   {"Ripple", "Ripple", "Ripple"},
                            {"RBand", "Rubber Band", "Rubber Band"}, {"Soften", "Soften", "Soften"},
                            {"Tile", "Tile", nullptr},        {"Negative", "Negative", "Negative"},
                            {"Solarize", "Solarize", "Solarize"}};
    for (const Tool &tool : effects) {
        // No separator before Rotate, which opens the band, nor before Solarize, which therefore
        // stands directly beside Negative: thirteen tools, eleven separators.
        if (QLatin1String(tool.key) != QLatin1String("Rotate") && QLatin1String(tool.key) != QLatin1String("Solarize"))
            bar->addSeparator();
        bar->addTool(QLatin1String(tool.key), QLatin1String(tool.caption), QIcon(),
                     tool.toolTip ? QLatin1String(tool.toolTip) : QString());
    }
    // Tools that stand on no band: their keys still reach the click handler.
    const Tool unplaced[] = {{"Exit", "Exit", "Exit"},       {"Res", "Resize", nullptr},
                             {"Cut", "Cut", "Cut"},          {"Swirl", "Swirl", nullptr},
                             {"Matrix", "Matrix", "Matrix"}, {"ID_Stamper", "Stamper", nullptr},
                             {"ID_Tool1", "Tool1", nullptr}, {"ID_Convert", "Convert", "Convert"}};
    for (const Tool &tool : unplaced)
        bar->addPopupTool(QLatin1String(tool.key), QLatin1String(tool.caption))
            ->setToolTip(tool.toolTip ? QLatin1String(tool.toolTip) : QString());
    bar->addPopupTool(QStringLiteral("Medium"), QStringLiteral("Picture"))->setToolTip(QStringLiteral("Medium"));
    bar->menu(QStringLiteral("Medium"))->setObjectName(QStringLiteral("Medium1"));
    fillMenu(bar, QStringLiteral("Medium"), {{"Flip", "Flip", "Flip"}, {nullptr, nullptr, nullptr}, {"Mirror", "Mirror", "Mirror"}});
    bar->addPopupTool(QStringLiteral("Draw"), QStringLiteral("Draw"))->setToolTip(QStringLiteral("Draw"));
    bar->menu(QStringLiteral("Draw"))->setObjectName(QStringLiteral("Draw1"));
    fillMenu(bar, QStringLiteral("Draw"),
             {{"Line", "Line", "Line"}, {"Polygon", "Polygon", "Polygon"}, {"Cruve", "Cruve", nullptr}, {"Circle", "Circle", nullptr}});

    connect(bar, &ui::ToolBars::toolClick, this, &FormAllFunc::SSActiveToolBars1_ToolClick);
}

// Which band of the drawing toolbar shows, and what a press on the picture does.
void FormAllFunc::showMode(const QString &key)
{
    // The key is that of a tool that is down, or empty. Effects and ID_Draw exclude each other, so
    // each raises the other's button. A key that matches no branch, the empty one included, just
    // enables the main toolbar and leaves the band shown as it is.
    ui::ToolBars *drawing = SSActiveToolBars2;
    if (key == QLatin1String("Effects")) {
        SSActiveToolBars1->setToolState(QStringLiteral("ID_Draw"), 0);
        Frame4->show();
        Frame4->setEnabled(true);
        drawing->setEnabled(true);
        showDrawingBand(1);
        // With this set, Xpress1_MouseDown returns before a stroke begins. The current tool is
        // cleared as well, because Xpress1_MouseMove sets the pointer's shape by the tool and
        // would undo unsetCursor at the next move.
        m_effectsMode = true;
        unsetCursor();
        m_currentDrawTool.clear();
    } else if (key == QLatin1String("ID_Draw")) {
        SSActiveToolBars1->setToolState(QStringLiteral("Effects"), 0);
        Frame4->show();
        Frame4->setEnabled(true);
        showDrawingBand(2);
        // Presses reach the drawing tools again, but a tool cleared by the effects mode is not
        // brought back: a drag draws nothing until one is chosen.
        m_effectsMode = false;
        lblBrushColor->show();
    } else if (key == QLatin1String("AdjustColor") && !m_context.colourByEffectsDialog) {
        // Runs only when the colours are worked on with the toolbar's third band. With
        // colourByEffectsDialog set, the click handler gives AdjustColor to the special-effects
        // window instead.
        drawing->setEnabled(true);
        showDrawingBand(3);
        unsetCursor();
    }
    SSActiveToolBars1->setEnabled(true);
}

// Records the key, shows the mode and then runs the command. LastToolKey is set first, for each
// click, because the special-effects window is called with a caption alone and finds the effect's
// key there. A key without a branch, such as Polygon, goes no further than these first steps.
void FormAllFunc::SSActiveToolBars1_ToolClick(const QString &key)
{
    ui::ToolBars *bar = SSActiveToolBars1;
    (*m_context.LastToolKey) = key;
    // The drawing toolbar's handler uses the same field. A click here on a tool that is not down
    // empties it, so that handler stops setting its last tool and pen colour again, while
    // m_currentDrawTool stays unless the effects mode clears it.
    m_checkedToolKey = bar->toolState(key) == 1 ? key : QString();
    // Raising a mode tool again hides nothing.
    showMode(m_checkedToolKey);

    const auto workingCopy = [this](const std::function<QImage(const QImage &)> &effect) { applyEffect(effect, true); };
    if (key == QLatin1String("Open")) {
        openCommand();
    } else if (key == QLatin1String("Save")) {
        saveCommand();
    } else if (key == QLatin1String("Saveas")) {
        // The mode buttons are raised before the picture is handed on. The empty path is what
        // makes SavePicture go to the Save As window instead of writing a file.
        bar->setToolState(QStringLiteral("ID_Draw"), 0);
        bar->setToolState(QStringLiteral("Effects"), 0);
        SavePicture(QString());
        bar->setEnabled(true);
    } else if (key == QLatin1String("Res") && Frame3) {
        // This branch has to stand before the next one, which takes Res too: with the resize panel
        // built, Res shows it, and without the panel the same key saves a compressed picture.
        Frame3->show();
        Frame3->raise();
    } else if (key == QLatin1String("SaveCompressdPictureas") || key == QLatin1String("Res")) {
        SaveCompressedPicture(QString());
        bar->setEnabled(true);
    } else if (key == QLatin1String("AdjustColor") && m_context.colourByEffectsDialog) {
        // The drawing toolbar's frame goes even when there is no file to hand over. The caption is
        // empty here, so AdjustColor is told from the effects by LastToolKey.
        Frame4->hide();
        if (Xpress1->fileName().isEmpty())
            return;
        if (handOvers.specialEffects)
            handOvers.specialEffects(*this, QString());
    } else if (key == QLatin1String("Reset")) {
        resetCommand();
    } else if (key == QLatin1String("Exit")) {
        // close() passes through closeEvent, so Exit leaves the editor the same way as closing its
        // window does.
        close();
    } else if (key == QLatin1String("Copy")) {
        copyCommand();
    } else if (key == QLatin1String("Paste")) {
        pasteCommand();
    } else if (key == QLatin1String("Cut")) {
        platform::services().prompts().inform(QStringLiteral("This Function to be made later"), QString(),
                                              Prompts::Icon::Exclamation);
    } else if (key == QLatin1String("Crop")) {
        cropCommand();
    } else if (key == QLatin1String("Resize")) {
        resizeCommand();
    } else if (key == QLatin1String("Capture")) {
        captureCommand();
    } else if (key == QLatin1String("Flip")) {
        workingCopy(imaging::flipped);
    } else if (key == QLatin1String("Mirror")) {
        workingCopy(imaging::mirrored);
    } else if (key == QLatin1String("Twist")) {
        workingCopy([](const QImage &image) { return imaging::twisted(image, 4, 3); });
    } else if (key == QLatin1String("Tile")) {
        // Written like Tile on the drawing toolbar: applyEffect leaves the working copy alone, and
        // it is written once after the view has been restored and fitted.
        applyEffect([](const QImage &image) { return imaging::tiled(image, 640, 480); }, false);
        restoreView();
        Xpress1->fit();
        writeWorkingCopy();
    } else if (key == QLatin1String("Matrix")) {
        workingCopy([](const QImage &image) { return imaging::matrixFiltered(image, 1, 1, 1); });
    } else if (key == QLatin1String("RBand")) {
        // Opens a band on the picture that the user can shape; cropCommand then takes its
        // selection.
        Xpress1->rubberBandOn(QPoint(10, 10), true);
        writeWorkingCopy();
        bar->setEnabled(true);
    } else if (key == QLatin1String("Circle")) {
        // This key comes from the menu "Draw" and puts the fixed blue circle on the picture at
        // once. Circle on the drawing toolbar chooses a tool to drag with instead.
        DrawCircle();
    } else if (dialogEffects().contains(key)) {
        // Without a file name nothing is handed over, though LastToolKey already holds the key.
        // The tool's text becomes the caption, and the key itself where the toolbar has no such
        // tool.
        if (Xpress1->fileName().isEmpty())
            return;
        if (handOvers.specialEffects)
            handOvers.specialEffects(*this, bar->tool(key) ? bar->tool(key)->text() : key);
    }
}

// Each step may end the command, and their order keeps the present picture until the last moment.
// The file is chosen first, so cancelling that window asks nothing about edits; the edits are
// settled next, because load puts another picture in their place.
void FormAllFunc::openCommand()
{
    const std::optional<QString> path = platform::services().prompts().openFile(
        QStringLiteral("Open"), QString(),
        QStringLiteral("Pictures (*.jpg *.jpeg *.png *.gif *.bmp *.tif *.tiff *.pcx *.tga *.wpg *.ppm *.pgm *.pbm "
                       "*.dcx *.ico);;All files (*)"));
    if (!path || path->isEmpty())
        return;
    // The picture shown is left only once its edits are settled.
    if (!m_edits->settle())
        return;
    restoreView();
    // A file that does not load ends here with EditPicturePath, the name label and Saved
    // unchanged; by then only the view has been restored.
    if (!Xpress1->load(*path)) {
        platform::services().prompts().inform(QStringLiteral("This is not a valid picture."), kPhotosTitle,
                                              Prompts::Icon::Exclamation);
        return;
    }
    (*m_context.EditPicturePath) = *path;
    LblFileName->setText(text::ExtractFileName(*path));
    Xpress1->fit();
    setMainToolsEnabled(true);
    (*m_context.PictureChanged) = false;
    Saved = false;
    // Comes last, when the new picture and its path are in place, because from here on edits are
    // counted against the picture now shown.
    beginPicture();
}

// Writes the picture over its own file. Without askBeforeSave the answer counts as OK and no
// question appears; Cancel returns before the mode buttons and the drawing toolbar are touched.
void FormAllFunc::saveCommand()
{
    ui::ToolBars *bar = SSActiveToolBars1;
    const auto answer = !m_context.askBeforeSave
                            ? Prompts::Answer::OK
                            : platform::services().prompts().message(
                                  {QStringLiteral("This will overwrite existing picture press OK to continue"),
                                   QStringLiteral("Olvane Picture"), Prompts::Icon::None, Prompts::Buttons::OKCancel, 0});
    if (answer == Prompts::Answer::OK) {
        bar->setToolState(QStringLiteral("ID_Draw"), 0);
        bar->setToolState(QStringLiteral("Effects"), 0);
        // The drawing toolbar goes once the save is agreed to, also when the picture has no file
        // name and the next test ends the command.
        Frame4->hide();
        if (Xpress1->fileName().isEmpty())
            return;
        // SavePicture is false when nothing was written, for instance when replacing a read-only
        // file is declined, and the save sound is then left out.
        const bool saved = SavePicture((*m_context.EditPicturePath));
        bar->setEnabled(true);
        // A save that wrote nothing has said why; no sound tells otherwise.
        if (!saved)
            return;
    } else {
        return;  // only a save sounds
    }
    if (m_context.saveSound)
        ui::playActionSound(ui::ActionSound::Save);
}

// The picture cut to the part the user selected with the Pointer tool or the rubber
// band; without a selection the user is told how to make one.
void FormAllFunc::cropCommand()
{
    // The part to keep is worked out first, while the band still stands, then the band is removed
    // and the picture cut. A band left in place would mark coordinates of the former picture on
    // the smaller one.
    if (!Xpress1->hasPicture())
        return;
    // cropRect gets the picture's size along with the selection, and its empty result means that
    // there is nothing to cut to; the picture is then left alone.
    const std::optional<QRect> kept = cropRect(Xpress1->selection(), Xpress1->picture().size());
    if (!kept) {
        platform::services().prompts().inform(
            QStringLiteral("Select the part of the picture to keep first: drag over it with the Pointer tool of "
                           "\"Draw\", or with the Rubber Band, then choose Crop."),
            kPhotosTitle, Prompts::Icon::Information);
        return;
    }
    Xpress1->rubberBandOff();
    applyEffect([&](const QImage &image) { return image.copy(*kept); }, false);
}

// The picture at the size the user gives; a size that leaves no picture is never
// asked of it.
void FormAllFunc::resizeCommand()
{
    // The window starts from the present size. Cancelling it, or a size that chosenSize does not
    // give, ends the command with the picture unchanged.
    if (!Xpress1->hasPicture())
        return;
    ResizeDialog dialog(Xpress1->picture().size(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const std::optional<QSize> size = dialog.chosenSize();
    if (!size)
        return;
    applyEffect([&](const QImage &image) { return imaging::resized(image, size->width(), size->height()); }, false);
}

// A picture of the screen, or of a window the desktop lets the user pick, becomes the
// picture in the editor. The editor steps aside while the picture is taken.
void FormAllFunc::captureCommand()
{
    // window() is the top-level window, so when the editor sits inside another window the whole of
    // that one steps aside.
    QWidget *editor = window();
    editor->hide();
    // Hiding takes effect only when events are handled, so the wait runs an event loop for 400
    // milliseconds instead of sleeping. Without it the editor could still be on the screen when
    // the picture is taken.
    QEventLoop pause;
    QTimer::singleShot(400, &pause, &QEventLoop::quit);
    pause.exec();
    QString why;
    const std::optional<QImage> screen = platform::services().desktop().captureScreen(&why);
    // The editor comes back before the result is looked at, so it is on the screen again after a
    // failed or cancelled capture too, and the message appears over it.
    editor->show();
    editor->raise();
    editor->activateWindow();
    if (!screen || screen->isNull()) {
        platform::services().prompts().inform(why, kPhotosTitle, Prompts::Icon::Information);
        return;
    }
    // The captured picture replaces the one shown. The main tools are enabled because the editor
    // may have had no picture before.
    Xpress1->setPicture(*screen);
    Xpress1->fit();
    setMainToolsEnabled(true);
}

// The picture as its file holds it, at the size of the view and the sliders at their
// middle; edits not written to the file are gone.
void FormAllFunc::resetCommand()
{
    // The zoom is put back before the file is read again, and the second fit below then works on
    // the picture as loaded. EditPicturePath is taken from the canvas, so the file read is the one
    // the picture shown came from.
    HSZoom->setValue(1);
    if (Xpress1->zoomFactor() != 1.0)
        Xpress1->fit();
    restoreView();
    (*m_context.EditPicturePath) = Xpress1->fileName();
    // Reset is the picture's own Cancel: once its file is read again there is nothing
    // left to ask about. A picture of no file keeps its edits.
    if (!(*m_context.EditPicturePath).isEmpty() && Xpress1->load((*m_context.EditPicturePath)))
        m_edits->markStored();
    Xpress1->fit();
    // The sliders go back after the load, so that their middle position stands for the picture as
    // the file holds it.
    resetSliders();
    (*m_context.PictureChanged) = false;
    SSActiveToolBars2->setEnabled(true);
}

// Puts the selected part on the clipboard, or the whole picture when nothing is selected. Without
// a picture the user gets the same message as for an empty clipboard in pasteCommand.
void FormAllFunc::copyCommand()
{
    if (!Xpress1->hasPicture()) {
        platform::services().prompts().inform(QStringLiteral("Select to Cut/Copy/Paste."), kPhotosTitle,
                                              Prompts::Icon::Exclamation);
        return;
    }
    // The selection is in picture pixels, as cropCommand uses it too, so the copied part has the
    // picture's own resolution whatever the zoom.
    const QRect selected = Xpress1->selection();
    const QImage picture = Xpress1->picture();
    QGuiApplication::clipboard()->setImage(selected.isEmpty() ? picture : picture.copy(selected));
}

// The clipboard's image takes the place of the whole picture; it is not laid over it or put into
// the selection. When the clipboard holds no image, image() gives a null one and the picture
// stays.
void FormAllFunc::pasteCommand()
{
    const QImage pasted = QGuiApplication::clipboard()->image();
    if (pasted.isNull()) {
        platform::services().prompts().inform(QStringLiteral("Select to Cut/Copy/Paste."), kPhotosTitle,
                                              Prompts::Icon::Exclamation);
        return;
    }
    Xpress1->setPicture(pasted);
}

}  // namespace pictureeditor
