// Tables of the notebook in vazazuzada.dll beside its document register (declared with
// the organizer): the flags offered for a document, the optional columns of the wide
// document list, and the register's look-up of a document by its path.
#include "common/db/schema/UserTables.h"

namespace db::schema {

namespace {

const char *const kFlags[] = {"Important", "Urgent", "Pending", "Follow Up", "Done", "Personal", "Household"};

// The optional columns of the wide list; nothing edits them, so all are shown.
const char *const kShownColumns[] = {"Type",    "Category1", "SerialNo", "Date",     "Path",
                                     "mdate",   "Version",   "Author",   "Progress", "Flags"};

QStringList flagRows()
{
    QStringList rows;
    for (const char *flag : kFlags)
        rows << QStringLiteral(R"(INSERT INTO Ut_notebookMaster ("Flags") VALUES ('%1'))").arg(QLatin1String(flag));
    return rows;
}

QStringList shownColumnRows()
{
    QStringList rows;
    for (const char *name : kShownColumns)
        rows << QStringLiteral(R"(INSERT INTO Ov_nbShow ("FldName", "Show") VALUES ('%1', -1))").arg(QLatin1String(name));
    return rows;
}

}  // namespace

Schema notebookTables()
{
    return {
        {QStringLiteral("Ut_notebookMaster"), QStringLiteral(R"("Flags" )" OV_TEXT R"( PRIMARY KEY)"), flagRows(), true},
        {QStringLiteral("Ov_nbShow"),
         QStringLiteral(R"("FldName" )" OV_TEXT R"( PRIMARY KEY, "Show" INTEGER)"), shownColumnRows(), true},
        // Every file operation finds its document by the exact path.
        {QStringLiteral("ov_notesdairy1"), QString(),
         {QStringLiteral(R"(CREATE INDEX IF NOT EXISTS "ov_notesdairy1_Path" ON "ov_notesdairy1" ("Path" COLLATE BINARY))")},
         true},
    };
}

}  // namespace db::schema
