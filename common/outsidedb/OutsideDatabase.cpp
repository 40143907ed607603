#include "OutsideDatabase.h"

#include "common/outsidedb/Answer.h"
#include "platform/HelperProcess.h"
#include "platform/Services.h"

#include <QFileInfo>

#include <charconv>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace outsidedb {

namespace {

using Records = std::vector<answer::Record>;

// Listing is asked for while the user browses, so it gets little time; a table's
// records may be many.
struct Limits {
    int timeMs;
    qint64 outputBytes;
};
constexpr Limits kListing{5000, 16 * 1024 * 1024};
constexpr Limits kRecords{60000, 512 * 1024 * 1024};
constexpr Limits kChange{10000, 1024 * 1024};

const char *formatArgument(Format format)
{
    switch (format) {
    case Format::Access: return "access";
    case Format::Dbase: return "dbase";
    case Format::Paradox: return "paradox";
    }
    return "";
}

template <typename T>
Answer<T> failed(ReadError error)
{
    Answer<T> result;
    result.error = error;
    return result;
}

// A name the helper can be handed: an argument holds no NUL.
bool addressable(const QString &name)
{
    return !name.isEmpty() && !name.contains(QChar(0));
}

// The helper and its arguments for one command on the file; an error when it cannot
// be asked.
struct Call {
    ReadError error = ReadError::None;
    QString helper;
    QStringList arguments;
};

Call call(Format format, const QString &command, const QString &path, const QStringList &more)
{
    Call c;
    const QFileInfo file(path);
    if (!file.isFile()) {
        c.error = ReadError::Refused;
        return c;
    }
    c.helper = platform::services().paths().programFile(QStringLiteral("olvane-outsidedb"));
    if (c.helper.isEmpty()) {
        c.error = ReadError::NoReader;
        return c;
    }
    c.arguments = QStringList{QLatin1String(formatArgument(format)), command, file.absoluteFilePath()} + more;
    return c;
}

// Whether the helper ran to its end and gave an answer.
ReadError ran(const platform::HelperAnswer &answer)
{
    if (answer.outcome == platform::HelperAnswer::Outcome::NotStarted)
        return ReadError::NoReader;
    if (answer.outcome != platform::HelperAnswer::Outcome::Finished || answer.exitCode != 0)
        return ReadError::Damaged;
    return ReadError::None;
}

std::string_view view(QByteArrayView bytes)
{
    return std::string_view(bytes.data(), std::size_t(bytes.size()));
}

struct Asked {
    ReadError error = ReadError::None;
    std::string reason;
    Records records;
};

// The helper's records for one command on the file.
Asked ask(Format format, const QString &command, const QString &path, const QStringList &more, Limits limits)
{
    Asked asked;
    const Call c = call(format, command, path, more);
    if (c.error != ReadError::None) {
        asked.error = c.error;
        return asked;
    }
    const platform::HelperAnswer run = platform::runHelper(c.helper, c.arguments, limits.timeMs, limits.outputBytes);
    asked.error = ran(run);
    if (asked.error != ReadError::None)
        return asked;
    std::optional<answer::Parsed> parsed = answer::parse(view(run.output));
    if (!parsed) {
        asked.error = ReadError::Damaged;
    } else if (parsed->refused) {
        asked.error = ReadError::Refused;
        asked.reason = std::move(parsed->reason);
    } else {
        asked.records = std::move(parsed->records);
    }
    return asked;
}

std::optional<qint64> number(std::string_view text)
{
    qint64 value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

QString text(std::string_view value)
{
    return QString::fromUtf8(value.data(), qsizetype(value.size()));
}

template <typename Fields>
std::optional<Field> field(const Fields &record)
{
    if (record.size() != 4 || record[0] != "field")
        return std::nullopt;
    const auto type = number(record[2]);
    const auto size = number(record[3]);
    if (!type || !size)
        return std::nullopt;
    return Field{text(record[1]), int(*type), int(*size)};
}

// The fields that a fields or rows answer starts with; false when a record is not one.
bool takeFields(const Records &records, std::size_t &next, QList<Field> &fields)
{
    for (; next < records.size() && records[next][0] == "field"; ++next) {
        const auto f = field(records[next]);
        if (!f)
            return false;
        fields << *f;
    }
    return true;
}

WriteResult changed(Format format, const QString &command, const QString &path, const QStringList &more)
{
    WriteResult result;
    if (format == Format::Access) {
        result.error = WriteError::ReadOnly;
        return result;
    }
    const Asked asked = ask(format, command, path, more, kChange);
    switch (asked.error) {
    case ReadError::None:
        break;
    case ReadError::Refused: {
        const QString reason = text(asked.reason);
        const QString kind = reason.section(QLatin1Char(' '), 0, 0);
        result.field = reason.section(QLatin1Char(' '), 1);
        result.error = kind == QLatin1String("readonly") ? WriteError::ReadOnly
            : kind == QLatin1String("keyed")             ? WriteError::Keyed
            : kind == QLatin1String("record")            ? WriteError::NoRecord
            : kind == QLatin1String("value")             ? WriteError::BadValue
            : kind == QLatin1String("field")             ? WriteError::NotWritable
                                                         : WriteError::Refused;
        return result;
    }
    case ReadError::Damaged:
        result.error = WriteError::Damaged;
        return result;
    case ReadError::NoReader:
        result.error = WriteError::NoReader;
        return result;
    }
    const auto written = asked.records.size() == 1 && asked.records[0].size() == 2
            && asked.records[0][0] == "written"
        ? number(asked.records[0][1])
        : std::nullopt;
    if (!written) {
        result.error = WriteError::Damaged;
        return result;
    }
    result.record = *written;
    return result;
}

QStringList valueArguments(const Values &values, bool &addressed)
{
    QStringList arguments;
    addressed = true;
    for (const auto &[name, value] : values) {
        addressed = addressed && addressable(name) && !value.contains(QChar(0));
        arguments << name << value;
    }
    return arguments;
}

WriteResult unaddressable()
{
    WriteResult result;
    result.error = WriteError::Refused;
    return result;
}

}  // namespace

std::optional<Format> formatOfType(const QString &typeText)
{
    if (typeText == QLatin1String("Access"))
        return Format::Access;
    const QString lower = typeText.toLower();
    if (lower == QLatin1String("dbase 5.0;") || lower == QLatin1String("foxpro 3.0;"))
        return Format::Dbase;
    if (lower == QLatin1String("paradox 5.x;"))
        return Format::Paradox;
    return std::nullopt;
}

Answer<QList<Table>> tables(Format format, const QString &path)
{
    const Asked asked = ask(format, QStringLiteral("tables"), path, {}, kListing);
    if (asked.error != ReadError::None)
        return failed<QList<Table>>(asked.error);
    Answer<QList<Table>> result;
    for (const answer::Record &record : asked.records) {
        const auto records = record.size() == 3 && record[0] == "table" ? number(record[2]) : std::nullopt;
        if (!records || *records < -1)
            return failed<QList<Table>>(ReadError::Damaged);
        result.value << Table{text(record[1]), *records};
    }
    return result;
}

Answer<QList<Field>> fields(Format format, const QString &path, const QString &table)
{
    if (!addressable(table))
        return failed<QList<Field>>(ReadError::Refused);
    const Asked asked = ask(format, QStringLiteral("fields"), path, {table}, kListing);
    if (asked.error != ReadError::None)
        return failed<QList<Field>>(asked.error);
    Answer<QList<Field>> result;
    std::size_t next = 0;
    if (!takeFields(asked.records, next, result.value) || next != asked.records.size())
        return failed<QList<Field>>(ReadError::Damaged);
    return result;
}

// Equal values of a column share one text: the columns of a long table mostly repeat
// their values (towns, flags, dates, amounts), and a text of its own for each would
// cost memory and time. A column that keeps bringing new values is no longer looked up.
class ColumnTexts {
public:
    QString of(std::string_view value)
    {
        if (value.empty())
            return QString();
        if (!m_sharing)
            return text(value);
        ++m_asked;
        const auto known = m_known.find(value);
        if (known != m_known.end())
            return known->second;
        const QString made = text(value);
        m_known.emplace(std::string(value), made);
        ++m_made;
        if (m_asked >= kTrial && m_made * 2 > m_asked) {
            m_sharing = false;
            m_known.clear();
        }
        return made;
    }

private:
    static constexpr std::size_t kTrial = 1000;
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view value) const noexcept { return std::hash<std::string_view>{}(value); }
    };
    std::unordered_map<std::string, QString, Hash, std::equal_to<>> m_known;
    std::size_t m_asked = 0;  // values looked up
    std::size_t m_made = 0;   // of which new
    bool m_sharing = true;
};

// A table's records may be many: they are taken in while the helper is still writing
// them, and each value becomes text without being copied on the way.
Answer<Rows> rows(Format format, const QString &path, const QString &table)
{
    if (!addressable(table))
        return failed<Rows>(ReadError::Refused);
    Answer<Rows> result;
    QList<Field> &fields = result.value.fields;
    QList<QStringList> &rows = result.value.rows;
    QList<qint64> &records = result.value.records;
    std::vector<ColumnTexts> columns;
    answer::Reader reader([&](const answer::Reader::Fields &values) {
        if (values.front() == "field") {
            const auto f = rows.isEmpty() ? field(values) : std::nullopt;
            if (f)
                fields << *f;
            return f.has_value();
        }
        const std::size_t width = std::size_t(fields.size());
        const auto recordNumber = values.size() == width + 2 && values[0] == "row" ? number(values[1]) : std::nullopt;
        if (!recordNumber || (!records.isEmpty() && *recordNumber <= records.last()))
            return false;
        columns.resize(width);
        QStringList line;
        line.reserve(qsizetype(width));
        for (std::size_t i = 2; i < values.size(); ++i)
            line << columns[i - 2].of(values[i]);
        rows << std::move(line);
        records << *recordNumber;
        return true;
    });
    const Call c = call(format, QStringLiteral("rows"), path, {table});
    if (c.error != ReadError::None)
        return failed<Rows>(c.error);
    const ReadError error = ran(platform::runHelper(c.helper, c.arguments, kRecords.timeMs, kRecords.outputBytes,
                                                    [&](QByteArrayView chunk) { reader.feed(view(chunk)); }));
    if (error != ReadError::None)
        return failed<Rows>(error);
    const auto ending = reader.finish();
    if (!ending)
        return failed<Rows>(ReadError::Damaged);
    if (ending->refused)
        return failed<Rows>(ReadError::Refused);
    return result;
}

WriteResult updateRecord(Format format, const QString &path, const QString &table, qint64 record,
                         const Values &values)
{
    bool addressed = false;
    const QStringList more = valueArguments(values, addressed);
    if (!addressed || !addressable(table) || record < 0)
        return unaddressable();
    return changed(format, QStringLiteral("update"), path, QStringList{table, QString::number(record)} + more);
}

WriteResult appendRecord(Format format, const QString &path, const QString &table, const Values &values)
{
    bool addressed = false;
    const QStringList more = valueArguments(values, addressed);
    if (!addressed || !addressable(table))
        return unaddressable();
    return changed(format, QStringLiteral("append"), path, QStringList{table} + more);
}

WriteResult deleteRecord(Format format, const QString &path, const QString &table, qint64 record)
{
    if (!addressable(table) || record < 0)
        return unaddressable();
    return changed(format, QStringLiteral("delete"), path, {table, QString::number(record)});
}

}  // namespace outsidedb
