#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace db {

// Text columns compare without regard to case: the stored SQL and the users expect
// "smith" to find "Smith" in =, LIKE, DISTINCT and ORDER BY.
#define OV_TEXT "TEXT COLLATE UNOCASE"

struct Table {
    QString name;
    QString columns;    // the column list of CREATE TABLE, without parentheses
    QStringList rows;   // INSERT statements run when the table is created
    // Reference rows (help texts and the like) keyed by a primary key: rows that a
    // newer program ships reach an existing file too, never replacing what is there.
    bool reference = false;
    // Column definitions ("\"CpyToOV\" INTEGER DEFAULT 0") that one code base adds to a
    // table another declares: an entry with empty columns names that table, and its
    // columns are added to existing files as well, each where it is missing.
    QStringList addedColumns = {};
    // Rows that are the program's own data, which no window writes (the conversion
    // factors): the table is made anew from them whenever the schema's mark changes, so
    // that a corrected value reaches existing files.
    bool shipped = false;
};

using Schema = std::vector<Table>;

// Every table of vazazuzada.dll, gathered from the code bases' schema files.
const Schema &userSchema();
// Every table of the reference database olvaneinfo.dll, gathered likewise.
const Schema &referenceSchema();

}  // namespace db
