#include "Thumbnails.h"

#include "Picture.h"
#include "common/ui/Twips.h"

#include <QDeadlineTimer>
#include <QImageReader>
#include <QMutex>
#include <QThreadPool>
#include <QWaitCondition>
#include <atomic>

namespace imaging {

QSize largestThumbnailBox()
{
    // The Large thumbnail size: 1805 by 2000 twips.
    return ui::twipsSize(1805, 2000);
}

QImage loadThumbnail(const QString &path, const QSize &box)
{
    const QSize wanted = box * 2;
    // The reduced load that still covers the box at twice its size.
    LoadSize size = LoadSize::Normal;
    QImageReader reader(path);
    QSize full = reader.size();
    // A photo taken with the camera turned is stored sideways and loads upright.
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
        full.transpose();
    if (full.isValid()) {
        const QSize fitted = full.scaled(wanted, Qt::KeepAspectRatio);
        for (const auto reduced : {LoadSize::SixtyFourth, LoadSize::Sixteenth,
                                   LoadSize::Quarter}) {
            const QSize s = reducedSize(full, reduced);
            if (s.width() >= fitted.width() && s.height() >= fitted.height()) {
                size = reduced;
                break;
            }
        }
    }
    Picture picture;
    if (!picture.load(path, size))
        return QImage();
    const QImage image = picture.toImage();
    if (image.width() <= wanted.width() && image.height() <= wanted.height())
        return image;
    return image.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// Shared with the decoding tasks, so that a task finishing after the batch has gone
// still has somewhere to put its picture.
struct ThumbnailBatch::State {
    QMutex mutex;
    QWaitCondition decoded;
    QList<std::optional<QImage>> images;
    std::atomic<bool> dropped{false};
};

ThumbnailBatch::ThumbnailBatch(const QStringList &paths, const QSize &box)
    : ThumbnailBatch(paths, [box](const QString &path) { return loadThumbnail(path, box); })
{
}

ThumbnailBatch::ThumbnailBatch(const QStringList &paths, const ThumbnailDecoder &decode)
    : m_state(std::make_shared<State>())
{
    m_state->images.resize(paths.size());
    for (int i = 0; i < paths.size(); ++i) {
        QThreadPool::globalInstance()->start([state = m_state, path = paths[i], decode, i] {
            const QImage image = state->dropped ? QImage() : decode(path);
            const QMutexLocker lock(&state->mutex);
            state->images[i] = image;
            state->decoded.wakeAll();
        });
    }
}

ThumbnailBatch::~ThumbnailBatch()
{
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
    while (!m_state->images[i]) {
        if (!m_state->decoded.wait(&m_state->mutex, deadline))
            break;
    }
    if (!m_state->images[i])
        return std::nullopt;
    return std::exchange(m_state->images[i], QImage());
}

}  // namespace imaging
