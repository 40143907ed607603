// Listing a folder into the file grid and the strip; the folder tree.
#include "frmPhotoViewer.h"

#include "ThumbnailView.h"
#include "browserRules.h"
#include "frmPhotoViewer_parts.h"

#include "common/files/FileOperations.h"
#include "common/photoviewer/photoModule.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "platform/Services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLocale>
#include <QScrollBar>
#include <QTreeWidget>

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
    const QStringList names = ui::FileList::matching(path, File1.pattern());
    if (names.isEmpty()) {
        // The folder is the current one all the same, so that Up goes on from it.
        File1.setPath(path);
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
    File1.setPath(path);
    watchFolder(path);
    const int n = File1.count();
    resetStrip(n);
    switchToGrid();
    QCoreApplication::processEvents();
    if (superseded())
        return;

    Grid1->setRows(1);
    Grid1->setCols(5);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(1);
    const QFontMetrics metrics(Grid1->font());
    for (int c = 0; c < 5; ++c) {
        Grid1->setColKey(c, gridKeys()[c]);
        Grid1->setTextMatrix(0, c, gridFormat()[c].trimmed());
        Grid1->setColWidth(c, ui::pixelsToTwips(metrics.horizontalAdvance(gridFormat()[c]) + 8));
    }
    QStringList paths;
    paths.reserve(n);
    Grid1->setRows(n + 1);
    const QLocale locale;
    for (int i = 0; i < n; ++i) {
        File1.setListIndex(i);
        const QString fullName = File1.filePath(i);
        const QString name = File1.fileName(i);
        paths << fullName;
        const QFileInfo info(fullName);
        qint64 size = info.size();
        Grid1->setTextMatrix(i + 1, 0, fullName);
        Grid1->setTextMatrix(i + 1, 1, name);
        Grid1->setTextMatrix(i + 1, 2, locale.toString(files::creationTime(info).date(), QStringLiteral("MMM dd-yyyy")));
        Grid1->setTextMatrix(i + 1, 3, ByteCala(size));
        Grid1->setTextMatrix(i + 1, 4, QFileInfo(name).suffix());
    }

    // The strip is named and laid out at once; the pictures of the thumbnails on screen
    // follow from the worker threads while the grid is in use.
    for (int i = 0; i < n; ++i)
        LoadThumbnail(i, paths[i], File1.fileName(i));
    {
        // A new listing shows its strip from the first thumbnail.
        const QSignalBlocker quiet(Scroll1);
        Scroll1->setRange(0, qMax(0, n - 1));
        Scroll1->setValue(0);
    }
    m_listingRuns = false;
    loadVisibleThumbnails();
}

}  // namespace photos
