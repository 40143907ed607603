#pragma once

#include "common/db/Database.h"

#include <QString>
#include <optional>

// The lookups of the two converter windows in OV_CONVERSION and OV_CONDENSITY
// (olvaneinfo.dll). Texts compare without regard to case and are bound as values, so
// that any character, an apostrophe too, is matched literally. Lists come in the order
// the table was written: the units as a type lists them.
namespace converters {

// The statements behind the windows' lists; their "?" take the compared texts.
namespace sql {
// Every type that a row names.
inline const QString kTypes = QStringLiteral(
    "select TYPE from OV_CONVERSION where TYPE is not null group by TYPE order by min(rowid)");
// The units converted from in a type.
inline const QString kFromUnitsOfType = QStringLiteral(
    "select UNIT1 from OV_CONVERSION where TYPE = ? group by UNIT1 order by min(rowid)");
// The units a unit converts to, of any type.
inline const QString kToUnitsOfUnit = QStringLiteral(
    "select UNIT2 from OV_CONVERSION where UNIT1 = ? group by UNIT2 order by min(rowid)");
}  // namespace sql

// A row's conversion: n unit1 = n x value + offset unit2.
struct Factor {
    double value = 0;
    double offset = 0;
    double apply(double n) const { return n * value + offset; }
};

// The factor of the first row from unit1 to unit2, of any type; nothing when there is
// no such row or its Value is empty.
std::optional<Factor> factorOfUnits(const db::DatabasePtr &database, const QString &unit1, const QString &unit2);

}  // namespace converters
