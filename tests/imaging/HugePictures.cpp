/*
 * Writes picture files that have very many pixels, or claim a size they do not have, and reads and
 * resets the peak memory of the running process. writeHugePictures goes through a table that pairs
 * each picture with its writer and returns either the full list or an empty one. Pixels are made
 * and compressed row by row, so no writer holds a whole uncompressed picture. The PNG writers
 * share pngHeader, pngChunk and Deflater; GIF, JPEG and TIFF go through their own libraries.
 */
#include "HugePictures.h"

#include <QDir>
#include <QFile>
#include <QRgb>
#include <QtEndian>
#include <csetjmp>
#include <cstdio>
#include <gif_lib.h>
#include <jpeglib.h>
#include <tiffio.h>
#include <vector>
#include <zlib.h>

namespace testing::hugepictures {

namespace {

// PNG stores its numbers with the highest byte first, whatever the machine's own order: 300
// becomes 00 00 01 2C.
QByteArray be32(quint32 v)
{
    char bytes[4];
    qToBigEndian(v, bytes);
    return QByteArray(bytes, 4);
}

// The IHDR data must be exactly 13 bytes: width and height at four bytes each, then depth, colour
// type, compression, filter method and interlacing at one byte each.
QByteArray pngHeader(const QSize &size, int bitDepth, int colourType, bool interlaced)
{
    return QByteArray("\x89PNG\r\n\x1A\n", 8)
        + pngChunk("IHDR", be32(quint32(size.width())) + be32(quint32(size.height())) + char(bitDepth)
                               + char(colourType) + char(0) + char(0) + char(interlaced ? 1 : 0));
}

// Deflates a PNG's filtered rows as they come, handing the compressed bytes on in
// pieces.
class Deflater {
public:
    // When zlib cannot start, m_ok stays false, and no later call can report success.
    Deflater() { m_ok = deflateInit(&m_stream, Z_BEST_COMPRESSION) == Z_OK; }
    ~Deflater() { deflateEnd(&m_stream); }
    // A copy would share zlib's inner state with the original, and both destructors would then
    // free it.
    Deflater(const Deflater &) = delete;
    Deflater &operator=(const Deflater &) = delete;

    // The row behind a filter byte of 0; the compressed bytes made so far go to out.
    template <typename Out>
    bool row(const QByteArray &bytes, Out out)
    {
        const char none = 0;
        return feed(&none, 1, Z_NO_FLUSH, out) && feed(bytes.constData(), bytes.size(), Z_NO_FLUSH, out);
    }

    // Belongs after the last row, once: zlib still holds back compressed bytes until then, and the
    // stream has no end without them.
    template <typename Out>
    bool finish(Out out)
    {
        return feed(nullptr, 0, Z_FINISH, out);
    }

private:
    // Gives zlib the bytes and passes each filled piece to out, stopping for good when out returns
    // false. The count has to fit zlib's 32-bit avail_in. Z_BUF_ERROR is not treated as a failure,
    // since it only means that a further call had nothing left to do.
    template <typename Out>
    bool feed(const char *bytes, qsizetype count, int flush, Out out)
    {
        // zlib declares its input pointer without const, but deflate only reads from it.
        m_stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes));
        m_stream.avail_in = uInt(count);
        int status = Z_OK;
        do {
            char buffer[1 << 16];
            m_stream.next_out = reinterpret_cast<Bytef *>(buffer);
            m_stream.avail_out = sizeof buffer;
            status = deflate(&m_stream, flush);
            const qsizetype made = qsizetype(sizeof buffer) - m_stream.avail_out;
            if (status == Z_STREAM_ERROR || (made > 0 && !out(QByteArray(buffer, made))))
                return m_ok = false;
        } while (m_stream.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
        // A buffer filled to the last byte may mean that more output is waiting, so the loop runs
        // again. When finishing, it goes on until zlib reports the end of the stream.
        return m_ok;
    }

    z_stream m_stream{};
    bool m_ok = false;
};

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write counts as a failure, so a full disk does not pass for a written picture.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A whole PNG file, every row the same as row(y) says, deflated as the rows come.
template <typename Row>
bool writePng(const QString &path, const QSize &size, int bitDepth, int colourType, Row row)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray header = pngHeader(size, bitDepth, colourType, false);
    bool ok = file.write(header) == header.size();
    // Each compressed piece becomes an IDAT chunk of its own. A PNG reader joins consecutive IDAT
    // chunks into one stream, so the cuts may fall anywhere.
    const auto idat = [&file](const QByteArray &compressed) {
        const QByteArray chunk = pngChunk("IDAT", compressed);
        return file.write(chunk) == chunk.size();
    };
    Deflater deflater;
    // Row must return the bytes already packed for the bit depth and without a filter byte, which
    // the Deflater puts in front itself.
    for (int y = 0; ok && y < size.height(); ++y)
        ok = deflater.row(row(y), idat);
    const QByteArray end = pngChunk("IEND", {});
    // Finishing comes before IEND, because it can still write IDAT chunks and none may follow the
    // end chunk.
    return ok && deflater.finish(idat) && file.write(end) == end.size();
}

// Red, green, blue and yellow quarters, the way every test picture shows turns.
QRgb quarterAt(const QSize &size, int x, int y)
{
    static const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)};
    // The lower half adds 2 and the right half 1. In a picture of 200 by 150 the point (150, 100)
    // gives 2 + 1 = 3, yellow. With an odd size the middle line belongs to the lower or right
    // part.
    return colours[(y >= size.height() / 2 ? 2 : 0) + (x >= size.width() / 2 ? 1 : 0)];
}

bool writeQuartersPng(const QString &path, const QSize &size)
{
    QByteArray top;
    QByteArray bottom;
    for (int x = 0; x < size.width(); ++x)
        for (const auto &[row, y] : {std::pair{&top, 0}, std::pair{&bottom, size.height() - 1}}) {
            const QRgb c = quarterAt(size, x, y);
            row->append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
        }
    // There are only two different rows, so both are built once and handed out again for each y.
    // At a width of 15000 that is 45,000 bytes a row.
    return writePng(path, size, 8, 2, [&](int y) { return y < size.height() / 2 ? top : bottom; });
}

// Black and white: the left half white.
bool writeBilevelPng(const QString &path, const QSize &size)
{
    // Eight pixels share a byte, rounded up so that a width which is no multiple of eight still
    // has room. A width of 16000 takes 2000 bytes.
    QByteArray row((size.width() + 7) / 8, '\0');
    // The leftmost pixel is the highest bit of its byte: x = 10 sets 0x80 >> 2, which is 0x20, in
    // byte 1. In one-bit grey a set bit is white.
    for (int x = 0; x < size.width() / 2; ++x)
        row[x / 8] = char(row[x / 8] | 0x80 >> (x % 8));
    return writePng(path, size, 1, 0, [&](int) { return row; });
}

// An interlaced RGBA picture of 16 bits a channel cut inside its first pass: the file
// ends inside an IDAT chunk whose length says the pass goes on.
bool writeCutInterlacedPng(const QString &path, const QSize &size)
{
    QByteArray compressed;
    const auto keep = [&compressed](const QByteArray &bytes) {
        compressed += bytes;
        return true;
    };
    Deflater deflater;
    // The first pass of PNG's interlacing takes every eighth pixel of every eighth row, and a
    // pixel has 8 bytes here. For 16384 by 16384 that makes 2048 rows of 16384 bytes.
    const QByteArray row(qsizetype((size.width() + 7) / 8) * 8, '\x40');
    for (int y = 0; y < (size.height() + 7) / 8; ++y)
        if (!deflater.row(row, keep))
            return false;
    if (!deflater.finish(keep))
        return false;
    const QByteArray cut = compressed.left(compressed.size() / 2);
    // The chunk is put together by hand because pngChunk would write the true length: the length
    // field gives the full size while only half the bytes follow, with no checksum and no IEND.
    return writeFile(path, pngHeader(size, 16, 6, true) + be32(quint32(compressed.size())) + "IDAT" + cut);
}

// A small picture whose text chunk, ahead of its pixels, claims more than a gigabyte.
bool writeTextClaimPng(const QString &path, const QSize &size, quint32 claimed)
{
    QByteArray compressed;
    const auto keep = [&compressed](const QByteArray &bytes) {
        compressed += bytes;
        return true;
    };
    Deflater deflater;
    const QByteArray row(size.width() * 3, '\x7F');
    for (int y = 0; y < size.height(); ++y)
        if (!deflater.row(row, keep))
            return false;
    if (!deflater.finish(keep))
        return false;
    // The length 8 is given so that the zero byte after the keyword is kept; it parts the keyword
    // from the text. The chunk really holds 308 bytes, whatever claimed says.
    const QByteArray text = QByteArray("Comment\0", 8) + QByteArray(300, 'x');
    return writeFile(path, pngHeader(size, 8, 2, false) + be32(claimed) + "tEXt" + text
                               + pngChunk("IDAT", compressed) + pngChunk("IEND", {}));
}

bool writeGif(const QString &path, const QSize &size)
{
    int error = 0;
    GifFileType *gif = EGifOpenFileName(path.toLocal8Bit().constData(), false, &error);
    if (!gif)
        return false;
    const GifColorType colours[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
    // giflib takes colour tables only in sizes that are a power of two. The order matches
    // quarterAt, so the same index means the same colour in both.
    ColorMapObject *map = GifMakeMapObject(4, colours);
    bool ok = map && EGifPutScreenDesc(gif, size.width(), size.height(), 2, 0, map) == GIF_OK
        && EGifPutImageDesc(gif, 0, 0, size.width(), size.height(), false, nullptr) == GIF_OK;
    std::vector<GifPixelType> row(size_t(size.width()));
    for (int y = 0; ok && y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            row[size_t(x)] = GifPixelType((y >= size.height() / 2 ? 2 : 0) + (x >= size.width() / 2 ? 1 : 0));
        ok = EGifPutLine(gif, row.data(), size.width()) == GIF_OK;
    }
    // The map can be freed here because giflib keeps a copy of its own.
    GifFreeMapObject(map);
    // Closing stands before ok in the condition, so the file is closed even when a line failed.
    return EGifCloseFile(gif, &error) == GIF_OK && ok;
}

struct JpegError {
    // Has to stay the first member: the library passes back a pointer to the manager, which
    // jpegFailed casts to the whole struct.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// Replaces the library's own handler, which would end the process. It must not return, because the
// library cannot go on after such an error.
void jpegFailed(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError *>(info->err)->jump, 1);
}

// Without a file the library allocates the memory itself and stores its address and size through
// the two pointers; the caller then has to free it.
struct JpegTarget {
    FILE *file = nullptr;  // or else into memory
    unsigned char **memory = nullptr;
    unsigned long *memorySize = nullptr;
};

// Compresses the quarters row by row into the info the caller holds and destroys:
// progressive with every colour sample kept, or baseline with the usual sampling.
// False when the library fails.
bool compressQuarters(jpeg_compress_struct &info, JpegError &error, const JpegTarget &target, const QSize &size,
                      bool progressive, std::vector<JSAMPLE> &row)
{
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegFailed;
    // Must be set before the first library call that can fail. After a jump it returns 1 and the
    // function ends here. The jump skips destructors, which is why the row's vector belongs to the
    // caller.
    if (setjmp(error.jump))
        return false;
    jpeg_create_compress(&info);
    if (target.file)
        jpeg_stdio_dest(&info, target.file);
    else
        jpeg_mem_dest(&info, target.memory, target.memorySize);
    info.image_width = JDIMENSION(size.width());
    info.image_height = JDIMENSION(size.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 85, TRUE);
    // Comes after jpeg_set_defaults, which sets the sampling factors and would overwrite these.
    if (progressive) {
        for (int i = 0; i < info.num_components; ++i)
            info.comp_info[i].h_samp_factor = info.comp_info[i].v_samp_factor = 1;
        jpeg_simple_progression(&info);
    }
    jpeg_start_compress(&info, TRUE);
    // The library moves next_scanline on itself with each row written, so the loop needs no
    // counter.
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < size.width(); ++x) {
            const QRgb c = quarterAt(size, x, int(info.next_scanline));
            row[size_t(x) * 3] = JSAMPLE(qRed(c));
            row[size_t(x) * 3 + 1] = JSAMPLE(qGreen(c));
            row[size_t(x) * 3 + 2] = JSAMPLE(qBlue(c));
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

bool writeJpeg(const JpegTarget &target, const QSize &size, bool progressive)
{
    // Zeroed so that destroying it is possible even if compression failed before the library had
    // set it up.
    jpeg_compress_struct info{};
    JpegError error;
    std::vector<JSAMPLE> row(size_t(size.width()) * 3);
    const bool made = compressQuarters(info, error, target, size, progressive, row);
    jpeg_destroy_compress(&info);
    return made;
}

bool writeBaselineJpeg(const QString &path, const QSize &size)
{
    FILE *out = std::fopen(path.toLocal8Bit().constData(), "wb");
    if (!out)
        return false;
    const bool written = writeJpeg({out}, size, false);
    // The file is closed first in any case, and its result counts too, since the last buffered
    // bytes are only written then.
    return std::fclose(out) == 0 && written;
}

// A progressive JPEG of 16 by 16 pixels whose frame header says it has the claimed
// size: the scans end long before such a picture would.
bool writeClaimingProgressiveJpeg(const QString &path, const QSize &claimed)
{
    unsigned char *memory = nullptr;
    unsigned long length = 0;
    const bool made = writeJpeg({nullptr, &memory, &length}, QSize(16, 16), true);
    QByteArray jpeg(reinterpret_cast<const char *>(memory), qsizetype(length));
    // The QByteArray has copied the bytes by now, so the library's block can be released before
    // any return.
    std::free(memory);
    const qsizetype frame = jpeg.indexOf("\xFF\xC2");
    if (!made || frame < 0)
        return false;
    // The marker takes 2 bytes, the segment length 2 and the precision 1, so the height starts at
    // 5 and the width at 7. Both are 16-bit fields, which limits a claimed side to 65535.
    qToBigEndian(quint16(claimed.height()), jpeg.data() + frame + 5);
    qToBigEndian(quint16(claimed.width()), jpeg.data() + frame + 7);
    return writeFile(path, jpeg);
}

// Fax coding (CCITT group 4) of an all-white page in one strip: each row is one
// code, so the strip is a bit a row.
bool writeFaxTiff(const QString &path, const QSize &size)
{
    TIFF *tiff = TIFFOpen(path.toLocal8Bit().constData(), "w");
    if (!tiff)
        return false;
    // TIFFSetField takes variable arguments and cannot convert them, so the 32-bit tags need
    // values of exactly that type.
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, quint32(size.width()));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, quint32(size.height()));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, quint32(size.height()));
    // With PHOTOMETRIC_MINISWHITE a zero bit is white, so an untouched row is a white one. At one
    // bit a row, 16000 rows come to about 2000 bytes.
    std::vector<uchar> row(size_t((size.width() + 7) / 8), 0);
    bool ok = true;
    for (int y = 0; ok && y < size.height(); ++y)
        ok = TIFFWriteScanline(tiff, row.data(), quint32(y), 0) == 1;
    TIFFClose(tiff);
    return ok;
}

}  // namespace

// The length counts the data alone, while the checksum covers the type and the data. The type
// needs four characters; with no data the chunk is 12 bytes long.
QByteArray pngChunk(const char *type, const QByteArray &data)
{
    const QByteArray typed = QByteArray(type, 4) + data;
    const auto crc = quint32(crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef *>(typed.constData()),
                                   uInt(typed.size())));
    return be32(quint32(data.size())) + typed + be32(crc);
}

QList<HugePicture> writeHugePictures(const QString &folder)
{
    // The path in the table is just a file name; it is joined to the folder when the picture is
    // written.
    struct Made {
        HugePicture picture;
        bool (*write)(const QString &path, const QSize &size);
    };
    // The flag at the end of an entry is false for the pictures that are cut short or claim a
    // false size, and true for the whole ones.
    const Made table[] = {
        {{QStringLiteral("fax TIFF 16000²"), QStringLiteral("fax.tif"), QSize(16000, 16000), true}, writeFaxTiff},
        {{QStringLiteral("PNG 1-bit 16000²"), QStringLiteral("bilevel.png"), QSize(16000, 16000), true},
         writeBilevelPng},
        {{QStringLiteral("PNG 16384² RGBA 16-bit interlaced, cut"), QStringLiteral("cut.png"), QSize(16384, 16384),
          false},
         writeCutInterlacedPng},
        {{QStringLiteral("PNG 15000² RGB"), QStringLiteral("rgb.png"), QSize(15000, 15000), true}, writeQuartersPng},
        {{QStringLiteral("GIF 8000²"), QStringLiteral("large.gif"), QSize(8000, 8000), true}, writeGif},
        {{QStringLiteral("JPEG 12000² baseline"), QStringLiteral("baseline.jpg"), QSize(12000, 12000), true},
         writeBaselineJpeg},
        {{QStringLiteral("progressive JPEG claiming 16384²"), QStringLiteral("claim.jpg"), QSize(16384, 16384),
          false},
         writeClaimingProgressiveJpeg},
        {{QStringLiteral("PNG whose text chunk claims 1.3 GB"), QStringLiteral("text.png"), QSize(200, 150), false},
         [](const QString &path, const QSize &size) { return writeTextClaimPng(path, size, 1300000000u); }},
    };
    QList<HugePicture> written;
    for (const Made &made : table) {
        HugePicture picture = made.picture;
        picture.path = QDir(folder).filePath(picture.path);
        // One failed writer empties the whole result, so a caller never gets part of the set.
        // Files written before it stay in the folder.
        if (!made.write(picture.path, picture.size))
            return {};
        written << picture;
    }
    return written;
}

// Reads the highest resident memory so far, in bytes. The kernel gives it in kB, so a line with
// 2000 kB returns 2,048,000. Where the file or the line is missing the result is -1, which callers
// must tell from a real value.
qint64 peakResident()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    return -1;
}

bool resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    // Writing 5 makes Linux set the peak back to the memory resident now, so it belongs before the
    // work to be measured. On a system without this file the result is false.
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

}  // namespace testing::hugepictures
