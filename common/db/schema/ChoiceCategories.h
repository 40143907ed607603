#pragma once

#include <QList>
#include <QString>

// The auto-fill categories of the database utility's field choices, as shipped in the
// table cla_dbchoices of the user database. Each names a column of a table of the
// reference database (olvaneinfo.dll: the ten categories whose names decide that) or
// of the user database; the pieces are written for SQLite. The auto-fill builds its
// query from these pieces only, so a category row changed or added by anything else
// is never run.
namespace db::schema {

struct ChoiceCategory {
    QString name;       // Engname
    QString field;      // Fieldname: a quoted column
    QString table;      // tablename: a quoted table
    QString condition;  // Value: a where-clause fragment; empty for none (Null)
    QString national;   // national: the quoted column holding 'C' for every country; empty for none
};

const QList<ChoiceCategory> &shippedChoiceCategories();

}  // namespace db::schema
