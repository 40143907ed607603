#include "Database.h"

#include "common/text/NumberFormat.h"
#include "Written.h"

#include "platform/KeptFiles.h"
#include "platform/Services.h"

#include <QAtomicInt>
#include <QMap>
#include <QMutex>
#include <algorithm>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUrl>
#include <sqlite3.h>

namespace db {

namespace {

QString text(sqlite3_value *v)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

void resultText(sqlite3_context *ctx, const QString &s)
{
    const QByteArray u = s.toUtf8();
    sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

int collateNoCase(void *, int n1, const void *s1, int n2, const void *s2)
{
    const QString a = QString::fromUtf8(static_cast<const char *>(s1), n1);
    const QString b = QString::fromUtf8(static_cast<const char *>(s2), n2);
    return a.compare(b, Qt::CaseInsensitive);
}

bool anyNull(int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    return false;
}

void fnLen(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, int(text(argv[0]).size()));
}

void fnMid(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const QString s = text(argv[0]);
    const int start = sqlite3_value_int(argv[1]);
    if (start < 1)
        return sqlite3_result_error(ctx, "Invalid procedure call or argument", -1);
    const int length = argc > 2 ? sqlite3_value_int(argv[2]) : -1;
    resultText(ctx, s.mid(start - 1, length < 0 ? -1 : length));
}

QDate dateOf(sqlite3_value *v)
{
    const QString s = text(v).trimmed();
    return QDate::fromString(s.left(10), Qt::ISODate);
}

template <int (QDate::*Part)() const>
void fnDatePart(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const QDate d = dateOf(argv[0]);
    if (!d.isValid())
        return sqlite3_result_error(ctx, "Type mismatch", -1);
    sqlite3_result_int(ctx, (d.*Part)());
}

void fnLike(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    // SQLite passes LIKE's operands as (pattern, text).
    sqlite3_result_int(ctx, jetLike(text(argv[0]), text(argv[1])) ? 1 : 0);
}

bool matchSet(const QString &pattern, int &pi, QChar c)
{
    // pattern[pi] is '['; on return pi stands on the closing ']'.
    int i = pi + 1;
    bool negate = false;
    if (i < pattern.size() && pattern[i] == QLatin1Char('!')) {
        negate = true;
        ++i;
    }
    bool found = false;
    const QChar lc = c.toCaseFolded();
    for (; i < pattern.size() && pattern[i] != QLatin1Char(']'); ++i) {
        QChar from = pattern[i].toCaseFolded();
        if (i + 2 < pattern.size() && pattern[i + 1] == QLatin1Char('-') && pattern[i + 2] != QLatin1Char(']')) {
            const QChar to = pattern[i + 2].toCaseFolded();
            if (lc >= from && lc <= to)
                found = true;
            i += 2;
        } else if (lc == from) {
            found = true;
        }
    }
    pi = i;
    return found != negate;
}

bool likeAt(const QString &p, int pi, const QString &t, int ti)
{
    while (pi < p.size()) {
        const QChar pc = p[pi];
        if (pc == QLatin1Char('*')) {
            while (pi < p.size() && p[pi] == QLatin1Char('*'))
                ++pi;
            if (pi == p.size())
                return true;
            for (int k = ti; k <= t.size(); ++k)
                if (likeAt(p, pi, t, k))
                    return true;
            return false;
        }
        if (ti >= t.size())
            return false;
        const QChar tc = t[ti];
        if (pc == QLatin1Char('?')) {
            // any one character
        } else if (pc == QLatin1Char('#')) {
            if (!tc.isDigit())
                return false;
        } else if (pc == QLatin1Char('[') && p.indexOf(QLatin1Char(']'), pi + 1) > pi) {
            if (!matchSet(p, pi, tc))
                return false;
        } else if (pc.toCaseFolded() != tc.toCaseFolded()) {
            return false;
        }
        ++pi;
        ++ti;
    }
    return ti == t.size();
}

QAtomicInt connectionCounter;

// Whether the folder of file takes new files, where the engine keeps its log. A folder
// marked read-only counts as such even where the user could write it anyway (root).
bool folderTakesNewFiles(const QFileInfo &file)
{
    const QFileInfo folder(file.absolutePath());
    return folder.isWritable() && (folder.permissions() & QFileDevice::WriteOwner);
}

// How long a statement waits for another program that is writing to the file.
constexpr int kBusyTimeoutMs = 5000;

// The connections open in this program, for closeAll. Never destroyed: a connection
// held by a static object is destroyed after any function's statics.
QMutex &openMutex()
{
    static auto *mutex = new QMutex;
    return *mutex;
}

QList<Database *> &openDatabases()
{
    static auto *list = new QList<Database *>;
    return *list;
}

}  // namespace

bool jetLike(const QString &pattern, const QString &text)
{
    return likeAt(pattern, 0, text, 0);
}

QString likeLiteral(const QString &text)
{
    QString pattern;
    pattern.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[')
            pattern += QLatin1Char('[') + c + QLatin1Char(']');
        else
            pattern += c;
    }
    return pattern;
}

bool asBool(const QVariant &v)
{
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        const std::optional<double> d = text::storedNumber(s);
        return d && *d != 0;
    }
    return v.toDouble() != 0;
}

bool registerFunctions(const QSqlDatabase &database)
{
    const QVariant handle = database.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    return registerFunctions(*static_cast<sqlite3 *const *>(handle.data()));
}

bool registerFunctions(sqlite3 *h)
{
    if (!h)
        return false;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    bool ok = sqlite3_create_collation_v2(h, "UNOCASE", SQLITE_UTF8, nullptr, collateNoCase, nullptr) == SQLITE_OK;
    struct Fn {
        const char *name;
        int args;
        void (*f)(sqlite3_context *, int, sqlite3_value **);
    };
    const Fn fns[] = {
        {"len", 1, fnLen},
        {"mid", 2, fnMid},
        {"mid", 3, fnMid},
        {"month", 1, fnDatePart<&QDate::month>},
        {"year", 1, fnDatePart<&QDate::year>},
        {"day", 1, fnDatePart<&QDate::day>},
        {"like", 2, fnLike},
    };
    for (const Fn &fn : fns)
        ok = sqlite3_create_function_v2(h, fn.name, fn.args, flags, nullptr, fn.f, nullptr, nullptr, nullptr) == SQLITE_OK
             && ok;
    return ok;
}

Database::Database(QString name, QString path)
    : m_name(std::move(name))
    , m_path(std::move(path))
{
    // Registered once, by the first connection: the program's end then closes them all.
    static const bool closedAtEnd = [] {
        platform::atProgramEnd(&Database::closeAll);
        return true;
    }();
    Q_UNUSED(closedAtEnd);
    QMutexLocker lock(&openMutex());
    openDatabases().append(this);
}

void Database::closeAll()
{
    if (!QCoreApplication::instance())
        return;
    QMutexLocker lock(&openMutex());
    // Per file: the other connections close first, finishing the statements this
    // program still holds open, so that the last one can move the whole log over;
    // its close then removes the log unless another program has the file open.
    QMap<QString, QList<QSqlDatabase>> byFile;
    for (Database *d : std::as_const(openDatabases())) {
        QSqlDatabase db = d->sql();
        if (db.isOpen())
            byFile[d->m_path].append(db);
    }
    for (QList<QSqlDatabase> &connections : byFile) {
        QSqlDatabase last = connections.takeLast();
        for (QSqlDatabase &db : connections)
            db.close();
        {
            QSqlQuery q(last);
            q.exec(QStringLiteral("PRAGMA busy_timeout=500"));
            q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        }
        last.close();
    }
}

// Taken before the engine's first lock where the file exists, and again once the engine
// has made a new one.
void Database::keepFileOpen()
{
    if (!m_keptFile || !m_keptFile->isKept())
        m_keptFile = std::make_unique<platform::KeptFile>(m_path);
}

// The shared index of a file in WAL mode carries the locks that tell other programs this
// one still reads the log.
void Database::keepIndexOpen()
{
    m_keptIndex = std::make_unique<platform::KeptFile>(m_path + QStringLiteral("-shm"));
}

Database::~Database()
{
    {
        QMutexLocker lock(&openMutex());
        openDatabases().removeOne(this);
    }
    // A connection still held when the program ends goes with the process; the
    // connection registry may already be gone then, and so are its kept files.
    if (!QCoreApplication::instance()) {
        (void)m_keptFile.release();
        (void)m_keptIndex.release();
        return;
    }
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

// The name of a column definition, without its quotes.
static QString definedColumn(const QString &definition)
{
    const QString first = definition.trimmed().section(QLatin1Char(' '), 0, 0);
    return first.startsWith(QLatin1Char('"')) ? first.mid(1, first.size() - 2) : first;
}

static bool addMissingColumns(QSqlQuery &q, const QString &table, const QStringList &definitions)
{
    if (definitions.isEmpty())
        return true;
    QStringList present;
    if (!q.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table)))
        return false;
    while (q.next())
        present << q.value(1).toString().toLower();
    for (const QString &definition : definitions) {
        if (present.contains(definedColumn(definition).toLower()))
            continue;
        if (!q.exec(QStringLiteral("ALTER TABLE \"%1\" ADD COLUMN %2").arg(table, definition)))
            return false;
    }
    return true;
}

// A mark of everything the schema declares, kept in the file's user version: a file
// that carries it and has every table needs no columns added and no reference rows.
// Every program computes it at each start, so it is a plain FNV-1a over the text.
static int schemaMark(const Schema &schema)
{
    quint64 hash = 14695981039346656037ULL;
    const auto add = [&hash](QStringView text) {
        for (const QChar c : text)
            hash = (hash ^ c.unicode()) * 1099511628211ULL;
        hash = (hash ^ 0xffff) * 1099511628211ULL;  // ends the part, so that parts cannot run together
    };
    for (const Table &t : schema) {
        add(t.name);
        add(t.columns);
        for (const QString &part : t.addedColumns)
            add(part);
        for (const QString &part : t.rows)
            add(part);
        add(t.reference ? u"r" : u"-");
    }
    return int((hash ^ (hash >> 32)) & 0x7fffffff) | 1;
}

// Which of the schema's tables the file holds, and whether it carries the schema's mark.
static bool readSchema(QSqlQuery &q, int mark, QSet<QString> &existing, bool &marked)
{
    existing.clear();
    if (!q.exec(QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type='table'")))
        return false;
    while (q.next())
        existing.insert(q.value(0).toString());
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next())
        return false;
    marked = q.value(0).toInt() == mark;
    q.finish();
    return true;
}

// Adds what the file lacks of the schema; the error that stopped it, or none. Programs
// of the suite that start together on a new or older file do this at the same moment:
// each takes the write lock before it looks at what the file holds, so the one that
// comes second finds the file set up and leaves it be.
static QSqlError createMissingTables(QSqlDatabase &db, const Schema &schema)
{
    QSqlQuery q(db);
    const int mark = schemaMark(schema);
    QSet<QString> existing;
    bool marked = false;
    const auto complete = [&] {
        return marked && std::all_of(schema.begin(), schema.end(),
                                     [&](const Table &t) { return existing.contains(t.name.toLower()); });
    };
    if (!readSchema(q, mark, existing, marked))
        return q.lastError();
    if (complete())
        return {};
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return q.lastError();
    const auto failed = [&q] {
        const QSqlError error = q.lastError();
        q.finish();
        q.exec(QStringLiteral("ROLLBACK"));
        return error;
    };
    if (!readSchema(q, mark, existing, marked))
        return failed();
    if (complete()) {
        q.exec(QStringLiteral("ROLLBACK"));
        return {};
    }
    static const QRegularExpression insertInto(QStringLiteral("^\\s*INSERT\\s+INTO"),
                                               QRegularExpression::CaseInsensitiveOption);
    QStringList created;
    for (const Table &t : schema) {
        const QString lower = t.name.toLower();
        const bool replaced = existing.contains(lower) && t.shipped && !created.contains(lower);
        const bool isNew = !existing.contains(lower) || replaced;
        // A table declared twice, or extended by another code base, is created once.
        const bool create = isNew && !t.columns.isEmpty() && !created.contains(lower);
        bool ok = !replaced || q.exec(QStringLiteral("DROP TABLE \"%1\"").arg(t.name));
        ok = ok && (!create || q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS \"%1\" (%2)").arg(t.name, t.columns)));
        if (create)
            created << lower;
        ok = ok && addMissingColumns(q, t.name, t.addedColumns);
        if (isNew || t.reference) {
            for (QString row : t.rows) {
                if (!isNew)
                    row.replace(insertInto, QStringLiteral("INSERT OR IGNORE INTO"));
                ok = ok && q.exec(row);
            }
        }
        if (!ok) {
            qWarning("creating table %s: %s", qPrintable(t.name), qPrintable(q.lastError().text()));
            return failed();
        }
    }
    if (!q.exec(QStringLiteral("PRAGMA user_version = %1").arg(mark)) || !q.exec(QStringLiteral("COMMIT")))
        return failed();
    return {};
}

std::shared_ptr<Database> Database::open(const QString &path, const Schema &schema, QSqlError *error)
{
    const QFileInfo fi(path);
    const bool existed = fi.exists();
    // A file marked read-only is refused even where the user could write it anyway (root),
    // and so is one in a folder marked read-only, where the engine keeps its log.
    if (existed && (!fi.isFile() || !fi.isReadable() || !fi.isWritable() || !(fi.permissions() & QFileDevice::WriteOwner)))
        return nullptr;
    if (QFileInfo(fi.absolutePath()).isDir() && !folderTakesNewFiles(fi))
        return nullptr;
    // Another program of the suite that holds the file for longer than the busy wait
    // (setting up a new file, adding what an older one lacks) lets it go soon after.
    constexpr int kAttempts = 3;
    QSqlError why;
    for (int attempt = 1;; ++attempt) {
        std::shared_ptr<Database> database = openOnce(path, schema, !existed, why);
        if (database || troubleOf(why) != Trouble::Busy || attempt == kAttempts) {
            if (error)
                *error = why;
            return database;
        }
        QThread::msleep(100 * attempt);
    }
}

std::shared_ptr<Database> Database::openOnce(const QString &path, const Schema &schema, bool isNew, QSqlError &error)
{
    const QString name = QStringLiteral("olvane-%1").arg(connectionCounter.fetchAndAddRelaxed(1));
    std::shared_ptr<Database> result(new Database(name, path));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    // Several programs of the suite open the same file at once.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    result->keepFileOpen();
    if (!db.open()) {
        error = db.lastError();
        return nullptr;
    }
    result->keepFileOpen();
    // The user's records hold passwords and card numbers: a new file is the user's
    // alone (the engine gives its journal files the same permissions).
    if (isNew)
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QSqlQuery probe(db);
    // Reading the schema is what fails on a file that is not a database.
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !probe.next()) {
        error = probe.lastError();
        return nullptr;
    }
    probe.finish();
    probe.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    probe.finish();
    registerFunctions(db);
    error = createMissingTables(db, schema);
    if (error.isValid())
        return nullptr;
    // A program that ended without closing its connections (a crash, a power cut)
    // left what it wrote in the write-ahead log: it goes into the file itself here, so that the file
    // alone holds the user's records (a copy of it is a whole backup) and the next
    // open need not read the log through. A program reading the file at the same
    // moment is not waited for; the log is then moved over another time.
    probe.exec(QStringLiteral("PRAGMA busy_timeout=0"));
    probe.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    probe.finish();
    probe.exec(QStringLiteral("PRAGMA busy_timeout=%1").arg(kBusyTimeoutMs));
    result->keepIndexOpen();
    return result;
}

std::shared_ptr<Database> Database::openReadOnly(const QString &path, QString *error, QSqlError *engineError)
{
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return nullptr;
    };
    const auto failWith = [&](const QSqlError &e, const QString &message) {
        if (engineError)
            *engineError = e;
        return fail(troubleOf(e) == Trouble::Busy ? errorText(e, path) : message.arg(path, e.text()));
    };
    const QFileInfo fi(path);
    if (!fi.isFile())
        return fail(QStringLiteral("The database \"%1\" does not exist.").arg(path));
    if (!fi.isReadable())
        return fail(QStringLiteral("The database \"%1\" cannot be read.").arg(path));

    const QString name = QStringLiteral("olvane-%1").arg(connectionCounter.fetchAndAddRelaxed(1));
    std::shared_ptr<Database> result(new Database(name, path));
    result->m_readOnly = true;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    // Even a reader of a file in WAL mode makes the log's index beside it. Where the
    // folder takes no new file and no log was left behind, nothing can change the file
    // while it is read, and the engine is told so instead.
    const bool logLeft = QFileInfo(path + QStringLiteral("-wal")).size() > 0;
    if (!folderTakesNewFiles(fi) && !logLeft) {
        QUrl uri = QUrl::fromLocalFile(fi.absoluteFilePath());
        uri.setQuery(QStringLiteral("immutable=1"));
        db.setDatabaseName(uri.toString(QUrl::FullyEncoded));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
    } else {
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    }
    result->keepFileOpen();
    if (!db.open())
        return failWith(db.lastError(), QStringLiteral("The database \"%1\" could not be opened: %2"));
    QSqlQuery probe(db);
    // Reading the schema is what fails on a file that is not a database.
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !probe.next())
        return failWith(probe.lastError(), QStringLiteral("\"%1\" is not a database: %2"));
    probe.finish();
    result->keepIndexOpen();
    registerFunctions(db);
    return result;
}

namespace {

// The connections the windows of a program share: one per file, kind (writing, or
// reading only) and thread, for as long as a window holds it.
struct SharedKey {
    QString path;
    bool readOnly;
    Qt::HANDLE thread;
    bool operator==(const SharedKey &other) const
    {
        return path == other.path && readOnly == other.readOnly && thread == other.thread;
    }
};

size_t qHash(const SharedKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.path, key.readOnly, quintptr(key.thread));
}

QMutex &sharedMutex()
{
    static auto *mutex = new QMutex;
    return *mutex;
}

QHash<SharedKey, std::weak_ptr<Database>> &sharedConnections()
{
    static auto *connections = new QHash<SharedKey, std::weak_ptr<Database>>;
    return *connections;
}

SharedKey keyOf(const QString &path, bool readOnly)
{
    return {QDir::cleanPath(QFileInfo(path).absoluteFilePath()), readOnly, QThread::currentThreadId()};
}

DatabasePtr sharedConnection(const QString &path, bool readOnly)
{
    QMutexLocker lock(&sharedMutex());
    DatabasePtr shared = sharedConnections().value(keyOf(path, readOnly)).lock();
    // One closed at the program's end (closeAll) is not handed out again.
    return shared && shared->sql().isOpen() ? shared : nullptr;
}

DatabasePtr share(const QString &path, bool readOnly, DatabasePtr database)
{
    if (!database)
        return database;
    QMutexLocker lock(&sharedMutex());
    auto &connections = sharedConnections();
    for (auto it = connections.begin(); it != connections.end();)
        it = it->expired() ? connections.erase(it) : std::next(it);
    connections.insert(keyOf(path, readOnly), database);
    return database;
}

}  // namespace

QString writeRefusal(const DatabasePtr &connection)
{
    if (connection && !connection->isReadOnly() && connection->sql().isOpen())
        return QString();
    const QString problem = userDatabaseProblem();
    if (!problem.isEmpty())
        return problem;
    return QStringLiteral("The user database %1 was opened for reading only, as it could not be written then: close "
                          "the window and open it again to change anything.")
        .arg(QDir::toNativeSeparators(userDatabasePath()));
}

void forgetSharedConnections(const QString &path)
{
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QMutexLocker lock(&sharedMutex());
    auto &connections = sharedConnections();
    for (auto it = connections.begin(); it != connections.end();)
        it = it.key().path == clean ? connections.erase(it) : std::next(it);
}

QString userDatabasePath()
{
    return platform::services().paths().inProgramFolder(QStringLiteral("vazazuzada.dll"));
}

QString unusableReason(const QString &path)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir())
        return QStringLiteral("its folder does not exist");
    if (!folder.isReadable() || !folder.isExecutable())
        return QStringLiteral("its folder cannot be read");
    // The engine keeps its log beside the file, so the folder must take new files.
    const bool folderWritable = folderTakesNewFiles(file);
    if (!file.exists())
        return folderWritable ? QString() : QStringLiteral("its folder is read-only");
    if (!file.isFile())
        return QStringLiteral("it is not a file");
    if (!file.isReadable())
        return QStringLiteral("the file cannot be read");
    if (!file.isWritable() || !(file.permissions() & QFileDevice::WriteOwner))
        return QStringLiteral("the file is read-only");
    if (!folderWritable)
        return QStringLiteral("its folder is read-only");
    // Read through the program's kept descriptor where the engine has the file open.
    bool read = false;
    const QByteArray head = platform::readFile(path, 16, &read);
    if (read && !head.isEmpty() && !head.startsWith("SQLite format 3"))
        return QStringLiteral("the file is damaged or is not a database");
    return QString();
}

namespace {

// Whether Database::open refuses the file at path for being read-only, or for lying in
// a read-only folder, while the file itself can be read.
bool refusedAsReadOnly(const QString &path)
{
    const QFileInfo file(path);
    const bool fileWritable = file.isWritable() && (file.permissions() & QFileDevice::WriteOwner);
    return file.isFile() && file.isReadable() && (!fileWritable || !folderTakesNewFiles(file));
}

// Why an open failed, after "cannot be opened: ".
QString openFailure(const QSqlError &error)
{
    switch (troubleOf(error)) {
    case Trouble::Busy: return QStringLiteral("another program is writing to it; try again in a moment");
    case Trouble::Full: return QStringLiteral("the disk it is on is full");
    case Trouble::Damaged: return QStringLiteral("the file is damaged or is not a database");
    case Trouble::None: break;
    case Trouble::Other: return QStringLiteral("the database engine reports \"%1\"").arg(error.databaseText());
    }
    return QStringLiteral("it could not be opened");
}

}  // namespace

Trouble troubleOf(const QSqlError &error)
{
    if (!error.isValid())
        return Trouble::None;
    bool numbered = false;
    const int code = error.nativeErrorCode().toInt(&numbered) & 0xff;  // the primary code of an extended one
    if (!numbered)
        return Trouble::Other;
    switch (code) {
    case SQLITE_BUSY: return Trouble::Busy;
    case SQLITE_FULL: return Trouble::Full;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return Trouble::Damaged;
    default: return Trouble::Other;
    }
}

QString errorText(const QSqlError &error, const QString &path)
{
    const QString database = path.isEmpty() ? QStringLiteral("The database")
                                             : QStringLiteral("The database ") + QDir::toNativeSeparators(path);
    switch (troubleOf(error)) {
    case Trouble::Busy:
        return database + QStringLiteral(" is busy: another program is writing to it. Try again in a moment.");
    case Trouble::Full:
        return database + QStringLiteral(" cannot take more: the disk it is on is full. Make room on it and try again.");
    case Trouble::None:
    case Trouble::Damaged:
    case Trouble::Other: break;
    }
    return error.text();
}

QString errorText(const QSqlQuery &query)
{
    return Written::failedQuery(query).message();
}

QString userDatabaseProblem()
{
    const QString path = userDatabasePath();
    if (sharedConnection(path, false))
        return QString();
    QString reason = unusableReason(path);
    // What the engine finds, read without writing first: a file that is damaged, or held;
    // then what opening it for writing finds (a view where a table belongs).
    if (reason.isEmpty() && QFileInfo::exists(path)) {
        QSqlError error;
        if (!Database::openReadOnly(path, nullptr, &error) || !Database::open(path, userSchema(), &error))
            reason = openFailure(error);
    }
    if (reason.isEmpty())
        return QString();
    // A read-only file is open to the windows that read it: only writing it is refused.
    return QStringLiteral("The user database %1 %2: %3.")
        .arg(QDir::toNativeSeparators(path),
             refusedAsReadOnly(path) ? QStringLiteral("cannot be written") : QStringLiteral("cannot be opened"), reason);
}

DatabasePtr openUserDatabase()
{
    const QString path = userDatabasePath();
    if (DatabasePtr shared = sharedConnection(path, false))
        return shared;
    QSqlError error;
    DatabasePtr database = share(path, false, Database::open(path, userSchema(), &error));
    // Said once for each file: the windows that open it after the first stay quiet. A
    // long job's thread has no windows to say it over; its job says the failure itself.
    static QSet<QString> said;
    const bool windowsThread = QCoreApplication::instance() && QThread::currentThread() == qApp->thread();
    if (!database && windowsThread && !said.contains(path)) {
        said.insert(path);
        QString reason = unusableReason(path);
        if (reason.isEmpty())
            reason = openFailure(error);
        // A file that can still be read is shown by the windows that read it alone.
        const bool readable = refusedAsReadOnly(path) && Database::openReadOnly(path);
        const QString native = QDir::toNativeSeparators(path);
        platform::services().prompts().inform(
            readable ? QStringLiteral("The user database %1 can only be read: %2.\n\nYour records are shown, but "
                                      "nothing can be saved in it until this is put right.")
                           .arg(native, reason)
                     : QStringLiteral("The user database %1 cannot be opened: %2.\n\nYour records cannot be shown, "
                                      "and nothing can be saved, until this is put right.")
                           .arg(native, reason),
            QString(), platform::Prompts::Icon::Critical);
    }
    return database;
}

DatabasePtr openUserDatabaseOrReadOnly()
{
    if (DatabasePtr database = openUserDatabase())
        return database;
    // Only a file refused for being read-only is read: one that is damaged or busy is not.
    const QString path = userDatabasePath();
    if (!refusedAsReadOnly(path))
        return nullptr;
    if (DatabasePtr shared = sharedConnection(path, true))
        return shared;
    return share(path, true, Database::openReadOnly(path));
}

bool copyDatabaseFile(const QString &from, const QString &to, QString *error)
{
    const DatabasePtr source = Database::openReadOnly(from, error);
    if (!source)
        return false;
    QSqlQuery q(source->sql());
    q.prepare(QStringLiteral("VACUUM INTO ?"));
    q.addBindValue(to);
    if (q.exec())
        return true;
    if (error)
        *error = errorText(q);
    return false;
}

bool isLogOfOpenDatabase(const QString &path)
{
    for (const QLatin1String suffix : {QLatin1String("-wal"), QLatin1String("-shm"), QLatin1String("-journal")})
        if (path.endsWith(suffix) && platform::isKeptOpen(path.chopped(suffix.size())))
            return true;
    return false;
}

QString referenceDatabasePath()
{
    return platform::services().paths().inProgramFolder(QStringLiteral("olvaneinfo.dll"));
}

DatabasePtr openReferenceDatabase()
{
    const QString path = referenceDatabasePath();
    if (DatabasePtr shared = sharedConnection(path, false))
        return shared;
    return share(path, false, Database::open(path, referenceSchema()));
}

}  // namespace db
