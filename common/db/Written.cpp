/*
 * Builds the results that writes return, pairing an engine error with the path of the file
 * concerned, and turns a failure into text for the user. The path is asked of SQLite through the
 * driver's handle.
 */
#include "Written.h"

#include "Database.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <algorithm>
#include <sqlite3.h>

namespace db {

namespace {

QString fileOfDriver(const QSqlDriver *driver)
{
    const QVariant handle = driver ? driver->handle() : QVariant();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        if (sqlite3 *h = *static_cast<sqlite3 *const *>(handle.data()))
            return QString::fromUtf8(sqlite3_db_filename(h, "main"));
    return QString();
}

}  // namespace

QString Written::message() const
{
    if (ok)
        return QString();
    if (!reason.isEmpty())
        return reason;
    // A caller's own reason has gone first; the fixed sentence covers an error without text.
    const QString text = errorText(error, path);
    return text.trimmed().isEmpty() ? QStringLiteral("The database could not be written.") : text;
}

Written Written::failed(const QSqlError &error, const QString &path)
{
    Written w;
    w.error = error;
    w.path = path;
    return w;
}

Written Written::failedQuery(const QSqlQuery &query)
{
    return failed(query.lastError(), fileOfDriver(query.driver()));
}

Written Written::of(const QSqlQuery &query, bool ran)
{
    if (!ran)
        return failedQuery(query);
    // Qt gives -1 when the count is unknown, which becomes 0.
    return done(std::max(0, query.numRowsAffected()));
}

QString fileOf(const QSqlDatabase &db)
{
    const QString file = fileOfDriver(db.driver());
    // SQLite has no file name for an in-memory database, so the connection's name stands in.
    return file.isEmpty() ? db.databaseName() : file;
}

}  // namespace db
