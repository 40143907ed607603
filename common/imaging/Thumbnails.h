#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

// Thumbnails of picture files, decoded at a reduced size where the format allows it
// (JPEG scales while it decodes), so that a folder of large photos fills quickly. One
// loader serves every thumbnail strip of the suite.
namespace imaging {

// The largest box a thumbnail is shown in, in pixels; pictures are kept at twice that
// so that they stay sharp on high-density screens.
QSize largestThumbnailBox();

// The picture fitted into the box, keeping its proportions; a null image when the file
// cannot be read as a picture.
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
    // Each file decoded by a strip's own rule.
    ThumbnailBatch(const QStringList &paths, const ThumbnailDecoder &decode);
    ~ThumbnailBatch();
    ThumbnailBatch(const ThumbnailBatch &) = delete;
    ThumbnailBatch &operator=(const ThumbnailBatch &) = delete;

    int size() const;
    // Thumbnail i once it is decoded, waiting at most waitMs for it (-1: as long as it
    // takes); nothing while it is still being decoded.
    std::optional<QImage> take(int i, int waitMs);

private:
    struct State;
    std::shared_ptr<State> m_state;
};

}  // namespace imaging
