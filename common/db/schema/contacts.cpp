// The contacts of vazazuzada.dll and the lookups of the address book: one row of
// CNT_MAIN a person, read by the address books, the diary, the mailing list and the
// Vivaz component.
#include "common/db/schema/UserTables.h"

namespace db::schema {

namespace {

QString textColumns(const char *const *names, size_t count)
{
    QStringList columns;
    for (size_t i = 0; i < count; ++i)
        columns << QStringLiteral("\"%1\" " OV_TEXT).arg(QLatin1String(names[i]));
    return columns.join(QStringLiteral(", "));
}

// The spellings are those the programs use; names compare without regard to case.
const char *const kContactTexts[] = {
    "Name", "First", "Last", "Title", "Company", "category1", "category2", "Priority", "Status", "region",
    "Product", "B_Product", "relation",
    "h_ph1", "h_ph2", "h_ph3", "h_std", "w_Ph1", "w_Ph2", "w_ph3", "w_std", "B_Ph1", "B_Ph2", "B_ph3", "b_std",
    "Mobile", "SP_Mobile", "fax", "h_email1", "h_email2", "b_email1", "b_email2", "h_web", "B_Web",
    "h_add1", "h_add2", "h_city", "h_state", "h_pin", "h_country",
    "w_add1", "w_add2", "w_city", "w_State", "w_pin", "w_country",
    "b_add1", "b_add2", "b_city", "b_state", "b_pin", "b_country",
    "Spouse", "kid1", "kid2", "kid3", "photloc",
};

// Dates as ISO text.
const char *const kContactDates[] = {"M_BD", "sp_bd", "Anniv", "kid1_bd", "kid2_bd", "kid3_bd", "dateEnter", "DateModi"};

QString contactColumns()
{
    QStringList dates;
    for (const char *name : kContactDates)
        dates << QStringLiteral("\"%1\" TEXT").arg(QLatin1String(name));
    // The key is never given twice, also after a row is gone.
    return QStringLiteral(R"("id" INTEGER PRIMARY KEY AUTOINCREMENT, )") + textColumns(kContactTexts, std::size(kContactTexts))
           + QStringLiteral(", ") + dates.join(QStringLiteral(", "));
}

QStringList categoryRows()
{
    const char *const pairs[][2] = {
        {"Family", "Parents"},   {"Family", "Children"},     {"Family", "Relatives"},  {"Friends", "School"},
        {"Friends", "Neighbours"}, {"Friends", "Sports Club"}, {"Work", "Colleagues"},  {"Work", "Clients"},
        {"Work", "Suppliers"},   {"Services", "Doctor"},     {"Services", "Repairs"},  {"Services", "Bank"},
    };
    QStringList rows;
    for (const auto &pair : pairs)
        rows << QStringLiteral(R"(INSERT INTO cntb_categories ("category1", "category2") VALUES ('%1', '%2'))")
                    .arg(QLatin1String(pair[0]), QLatin1String(pair[1]));
    return rows;
}

QStringList cityRows()
{
    QStringList rows;
    for (const char *city : {"Amsterdam", "Berlin", "Birmingham", "Dublin", "Edinburgh", "Glasgow", "Leeds",
                             "London", "Manchester", "New York", "Paris", "Sydney", "Toronto"})
        rows << QStringLiteral(R"(INSERT INTO CNT_TOPCITIES ("CITY") VALUES ('%1'))").arg(QLatin1String(city));
    return rows;
}

}  // namespace

Schema contactTables()
{
    return {
        {QStringLiteral("CNT_MAIN"), contactColumns(), {}, false, {}},
        // The user's own household: its name signs the reminders, its city is the
        // address book's first guess.
        {QStringLiteral("cnt_user"), QStringLiteral(R"("Name" )" OV_TEXT R"(, "h_city" )" OV_TEXT), {}, false, {}},
        // The pairs of category and sub-category offered for a new contact, and the
        // common cities of the city boxes; a new file gets a first choice of each.
        {QStringLiteral("cntb_categories"),
         QStringLiteral(R"("category1" )" OV_TEXT R"(, "category2" )" OV_TEXT), categoryRows(), false, {}},
        {QStringLiteral("CNT_TOPCITIES"), QStringLiteral(R"("CITY" )" OV_TEXT), cityRows(), false, {}},
    };
}

}  // namespace db::schema
