/*
 * Checks a SQLite file with integrity_check and, unless the answer is the single row "ok", copies
 * its tables, readable rows and other schema objects into a file beside it, then swaps the two by
 * renaming. The copying runs on one connection with the new file attached as "fresh", inside one
 * transaction. A second connection checks the result before the old file is touched. Each
 * connection lives in its own block, so that its handle is closed before the renames begin.
 * Failures come back in the errors of the RepairResult.
 */
#include "Repair.h"

#include "Database.h"
#include "platform/KeptFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <sqlite3.h>

namespace db {

namespace {

// One raw SQLite handle for the length of a scope. exec() and column() report only that they
// failed; the reason stays on the handle, so error() must be read before another statement runs.
class Connection {
public:
    // The file must exist already; CREATE serves the fresh file that ATTACH makes.
    // As with every connection of the program, the file is kept open beside it, so that
    // no reader opens and closes it meanwhile.
    explicit Connection(const QString &path)
        : m_kept(path)
    {
        m_rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                               nullptr);
        if (m_rc == SQLITE_OK) {
            // A lock held by another connection is waited for up to five seconds before a
            // statement fails as busy.
            sqlite3_busy_timeout(m_db, 5000);
            registerFunctions(m_db);
        }
    }
    // A failed open can still leave a handle that needs closing; closing a null one does nothing.
    ~Connection() { sqlite3_close_v2(m_db); }

    bool isOpen() const { return m_rc == SQLITE_OK; }
    sqlite3 *handle() const { return m_db; }
    RepairError error() const
    {
        // The mask keeps the primary code of an extended one: 522, a short read, becomes 10,
        // SQLITE_IOERR. Without a handle only the code from the open is left to report.
        return {m_db ? sqlite3_extended_errcode(m_db) & 0xff : m_rc,
                QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(m_rc))};
    }

    bool exec(const QString &sql) { return sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK; }

    // The first column of every row; nothing when the statement failed.
    std::optional<QStringList> column(const QString &sql)
    {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            return std::nullopt;
        QStringList rows;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            rows << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        // The loop ends on an error as well as at the end of the rows; a list cut short by an
        // error is discarded, so that callers never take it for the whole.
        if (rc != SQLITE_DONE)
            return std::nullopt;
        return rows;
    }

private:
    // Declared before the handle and so released after the destructor has closed it: the file
    // stays kept for as long as SQLite has it open.
    platform::KeptFile m_kept;
    sqlite3 *m_db = nullptr;
    int m_rc = SQLITE_OK;
};

// An SQL identifier, with inner quotes doubled: a"b becomes "a""b".
QString quoted(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// An SQL string literal, with apostrophes doubled: it's becomes 'it''s'.
QString literal(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// Copies what can be read of one table; rows after an unreadable page are lost.
void salvageRows(Connection &c, const QString &table)
{
    // The quick way first. When this single statement fails its own inserts are undone, so the
    // copy row by row below starts from an empty table.
    if (c.exec(QStringLiteral("INSERT INTO fresh.%1 SELECT * FROM main.%1").arg(quoted(table))))
        return;
    sqlite3_stmt *read = nullptr;
    if (sqlite3_prepare_v2(c.handle(), QStringLiteral("SELECT * FROM main.%1").arg(quoted(table)).toUtf8().constData(), -1,
                           &read, nullptr) != SQLITE_OK)
        return;
    const int columns = sqlite3_column_count(read);
    QStringList marks;
    for (int i = 0; i < columns; ++i)
        marks << QStringLiteral("?");
    sqlite3_stmt *write = nullptr;
    // OR IGNORE passes over a row that breaks a uniqueness or NOT NULL rule of the new table, so
    // one bad row does not cost those after it.
    sqlite3_prepare_v2(c.handle(),
                       QStringLiteral("INSERT OR IGNORE INTO fresh.%1 VALUES (%2)").arg(quoted(table), marks.join(QLatin1Char(','))).toUtf8().constData(),
                       -1, &write, nullptr);
    while (write && sqlite3_step(read) == SQLITE_ROW) {
        // Parameters count from 1 and result columns from 0. Binding the value itself keeps its
        // type, with blobs and Nulls intact.
        for (int i = 0; i < columns; ++i)
            sqlite3_bind_value(write, i + 1, sqlite3_column_value(read, i));
        sqlite3_step(write);
        sqlite3_reset(write);
    }
    sqlite3_finalize(write);
    sqlite3_finalize(read);
}

// The base itself if it is unused, otherwise base-2, base-3 and so on, so an earlier damaged copy
// is not overwritten.
QString freeName(const QString &base)
{
    QString name = base;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = base + QLatin1Char('-') + QString::number(n);
    return name;
}

}  // namespace

RepairResult repairDatabaseFile(const QString &path)
{
    RepairResult result;
    // The connection opens with CREATE, so without this check a wrong path would produce a new
    // empty database.
    if (!QFileInfo(path).isFile()) {
        result.errors << RepairError{SQLITE_CANTOPEN, QStringLiteral("Could not find file '%1'.").arg(path)};
        return result;
    }
    const QString fresh = path + QStringLiteral(".repairing");
    {
        Connection c(path);
        if (!c.isOpen()) {
            result.errors << c.error();
            return result;
        }
        // A check that could not run at all counts as damage too, and the rebuild is tried.
        const auto check = c.column(QStringLiteral("PRAGMA integrity_check"));
        if (check && check->size() == 1 && check->first() == QLatin1String("ok")) {
            result.ok = true;
            return result;
        }
        // The schema must be readable for anything to be saved.
        const auto tables = c.column(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite*' ORDER BY rowid"));
        // Same filter and order as the query for the names, because the two lists are paired by
        // position below.
        const auto tableSql = c.column(QStringLiteral(
            "SELECT sql FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite*' ORDER BY rowid"));
        if (!tables || !tableSql || tables->size() != tableSql->size()) {
            result.errors << c.error();
            return result;
        }
        // Indexes that SQLite makes itself for UNIQUE and PRIMARY KEY have no SQL and return with
        // their tables. A failure here is not fatal: the tables are still rebuilt.
        const auto otherSql = c.column(QStringLiteral(
            "SELECT sql FROM sqlite_master WHERE type IN ('index','view','trigger') AND sql IS NOT NULL ORDER BY rowid"));
        // ATTACH would open a file left by an interrupted repair, and its tables would collide
        // with the new ones.
        QFile::remove(fresh);
        if (!c.exec(QStringLiteral("ATTACH DATABASE %1 AS fresh").arg(literal(fresh)))) {
            result.errors << c.error();
            return result;
        }
        bool built = c.exec(QStringLiteral("BEGIN"));
        for (int i = 0; built && i < tables->size(); ++i) {
            QString create = tableSql->at(i);
            // Sends the table to the attached file: CREATE TABLE "a" (...) becomes CREATE TABLE
            // fresh."a" (...).
            create.replace(QRegularExpression(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+"),
                                              QRegularExpression::CaseInsensitiveOption),
                           QStringLiteral("CREATE TABLE fresh."));
            built = c.exec(create);
            if (built)
                salvageRows(c, tables->at(i));
        }
        if (built) {
            // Indexes, views and triggers follow the data; one that no longer fits is dropped.
            for (QString sql : otherSql.value_or(QStringList())) {
                // CREATE UNIQUE INDEX i ON t(x) becomes CREATE UNIQUE INDEX fresh.i ON t(x). As
                // triggers are made only now, they did not fire for the copied rows.
                sql.replace(QRegularExpression(QStringLiteral("^\\s*CREATE\\s+(UNIQUE\\s+)?(INDEX|VIEW|TRIGGER)\\s+(IF NOT EXISTS\\s+)?"),
                                               QRegularExpression::CaseInsensitiveOption),
                            QStringLiteral("CREATE \\1\\2 fresh."));
                c.exec(sql);
            }
        }
        if (!built) {
            // The error is read before ROLLBACK can replace it, and ROLLBACK precedes DETACH,
            // which SQLite refuses inside a transaction.
            result.errors << c.error();
            c.exec(QStringLiteral("ROLLBACK"));
            c.exec(QStringLiteral("DETACH DATABASE fresh"));
            QFile::remove(fresh);
            return result;
        }
        c.exec(QStringLiteral("COMMIT"));
        c.exec(QStringLiteral("DETACH DATABASE fresh"));
    }
    {
        Connection check(fresh);
        const auto ok = check.column(QStringLiteral("PRAGMA integrity_check"));
        if (!ok || ok->value(0) != QLatin1String("ok")) {
            result.errors << check.error();
            QFile::remove(fresh);
            return result;
        }
    }
    result.keptOriginal = freeName(path + QStringLiteral(".damaged"));
    if (!QFile::rename(path, result.keptOriginal)) {
        result.errors << RepairError{SQLITE_CANTOPEN, QStringLiteral("The damaged file could not be set aside.")};
        QFile::remove(fresh);
        result.keptOriginal.clear();
        return result;
    }
    // The log and its index belong to the damaged file. Left under the old name, they would be
    // taken for those of the rebuilt one.
    for (const char *suffix : {"-wal", "-shm"})
        if (QFileInfo::exists(path + QLatin1String(suffix)))
            QFile::rename(path + QLatin1String(suffix), result.keptOriginal + QLatin1String(suffix));
    if (!QFile::rename(fresh, path)) {
        QFile::rename(result.keptOriginal, path);  // put the old file back rather than leave none
        result.errors << RepairError{SQLITE_CANTOPEN, QStringLiteral("The repaired file could not take the old one's place.")};
        result.keptOriginal.clear();
        return result;
    }
    // The program's next open reads the new file, not the one set aside.
    forgetSharedConnections(path);
    result.ok = true;
    result.rebuilt = true;
    return result;
}

}  // namespace db
