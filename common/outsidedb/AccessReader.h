#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Reading Access (.mdb/.accdb) files. mdbtools does the reading in our reader program
// (olvane-access-reader, beside the programs), so that a damaged file that crashes it,
// loops or eats memory costs an answer, not the program that asked. Access files are
// read only.
namespace outsidedb {

enum class ReadError {
    None,
    Refused,   // no Access database as mdbtools sees it, or no such table in it
    Damaged,   // the reader crashed, ran out of time or memory, or gave no whole answer
    NoReader,  // the reader program is not there or cannot be started
};

template <typename T>
struct AccessAnswer {
    T value{};  // empty unless error is None
    ReadError error = ReadError::None;
};

struct AccessTable {
    QString name;
    qint64 records = -1;  // -1 when they cannot be counted (a linked table, an unreadable definition)
};

struct AccessField {
    QString name;
    int type = 0;  // the type number stored in the file (Yes/No 1, Byte 2, ... Text 10, OLE 11, Memo 12)
    int size = 0;  // in characters for Text, else in bytes
};

struct AccessRows {
    QList<AccessField> fields;
    QList<QStringList> rows;  // one value per field; Null reads as empty
};

// The tables of the file in their stored order, system tables included.
AccessAnswer<QList<AccessTable>> accessTables(const QString &path);
// A table's fields in their order.
AccessAnswer<QList<AccessField>> accessFields(const QString &path, const QString &table);
// A table's fields and all its records.
AccessAnswer<AccessRows> accessRows(const QString &path, const QString &table);

}  // namespace outsidedb
