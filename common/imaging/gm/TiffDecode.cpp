// TIFF read by libtiff straight from the file's bytes into the reducer. Strips of
// contiguous samples in the usual forms (black and white, fax coding included, grey,
// palette, RGB, with or without alpha) come a scanline at a time; tiled pictures a
// row of tiles at a time, and every other form (YCbCr-subsampled JPEG, separate
// planes...) a strip at a time, both through libtiff's RGBA reader.
#include "ReducedDecode.h"
#include "Reducer.h"

#include <tiffio.h>

#include <QtEndian>
#include <cstring>
#include <memory>
#include <vector>

namespace imaging::reduced {

namespace {

struct Source {
    const QByteArray &data;
    toff_t at = 0;
};

Source &sourceOf(thandle_t handle)
{
    return *static_cast<Source *>(handle);
}

tmsize_t readFromMemory(thandle_t handle, void *out, tmsize_t length)
{
    Source &source = sourceOf(handle);
    const toff_t size = toff_t(source.data.size());
    const tmsize_t n = source.at >= size ? 0 : tmsize_t(qMin<toff_t>(toff_t(length), size - source.at));
    std::memcpy(out, source.data.constData() + source.at, size_t(n));
    source.at += toff_t(n);
    return n;
}

tmsize_t refuseWriting(thandle_t, void *, tmsize_t)
{
    return 0;
}

toff_t seekInMemory(thandle_t handle, toff_t offset, int whence)
{
    Source &source = sourceOf(handle);
    const toff_t base = whence == SEEK_CUR ? source.at : whence == SEEK_END ? toff_t(source.data.size()) : 0;
    return source.at = base + offset;
}

int closeNothing(thandle_t)
{
    return 0;
}

toff_t sizeOfMemory(thandle_t handle)
{
    return toff_t(sourceOf(handle).data.size());
}

// Mapped, the file's bytes are decoded where they lie, not copied strip by strip.
int mapMemory(thandle_t handle, void **base, toff_t *size)
{
    const Source &source = sourceOf(handle);
    *base = const_cast<char *>(source.data.constData());
    *size = toff_t(source.data.size());
    return 1;
}

void unmapNothing(thandle_t, void *, toff_t) {}

struct Failures {
    bool failed = false;
    bool overBudget = false;
};

int onError(TIFF *, void *user, const char *module, const char *, va_list)
{
    auto *failures = static_cast<Failures *>(user);
    failures->failed = true;
    // libtiff's own allocations refused past the limit its open options set.
    if (module && std::strstr(module, "allocExt"))
        failures->overBudget = true;
    return 1;
}

int ignoreWarning(TIFF *, void *, const char *, const char *, va_list)
{
    return 1;
}

class TiffFile {
public:
    TiffFile(const QByteArray &data, qint64 maxBytes)
        : m_source{data}
    {
        TIFFOpenOptions *options = TIFFOpenOptionsAlloc();
        if (!options)
            return;
        TIFFOpenOptionsSetErrorHandlerExtR(options, onError, &m_failures);
        TIFFOpenOptionsSetWarningHandlerExtR(options, ignoreWarning, nullptr);
        TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(qMax<qint64>(maxBytes, 1)));
        m_tiff = TIFFClientOpenExt("picture", "r", &m_source, readFromMemory, refuseWriting, seekInMemory, closeNothing,
                                   sizeOfMemory, mapMemory, unmapNothing, options);
        TIFFOpenOptionsFree(options);
    }
    ~TiffFile()
    {
        if (m_tiff)
            TIFFClose(m_tiff);
    }
    TiffFile(const TiffFile &) = delete;
    TiffFile &operator=(const TiffFile &) = delete;

    TIFF *tiff() const { return m_tiff; }
    bool failed() const { return m_failures.failed; }
    // What a read that failed comes to: damage, or libtiff's refusal to allocate past
    // the budget.
    Reduced failure(const Plan &plan, qint64 maxBytes) const
    {
        return m_failures.overBudget ? overBudget(plan, maxBytes) : refused(ReadOutcome::Damaged, plan.natural);
    }

private:
    Source m_source;
    Failures m_failures;
    TIFF *m_tiff = nullptr;
};

struct Form {
    QSize stored;
    uint16_t bits = 1;
    uint16_t samples = 1;
    uint16_t photometric = PHOTOMETRIC_MINISWHITE;
    uint16_t planar = PLANARCONFIG_CONTIG;
    uint16_t sampleFormat = SAMPLEFORMAT_UINT;
    uint16_t compression = COMPRESSION_NONE;
    uint16_t fillOrder = FILLORDER_MSB2LSB;
    bool unrepresentable = false;
    int orientation = 1;
    int alphaSample = -1;  // the extra sample that is alpha
    uint16_t alphaKind = EXTRASAMPLE_UNSPECIFIED;
    const uint16_t *palette[3] = {};
};

Form formOf(TIFF *tiff)
{
    Form f;
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t orientation = ORIENTATION_TOPLEFT;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    // Sides past what a size holds are left out.
    f.unrepresentable = width > uint32_t(INT_MAX) || height > uint32_t(INT_MAX);
    if (!f.unrepresentable)
        f.stored = QSize(int(width), int(height));
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &f.bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &f.samples);
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &f.photometric);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &f.planar);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLEFORMAT, &f.sampleFormat);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &f.compression);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_FILLORDER, &f.fillOrder);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ORIENTATION, &orientation);
    f.orientation = orientation >= 1 && orientation <= 8 ? orientation : 1;
    uint16_t extras = 0;
    const uint16_t *extraKinds = nullptr;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_EXTRASAMPLES, &extras, &extraKinds);
    // The first extra sample is alpha, as the library's decode takes it even where its
    // kind is not given.
    const int colours = f.photometric == PHOTOMETRIC_RGB ? 3 : 1;
    if (extras > 0 && extraKinds && colours < f.samples) {
        f.alphaSample = colours;
        f.alphaKind = extraKinds[0];
    }
    if (f.photometric == PHOTOMETRIC_PALETTE)
        TIFFGetField(tiff, TIFFTAG_COLORMAP, &f.palette[0], &f.palette[1], &f.palette[2]);
    return f;
}

// Whether the rows are read here a scanline at a time.
bool readByScanline(TIFF *tiff, const Form &f)
{
    const bool bits = f.bits == 1 || f.bits == 2 || f.bits == 4 || f.bits == 8 || f.bits == 16;
    if (TIFFIsTiled(tiff) || !bits || f.sampleFormat != SAMPLEFORMAT_UINT || f.compression == COMPRESSION_OJPEG
        || (f.planar != PLANARCONFIG_CONTIG && f.samples > 1))
        return false;
    switch (f.photometric) {
    case PHOTOMETRIC_MINISWHITE:
    case PHOTOMETRIC_MINISBLACK:
        return true;
    case PHOTOMETRIC_PALETTE:
        return f.bits <= 8 && f.palette[0] && f.palette[1] && f.palette[2];
    case PHOTOMETRIC_RGB:
        return f.samples >= 3;
    default:
        return false;
    }
}

int sampleAt(const uchar *line, qsizetype i, int bits)
{
    switch (bits) {
    case 8:
        return line[i];
    case 16: {
        quint16 v;
        std::memcpy(&v, line + 2 * i, 2);
        return v;
    }
    default: {
        const qsizetype bit = i * bits;
        return (line[bit / 8] >> (8 - bits - bit % 8)) & ((1 << bits) - 1);
    }
    }
}

// A sample of the given bits at 8, rounded as the library's decode rounds it.
uchar eightBits(int value, int bits)
{
    if (bits == 8)
        return uchar(value);
    if (bits == 16)
        return uchar((value * 255 + 32767) / 65535);
    return uchar(value * 255 / ((1 << bits) - 1));
}

void toRgba(const Form &f, const uchar *line, uchar *out, int width)
{
    for (int x = 0; x < width; ++x, out += 4) {
        const qsizetype first = qsizetype(x) * f.samples;
        const auto sample = [&](int i) { return sampleAt(line, first + i, f.bits); };
        switch (f.photometric) {
        case PHOTOMETRIC_PALETTE: {
            const int index = sample(0);
            for (int c = 0; c < 3; ++c)
                out[c] = eightBits(f.palette[c][index], 16);
            break;
        }
        case PHOTOMETRIC_RGB:
            for (int c = 0; c < 3; ++c)
                out[c] = eightBits(sample(c), f.bits);
            break;
        default: {
            const uchar grey = eightBits(sample(0), f.bits);
            out[0] = out[1] = out[2] = f.photometric == PHOTOMETRIC_MINISWHITE ? uchar(255 - grey) : grey;
            break;
        }
        }
        out[3] = f.alphaSample >= 0 ? eightBits(sample(f.alphaSample), f.bits) : 255;
    }
}

Reduced byScanline(const TiffFile &file, const Form &f, const QSize &natural, const QSize &box, qint64 maxBytes)
{
    TIFF *tiff = file.tiff();
    const qint64 lineBytes = qint64(TIFFScanlineSize64(tiff));
    const int width = f.stored.width();
    // The scanline, its RGBA, the fax decoder's runs, the codec's tables, and where
    // the bits of a byte come in reverse order, a copy of the strip.
    const qint64 reversed = f.fillOrder == FILLORDER_LSB2MSB ? qint64(TIFFStripSize64(tiff)) : 0;
    const qint64 decoderBytes = lineBytes + qint64(width) * (4 + 16) + reversed + (256 << 10);
    const bool alpha = f.alphaSample >= 0;
    const Plan plan = planReduction(f.stored, natural, f.orientation, box, alpha, true, decoderBytes, maxBytes);
    if (!plan.fits)
        return tooLarge(plan);
    Reducer reducer(f.stored, plan.factor, alpha, true, f.alphaKind == EXTRASAMPLE_ASSOCALPHA);
    std::vector<uchar> line(size_t(qMax<qint64>(lineBytes, 0)));
    std::vector<uchar> rgba(size_t(width) * 4);
    if (!reducer.isValid())
        return tooLarge(plan);
    for (int y = 0; y < f.stored.height(); ++y) {
        if (TIFFReadScanline(tiff, line.data(), uint32_t(y), 0) < 0 || file.failed())
            return file.failure(plan, maxBytes);
        toRgba(f, line.data(), rgba.data(), width);
        reducer.add(y, rgba.data(), width);
    }
    QImage image = reducer.finish(plan.fitted, f.orientation);
    if (image.isNull())
        return tooLarge(plan);
    return shown(std::move(image), natural);
}

std::optional<Reduced> byRgbaBands(const TiffFile &file, const Form &f, const QSize &natural, const QSize &box,
                                   qint64 maxBytes)
{
    TIFF *tiff = file.tiff();
    char message[1024];
    if (!TIFFRGBAImageOK(tiff, message))
        return std::nullopt;
    TIFFRGBAImage image{};
    if (!TIFFRGBAImageBegin(&image, tiff, 1, message))
        return refused(ReadOutcome::Damaged, natural);
    const std::unique_ptr<TIFFRGBAImage, void (*)(TIFFRGBAImage *)> ended(&image, TIFFRGBAImageEnd);
    // The rows as stored: the orientation is applied to the reduced picture.
    image.req_orientation = image.orientation;
    const bool tiled = TIFFIsTiled(tiff);
    uint32_t band = 0;
    TIFFGetFieldDefaulted(tiff, tiled ? TIFFTAG_TILELENGTH : TIFFTAG_ROWSPERSTRIP, &band);
    band = qBound<uint32_t>(1, band, uint32_t(f.stored.height()));
    const int width = f.stored.width();
    // The band's RGBA and the tile or strip (each plane's, where they lie apart) libtiff
    // decodes it from.
    const double pieceBytes = double(tiled ? TIFFTileSize64(tiff) : TIFFStripSize64(tiff))
                              * (f.planar == PLANARCONFIG_SEPARATE ? f.samples : 1);
    const qint64 decoderBytes = bytesOf(double(width) * band * 4 + pieceBytes + (256 << 10));
    const bool alpha = image.alpha != 0;
    const Plan plan = planReduction(f.stored, natural, f.orientation, box, alpha, true, decoderBytes, maxBytes);
    if (!plan.fits)
        return tooLarge(plan);
    // libtiff hands colours premultiplied by their alpha, but for an alpha of no given
    // kind, whose samples it passes on as they are.
    Reducer reducer(f.stored, plan.factor, alpha, true, f.alphaKind != EXTRASAMPLE_UNSPECIFIED);
    std::vector<uint32_t> raster(size_t(width) * band);
    if (!reducer.isValid())
        return tooLarge(plan);
    for (uint32_t top = 0; top < uint32_t(f.stored.height()); top += band) {
        const uint32_t rows = qMin(band, uint32_t(f.stored.height()) - top);
        image.row_offset = int(top);
        image.col_offset = 0;
        if (!TIFFRGBAImageGet(&image, raster.data(), uint32_t(width), rows) || file.failed())
            return file.failure(plan, maxBytes);
        // Each pixel is A, B, G, R from the high byte down: R, G, B, A in memory where
        // the low byte comes first.
        for (uint32_t &pixel : raster)
            pixel = qToLittleEndian(pixel);
        for (uint32_t r = 0; r < rows; ++r)
            reducer.add(int(top + r), reinterpret_cast<const uchar *>(raster.data() + size_t(r) * width), width);
    }
    QImage reduced = reducer.finish(plan.fitted, f.orientation);
    if (reduced.isNull())
        return tooLarge(plan);
    return shown(std::move(reduced), natural);
}

}  // namespace

bool tiffIsGrey(const QByteArray &data)
{
    // Only the first directory is read.
    const TiffFile file(data, 16 << 20);
    if (!file.tiff())
        return false;
    const Form f = formOf(file.tiff());
    return f.photometric == PHOTOMETRIC_MINISWHITE || f.photometric == PHOTOMETRIC_MINISBLACK;
}

std::optional<Reduced> decodeTiff(const QByteArray &data, const QSize &box, qint64 maxBytes)
{
    const TiffFile file(data, maxBytes);
    if (!file.tiff())
        return refused(ReadOutcome::Damaged);
    const Form f = formOf(file.tiff());
    if (f.unrepresentable)
        return refused(ReadOutcome::TooLarge);
    if (f.stored.isEmpty())
        return refused(ReadOutcome::Damaged);
    const QSize natural = onItsSide(f.orientation) ? f.stored.transposed() : f.stored;
    if (readByScanline(file.tiff(), f))
        return byScanline(file, f, natural, box, maxBytes);
    return byRgbaBands(file, f, natural, box, maxBytes);
}

}  // namespace imaging::reduced
