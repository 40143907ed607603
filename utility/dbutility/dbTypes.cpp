#include "dbTypes.h"

#include "common/outsidedb/OutsideDatabase.h"
#include "common/text/PathNames.h"

#include <QFileInfo>

#include <algorithm>

namespace dbutility {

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

QString fieldTypeName(const QString &typeText, int type)
{
    if (typeText == QLatin1String(kAccess))
        return GetAdoFieldTypeName(adoTypeOfAccessColumn(type));
    return GetFieldType1(short(type));
}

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

QString stripdir(const QString &flnm)
{
    // The folder part keeps its closing separator; a bare name has none.
    if (!text::GetFileNameVariant(flnm))
        return QString();
    return flnm.left(flnm.size() - text::GetFileName(flnm).size());
}

QStringList sortedNames(QStringList names)
{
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

QString openFilter(const QString &typeText)
{
    if (typeText == QLatin1String(kAccess))
        return QStringLiteral("Access Database (*.mdb *.accdb)");
    if (outsidedb::formatOfType(typeText) == outsidedb::Format::Paradox)
        return QStringLiteral("Paradox Database (*.db)");
    return QStringLiteral("DBF Database (*.dbf)");
}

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

}  // namespace dbutility
