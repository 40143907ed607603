#pragma once

#include "common/outsidedb/OutsideDatabase.h"

#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

// The table viewer's rules without a window: the values of an outside table as the
// grid shows them and as the user types them, the viewer's field list, its filter
// (one field, one value), its sort order and the distinct values of a field.
//
// Values travel as the outside-database reader gives them (see OutsideDatabase.h):
// dates ISO, Yes/No "1" or "0", numbers with a point. A table read from a file is the
// viewer's record source; nothing here becomes statement text.
namespace dbutility::viewer {

struct Table {
    QList<outsidedb::Field> fields;
    QList<QStringList> rows;  // one value per field
    QList<qint64> records;    // each row's record number in its file
};

Table fromRows(const outsidedb::Rows &rows);
// The index of the field named so (names as written), -1 when the table has none.
int fieldIndex(const Table &table, const QString &name);

// What a value of a field type is, by the type numbers of outsidedb::Field.
enum class Kind { Text, Number, Date, YesNo, Other };
Kind kindOf(int type);

// A stored value as the grid shows it: a date in the system's short form (with its
// time of day when it has one), Yes/No as "True" or "False", the rest as stored.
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
// value of the field's kind. Empty stays empty (no value).
std::optional<QString> storedValue(const QString &typed, int type);

// The fields that a field list such as "[Name],[City]" names, in its order; names the
// table does not have are left out. An empty list names every field.
QList<int> fieldList(const QString &fldPara, const QList<outsidedb::Field> &fields);

// The filter of the viewer: one field and one value. Its kind is that of the field's
// type name (Text, Number, Date, Yes); value is the value as stored for dates and
// Yes/No, and the list's text for text and numbers. A filter of no kind lets every row
// through.
struct Filter {
    QString field;
    QString kind;
    QString value;
};
// Text matches without regard to case; a number matches the leading number of the
// value (0 when it has none); a date matches its day; Yes/No its truth.
bool matches(const QString &stored, const Filter &filter);
// The rows (indexes into the table) that pass the filter, in the table's order.
QList<int> filteredRows(const Table &table, const std::optional<Filter> &filter);

// The order of two values of a field's type (-1, 0 or 1): empty first, text without
// regard to case, numbers by value, dates by date.
int compareValues(const QString &a, const QString &b, int type);
// All rows in the order of a field (rows with equal values keep the table's order).
QList<int> sortedRows(const Table &table, int field);

// The distinct values of a field that are not empty, in ascending order: the filter
// lists' entries.
QStringList distinctValues(const Table &table, int field);

}  // namespace dbutility::viewer
