// The Folder View: the tree of the desktop and the computer's volumes, read as its
// folders open, what a click on a file or folder shows, and the file and folder
// commands of its toolbar and pop-up menu with the register kept in step.
#include "FormNotes.h"

#include "notebookRules.h"
#include "notesRegister.h"

#include "common/db/RecordSource.h"
#include "common/db/WriteTransaction.h"
#include "common/files/FileOperations.h"
#include "common/files/FolderWalker.h"
#include "common/text/PathNames.h"
#include "common/ui/Sounds.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Icons.h"
#include "common/ui/WaitCursor.h"
#include "platform/FileTypes.h"
#include "platform/Services.h"
#include "utility/frame/DocumentBox.h"
#include "utility/frame/explModule.h"
#include "utility/frame/utilityModule.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <functional>

namespace utility {

using Prompts = platform::Prompts;

namespace {

// The key is the node's full path, or the words "My Computer" for the computer's node. treeNodesOf
// finds nodes by it and the file commands act on it, so a caption may differ from the name on disk
// without harm.
constexpr int kKeyRole = Qt::UserRole;
// Holds "File" for a file and is empty for a folder, except one just made by CreateTreeItem, which
// holds "Folder". To tell files from folders use isFileNode; a comparison with "Folder" would miss
// nearly all of them.
constexpr int kTagRole = Qt::UserRole + 1;
constexpr int kLoadedRole = Qt::UserRole + 2;  // its folder's subfolders and files were read
// Set on the desktop, "My Computer" and the volumes. Cut, rename and delete refuse such a node
// through isProtected.
constexpr int kProtectedRole = Qt::UserRole + 3;

// Serves as both key and caption. It is not a path, so code that reads or writes the disk has to
// turn this node away first.
const QString kMyComputer = QStringLiteral("My Computer");
// These two words are also the kinds kept in TreeClipKind and passed to CheckDuplicate, and they
// appear in the rename and delete prompts, so a change here shows on screen.
const QString kFileTag = QStringLiteral("File");
const QString kFolderTag = QStringLiteral("Folder");

// No node gives an empty key, so the result of currentItem() can be passed without a test.
QString keyOf(const QTreeWidgetItem *node)
{
    return node ? node->data(0, kKeyRole).toString() : QString();
}

QString tagOf(const QTreeWidgetItem *node)
{
    return node ? node->data(0, kTagRole).toString() : QString();
}

// No node counts as protected, so one call covers both "nothing is chosen" and "this one must
// stay".
bool isProtected(const QTreeWidgetItem *node)
{
    return !node || node->data(0, kProtectedRole).toBool();
}

bool isFileNode(const QTreeWidgetItem *node)
{
    return tagOf(node) == kFileTag;
}

// Lets the window repaint while a folder is read; what the user does waits until it
// has been read, so no command meets a node half built.
void letWindowPaint()
{
    // Timers and other events still run here, so the form may be gone on return. Callers that go
    // on using its members hold a QPointer to it and look at that first.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// An invalid time gives an empty string, which leaves its box blank.
QString shownDateTime(const QDateTime &when)
{
    return when.isValid() ? QLocale().toString(when.date(), utility::listDateFormat(utility::NationalDateFormat))
                          : QString();
}

}  // namespace

// Without a parent the node becomes a top-level one. Either way the tree owns it, so the returned
// pointer lasts only until tvwdb is cleared or the children of a node above it are deleted.
QTreeWidgetItem *FormNotes::addTreeNode(QTreeWidgetItem *parent, const QString &key, const QString &text,
                                        const QString &tag)
{
    auto *node = new QTreeWidgetItem({text});
    node->setData(0, kKeyRole, key);
    node->setData(0, kTagRole, tag);
    node->setToolTip(0, key);
    // A folder with no children yet shows no arrow under this policy. Callers that know of unread
    // subfolders change it to ShowIndicator, or the user would have no way to open the folder.
    node->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    if (tag == kFileTag)
        node->setIcon(0, documentIcon(QStringLiteral("ImgNote")));
    else
        node->setIcon(0, ui::themeIcon(QStringLiteral("folder")));
    if (parent)
        parent->addChild(node);
    else
        tvwdb->addTopLevelItem(node);
    return node;
}

// Walks the whole tree from the top, comparing keys exactly. A path can occur twice: the desktop's
// folder is a top-level node and turns up again when its volume is opened down to it. The
// desktop's branch is added first, so its node comes first in the list.
QList<QTreeWidgetItem *> FormNotes::treeNodesOf(const QString &key) const
{
    QList<QTreeWidgetItem *> nodes;
    for (QTreeWidgetItemIterator it(tvwdb); *it; ++it)
        if (keyOf(*it) == key)
            nodes << *it;
    return nodes;
}

void FormNotes::LoadDriveTree()
{
    // Clearing the tree and choosing a node would otherwise send the tree's signals while it is
    // half built.
    const QSignalBlocker quiet(tvwdb);
    tvwdb->clear();
    const QString desktop = utility::GetSpecialFolderPath(0);
    m_desktopNode = addTreeNode(nullptr, desktop, QStringLiteral("Desktop"), QString());
    m_desktopNode->setData(0, kProtectedRole, true);
    m_desktopNode->setIcon(0, ui::themeIcon(QStringLiteral("user-desktop")));
    // An empty path would make QDir read the program's working directory and list that as the
    // desktop.
    if (!desktop.isEmpty()) {
        // Both calls look their parent up by path, so the desktop's node has to be in the tree
        // before them. This order puts the desktop's own files above its folders.
        AddFolderFiles(desktop);
        AddSubfolderNodes(desktop);
    }
    // Marked as read so that tvwdb_Expand leaves it alone. The folders below it are not marked,
    // and each is read in full when it is first opened.
    m_desktopNode->setData(0, kLoadedRole, true);
    m_computerNode = addTreeNode(nullptr, kMyComputer, kMyComputer, QString());
    m_computerNode->setData(0, kProtectedRole, true);
    m_computerNode->setIcon(0, ui::themeIcon(QStringLiteral("computer")));
    AddDriveNodes();
    m_computerNode->setData(0, kLoadedRole, true);
    m_computerNode->setExpanded(true);
    tvwdb->setCurrentItem(m_computerNode);
}

// Adds the folder's direct subfolders to the first node with that path, and does nothing when no
// node has it. Used for the desktop, both when the tree is loaded and when the desktop is read
// again.
void FormNotes::AddSubfolderNodes(const QString &folder)
{
    QList<QTreeWidgetItem *> parents = treeNodesOf(folder);
    if (parents.isEmpty())
        return;
    const QFileInfoList subfolders =
        QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &sub : subfolders) {
        const QString key = files::joinPath(folder, sub.fileName());
        QTreeWidgetItem *node = addTreeNode(parents.first(), key, sub.fileName(), QString());
        // Its files come at once; its subfolders when it is first opened.
        if (HasSubfolder(key))
            node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        // AddFolderFiles finds its parent by key, so the subfolder's node must have been added
        // already.
        AddFolderFiles(key);
    }
}

void FormNotes::AddDriveNodes()
{
    // The file system's root, then every other mounted volume.
    QList<platform::Drive> drives{{QStringLiteral("/"), QString(), false}};
    // The root is put in the list by hand, so it is skipped here; otherwise it would be shown
    // twice when the platform reports it as mounted too.
    for (const platform::Drive &d : platform::services().drives().mounted())
        if (d.text != QLatin1String("/"))
            drives << d;
    for (const platform::Drive &d : drives) {
        // The volume's path is the key and the caption only wraps it: "/" is shown as "(/)".
        QTreeWidgetItem *node = addTreeNode(m_computerNode, d.text, QStringLiteral("(%1)").arg(d.text), QString());
        node->setData(0, kProtectedRole, true);
        node->setIcon(0, ui::themeIcon(d.removable ? QStringLiteral("drive-removable-media")
                                                   : QStringLiteral("drive-harddisk")));
        // The arrow is given without looking at the disk, so a volume is not read until the user
        // opens it.
        node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
}

// Works in two passes: first it gathers the subfolders' names, letting the window repaint after
// each, then it sorts them and adds the nodes. The caller empties the node beforehand, since
// nothing here checks for children already present.
void FormNotes::ExpandFolderNode(QTreeWidgetItem *node)
{
    const QString folder = keyOf(node);
    QPointer<FormNotes> self(this);
    QStringList names;
    QDirIterator it(folder, QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        names << it.fileName();
        letWindowPaint();
        // The form may have been destroyed during the repaint; from here on neither its members
        // nor the node may be touched.
        if (!self)
            return;
    }
    // Case is ignored first and decides only between names otherwise equal, so "b", "a", "A" come
    // out as "A", "a", "b". Without the second comparison the order of "A" and "a" would not be
    // fixed.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    for (const QString &name : names) {
        const QString key = files::joinPath(folder, name);
        // The caption goes through treeNodeText but the key keeps the plain name, so build paths
        // from keyOf and not from the node's text.
        QTreeWidgetItem *child = addTreeNode(node, key, utility::treeNodeText(name), QString());
        if (HasSubfolder(key))
            child->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        // HasSubfolder lets events run as well, so the form is checked again before the next node
        // is added.
        if (!self)
            return;
    }
    AddFolderFiles(folder);
    // Set last, once folders and files have been read, because tvwdb_Expand skips a node that
    // carries this mark.
    node->setData(0, kLoadedRole, true);
}

// Stops at the first subfolder found, so a large folder is not listed just to decide on an arrow.
// Hidden subfolders do not count, and a folder that cannot be read gives false. It lets the window
// repaint before it returns.
bool FormNotes::HasSubfolder(const QString &folder)
{
    QDirIterator it(folder, QDir::Dirs | QDir::NoDotAndDotDot);
    const bool any = it.hasNext();
    letWindowPaint();
    return any;
}

// Adds the files, sorted by name without regard to case, after whatever children the first node
// with this path already has. Calling it twice without emptying the node would list each file
// twice.
void FormNotes::AddFolderFiles(const QString &folder)
{
    const QList<QTreeWidgetItem *> parents = treeNodesOf(folder);
    if (parents.isEmpty())
        return;
    const QFileInfoList found = QDir(folder).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &file : found) {
        QTreeWidgetItem *node =
            addTreeNode(parents.first(), files::joinPath(folder, file.fileName()), file.fileName(), kFileTag);
        node->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
    }
}

void FormNotes::tvwdb_Expand(QTreeWidgetItem *node)
{
    // The loaded mark makes opening a folder cheap after the first time: closing and opening it
    // again does not touch the disk. reloadTreeFolder is the way to see changes.
    if (!node || node->data(0, kLoadedRole).toBool() || keyOf(node) == kMyComputer || isFileNode(node))
        return;
    // A desktop folder holds its files from the start; opened, it is read whole.
    const ui::WaitCursor wait;
    // ExpandFolderNode lets the window paint as it works; with updates off, the tree does not draw
    // the node while it is only partly filled.
    tvwdb->setUpdatesEnabled(false);
    // The files added by AddSubfolderNodes are dropped here, or they would appear twice after the
    // full read. takeChildren hands the nodes over to the caller, so they must be deleted.
    qDeleteAll(node->takeChildren());
    ExpandFolderNode(node);
    tvwdb->setUpdatesEnabled(true);
}

// Reads a folder's node again from the disk, keeping open what was open below it.
void FormNotes::reloadTreeFolder(const QString &folder)
{
    for (QTreeWidgetItem *node : treeNodesOf(folder)) {
        if (node == m_computerNode || isFileNode(node))
            continue;
        QStringList opened;
        // Goes down only through open folders, so one left open inside a closed folder is not
        // remembered. Paths are kept and not pointers, since the nodes themselves are about to be
        // deleted.
        const std::function<void(QTreeWidgetItem *)> collect = [&](QTreeWidgetItem *parent) {
            for (int i = 0; i < parent->childCount(); ++i)
                if (QTreeWidgetItem *child = parent->child(i); child->isExpanded()) {
                    opened << keyOf(child);
                    collect(child);
                }
        };
        collect(node);
        const QString selected = keyOf(tvwdb->currentItem());
        // Deleting the children can move the current item, and choosing it again below would do so
        // once more; blocked signals keep both from looking like a choice by the user.
        const QSignalBlocker quiet(tvwdb);
        qDeleteAll(node->takeChildren());
        // The desktop is rebuilt as LoadDriveTree built it, files first and then folders with
        // their files, so its layout does not change after a command.
        if (node == m_desktopNode) {
            AddFolderFiles(folder);
            AddSubfolderNodes(folder);
        } else {
            ExpandFolderNode(node);
        }
        node->setExpanded(true);
        // A parent's path is always shorter than its child's: "/a" with 2 characters comes before
        // "/a/b" with 4. Opening "/a" first creates the node that the search for "/a/b" then
        // finds.
        std::sort(opened.begin(), opened.end(), [](const QString &a, const QString &b) { return a.size() < b.size(); });
        for (const QString &key : opened)
            for (QTreeWidgetItem *again : treeNodesOf(key)) {
                // With the tree's signals blocked, setExpanded announces nothing, so the folder's
                // contents are read by a direct call before it is opened.
                tvwdb_Expand(again);
                again->setExpanded(true);
            }
        // The choice is restored by path. If that file or folder is no longer there, the current
        // item is left as the tree has it.
        if (!selected.isEmpty())
            if (const QList<QTreeWidgetItem *> same = treeNodesOf(selected); !same.isEmpty())
                tvwdb->setCurrentItem(same.first());
    }
}

// Enables everything first and then takes away what does not apply, so nothing is left over from
// an earlier menu. Only the desktop is greyed out here; for volumes and "My Computer" the commands
// refuse by themselves.
void FormNotes::SetTreeMenuTools()
{
    for (const char *id : {"ID_Cut", "ID_Paste", "ID_Rename", "ID_Delete"})
        enableTool(QLatin1String(id), true);
    if (tvwdb->currentItem() == m_desktopNode)
        for (const char *id : {"ID_Cut", "ID_Rename", "ID_Delete"})
            enableTool(QLatin1String(id), false);
    if (TreeClipPath.isEmpty())
        enableTool(QStringLiteral("ID_Paste"), false);
}

// Returns true when the press has been dealt with here and false when the tree should handle it as
// usual. The button is remembered because tvwdb_NodeClick ignores node choices made with the right
// one.
bool FormNotes::treeMouseDown(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        m_treeMouseButton = 2;
        const QPoint at = event->position().toPoint();
        const QPoint globalAt = event->globalPosition().toPoint();
        SetTreeMenuTools();
        // The menu's commands act on the node chosen before this press; the node under
        // the pointer is chosen once the menu has closed.
        QPointer<FormNotes> self(this);
        // exec returns only when the menu has closed, and a chosen command runs in the meantime.
        // The form may be gone by then, hence the check that follows.
        if (QMenu *menu = SSActiveToolBars1->menu(QStringLiteral("ID_Menu1")))
            menu->exec(globalAt);
        if (!self)
            return true;
        if (QTreeWidgetItem *node = tvwdb->itemAt(at))
            tvwdb->setCurrentItem(node);
        return true;
    }
    if (event->button() == Qt::LeftButton)
        m_treeMouseButton = 1;
    return false;
}

// Shows a file's text or, after a question, its contents in OLE1; for a folder it empties both and
// shows its dates and size. The path, caption, keywords and tab are then brought up to date in the
// same way for both.
void FormNotes::tvwdb_NodeClick(QTreeWidgetItem *node)
{
    if (!node || m_treeMouseButton == 2)
        return;
    const QString key = keyOf(node);
    const QString text = node->text(0);
    bool measure = false;
    lblChar->clear();
    LblDocName->clear();
    if (isFileNode(node)) {
        if (utility::opensAsText(text)) {
            OLE1->clear();
            OLE1->hide();
            // A file that cannot be read leaves the box empty and without a document; one
            // that was read can be edited, whatever the list's row allowed.
            if (loadTextDocument(key))
                for (const char *id : {"New", "EditDocuments"})
                    enableTool(QLatin1String(id), true);
            Filenam = key;
            rtfText->show();
            rtfText->raise();
            setDocumentBackground(utility::documentBackground(NotesDb ? NotesDb->sql() : QSqlDatabase(), key));
            Label4->setText(QStringLiteral("No Of Character"));
            // Counts UTF-16 units, line breaks included: "ab", a new line and "c" make 4, and an
            // emoji usually adds 2.
            lblChar->setText(QString::number(rtfText->toPlainText().size()));
        } else {
            setTextDocument(QString());
            rtfText->clear();
            rtfText->hide();
            Filenam = key;
            // The answer decides only whether the file is opened; its type, size and dates are
            // filled in below in either case.
            if (platform::services().prompts().askYesNo(
                    QStringLiteral("It is not a text file. It may take some time. Do you want to open it ?"),
                    QString(), Prompts::Icon::Question)) {
                OLE1->show();
                OLE1->showFile(key);
                OLE1->raise();
            } else {
                OLE1->hide();
                OLE1->clear();
            }
            Label4->clear();
            lblChar->clear();
        }
        const QFileInfo file(key);
        if (file.exists()) {
            lblfType->setText(platform::fileTypeName(key));
            lblSize1->setText(text::FormatFileSize(file.size()));
            TxtDate->setText(shownDateTime(files::creationTime(file)));
            TxtMdate->setText(shownDateTime(file.lastModified()));
        }
        TxtDocName->setText(text);
    } else {
        setTextDocument(QString());
        rtfText->clear();
        OLE1->clear();
        LoadDocumentKeywords(QString());
        const QFileInfo folder(key);
        if (folder.isDir()) {
            lblfType->setText(platform::fileTypeName(key));
            lblSize1->clear();
            measure = true;
            TxtDate->setText(shownDateTime(files::creationTime(folder)));
            TxtMdate->setText(shownDateTime(folder.lastModified()));
        }
        TxtDocName->setText(text);
    }
    setShownDocument(key);
    Lblpath->setText(key);
    TxtPath1->setText(key);
    lblMdocname->setText(text);
    LoadDocumentKeywords(key);
    // The handler counts tabs from 1 and currentIndex from 0, so the first tab is passed as 1.
    SSActiveTabs2_TabClick(SSActiveTabs2->currentIndex() + 1);
    // Last: the window may close while the folder is measured.
    if (measure)
        measureFolder(key, ++m_sizeGeneration);
}

// A folder's size is everything below it, summed while the window stays usable; a
// later click takes over from a count still running.
void FormNotes::measureFolder(const QString &folder, int generation)
{
    lblSize1->clear();
    // walk returns its total only when it ends, so a call that finds it running has come in while
    // it was letting events through. It cannot start a second walk; it cancels the first and tries
    // again from the event loop, as often as needed. If clicks 5, 6 and 7 come quickly, the
    // retries for 5 and 6 drop out and only 7 is measured.
    if (m_sizeWalker->isRunning()) {
        m_sizeWalker->cancel();
        QTimer::singleShot(0, this, [this, folder, generation] {
            if (generation == m_sizeGeneration)
                measureFolder(folder, generation);
        });
        return;
    }
    qint64 total = 0;
    const auto result = m_sizeWalker->walk(folder, [&total](const files::FolderVisit &visit) {
        for (const QFileInfo &f : visit.files)
            total += f.size();
    });
    // The result is tested before the member, so a walk that did not complete ends here without
    // touching the form. A partial sum is never shown as the folder's size.
    if (result == files::FolderWalker::Result::Completed && generation == m_sizeGeneration)
        lblSize1->setText(text::FormatFileSize(total));
}

// The commands of the tree's toolbar and pop-up menu.

bool FormNotes::CheckDuplicate(const QString &path, const QString &kind)
{
    if (kind == kFileTag)
        return QFileInfo(path).isFile();
    if (kind == kFolderTag)
        return QFileInfo(path).isDir();
    return false;
}

namespace {

void tell(const QString &text)
{
    platform::services().prompts().inform(text, QString(), Prompts::Icon::Information);
}

void tellFailure(const files::FileResult &result)
{
    platform::services().prompts().inform(result.error, QString(), Prompts::Icon::Exclamation);
}

// The register could not follow a file command: what became of the file, and why.
void tellNotFollowed(const QString &what, const db::Written &written)
{
    platform::services().prompts().inform(what + QStringLiteral("\n\n") + written.message(), QString(),
                                          Prompts::Icon::Exclamation);
}

// Returns true when the name was refused, after telling the user why. In a chain of tests put it
// last, so the message appears only when the name is what stands in the way.
bool refuseName(const QString &name)
{
    if (files::isAcceptableName(name))
        return false;
    platform::services().prompts().inform(
        QStringLiteral("\"%1\" cannot be a name: it may not be \".\" or \"..\", nor hold \"/\".").arg(name), QString(),
        Prompts::Icon::Exclamation);
    return true;
}

}  // namespace

void FormNotes::CreateTreeItem(int kind)
{
    if (kind != 1)
        return;
    const QString name = utility::PromptForText(QStringLiteral("Enter New Folder To Create"));
    if (name.isEmpty())
        return;
    // With a file chosen, the new folder is made beside it, in the folder that holds the file.
    QTreeWidgetItem *parent = tvwdb->currentItem();
    if (isFileNode(parent))
        parent = parent->parent();
    // "My Computer" is no folder: nothing can be made in it.
    if (!parent || parent == m_computerNode || keyOf(parent).isEmpty() || refuseName(name))
        return;
    const QString target = files::joinPath(keyOf(parent), name);
    if (CheckDuplicate(target, kFolderTag)) {
        tell(QStringLiteral("Name already exits"));
        return;
    }
    if (const auto made = files::createFolder(target); !made) {
        tellFailure(made);
        return;
    }
    reloadTreeFolder(keyOf(parent));
    // The reload replaced the nodes below the parent, so the new folder is looked up by path. Its
    // large green type marks it as just made and lasts until its parent is next read again.
    for (QTreeWidgetItem *node : treeNodesOf(target)) {
        node->setData(0, kTagRole, kFolderTag);
        QFont font = node->font(0);
        font.setPointSize(13);
        font.setBold(true);
        node->setFont(0, font);
        node->setForeground(0, QColor(0, 0x80, 0));
        tvwdb->setCurrentItem(node);
    }
}

// The order matters: open the register's transaction, move the file to the Trash, delete its rows,
// commit. A failure before the file is moved leaves both sides unchanged, while a later one is
// reported and the file stays in the Trash.
void FormNotes::DeleteTreeItem()
{
    QTreeWidgetItem *node = tvwdb->currentItem();
    if (isProtected(node))
        return;
    const QString key = keyOf(node);
    const bool file = isFileNode(node);
    // The register's rows go with the file: a register that is only read refuses first.
    if (refusedForDatabase())
        return;
    bool deleted = false;
    // The command's sound, for every answer, unless the register failed it.
    bool registerFailed = false;
    {
        const ui::WaitCursor wait;
        if (platform::services().prompts().askYesNo(
                QStringLiteral("Are you sure want to delete this ") + (file ? kFileTag : kFolderTag), QString(),
                Prompts::Icon::Information, 1)) {
            // The register's write is begun before the file goes: where another program
            // keeps the register busy past the wait, the file stays where it is.
            db::WriteTransaction write(NotesDb->sql());
            if (!write.isOpen()) {
                registerFailed = true;
                tellNotFollowed(QStringLiteral("\"%1\" was not deleted.").arg(key), write.failure());
            } else if (!QFileInfo::exists(key) && !QFileInfo(key).isSymLink()) {
                write.rollback();
                tell(QStringLiteral("\"%1\" is no longer there.").arg(key));
            } else if (const files::FileResult trashed = files::moveToTrash(
                           key, QStringLiteral("\"%1\" cannot be moved to the Trash; it is left as it was.").arg(key));
                       !trashed) {
                write.rollback();
                platform::services().prompts().inform(trashed.error, QString(), Prompts::Icon::Exclamation);
            } else {
                // Set before the register is dealt with, because the file has already left its
                // folder and the tree must be read again even if the rows stay.
                deleted = true;
                // The documents go from the register with their file, or with the folder
                // that held them.
                db::Written followed =
                    file ? utility::deleteRowsOfPath(NotesDb->sql(), key) : utility::deleteFolderRows(NotesDb->sql(), key);
                // The commit's outcome replaces that of the deletion, so a failure of either ends
                // in the same rollback and message.
                if (followed)
                    followed = write.commit();
                if (!followed) {
                    write.rollback();
                    registerFailed = true;
                    tellNotFollowed(QStringLiteral("\"%1\" is in the Trash, but the notebook still lists it.").arg(key),
                                    followed);
                }
                reloadListKeepingDocument();
            }
        }
        setTextDocument(QString());
        rtfText->clear();
        OLE1->clear();
    }
    if (deleted)
        reloadTreeFolder(QFileInfo(key).path());
    if (!registerFailed)
        ui::playActionSound(ui::ActionSound::Delete);
}

void FormNotes::RenameTreeItem()
{
    QTreeWidgetItem *node = tvwdb->currentItem();
    if (isProtected(node) || refusedForDatabase())
        return;
    const bool file = isFileNode(node);
    const QString key = keyOf(node);
    const QString oldName = QFileInfo(key).fileName();
    const QString answer = utility::PromptForText(QStringLiteral("Rename %1 %2 To ").arg(file ? kFileTag : kFolderTag,
                                                                                           node->text(0)));
    if (answer.isEmpty() || refuseName(answer))
        return;
    const QString newName = file ? utility::AddDefaultExtension(answer, oldName) : answer;
    const QString folder = QFileInfo(key).path();
    const QString target = files::joinPath(folder, newName);
    // Three refusals in one: the name is unchanged, something of the same kind has it, or
    // something else occupies the path.
    if (target == key || CheckDuplicate(target, file ? kFileTag : kFolderTag) || files::pathTaken(target)) {
        tell(QStringLiteral("Name Already Exists"));
        return;
    }
    {
        const ui::WaitCursor wait;
        // The last argument is the one PasteTreeItem fills with its replace flag; false means an
        // existing target is not to be overwritten.
        const auto moved = file ? files::moveFile(key, target, false) : files::moveFolder(key, target, false);
        if (!moved) {
            tellFailure(moved);
            return;
        }
        // The register follows the file, or the documents of the folder; where it cannot,
        // the file takes its old name back, so that the two still agree.
        if (const db::Written followed =
                file ? utility::renameRowsOfPath(NotesDb->sql(), key, target, utility::NameBeforeDot(newName))
                     : utility::moveFolderRows(NotesDb->sql(), key, target);
            !followed) {
            // The same move with its ends exchanged. Its success decides which message is true:
            // the old name is back, or the new name stays while the register still has the old
            // one.
            const auto back = file ? files::moveFile(target, key, false) : files::moveFolder(target, key, false);
            tellNotFollowed(back ? QStringLiteral("\"%1\" was not renamed.").arg(key)
                                 : QStringLiteral("\"%1\" was renamed to \"%2\", but the notebook still lists it under "
                                                  "its old name.")
                                       .arg(key, target),
                            followed);
            reloadTreeFolder(folder);
            return;
        }
        // Must be read before followMovedDocument, which is told of the new path and may change
        // m_documentPath.
        const bool shown = m_documentPath == key;
        followMovedDocument(key, target);
        if (shown) {
            lblMdocname->setText(newName);
            TxtDocName->setText(newName);
        }
        reloadTreeFolder(folder);
        // The reload deleted the old node, so the pointer taken at the start must not be used any
        // more; the renamed one is found by its new path.
        if (const QList<QTreeWidgetItem *> renamed = treeNodesOf(target); !renamed.isEmpty())
            tvwdb->setCurrentItem(renamed.first());
    }
    reloadListKeepingDocument();
}

// Only the path, kind and operation are noted. The disk is not touched until PasteTreeItem runs,
// so it is the file as it is at that moment that gets copied.
void FormNotes::CopyTreeItem()
{
    QTreeWidgetItem *node = tvwdb->currentItem();
    if (!node)
        return;
    TreeClipPath = keyOf(node);
    TreeClipKind = isFileNode(node) ? kFileTag : kFolderTag;
    TreeClipOperation = QStringLiteral("Copy");
}

void FormNotes::CutTreeItem()
{
    QTreeWidgetItem *node = tvwdb->currentItem();
    // A refused cut also forgets the earlier choice; otherwise the next paste would act on
    // something the user no longer has in mind.
    if (isProtected(node)) {
        TreeClipPath.clear();
        TreeClipKind.clear();
        return;
    }
    TreeClipPath = keyOf(node);
    TreeClipKind = isFileNode(node) ? kFileTag : kFolderTag;
    TreeClipOperation = QStringLiteral("Cut");
}

void FormNotes::PasteTreeItem()
{
    QTreeWidgetItem *target = tvwdb->currentItem();
    if (TreeClipPath.isEmpty() || !target)
        return;
    // Pasting onto a file means pasting into the folder that holds it.
    QTreeWidgetItem *destination = isFileNode(target) ? target->parent() : target;
    if (!destination || destination == m_computerNode || keyOf(destination).isEmpty())
        return;
    const QString destFolder = keyOf(destination);
    const QString source = TreeClipPath;
    // The name is kept: "/a/x.txt" pasted into "/b" becomes "/b/x.txt".
    const QString destPath = files::joinPath(destFolder, QFileInfo(source).fileName());
    const bool cut = TreeClipOperation == QLatin1String("Cut");
    const bool folder = TreeClipKind == kFolderTag;
    // A copied folder's documents stay unlisted; anything else the register follows.
    if ((cut || !folder) && refusedForDatabase())
        return;
    auto &prompts = platform::services().prompts();
    if (destPath == source) {
        tell(QStringLiteral("\"%1\" is already there.").arg(source));
        return;
    }
    // Pasting "/a" into "/a/b" would give "/a/b/a", which lies inside the source, so the move or
    // copy would be working within itself.
    if (folder && files::isInside(destPath, source)) {
        tell(QStringLiteral("A folder cannot be pasted into itself."));
        return;
    }
    bool replace = false;
    // Something of the same kind may be replaced once the user agrees. A file in the way of a
    // folder, or the reverse, is refused and never replaced.
    if (CheckDuplicate(destPath, folder ? kFolderTag : kFileTag)) {
        if (!prompts.askYesNo(folder ? QStringLiteral("Folder Exists.Do you want to overwrite ? ")
                                     : QStringLiteral("File Exists.Do you want to overwrite ? "),
                              QString(), Prompts::Icon::Information, 1))
            return;
        replace = true;
    } else if (files::pathTaken(destPath)) {
        tell(QStringLiteral("Name Already Exists"));
        return;
    }
    const ui::WaitCursor wait;
    files::FileResult done;
    if (folder)
        done = cut ? files::moveFolder(source, destPath, replace) : files::copyFolder(source, destPath, replace);
    else
        done = cut ? files::moveFile(source, destPath, replace) : files::copyFile(source, destPath, replace);
    if (!done) {
        tellFailure(done);
        // Read again even after a failure, so the tree shows whatever the folder now holds.
        reloadTreeFolder(destFolder);
        return;
    }
    // The register follows a moved file or folder; a copied file gets its row's copy.
    // Where it cannot, a moved one goes back, so that the files and the register agree.
    const db::Written followed = folder && cut   ? utility::moveFolderRows(NotesDb->sql(), source, destPath)
                                 : !folder && cut ? utility::moveRowToPath(NotesDb->sql(), source, destPath)
                                 : !folder        ? utility::copyRowToPath(NotesDb->sql(), source, destPath)
                                                  : db::Written::done();
    if (!followed) {
        // Moved back only when nothing was replaced. After a replacement the path held something
        // else before, and moving the source back would not restore that.
        const bool back = cut && !replace
                          && (folder ? files::moveFolder(destPath, source, false) : files::moveFile(destPath, source, false));
        tellNotFollowed(back   ? QStringLiteral("\"%1\" was not moved.").arg(source)
                        : cut  ? QStringLiteral("\"%1\" was moved to \"%2\", but the notebook still lists it where it "
                                                "was.")
                                    .arg(source, destPath)
                               : QStringLiteral("\"%1\" was copied to \"%2\", but the notebook does not list the copy.")
                                    .arg(source, destPath),
                        followed);
        // With the source back in place its own branch of the tree was never changed, so only the
        // destination is read again. Otherwise the file really is at its new path, and the steps
        // below run as after a success.
        if (back) {
            reloadTreeFolder(destFolder);
            return;
        }
    }
    if (cut) {
        followMovedDocument(source, destPath);
        // Only a cut changes the folder the source came from; after a copy that branch is still
        // right.
        reloadTreeFolder(QFileInfo(source).path());
    }
    reloadTreeFolder(destFolder);
    reloadListKeepingDocument();
}

// Passes each id to its command and ignores those it does not know. The commands check the chosen
// node themselves, so they do not depend on a tool having been disabled.
void FormNotes::SSActiveToolBars2_ToolClick(const QString &id)
{
    if (id == QLatin1String("ID_NewFolder")) {
        CreateTreeItem(1);
    } else if (id == QLatin1String("ID_Cut")) {
        CutTreeItem();
    } else if (id == QLatin1String("ID_Copy")) {
        CopyTreeItem();
    } else if (id == QLatin1String("ID_Paste")) {
        PasteTreeItem();
    } else if (id == QLatin1String("ID_Rename")) {
        RenameTreeItem();
    } else if (id == QLatin1String("ID_Delete")) {
        DeleteTreeItem();
    }
}

}  // namespace utility
