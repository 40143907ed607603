// PNG rows decoded one at a time by libpng into the reducer; an interlaced picture's
// seven passes come raw, each pass pixel put in its place.
#include "ReducedDecode.h"
#include "Reducer.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace imaging::reduced {

namespace {

struct Source {
    const QByteArray &data;
    qsizetype at = 8;
};

void readFromMemory(png_structp png, png_bytep out, size_t length)
{
    auto *source = static_cast<Source *>(png_get_io_ptr(png));
    if (qsizetype(length) > source->data.size() - source->at)
        png_error(png, "the file ends early");
    std::memcpy(out, source->data.constData() + source->at, length);
    source->at += qsizetype(length);
}

[[noreturn]] void failed(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void ignored(png_structp, png_const_charp) {}

class PngReader {
public:
    PngReader()
        : m_png(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failed, ignored))
        , m_info(m_png ? png_create_info_struct(m_png) : nullptr)
    {
    }
    ~PngReader() { png_destroy_read_struct(&m_png, m_info ? &m_info : nullptr, nullptr); }
    PngReader(const PngReader &) = delete;
    PngReader &operator=(const PngReader &) = delete;

    png_structp png() const { return m_png; }
    png_infop info() const { return m_info; }

    // Runs libpng's calls, false when one of them failed. What runs holds nothing that
    // needs destroying: a failure jumps straight back here.
    template <typename Work>
    bool survives(Work &&work)
    {
        if (setjmp(png_jmpbuf(m_png)))
            return false;
        work();
        return true;
    }

private:
    png_structp m_png;
    png_infop m_info;
};

// Where each pass's pixels lie: its rows and columns, and how far apart.
struct Pass {
    png_uint_32 rows = 0;
    png_uint_32 columns = 0;
    int firstColumn = 0;
    int columnStep = 1;
    int passNumber = -1;  // -1 for the rows of a picture without passes
    int row(png_uint_32 r) const { return passNumber < 0 ? int(r) : int(PNG_ROW_FROM_PASS_ROW(r, passNumber)); }
};

std::vector<Pass> passesOf(png_uint_32 width, png_uint_32 height, bool interlaced)
{
    if (!interlaced)
        return {Pass{height, width, 0, 1, -1}};
    std::vector<Pass> passes;
    for (int pass = 0; pass < 7; ++pass) {
        // libpng leaves out the passes a small picture has no pixels in.
        const Pass p{PNG_PASS_ROWS(height, pass), PNG_PASS_COLS(width, pass), int(PNG_PASS_START_COL(pass)),
                     1 << PNG_PASS_COL_SHIFT(pass), pass};
        if (p.rows > 0 && p.columns > 0)
            passes.push_back(p);
    }
    return passes;
}

}  // namespace

Reduced decodePng(const QByteArray &data, const QSize &box, qint64 maxBytes)
{
    if (data.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(data.constData()), 0, 8) != 0)
        return {};
    if (!pngChunksFit(data))
        return refused(ReadOutcome::Damaged);
    PngReader reader;
    png_structp png = reader.png();
    png_infop info = reader.info();
    if (!png || !info)
        return refused(ReadOutcome::TooLarge);
    Source source{data};
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colourType = 0;
    int interlace = 0;
    bool alpha = false;
    const bool headerRead = reader.survives([&] {
        png_set_read_fn(png, &source, readFromMemory);
        png_set_sig_bytes(png, 8);
        png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
        // Showing needs no text, profile or other chunk beside the pixels' own; none
        // is read into memory, and no chunk may ask for more than the file holds.
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
        png_set_chunk_malloc_max(png, png_alloc_size_t(data.size()));
        // The library's own decode shows pictures whose data fails its check.
        png_set_crc_action(png, PNG_CRC_WARN_USE, PNG_CRC_WARN_DISCARD);
        png_read_info(png, info);
        png_get_IHDR(png, info, &width, &height, &bitDepth, &colourType, &interlace, nullptr, nullptr);
        alpha = (colourType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
        // Every pixel as R, G, B, A bytes; gamma left alone, as the library's decode does.
        png_set_expand(png);
        png_set_scale_16(png);
        png_set_gray_to_rgb(png);
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
        png_read_update_info(png, info);
    });
    if (!headerRead)
        return refused(ReadOutcome::Damaged);
    const QSize size{int(width), int(height)};
    if (claimsMoreThanBytesHold("PNG", width, height, data.size()))
        return refused(ReadOutcome::Damaged, size);

    const bool interlaced = interlace != PNG_INTERLACE_NONE;
    // libpng's row and the one before it, at up to 8 bytes a pixel before its
    // transformations, our RGBA row, and inflate's window and tables.
    const qint64 decoderBytes = qint64(width) * (2 * 8 + 4) + (256 << 10);
    const Plan plan = planReduction(size, size, 1, box, alpha, !interlaced, decoderBytes, maxBytes);
    if (!plan.fits)
        return tooLarge(plan);
    Reducer reducer(size, plan.factor, alpha, !interlaced);
    std::vector<png_byte> row(size_t{width} * 4);
    if (!reducer.isValid())
        return tooLarge(plan);
    const std::vector<Pass> passes = passesOf(width, height, interlaced);
    const bool decoded = reader.survives([&] {
        for (const Pass &pass : passes)
            for (png_uint_32 r = 0; r < pass.rows; ++r) {
                png_read_row(png, row.data(), nullptr);
                reducer.add(pass.row(r), row.data(), int(pass.columns), pass.firstColumn, pass.columnStep);
            }
        // A file cut after its last pixels still lacks its end.
        png_read_end(png, nullptr);
    });
    if (!decoded)
        return refused(ReadOutcome::Damaged, size);
    QImage image = reducer.finish(plan.fitted, 1);
    if (image.isNull())
        return tooLarge(plan);
    return shown(std::move(image), size);
}

}  // namespace imaging::reduced
