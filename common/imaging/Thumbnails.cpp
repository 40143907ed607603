#include "Thumbnails.h"

#include "ShownPicture.h"
#include "common/ui/Twips.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QPointer>
#include <QTemporaryFile>
#include <QStandardPaths>
#include <QThreadPool>
#include <QUrl>
#include <QWaitCondition>
#include <QtEndian>
#include <atomic>
#include <cstdio>

namespace imaging {

namespace {

// The picture fitted into wanted; never enlarged. One that cannot be shown within the
// budget of a picture shown is no thumbnail either.
QImage decodeFitted(const QString &path, const QSize &wanted)
{
    return loadShown(path, wanted).image;
}

// The key names of the standard.
const QString kUri = QStringLiteral("Thumb::URI");
const QString kMTime = QStringLiteral("Thumb::MTime");

QString uriOf(const QString &absolutePath)
{
    return QString::fromLatin1(QUrl::fromLocalFile(absolutePath).toEncoded());
}

QString nameOf(const QString &uri)
{
    return QString::fromLatin1(QCryptographicHash::hash(uri.toUtf8(), QCryptographicHash::Md5).toHex())
           + QStringLiteral(".png");
}

// The text chunks of a PNG file ahead of its pixels, plain or compressed. Read here:
// the image reader takes the keys of the standard ("Thumb::URI") apart at their colons.
QHash<QString, QString> pngTexts(const QByteArray &png)
{
    QHash<QString, QString> texts;
    if (!png.startsWith(QByteArrayView("\x89PNG\r\n\x1A\n", 8)))
        return texts;
    qsizetype at = 8;
    while (at + 8 <= png.size()) {
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
        const QByteArray type = png.mid(at + 4, 4);
        if (type == "IDAT" || length > quint32(png.size() - at - 12))
            break;
        const QByteArray data = png.mid(at + 8, qsizetype(length));
        const qsizetype zero = data.indexOf('\0');
        if (zero > 0) {
            const QString key = QString::fromLatin1(data.left(zero));
            if (type == "tEXt") {
                texts.insert(key, QString::fromLatin1(data.mid(zero + 1)));
            } else if (type == "zTXt" && data.size() > zero + 2 && data[zero + 1] == 0) {
                // A zlib stream; the length in front is only where unpacking starts.
                const QByteArray stream = QByteArray("\0\0\x04\0", 4) + data.mid(zero + 2);
                texts.insert(key, QString::fromLatin1(qUncompress(stream)));
            } else if (type == "iTXt" && data.size() > zero + 2 && data[zero + 1] == 0) {
                // Uncompressed: the language and translated key end in NULs.
                const qsizetype language = data.indexOf('\0', zero + 3);
                const qsizetype translated = language < 0 ? -1 : data.indexOf('\0', language + 1);
                if (translated > 0)
                    texts.insert(key, QString::fromUtf8(data.mid(translated + 1)));
            }
        }
        at += 12 + qsizetype(length);
    }
    return texts;
}

// The stored image when it stands for the file as it is now.
std::optional<QImage> readValid(const QString &file, const QString &uri, const QString &mtime)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray png = in.readAll();
    const QHash<QString, QString> texts = pngTexts(png);
    if (texts.value(kUri) != uri || texts.value(kMTime) != mtime)
        return std::nullopt;
    QImage image = QImage::fromData(png, "PNG");
    if (image.isNull())
        return std::nullopt;
    return image;
}

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// The folder, with each one missing above it, made the user's alone: the thumbnails
// tell what pictures he has, so the standard asks that no one else may look in.
bool makePrivateFolder(const QString &folder)
{
    const QFileInfo info(folder);
    if (info.isDir())
        return true;
    const QString parent = info.path();
    if (parent == folder || !makePrivateFolder(parent))
        return false;
    // Another thread storing a thumbnail may make it meanwhile.
    return QDir().mkdir(folder, kOwnerOnly) || QFileInfo(folder).isDir();
}

// Written whole or not at all, readable by this user alone, in folders of his alone.
void store(const QString &file, QImage image, const QString &uri, const QString &mtime, qint64 size)
{
    const QString folder = QFileInfo(file).path();
    if (!makePrivateFolder(folder))
        return;
    QFile::setPermissions(folder, kOwnerOnly);
    image.setText(kUri, uri);
    image.setText(kMTime, mtime);
    image.setText(QStringLiteral("Thumb::Size"), QString::number(size));
    image.setText(QStringLiteral("Software"), QStringLiteral("Olvane"));
    // Written beside its place and renamed into it, so that no reader sees half a file.
    // A cache needs no flush to the disk: a thumbnail lost in a crash is made again.
    QTemporaryFile out(folder + QStringLiteral("/XXXXXX.png.part"));
    out.setAutoRemove(false);
    if (!out.open())
        return;
    // Stored unpacked: a thumbnail is read each time it is shown, three times quicker so,
    // for some two thirds more room on the disk.
    const bool written = image.save(&out, "PNG", 100) && out.flush();
    const QString part = out.fileName();
    out.close();
    QFile::setPermissions(part, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!written || std::rename(QFile::encodeName(part).constData(), QFile::encodeName(file).constData()) != 0)
        QFile::remove(part);
}

// Thumbnails to be written to the cache wait while a batch makes thumbnails for the
// screen, so that writing them never takes a thread or a core from those; they are
// queued on the pool as the last batch ends, behind any batch started meanwhile.
struct HeldStores {
    QMutex mutex;
    int decoding = 0;  // batch tasks queued or running
    QList<std::function<void()>> held;
};

HeldStores &heldStores()
{
    static HeldStores stores;
    return stores;
}

constexpr int kAfterThumbnails = -1;  // the pool's queue order; thumbnails are made at 0

void storeLater(std::function<void()> write)
{
    HeldStores &stores = heldStores();
    {
        const QMutexLocker lock(&stores.mutex);
        if (stores.decoding > 0) {
            stores.held.append(std::move(write));
            return;
        }
    }
    thumbnailPool().start(std::move(write), kAfterThumbnails);
}

void batchTaskQueued()
{
    const QMutexLocker lock(&heldStores().mutex);
    ++heldStores().decoding;
}

void batchTaskEnded()
{
    QList<std::function<void()>> writes;
    {
        const QMutexLocker lock(&heldStores().mutex);
        if (--heldStores().decoding == 0)
            writes.swap(heldStores().held);
    }
    for (std::function<void()> &write : writes)
        thumbnailPool().start(std::move(write), kAfterThumbnails);
}

}  // namespace

QSize largestThumbnailBox()
{
    // The Large thumbnail size: 1805 by 2000 twips.
    return ui::twipsSize(1805, 2000);
}

namespace thumbnailcache {

QString folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/thumbnails");
}

QString fileFor(const QString &path, ThumbnailSize size)
{
    return folder() + (size == ThumbnailSize::Normal ? QStringLiteral("/normal/") : QStringLiteral("/large/"))
           + nameOf(uriOf(QFileInfo(path).absoluteFilePath()));
}

QString failureFileFor(const QString &path)
{
    return folder() + QStringLiteral("/fail/olvane/") + nameOf(uriOf(QFileInfo(path).absoluteFilePath()));
}

}  // namespace thumbnailcache

QImage cachedThumbnail(const QString &path, ThumbnailSize size)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return QImage();
    const QSize box{int(size), int(size)};
    // The cache's own pictures are not thumbnailed into it.
    const QString absolute = info.absoluteFilePath();
    if (absolute.startsWith(thumbnailcache::folder() + QLatin1Char('/')))
        return decodeFitted(path, box);
    const QString uri = uriOf(absolute);
    const QString mtime = QString::number(info.lastModified().toSecsSinceEpoch());
    const QString cached = thumbnailcache::fileFor(absolute, size);
    if (std::optional<QImage> kept = readValid(cached, uri, mtime))
        return *kept;
    const QString failure = thumbnailcache::failureFileFor(absolute);
    if (readValid(failure, uri, mtime))
        return QImage();
    const QImage made = decodeFitted(path, box);
    if (made.isNull()) {
        QImage nothing(1, 1, QImage::Format_ARGB32);
        nothing.fill(Qt::transparent);
        store(failure, nothing, uri, mtime, info.size());
        return QImage();
    }
    // Stored once the thumbnails being made are made: the thumbnail is shown meanwhile.
    // The desktop's programs mostly show the normal size: it is made from the large one
    // at little cost, so that they find it too.
    const QString normal = size == ThumbnailSize::Large ? thumbnailcache::fileFor(absolute, ThumbnailSize::Normal) : QString();
    storeLater([cached, normal, made, uri, mtime, bytes = info.size()] {
        store(cached, made, uri, mtime, bytes);
        if (!normal.isEmpty() && !readValid(normal, uri, mtime)) {
            const int side = int(ThumbnailSize::Normal);
            store(normal,
                  made.width() > side || made.height() > side
                      ? made.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                      : made,
                  uri, mtime, bytes);
        }
    });
    return made;
}

QThreadPool &thumbnailPool()
{
    static QMutex made;
    static QPointer<QThreadPool> pool;
    const QMutexLocker lock(&made);
    if (!pool) {
        pool = new QThreadPool;
        pool->setObjectName(QStringLiteral("thumbnails"));
        // Ended with the application, after the thumbnails still being stored are written.
        if (QCoreApplication *app = QCoreApplication::instance()) {
            pool->moveToThread(app->thread());
            pool->setParent(app);
        }
    }
    return *pool;
}

QImage loadThumbnail(const QString &path, const QSize &box)
{
    const QSize wanted = box * 2;
    const auto fits = [&wanted](ThumbnailSize size) { return wanted.width() <= int(size) && wanted.height() <= int(size); };
    // Larger boxes than the cache holds are made from the file each time.
    if (!fits(ThumbnailSize::Large))
        return decodeFitted(path, wanted);
    const QImage image = cachedThumbnail(path, fits(ThumbnailSize::Normal) ? ThumbnailSize::Normal : ThumbnailSize::Large);
    if (image.isNull() || (image.width() <= wanted.width() && image.height() <= wanted.height()))
        return image;
    return image.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// Shared with the decoding tasks, so that a task finishing after the batch has gone
// still has somewhere to put its picture.
struct ThumbnailBatch::State {
    QMutex mutex;
    QWaitCondition decoded;
    QList<std::optional<QImage>> images;
    QList<bool> handed;  // by takeReady, on the owner's thread
    bool dropped = false;  // under the mutex
    std::function<void()> ready;
    std::atomic<int> next{0};  // the next file a task takes up
};

ThumbnailBatch::ThumbnailBatch(const QStringList &paths, const QSize &box)
    : ThumbnailBatch(paths, [box](const QString &path) { return loadThumbnail(path, box); })
{
}

ThumbnailBatch::ThumbnailBatch(const QStringList &paths, const ThumbnailDecoder &decode, std::function<void()> ready)
    : m_state(std::make_shared<State>())
{
    m_state->images.resize(paths.size());
    m_state->handed.resize(paths.size());
    m_state->ready = std::move(ready);
    // One task per worker thread, each taking up the next file until none is left:
    // the threads are woken once, not once per file, and the caller, who waits for
    // the pool as they do, queues a few tasks only. What their decodes hold together is
    // bounded by the share of the pictures decoded for showing, not by their number.
    QThreadPool &pool = thumbnailPool();
    const int tasks = qMin(int(paths.size()), qMax(1, pool.maxThreadCount()));
    for (int t = 0; t < tasks; ++t) {
        batchTaskQueued();
        pool.start([state = m_state, paths, decode] {
            for (int i = state->next++; i < paths.size(); i = state->next++) {
                const bool dropped = [&state] {
                    const QMutexLocker lock(&state->mutex);
                    return state->dropped;
                }();
                const QImage image = dropped ? QImage() : decode(paths[i]);
                const QMutexLocker lock(&state->mutex);
                state->images[i] = image;
                state->decoded.wakeAll();
                // Under the lock, so that it is not called once the batch has gone.
                if (state->ready && !state->dropped)
                    state->ready();
            }
            batchTaskEnded();
        });
    }
}

ThumbnailBatch::~ThumbnailBatch()
{
    const QMutexLocker lock(&m_state->mutex);
    m_state->dropped = true;
}

int ThumbnailBatch::size() const
{
    return int(m_state->images.size());
}

std::optional<QImage> ThumbnailBatch::take(int i, int waitMs)
{
    if (i < 0 || i >= size())
        return std::nullopt;
    QMutexLocker lock(&m_state->mutex);
    const QDeadlineTimer deadline(waitMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(waitMs));
    // A look without waiting leaves the lock to the workers at once.
    while (!m_state->images[i] && waitMs != 0) {
        if (!m_state->decoded.wait(&m_state->mutex, deadline))
            break;
    }
    if (!m_state->images[i])
        return std::nullopt;
    return std::exchange(m_state->images[i], QImage());
}

bool ThumbnailBatch::takeReady(const std::function<void(int, const QImage &)> &use)
{
    bool all = true;
    for (int i = 0; i < size(); ++i) {
        if (m_state->handed[i])
            continue;
        const std::optional<QImage> image = take(i, 0);
        if (!image) {
            all = false;
            continue;
        }
        m_state->handed[i] = true;
        use(i, *image);
    }
    return all;
}

}  // namespace imaging
