// JPEG decoded by libjpeg at the eighth of its size that still covers the box, a row
// at a time into the reducer. A multi-scan file's decoder holds the coefficients of
// the whole picture whatever the scale: libjpeg is told the budget and refuses them
// when they do not fit.
#include "ReducedDecode.h"
#include "Reducer.h"

#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstring>
#include <limits>
#include <vector>

namespace imaging::reduced {

namespace {

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    bool warned = false;
};

JpegErrors &errorsOf(j_common_ptr info)
{
    return *reinterpret_cast<JpegErrors *>(info->err);
}

[[noreturn]] void failed(j_common_ptr info)
{
    std::longjmp(errorsOf(info).jump, 1);
}

// A warning is corrupt data, up to the end marker, which the library's decode refuses
// as damage.
void message(j_common_ptr info, int level)
{
    if (level < 0) {
        errorsOf(info).warned = true;
        std::longjmp(errorsOf(info).jump, 1);
    }
}

void silent(j_common_ptr) {}

class JpegReader {
public:
    explicit JpegReader(const QByteArray &data)
    {
        m_info.err = jpeg_std_error(&m_errors.manager);
        m_errors.manager.error_exit = failed;
        m_errors.manager.emit_message = message;
        m_errors.manager.output_message = silent;
        const auto create = [&] {
            jpeg_create_decompress(&m_info);
            jpeg_mem_src(&m_info, reinterpret_cast<const unsigned char *>(data.constData()),
                         static_cast<unsigned long>(data.size()));
            // The camera's turn is in its EXIF segment.
            jpeg_save_markers(&m_info, JPEG_APP0 + 1, 0xFFFF);
        };
        m_created = run(create) == ReadOutcome::Ok;
    }
    ~JpegReader()
    {
        if (m_created)
            jpeg_destroy_decompress(&m_info);
    }
    JpegReader(const JpegReader &) = delete;
    JpegReader &operator=(const JpegReader &) = delete;

    jpeg_decompress_struct &info() { return m_info; }

    // Runs libjpeg's calls. What runs holds nothing that needs destroying: a failure
    // jumps straight back here.
    template <typename Work>
    ReadOutcome run(Work &&work)
    {
        if (setjmp(m_errors.jump))
            return failure();
        work();
        return ReadOutcome::Ok;
    }

    JpegHeader header()
    {
        JpegHeader h;
        if (!m_created)
            return h;
        h.outcome = run([&] { jpeg_read_header(&m_info, TRUE); });
        if (h.outcome != ReadOutcome::Ok)
            return h;
        h.stored = QSize(int(m_info.image_width), int(m_info.image_height));
        h.grey = m_info.jpeg_color_space == JCS_GRAYSCALE;
        if (jpeg_has_multiple_scans(&m_info)) {
            // Each component's blocks, rounded up to whole groups of its sampling.
            const auto roundUp = [](JDIMENSION n, int to) { return double((qint64(n) + to - 1) / to * to); };
            double blocks = 0;
            for (int i = 0; i < m_info.num_components; ++i) {
                const jpeg_component_info &c = m_info.comp_info[i];
                blocks += roundUp(c.width_in_blocks, c.h_samp_factor) * roundUp(c.height_in_blocks, c.v_samp_factor);
            }
            h.coefficientBytes = bytesOf(blocks * sizeof(JBLOCK));
        }
        for (jpeg_saved_marker_ptr m = m_info.marker_list; m; m = m->next) {
            const QByteArray segment = QByteArray::fromRawData(reinterpret_cast<const char *>(m->data),
                                                               qsizetype(m->data_length));
            if (m->marker == JPEG_APP0 + 1 && segment.startsWith(QByteArrayView("Exif\0\0", 6))) {
                if (const int orientation = exifOrientation(segment))
                    h.orientation = orientation;
                break;
            }
        }
        return h;
    }

private:
    ReadOutcome failure() const
    {
        if (m_errors.warned)
            return ReadOutcome::Damaged;
        switch (m_errors.manager.msg_code) {
        case JERR_NO_SOI:
            return ReadOutcome::NotAPicture;
        case JERR_NO_BACKING_STORE:
        case JERR_OUT_OF_MEMORY:
            return ReadOutcome::TooLarge;
        default:
            return ReadOutcome::Damaged;
        }
    }

    jpeg_decompress_struct m_info{};
    JpegErrors m_errors{};
    bool m_created = false;
};

// The fewest eighths of its size a picture decodes at (libjpeg rounds each side up)
// that still cover the fitted size.
int coveringEighths(const QSize &stored, const QSize &fitted)
{
    int eighths = 1;
    const auto side = [&eighths](int n) { return int((qint64(n) * eighths + 7) / 8); };
    while (eighths < 8 && (side(stored.width()) < fitted.width() || side(stored.height()) < fitted.height()))
        ++eighths;
    return eighths;
}

// Inks, each taking its share of the light away: what the cyan leaves of red, the
// magenta of green, the yellow of blue, and the black of each. An Adobe file stores
// them inverted, as the light they leave.
void cmykToRgba(uchar *p, int count, bool inverted)
{
    const auto left = [inverted](int ink) { return inverted ? ink : 255 - ink; };
    for (int i = 0; i < count; ++i, p += 4) {
        const int k = left(p[3]);
        for (int c = 0; c < 3; ++c)
            p[c] = uchar((left(p[c]) * k + 127) / 255);
        p[3] = 255;
    }
}

void greyToRgba(const uchar *grey, uchar *p, int count)
{
    for (int i = 0; i < count; ++i, p += 4) {
        p[0] = p[1] = p[2] = grey[i];
        p[3] = 255;
    }
}

}  // namespace

JpegHeader jpegHeader(const QByteArray &data)
{
    JpegReader reader(data);
    return reader.header();
}

Reduced decodeJpeg(const QByteArray &data, const QSize &box, qint64 maxBytes)
{
    JpegReader reader(data);
    const JpegHeader header = reader.header();
    if (header.outcome != ReadOutcome::Ok)
        return refused(header.outcome);
    jpeg_decompress_struct &info = reader.info();
    const QSize natural = onItsSide(header.orientation) ? header.stored.transposed() : header.stored;
    const QSize fitted = fittedSize(natural, box);
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.scale_num = unsigned(coveringEighths(header.stored, onItsSide(header.orientation) ? fitted.transposed() : fitted));
    info.scale_denom = 8;
    info.out_color_space = header.grey ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    const ReadOutcome scaling = reader.run([&] { jpeg_calc_output_dimensions(&info); });
    if (scaling != ReadOutcome::Ok)
        return refused(scaling, natural);
    const QSize scaled(int(info.output_width), int(info.output_height));

    // libjpeg's rows for every component at the scaled width, with the rows its
    // upsampling looks at around them, our RGBA row, and its tables.
    const qint64 rowBytes = qint64(scaled.width()) * 4;
    const qint64 libjpegBytes = qint64(scaled.width()) * qMax(1, info.num_components) * 64 + (512 << 10);
    const Plan plan = planReduction(scaled, natural, header.orientation, box, false, true,
                                    header.coefficientBytes + libjpegBytes + rowBytes, maxBytes);
    if (!plan.fits)
        return tooLarge(plan);
    // What is left of the budget for libjpeg's own memory, coefficients included.
    info.mem->max_memory_to_use = long(qMin<qint64>(maxBytes - (plan.needed - header.coefficientBytes - libjpegBytes),
                                                     std::numeric_limits<long>::max()));
    Reducer reducer(scaled, plan.factor, false, true);
    std::vector<uchar> row(static_cast<size_t>(rowBytes));
    if (!reducer.isValid())
        return tooLarge(plan);
    const ReadOutcome decoded = reader.run([&] {
        jpeg_start_decompress(&info);
        // A grey row comes into the last quarter of the RGBA row, each sample read
        // before its place is written.
        JSAMPROW rows[] = {row.data() + (header.grey ? 3 * scaled.width() : 0)};
        while (info.output_scanline < info.output_height) {
            const int y = int(info.output_scanline);
            jpeg_read_scanlines(&info, rows, 1);
            if (header.grey)
                greyToRgba(rows[0], row.data(), scaled.width());
            else if (cmyk)
                cmykToRgba(row.data(), scaled.width(), info.saw_Adobe_marker);
            reducer.add(y, row.data(), scaled.width());
        }
        jpeg_finish_decompress(&info);
    });
    if (decoded == ReadOutcome::TooLarge)
        return overBudget(plan, maxBytes);
    if (decoded != ReadOutcome::Ok)
        return refused(decoded, natural);
    QImage image = reducer.finish(plan.fitted, header.orientation);
    if (image.isNull())
        return tooLarge(plan);
    return shown(std::move(image), natural);
}

}  // namespace imaging::reduced
