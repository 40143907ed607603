// Tables of the file organizer in vazazuzada.dll, and the notebook's document register,
// which the organizer's mass rename keeps in step with the files it renames.
#include "common/db/schema/UserTables.h"

namespace db::schema {

namespace {

// The categories a new database starts with. A file belongs to the first category
// that lists its extension, so no extension is listed twice. The folder fields stay
// empty: with no default folder the database view scans the user's own folders.
struct Category {
    const char *name;
    const char *extensions;
};

const Category kCategories[] = {
    {"Documents", "*.doc, *.docx, *.odt, *.rtf, *.txt, *.pdf, *.wpd, *.wps, *.xls, *.xlsx, *.ods, *.csv, "
                  "*.ppt, *.pptx, *.odp, *.md, *.epub"},
    {"Pictures", "*.jpg, *.jpeg, *.png, *.gif, *.bmp, *.tif, *.tiff, *.ico, *.svg, *.webp, *.pcx, *.tga, "
                 "*.psd, *.wmf, *.emf, *.xcf, *.heic, *.raw"},
    {"Music", "*.mp3, *.wav, *.ogg, *.oga, *.flac, *.m4a, *.aac, *.wma, *.mid, *.midi, *.opus, *.aiff"},
    {"Videos", "*.mp4, *.m4v, *.avi, *.mkv, *.mov, *.mpg, *.mpeg, *.wmv, *.webm, *.flv, *.3gp, *.ogv, *.vob"},
    {"Web pages", "*.htm, *.html, *.xhtml, *.mht, *.mhtml, *.css, *.url"},
    {"Databases", "*.mdb, *.accdb, *.db, *.dbf, *.sqlite, *.odb, *.px, *.sql"},
    {"Archives", "*.zip, *.rar, *.7z, *.tar, *.gz, *.tgz, *.bz2, *.xz, *.zst, *.cab, *.iso, *.deb, *.rpm"},
    {"Programs", "*.exe, *.msi, *.bat, *.cmd, *.sh, *.py, *.pl, *.jar, *.run, *.appimage, *.desktop"},
};

QStringList categoryRows()
{
    QStringList rows;
    for (const Category &c : kCategories)
        rows << QStringLiteral(R"(INSERT INTO FileCategory ("FolderType", "Fileext") VALUES ('%1', '%2'))")
                    .arg(QLatin1String(c.name), QLatin1String(c.extensions));
    return rows;
}

}  // namespace

Schema organizerTables()
{
    return {
        // The folder fields hold the same values on every row; readers take the first.
        {QStringLiteral("FileCategory"),
         QStringLiteral(R"("FolderType" )" OV_TEXT R"(, "Fileext" )" OV_TEXT R"(, "Icon" )" OV_TEXT
                        R"(, "DefFolderPath" )" OV_TEXT R"(, "RootPath" )" OV_TEXT R"(, "User1" )" OV_TEXT
                        R"(, "User2" )" OV_TEXT),
         categoryRows()},
        // One row per file of the last scan; dates as ISO text, Size in bytes.
        {QStringLiteral("FileDetails"),
         QStringLiteral(R"("Name" )" OV_TEXT R"(, "ext" )" OV_TEXT R"(, "Group" )" OV_TEXT
                        R"(, "CDate" TEXT, "mdate" TEXT, "Size" INTEGER, "Location" )" OV_TEXT
                        R"(, "Attribute" INTEGER)"),
         {}},
        // The last folder report, in the order written; every column text, sub-folder
        // dates as ISO date-times.
        {QStringLiteral("FOLDERREPORT"),
         QStringLiteral(R"("RootPath" )" OV_TEXT R"(, "FolderPath" )" OV_TEXT R"(, "Size" )" OV_TEXT
                        R"(, "CDate" )" OV_TEXT R"(, "mdate" )" OV_TEXT R"(, "FileName" )" OV_TEXT
                        R"(, "ext" )" OV_TEXT R"(, "Type" )" OV_TEXT R"(, "Attribute" )" OV_TEXT),
         {}},
        // The notebook's register of documents, one row per file; Path identifies it.
        {QStringLiteral("ov_notesdairy1"),
         QStringLiteral(R"("id" INTEGER PRIMARY KEY AUTOINCREMENT, "DocumentName" )" OV_TEXT
                        R"(, "Date" TEXT, "Category1" )" OV_TEXT R"(, "Type" )" OV_TEXT R"(, "mDate" TEXT)"
                        R"(, "SerialNo" )" OV_TEXT R"(, "ext" )" OV_TEXT R"(, "Author" )" OV_TEXT
                        R"(, "Version" )" OV_TEXT R"(, "Progress" )" OV_TEXT R"(, "Flags" )" OV_TEXT
                        R"(, "Path" )" OV_TEXT R"(, "bgcolor" INTEGER, "DocType" )" OV_TEXT
                        R"(, "Picfilelink" )" OV_TEXT R"(, "content" )" OV_TEXT R"(, "keyword" )" OV_TEXT
                        R"(, "Current" INTEGER, "DueDate" TEXT, "usertemplate" )" OV_TEXT),
         {}},
    };
}

}  // namespace db::schema
