// The address book's reference tables in olvaneinfo.dll: postal code prefixes of
// cities and name suggestions ('C' marks the home country's names).
#include "common/db/schema/ReferenceTables.h"

namespace db::schema {

// Fills both tables with finished INSERT statements, one for each array entry, numbered from 1 in
// array order. An entry put in the middle therefore shifts the ids of those after it, so append
// new ones. The texts go between the quotes as they stand: an entry must hold no apostrophe and
// only Latin-1 characters.
Schema contactReferenceTables()
{
    const struct {
        const char *city;
        const char *prefix;
    } cities[] = {{"Birmingham", "B"}, {"Edinburgh", "EH"}, {"Glasgow", "G"},   {"Leeds", "LS"},
                  {"London", "EC"},    {"Manchester", "M"}, {"Dublin", "D"},    {"Amsterdam", "10"},
                  {"Berlin", "10"},    {"Paris", "75"},     {"New York", "100"}, {"Toronto", "M5"},
                  {"Sydney", "2000"}};
    QStringList cityRows;
    int id = 0;
    // The first arg takes %1, the second call fills %2 and %3 together: Birmingham gives (1,
    // 'Birmingham', 'B'). Prefixes stay text and may repeat, as "10" does for Amsterdam and
    // Berlin, so only the id is a key.
    for (const auto &c : cities)
        cityRows << QStringLiteral(R"(INSERT INTO vov_cityzip ("id", "city", "pin prefix") VALUES (%1, '%2', '%3'))")
                        .arg(++id)
                        .arg(QLatin1String(c.city), QLatin1String(c.prefix));
    const struct {
        const char *first;
        const char *last;
        const char *national;
    } names[] = {{"Alice", "Brown", "C"},  {"Ben", "Clark", "C"},   {"Clara", "Davies", "C"}, {"Daniel", "Evans", "C"},
                 {"Emma", "Hughes", "C"},  {"George", "Jones", "C"}, {"Hannah", "Smith", "C"}, {"James", "Taylor", "C"},
                 {"Lucy", "Walker", "C"},  {"Oliver", "Wilson", "C"}, {"Sophie", "Wright", "C"}, {"Thomas", "White", "C"},
                 {"Ingrid", "Larsen", ""}, {"Kenji", "Sato", ""},    {"Priya", "Sharma", ""},  {"Mateo", "Garcia", ""}};
    QStringList nameRows;
    // The names count from 1 again; without this the first would get 14, after the thirteen
    // cities.
    id = 0;
    for (const auto &n : names)
        nameRows << QStringLiteral(R"(INSERT INTO vov_cntnames ("id", "first", "last", "national") VALUES (%1, '%2', '%3', '%4'))")
                        .arg(++id)
                        .arg(QLatin1String(n.first), QLatin1String(n.last), QLatin1String(n.national));
    return {
        {QStringLiteral("vov_cityzip"),
         QStringLiteral(R"("id" INTEGER PRIMARY KEY, "city" )" OV_TEXT R"(, "pin prefix" )" OV_TEXT), cityRows, true},
        {QStringLiteral("vov_cntnames"),
         QStringLiteral(R"("id" INTEGER PRIMARY KEY, "first" )" OV_TEXT R"(, "last" )" OV_TEXT R"(, "national" )" OV_TEXT),
         nameRows, true},
    };
}

}  // namespace db::schema
