// The folder tree's pop-up menu: create, copy, cut, paste, rename and delete folders.
// Each command changes the disk first and the tree only once the disk has changed.
#include "frmPhotoViewer.h"

#include "common/files/FileOperations.h"
#include "common/photoviewer/photoModule.h"
#include "common/ui/ToolBars.h"
#include "platform/Services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTreeWidget>

namespace photos {

namespace {

// Column 0 of each tree item holds its folder's full path under this role, and that path is the
// node's key. The listing code defines the same constant for nodeKey and addFolderNode, so the two
// values must change together or the keys written here are no longer found.
constexpr int kKeyRole = Qt::UserRole;

platform::Prompts &prompts()
{
    return platform::services().prompts();
}

// Callers return straight after this message, so a refused name never reaches the disk or the
// tree.
void refuseName(const QString &name)
{
    prompts().inform(QStringLiteral("\"%1\" cannot be a folder's name: a name is not \".\" or \"..\" and holds "
                                    "no \"/\" or \"\\\".")
                         .arg(name),
                     QString(), platform::Prompts::Icon::Exclamation);
}

void reportFailure(const files::FileResult &result)
{
    prompts().inform(result.error, QString(), platform::Prompts::Icon::Critical);
}

bool isMyComputer(const QString &text)
{
    return text == QLatin1String("My Computer");
}

}  // namespace

// The bar itself stays hidden and serves only as the holder of the pop-up menu. The ids given to
// the items are the strings SSActiveToolBars1_ToolClick compares, case included, so an id must be
// changed in both places. An id without a branch there does nothing.
ui::ToolBars *frmPhotoViewer::buildTreeMenu()
{
    auto *bars = new ui::ToolBars(QStringLiteral("SSActiveToolBars1"), this);
    bars->setIdsIgnoreCase(true);
    bars->hide();
    const QString menu = QStringLiteral("MenuTree");
    bars->addPopupTool(menu, QStringLiteral("MenuTree"));
    bars->addMenuItem(menu, QStringLiteral("CreateFolder"), QStringLiteral("Create Folder"));
    bars->addMenuSeparator(menu);
    bars->addMenuItem(menu, QStringLiteral("ID_Copy"), QStringLiteral("Copy"));
    bars->addMenuItem(menu, QStringLiteral("ID_Cut"), QStringLiteral("Cut"));
    bars->addMenuItem(menu, QStringLiteral("ID_Paste"), QStringLiteral("Paste"));
    bars->addMenuSeparator(menu);
    bars->addMenuItem(menu, QStringLiteral("Rename"), QStringLiteral("Rename"));
    bars->addMenuItem(menu, QStringLiteral("Delete"), QStringLiteral("Delete"));
    connect(bars, &ui::ToolBars::toolClick, this, &frmPhotoViewer::SSActiveToolBars1_ToolClick);
    return bars;
}

void frmPhotoViewer::SSActiveToolBars1_ToolClick(const QString &id)
{
    if (id == QLatin1String("CreateFolder"))
        AddNewFolder();
    else if (id == QLatin1String("ID_Copy"))
        copyFolderToClipboard(QStringLiteral("Copy"));
    else if (id == QLatin1String("ID_Cut"))
        copyFolderToClipboard(QStringLiteral("Cut"));
    else if (id == QLatin1String("ID_Paste"))
        PasteFolder();
    else if (id == QLatin1String("Rename"))
        RenameFolder();
    else if (id == QLatin1String("Delete"))
        DeleteFolder();
}

void frmPhotoViewer::AddNewFolder()
{
    // An empty answer ends the command without a message.
    const QString name = photoviewer::PromptForText(QStringLiteral("Enter Name for New Folder"));
    if (name.isEmpty())
        return;
    QTreeWidgetItem *selected = SSTree1->currentItem();
    if (!selected || isMyComputer(nodeKey(selected)))
        return;
    // This check has to come before the path is joined: a name such as ".." or "a/b" would
    // otherwise lead to a folder other than a direct child of the selected one.
    if (!files::isAcceptableName(name)) {
        refuseName(name);
        return;
    }
    const QString parent = nodeKey(selected);
    const QString path = files::joinPath(parent, name);
    if (files::pathTaken(path)) {
        prompts().inform(QStringLiteral("Folder with the same name already exists. Please enter a different name"),
                         QString(), platform::Prompts::Icon::Critical);
        return;
    }
    // The tree is not proof that a folder still exists; it may have been removed from the disk
    // since its node was added.
    if (!QFileInfo(parent).isDir()) {
        prompts().inform(QStringLiteral("The parent folder has not been selected. Please select a parent folder"),
                         QString(), platform::Prompts::Icon::Critical);
        return;
    }
    if (const auto made = files::createFolder(path); !made) {
        reportFailure(made);
        return;
    }
    // From here on the folder exists on disk. If no node carries the parent's key, the command
    // simply ends and the folder stays.
    QTreeWidgetItem *parentNode = nodeByKey(parent);
    if (!parentNode)
        return;
    QTreeWidgetItem *node = addFolderNode(parentNode, path, name);
    // A folder just created is empty, so its node gets no expand sign.
    node->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
    QCoreApplication::processEvents();
    node->setExpanded(true);
}

// Nothing is copied or moved yet: the folder's path, name and mode are only remembered in the
// window's own fields, and PasteFolder does the work. With no node selected, the folder remembered
// before is kept and only the mode changes.
void frmPhotoViewer::copyFolderToClipboard(const QString &mode)
{
    if (QTreeWidgetItem *selected = SSTree1->currentItem()) {
        ClipboardFolderPath = nodeKey(selected);
        ClipboardFolderName = selected->text(0);
    }
    ClipboardMode = mode;
}

// The selected node is the destination, and the remembered folder keeps its name there: with
// "/photos/2020" remembered and "/backup" selected, the target is "/backup/2020". The tree is
// touched only after the disk operation has succeeded.
void frmPhotoViewer::PasteFolder()
{
    QTreeWidgetItem *selected = SSTree1->currentItem();
    if (!selected || isMyComputer(nodeKey(selected)))
        return;
    if (ClipboardMode.isEmpty() || ClipboardFolderPath.isEmpty())
        return;
    const QString destination = nodeKey(selected);
    const QString target = files::joinPath(destination, ClipboardFolderName);
    // This also stops a folder from being pasted into the parent it already stands in, because the
    // target is then the folder itself.
    if (files::pathTaken(target)) {
        prompts().inform(QStringLiteral("Folder with this name already exists. Please select a different folder."),
                         QString(), platform::Prompts::Icon::Information);
        return;
    }
    // Only the exact text "Cut" moves the folder; any other mode copies it.
    const bool cut = ClipboardMode == QLatin1String("Cut");
    const files::FileResult done = cut ? files::moveFolder(ClipboardFolderPath, target, false)
                                       : files::copyFolder(ClipboardFolderPath, target, false);
    if (!done) {
        reportFailure(done);
        return;
    }
    // The pasted node starts without children. markExpandable gives it the sign if the folder has
    // sub-folders, and expandNode adds them when it is opened.
    if (QTreeWidgetItem *parentNode = nodeByKey(destination)) {
        QTreeWidgetItem *node = addFolderNode(parentNode, target, ClipboardFolderName);
        markExpandable(node, target);
    }
    // After a move the old path no longer exists, so its node goes too; deleting the item also
    // removes the nodes below it. The new node cannot be hit by this search, since its key is the
    // target path.
    if (cut) {
        if (QTreeWidgetItem *old = nodeByKey(ClipboardFolderPath))
            delete old;
    }
}

// Replaces the leading part of the keys below a renamed folder; the caller rekeys the node itself.
// With oldKey "/a/old" and newKey "/a/new", the child "/a/old/x" keeps its tail "/x" and becomes
// "/a/new/x". Nodes not yet loaded need nothing, as AddSubFolderNodes builds their keys from the
// renamed parent.
void frmPhotoViewer::rekeyBelow(QTreeWidgetItem *node, const QString &oldKey, const QString &newKey)
{
    for (int i = 0; i < node->childCount(); ++i) {
        QTreeWidgetItem *child = node->child(i);
        const QString key = nodeKey(child);
        // The slash is part of the prefix so that "/a/older" is not taken for something inside
        // "/a/old".
        if (key.startsWith(oldKey + QLatin1Char('/'))) {
            const QString renamed = newKey + key.mid(oldKey.size());
            child->setData(0, kKeyRole, renamed);
            child->setToolTip(0, renamed);
        }
        rekeyBelow(child, oldKey, newKey);
    }
}

void frmPhotoViewer::RenameFolder()
{
    QTreeWidgetItem *selected = SSTree1->currentItem();
    if (!selected || isMyComputer(selected->text(0)) || nodeKey(selected).size() == 2)
        return;
    // Kept before the node's key is overwritten, because rekeyBelow needs the old path at the end.
    const QString oldPath = nodeKey(selected);
    const QString name = photoviewer::PromptForText(QStringLiteral("Enter Folder Name"));
    if (name.isEmpty())
        return;
    if (!files::isAcceptableName(name)) {
        refuseName(name);
        return;
    }
    // A top-level node has no parent item, so its parent folder is taken from the path instead:
    // "/home/pics" gives "/home".
    const QString parent = selected->parent() ? nodeKey(selected->parent()) : QFileInfo(oldPath).path();
    const QString newPath = files::joinPath(parent, name);
    // Entering the folder's present name ends here as well, since that path is taken by the folder
    // itself.
    if (files::pathTaken(newPath)) {
        prompts().inform(QStringLiteral("This folder already exists. Please select a different folder."), QString(),
                         platform::Prompts::Icon::Information);
        return;
    }
    // Renaming is a move to another name under the same parent.
    if (const auto moved = files::moveFolder(oldPath, newPath, false); !moved) {
        reportFailure(moved);
        return;
    }
    // Text, key and tool tip change together, and then the keys below; a key left behind would
    // make later commands work on a path that is gone.
    selected->setText(0, name);
    selected->setData(0, kKeyRole, newPath);
    selected->setToolTip(0, newPath);
    rekeyBelow(selected, oldPath, newPath);
}

void frmPhotoViewer::DeleteFolder()
{
    QTreeWidgetItem *selected = SSTree1->currentItem();
    if (!selected || isMyComputer(selected->text(0)))
        return;
    const QString path = nodeKey(selected);
    if (prompts().message({QStringLiteral("Do you want to delete the folder \"%1\" with everything in it?\nIt goes to "
                                          "the Trash, from where it can be restored.")
                               .arg(path),
                           QString(), platform::Prompts::Icon::None, platform::Prompts::Buttons::YesNo, 1})
        != platform::Prompts::Answer::Yes)
        return;
    // What could not be moved stays, and so does its node.
    if (QFileInfo(path).isDir()) {
        if (const files::FileResult trashed =
                files::moveToTrash(path, QStringLiteral("The folder \"%1\" could not be moved to the Trash.").arg(path));
            !trashed) {
            prompts().inform(trashed.error, QString(), platform::Prompts::Icon::Critical);
            return;
        }
    }
    // Also reached when the folder had already vanished from the disk, so that its stale node can
    // still be removed. Deleting the item takes it and its children out of the tree.
    delete selected;
}

}  // namespace photos
