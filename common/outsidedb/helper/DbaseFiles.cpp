// dBase and FoxPro tables (.dbf) through shapelib: the file is the table. shapelib
// reads the header and single records and writes whole records; the values inside a
// record, the memo file and the code page are ours, and so is reading all records in
// turn, in large blocks rather than one seek and read for each.

#include "Encoding.h"
#include "MemoFile.h"
#include "Request.h"
#include "Values.h"

#include <shapefil.h>

#include <glib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>
#include <sys/stat.h>

namespace helper {

namespace {

// shapelib finds a table by its name without the extension, trying ".dbf" and ".DBF",
// and its code-page file likewise. The hook opens the file that was asked for
// whatever case its extension has, and the .cpg beside it.
std::string g_tablePath;

bool endsWithNoCase(const char *name, const char *extension)
{
    const std::size_t n = std::strlen(name);
    const std::size_t e = std::strlen(extension);
    return n >= e && g_ascii_strcasecmp(name + n - e, extension) == 0;
}

SAFile openHook(const char *filename, const char *access)
{
    std::string target = filename;
    if (endsWithNoCase(filename, ".dbf"))
        target = g_tablePath;
    else if (endsWithNoCase(filename, ".cpg"))
        target = siblingWithExtension(g_tablePath, ".cpg");
    if (target.empty())
        return nullptr;
    return reinterpret_cast<SAFile>(std::fopen(target.c_str(), access));
}

void silent(const char *) {}

struct DbfClose {
    void operator()(DBFInfo *dbf) const { DBFClose(dbf); }
};
using Dbf = std::unique_ptr<DBFInfo, DbfClose>;

// The DAO type numbers the fields are shown with.
enum DaoType { daoNone = 0, daoBoolean = 1, daoLong = 4, daoCurrency = 5, daoDouble = 7, daoDate = 8,
               daoText = 10, daoBinary = 11, daoMemo = 12 };

struct Field {
    std::string name;
    char type = 'C';
    int offset = 0;  // in the record, after the deletion mark
    int width = 0;
    int decimals = 0;
    int daoType = daoNone;
    int daoSize = 0;
};

struct Table {
    Dbf dbf;
    unsigned char version = 0;
    std::unique_ptr<Decoder> decoder;
    std::vector<Field> fields;
    std::unique_ptr<MemoFile> memo;
    bool damaged = false;
    // The records read: those the header counts, or fewer where the file holds fewer.
    long long count = 0;
    // Why no change may reach the file, which is read all the same; empty when it may.
    std::string readOnly;
};

bool visualFoxPro(unsigned char version)
{
    return version == 0x30 || version == 0x31 || version == 0x32;
}

// Language driver ids of the header (byte 29) and the code pages they stand for.
int ldidCodePage(int ldid)
{
    switch (ldid) {
    case 0x01: case 0x09: case 0x0B: case 0x0D: case 0x0F: case 0x11: case 0x15: case 0x18: case 0x19: case 0x1B:
        return 437;
    case 0x02: case 0x0A: case 0x0E: case 0x10: case 0x12: case 0x14: case 0x16: case 0x1A: case 0x1D: case 0x25:
    case 0x37:
        return 850;
    case 0x03: case 0x57: case 0x58: case 0x59:
        return 1252;
    case 0x04: return 10000;
    case 0x08: case 0x17: case 0x66: return 865;
    case 0x13: case 0x7B: return 932;
    case 0x1C: case 0x6C: return 863;
    case 0x1F: case 0x22: case 0x23: case 0x40: case 0x64: case 0x87: return 852;
    case 0x24: return 860;
    case 0x26: case 0x65: return 866;
    case 0x4D: case 0x7A: return 936;
    case 0x4E: case 0x79: return 949;
    case 0x4F: case 0x78: return 950;
    case 0x50: case 0x7C: return 874;
    case 0x67: return 861;
    case 0x6A: case 0x86: return 737;
    case 0x6B: case 0x88: return 857;
    case 0xC8: return 1250;
    case 0xC9: return 1251;
    case 0xCA: return 1254;
    case 0xCB: return 1253;
    case 0xCC: return 1257;
    default: return 1252;
    }
}

// The code page of the table: its .cpg file ("UTF-8", "1252", "ANSI 1252", "88591"),
// else its language driver, else 1252.
std::string codePageOf(DBFHandle dbf)
{
    const char *given = DBFGetCodePage(dbf);
    if (!given)
        return "CP1252";
    std::string text = given;
    if (text.rfind("LDID/", 0) == 0)
        return codePageName(ldidCodePage(std::atoi(text.c_str() + 5)));
    while (!text.empty() && g_ascii_isspace(text.back()))
        text.pop_back();
    if (g_ascii_strncasecmp(text.c_str(), "ANSI ", 5) == 0)
        text.erase(0, 5);
    if (!text.empty() && std::strspn(text.c_str(), "0123456789") == text.size()) {
        if (text.rfind("8859", 0) == 0 && text.size() > 4)
            return "ISO-8859-" + text.substr(4);
        return codePageName(std::atoi(text.c_str()));
    }
    return text;
}

void typeField(Field &f, unsigned char version)
{
    switch (f.type) {
    case 'C': f.daoType = daoText; f.daoSize = f.width; break;
    case 'N': case 'F': f.daoType = daoDouble; f.daoSize = 8; break;
    case 'D': f.daoType = daoDate; f.daoSize = 8; break;
    case 'L': f.daoType = daoBoolean; f.daoSize = 1; break;
    case 'M': f.daoType = daoMemo; f.daoSize = 0; break;
    case 'I': f.daoType = daoLong; f.daoSize = 4; break;
    case 'Y': f.daoType = daoCurrency; f.daoSize = 8; break;
    case 'T': f.daoType = daoDate; f.daoSize = 8; break;
    case 'B':
        // A double in Visual FoxPro, a binary memo in dBase.
        f.daoType = visualFoxPro(version) ? daoDouble : daoBinary;
        f.daoSize = visualFoxPro(version) ? 8 : 0;
        break;
    case 'G': case 'P': f.daoType = daoBinary; f.daoSize = 0; break;
    default: f.daoType = daoNone; f.daoSize = f.width; break;
    }
}

bool fileExists(const std::string &path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::unique_ptr<Table> openTable(const std::string &path, bool write)
{
    if (!fileExists(path))
        return nullptr;
    g_tablePath = path;
    SAHooks hooks;
    SASetupDefaultHooks(&hooks);
    hooks.FOpen = openHook;
    hooks.Error = silent;
    auto table = std::make_unique<Table>();
    table->dbf.reset(DBFOpenLL(path.c_str(), write ? "rb+" : "rb", &hooks));
    DBFHandle dbf = table->dbf.get();
    if (!dbf || dbf->nRecordLength <= 0 || dbf->nRecords < 0)
        return nullptr;
    // The header's own count, all 32 bits of it: the library drops the top one, so that
    // a count of 2^31 would read as none and an added record would go over the first.
    // The header and field descriptors as stored: the library keeps no decimals of
    // fields other than N and F, while a Visual FoxPro double has its own.
    std::vector<unsigned char> header(std::size_t(std::max(12, dbf->nHeaderLength)), 0);
    if (std::FILE *file = std::fopen(path.c_str(), "rb")) {
        if (std::fread(header.data(), 1, header.size(), file) != header.size())
            table->damaged = true;
        std::fclose(file);
    }
    const unsigned char *head = header.data();
    table->version = head[0];
    const long long claimed = (long long)head[4] | (long long)head[5] << 8 | (long long)head[6] << 16
        | (long long)head[7] << 24;
    // The count must match the records the file holds: a few bytes more (the end mark)
    // are usual, a whole record more or less is not.
    struct stat info {};
    stat(path.c_str(), &info);
    const long long body = (long long)info.st_size - dbf->nHeaderLength;
    const long long held = body > 0 ? body / dbf->nRecordLength : 0;
    table->count = std::min(claimed, held);
    if (held != claimed)
        table->readOnly = countDisagrees(claimed, held);
    table->decoder = std::make_unique<Decoder>(codePageOf(dbf));
    for (int i = 0; i < dbf->nFields; ++i) {
        Field f;
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        DBFGetFieldInfo(dbf, i, name, &f.width, &f.decimals);
        f.type = DBFGetNativeFieldType(dbf, i);
        const std::size_t descriptor = 32 + 32 * std::size_t(i);
        if (f.type == 'B' && descriptor + 17 < header.size())
            f.decimals = std::min<int>(header[descriptor + 17], 15);
        f.offset = dbf->panFieldOffset[i];
        if (f.offset < 1 || f.width < 0 || f.offset + f.width > dbf->nRecordLength)
            table->damaged = true;
        // Visual FoxPro's hidden field of null marks is no field of the user's.
        if (f.type == '0')
            continue;
        f.name = table->decoder->decode(name, std::strlen(name));
        typeField(f, table->version);
        table->fields.push_back(f);
        if (f.type == 'M' && !table->memo)
            table->memo = MemoFile::besideTable(path, table->version);
    }
    return table;
}

unsigned le32(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return unsigned(u[0]) | unsigned(u[1]) << 8 | unsigned(u[2]) << 16 | unsigned(u[3]) << 24;
}

void putLe32(char *p, unsigned value)
{
    for (int i = 0; i < 4; ++i)
        p[i] = char((value >> (8 * i)) & 0xFF);
}

long long le64(const char *p)
{
    unsigned long long value = 0;
    for (int i = 7; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(p[i]);
    return static_cast<long long>(value);
}

void putLe64(char *p, long long value)
{
    auto u = static_cast<unsigned long long>(value);
    for (int i = 0; i < 8; ++i)
        p[i] = char((u >> (8 * i)) & 0xFF);
}

std::string_view trimmed(const char *p, int width, bool leading)
{
    int begin = 0;
    int end = width;
    while (end > begin && (p[end - 1] == ' ' || p[end - 1] == '\0'))
        --end;
    while (leading && begin < end && p[begin] == ' ')
        ++begin;
    return std::string_view(p + begin, std::size_t(end - begin));
}

// A date field's "YYYYMMDD".
std::optional<Date> storedDate(const char *p, int width)
{
    if (width < 8)
        return std::nullopt;
    int parts[3] = {};
    const int sizes[3] = {4, 2, 2};
    for (int part = 0; part < 3; ++part) {
        for (int k = 0; k < sizes[part]; ++k, ++p) {
            if (*p < '0' || *p > '9')
                return std::nullopt;
            parts[part] = parts[part] * 10 + (*p - '0');
        }
    }
    const Date date{parts[0], parts[1], parts[2]};
    return isValidDate(date) ? std::optional<Date>(date) : std::nullopt;
}

// A currency field holds ten-thousandths as a whole number: written out exactly.
std::string currencyText(long long tenThousandths)
{
    const bool negative = tenThousandths < 0;
    const unsigned long long magnitude = negative ? 0ULL - (unsigned long long)tenThousandths
                                                  : (unsigned long long)tenThousandths;
    std::string fraction = std::to_string(magnitude % 10000);
    fraction.insert(0, 4 - fraction.size(), '0');
    return (negative ? "-" : "") + std::to_string(magnitude / 10000) + '.' + fraction;
}

// Julian day number of 1970-01-01, from which Visual FoxPro counts its dates.
constexpr long long kJulian1970 = 2440588;

Stored stored(const Table &table, const Field &f, const char *record)
{
    const char *p = record + f.offset;
    switch (f.type) {
    case 'C': {
        const std::string_view text = trimmed(p, f.width, false);
        return table.decoder->decode(text.data(), text.size());
    }
    case 'N': case 'F': {
        const std::string_view number = trimmed(p, f.width, true);
        if (number.find('*') != std::string_view::npos)
            return {};
        // Some writers put an exponent into the digits; it is shown written out.
        if (number.find_first_of("eE") != std::string_view::npos)
            if (const auto d = parseDecimal(std::string(number)))
                return d->text(f.decimals);
        return table.decoder->decode(number.data(), number.size());
    }
    case 'D': {
        const auto date = storedDate(p, f.width);
        return date ? Stored(StoredDay{daysFromCivil(*date)}) : Stored();
    }
    case 'L':
        switch (*p) {
        case 'T': case 't': case 'Y': case 'y': return true;
        case 'F': case 'f': case 'N': case 'n': return false;
        default: return {};
        }
    case 'M': {
        long long block = 0;
        if (f.width == 4)
            block = le32(p);
        else if (const auto n = parseInteger(std::string(trimmed(p, f.width, true))))
            block = *n;
        const auto text = table.memo ? table.memo->read(block) : std::nullopt;
        return text ? Stored(table.decoder->decode(*text)) : Stored();
    }
    case 'I':
        return f.width == 4 ? Stored((long long)static_cast<int>(le32(p))) : Stored();
    case 'Y':
        return f.width == 8 ? Stored(currencyText(le64(p))) : Stored();
    case 'T': {
        if (f.width != 8)
            return {};
        const long long day = le32(p);
        const long long ms = le32(p + 4);
        if (day == 0 && ms == 0)
            return {};
        return StoredMoment{day - kJulian1970, ms};
    }
    case 'B': {
        if (f.daoType != daoDouble || f.width != 8)
            return {};
        const long long bits = le64(p);
        double d = 0;
        std::memcpy(&d, &bits, sizeof d);
        return StoredNumber{d, f.decimals};
    }
    case 'G': case 'P':
        return {};
    default: {
        const std::string_view text = trimmed(p, f.width, false);
        return table.decoder->decode(text.data(), text.size());
    }
    }
}

// A number of a field that keeps decimals: the number, or why it does not fit.
Misfit decimalsFit(const Decimal &number, int decimals)
{
    return int(number.fraction.size()) > decimals ? Misfit::bad("decimals " + std::to_string(decimals)) : Misfit::ok();
}

// Writes a value into its place in a record, or says why it does not fit the field.
// Numbers are taken exactly as typed: what the field cannot hold exactly is refused,
// never rounded.
Misfit put(const Table &table, const Field &f, char *record, const std::string &text)
{
    char *p = record + f.offset;
    switch (f.type) {
    case 'C': {
        const auto bytes = encode(text, table.decoder->codePage());
        if (!bytes)
            return Misfit::bad("codepage " + table.decoder->codePage());
        if (bytes->size() > std::size_t(f.width))
            return Misfit::bad("width " + std::to_string(f.width));
        std::memset(p, ' ', std::size_t(f.width));
        std::memcpy(p, bytes->data(), bytes->size());
        return Misfit::ok();
    }
    case 'N': case 'F': {
        std::memset(p, ' ', std::size_t(f.width));
        if (text.empty())
            return Misfit::ok();
        const auto number = parseDecimal(text);
        if (!number)
            return Misfit::bad();
        // The digits are stored as text, so any number of them is exact within the width.
        const Misfit fit = decimalsFit(*number, f.decimals);
        if (!fit.fits)
            return fit;
        const std::string digits = number->text(f.decimals);
        if (digits.size() > std::size_t(f.width))
            return Misfit::bad("width " + std::to_string(f.width));
        std::memcpy(p + (f.width - int(digits.size())), digits.data(), digits.size());
        return Misfit::ok();
    }
    case 'D': {
        if (f.width != 8)
            return Misfit::bad();
        std::memset(p, ' ', 8);
        if (text.empty())
            return Misfit::ok();
        const auto date = parseDate(text);
        if (!date)
            return Misfit::bad();
        char formatted[9];
        std::snprintf(formatted, sizeof formatted, "%04d%02d%02d", date->year, date->month, date->day);
        std::memcpy(p, formatted, 8);
        return Misfit::ok();
    }
    case 'L': {
        if (text.empty()) {
            *p = '?';
            return Misfit::ok();
        }
        const auto yes = parseYesNo(text);
        if (!yes)
            return Misfit::bad();
        *p = *yes ? 'T' : 'F';
        return Misfit::ok();
    }
    case 'I': {
        const auto number = parseDecimal(text.empty() ? std::string("0") : text);
        if (f.width != 4 || !number)
            return Misfit::bad();
        const Misfit fit = decimalsFit(*number, 0);
        if (!fit.fits)
            return fit;
        const auto whole = scaledInteger(*number, 0);
        if (!whole || *whole < std::numeric_limits<int>::min() || *whole > std::numeric_limits<int>::max())
            return Misfit::bad("range");
        putLe32(p, static_cast<unsigned>(static_cast<int>(*whole)));
        return Misfit::ok();
    }
    case 'Y': {
        const auto number = parseDecimal(text.empty() ? std::string("0") : text);
        if (f.width != 8 || !number)
            return Misfit::bad();
        const Misfit fit = decimalsFit(*number, 4);
        if (!fit.fits)
            return fit;
        const auto scaled = scaledInteger(*number, 4);
        if (!scaled)
            return Misfit::bad("range");
        putLe64(p, *scaled);
        return Misfit::ok();
    }
    case 'T': {
        if (f.width != 8)
            return Misfit::bad();
        if (text.empty()) {
            std::memset(p, 0, 8);
            return Misfit::ok();
        }
        const auto moment = parseDateTime(text);
        if (!moment)
            return Misfit::bad();
        const auto &[date, time] = *moment;
        putLe32(p, unsigned(daysFromCivil(date) + kJulian1970));
        putLe32(p + 4, unsigned((time.hour * 3600 + time.minute * 60 + time.second) * 1000));
        return Misfit::ok();
    }
    case 'B': {
        const auto number = parseDecimal(text.empty() ? std::string("0") : text);
        if (f.daoType != daoDouble || f.width != 8 || !number)
            return Misfit::bad();
        std::string inexact;
        const auto value = exactDouble(*number, &inexact);
        if (!value)
            return Misfit::bad(inexact.empty() ? std::string("range") : "inexact " + inexact);
        long long bits = 0;
        std::memcpy(&bits, &*value, sizeof bits);
        putLe64(p, bits);
        return Misfit::ok();
    }
    default:
        return Misfit::bad();
    }
}

// An empty record: blanks, and zeros where the field is stored in binary.
std::string blankRecord(const Table &table)
{
    std::string record(std::size_t(table.dbf->nRecordLength), ' ');
    for (const Field &f : table.fields) {
        const bool binary = f.type == 'I' || f.type == 'Y' || f.type == 'T' || (f.type == 'B' && f.daoType == daoDouble)
            || ((f.type == 'M' || f.type == 'G') && f.width == 4);
        if (binary)
            std::memset(record.data() + f.offset, 0, std::size_t(f.width));
    }
    return record;
}

// The decimals a number of the field holds exactly; -1 for binary fractions and
// fields that hold no number.
int exactDecimals(const Field &f)
{
    switch (f.type) {
    case 'N': case 'F': return f.decimals;
    case 'I': return 0;
    case 'Y': return 4;
    default: return -1;
    }
}

void emitFields(const Table &table)
{
    for (const Field &f : table.fields)
        emitField(f.name, f.daoType, f.daoSize, exactDecimals(f));
}

std::vector<std::string> recordValues(const Table &table, const char *record)
{
    std::vector<std::string> values;
    values.reserve(table.fields.size());
    for (const Field &f : table.fields)
        values.push_back(answerValue(stored(table, f, record)));
    return values;
}

// The records of a table one after another, from the first.
class RecordStream {
public:
    RecordStream(const std::string &path, const DBFInfo &dbf, long long count)
        : m_file(std::fopen(path.c_str(), "rb"))
        , m_length(std::size_t(dbf.nRecordLength))
        , m_left(std::size_t(count))
        , m_block(std::max<std::size_t>(1, kBlockBytes / m_length) * m_length)
    {
        if (m_file && std::fseek(m_file.get(), long(dbf.nHeaderLength), SEEK_SET) != 0)
            m_file.reset();
    }

    // The next record; nullptr when it cannot be read.
    const char *next()
    {
        if (m_at == m_held) {
            const std::size_t want = std::min(m_left, m_block.size() / m_length);
            m_held = m_file && want > 0 ? std::fread(m_block.data(), m_length, want, m_file.get()) * m_length : 0;
            m_left -= m_held / m_length;
            m_at = 0;
            if (m_held == 0)
                return nullptr;
        }
        const char *record = m_block.data() + m_at;
        m_at += m_length;
        return record;
    }

private:
    static constexpr std::size_t kBlockBytes = 1 << 20;
    struct FileClose {
        void operator()(std::FILE *file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, FileClose> m_file;
    std::size_t m_length;
    std::size_t m_left;
    std::vector<char> m_block;
    std::size_t m_held = 0;
    std::size_t m_at = 0;
};

// A change dates the header (YY MM DD) with the day it is written, as dBase does.
void dateHeader(DBFHandle dbf)
{
    GDateTime *now = g_date_time_new_now_local();
    DBFSetLastModifiedDate(dbf, g_date_time_get_year(now) - 1900, g_date_time_get_month(now),
                           g_date_time_get_day_of_month(now));
    g_date_time_unref(now);
}

void change(const Request &request)
{
    if (fileExists(request.file) && !writableFile(request.file)) {
        emitRefused(kReadOnly);
        return;
    }
    const auto table = openTable(request.file, true);
    if (!table) {
        emitRefused();
        return;
    }
    if (table->damaged) {
        emitDamaged();
        return;
    }
    // A header that disagrees with the file would send a change to the wrong place.
    if (!table->readOnly.empty()) {
        emitRefused(std::string(kReadOnly) + ' ' + table->readOnly);
        return;
    }
    DBFHandle dbf = table->dbf.get();
    const long long count = table->count;
    if (request.command != "append"
        && (request.record < 0 || request.record >= count || DBFIsRecordDeleted(dbf, int(request.record)))) {
        emitRefused(kNoRecord);
        return;
    }
    if (request.command == "delete") {
        dateHeader(dbf);
        if (!DBFMarkRecordDeleted(dbf, int(request.record), 1)) {
            emitDamaged();
            return;
        }
        DBFUpdateHeader(dbf);
        emitWritten(request.record);
        return;
    }
    const bool append = request.command == "append";
    if (append && count >= std::numeric_limits<int>::max()) {
        emitRefused();
        return;
    }
    std::string record;
    if (append) {
        record = blankRecord(*table);
    } else {
        const char *stored = DBFReadTuple(dbf, int(request.record));
        if (!stored) {
            emitRefused(kNoRecord);
            return;
        }
        record.assign(stored, std::size_t(dbf->nRecordLength));
    }
    // Memos are never written, nor fields of no known type.
    const auto writable = [](const Field &f) {
        return f.daoType != daoMemo && f.daoType != daoBinary && f.daoType != daoNone;
    };
    const auto put = [&](const Field &f, const std::string &text) { return helper::put(*table, f, record.data(), text); };
    if (!applyChanges(table->fields, request.changes, writable, put))
        return;
    const int at = append ? int(count) : int(request.record);
    dateHeader(dbf);
    if (!DBFWriteTuple(dbf, at, record.data())) {
        emitDamaged();
        return;
    }
    DBFUpdateHeader(dbf);
    const std::vector<std::string> stored = recordValues(*table, record.data());
    emitWritten(at, &stored);
}

}  // namespace

void answerDbase(const Request &request)
{
    if (request.isChange()) {
        change(request);
        return;
    }
    const auto table = openTable(request.file, false);
    if (!table) {
        emitRefused();
        return;
    }
    if (table->damaged) {
        emitDamaged();
        return;
    }
    DBFHandle dbf = table->dbf.get();
    std::size_t answered = 0;
    if (!table->readOnly.empty()) {
        emit({"readonly", table->readOnly});
        ++answered;
    }
    if (request.command == "tables") {
        RecordStream stream(request.file, *dbf, table->count);
        long long records = 0;
        for (long long i = 0; i < table->count; ++i) {
            const char *record = stream.next();
            if (!record) {
                emitDamaged();
                return;
            }
            records += record[0] == '*' ? 0 : 1;
        }
        emit({"table", fileNameOf(request.file), std::to_string(records)});
        emitEnd(answered + 1);
        return;
    }
    emitFields(*table);
    answered += table->fields.size();
    if (request.command == "rows") {
        emit({"size", std::to_string(table->count)});
        ++answered;
        RecordStream records(request.file, *dbf, table->count);
        std::vector<std::string> row;
        for (long long i = 0; i < table->count; ++i) {
            const char *record = records.next();
            if (!record) {
                emitDamaged();
                return;
            }
            if (record[0] == '*')
                continue;
            row.clear();
            row.push_back("row");
            row.push_back(std::to_string(i));
            for (const Field &f : table->fields)
                row.push_back(answerValue(stored(*table, f, record)));
            emit(row);
            ++answered;
        }
    }
    emitEnd(answered);
}

}  // namespace helper
