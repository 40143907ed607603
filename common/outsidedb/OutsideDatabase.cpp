#include "OutsideDatabase.h"

#include "common/outsidedb/Answer.h"
#include "common/ui/LongJob.h"
#include "platform/HelperProcess.h"
#include "platform/Services.h"

#include <QApplication>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace outsidedb {

namespace {

using Records = std::vector<answer::Record>;

// Listing is asked for while the user browses, so it gets little time; a table's
// records may be many. A change is asked for inside the window's own editing steps (a
// cell's editor handing its value over), which the window's events must not break
// into: it is waited for where it is asked, and is short.
struct Limits {
    int timeMs;
    qint64 outputBytes;
    bool offWindowThread;
};
constexpr Limits kListing{5000, 16 * 1024 * 1024, true};
constexpr Limits kRecords{60000, 512 * 1024 * 1024, true};
constexpr Limits kChange{10000, 1024 * 1024, false};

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
    QString fileName;  // for the user, while the helper reads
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
    c.fileName = file.fileName();
    return c;
}

// Runs the helper for the call to its end, handing its answer to take as it comes. A
// read asked on the thread of a program's windows is waited for on a thread of its
// own, with the suite's progress over the active window once it takes long: the
// windows stay drawn, and the user can stop a reader kept busy by a damaged file.
platform::HelperAnswer run(const Call &c, Limits limits, const std::function<bool(QByteArrayView chunk)> &take)
{
    const auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!limits.offWindowThread || !app || QThread::currentThread() != app->thread())
        return platform::runHelper(c.helper, c.arguments, limits.timeMs, limits.outputBytes, take);
    platform::HelperAnswer answer;
    ui::runLongJob(QApplication::activeWindow(),
                   QStringLiteral("Reading \"%1\"...").arg(c.fileName),
                   [&](ui::JobProgress &job) {
                       answer = platform::runHelper(c.helper, c.arguments, limits.timeMs, limits.outputBytes,
                                                    [&](QByteArrayView chunk) { return !job.cancelled() && take(chunk); });
                   });
    return answer;
}

// Whether the helper ran to its end and gave an answer.
ReadError ran(const platform::HelperAnswer &answer)
{
    if (answer.outcome == platform::HelperAnswer::Outcome::NotStarted)
        return ReadError::NoReader;
    if (answer.outcome == platform::HelperAnswer::Outcome::Stopped)
        return ReadError::Refused;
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

// The one reading of how an answer ended, for every caller.
ReadError errorOf(answer::Ending ending)
{
    switch (ending) {
    case answer::Ending::Whole: return ReadError::None;
    case answer::Ending::Refused: return ReadError::Refused;
    case answer::Ending::Damaged: return ReadError::Damaged;
    }
    return ReadError::Damaged;
}

// The helper's records for one command on the file.
Asked ask(Format format, const QString &command, const QString &path, const QStringList &more, Limits limits)
{
    Asked asked;
    const Call c = call(format, command, path, more);
    if (c.error != ReadError::None) {
        asked.error = c.error;
        return asked;
    }
    QByteArray output;
    asked.error = ran(run(c, limits, [&output](QByteArrayView chunk) {
        output += chunk;
        return true;
    }));
    if (asked.error != ReadError::None)
        return asked;
    std::optional<answer::Parsed> parsed = answer::parse(view(output));
    asked.error = parsed ? errorOf(parsed->ending) : ReadError::Damaged;
    if (asked.error == ReadError::None)
        asked.records = std::move(parsed->records);
    else if (parsed)
        asked.reason = std::move(parsed->reason);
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
    if (record.size() != 5 || record[0] != "field")
        return std::nullopt;
    const auto type = number(record[2]);
    const auto size = number(record[3]);
    const auto decimals = number(record[4]);
    if (!type || !size || !decimals || *decimals < -1)
        return std::nullopt;
    return Field{text(record[1]), int(*type), int(*size), int(*decimals)};
}

// "count <claimed> <held>": the reason a file is read but not changed.
std::optional<CountMismatch> mismatchOf(std::string_view reason)
{
    const std::string_view kCount = "count ";
    if (reason.substr(0, kCount.size()) != kCount)
        return std::nullopt;
    reason.remove_prefix(kCount.size());
    const auto space = reason.find(' ');
    const auto claimed = space == std::string_view::npos ? std::nullopt : number(reason.substr(0, space));
    const auto held = space == std::string_view::npos ? std::nullopt : number(reason.substr(space + 1));
    if (!claimed || !held)
        return std::nullopt;
    return CountMismatch{*claimed, *held};
}

// The read-only record that may open an answer; true when the record is one (and
// well formed).
template <typename Fields>
bool readOnlyRecord(const Fields &record, std::optional<CountMismatch> &mismatch)
{
    if (record.size() != 2 || record[0] != "readonly")
        return false;
    mismatch = mismatchOf(record[1]);
    return mismatch.has_value();
}

// The fields that a fields or rows answer starts with, after its read-only record;
// false when a record is not one.
bool takeFields(const Records &records, std::size_t &next, QList<Field> &fields, std::optional<CountMismatch> &readOnly)
{
    if (next < records.size() && records[next][0] == "readonly" && readOnlyRecord(records[next], readOnly))
        ++next;
    for (; next < records.size() && records[next][0] == "field"; ++next) {
        const auto f = field(records[next]);
        if (!f)
            return false;
        fields << *f;
    }
    return true;
}

// "value 3 decimals 0" and the like: the field and why its value does not fit.
void readMisfit(const QString &reason, WriteResult &result)
{
    const QStringList words = reason.split(QLatin1Char(' '));
    result.field = words.value(1).toInt();
    const QString kind = words.value(2);
    if (kind == QLatin1String("decimals") || kind == QLatin1String("width")) {
        result.misfit = kind == QLatin1String("width") ? Misfit::Width : Misfit::Decimals;
        result.limit = words.value(3).toInt();
    } else if (kind == QLatin1String("inexact")) {
        result.misfit = Misfit::Inexact;
        result.kept = words.value(3);
    } else if (kind == QLatin1String("range")) {
        result.misfit = Misfit::Range;
    } else if (kind == QLatin1String("codepage")) {
        result.misfit = Misfit::CodePage;
        result.kept = words.value(3);
    }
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
        if (kind == QLatin1String("readonly")) {
            result.error = WriteError::ReadOnly;
            result.mismatch = mismatchOf(asked.reason.substr(std::min(asked.reason.size(), std::size_t(9))));
        } else if (kind == QLatin1String("keyed")) {
            result.error = WriteError::Keyed;
        } else if (kind == QLatin1String("record")) {
            result.error = WriteError::NoRecord;
        } else if (kind == QLatin1String("value")) {
            result.error = WriteError::BadValue;
            readMisfit(reason, result);
        } else if (kind == QLatin1String("field")) {
            result.error = WriteError::NotWritable;
            result.field = reason.section(QLatin1Char(' '), 1, 1).toInt();
        } else {
            result.error = WriteError::Refused;
        }
        return result;
    }
    case ReadError::Damaged:
        result.error = WriteError::Damaged;
        return result;
    case ReadError::NoReader:
        result.error = WriteError::NoReader;
        return result;
    }
    const Records &records = asked.records;
    const auto written = !records.empty() && records[0].size() == 2 && records[0][0] == "written"
        ? number(records[0][1])
        : std::nullopt;
    const bool withRow = records.size() == 2 && records[1].size() >= 2 && records[1][0] == "row"
        && number(records[1][1]) == written;
    if (!written || records.size() > 2 || (records.size() == 2 && !withRow)) {
        result.error = WriteError::Damaged;
        return result;
    }
    result.record = *written;
    if (withRow)
        for (std::size_t i = 2; i < records[1].size(); ++i)
            result.values << text(records[1][i]);
    return result;
}

QStringList valueArguments(const Values &values, bool &addressed)
{
    QStringList arguments;
    addressed = true;
    for (const Change &change : values) {
        addressed = addressed && change.field >= 0 && !change.value.contains(QChar(0));
        arguments << QString::number(change.field) << change.value;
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
    std::optional<CountMismatch> readOnly;
    for (std::size_t i = 0; i < asked.records.size(); ++i) {
        const answer::Record &record = asked.records[i];
        if (i == 0 && readOnlyRecord(record, readOnly))
            continue;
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
    std::optional<CountMismatch> readOnly;
    if (!takeFields(asked.records, next, result.value, readOnly) || next != asked.records.size())
        return failed<QList<Field>>(ReadError::Damaged);
    return result;
}

// The chunks of an answer on their way from the thread that reads the helper to the
// one that takes them in.
class Chunks {
public:
    void push(QByteArray chunk)
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_chunks.push_back(std::move(chunk));
        }
        m_ready.notify_one();
    }
    void close()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_closed = true;
        }
        m_ready.notify_one();
    }
    // The next chunk; nothing once the answer is closed and all are taken.
    std::optional<QByteArray> pop()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_ready.wait(lock, [this] { return m_closed || !m_chunks.empty(); });
        if (m_chunks.empty())
            return std::nullopt;
        QByteArray chunk = std::move(m_chunks.front());
        m_chunks.pop_front();
        return chunk;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<QByteArray> m_chunks;
    bool m_closed = false;
};

// A table's records may be many: they are taken in while the helper is still writing
// them, on a thread of their own, so that the helper never waits for the taking in,
// and handed to the sink as views of the answer's text.
Answer<Rows> rows(Format format, const QString &path, const QString &table, RowSink &sink)
{
    if (!addressable(table))
        return failed<Rows>(ReadError::Refused);
    Answer<Rows> result;
    QList<Field> fields;
    bool fieldsTold = false;
    bool first = true;
    qint64 lastRecord = -1;
    std::atomic<bool> stopped{false};
    std::vector<std::string_view> values;
    answer::Reader reader([&](const answer::Reader::Fields &record) {
        const bool opening = std::exchange(first, false);
        if (record.front() == "readonly")
            return opening && readOnlyRecord(record, result.value.readOnly);
        if (record.front() == "field") {
            const auto f = fieldsTold ? std::nullopt : field(record);
            if (f)
                fields << *f;
            return f.has_value();
        }
        if (!fieldsTold) {
            sink.fields(fields);
            fieldsTold = true;
        }
        if (record.front() == "size") {
            const auto size = record.size() == 2 && lastRecord < 0 ? number(record[1]) : std::nullopt;
            if (size && *size >= 0)
                sink.expect(*size);
            return size && *size >= 0;
        }
        const std::size_t width = std::size_t(fields.size());
        const auto recordNumber = record.size() == width + 2 && record[0] == "row" ? number(record[1]) : std::nullopt;
        if (!recordNumber || *recordNumber <= lastRecord)
            return false;
        lastRecord = *recordNumber;
        values.assign(record.begin() + 2, record.end());
        if (!sink.row(*recordNumber, values))
            stopped = true;
        return true;
    });
    const Call c = call(format, QStringLiteral("rows"), path, {table});
    if (c.error != ReadError::None)
        return failed<Rows>(c.error);
    Chunks chunks;
    std::thread taker([&] {
        while (const std::optional<QByteArray> chunk = chunks.pop())
            if (!stopped)
                reader.feed(view(*chunk));
    });
    const ReadError error = ran(run(c, kRecords, [&](QByteArrayView chunk) {
        if (!chunk.isEmpty())
            chunks.push(chunk.toByteArray());
        return !stopped;
    }));
    chunks.close();
    taker.join();
    if (stopped)
        return failed<Rows>(ReadError::Refused);
    if (error != ReadError::None)
        return failed<Rows>(error);
    const auto end = reader.finish();
    if (!end)
        return failed<Rows>(ReadError::Damaged);
    if (end->ending != answer::Ending::Whole)
        return failed<Rows>(errorOf(end->ending));
    if (!fieldsTold)
        sink.fields(fields);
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

Answer<Rows> rows(Format format, const QString &path, const QString &table)
{
    struct Collect : RowSink {
        Rows &out;
        std::vector<ColumnTexts> columns;
        explicit Collect(Rows &rows)
            : out(rows)
        {
        }
        void fields(const QList<Field> &fields) override
        {
            out.fields = fields;
            columns.resize(std::size_t(fields.size()));
        }
        void expect(qint64 records) override
        {
            out.rows.reserve(records);
            out.records.reserve(records);
        }
        bool row(qint64 record, const std::vector<std::string_view> &values) override
        {
            QStringList line;
            line.reserve(qsizetype(values.size()));
            for (std::size_t i = 0; i < values.size(); ++i)
                line << columns[i].of(values[i]);
            out.rows << std::move(line);
            out.records << record;
            return true;
        }
    };
    Rows collected;
    Collect collect(collected);
    Answer<Rows> result = rows(format, path, table, collect);
    if (result.error != ReadError::None)
        return result;
    collected.readOnly = result.value.readOnly;
    result.value = std::move(collected);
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
