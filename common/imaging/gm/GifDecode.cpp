// The first frame of a GIF decoded a row at a time by giflib into the reducer, laid on
// the file's logical screen (transparent where it does not reach). An interlaced frame
// brings its rows in four passes.
#include "ReducedDecode.h"
#include "Reducer.h"

#include <gif_lib.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace imaging::reduced {

namespace {

struct Source {
    const QByteArray &data;
    qsizetype at = 0;
};

int readFromMemory(GifFileType *gif, GifByteType *out, int length)
{
    auto *source = static_cast<Source *>(gif->UserData);
    const qsizetype left = source->data.size() - source->at;
    // A file whose last pixels are all there but whose block terminator is cut off
    // shows, as the library's decode shows it: the one byte asked past the end is
    // that terminator. A frame cut short still misses data, which giflib reports.
    if (left <= 0 && length == 1) {
        *out = 0;
        return 1;
    }
    const int n = int(qMin<qsizetype>(length, qMax<qsizetype>(left, 0)));
    std::memcpy(out, source->data.constData() + source->at, size_t(n));
    source->at += n;
    return n;
}

struct GifCloser {
    void operator()(GifFileType *gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// The transparent colour a graphic control block gives (-1 for none), read through the
// extensions up to the first frame; false when the records are damaged or there is no
// frame.
bool readUpToFirstFrame(GifFileType *gif, int &transparent)
{
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR)
            return false;
        if (type == IMAGE_DESC_RECORD_TYPE)
            return DGifGetImageDesc(gif) == GIF_OK;
        if (type != EXTENSION_RECORD_TYPE)
            return false;
        int code = 0;
        GifByteType *block = nullptr;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
            return false;
        if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4)
            transparent = (block[1] & 1) ? block[4] : -1;
        while (block)
            if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
                return false;
    }
}

// The rows of a frame in the order they come: in four passes where it is interlaced.
std::vector<int> rowOrder(int height, bool interlaced)
{
    std::vector<int> rows;
    rows.reserve(size_t(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y)
            rows.push_back(y);
        return rows;
    }
    for (const auto &[first, step] : {std::pair{0, 8}, std::pair{4, 8}, std::pair{2, 4}, std::pair{1, 2}})
        for (int y = first; y < height; y += step)
            rows.push_back(y);
    return rows;
}

}  // namespace

Reduced decodeGif(const QByteArray &data, const QSize &box, qint64 maxBytes)
{
    Source source{data};
    int error = 0;
    const std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&source, readFromMemory, &error));
    if (!gif)
        return refused(error == D_GIF_ERR_NOT_GIF_FILE ? ReadOutcome::NotAPicture : ReadOutcome::Damaged);
    int transparent = -1;
    if (!readUpToFirstFrame(gif.get(), transparent))
        return refused(ReadOutcome::Damaged);
    const GifImageDesc frame = gif->Image;
    if (frame.Width <= 0 || frame.Height <= 0 || frame.Left < 0 || frame.Top < 0)
        return refused(ReadOutcome::Damaged);
    // A frame reaching past the screen widens it rather than losing its pixels.
    const QSize screen(qMax(gif->SWidth, frame.Left + frame.Width), qMax(gif->SHeight, frame.Top + frame.Height));
    if (claimsMoreThanBytesHold("GIF", frame.Width, frame.Height, data.size()))
        return refused(ReadOutcome::Damaged, screen);

    std::array<uchar, 256 * 4> colours{};
    const ColorMapObject *map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    const int count = map ? qMin(map->ColorCount, 256) : 256;
    const bool transparency = transparent >= 0 && transparent < count;
    for (int i = 0; i < count; ++i) {
        // Without a colour table the indexes are greys.
        const GifColorType c = map ? map->Colors[i] : GifColorType{GifByteType(i), GifByteType(i), GifByteType(i)};
        uchar *entry = &colours[size_t(i) * 4];
        entry[0] = c.Red;
        entry[1] = c.Green;
        entry[2] = c.Blue;
        entry[3] = transparency && i == transparent ? 0 : 255;
    }
    const bool covered = frame.Left == 0 && frame.Top == 0 && frame.Width == screen.width()
                         && frame.Height == screen.height();
    const bool alpha = transparency || !covered;

    // giflib's code tables, our row of indexes and its RGBA.
    const qint64 decoderBytes = qint64(frame.Width) * 5 + (64 << 10);
    const Plan plan = planReduction(screen, screen, 1, box, alpha, !frame.Interlace, decoderBytes, maxBytes);
    if (!plan.fits)
        return tooLarge(plan);
    Reducer reducer(screen, plan.factor, alpha, !frame.Interlace);
    std::vector<GifPixelType> indexes(size_t(frame.Width));
    std::vector<uchar> row(size_t(frame.Width) * 4);
    if (!reducer.isValid())
        return tooLarge(plan);
    for (const int y : rowOrder(frame.Height, frame.Interlace)) {
        if (DGifGetLine(gif.get(), indexes.data(), frame.Width) == GIF_ERROR)
            return refused(ReadOutcome::Damaged, screen);
        for (int x = 0; x < frame.Width; ++x) {
            // An index past the colour table is damage to the library's decode too.
            if (indexes[size_t(x)] >= count)
                return refused(ReadOutcome::Damaged, screen);
            std::memcpy(&row[size_t(x) * 4], &colours[size_t(indexes[size_t(x)]) * 4], 4);
        }
        reducer.add(frame.Top + y, row.data(), frame.Width, frame.Left);
    }
    QImage image = reducer.finish(plan.fitted, 1);
    if (image.isNull())
        return tooLarge(plan);
    return shown(std::move(image), screen);
}

}  // namespace imaging::reduced
