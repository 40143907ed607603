#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// Pictures for showing: each decoded at the size it is shown at, reduced while it is
// decoded, a few rows at a time, so that a picture of any size holds little more than
// what is shown of it. Every window, strip and bitmap that shows a picture smaller
// than it is decodes it here; off the window's thread where the window goes on
// meanwhile. A picture is held whole only to be edited (Picture::load).
namespace imaging {

// What decoding one picture for showing may hold at once beside its file: a picture
// that would need more is refused, or shown from a smaller copy. A program that shows
// pictures so stays well within 200 MB, whatever their size or damage.
inline constexpr qint64 kMaxShowingBytes = 144LL << 20;

// What every picture being decoded for showing in the program holds together, files
// included: a folder of thumbnails decoded on every core stays within it, each decode
// waiting for its share.
inline constexpr qint64 kMaxShowingTogetherBytes = 320LL << 20;

struct ShownPicture {
    QImage image;   // fitted into the box, never enlarged; null when it cannot be shown
    QSize natural;  // the picture's own size, upright, wherever its header could be read
    QString error;  // why it cannot be shown, in words for the user
    // Shown smaller than asked for: at its own size it would hold more than a picture
    // shown may (see loadForZooming).
    bool reduced = false;
};

// A picture file fitted into a box of device pixels (a box without size: the picture
// at its own size, refused where that holds more than maxBytes). Safe on any thread.
ShownPicture loadShown(const QString &path, const QSize &box, qint64 maxBytes = kMaxShowingBytes);

// The box to decode a picture into that is then stretched into target whatever its
// proportions: the picture fitted into it still covers target both ways where their
// proportions differ up to four to one.
QSize boxForStretching(const QSize &target);

// The picture at its own size, to zoom into; where that would hold more than maxBytes,
// the largest copy that does not, with reduced set.
ShownPicture loadForZooming(const QString &path, qint64 maxBytes = kMaxShowingBytes);

// The note a picture shown from a smaller copy carries.
QString reducedCopyNote(const ShownPicture &picture);

// Pictures decoded for showing on a worker thread, one at a time: the next picture is
// decoded while the one before is on show.
class ShownPictureLoader {
public:
    // ready, when given, is called on the worker thread once a picture asked for is
    // decoded, never once the loader has gone.
    explicit ShownPictureLoader(std::function<void()> ready = {});
    // A decode still running finishes by itself; its picture is dropped.
    ~ShownPictureLoader();
    ShownPictureLoader(const ShownPictureLoader &) = delete;
    ShownPictureLoader &operator=(const ShownPictureLoader &) = delete;

    // Starts decoding a picture fitted into a box; one asked for before and not taken
    // is dropped.
    void request(const QString &path, const QSize &box);
    // The same for the picture to zoom into (loadForZooming).
    void requestForZooming(const QString &path);
    // The picture asked for once it is decoded, waiting at most waitMs for it; nothing
    // while it is still being decoded, or when none is asked for.
    std::optional<ShownPicture> take(int waitMs);

private:
    void start(std::function<ShownPicture()> load);

    struct State;
    std::shared_ptr<State> m_state;
};

}  // namespace imaging
