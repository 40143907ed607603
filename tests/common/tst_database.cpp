/*
 * Exercises the database layer on real SQLite files, each test that needs one making its own in a
 * fresh Sandbox. The user database comes from openUserDatabase with the suite's own schema; other
 * tests pass testSchema or a small schema to Database::open and then check the outcome with plain
 * SQL on the same connection. RecordSource tests go on from there, editing through a record source
 * and reading the table behind its back. Tests of opening depend on order: a file is prepared, its
 * handle dropped where a later open must start anew, and the file opened again.
 */
#include "common/db/Database.h"
#include "common/db/RecordSource.h"
#include "common/db/Recordset.h"
#include "testutils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <optional>

// QtTest runs each private slot as a test; a slot ending in _data only fills the table of rows,
// and the test of the same name then runs once for each row.
class tst_database : public QObject {
    Q_OBJECT

private slots:
    void freshFileHasSchemaAndReferenceRows();
    void fileThatCannotBeOpenedIsLeftAlone_data();
    void fileThatCannotBeOpenedIsLeftAlone();
    void missingTablesAreAddedWithoutTouchingData();
    void newReferenceRowsReachAnExistingFile();
    void sameSchemaIsNotAppliedAgain();
    void whatAProgramLeftInTheLogReachesTheFile();
    void textComparesWithoutRegardToCase();
    void functions_data();
    void functions();
    void jetLike_data();
    void jetLike();
    void booleans_data();
    void booleans();
    void recordSourceEditsItsTable();
    void recordSourceReadsNewKeyAfterInsert();
    void recordSourceOverJoinIsReadOnly();
    void statementRunForEachRow();
    void busyOrFullDatabaseSaidAndInputKept_data();
    void busyOrFullDatabaseSaidAndInputKept();
};

// Many expected numbers below rest on these rows: Cup gets ID 1 and plate ID 2, so a first added
// item gets ID 3 and brings the count to 3. The room refers to item 1, the cup. Items stands
// first, so that front() gives a schema without rooms.
static db::Schema testSchema()
{
    return {{QStringLiteral("items"),
             QStringLiteral("\"ID\" INTEGER PRIMARY KEY AUTOINCREMENT, \"Name\" " OV_TEXT ", \"Qty\" INTEGER"),
             {QStringLiteral("INSERT INTO items (Name, Qty) VALUES ('Cup', 4)"),
              QStringLiteral("INSERT INTO items (Name, Qty) VALUES ('plate', 6)")}},
            {QStringLiteral("rooms"), QStringLiteral("\"Item\" INTEGER, \"Room\" " OV_TEXT),
             {QStringLiteral("INSERT INTO rooms VALUES (1, 'Kitchen')")}}};
}

void tst_database::freshFileHasSchemaAndReferenceRows()
{
    testing::Sandbox sandbox;
    // Makes sure that the open below creates the file and does not find one.
    QVERIFY(!QFile::exists(db::userDatabasePath()));
    const auto database = db::openUserDatabase();
    QVERIFY(database);
    const auto setup = db::firstRow(database->sql(), "select * from ov_setup");
    QVERIFY(setup);
    QCOMPARE(db::fieldText(*setup, "key"), QString());
    QVERIFY(db::asBool(setup->value("national")));
    QVERIFY(!db::asBool(setup->value("Business")));
    const auto tip = db::firstRow(database->sql(), "Select * from ov_tooltip where Code='utl0029'");
    QVERIFY(tip);
    QVERIFY(!db::fieldText(*tip, "Tooltip").isEmpty());
}

void tst_database::fileThatCannotBeOpenedIsLeftAlone_data()
{
    // Says how the file is prepared: "write" puts content in it, "view" builds a database by hand,
    // and the other two make a good database read-only. Content is used by "write" alone.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");  // after the message that names the file
    QTest::addColumn<bool>("readable");   // what it holds can still be read
    // 42 bytes repeated 200 times make 8400, well beyond the 100 bytes of an SQLite header, so the
    // file is refused for what it says and not for being short.
    QTest::newRow("garbage") << "write" << QByteArray("this is not a database at all, just words\n").repeated(200)
                             << "the file is damaged or is not a database" << false;
    // The length is given because the signature ends in a zero byte: 15 characters and the zero
    // make 16. The rest of the header is absent.
    QTest::newRow("truncated header") << "write" << QByteArray("SQLite format 3\0", 16)
                                      << "the file is damaged or is not a database" << false;
    // The engine finds the file sound: what stops it is said in its words, not "damaged".
    QTest::newRow("a view where a table belongs")
        << "view" << QByteArray() << "the database engine reports \"cannot modify ov_setup because it is a view\""
        << false;
    QTest::newRow("read-only") << "file read-only" << QByteArray() << "the file is read-only" << true;
    QTest::newRow("read-only folder") << "folder read-only" << QByteArray() << "its folder is read-only" << true;
}

// The file is left as it was, and the first attempt says, once, what is wrong with it,
// naming it once.
void tst_database::fileThatCannotBeOpenedIsLeftAlone()
{
    QFETCH(QString, setup);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    QFETCH(bool, readable);
    testing::Sandbox sandbox;
    const QString path = db::userDatabasePath();
    // Filled for the two read-only rows alone, and destroyed by hand further down, before the
    // bytes are compared.
    std::optional<testing::ReadOnlyDatabase> readOnlyDatabase;
    if (setup == QLatin1String("write")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    } else if (setup == QLatin1String("view")) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "view");
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            // The journal mode is recorded in the file's header. Setting WAL here, before the
            // bytes are taken, keeps a later switch to it from showing up as a change.
            QVERIFY(q.exec("PRAGMA journal_mode=WAL") && q.exec("CREATE VIEW ov_setup AS SELECT 1 AS x"));
            db.close();
        }
        // Qt wants no handle or query left on a connection when it is removed, which is why both
        // live in the block above.
        QSqlDatabase::removeDatabase("view");
    } else {
        // A real database with a record, then made read-only.
        QVERIFY(db::execute(db::openUserDatabase()->sql(), "update ov_setup set \"key\"='kept'"));
        readOnlyDatabase.emplace(setup == QLatin1String("file read-only") ? "file" : "folder");
        // Without this the row would prove nothing where permissions do not bind the user running
        // the tests.
        QVERIFY(readOnlyDatabase->isReadOnly());
    }
    QFile before(path);
    QVERIFY(before.open(QIODevice::ReadOnly));
    // Taken after the preparation and before the first attempt to open, for the comparison at the
    // end.
    const QByteArray bytes = before.readAll();
    before.close();

    // Both attempts must fail, yet the second may add no message; the count of messages is checked
    // below.
    QVERIFY(!db::openUserDatabase());
    QVERIFY(!db::openUserDatabase());
    // What a refused save says names the file once too.
    const QString native = QDir::toNativeSeparators(path);
    // This text and the message shown to the user differ for a readable file: "cannot be written"
    // here, "can only be read" there. For an unreadable one both say "cannot be opened".
    QCOMPARE(db::userDatabaseProblem(), QStringLiteral("The user database %1 %2: %3.")
                                           .arg(native, readable ? "cannot be written" : "cannot be opened", reason));
    // A window that shows what the file holds reads it where it can, and writes nothing.
    if (const db::DatabasePtr reader = db::openUserDatabaseOrReadOnly(); readable) {
        // The read-only handle must give the stored key and refuse an update; the other rows get
        // no handle at all.
        QVERIFY(reader && reader->isReadOnly());
        const auto setup = db::firstRow(reader->sql(), "select \"key\" from ov_setup");
        QVERIFY(setup);
        QCOMPARE(db::fieldText(*setup, "key"), QStringLiteral("kept"));
        QVERIFY(!db::execute(reader->sql(), "update ov_setup set \"key\"='changed'"));
    } else {
        QVERIFY(!reader);
    }
    // Ends the connections before looking for side files and before reading the bytes again.
    db::Database::closeAll();
    // In a folder that takes no new file nothing is made beside it.
    if (setup == QLatin1String("folder read-only")) {
        QVERIFY(!QFile::exists(path + "-shm"));
        QVERIFY(!QFile::exists(path + "-wal"));
    }
    readOnlyDatabase.reset();

    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), bytes);
    // One message in all, although the file was tried three times: twice for writing and once
    // through openUserDatabaseOrReadOnly.
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    const QString said = sandbox.prompts.messages().constFirst();
    QVERIFY2(said.startsWith(QStringLiteral("The user database %1 %2: %3.")
                                 .arg(native, readable ? "can only be read" : "cannot be opened", reason)),
             qPrintable(said));
    QVERIFY2(said.endsWith(readable ? "Your records are shown, but nothing can be saved in it until this is put right."
                                    : "Your records cannot be shown, and nothing can be saved, until this is put right."),
             qPrintable(said));
    QCOMPARE(said.count(native), 1);
}

void tst_database::missingTablesAreAddedWithoutTouchingData()
{
    testing::Sandbox sandbox;
    const QString path = sandbox.file("old.db");
    {
        // The first open knows items alone and seeds two rows; Bowl makes three. The block drops
        // this handle before the file is opened with the full schema. Running the seed rows again
        // would give five.
        auto database = db::Database::open(path, {testSchema().front()});
        QVERIFY(database);
        QVERIFY(db::execute(database->sql(), "INSERT INTO items (Name, Qty) VALUES (?, ?)", {"Bowl", 2}));
    }
    auto database = db::Database::open(path, testSchema());
    QVERIFY(database);
    QSqlQuery q(database->sql());
    QVERIFY(q.exec("SELECT count(*) FROM items"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 3);  // the seed rows were not run again
    // The added table came with its own seed row, and "KITCHEN" finds "Kitchen" because Room is
    // declared with OV_TEXT.
    QVERIFY(db::firstRow(database->sql(), "SELECT * FROM rooms WHERE Room = 'KITCHEN'"));
}

void tst_database::newReferenceRowsReachAnExistingFile()
{
    testing::Sandbox sandbox;
    const QString path = sandbox.file("tips.db");
    // The last value, true, sets this table apart from those of testSchema: its rows are also
    // brought to a file that already has the table. Code is the primary key, so a second A1 cannot
    // come in beside the one already there.
    db::Table tips{QStringLiteral("tips"), QStringLiteral("\"Code\" TEXT PRIMARY KEY, \"Tip\" TEXT"),
                   {QStringLiteral("INSERT INTO tips VALUES ('A1', 'first')")}, true};
    {
        auto database = db::Database::open(path, {tips});
        QVERIFY(db::execute(database->sql(), "UPDATE tips SET Tip = 'edited by the user' WHERE Code = 'A1'"));
    }
    // The longer list makes the schema differ from the one the file was last opened with: B2 must
    // arrive while the edited A1 keeps its text.
    tips.rows << QStringLiteral("INSERT INTO tips VALUES ('B2', 'second')");
    auto database = db::Database::open(path, {tips});
    QVERIFY(database);
    QCOMPARE(db::firstRow(database->sql(), "SELECT Tip FROM tips WHERE Code = 'B2'")->value(0).toString(),
             QStringLiteral("second"));
    QCOMPARE(db::firstRow(database->sql(), "SELECT Tip FROM tips WHERE Code = 'A1'")->value(0).toString(),
             QStringLiteral("edited by the user"));
}

// Opening is cheap when the file already holds what the schema declares: the
// reference rows are not run again (a row the user deleted stays deleted), but a table
// that went missing still comes back.
void tst_database::sameSchemaIsNotAppliedAgain()
{
    testing::Sandbox sandbox;
    const QString path = sandbox.file("tips.db");
    const db::Table tips{QStringLiteral("tips"), QStringLiteral("\"Code\" TEXT PRIMARY KEY, \"Tip\" TEXT"),
                         {QStringLiteral("INSERT INTO tips VALUES ('A1', 'first')")}, true};
    const db::Schema schema{tips, db::Table{QStringLiteral("rooms"), QStringLiteral("\"Room\" TEXT"), {}, false}};
    {
        auto database = db::Database::open(path, schema);
        QVERIFY(database);
        // Two losses with opposite outcomes: the deleted row is the user's doing and must stay
        // away, the dropped table must return.
        QVERIFY(db::execute(database->sql(), "DELETE FROM tips WHERE Code = 'A1'"));
        QVERIFY(db::execute(database->sql(), "DROP TABLE rooms"));
    }
    {
        auto database = db::Database::open(path, schema);
        QVERIFY(database);
        QVERIFY(db::firstRow(database->sql(), "SELECT count(*) FROM rooms"));  // back
        // Bringing back rooms may have run the reference rows too, so A1 is deleted once more. The
        // third open then finds nothing missing, and a count of 0 shows that it left the rows
        // alone.
        QVERIFY(db::execute(database->sql(), "DELETE FROM tips WHERE Code = 'A1'"));
    }
    auto database = db::Database::open(path, schema);
    QVERIFY(database);
    QCOMPARE(db::firstRow(database->sql(), "SELECT count(*) FROM tips")->value(0).toInt(), 0);
}

// The programs end without closing their connections: what one wrote sits in the
// write-ahead log until the next open moves it into the file, so that the file alone
// (a backup copy of it, say) holds the user's records.
void tst_database::whatAProgramLeftInTheLogReachesTheFile()
{
    testing::Sandbox sandbox;
    const QString path = sandbox.file("records.db");
    // Kept alive to the end of the test: SQLite moves the log into the file when the last
    // connection closes, which would hide whether the open does it.
    auto first = db::Database::open(path, testSchema());
    QVERIFY(first);
    QVERIFY(db::execute(first->sql(), "INSERT INTO items (Name, Qty) VALUES (?, ?)", {"Bowl", 2}));
    // Shows that there is something in the log for the next open to move.
    QVERIFY(QFileInfo(path + "-wal").size() > 0);

    // Another program reading at the same moment neither stops the open nor loses a row.
    QSqlQuery reading(first->sql());
    // A SELECT that has been stepped but not finished holds a read transaction, which keeps the
    // log from being emptied. The open below must succeed all the same.
    QVERIFY(reading.exec("SELECT Name FROM items ORDER BY ID"));
    QVERIFY(reading.next());
    QVERIFY(db::Database::open(path, testSchema()));
    // Ends that read transaction; only then can the next open empty the log completely.
    reading.finish();

    auto next = db::Database::open(path, testSchema());
    QVERIFY(next);
    QCOMPARE(QFileInfo(path + "-wal").size(), 0);
    // The main file is copied without its log, so finding Bowl in the copy proves that the row
    // reached the file. The count of 3 is the two seed rows and Bowl, none lost or seeded again.
    const QString copy = sandbox.file("backup/records.db");
    QVERIFY(QFile::copy(path, copy));
    auto backup = db::Database::open(copy, testSchema());
    QVERIFY(backup);
    QVERIFY(db::firstRow(backup->sql(), "SELECT * FROM items WHERE Name = 'Bowl'"));
    QCOMPARE(db::firstRow(backup->sql(), "SELECT count(*) FROM items")->value(0).toInt(), 3);
}

void tst_database::textComparesWithoutRegardToCase()
{
    testing::Sandbox sandbox;
    auto database = db::Database::open(sandbox.file("t.db"), testSchema());
    QVERIFY(database);
    // SQLite's own NOCASE folds ASCII letters only, so the accented spellings test the suite's
    // comparison and not the engine's.
    for (const char *name : {"Élan", "ÉLAN", "élan", "apple", "Banana"})
        QVERIFY(db::execute(database->sql(), "INSERT INTO items (Name) VALUES (?)", {QString::fromUtf8(name)}));
    QSqlQuery q(database->sql());
    QVERIFY(q.exec("SELECT count(*) FROM items WHERE Name = 'élan'"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 3);
    // The star is the wildcard here, not SQL's percent sign, and DISTINCT must fold the three
    // spellings into one row.
    QVERIFY(q.exec("SELECT DISTINCT Name FROM items WHERE Name LIKE 'É*'"));
    int distinct = 0;
    while (q.next())
        ++distinct;
    QCOMPARE(distinct, 1);
    // By character code the capitals would come first, giving Banana, Cup, apple.
    QVERIFY(q.exec("SELECT Name FROM items WHERE Name IN ('apple', 'Banana', 'Cup') ORDER BY Name"));
    QStringList order;
    while (q.next())
        order << q.value(0).toString();
    QCOMPARE(order, (QStringList{"apple", "Banana", "Cup"}));
}

void tst_database::functions_data()
{
    QTest::addColumn<QString>("expression");
    // A QVariant without a value stands for NULL, which the test checks apart from the other
    // results.
    QTest::addColumn<QVariant>("result");
    // Counts characters: the É takes two bytes in UTF-8, so counting bytes would give 5.
    QTest::newRow("len") << "len('Élan')" << QVariant(4);
    QTest::newRow("len null") << "len(NULL)" << QVariant();
    // Positions start at 1: in "household" the sixth letter is the second h, and without a length
    // the rest follows, "hold".
    QTest::newRow("mid from") << "mid('household', 6)" << QVariant("hold");
    QTest::newRow("mid length") << "mid('household', 1, 5)" << QVariant("house");
    // A start beyond the text gives an empty text and no error.
    QTest::newRow("mid past end") << "mid('abc', 9, 2)" << QVariant("");
    QTest::newRow("month") << "month('2026-12-16')" << QVariant(12);
    QTest::newRow("year of date and time") << "year('2026-12-16 09:30:00')" << QVariant(2026);
    QTest::newRow("day") << "day('2026-02-03')" << QVariant(3);
    QTest::newRow("month null") << "month(NULL)" << QVariant();
}

void tst_database::functions()
{
    QFETCH(QString, expression);
    QFETCH(QVariant, result);
    testing::Sandbox sandbox;
    auto database = db::Database::open(sandbox.file("t.db"), testSchema());
    QVERIFY(database);
    QSqlQuery q(database->sql());
    QVERIFY2(q.exec("SELECT " + expression), qPrintable(expression));
    QVERIFY(q.next());
    // Other results are compared as text, so that a number from the engine need not have the same
    // type as the expected one.
    if (result.isNull())
        QVERIFY(q.value(0).isNull());
    else
        QCOMPARE(q.value(0).toString(), result.toString());
}

void tst_database::jetLike_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matches");
    // Patterns ignore case, and the star also matches an empty stretch.
    QTest::newRow("star") << "*.jpg" << "Photo.JPG" << true;
    QTest::newRow("star middle") << "a*z" << "abcz" << true;
    // The pattern has to cover the whole text: "abc" begins with a but does not end in z.
    QTest::newRow("star none") << "a*z" << "abc" << false;
    QTest::newRow("question") << "c?t" << "CAT" << true;
    // A question mark stands for exactly one character, never for none.
    QTest::newRow("question needs one") << "c?t" << "ct" << false;
    QTest::newRow("digit") << "room#" << "room7" << true;
    QTest::newRow("digit not letter") << "room#" << "roomA" << false;
    QTest::newRow("set") << "[bc]at" << "Bat" << true;
    QTest::newRow("range") << "[a-f]*" << "delta" << true;
    QTest::newRow("range miss") << "[a-f]*" << "zulu" << false;
    QTest::newRow("negated set") << "[!a]*" << "apple" << false;
    QTest::newRow("percent is literal") << "100%" << "100%" << true;
    // In SQL's LIKE "1%" would match "100"; here the percent sign is an ordinary character.
    QTest::newRow("percent not wildcard") << "1%" << "100" << false;
    QTest::newRow("unicode case") << "é*" << "Élan" << true;
    QTest::newRow("empty") << "" << "" << true;
}

void tst_database::jetLike()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(bool, matches);
    QCOMPARE(db::jetLike(pattern, text), matches);
}

void tst_database::booleans_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("value");
    // Jet stores True as -1, so a test for 1 alone would miss it.
    QTest::newRow("-1") << QVariant(-1) << true;
    QTest::newRow("1") << QVariant(1) << true;
    QTest::newRow("0") << QVariant(0) << false;
    QTest::newRow("null") << QVariant() << false;
    // Text is read by its meaning: "True" and "-1" count as true, "False" does not, although it is
    // not empty.
    QTest::newRow("text true") << QVariant("True") << true;
    QTest::newRow("text -1") << QVariant("-1") << true;
    QTest::newRow("text false") << QVariant("False") << false;
}

void tst_database::booleans()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, value);
    QCOMPARE(db::asBool(stored), value);
}

void tst_database::recordSourceEditsItsTable()
{
    testing::Sandbox sandbox;
    auto database = db::Database::open(sandbox.file("t.db"), testSchema());
    db::RecordSource data(database);
    // A select from a single table stays updatable even with an order, which puts Cup at position
    // 0 and plate at 1.
    data.setRecordSource("select * from items order by Name");
    QVERIFY(data.isUpdatable());
    QVERIFY(data.refresh());
    QCOMPARE(data.recordCount(), 2);
    QCOMPARE(data.text("Name"), QStringLiteral("Cup"));
    // Callers walking the fields of the record must not meet a column that their select did not
    // ask for.
    QVERIFY(!data.record().contains("__rowid"));

    // A pending value is read back at once, 5 in place of 4, and cancelUpdate restores the stored
    // one.
    data.edit();
    data.setValue("Qty", 5);
    QCOMPARE(data.value("Qty").toInt(), 5);
    data.cancelUpdate();
    QCOMPARE(data.value("Qty").toInt(), 4);

    data.edit();
    data.setValue("Qty", 9);
    QVERIFY(data.update());
    // Read with a separate query, so that the 9 is known to be in the table and not just in the
    // record source.
    QCOMPARE(db::firstRow(database->sql(), "select Qty from items where Name='Cup'")->value(0).toInt(), 9);

    // The search ignores case and moves to the match; a search that fails leaves the position
    // where it was.
    QVERIFY(data.findFirst("Name", "PLATE"));
    QCOMPARE(data.absolutePosition(), 1);
    QVERIFY(!data.findFirst("Name", "saucer"));
    QCOMPARE(data.absolutePosition(), 1);

    QVERIFY(data.deleteCurrent());
    QCOMPARE(data.recordCount(), 1);
    QVERIFY(!db::firstRow(database->sql(), "select * from items where Name='plate'"));

    // Only Cup is left. Moving on passes the end; of the two steps back, the first returns to the
    // record and the second goes before it.
    data.moveNext();
    QVERIFY(data.eof());
    data.movePrevious();
    data.movePrevious();
    QVERIFY(data.bof());
}

void tst_database::recordSourceReadsNewKeyAfterInsert()
{
    testing::Sandbox sandbox;
    auto database = db::Database::open(sandbox.file("t.db"), testSchema());
    // Another program adds a row meanwhile: the new record's key must be the one the
    // database gave, not a guess made before the insert.
    db::RecordSource data(database);
    // A bare table name serves as a record source as well as a select does.
    data.setRecordSource("items");
    QVERIFY(data.refresh());
    // Added after the refresh, this row takes ID 3 unseen by the record source. The new record
    // must therefore report 4, where a key worked out from the rows loaded would be 3.
    QVERIFY(db::execute(database->sql(), "INSERT INTO items (Name) VALUES ('elsewhere')"));
    data.addNew();
    data.setValue("Name", "Jug");
    QVERIFY(data.update());
    QCOMPARE(data.text("Name"), QStringLiteral("Jug"));
    QCOMPARE(data.value("ID").toInt(), 4);
    QCOMPARE(data.absolutePosition(), data.recordCount() - 1);
}

void tst_database::busyOrFullDatabaseSaidAndInputKept_data()
{
    QTest::addColumn<QString>("trouble");
    // Each text begins with a space because it is joined straight to the file's path.
    QTest::addColumn<QString>("said");  // after "The database <file>"
    QTest::newRow("another program writing") << "busy" << " is busy: another program is writing to it. Try again in a moment.";
    QTest::newRow("a full disk") << "full"
                                 << " cannot take more: the disk it is on is full. Make room on it and try again.";
}

// A record that cannot be saved because another program holds the file, or because the
// disk is full, is refused in the suite's words, naming the file; what was typed stays
// pending, and is saved once the file takes it.
void tst_database::busyOrFullDatabaseSaidAndInputKept()
{
    QFETCH(QString, trouble);
    QFETCH(QString, said);
    testing::Sandbox sandbox;
    const QString path = sandbox.file("t.db");
    auto database = db::Database::open(path, testSchema());
    QVERIFY(database);
    QSqlQuery q(database->sql());
    // A second connection stands for the other program: SQLite locks connections against each
    // other even within one process.
    QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
    other.setDatabaseName(path);
    QVERIFY(other.open());
    QSqlQuery otherQuery(other);
    // BEGIN IMMEDIATE takes the write lock at once, without writing anything. For the full disk
    // the page limit is set to the present page count, so the file cannot grow; the limit holds
    // per connection, so it is set on the one that saves.
    if (trouble == QLatin1String("busy"))
        QVERIFY(otherQuery.exec("BEGIN IMMEDIATE"));
    else
        QVERIFY(q.exec("PRAGMA page_count") && q.next() && q.exec("PRAGMA max_page_count = " + q.value(0).toString()));

    db::RecordSource data(database);
    data.setRecordSource("items");
    QVERIFY(data.refresh());
    data.addNew();
    // Long enough to need new pages; a short name could fit into the free space of those the file
    // already has.
    data.setValue("Name", QString(20000, QLatin1Char('x')));
    QVERIFY(!data.update());
    QCOMPARE(data.lastError(), QStringLiteral("The database ") + QDir::toNativeSeparators(path) + said);
    // The failed save leaves the record in AddNew, so the same input can be saved again below
    // without calling addNew or setValue.
    QCOMPARE(data.editMode(), db::RecordSource::EditMode::AddNew);

    if (trouble == QLatin1String("busy"))
        QVERIFY(otherQuery.exec("COMMIT"));
    else
        QVERIFY(q.exec("PRAGMA max_page_count = 1000000"));
    QVERIFY2(data.update(), qPrintable(data.lastError()));
    // ID 3 follows directly on the seed rows, so the refused attempt left no record behind, and
    // the length shows that the long name was kept whole.
    QCOMPARE(db::firstRow(database->sql(), "select length(Name) from items where ID = 3")->value(0).toInt(), 20000);
    // Query, connection and handle are let go in this order, since removeDatabase expects that
    // nothing uses the connection any more.
    otherQuery.finish();
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase("other");
}

void tst_database::recordSourceOverJoinIsReadOnly()
{
    testing::Sandbox sandbox;
    auto database = db::Database::open(sandbox.file("t.db"), testSchema());
    db::RecordSource data(database);
    // With two tables joined, the record source takes no edits. Only item 1 has a room, so the
    // join gives one row.
    data.setRecordSource("select items.Name, rooms.Room from items inner join rooms on rooms.Item = items.ID");
    QVERIFY(!data.isUpdatable());
    QVERIFY(data.refresh());
    QCOMPARE(data.recordCount(), 1);
    QCOMPARE(data.text("Room"), QStringLiteral("Kitchen"));
    // On a source that cannot be edited addNew is passed over without an edit begun, while
    // deleteCurrent reports failure.
    data.addNew();
    QCOMPARE(data.editMode(), db::RecordSource::EditMode::None);
    QVERIFY(!data.deleteCurrent());
    // An unknown table comes to light at refresh, with a text in lastError; setting the source
    // reports nothing.
    db::RecordSource broken(database);
    broken.setRecordSource("select * from nowhere");
    QVERIFY(!broken.refresh());
    QVERIFY(!broken.lastError().isEmpty());
}

// One statement run for many rows binds each value as its kind and tells what each run
// changed; a run that fails gives nothing, and the caller's transaction undoes the rest.
void tst_database::statementRunForEachRow()
{
    testing::Sandbox sandbox;
    auto database = db::Database::open(sandbox.file("t.db"), testSchema());
    // Copies of a QSqlDatabase share one connection, so the transaction below covers what
    // executeEach does with it.
    QSqlDatabase sql = database->sql();
    // "CUP" finds Cup without regard to case, "nothing" finds no row, and plate is found: the runs
    // change 1, 0 and 1 rows, 2 in all.
    const auto changed = db::executeEach(sql, "UPDATE items SET Name = ?, Qty = ? WHERE Name = ?",
                                         {{QStringLiteral("Zoë's cup"), 12, QStringLiteral("CUP")},
                                          {QVariant(), 2.5, QStringLiteral("nothing")},
                                          {QByteArray("\x01\x02", 2), QVariant(), QStringLiteral("plate")}});
    QVERIFY(changed);
    QCOMPARE(changed.each, (QList<int>{1, 0, 1}));
    QCOMPARE(changed.rows, 2);
    QSqlQuery q(sql);
    QVERIFY(q.exec("SELECT Name, typeof(Name), Qty, typeof(Qty) FROM items ORDER BY ID"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Zoë's cup"));
    QCOMPARE(q.value(2).toInt(), 12);
    QVERIFY(q.next());
    // The two bytes stay a blob even in a text column, and the empty QVariant is stored as NULL,
    // not as 0 or an empty text.
    QCOMPARE(q.value(1).toString(), QStringLiteral("blob"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("null"));
    // Frees the SELECT, which stopped short of its end, before the transaction begins.
    q.finish();

    QVERIFY(sql.transaction());
    // The second set has one value for two placeholders and fails after the first has already set
    // Qty to 7. The rollback undoes that first run too, so the 12 written earlier is read again.
    QVERIFY(!db::executeEach(sql, "UPDATE items SET Qty = ? WHERE ID = ?", {{7, 1}, {8}}));
    QVERIFY(sql.rollback());
    QCOMPARE(db::firstRow(sql, "SELECT Qty FROM items WHERE ID = 1")->value(0).toInt(), 12);
    // A statement that cannot be prepared gives a false result as well, and its message carries
    // the engine's own words.
    const db::Written nowhere = db::executeEach(sql, "UPDATE nowhere SET x = ?", {{1}});
    QVERIFY(!nowhere);
    QVERIFY2(nowhere.message().contains("no such table"), qPrintable(nowhere.message()));
}

// Supplies the application object and runs the slots. The moc output is included below because the
// class is declared in this source file.
QTEST_MAIN(tst_database)
#include "tst_database.moc"
