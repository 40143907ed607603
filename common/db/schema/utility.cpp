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
             QStringLiteral("INSERT INTO ov_tooltip VALUES ('C0016', 'Export the list: choose a format (HTML, "
                            "Excel, CSV or text), type a file name and pick a folder, then press Export.')"),
             QStringLiteral("INSERT INTO ov_tooltip VALUES ('UTL0035', 'File Organizer: pick a folder in the tree "
                            "to list its files by category; select a file to preview it, then open, copy, move, "
                            "rename or delete it with the buttons and toolbars.')"),
         },
         true},
    };
}

}  // namespace db::schema
