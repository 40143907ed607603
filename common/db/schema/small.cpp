// The screen saver's picture list in OlvaneScreen.mdb. No program of the suite writes
// it: the user lists the pictures, one path a row, and a fresh file is empty.
#include "common/db/schema/ScreenTables.h"

namespace db::schema {

Schema screenTables()
{
    return {
        {QStringLiteral("ov_screensaver"), QStringLiteral(R"("locationmain" )" OV_TEXT), {}, false, {}},
    };
}

}  // namespace db::schema
