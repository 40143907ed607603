#pragma once

// Pictures decoded for showing, reduced while they decode: the formats whose rows can
// be read a few at a time (PNG, JPEG, GIF, TIFF) are read here with their own
// libraries, straight into a Reducer, so that a huge picture never lies whole in
// memory. Shared with the library's engine: fitting, turns and the checks on headers.
#include "common/imaging/PictureEngine.h"

#include <QByteArray>
#include <QSize>
#include <optional>

namespace imaging::reduced {

// Sizes and byte counts are worked out in doubles, so that no claimed size overflows;
// this turns one into a count, saturated far beyond any budget.
qint64 bytesOf(double bytes);
// A count of bytes no budget could allow: the needed of a refusal is left at 0.
constexpr qint64 kUnaffordable = qint64(1) << 47;

// The picture's size fitted into box, keeping its proportions, never enlarged; an
// empty box leaves it as it is.
QSize fittedSize(const QSize &natural, const QSize &box);

// Orientations as EXIF and TIFF number them, 1 (as stored) to 8. Those from 5 on
// stand on their side: the picture shows with width and height exchanged.
inline bool onItsSide(int orientation)
{
    return orientation >= 5 && orientation <= 8;
}
// The orientation an EXIF block gives (with or without the "Exif" marker of a JPEG
// segment in front); 0 where it gives none.
int exifOrientation(const QByteArray &exif);
// Where the Orientation tag's value lies in EXIF data, and whether the data is
// little-endian; nothing where it holds no such tag.
std::optional<std::pair<qsizetype, bool>> exifOrientationEntry(const QByteArray &exif);

// Whether a header claiming a picture of this size says more than the file's bytes
// could hold in the densest coding of the formats whose coders take a size on trust
// (GIF, PNG, TGA): such a file is damaged.
bool claimsMoreThanBytesHold(const char *coder, qint64 columns, qint64 rows, qint64 bytes);

// Whether every chunk of a PNG file up to IEND lies whole within its bytes. A chunk
// whose length runs past the end is damage, found before anything is allocated for it.
bool pngChunksFit(const QByteArray &data);

// What a PNG's chunks ahead of its pixels tell.
struct PngHeader {
    int bitDepth = 0;
    int colourType = 0;
    bool interlaced = false;
    bool transparency = false;  // a tRNS chunk
};
PngHeader pngHeader(const QByteArray &data);

// Whether the first picture of a TIFF is grey (or black and white).
bool tiffIsGrey(const QByteArray &data);

// What a JPEG's header tells, read without its scans.
struct JpegHeader {
    ReadOutcome outcome = ReadOutcome::NotAPicture;
    QSize stored;  // as the rows come
    int orientation = 1;
    bool grey = false;
    // A progressive or other multi-scan file's decoder holds every coefficient of the
    // picture, whatever size it decodes at; 0 for a single scan.
    qint64 coefficientBytes = 0;
};
JpegHeader jpegHeader(const QByteArray &data);

// The decoders: the picture fitted into box and upright, or why not. TooLarge when
// decoding would hold more than maxBytes beside the file's bytes, before anything
// large is allocated; natural is set wherever the header was read.
Reduced decodePng(const QByteArray &data, const QSize &box, qint64 maxBytes);
Reduced decodeJpeg(const QByteArray &data, const QSize &box, qint64 maxBytes);
Reduced decodeGif(const QByteArray &data, const QSize &box, qint64 maxBytes);
// Nothing where the TIFF's form is one libtiff reads only whole: the library's own
// decode takes it.
std::optional<Reduced> decodeTiff(const QByteArray &data, const QSize &box, qint64 maxBytes);

// How a picture is reduced and what that holds at once.
struct Plan {
    QSize natural;  // upright
    QSize fitted;   // upright
    int factor = 1;
    qint64 needed = 0;  // the decoder's own bytes, the reducer's and the result's
    bool fits = false;  // needed is within the budget
};
// The plan for a picture of the natural size (upright) whose rows come at the given
// size (a JPEG decodes scaled) and turn by orientation; decoderBytes is what its
// decoder holds beside the reducer. Rows out of order hold sums for the whole reduced
// picture: where those do not fit, a larger factor that does is taken.
Plan planReduction(const QSize &rows, const QSize &natural, int orientation, const QSize &box, bool alpha,
                   bool rowsInOrder, qint64 decoderBytes, qint64 maxBytes);
// The refusal of a plan that does not fit.
Reduced tooLarge(const Plan &plan);
// The refusal of a decoder's library that wanted more than the budget where the plan
// said it would fit.
Reduced overBudget(const Plan &plan, qint64 maxBytes);
// A decode refused, with the picture's own size where its header was read.
inline Reduced refused(ReadOutcome outcome, const QSize &natural = QSize())
{
    return {outcome, QImage(), natural, 0};
}
inline Reduced shown(QImage image, const QSize &natural)
{
    return {ReadOutcome::Ok, std::move(image), natural, 0};
}

}  // namespace imaging::reduced
