#pragma once

#include <QString>
#include <QStringList>

// Names of field types, the kind of value a filter takes, the type of a linked file
// and the two path helpers of the database utility.
namespace utility {

// The type texts of linked files: "Access", or the connect string of the dBase and
// Paradox drivers. The direct-open type box also offers "Dbase 5.0;" and "FoxPro 3.0;".
inline constexpr char kAccess[] = "Access";
inline constexpr char kDbase[] = "dBASE 5.0;";
inline constexpr char kParadox[] = "Paradox 5.x;";

// Type names by ADO type number (Access tables) and by DAO type number (dBase,
// FoxPro and Paradox tables); empty for a number not in the table.
QString GetAdoFieldTypeName(short type);
QString GetFieldType1(short intType);
// The ADO type number of an Access column of a stored type (the DAO numbering that
// Access files keep): a Byte column is ADO's unsigned tiny integer, a Memo its long
// text, and so on; 0 where ADO has no number the names know.
short adoTypeOfAccessColumn(int storedType);
// The name the structure grid shows for a field of a file of the type text.
QString fieldTypeName(const QString &typeText, int type);

// "Text", "Number", "Date", "Yes" or empty: the kind of value a filter on a field of
// the type name takes.
QString GetFilterFieldKind(const QString &typeName);

// The file-name part of a path and its folder part with its closing separator.
QString stripfilename(const QString &flnm);
QString stripdir(const QString &flnm);

// The type text of a file by its extension: .mdb and .accdb "Access", .dbf
// "dBASE 5.0;", .db "Paradox 5.x;"; empty for any other.
QString typeOfPath(const QString &path);

// What a file holds, told first by its opening bytes (SQLite and Paradox files both
// end in .db) and then by its extension: the type text of a file the utility links,
// or none with what the file is, for the message that refuses it. A file of a linked
// extension whose opening bytes say nothing (damaged, or empty) is taken by its
// extension: it is linked, and reading it says what is wrong.
struct FileKind {
    QString type;
    QString description;  // when type is empty: "an SQLite database" and the like
};
FileKind kindOfHeader(const QByteArray &head, const QString &fileName);
// The same for a file on disk, reading its first bytes.
FileKind kindOfFile(const QString &path);
// The message that refuses to link a file of no linked kind.
QString refusalOf(const QString &path, const FileKind &kind);

// Names in the order the window's sorted lists keep: alphabetical, letter case
// deciding only between names that are otherwise alike.
QStringList sortedNames(QStringList names);

// The file dialog's filter for linking a file (every kind), and for opening a file of
// a type text directly.
QString linkFilter();
QString openFilter(const QString &typeText);

}  // namespace utility
