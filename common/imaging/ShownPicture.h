#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>

// Whole pictures for showing: each decoded at the size it is shown at, as far as its
// format allows (a JPEG reduces while it decodes; the others are decoded whole and then
// reduced), and off the window's thread where the window goes on meanwhile. One loader
// serves every program that shows whole pictures one after another.
namespace imaging {

// What decoding a picture for showing may hold at once (its file, its pixels decoded,
// their reduced copy, what the decoder keeps beside): a picture that needs more is not
// shown. A program that shows pictures so stays well within 200 MB, whatever their size.
inline constexpr qint64 kMaxShowingBytes = 144LL << 20;

struct ShownPicture {
    QImage image;   // fitted into the box, never enlarged; null when it cannot be shown
    QSize natural;  // the picture's own size, upright
    QString error;  // why it cannot be shown, in words for the user
};

// A picture file fitted into a box of device pixels (a box without size: the picture
// at its own size). Safe on any thread.
ShownPicture loadShown(const QString &path, const QSize &box);

// Pictures decoded for showing on a worker thread, one at a time: the next picture is
// decoded while the one before is on show.
class ShownPictureLoader {
public:
    ShownPictureLoader();
    // A decode still running finishes by itself; its picture is dropped.
    ~ShownPictureLoader();
    ShownPictureLoader(const ShownPictureLoader &) = delete;
    ShownPictureLoader &operator=(const ShownPictureLoader &) = delete;

    // Starts decoding a picture; one asked for before and not taken is dropped.
    void request(const QString &path, const QSize &box);
    // The picture asked for once it is decoded, waiting at most waitMs for it; nothing
    // while it is still being decoded, or when none is asked for.
    std::optional<ShownPicture> take(int waitMs);

private:
    struct State;
    std::shared_ptr<State> m_state;
};

}  // namespace imaging
