#include "ShownPicture.h"

#include "Picture.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QMutex>
#include <QThreadPool>
#include <QWaitCondition>

namespace imaging {

ShownPicture loadShown(const QString &path, const QSize &box)
{
    ShownPicture shown;
    QImage image;
    {
        Picture picture;
        const Result loaded = picture.loadCovering(path, box, kMaxShowingBytes, &shown.natural);
        if (!loaded) {
            shown.error = loaded.error;
            return shown;
        }
        image = picture.toImage();
    }  // the library's copy goes before the fitted one is made
    if (image.isNull()) {
        shown.error = QStringLiteral("The picture \"%1\" cannot be shown.").arg(QFileInfo(path).fileName());
        return shown;
    }
    const bool larger = !box.isEmpty() && (image.width() > box.width() || image.height() > box.height());
    shown.image = larger ? image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation) : image;
    return shown;
}

// Shared with the decoding task, so that a task finishing after the loader has gone
// still has somewhere to put its picture.
struct ShownPictureLoader::State {
    QMutex mutex;
    QWaitCondition decoded;
    quint64 asked = 0;  // the request a result belongs to, under the mutex
    bool pending = false;
    std::optional<ShownPicture> result;
    QMutex decoding;  // one picture at a time: two would hold twice the memory
};

ShownPictureLoader::ShownPictureLoader()
    : m_state(std::make_shared<State>())
{
}

ShownPictureLoader::~ShownPictureLoader()
{
    const QMutexLocker lock(&m_state->mutex);
    ++m_state->asked;
}

void ShownPictureLoader::request(const QString &path, const QSize &box)
{
    quint64 asked = 0;
    {
        const QMutexLocker lock(&m_state->mutex);
        asked = ++m_state->asked;
        m_state->pending = true;
        m_state->result.reset();
    }
    QThreadPool::globalInstance()->start([state = m_state, path, box, asked] {
        const QMutexLocker one(&state->decoding);
        const auto current = [&state, asked] {
            const QMutexLocker lock(&state->mutex);
            return state->asked == asked;
        };
        if (!current())
            return;  // asked for another meanwhile
        ShownPicture shown = loadShown(path, box);
        const QMutexLocker lock(&state->mutex);
        if (state->asked != asked)
            return;
        state->result = std::move(shown);
        state->decoded.wakeAll();
    });
}

std::optional<ShownPicture> ShownPictureLoader::take(int waitMs)
{
    QMutexLocker lock(&m_state->mutex);
    if (!m_state->pending)
        return std::nullopt;
    const QDeadlineTimer deadline(waitMs);
    while (!m_state->result && m_state->decoded.wait(&m_state->mutex, deadline)) {
    }
    if (!m_state->result)
        return std::nullopt;
    m_state->pending = false;
    return std::exchange(m_state->result, std::nullopt);
}

}  // namespace imaging
