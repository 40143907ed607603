#pragma once

#include <QList>
#include <QSqlError>
#include <QString>

class QSqlDatabase;
class QSqlQuery;

namespace db {

// What a write to a database file came to: whether it was done, how many records it
// changed, and where it failed, why, in the user's words (db::errorText's: busy, disk
// full, read-only, or the engine's own).
struct Written {
    bool ok = false;
    int rows = 0;         // records changed, every run together
    QList<int> each;      // records changed by each run, where one statement ran several times
    QSqlError error;      // the engine's error where it failed
    QString path;         // the file it was written to
    QString reason;       // a failure the engine did not report (nothing changed that had to)

    explicit operator bool() const { return ok; }
    // What the user is told of a failure.
    QString message() const;

    static Written done(int rows = 0) { return Written{true, rows, {}, {}, {}, {}}; }
    static Written failed(const QSqlError &error, const QString &path);
    // The statement of query failed: its error, on the file its connection has open.
    static Written failedQuery(const QSqlQuery &query);
    // Nothing was written that had to be: a failure in the caller's words.
    static Written refused(const QString &reason) { return Written{false, 0, {}, {}, {}, reason}; }
    // The query ran: done, with the records it changed.
    static Written of(const QSqlQuery &query, bool ran);
};

// The file a connection has open, as its messages name it.
QString fileOf(const QSqlDatabase &db);

}  // namespace db
