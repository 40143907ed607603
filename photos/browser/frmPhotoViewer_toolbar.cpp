// The main toolbar and its commands, the view modes and pane layouts, the slide show.
#include "frmPhotoViewer.h"

#include "browserRules.h"
#include "frmPhotoViewer_parts.h"
#include "photos/editor/photoEditor.h"

#include "common/imaging/frmSaveAs.h"
#include "common/photoprint/frmSinglePicture.h"
#include "common/photoviewer/FrmProperty.h"
#include "common/photoviewer/PhotoView.h"
#include "common/photoviewer/photoModule.h"
#include "common/ui/BrowseFolder.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Icons.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "platform/Services.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>

namespace photos {

// Builds the tools and the pop-up menu whose ids ToolBar_ToolClick and ToolBar_ComboSelect act on.
// The click handler ignores case in ids, but the combo handler compares "ThumbSize" and the size
// texts exactly. A tool added here does nothing until a handler knows its id.
void frmPhotoViewer::buildToolbar()
{
    ToolBar = new ui::ToolBars(QStringLiteral("ToolBar"), SSFrame1);
    ToolBar->setIdsIgnoreCase(true);
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ui::ToolBars &t = *ToolBar;
    t.beginBand(QStringLiteral("ToolBar1"));
    t.addTool(QStringLiteral("ID_Simple"), QStringLiteral("Simple"), {}, QStringLiteral("Go to Details"));
    t.addTool(QStringLiteral("ID_Details"), QStringLiteral("Details"), {}, QStringLiteral("Go to Simple"));
    t.addSeparator();
    t.addTool(QStringLiteral("Open"), QStringLiteral("Open"));
    t.addTool(QStringLiteral("Up"), QStringLiteral("Up"), {}, QStringLiteral("Up"));
    // "Tree" and "List" choose which of the folder tree and the file grid is visible; switchToTree
    // and switchToGrid keep exactly one of the two pressed.
    t.addStateTool(QStringLiteral("Tree"), QStringLiteral("Tree"), {}, QStringLiteral("Tree View"));
    t.addStateTool(QStringLiteral("List"), QStringLiteral("List"), {}, QStringLiteral("List View"));
    t.addSeparator();
    // These three are independent toggles, one for each pane. "List1" shares its caption with the
    // view tool "List", so only the id tells them apart.
    t.addStateTool(QStringLiteral("List1"), QStringLiteral("List"));
    t.addStateTool(QStringLiteral("Thumb1"), QStringLiteral("Thumb"));
    t.addStateTool(QStringLiteral("Picture1"), QStringLiteral("Picture"));
    t.addSeparator();
    t.addComboTool(QStringLiteral("ThumbSize"), QStringLiteral("Size"),
                   {QStringLiteral("Large"), QStringLiteral("Med"), QStringLiteral("Small")}, QStringLiteral("Small"));
    t.addSeparator();
    t.addTool(QStringLiteral("back"), QStringLiteral("Previous"), {}, QStringLiteral("Previous"));
    t.addTool(QStringLiteral("forw"), QStringLiteral("Next"), {}, QStringLiteral("Forward"));
    t.addTool(QStringLiteral("auto"), QStringLiteral("auto"), {}, QStringLiteral("Start"));
    t.addTool(QStringLiteral("stop"), QStringLiteral("stop"), {}, QStringLiteral("Stop"));
    t.addTool(QStringLiteral("Pause"), QStringLiteral("Pause"));
    t.addSeparator();
    // The texts are handed to slideIntervalMs as they stand, so a new choice has to be a text
    // which that function can read.
    t.addComboTool(QStringLiteral("Time"), QStringLiteral("Slide Interval"),
                   {QStringLiteral(".2"), QStringLiteral(".5"), QStringLiteral("1"), QStringLiteral("2"),
                    QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("10")},
                   QStringLiteral(".5"));

    const QString menu = QStringLiteral("Menu");
    t.addPopupTool(menu, QStringLiteral("Menu"));
    // This id has no branch in ToolBar_ToolClick, so choosing it runs no command.
    t.addMenuItem(menu, QStringLiteral("X"), QStringLiteral("..............X"));
    t.addMenuSeparator(menu);
    t.addMenuItem(menu, QStringLiteral("Max1"), QStringLiteral("Max"));
    t.addMenuItem(menu, QStringLiteral("EditPicture"), QStringLiteral("Edit Picture"));
    t.addMenuSeparator(menu);
    t.addMenuItem(menu, QStringLiteral("Email"), QStringLiteral("Email"));
    // The sub-menu is made before the three wallpaper items, which name it as their menu.
    t.addSubMenu(menu, QStringLiteral("Desktop"), QStringLiteral("Desktop"));
    t.addMenuItem(QStringLiteral("Desktop"), QStringLiteral("Centre"), QStringLiteral("Centre"));
    t.addMenuItem(QStringLiteral("Desktop"), QStringLiteral("Tile"), QStringLiteral("Tile"));
    t.addMenuItem(QStringLiteral("Desktop"), QStringLiteral("Stretch"), QStringLiteral("Stretch"));
    t.addMenuItem(menu, QStringLiteral("FileSaveas"), QStringLiteral("Save Picture as"));
    t.addMenuSeparator(menu);
    t.addMenuItem(menu, QStringLiteral("Property"), QStringLiteral("Property"));
    t.addMenuItem(menu, QStringLiteral("Print1"), QStringLiteral("Print Single"))->setToolTip(QStringLiteral("Print Single"));

    connect(ToolBar, &ui::ToolBars::toolClick, this, &frmPhotoViewer::ToolBar_ToolClick);
    connect(ToolBar, &ui::ToolBars::comboSelect, this, &frmPhotoViewer::ToolBar_ComboSelect);
}

// Handles a click in three stages: pane toggles, view switches, then a chain of commands. The
// stages are not exclusive, but the ids of the first two have no branch in the chain, so each
// click has one effect.
void frmPhotoViewer::ToolBar_ToolClick(const QString &id)
{
    const auto is = [&id](const char *other) { return id.compare(QLatin1String(other), Qt::CaseInsensitive) == 0; };

    // Panes.
    if (is("List1") || is("Thumb1") || is("Picture1"))
        LayoutPanes(ToolBar->toolState(QStringLiteral("List1")), ToolBar->toolState(QStringLiteral("Thumb1")),
                    ToolBar->toolState(QStringLiteral("Picture1")));
    // Views.
    if (ToolBar->toolState(id) == 1) {
        // Reached only when the clicked tool is now on, so a view tool that has just been released
        // switches nothing.
        if (is("Tree"))
            switchToTree();
        else if (is("List"))
            switchToGrid();
    }

    // Commands.
    const QString shown = previewFile();
    // The tool names the mode being left, as its tool tip says: clicking "Simple" goes to the
    // details mode, and "Details" goes back.
    if (is("ID_Simple")) {
        GoToDetails();
    } else if (is("ID_Details")) {
        GoToSimple();
    } else if (is("Open")) {
        // The browse box starts from the root of the tree; with an empty tree it keeps the text it
        // had.
        if (SSTree1->topLevelItemCount() > 0)
            BrowseFolder1->setText(nodeKey(SSTree1->topLevelItem(0)));
        SSPanel1->show();
        SSPanel1->raise();
    } else if (is("Up")) {
        // OpenDefault takes its path by reference and may rewrite it, hence the local variable. An
        // empty result means there is nowhere to go up to, and the listing stays.
        QString parent = upFolder(File1.path());
        if (!parent.isEmpty())
            OpenDefault(parent);
    } else if (is("back")) {
        ssprevious_Click();
    } else if (is("forw")) {
        ssnext_Click();
    } else if (is("auto")) {
        for (const char *tool : {"forw", "Pause", "stop", "back", "auto"})
            ToolBar->setToolVisible(QString::fromLatin1(tool), true);
        Timer1->start();
        // Called once by hand so that the first picture appears at once rather than after a full
        // interval.
        Timer1_Timer();
    } else if (is("stop")) {
        // Unlike "Pause", stopping also rewinds: the slide show colours are taken off the grid and
        // the position returns to the first file, where the next "auto" begins.
        Timer1->stop();
        restoreGridColours();
        File1.setListIndex(0);
        ToolBar->setToolVisible(QStringLiteral("auto"), true);
        ToolBar->setToolVisible(QStringLiteral("Pause"), false);
        ToolBar->setToolVisible(QStringLiteral("stop"), false);
    } else if (is("Pause")) {
        // File1's position and the grid's colours are left alone, so that "auto" carries on from
        // the picture that was due next.
        Timer1->stop();
        ToolBar->setToolVisible(QStringLiteral("Pause"), false);
        ToolBar->setToolVisible(QStringLiteral("stop"), false);
    } else if (is("Email")) {
        photoviewer::MailPicture(shown);
    } else if (is("Max1")) {
        // openViewer takes no path, so the picture has to be put in this shared variable first.
        photoviewer::ViewPicturePath = shown;
        openViewer();
    } else if (is("Tile") || is("Centre") || is("Stretch")) {
        // The style is passed as a number: 0 for Tile, 1 for Centre and 2 for Stretch.
        photoviewer::SetWallpaper(shown, is("Tile") ? 0 : is("Centre") ? 1 : 2);
    } else if (is("EditPicture")) {
        photoviewer::ViewPicturePath = shown;
        // Without a picture in the preview the editor is not opened.
        if (!shown.isEmpty()) {
            photoviewer::EditPicturePath = shown;
            openPhotoEditor(this);
        }
    } else if (is("Print1")) {
        photoprint::frmSinglePicture print(shown, this);
        print.exec();
    } else if (is("Property")) {
        photoviewer::CallingFormName = QStringLiteral("frmPhotoViewer");
        photoviewer::FrmProperty properties(this);
        properties.exec();
    } else if (is("FileSaveas")) {
        imaging::frmSaveAs dialog(this, imaging::frmSaveAs::Variant::Photo);
        // The pattern comes from the file name's own extension.
        dialog.setPictureFile(shown, shown.isEmpty() ? QString() : QStringLiteral("*.") + QFileInfo(shown).suffix());
        dialog.exec();
    }
}

void frmPhotoViewer::ToolBar_ComboSelect(const QString &id)
{
    const QString text = ToolBar->comboText(id);
    // ResizeThumbs works from ThumbWidth and ThumbHeight rather than from the size now shown, so
    // choosing Large after Small does not add up the two changes.
    if (id == QLatin1String("ThumbSize")) {
        if (text == QLatin1String("Med"))
            ResizeThumbs(0, QStringLiteral("N"));
        else if (text == QLatin1String("Large"))
            ResizeThumbs(500, QStringLiteral("A"));
        else if (text == QLatin1String("Small"))
            ResizeThumbs(500, QStringLiteral("M"));
        return;
    }
    // Any other combo is taken as the slide interval. A text that gives no number, or a number not
    // above zero, keeps the present interval; a QTimer at 0 would fire without pause. A running
    // show takes on the new interval at once.
    if (const auto ms = slideIntervalMs(text); ms && *ms > 0)
        Timer1->setInterval(*ms);
}

// The arguments are tool states, where 1 means the pane is wanted. paneLayout reckons in twips, so
// the pixel widths are converted on the way in and its results on the way out. When it returns no
// layout, the panes stay as they are.
void frmPhotoViewer::LayoutPanes(int list, int thumbnails, int preview)
{
    const auto layout = paneLayout(list == 1, thumbnails == 1, preview == 1, ui::pixelsToTwips(Splitter1->width()),
                                   ui::pixelsToTwips(Scroll1->width()));
    if (!layout)
        return;
    Splitter1->setSizes({ui::twipsToPixels(layout->widths[0]), ui::twipsToPixels(layout->widths[1]),
                         ui::twipsToPixels(layout->widths[2])});
    // The sizes are read back because QSplitter adjusts what it is given to the room available and
    // to the limits of its panes; the grid and preview must fit the real widths.
    const QList<int> sizes = Splitter1->sizes();
    if (layout->fitGrid)
        Grid1->resize(sizes[0], Grid1->height());
    if (layout->fitPreview)
        Image1->resize(sizes[2], Image1->height());
    // The strip may now have another width, so its present scroll position is applied again.
    if (thumbnails == 1)
        SrollThumbs(Scroll1->value());
}

// Shows the slide show tools and leaves only "ID_Details" enabled, so that the next click can only
// lead back. GoToSimple is the exact reverse, and ViewMode is 2 here and 1 there.
void frmPhotoViewer::GoToDetails()
{
    for (const char *id : {"back", "auto", "forw", "Time"})
        ToolBar->setToolVisible(QString::fromLatin1(id), true);
    ToolBar->setToolEnabled(QStringLiteral("ID_Simple"), false);
    ToolBar->setToolEnabled(QStringLiteral("ID_Details"), true);
    ViewMode = 2;
}

void frmPhotoViewer::GoToSimple()
{
    for (const char *id : {"back", "auto", "forw", "Time"})
        ToolBar->setToolVisible(QString::fromLatin1(id), false);
    ToolBar->setToolEnabled(QStringLiteral("ID_Simple"), true);
    ToolBar->setToolEnabled(QStringLiteral("ID_Details"), false);
    ViewMode = 1;
}

void frmPhotoViewer::switchToTree()
{
    SSTree1->show();
    Grid1->hide();
    ToolBar->setToolState(QStringLiteral("List"), 0);
    ToolBar->setToolState(QStringLiteral("Tree"), 1);
}

void frmPhotoViewer::switchToGrid()
{
    // The tool states are set here and not left to the click, because OpenDefault also calls this
    // directly after a new folder is chosen.
    SSTree1->hide();
    Grid1->show();
    ToolBar->setToolState(QStringLiteral("List"), 1);
    ToolBar->setToolState(QStringLiteral("Tree"), 0);
}

// Shows one picture of the slide show. File1's position is the picture due next, so it is moved on
// right after loading. With 3 files and position 2, the last file is shown and the position wraps
// to 0. The loop makes at most one try for each file, so a folder in which nothing can be shown
// does not hang the window.
void frmPhotoViewer::Timer1_Timer()
{
    const int count = File1.count();
    if (count == 0)
        return;
    // A picture that cannot be shown is passed over, so the show goes on.
    for (int tries = 0; tries < count; ++tries) {
        const int cursor = File1.listIndex();
        const bool shown = Image1->setFileName(File1.filePath(cursor < 0 ? 0 : cursor));
        File1.setListIndex(cursor < 0 || cursor >= count - 1 ? 0 : cursor + 1);
        if (shown)
            break;
    }
    // Each picture at the zoom step chosen, a large one fitted, not cut at its corner.
    HSZoom_Change();

    // The show does not move the grid's current row, so the colours of the rows from there down
    // are reset before the shown row is marked.
    const int last = Grid1->Rows() - 1;
    const int current = Grid1->Row();
    if (current >= 1) {
        colourGridRows(current, last, kRowBack, kRowText);
        colourGridRows(current, current, kRowBack, std::nullopt);
    }
    // The row is found by the picture's path, not by its place in File1. Both -1 and the header
    // row count as not found, and then no row is marked.
    const int row = findGridRow(Image1->fileName());
    if (row < 1)
        return;
    // The rows below get their own text colour back too: white text on the pale rows
    // would not be read.
    colourGridRows(row, last, kRowBack, kRowText, Grid1->Cols() - 2);
    // Painted last, since the line above has just given this row the plain colours too.
    colourGridRows(row, row, kShownRowBack, kShownRowText);
}

// Undoes the slide show's dark row, text colour included, then highlights the grid's current row
// again. The highlight sets only the background, as the text colour has just been restored.
void frmPhotoViewer::restoreGridColours()
{
    colourGridRows(1, Grid1->Rows() - 1, kRowBack, kRowText);
    if (const int row = Grid1->Row(); row >= 1)
        colourGridRows(row, row, kHighlight, std::nullopt);
}

}  // namespace photos
