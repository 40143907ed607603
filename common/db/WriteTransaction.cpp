/*
 * Opens a write transaction in the constructor, or a savepoint where the connection is already in
 * one, and ends it by commit() or else by the destructor's rollback. An empty m_savepoint marks
 * the outermost case and picks the SQL throughout.
 */
#include "WriteTransaction.h"

#include <QAtomicInt>
#include <QSqlDriver>
#include <QSqlQuery>
#include <sqlite3.h>

namespace db {

namespace {

// Whether a transaction is open on the connection already.
bool inTransaction(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    // The variant holds the pointer to the connection, hence the double indirection. SQLite turns
    // autocommit off while a transaction is open.
    sqlite3 *h = *static_cast<sqlite3 *const *>(handle.data());
    return h && !sqlite3_get_autocommit(h);
}

// Numbers the savepoints across all connections, so nested parts get different names.
QAtomicInt savepointCounter;

}  // namespace

WriteTransaction::WriteTransaction(const QSqlDatabase &db)
    : m_db(db)
{
    if (m_db.isOpen() && inTransaction(m_db))
        m_savepoint = QStringLiteral("part%1").arg(savepointCounter.fetchAndAddRelaxed(1));
    QSqlQuery q(m_db);
    m_open = m_db.isOpen()
             && q.exec(m_savepoint.isEmpty() ? QStringLiteral("BEGIN IMMEDIATE")
                                             : QStringLiteral("SAVEPOINT ") + m_savepoint);
    if (!m_open)
        m_failure = Written::failed(m_db.isOpen() ? q.lastError() : m_db.lastError(), fileOf(m_db));
}

WriteTransaction::~WriteTransaction()
{
    rollback();
}

Written WriteTransaction::commit()
{
    if (!m_open)
        return m_failure;
    QSqlQuery q(m_db);
    if (q.exec(m_savepoint.isEmpty() ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + m_savepoint)) {
        m_open = false;
        return Written::done();
    }
    const Written failed = Written::failed(q.lastError(), fileOf(m_db));
    // A failed COMMIT, on a busy file for instance, can leave the transaction open.
    rollback();
    return failed;
}

void WriteTransaction::rollback()
{
    if (!m_open)
        return;
    m_open = false;
    QSqlQuery q(m_db);
    if (m_savepoint.isEmpty()) {
        q.exec(QStringLiteral("ROLLBACK"));
    } else {
        q.exec(QStringLiteral("ROLLBACK TO ") + m_savepoint);
        // ROLLBACK TO undoes the writes but keeps the savepoint; RELEASE removes it.
        q.exec(QStringLiteral("RELEASE ") + m_savepoint);
    }
}

Written inOneTransaction(const QSqlDatabase &db, const std::function<Written()> &steps)
{
    WriteTransaction transaction(db);
    if (!transaction.isOpen())
        return transaction.failure();
    Written written = steps();
    // The destructor rolls back on this return.
    if (!written)
        return written;
    const Written committed = transaction.commit();
    if (!committed)
        return committed;
    // The steps' result carries the record counts, which commit() does not know.
    return written;
}

}  // namespace db
