#pragma once

#include <QList>
#include <QString>
#include <optional>

// Reading Access (.mdb/.accdb) files through mdbtools. Access files are read only here.
namespace outsidedb {

struct TableRecords {
    QString name;
    qint64 records = -1;  // -1 when the table's records cannot be read
};

// The tables of an Access file in their stored order (system tables included, as the
// file holds them); nothing when the file cannot be opened as an Access database.
std::optional<QList<TableRecords>> accessTables(const QString &path);

}  // namespace outsidedb
