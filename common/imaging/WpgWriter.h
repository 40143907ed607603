#pragma once

#include <QByteArray>
#include <QImage>

namespace imaging {

// A WordPerfect Graphics file, version 1, holding one bitmap: a start record, the
// colour map, one bitmap record (type 1, run-length coded) and the end record.
// indexed is an 8-bit indexed image whose colour table has at most 2^bitsPerPixel
// entries (the map is filled up with black to that size); bitsPerPixel is 1, 4 or 8.
// Readers take a 1-bit bitmap as black and white whatever its colour map, so two
// colours other than black and white are written at 4 bits.
// Empty when the image cannot be written so: another format, an unsupported depth,
// too many colours, or a side longer than 65,535 pixels.
QByteArray encodeWpg(const QImage &indexed, int bitsPerPixel);

// A picture of any colours as an 8-bit indexed image for such a file: its own colours
// when it has 256 or fewer, else 256 chosen by a median cut over a histogram of its
// colours, the pixels diffusing their error (Floyd-Steinberg). Transparency is laid on
// white. A null image for a null one.
QImage indexedForWpg(const QImage &image);

}  // namespace imaging
