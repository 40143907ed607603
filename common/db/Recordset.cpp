#include "Recordset.h"

#include <QSqlQuery>

namespace db {

static bool run(QSqlQuery &q, const QString &sql, const QVariantList &values)
{
    if (!q.prepare(sql))
        return false;
    for (const QVariant &v : values)
        q.addBindValue(v);
    return q.exec();
}

std::optional<QSqlRecord> firstRow(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery q(db);
    if (!run(q, sql, values) || !q.next())
        return std::nullopt;
    return q.record();
}

QString fieldText(const QSqlRecord &record, const QString &name)
{
    const QVariant v = record.value(name);
    return v.isNull() ? QString() : v.toString();
}

bool execute(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery q(db);
    return run(q, sql, values);
}

}  // namespace db
