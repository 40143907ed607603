// Tables of the database utility in vazazuzada.dll: the links to outside database
// files, their tables and fields, the field choices and the auto-fill categories.
//
// Paths, table and field names of outside files are compared exactly (plain TEXT):
// on this system "Family.dbf" and "family.dbf" are two files, and a field's name is
// matched as the file spells it. Choice values compare without regard to case.
#include "common/db/schema/ChoiceCategories.h"
#include "common/db/schema/UserTables.h"

namespace db::schema {

namespace {

Table table(const QString &name, const QString &columns, const QStringList &rows = {}, bool reference = false)
{
    Table t;
    t.name = name;
    t.columns = columns;
    t.rows = rows;
    t.reference = reference;
    return t;
}

QString literal(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("NULL");
    QString quoted = text;
    return QLatin1Char('\'') + quoted.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

QStringList categoryRows()
{
    QStringList rows;
    for (const ChoiceCategory &c : shippedChoiceCategories())
        rows << QStringLiteral(R"(INSERT INTO cla_dbchoices ("Engname", "Fieldname", "tablename", "Value", "national") )"
                               "VALUES (%1, %2, %3, %4, %5)")
                    .arg(literal(c.name), literal(c.field), literal(c.table), literal(c.condition), literal(c.national));
    return rows;
}

}  // namespace

const QList<ChoiceCategory> &shippedChoiceCategories()
{
    // The first ten read the reference database (their names decide that); the rest
    // read the user's own tables.
    static const QList<ChoiceCategory> all = {
        {QStringLiteral("COMPANY NAME"), QStringLiteral(R"("CompanyName")"), QStringLiteral(R"("VOV_CompanyNames")"),
         {}, {}},
        {QStringLiteral("FIRST"), QStringLiteral(R"("FirstName")"), QStringLiteral(R"("VOV_FirstNames")"), {},
         QStringLiteral(R"("Scope")")},
        {QStringLiteral("LAST"), QStringLiteral(R"("LastName")"), QStringLiteral(R"("VOV_LastNames")"), {},
         QStringLiteral(R"("Scope")")},
        {QStringLiteral("MAGAZINE NAME"), QStringLiteral(R"("MagazineName")"), QStringLiteral(R"("VOV_Magazines")"),
         {}, {}},
        {QStringLiteral("NICK"), QStringLiteral(R"("NickName")"), QStringLiteral(R"("VOV_NickNames")"), {}, {}},
        {QStringLiteral("ZODIC-SIGN"), QStringLiteral(R"("SignName")"), QStringLiteral(R"("VOV_ZodiacSigns")"), {},
         {}},
        {QStringLiteral("UNIT"), QStringLiteral(R"("UnitName")"), QStringLiteral(R"("VOV_Units")"), {}, {}},
        {QStringLiteral("UNIT-TYPE"), QStringLiteral(R"("UnitType")"), QStringLiteral(R"("VOV_Units")"), {}, {}},
        {QStringLiteral("COUNTRY"), QStringLiteral(R"("CountryName")"), QStringLiteral(R"("VOV_Countries")"), {}, {}},
        {QStringLiteral("CITY"), QStringLiteral(R"("CityName")"), QStringLiteral(R"("VOV_Cities")"), {},
         QStringLiteral(R"("Scope")")},
        {QStringLiteral("FILE CATEGORY"), QStringLiteral(R"("FolderType")"), QStringLiteral(R"("FileCategory")"), {},
         {}},
        {QStringLiteral("DOCUMENT AUTHOR"), QStringLiteral(R"("Author")"), QStringLiteral(R"("ov_notesdairy1")"), {},
         {}},
        {QStringLiteral("DOCUMENT CATEGORY"), QStringLiteral(R"("Category1")"), QStringLiteral(R"("ov_notesdairy1")"),
         {}, {}},
        {QStringLiteral("SAVED LIST"), QStringLiteral(R"("DocumentName")"), QStringLiteral(R"("ov_notesdairy1")"),
         QStringLiteral(R"("DocType" = 'List')"), {}},
    };
    return all;
}

Schema dbutilityTables()
{
    return {
        // One row per link; the grid of links shows dbname. Colours 0x00BBGGRR or a
        // system colour (0x80000000 + index).
        table(QStringLiteral("favdbname"),
              QStringLiteral(R"("dbname" )" OV_TEXT R"(, "dbtype" )" OV_TEXT
                             R"(, "Loc" TEXT, "BackColor" INTEGER, "BackColorA" INTEGER, "ForColor" INTEGER)")),
        table(QStringLiteral("FavTable"), QStringLiteral(R"("dbpath" TEXT, "tblname" TEXT)")),
        table(QStringLiteral("favfldname"),
              QStringLiteral(R"("dbpath" TEXT, "tblName" TEXT, "FieldName" TEXT, "MSelected" INTEGER, )"
                             R"("VSelected" INTEGER)")),
        table(QStringLiteral("favChoices"),
              QStringLiteral(R"("dbpath" TEXT, "tblname" TEXT, "fieldname" TEXT, "choices" )" OV_TEXT)),
        table(QStringLiteral("cla_dbchoices"),
              QStringLiteral(R"("Engname" )" OV_TEXT R"( PRIMARY KEY, "Fieldname" TEXT, "tablename" TEXT, )"
                             R"("Value" TEXT, "national" TEXT)"),
              categoryRows(), true),
    };
}

}  // namespace db::schema
