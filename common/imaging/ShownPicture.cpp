#include "ShownPicture.h"

#include "PictureFiles.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QMutex>
#include <QThreadPool>
#include <QWaitCondition>
#include <cmath>

namespace imaging {

namespace {

// What the pictures being decoded for showing hold together. A decode waits until its
// share is free; one that needs more than all of it goes alone.
class ShowingShare {
public:
    void take(qint64 bytes)
    {
        QMutexLocker lock(&m_mutex);
        while (m_used > 0 && m_used + bytes > kMaxShowingTogetherBytes)
            m_freed.wait(&m_mutex);
        m_used += bytes;
    }

    void give(qint64 bytes)
    {
        const QMutexLocker lock(&m_mutex);
        m_used -= bytes;
        m_freed.wakeAll();
    }

private:
    QMutex m_mutex;
    QWaitCondition m_freed;
    qint64 m_used = 0;
};

ShowingShare &showingShare()
{
    static ShowingShare share;
    return share;
}

// A decode's share, given back when it ends.
class Share {
public:
    explicit Share(qint64 bytes)
        : m_bytes(bytes)
    {
        showingShare().take(m_bytes);
    }
    ~Share() { showingShare().give(m_bytes); }
    Share(const Share &) = delete;
    Share &operator=(const Share &) = delete;

private:
    const qint64 m_bytes;
};

// What a first try at a decode may hold: enough for nearly every picture shown in the
// box (the decoder's rows and tables, the reduced picture and its fitted copy), so that
// only the rare one that needs more waits for a larger share.
qint64 firstTryBytes(const QSize &box, qint64 maxBytes)
{
    const qint64 boxBytes = box.isEmpty() ? 0 : qint64(box.width()) * box.height() * 4 * 6;
    return qMin(maxBytes, (16LL << 20) + boxBytes);
}

struct Outcome {
    ShownPicture shown;
    ReadOutcome outcome = ReadOutcome::NotAPicture;
};

Outcome decodeShown(const QString &path, const QSize &box, qint64 maxBytes)
{
    Outcome result;
    const qint64 fileBytes = qMin(QFileInfo(path).size(), maxBytes);
    qint64 allowance = firstTryBytes(box, maxBytes);
    for (bool firstTry : {true, false}) {
        // The file's bytes are held with the decode's share: a decode that waits for a
        // larger share holds nothing meanwhile, so that no two wait for each other.
        const Share share(fileBytes + allowance);
        const auto read = readPictureFile(path, maxBytes);
        if (const Result *failed = std::get_if<Result>(&read)) {
            result.shown.error = failed->error;
            result.outcome = QFileInfo(path).size() > maxBytes ? ReadOutcome::TooLarge : ReadOutcome::NotAPicture;
            return result;
        }
        const PictureFile &picture = std::get<PictureFile>(read);
        Reduced reduced = engine()->decodeReduced(picture.data, picture.decoding.coder, picture.decoding.frame, box,
                                                  allowance);
        if (firstTry && reduced.outcome == ReadOutcome::TooLarge && reduced.needed > allowance
            && reduced.needed <= maxBytes) {
            allowance = reduced.needed;
            continue;
        }
        result.outcome = reduced.outcome;
        result.shown.natural = reduced.natural;
        if (reduced.outcome == ReadOutcome::Ok && !reduced.image.isNull())
            result.shown.image = std::move(reduced.image);
        else if (reduced.outcome == ReadOutcome::TooLarge && reduced.natural.isValid())
            result.shown.error = tooLargeToShow(path, reduced.natural).error;
        else
            result.shown.error =
                readFailure(reduced.outcome == ReadOutcome::Ok ? ReadOutcome::NotAPicture : reduced.outcome, path).error;
        break;
    }
    return result;
}

}  // namespace

ShownPicture loadShown(const QString &path, const QSize &box, qint64 maxBytes)
{
    return decodeShown(path, box, maxBytes).shown;
}

ShownPicture loadForZooming(const QString &path, qint64 maxBytes)
{
    Outcome whole = decodeShown(path, QSize(), maxBytes);
    const QSize natural = whole.shown.natural;
    if (whole.outcome != ReadOutcome::TooLarge || natural.isEmpty())
        return std::move(whole.shown);
    // The largest copy that may be held: its pixels a tenth of the budget, for the
    // decoder's rows, the reduced picture's sums and the copies made on the way; smaller
    // where even that cannot be had.
    double scale = std::sqrt(double(maxBytes) / 4 / 10 / (double(natural.width()) * natural.height()));
    for (int tries = 0; tries < 3 && scale < 1; ++tries, scale /= 2) {
        const QSize box(qMax(1, int(natural.width() * scale)), qMax(1, int(natural.height() * scale)));
        Outcome copy = decodeShown(path, box, maxBytes);
        if (copy.outcome != ReadOutcome::TooLarge) {
            copy.shown.reduced = !copy.shown.image.isNull();
            return std::move(copy.shown);
        }
    }
    return std::move(whole.shown);
}

QSize boxForStretching(const QSize &target)
{
    const int side = 4 * qMax(target.width(), target.height());
    return QSize(side, side);
}

QString reducedCopyNote(const ShownPicture &picture)
{
    return QStringLiteral("Shown from a copy of %1 by %2 pixels: at its own size (%3 by %4) the picture is too "
                          "large to zoom into.")
        .arg(picture.image.width())
        .arg(picture.image.height())
        .arg(picture.natural.width())
        .arg(picture.natural.height());
}

// Shared with the decoding task, so that a task finishing after the loader has gone
// still has somewhere to put its picture.
struct ShownPictureLoader::State {
    QMutex mutex;
    QWaitCondition decoded;
    quint64 asked = 0;  // the request a result belongs to, under the mutex
    bool pending = false;
    std::optional<ShownPicture> result;
    std::function<void()> ready;
    QMutex decoding;  // one picture at a time: two would hold twice the memory
};

ShownPictureLoader::ShownPictureLoader(std::function<void()> ready)
    : m_state(std::make_shared<State>())
{
    m_state->ready = std::move(ready);
}

ShownPictureLoader::~ShownPictureLoader()
{
    const QMutexLocker lock(&m_state->mutex);
    ++m_state->asked;
    m_state->ready = nullptr;
}

void ShownPictureLoader::request(const QString &path, const QSize &box)
{
    start([path, box] { return loadShown(path, box); });
}

void ShownPictureLoader::requestForZooming(const QString &path)
{
    start([path] { return loadForZooming(path); });
}

void ShownPictureLoader::start(std::function<ShownPicture()> load)
{
    quint64 asked = 0;
    {
        const QMutexLocker lock(&m_state->mutex);
        asked = ++m_state->asked;
        m_state->pending = true;
        m_state->result.reset();
    }
    QThreadPool::globalInstance()->start([state = m_state, load = std::move(load), asked] {
        const QMutexLocker one(&state->decoding);
        const auto current = [&state, asked] {
            const QMutexLocker lock(&state->mutex);
            return state->asked == asked;
        };
        if (!current())
            return;  // asked for another meanwhile
        ShownPicture shown = load();
        const QMutexLocker lock(&state->mutex);
        if (state->asked != asked)
            return;
        state->result = std::move(shown);
        state->decoded.wakeAll();
        // Under the lock, so that it is not called once the loader has gone.
        if (state->ready)
            state->ready();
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
