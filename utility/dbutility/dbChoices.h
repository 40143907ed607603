#pragma once

#include "common/db/Written.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

// The choice values of the filter fields of linked tables (favChoices in the user
// database) and their auto-fill from the categories of cla_dbchoices. Every value,
// path and name is a bound value; the one statement put together from text is the
// auto-fill query, and only from the chunks the suite ships.
namespace utility::choices {

struct FieldKey {
    QString dbpath;
    QString tblname;
    QString fieldname;
};

// The field's distinct values in the order stored.
QStringList values(const QSqlDatabase &db, const FieldKey &key);
bool contains(const QSqlDatabase &db, const FieldKey &key, const QString &value);
db::Written add(const QSqlDatabase &db, const FieldKey &key, const QString &value);
// Every stored copy of oldValue becomes newValue.
db::Written replace(const QSqlDatabase &db, const FieldKey &key, const QString &oldValue, const QString &newValue);
// A value typed for the field: added, or, given oldValue, in its place. The look-up and
// the write are one write transaction; a value the field has already is refused, with
// alreadyThere set, and so is an oldValue no longer stored.
db::Written store(const QSqlDatabase &db, const FieldKey &key, const std::optional<QString> &oldValue,
                  const QString &value, bool *alreadyThere);
db::Written remove(const QSqlDatabase &db, const FieldKey &key, const QString &value);

// The categories of auto-fill, distinct, not empty, in name order.
QStringList categories(const QSqlDatabase &userDb);
// Whether a category's values come from the reference database: the ten categories
// whose names, in capitals, say so.
bool readsReferenceDatabase(const QString &category);

// The auto-fill query of a category row (field, table, condition or empty, national
// column or empty); nationalMode leaves out the limit to rows for every country.
QString autoFillQuery(const QString &field, const QString &table, const QString &condition,
                      const QString &national, bool nationalMode);

// Fills the field's choices from a category: the category's row is read from the user
// database, its query (built only when the row is one the suite ships) runs on the
// source database, and the field's choices are replaced by the distinct values, all at
// once. The values stored; nothing when the category is unknown, is not as shipped,
// or its query or the storing failed (the choices are then as they were), and then
// why, in written.
std::optional<QStringList> autoFill(const QSqlDatabase &userDb, const QSqlDatabase &referenceDb,
                                    const FieldKey &key, const QString &category, bool nationalMode,
                                    db::Written *written = nullptr);

}  // namespace utility::choices
