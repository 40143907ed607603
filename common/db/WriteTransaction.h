#pragma once

#include "Written.h"

#include <QSqlDatabase>
#include <functional>

namespace db {

// One write transaction on a connection: begun at once for writing (BEGIN IMMEDIATE), so
// that a write that reads first waits its turn behind another program's write for the
// busy wait instead of failing the moment it writes; rolled back when it goes out of
// scope without a commit. A failed begin is never passed over: nothing is written then.
// Begun inside another on the same connection (the windows of a program share one), it
// is a part of that one: its commit keeps its writes for the outer one's commit, its
// rollback undoes its own writes alone.
class WriteTransaction {
public:
    explicit WriteTransaction(const QSqlDatabase &db);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction &) = delete;
    WriteTransaction &operator=(const WriteTransaction &) = delete;

    // Whether it began; where it did not, failure() says why.
    bool isOpen() const { return m_open; }
    const Written &failure() const { return m_failure; }
    // Makes everything written in it stay; the failure (and everything undone) otherwise.
    Written commit();
    // Undoes everything written in it.
    void rollback();

private:
    QSqlDatabase m_db;
    bool m_open = false;
    QString m_savepoint;  // the name of the part, inside another transaction
    Written m_failure;
};

// Runs the steps in one write transaction: all of them or none. Gives the first failure
// (of the begin, a step or the commit), or done with the records the steps changed.
Written inOneTransaction(const QSqlDatabase &db, const std::function<Written()> &steps);

}  // namespace db
