/*
 * Turns typed quantities into stored values and builds the select statements behind the inventory
 * lists. Typed filter text and keywords leave here as bound values, in the order of their question
 * marks. Table names, field names, scopes and orders are written into the SQL as they stand, so
 * callers must pass valid SQL for them.
 */
#include "InventoryRules.h"

#include "common/text/NumberFormat.h"

#include <cmath>

namespace household::rules {

QVariant leadingQuantity(const QString &text)
{
    const double n = text::leadingTypedNumber(text);
    if (!std::isfinite(n))
        return QVariant(qint64(0));
    // The bound lies just under 2^53 (about 9.007e15), so the double is exact and fits a qint64:
    // 3.0 is stored as integer 3, 2.5 and 1e16 stay doubles.
    if (std::floor(n) == n && std::abs(n) < 9.0e15)
        return QVariant(qint64(n));
    return QVariant(n);
}

std::optional<QVariant> quantityOrNone(const QString &text)
{
    const QString t = text.trimmed();
    // An empty QVariant inside the optional means "no quantity given"; nullopt means the text was
    // refused.
    if (t.isEmpty())
        return QVariant();
    for (const QChar c : t)
        if (c.isLetter())
            return std::nullopt;
    return leadingQuantity(t);
}

Statement keywordSearch(const QString &table, const QStringList &fields, const QString &keyword,
                        const QString &scope)
{
    Statement s;
    QStringList conditions;
    for (const QString &field : fields) {
        conditions << QStringLiteral("\"%1\" like ?").arg(field);
        s.values << QStringLiteral("*%1*").arg(keyword);
    }
    QString where = conditions.join(QStringLiteral(" or "));
    // The brackets keep the scope binding on every field: (s) and ("a" like ? or "b" like ?).
    if (!scope.isEmpty())
        where = QStringLiteral("(%1) and (%2)").arg(scope, where);
    s.sql = QStringLiteral("select * from %1 where %2").arg(table, where);
    return s;
}

Statement filterRows(const QString &table, const QList<std::pair<QString, QString>> &filters, bool patterns,
                     const QString &order, const QString &scope)
{
    Statement s;
    QStringList conditions;
    if (!scope.isEmpty())
        conditions << QStringLiteral("(%1)").arg(scope);
    for (const auto &[field, text] : filters) {
        const bool all = text == QLatin1String("All");
        if (patterns) {
            conditions << QStringLiteral("\"%1\" like ?").arg(field);
            s.values << (all ? QStringLiteral("*") : text);
        } else if (!all) {
            conditions << QStringLiteral("\"%1\" = ?").arg(field);
            s.values << text;
        }
    }
    s.sql = QStringLiteral("select * from %1").arg(table);
    if (!conditions.isEmpty())
        s.sql += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    if (!order.isEmpty())
        s.sql += QStringLiteral(" order by ") + order;
    return s;
}

QString cellList(const QStringList &values, bool typedToo)
{
    return (typedToo ? QStringLiteral("|") : QString()) + values.join(QLatin1Char('|'));
}

}  // namespace household::rules
