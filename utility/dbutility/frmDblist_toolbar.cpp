// The viewer's toolbar and its menus (also those the links page opens), the cell
// tools, fonts, grid lines, list colours and schemes, saved lists and the export.
#include "frmDblist.h"

#include "dbLinks.h"
#include "dbTypes.h"

#include "common/db/Recordset.h"
#include "common/export/frmExcelDailog.h"
#include "common/frame/FamilyFrame.h"
#include "common/report/GridReport.h"
#include "common/report/ReportPreview.h"
#include "common/text/NumberFormat.h"
#include "common/ui/BrowseFolder.h"
#include "common/ui/EntrySession.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Icons.h"
#include "common/ui/Sounds.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "components/mirrin/OlvaneFontColorOcx.h"
#include "platform/Services.h"
#include "utility/frame/utilityModule.h"

#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include <numeric>

namespace utility {

using Prompts = platform::Prompts;

namespace {

// Turns toolbar, menu and font-box actions into changes of the two list grids, the open file's
// records and the links. Two tables define the tools and menus, and buildToolbar walks them once
// and connects the bar's signals. A click then reaches SSActiveToolBars1_ToolClick, which first
// settles a cell still being typed and then picks a branch by the tool's id. The id strings are
// the contract between tables, guards and branches, so a changed id has to change in each of them.
// State shared between calls sits in the mode label, the one-cell clip, the list colours and the
// separate colours of the colour panel.
struct ToolDef {
    const char *id;
    const char *caption;
    const char *tip;
};

// Every tool of the toolbar and its menus, with its caption and tip.
const ToolDef kTools[] = {
    {"Single", "Browse", ""},
    {"Favorites", "Favorites", ""},
    {"Simple", "Simple", ""},
    {"Details", "Details", ""},
    {"ID_Add", "Add", "Add(Ctrl+A)"},
    {"ID_Edit", "Edit", "Edit(Ctrl+E)"},
    {"Cut", "Cut", ""},
    {"Copy", "Copy", ""},
    {"Paste", "Paste", ""},
    {"ID_Delete", "Delete", "Delete Record(Delete)"},
    {"ID_List", "List", "List Filter"},
    {"ID_Query", "Query", "Search"},
    {"Sort", "Sort", ""},
    {"List", "Format", ""},
    {"ID_Font", "Font", "Font"},
    {"Saveas", "Saveas", "Save As"},
    {"Form", "Form", "Form View"},
    {"ListPrint", "ListPrint", ""},
    {"ID_Sort1", "Sort1", ""},
    {"ID_Sort2", "Sort2", ""},
    {"ID_Sort3", "Sort3", ""},
    {"ID_Sort4", "Sort4", ""},
    {"ID_Sort5", "Sort5", ""},
    {"VerySmall", "Very Small", ""},
    {"Small", "Small", ""},
    {"Medium", "Medium", ""},
    {"Large", "Large", ""},
    {"Bold", "Bold", ""},
    {"Italic", "Italic", ""},
    {"Underline", "Underline", ""},
    {"ListColorScheem", "List Color Scheme", ""},
    {"ID_ForeColor", "Fore Color", ""},
    {"ListColor", "Line Color", ""},
    {"Backcolor", "Backcolor", ""},
    {"BackcolorAlternate", "Backcolor Alternate", ""},
    {"Insert", "Insert", ""},
    {"Excel", "Excel", ""},
    {"Explorer", "Explorer", ""},
    {"Flat", "Flat", ""},
    {"FlatHorizontal", "Flat Horizontal", ""},
    {"FlatVertical", "Flat Vertical", ""},
    {"Saveas1", "Save As Notebook", ""},
    {"FileExport", "File Export", ""},
    {"Add", "Add Single Database file", "Add Single Database file"},
    {"ScanDatabase", "Search Database file", "Search Database file"},
    {"Delete", "Delete", ""},
    {"DeleteAll", "Delete Alll", ""},
};

// The menus and their items; an empty item is a separator.
struct MenuDef {
    const char *id;
    const char *caption;
    // The list only refers to its array of pointers and does not own it. That array lasts as long
    // as kMenus because each entry is initialised in place; a MenuDef filled by assignment from a
    // temporary list would be left with a dangling range.
    std::initializer_list<const char *> items;
};

// Ids here must match those in kTools, since buildToolbar places the items by id alone. The
// closing empty item of "List" is deliberate: the "Style" submenu is appended after the table is
// processed, and that separator divides it from the colour commands.
const MenuDef kMenus[] = {
    {"List", "Format", {"ListColorScheem", "ID_ForeColor", "ListColor", "", "Backcolor", "BackcolorAlternate", ""}},
    {"Style", "Style", {"Insert", "", "Excel", "", "Explorer", "", "Flat", "FlatHorizontal", "FlatVertical"}},
    {"ID_SortMenu",
     "Sort",
     {"VerySmall", "Small", "Medium", "Large", "", "ID_Add", "ID_Edit", "ID_Delete", "", "ID_Sort1", "ID_Sort2",
      "ID_Sort3", "ID_Sort4", "ID_Sort5"}},
    {"Popup", "Popup", {"Cut", "Copy", "Paste", "", "Bold", "Italic", "Underline"}},
    {"SaveasM", "SaveasM", {"Saveas1", "FileExport"}},
    {"AddMenu", "AddMenu", {"Add", "ScanDatabase"}},
    {"DeleteMenu", "DeleteMenu", {"Delete", "DeleteAll"}},
};

// The grid-line setting of each tool of the menu "Style".
int gridLinesOf(const QString &id)
{
    if (id == QLatin1String("Insert"))
        return ui::FlexGridData::flexGridInset;
    if (id == QLatin1String("Excel"))
        return ui::FlexGridData::flexGridExcel;
    if (id == QLatin1String("Explorer"))
        return ui::FlexGridData::flexGridExplorer;
    if (id == QLatin1String("Flat"))
        return ui::FlexGridData::flexGridFlat;
    if (id == QLatin1String("FlatHorizontal"))
        return ui::FlexGridData::flexGridFlatHorz;
    if (id == QLatin1String("FlatVertical"))
        return ui::FlexGridData::flexGridFlatVert;
    // Any other id gives -1, which ToolClick uses as its test for whether the id is a grid-line
    // tool at all. A setting added here must therefore be zero or more.
    return -1;
}

// The commands that only restyle the list, and Copy, which copies what the cell shows:
// a cell being typed is written first, as a move to another cell writes it.
bool restylesTheList(const QString &id)
{
    // Built once, on the first call, and matched exactly, case included. "ListColorScheem" is
    // absent because it only opens the colour panel; CmdColorSave_Click makes the same check when
    // the colours are applied. The font boxes are absent too, as fontBox_Select checks for itself.
    static const QStringList ids = {
        "Bold", "Italic", "Underline",  // the pop-up
        "VerySmall", "Small", "Medium", "Large",  // the sort menu
        "Insert", "Excel", "Explorer", "Flat", "FlatHorizontal", "FlatVertical",  // Format > Style
        "ID_Font", "ListColor", "Backcolor", "BackcolorAlternate", "ID_ForeColor",  // fonts, colours
        "Copy"};
    return ids.contains(id);
}

// The commands that take the list out of the window, as it is stored: a cell being typed
// is asked about first.
bool takesTheListOut(const QString &id)
{
    // "Saveas" and "Saveas1" both end in SaveList, so both are named. No id is in this set and in
    // restylesTheList as well, so one click meets at most one of the two questions.
    return id == QLatin1String("Saveas") || id == QLatin1String("Saveas1") || id == QLatin1String("FileExport")
        || id == QLatin1String("ListPrint");
}

void paintSample(QPushButton *button, ui::OleColor color)
{
    // QColor::name gives the "#rrggbb" form that style sheets accept. The QPushButton selector
    // keeps the colour on the button, where a bare rule would also be inherited by its tool tip.
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; }").arg(ui::colorFromOle(color).name()));
}

}  // namespace

// Works in a fixed order: define the tools, place them on the band, build the menus from the same
// tools, nest "Style" in "List", then connect the signals. Placement goes by id, so a tool has to
// be in kTools before a band or menu can name it.
void frmDblist::buildToolbar()
{
    ui::ToolBars *bar = SSActiveToolBars1;
    for (const ToolDef &t : kTools) {
        const QString id = QLatin1String(t.id);
        // These two carry an arrow that opens a menu besides the button itself. The arrow arrives
        // through the dropDown signal and the face through toolClick, so each has a handler for
        // both.
        const bool dropDown = id == QLatin1String("Saveas") || id == QLatin1String("List");
        bar->defineTool(id, QLatin1String(t.caption), QLatin1String(t.tip),
                        dropDown ? ui::ToolBars::ToolKind::DropDown : ui::ToolBars::ToolKind::Button);
    }
    // Each call places one group and closes it with a separator. "ListPrint" is placed directly
    // further down because it is the last tool and needs no separator after it.
    const auto place = [bar](std::initializer_list<const char *> ids) {
        for (const char *id : ids)
            bar->placeOnBand(QLatin1String(id));
        bar->addBandSeparator();
    };
    place({"Single", "Favorites"});
    place({"Simple", "Details", "ID_Add", "ID_Edit", "Cut", "Copy", "Paste", "ID_Delete", "ID_List", "ID_Query", "Sort"});
    // The combo ids are compared as they are spelled in fontBox_Select, including the lower-case
    // letters of "Id_font1". Both boxes start with no entries.
    bar->addComboTool(QStringLiteral("Id_font1"), QStringLiteral("Font"), {}, QString());
    bar->addComboTool(QStringLiteral("ID_FontSize"), QStringLiteral("FontSize"), {}, QString());
    bar->addBandSeparator();
    place({"List"});
    place({"ID_Font"});
    place({"Saveas"});
    place({"Form"});
    bar->placeOnBand(QStringLiteral("ListPrint"));
    for (const MenuDef &m : kMenus) {
        QMenu *menu = bar->defineMenu(QLatin1String(m.id), QLatin1String(m.caption));
        for (const char *item : m.items) {
            // Tests the first character, so an empty string makes a separator and anything else is
            // taken as a tool id.
            if (*item)
                bar->placeInMenu(QLatin1String(m.id), QLatin1String(item));
            else
                menu->addSeparator();
        }
    }
    // Possible only after the loop, when both menus exist. "Style" has no button of its own on the
    // band and is reached through this submenu.
    bar->menu(QStringLiteral("List"))->addMenu(bar->menu(QStringLiteral("Style")));

    connect(bar, &ui::ToolBars::toolClick, this, &frmDblist::SSActiveToolBars1_ToolClick);
    // The tool "List" and its menu share one id, so the id serves as the menu's name. "Saveas" is
    // the exception, its menu being "SaveasM". The signal brings the point to open at, unlike a
    // plain click.
    connect(bar, &ui::ToolBars::dropDown, this, [bar](const QString &id, const QPoint &at) {
        bar->popupMenu(id == QLatin1String("Saveas") ? QStringLiteral("SaveasM") : id, at);
    });
    connect(bar, &ui::ToolBars::comboSelect, this, &frmDblist::fontBox_Select);
}

// Builds the panel hidden, as a child of the window laid over the page; "ListColorScheem" shows
// and places it. The samples are painted from the m_panel colours, which stay apart from the
// colours of the Color tab until Save applies them to the grids.
void frmDblist::buildColorPanel()
{
    FrmColor = new QFrame(this);
    FrmColor->setObjectName(QStringLiteral("FrmColor"));
    FrmColor->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // A child widget does not paint its own background by default, so the page below would show
    // through the panel.
    FrmColor->setAutoFillBackground(true);
    FrmColor->hide();
    auto *layout = new QGridLayout(FrmColor);
    auto *title = new QLabel(QStringLiteral("Color"), FrmColor);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    CmdColorClosed = new QPushButton(ui::themeIcon(QStringLiteral("window-close")), QString(), FrmColor);
    CmdColorClosed->setObjectName(QStringLiteral("CmdColorClosed"));
    CmbScheme1 = new QComboBox(FrmColor);
    CmbScheme1->setObjectName(QStringLiteral("CmbScheme1"));
    const auto sample = [this](const QString &name, const QString &caption) {
        auto *b = new QPushButton(caption, FrmColor);
        b->setObjectName(name);
        return b;
    };
    cmdBackColor1 = sample(QStringLiteral("cmdBackColor1"), QStringLiteral("Back Color"));
    cmdBackColorA1 = sample(QStringLiteral("cmdBackColorA1"), QStringLiteral("Back Color Alternate"));
    cmdForeColor1 = sample(QStringLiteral("cmdForeColor1"), QStringLiteral("Fore Color"));
    CmdColorSave = new QPushButton(ui::themeIcon(QStringLiteral("document-save")), QStringLiteral("Save"), FrmColor);
    CmdColorSave->setObjectName(QStringLiteral("CmdColorSave"));
    layout->addWidget(title, 0, 0);
    layout->addWidget(CmdColorClosed, 0, 2, Qt::AlignRight);
    layout->addWidget(new QLabel(QStringLiteral("Preset Scheme"), FrmColor), 1, 0);
    layout->addWidget(CmbScheme1, 1, 1, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("List Backcolor"), FrmColor), 2, 0);
    layout->addWidget(cmdBackColor1, 2, 1, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("List Backcolor Alternate"), FrmColor), 3, 0);
    layout->addWidget(cmdBackColorA1, 3, 1, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("List Fontcolor"), FrmColor), 4, 0);
    layout->addWidget(cmdForeColor1, 4, 1, 1, 2);
    layout->addWidget(CmdColorSave, 5, 1, 1, 2);
    paintSample(cmdBackColor1, m_panelBack);
    paintSample(cmdBackColorA1, m_panelBackA);
    paintSample(cmdForeColor1, m_panelFore);
    // activated is sent for a choice made by the user, not for an index set from code, so filling
    // or presetting the box does not load a scheme.
    connect(CmbScheme1, &QComboBox::activated, this, &frmDblist::CmbScheme1_Click);
    connect(CmdColorSave, &QPushButton::clicked, this, &frmDblist::CmdColorSave_Click);
    // Closing only hides the panel. The chosen scheme stays in the m_panel colours and is still
    // there when the panel is opened again.
    connect(CmdColorClosed, &QPushButton::clicked, FrmColor, &QWidget::hide);
}

// Carries out one tool, from the band or from a menu. Two guards run before any branch and may
// drop the command; after them the first branch that matches the id wins, and an id without a
// branch does nothing.
void frmDblist::SSActiveToolBars1_ToolClick(const QString &id)
{
    ui::ToolBars *bar = SSActiveToolBars1;
    auto &prompts = platform::services().prompts();
    // A false answer means the typed cell could not be settled, so the command is dropped before
    // it has changed anything. The same holds for the next guard, which concerns commands that
    // print, save or export.
    if (restylesTheList(id) && !restyleAfterTyping())
        return;
    if (takesTheListOut(id) && !listMayLeave())
        return;
    if (id == QLatin1String("Single")) {
        SSFrame1->hide();
        showPage(SearchDatabase);
    } else if (id == QLatin1String("Favorites")) {
        SSFrame1->hide();
        showPage(favDatabase);
        LoadFavourites();
    } else if (id == QLatin1String("Add")) {
        cmdAdd1_Click();
    } else if (id == QLatin1String("ScanDatabase")) {
        // Refused before the scan panel opens, so no folder is chosen for links that could not be
        // kept. The folder is then reset to the user's documents at each opening, whatever was
        // entered the last time.
        if (refusedForDatabase())
            return;
        FolderView->setText(platform::services().paths().userFolder(platform::Paths::UserFolder::Documents));
        FrmScan->show();
        placeOverlay(FrmScan);
    } else if (id == QLatin1String("Delete")) {
        if (refusedForDatabase())
            return;
        if (prompts.askYesNo(QStringLiteral(" You want to delete this Record")))
            cmdDel_Click();
    } else if (id == QLatin1String("DeleteAll")) {
        if (refusedForDatabase())
            return;
        // Asked once for all links. The loop variable below only counts and is not passed on: row
        // 0 holds the headings, so with 4 rows n runs 3, 2, 1 and cmdDel_Click is called three
        // times. The row count is read once, before the first deletion, so a shrinking grid does
        // not shorten the run.
        if (!prompts.askYesNo(QStringLiteral(" This will delete all links of database files from Olvane Database "
                                             "Utility Program. However original files will remain as it is in there  "
                                             "original location.")))
            return;
        // A link that cannot be deleted stops the rest: that has been said.
        for (int n = grdFavData->Rows() - 1; n > 0; --n)
            if (!cmdDel_Click())
                return;
        // One sound for the whole run, and none when a failed deletion ended it early.
        ui::playActionSound(ui::ActionSound::Delete);
    } else if (id == QLatin1String("ID_Add")) {
        // The mode is Add Mode while the new row is made: no mark of Edit Mode on it.
        const QString mode = LblMode->text();
        // The earlier text is kept because both the refusal and a failed AddViewerRecord must put
        // it back. The refusal is tested first, so no row is added when changes are not allowed.
        LblMode->setText(QStringLiteral("Add Mode"));
        if (refusesChanges() || !AddViewerRecord()) {
            LblMode->setText(mode);
            return;
        }
        // The whole bar is locked while the new record is open, and the save button appears in its
        // place. This comes after the row exists; locking earlier would leave the bar disabled
        // when the add is refused.
        bar->setEnabled(false);
        CmdRecSave->show();
        m_recordEntry->begin(ui::EntrySession::Mode::Add);
        ui::playActionSound(ui::ActionSound::Add);
    } else if (id == QLatin1String("ID_Edit")) {
        if (refusesChanges())
            return;
        // cellCommand compares this exact text before it touches a cell, so the label is working
        // state and not just display. Rewording it would switch off cut, copy and paste.
        LblMode->setText(QStringLiteral("Edit Mode"));
        EnterEditMode();
        for (const char *tool : {"Cut", "Copy", "Paste"})
            bar->setToolShown(QLatin1String(tool), true);
        // While a record is edited, the commands that would filter, add, delete, print, export or
        // switch the view are disabled. Cut, Copy and Paste are shown just above because they work
        // in this mode only.
        for (const char *tool : {"ID_List", "ID_Edit", "ID_Query", "ID_Delete", "FileExport", "ID_Add", "ID_Font",
                                 "ListPrint", "Details", "Simple"})
            bar->setToolEnabled(QLatin1String(tool), false);
        m_recordEntry->begin(ui::EntrySession::Mode::Edit);
        ui::playActionSound(ui::ActionSound::Edit);
    } else if (id == QLatin1String("ID_Delete")) {
        if (refusesChanges())
            return;
        // A row that holds no record of the file (a heading of a group, the new row of
        // Add Mode before anything is written to it) has nothing to delete.
        const qint64 record = recordOfRow(activeGrid(), activeGrid()->Row());
        // A negative number stands for no stored record, and kNewRecord is the one negative value
        // that gets its own message. Both cases end here, before the user is asked to confirm a
        // deletion.
        if (record < 0) {
            prompts.inform(record == kNewRecord
                               ? QStringLiteral("The new row is not a record of the file yet: there is nothing to delete.")
                               : QStringLiteral("Choose the record to delete first."),
                           QString(), Prompts::Icon::Information);
            return;
        }
        if (!prompts.askYesNo(QStringLiteral(" You want to delete this Record")))
            return;
        // The sound belongs to a deletion that succeeded; a false result leaves the branch silent.
        if (DeleteViewerRecord())
            ui::playActionSound(ui::ActionSound::Delete);
    } else if (id == QLatin1String("Cut") || id == QLatin1String("Copy") || id == QLatin1String("Paste")) {
        cellCommand(id);
    } else if (id == QLatin1String("ListPrint")) {
        PrintList();
    } else if (id == QLatin1String("ID_Query") || id == QLatin1String("Form")) {
        // No query or form window exists for the viewer: said rather than ignored.
        prompts.inform(QStringLiteral("The %1 window is not available in this program.")
                           .arg(id == QLatin1String("Form") ? QStringLiteral("form view") : QStringLiteral("query")),
                       QString(), Prompts::Icon::Information);
    } else if (id == QLatin1String("ID_List")) {
        // When the lists are being opened, a list appears if it has entries or was not hidden, so
        // an empty hidden filter stays out of sight. When they are being closed, the first
        // condition is false and all of them are hidden. The flag is read for each list and
        // flipped only after the loop.
        for (QComboBox *list : mdbCombo + dbfCombo)
            list->setVisible(!FilterListsShown && (!list->isHidden() || list->count() > 0));
        FilterListsShown = !FilterListsShown;
    } else if (id.startsWith(QLatin1String("ID_Sort")) && id.size() == 8) {
        // The caption is "Sort By " and the field's name.
        SortViewByField(cboDbType->currentText(), bar->tool(id)->text().mid(8).trimmed());
    } else if (id == QLatin1String("Sort")) {
        // A click brings no position with it, so the menu opens at the mouse pointer. The same
        // applies to "List", while the arrow of a drop-down tool supplies its own point.
        bar->popupMenu(QStringLiteral("ID_SortMenu"), QCursor::pos());
    } else if (id == QLatin1String("List")) {
        bar->popupMenu(QStringLiteral("List"), QCursor::pos());
    } else if (id == QLatin1String("Simple") || id == QLatin1String("Details")) {
        // The tool of the view now in force is disabled and the other enabled, so the pair works
        // as a switch. The filter, query, font and print tools are shown in the simple view and
        // hidden in the detailed one.
        const bool simple = id == QLatin1String("Simple");
        bar->setToolEnabled(QStringLiteral("Simple"), !simple);
        bar->setToolEnabled(QStringLiteral("Details"), simple);
        for (const char *tool : {"ID_List", "ID_Query", "ID_Font", "ListPrint"})
            bar->setToolShown(QLatin1String(tool), simple);
    } else if (gridLinesOf(id) >= 0) {
        // Set on both grids, so the choice still holds when a table of another type brings the
        // other grid on show.
        grid1->setGridLines(gridLinesOf(id));
        Grid2->setGridLines(gridLinesOf(id));
    } else if (id == QLatin1String("Bold") || id == QLatin1String("Italic") || id == QLatin1String("Underline")) {
        // Display only: each grid's current cell.
        for (ui::FlexGrid *grid : {grid1, Grid2}) {
            // Each grid flips the state of its own current cell. If that cell is bold in grid1 and
            // plain in Grid2, one click on Bold makes it plain in grid1 and bold in Grid2.
            const int r = grid->Row();
            const int c = grid->Col();
            if (id == QLatin1String("Bold"))
                grid->setCellFontBold(r, c, !grid->CellFontBold(r, c));
            else if (id == QLatin1String("Italic"))
                grid->setCellFontItalic(r, c, !grid->CellFontItalic(r, c));
            else
                grid->setCellFontUnderline(r, c, !grid->CellFontUnderline(r, c));
        }
    } else if (id == QLatin1String("ID_Font")) {
        Mirrin1->ShowFontPicker();
        // UpdateFont is asked after the picker returns and decides whether its values are used;
        // when it is false the grids keep their font. The colour picker follows the same pattern
        // with UpdateColor.
        if (Mirrin1->UpdateFont())
            setGridFont(Mirrin1->FontName(), Mirrin1->FontSize(), Mirrin1->FontBold(), Mirrin1->FontItalic(),
                        Mirrin1->FontUnderline(), Mirrin1->FontStrikethru());
    } else if (id == QLatin1String("VerySmall") || id == QLatin1String("Small") || id == QLatin1String("Medium")
               || id == QLatin1String("Large")) {
        sizeTool(id);
    } else if (id == QLatin1String("Backcolor")) {
        colorCommand(QStringLiteral("BackColor"));
    } else if (id == QLatin1String("BackcolorAlternate")) {
        colorCommand(QStringLiteral("BackColorA"));
    } else if (id == QLatin1String("ID_ForeColor")) {
        colorCommand(QStringLiteral("ForColor"));
    } else if (id == QLatin1String("ListColorScheem")) {
        FrmColor->show();
        placeOverlay(FrmColor);
    } else if (id == QLatin1String("ListColor")) {
        Mirrin1->ShowMirrin();
        if (Mirrin1->UpdateColor())
            for (ui::FlexGrid *grid : {grid1, Grid2})
                grid->setGridColor(Mirrin1->pcolor());
    } else if (id == QLatin1String("Saveas") || id == QLatin1String("Saveas1")) {
        SaveList();
    } else if (id == QLatin1String("FileExport")) {
        ExportList();
    }
}

// Cut, copy and paste of one cell, while editing, on the grid on show. Paste puts
// back only what was cut or copied.
void frmDblist::cellCommand(const QString &id)
{
    // The test is needed even though Cut and Paste belong to editing: Copy passes the restyle
    // guard in any mode and would otherwise fill the clip outside Edit Mode.
    if (LblMode->text() != QLatin1String("Edit Mode"))
        return;
    ui::FlexGrid *grid = activeGrid();
    const int row = grid->Row();
    const int col = grid->Col();
    // Row 0 holds the headings and a negative index means no current cell, so neither may be cut
    // or overwritten.
    if (row < 1 || col < 0)
        return;
    if (id == QLatin1String("Copy") || id == QLatin1String("Cut")) {
        CellClipText = grid->TextMatrix(row, col);
        // A separate flag, because an empty cell can be copied too. Pasting that empty text clears
        // the target, while pasting before anything was copied does nothing.
        m_cellClipSet = true;
        if (id == QLatin1String("Cut")) {
            // The grid is changed before writeCell, which receives only the cell's position and no
            // text. Paste keeps the same order.
            grid->setTextMatrix(row, col, QString());
            writeCell(grid, row, col, CellText::Put);
        }
    } else if (m_cellClipSet) {
        grid->setTextMatrix(row, col, CellClipText);
        writeCell(grid, row, col, CellText::Put);
    }
}

// Gives the grid on show one of four fixed fonts and marks the tool in the menu. "Medium", for
// example, sets MS Sans Serif at 10. Unlike the font picker and the font boxes, it leaves the
// other grid as it is.
void frmDblist::sizeTool(const QString &id)
{
    const struct {
        const char *id;
        const char *font;
        double size;
    } sizes[] = {{"VerySmall", "Small Fonts", 7}, {"Small", "MS Sans Serif", 8}, {"Medium", "MS Sans Serif", 10},
                 {"Large", "MS Sans Serif", 12}};
    // All four marks are cleared before one is set, so at most one size is marked at a time.
    for (const auto &s : sizes)
        SSActiveToolBars1->setToolMarked(QLatin1String(s.id), false);
    for (const auto &s : sizes)
        if (id == QLatin1String(s.id)) {
            activeGrid()->setFontName(QLatin1String(s.font));
            activeGrid()->setFontSize(s.size);
            SSActiveToolBars1->setToolMarked(id, true);
        }
}

void frmDblist::fontBox_Select(const QString &id)
{
    // Picked, or turned with the wheel: a restyle like the font tools.
    if (!restyleAfterTyping())
        return;
    const QString text = SSActiveToolBars1->comboText(id);
    for (ui::FlexGrid *grid : {grid1, Grid2}) {
        if (id == QLatin1String("Id_font1")) {
            grid->setFontName(text);
        } else if (id == QLatin1String("ID_FontSize")) {
            // The size box may hold typed text. Text that is no number, zero and negative values
            // are passed over, and both grids keep their size.
            if (const std::optional<double> size = text::typedNumber(text); size && *size > 0)
                grid->setFontSize(*size);
        }
    }
}

// Gives both grids the complete font, so a style that is off in the picker is also switched off in
// the grids, not left over from an earlier choice.
void frmDblist::setGridFont(const QString &name, double size, bool bold, bool italic, bool underline, bool strikethru)
{
    for (ui::FlexGrid *grid : {grid1, Grid2}) {
        grid->setFontName(name);
        grid->setFontBold(bold);
        grid->setFontItalic(italic);
        grid->setFontSize(size);
        grid->setFontStrikethru(strikethru);
        grid->setFontUnderline(underline);
    }
}

// One list colour picked: kept on its button, stored for the link on show and given to
// both grids.
void frmDblist::colorCommand(const QString &column)
{
    // The colour is kept for the link on show: where the link cannot keep it, nothing is
    // picked.
    const int row = grdFavData->Row();
    // Row 0 is the heading row, and a row without a "Loc" has no key to store a colour under. In
    // either case the colour is still picked and shown on the grids, and only the storing is
    // skipped.
    const bool linked = row > 0 && !favCell(row, QStringLiteral("Loc")).isEmpty();
    if (linked && refusedForDatabase())
        return;
    Mirrin1->ShowMirrin();
    if (!Mirrin1->UpdateColor())
        return;
    const ui::OleColor color = Mirrin1->pcolor();
    // Any name but these two is treated as the text colour; the toolbar sends "ForColor" for it.
    // The same string is also the column key in grdFavData and goes to setLinkColor, so its
    // spelling has to agree in all three uses.
    const bool back = column == QLatin1String("BackColor");
    const bool alternate = column == QLatin1String("BackColorA");
    // setColorButtons takes all three colours, so the two that were not picked are passed back
    // from the members. For "BackColor" the call is the new colour, m_backColorA, m_foreColor.
    setColorButtons(back ? color : m_backColor, alternate ? color : m_backColorA,
                    !back && !alternate ? color : m_foreColor);
    if (linked)
        if (const db::Written stored =
                links::setLinkColor(userDatabase()->sql(), favCell(row, QStringLiteral("Loc")), column, color);
            !stored) {
            // A failed write ends here, before the link's row and the grids are touched, so the
            // list does not show a colour that the link has not kept.
            sayNotWritten(QStringLiteral("The colour could not be kept for the link."), stored);
            return;
        }
    // The link's row takes the value just stored, as decimal text, so the row and the database
    // agree without loading the links again.
    if (row > 0 && !favCell(row, QStringLiteral("Loc")).isEmpty())
        grdFavData->setTextMatrix(row, grdFavData->ColIndex(column), QString::number(color));
    for (ui::FlexGrid *grid : {grid1, Grid2}) {
        if (back)
            grid->setBackColor(color);
        else if (alternate)
            grid->setBackColorAlternate(color);
        else
            grid->setForeColor(color);
    }
}

namespace {

// The two setters use these as row1 for the list's back colour, row2 for the alternate rows and
// font for the text.
struct Scheme {
    ui::OleColor font = 0;
    ui::OleColor row1 = 0;
    ui::OleColor row2 = 0;
};

// Reads one colour scheme by its name. A reference database that does not open and a name that is
// not in the table give the same empty answer, and both callers then leave their colours as they
// were.
std::optional<Scheme> schemeNamed(const QString &name)
{
    const auto reference = db::openReferenceDatabase();
    if (!reference)
        return std::nullopt;
    const auto row = db::firstRow(reference->sql(),
                                  QStringLiteral("SELECT FontColor, Row1Color, Row2Color FROM VOV_ColorScheme "
                                                 "WHERE SchemeName = ?"),
                                  {name});
    if (!row)
        return std::nullopt;
    // The order follows the SELECT: value 0 is the font, 1 the first row colour, 2 the second. A
    // NULL in the table converts to 0. The values are read while the local reference to the
    // database is still held.
    return Scheme{ui::OleColor(row->value(0).toLongLong()), ui::OleColor(row->value(1).toLongLong()),
                  ui::OleColor(row->value(2).toLongLong())};
}

}  // namespace

// Puts the scheme on the buttons of the Color tab and into the members behind them. The grids do
// not change and nothing is stored for the link.
void frmDblist::CmbScheme_Click()
{
    if (const auto scheme = schemeNamed(CmbScheme->currentText()))
        setColorButtons(scheme->row1, scheme->row2, scheme->font);
}

// The panel's counterpart of CmbScheme_Click: it fills the m_panel colours and repaints the
// samples. The lists take on the scheme only through CmdColorSave_Click.
void frmDblist::CmbScheme1_Click()
{
    const auto scheme = schemeNamed(CmbScheme1->currentText());
    if (!scheme)
        return;
    m_panelBack = scheme->row1;
    m_panelBackA = scheme->row2;
    m_panelFore = scheme->font;
    paintSample(cmdBackColor1, m_panelBack);
    paintSample(cmdBackColorA1, m_panelBackA);
    paintSample(cmdForeColor1, m_panelFore);
}

void frmDblist::CmdColorSave_Click()
{
    // The Save button calls this directly and not through ToolClick, so the check for a cell being
    // typed has to be made here.
    if (!restyleAfterTyping())
        return;
    const int row = grdFavData->Row();
    // Without a chosen link the block is skipped and the colours still go to the grids, for
    // display only. With one, a refusal or a failed write returns before the grids change and
    // leaves the panel open for another try.
    if (row > 0 && !favCell(row, QStringLiteral("Loc")).isEmpty()) {
        if (refusedForDatabase())
            return;
        if (const db::Written stored = links::setLinkColor(userDatabase()->sql(), favCell(row, QStringLiteral("Loc")),
                                                           QStringLiteral("BackColor"), m_panelBack);
            !stored) {
            sayNotWritten(QStringLiteral("The colours could not be saved for the link."), stored);
            return;
        }
    }
    if (row > 0 && !favCell(row, QStringLiteral("Loc")).isEmpty())
        grdFavData->setTextMatrix(row, grdFavData->ColIndex(QStringLiteral("BackColor")), QString::number(m_panelBack));
    for (ui::FlexGrid *grid : {grid1, Grid2}) {
        grid->setBackColor(m_panelBack);
        grid->setBackColorAlternate(m_panelBackA);
        grid->setForeColor(m_panelFore);
    }
    FrmColor->hide();
    ui::playActionSound(ui::ActionSound::Save);
}

// The list on show as a notebook list: the file is written first, then recorded in the
// notebook's register; a list that could not be written is not recorded.
// The list on show as printed: its shown columns and rows, in a print preview from
// which it is printed or saved as PDF.
void frmDblist::PrintList()
{
    const ui::FlexGrid *grid = activeGrid();
    report::GridSheet sheet;
    sheet.title = stripfilename(lblTblName->text());
    sheet.font = grid->font();
    // Keeps the grid's own numbers of the shown columns, so that the row texts line up with
    // captions and widths. With four columns and column 1 hidden it holds 0, 2, 3, and each row is
    // read in that order.
    QList<int> columns;
    for (int c = 0; c < grid->Cols(); ++c)
        if (!grid->ColHidden(c)) {
            columns << c;
            sheet.captions << grid->TextMatrix(0, c);
            sheet.widths << grid->ColWidth(c);
        }
    // Starts below the fixed rows because the headings were already taken from row 0 as captions.
    // Hidden rows are left out, so a filtered list prints as it is seen.
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r) {
        if (grid->RowHidden(r))
            continue;
        QStringList texts;
        for (const int c : std::as_const(columns))
            texts << grid->TextMatrix(r, c);
        sheet.rows << texts;
    }
    // The widths of the shown columns are summed and compared with the printable width of the page
    // as first set up. The orientation must be settled before gridPages divides the sheet into
    // pages.
    report::PageSetup page;
    // A wide list is printed across the paper.
    if (std::accumulate(sheet.widths.begin(), sheet.widths.end(), 0) > page.bodyRect().width())
        page.orientation = report::Orientation::Landscape;
    auto *preview = new report::PreviewDialog(report::gridPages(sheet, page), QStringLiteral("Print List"),
                                              sheet.title, this);
    preview->setObjectName(QStringLiteral("ListPreview"));
    // open() returns at once while the preview stays up, so the dialog is made on the heap and
    // deletes itself when closed.
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->open();
}

void frmDblist::SaveList()
{
    auto &services = platform::services();
    const QString folder = services.paths().nativePath(QStringLiteral("c:\\OVUserfiles\\NoteBook\\List"));
    // Creates missing parent folders as well and does nothing when the folder is already there, so
    // the dialog has a folder to start in on first use.
    QDir().mkpath(folder);
    // The table on show: the table list keeps an Access file's tables while a dBase or
    // Paradox table, named by its file, is shown.
    const QString name = cboDbType->currentText() == QLatin1String(kAccess)
        ? lblTblName->text()
        : QFileInfo(stripfilename(lblTblName->text())).completeBaseName();
    std::optional<QString> chosen =
        services.prompts().saveFile(QStringLiteral("Save As"), QDir(folder).filePath(name), QStringLiteral("(*.ovs)"));
    // No answer means the dialog was cancelled. A path that ends in a slash names a folder and has
    // an empty file name, so it is dropped in the same way.
    if (!chosen || chosen->trimmed().isEmpty() || QFileInfo(*chosen).fileName().isEmpty())
        return;
    // A name with wildcards is a pattern some dialogs hand back as typed, never a file to make.
    if (const QString typed = QFileInfo(*chosen).fileName();
        typed.contains(QLatin1Char('*')) || typed.contains(QLatin1Char('?'))) {
        services.prompts().inform(
            QStringLiteral("\"%1\" is a pattern, not a file name: the list was not saved. Choose a name without * or ?.")
                .arg(typed),
            QString(), Prompts::Icon::Exclamation);
        return;
    }
    // The ending is added unless it is there in any case: "Stock" becomes "Stock.ovs", "Stock.OVS"
    // stays, and "Stock.txt" becomes "Stock.txt.ovs". This comes before the test for an existing
    // file, since the dialog may have seen only the name without the ending.
    QString path = *chosen;
    if (!path.endsWith(QLatin1String(".ovs"), Qt::CaseInsensitive))
        path += QLatin1String(".ovs");
    if (QFileInfo::exists(path)
        && !services.prompts().askYesNo(QStringLiteral("\"%1\" exists already. Do you want to replace it?")
                                            .arg(QFileInfo(path).fileName()),
                                        QString(), Prompts::Icon::Question, 1))
        return;
    if (!activeGrid()->SaveGrid(path)) {
        services.prompts().inform(QStringLiteral("The list could not be saved as \"%1\".").arg(path), QString(),
                                  Prompts::Icon::Exclamation);
        return;
    }
    // The list is written; where the notebook cannot record it, that is said instead.
    const db::DatabasePtr database = userDatabase();
    const QString problem = db::userDatabaseProblem();
    // A missing or read-only database is turned into a refused result, so the one test below
    // covers it together with a failed INSERT. The three bound values are the file name, the full
    // path and today's date in ISO form; the type 'List' and the category 'Undefined' are fixed.
    const db::Written recorded =
        database && !database->isReadOnly()
            ? db::execute(database->sql(),
                          QStringLiteral(R"(INSERT INTO ov_notesdairy1 ("DocType", "DocumentName", "Path", "Category1", )"
                                         R"("Date") VALUES ('List', ?, ?, 'Undefined', ?))"),
                          {QFileInfo(path).fileName(), path, services.process().now().date().toString(Qt::ISODate)})
            : db::Written::refused(problem.isEmpty() ? QStringLiteral("The user database cannot be written.") : problem);
    // The file already written is kept, and the message names its path so that the user can still
    // find it. The closing message and the save sound are for the case where both steps worked.
    if (!recorded) {
        sayNotWritten(QStringLiteral("The list was saved as \"%1\", but the notebook could not record it.").arg(path),
                      recorded);
        return;
    }
    services.prompts().inform(QStringLiteral("Save List as Olvane Notebook file in category - undefined. To view file "
                                             "open Olvane Notebook Programm."),
                              QString(), Prompts::Icon::None);
    ui::playActionSound(ui::ActionSound::Save);
}

// The list on show goes to the export dialog from grid1; an Access table, shown in
// Grid2, is copied there through the grid file GridChange.vs first.
void frmDblist::ExportList()
{
    // The export dialog is given grid1 alone, so Grid2's content has to be moved there first, and
    // loading it replaces what grid1 held. For the other types grid1 already holds the list and no
    // copy is made.
    if (cboDbType->currentText() == QLatin1String(kAccess)) {
        const QString copy = platform::services().paths().inProgramFolder(QStringLiteral("GridChange.vs"));
        if (Grid2->SaveGrid(copy))
            grid1->LoadGrid(copy);
    }
    // Suggests a name made of the table's name, " - " and today's date, so exports of one table on
    // different days get different names.
    const QString name = stripfilename(lblTblName->text()) + QStringLiteral(" - ")
        + familyframe::FamilyFrame::formatFrameDate(platform::services().process().now().date(), utility::NationalDateFormat);
    exporting::ShowExportDialog(grid1, name, this);
}

}  // namespace utility
