#pragma once

#include "common/outsidedb/OutsideDatabase.h"

#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The table viewer's rules without a window: the values of an outside table as the
// grid shows them and as the user types them, the viewer's field list, its filter
// (one field, one value), its sort order and the distinct values of a field.
//
// Values travel as the outside-database reader gives them (see OutsideDatabase.h):
// dates ISO, Yes/No "1" or "0", numbers with a point. A table read from a file is the
// viewer's record source; nothing here becomes statement text. A table may hold a
// million records: it keeps them compactly, reads each sort key once, and the long
// steps (reading, filtering, sorting) run away from the window, which shows only the
// rows it draws (rowTexts).
namespace utility::viewer {

// A table as the viewer keeps it: every value as UTF-8 in one block, row after row,
// so that a value costs eight bytes beyond its text.
class Table {
public:
    QList<outsidedb::Field> fields;
    QList<qint64> records;  // each row's record number in its file
    // Why the file takes no change, when it takes none (its header disagrees with it).
    std::optional<outsidedb::CountMismatch> readOnly;

    qsizetype rowCount() const { return records.size(); }
    QString value(qsizetype row, int field) const;
    std::string_view view(qsizetype row, int field) const;
    bool isEmpty(qsizetype row, int field) const;
    void appendRow(qint64 record, const std::vector<std::string_view> &values);
    // Room for so many rows, their texts as long as those of the rows so far.
    void reserve(qsizetype rows);
    // A row's values as its file now holds them, after a change; the old values' bytes
    // stay, unused.
    void setRow(qsizetype row, const QStringList &values);
    // The number each row holds in a field, read once and kept until a change: NaN
    // where the value is empty or no number.
    const std::vector<double> &numbers(int field) const;

private:
    void put(std::size_t cell, std::string_view value);

    std::string m_bytes;
    std::vector<std::uint64_t> m_cells;  // row by row, field by field: start << 24 | length
    mutable std::vector<std::vector<double>> m_numbers;  // per field; empty until asked
};

Table fromRows(const outsidedb::Rows &rows);
// The index of the field named so (names as written), -1 when the table has none.
int fieldIndex(const Table &table, const QString &name);

// A table read from its file, away from the window: goOn is told the records read so
// far and how many the file holds (0 when it does not tell), now and then, and stops
// the reading when it says no (the answer is then Refused). The table is empty unless
// the error is None.
struct Read {
    outsidedb::ReadError error = outsidedb::ReadError::None;
    Table table;
};
Read readTable(outsidedb::Format format, const QString &path, const QString &table,
               const std::function<bool(qint64 records, qint64 expected)> &goOn);

// What a value of a field type is, by the type numbers of outsidedb::Field.
enum class Kind { Text, Number, Date, YesNo, Other };
Kind kindOf(int type);

// A stored value as the grid shows it: a date in the system's short form (with its
// time of day when it has one), Yes/No as "True" or "False", a number with every digit
// stored and the region's decimal point, the rest as stored.
QString displayValue(const QString &stored, int type);
// The same for the many values of a grid: the date form is looked up once, and each
// distinct date is put in it once.
class DisplayValues {
public:
    DisplayValues();
    QString operator()(const QString &stored, int type);

private:
    QLocale m_locale;
    QString m_dateFormat;
    QHash<QString, QString> m_dates;  // stored -> shown
};
// What the user typed, as the field stores it; nothing when it does not read as a
// value of the field's kind. Empty stays empty (no value). A number keeps every digit
// typed, in the region's form or with a period, as decimal text ("1e5" is "100000"): it
// is never rounded on the way, so that the file can refuse what it cannot hold.
std::optional<QString> storedValue(const QString &typed, int type);

// The fields that a field list such as "[Name],[City]" names, in its order; names the
// table does not have are left out, and a name the table gives two fields names the
// next of them each time. An empty list names every field.
QList<int> fieldList(const QString &fldPara, const QList<outsidedb::Field> &fields);

// The texts of a row of a table as the grid shows them, over the fields given.
QStringList rowTexts(const Table &table, const QList<int> &columns, qsizetype row, DisplayValues &shown);

// The filter of the viewer: one field and one value. Its kind is that of the field's
// type name (Text, Number, Date, Yes); value is the value as stored for dates, numbers
// and Yes/No, and the list's text for text. A filter of no kind lets every row through.
struct Filter {
    QString field;
    QString kind;
    QString value;
};
// Text matches without regard to case; a number matches the field's numbers, both read
// as the field's order and lists read them; a date matches its day; Yes/No its truth.
// The rows (indexes into the table) that pass the filter, in the table's order.
QList<int> filteredRows(const Table &table, const std::optional<Filter> &filter);

// All rows in the order of a field (rows with equal values keep the table's order).
QList<int> sortedRows(const Table &table, int field);

// The distinct values of a field that are not empty, in ascending order: the filter
// lists' entries.
QStringList distinctValues(const Table &table, int field);

}  // namespace utility::viewer
