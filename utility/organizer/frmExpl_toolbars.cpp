// The four toolbars and their menus, and the helpers of the file list that every
// listing calls: the filters laid over the grid, the extension list and the sort mark.
#include "frmExpl.h"

#include "organizerGrid.h"

#include "utility/frame/explModule.h"
#include "utility/frame/utilityModule.h"
#include "utility/frame/utilityWindows.h"

#include "common/imaging/PictureView.h"
#include "common/richtext/RtfFiles.h"
#include "common/ui/EntrySession.h"
#include "common/ui/BrowseFolder.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Icons.h"
#include "common/ui/ListBar.h"
#include "common/ui/Sounds.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "components/mirrin/OlvaneFontColorOcx.h"
#include "platform/Services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSplitter>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <numeric>

namespace utility {

namespace {

// The sort tools by the column each sorts.
const QList<QPair<QString, QString>> &sortTools()
{
    // The first of a pair is a grid column key, the one sortByColumn gets and passes to
    // MarkSortTool; the second is the id of the tool that starts that sort. The ids must match
    // those in buildToolbars and SSActiveToolBars1_ToolClick, so a new sortable column needs an
    // entry here, a tool there and a branch in the click handler.
    static const QList<QPair<QString, QString>> tools = {
        {QStringLiteral("Name"), QStringLiteral("ID_ByName")},
        {QStringLiteral("Size"), QStringLiteral("ID_BySize")},
        {QStringLiteral("cDate"), QStringLiteral("ID_cByDate")},
        {QStringLiteral("mDate"), QStringLiteral("ID_mByDate")},
    };
    return tools;
}

// Finds the actions by object name among the bar's children, at any depth. The result is a list
// because one id may stand on more than one action, and a check mark has to be the same on all of
// them. An unknown id gives an empty list, so loops over the result simply do nothing.
QList<QAction *> instances(ui::ToolBars *bar, const QString &id)
{
    return bar->findChildren<QAction *>(id);
}

// A hidden tool stays registered under its id: code can still look it up, and its menu can still
// be popped up, as tvFolder_MouseDown does with ID_File. An id that the bar does not know is
// passed over.
void hideTool(ui::ToolBars *bar, const QString &id)
{
    if (QAction *tool = bar->tool(id))
        tool->setVisible(false);
}

}  // namespace

// Creates the first bar itself, but fills the other three through pointers that must be set
// already. SSActiveToolBars4 is made in buildFolderArea, so that method has to run before this
// one. The click signals are connected at the very end, when the tools of all four bars are in
// place.
void frmExpl::buildToolbars()
{
    using ui::ToolBars;
    SSActiveToolBars1 = new ToolBars(QStringLiteral("SSActiveToolBars1"), this);
    ToolBars *bar = SSActiveToolBars1;
    addToolBar(bar);

    // The menus first: a tool's drop-down part shows one of them.
    bar->addMenuTool(QStringLiteral("ID_Link1"), QStringLiteral("LinkTo"));
    // These ids are the ones SSActiveToolBars1_ToolClick turns into folders for the folder box.
    // For User1 and User2 it takes the item's text as the folder, so their captions are data as
    // well as labels.
    for (const auto &[id, caption] : QList<QPair<QString, QString>>{
             {QStringLiteral("ID_Desktop"), QStringLiteral("Desktop")},
             {QStringLiteral("ID_MyDocuments"), QStringLiteral("My Documents")},
             {QStringLiteral("ID_MyPictures"), QStringLiteral("MyPictures")},
             {QStringLiteral("ID_ProgrammGroup"), QStringLiteral("Programm Files")},
             {QStringLiteral("ID_Favorites"), QStringLiteral("Favorites")},
             {QStringLiteral("ID_User1"), QStringLiteral("User1")},
             {QStringLiteral("ID_User2"), QStringLiteral("User2")}})
        bar->addMenuItem(QStringLiteral("ID_Link1"), id, caption);
    hideTool(bar, QStringLiteral("ID_Link1"));

    // The caption does more than label the button: folderMode copies it into OrganizerToolMode,
    // and tvFolder_NodeClick compares that with "File Manager" to decide how a folder is listed. A
    // changed caption here needs the same change there.
    QAction *fileManager = bar->addTool(QStringLiteral("FileM"), QStringLiteral("File Manager"),
                                        ui::themeIcon(QStringLiteral("folder")));
    fileManager->setMenu(bar->menu(QStringLiteral("ID_Link1")));
    // With MenuButtonPopup the main part of the button still sends the FileM click, and the arrow
    // beside it opens the menu of linked folders. The cast gives null if the bar shows the action
    // through some other widget, and then the mode is left alone.
    if (auto *b = qobject_cast<QToolButton *>(bar->widgetForAction(fileManager)))
        b->setPopupMode(QToolButton::MenuButtonPopup);
    bar->addSeparator();
    // Three independent switches, not a choice of one: the click handler reads all three check
    // states together and passes them on to ArrangePanes.
    for (const char *id : {"Tree", "List", "Preview"})
        bar->addTool(QString::fromLatin1(id), QString::fromLatin1(id))->setCheckable(true);
    bar->addSeparator();
    // This caption too becomes the value of OrganizerToolMode, and the tree compares it with "Find
    // File" to list search results in place of the folder's own files.
    bar->addTool(QStringLiteral("FindF"), QStringLiteral("Find File"), ui::themeIcon(QStringLiteral("system-search")));
    bar->addSeparator();
    bar->addTool(QStringLiteral("Setup"), QStringLiteral("Setup"), ui::themeIcon(QStringLiteral("preferences-system")));
    bar->addSeparator();
    bar->addTool(QStringLiteral("ID_Print"), QStringLiteral("Print"), ui::themeIcon(QStringLiteral("document-print")));

    bar->addMenuTool(QStringLiteral("ID_File"), QStringLiteral("File"));
    // Hands back the new action so that a caller can set more on it, as is done for the tool tip
    // of ID_FolderPro. Cut, Copy, Paste and Delete here mean the folder commands, because the
    // first bar's handler sends them to the mnu methods; on the second bar the ids ID_Cut, ID_Copy
    // and ID_Paste reach the file commands.
    const auto fileItem = [bar](const char *id, const char *caption) {
        return bar->addMenuItem(QStringLiteral("ID_File"), QString::fromLatin1(id), QString::fromLatin1(caption));
    };
    fileItem("ID_NewFolder", "New Folder");
    bar->addMenuSeparator(QStringLiteral("ID_File"));
    fileItem("ID_RenameFolder", "Rename Folder");
    fileItem("ID_Delete", "Delete");
    fileItem("ID_FolderPro", "Folder Property")->setToolTip(QStringLiteral("Folder Property"));
    bar->addMenuSeparator(QStringLiteral("ID_File"));
    fileItem("ID_Cut", "Cut");
    fileItem("ID_Copy", "Copy");
    fileItem("ID_Paste", "Paste");
    bar->addMenuSeparator(QStringLiteral("ID_File"));
    fileItem("ID_Expand", "Expand");
    fileItem("ID_Collapse", "Collapse");

    bar->addMenuTool(QStringLiteral("ID_Save"), QStringLiteral("Save"));
    bar->addMenuItem(QStringLiteral("ID_Save"), QStringLiteral("ID_SelectedToFolder"), QStringLiteral("Copy To Folder"));
    bar->addMenuItem(QStringLiteral("ID_Save"), QStringLiteral("ID_MassRenameFiles"),
                     QStringLiteral("Rename And Save To Folder"));
    bar->addMenuSeparator(QStringLiteral("ID_Save"));
    // Qt shows the doubled ampersand as a single one, while the action's text keeps both.
    // toggleListThumb compares the text in this raw form, so the two strings must stay alike to
    // the letter.
    bar->addMenuItem(QStringLiteral("ID_Save"), QStringLiteral("ListThumb"), QStringLiteral("View List && Thumb"));

    bar->addMenuTool(QStringLiteral("ThumbMenu"), QStringLiteral("ThumbMenu"));
    // Checkable but in no action group, so Qt does not make them exclude one another. The click
    // handler does it by hand: ResetThumbTools clears all three, then the chosen one is checked.
    for (const char *id : {"Small", "Medium", "Large"})
        bar->addMenuItem(QStringLiteral("ThumbMenu"), QString::fromLatin1(id), QString::fromLatin1(id))
            ->setCheckable(true);

    bar->addMenuTool(QStringLiteral("ID_Sort1"), QStringLiteral("Sort1"));
    bar->addMenuItem(QStringLiteral("ID_Sort1"), QStringLiteral("ID_ByName"), QStringLiteral("By Name"));
    bar->addMenuItem(QStringLiteral("ID_Sort1"), QStringLiteral("ID_BySize"), QStringLiteral("By Size"));
    bar->addMenuItem(QStringLiteral("ID_Sort1"), QStringLiteral("ID_cByDate"), QStringLiteral("By Date(Created)"));
    // The sort by modification date stands outside the ID_Sort1 menu, as a tool of its own that is
    // hidden further down. It still belongs to sortTools, so it gets its check mark like the
    // others.
    bar->addTool(QStringLiteral("ID_mByDate"), QStringLiteral("ID_By Date(Modify)"));
    // The result of tool() is used without a test, so the four ids of sortTools must all have been
    // added above this loop. Moving the loop up, or adding a sort without its tool, would
    // dereference null.
    for (const auto &tool : sortTools())
        bar->tool(tool.second)->setCheckable(true);
    bar->addTool(QStringLiteral("Exit"), QStringLiteral("Exit"));
    bar->addTool(QStringLiteral("ID_SelectedToWord"), QStringLiteral("SelectedToWord"));
    // Placed on no bar: the pop-ups and the tools that only code reaches.
    for (const char *id : {"ID_File", "ID_Save", "ThumbMenu", "ID_Sort1", "ID_mByDate", "Exit", "ID_SelectedToWord"})
        hideTool(bar, QString::fromLatin1(id));

    // The file toolbar.
    ToolBars *files = SSActiveToolBars2;
    files->setToolButtonStyle(Qt::ToolButtonTextOnly);
    files->addTool(QStringLiteral("ID_Properties"), QStringLiteral("Properties"), QIcon(), QStringLiteral("Properties"));
    files->addTool(QStringLiteral("ID_Rename"), QStringLiteral("File Rename"), QIcon(), QStringLiteral("File Rename"));
    files->addSeparator();
    files->addTool(QStringLiteral("ID_Del"), QStringLiteral("Del"));
    files->addSeparator();
    files->addTool(QStringLiteral("ID_Edit"), QStringLiteral("Edit"));
    files->addTool(QStringLiteral("ID_Cut"), QStringLiteral("Cut"), QIcon(), QStringLiteral("File Cut"));
    files->addTool(QStringLiteral("ID_Copy"), QStringLiteral("Copy"), QIcon(), QStringLiteral("File Copy"));
    files->addTool(QStringLiteral("ID_Paste"), QStringLiteral("Paste"), QIcon(), QStringLiteral("File Paste"));
    files->addSeparator();
    files->addTool(QStringLiteral("ID_Print"), QStringLiteral("Print"));
    files->addSeparator();
    files->addTool(QStringLiteral("Exit"), QStringLiteral("Exit"));
    files->addTool(QStringLiteral("ID_Open"), QStringLiteral("Open"));
    hideTool(files, QStringLiteral("ID_Open"));
    // Several items repeat the ids of buttons on this bar, such as ID_Rename, ID_Del and ID_Copy,
    // so the button and the menu item end in the same branch of SSActiveToolBars2_ToolClick.
    // SelectAll, RenameMultiple and AutoSavetoFolder are offered in this menu alone.
    files->addMenuTool(QStringLiteral("Popup"), QStringLiteral("Popup"));
    const auto popupItem = [files](const char *id, const char *caption) {
        return files->addMenuItem(QStringLiteral("Popup"), QString::fromLatin1(id), QString::fromLatin1(caption));
    };
    popupItem("SelectAll", "Select All");
    files->addMenuSeparator(QStringLiteral("Popup"));
    popupItem("ID_Rename", "File Rename");
    files->addMenuSeparator(QStringLiteral("Popup"));
    popupItem("RenameMultiple", "Auto Rename File")->setToolTip(QStringLiteral("Auto Rename File"));
    popupItem("AutoSavetoFolder", "Auto Copy to Folder");
    files->addMenuSeparator(QStringLiteral("Popup"));
    popupItem("ID_Del", "Del");
    files->addMenuSeparator(QStringLiteral("Popup"));
    popupItem("ID_Cut", "Cut");
    popupItem("ID_Copy", "Copy");
    popupItem("ID_Paste", "Paste");
    files->addMenuSeparator(QStringLiteral("Popup"));
    popupItem("ID_Print", "Print");
    popupItem("ID_Properties", "Properties");
    hideTool(files, QStringLiteral("Popup"));

    // The formatting toolbar of the rich-text preview.
    ToolBars *format = SSActiveToolBars3;
    format->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const char *id : {"ID_Bold", "ID_Italic", "ID_Underline"}) {
        // Skips the three characters of "ID_": "ID_Bold" gives the caption and tool tip "Bold". An
        // id added to this list must begin with that prefix.
        const QString caption = QString::fromLatin1(id + 3);
        format->addTool(QString::fromLatin1(id), caption, QIcon(), caption)->setCheckable(true);
    }
    format->addSeparator();
    format->addTool(QStringLiteral("ID_Font"), QStringLiteral("Font"), QIcon(), QStringLiteral("Font"));
    format->addTool(QStringLiteral("ID_Color"), QStringLiteral("Color"), QIcon(), QStringLiteral("Color"));
    format->addSeparator();
    format->addTool(QStringLiteral("ID_Save"), QStringLiteral("Save"), QIcon(), QStringLiteral("Save"));
    format->addSeparator();
    format->addTool(QStringLiteral("ID_Exit"), QStringLiteral("Exit"), QIcon(), QStringLiteral("Exit"));

    // The folder toolbar above the tree.
    ToolBars *folders = SSActiveToolBars4;
    folders->setToolButtonStyle(Qt::ToolButtonTextOnly);
    folders->addTool(QStringLiteral("ID_NewFolder"), QStringLiteral("NewFolder"),
                     ui::themeIcon(QStringLiteral("folder-new")), QStringLiteral("NewFolder"));
    folders->addSeparator();
    folders->addTool(QStringLiteral("ID_RenameFolder"), QStringLiteral("Rename Folder"),
                     ui::themeIcon(QStringLiteral("edit-rename")), QStringLiteral("Rename Folder"));
    folders->addTool(QStringLiteral("ID_Delete"), QStringLiteral("Delete"), ui::themeIcon(QStringLiteral("edit-delete")),
                     QStringLiteral("Delete"));
    folders->addTool(QStringLiteral("ID_FolderPro"), QStringLiteral("Folder Property"),
                     ui::themeIcon(QStringLiteral("document-properties")), QStringLiteral("Folder Property"));
    folders->addSeparator();
    folders->addTool(QStringLiteral("ID_Cut"), QStringLiteral("Cut"), ui::themeIcon(QStringLiteral("edit-cut")),
                     QStringLiteral("Cut"));
    folders->addTool(QStringLiteral("ID_Copy"), QStringLiteral("Copy"), ui::themeIcon(QStringLiteral("edit-copy")),
                     QStringLiteral("Copy"));
    folders->addTool(QStringLiteral("ID_Paste"), QStringLiteral("Paste"), ui::themeIcon(QStringLiteral("edit-paste")),
                     QStringLiteral("Paste"));
    folders->addSeparator();
    folders->addTool(QStringLiteral("ID_Expand"), QStringLiteral("Expand"), ui::themeIcon(QStringLiteral("list-add")),
                     QStringLiteral("Expand"));
    folders->addTool(QStringLiteral("ID_Collapse"), QStringLiteral("Collapse"),
                     ui::themeIcon(QStringLiteral("list-remove")), QStringLiteral("Collapse"));

    // A handler for each bar, because the ids are unique within a bar's commands but not across
    // bars: ID_Copy copies a folder on the first and fourth bars and a file on the second, and
    // ID_Exit and Exit close different things.
    connect(SSActiveToolBars1, &ToolBars::toolClick, this, &frmExpl::SSActiveToolBars1_ToolClick);
    connect(SSActiveToolBars2, &ToolBars::toolClick, this, &frmExpl::SSActiveToolBars2_ToolClick);
    connect(SSActiveToolBars3, &ToolBars::toolClick, this, &frmExpl::SSActiveToolBars3_ToolClick);
    connect(SSActiveToolBars4, &ToolBars::toolClick, this, &frmExpl::SSActiveToolBars4_ToolClick);
}

void frmExpl::SSActiveToolBars1_ToolClick(const QString &id)
{
    ui::ToolBars *bar = SSActiveToolBars1;
    if (id == QLatin1String("Tree") || id == QLatin1String("List") || id == QLatin1String("Preview")) {
        // Turns a check state into the 1 or 0 that ArrangePanes takes. With Tree and Preview
        // checked and List not, the call is ArrangePanes(1, 0, 1).
        const auto state = [bar](const char *tool) { return bar->tool(QString::fromLatin1(tool))->isChecked() ? 1 : 0; };
        ArrangePanes(state("Tree"), state("List"), state("Preview"));
        return;
    }
    // The folder links do not touch the tree or the grid themselves. They put a path in the folder
    // box, whose folderChanged signal is connected to BrowseFolder1_Change, so a linked folder
    // takes the same way as one entered in the box.
    const auto browseTo = [this](const QString &folder) { BrowseFolder1->setText(folder); };
    if (id == QLatin1String("ID_RenameFolder")) {
        RenFolder_Click();
    } else if (id == QLatin1String("ID_Copy")) {
        mnuCopy_Click();
    } else if (id == QLatin1String("ID_Paste")) {
        mnuPaste_Click();
    } else if (id == QLatin1String("ID_Cut")) {
        mnuCut_Click();
    } else if (id == QLatin1String("ID_Delete")) {
        mnuDel_Click();
    } else if (id == QLatin1String("ID_Expand")) {
        mnuExp_Click();
    } else if (id == QLatin1String("ID_Collapse")) {
        mnuCol_Click();
    } else if (id == QLatin1String("ID_FolderPro")) {
        showFolderProperties();
    } else if (id == QLatin1String("FileM")) {
        folderMode();
    } else if (id == QLatin1String("ID_Print")) {
        printFolderReport();
    } else if (id == QLatin1String("FindF")) {
        // Leaves the folder listed before as it is: this branch sets the mode and shows the find
        // panel. The search results come in when a folder is chosen in the tree, where
        // tvFolder_NodeClick finds the mode "Find File" and calls ListFoundFiles.
        showFolderTab();
        utility::OrganizerViewMode = QStringLiteral("Folder");
        OrganizerToolMode = bar->tool(id)->text();
        pnlFind->show();
        pnlFile->show();
    } else if (id == QLatin1String("ID_SelectedToWord")) {
        SaveListedDocumentsToRtf();
    } else if (id == QLatin1String("ID_SelectedToFolder")) {
        // Nothing is copied yet. The option is set beforehand and SSPanel1 opened, so that the
        // user can complete the choice there.
        optCopy->setChecked(true);
        SSPanel1->show();
    } else if (id == QLatin1String("ID_MassRenameFiles")) {
        // Opens the same panel as the plain copy, with renaming ticked and the boxes for the new
        // name shown. The casts give the braced list one element type, since a label and combo
        // boxes would not deduce to a common one.
        chkRename->setChecked(true);
        for (QWidget *w : {static_cast<QWidget *>(Label16), static_cast<QWidget *>(cboFilename1),
                           static_cast<QWidget *>(cboFilename2), static_cast<QWidget *>(CboFilename3)})
            w->show();
        SSPanel1->show();
    } else if (id == QLatin1String("ID_ByName")) {
        sortByColumn(QStringLiteral("Name"));
    } else if (id == QLatin1String("ID_cByDate")) {
        sortByColumn(QStringLiteral("cDate"));
    } else if (id == QLatin1String("ID_mByDate")) {
        sortByColumn(QStringLiteral("mDate"));
    } else if (id == QLatin1String("ID_BySize")) {
        sortByColumn(QStringLiteral("Size"));
    } else if (id == QLatin1String("ID_Desktop")) {
        browseTo(utility::GetSpecialFolderPath(0, 16));
    } else if (id == QLatin1String("ID_Favorites")) {
        // The desktop keeps no favourites folder: ours, the one the control panel opens.
        browseTo(platform::services().paths().userFolder(platform::Paths::UserFolder::Favorites));
    } else if (id == QLatin1String("ID_MyDocuments")) {
        browseTo(utility::GetSpecialFolderPath(0, 5));
    } else if (id == QLatin1String("ID_MyPictures")) {
        // The documents' "My Pictures" where there is one, else the desktop's picture folder.
        const QString inDocuments = QDir(utility::GetSpecialFolderPath(0, 5)).filePath(QStringLiteral("My Pictures"));
        browseTo(QFileInfo(inDocuments).isDir() ? inDocuments
                                                : QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    } else if (id == QLatin1String("ID_ProgrammGroup")) {
        browseTo(platform::services().paths().nativePath(QStringLiteral("C:\\Program Files")));
    } else if (id == QLatin1String("ID_User1") || id == QLatin1String("ID_User2")) {
        // The text of the item is itself the folder to go to, so whatever caption it carries is
        // handed to the folder box as a path.
        browseTo(bar->tool(id)->text());
    } else if (id == QLatin1String("ListThumb")) {
        toggleListThumb();
    } else if (id == QLatin1String("ID_NewFolder")) {
        CreateNewFolder();
    } else if (id == QLatin1String("Exit")) {
        close();
    } else if (id == QLatin1String("Small") || id == QLatin1String("Medium") || id == QLatin1String("Large")) {
        // All three marks are cleared first and the chosen one is set afterwards. That also covers
        // a second click on the size already in use: the click alone would toggle its mark off,
        // and here it is put back.
        ResetThumbTools();
        for (QAction *tool : instances(bar, id))
            tool->setChecked(true);
        if (id == QLatin1String("Small"))
            ResizeThumbnails(500, QStringLiteral("M"));
        else if (id == QLatin1String("Medium"))
            ResizeThumbnails(0, QStringLiteral("N"));
        else
            ResizeThumbnails(500, QStringLiteral("A"));
    } else if (id == QLatin1String("Setup")) {
        openOrganizerWindow(QStringLiteral("frmFileSetup"), true);
    }
}

void frmExpl::folderMode()
{
    // The mode is stored before the folder box gets its text, so that anything that reacts to the
    // new folder already finds "File Manager" and lists files instead of search results. pnlFile
    // and the tree end up visible, pnlFind and SSListBar1 hidden.
    showFolderTab();
    utility::OrganizerViewMode = QStringLiteral("Folder");
    OrganizerToolMode = SSActiveToolBars1->tool(QStringLiteral("FileM"))->text();
    pnlFind->hide();
    pnlFile->hide();
    BrowseFolder1->setText(utility::RootFolderPath);
    pnlFile->show();
    lblView->setText(QStringLiteral("File Organizer - Folder View"));
    tvFolder->show();
    SSListBar1->hide();
    SSFrame2->show();
}

void frmExpl::toggleListThumb()
{
    // The direction is kept in the caption, with no flag beside it: while the text is still the
    // one given in buildToolbars, openThumbnails gets true, and with any other text it gets false.
    // Where several actions share the id, the first one decides.
    const QList<QAction *> tools = instances(SSActiveToolBars1, QStringLiteral("ListThumb"));
    if (!tools.isEmpty())
        openThumbnails(tools.first()->text() == QLatin1String("View List && Thumb"));
}

void frmExpl::SSActiveToolBars2_ToolClick(const QString &id)
{
    if (id == QLatin1String("ID_Open")) {
        cmdOpen_Click();
    } else if (id == QLatin1String("ID_Print")) {
        cmdPrint_Click();
    } else if (id == QLatin1String("ID_Rename")) {
        cmdRename_Click();
    } else if (id == QLatin1String("ID_Del")) {
        // The sound depends on the command's result, so a deletion that reports false stays
        // silent.
        if (cmdDelete_Click())
            ui::playActionSound(ui::ActionSound::Delete);
    } else if (id == QLatin1String("ID_Cut")) {
        cmdCut_Click();
    } else if (id == QLatin1String("ID_Copy")) {
        cmdCopy_Click();
    } else if (id == QLatin1String("ID_Paste")) {
        cmdPaste_Click();
    } else if (id == QLatin1String("ID_Properties")) {
        FrmProp->show();
    } else if (id == QLatin1String("ID_Edit")) {
        editDocument();
    } else if (id == QLatin1String("RenameMultiple")) {
        openOrganizerWindow(QStringLiteral("FrmFMRename"), true);
    } else if (id == QLatin1String("AutoSavetoFolder")) {
        openOrganizerWindow(QStringLiteral("FrmFMSaveFolder"), true);
    } else if (id == QLatin1String("Exit")) {
        SSFrame1->hide();
    } else if (id == QLatin1String("SelectAll")) {
        // Selection in this grid is a background colour: a row counts as marked when its cells
        // have kMarkedRowColor. The loop begins at row 2 because row 0 holds the headings and row
        // 1 lies under the filter boxes. With no file rows it does nothing.
        for (int row = 2; row < FileGrid->Rows(); ++row)
            for (int c = 0; c < FileGrid->Cols(); ++c)
                FileGrid->setCellBackColor(row, c, utility::kMarkedRowColor);
    }
    // Reached after every branch, whichever command ran, so the bar is usable again even if the
    // command had disabled it.
    SSActiveToolBars2->setEnabled(true);
}

void frmExpl::SSActiveToolBars3_ToolClick(const QString &id)
{
    ui::ToolBars *bar = SSActiveToolBars3;
    // The tool's check state is the wanted format, not a request to flip the present one, so the
    // text follows the button even where the two had differed.
    const auto checked = [bar](const QString &tool) { return bar->tool(tool)->isChecked(); };
    if (id == QLatin1String("ID_Bold")) {
        rtfText->setFontWeight(checked(id) ? QFont::Bold : QFont::Normal);
    } else if (id == QLatin1String("ID_Italic")) {
        rtfText->setFontItalic(checked(id));
    } else if (id == QLatin1String("ID_Underline")) {
        rtfText->setFontUnderline(checked(id));
    } else if (id == QLatin1String("ID_Save")) {
        saveEditedDocument();
    } else if (id == QLatin1String("ID_Color")) {
        Mirrin1->ShowMirrin();
        // A false result means there is no new colour to apply, and the text keeps the one it has.
        if (Mirrin1->UpdateColor()) {
            // The colour is packed with red in the lowest byte, then green, then blue, the reverse
            // of QColor's usual RGB order. For example 0xFF8000 gives red 0, green 128 and blue
            // 255.
            const quint32 c = Mirrin1->pcolor();
            rtfText->setTextColor(QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)));
        }
    } else if (id == QLatin1String("ID_Font")) {
        Mirrin1->ShowFontPicker();
        if (Mirrin1->UpdateFont()) {
            // The format starts empty and receives font properties alone. Merging it changes just
            // the properties that are set, so the text colour and other formatting survive.
            QTextCharFormat format;
            format.setFontFamilies({Mirrin1->FontName()});
            format.setFontWeight(Mirrin1->FontBold() ? QFont::Bold : QFont::Normal);
            format.setFontItalic(Mirrin1->FontItalic());
            format.setFontUnderline(Mirrin1->FontUnderline());
            format.setFontStrikeOut(Mirrin1->FontStrikethru());
            // A size of zero or less is left out of the format, and the merge then keeps the size
            // the text already has.
            if (Mirrin1->FontSize() > 0)
                format.setFontPointSize(Mirrin1->FontSize());
            rtfText->mergeCurrentCharFormat(format);
        }
    } else if (id == QLatin1String("ID_Exit")) {
        // While the document is edited, Exit is its Cancel: the stored document shows
        // again. After a save it only puts the tools away.
        if (m_document->isOpen())
            m_document->cancel();
        else
            SSFrame3->hide();
    }
}

void frmExpl::SSActiveToolBars4_ToolClick(const QString &id)
{
    // The same folder commands as in the first bar's ID_File menu, under the same ids. A folder
    // command added to one of the two bars needs its branch in that bar's own handler.
    if (id == QLatin1String("ID_RenameFolder")) {
        RenFolder_Click();
    } else if (id == QLatin1String("ID_Copy")) {
        mnuCopy_Click();
    } else if (id == QLatin1String("ID_Paste")) {
        mnuPaste_Click();
    } else if (id == QLatin1String("ID_Cut")) {
        mnuCut_Click();
    } else if (id == QLatin1String("ID_Delete")) {
        // The sound is tied to a true result, so it is not heard when the folder was not deleted.
        if (mnuDel_Click())
            ui::playActionSound(ui::ActionSound::Delete);
    } else if (id == QLatin1String("ID_Expand")) {
        mnuExp_Click();
    } else if (id == QLatin1String("ID_Collapse")) {
        mnuCol_Click();
    } else if (id == QLatin1String("ID_FolderPro")) {
        showFolderProperties();
    } else if (id == QLatin1String("ID_NewFolder")) {
        CreateNewFolder();
    }
}

// The dialogs and windows that the organizer opens by name: the file categories'
// set-up, the mass rename, the save to folders, the folder report, the database
// utility and the picture editor; the dialogs work on the organizer's file grid. A
// window that the program does not have yet opens nothing, as the call to a missing
// window did.
QWidget *frmExpl::openOrganizerWindow(const QString &name, bool modal)
{
    return utility::showWindow(name, modal, {this, FileGrid});
}

void frmExpl::ComboPos()
{
    // Positions are worked out in the coordinates of the grid's parent, which suits filter boxes
    // that are siblings of the grid, not children of it. Starting from the viewport leaves out the
    // grid's frame. If the viewport begins 40 pixels down and row 0 takes 20, the boxes sit at 60,
    // over row 1.
    const QPoint origin = FileGrid->viewport()->mapTo(FileGrid->parentWidget(), QPoint(0, 0));
    // Row 1, under the headings, stays in place while the rows scroll.
    const int top = origin.y() + ui::twipsToPixels(FileGrid->RowHeight(0));
    const int height = ui::twipsToPixels(FileGrid->RowHeight(1));
    const QList<QPair<QComboBox *, QString>> filters = {
        {cboExt, QStringLiteral("Ext")},
        {cboDateRangeC, QStringLiteral("cDate")},
        {cboDateRangeM, QStringLiteral("mDate")},
    };
    for (const auto &[combo, key] : filters) {
        // A column that the grid does not have gives a negative index. Its filter box is then
        // skipped, neither moved nor shown. The column position follows horizontal scrolling, so
        // the boxes have to be placed anew after a scroll or a change of column width.
        const int c = col(key);
        if (c < 0)
            continue;
        // A filter narrower than its entries shows them whole over the next column.
        combo->setGeometry(origin.x() + FileGrid->columnViewportPosition(c), top,
                           std::max(FileGrid->columnWidth(c), combo == cboExt ? combo->sizeHint().width() : 0), height);
        combo->raise();
        combo->show();
    }
}

void frmExpl::ComboExtItem(const QString &group)
{
    const int groupColumn = col(QStringLiteral("Group"));
    // An empty or blank group means the same as "All": no row is left out. Any other group must
    // equal the cell's text exactly, case included.
    const bool all = group.trimmed().isEmpty() || group == QLatin1String("All");
    const int ext = col(QStringLiteral("Ext"));
    // Both start with "*.*", so the entry that shows everything is there even for an empty list.
    // The set tells duplicates apart quickly and the list holds what goes into the box.
    QSet<QString> seen{QStringLiteral("*.*")};
    QStringList items{QStringLiteral("*.*")};
    for (int row = 2; row < FileGrid->Rows(); ++row) {
        if (!all && FileGrid->TextMatrix(row, groupColumn) != group)
            continue;
        const QString extension = FileGrid->TextMatrix(row, ext);
        // Extensions are compared in upper case, and a file without one counts as "*.*", which is
        // already present. Rows with txt, TXT, none and doc thus give "*.*", "*.TXT" and "*.DOC",
        // sorted afterwards to "*.*", "*.DOC", "*.TXT".
        const QString item = QStringLiteral("*.") + (extension.isEmpty() ? QStringLiteral("*") : extension.toUpper());
        if (!seen.contains(item)) {
            seen.insert(item);
            items << item;
        }
    }
    items.sort();
    cboExt->clear();
    cboExt->addItems(items);
    // Looked up instead of taking index 0, because the sort goes by character code and an
    // extension beginning with "#" would come before the asterisk. findText matches the exact text
    // here, so the asterisks are no wildcards.
    cboExt->setCurrentIndex(cboExt->findText(QStringLiteral("*.*")));
    // Comes last because the width of cboExt is taken from its size hint, which can change with
    // the new entries.
    ComboPos();
}

void frmExpl::MarkSortTool(const QString &key)
{
    // A column without a sort tool, such as Ext, ends the method here, and the marks stay as they
    // were.
    const auto mine = std::find_if(sortTools().begin(), sortTools().end(),
                                   [&key](const auto &tool) { return tool.first == key; });
    if (mine == sortTools().end())
        return;
    // Goes over all the sort tools, not just the chosen one. For "Size" ID_BySize is checked and
    // the other three are cleared. Clicking a checkable tool toggles it, so sorting twice by the
    // same column would lose the mark if it were not set again here.
    for (const auto &tool : sortTools())
        for (QAction *action : instances(SSActiveToolBars1, tool.second))
            action->setChecked(tool.first == key);
}

void frmExpl::ResetThumbTools()
{
    // Leaves no size marked. The click handler calls this first and then checks the size chosen.
    for (const char *id : {"Small", "Medium", "Large"})
        for (QAction *tool : instances(SSActiveToolBars1, QString::fromLatin1(id)))
            tool->setChecked(false);
}

// Sorts the file rows ascending by one column: an order over the rows, each keeping
// its marks, its hidden state and the current cell. Sizes sort by their bytes and
// dates by their days, not by their texts.
void frmExpl::sortByColumn(const QString &key)
{
    // A column missing from the grid ends the sort before anything moves, and the check marks are
    // left alone too.
    const int column = col(key);
    if (column < 0)
        return;
    enum class By { Text, Size, Date };
    const By by = key == QLatin1String("Size")                                     ? By::Size
                  : key == QLatin1String("cDate") || key == QLatin1String("mDate") ? By::Date
                                                                                   : By::Text;
    constexpr int first = 2;
    // A grid with fewer than two rows would give a negative count: one row gives -1, which becomes
    // 0. The lists below then stay empty and the grid gets an empty order.
    const int count = qMax(0, FileGrid->Rows() - first);
    // The keys by the row's place from the first file row: the sort moves places only.
    QList<std::optional<double>> sizes;
    QList<QDateTime> dates;
    // The texts' own order decides only between rows of which one has no size or date.
    bool byText = by == By::Text;
    if (by == By::Size) {
        sizes.reserve(count);
        // A listing shows few distinct sizes: each text is read once.
        QHash<QString, std::optional<double>> shown;
        for (int r = first; r < first + count; ++r) {
            const QString text = FileGrid->TextMatrix(r, column);
            auto it = shown.constFind(text);
            if (it == shown.constEnd())
                it = shown.insert(text, utility::sizeSortValue(text));
            sizes << *it;
            // One unreadable size is enough to have the text keys built for all rows, because the
            // comparison falls back on texts for any pair in which a size is missing.
            byText = byText || !*it;
        }
    } else if (by == By::Date) {
        dates.reserve(count);
        // A row as it was listed has the dates listed, the ones rowDate finds for its path.
        const bool created = key == QLatin1String("cDate");
        for (int r = first; r < first + count; ++r) {
            // A null result means that the row is no longer as it was listed, and its date is
            // looked up by rowDate. If that finds none, an invalid date is stored, so that dates
            // keeps one entry per row and its indexes go on matching the rows.
            const utility::ListedRow *listed = utility::listedRow(*FileGrid, r);
            if (listed)
                dates << (created ? listed->created : listed->modified);
            else
                dates << rowDate(r, key).value_or(QDateTime());
            byText = byText || !dates.constLast().isValid();
        }
    }
    // The name's key as listed; any other text's is made. The keys lie side by side
    // for the comparisons.
    QList<utility::SortKey> texts;
    // When all sizes or dates could be read, texts stays empty. That is sound because the
    // comparison reaches texts only for a pair with a missing value, and a single missing value
    // sets byText. A change to either condition has to keep the two in step.
    if (byText) {
        const int name = col(QStringLiteral("Name"));
        texts.reserve(count);
        for (int r = first; r < first + count; ++r) {
            const utility::ListedRow *listed = column == name ? utility::listedRow(*FileGrid, r) : nullptr;
            texts << (listed ? listed->name : utility::genericKey(FileGrid->TextMatrix(r, column)));
        }
    }
    QList<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    // The sort is stable, so rows with equal keys keep their present order: sorting by name and
    // then by size leaves files of one size in name order. What is sorted is a list of indexes,
    // while the keys stay put. The lists are captured as const so that indexing them does not go
    // through QList's check for detaching.
    std::stable_sort(order.begin(), order.end(), [by, &sizes = std::as_const(sizes), &dates = std::as_const(dates),
                                                  &texts = std::as_const(texts)](int a, int b) {
        if (by == By::Size && sizes[a] && sizes[b])
            return *sizes[a] < *sizes[b];
        if (by == By::Date && dates[a].isValid() && dates[b].isValid())
            return dates[a] < dates[b];
        return utility::genericCompare(texts[a], texts[b]) < 0;
    });
    // The indexes counted from the first file row and now become grid rows. Sizes 300, 100, 300 in
    // rows 2 to 4 sort to 1, 0, 2 and so give 3, 2, 4: the row that stood at 3 comes first.
    for (int &place : order)
        place += first;
    FileGrid->setRowOrder(first, order);
    MarkSortTool(key);
}

}  // namespace utility
