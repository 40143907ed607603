#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace db {

// Text columns compare without regard to case, as the original engine did.
#define OV_TEXT "TEXT COLLATE UNOCASE"

struct Table {
    QString name;
    QString columns;    // the column list of CREATE TABLE, without parentheses
    QStringList rows;   // INSERT statements run when the table is created
};

using Schema = std::vector<Table>;

// Every table of vazazuzada.dll, gathered from the code bases' schema files.
const Schema &userSchema();

}  // namespace db
