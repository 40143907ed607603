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
#include <cmath>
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
    if (std::FILE *head = std::fopen(path.c_str(), "rb")) {
        table->version = static_cast<unsigned char>(std::fgetc(head));
        std::fclose(head);
    }
    // A file shorter than its header says is damaged: its records cannot all be read.
    struct stat info {};
    stat(path.c_str(), &info);
    if ((long long)info.st_size < (long long)dbf->nHeaderLength + (long long)dbf->nRecords * dbf->nRecordLength)
        table->damaged = true;
    table->decoder = std::make_unique<Decoder>(codePageOf(dbf));
    for (int i = 0; i < dbf->nFields; ++i) {
        Field f;
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        DBFGetFieldInfo(dbf, i, name, &f.width, &f.decimals);
        f.type = DBFGetNativeFieldType(dbf, i);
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

// Julian day number of 1970-01-01, from which Visual FoxPro counts its dates.
constexpr long long kJulian1970 = 2440588;

std::string value(const Table &table, const Field &f, const char *record)
{
    const char *p = record + f.offset;
    switch (f.type) {
    case 'C': {
        const std::string_view text = trimmed(p, f.width, false);
        return table.decoder->decode(text.data(), text.size());
    }
    case 'N': case 'F': {
        const std::string_view number = trimmed(p, f.width, true);
        return number.find('*') == std::string_view::npos ? table.decoder->decode(number.data(), number.size())
                                                          : std::string();
    }
    case 'D': {
        const auto date = storedDate(p, f.width);
        return date ? isoDate(*date) : std::string();
    }
    case 'L':
        switch (*p) {
        case 'T': case 't': case 'Y': case 'y': return "1";
        case 'F': case 'f': case 'N': case 'n': return "0";
        default: return {};
        }
    case 'M': {
        long long block = 0;
        if (f.width == 4)
            block = le32(p);
        else if (const auto n = parseInteger(std::string(trimmed(p, f.width, true))))
            block = *n;
        const auto text = table.memo ? table.memo->read(block) : std::nullopt;
        return text ? table.decoder->decode(*text) : std::string();
    }
    case 'I':
        return f.width == 4 ? std::to_string(static_cast<int>(le32(p))) : std::string();
    case 'Y':
        return f.width == 8 ? formatNumber(double(le64(p)) / 10000.0) : std::string();
    case 'T': {
        if (f.width != 8)
            return {};
        const long long day = le32(p);
        const long long ms = le32(p + 4);
        if (day == 0 && ms == 0)
            return {};
        const Date date = civilFromDays(day - kJulian1970);
        const Time time{int(ms / 3600000 % 24), int(ms / 60000 % 60), int(ms / 1000 % 60)};
        return isValidDate(date) ? isoDateTime(date, time) : std::string();
    }
    case 'B': {
        if (f.daoType != daoDouble || f.width != 8)
            return {};
        const long long bits = le64(p);
        double d = 0;
        std::memcpy(&d, &bits, sizeof d);
        return std::isfinite(d) ? formatNumber(d) : std::string();
    }
    case 'G': case 'P':
        return {};
    default: {
        const std::string_view text = trimmed(p, f.width, false);
        return table.decoder->decode(text.data(), text.size());
    }
    }
}

// Writes a value into its place in a record; false when it does not fit the field.
bool put(const Table &table, const Field &f, char *record, const std::string &text)
{
    char *p = record + f.offset;
    switch (f.type) {
    case 'C': {
        const auto bytes = encode(text, table.decoder->codePage());
        if (!bytes || bytes->size() > std::size_t(f.width))
            return false;
        std::memset(p, ' ', std::size_t(f.width));
        std::memcpy(p, bytes->data(), bytes->size());
        return true;
    }
    case 'N': case 'F': {
        std::memset(p, ' ', std::size_t(f.width));
        if (text.empty())
            return true;
        const auto number = parseNumber(text);
        if (!number)
            return false;
        char formatted[64];
        const int length = std::snprintf(formatted, sizeof formatted, "%*.*f", f.width, f.decimals, *number);
        if (length < 0 || length > f.width)
            return false;
        std::memcpy(p, formatted, std::size_t(length));
        return true;
    }
    case 'D': {
        if (f.width != 8)
            return false;
        std::memset(p, ' ', 8);
        if (text.empty())
            return true;
        const auto date = parseDate(text);
        if (!date)
            return false;
        char formatted[9];
        std::snprintf(formatted, sizeof formatted, "%04d%02d%02d", date->year, date->month, date->day);
        std::memcpy(p, formatted, 8);
        return true;
    }
    case 'L': {
        if (text.empty()) {
            *p = '?';
            return true;
        }
        const auto yes = parseYesNo(text);
        if (!yes)
            return false;
        *p = *yes ? 'T' : 'F';
        return true;
    }
    case 'I': {
        const auto number = text.empty() ? std::optional<long long>(0) : parseInteger(text);
        if (f.width != 4 || !number || *number < std::numeric_limits<int>::min()
            || *number > std::numeric_limits<int>::max())
            return false;
        putLe32(p, static_cast<unsigned>(static_cast<int>(*number)));
        return true;
    }
    case 'Y': {
        const auto number = text.empty() ? std::optional<double>(0) : parseNumber(text);
        if (f.width != 8 || !number || std::fabs(*number) > 9.2e14)
            return false;
        putLe64(p, std::llround(*number * 10000.0));
        return true;
    }
    case 'T': {
        if (f.width != 8)
            return false;
        if (text.empty()) {
            std::memset(p, 0, 8);
            return true;
        }
        const auto moment = parseDateTime(text);
        if (!moment)
            return false;
        const auto &[date, time] = *moment;
        putLe32(p, unsigned(daysFromCivil(date) + kJulian1970));
        putLe32(p + 4, unsigned((time.hour * 3600 + time.minute * 60 + time.second) * 1000));
        return true;
    }
    case 'B': {
        const auto number = text.empty() ? std::optional<double>(0) : parseNumber(text);
        if (f.daoType != daoDouble || f.width != 8 || !number)
            return false;
        long long bits = 0;
        std::memcpy(&bits, &*number, sizeof bits);
        putLe64(p, bits);
        return true;
    }
    default:
        return false;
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

void emitFields(const Table &table)
{
    for (const Field &f : table.fields)
        emit({"field", f.name, std::to_string(f.daoType), std::to_string(f.daoSize)});
}

// The records of a table one after another, from the first.
class RecordStream {
public:
    RecordStream(const std::string &path, const DBFInfo &dbf)
        : m_file(std::fopen(path.c_str(), "rb"))
        , m_length(std::size_t(dbf.nRecordLength))
        , m_left(std::size_t(dbf.nRecords))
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

std::string fileNameOf(const std::string &path)
{
    gchar *base = g_path_get_basename(path.c_str());
    std::string name = base;
    g_free(base);
    return name;
}

void change(const Request &request)
{
    if (fileExists(request.file) && !writableFile(request.file)) {
        emitRefused(kReadOnly);
        return;
    }
    const auto table = openTable(request.file, true);
    if (!table || table->damaged) {
        emitRefused();
        return;
    }
    DBFHandle dbf = table->dbf.get();
    const int count = DBFGetRecordCount(dbf);
    if (request.command != "append"
        && (request.record < 0 || request.record >= count || DBFIsRecordDeleted(dbf, int(request.record)))) {
        emitRefused(kNoRecord);
        return;
    }
    if (request.command == "delete") {
        if (!DBFMarkRecordDeleted(dbf, int(request.record), 1)) {
            emitRefused();
            return;
        }
        emitWritten(request.record);
        return;
    }
    const bool append = request.command == "append";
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
    const int at = append ? count : int(request.record);
    if (!DBFWriteTuple(dbf, at, record.data())) {
        emitRefused();
        return;
    }
    emitWritten(at);
}

}  // namespace

void answerDbase(const Request &request)
{
    if (request.isChange()) {
        change(request);
        return;
    }
    const auto table = openTable(request.file, false);
    if (!table || table->damaged) {
        emitRefused();
        return;
    }
    DBFHandle dbf = table->dbf.get();
    const int count = DBFGetRecordCount(dbf);
    if (request.command == "tables") {
        RecordStream stream(request.file, *dbf);
        long long records = 0;
        for (int i = 0; i < count; ++i) {
            const char *record = stream.next();
            if (!record) {
                emitRefused();
                return;
            }
            records += record[0] == '*' ? 0 : 1;
        }
        emit({"table", fileNameOf(request.file), std::to_string(records)});
        emitEnd(1);
        return;
    }
    emitFields(*table);
    std::size_t answered = table->fields.size();
    if (request.command == "rows") {
        RecordStream records(request.file, *dbf);
        std::vector<std::string> row;
        for (int i = 0; i < count; ++i) {
            const char *record = records.next();
            if (!record) {
                emitRefused();
                return;
            }
            if (record[0] == '*')
                continue;
            row.clear();
            row.push_back("row");
            row.push_back(std::to_string(i));
            for (const Field &f : table->fields)
                row.push_back(value(*table, f, record));
            emit(row);
            ++answered;
        }
    }
    emitEnd(answered);
}

}  // namespace helper
