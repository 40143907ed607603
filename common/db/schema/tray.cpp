// Tables of the tray program in vazazuzada.dll: the photo settings and the wallpaper
// rotation lists that its start reads. No program of the suite fills them, so a new
// file holds no rows and the rotation is off until rows come from elsewhere.
#include "common/db/schema/UserTables.h"

namespace db::schema {

Schema trayTables()
{
    return {
        {QStringLiteral("ov_photosetup"), QStringLiteral(R"("Changewall" INTEGER)"), {}},
        // One list per photo database; "Current" marks the picture of the next start.
        // The lists are taken in the order of the key.
        {QStringLiteral("ov_dtop"),
         QStringLiteral(R"("id" INTEGER PRIMARY KEY AUTOINCREMENT, "database" )" OV_TEXT
                        R"(, "Current" INTEGER DEFAULT 0, "locationmain" TEXT)"),
         {}},
    };
}

}  // namespace db::schema
