#pragma once

#include "OutsideDatabase.h"

// Reading Access (.mdb/.accdb) files: the outside-database reader in the form the
// organizer's preview asks for. Access files are read only.
namespace outsidedb {

template <typename T>
using AccessAnswer = Answer<T>;
using AccessTable = Table;
using AccessField = Field;  // type: the number stored in the file (Yes/No 1, Byte 2, ... Text 10, OLE 11, Memo 12)
using AccessRows = Rows;

// The tables of the file in their stored order, system tables included.
inline Answer<QList<Table>> accessTables(const QString &path)
{
    return tables(Format::Access, path);
}
// A table's fields in their order.
inline Answer<QList<Field>> accessFields(const QString &path, const QString &table)
{
    return fields(Format::Access, path, table);
}
// A table's fields and all its records.
inline Answer<Rows> accessRows(const QString &path, const QString &table)
{
    return rows(Format::Access, path, table);
}

}  // namespace outsidedb
