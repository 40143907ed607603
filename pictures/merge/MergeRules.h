#pragma once

#include <QImage>
#include <QRgb>

// Merging a second picture into a first one, without a window. The result always has
// the first picture's size.
//
// How the second picture is laid on the first (the size mode):
//
//   0  Crop          at its own size, at the top left
//   1  Resize Area   scaled to fit inside the first, keeping its proportions, centred
//   2  Resize Image  stretched to the first's size
//   3  Tile Image    repeated from the top left
//
// Where the second picture does not reach, the first stays as it is. Where it lies,
// each colour channel of the first picture's pixel a and the second's pixel b, with
// the weights w1 and w2 (0 to 100), becomes (rounded to the nearest whole number,
// halves up):
//
//   0  Normal       (a·w1 + b·w2) / (w1 + w2), the mix by the weights; a when both are 0
//   1  If Darker    the darker pixel of the two by brightness (qGray); a on a tie
//   2  If Lighter   the lighter pixel of the two; a on a tie
//   3  Additive     a + b·w2/100, at most 255
//   4  Subtractive  a − b·w2/100, at least 0
//   5  Superimpose  a·(1 − s) + b·s with the share s = w2/100
//   6 to 13         Superimpose with the share s = w2/100 · r, where r runs across the
//                   picture: with n pixels in the direction and the pixel at i (0 to
//                   n − 1), d = max(n − 1, 1):
//                     6  Left to Right       r = x / d
//                     7  Right to Left       r = (d − x) / d
//                     8  Vert. To Cent.      r = (d − |2y − d|) / d: 0 at the top and bottom rows, 1 in the middle
//                     9  Vert. From Cent.    r = |2y − d| / d: 1 at the top and bottom rows, 0 in the middle
//                     10 Top To Bottom       r = y / d
//                     11 Bottom To Top       r = (d − y) / d
//                     12 Horiz to Cent.      r = (d − |2x − d|) / d over the columns
//                     13 Horiz from Cent.    r = |2x − d| / d over the columns
//
// With transparency on, second pixels of the transparent colour leave the first pixel
// as it is. Transparency is not kept: the result is opaque.
namespace pictures {

enum class MergeSize { Crop = 0, ResizeArea = 1, ResizeImage = 2, TileImage = 3 };

enum class MergeStyle {
    Normal = 0,
    IfDarker = 1,
    IfLighter = 2,
    Additive = 3,
    Subtractive = 4,
    Superimpose = 5,
    SuperLR = 6,
    SuperRL = 7,
    SuperVTC = 8,
    SuperVFC = 9,
    SuperTB = 10,
    SuperBT = 11,
    SuperHTC = 12,
    SuperHFC = 13,
};

struct MergeSettings {
    MergeSize size = MergeSize::ResizeImage;
    MergeStyle style = MergeStyle::Superimpose;
    bool transparent = false;
    QRgb transparentColor = qRgb(255, 0, 0);
    int weight1 = 50;  // 0 to 100
    int weight2 = 50;
};

// The second picture merged into the first; null when either picture is null.
QImage mergePictures(const QImage &first, const QImage &second, const MergeSettings &settings);

}  // namespace pictures
