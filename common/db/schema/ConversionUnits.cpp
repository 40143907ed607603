/*
 * Holds the measuring units as factors to a base unit of their type and derives from them the
 * conversion between two units. The tables kTypes and kTemperatures are flattened once into a
 * shared list, which conversionBetween() searches for one pair and conversionRows() crosses with
 * itself for all pairs within a type. Both go through between(), so a single lookup and the full
 * table give the same figures. Ordinary units convert by a ratio alone, temperatures by a ratio
 * and an offset worked out in whole numbers.
 */
#include "ConversionUnits.h"

#include <QString>
#include <cmath>
#include <numbers>

namespace db::schema {

namespace {

// Exact definitions, in metres, kilograms, seconds and litres.
constexpr double kInch = 0.0254;
constexpr double kFoot = 0.3048;
constexpr double kYard = 0.9144;
constexpr double kMile = 1609.344;
constexpr double kNauticalMile = 1852;
constexpr double kPound = 0.45359237;
constexpr double kOunce = kPound / 16;
constexpr double kGravity = 9.80665;  // standard gravity, m/s²
// Gallons and bushels are in litres here, while the tables need other units: Volume divides by
// 1000 for cubic metres, Capacity multiplies by 1000 for millilitres.
constexpr double kGallon = 3.785411784;  // US liquid gallon, litres
constexpr double kUkGallon = 4.54609;
constexpr double kBushel = 35.23907016688;  // US (Winchester) bushel, litres
constexpr double kUkBushel = 36.36872;
constexpr double kCubicInch = kInch * kInch * kInch;
constexpr double kCubicFoot = kFoot * kFoot * kFoot;
// In newtons: 0.45359237 x 9.80665 is about 4.44822. A foot-pound is then about 1.35582 joules.
constexpr double kPoundForce = kPound * kGravity;
constexpr double kFootPound = kFoot * kPoundForce;
constexpr double kBtu = 1055.05585262;  // International Table
constexpr double kCalorie = 4.1868;     // International Table
constexpr double kDay = 86400;
// 31556952 seconds, so the month in the Time table, a twelfth of it, is 2629746 seconds.
constexpr double kYear = 365.2425 * kDay;  // the mean Gregorian year
// In pascals, the base of the pressure table; an inch of mercury is 25.4 of these.
constexpr double kMmHg = 133.322387415;
constexpr double kAcre = 4046.8564224;

// Bit flags, combined with |. A conversion gets a mark only when both of its units carry it.
enum Marks { None = 0, Everyday = 1, Metric = 2 };

struct Definition {
    const char *name;
    // How many base units of its type one of this unit makes: in Length, where the metre is 1, an
    // inch is 0.0254.
    double size;
    int marks;
};

// Degrees of a temperature scale as kelvin: (degrees + zero) x numerator / denominator.
struct TemperatureDefinition {
    const char *name;
    int numerator;
    int denominator;
    // The zero in hundredths of a degree, so that it stays a whole number: 273.15 is 27315 and
    // 459.67 is 45967.
    int zeroHundredths;
    int marks;
};

const TemperatureDefinition kTemperatures[] = {
    {"celsius", 1, 1, 27315, Everyday | Metric},
    {"fahrenheit", 5, 9, 45967, Everyday},
    {"kelvin", 1, 1, 0, Everyday | Metric},
    {"rankine", 5, 9, 0, None},
};

struct TypeDefinition {
    const char *type;
    // The list does not own its elements. They last because they are initialised together with the
    // static array kTypes; a list stored here from a passing expression would dangle.
    std::initializer_list<Definition> units;
};

// The base differs from type to type and need not be listed: Capacity counts in millilitres,
// Volume in cubic metres, Mass in kilograms. Only ratios within a type are used, so a new unit
// must be given in the base of its own type. A name is unique within its type only: gallon is
// about 0.003785 under Volume and 3785.41 under Capacity. The order of the entries is the order in
// which types and units are handed out.
const TypeDefinition kTypes[] = {
    {"Length",
     {{"metre", 1, Everyday | Metric},
      {"cm", 0.01, Everyday | Metric},
      {"mm", 0.001, Everyday | Metric},
      {"km", 1000, Everyday | Metric},
      {"micron", 1e-6, Metric},
      {"inch", kInch, Everyday},
      {"foot", kFoot, Everyday},
      {"yard", kYard, Everyday},
      {"mile", kMile, Everyday},
      {"nautical mile", kNauticalMile, None},
      {"chain", 22 * kYard, None},
      {"furlong", 220 * kYard, None}}},
    {"Area",
     {{"sq metre", 1, Everyday | Metric},
      {"sq cm", 1e-4, Everyday | Metric},
      {"sq mm", 1e-6, Metric},
      {"sq km", 1e6, Everyday | Metric},
      {"hectare", 1e4, Everyday | Metric},
      {"are", 100, Metric},
      {"sq inch", kInch * kInch, Everyday},
      {"sq foot", kFoot * kFoot, Everyday},
      {"sq yard", kYard * kYard, Everyday},
      {"sq mile", kMile * kMile, Everyday},
      {"acre", kAcre, Everyday}}},
    {"Land Area",
     {{"acre", kAcre, Everyday},
      {"hectare", 1e4, Everyday | Metric},
      {"are", 100, Metric},
      {"sq metre", 1, Everyday | Metric},
      {"sq km", 1e6, Metric},
      {"sq foot", kFoot * kFoot, Everyday},
      {"sq yard", kYard * kYard, Everyday},
      {"sq mile", kMile * kMile, None},
      {"rood", kAcre / 4, None},
      {"perch", kAcre / 160, None}}},
    {"Volume",
     {{"cu metre", 1, Everyday | Metric},
      {"cu cm", 1e-6, Everyday | Metric},
      {"litre", 1e-3, Everyday | Metric},
      {"cu inch", kCubicInch, Everyday},
      {"cu foot", kCubicFoot, Everyday},
      {"cu yard", kYard * kYard * kYard, Everyday},
      {"gallon", kGallon / 1000, Everyday},
      {"UK gallon", kUkGallon / 1000, None},
      {"bushel", kBushel / 1000, Everyday},
      {"UK bushel", kUkBushel / 1000, None},
      {"barrel", 42 * kGallon / 1000, None}}},
    {"Capacity",
     {{"cup", kGallon * 1000 / 16, Everyday},
      {"metric cup", 250, Metric},
      {"litre", 1000, Everyday | Metric},
      {"ml", 1, Everyday | Metric},
      {"teaspoon", kGallon * 1000 / 768, Everyday},
      {"tablespoon", kGallon * 1000 / 256, Everyday},
      {"fluid ounce", kGallon * 1000 / 128, Everyday},
      {"pint", kGallon * 1000 / 8, Everyday},
      {"quart", kGallon * 1000 / 4, Everyday},
      {"gallon", kGallon * 1000, Everyday},
      {"UK fluid ounce", kUkGallon * 1000 / 160, None},
      {"UK pint", kUkGallon * 1000 / 8, None},
      {"UK gallon", kUkGallon * 1000, None}}},
    {"Mass",
     {{"gram", 0.001, Everyday | Metric},
      {"kg", 1, Everyday | Metric},
      {"mg", 1e-6, Everyday | Metric},
      {"tonne", 1000, Everyday | Metric},
      {"carat", 0.0002, Metric},
      {"pound", kPound, Everyday},
      {"ounce", kOunce, Everyday},
      {"stone", 14 * kPound, None},
      {"ton", 2000 * kPound, None},
      {"long ton", 2240 * kPound, None},
      {"grain", kPound / 7000, None}}},
    {"Relative Density",
     {{"g/cm cube", 1000, Everyday | Metric},
      {"kg/cu metre", 1, Everyday | Metric},
      {"kg/litre", 1000, Everyday | Metric},
      {"g/litre", 1, Metric},
      {"specific gravity", 1000, Everyday},
      {"lb/cu foot", kPound / kCubicFoot, Everyday},
      {"lb/cu inch", kPound / kCubicInch, None},
      {"oz/cu inch", kOunce / kCubicInch, None},
      {"lb/gallon", kPound / (kGallon / 1000), None}}},
    {"Force",
     {{"newton", 1, Everyday | Metric},
      {"kN", 1000, Everyday | Metric},
      {"kgf", kGravity, Everyday | Metric},
      {"gf", kGravity / 1000, Metric},
      {"dyne", 1e-5, Metric},
      {"lbf", kPoundForce, Everyday},
      {"ozf", kPoundForce / 16, None},
      {"poundal", kPound * kFoot, None},
      {"kip", 1000 * kPoundForce, None}}},
    {"Mass/Unit Len",
     {{"kg/m", 1, Everyday | Metric},
      {"g/m", 0.001, Everyday | Metric},
      {"g/cm", 0.1, Metric},
      {"tex", 1e-6, Metric},
      {"denier", 1e-6 / 9, None},
      {"lb/foot", kPound / kFoot, Everyday},
      {"lb/yard", kPound / kYard, Everyday},
      {"lb/inch", kPound / kInch, None}}},
    {"Mass/Unit Area",
     {{"sq kg/m", 1, Everyday | Metric},
      {"g/sq metre", 0.001, Everyday | Metric},
      {"g/sq cm", 10, Metric},
      {"kg/hectare", 1e-4, Metric},
      {"tonne/hectare", 0.1, Metric},
      {"lb/sq foot", kPound / (kFoot * kFoot), Everyday},
      {"oz/sq yard", kOunce / (kYard * kYard), Everyday},
      {"lb/sq inch", kPound / (kInch * kInch), None},
      {"lb/acre", kPound / kAcre, None}}},
    {"Stress/Pressure",
     {{"atm", 101325, Everyday},
      {"pascal", 1, Everyday | Metric},
      {"kPa", 1000, Everyday | Metric},
      {"MPa", 1e6, Metric},
      {"bar", 1e5, Everyday | Metric},
      {"mbar", 100, Metric},
      {"kgf/sq cm", kGravity * 1e4, Metric},
      {"psi", kPoundForce / (kInch * kInch), Everyday},
      {"mm Hg", kMmHg, Everyday},
      {"inch Hg", kMmHg * 25.4, None},
      {"torr", 101325.0 / 760, None}}},
    {"Energy",
     {{"joule", 1, Everyday | Metric},
      {"kJ", 1000, Everyday | Metric},
      {"MJ", 1e6, Metric},
      {"kWh", 3.6e6, Everyday | Metric},
      {"Wh", 3600, Metric},
      {"erg", 1e-7, Metric},
      {"calorie", kCalorie, Everyday},
      {"kcal", 1000 * kCalorie, Everyday},
      {"btu", kBtu, Everyday},
      {"therm", 1e5 * kBtu, None},
      {"ft lbf", kFootPound, None},
      {"electronvolt", 1.602176634e-19, None}}},
    {"Velocity",
     {{"m/s", 1, Everyday | Metric},
      {"km/h", 1 / 3.6, Everyday | Metric},
      {"cm/s", 0.01, Metric},
      {"km/s", 1000, Metric},
      {"mile/h", kMile / 3600, Everyday},
      {"foot/s", kFoot, Everyday},
      {"knot", kNauticalMile / 3600, Everyday},
      {"inch/s", kInch, None},
      {"mile/sec", kMile, None}}},
    {"Power",
     {{"watt", 1, Everyday | Metric},
      {"kW", 1000, Everyday | Metric},
      {"MW", 1e6, Metric},
      {"metric hp", 75 * kGravity, Metric},
      {"erg/s", 1e-7, Metric},
      {"horse power", 550 * kFootPound, Everyday},
      {"btu/h", kBtu / 3600, Everyday},
      {"ft lbf/s", kFootPound, None},
      {"cal/s", kCalorie, None},
      {"kcal/h", 1000 * kCalorie / 3600, None}}},
    {"Time",
     {{"second", 1, Everyday | Metric},
      {"millisecond", 0.001, Metric},
      {"microsecond", 1e-6, Metric},
      {"minute", 60, Everyday},
      {"hour", 3600, Everyday},
      {"day", kDay, Everyday},
      {"week", 7 * kDay, Everyday},
      {"fortnight", 14 * kDay, None},
      {"month", kYear / 12, Everyday},
      {"year", kYear, Everyday},
      {"decade", 10 * kYear, None},
      {"century", 100 * kYear, None}}},
    {"Frequency",
     {{"cycle/second", 1, Everyday | Metric},
      {"kHz", 1e3, Everyday | Metric},
      {"MHz", 1e6, Everyday | Metric},
      {"GHz", 1e9, Metric},
      {"rpm", 1.0 / 60, Everyday},
      {"cycle/hour", 1.0 / 3600, None},
      {"rad/second", 1 / (2 * std::numbers::pi), None}}},
    {"Temperature", {}},  // kTemperatures
    {"Speed",
     {{"mile/sec", kMile, Everyday},
      {"mile/h", kMile / 3600, Everyday},
      {"km/s", 1000, Everyday | Metric},
      {"km/h", 1 / 3.6, Everyday | Metric},
      {"m/s", 1, Everyday | Metric},
      {"foot/s", kFoot, None},
      {"knot", kNauticalMile / 3600, None},
      {"speed of light", 299792458, Metric}}},
};

// Binary noise off a value computed from exact definitions: 0.0254 / 0.01 is
// 2.5399999999999996 and 1 / (5 / 9) is 1.7999999999999998 in double precision.
double significant15(double v)
{
    // Fifteen significant digits are as many as a double carries reliably. Printing that many and
    // reading them back gives the double nearest to the short decimal, here 2.54 and 1.8.
    return QString::number(v, 'g', 15).toDouble();
}

// Flattens the definitions into one list, each unit carrying the name of its type. Units of a type
// therefore stand together, in table order.
QList<ConversionUnit> makeUnits()
{
    QList<ConversionUnit> units;
    for (const TypeDefinition &t : kTypes) {
        const QString type = QString::fromLatin1(t.type);
        for (const Definition &d : t.units)
            units.append({type, QString::fromLatin1(d.name), d.size, (d.marks & Everyday) != 0, (d.marks & Metric) != 0});
        // The entry in kTypes has no units of its own and only fixes the place of the type; its
        // units come from kTemperatures. The cast to double matters for the size, as 5 / 9 in
        // integers would be 0.
        if (type == QLatin1String("Temperature"))
            for (const TemperatureDefinition &d : kTemperatures)
                units.append({type, QString::fromLatin1(d.name), double(d.numerator) / d.denominator,
                              (d.marks & Everyday) != 0, (d.marks & Metric) != 0, true, d.numerator, d.denominator,
                              d.zeroHundredths});
    }
    return units;
}

// The conversion that takes a figure in a to a figure in b: x_b = x_a x value + offset. For inch
// to cm the value is 0.0254 / 0.01, rounded to 2.54.
Conversion between(const ConversionUnit &a, const ConversionUnit &b)
{
    Conversion c;
    if (a.temperature && b.temperature) {
        // (x_a + zero_a) num_a / den_a = (x_b + zero_b) num_b / den_b, worked in whole
        // numbers, so that 0 celsius is 32 fahrenheit exactly and 212 fahrenheit is 100
        // celsius to the last digit shown.
        const qint64 scale = qint64(a.denominator) * b.numerator;
        // Solving for x_b gives the value num_a x den_b / (den_a x num_b). Celsius to fahrenheit:
        // scale is 1 x 5 = 5 and the value is 1 x 9 / 5 = 1.8. The scale cannot be 0, since no
        // numerator or denominator in the table is.
        c.value = double(qint64(a.numerator) * b.denominator) / double(scale);
        // The offset is zero_a x value - zero_b, brought over the common divisor so that only one
        // division rounds; the 100 takes out the hundredths. Celsius to fahrenheit: (27315 x 9 -
        // 45967 x 5) / 500 = 16000 / 500 = 32. The other way it is -16000 / 900, about -17.78.
        c.offset = double(qint64(a.zeroHundredths) * a.numerator * b.denominator - qint64(b.zeroHundredths) * scale)
                   / double(100 * scale);
    } else {
        // The ratio is rounded, not the sizes, because the division is what brings the noise in.
        c.value = significant15(a.size / b.size);
    }
    // Inch to cm is common, as both are everyday units, but not metric, as the inch is not.
    c.common = a.everyday && b.everyday;
    c.metric = a.metric && b.metric;
    return c;
}

}  // namespace

const QList<ConversionUnit> &conversionUnits()
{
    // Built on the first call and unchanged afterwards, so pointers to its elements stay good.
    static const QList<ConversionUnit> all = makeUnits();
    return all;
}

// The types in table order, Temperature among them although its entry is empty.
QStringList conversionTypes()
{
    QStringList types;
    for (const TypeDefinition &t : kTypes)
        types << QString::fromLatin1(t.type);
    return types;
}

// Names must match exactly, letter case included. An unknown type, an unknown unit or a unit of
// another type gives nothing.
std::optional<Conversion> conversionBetween(const QString &type, const QString &unit1, const QString &unit2)
{
    const ConversionUnit *a = nullptr;
    const ConversionUnit *b = nullptr;
    for (const ConversionUnit &u : conversionUnits()) {
        if (u.type != type)
            continue;
        // Two separate tests, not an else: the same unit may be asked for on both sides, which
        // gives the value 1.
        if (u.name == unit1)
            a = &u;
        if (u.name == unit2)
            b = &u;
    }
    if (!a || !b)
        return std::nullopt;
    return between(*a, *b);
}

QList<ConversionRow> conversionRows()
{
    QList<ConversionRow> rows;
    const QList<ConversionUnit> &units = conversionUnits();
    // Every ordered pair within a type, so both directions and each unit with itself are there:
    // the 4 temperature units give 16 rows, the 12 lengths 144.
    for (const ConversionUnit &a : units)
        for (const ConversionUnit &b : units)
            if (a.type == b.type)
                rows.append({a.type, a.name, b.name, between(a, b)});
    return rows;
}

}  // namespace db::schema
