#pragma once

#include <QImage>
#include <QSize>
#include <variant>
#include <vector>

namespace imaging::reduced {

// Averages a picture's pixels in blocks of factor by factor as its rows come, so that
// only the reduced picture is held. Colours are weighted by their alpha, as premultiplied
// pixels are. Rows in order need the sums of one row of blocks; rows in any other order
// (interlaced pictures) need them for every block of the reduced picture. Pixels never
// given are transparent.
class Reducer {
public:
    // The largest factor whose reduced picture still covers the fitted size (in the
    // picture's own orientation).
    static int factorFor(const QSize &size, const QSize &fitted);
    static QSize reducedSize(const QSize &size, int factor);
    // What a reducer of this kind holds: its reduced picture and its sums.
    static double bytesHeld(const QSize &size, int factor, bool alpha, bool rowsInOrder);

    // premultiplied: the colours given are already multiplied by their alpha.
    Reducer(const QSize &size, int factor, bool alpha, bool rowsInOrder, bool premultiplied = false);
    // False where its memory could not be had.
    bool isValid() const { return !m_reduced.isNull() && m_sumsAllocated; }

    // count pixels of row y as R, G, B, A bytes, at columns x0, x0 + step, x0 + 2 step...
    void add(int y, const uchar *rgba, int count, int x0 = 0, int step = 1);
    // The reduced picture scaled smoothly to the fitted size (upright) and turned upright
    // by the orientation: RGB32, or ARGB32 with alpha. Null where memory ran out.
    QImage finish(const QSize &fitted, int orientation);

private:
    template <typename Sum>
    void addTo(std::vector<Sum> &sums, int y, const uchar *rgba, int count, int x0, int step);
    template <typename Sum>
    void emitRow(int blockRow, const Sum *sums);
    void setPixel(int x, int y, const uchar *rgba);

    QSize m_size;
    int m_factor;
    bool m_alpha;
    bool m_rowsInOrder;
    bool m_premultiplied;
    int m_channels;
    QImage m_reduced;
    // 32 bits hold a block's sums up to a factor of 257 with alpha, 4104 without.
    std::variant<std::vector<quint32>, std::vector<quint64>> m_sums;
    bool m_sumsAllocated = true;
    int m_blockRow = -1;  // the row of blocks being summed, with rows in order
};

// The picture stored with an EXIF or TIFF orientation, turned and mirrored upright.
QImage turnedUpright(QImage image, int orientation);

}  // namespace imaging::reduced
