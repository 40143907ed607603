/*
 * Runs single statements on a database connection and gives back the first row or a Written that
 * tells how the statement went. firstRow and execute go through Qt's query by way of run;
 * executeEach goes to SQLite directly, to prepare a statement once and run it for many rows of
 * values.
 */
#include "Recordset.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <sqlite3.h>

namespace db {

static bool run(QSqlQuery &q, const QString &sql, const QVariantList &values)
{
    if (!q.prepare(sql))
        return false;
    for (const QVariant &v : values)
        q.addBindValue(v);
    return q.exec();
}

// Empty both when the statement fails and when it finds no row; the caller cannot tell which.
std::optional<QSqlRecord> firstRow(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery q(db);
    if (!run(q, sql, values) || !q.next())
        return std::nullopt;
    return q.record();
}

QString fieldText(const QSqlRecord &record, const QString &name)
{
    const QVariant v = record.value(name);
    return v.isNull() ? QString() : v.toString();
}

Written execute(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery q(db);
    const bool ran = run(q, sql, values);
    return Written::of(q, ran);
}

namespace {

// Places count from 1. Null is tested before the type, since a null of type Int would otherwise be
// stored as 0. Types without a case of their own are stored as their text.
bool bind(sqlite3_stmt *statement, int at, const QVariant &v)
{
    if (v.isNull())
        return sqlite3_bind_null(statement, at) == SQLITE_OK;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Bool: return sqlite3_bind_int64(statement, at, v.toLongLong()) == SQLITE_OK;
    case QMetaType::Double: return sqlite3_bind_double(statement, at, v.toDouble()) == SQLITE_OK;
    case QMetaType::QByteArray: {
        const QByteArray bytes = v.toByteArray();
        return sqlite3_bind_blob(statement, at, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    default: {
        const QString text = v.toString();
        // The length is in bytes, 6 for "abc". SQLITE_TRANSIENT makes the engine copy the text,
        // which is gone when this function returns.
        return sqlite3_bind_text16(statement, at, text.utf16(), int(text.size() * sizeof(char16_t)), SQLITE_TRANSIENT)
            == SQLITE_OK;
    }
    }
}

}  // namespace

// Opens no transaction: rows run before a failing one stay written unless the caller began one to
// roll back.
Written executeEach(const QSqlDatabase &db, const QString &sql, const QList<QVariantList> &rows)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // The handle is used as a raw pointer below, so its type name must show that the driver is
    // SQLite's.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return Written::failed(QSqlError(QStringLiteral("No database"), QString(), QSqlError::ConnectionError), QString());
    sqlite3 *h = *static_cast<sqlite3 *const *>(handle.data());
    const QString file = fileOf(db);
    const auto engineFailure = [h, &file] {
        return Written::failed(QSqlError(QString(), QString::fromUtf8(sqlite3_errmsg(h)), QSqlError::StatementError,
                                         QString::number(sqlite3_extended_errcode(h))),
                               file);
    };
    sqlite3_stmt *statement = nullptr;
    if (!h || sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
        return h ? engineFailure() : Written::failed(QSqlError(), file);
    Written written = Written::done();
    written.each.reserve(rows.size());
    const int places = sqlite3_bind_parameter_count(statement);
    for (const QVariantList &row : rows) {
        // A row without a value for each place is a fault of the caller's, never run.
        if (row.size() != places) {
            written = Written::failed(QSqlError(QStringLiteral("A value is missing for the statement."), QString(),
                                                QSqlError::StatementError),
                                      file);
            break;
        }
        bool bound = true;
        for (int i = 0; bound && i < row.size(); ++i)
            bound = bind(statement, i + 1, row[i]);
        // A statement that returns a row gives SQLITE_ROW and so counts as failed.
        if (!bound || sqlite3_step(statement) != SQLITE_DONE) {
            written = engineFailure();
            break;
        }
        // Read before another statement changes it. Rows that change 1, 0 and 2 records put 1, 0,
        // 2 into each and add 3 to rows.
        const int changed = sqlite3_changes(h);
        written.each << changed;
        written.rows += changed;
        // Without the reset the engine refuses the next row's values. Old values survive it, but
        // each place is bound again.
        sqlite3_reset(statement);
    }
    // Failures leave the loop by break, not return, so that the statement is released here on
    // every path.
    sqlite3_finalize(statement);
    return written;
}

}  // namespace db
