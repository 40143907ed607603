// Tables of the launcher program in vazazuzada.dll: the executive desktop's dated notes.
#include "common/db/schema/UserTables.h"

namespace db::schema {

Schema launcherTables()
{
    return {
        // One note a row; several notes may share a day. The desktop lists them by day.
        {QStringLiteral("ov_desk"), QStringLiteral(R"("id" INTEGER PRIMARY KEY AUTOINCREMENT, "jdte" TEXT, "fld1" )" OV_TEXT), {}},
        // The household's first name heads the executive desktop.
        {QStringLiteral("cnt_user"), QString(), {}, false, {QStringLiteral(R"("First" )" OV_TEXT)}},
    };
}

}  // namespace db::schema
