#include "FolderWalker.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QQueue>
#include <QSet>

namespace files {

namespace {

struct Pending {
    QString path;  // with its trailing '/'
    int depth = 0;
};

QString withSeparator(const QString &path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

}  // namespace

FolderWalker::FolderWalker(QObject *parent)
    : QObject(parent)
{
}

FolderListing FolderWalker::listFolder(const QString &path)
{
    FolderListing listing;
    const QFileInfo folder(path);
    if (path.isEmpty() || !folder.isDir() || !folder.isReadable() || !folder.isExecutable())
        return listing;
    // Named in one order whatever the file system's own, as the user reads a listing.
    const QDir dir(path);
    const QDir::SortFlags order = QDir::Name | QDir::IgnoreCase;
    // One read of the folder, parted in two: a large folder costs one listing, not two.
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, order);
    for (const QFileInfo &entry : entries)
        (entry.isDir() ? listing.folders : listing.files).append(entry);
    // A folder removed while it was being read lists nothing.
    listing.readable = dir.exists();
    return listing;
}

FolderWalker::Result FolderWalker::walk(const QString &startFolder, const Visitor &visit)
{
    if (m_running)
        return Result::Refused;
    m_folders = 0;
    m_files = 0;
    if (startFolder.trimmed().isEmpty() || !QFileInfo(startFolder).isDir())
        return Result::NoFolder;

    m_running = true;
    m_cancelled = false;
    QPointer<FolderWalker> self(this);

    QSet<QString> entered;  // canonical paths, so that links cannot lead round in a circle
    QQueue<Pending> queue;
    const QString start = withSeparator(QDir::cleanPath(QFileInfo(startFolder).absoluteFilePath()));
    entered.insert(QFileInfo(start).canonicalFilePath());
    queue.enqueue({start, 0});

    while (!queue.isEmpty()) {
        const Pending current = queue.dequeue();
        FolderListing listing = listFolder(current.path);

        FolderVisit v;
        v.path = current.path;
        v.info = QFileInfo(current.path.size() > 1 ? current.path.chopped(1) : current.path);
        v.depth = current.depth;
        v.readable = listing.readable;
        v.files = std::move(listing.files);
        for (const QFileInfo &sub : std::as_const(listing.folders)) {
            const QString canonical = sub.canonicalFilePath();
            if (canonical.isEmpty() || entered.contains(canonical))
                continue;
            entered.insert(canonical);
            v.folders << sub;
            queue.enqueue({current.path + sub.fileName() + QLatin1Char('/'), current.depth + 1});
        }

        ++m_folders;
        m_files += v.files.size();
        if (visit)
            visit(v);
        // The window that owns the walker may be closed and deleted by what runs here.
        if (!self)
            return Result::Cancelled;
        emit progress(m_folders, m_files, v.path);
        if (self && QCoreApplication::instance())
            QCoreApplication::processEvents();
        if (!self)
            return Result::Cancelled;
        if (m_cancelled) {
            m_running = false;
            return Result::Cancelled;
        }
    }
    m_running = false;
    return Result::Completed;
}

void FolderWalker::cancel()
{
    if (m_running)
        m_cancelled = true;
}

}  // namespace files
