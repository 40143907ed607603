/*
 * Holds the component's shared state and opens the database behind it. OpenAdoConnection turns a
 * caller's path into a file, installs the connection in ContactConnection and reads the date
 * setting through it; contactRow then queries that same connection, so it yields nothing until an
 * open has succeeded. The date helpers take the day-first choice as an argument instead of reading
 * the shared flag.
 */
#include "basVivaz.h"

#include "common/db/Recordset.h"
#include "platform/Services.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

namespace components::vivaz {

QString ContactDataPath;
db::DatabasePtr ContactConnection;
qint32 CurVivazId = 0;
QString CurPersonName;
QString CurCompany;
QString CurMobile;
QString CurAddress1;
QString CurAddress2;
QString CurPhone1;
QString CurPhone2;
QString CurPhone3;
QString CurCity;
QString CurState;
QString CurPin;
QString CurCountry;
QString CurPhotoPath;
bool NationalDateFormat = false;

namespace {

// The file that a caller's path names: callers write the database's name in more than
// one letter case.
QString databaseFile(const QString &path)
{
    const QString native = platform::services().paths().nativePath(path);
    // An exact match wins; only when there is none is the folder searched for the name in another
    // letter case.
    if (native.isEmpty() || QFileInfo(native).isFile())
        return native;
    const QFileInfo given(native);
    return platform::findIgnoringCase(given.absolutePath(), given.fileName());
}

}  // namespace

db::DatabasePtr openContactDatabase(const QString &path)
{
    const QString file = databaseFile(path);
    // Checked before opening, so that a wrong path gives null instead of a new, empty database.
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return nullptr;
    // The program's own user database is the connection its windows share, one that only
    // reads where the file cannot be written; a second of its own would be a second
    // holder of the file's locks.
    const QString canonical = QFileInfo(file).canonicalFilePath();
    // Canonical paths make two spellings or a symbolic link compare equal. A missing user database
    // has an empty canonical path, which cannot equal that of the existing file.
    if (canonical == QFileInfo(db::userDatabasePath()).canonicalFilePath())
        return db::openUserDatabaseOrReadOnly();
    return db::Database::open(file, db::Schema{});
}

bool OpenAdoConnection(const QString &path, QString *error)
{
    db::DatabasePtr connection = openContactDatabase(path);
    if (!connection) {
        if (error)
            *error = path.trimmed().isEmpty()
                         ? QStringLiteral("No contact database was given.")
                         : QStringLiteral("The contact database \"%1\" could not be opened.").arg(path);
        return false;
    }
    // Reached only after a successful open, so a failed one leaves the earlier connection in use.
    // It must come before contactRow, which reads through it; without a setup row the date flag
    // keeps its value.
    ContactConnection = std::move(connection);
    if (const auto setup = contactRow(QStringLiteral(R"(SELECT "national" FROM ov_setup)")))
        NationalDateFormat = db::asBool(setup->value(0));
    return true;
}

QString GetSpecialFolder(int csidl)
{
    const platform::Paths::SpecialFolder folder = platform::services().paths().specialFolder(csidl);
    return folder.kind == platform::Paths::SpecialFolder::Real ? folder.path : QString();
}

QString listDateFormat(bool national)
{
    return national ? QStringLiteral("dd MMM-yyyy") : QStringLiteral("MMM dd-yyyy");
}

QString formatListDate(const QVariant &value, bool national)
{
    if (value.isNull())
        return QString();
    QDate date;
    if (value.typeId() == QMetaType::QDate)
        date = value.toDate();
    else if (value.typeId() == QMetaType::QDateTime)
        date = value.toDateTime().date();
    else
        date = QDate::fromString(value.toString().trimmed().left(10), Qt::ISODate);
    return date.isValid() ? QLocale().toString(date, listDateFormat(national)) : value.toString();
}

std::optional<QSqlRecord> contactRow(const QString &sql, const QVariantList &values)
{
    if (!ContactConnection)
        return std::nullopt;
    return db::firstRow(ContactConnection->sql(), sql, values);
}

}  // namespace components::vivaz
