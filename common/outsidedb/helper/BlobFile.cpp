/*
 * Fetches the long values of Paradox records. blobOfField decodes the ten-byte tail of a field and
 * answers from the field's own bytes when the value fits there; otherwise it hands place and
 * length to BlobFile::read, which finds the block, checks its head or entry against that length
 * and copies the bytes out. Reads of the file go through readAt, which holds them to the size
 * taken at opening.
 */
#include "BlobFile.h"

#include "Request.h"

#include <algorithm>
#include <sys/stat.h>

namespace helper {

namespace {

constexpr long long kBlockSize = 4096;
constexpr long long kChunk = 16;
constexpr int kTail = 10;  // the place, length and change count at a field's end
enum BlockType : unsigned char { Single = 2, Shared = 3 };
constexpr long long kSingleHead = 9;
constexpr long long kSharedEntries = 12;
constexpr int kSharedSlots = 64;

// Each byte is widened before its shift, so a top byte of 0x80 or more cannot turn the result
// negative.
unsigned long long le32(const unsigned char *p)
{
    return (unsigned long long)p[0] | (unsigned long long)p[1] << 8 | (unsigned long long)p[2] << 16
        | (unsigned long long)p[3] << 24;
}

}  // namespace

std::unique_ptr<BlobFile> BlobFile::open(const std::string &path)
{
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (!file)
        return nullptr;
    struct stat info {};
    // The size bounds later reads, so only a regular file will do.
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::fclose(file);
        return nullptr;
    }
    return std::unique_ptr<BlobFile>(new BlobFile(file, info.st_size));
}

BlobFile::BlobFile(std::FILE *file, long long size)
    : m_file(file)
    , m_size(size)
{
}

BlobFile::~BlobFile()
{
    std::fclose(m_file);
}

bool BlobFile::readAt(long long offset, void *into, std::size_t count)
{
    return offset >= 0 && offset + (long long)count <= m_size && fseeko(m_file, off_t(offset), SEEK_SET) == 0
        && std::fread(into, 1, count, m_file) == count;
}

std::optional<std::string> BlobFile::read(unsigned long long placeAndIndex, unsigned long long length)
{
    // 0x20FF, for instance, splits into block 0x2000 (8192, the third block) and index 0xFF.
    const long long block = (long long)(placeAndIndex & 0xFFFFFF00ULL);
    const unsigned index = unsigned(placeAndIndex & 0xFF);
    // Block 0 is the file's header.
    if (block <= 0 || block % kBlockSize != 0 || block >= m_size || length == 0)
        return std::nullopt;
    unsigned char type = 0;
    if (!readAt(block, &type, 1))
        return std::nullopt;
    long long start = 0;
    if (type == Single) {
        unsigned char head[kSingleHead] = {};
        if (index != 0xFF || !readAt(block, head, sizeof head) || le32(head + 3) != length)
            return std::nullopt;
        start = block + kSingleHead;
    } else if (type == Shared) {
        unsigned char entry[5] = {};
        if (index >= kSharedSlots || !readAt(block + kSharedEntries + index * 5LL, entry, sizeof entry))
            return std::nullopt;
        const unsigned long long chunks = entry[1];
        // entry[4] counts the bytes in the last unit: 35 bytes are 3 units with 3 in the last, (3
        // - 1) * 16 + 3.
        if (chunks == 0 || (chunks - 1) * kChunk + entry[4] != length)
            return std::nullopt;
        start = block + entry[0] * kChunk;
        // A shared memo stays inside its block, past the block's head and entries.
        if (entry[0] * kChunk < kSharedEntries + kSharedSlots * 5 || entry[0] * kChunk + (long long)length > kBlockSize)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    // The whole stated length must lie in the file, even where the cut below reads less of it.
    if (start + (long long)length > m_size)
        return std::nullopt;
    std::string data(std::size_t(std::min<unsigned long long>(length, kValueSize)), '\0');
    if (!readAt(start, data.data(), data.size()))
        return std::nullopt;
    return data;
}

std::optional<std::string> blobOfField(const char *field, int length, BlobFile *blobs)
{
    if (length < kTail)
        return std::nullopt;
    const int leader = length - kTail;
    const auto *tail = reinterpret_cast<const unsigned char *>(field + leader);
    const unsigned long long place = le32(tail);
    const unsigned long long size = le32(tail + 4);
    if (size == 0)
        return std::nullopt;
    // A field of 20 bytes has a leader of 10: a memo of 10 bytes is taken from it, one of 11 needs
    // blobs.
    if (size <= (unsigned long long)leader)
        return std::string(field, std::size_t(size));
    return blobs ? blobs->read(place, size) : std::nullopt;
}

}  // namespace helper
