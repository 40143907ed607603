#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <string_view>
#include <vector>

// Database files of other programs: Access (.mdb/.accdb, read only: mdbtools' writing
// is incomplete), dBase and FoxPro tables (.dbf, shapelib and our memo reader) and
// Paradox tables (.db, pxlib). The libraries run in our helper program
// (olvane-outsidedb, beside the programs), so that a damaged file that crashes them,
// loops or eats memory costs an answer, not the program that asked. A dBase or
// Paradox file is a table in itself, named by its file name.
//
// Names read from a file travel to the helper as arguments, never as statement text.
namespace outsidedb {

enum class Format { Access, Dbase, Paradox };

// The format a type text of the database utility selects: exactly "Access", or a
// connect string of the dBase and FoxPro ("dBASE 5.0;", "Dbase 5.0;", "FoxPro 3.0;")
// or Paradox ("Paradox 5.x;") drivers; letters of the connect strings compared
// without regard to case. Nothing for any other text.
std::optional<Format> formatOfType(const QString &typeText);

enum class ReadError {
    None,
    Refused,   // not a file of the format as its library sees it, or no such table in it
    Damaged,   // the helper crashed, ran out of time or memory, or gave no whole answer
    NoReader,  // the helper program is not there or cannot be started
};

template <typename T>
struct Answer {
    T value{};  // empty unless error is None
    ReadError error = ReadError::None;
};

struct Table {
    QString name;
    qint64 records = -1;  // -1 when they cannot be counted (a linked table, an unreadable definition)
};

// Type numbers are those the database utility names (Yes/No 1, Byte 2, Integer 3,
// Long 4, Currency 5, Single 6, Double 7, Date 8, Binary 9, Text 10, OLE 11, Memo 12;
// Access may give others); size in characters for Text, else in bytes.
struct Field {
    QString name;
    int type = 0;
    int size = 0;
    // The decimals a number of the field holds exactly (0 for whole numbers only); -1
    // for binary fractions (Double, Single), which keep about 15 significant digits,
    // and for fields that hold no number.
    int decimals = -1;
};

// A file whose header counts other records than the file holds: it is read (the
// records that are there), but no change is written to it, since a change could land
// on another record.
struct CountMismatch {
    qint64 claimed = 0;
    qint64 held = 0;
};

// Values as text: numbers with a point, written out in full with the field's decimals
// ("100000", "0.0001", "12.50"), dates "2026-12-16" (" 09:30:00" added for a date and
// time), times "09:30:00", Yes/No "1" or "0", empty for none.
struct Rows {
    QList<Field> fields;
    QList<QStringList> rows;  // one value per field
    QList<qint64> records;    // each row's record number in its file, for changes; ascending
    std::optional<CountMismatch> readOnly;  // why changes are refused, when they are
};

// Asked on the thread of the program's windows, a read is waited for off it: the
// windows stay drawn, and once it takes long the suite's progress dialog stands over
// the active window; its Cancel ends the read, which then answers Refused.
//
// The tables of the file in their stored order, Access system tables included.
Answer<QList<Table>> tables(Format format, const QString &path);
// A table's fields in their order.
Answer<QList<Field>> fields(Format format, const QString &path, const QString &table);
// A table's fields and all its records, in the order of the file.
Answer<Rows> rows(Format format, const QString &path, const QString &table);

// The same for a caller that keeps the records in a form of its own: the sink is
// handed the fields, then each record as it comes (its number and its values as UTF-8
// text, which last for that call only), and says whether to go on. A sink that stops
// ends the helper, and the answer is then Refused. The answer's value holds readOnly
// alone: the rest went to the sink. The sink is called on a thread of its own, one
// call at a time, and never after this returns; the caller need not be on the
// program's main thread either.
struct RowSink {
    virtual ~RowSink() = default;
    virtual void fields(const QList<Field> &fields) = 0;
    // How many records will come at most, where the file tells, before the first.
    virtual void expect(qint64 /*records*/) {}
    virtual bool row(qint64 record, const std::vector<std::string_view> &values) = 0;
};
Answer<Rows> rows(Format format, const QString &path, const QString &table, RowSink &sink);

enum class WriteError {
    None,
    ReadOnly,     // an Access file, or a file that cannot be written
    Keyed,        // a keyed Paradox table, whose index would no longer match
    NoRecord,     // the record is gone
    BadValue,     // the value does not fit the field (field tells which)
    NotWritable,  // a memo, picture or counter field, or no such field (field tells which)
    Refused,      // not a file of the format, or the change did not take
    Damaged,
    NoReader,
};

// Why a value does not fit its field, where the file's format tells.
enum class Misfit {
    Unknown,
    Decimals,  // more decimals than the field holds (limit: its decimals, 0 for whole numbers)
    Width,     // more characters than the field holds (limit: their number)
    Inexact,   // a binary fraction would keep another number (kept: that number)
    Range,     // beyond the field's smallest or largest value
    CodePage,  // a character the table's code page lacks (kept: the code page's name)
};

struct WriteResult {
    WriteError error = WriteError::None;
    int field = -1;         // of BadValue and NotWritable: the field's position
    Misfit misfit = Misfit::Unknown;  // of BadValue
    int limit = -1;
    QString kept;           // of Inexact: the number that would be kept; of CodePage: the code page
    std::optional<CountMismatch> mismatch;  // of ReadOnly, when the header disagrees with the file
    qint64 record = -1;     // the record written
    QStringList values;     // after an edit or an addition: the record as now stored
};

// A field by its position among the table's fields (a file may give two fields one
// name), and its new value.
struct Change {
    int field = -1;
    QString value;
};
using Values = QList<Change>;

// Changes dBase and Paradox tables record by record. The fields not named keep what
// they hold; memos are never written. Numbers are stored exactly as given or refused:
// a field never keeps a rounded number.
WriteResult updateRecord(Format format, const QString &path, const QString &table, qint64 record,
                         const Values &values);
WriteResult appendRecord(Format format, const QString &path, const QString &table, const Values &values);
WriteResult deleteRecord(Format format, const QString &path, const QString &table, qint64 record);

}  // namespace outsidedb
