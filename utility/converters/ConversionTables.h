#pragma once

#include "common/db/Database.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// The lookups of the two converter windows in OV_CONVERSION and OV_CONDENSITY
// (olvaneinfo.dll). Texts compare without regard to case and are bound as values, so
// that any character, an apostrophe too, is matched literally. Lists come in the order
// the table was written: the units as a type lists them.
namespace utility {

// The statements behind the windows' lists; their "?" take the compared texts.
namespace sql {
// Every type that a row names.
inline const QString kTypes = QStringLiteral(
    "select TYPE from OV_CONVERSION where TYPE is not null group by TYPE order by min(rowid)");
// The units converted from in a type.
inline const QString kFromUnitsOfType = QStringLiteral(
    "select UNIT1 from OV_CONVERSION where TYPE = ? group by UNIT1 order by min(rowid)");
// The same over the rows of the common-units view.
inline const QString kCommonFromUnitsOfType = QStringLiteral(
    "select UNIT1 from OV_CONVERSION where TYPE = ? and VIEWTYPE = 'common' group by UNIT1 order by min(rowid)");
// The units a unit converts to, of any type.
inline const QString kToUnitsOfUnit = QStringLiteral(
    "select UNIT2 from OV_CONVERSION where UNIT1 = ? group by UNIT2 order by min(rowid)");
// The units a unit converts to in a type, and over the common rows.
inline const QString kToUnitsInType = QStringLiteral(
    "select UNIT2 from OV_CONVERSION where TYPE = ? and UNIT1 = ? group by UNIT2 order by min(rowid)");
inline const QString kCommonToUnitsInType = QStringLiteral(
    "select UNIT2 from OV_CONVERSION where TYPE = ? and UNIT1 = ? and VIEWTYPE = 'common' group by UNIT2 "
    "order by min(rowid)");
// Length units: the common ones, all of them.
inline const QString kCommonLengthUnits = QStringLiteral(
    "select UNIT1 from OV_CONVERSION where TYPE = 'Length' and VIEWTYPE = 'common' group by UNIT1 order by min(rowid)");
inline const QString kLengthUnits = QStringLiteral(
    "select UNIT1 from OV_CONVERSION where TYPE = 'Length' group by UNIT1 order by min(rowid)");
// The materials of the density table.
inline const QString kMaterials = QStringLiteral(
    "select MATERIAL from OV_CONDENSITY where MATERIAL is not null group by MATERIAL order by min(rowid)");
}  // namespace sql

// A row's conversion: n unit1 = n x value + offset unit2.
struct Factor {
    double value = 0;
    double offset = 0;
    double apply(double n) const { return n * value + offset; }
};

// A row of a list: its UNIT2 and its factor, Null where Value is empty.
struct ListRow {
    QString unit;
    QVariant value;
    double offset = 0;
};

// The factor of the first row from unit1 to unit2, of any type; nothing when there is
// no such row or its Value is empty.
std::optional<Factor> factorOfUnits(const db::DatabasePtr &database, const QString &unit1, const QString &unit2);
// The same within a type.
std::optional<Factor> factorInType(const db::DatabasePtr &database, const QString &type, const QString &unit1,
                                   const QString &unit2);

// The rows from a unit, in a type (only the common ones where asked), or of any type
// when the type is null, each unit converted to once (its first row). None without the reference database; nothing when its table
// cannot be read.
std::optional<QList<ListRow>> rowsFrom(const db::DatabasePtr &database, const QString &type, const QString &unit1,
                                       bool commonOnly);

// Metres in one unit of length; nothing without its row.
std::optional<double> metresPerUnit(const db::DatabasePtr &database, const QString &unit);
// Kilograms in a cubic metre of a material; nothing without its row.
std::optional<double> densityOf(const db::DatabasePtr &database, const QString &material);

}  // namespace utility
