// The folder tree's walk, the listings of a folder and of a search, the folder counts
// and the export of the listed documents to one rich-text file.
#include "frmExpl.h"

#include "utility/frame/utilityModule.h"

#include "common/files/FolderWalker.h"
#include "common/richtext/RtfFiles.h"
#include "common/text/PathNames.h"
#include "common/ui/FlexGrid.h"
#include "platform/Services.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <utility>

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
    if (strParent.isEmpty() || !QFileInfo(strParent).isDir())
        return;
    QPointer<frmExpl> self(this);
    const QString root = QDir::cleanPath(QFileInfo(strParent).absoluteFilePath());
    clearTree();
    QString rootText = QDir(root).dirName();
    if (rootText.isEmpty() || QDir(root).isRoot())
        rootText = root;
    addNode(nullptr, root, rootText);
    m_walker->walk(root, [this](const files::FolderVisit &visit) {
        const QString folder = visit.path.size() > 1 ? visit.path.chopped(1) : visit.path;
        QTreeWidgetItem *parent = nodeOf(folder);
        for (const QFileInfo &sub : visit.folders)
            addNode(parent, visit.path + sub.fileName(), sub.fileName());
        lblCurrentFolder->setText(folder);
    });
    if (!self)
        return;
    lblCurrentFolder->setText(strParent);
    tvFolder->setRootIsDecorated(m_nodes.size() > 1);
    SelectedFolderPath.clear();
    SelectedFolderName.clear();
}

QString frmExpl::CountFolderContents(const QString &path)
{
    const auto counts = organizer::countFolderContents(*m_walker, path);
    return counts ? organizer::folderContentsText(*counts) : QString();
}

void frmExpl::ListFolderFiles(const QString &path)
{
    if (path.isEmpty())
        return;
    fillGrid(organizer::folderFiles(path));
    afterListing();
}

void frmExpl::ListFoundFiles(const QString &folder, const QString &pattern)
{
    if (folder.isEmpty())
        return;
    FileSearcher = {folder, pattern, organizer::findFiles(folder, pattern)};
    FileGridSetup();
    fillGrid(FileSearcher.results);
    afterListing();
}

// One row per file, sorted by name already, so that the first row is the file that
// the preview shows.
void frmExpl::fillGrid(const QList<organizer::ListedFile> &files)
{
    // Each name's sort key is worked out once, not at every comparison.
    QList<QPair<organizer::SortKey, int>> order;
    order.reserve(files.size());
    for (int i = 0; i < files.size(); ++i)
        order.append({organizer::genericKey(organizer::listedTitle(files[i].fileName)), i});
    std::stable_sort(order.begin(), order.end(),
                     [](const auto &a, const auto &b) { return organizer::genericCompare(a.first, b.first) < 0; });
    FileGrid->setRows(2);
    FileGrid->setRows(2 + int(files.size()));
    const int name = col(QStringLiteral("Name"));
    const int ext = col(QStringLiteral("Ext"));
    const int size = col(QStringLiteral("Size"));
    const int created = col(QStringLiteral("cDate"));
    const int modified = col(QStringLiteral("mDate"));
    const int attribute = col(QStringLiteral("Attribute"));
    const int location = col(QStringLiteral("Location"));
    // Files of one folder share few dates: each is written out once.
    QHash<QDate, QString> dates;
    const auto dateText = [&dates](const QDateTime &when) {
        const QDate day = when.date();
        auto it = dates.constFind(day);
        if (it == dates.constEnd())
            it = dates.insert(day, organizer::formatGridDate(when, utility::NationalDateFormat));
        return *it;
    };
    m_facts.clear();
    m_facts.reserve(files.size());
    int row = 2;
    for (const auto &[key, index] : std::as_const(order)) {
        const organizer::ListedFile &file = files[index];
        const organizer::FileFacts &facts = file.facts;
        FileGrid->setTextMatrix(row, name, key.text);
        FileGrid->setTextMatrix(row, ext, organizer::listedExtension(file.fileName));
        FileGrid->setTextMatrix(row, size, text::FormatFileSize(facts.size));
        FileGrid->setTextMatrix(row, created, dateText(facts.created));
        FileGrid->setTextMatrix(row, modified, dateText(facts.modified));
        FileGrid->setTextMatrix(row, attribute, text::GetAttributeText(facts.attributes));
        FileGrid->setTextMatrix(row, location, file.location);
        m_facts.insert(file.location, facts);
        ++row;
    }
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
}

int frmExpl::firstPreviewRow() const
{
    for (int row = 2; row < FileGrid->Rows(); ++row)
        if (!FileGrid->RowHidden(row)
            && !organizer::isHiddenName(QFileInfo(cell(row, QStringLiteral("Location"))).fileName()))
            return row;
    return -1;
}

void frmExpl::SaveListedDocumentsToRtf()
{
    busy(true);
    rtfWord->clear();
    QTextCursor cursor(rtfWord->document());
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
    if (!richtext::saveRtfFile(target, *rtfWord->document(), &error))
        services.prompts().inform(error, QString(), platform::Prompts::Icon::Exclamation);
}
