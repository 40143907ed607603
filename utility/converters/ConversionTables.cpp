/*
 * Looks up conversion factors, lists of target units and material densities in the reference
 * database. Single factors pass through firstFactor, which turns the first matching row into a
 * Factor, while rowsFrom assembles its own statement because its conditions vary. Ordering by
 * rowid makes the earliest row win where several match. Nothing is kept between calls, so each one
 * queries the database afresh.
 */
#include "ConversionTables.h"

#include "common/db/Recordset.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace utility {

namespace {

// The statement must select the factor first and the offset second, with one "?" for each entry of
// values. An empty factor rejects the row, but an empty offset reads as 0, leaving a plain
// multiplication.
std::optional<Factor> firstFactor(const db::DatabasePtr &database, const QString &sql, const QVariantList &values)
{
    if (!database)
        return std::nullopt;
    const auto row = db::firstRow(database->sql(), sql, values);
    if (!row || row->value(0).isNull())
        return std::nullopt;
    return Factor{row->value(0).toDouble(), row->value(1).toDouble()};
}

}  // namespace

std::optional<Factor> factorOfUnits(const db::DatabasePtr &database, const QString &unit1, const QString &unit2)
{
    // OFFSET is also an SQL keyword, so it is quoted to be read as a column; the raw literal lets
    // the quotes stand unescaped.
    return firstFactor(database,
                       QStringLiteral(R"(select "Value", "OFFSET" from OV_CONVERSION where UNIT1 = ? and UNIT2 = ? )"
                                      "order by rowid"),
                       {unit1, unit2});
}

std::optional<Factor> factorInType(const db::DatabasePtr &database, const QString &type, const QString &unit1,
                                   const QString &unit2)
{
    return firstFactor(database,
                       QStringLiteral(R"(select "Value", "OFFSET" from OV_CONVERSION where TYPE = ? and UNIT1 = ? )"
                                      "and UNIT2 = ? order by rowid"),
                       {type, unit1, unit2});
}

std::optional<QList<ListRow>> rowsFrom(const db::DatabasePtr &database, const QString &type, const QString &unit1,
                                       bool commonOnly)
{
    if (!database)
        return QList<ListRow>();
    QString sql = QStringLiteral(R"(select UNIT2, "Value", "OFFSET" from OV_CONVERSION where UNIT1 = ?)");
    QVariantList values{unit1};
    // Only a null type means any type; an empty but non-null text is still compared with TYPE.
    // Each branch appends its value along with its "?", since binding goes by position.
    if (!type.isNull()) {
        sql += QStringLiteral(" and TYPE = ?");
        values << type;
    } else {
        // A unit of two types (an acre of land and of area) is listed once, by its first row.
        sql += QStringLiteral(" and rowid in (select min(rowid) from OV_CONVERSION where UNIT1 = ? group by UNIT2)");
        values << unit1;
    }
    if (commonOnly)
        sql += QStringLiteral(" and VIEWTYPE = 'common'");
    sql += QStringLiteral(" order by rowid");
    QSqlQuery q(database->sql());
    // Must be set before the query runs; the rows are read once from start to end, so the driver
    // need not cache them.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return std::nullopt;
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        return std::nullopt;
    QList<ListRow> rows;
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1), q.value(2).toDouble()});
    return rows;
}

std::optional<double> metresPerUnit(const db::DatabasePtr &database, const QString &unit)
{
    // Only the factor is used, as lengths share a common zero: a foot row holding 0.3048 gives
    // 0.3048.
    const std::optional<Factor> f = factorInType(database, QStringLiteral("Length"), unit, QStringLiteral("metre"));
    return f ? std::optional<double>(f->value) : std::nullopt;
}

std::optional<double> densityOf(const db::DatabasePtr &database, const QString &material)
{
    if (!database)
        return std::nullopt;
    const auto row = db::firstRow(database->sql(),
                                  QStringLiteral(R"(select "density" from OV_CONDENSITY where MATERIAL = ? order by rowid)"),
                                  {material});
    // Without the null test, an empty density would come back as 0.
    if (!row || row->value(0).isNull())
        return std::nullopt;
    return row->value(0).toDouble();
}

}  // namespace utility
