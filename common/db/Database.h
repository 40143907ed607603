#pragma once

#include "Schema.h"

#include <QSqlDatabase>
#include <QString>
#include <memory>

struct sqlite3;

namespace db {

// One open connection to a database file, closed when the last holder lets it go.
class Database {
public:
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens path, creating it with schema when the file is missing and adding the
    // tables it lacks. Null when the file cannot be opened for reading and writing
    // (not a database, locked, read-only): such a file is left exactly as it was.
    static std::shared_ptr<Database> open(const QString &path, const Schema &schema);
    // Opens an existing database file for reading only: nothing is created, added or
    // written, and a missing file or one that is no database gives null, with the
    // reason in error.
    static std::shared_ptr<Database> openReadOnly(const QString &path, QString *error = nullptr);

    QSqlDatabase sql() const { return QSqlDatabase::database(m_name, false); }

    // Moves what every open connection of this program wrote from the write-ahead log
    // into the database files and closes the connections, so that each file alone
    // holds everything: run as the program ends, on every way it ends.
    static void closeAll();
    QString path() const { return m_path; }
    QString lastError() const { return m_lastError; }

private:
    Database(QString name, QString path);
    QString m_name;
    QString m_path;
    QString m_lastError;
};

using DatabasePtr = std::shared_ptr<Database>;

// Why the database file cannot be used, in the user's words and after a message that
// names the file ("the file is read-only", "its folder cannot be read", "the file is
// damaged or is not a database"). Empty when nothing is found wrong.
QString unusableReason(const QString &path);

// The user database vazazuzada.dll in the program folder. When it cannot be opened,
// the first attempt of the program says what is wrong and where.
QString userDatabasePath();
DatabasePtr openUserDatabase();
// What a window that cannot write says when the user database cannot be opened
// ("The user database <path> cannot be opened: its folder is read-only."); empty while
// it can be.
QString userDatabaseProblem();
// The reference database olvaneinfo.dll in the program folder.
QString referenceDatabasePath();
DatabasePtr openReferenceDatabase();

// Registers the case-insensitive collation and the functions that the stored SQL
// uses (len, mid, month, year, day, and LIKE with * ? # [list]).
bool registerFunctions(const QSqlDatabase &db);
bool registerFunctions(sqlite3 *handle);

// Jet's LIKE: * any run, ? one character, # one digit, [abc] [a-z] [!abc] one of a set;
// letters compared without regard to case.
bool jetLike(const QString &pattern, const QString &text);
// A LIKE pattern that matches the text itself: Jet's wildcards in it (* ? # [) stand
// for themselves, so that what a user typed is taken as typed.
QString likeLiteral(const QString &text);

// Jet stored True as -1; any non-zero number reads as true.
bool asBool(const QVariant &v);

}  // namespace db
