#pragma once

#include "Written.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QList>
#include <QVariantList>
#include <optional>

// Small helpers in the manner of a recordset: the first row of a query, a field by
// name with Null read as an empty value, a statement run with bound values.
namespace db {

std::optional<QSqlRecord> firstRow(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {});

// The field's text; the empty text for Null or a field the record lacks.
QString fieldText(const QSqlRecord &record, const QString &name);

// Runs a statement with bound values: whether it ran, the records it changed, and the
// error where it failed.
Written execute(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {});

// Runs one statement once for each row of bound values, straight through the engine
// (thousands of runs cost the engine's work alone, not a query object's each), in the
// caller's transaction. Gives how many records each run changed (each); where one
// failed, the error, and the rest are not run.
Written executeEach(const QSqlDatabase &db, const QString &sql, const QList<QVariantList> &rows);

}  // namespace db
