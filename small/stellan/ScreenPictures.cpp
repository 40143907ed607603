/*
 * Finds the picture list's database file and reads the picture locations out of it.
 * screenDatabasePath picks the file, and screenPictures opens the path it is given read-only and
 * passes the connection to rowsOf, which runs the query. A missing file, table or column gives an
 * empty list and no error.
 */
#include "ScreenPictures.h"

#include "common/db/Database.h"
#include "platform/Services.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace small {

namespace {

constexpr char kDatabaseName[] = "OlvaneScreen.mdb";

QStringList rowsOf(const QSqlDatabase &db)
{
    QStringList rows;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("select * from ov_screensaver")))
        return rows;
    const int field = q.record().indexOf(QStringLiteral("locationmain"));
    if (field < 0)
        return rows;
    const auto &paths = platform::services().paths();
    // Matches "C:\a.bmp" and "\a.bmp", which go through nativePath; "pics\a.bmp" has no leading
    // backslash, so it is passed on unchanged.
    static const QRegularExpression windowsPath(QStringLiteral(R"(^([A-Za-z]:)?\\)"));
    while (q.next()) {
        const QString location = q.value(field).toString();
        rows << (windowsPath.match(location).hasMatch() ? paths.nativePath(location) : location);
    }
    return rows;
}

}  // namespace

QString screenDatabasePath()
{
    const auto &paths = platform::services().paths();
    const QString own = paths.inProgramFolder(QLatin1String(kDatabaseName));
    if (QFileInfo::exists(own))
        return own;
    // The found path is tested again below, so that an unsuccessful search falls back to the
    // program folder's path.
    const QString moved =
        platform::findIgnoringCase(paths.windowsFolder(), QStringLiteral("System/") + QLatin1String(kDatabaseName));
    return QFileInfo::exists(moved) ? moved : own;
}

QStringList screenPictures(const QString &path)
{
    // The list is only read: nothing is made, neither a missing file nor its table.
    if (!QFileInfo(path).isFile())
        return {};
    const db::DatabasePtr database = db::Database::openReadOnly(path);
    return database ? rowsOf(database->sql()) : QStringList();
}

}  // namespace small
