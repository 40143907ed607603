#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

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
};

// Values as text: numbers with a point, dates "2026-12-16" (" 09:30:00" added for a
// date and time), times "09:30:00", Yes/No "1" or "0", empty for none.
struct Rows {
    QList<Field> fields;
    QList<QStringList> rows;  // one value per field
    QList<qint64> records;    // each row's record number in its file, for changes; ascending
};

// The tables of the file in their stored order, Access system tables included.
Answer<QList<Table>> tables(Format format, const QString &path);
// A table's fields in their order.
Answer<QList<Field>> fields(Format format, const QString &path, const QString &table);
// A table's fields and all its records, in the order of the file.
Answer<Rows> rows(Format format, const QString &path, const QString &table);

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

struct WriteResult {
    WriteError error = WriteError::None;
    QString field;        // of BadValue and NotWritable
    qint64 record = -1;   // the record written
};

using Values = QList<QPair<QString, QString>>;  // field name, value

// Changes dBase and Paradox tables record by record. The fields not named keep what
// they hold; memos are never written.
WriteResult updateRecord(Format format, const QString &path, const QString &table, qint64 record,
                         const Values &values);
WriteResult appendRecord(Format format, const QString &path, const QString &table, const Values &values);
WriteResult deleteRecord(Format format, const QString &path, const QString &table, qint64 record);

}  // namespace outsidedb
