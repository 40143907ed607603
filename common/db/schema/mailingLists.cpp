// The mailing lists of vazazuzada.dll and the groups they are made from: named lists,
// associations, kitty groups, parties with their guests and the handy contacts. Each
// member row points at a contact of CNT_MAIN by its id.
#include "common/db/schema/UserTables.h"

namespace db::schema {

Schema mailingListTables()
{
    const QString key = QStringLiteral(R"("id" INTEGER PRIMARY KEY AUTOINCREMENT, )");
    return {
        // One row for each member of each list.
        {QStringLiteral("cnt_brannet"),
         QStringLiteral(R"("listname" )" OV_TEXT R"(, "perid" INTEGER, "name" )" OV_TEXT), {}, false, {}},
        {QStringLiteral("cnt_assogrp"), key + QStringLiteral(R"("group" )" OV_TEXT), {}, false, {}},
        {QStringLiteral("cnt_assomember"), QStringLiteral(R"("groupid" INTEGER, "cntid" INTEGER)"), {}, false, {}},
        {QStringLiteral("wma_kittygroup"), key + QStringLiteral(R"("group" )" OV_TEXT), {}, false, {}},
        {QStringLiteral("wma_kittymember"), QStringLiteral(R"("groupid" INTEGER, "cntid" INTEGER)"), {}, false, {}},
        {QStringLiteral("wma_partyplanner"), key + QStringLiteral(R"("event" )" OV_TEXT), {}, false, {}},
        {QStringLiteral("wma_partyguest"), QStringLiteral(R"("pid" INTEGER, "gid" INTEGER)"), {}, false, {}},
        {QStringLiteral("wma_handycontacts"), QStringLiteral(R"("cntid" INTEGER, "person" )" OV_TEXT), {}, false, {}},
        // The household's home address signs the mailing list's letters.
        {QStringLiteral("cnt_user"),
         QString(),
         {},
         false,
         {QStringLiteral(R"("h_add1" )" OV_TEXT), QStringLiteral(R"("h_add2" )" OV_TEXT),
          QStringLiteral(R"("h_state" )" OV_TEXT), QStringLiteral(R"("h_pin" )" OV_TEXT)}},
    };
}

}  // namespace db::schema
