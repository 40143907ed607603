/*
 * Answers questions about an Access file by running a separate reader program and checking what it
 * prints. Each public function sends its command through ask, which turns a failed run or a
 * malformed answer into a ReadError, then checks the records for the shape its command calls for.
 * Field records must come before row records, because their number decides how long each row has
 * to be. An unexpected record makes the whole answer Damaged, and what was gathered before it is
 * dropped.
 */
#include "AccessReader.h"

#include "common/outsidedb/AccessAnswer.h"
#include "platform/HelperProcess.h"
#include "platform/Services.h"

#include <QFileInfo>

#include <charconv>
#include <optional>

namespace outsidedb {

namespace {

using Records = std::vector<answer::Record>;

// Listing is asked for while the user browses, so it gets little time; a table's
// records may be many.
struct Limits {
    int timeMs;
    qint64 outputBytes;
};
// Five seconds and 16 MiB of output for the tables and fields commands, a minute and 256 MiB for
// rows. The output is counted as the reader writes it, escapes and record names included.
constexpr Limits kListing{5000, 16 * 1024 * 1024};
constexpr Limits kRecords{60000, 256 * 1024 * 1024};

// Carries only the error; the value stays as default-constructed, so callers must look at the
// error before the value.
template <typename T>
AccessAnswer<T> failed(ReadError error)
{
    AccessAnswer<T> result;
    result.error = error;
    return result;
}

// The reader's records for one command on the file.
AccessAnswer<Records> ask(const QString &command, const QString &path, const QStringList &more, Limits limits)
{
    const QFileInfo file(path);
    // A path that is no regular file is refused before the reader is looked up, so this error wins
    // over NoReader.
    if (!file.isFile())
        return failed<Records>(ReadError::Refused);
    const QString reader = platform::services().paths().programFile(QStringLiteral("olvane-access-reader"));
    if (reader.isEmpty())
        return failed<Records>(ReadError::NoReader);

    const QStringList arguments = QStringList{command, file.absoluteFilePath()} + more;
    const platform::HelperAnswer run = platform::runHelper(reader, arguments, limits.timeMs, limits.outputBytes);
    if (run.outcome == platform::HelperAnswer::Outcome::NotStarted)
        return failed<Records>(ReadError::NoReader);
    // An outcome other than Finished counts as damage even if some output arrived, and so does a
    // nonzero exit code. A file the reader turns down is told apart by the "refused" line, which
    // is accepted only with exit code 0.
    if (run.outcome != platform::HelperAnswer::Outcome::Finished || run.exitCode != 0)
        return failed<Records>(ReadError::Damaged);
    // The view only borrows the output, but parsing copies each field into its own string, so the
    // records can outlive the run.
    std::optional<answer::Parsed> parsed =
        answer::parse(std::string_view(run.output.constData(), size_t(run.output.size())));
    if (!parsed)
        return failed<Records>(ReadError::Damaged);
    if (parsed->refused)
        return failed<Records>(ReadError::Refused);
    AccessAnswer<Records> result;
    result.value = std::move(parsed->records);
    return result;
}

// The whole text has to be one decimal number: "-1" is accepted, while "", "+5", "12a" and values
// past 64 bits give nothing.
std::optional<qint64> number(const std::string &text)
{
    qint64 value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

QString text(const std::string &value)
{
    return QString::fromUtf8(value.data(), qsizetype(value.size()));
}

std::optional<AccessField> field(const answer::Record &record)
{
    // The size is checked first, so the indexes below stay within the record.
    if (record.size() != 4 || record[0] != "field")
        return std::nullopt;
    const auto type = number(record[2]);
    const auto size = number(record[3]);
    if (!type || !size)
        return std::nullopt;
    return AccessField{text(record[1]), int(*type), int(*size)};
}

// The fields that a fields or rows answer starts with; false when a record is not one.
bool takeFields(const Records &records, std::size_t &next, QList<AccessField> &fields)
{
    // Stops at the first record of another kind and leaves next there, so the caller decides
    // whether anything may follow. Reading the first field is sound because parse lets no record
    // through without one.
    for (; next < records.size() && records[next][0] == "field"; ++next) {
        const auto f = field(records[next]);
        if (!f)
            return false;
        fields << *f;
    }
    return true;
}

}  // namespace

AccessAnswer<QList<AccessTable>> accessTables(const QString &path)
{
    const AccessAnswer<Records> asked = ask(QStringLiteral("tables"), path, {}, kListing);
    if (asked.error != ReadError::None)
        return failed<QList<AccessTable>>(asked.error);
    AccessAnswer<QList<AccessTable>> result;
    for (const answer::Record &record : asked.value) {
        // A table record has exactly three parts, and only then is the third read. A count of -1
        // is kept, as it stands for records that could not be counted; anything lower is damage.
        const auto records = record.size() == 3 && record[0] == "table" ? number(record[2]) : std::nullopt;
        if (!records || *records < -1)
            return failed<QList<AccessTable>>(ReadError::Damaged);
        result.value << AccessTable{text(record[1]), *records};
    }
    return result;
}

AccessAnswer<QList<AccessField>> accessFields(const QString &path, const QString &table)
{
    const AccessAnswer<Records> asked = ask(QStringLiteral("fields"), path, {table}, kListing);
    if (asked.error != ReadError::None)
        return failed<QList<AccessField>>(asked.error);
    AccessAnswer<QList<AccessField>> result;
    std::size_t next = 0;
    // Only field records may appear here, so next must have reached the end.
    if (!takeFields(asked.value, next, result.value) || next != asked.value.size())
        return failed<QList<AccessField>>(ReadError::Damaged);
    return result;
}

AccessAnswer<AccessRows> accessRows(const QString &path, const QString &table)
{
    const AccessAnswer<Records> asked = ask(QStringLiteral("rows"), path, {table}, kRecords);
    if (asked.error != ReadError::None)
        return failed<AccessRows>(asked.error);
    AccessAnswer<AccessRows> result;
    std::size_t next = 0;
    // Leaves next at the first record after the fields, where the rows start.
    if (!takeFields(asked.value, next, result.value.fields))
        return failed<AccessRows>(ReadError::Damaged);
    for (; next < asked.value.size(); ++next) {
        const answer::Record &record = asked.value[next];
        // The extra one is the leading "row": with two fields a record must have three parts. A
        // field record after the first row fails here too.
        if (record[0] != "row" || record.size() != std::size_t(result.value.fields.size()) + 1)
            return failed<AccessRows>(ReadError::Damaged);
        QStringList values;
        values.reserve(qsizetype(record.size()) - 1);
        for (std::size_t i = 1; i < record.size(); ++i)
            values << text(record[i]);
        result.value.rows << values;
    }
    return result;
}

}  // namespace outsidedb
