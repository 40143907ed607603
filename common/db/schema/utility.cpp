// Tables of the utility code base in vazazuzada.dll.
#include "common/db/schema/UserTables.h"

namespace db::schema {

Schema utilityTables()
{
    return {
        {QStringLiteral("ov_setup"),
         QStringLiteral(R"("key" )" OV_TEXT R"(, "national" INTEGER, "Business" INTEGER)"),
         {QStringLiteral(R"(INSERT INTO ov_setup ("key", "national", "Business") VALUES ('', -1, 0))")}},
        {QStringLiteral("ov_tooltip"),
         QStringLiteral(R"("Code" )" OV_TEXT R"( PRIMARY KEY, "Tooltip" )" OV_TEXT),
         {
             QStringLiteral("INSERT INTO ov_tooltip VALUES ('UTL0029', 'Windows Utility: start Control Panel "
                            "applets from the System page, browse special folders on the Utilities page, start "
                            "common programs and open your folders from the Programs and Open Folder pages.')"),
         }},
    };
}

}  // namespace db::schema
