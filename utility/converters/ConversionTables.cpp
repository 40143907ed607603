#include "ConversionTables.h"

#include "common/db/Recordset.h"

#include <QSqlRecord>

namespace converters {

std::optional<Factor> factorOfUnits(const db::DatabasePtr &database, const QString &unit1, const QString &unit2)
{
    if (!database)
        return std::nullopt;
    const auto row = db::firstRow(database->sql(),
                                  QStringLiteral(R"(select "Value", "OFFSET" from OV_CONVERSION where UNIT1 = ? and UNIT2 = ? )"
                                                 "order by rowid"),
                                  {unit1, unit2});
    if (!row || row->value(0).isNull())
        return std::nullopt;
    return Factor{row->value(0).toDouble(), row->value(1).toDouble()};
}

}  // namespace converters
