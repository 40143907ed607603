/*
 * Shares one open descriptor among the holders and readers of a file, which is recognised by
 * device and inode rather than by name. A KeptFile joins the descriptor already kept or opens one;
 * the list holds weak references, so the last holder or reading device to go closes it.
 * openForReading picks the kept descriptor when there is one and a plain QFile otherwise, and the
 * byte, MIME type and image helpers build on it. keptMutex guards the list and its lookups, while
 * the reading itself runs outside it.
 */
#include "KeptFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>
#include <QMutex>
#include <QMutexLocker>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

// One descriptor of a kept file, shared by its holders and by the devices reading it;
// it closes with the last of them.
struct KeptDescriptor {
    KeptDescriptor(int fd, const QString &path)
        : fd(fd)
        , path(QDir::cleanPath(QFileInfo(path).absoluteFilePath()))
    {
        // The identity comes from the open descriptor, not from the path, so it stays right even
        // if the name is given to another file meanwhile.
        struct stat st {};
        ::fstat(fd, &st);
        device = st.st_dev;
        inode = st.st_ino;
    }
    // A copy would close the same descriptor number twice.
    KeptDescriptor(const KeptDescriptor &) = delete;
    KeptDescriptor &operator=(const KeptDescriptor &) = delete;
    ~KeptDescriptor() { ::close(fd); }

    const int fd;
    const QString path;  // the name it was kept under, absolute and clean
    dev_t device;
    ino_t inode;
};

namespace {

QMutex &keptMutex()
{
    static auto *mutex = new QMutex;
    return *mutex;
}

// Never destroyed: a holder may let its file go after the statics are gone.
std::vector<std::weak_ptr<KeptDescriptor>> &keptFiles()
{
    static auto *files = new std::vector<std::weak_ptr<KeptDescriptor>>;
    return *files;
}

std::optional<struct stat> statOf(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return st;
}

// The kept descriptor of the file at path, or null. The caller holds keptMutex.
std::shared_ptr<KeptDescriptor> keptAt(const QString &path)
{
    auto &files = keptFiles();
    // Entries whose descriptor has closed are cleared out here, on the next lookup. This can move
    // the elements, so keptAt must not be called while looping over keptFiles.
    std::erase_if(files, [](const std::weak_ptr<KeptDescriptor> &k) { return k.expired(); });
    if (files.empty())
        return nullptr;
    // stat follows symbolic links, so a file is found under a link or a second hard link too. A
    // new file put in place under the old name has another inode and does not match.
    const auto st = statOf(path);
    if (!st)
        return nullptr;
    for (const auto &weak : files)
        if (auto k = weak.lock(); k && k->device == st->st_dev && k->inode == st->st_ino)
            return k;
    return nullptr;
}

// Reads a kept file at its own position through pread, so that readers on several
// threads share the descriptor without sharing an offset.
class KeptFileDevice : public QIODevice {
public:
    explicit KeptFileDevice(std::shared_ptr<KeptDescriptor> kept)
        : m_kept(std::move(kept))
    {
    }
    bool isSequential() const override { return false; }
    qint64 size() const override
    {
        struct stat st {};
        return ::fstat(m_kept->fd, &st) == 0 ? qint64(st.st_size) : 0;
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        for (;;) {
            // QIODevice keeps the position, and pread leaves the descriptor's own offset alone: 4
            // bytes asked for at position 10 are bytes 10 to 13. At the end of the file it gives
            // 0.
            const ssize_t n = ::pread(m_kept->fd, data, size_t(maxSize), off_t(pos()));
            if (n >= 0)
                return n;
            // A signal that interrupts the read is no failure, so the read is tried again.
            if (errno != EINTR) {
                setErrorString(QString::fromLocal8Bit(std::strerror(errno)));
                return -1;
            }
        }
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    std::shared_ptr<KeptDescriptor> m_kept;
};

}  // namespace

KeptFile::KeptFile(const QString &path)
{
    // Held from the lookup to the push_back, so that two threads keeping the same file do not each
    // open it.
    QMutexLocker lock(&keptMutex());
    m_kept = keptAt(path);
    if (m_kept)
        return;
    // O_CLOEXEC keeps programs started from this one from inheriting the descriptor. When the open
    // fails, m_kept stays null.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    m_kept = std::make_shared<KeptDescriptor>(fd, path);
    keptFiles().push_back(m_kept);
}

KeptFile::~KeptFile()
{
    QMutexLocker lock(&keptMutex());
    // Let go explicitly while the lock is held; left to the member's own destructor, it would
    // happen after the lock was released.
    m_kept.reset();
}

bool isKeptOpen(const QString &path)
{
    QMutexLocker lock(&keptMutex());
    return keptAt(path) != nullptr;
}

QStringList keptFilesAt(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    const QString clean = QDir::cleanPath(info.absoluteFilePath());
    // The slash keeps /data/a from claiming /data/ab/x, and the root folder already ends in one.
    // An empty folder, the canonical path of something missing, holds nothing.
    const auto holds = [](const QString &folder, const QString &file) {
        return !folder.isEmpty()
               && (file == folder || file.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/')));
    };
    QStringList found;
    QMutexLocker lock(&keptMutex());
    const std::shared_ptr<KeptDescriptor> direct = keptAt(path);  // path itself, under any of its names
    for (const auto &weak : keptFiles()) {
        const auto k = weak.lock();
        if (!k)
            continue;
        // A file renamed or deleted since it was kept is no longer under its old name.
        const auto st = statOf(k->path);
        const bool stillThere = st && st->st_dev == k->device && st->st_ino == k->inode;
        // The file that path itself names counts even if it was kept under a name it no longer
        // has. Comparing canonical paths as well finds files reached through a linked folder.
        if (k == direct
            || (stillThere && (holds(clean, k->path) || holds(canonical, QFileInfo(k->path).canonicalFilePath()))))
            found << k->path;
    }
    return found;
}

std::unique_ptr<QIODevice> openForReading(const QString &path, QString *error)
{
    // The lock covers the lookup only. From then on this reference keeps the descriptor open, even
    // if each KeptFile goes while the device is still reading.
    std::shared_ptr<KeptDescriptor> kept;
    {
        QMutexLocker lock(&keptMutex());
        kept = keptAt(path);
    }
    if (kept) {
        auto device = std::make_unique<KeptFileDevice>(std::move(kept));
        device->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        return device;
    }
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly)) {
        if (error)
            *error = file->errorString();
        return nullptr;
    }
    return file;
}

QByteArray readFile(const QString &path, qint64 maxBytes, bool *ok)
{
    const std::unique_ptr<QIODevice> device = openForReading(path);
    // Tells whether the file could be opened, which sets an empty file apart from an unreadable
    // one; a later read error does not show in it.
    if (ok)
        *ok = device != nullptr;
    if (!device)
        return {};
    return maxBytes < 0 ? device->readAll() : device->read(maxBytes);
}

QMimeType mimeTypeOf(const QFileInfo &info, const QMimeDatabase &mimes)
{
    // Given a file, QMimeDatabase may open and close it by itself, so a kept one is handed over as
    // a device instead.
    if (!info.isFile() || !isKeptOpen(info.filePath()))
        return mimes.mimeTypeForFile(info);
    const std::unique_ptr<QIODevice> device = openForReading(info.filePath());
    // The file may have been let go since the check and fail to open; then its name alone decides.
    return device ? mimes.mimeTypeForFileNameAndData(info.fileName(), device.get())
                  : mimes.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
}

// The caller must hold the returned device for as long as the reader is used, since setDevice does
// not take ownership. For a file that is not kept the result is null and the reader opens it by
// name.
std::unique_ptr<QIODevice> readImageFrom(QImageReader &reader, const QString &path)
{
    if (!isKeptOpen(path)) {
        reader.setFileName(path);
        return nullptr;
    }
    std::unique_ptr<QIODevice> device = openForReading(path);
    reader.setDevice(device.get());
    return device;
}

}  // namespace platform
