// The unit converters' tables: the conversion factors and the densities of
// olvaneinfo.dll, which the program makes anew whenever they change, and the converter
// windows' help tips in vazazuzada.dll.
#include "common/db/schema/ConversionUnits.h"
#include "common/db/schema/ReferenceTables.h"
#include "common/db/schema/UserTables.h"

namespace db::schema {

namespace {

// Makes an SQL string literal: an apostrophe inside is doubled, so x'y becomes 'x''y' and does not
// end the literal early. The replacement works on a copy, as replace changes its string in place.
QString literal(const QString &text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

// Seventeen significant digits bring any finite double back from text unchanged; 0.1 is written as
// 0.10000000000000001. The decimal sign is a point whatever the locale, as SQL needs. An infinite
// value or a NaN would come out as a word, so the factors must be finite.
QString number(double value)
{
    return QString::number(value, 'g', 17);
}

// One statement a type, its rows in the order of its units.
QStringList conversionInserts()
{
    QStringList statements;
    QString type;
    QStringList values;
    // Turns the rows gathered so far into one statement and empties the list for the next type.
    // The check for an empty list matters at the first row, whose type differs from the still
    // empty one before anything is gathered.
    const auto flush = [&] {
        if (!values.isEmpty())
            statements << QStringLiteral(R"(INSERT INTO OV_CONVERSION ("TYPE", "UNIT1", "UNIT2", "Value", "OFFSET", )"
                                         R"("VIEWTYPE", "MATRIC") VALUES )")
                              + values.join(QStringLiteral(", "));
        values.clear();
    };
    for (const ConversionRow &row : conversionRows()) {
        // A change of type closes the statement before the new row is added, so the rows of a type
        // must follow one another. A type of 3 units gives one statement with 3 x 3 = 9 rows.
        if (row.type != type)
            flush();
        type = row.type;
        // One arg call fills all seven places in a single pass, so a percent sign in a unit's name
        // is not taken for a place. The values follow the INSERT's column list, which has OFFSET
        // before VIEWTYPE, unlike the table's own definition.
        values << QStringLiteral("(%1, %2, %3, %4, %5, %6, %7)")
                      .arg(literal(row.type), literal(row.unit1), literal(row.unit2), number(row.conversion.value),
                           number(row.conversion.offset),
                           row.conversion.common ? QStringLiteral("'common'") : QStringLiteral("NULL"),
                           row.conversion.metric ? QStringLiteral("'M'") : QStringLiteral("NULL"));
    }
    // No change of type follows the last one, so its rows would be lost without this call.
    flush();
    return statements;
}

struct Material {
    const char *name;
    int density;  // kg/m³
};

// Puts all materials into one statement, Steel as ('Steel', 7850). The list needs at least one
// entry, since VALUES with nothing after it is not valid SQL.
QStringList densityInserts(std::initializer_list<Material> materials)
{
    QStringList values;
    for (const Material &m : materials)
        values << QStringLiteral("(%1, %2)").arg(literal(QString::fromUtf8(m.name))).arg(m.density);
    return {QStringLiteral(R"(INSERT INTO OV_CONDENSITY ("MATERIAL", "density") VALUES )") + values.join(QStringLiteral(", "))};
}

}  // namespace

Schema convertersReferenceTables()
{
    Table conversion{QStringLiteral("OV_CONVERSION"),
                     QStringLiteral(R"("TYPE" )" OV_TEXT R"(, "UNIT1" )" OV_TEXT R"(, "UNIT2" )" OV_TEXT
                                    R"(, "Value" REAL, "VIEWTYPE" )" OV_TEXT R"(, "MATRIC" )" OV_TEXT
                                    R"(, "OFFSET" REAL DEFAULT 0, UNIQUE ("TYPE", "UNIT1", "UNIT2"))"),
                     conversionInserts()};
    // The braces above give only name, columns and rows; setting the flag by name keeps it
    // independent of the order of the other fields.
    conversion.shipped = true;
    // Typical densities of everyday materials.
    Table density{QStringLiteral("OV_CONDENSITY"),
                  QStringLiteral(R"("MATERIAL" )" OV_TEXT R"( UNIQUE, "density" REAL)"),
                  densityInserts({{"Steel", 7850},      {"Iron", 7870},          {"Aluminium", 2700},
                                  {"Copper", 8960},     {"Brass", 8500},         {"Lead", 11340},
                                  {"Gold", 19300},      {"Silver", 10490},       {"Water", 1000},
                                  {"Ice", 917},         {"Oak", 750},            {"Pine", 510},
                                  {"Concrete", 2400},   {"Glass", 2500},         {"Brick", 1920},
                                  {"Granite", 2700},    {"Marble", 2560},        {"Dry sand", 1600},
                                  {"Cement", 1440},     {"Petrol", 740},         {"Diesel", 840},
                                  {"Milk", 1030},       {"Rubber", 1100},        {"PVC", 1380},
                                  {"Cork", 240}})};
    density.shipped = true;
    return {conversion, density};
}

// The INSERTs name no columns, so ov_tooltip must have exactly two, the key first and the text
// second. The texts do not pass through literal(): an apostrophe added to one has to be doubled by
// hand.
Schema convertersTables()
{
    return {
        {QStringLiteral("ov_tooltip"), QString(),
         {
             QStringLiteral("INSERT INTO ov_tooltip VALUES ('UTL005', 'Conversions: pick a quantity on the toolbar, "
                            "then a From unit, type the value (or use the keypad) and pick a To unit; the value is "
                            "listed in every unit of the quantity, with a price per unit for land. The calculators "
                            "work out areas, volumes and weights. A gallon is the US gallon, a cup the US cup, a "
                            "bushel the US bushel, a ton 2000 pounds and a year 365.2425 days: the UK units, the "
                            "metric cup, the tonne and the long ton have names of their own.')"),
             QStringLiteral("INSERT INTO ov_tooltip VALUES ('UTL0063', 'Olvane Conversions: move a slider on the "
                            "Quick page for miles, kilograms, degrees and square feet; on the Custom page pick a "
                            "type, a From and a To unit, then move the slider. Right-click the toolbar to place more "
                            "tools on it.')"),
         },
         true},
    };
}

}  // namespace db::schema
