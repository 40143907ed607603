// Tables of the picture code base in vazazuzada.dll, and what it adds to the shared
// settings, grid font and help tip tables.
#include "common/db/schema/UserTables.h"

namespace db::schema {

Schema picturesTables()
{
    return {
        // The copy/move choice of the first run and the merge switch, in existing files too.
        {QStringLiteral("ov_setup"), QString(), {}, false,
         {QStringLiteral(R"("photomerge" INTEGER DEFAULT 0)"), QStringLiteral(R"("CpyToOV" INTEGER DEFAULT 0)")}},
        // The current photo database; a new file names none.
        {QStringLiteral("ov_defdatabase"), QStringLiteral(R"("Database" )" OV_TEXT), {}},
        {QStringLiteral("OV_GRIDFONT"), QString(),
         {QStringLiteral(R"(INSERT INTO OV_GRIDFONT ("PROJ", "FONT") VALUES ('Photos', 8))")}},
        {QStringLiteral("ov_tooltip"), QString(),
         {
             QStringLiteral("INSERT INTO ov_tooltip VALUES ('PH0024', 'Merge Picture: choose the first picture, "
                            "then a second picture or a texture, and press Merge Picture. Under Go to Details "
                            "choose the style and how the second picture fits the first; the two sliders weigh "
                            "the pictures. Save writes the result in the format and folder you choose.')"),
             QStringLiteral("INSERT INTO ov_tooltip VALUES ('PH0030', 'Picture Draw / Paint: pick a tool from the "
                            "column, a width and a line style, and draw on the canvas. Click the palette with the "
                            "left button for the drawing colour, with the right for the back colour, or click a "
                            "swatch for more colours. The toolbar opens, saves, prints, flips, turns and zooms the "
                            "picture.')"),
         },
         true},
    };
}

}  // namespace db::schema
