// Tables of the utility code base in vazazuzada.dll.
#include "common/db/schema/UserTables.h"

namespace db::schema {

// Builds the description of three tables: a settings table with one starting row, a font table
// that starts empty, and a help text table filled with one row per code. The function only returns
// data: it opens no database and runs no SQL, so the statements take effect when a caller applies
// them. The picture and records schemas add their own columns or rows to these tables through
// entries whose column text is empty, so the definitions here must be in place before those
// additions can work. Renaming a table or column here therefore means changing the statements in
// those schemas as well.
Schema utilityTables()
{
    // The help text inserts name no columns, so they rely on the table having exactly two, code
    // first and text second; a third column would make each of them fail, including those in the
    // picture and records schemas. Code is the primary key, so a second row with the same code is
    // refused, and a new code must differ from the ones used there too. An apostrophe inside a
    // text must be doubled, or it ends the SQL string early. The ov_setup insert does name its
    // columns, so it still works once the picture schema adds photomerge and CpyToOV, which then
    // read 0 by default.
    return {
        {QStringLiteral("ov_setup"),
         QStringLiteral(R"("key" )" OV_TEXT R"(, "national" INTEGER, "Business" INTEGER)"),
         {QStringLiteral(R"(INSERT INTO ov_setup ("key", "national", "Business") VALUES ('', -1, 0))")}},
        // The grid font size of each program of the family, by its PROJ; a program
        // without a row takes its own default.
        {QStringLiteral("OV_GRIDFONT"), QStringLiteral(R"("PROJ" )" OV_TEXT R"(, "FONT" INTEGER)"), {}, false, {}},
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
             QStringLiteral("INSERT INTO ov_tooltip VALUES ('UTL0031', 'Database Utility: link Access, dBase, "
                            "FoxPro and Paradox files, pick a table, choose its filter fields, shown columns and "
                            "choice lists on the side tabs, then press Data to view and edit its records.')"),
             QStringLiteral("INSERT INTO ov_tooltip VALUES ('UTL0037', 'Rename the marked files in one go: build "
                            "the new names from a text, a number, the date or the old name, check the preview, "
                            "then rename them in place or copy them under the new names.')"),
             QStringLiteral("INSERT INTO ov_tooltip VALUES ('UTL0038', 'Copy the marked files into folders made "
                            "for them by extension, year or month under the folder you choose.')"),
             QStringLiteral("INSERT INTO ov_tooltip VALUES ('UTL0015', 'Photo Editor: set brightness, contrast "
                            "and sharpness with the sliders and zoom with the zoom bar; Draw gives the pencil, eraser, "
                            "line, circle and text tools, and Save writes the picture back to its file.')"),
             QStringLiteral("INSERT INTO ov_tooltip VALUES ('WJQ4958', 'Edit the document: format it with the "
                            "toolbar, type the start of a word and press the full stop for autotext, see its "
                            "properties on the Property tab, then press Save.')"),
             QStringLiteral("INSERT INTO ov_tooltip VALUES ('UTL0020', 'Notebook: pick a letter or a document "
                            "type to list your documents, select one to see it with its properties, edit it in "
                            "place from the Edit menu, and manage files in the Folder View.')"),
             QStringLiteral("INSERT INTO ov_tooltip VALUES ('UTL0052', 'The folder report lists every file below "
                            "the folder with its size and dates; page through it, print it or save it as PDF, "
                            "RTF or HTML.')"),
             QStringLiteral("INSERT INTO ov_tooltip VALUES ('SCH004', 'Date Difference: pick a year to see its "
                            "calendar, count the days from the first of January, work out an age from a birth "
                            "date, or find the weekday of a date.')"),
             QStringLiteral("INSERT INTO ov_tooltip VALUES ('SCH0022', 'Weekly Time Table: choose the person and "
                            "the timetable tab, set up periods and activities, then double-click a cell to fill in "
                            "its activity, the person it is with and its colours.')"),
         },
         true},
    };
}

}  // namespace db::schema
