// The folder tree's walk, the listings of a folder and of a search, the folder counts
// and the export of the listed documents to one rich-text file.
#include "frmExpl.h"

#include "organizerGrid.h"

#include "utility/frame/utilityModule.h"

#include "common/files/FolderWalker.h"
#include "common/richtext/RtfFiles.h"
#include "common/text/PathNames.h"
#include "common/ui/EntrySession.h"
#include "common/ui/FlexGrid.h"
#include "platform/Services.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSet>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <utility>

namespace utility {

bool frmExpl::deferWhileWalking(std::function<void()> again)
{
    if (!m_walker->isRunning())
        return false;
    m_walker->cancel();
    const bool queued = bool(m_deferredWalk);
    m_deferredWalk = std::move(again);
    if (!queued)
        QTimer::singleShot(0, this, &frmExpl::runDeferredWalk);
    return true;
}

void frmExpl::runDeferredWalk()
{
    // The stopped walk ends once the events that stopped it are done.
    if (m_walker->isRunning()) {
        QTimer::singleShot(0, this, &frmExpl::runDeferredWalk);
        return;
    }
    const std::function<void()> again = std::exchange(m_deferredWalk, {});
    if (again)
        again();
}

void frmExpl::LogPath(const QString &strParent)
{
    buildTree(strParent, nullptr);
}

bool frmExpl::buildTree(const QString &strParent, utility::FolderSurvey *survey)
{
    if (strParent.isEmpty() || !QFileInfo(strParent).isDir())
        return false;
    QPointer<frmExpl> self(this);
    const QString root = QDir::cleanPath(QFileInfo(strParent).absoluteFilePath());
    clearTree();
    QString rootText = QDir(root).dirName();
    if (rootText.isEmpty() || QDir(root).isRoot())
        rootText = root;
    addNode(nullptr, root, rootText);
    const auto walked = m_walker->walk(root, [this, survey](const files::FolderVisit &visit) {
        const QString folder = visit.path.size() > 1 ? visit.path.chopped(1) : visit.path;
        QTreeWidgetItem *parent = nodeOf(folder);
        for (const QFileInfo &sub : visit.folders)
            addNode(parent, visit.path + sub.fileName(), sub.fileName());
        if (survey)
            survey->add(visit);
        lblCurrentFolder->setText(folder);
    });
    if (!self)
        return false;
    lblCurrentFolder->setText(strParent);
    tvFolder->setRootIsDecorated(m_nodes.size() > 1);
    SelectedFolderPath.clear();
    SelectedFolderName.clear();
    return walked == files::FolderWalker::Result::Completed;
}

void frmExpl::ListFolderFiles(const QString &path)
{
    if (path.isEmpty())
        return;
    listFiles(path, utility::folderFiles(path));
}

void frmExpl::listFiles(const QString &path, const QList<utility::ListedFile> &files)
{
    fillGrid(files);
    watchFolder(path);
    afterListing();
    ShowFileCount(int(files.size()));
}

void frmExpl::ListFoundFiles(const QString &folder, const QString &pattern)
{
    if (folder.isEmpty())
        return;
    watchFolder(QString());
    FileSearcher = {folder, pattern, utility::findFiles(folder, pattern)};
    ShowFileCount(int(FileSearcher.results.size()));
    FileGridSetup();
    fillGrid(FileSearcher.results);
    afterListing();
}

// One row per file, sorted by name already, so that the first row is the file that
// the preview shows.
void frmExpl::fillGrid(const QList<utility::ListedFile> &files)
{
    // Each name's sort key is worked out once, not at every comparison.
    QList<QPair<utility::SortKey, int>> order;
    order.reserve(files.size());
    for (int i = 0; i < files.size(); ++i)
        order.append({utility::genericKey(utility::listedTitle(files[i].fileName)), i});
    std::stable_sort(order.begin(), order.end(),
                     [](const auto &a, const auto &b) { return utility::genericCompare(a.first, b.first) < 0; });
    FileGrid->setRows(2);
    FileGrid->setRows(2 + int(files.size()));
    const FileColumns columns = fileColumns();
    // Files of one folder share few dates: each is written out once.
    QHash<QDate, QString> dates;
    m_facts.clear();
    m_facts.reserve(files.size());
    int row = 2;
    for (const auto &[key, index] : std::as_const(order)) {
        const utility::ListedFile &file = files[index];
        putFileRow(columns, row, key.text, utility::listedExtension(file.fileName), file.facts, file.location, dates);
        utility::keepListedRow(*FileGrid, row++, {file.facts.created, file.facts.modified, key});
    }
}

frmExpl::FileColumns frmExpl::fileColumns() const
{
    return {col(QStringLiteral("Name")),      col(QStringLiteral("Ext")),   col(QStringLiteral("Size")),
            col(QStringLiteral("cDate")),     col(QStringLiteral("mDate")), col(QStringLiteral("Attribute")),
            col(QStringLiteral("Location"))};
}

void frmExpl::putFileRow(const FileColumns &columns, int row, const QString &name, const QString &ext,
                         const utility::FileFacts &facts, const QString &location, QHash<QDate, QString> &dates)
{
    const auto dateText = [&dates](const QDateTime &when) {
        const QDate day = when.date();
        auto it = dates.constFind(day);
        if (it == dates.constEnd())
            it = dates.insert(day, utility::formatGridDate(when, utility::NationalDateFormat));
        return *it;
    };
    FileGrid->setTextMatrix(row, columns.name, name);
    FileGrid->setTextMatrix(row, columns.ext, ext);
    FileGrid->setTextMatrix(row, columns.size, text::FormatFileSize(facts.size));
    FileGrid->setTextMatrix(row, columns.created, dateText(facts.created));
    FileGrid->setTextMatrix(row, columns.modified, dateText(facts.modified));
    FileGrid->setTextMatrix(row, columns.attribute, text::GetAttributeText(facts.attributes));
    FileGrid->setTextMatrix(row, columns.location, location);
    m_facts.insert(location, facts);
}

// The first file shown that is not a hidden one is previewed; a listing of hidden
// files alone previews nothing and leaves no file current.
void frmExpl::afterListing()
{
    closeThumbnails();
    if (const int row = firstPreviewRow(); row >= 2) {
        pnlPro->show();
        selectGridRow(row);
        FilePro(cell(row, QStringLiteral("Location")));
    } else {
        if (gridHasFiles())
            FileGrid->setCurrentIndex(QModelIndex());
        pnlPro->hide();
    }
    ComboPos();
    ComboExtItem(QString());
    MarkSortTool(QStringLiteral("Name"));
    enableFileButtons();
}

// The file commands have a file to act on when the folder listed has one.
void frmExpl::enableFileButtons()
{
    for (QPushButton *b : {cmdOpen, cmdRename, cmdCut, cmdPrint, cmdDelete, cmdCopy})
        b->setEnabled(gridHasFiles());
    cmdPaste->setEnabled(!FileClipPath.isEmpty());
}

int frmExpl::firstPreviewRow() const
{
    for (int row = 2; row < FileGrid->Rows(); ++row)
        if (!FileGrid->RowHidden(row)
            && !utility::isHiddenName(QFileInfo(cell(row, QStringLiteral("Location"))).fileName()))
            return row;
    return -1;
}

void frmExpl::SaveListedDocumentsToRtf()
{
    busy(true);
    QTextDocument merged;
    QTextCursor cursor(&merged);
    const int last = FileGrid->Rows() - 1;
    for (int row = 2; row <= last; ++row) {
        if (FileGrid->RowHidden(row))
            continue;
        selectGridRow(row);
        FilePro(cell(row, QStringLiteral("Location")));
        // Only what the preview read from this row's file goes in.
        if (!m_previewReadDocument)
            continue;
        cursor.movePosition(QTextCursor::End);
        cursor.insertFragment(QTextDocumentFragment(rtfText->document()));
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral("\n"));
        cursor.insertText(QString(102, QLatin1Char('-')) + QStringLiteral("\n"));
        cursor.insertText(QStringLiteral("\n\n\n"));
    }
    auto &services = platform::services();
    const QString folder = services.paths().nativePath(QStringLiteral("C:\\OVUserFiles\\Exported Files\\rtf\\"));
    QDir().mkpath(folder);
    const auto chosen = services.prompts().saveFile(QStringLiteral("Save As"), folder,
                                                    QStringLiteral("Rich Text Format (*.rtf)"));
    busy(false);
    if (!chosen || chosen->isEmpty())
        return;
    QString target = *chosen;
    if (QFileInfo(target).suffix().isEmpty())
        target += QStringLiteral(".rtf");
    QString error;
    if (!richtext::saveRtfFile(target, merged, &error))
        services.prompts().inform(error, QString(), platform::Prompts::Icon::Exclamation);
}

// The folder listed is watched: what other programs (and the editors) change in it shows
// by itself, shortly after, as Refresh shows it. A search's results are not watched.
void frmExpl::watchFolder(const QString &folder)
{
    if (!m_watcher) {
        m_watcher = new QFileSystemWatcher(this);
        m_watchDelay = new QTimer(this);
        m_watchDelay->setSingleShot(true);
        m_watchDelay->setInterval(300);
        connect(m_watcher, &QFileSystemWatcher::directoryChanged, m_watchDelay, qOverload<>(&QTimer::start));
        connect(m_watcher, &QFileSystemWatcher::fileChanged, m_watchDelay, qOverload<>(&QTimer::start));
        connect(m_watchDelay, &QTimer::timeout, this, [this] {
            // A dialog at work on the grid (a mass rename, say) finishes first.
            if (QApplication::activeModalWidget()) {
                m_watchDelay->start();
                return;
            }
            refreshListedFolder(true);
        });
    }
    if (!m_watcher->directories().isEmpty())
        m_watcher->removePaths(m_watcher->directories());
    m_listedFolder = folder;
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        m_watcher->addPath(folder);
}

// The previewed file is watched too: an editor that writes it in place changes no
// entry of its folder.
void frmExpl::watchPreviewedFile(const QString &path)
{
    if (!m_watcher)
        return;
    if (!m_watcher->files().isEmpty())
        m_watcher->removePaths(m_watcher->files());
    if (!m_listedFolder.isEmpty() && QFileInfo(path).isFile())
        m_watcher->addPath(path);
}

// The listed folder read again: new files and folders show, gone ones go, changed
// ones show their new size and dates; the file current before stays current, and an
// open thumbnail pane shows the pictures anew. A change seen on disk keeps the
// filters chosen; Refresh clears them.
void frmExpl::refreshListedFolder(bool keepFilters)
{
    const QString folder = m_listedFolder;
    if (folder.isEmpty() || m_document->isOpen() || m_walker->isRunning()
        || OrganizerToolMode == QLatin1String("Find File") || utility::OrganizerViewMode == QLatin1String("Database"))
        return;
    if (!QFileInfo(folder).isDir()) {
        watchFolder(QString());
        return;
    }
    const QString current = gridHasFiles() ? currentLocation() : QString();
    const bool thumbnails = Picture1->isVisible();
    const QString extension = cboExt->currentText();
    const int created = cboDateRangeC->currentIndex();
    const int modified = cboDateRangeM->currentIndex();
    fillGrid(utility::folderFiles(folder));
    watchFolder(folder);
    afterListing();
    if (keepFilters) {
        if (const int i = cboExt->findText(extension); i > 0)
            cboExt->setCurrentIndex(i);
        if (modified > 0) {
            cboDateRangeM->setCurrentIndex(modified);
            cboDateRangeM_Click();
        } else if (created > 0) {
            cboDateRangeC->setCurrentIndex(created);
            cboDateRangeC_Click();
        } else if (cboExt->currentIndex() > 0) {
            cboExt_Click();
        }
    }
    if (!current.isEmpty())
        for (int row = 2; row < FileGrid->Rows(); ++row)
            if (cell(row, QStringLiteral("Location")) == current && !FileGrid->RowHidden(row)) {
                selectGridRow(row);
                FilePro(current);
                break;
            }
    if (thumbnails)
        openThumbnails(true);
    // The tree under the folder follows its sub-folders.
    if (QTreeWidgetItem *node = nodeOf(folder)) {
        const QFileInfoList folders = files::FolderWalker::listFolder(folder).folders;
        QSet<QString> there;
        for (const QFileInfo &sub : folders)
            there.insert(sub.absoluteFilePath());
        const auto forget = [this](QTreeWidgetItem *gone, const auto &self) -> void {
            m_nodes.remove(nodePath(gone));
            for (int i = 0; i < gone->childCount(); ++i)
                self(gone->child(i), self);
        };
        for (int i = node->childCount() - 1; i >= 0; --i)
            if (!there.contains(nodePath(node->child(i)))) {
                forget(node->child(i), forget);
                delete node->takeChild(i);
            }
        for (const QFileInfo &sub : folders)
            if (!nodeOf(sub.absoluteFilePath()))
                addNode(node, sub.absoluteFilePath(), sub.fileName());
        tvFolder->setRootIsDecorated(m_nodes.size() > 1);
    }
}

}  // namespace utility
