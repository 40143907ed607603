// The folder area: the folder box over the folder tree, the tree's selection, drop and
// pop-up menu, and new folders under the selected folder.
#include "frmExpl.h"
#include "FolderDropTree.h"

#include "utility/frame/MDIForm1.h"
#include "utility/frame/explModule.h"
#include "frmExpl_parts.h"

#include "common/ui/BrowseFolder.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/ListBar.h"
#include "common/ui/ToolBars.h"
#include "platform/Services.h"

#include <QCursor>
#include <QFrame>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace utility {

using namespace explparts;
using Prompts = platform::Prompts;

namespace {

// The item data role that holds the folder's full path. addNode writes it and nodePath reads it,
// while the visible text is just the name.
constexpr int kPathRole = Qt::UserRole;

}  // namespace

// Builds the page with the tree and the page with the file database list, and returns the frame
// for the caller to place. SSActiveToolBars4 is created here without tools; buildToolbars fills
// and connects it, so it must run later.
QWidget *frmExpl::buildFolderArea()
{
    frmFolder = make<QFrame>(QStringLiteral("frmFolder"));
    auto *layout = new QVBoxLayout(frmFolder);
    layout->setContentsMargins(0, 0, 0, 0);
    SSActiveTabs1 = make<QTabWidget>(QStringLiteral("SSActiveTabs1"), frmFolder);
    layout->addWidget(SSActiveTabs1);

    auto *folders = new QWidget(SSActiveTabs1);
    auto *page = new QVBoxLayout(folders);
    page->setContentsMargins(2, 2, 2, 2);
    page->addWidget(label(QStringLiteral("Label1"), QStringLiteral("Browse Folder"), folders));
    BrowseFolder1 = make<ui::BrowseFolder>(QStringLiteral("BrowseFolder1"), folders);
    page->addWidget(BrowseFolder1);
    frmLookIn = make<QFrame>(QStringLiteral("frmLookIn"), folders);
    auto *lookIn = new QVBoxLayout(frmLookIn);
    lookIn->setContentsMargins(0, 0, 0, 0);
    SSActiveToolBars4 = new ui::ToolBars(QStringLiteral("SSActiveToolBars4"), frmLookIn);
    lookIn->addWidget(SSActiveToolBars4);
    page->addWidget(frmLookIn);
    tvFolder = new FolderDropTree(QString::fromLatin1(DraggedFileType), folders);
    tvFolder->setObjectName(QStringLiteral("tvFolder"));
    tvFolder->setHeaderHidden(true);
    tvFolder->setColumnCount(1);
    // The stretch of 1 gives the tree all the height left over; the widgets above it keep their
    // own.
    page->addWidget(tvFolder, 1);
    SSActiveTabs1->addTab(folders, QStringLiteral("Folders"));

    SSListBar1 = new ui::ListBar(QStringLiteral("SSListBar1"), SSActiveTabs1);
    SSActiveTabs1->addTab(SSListBar1, QStringLiteral("File Database"));

    connect(BrowseFolder1, &ui::BrowseFolder::folderChanged, this, &frmExpl::BrowseFolder1_Change);
    connect(tvFolder, &QTreeWidget::itemSelectionChanged, this, &frmExpl::tvFolder_SelectionChanged);
    connect(tvFolder, &FolderDropTree::fileDropped, this, &frmExpl::tvFolder_DragDrop);
    // Keeps the open-folder icon on the current node. Either pointer can be null: there is no
    // previous node at the first choice and no current one when the tree loses it.
    connect(tvFolder, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current, QTreeWidgetItem *previous) {
        if (previous && previous != current)
            previous->setIcon(0, ImageList1.value(QStringLiteral("Folder")));
        if (current)
            current->setIcon(0, ImageList1.value(QStringLiteral("OpenFolder")));
    });
    // Choosing a tab switches the view; clicking the tab already chosen changes nothing.
    connect(SSActiveTabs1, &QTabWidget::currentChanged, this, &frmExpl::SSActiveTabs1_TabClick);
    connect(SSListBar1, &ui::ListBar::itemClick, this, [this](const QString &key) { SSListBar1_ItemClick(key); });
    // An item view receives its mouse events on the viewport, so a filter on the tree itself would
    // miss them.
    tvFolder->viewport()->installEventFilter(this);
    return frmFolder;
}

QString frmExpl::nodePath(const QTreeWidgetItem *node)
{
    // A null node gives an empty path, so callers need no test of their own.
    return node ? node->data(0, kPathRole).toString() : QString();
}

QTreeWidgetItem *frmExpl::nodeOf(const QString &path) const
{
    // Gives null for a path that has no node in the tree.
    return m_nodes.value(path);
}

// Nodes are known by the folder's real path: two folders may differ only in the case
// of their names.
QTreeWidgetItem *frmExpl::addNode(QTreeWidgetItem *parent, const QString &path, const QString &text)
{
    auto *node = new QTreeWidgetItem({text});
    node->setData(0, kPathRole, path);
    node->setIcon(0, ImageList1.value(QStringLiteral("Folder")));
    if (parent)
        parent->addChild(node);
    else
        tvFolder->addTopLevelItem(node);
    // The map must mirror the tree, since nodeOf looks nowhere else. The tree owns the node; the
    // map holds a plain pointer.
    m_nodes.insert(path, node);
    return node;
}

void frmExpl::clearTree()
{
    // Signals are blocked so that emptying the tree does not count as choosing a folder. Both
    // containers are cleared together, because the map's pointers are dangling once the tree has
    // deleted its items.
    const QSignalBlocker quiet(tvFolder);
    tvFolder->clear();
    m_nodes.clear();
}

void frmExpl::selectNodeQuietly(QTreeWidgetItem *node)
{
    // With the tree's signals blocked, the selection moves without tvFolder_NodeClick listing the
    // folder. A null node leaves nothing selected, since the loop then deselects every selected
    // item.
    const QSignalBlocker quiet(tvFolder);
    tvFolder->setCurrentItem(node);
    for (QTreeWidgetItem *item : tvFolder->selectedItems())
        if (item != node)
            item->setSelected(false);
    if (node)
        node->setSelected(true);
}

void frmExpl::tvFolder_SelectionChanged()
{
    const QList<QTreeWidgetItem *> selected = tvFolder->selectedItems();
    if (!selected.isEmpty())
        tvFolder_NodeClick(selected.first());
}

void frmExpl::tvFolder_NodeClick(QTreeWidgetItem *node)
{
    if (!node)
        return;
    const QString key = nodePath(node);
    // If the call is put off, it is repeated with the path and not the node, because the tree may
    // be rebuilt in between and the node deleted. A folder that has gone by then is dropped
    // silently.
    if (deferWhileWalking([this, key] {
            if (QTreeWidgetItem *again = nodeOf(key))
                tvFolder_NodeClick(again);
        }))
        return;
    // Listing and measuring can outlast the window. The guarded pointer turns null when the window
    // is destroyed, so it is tested before any member is touched again.
    QPointer<frmExpl> self(this);
    SelectedFolderPath = key;
    SelectedFolderName = node->text(0);
    if (OrganizerToolMode == QLatin1String("File Manager")) {
        FileGridSetup();
        listAndMeasure(key);
        // The window went, or a newer command took over while the folder was measured.
        if (!self || m_deferredWalk)
            return;
        SelectFolderGroup = key;
    } else if (OrganizerToolMode == QLatin1String("Find File")) {
        FileGridSetup();
        ListFoundFiles(key, SearchPattern);
    }

    // The main frame is made, hidden, on the first folder chosen: it reads the suite's
    // settings, the date format of later listings among them.
    utility::MDIForm1::instance();
    enableFileButtons();

    lblCurrentFolder->setText(key);
    ClearThumbnails();
    // The caption is set before the call so that cmdList_Click finds it in place.
    cmdList->setText(QStringLiteral("List"));
    cmdList_Click();
}

void frmExpl::tvFolder_MouseDown(Qt::MouseButton button)
{
    const QList<QTreeWidgetItem *> selected = tvFolder->selectedItems();
    if (selected.isEmpty() || selected.first()->text(0).isEmpty())
        return;
    // The menu belongs to the first bar, where its tool is hidden, so a command picked from it
    // goes to SSActiveToolBars1_ToolClick.
    if (button == Qt::RightButton)
        SSActiveToolBars1->popupMenu(QStringLiteral("ID_File"), QCursor::pos());
    SSActiveToolBars2->setEnabled(true);
}

// A file dropped on a folder is copied there; the folder is then listed as if chosen.
void frmExpl::tvFolder_DragDrop(QTreeWidgetItem *node, const QString &file)
{
    // However the copy ends, the folder is listed last. A node already selected would raise no
    // selection change, so tvFolder_NodeClick is then called directly; otherwise making it current
    // brings that call about.
    if (!node || file.isEmpty())
        return;
    const QString folder = nodePath(node);
    QString target = files::joinPath(folder, QFileInfo(file).fileName());
    bool copy = true;
    bool replace = false;
    if (QFileInfo::exists(target)) {
        // Tested before asking, so a file dropped on its own folder raises no question and is not
        // copied onto itself.
        if (files::samePath(target, file)) {
            copy = false;  // dropped on its own folder
        } else {
            switch (askCollision(target)) {
            case Collision::Replace: replace = true; break;
            case Collision::KeepBoth:
                target = files::joinPath(folder, utility::freeCopyName(folder, QFileInfo(file).fileName()));
                break;
            case Collision::Skip: copy = false; break;
            }
        }
    }
    if (copy) {
        if (const auto result = files::copyFile(file, target, replace); !result)
            reportFailure(result);
    }
    // The folder dropped on is listed and becomes the one chosen in the tree, so that
    // choosing any other folder afterwards lists that one.
    if (node->isSelected())
        tvFolder_NodeClick(node);
    else
        tvFolder->setCurrentItem(node);
}

void frmExpl::CreateNewFolder()
{
    const QString name = utility::PromptForText(QStringLiteral("Enter New Folder To Create"));
    if (name.isEmpty())
        return;
    // Read after the prompt has closed, so the parent is the folder selected at that moment. With
    // none selected, no folder is made.
    const QList<QTreeWidgetItem *> selected = tvFolder->selectedItems();
    if (selected.isEmpty())
        return;
    QTreeWidgetItem *parent = selected.first();
    auto &prompts = platform::services().prompts();
    if (!files::isAcceptableName(name)) {
        prompts.inform(QStringLiteral("\"%1\" cannot be a folder name: it may not be empty, \".\" or \"..\", nor hold "
                                      "\"/\" or \"\\\".")
                           .arg(name),
                       QString(), Prompts::Icon::Exclamation);
        return;
    }
    const QString path = files::joinPath(nodePath(parent), name);
    if (CheckPathExists(path, QStringLiteral("Folder")) == QLatin1String("True")) {
        prompts.inform(QStringLiteral("Name already exits"));
        return;
    }
    // The node is added after the folder exists on disk, so a failure leaves the tree unchanged.
    if (const auto created = files::createFolder(path); !created) {
        reportFailure(created);
        return;
    }
    QTreeWidgetItem *node = addNode(parent, path, name);
    QFont font = node->font(0);
    font.setPointSize(13);
    font.setBold(true);
    node->setFont(0, font);
    node->setForeground(0, QColor(0, 0x80, 0));
    // The new folder is selected without being listed; the grid keeps the files it showed.
    selectNodeQuietly(node);
}

}  // namespace utility
