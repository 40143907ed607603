/*
 * Runs the database repair on a sound file, a damaged one, a missing one and one that was never a
 * database. makeDatabase builds a real file through the database layer, and contents reads raw
 * bytes, so the tests can compare files byte for byte before and after. Each test has a sandbox of
 * its own, so none sees another's files.
 */
#include "common/db/Database.h"
#include "common/db/Recordset.h"
#include "common/db/Repair.h"
#include "testutils.h"

#include <QFile>
#include <QSqlQuery>

class tst_repair : public QObject {
    Q_OBJECT

private slots:
    void soundFileIsLeftAsItIs();
    void damagedFileIsRebuiltAndKept();
    void missingFile();
    void notADatabase();
};

static const db::Schema schema = {
    {QStringLiteral("notes"), QStringLiteral("\"ID\" INTEGER PRIMARY KEY, \"Title\" " OV_TEXT ", \"Body\" TEXT"), {}},
    {QStringLiteral("tags"), QStringLiteral("\"Name\" " OV_TEXT), {QStringLiteral("INSERT INTO tags VALUES ('home')")}},
};

// The index is created after all the rows, so its pages are written towards the end of the file;
// the damage test counts on that.
static QString makeDatabase(testing::Sandbox &sandbox, int rows)
{
    const QString path = sandbox.file("household.db");
    auto database = db::Database::open(path, schema);
    database->sql().transaction();
    for (int i = 0; i < rows; ++i)
        db::execute(database->sql(), "INSERT INTO notes (Title, Body) VALUES (?, ?)",
                    {QStringLiteral("note %1").arg(i), QString(300, QLatin1Char('a' + i % 26))});
    db::execute(database->sql(), "CREATE INDEX notes_title ON notes (Title)");
    database->sql().commit();
    // The checkpoint moves everything from the write-ahead log into the main file, and the next
    // statement leaves WAL mode. Without them rows could still sit in the log, and the file's
    // bytes would not be the whole database. Both come after the commit, as the journal mode
    // cannot change inside a transaction.
    QSqlQuery(database->sql()).exec("PRAGMA wal_checkpoint(TRUNCATE)");
    QSqlQuery(database->sql()).exec("PRAGMA journal_mode=DELETE");
    return path;
}

// A file that cannot be opened gives an empty array, the same as an empty file.
static QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void tst_repair::soundFileIsLeftAsItIs()
{
    testing::Sandbox sandbox;
    const QString path = makeDatabase(sandbox, 20);
    const QByteArray before = contents(path);
    const auto result = db::repairDatabaseFile(path);
    QVERIFY(result.ok);
    QVERIFY(!result.rebuilt);
    QVERIFY(result.errors.isEmpty());
    QCOMPARE(contents(path), before);
}

void tst_repair::damagedFileIsRebuiltAndKept()
{
    testing::Sandbox sandbox;
    const QString path = makeDatabase(sandbox, 400);
    // Wreck the index's pages near the end of the file, where the index was written last;
    // the table's rows stay readable.
    QByteArray bytes = contents(path);
    const int pageSize = 4096;
    const int pages = int(bytes.size() / pageSize);
    QVERIFY(pages > 10);
    // Spoils the last page but one, except for its first 100 bytes. With 40 pages, i runs from 38
    // * 4096 + 100 = 155748 up to 159743.
    for (int i = (pages - 2) * pageSize + 100; i < (pages - 1) * pageSize; ++i)
        bytes[i] = char(0xA5);
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    const QByteArray damaged = contents(path);

    const auto result = db::repairDatabaseFile(path);
    QVERIFY2(result.ok, qPrintable(result.errors.isEmpty() ? QString() : result.errors.first().description));
    QVERIFY(result.rebuilt);
    QCOMPARE(contents(result.keptOriginal), damaged);

    auto repaired = db::Database::open(path, schema);
    QVERIFY(repaired);
    const auto check = db::firstRow(repaired->sql(), "PRAGMA integrity_check");
    QCOMPARE(check->value(0).toString(), QStringLiteral("ok"));
    QSqlQuery q(repaired->sql());
    QVERIFY(q.exec("SELECT count(*) FROM notes"));
    QVERIFY(q.next());
    // Rows may be lost in a rebuild, so the test asks only that some of the 400 come back.
    QVERIFY(q.value(0).toInt() > 0);
    QVERIFY(db::firstRow(repaired->sql(), "SELECT * FROM tags WHERE Name = 'HOME'"));
}

void tst_repair::missingFile()
{
    testing::Sandbox sandbox;
    const auto result = db::repairDatabaseFile(sandbox.programFolder() + "/nothing.db");
    QVERIFY(!result.ok);
    QCOMPARE(result.errors.size(), 1);
    QVERIFY(result.errors[0].description.contains("nothing.db"));
    // SQLite by default creates a file it is asked to open, so a repair must not leave a new,
    // empty database where there was none.
    QVERIFY(!QFile::exists(sandbox.programFolder() + "/nothing.db"));
}

void tst_repair::notADatabase()
{
    testing::Sandbox sandbox;
    const QString path = sandbox.file("junk.db");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(10000, 'j'));
    f.close();
    const auto result = db::repairDatabaseFile(path);
    QVERIFY(!result.ok);
    QVERIFY(!result.errors.isEmpty());
    QCOMPARE(contents(path), QByteArray(10000, 'j'));
    QVERIFY(!QFile::exists(path + ".repairing"));
}

QTEST_MAIN(tst_repair)
#include "tst_repair.moc"
