// Listing a folder into the file grid and the strip; the folder tree.
#include "frmPhotoViewer.h"

#include "browserRules.h"
#include "frmPhotoViewer_parts.h"

#include "common/files/FileOperations.h"
#include "common/imaging/ThumbnailView.h"
#include "common/photoviewer/photoModule.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "platform/Services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QLocale>
#include <QScrollBar>
#include <QTreeWidget>
#include <future>

namespace photos {

namespace {

constexpr int kKeyRole = Qt::UserRole;

// The grid's header texts; the blanks in them set the column widths.
const QStringList &gridFormat()
{
    static const QStringList columns = {QString(), QStringLiteral("Name             "),
                                        QStringLiteral("Date                   "), QStringLiteral("Size       "),
                                        QStringLiteral("Extension")};
    return columns;
}

const QStringList &gridKeys()
{
    static const QStringList keys = {QStringLiteral("FullName"), QStringLiteral("FileName"), QStringLiteral("Date"),
                                     QStringLiteral("Size"), QStringLiteral("Extension")};
    return keys;
}

// Whether a folder has a sub-folder; nothing when its sub-folders cannot be counted.
std::optional<bool> hasSubFolders(const QString &folder)
{
    QDir dir(folder);
    if (!dir.exists() || !dir.isReadable())
        return std::nullopt;
    return !dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty();
}

// The grid's row of each file listed: its full name (the path the strip keeps too, so
// that both share its text), name, day of creation, size and extension. Safe on any
// thread: it reads the files only.
QList<QStringList> gridRows(const ui::FileList &files, const QStringList &paths)
{
    const QLocale locale;
    // Photos of a folder mostly share a few days: each day is written out once.
    QHash<QDate, QString> days;
    QList<QStringList> rows;
    rows.reserve(files.count());
    for (int i = 0; i < files.count(); ++i) {
        const QString &fullName = paths[i];
        const QString name = files.fileName(i);
        const QFileInfo info(fullName);
        qint64 size = info.size();
        const QDate day = files::creationTime(info).date();
        auto written = days.constFind(day);
        if (written == days.cend())
            written = days.insert(day, locale.toString(day, QStringLiteral("MMM dd-yyyy")));
        rows.append({fullName, name, *written, frmPhotoViewer::ByteCala(size), QFileInfo(name).suffix()});
    }
    return rows;
}

}  // namespace

QString frmPhotoViewer::ByteCala(qint64 &bytes)
{
    return photoviewer::FormatFileSize(bytes);
}

QString frmPhotoViewer::nodeKey(const QTreeWidgetItem *node)
{
    return node ? node->data(0, kKeyRole).toString() : QString();
}

QTreeWidgetItem *frmPhotoViewer::nodeByKey(const QString &key) const
{
    QList<QTreeWidgetItem *> pending;
    for (int i = 0; i < SSTree1->topLevelItemCount(); ++i)
        pending << SSTree1->topLevelItem(i);
    while (!pending.isEmpty()) {
        QTreeWidgetItem *node = pending.takeFirst();
        if (nodeKey(node) == key)
            return node;
        for (int i = 0; i < node->childCount(); ++i)
            pending << node->child(i);
    }
    return nullptr;
}

QTreeWidgetItem *frmPhotoViewer::addFolderNode(QTreeWidgetItem *parent, const QString &key, const QString &text)
{
    auto *node = new QTreeWidgetItem({text});
    node->setData(0, kKeyRole, key);
    node->setToolTip(0, key);
    if (parent)
        parent->addChild(node);
    else
        SSTree1->addTopLevelItem(node);
    return node;
}

void frmPhotoViewer::markExpandable(QTreeWidgetItem *node, const QString &folder)
{
    // The sign shows before any child exists; a folder whose sub-folders cannot be
    // counted keeps it, and opening it finds out.
    const auto sub = hasSubFolders(folder);
    node->setChildIndicatorPolicy(sub.value_or(true) ? QTreeWidgetItem::ShowIndicator
                                                     : QTreeWidgetItem::DontShowIndicator);
}

void frmPhotoViewer::OpenFolderPath(const QString &path)
{
    SSTree1->clear();
    if (path.isEmpty())
        return;
    QTreeWidgetItem *root = addFolderNode(nullptr, path, folderNodeText(path));
    markExpandable(root, path);
    QString listed = path;
    OpenDefault(listed);
}

void frmPhotoViewer::AddSubFolderNodes(const QString &path)
{
    QTreeWidgetItem *parent = nodeByKey(path);
    if (!parent)
        return;
    const QStringList folders = QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : folders) {
        const QString key = files::joinPath(path, name);
        markExpandable(addFolderNode(parent, key, name), key);
    }
    // A folder that turned out to have none loses its sign.
    if (folders.isEmpty())
        parent->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
}

void frmPhotoViewer::expandNode(QTreeWidgetItem *node)
{
    if (node && node->childCount() == 0)
        AddSubFolderNodes(nodeKey(node));
}

void frmPhotoViewer::OpenDefault(QString &path)
{
    path = listingPath(path, photoviewer::GetSpecialFolder(0));
    File1.setPattern(pictureMasks());
    // A folder that is missing or holds no picture leaves the listing as it was.
    if (!QFileInfo(path).isDir())
        return;
    // The folder is the current one even when it holds no picture, so that Up goes on
    // from it.
    File1.setPath(path);
    if (File1.count() == 0) {
        platform::services().prompts().inform(QStringLiteral("No Picture in selected folder"), QString(),
                                              platform::Prompts::Icon::None);
        return;
    }

    // A listing started while this one waits supersedes it: this one then stops
    // without touching the window again.
    const quint64 listing = ++m_listing;
    const QPointer<frmPhotoViewer> self(this);
    const auto superseded = [this, self, listing] { return !self || listing != m_listing; };
    m_listingRuns = true;
    watchFolder(path);
    const int n = File1.count();
    QStringList paths;
    paths.reserve(n);
    for (int i = 0; i < n; ++i)
        paths << File1.filePath(i);
    // The sizes and dates of the files are read on a thread of their own while the strip
    // is laid out and drawn.
    std::future<QList<QStringList>> rows =
        std::async(std::launch::async, [files = File1, paths] { return gridRows(files, paths); });
    // The thumbnails on the pane are laid out first, so that their pictures are made on
    // the worker threads while the grid fills.
    // A new listing shows its strip from the first thumbnail.
    Picture1->setPaths(paths);
    // The rows of the folder listed before go at once rather than be drawn again.
    Grid1->setRows(1);
    switchToGrid();
    QCoreApplication::processEvents();
    if (superseded())
        return;

    Grid1->setCols(5);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(1);
    const QFontMetrics metrics(Grid1->font());
    for (int c = 0; c < 5; ++c) {
        Grid1->setColKey(c, gridKeys()[c]);
        Grid1->setTextMatrix(0, c, gridFormat()[c].trimmed());
        Grid1->setColWidth(c, ui::pixelsToTwips(metrics.horizontalAdvance(gridFormat()[c]) + 8));
    }
    Grid1->setRows(n + 1);
    const QList<QStringList> texts = rows.get();
    for (int i = 0; i < n; ++i) {
        File1.setListIndex(i);
        Grid1->setRowTexts(i + 1, texts[i]);
    }
    // Laid out now rather than when its layout comes due, after the window has drawn
    // the filled grid once already.
    Grid1->doItemsLayout();
    m_listingRuns = false;
    if (!Picture1->picturesLoading())
        emit thumbnailsShown();
}

}  // namespace photos
