#pragma once

#include "Picture.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <memory>

// The picture library behind Picture. It lives in a back-end library of its own
// (libolvane-imaging.so beside the programs), opened the first time a picture is
// read or made, so that a program's start does not pay for its codecs.
namespace imaging {

enum class ReadOutcome { Ok, Damaged, TooLarge, NotAPicture };

// A decoded picture, held by the library in its own form.
class PictureData {
public:
    virtual ~PictureData() = default;
    virtual QSize size() const = 0;
    virtual int depth() const = 0;
    virtual bool hasAlpha() const = 0;
    virtual bool hasPalette() const = 0;
    virtual QImage toImage() const = 0;
    virtual QImage toIndexedImage() const = 0;
};
using PictureDataPtr = std::shared_ptr<const PictureData>;

// Effects the library works out itself. Their arguments are given by the functions of
// PhotoEffects.h that ask for them; a Wave with c = 1 runs along the columns.
enum class LibraryEffect { Swirl, Implode, Emboss, Blur, Gamma, Wave, Modulate, Rotate };

struct Decoded {
    ReadOutcome outcome = ReadOutcome::NotAPicture;
    PictureDataPtr picture;  // set when the outcome is Ok
    PictureMetadata metadata;
};

// What a file's header tells of a picture, read without its pixels.
struct Header {
    ReadOutcome outcome = ReadOutcome::NotAPicture;
    QSize size;  // as it shows, upright
    // Bits per pixel, as the decoded picture's depth() will say.
    int depth = 0;
    // What decoding the whole picture (LoadSize::Normal) holds at once beside the file's
    // bytes: the library's store and what the decoder keeps beside (a progressive JPEG's
    // coefficients, an interlaced PNG's rows, a TIFF's raster).
    qint64 wholeBytes = 0;
};

// A picture decoded for showing in a box.
struct Reduced {
    ReadOutcome outcome = ReadOutcome::NotAPicture;
    QImage image;   // set when the outcome is Ok: upright, RGB32, or ARGB32 with transparency
    QSize natural;  // the picture's own size, upright, wherever its header was read
    // With TooLarge: what decoding would have held at once, where that is known (0 where
    // the picture is larger than any budget could allow).
    qint64 needed = 0;
};

// Every call may come from any thread; none throws.
class PictureEngine {
public:
    virtual ~PictureEngine() = default;
    // The frame-th picture of a file's bytes, read by the named coder ("JPEG", "ICO"...)
    // and no other, at the load size, turned upright and in RGB.
    // A header that claims more pixels than the file's size can hold is damaged; TooLarge,
    // before anything large is allocated, when decoding would hold more than maxBytes
    // beside the file's bytes.
    virtual Decoded decode(const QByteArray &data, const char *coder, unsigned frame, LoadSize size,
                           qint64 maxBytes) = 0;
    // The frame-th picture of a file's bytes fitted into box (keeping its proportions,
    // never enlarged; an empty box: at its own size), upright. Reduced while it decodes,
    // a few rows at a time, wherever the format allows, so that decoding holds the
    // reduced picture and the decoder's own rows and tables, not the whole picture.
    // TooLarge, before anything large is allocated, when what it would hold beside the
    // file's bytes comes to more than maxBytes.
    virtual Reduced decodeReduced(const QByteArray &data, const char *coder, unsigned frame, const QSize &box,
                                  qint64 maxBytes) = 0;
    // The header of the frame-th picture of a file's bytes, read by the named coder.
    virtual Header header(const QByteArray &data, const char *coder, unsigned frame) = 0;
    virtual PictureDataPtr fromImage(const QImage &image) = 0;
    // Null when the picture cannot be converted.
    virtual PictureDataPtr convertedToDepth(const PictureData &picture, int bitsPerPixel) = 0;
    // The metadata of a file's bytes, read by the named coder without its pixels.
    virtual PictureMetadata metadata(const QByteArray &data, const char *coder) = 0;
    // Writes the picture in a save type other than WPG into an open file, with the
    // metadata where the type holds it; false on failure.
    virtual bool write(const PictureData &picture, SaveType type, const PictureMetadata &metadata, int fd) = 0;
    // The picture with the effect, in ARGB32; null when it could not be applied.
    virtual QImage effect(const QImage &image, LibraryEffect effect, double a, double b, double c) = 0;
};

// The library's one export: extern "C" PictureEngine *olvane_picture_engine().
inline constexpr const char *kPictureEngineLibrary = "olvane-imaging";
inline constexpr const char *kPictureEngineFunction = "olvane_picture_engine";

}  // namespace imaging
