/*
 * Keeps report rows in memory as maps from field name to value, filled from a list or a query, and
 * looks fields up by row number.
 */
#include "common/report/ReportData.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace report {

RecordList::RecordList(QList<QVariantMap> rows)
    : m_rows(std::move(rows))
{
}

RecordList RecordList::fromQuery(QSqlQuery &query)
{
    RecordList list;
    // Reading goes on from the query's present position, so rows already stepped past are not
    // included.
    while (query.next()) {
        const QSqlRecord record = query.record();
        QVariantMap row;
        for (int i = 0; i < record.count(); ++i) {
            // A name the query gives twice ("select id, name, *") keeps its first value.
            if (!row.contains(record.fieldName(i)))
                row.insert(record.fieldName(i), record.value(i));
        }
        list.append(row);
    }
    return list;
}

QVariant RecordList::value(int row, const QString &field) const
{
    if (row < 0 || row >= m_rows.size())
        return QVariant();
    const QVariantMap &r = m_rows.at(row);
    const auto exact = r.constFind(field);
    if (exact != r.constEnd())
        return exact.value();
    // If several names differ only in case, the first in key order wins: asked for "name", "NAME"
    // comes before "Name".
    for (auto it = r.constBegin(); it != r.constEnd(); ++it)
        if (it.key().compare(field, Qt::CaseInsensitive) == 0)
            return it.value();
    return QVariant();
}

}  // namespace report
