#pragma once

// The memo file beside a Paradox table (.mb): memos and other long values kept in
// blocks of 4 KB, block 0 being the file's header. A memo field in a record ends in
// ten bytes: where the memo lies (4 bytes, little-endian: the block's offset in the
// file, its low byte an index), its length (4 bytes) and a change count (2 bytes).
// The bytes before them hold the memo's beginning; a memo that fits there whole is
// not in the file at all. The blocks that hold memos are of two kinds:
//
//   single     (type 2) one memo: a head of 9 bytes (type, count of 4 KB blocks,
//              length, change count), then the memo; the index byte is 0xFF
//   shared     (type 3) up to 64 short memos: a head of 12 bytes, then 64 entries of
//              5 bytes (start and length in units of 16 bytes from the block's start,
//              change count, length modulo 16), the index byte choosing the entry
//
// Nothing here trusts the file: every place and length is checked against the file's
// size and its block, and a memo is cut at kValueSize.

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace helper {

class BlobFile {
public:
    static std::unique_ptr<BlobFile> open(const std::string &path);
    ~BlobFile();

    // The bytes of a memo kept in the file, by the place and length its field gives;
    // nothing when they are not there as the field says.
    std::optional<std::string> read(unsigned long long placeAndIndex, unsigned long long length);

private:
    BlobFile(std::FILE *file, long long size);
    bool readAt(long long offset, void *into, std::size_t count);
    std::FILE *m_file;
    long long m_size;
};

// The memo of a field's bytes (length bytes, the last ten telling where it lies): from
// the field itself when it fits there, else from blobs. Nothing for an empty field or a
// memo that cannot be read.
std::optional<std::string> blobOfField(const char *field, int length, BlobFile *blobs);

}  // namespace helper
