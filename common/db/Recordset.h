#pragma once

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>

// Small helpers in the manner of a recordset: the first row of a query, a field by
// name with Null read as an empty value, a statement run with bound values.
namespace db {

std::optional<QSqlRecord> firstRow(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {});

// The field's text; the empty text for Null or a field the record lacks.
QString fieldText(const QSqlRecord &record, const QString &name);

// Runs a statement with bound values; false when it failed.
bool execute(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {});

}  // namespace db
