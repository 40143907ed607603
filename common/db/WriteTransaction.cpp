#include "WriteTransaction.h"

#include <QSqlQuery>

namespace db {

WriteTransaction::WriteTransaction(const QSqlDatabase &db)
    : m_db(db)
{
    QSqlQuery q(m_db);
    m_open = m_db.isOpen() && q.exec(QStringLiteral("BEGIN IMMEDIATE"));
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
    if (q.exec(QStringLiteral("COMMIT"))) {
        m_open = false;
        return Written::done();
    }
    const Written failed = Written::failed(q.lastError(), fileOf(m_db));
    rollback();
    return failed;
}

void WriteTransaction::rollback()
{
    if (!m_open)
        return;
    m_open = false;
    QSqlQuery q(m_db);
    q.exec(QStringLiteral("ROLLBACK"));
}

Written inOneTransaction(const QSqlDatabase &db, const std::function<Written()> &steps)
{
    WriteTransaction transaction(db);
    if (!transaction.isOpen())
        return transaction.failure();
    Written written = steps();
    if (!written)
        return written;
    const Written committed = transaction.commit();
    if (!committed)
        return committed;
    return written;
}

}  // namespace db
