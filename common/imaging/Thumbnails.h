#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QThreadPool;

// Thumbnails of picture files, decoded for showing (ShownPicture.h), reduced while they
// decode, so that a folder of large photos fills quickly and within its memory. One
// loader serves every thumbnail strip of the suite. Thumbnails are kept in the
// thumbnail cache that the desktop's programs share (the freedesktop Thumbnail
// Managing Standard), so that a folder seen before shows at once, here and there.
namespace imaging {

// The largest box a thumbnail is shown in, in pixels; pictures are kept at twice that
// so that they stay sharp on high-density screens.
QSize largestThumbnailBox();

// The sizes of the shared cache: the longer side at most 128 or 256 pixels.
enum class ThumbnailSize { Normal = 128, Large = 256 };

// The shared thumbnail cache: its folder (the user's cache folder's "thumbnails") and
// where the thumbnail of a file lies, named by the MD5 sum of the file's URI.
namespace thumbnailcache {
QString folder();
QString fileFor(const QString &path, ThumbnailSize size);
// Where a file that could not be made into a thumbnail is recorded, so that it is not
// tried again until it changes.
QString failureFileFor(const QString &path);
}  // namespace thumbnailcache

// The thumbnail of a picture file at a size of the shared cache: the cached one while it
// stands for the file as it is now (its Thumb::URI the file's, its Thumb::MTime the
// file's time of change), else made from the file and stored. A null image when the
// file cannot be read as a picture; that is recorded too. Safe on any thread.
QImage cachedThumbnail(const QString &path, ThumbnailSize size);

// The worker threads thumbnails are made and stored on: a pool of their own, owned by
// the application, so that the painting the global pool's threads help with never
// waits behind them.
QThreadPool &thumbnailPool();

// The picture fitted into the box, keeping its proportions; a null image when the file
// cannot be read as a picture. Boxes that a cache size holds come from the cache.
QImage loadThumbnail(const QString &path, const QSize &box = largestThumbnailBox());

// Turns one file into its thumbnail; a null image when it cannot. Called on worker
// threads, so it must touch nothing but the file.
using ThumbnailDecoder = std::function<QImage(const QString &path)>;

// Thumbnails of many files, decoded side by side on the worker threads while the
// caller goes on; each is taken in order once it is ready. Dropping the batch drops
// the decoding that has not started yet.
class ThumbnailBatch {
public:
    explicit ThumbnailBatch(const QStringList &paths, const QSize &box = largestThumbnailBox());
    // Each file decoded by a strip's own rule; ready, when given, is called on the
    // worker thread as each thumbnail is decoded, never once the batch is dropped.
    ThumbnailBatch(const QStringList &paths, const ThumbnailDecoder &decode, std::function<void()> ready = {});
    ~ThumbnailBatch();
    ThumbnailBatch(const ThumbnailBatch &) = delete;
    ThumbnailBatch &operator=(const ThumbnailBatch &) = delete;

    int size() const;
    // Thumbnail i once it is decoded, waiting at most waitMs for it (-1: as long as it
    // takes); nothing while it is still being decoded.
    std::optional<QImage> take(int i, int waitMs);
    // Hands each thumbnail decoded by now and not handed before to use, with its index,
    // without waiting; true once every one of the batch has been handed.
    bool takeReady(const std::function<void(int, const QImage &)> &use);

private:
    struct State;
    std::shared_ptr<State> m_state;
};

}  // namespace imaging
