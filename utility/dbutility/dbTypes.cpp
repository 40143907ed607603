/*
 * Translates between the type numbers, type texts and file headers that the database utility deals
 * with. A column's type number becomes a display name through fieldTypeName, and
 * GetFilterFieldKind turns that name into the kind of filter value, so the spelling of the names
 * links the two steps. A file's kind is found by kindOfFile, which reads the opening bytes and
 * leaves the decision to kindOfHeader, with the extension as the last resort. The functions keep
 * no state that changes.
 */
#include "dbTypes.h"

#include "common/outsidedb/OutsideDatabase.h"
#include "common/text/PathNames.h"
#include "platform/KeptFiles.h"

#include <QFileInfo>
#include <QtEndian>

#include <algorithm>

namespace utility {

QString GetAdoFieldTypeName(short type)
{
    switch (type) {
    case 2: case 17: return QStringLiteral("Numeric Integer");
    case 3: return QStringLiteral("Numeric Long");
    case 4: return QStringLiteral("Numeric Single");
    case 5: return QStringLiteral("Numeric Double");
    case 6: return QStringLiteral("Currency");
    case 7: return QStringLiteral("Date/Time");
    case 11: return QStringLiteral("Yes/No");
    case 131: return QStringLiteral("Numeric Decimal");
    case 202: return QStringLiteral("Text");
    case 203: return QStringLiteral("Memo");
    case 205: return QStringLiteral("OLE Object");
    default: return QString();
    }
}

QString GetFieldType1(short intType)
{
    switch (intType) {
    case 1: return QStringLiteral("Yes/No");
    case 2: return QStringLiteral("Numeric Byte");
    case 3: return QStringLiteral("Numeric Integer");
    case 4: return QStringLiteral("Numeric Long");
    case 5: return QStringLiteral("Numeric Currency");
    case 6: return QStringLiteral("Numeric Single");
    case 7: return QStringLiteral("Numeric Double");
    case 8: return QStringLiteral("Date/Time");
    case 10: return QStringLiteral("Text");
    case 11: return QStringLiteral("OLE Object");
    case 12: return QStringLiteral("Memo");
    case 15: return QStringLiteral("dbGUID");
    default: return QString();
    }
}

// Access files and ADO number their types differently, so this step must come before
// GetAdoFieldTypeName: a stored 4 (Long) becomes 3 and is named "Numeric Long", while an
// untranslated 4 would be named "Numeric Single". Types 9 and 15 become 128 and 72, for which that
// function returns an empty name.
short adoTypeOfAccessColumn(int storedType)
{
    switch (storedType) {
    case 1: return 11;    // Yes/No: Boolean
    case 2: return 17;    // Byte: unsigned tiny integer
    case 3: return 2;     // Integer: small integer
    case 4: return 3;     // Long: integer
    case 5: return 6;     // Currency
    case 6: return 4;     // Single
    case 7: return 5;     // Double
    case 8: return 7;     // Date/Time
    case 9: return 128;   // Binary
    case 10: return 202;  // Text: variable-length Unicode text
    case 11: return 205;  // OLE Object: long binary
    case 12: return 203;  // Memo and Hyperlink: long Unicode text
    case 15: return 72;   // Replication ID: GUID
    case 16: return 131;  // Decimal: numeric
    default: return 0;
    }
}

// The same number can get different names by file type: 2 is "Numeric Integer" for an Access file
// (2 to 17 to the name) but "Numeric Byte" for the others.
QString fieldTypeName(const QString &typeText, int type)
{
    if (typeText == QLatin1String(kAccess))
        return GetAdoFieldTypeName(adoTypeOfAccessColumn(type));
    return GetFieldType1(short(type));
}

// Compares whole names without regard to case. A name not listed here, the empty one included,
// gives an empty kind.
QString GetFilterFieldKind(const QString &typeName)
{
    const QString name = typeName.toLower();
    if (name == QLatin1String("text") || name == QLatin1String("memo"))
        return QStringLiteral("Text");
    for (const char *number : {"numeric integer", "numeric long", "numeric single", "numeric double",
                               "numeric decimal", "currency"})
        if (name == QLatin1String(number))
            return QStringLiteral("Number");
    if (name == QLatin1String("date/time"))
        return QStringLiteral("Date");
    if (name == QLatin1String("yes/no"))
        return QStringLiteral("Yes");
    return QString();
}

QString stripfilename(const QString &flnm)
{
    return text::GetFileName(flnm);
}

// Cuts the file name off the end: "C:\data\a.dbf" has 13 characters and "a.dbf" 5, so the first 8,
// "C:\data\", are returned.
QString stripdir(const QString &flnm)
{
    // The folder part keeps its closing separator; a bare name has none.
    if (!text::GetFileNameVariant(flnm))
        return QString();
    return flnm.left(flnm.size() - text::GetFileName(flnm).size());
}

QStringList sortedNames(QStringList names)
{
    // The second comparison settles names that differ only in case, so the result does not depend
    // on the order given: "beta", "alpha", "Alpha" becomes "Alpha", "alpha", "beta".
    std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

QString linkFilter()
{
    return QStringLiteral("Database (*.mdb *.accdb *.dbf *.db)");
}

// Any type text that is neither Access nor Paradox gets the DBF filter, so the dBase and FoxPro
// texts need no case of their own.
QString openFilter(const QString &typeText)
{
    if (typeText == QLatin1String(kAccess))
        return QStringLiteral("Access Database (*.mdb *.accdb)");
    if (outsidedb::formatOfType(typeText) == outsidedb::Format::Paradox)
        return QStringLiteral("Paradox Database (*.db)");
    return QStringLiteral("DBF Database (*.dbf)");
}

// Only the part after the last dot counts, in any letter case: "old.db.DBF" is a dBase file. The
// file itself is not opened.
QString typeOfPath(const QString &path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == QLatin1String("mdb") || extension == QLatin1String("accdb"))
        return QLatin1String(kAccess);
    if (extension == QLatin1String("dbf"))
        return QLatin1String(kDbase);
    if (extension == QLatin1String("db"))
        return QLatin1String(kParadox);
    return QString();
}

namespace {

// Gives 0 when the header is too short to hold both bytes. The tests below all ask for more than
// 0, so a cut-off header fails them instead of being read past its end.
quint16 word(const QByteArray &head, int at)
{
    return head.size() >= at + 2 ? qFromLittleEndian<quint16>(head.constData() + at) : 0;
}

// A dBase or FoxPro header: a known version byte, a date of the last change, a header
// length that holds at least one field, and records of some length.
bool looksLikeDbase(const QByteArray &head)
{
    if (head.size() < 32)
        return false;
    static const QByteArray versions = QByteArrayLiteral("\x02\x03\x04\x05\x30\x31\x32\x43\x63\x83\x8B\x8E\xCB\xF5\xFB");
    const auto byte = [&](int at) { return quint8(head[at]); };
    // The smallest header is 65 bytes: 32 for the fixed part, 32 for one field and 1 for the end
    // mark. The shortest record is 2 bytes, the deletion flag and one byte of data.
    return versions.contains(head[0]) && byte(2) >= 1 && byte(2) <= 12 && byte(3) >= 1 && byte(3) <= 31
        && word(head, 8) >= 65 && word(head, 10) >= 2;
}

// A Paradox table's header: its length in blocks of 2 KB, the kind of a table file
// (keyed or not) and one of the block sizes Paradox uses.
bool looksLikeParadox(const QByteArray &head)
{
    if (head.size() < 6)
        return false;
    const quint16 headerSize = word(head, 2);
    const quint8 fileType = quint8(head[4]);
    const quint8 blockSize = quint8(head[5]);
    // A header length of 2048 or 4096 passes and 3000 does not. All the conditions must hold
    // together, because the format has no signature text to look for and each of them alone could
    // be met by chance.
    return word(head, 0) > 0 && headerSize > 0 && headerSize % 0x800 == 0 && (fileType == 0 || fileType == 2)
        && QByteArrayLiteral("\x01\x02\x03\x04\x08\x10\x20").contains(char(blockSize));
}

// What some other kinds of file start with, for a message that names them.
QString otherKind(const QByteArray &head)
{
    const struct {
        const char *magic;
        const char *what;
    } kinds[] = {{"SQLite format 3", "an SQLite database"}, {"PK\x03\x04", "a zip archive or office document"},
                 {"%PDF", "a PDF document"}, {"{\\rtf", "a rich-text document"},
                 {"\xD0\xCF\x11\xE0", "an office document"}};
    for (const auto &kind : kinds)
        if (head.startsWith(kind.magic))
            return QLatin1String(kind.what);
    return QString();
}

}  // namespace

// Decides by the firmest evidence first: the Access signature, then the marks of other known
// formats, then the dBase and Paradox header tests, and last the extension. Contents therefore
// outweigh the name: a dBase header in a file called "x.db" gives dBase.
FileKind kindOfHeader(const QByteArray &head, const QString &fileName)
{
    // Both signatures are 15 characters long and start at byte 4. A shorter header gives a shorter
    // piece, which equals neither.
    const QByteArray signature = head.mid(4, 15);
    if (signature == "Standard Jet DB" || signature == "Standard ACE DB")
        return {QLatin1String(kAccess), {}};
    // Has to come before the extension is used: an SQLite file named "x.db" would otherwise be
    // taken for Paradox.
    if (const QString other = otherKind(head); !other.isEmpty())
        return {{}, other};
    const QString byName = typeOfPath(fileName);
    const bool dbase = looksLikeDbase(head);
    const bool paradox = looksLikeParadox(head);
    if (dbase && (!paradox || byName != QLatin1String(kParadox)))
        return {QLatin1String(kDbase), {}};
    if (paradox)
        return {QLatin1String(kParadox), {}};
    // Reached when the bytes fit no test, as with an empty file: "x.dbf" is still dBase, while
    // "x.txt" falls through to the refusal below.
    if (!byName.isEmpty())
        return {byName, {}};
    return {{}, QStringLiteral("not a database file")};
}

FileKind kindOfFile(const QString &path)
{
    // 64 bytes are enough: the longest header test needs 32, and the Access signature ends at byte
    // 19.
    return kindOfHeader(platform::readFile(path, 64), path);
}

// Meant for a kind whose type is empty, since only then is there a description to put in the
// sentence. Both texts go in with one arg call, so a file name that itself contains "%2" is left
// as it is.
QString refusalOf(const QString &path, const FileKind &kind)
{
    return QStringLiteral("\"%1\" is %2. The Database Utility links Access (*.mdb, *.accdb), dBase and FoxPro "
                          "(*.dbf) and Paradox (*.db) files.")
        .arg(QFileInfo(path).fileName(), kind.description);
}

}  // namespace utility
