#pragma once

#include <QList>
#include <QStringList>
#include <QString>
#include <optional>

// The units of measure that the reference table OV_CONVERSION is made from, as data:
// each quantity type has a base unit, and each unit its size in that base from its exact
// definition (temperatures: a scale and a zero against kelvin). Every ordered pair of a
// type, a unit to itself included, becomes one row: n unit1 = n x value + offset unit2.
namespace db::schema {

struct ConversionUnit {
    QString type;
    QString name;
    double size;  // in the type's base unit
    bool everyday = false;
    bool metric = false;
    // A temperature scale, exactly: kelvin = (degrees + zero) x numerator / denominator,
    // the zero in hundredths of a degree.
    bool temperature = false;
    int numerator = 1;
    int denominator = 1;
    int zeroHundredths = 0;
};

struct Conversion {
    double value = 0;
    double offset = 0;
    bool common = false;  // both units are everyday ones
    bool metric = false;  // both units are metric
};

struct ConversionRow {
    QString type;
    QString unit1;
    QString unit2;
    Conversion conversion;
};

// Every unit, type by type in the order the lists offer them.
const QList<ConversionUnit> &conversionUnits();
// The types in the order of the units.
QStringList conversionTypes();

// unit1 to unit2 within a type, names compared exactly; nothing when the type lacks
// either. Values and offsets carry 15 significant digits, so that exact definitions
// give exact factors (an inch is 2.54 cm, not 2.5399999999999996).
std::optional<Conversion> conversionBetween(const QString &type, const QString &unit1, const QString &unit2);

// Every ordered pair of every type.
QList<ConversionRow> conversionRows();

}  // namespace db::schema
