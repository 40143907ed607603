// Tables of the household code base in vazazuzada.dll (the linen, crockery and
// utensils inventories and the makeup list), and what it adds to the shared grid font
// and help tip tables.
#include "common/db/schema/UserTables.h"

namespace db::schema {

namespace {

// A lookup row of the inventories: an item of a category for one program, marked 'C'
// where the lists outside the home country offer it.
QString lookupItem(const char *item, const char *category, const char *program, const char *national)
{
    // The template leaves %4 without quotes, because the mark must reach SQL either as a quoted
    // string or as a bare NULL. ("Tea Pot", "Crockery", "U", nullptr) ends in VALUES ('Tea Pot',
    // 'Crockery', 'U', NULL, 0). The other texts go between single quotes as they are, so a name
    // with an apostrophe would end its string early.
    return QStringLiteral(R"(INSERT INTO WMB_HomeInventory ("Items", "Category", "PRG", "NATIONAL", "deleted") )"
                          "VALUES ('%1', '%2', '%3', %4, 0)")
        .arg(QString::fromUtf8(item), QString::fromUtf8(category), QString::fromUtf8(program),
             national ? QStringLiteral("'%1'").arg(QString::fromUtf8(national)) : QStringLiteral("NULL"));
}

// Three kinds of row share this one table, and each fills only its own columns: items carry
// category, program and mark, designs only Design, colours only Colour. The 53 rows are 12 linen
// items, 22 utensils, 7 designs and 12 colours. The plain INSERTs do not look for an existing row,
// so running them twice on the same table would store each row twice.
QStringList lookupRows()
{
    QStringList rows;
    // The program letter is a lower-case "l" here but an upper-case "U" for the utensils; keep the
    // case when adding rows.
    for (const char *item : {"Bed Sheet", "Pillow Cover", "Bath Towel", "Hand Towel", "Face Towel", "Table Cloth",
                             "Napkin", "Blanket", "Quilt Cover", "Curtain", "Cushion Cover", "Door Mat"})
        rows << lookupItem(item, "Linen", "l", "C");
    const struct {
        const char *category;
        // An initializer_list only points at its elements. The arrays behind these live as long as
        // utensils does, so a group copied out of this function would be left dangling.
        std::initializer_list<const char *> items;
        std::initializer_list<const char *> homeOnly;  // offered only in home-country mode
    } utensils[] = {
        {"Crockery", {"Dinner Plate", "Side Plate", "Soup Bowl", "Cup", "Saucer", "Mug", "Serving Dish"}, {"Tea Pot"}},
        {"Cutlery", {"Dinner Fork", "Dinner Knife", "Table Spoon", "Tea Spoon"}, {"Serving Ladle"}},
        {"Silver", {"Silver Tray", "Silver Bowl", "Silver Spoon"}, {"Silver Glass"}},
        {"Stainless Steel", {"Saucepan", "Frying Pan", "Steel Tumbler", "Mixing Bowl"}, {"Pressure Cooker"}},
    };
    for (const auto &group : utensils) {
        for (const char *item : group.items)
            rows << lookupItem(item, group.category, "U", "C");
        // The null pointer becomes SQL NULL, which no comparison such as NATIONAL = 'C' matches;
        // that is what keeps "Pressure Cooker" out of a list filtered by the mark, while
        // "Saucepan" stays in.
        for (const char *item : group.homeOnly)
            rows << lookupItem(item, group.category, "U", nullptr);
    }
    // Design and colour rows name no program or category, so nothing in them ties a design to
    // linen or to utensils.
    for (const char *design : {"Plain", "Striped", "Checked", "Floral", "Printed", "Embroidered", "Bordered"})
        rows << QStringLiteral(R"(INSERT INTO WMB_HomeInventory ("Design", "deleted") VALUES ('%1', 0))")
                    .arg(QString::fromUtf8(design));
    for (const char *colour : {"White", "Cream", "Beige", "Blue", "Green", "Red", "Yellow", "Grey", "Pink", "Brown",
                               "Black", "Multicolour"})
        rows << QStringLiteral(R"(INSERT INTO WMB_HomeInventory ("Colour", "deleted") VALUES ('%1', 0))")
                    .arg(QString::fromUtf8(colour));
    return rows;
}

// Only the type is filled, one row for each; brand is not named in the INSERT. As in the other
// lists, the names must hold no apostrophe.
QStringList makeupTypes()
{
    QStringList rows;
    for (const char *type : {"Lipstick", "Lip Liner", "Lip Gloss", "Mascara", "Eyeliner", "Eye Shadow", "Eyebrow Pencil",
                             "Foundation", "Concealer", "Face Powder", "Blusher", "Nail Polish"})
        rows << QStringLiteral(R"(INSERT INTO WMB_Makeup ("type") VALUES ('%1'))").arg(QString::fromUtf8(type));
    return rows;
}

}  // namespace

// Entries with column text describe this code base's own tables; the two with an empty QString,
// OV_GRIDFONT and ov_tooltip, only bring rows to tables declared elsewhere, which must exist
// before the rows can go in. The help tip INSERTs name no columns, so their two values must match
// that table's columns in number and order: first the tip's code, then its text.
Schema householdTables()
{
    return {
        // The inventories' rows: select * gives the grids their columns in this order.
        // The key is never reused, so a deleted row's number never comes back.
        {QStringLiteral("WMA_HomeInventory"),
         QStringLiteral(R"("ID" INTEGER PRIMARY KEY AUTOINCREMENT, "Category" )" OV_TEXT R"(, "Items" )" OV_TEXT
                        R"(, "Qty" INTEGER, "Design" )" OV_TEXT R"(, "Colour" )" OV_TEXT R"(, "Desc" )" OV_TEXT
                        R"(, "Remark" )" OV_TEXT),
         {}},
        // The lookup lists of items, designs and colours.
        {QStringLiteral("WMB_HomeInventory"),
         QStringLiteral(R"("Items" )" OV_TEXT R"(, "Design" )" OV_TEXT R"(, "Colour" )" OV_TEXT R"(, "Category" )" OV_TEXT
                        R"(, "PRG" )" OV_TEXT R"(, "NATIONAL" )" OV_TEXT R"(, "deleted" INTEGER DEFAULT 0)"),
         lookupRows()},
        {QStringLiteral("WMA_Makeup"),
         QStringLiteral(R"("ID" INTEGER PRIMARY KEY AUTOINCREMENT, "Type" )" OV_TEXT R"(, "brand" )" OV_TEXT
                        R"(, "shade" )" OV_TEXT R"(, "Number" )" OV_TEXT R"(, "Details" )" OV_TEXT),
         {}},
        // Suggestions for the makeup list: product types; brands are the user's own.
        {QStringLiteral("WMB_Makeup"), QStringLiteral(R"("type" )" OV_TEXT R"(, "brand" )" OV_TEXT), makeupTypes()},
        {QStringLiteral("OV_GRIDFONT"), QString(),
         {QStringLiteral(R"(INSERT INTO OV_GRIDFONT ("PROJ", "FONT") VALUES ('Kestrow', 10))")}},
        {QStringLiteral("ov_tooltip"), QString(),
         {
             QStringLiteral("INSERT INTO ov_tooltip VALUES ('HM0031', 'Home Inventory - Linen: the list on the left "
                            "holds your linen, the panel on the right the row you are on. Add and Edit fill the "
                            "panel; Save keeps it. Edit List changes rows in the grid itself, Filter narrows the "
                            "list by item and design, Details (F4) shows quantity and note, F5 shows every row "
                            "again.')"),
             QStringLiteral("INSERT INTO ov_tooltip VALUES ('HM0032', 'Favorite Makeup: your products by type, "
                            "brand, shade and number, with a note. Add and Edit fill the panel on the right and "
                            "Save keeps it; Edit List changes cells in the grid, Enter ends it. Sort by type or "
                            "brand from View; F5 shows the list again.')"),
             QStringLiteral("INSERT INTO ov_tooltip VALUES ('HM0036', 'Crockery & Utensils: the list holds your "
                            "crockery, cutlery, silver and stainless steel, each row with its category. Pick the "
                            "category first when you add a row: the item list follows it. Filter narrows by "
                            "category and item (* and ? match any text), Details (F4) shows design, colour and "
                            "note, F5 shows every row again.')"),
         },
         true},
    };
}

}  // namespace db::schema
