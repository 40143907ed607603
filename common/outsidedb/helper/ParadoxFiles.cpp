// Paradox tables (.db) through pxlib: the file is the table. pxlib reads the header
// and the chain of blocks and adds and removes records; the records are read here a
// block at a time from where pxlib's index of blocks puts them; the values in a
// record are decoded and encoded here, and text is converted from and to the table's
// code page here as well: pxlib's own re-encoding sizes its buffer by the stored
// length, so text that grows in UTF-8 fails or overruns there. Memos are read from
// the .mb file by our own reader (BlobFile): pxlib's overflows a buffer on the stack.

#include "BlobFile.h"
#include "Encoding.h"
#include "MemoFile.h"
#include "Request.h"
#include "Values.h"

extern "C" {
#include <paradox.h>
}

#include <glib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace helper {

namespace {

enum DaoType { daoNone = 0, daoBoolean = 1, daoInteger = 3, daoLong = 4, daoCurrency = 5, daoDouble = 7,
               daoDate = 8, daoBinary = 9, daoText = 10, daoOle = 11, daoMemo = 12 };

// pxlib reports through a handler; the answer says what went wrong instead.
void silent(pxdoc_t *, int, const char *, void *) {}

struct Field {
    std::string name;
    int type = 0;
    int offset = 0;
    int length = 0;
    int daoType = daoNone;
    int daoSize = 0;
};

struct Table {
    pxdoc_t *doc = nullptr;
    std::FILE *file = nullptr;
    std::unique_ptr<Decoder> decoder;
    std::vector<Field> fields;
    std::unique_ptr<BlobFile> blobs;
    int recordSize = 0;
    // The records read: those the header counts, or fewer where its blocks hold fewer.
    long long count = 0;
    // Why no change may reach the file, which is read all the same; empty when it may.
    std::string readOnly;
    // Whether its blocks are kept as pxlib keeps them, for changes that it makes.
    bool blocksInFileOrder = false;
    // Where the records lie, block by block in the order pxlib numbers them (the order
    // of the chain): read a block at a time, as asking pxlib for each record by its
    // number walks its index of blocks from the start every time.
    struct Run {
        long position = 0;  // of the block's first record
        long long records = 0;
    };
    std::vector<Run> runs;
    ~Table()
    {
        if (doc) {
            PX_close(doc);
            PX_delete(doc);
        }
        if (file)
            std::fclose(file);
    }
};

void typeField(Field &f)
{
    switch (f.type) {
    case pxfAlpha: f.daoType = daoText; f.daoSize = f.length; break;
    case pxfDate: case pxfTime: case pxfTimestamp: f.daoType = daoDate; f.daoSize = 8; break;
    case pxfShort: f.daoType = daoInteger; f.daoSize = 2; break;
    case pxfLong: case pxfAutoInc: f.daoType = daoLong; f.daoSize = 4; break;
    case pxfCurrency: f.daoType = daoCurrency; f.daoSize = 8; break;
    case pxfNumber: case pxfBCD: f.daoType = daoDouble; f.daoSize = 8; break;
    case pxfLogical: f.daoType = daoBoolean; f.daoSize = 1; break;
    case pxfMemoBLOb: case pxfFmtMemoBLOb: f.daoType = daoMemo; f.daoSize = 0; break;
    case pxfBLOb: case pxfOLE: case pxfGraphic: f.daoType = daoOle; f.daoSize = 0; break;
    case pxfBytes: f.daoType = daoBinary; f.daoSize = f.length; break;
    default: f.daoType = daoNone; f.daoSize = f.length; break;
    }
}

// The field lengths a type must have; a header that says otherwise is damaged.
bool plausibleLength(const Field &f)
{
    switch (f.type) {
    case pxfDate: case pxfLong: case pxfAutoInc: case pxfTime: return f.length == 4;
    case pxfShort: return f.length == 2;
    case pxfCurrency: case pxfNumber: case pxfTimestamp: return f.length == 8;
    case pxfLogical: return f.length == 1;
    case pxfBCD: return f.length == 17;
    case pxfMemoBLOb: case pxfFmtMemoBLOb: case pxfBLOb: case pxfOLE: case pxfGraphic: return f.length >= 10;
    default: return f.length > 0;
    }
}

// Where a table's blocks lie in its file and how they are chained, as the header and
// the head of each block keep it: blocks are numbered from 1, in the order of the file.
struct Blocks {
    struct Head {
        long long next = 0;
        long long previous = 0;
        long long lastRecord = 0;  // where the block's last record starts
    };
    long long recordSize = 0;
    long long headerSize = 0;
    long long blockSize = 0;
    long long first = 0;
    long long last = 0;
    std::vector<Head> heads;  // of block 1 onwards

    long long count() const { return (long long)heads.size(); }
    Head &head(long long block) { return heads[std::size_t(block - 1)]; }
    const Head &head(long long block) const { return heads[std::size_t(block - 1)]; }
    long long offset(long long block) const { return headerSize + (block - 1) * blockSize; }
    // An empty block keeps minus one record for where its last one starts.
    bool empty(long long block) const { return head(block).lastRecord == -recordSize; }
};

constexpr long long kBlockHeadSize = 6;
// Where the header keeps the blocks of the file: all there are, those in use (the same
// in every table pxlib writes), the first and the last of the chain.
constexpr long kFileBlocksAt = 0x0a;
constexpr long kUsedBlocksAt = 0x0c;
constexpr long kFirstBlockAt = 0x0e;
constexpr long kLastBlockAt = 0x10;

// What the file's own header and its data blocks allow before pxlib is handed the
// file. pxlib reads the header without asking whether the file holds it, and trusts
// every block the header counts: it follows the chain of blocks without bounds, keeps
// an entry for each counted block whether the chain reaches it or not (one it never
// reaches is left unfilled and read all the same), and takes a block's last-record
// offset for its records. A chain that comes back to a block or leads past the end
// would keep it reading for ever, the rest would have it read records that are not there.
enum class Layout { Sound, NotParadox, Damaged, Encrypted };

Layout layoutOf(std::FILE *file, long long size, Blocks &blocks)
{
    constexpr long long kHeadSize = 0x58;       // the header every Paradox file starts with
    constexpr long long kKeyedHeadSize = 0x60;  // and the key later versions keep after it
    unsigned char head[kKeyedHeadSize] = {};
    const auto headRead = std::size_t(std::min(size, kKeyedHeadSize));
    if (size < kHeadSize || std::fseek(file, 0, SEEK_SET) != 0 || std::fread(head, 1, headRead, file) != headRead)
        return Layout::NotParadox;
    const auto word = [](const unsigned char *p) { return int(p[0]) | int(p[1]) << 8; };
    const auto doubleWord = [&](const unsigned char *p) {
        return std::uint32_t(word(p)) | std::uint32_t(word(p + 2)) << 16;
    };
    const long long recordSize = word(head + 0x00);
    const long long headerSize = word(head + 0x02);
    const int fileType = head[0x04];
    const long long blockKb = head[0x05];
    const long long records = doubleWord(head + 0x06);
    const long long fileBlocks = word(head + kUsedBlocksAt);
    const long long firstBlock = word(head + kFirstBlockAt);
    const long long lastBlock = word(head + kLastBlockAt);
    const std::uint32_t key = doubleWord(head + 0x25);
    const int version = head[0x39];
    if ((fileType != pxfFileTypIndexDB && fileType != pxfFileTypNonIndexDB) || blockKb < 1 || blockKb > 32
        || recordSize == 0 || headerSize < kHeadSize)
        return Layout::NotParadox;
    // pxlib decrypts the blocks of an encrypted table as it reads them, so what is
    // checked here would not be what it reads. This word stands for no key; in tables
    // of version code 5 and later it sends pxlib to the key after the header.
    constexpr std::uint32_t kKeyElsewhere = 0xff00ff00;
    if (key != 0 && (key != kKeyElsewhere || (version >= 5 && doubleWord(head + 0x5c) != 0)))
        return Layout::Encrypted;
    const long long blockSize = blockKb * 0x400;
    const long long held = size < headerSize ? -1 : (size - headerSize) / blockSize;
    // A file shorter than its header or its blocks is damaged: its records cannot all be read.
    if (held < fileBlocks)
        return Layout::Damaged;
    const long long perBlock = (blockSize - kBlockHeadSize) / recordSize;
    const auto counted = [&](long long block) { return block >= 1 && block <= fileBlocks; };
    if (records > fileBlocks * perBlock
        || (fileBlocks == 0 ? firstBlock != 0 || lastBlock != 0 : !counted(firstBlock) || !counted(lastBlock)))
        return Layout::Damaged;
    blocks = Blocks{recordSize, headerSize, blockSize, firstBlock, lastBlock, {}};
    blocks.heads.resize(std::size_t(fileBlocks));
    for (long long block = 1; block <= fileBlocks; ++block) {
        unsigned char blockHead[kBlockHeadSize];
        if (std::fseek(file, long(blocks.offset(block)), SEEK_SET) != 0
            || std::fread(blockHead, 1, sizeof blockHead, file) != sizeof blockHead)
            return Layout::Damaged;
        Blocks::Head &h = blocks.head(block);
        h = {word(blockHead), word(blockHead + 2), std::int16_t(word(blockHead + 4))};
        if ((h.next != 0 && !counted(h.next)) || (h.previous != 0 && !counted(h.previous))
            || (!blocks.empty(block)
                && (h.lastRecord < 0 || h.lastRecord + recordSize > blockSize - kBlockHeadSize)))
            return Layout::Damaged;
    }
    // The chain must take in every counted block, each once.
    std::vector<bool> seen(std::size_t(fileBlocks) + 1, false);
    long long chained = 0;
    for (long long block = firstBlock; block != 0; block = blocks.head(block).next) {
        if (seen[std::size_t(block)])
            return Layout::Damaged;
        seen[std::size_t(block)] = true;
        ++chained;
    }
    if (chained != fileBlocks)
        return Layout::Damaged;
    return std::fseek(file, 0, SEEK_SET) == 0 ? Layout::Sound : Layout::Damaged;
}

bool putWord(std::FILE *file, long long offset, long long value)
{
    const unsigned char bytes[2] = {static_cast<unsigned char>(value & 0xff),
                                    static_cast<unsigned char>(value >> 8 & 0xff)};
    return std::fseek(file, long(offset), SEEK_SET) == 0 && std::fwrite(bytes, 1, sizeof bytes, file) == sizeof bytes;
}

// Whether every block holds records and the chain runs in the order of the file, as
// pxlib keeps them: it counts its blocks from the start of the file, adds the next
// after them and, on every change it makes, writes the first block of the file and the
// last into the header for the ends of the chain, whatever the chain.
bool inFileOrder(const Blocks &blocks)
{
    const long long count = blocks.count();
    if (blocks.first != std::min(count, 1LL) || blocks.last != count)
        return false;
    for (long long block = 1; block <= count; ++block) {
        const Blocks::Head &h = blocks.head(block);
        if (blocks.empty(block) || h.previous != block - 1 || h.next != (block < count ? block + 1 : 0))
            return false;
    }
    return true;
}

// Moves the blocks into the order of their chain, leaving out those that hold no
// record: pxlib reads such a block's last-record offset as a count of thousands of
// records, which it would read. The records stay in their order. What the file holds
// past the blocks left, which pxlib would write its next block over, goes with those
// left out. False where the file could not be written.
bool putInFileOrder(std::FILE *file, const Blocks &blocks)
{
    if (inFileOrder(blocks))
        return true;
    std::vector<long long> chain;
    for (long long block = blocks.first; block != 0; block = blocks.head(block).next)
        if (!blocks.empty(block))
            chain.push_back(block);
    const long long count = blocks.count();
    // Which block of the file stands where as blocks change places, and where each stands.
    std::vector<long long> at(std::size_t(count) + 1), where(std::size_t(count) + 1);
    for (long long block = 1; block <= count; ++block)
        at[std::size_t(block)] = where[std::size_t(block)] = block;
    std::vector<char> one(std::size_t(blocks.blockSize)), other(one.size());
    const auto read = [&](long long block, std::vector<char> &bytes) {
        return std::fseek(file, long(blocks.offset(block)), SEEK_SET) == 0
            && std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    };
    const auto write = [&](long long block, const std::vector<char> &bytes) {
        return std::fseek(file, long(blocks.offset(block)), SEEK_SET) == 0
            && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    };
    const auto kept = (long long)chain.size();
    for (long long place = 1; place <= kept; ++place) {
        const long long wanted = chain[std::size_t(place - 1)];
        const long long from = where[std::size_t(wanted)];
        if (from == place)
            continue;
        if (!read(place, one) || !read(from, other) || !write(place, other) || !write(from, one))
            return false;
        const long long displaced = at[std::size_t(place)];
        at[std::size_t(place)] = wanted;
        where[std::size_t(wanted)] = place;
        at[std::size_t(from)] = displaced;
        where[std::size_t(displaced)] = from;
    }
    for (long long place = 1; place <= kept; ++place)
        if (!putWord(file, blocks.offset(place), place < kept ? place + 1 : 0)
            || !putWord(file, blocks.offset(place) + 2, place - 1))
            return false;
    return putWord(file, kFileBlocksAt, kept) && putWord(file, kUsedBlocksAt, kept)
        && putWord(file, kFirstBlockAt, std::min(kept, 1LL)) && putWord(file, kLastBlockAt, kept)
        && std::fflush(file) == 0 && ftruncate(fileno(file), off_t(blocks.offset(kept + 1))) == 0;
}

struct Opened {
    std::unique_ptr<Table> table;
    bool damaged = false;  // rather than no Paradox table at all
};

Opened openTable(const std::string &path, bool write)
{
    Opened opened;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return opened;
    auto table = std::make_unique<Table>();
    table->file = std::fopen(path.c_str(), write ? "r+b" : "rb");
    if (!table->file)
        return opened;
    Blocks blocks;
    const Layout layout = layoutOf(table->file, (long long)info.st_size, blocks);
    // An encrypted table is refused as one not read here: it is not known to be damaged.
    if (layout != Layout::Sound) {
        opened.damaged = layout == Layout::Damaged;
        return opened;
    }
    table->doc = PX_new2(silent, nullptr, nullptr, nullptr);
    if (!table->doc || PX_open_fp(table->doc, table->file) < 0) {
        // pxlib keeps no stream of a file it refused.
        if (table->doc) {
            PX_delete(table->doc);
            table->doc = nullptr;
        }
        return opened;
    }
    const pxhead_t *head = table->doc->px_head;
    if (!head || head->px_numfields <= 0 || head->px_recordsize <= 0)
        return opened;
    table->decoder = std::make_unique<Decoder>(codePageName(head->px_doscodepage));
    table->recordSize = head->px_recordsize;
    int offset = 0;
    for (int i = 0; i < head->px_numfields; ++i) {
        const pxfield_t *pf = PX_get_field(table->doc, i);
        if (!pf)
            return opened;
        Field f;
        f.name = pf->px_fname ? table->decoder->decode(pf->px_fname, std::strlen(pf->px_fname)) : std::string();
        f.type = static_cast<unsigned char>(pf->px_ftype);
        f.length = pf->px_flen;
        f.offset = offset;
        offset += f.length;
        if (!plausibleLength(f) || offset > table->recordSize)
            return opened;
        typeField(f);
        table->fields.push_back(f);
    }
    // The header's count must match what its blocks hold: a change to a table whose
    // count is wrong moves or overwrites other records. pxlib takes an empty block for
    // one of thousands of records, which it would read.
    long long held = 0;
    const long long perBlock = (blocks.blockSize - kBlockHeadSize) / blocks.recordSize;
    auto *index = static_cast<pxpindex_t *>(table->doc->px_indexdata);
    for (int i = 0; index && i < table->doc->px_indexdatalen; ++i) {
        const long long block = index[i].blocknumber;
        const bool counted = block >= 1 && block <= blocks.count();
        if (counted && blocks.empty(block))
            index[i].numrecords = 0;
        const long long records = std::max(0, index[i].numrecords);
        // Records are read where the index says: in a block of the file, no more than it holds.
        if (records > 0 && (!counted || records > perBlock)) {
            opened.damaged = true;
            return opened;
        }
        if (records > 0)
            table->runs.push_back({long(blocks.offset(block) + kBlockHeadSize), records});
        held += records;
    }
    table->blocksInFileOrder = inFileOrder(blocks);
    const long long claimed = head->px_numrecords;
    table->count = std::max(0LL, std::min(claimed, held));
    if (claimed != held)
        table->readOnly = countDisagrees(claimed, held);
    // The memo file beside the table; without it only memos short enough to stand in
    // the record itself are read.
    const std::string memo = siblingWithExtension(path, ".mb");
    if (!memo.empty())
        table->blobs = BlobFile::open(memo);
    opened.table = std::move(table);
    return opened;
}

// Puts the blocks of a table that pxlib has let go of in the order of the file.
bool putInFileOrder(const std::string &path)
{
    std::FILE *file = std::fopen(path.c_str(), "r+b");
    if (!file)
        return false;
    struct stat info {};
    Blocks blocks;
    const bool ordered = fstat(fileno(file), &info) == 0
        && layoutOf(file, (long long)info.st_size, blocks) == Layout::Sound && putInFileOrder(file, blocks);
    return std::fclose(file) == 0 && ordered;
}

// The answer for a file that could not be opened as a table.
void refuseOrDamaged(const Opened &opened)
{
    if (opened.damaged)
        emitDamaged("blocks");
    else
        emitRefused();
}

// Paradox keeps numbers big-endian with the sign bit turned over, so that they sort as
// bytes; all bytes zero is an empty field.
bool isBlank(const char *p, int length)
{
    for (int i = 0; i < length; ++i)
        if (p[i] != 0)
            return false;
    return true;
}

long long signedValue(const char *p, int length)
{
    unsigned long long u = 0;
    for (int i = 0; i < length; ++i)
        u = u << 8 | static_cast<unsigned char>(p[i]);
    const unsigned long long sign = 1ULL << (8 * length - 1);
    u ^= sign;
    // Extend the sign of the stored width.
    if (u & sign)
        u |= ~((sign << 1) - 1);
    return static_cast<long long>(u);
}

void putSigned(char *p, int length, long long value)
{
    auto u = static_cast<unsigned long long>(value);
    u ^= 1ULL << (8 * length - 1);
    for (int i = length - 1; i >= 0; --i) {
        p[i] = char(u & 0xFF);
        u >>= 8;
    }
}

double doubleValue(const char *p)
{
    unsigned char b[8];
    std::memcpy(b, p, 8);
    if (b[0] & 0x80)
        b[0] &= 0x7F;
    else
        for (unsigned char &c : b)
            c = static_cast<unsigned char>(~c);
    unsigned long long u = 0;
    for (unsigned char c : b)
        u = u << 8 | c;
    double d = 0;
    std::memcpy(&d, &u, sizeof d);
    return d;
}

void putDouble(char *p, double value)
{
    unsigned long long u = 0;
    std::memcpy(&u, &value, sizeof u);
    unsigned char b[8];
    for (int i = 7; i >= 0; --i) {
        b[i] = static_cast<unsigned char>(u & 0xFF);
        u >>= 8;
    }
    if (value >= 0)
        b[0] |= 0x80;
    else
        for (unsigned char &c : b)
            c = static_cast<unsigned char>(~c);
    std::memcpy(p, b, 8);
}

// Currency is shown with its cents, as Paradox shows it.
constexpr int kCurrencyDecimals = 2;

// Paradox counts days from 1 January of the year 1, that day being 1.
const long long kDayOne = daysFromCivil({1, 1, 1}) - 1;

Stored stored(Table &table, const Field &f, char *record)
{
    char *p = record + f.offset;
    if (isBlank(p, f.length))
        return {};
    switch (f.type) {
    case pxfAlpha: {
        const std::size_t size = strnlen(p, std::size_t(f.length));
        return table.decoder->decode(p, size);
    }
    case pxfDate:
        return StoredDay{signedValue(p, 4) + kDayOne};
    case pxfTime:
        return StoredTime{signedValue(p, 4)};
    case pxfTimestamp: {
        const double ms = doubleValue(p);
        if (!std::isfinite(ms) || ms < 0 || ms > 4e14)
            return {};
        const long long whole = (long long)ms;
        return StoredMoment{whole / 86400000 + kDayOne, whole % 86400000};
    }
    case pxfShort:
        return signedValue(p, 2);
    case pxfLong: case pxfAutoInc:
        return signedValue(p, 4);
    case pxfCurrency: case pxfNumber:
        return StoredNumber{doubleValue(p), f.type == pxfCurrency ? kCurrencyDecimals : 0};
    case pxfLogical:
        switch (static_cast<unsigned char>(*p)) {
        case 0x81: return true;
        case 0x80: return false;
        default: return {};
        }
    case pxfBCD: {
        char *text = nullptr;
        if (PX_get_data_bcd(table.doc, reinterpret_cast<unsigned char *>(p), f.length, &text) <= 0 || !text)
            return {};
        std::string out = text;
        table.doc->free(table.doc, text);
        return out;
    }
    case pxfMemoBLOb: case pxfFmtMemoBLOb: {
        const auto text = blobOfField(p, f.length, table.blobs.get());
        if (!text)
            return {};
        return table.decoder->decode(text->data(), strnlen(text->data(), text->size()));
    }
    default:
        return {};
    }
}

bool writable(const Field &f)
{
    switch (f.type) {
    case pxfAlpha: case pxfDate: case pxfTime: case pxfTimestamp: case pxfShort: case pxfLong: case pxfCurrency:
    case pxfNumber: case pxfLogical:
        return true;
    default:
        return false;
    }
}

// Writes a value into its place in a record, or says why it does not fit the field.
// Numbers are taken exactly as typed: what the field cannot hold exactly is refused,
// never rounded.
Misfit put(const Table &table, const Field &f, char *record, const std::string &text)
{
    char *p = record + f.offset;
    std::memset(p, 0, std::size_t(f.length));
    if (text.empty())
        return Misfit::ok();
    switch (f.type) {
    case pxfAlpha: {
        const auto bytes = encode(text, table.decoder->codePage());
        if (!bytes)
            return Misfit::bad("codepage " + table.decoder->codePage());
        if (bytes->size() > std::size_t(f.length))
            return Misfit::bad("width " + std::to_string(f.length));
        std::memcpy(p, bytes->data(), bytes->size());
        return Misfit::ok();
    }
    case pxfDate: {
        const auto date = parseDate(text);
        if (!date)
            return Misfit::bad();
        putSigned(p, 4, daysFromCivil(*date) - kDayOne);
        return Misfit::ok();
    }
    case pxfTime: {
        const auto time = parseTime(text);
        if (!time)
            return Misfit::bad();
        putSigned(p, 4, (time->hour * 3600LL + time->minute * 60 + time->second) * 1000);
        return Misfit::ok();
    }
    case pxfTimestamp: {
        const auto moment = parseDateTime(text);
        if (!moment)
            return Misfit::bad();
        const auto &[date, time] = *moment;
        const long long days = daysFromCivil(date) - kDayOne;
        putDouble(p, double(days * 86400000LL + (time.hour * 3600LL + time.minute * 60 + time.second) * 1000));
        return Misfit::ok();
    }
    case pxfShort: case pxfLong: {
        const auto number = parseDecimal(text);
        if (!number)
            return Misfit::bad();
        if (!number->fraction.empty())
            return Misfit::bad("decimals 0");
        const int bytes = f.type == pxfShort ? 2 : 4;
        const long long limit = bytes == 2 ? std::numeric_limits<short>::max() : std::numeric_limits<int>::max();
        const auto whole = scaledInteger(*number, 0);
        // The lowest value of the width is the stored form of an empty field.
        if (!whole || *whole > limit || *whole < -limit)
            return Misfit::bad("range");
        putSigned(p, bytes, *whole);
        return Misfit::ok();
    }
    case pxfCurrency: case pxfNumber: {
        const auto number = parseDecimal(text);
        if (!number)
            return Misfit::bad();
        std::string inexact;
        const auto value = exactDouble(*number, &inexact);
        if (!value)
            return Misfit::bad(inexact.empty() ? std::string("range") : "inexact " + inexact);
        putDouble(p, *value);
        return Misfit::ok();
    }
    case pxfLogical: {
        const auto yes = parseYesNo(text);
        if (!yes)
            return Misfit::bad();
        *p = char(*yes ? 0x81 : 0x80);
        return Misfit::ok();
    }
    default:
        return Misfit::bad();
    }
}

// The writer of one field's value into this record's bytes.
auto putInto(const Table &table, std::string &record)
{
    return [&table, &record](const Field &f, const std::string &text) { return put(table, f, record.data(), text); };
}

// The decimals a number of the field holds exactly; -1 for binary fractions and
// fields that hold no number.
int exactDecimals(const Field &f)
{
    return f.type == pxfShort || f.type == pxfLong || f.type == pxfAutoInc ? 0 : -1;
}

void emitFields(const Table &table)
{
    for (const Field &f : table.fields)
        emitField(f.name, f.daoType, f.daoSize, exactDecimals(f));
}

std::vector<std::string> recordValues(Table &table, std::string &record)
{
    std::vector<std::string> values;
    values.reserve(table.fields.size());
    for (const Field &f : table.fields)
        values.push_back(answerValue(stored(table, f, record.data())));
    return values;
}

// Reads at most count records of the table from the one numbered first on, a block at
// a time, and hands each to take with its number, its bytes and where it lies in the
// file. False where the file would not give them.
template <typename Take>
bool readRecords(Table &table, long long first, long long count, Take take)
{
    std::string bytes;
    long long number = 0;
    const auto size = std::size_t(table.recordSize);
    for (const Table::Run &run : table.runs) {
        if (count <= 0 || number >= table.count)
            break;
        if (number + run.records <= first) {
            number += run.records;
            continue;
        }
        const long long skip = std::max(0LL, first - number);
        const long long records = std::min({run.records - skip, count, table.count - number - skip});
        bytes.resize(std::size_t(records) * size);
        const long position = run.position + long(skip) * table.recordSize;
        if (std::fseek(table.file, position, SEEK_SET) != 0
            || std::fread(bytes.data(), 1, bytes.size(), table.file) != bytes.size())
            return false;
        for (long long i = 0; i < records; ++i)
            take(number + skip + i, bytes.data() + std::size_t(i) * size, position + long(i) * table.recordSize);
        number += run.records;
        count -= records;
    }
    return true;
}

// The record's bytes and where they lie in the file.
bool readRecord(Table &table, long long record, std::string &bytes, long &position)
{
    if (record < 0 || record >= table.count)
        return false;
    bool found = false;
    const bool read = readRecords(table, record, 1, [&](long long, char *data, long at) {
        bytes.assign(data, std::size_t(table.recordSize));
        position = at;
        found = true;
    });
    return read && found;
}

// A new record through pxlib, which finds it a place in the blocks and counts it in
// the header. Values are handed over as pxlib's own; text already in the table's code
// page, since no re-encoding is set. The record's number, or -1.
int insertRecord(Table &table, const std::string &record)
{
    const int count = int(table.fields.size());
    std::vector<pxval_t *> values(static_cast<std::size_t>(count), nullptr);
    std::vector<std::string> texts(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const Field &f = table.fields[std::size_t(i)];
        pxval_t *v = nullptr;
        MAKE_PXVAL(table.doc, v);
        values[std::size_t(i)] = v;
        v->type = f.type;
        const char *p = record.data() + f.offset;
        if (f.type == pxfAutoInc) {
            // The next number of the table, which the header keeps.
            v->value.lval = ++table.doc->px_head->px_autoinc;
            continue;
        }
        if (isBlank(p, f.length) || !writable(f)) {
            v->isnull = 1;
            continue;
        }
        switch (f.type) {
        case pxfAlpha:
            texts[std::size_t(i)].assign(p, strnlen(p, std::size_t(f.length)));
            v->value.str.val = texts[std::size_t(i)].data();
            v->value.str.len = int(texts[std::size_t(i)].size());
            break;
        case pxfDate: case pxfTime: case pxfShort: case pxfLong:
            v->value.lval = long(signedValue(p, f.type == pxfShort ? 2 : 4));
            break;
        case pxfTimestamp: case pxfCurrency: case pxfNumber:
            v->value.dval = doubleValue(p);
            break;
        case pxfLogical:
            v->value.lval = static_cast<unsigned char>(*p) == 0x81 ? 1 : 0;
            break;
        default:
            v->isnull = 1;
            break;
        }
    }
    const int at = PX_insert_record(table.doc, values.data());
    for (pxval_t *v : values)
        table.doc->free(table.doc, v);
    return at;
}

// The table opened anew with its blocks put in the order of the file, for a change that
// pxlib makes to its blocks.
bool reordered(Opened &opened, const std::string &path)
{
    opened.table.reset();
    if (!putInFileOrder(path))
        return false;
    opened = openTable(path, true);
    return opened.table != nullptr;
}

void change(const Request &request)
{
    struct stat info {};
    if (stat(request.file.c_str(), &info) == 0 && !writableFile(request.file)) {
        emitRefused(kReadOnly);
        return;
    }
    Opened opened = openTable(request.file, true);
    const auto &table = opened.table;
    if (!table) {
        refuseOrDamaged(opened);
        return;
    }
    // A keyed table has an index file that pxlib does not keep up to date.
    if (table->doc->px_head->px_filetype == pxfFileTypIndexDB) {
        emitRefused(kKeyed);
        return;
    }
    // A header that disagrees with its blocks would send a change to the wrong place.
    if (!table->readOnly.empty()) {
        emitRefused(std::string(kReadOnly) + ' ' + table->readOnly);
        return;
    }
    if (request.command == "append") {
        std::string record(std::size_t(table->recordSize), '\0');
        if (!applyChanges(table->fields, request.changes, writable, putInto(*table, record)))
            return;
        if (!table->blocksInFileOrder && !reordered(opened, request.file)) {
            emitDamaged();
            return;
        }
        const int at = insertRecord(*table, record);
        if (at < 0) {
            emitDamaged();
            return;
        }
        const std::vector<std::string> stored = recordValues(*table, record);
        emitWritten(at, &stored);
        return;
    }
    std::string record;
    long position = 0;
    if (!readRecord(*table, request.record, record, position)) {
        emitRefused(kNoRecord);
        return;
    }
    if (request.command == "delete") {
        if ((!table->blocksInFileOrder && !reordered(opened, request.file))
            || PX_delete_record(table->doc, int(request.record)) < 0) {
            emitDamaged();
            return;
        }
        // pxlib leaves a block it empties in the chain.
        opened.table.reset();
        if (!putInFileOrder(request.file)) {
            emitDamaged();
            return;
        }
        emitWritten(request.record);
        return;
    }
    if (!applyChanges(table->fields, request.changes, writable, putInto(*table, record)))
        return;
    // Only this record's bytes change; memos and the fields not named stay as stored.
    if (fseek(table->file, position, SEEK_SET) != 0
        || std::fwrite(record.data(), 1, record.size(), table->file) != record.size() || std::fflush(table->file) != 0) {
        emitDamaged();
        return;
    }
    const std::vector<std::string> stored = recordValues(*table, record);
    emitWritten(request.record, &stored);
}

}  // namespace

void answerParadox(const Request &request)
{
    if (request.isChange()) {
        change(request);
        return;
    }
    const Opened opened = openTable(request.file, false);
    const auto &table = opened.table;
    if (!table) {
        refuseOrDamaged(opened);
        return;
    }
    std::size_t answered = 0;
    if (!table->readOnly.empty()) {
        emit({"readonly", table->readOnly});
        ++answered;
    }
    if (request.command == "tables") {
        emit({"table", fileNameOf(request.file), std::to_string(table->count)});
        emitEnd(answered + 1);
        return;
    }
    emitFields(*table);
    answered += table->fields.size();
    if (request.command == "rows") {
        emit({"size", std::to_string(table->count)});
        ++answered;
        std::vector<std::string> row;
        long long read = 0;
        const bool whole = readRecords(*table, 0, table->count, [&](long long i, char *record, long) {
            row.clear();
            row.push_back("row");
            row.push_back(std::to_string(i));
            for (const Field &f : table->fields)
                row.push_back(answerValue(stored(*table, f, record)));
            emit(row);
            ++read;
        });
        if (!whole || read != table->count) {
            emitDamaged();
            return;
        }
        answered += std::size_t(read);
    }
    emitEnd(answered);
}

}  // namespace helper
