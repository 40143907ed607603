#pragma once

// The memo file beside a dBase or FoxPro table: long texts kept in blocks, a record's
// memo field holding the number of its first block. shapelib reads the table but not
// its memos; this small reader takes the three layouts:
//
//   dBase III .dbt   blocks of 512 bytes; the text runs to the first 0x1A
//   dBase IV  .dbt   block size in the header (bytes 20-21, little-endian); a memo
//                    starts FF FF 08 00, then its length (4 bytes, little-endian,
//                    counting these 8 bytes), then the text
//   FoxPro    .fpt   block size in the header (bytes 6-7, big-endian); a memo starts
//                    with its type (4 bytes, big-endian, 1 for text) and length
//                    (4 bytes, big-endian), then the data
//
// Nothing here trusts the file: every length is checked against the file's size and
// cut at kValueSize.

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace helper {

class MemoFile {
public:
    enum class Layout { DbaseIII, DbaseIV, FoxPro };

    // The memo file of a table, found beside it by name without regard to case
    // (.fpt first, then .dbt); nothing when there is none or it cannot be read.
    // tableVersion is the table's first byte, which tells dBase III from IV.
    static std::unique_ptr<MemoFile> besideTable(const std::string &tablePath, unsigned char tableVersion);

    // The bytes of the memo at a block, as stored; nothing for block 0, a block past the
    // end or a memo that is not text.
    std::optional<std::string> read(long long block);

    Layout layout() const { return m_layout; }
    ~MemoFile();

private:
    MemoFile(std::FILE *file, long long size, Layout layout, long long blockSize);
    std::FILE *m_file;
    long long m_size;
    Layout m_layout;
    long long m_blockSize;
};

// A file in the same folder as path whose name is path's stem followed by extension,
// letters compared without regard to case; empty when there is none.
std::string siblingWithExtension(const std::string &path, const char *extension);

}  // namespace helper
