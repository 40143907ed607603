#pragma once

#include "Schema.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <memory>

class QSqlQuery;
struct sqlite3;

namespace platform {
class KeptFile;
}

namespace db {

// One open connection to a database file, closed when the last holder lets it go.
class Database {
public:
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens path, creating it with schema when the file is missing and adding the
    // tables it lacks. Null when the file cannot be opened for reading and writing
    // (not a database, locked, read-only): such a file is left exactly as it was, and
    // error holds what the engine said, where it said something. A file that another
    // program keeps busy is waited for a while.
    static std::shared_ptr<Database> open(const QString &path, const Schema &schema, QSqlError *error = nullptr);
    // Opens an existing database file for reading only: nothing is created, added or
    // written, and a missing file or one that is no database gives null, with the
    // reason in error. A file in a folder that takes no new file is read too.
    // The engine's own error, where it gave one, in engineError.
    static std::shared_ptr<Database> openReadOnly(const QString &path, QString *error = nullptr,
                                                  QSqlError *engineError = nullptr);

    QSqlDatabase sql() const { return QSqlDatabase::database(m_name, false); }

    // Moves what every open connection of this program wrote from the write-ahead log
    // into the database files and closes the connections, so that each file alone
    // holds everything: run as the program ends, on every way it ends.
    static void closeAll();
    QString path() const { return m_path; }
    QString lastError() const { return m_lastError; }
    // Opened by openReadOnly: every write fails.
    bool isReadOnly() const { return m_readOnly; }

private:
    Database(QString name, QString path);
    static std::shared_ptr<Database> openOnce(const QString &path, const Schema &schema, bool isNew, QSqlError &error);
    // Keeps the file and its shared index open beside the engine, so that no reader in the
    // program opens and closes them (which would drop the engine's locks).
    void keepFileOpen();
    void keepIndexOpen();
    QString m_name;
    QString m_path;
    QString m_lastError;
    bool m_readOnly = false;
    std::unique_ptr<platform::KeptFile> m_keptFile;
    std::unique_ptr<platform::KeptFile> m_keptIndex;
};

using DatabasePtr = std::shared_ptr<Database>;

// What stopped a statement or an open, as far as the user is told of it.
enum class Trouble {
    None,
    Busy,     // another program is writing to the file, past the wait for it
    Full,     // the disk is full
    Damaged,  // the engine finds the file damaged, or no database at all
    Other,
};
Trouble troubleOf(const QSqlError &error);

// What the user is told of a statement that failed on the database file at path: a
// busy or full database in the suite's words, naming the file ("The database <path>
// is busy: another program is writing to it. Try again in a moment."); any other
// failure in the engine's words.
QString errorText(const QSqlError &error, const QString &path);
// The same for the last error of a query, on the file that its connection has open.
QString errorText(const QSqlQuery &query);

// Why the database file cannot be used, in the user's words and after a message that
// names the file ("the file is read-only", "its folder cannot be read", "the file is
// damaged or is not a database"). Empty when nothing is found wrong with the file
// itself; then the open's own error tells why.
QString unusableReason(const QString &path);

// The user database vazazuzada.dll in the program folder. When it cannot be opened,
// the first attempt of the program says what is wrong and where. The windows of a
// program share one connection to it on each thread: the first open makes it, and it
// closes when the last holder lets it go.
QString userDatabasePath();
DatabasePtr openUserDatabase();
// The user database for a window that shows what it holds even where the file cannot be
// written: openUserDatabase's connection, or, where that is refused but the file can be
// read (the file or its folder read-only), a connection that only reads. Such a window
// refuses its writes with userDatabaseProblem() while the connection isReadOnly().
DatabasePtr openUserDatabaseOrReadOnly();
// What a window that cannot write says when the user database cannot be opened
// ("The user database <path> cannot be opened: its folder is read-only."); empty while
// it can be. Found out without writing to the file.
QString userDatabaseProblem();
// Why a window's writes through its connection to the user database are refused: empty
// where it writes; else what is wrong with the file (userDatabaseProblem's words), or
// that the connection only reads a file that can be written again now.
QString writeRefusal(const DatabasePtr &connection);
// The shared connections to the file at path are not handed out again: the next open
// opens the file anew (after a repair put a new file in its place).
void forgetSharedConnections(const QString &path);
// The reference database olvaneinfo.dll in the program folder, shared as the user
// database is.
QString referenceDatabasePath();
DatabasePtr openReferenceDatabase();

// Writes a whole copy of the database file at from, as the engine sees it (what its log
// holds included, no page caught half written), into the new file at to: how a file the
// program has open is copied. False with the reason in error where it could not be.
bool copyDatabaseFile(const QString &from, const QString &to, QString *error);

// Whether path is the log, index or journal beside a database file the program has open:
// those belong to the engine and are copied with the file, never on their own.
bool isLogOfOpenDatabase(const QString &path);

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
