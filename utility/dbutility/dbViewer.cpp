#include "dbViewer.h"

#include "common/outsidedb/Decimal.h"
#include "common/text/DateValues.h"
#include "common/text/NumberFormat.h"

#include <QAnyStringView>
#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QThread>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <thread>
#include <unordered_set>

namespace utility::viewer {

namespace {

constexpr int kLengthBits = 24;
constexpr std::uint64_t kLengthMask = (std::uint64_t(1) << kLengthBits) - 1;
constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();

std::optional<bool> yesNo(QStringView text)
{
    // The reader's own forms first: they come by the thousand.
    if (text == u"1")
        return true;
    if (text == u"0")
        return false;
    const QString t = text.trimmed().toString().toLower();
    for (const char *yes : {"1", "-1", "true", "yes", "on", "x"})
        if (t == QLatin1String(yes))
            return true;
    for (const char *no : {"0", "false", "no", "off"})
        if (t == QLatin1String(no))
            return false;
    return std::nullopt;
}

std::optional<bool> yesNo(std::string_view text)
{
    if (text == "1")
        return true;
    if (text == "0")
        return false;
    return yesNo(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

// Whether a stored text holds nothing but blanks: no value, as an empty one.
bool blank(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

// The one reading of a number field's text, for its order, its filter and its lists
// alike, as the file stores it: its number, else the number it begins with (a damaged
// file's text, "nan" and "inf" among them, by that rule; 0 when none). Blank text has no
// number, as an empty field.
double numberOf(std::string_view text)
{
    if (blank(text))
        return kNoNumber;
    if (const std::optional<double> stored = text::storedNumber(text))
        return *stored;
    return text::leadingStoredNumber(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

QTime timeOf(const QString &text)
{
    for (const char *format : {"HH:mm:ss", "H:mm:ss", "HH:mm", "H:mm", "h:mm:ss AP", "h:mm AP"}) {
        const QTime t = QTime::fromString(text.trimmed(), QLatin1String(format));
        if (t.isValid())
            return t;
    }
    return QTime();
}

// A stored date or date and time in a date form; nothing when it holds no date.
std::optional<QString> shownDate(const QString &stored, const QLocale &locale, const QString &format)
{
    const QDate date = QDate::fromString(stored.left(10), Qt::ISODate);
    if (!date.isValid())
        return std::nullopt;
    const QString time = stored.mid(11);
    if (time.isEmpty() || time == QLatin1String("00:00:00"))
        return locale.toString(date, format);
    return locale.toString(date, format) + QLatin1Char(' ') + time;
}

// A typed number as exact decimal text, read in the region's form or with a period;
// nothing when it is no number.
std::optional<QString> exactNumber(const QString &typed)
{
    const std::optional<QString> plain = text::typedNumberText(typed);
    if (!plain)
        return std::nullopt;
    if (const auto d = outsidedb::parseDecimal(plain->toStdString()))
        return QString::fromStdString(d->text());
    return std::nullopt;
}

// Sorts a long range on several threads, a part each, then merges the parts: the
// order is that of std::sort, so less must tell every two elements apart for a
// lasting order.
template <typename It, typename Less>
void sortInParts(It first, It last, Less less)
{
    constexpr std::ptrdiff_t kLeastPart = 100000;
    const std::ptrdiff_t size = last - first;
    const int parts = int(std::clamp<std::ptrdiff_t>(size / kLeastPart, 1, std::max(1, QThread::idealThreadCount())));
    if (parts < 2) {
        std::sort(first, last, less);
        return;
    }
    std::vector<It> bounds;
    for (int p = 0; p <= parts; ++p)
        bounds.push_back(first + size * p / parts);
    std::vector<std::thread> sorters;
    for (int p = 0; p < parts; ++p)
        sorters.emplace_back([=] { std::sort(bounds[p], bounds[p + 1], less); });
    for (std::thread &t : sorters)
        t.join();
    // Neighbouring parts merge until one is left.
    for (std::size_t width = 1; width < std::size_t(parts); width *= 2)
        for (std::size_t p = 0; p + width < std::size_t(parts); p += 2 * width)
            std::inplace_merge(bounds[p], bounds[p + width], bounds[std::min(p + 2 * width, std::size_t(parts))], less);
}

// The order of a field's values, each key read once: numbers by value, dates by their
// ISO text, text without regard to case; empty values first.
class SortKeys {
public:
    // The rows that will be compared: all, or those given.
    SortKeys(const Table &table, int field, const QList<int> *rows = nullptr)
        : m_table(table)
        , m_field(field)
        , m_kind(kindOf(table.fields[field].type))
    {
        if (m_kind == Kind::Number || m_kind == Kind::YesNo) {
            m_numbers = &table.numbers(field);
        } else if (m_kind != Kind::Date) {
            m_folded.resize(std::size_t(table.rowCount()));
            const auto fold = [&](qsizetype r) { m_folded[std::size_t(r)] = table.value(r, field).toCaseFolded(); };
            if (rows)
                std::for_each(rows->begin(), rows->end(), fold);
            else
                for (qsizetype r = 0; r < table.rowCount(); ++r)
                    fold(r);
        }
    }

    // No value: an empty field, or a number field's blank text.
    bool empty(int row) const
    {
        return m_numbers ? std::isnan((*m_numbers)[std::size_t(row)]) : m_table.isEmpty(row, m_field);
    }

    // -1, 0 or 1.
    int compare(int a, int b) const
    {
        const bool emptyA = empty(a);
        const bool emptyB = empty(b);
        if (emptyA || emptyB)
            return int(!emptyA) - int(!emptyB);
        if (m_numbers) {
            const double x = (*m_numbers)[std::size_t(a)];
            const double y = (*m_numbers)[std::size_t(b)];
            return x < y ? -1 : x > y ? 1 : 0;
        }
        if (m_kind == Kind::Date) {
            const int c = m_table.view(a, m_field).compare(m_table.view(b, m_field));
            return c < 0 ? -1 : c > 0 ? 1 : 0;
        }
        const int c = m_folded[std::size_t(a)].compare(m_folded[std::size_t(b)]);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }

    // All rows in order: the empty ones first in the table's order, then the others by
    // their keys, equal keys in the table's order. Each key is taken once, not in each
    // comparison.
    QList<int> sorted() const
    {
        QList<int> order;
        order.reserve(m_table.rowCount());
        std::vector<int> filled;
        filled.reserve(std::size_t(m_table.rowCount()));
        for (int r = 0; r < int(m_table.rowCount()); ++r) {
            if (empty(r))
                order << r;
            else
                filled.push_back(r);
        }
        if (m_numbers) {
            std::vector<std::pair<double, int>> keys;
            keys.reserve(filled.size());
            for (const int r : filled)
                keys.emplace_back((*m_numbers)[std::size_t(r)], r);
            sortInParts(keys.begin(), keys.end(), std::less<>());
            for (const auto &key : keys)
                order << key.second;
        } else if (m_kind == Kind::Date) {
            std::vector<std::pair<std::string_view, int>> keys;
            keys.reserve(filled.size());
            for (const int r : filled)
                keys.emplace_back(m_table.view(r, m_field), r);
            sortInParts(keys.begin(), keys.end(), std::less<>());
            for (const auto &key : keys)
                order << key.second;
        } else {
            std::stable_sort(filled.begin(), filled.end(), [this](int x, int y) {
                return m_folded[std::size_t(x)].compare(m_folded[std::size_t(y)]) < 0;
            });
            for (const int r : filled)
                order << r;
        }
        return order;
    }

private:
    const Table &m_table;
    int m_field;
    Kind m_kind;
    const std::vector<double> *m_numbers = nullptr;
    std::vector<QString> m_folded;
};

}  // namespace

void Table::put(std::size_t cell, std::string_view value)
{
    value = value.substr(0, std::size_t(kLengthMask));
    m_cells[cell] = std::uint64_t(m_bytes.size()) << kLengthBits | value.size();
    m_bytes.append(value);
}

bool Table::isEmpty(qsizetype row, int field) const
{
    return field < 0 || field >= fields.size() || row < 0 || row >= rowCount()
        || (m_cells[std::size_t(row) * std::size_t(fields.size()) + std::size_t(field)] & kLengthMask) == 0;
}

std::string_view Table::view(qsizetype row, int field) const
{
    if (field < 0 || field >= fields.size() || row < 0 || row >= rowCount())
        return std::string_view();
    const std::uint64_t cell = m_cells[std::size_t(row) * std::size_t(fields.size()) + std::size_t(field)];
    return std::string_view(m_bytes.data() + (cell >> kLengthBits), std::size_t(cell & kLengthMask));
}

QString Table::value(qsizetype row, int field) const
{
    const std::string_view v = view(row, field);
    return QString::fromUtf8(v.data(), qsizetype(v.size()));
}

void Table::appendRow(qint64 record, const std::vector<std::string_view> &values)
{
    const std::size_t width = std::size_t(fields.size());
    const std::size_t first = m_cells.size();
    m_cells.resize(first + width);
    for (std::size_t f = 0; f < width; ++f)
        put(first + f, f < values.size() ? values[f] : std::string_view());
    records << record;
    if (!m_numbers.empty())
        m_numbers.clear();
}

void Table::reserve(qsizetype rows)
{
    if (rows <= rowCount())
        return;
    records.reserve(rows);
    m_cells.reserve(std::size_t(rows) * std::size_t(fields.size()));
    if (rowCount() > 0)
        m_bytes.reserve(m_bytes.size() / std::size_t(rowCount()) * std::size_t(rows) * 11 / 10);
}

void Table::setRow(qsizetype row, const QStringList &values)
{
    if (row < 0 || row >= rowCount())
        return;
    const std::size_t width = std::size_t(fields.size());
    for (std::size_t f = 0; f < width; ++f)
        put(std::size_t(row) * width + f, values.value(qsizetype(f)).toStdString());
    m_numbers.clear();
}

const std::vector<double> &Table::numbers(int field) const
{
    m_numbers.resize(std::size_t(fields.size()));
    std::vector<double> &keys = m_numbers[std::size_t(field)];
    if (keys.empty() && rowCount() > 0) {
        keys.resize(std::size_t(rowCount()));
        for (qsizetype r = 0; r < rowCount(); ++r)
            keys[std::size_t(r)] = numberOf(view(r, field));
    }
    return keys;
}

Table fromRows(const outsidedb::Rows &rows)
{
    Table table;
    table.fields = rows.fields;
    table.readOnly = rows.readOnly;
    std::vector<std::string> bytes;
    std::vector<std::string_view> values;
    for (qsizetype r = 0; r < rows.rows.size(); ++r) {
        bytes.clear();
        for (const QString &v : rows.rows[r])
            bytes.push_back(v.toStdString());
        values.assign(bytes.begin(), bytes.end());
        table.appendRow(rows.records.value(r, r), values);
    }
    return table;
}

int fieldIndex(const Table &table, const QString &name)
{
    for (int i = 0; i < table.fields.size(); ++i)
        if (table.fields[i].name == name)
            return i;
    return -1;
}

Read readTable(outsidedb::Format format, const QString &path, const QString &table,
               const std::function<bool(qint64 records, qint64 expected)> &goOn)
{
    // Now and then is every so many records; after the first of them the room for all
    // of them is known well enough.
    constexpr qint64 kTell = 4096;
    struct Sink : outsidedb::RowSink {
        Table &out;
        const std::function<bool(qint64, qint64)> &goOn;
        qint64 expected = 0;
        Sink(Table &table, const std::function<bool(qint64, qint64)> &tell)
            : out(table)
            , goOn(tell)
        {
        }
        void fields(const QList<outsidedb::Field> &fields) override { out.fields = fields; }
        void expect(qint64 records) override
        {
            expected = records;
            out.reserve(records);
        }
        bool row(qint64 record, const std::vector<std::string_view> &values) override
        {
            out.appendRow(record, values);
            if (out.rowCount() % kTell != 0)
                return true;
            if (out.rowCount() == kTell)
                out.reserve(expected);
            return goOn(out.rowCount(), expected);
        }
    };
    Read read;
    Sink sink(read.table, goOn);
    const auto answer = outsidedb::rows(format, path, table, sink);
    read.error = answer.error;
    if (read.error != outsidedb::ReadError::None)
        read.table = Table();
    else
        read.table.readOnly = answer.value.readOnly;
    return read;
}

Kind kindOf(int type)
{
    switch (type) {
    case 1: return Kind::YesNo;
    case 2: case 3: case 4: case 5: case 6: case 7: case 16: return Kind::Number;
    case 8: return Kind::Date;
    case 10: case 12: case 15: return Kind::Text;
    default: return Kind::Other;
    }
}

QString displayValue(const QString &stored, int type)
{
    switch (kindOf(type)) {
    case Kind::YesNo: {
        const auto yes = yesNo(QStringView(stored));
        return yes ? (*yes ? QStringLiteral("True") : QStringLiteral("False")) : stored;
    }
    case Kind::Date:
        // A time of day alone stays as it is.
        return shownDate(stored, QLocale(), text::shortDateFormat()).value_or(stored);
    case Kind::Number:
        // Every digit as stored, the point the region's: "12.50" is "12,50" under a
        // decimal-comma region. A damaged file's text stays as it is.
        return text::storedNumber(QStringView(stored)) ? QString(stored).replace(QLatin1Char('.'), QLocale().decimalPoint())
                                                       : stored;
    default:
        return stored;
    }
}

DisplayValues::DisplayValues()
    : m_dateFormat(text::shortDateFormat())
{
}

QString DisplayValues::operator()(const QString &stored, int type)
{
    if (kindOf(type) != Kind::Date)
        return displayValue(stored, type);
    const auto known = m_dates.constFind(stored);
    if (known != m_dates.constEnd())
        return *known;
    const QString shown = shownDate(stored, m_locale, m_dateFormat).value_or(stored);
    m_dates.insert(stored, shown);
    return shown;
}

std::optional<QString> storedValue(const QString &typed, int type)
{
    if (typed.trimmed().isEmpty())
        return QString();
    switch (kindOf(type)) {
    case Kind::Number:
        return exactNumber(typed);
    case Kind::YesNo: {
        const auto yes = yesNo(QStringView(typed));
        if (!yes)
            return std::nullopt;
        return *yes ? QStringLiteral("1") : QStringLiteral("0");
    }
    case Kind::Date: {
        const QString t = typed.trimmed();
        QDate date = text::readDateText(t);
        if (date.isValid())
            return date.toString(Qt::ISODate);
        const int space = t.lastIndexOf(QLatin1Char(' '));
        if (space > 0) {
            date = text::readDateText(t.left(space));
            const QTime time = timeOf(t.mid(space + 1));
            if (date.isValid() && time.isValid())
                return date.toString(Qt::ISODate) + QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss"));
        }
        const QTime time = timeOf(t);
        if (time.isValid())
            return time.toString(QStringLiteral("HH:mm:ss"));
        return std::nullopt;
    }
    default:
        return typed;
    }
}

QList<int> fieldList(const QString &fldPara, const QList<outsidedb::Field> &fields)
{
    QList<int> out;
    if (fldPara.trimmed().isEmpty()) {
        for (int i = 0; i < fields.size(); ++i)
            out << i;
        return out;
    }
    static const QRegularExpression bracketed(QStringLiteral(R"(\[([^\]]*)\])"));
    for (auto it = bracketed.globalMatch(fldPara); it.hasNext();) {
        const QString name = it.next().captured(1);
        for (int i = 0; i < fields.size(); ++i)
            if (fields[i].name == name && !out.contains(i)) {
                out << i;
                break;
            }
    }
    return out;
}

QStringList rowTexts(const Table &table, const QList<int> &columns, qsizetype row, DisplayValues &shown)
{
    QStringList line;
    line.reserve(columns.size());
    for (const int c : columns)
        line << shown(table.value(row, c), table.fields[c].type);
    return line;
}

QList<int> filteredRows(const Table &table, const std::optional<Filter> &filter)
{
    const qsizetype count = table.rowCount();
    int field = -1;
    if (filter)
        for (int i = 0; i < table.fields.size(); ++i)
            if (table.fields[i].name == filter->field)
                field = i;
    const auto every = [count] {
        QList<int> all(count);
        std::iota(all.begin(), all.end(), 0);
        return all;
    };
    if (!filter || field < 0)
        return every();
    // Each kind compares in the form the values are kept in, so that a long table
    // makes no text of each of its values.
    std::function<bool(qsizetype)> pass;
    const QString &kind = filter->kind;
    const std::string wanted = filter->value.toStdString();
    if (kind == QLatin1String("Text")) {
        pass = [&](qsizetype r) {
            const std::string_view v = table.view(r, field);
            return QAnyStringView::compare(QUtf8StringView(v.data(), qsizetype(v.size())), filter->value,
                                           Qt::CaseInsensitive)
                == 0;
        };
    } else if (kind == QLatin1String("Number")) {
        const std::vector<double> &numbers = table.numbers(field);
        // Read as the field's own text is; a blank filter asks for the rows of no value.
        const double n = numberOf(wanted);
        pass = [&numbers, n](qsizetype r) {
            const double v = numbers[std::size_t(r)];
            return v == n || (std::isnan(v) && std::isnan(n));
        };
    } else if (kind == QLatin1String("Date")) {
        pass = [&](qsizetype r) {
            const std::string_view v = table.view(r, field);
            return !v.empty() && v == wanted;
        };
    } else if (kind == QLatin1String("Yes")) {
        const auto b = yesNo(QStringView(filter->value));
        pass = [&table, field, b](qsizetype r) {
            const auto a = yesNo(table.view(r, field));
            return a && b && *a == *b;
        };
    } else {
        return every();
    }
    QList<int> out;
    for (qsizetype r = 0; r < count; ++r)
        if (pass(r))
            out << int(r);
    return out;
}

QList<int> sortedRows(const Table &table, int field)
{
    if (field < 0 || field >= table.fields.size()) {
        QList<int> order(table.rowCount());
        std::iota(order.begin(), order.end(), 0);
        return order;
    }
    return SortKeys(table, field).sorted();
}

QStringList distinctValues(const Table &table, int field)
{
    QStringList out;
    if (field < 0 || field >= table.fields.size())
        return out;
    // Each value is looked at once; only the first row of each distinct value is
    // ordered, so that a field of few values in a long table costs little. Of values
    // that are equal in order (letters of another case), the first in the table is kept.
    std::unordered_set<std::string_view> seen;
    QList<int> firsts;
    for (qsizetype r = 0; r < table.rowCount(); ++r) {
        const std::string_view v = table.view(r, field);
        if (!v.empty() && seen.insert(v).second)
            firsts << int(r);
    }
    const SortKeys keys(table, field, &firsts);
    // A value that is none (blank text in a number field) has no entry.
    firsts.removeIf([&keys](int r) { return keys.empty(r); });
    std::stable_sort(firsts.begin(), firsts.end(), [&keys](int x, int y) { return keys.compare(x, y) < 0; });
    int kept = -1;
    for (const int r : std::as_const(firsts)) {
        if (kept < 0 || keys.compare(kept, r) != 0) {
            out << table.value(r, field);
            kept = r;
        }
    }
    return out;
}

}  // namespace utility::viewer
