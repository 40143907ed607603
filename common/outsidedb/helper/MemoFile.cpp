/*
 * Finds the memo file beside a table and reads single memos from it by block number. Layout and
 * block size are settled once, at opening, from the file's extension, the table's version byte and
 * the first 32 bytes. Each read seeks to its own block, so reads may come in any order. The size
 * taken at opening bounds every read.
 */
#include "MemoFile.h"

#include "Request.h"

#include <glib.h>

#include <algorithm>
#include <cstring>
#include <sys/stat.h>

namespace helper {

namespace {

// The lowest byte comes first: 14 00 00 00 is 20.
unsigned le32(const unsigned char *p)
{
    return unsigned(p[0]) | unsigned(p[1]) << 8 | unsigned(p[2]) << 16 | unsigned(p[3]) << 24;
}

// The highest byte comes first: 00 00 00 14 is 20.
unsigned be32(const unsigned char *p)
{
    return unsigned(p[3]) | unsigned(p[2]) << 8 | unsigned(p[1]) << 16 | unsigned(p[0]) << 24;
}

// A short read counts as failure, though part of the buffer may then be filled.
bool readAt(std::FILE *file, long long offset, void *into, std::size_t count)
{
    return fseeko(file, off_t(offset), SEEK_SET) == 0 && std::fread(into, 1, count, file) == count;
}

}  // namespace

std::string siblingWithExtension(const std::string &path, const char *extension)
{
    gchar *folder = g_path_get_dirname(path.c_str());
    gchar *base = g_path_get_basename(path.c_str());
    std::string stem = base;
    // Only the last extension goes: "a.b.dbf" with ".fpt" looks for "a.b.fpt".
    const auto point = stem.rfind('.');
    if (point != std::string::npos)
        stem.erase(point);
    const std::string wanted = stem + extension;
    std::string found;
    if (GDir *dir = g_dir_open(folder, 0, nullptr)) {
        while (const gchar *name = g_dir_read_name(dir)) {
            if (g_ascii_strcasecmp(name, wanted.c_str()) == 0) {
                gchar *full = g_build_filename(folder, name, nullptr);
                found = full;
                g_free(full);
                // The exact spelling wins over a case twin.
                if (wanted == name)
                    break;
            }
        }
        g_dir_close(dir);
    }
    g_free(folder);
    g_free(base);
    return found;
}

std::unique_ptr<MemoFile> MemoFile::besideTable(const std::string &tablePath, unsigned char tableVersion)
{
    std::string path = siblingWithExtension(tablePath, ".fpt");
    bool fox = !path.empty();
    if (!fox)
        path = siblingWithExtension(tablePath, ".dbt");
    if (path.empty())
        return nullptr;
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (!file)
        return nullptr;
    struct stat info {};
    unsigned char head[32] = {};
    // A file shorter than 32 bytes is refused here, so the header bytes used below were really
    // read.
    if (fstat(fileno(file), &info) != 0 || !readAt(file, 0, head, sizeof head)) {
        std::fclose(file);
        return nullptr;
    }
    Layout layout = Layout::DbaseIII;
    long long blockSize = 512;
    if (fox) {
        layout = Layout::FoxPro;
        // Bytes 00 40 give blocks of 64 bytes. A size of zero is refused below, as read divides by
        // it.
        blockSize = (long long)(head[6]) << 8 | head[7];
    } else if (tableVersion != 0x83) {
        layout = Layout::DbaseIV;
        // Bytes 00 04 give 1024; zero keeps the default of 512.
        const long long size = (long long)(head[21]) << 8 | head[20];
        if (size > 0)
            blockSize = size;
    }
    if (blockSize <= 0) {
        std::fclose(file);
        return nullptr;
    }
    // The stream passes to the MemoFile, whose destructor closes it; the earlier exits close it
    // themselves.
    return std::unique_ptr<MemoFile>(new MemoFile(file, info.st_size, layout, blockSize));
}

MemoFile::MemoFile(std::FILE *file, long long size, Layout layout, long long blockSize)
    : m_file(file)
    , m_size(size)
    , m_layout(layout)
    , m_blockSize(blockSize)
{
}

MemoFile::~MemoFile()
{
    std::fclose(m_file);
}

std::optional<std::string> MemoFile::read(long long block)
{
    // Block 0 is the header; a block past the end is damage.
    if (block <= 0 || block > m_size / m_blockSize)
        return std::nullopt;
    // The check above keeps this product within the file's size. It may equal it: with 1024 bytes
    // and blocks of 512, block 2 starts at 1024, where no head can be read.
    const long long start = block * m_blockSize;
    unsigned char head[8] = {};
    // A memo with fewer than 8 bytes left in the file has no head but may still be plain text
    // ended by a mark.
    const bool withHead = m_size - start >= 8 && readAt(m_file, start, head, sizeof head);

    long long dataStart = start;
    long long length = 0;
    if (m_layout == Layout::FoxPro) {
        if (!withHead || be32(head) != 1)
            return std::nullopt;
        dataStart = start + 8;
        length = be32(head + 4);
    } else if (withHead && head[0] == 0xFF && head[1] == 0xFF && head[2] == 0x08 && head[3] == 0x00) {
        // dBase IV counts the 8 bytes of the head in the length.
        dataStart = start + 8;
        // Widening before the subtraction lets a stored length under 8 turn negative, which is
        // refused below; a stored 20 leaves 12 bytes of text.
        length = (long long)le32(head + 4) - 8;
    } else {
        // dBase III: the text runs to its end mark.
        std::string text;
        char buffer[512];
        long long at = start;
        // Files other than FoxPro come here whenever the memo lacks the dBase IV head, whatever
        // m_layout says. A missing end mark is no error: the text then stops at the file's end or
        // the size limit, and a failed read keeps what was gathered.
        while (text.size() < kValueSize && at < m_size) {
            const std::size_t want = std::size_t(std::min<long long>(sizeof buffer, m_size - at));
            if (!readAt(m_file, at, buffer, want))
                break;
            const char *mark = static_cast<const char *>(std::memchr(buffer, 0x1A, want));
            text.append(buffer, mark ? std::size_t(mark - buffer) : want);
            if (mark)
                break;
            at += static_cast<long long>(want);
        }
        // The last piece may carry the text past the limit by up to 511 bytes.
        text.resize(std::min(text.size(), kValueSize));
        return text;
    }
    // The full stored length is checked before it is cut to kValueSize, so a memo that claims more
    // than the file holds is refused, not shortened.
    if (length < 0 || dataStart + length > m_size)
        return std::nullopt;
    std::string text(std::size_t(std::min<long long>(length, kValueSize)), '\0');
    if (!text.empty() && !readAt(m_file, dataStart, text.data(), text.size()))
        return std::nullopt;
    // Text memos end at a NUL where a writer padded them.
    const auto nul = text.find('\0');
    if (nul != std::string::npos)
        text.erase(nul);
    return text;
}

}  // namespace helper
