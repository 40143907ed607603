// Tables of the launcher program in vazazuzada.dll: the executive desktop's dated notes
// and the label maker's labels, school subjects and stickers.
#include "common/db/schema/UserTables.h"

namespace db::schema {

namespace {

QStringList subjectRows()
{
    QStringList rows;
    for (const char *subject : {"Art", "Biology", "Chemistry", "Computer Science", "English", "Environmental Studies",
                                "Geography", "History", "Mathematics", "Music", "Physical Education", "Physics",
                                "Science", "Second Language", "Social Studies"})
        rows << QStringLiteral("INSERT INTO kid_subj (item, itmtyp) VALUES ('%1', 'Sbjt')").arg(QLatin1String(subject));
    return rows;
}

}  // namespace

Schema launcherTables()
{
    return {
        // One note a row; several notes may share a day. The desktop lists them by day.
        {QStringLiteral("ov_desk"), QStringLiteral(R"("id" INTEGER PRIMARY KEY AUTOINCREMENT, "jdte" TEXT, "fld1" )" OV_TEXT), {}},
        // The household's first name heads the executive desktop.
        {QStringLiteral("cnt_user"), QString(), {}, false, {QStringLiteral(R"("First" )" OV_TEXT)}},
        // Label rows, one a printed label: an address label fills Name, a school notebook
        // label SchoolName. The phone is kept as typed. Colours are 0x00BBGGRR values.
        {QStringLiteral("kid_labels"),
         QStringLiteral(R"("id" INTEGER PRIMARY KEY AUTOINCREMENT, "Name" )" OV_TEXT R"(, "Address1" )" OV_TEXT
                        R"(, "Address2" )" OV_TEXT R"(, "Telephone" )" OV_TEXT R"(, "SchoolName" )" OV_TEXT
                        R"(, "Class" REAL, "Section" )" OV_TEXT R"(, "Subject" )" OV_TEXT R"(, "School" )" OV_TEXT
                        R"(, "logo" TEXT, "color1" INTEGER, "color2" INTEGER, "color3" INTEGER)"),
         {}},
        // The subjects offered for a notebook label.
        {QStringLiteral("kid_subj"), QStringLiteral(R"("item" )" OV_TEXT R"(, "itmtyp" )" OV_TEXT), subjectRows()},
        // Stickers, one a printed copy; the text is rich text (RTF).
        {QStringLiteral("HB_STICKERS"),
         QStringLiteral(R"("id" INTEGER PRIMARY KEY AUTOINCREMENT, "NAME" )" OV_TEXT R"(, "descrtf" TEXT)"), {}},
        // The label maker's name lists find an entry's rows by its name, and list the
        // names in order: indexes serve both, whatever the number of entries (made on
        // every open that finds the schema changed, so that older files get them too).
        {QStringLiteral("kid_labels"), QString(),
         {QStringLiteral(R"(CREATE INDEX IF NOT EXISTS "kid_labels_Name" ON "kid_labels" ("Name"))"),
          QStringLiteral(R"(CREATE INDEX IF NOT EXISTS "kid_labels_SchoolName" ON "kid_labels" ("SchoolName"))")},
         true},
        {QStringLiteral("HB_STICKERS"), QString(),
         {QStringLiteral(R"(CREATE INDEX IF NOT EXISTS "HB_STICKERS_NAME" ON "HB_STICKERS" ("NAME"))")}, true},
        {QStringLiteral("ov_tooltip"), QString(),
         {
             QStringLiteral("INSERT INTO ov_tooltip VALUES ('HB004', 'Label Maker: pick a name in the list to see its "
                            "label. Add or Edit opens the boxes, Save keeps the entry (20 labels) and Cancel drops "
                            "it; Delete removes the entry. The Print page shows the labels in the chosen layout, ready "
                            "to print or to save as PDF, RTF or HTML.')"),
         },
         true},
    };
}

}  // namespace db::schema
