// The three toolbars: the main toolbar with its band and every pop-up menu of the
// window, the side toolbar of the document view and the folder tree's toolbar; the
// main toolbar's dispatch by tool ID and its drop-down arrows.
#include "FormNotes.h"

#include "common/ui/EditableCombo.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Sounds.h"
#include "common/ui/ToolBars.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>

namespace utility {

using Kind = ui::ToolBars::ToolKind;

namespace {

// One row of kTools. buildToolbar turns each row into one action, and its ID is the key that the
// menus, the band list, dropDownMenus() and m_commands use to refer to it.
struct Tool {
    // Has to be spelled the same in m_commands and dropDownMenus(), whose lookups respect case.
    const char *id;
    const char *caption;
    const char *toolTip;
    // The DropDown rows are the ones with an entry in dropDownMenus(); a new one needs an entry
    // there too, or its arrow opens nothing.
    Kind kind;
    bool state;  // keeps a checked state
};

// Every tool of the main toolbar, defined once: on the band, in menus or both.
const Tool kTools[] = {
    {"ID_Simple", "Simple", "Go to details", Kind::Button, false},
    {"ID_Details", "Details", "Go to simple", Kind::Button, false},
    {"file", "File", "Add New Doc(Ctrl+A)", Kind::Button, false},
    {"LinkDoc", "Link Doc", "", Kind::Button, false},
    {"Edit", "Edit", "", Kind::DropDown, false},
    {"Del", "Del", "", Kind::DropDown, false},
    {"Search1", "Search", "Frequent Keyword Search", Kind::DropDown, false},
    {"Send", "Send", "", Kind::DropDown, false},
    {"Print", "Print", "", Kind::DropDown, false},
    {"InsertD", "Insert", "", Kind::DropDown, false},
    {"Drag", "Drag", "", Kind::DropDown, false},
    {"ID_NewFont", "Font", "", Kind::Button, false},
    {"Color", "Color", "", Kind::Button, false},
    {"ID_Back", "Bkg Color", "", Kind::Button, false},
    // GridMenu
    {"New", "Edit Document", "", Kind::Button, false},
    {"EditDoc-Full", "Edit Doc-Full", "", Kind::Button, false},
    {"EditGriidList", "Edit List", "", Kind::Button, false},
    {"EditPicture", "Edit Picture", "", Kind::Button, false},
    {"Edit1", "Edit Record", "Edit Record(Ctrl+E)", Kind::Button, false},
    {"SelectAll", "Select All", "", Kind::Button, false},
    {"ViewContent", "View Content", "View Content", Kind::Button, false},
    // DelM, SearchM, SendM, ID_PrintMenu
    {"ID_DelDoc", "Delete", "Delete(Delete)", Kind::Button, false},
    {"DeleteAll", "Delete All", "", Kind::Button, false},
    {"Search11", "Search", "", Kind::Button, false},
    {"SearchContent", "Search Content", "", Kind::Button, false},
    {"PrintPreview", "Print Preview", "", Kind::Button, false},
    {"SideNote", "Quick Note", "Side Note", Kind::Button, false},
    {"ID_Word", "Word", "Edit With Word", Kind::Button, false},
    {"CopytoDesktop", "Copy to Desktop", "Copy to Desktop", Kind::Button, false},
    {"SendToDesktop", "Desktop Shortcut", "", Kind::Button, false},
    {"ID_PrintSelected", "Print Selected", "", Kind::Button, false},
    // Insert
    {"DLong", "Long", "Long Date", Kind::Button, false},
    {"DMedium", "Medium", "Medium", Kind::Button, false},
    {"DShort", "Short", "Short Date", Kind::Button, false},
    {"TLong", "Long", "Long Time", Kind::Button, false},
    {"TMedium", "Medium", "Medium", Kind::Button, false},
    {"TShort", "Short", "Short Time", Kind::Button, false},
    {"ID_Pic", "Picture", "", Kind::Button, false},
    // Drag
    {"Text", "Drag Text File", "", Kind::Button, true},
    {"Image", "Drag Image File", "", Kind::Button, true},
    // Menu
    {"Filter1", "Select (Filter List) Multiple", "Select (Filter List) Multiple", Kind::Button, false},
    {"StDocname", "Sort by Document name", "", Kind::Button, false},
    {"StbyCat", "Sort by Category", "", Kind::Button, false},
    {"StDatewise", "Sort by Date", "", Kind::Button, false},
    // RtfMenu
    {"Bold", "Bold", "Bold", Kind::Button, true},
    {"Italic", "Italic", "Italic", Kind::Button, true},
    {"Underline", "Line", "Line", Kind::Button, true},
    {"Cut", "Cut", "Cut", Kind::Button, false},
    {"Copy", "Copy", "Copy", Kind::Button, false},
    {"Paste", "Paste", "Paste", Kind::Button, false},
    {"AlignLeft", "Align Left", "Left", Kind::Button, true},
    {"AlignCenter", "Align Centre", "Centre", Kind::Button, true},
    {"AlignRight", "Align Right", "Right", Kind::Button, true},
    // ID_Menu1
    {"ID_NewFolder", "New Folder", "", Kind::Button, false},
    {"ID_Copy", "Copy File", "Copy File", Kind::Button, false},
    {"ID_Cut", "Cut File", "Cut File", Kind::Button, false},
    {"ID_Paste", "Paste File", "Paste File", Kind::Button, false},
    {"ID_Rename", "Rename File", "Rename File", Kind::Button, false},
    {"ID_Delete", "Delete File", "Delete File", Kind::Button, false},
    // ListMenu
    {"EditDocuments", "Edit Documents", "", Kind::Button, false},
    {"ListFont", "Font", "", Kind::Button, false},
    {"Fore", "ForeColor", "", Kind::Button, false},
    {"Back", "BackColor", "", Kind::Button, false},
    {"LeftTop", "LeftTop", "", Kind::Button, false},
    {"LeftCenter", "LeftCenter", "", Kind::Button, false},
    {"LeftBottom", "LeftBottom", "", Kind::Button, false},
    {"CenterCenter", "CenterCenter", "", Kind::Button, false},
    {"RightTop", "RightTop", "", Kind::Button, false},
    {"RightCenter", "RightCenter", "", Kind::Button, false},
    {"RightBottom", "RightBottom", "", Kind::Button, false},
    {"BackColor", "Back Color", "", Kind::Button, false},
    {"Height", "Height", "", Kind::Button, false},
    {"ColBackColor", "Back Color", "", Kind::Button, false},
    {"Width", "Width", "", Kind::Button, false},
    {"Checked", "Checked", "", Kind::Button, false},
    {"NotChecked", "Not Checked", "", Kind::Button, false},
    {"SaveasXL", "Save as Excel", "", Kind::Button, false},
    // On no band and in no menu that opens; their commands stay reachable by ID.
    {"EditFolder", "Rename Folder", "", Kind::Button, false},
};

// A menu's items in order: "-" a separator, ">ID" a sub-menu.
struct Menu {
    // Shares no table with the tool IDs: "Drag" is both a tool on the band and the menu its arrow
    // opens.
    const char *id;
    const char *caption;
    // Each plain entry has to be the ID of a row in kTools, and each ">" entry the ID of another
    // menu in this list. The pointers refer to string literals, which live as long as the program.
    QList<const char *> items;
};

// The list is built on the first call and the same one is returned afterwards, so both passes in
// buildToolbar go over identical entries. A tool may stand in several menus: "Edit1" is in
// GridMenu and in Menu, but it is defined once in kTools.
const QList<Menu> &menus()
{
    static const QList<Menu> all{
        {"GridMenu", "GridMenu",
         {"New", "EditDoc-Full", "EditGriidList", "EditPicture", "-", "Edit1", "-", "SelectAll", "-", "ViewContent"}},
        {"DelM", "DelM", {"ID_DelDoc", "DeleteAll"}},
        {"SearchM", "SearchM", {"Search11", "-", "SearchContent"}},
        {"SendM", "SendM", {"PrintPreview", "SideNote", "-", "ID_Word", "-", "CopytoDesktop", "SendToDesktop"}},
        {"ID_PrintMenu", "ID_PrintMenu", {"ID_PrintSelected"}},
        {"Date", "Date", {"DLong", "DMedium", "DShort"}},
        {"Time", "Time", {"TLong", "TMedium", "TShort"}},
        {"Insert", "Insert", {">Date", ">Time", "-", "ID_Pic"}},
        {"Drag", "Drag", {"Text", "Image"}},
        {"Menu", "Menu", {"Edit1", "Filter1", "-", "StDocname", "StbyCat", "StDatewise"}},
        {"RtAlign", "Align", {"AlignLeft", "AlignCenter", "AlignRight"}},
        {"RtfMenu", "RtfMenu", {"Bold", "Italic", "Underline", "-", "Cut", "Copy", "Paste", "-", ">RtAlign"}},
        {"ID_Menu1", "ID_Menu1", {"ID_NewFolder", "-", "ID_Copy", "ID_Cut", "ID_Paste", "ID_Rename", "ID_Delete"}},
        {"Align", "Align",
         {"LeftTop", "LeftCenter", "LeftBottom", "-", "CenterCenter", "-", "RightTop", "RightCenter", "RightBottom"}},
        {"Row", "Row", {"BackColor", "Height"}},
        {"Column", "Column", {"ColBackColor", "Width"}},
        {"ListMenu", "ListMenu",
         {"EditDocuments", "ListFont", "Fore", "Back", "-", ">Align", ">Row", ">Column", "-", "Checked", "NotChecked", "-",
          "SaveasXL"}},
    };
    return all;
}

// The menu each drop-down arrow opens.
const QHash<QString, QString> &dropDownMenus()
{
    // Keys are tool IDs and values are menu IDs, so "Print" leads to "ID_PrintMenu". A key that
    // isn't here gives an empty string from value(), which SSActiveToolBars1_DropDown takes as no
    // menu.
    static const QHash<QString, QString> all{
        {QStringLiteral("Edit"), QStringLiteral("GridMenu")},   {QStringLiteral("Del"), QStringLiteral("DelM")},
        {QStringLiteral("Search1"), QStringLiteral("SearchM")}, {QStringLiteral("Send"), QStringLiteral("SendM")},
        {QStringLiteral("Print"), QStringLiteral("ID_PrintMenu")}, {QStringLiteral("InsertD"), QStringLiteral("Insert")},
        {QStringLiteral("Drag"), QStringLiteral("Drag")},
    };
    return all;
}

}  // namespace

// Works in a fixed order: tools are defined, then menus, then the menus are filled, then the band,
// since each step refers by ID to what the earlier ones created. The signals and the command table
// come last. SSActiveToolBars1 has to exist before the call.
void FormNotes::buildToolbar()
{
    ui::ToolBars *bar = SSActiveToolBars1;
    // Set before the first tool is defined, so the same rule holds for the definitions and the
    // later lookups in the bar. The dispatch through m_commands doesn't follow it and compares
    // exactly.
    bar->setIdsIgnoreCase(true);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const Tool &t : kTools) {
        QAction *a = bar->defineTool(QLatin1String(t.id), QLatin1String(t.caption), QLatin1String(t.toolTip), t.kind);
        // Checkable are Bold, Italic, Underline, the three alignments, Text and Image. Qt flips
        // the check of such an action by itself when it is clicked, before the click is reported.
        a->setCheckable(t.state);
    }
    // Sub-menus first, so that the menus that hold them find them.
    for (const Menu &m : menus())
        bar->defineMenu(QLatin1String(m.id), QLatin1String(m.caption));
    // This second pass fills the menus. In Insert, ">Date" loses its first character and places
    // the menu "Date", "-" gives a separator, and "ID_Pic" is placed as a tool. The whole item is
    // compared with "-", so an ID that merely contains a dash, such as "EditDoc-Full", is still a
    // tool.
    for (const Menu &m : menus()) {
        for (const char *item : m.items) {
            const QString id = QLatin1String(item);
            if (id == QLatin1String("-"))
                bar->menu(QLatin1String(m.id))->addSeparator();
            else if (id.startsWith(QLatin1Char('>')))
                bar->placeSubMenu(QLatin1String(m.id), id.mid(1));
            else
                bar->placeInMenu(QLatin1String(m.id), id);
        }
    }

    // The order here is the order on the band. Color and ID_Back are left out of the list because
    // they are placed after the font boxes, further down.
    for (const char *id : {"ID_Simple", "ID_Details", "-", "file", "LinkDoc", "Edit", "Del", "-", "Search1", "-", "Send",
                           "Print", "-", "InsertD", "Drag", "-", "ID_NewFont"}) {
        // The items are plain character pointers, so == would compare addresses and not the text.
        if (qstrcmp(id, "-") == 0)
            bar->addBandSeparator();
        else
            bar->placeOnBand(QLatin1String(id));
    }
    auto *fontLabel = new QLabel(QStringLiteral("Font"), bar);
    // addWidget returns the action that stands for the label in the toolbar, and the name goes to
    // that action. In a QToolBar a widget is shown or hidden through its action, not through the
    // widget itself.
    bar->addWidget(fontLabel)->setObjectName(QStringLiteral("Font"));
    QComboBox *font = bar->addComboTool(QStringLiteral("ID_Font"), QString(), {}, QString());
    // Has to come before the connections below: lineEdit() of a combo box that isn't editable is
    // null.
    ui::makeEditable(font);
    // Counted in characters: room for about ten in the font box and three in the size box.
    font->setMinimumContentsLength(10);
    QComboBox *size = bar->addComboTool(QStringLiteral("ID_FontSize"), QString(), {}, QString());
    ui::makeEditable(size);
    size->setMinimumContentsLength(3);
    bar->placeOnBand(QStringLiteral("Color"));
    bar->placeOnBand(QStringLiteral("ID_Back"));
    // A size or font picked counts at once, one typed into a box once the typing ends.
    for (QComboBox *box : {font, size}) {
        // Both boxes share one handler, which tells them apart by the object name passed to it.
        // The box is captured by value, since the loop variable is gone when the signal comes.
        connect(ui::listPicks(box), &ui::ListPicks::picked, this, [this, box] { fontComboChanged(box->objectName()); });
        // editingFinished comes on Return and also when the box loses focus, so the handler has to
        // cope with being called for a value it has already taken.
        connect(box->lineEdit(), &QLineEdit::editingFinished, this, [this, box] { fontComboChanged(box->objectName()); });
    }

    connect(bar, &ui::ToolBars::toolClick, this, &FormNotes::SSActiveToolBars1_ToolClick);
    connect(bar, &ui::ToolBars::dropDown, this, &FormNotes::SSActiveToolBars1_DropDown);

    // The commands by tool ID; two IDs share one command where they name the same.
    m_commands = {
        {QStringLiteral("ID_Simple"),
         [this] {
             // The ID names the mode being left: the "ID_Simple" tool leads to the details, as its
             // tool tip says, and "ID_Details" leads back to the simple view. In both commands
             // m_simpleMode changes last, so the calls before it, the refresh among them, still
             // see the old value.
             detailsModeTools();
             ssTab1->setTabEnabled(1, true);
             SSActiveTabs1->show();
             SSActiveTabs1->setCurrentIndex(0);
             CmdRefresh_Click();
             m_simpleMode = false;
         }},
        {QStringLiteral("ID_Details"),
         [this] {
             // The first tab is made current before the second is disabled, so the form is never
             // left standing on a disabled tab. ssTab1_TabClick is called directly with 1,
             // whichever tab was current before.
             simpleModeTools();
             ssTab1->setCurrentIndex(0);
             ssTab1_TabClick(1);
             ssTab1->setTabEnabled(1, false);
             SSActiveTabs1->hide();
             m_simpleMode = true;
         }},
        {QStringLiteral("file"), [this] { openScanFrame(); }},
        {QStringLiteral("File1"), [this] { openScanFrame(); }},
        {QStringLiteral("Search1"), [this] { openFilterPanel(true); }},
        {QStringLiteral("Search11"), [this] { openFilterPanel(true); }},
        {QStringLiteral("Filter1"), [this] { openFilterPanel(false); }},
        {QStringLiteral("SearchContent"),
         [this] {
             // raise() follows show() because the panels are laid over other widgets, and a shown
             // one could stay behind a sibling.
             FrmSearch->show();
             FrmSearch->raise();
         }},
        {QStringLiteral("DeleteAll"),
         [this] {
             // The panel doesn't open at all when the database refuses. CmdRemove_Click asks
             // again, because the panel can stay open for a while before its button is pressed.
             if (refusedForDatabase())
                 return;
             PnlDel->show();
             PnlDel->raise();
         }},
        {QStringLiteral("ID_NewFolder"), [this] { CreateTreeItem(1); }},
        {QStringLiteral("folder"), [this] { CreateTreeItem(1); }},
        {QStringLiteral("ID_Copy"), [this] { CopyTreeItem(); }},
        {QStringLiteral("ID_Cut"), [this] { CutTreeItem(); }},
        {QStringLiteral("ID_Paste"), [this] { PasteTreeItem(); }},
        {QStringLiteral("ID_Rename"), [this] { RenameTreeItem(); }},
        {QStringLiteral("EditFolder"), [this] { RenameTreeItem(); }},
        {QStringLiteral("ID_Delete"), [this] { DeleteTreeItem(); }},
        {QStringLiteral("LinkDoc"),
         [this] {
             // Asked before the sound and the frame, so a refusal leaves neither a sound nor an
             // open frame behind.
             if (refusedForDatabase())
                 return;
             ui::playActionSound(ui::ActionSound::Add);
             Frame2->show();
             Frame2->raise();
         }},
        {QStringLiteral("New"), [this] { editInPlace(); }},
        {QStringLiteral("EditDocuments"), [this] { editInPlace(); }},
        {QStringLiteral("EditDoc-Full"), [this] { OpenInEditor(); }},
        {QStringLiteral("Copy"), [this] { EditCopy(); }},
        {QStringLiteral("Cut"), [this] { EditCut(); }},
        {QStringLiteral("Paste"), [this] { EditPaste(); }},
        {QStringLiteral("ID_DelDoc"), [this] { removeDocument(); }},
        {QStringLiteral("Edit1"),
         [this] {
             // The record is opened the same way as by a double-click on the grid, and the sound
             // follows once that call has returned.
             grid1_DblClick();
             ui::playActionSound(ui::ActionSound::Edit);
         }},
        {QStringLiteral("SelectAll"), [this] { selectAllRows(); }},
        {QStringLiteral("StDocname"), [this] { sortList(QStringLiteral("StDocname")); }},
        {QStringLiteral("StbyCat"), [this] { sortList(QStringLiteral("StbyCat")); }},
        {QStringLiteral("StDatewise"), [this] { sortList(QStringLiteral("StDatewise")); }},
    };
    // Has to come after the assignment above, which replaces the whole of m_commands and would
    // drop any entry put in earlier.
    addDocumentCommands();
}

// The tools go to the handler of this bar, SSActiveToolBars3_ToolClick, and not through m_commands
// directly. So "Edit" here doesn't clash with the main toolbar's tool of the same ID.
void FormNotes::buildSideToolbar()
{
    ui::ToolBars *bar = SSActiveToolBars3;
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // A smaller type and no room between the tools, so that all of them, Autotext of the
    // editing among them, stand in a row across the narrow strip.
    bar->setStyleSheet(QStringLiteral("QToolBar { spacing: 0px; padding: 0px; } "
                                      "QToolButton { padding: 0px 1px; margin: 0px; font-size: 8pt; }"));
    bar->beginBand(QStringLiteral("ToolBar1"));
    // The tools stand in the order they are added, after the band is begun.
    bar->addTool(QStringLiteral("Keyword"), QStringLiteral("Keyword"));
    bar->addSeparator();
    bar->addTool(QStringLiteral("Edit"), QStringLiteral("Edit"));
    bar->addSeparator();
    bar->addTool(QStringLiteral("Picture"), QStringLiteral("Picture"), QIcon(), QStringLiteral("Max Picture"));
    bar->addTool(QStringLiteral("Autotext"), QStringLiteral("Autotext"));
    connect(bar, &ui::ToolBars::toolClick, this, &FormNotes::SSActiveToolBars3_ToolClick);
}

// Uses the same six IDs as the file commands of ID_Menu1 on the main toolbar, but clicks arrive in
// SSActiveToolBars2_ToolClick. A change to one of these IDs has to be made in both places.
void FormNotes::buildTreeToolbar()
{
    ui::ToolBars *bar = SSActiveToolBars2;
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // A smaller type, so that the tools stand in a row across the narrow strip.
    bar->setStyleSheet(QStringLiteral("QToolButton { padding: 0px 1px; font-size: 8pt; }"));
    bar->beginBand(QStringLiteral("ToolBar1"));
    bar->addTool(QStringLiteral("ID_NewFolder"), QStringLiteral("New Folder"));
    bar->addTool(QStringLiteral("ID_Cut"), QStringLiteral("Cut"));
    bar->addTool(QStringLiteral("ID_Copy"), QStringLiteral("Copy"));
    bar->addTool(QStringLiteral("ID_Paste"), QStringLiteral("Paste"));
    bar->addTool(QStringLiteral("ID_Rename"), QStringLiteral("Rename"));
    bar->addTool(QStringLiteral("ID_Delete"), QStringLiteral("Delete"));
    connect(bar, &ui::ToolBars::toolClick, this, &FormNotes::SSActiveToolBars2_ToolClick);
}

// The scan of a folder for text files, after the add sound.
void FormNotes::openScanFrame()
{
    // Both "file" and "File1" come through here, so the check covers either way in. CmdScan_Click
    // repeats it when the scan is started.
    if (refusedForDatabase())
        return;
    ui::playActionSound(ui::ActionSound::Add);
    FrmScan->show();
    FrmScan->raise();
}

void FormNotes::SSActiveToolBars1_ToolClick(const QString &id)
{
    // The ID as defined, compared exactly; a tool without a command does nothing.
    const auto command = m_commands.constFind(id);
    // constFind adds no entry for an unknown ID, so clicks never grow the table. The command runs
    // from its place inside m_commands, so a command must not replace or clear the table while it
    // is running.
    if (command != m_commands.constEnd())
        (*command)();
}

// Handles only the arrow; a click on the tool itself goes to SSActiveToolBars1_ToolClick. For
// "Search1" the arrow opens SearchM, while the click opens the filter panel.
void FormNotes::SSActiveToolBars1_DropDown(const QString &id, const QPoint &globalPos)
{
    const QString menu = dropDownMenus().value(id);
    if (menu.isEmpty())
        return;
    // The menu is asked for before the sound, and only the "Edit" arrow has one.
    SSActiveToolBars1->popupMenu(menu, globalPos);
    if (id == QLatin1String("Edit"))
        ui::playActionSound(ui::ActionSound::Edit);
}

// Sets both switches that toolVisible reads: the visibility of the action, which counts for its
// menus, and its place on the band. Setting only one could leave a tool that was meant to be
// hidden still in view at the other place.
void FormNotes::showTool(const QString &id, bool visible)
{
    SSActiveToolBars1->setToolVisible(id, visible);
    SSActiveToolBars1->setToolShown(id, visible);
}

// Changes the band and leaves the menus alone where a tool has a band button of its own, unlike
// showTool. An ID with neither a band button nor an action placed directly on the bar is passed
// over without effect.
void FormNotes::showOnBand(const QString &id, bool visible)
{
    // A defined tool has a place on the band of its own; the band's boxes and captions
    // are the band's own items.
    ui::ToolBars *bar = SSActiveToolBars1;
    // The band button is tried first, because for such a tool setToolVisible would act on the
    // action and so on its menu entries as well. The second branch is for items like the font
    // boxes, whose action sits on the bar itself.
    if (bar->bandButton(id))
        bar->setToolShown(id, visible);
    else if (const QAction *a = bar->tool(id); a && a->associatedObjects().contains(bar))
        bar->setToolVisible(id, visible);
}

void FormNotes::enableTool(const QString &id, bool enabled)
{
    SSActiveToolBars1->setToolEnabled(id, enabled);
}

// Takes the bar as a parameter, so it can answer for each of the three toolbars. A tool counts as
// visible if it is shown on the band, or if its action is visible and has a place in a menu or
// directly on the bar. An ID the bar doesn't know gives false.
bool FormNotes::toolVisible(const ui::ToolBars *bar, const QString &id)
{
    const QAction *a = bar->tool(id);
    if (!a)
        return false;
    // Asked first, since a band place is separate from the action's own visibility and is enough
    // by itself.
    if (bar->toolShown(id))
        return true;
    // isVisible() alone would not do: a QAction is visible by default even when it has been placed
    // nowhere. "EditFolder" is defined but put in no menu and not on the band, so the loop finds
    // no place for it. A menu counts whether or not it is open at the moment.
    const QList<QObject *> places = a->associatedObjects();
    for (const QObject *place : places)
        if ((qobject_cast<const QMenu *>(place) || place == bar) && a->isVisible())
            return true;
    return false;
}

// An unknown ID and a disabled tool both give false, so a caller can't tell the two apart from the
// result.
bool FormNotes::toolEnabled(const ui::ToolBars *bar, const QString &id)
{
    const QAction *a = bar->tool(id);
    return a && a->isEnabled();
}

}  // namespace utility
