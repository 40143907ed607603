// The database utility's reference data in olvaneinfo.dll: the lists that its field
// choices are filled from (see ChoiceCategories.h) and the colour schemes of its
// lists. Each list is keyed by its value, so that values shipped later reach an
// existing file without touching the user's.
//
// Scope holds 'C' for a value meant for every country; the others are offered only in
// national mode.
#include "common/db/schema/ReferenceTables.h"
#include "common/ui/OleColor.h"

namespace db::schema {

namespace {

// Reads the source text as UTF-8, so that "Zoë" and "São Paulo" arrive whole, and doubles
// apostrophes: O'Brien becomes 'O''Brien'. An empty text stays an empty literal here, whereas the
// function of the same name in dbutility.cpp turns it into NULL. Use it for values only; table and
// column names take double quotes instead.
QString literal(const char *text)
{
    QString quoted = QString::fromUtf8(text);
    return QLatin1Char('\'') + quoted.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

// Every table of this file is built here, which is what gives each of them the reference mark. A
// new list returned without this function would have to set the mark itself.
Table list(const QString &name, const QString &columns, const QStringList &rows)
{
    Table t;
    t.name = name;
    t.columns = columns;
    t.rows = rows;
    t.reference = true;
    return t;
}

// Writes one statement for each item, not one for the whole list as the converters do, so a value
// that is already in the table concerns its own statement alone. The table's name is passed here
// as well as to list(), and the two must agree, or the rows are aimed at another table. Example:
// "Reader's Digest" gives INSERT INTO "VOV_Magazines" ("MagazineName") VALUES ('Reader''s
// Digest').
QStringList values(const char *table, const char *column, std::initializer_list<const char *> items)
{
    QStringList rows;
    // The three texts are filled in by one arg call, in a single pass, so a percent sign in an
    // item is left as it is.
    for (const char *item : items)
        rows << QStringLiteral(R"(INSERT INTO "%1" ("%2") VALUES (%3))")
                    .arg(QLatin1String(table), QLatin1String(column), literal(item));
    return rows;
}

// A value with its reach, kept as a yes or no in the lists below; scopedValues() alone knows the
// letters that are stored for it.
struct Scoped {
    const char *value;
    bool everyCountry;
};

// Works as values() does, with the Scope letter added: {"Emma", true} is stored as ('Emma', 'C')
// and {"Müller", false} as ('Müller', 'N'). The column's name is fixed here and has to match both
// the column lists below and the categories FIRST, LAST and CITY in dbutility.cpp, which name
// "Scope" as their national column.
QStringList scopedValues(const char *table, const char *column, std::initializer_list<Scoped> items)
{
    QStringList rows;
    for (const Scoped &item : items)
        rows << QStringLiteral(R"(INSERT INTO "%1" ("%2", "Scope") VALUES (%3, '%4'))")
                    .arg(QLatin1String(table), QLatin1String(column), literal(item.value),
                         QLatin1String(item.everyCountry ? "C" : "N"));
    return rows;
}

// A colour scheme of the viewer's lists: text, back and alternate-row colours as
// #RRGGBB, stored as 0x00BBGGRR values.
struct ColorScheme {
    // The table's primary key, so two schemes cannot share a name.
    const char *name;
    quint32 font;
    // The back colours of the rows and of the alternate rows; the text colour has to be readable
    // on both, which is why "Night" pairs a light font with two dark ones.
    quint32 row1;
    quint32 row2;
};

// Turns each colour round from #RRGGBB before it is stored as a decimal number: the font of "Sea
// Breeze", 0x003366, becomes 0x663300, that is 6697728. Greys such as 0xE0E0E0 read the same both
// ways, so a mix-up of the two orders shows only in schemes with real colours, not in "Classic".
QStringList schemes(std::initializer_list<ColorScheme> items)
{
    QStringList rows;
    // The name goes in first and the later arg calls search the text again, so a scheme's name
    // must not hold a percent sign followed by a digit.
    for (const ColorScheme &s : items)
        rows << QStringLiteral(R"(INSERT INTO "VOV_ColorScheme" ("SchemeName", "FontColor", "Row1Color", "Row2Color") )"
                               "VALUES (%1, %2, %3, %4)")
                    .arg(literal(s.name))
                    .arg(ui::oleFromHtml(s.font))
                    .arg(ui::oleFromHtml(s.row1))
                    .arg(ui::oleFromHtml(s.row2));
    return rows;
}

// A unit's name and the quantity it belongs to. These are words to choose from, without factors;
// nothing here ties them to the units of the converters.
struct Unit {
    const char *name;
    const char *type;
};

// One row for each unit, from which two categories in dbutility.cpp read: UNIT takes the names and
// UNIT-TYPE the types. A type therefore repeats, "Length" in eight rows. The name alone is the
// key, so a unit can stand under one type only: "Ounce" is a weight here and could not be entered
// a second time as a volume.
QStringList units(std::initializer_list<Unit> items)
{
    QStringList rows;
    for (const Unit &u : items)
        rows << QStringLiteral(R"(INSERT INTO "VOV_Units" ("UnitName", "UnitType") VALUES (%1, %2))")
                    .arg(literal(u.name), literal(u.type));
    return rows;
}

}  // namespace

// The names of these tables and columns are repeated as text in shippedChoiceCategories(): COMPANY
// NAME, for one, reads "CompanyName" from "VOV_CompanyNames". Rename either side and the other
// must follow. Apart from VOV_ColorScheme, each table here is the source of at least one category.
Schema dbutilityReferenceTables()
{
    // Since the value is the primary key, it may stand only once in its list, and a scoped value
    // has one scope. The same word in two lists is no conflict, as with "Thomas" among first and
    // last names or "Singapore" among countries and cities. No column keeps the order written
    // here: the zodiac signs run from Aries to Pisces, but sorting by SignName puts Aquarius
    // first.
    return {
        list(QStringLiteral("VOV_ColorScheme"),
             QStringLiteral(R"("SchemeName" )" OV_TEXT R"( PRIMARY KEY, "FontColor" INTEGER, "Row1Color" INTEGER, )"
                            R"("Row2Color" INTEGER)"),
             schemes({{"Olvane", 0x008000, 0xE0E0E0, 0xCEDDC6},
                      {"Classic", 0x000000, 0xFFFFFF, 0xF0F0F0},
                      {"Sea Breeze", 0x003366, 0xF0F8FF, 0xDCEBF7},
                      {"Meadow", 0x1E4D1E, 0xF5FFF5, 0xDDEFDD},
                      {"Sand", 0x5E3D1A, 0xFFFAF0, 0xF5EBD7},
                      {"Rose", 0x6B1F3F, 0xFFF5F8, 0xF8E1EA},
                      {"Lavender", 0x3D2B6B, 0xF8F5FF, 0xE8E1F8},
                      {"Night", 0xE6E6E6, 0x2D2D30, 0x3E3E42}})),
        list(QStringLiteral("VOV_CompanyNames"), QStringLiteral(R"("CompanyName" )" OV_TEXT R"( PRIMARY KEY)"),
             values("VOV_CompanyNames", "CompanyName",
                    {"Adidas", "Airbus", "Allianz", "Amazon", "Apple", "BMW", "Canon", "Carrefour", "Coca-Cola",
                     "Dell", "DHL", "Google", "HSBC", "IKEA", "Lufthansa", "Microsoft", "Nestlé", "Nike", "Nokia",
                     "Panasonic", "Philips", "Samsung", "Shell", "Siemens", "Sony", "Toyota", "Unilever", "Visa",
                     "Volkswagen", "Walmart"})),
        list(QStringLiteral("VOV_FirstNames"),
             QStringLiteral(R"("FirstName" )" OV_TEXT R"( PRIMARY KEY, "Scope" TEXT)"),
             scopedValues("VOV_FirstNames", "FirstName",
                          {{"Adam", true},     {"Alice", true},   {"Anna", true},    {"Ben", true},
                           {"Carlos", true},   {"Charlotte", true}, {"Daniel", true}, {"David", true},
                           {"Elena", true},    {"Emily", true},   {"Emma", true},    {"George", true},
                           {"Hannah", true},   {"Isabel", true},  {"James", true},   {"John", true},
                           {"Julia", true},    {"Laura", true},   {"Lucas", true},   {"Maria", true},
                           {"Mark", true},     {"Michael", true}, {"Nina", true},    {"Oliver", true},
                           {"Paul", true},     {"Peter", true},   {"Sarah", true},   {"Sophie", true},
                           {"Thomas", true},   {"William", true}, {"Aditya", false}, {"Bridget", false},
                           {"Declan", false},  {"Fiona", false},  {"Ingrid", false}, {"Kenji", false},
                           {"Mehmet", false},  {"Priya", false},  {"Siobhan", false}, {"Zoë", false}})),
        list(QStringLiteral("VOV_LastNames"),
             QStringLiteral(R"("LastName" )" OV_TEXT R"( PRIMARY KEY, "Scope" TEXT)"),
             scopedValues("VOV_LastNames", "LastName",
                          {{"Anderson", true}, {"Brown", true},   {"Clark", true},   {"Davis", true},
                           {"Evans", true},    {"Garcia", true},  {"Harris", true},  {"Johnson", true},
                           {"Jones", true},    {"King", true},    {"Lee", true},     {"Martin", true},
                           {"Miller", true},   {"Moore", true},   {"Robinson", true}, {"Smith", true},
                           {"Taylor", true},   {"Thomas", true},  {"White", true},   {"Wilson", true},
                           {"Fischer", false}, {"Kowalski", false}, {"Müller", false}, {"Murphy", false},
                           {"O'Brien", false}, {"Rossi", false},  {"Sato", false},   {"Schmidt", false},
                           {"Sharma", false},  {"Yilmaz", false}})),
        list(QStringLiteral("VOV_Magazines"), QStringLiteral(R"("MagazineName" )" OV_TEXT R"( PRIMARY KEY)"),
             values("VOV_Magazines", "MagazineName",
                    {"Better Homes and Gardens", "Consumer Reports", "Good Housekeeping", "National Geographic",
                     "New Scientist", "Reader's Digest", "Scientific American", "The Economist",
                     "The New Yorker", "Time", "Vogue", "Wired"})),
        list(QStringLiteral("VOV_NickNames"), QStringLiteral(R"("NickName" )" OV_TEXT R"( PRIMARY KEY)"),
             values("VOV_NickNames", "NickName",
                    {"Ace", "Bear", "Buddy", "Bunny", "Champ", "Chief", "Cookie", "Doc", "Honey", "Junior",
                     "Kiddo", "Princess", "Red", "Shorty", "Skip", "Slim", "Sparky", "Sunny", "Tiger", "Tiny"})),
        list(QStringLiteral("VOV_ZodiacSigns"), QStringLiteral(R"("SignName" )" OV_TEXT R"( PRIMARY KEY)"),
             values("VOV_ZodiacSigns", "SignName",
                    {"Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio", "Sagittarius",
                     "Capricorn", "Aquarius", "Pisces"})),
        list(QStringLiteral("VOV_Units"),
             QStringLiteral(R"("UnitName" )" OV_TEXT R"( PRIMARY KEY, "UnitType" )" OV_TEXT),
             units({{"Millimetre", "Length"}, {"Centimetre", "Length"}, {"Metre", "Length"},
                    {"Kilometre", "Length"}, {"Inch", "Length"},       {"Foot", "Length"},
                    {"Yard", "Length"},      {"Mile", "Length"},       {"Milligram", "Weight"},
                    {"Gram", "Weight"},      {"Kilogram", "Weight"},   {"Tonne", "Weight"},
                    {"Ounce", "Weight"},     {"Pound", "Weight"},      {"Millilitre", "Volume"},
                    {"Litre", "Volume"},     {"Cubic metre", "Volume"}, {"Teaspoon", "Volume"},
                    {"Tablespoon", "Volume"}, {"Cup", "Volume"},       {"Pint", "Volume"},
                    {"Gallon", "Volume"},    {"Square metre", "Area"}, {"Hectare", "Area"},
                    {"Acre", "Area"},        {"Square foot", "Area"},  {"Second", "Time"},
                    {"Minute", "Time"},      {"Hour", "Time"},         {"Day", "Time"},
                    {"Week", "Time"},        {"Celsius", "Temperature"}, {"Fahrenheit", "Temperature"},
                    {"Piece", "Count"},      {"Dozen", "Count"},       {"Pack", "Count"}})),
        list(QStringLiteral("VOV_Countries"), QStringLiteral(R"("CountryName" )" OV_TEXT R"( PRIMARY KEY)"),
             values("VOV_Countries", "CountryName",
                    {"Argentina", "Australia", "Austria", "Bangladesh", "Belgium", "Brazil", "Canada", "Chile",
                     "China", "Colombia", "Czech Republic", "Denmark", "Egypt", "Ethiopia", "Finland", "France",
                     "Germany", "Greece", "Hungary", "India", "Indonesia", "Iran", "Ireland", "Israel", "Italy",
                     "Japan", "Kenya", "Malaysia", "Mexico", "Morocco", "Netherlands", "New Zealand", "Nigeria",
                     "Norway", "Pakistan", "Peru", "Philippines", "Poland", "Portugal", "Romania", "Russia",
                     "Saudi Arabia", "Singapore", "South Africa", "South Korea", "Spain", "Sweden", "Switzerland",
                     "Thailand", "Turkey", "Ukraine", "United Arab Emirates", "United Kingdom", "United States",
                     "Vietnam"})),
        list(QStringLiteral("VOV_Cities"),
             QStringLiteral(R"("CityName" )" OV_TEXT R"( PRIMARY KEY, "Scope" TEXT)"),
             scopedValues("VOV_Cities", "CityName",
                          {{"Amsterdam", true},   {"Athens", true},     {"Bangkok", true},  {"Barcelona", true},
                           {"Beijing", true},     {"Berlin", true},     {"Buenos Aires", true}, {"Cairo", true},
                           {"Cape Town", true},   {"Chicago", true},    {"Delhi", true},    {"Dubai", true},
                           {"Hong Kong", true},   {"Istanbul", true},   {"Jakarta", true},  {"Lisbon", true},
                           {"London", true},      {"Los Angeles", true}, {"Madrid", true},  {"Melbourne", true},
                           {"Mexico City", true}, {"Moscow", true},     {"Mumbai", true},   {"Nairobi", true},
                           {"New York", true},    {"Paris", true},      {"Rome", true},     {"São Paulo", true},
                           {"Seoul", true},       {"Shanghai", true},   {"Singapore", true}, {"Stockholm", true},
                           {"Sydney", true},      {"Tokyo", true},      {"Toronto", true},  {"Vienna", true},
                           {"Birmingham", false}, {"Bristol", false},   {"Cork", false},    {"Edinburgh", false},
                           {"Glasgow", false},    {"Leeds", false},     {"Liverpool", false}, {"Manchester", false}})),
    };
}

}  // namespace db::schema
