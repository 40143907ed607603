// Writes to the shared user database: a write transaction begins for writing at once and
// waits its turn behind another connection's write instead of failing when it writes
// after reading; one begun inside another is a part of it; a failure is said in the
// suite's words; the windows of a program share one connection per file and thread; and
// what is wrong with the file is found without writing to it.
#include "common/db/Database.h"
#include "common/db/Recordset.h"
#include "common/db/WriteTransaction.h"
#include "testutils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QThread>

#include <chrono>
#include <sqlite3.h>
#include <thread>

namespace {

int labels(const QSqlDatabase &db, const QString &name)
{
    const auto row = db::firstRow(db, QStringLiteral("SELECT count(*) FROM kid_labels WHERE Name = ?"), {name});
    return row ? row->value(0).toInt() : -1;
}

}  // namespace

class tst_writes : public QObject {
    Q_OBJECT

private slots:
    void aWriteThatReadsFirstWaitsItsTurn();
    void aFileHeldPastTheWaitIsSaidBusy();
    void aTransactionInsideAnotherIsAPartOfIt();
    void aTransactionLeftUncommittedIsUndone();
    void failuresInTheSuitesWords();
    void oneConnectionPerFileAndThread();
    void theProblemIsFoundWithoutWriting();
};

// The other program writes a row and lets go while this one waits at the begin: the
// transaction then reads the file as the other left it and writes after it. (A deferred
// one read an older state and was refused at once when it came to write.)
void tst_writes::aWriteThatReadsFirstWaitsItsTurn()
{
    testing::Sandbox box;
    const db::DatabasePtr database = db::openUserDatabase();
    QVERIFY(database);
    const QSqlDatabase sql = database->sql();
    QVERIFY(db::execute(sql, QStringLiteral("INSERT INTO kid_labels (Name) VALUES ('Ann')")));
    testing::HeldFile other(db::userDatabasePath());
    QVERIFY(other.isHeld());
    std::thread letGo([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.letGo("INSERT INTO kid_labels (Name) VALUES ('Eve')");
    });
    int seen = -1;
    const db::Written written = db::inOneTransaction(sql, [&] {
        seen = labels(sql, QStringLiteral("Eve"));
        return db::execute(sql, QStringLiteral("INSERT INTO kid_labels (Name) VALUES ('Ben')"));
    });
    letGo.join();
    QVERIFY2(written, qPrintable(written.message()));
    QCOMPARE(seen, 1);
    QCOMPARE(written.rows, 1);
    QCOMPARE(labels(sql, QStringLiteral("Ben")), 1);
}

void tst_writes::aFileHeldPastTheWaitIsSaidBusy()
{
    testing::Sandbox box;
    const db::DatabasePtr database = db::openUserDatabase();
    QVERIFY(database);
    const QSqlDatabase sql = database->sql();
    testing::HeldFile other(db::userDatabasePath());
    QVERIFY(other.isHeld());
    db::WriteTransaction transaction(sql);
    QVERIFY(!transaction.isOpen());
    QCOMPARE(db::troubleOf(transaction.failure().error), db::Trouble::Busy);
    QVERIFY2(transaction.failure().message().contains(QStringLiteral("is busy: another program is writing to it")),
             qPrintable(transaction.failure().message()));
    // Nothing is written through a transaction that did not begin.
    const db::Written written = db::inOneTransaction(sql, [&] {
        return db::execute(sql, QStringLiteral("INSERT INTO kid_labels (Name) VALUES ('Ann')"));
    });
    QVERIFY(!written);
    other.letGo();
    QCOMPARE(labels(sql, QStringLiteral("Ann")), 0);
}

void tst_writes::aTransactionInsideAnotherIsAPartOfIt()
{
    testing::Sandbox box;
    const db::DatabasePtr database = db::openUserDatabase();
    const QSqlDatabase sql = database->sql();
    {
        db::WriteTransaction outer(sql);
        QVERIFY(outer.isOpen());
        QVERIFY(db::execute(sql, QStringLiteral("INSERT INTO kid_labels (Name) VALUES ('Ann')")));
        {
            db::WriteTransaction kept(sql);
            QVERIFY(kept.isOpen());
            QVERIFY(db::execute(sql, QStringLiteral("INSERT INTO kid_labels (Name) VALUES ('Ben')")));
            QVERIFY(kept.commit());
        }
        {
            db::WriteTransaction undone(sql);
            QVERIFY(undone.isOpen());
            QVERIFY(db::execute(sql, QStringLiteral("INSERT INTO kid_labels (Name) VALUES ('Cy')")));
        }
        QVERIFY(outer.commit());
    }
    QCOMPARE(labels(sql, QStringLiteral("Ann")), 1);
    QCOMPARE(labels(sql, QStringLiteral("Ben")), 1);
    QCOMPARE(labels(sql, QStringLiteral("Cy")), 0);
    // A part's commit keeps nothing when the whole is undone.
    {
        db::WriteTransaction outer(sql);
        db::WriteTransaction part(sql);
        QVERIFY(db::execute(sql, QStringLiteral("INSERT INTO kid_labels (Name) VALUES ('Dee')")));
        QVERIFY(part.commit());
    }
    QCOMPARE(labels(sql, QStringLiteral("Dee")), 0);
}

void tst_writes::aTransactionLeftUncommittedIsUndone()
{
    testing::Sandbox box;
    const db::DatabasePtr database = db::openUserDatabase();
    const QSqlDatabase sql = database->sql();
    const db::Written failed = db::inOneTransaction(sql, [&] {
        const db::Written first = db::execute(sql, QStringLiteral("INSERT INTO kid_labels (Name) VALUES ('Ann')"));
        if (!first)
            return first;
        return db::execute(sql, QStringLiteral("INSERT INTO nowhere (Name) VALUES ('Ben')"));
    });
    QVERIFY(!failed);
    QVERIFY2(failed.message().contains(QStringLiteral("no such table")), qPrintable(failed.message()));
    QCOMPARE(labels(sql, QStringLiteral("Ann")), 0);
    // The connection takes the next transaction.
    QVERIFY(db::inOneTransaction(sql, [&] {
        return db::execute(sql, QStringLiteral("INSERT INTO kid_labels (Name) VALUES ('Ann')"));
    }));
    QCOMPARE(labels(sql, QStringLiteral("Ann")), 1);
}

void tst_writes::failuresInTheSuitesWords()
{
    testing::Sandbox box;
    const db::DatabasePtr database = db::openUserDatabase();
    const QSqlDatabase sql = database->sql();
    const db::Written written = db::execute(sql, QStringLiteral("UPDATE kid_labels SET Name = 'x' WHERE Name = 'none'"));
    QVERIFY(written);
    QCOMPARE(written.rows, 0);
    const db::Written refused = db::Written::refused(QStringLiteral("The record is no longer in the file."));
    QVERIFY(!refused);
    QCOMPARE(refused.message(), QStringLiteral("The record is no longer in the file."));
    const db::Written each = db::executeEach(sql, QStringLiteral("INSERT INTO kid_labels (Name) VALUES (?)"),
                                             {{QStringLiteral("Ann")}, {QStringLiteral("Ben")}});
    QVERIFY(each);
    QCOMPARE(each.each, (QList<int>{1, 1}));
    QCOMPARE(each.rows, 2);
    // A read-only connection's write names the file.
    const db::DatabasePtr reading = db::Database::openReadOnly(db::userDatabasePath());
    QVERIFY(reading);
    const db::Written readOnly = db::execute(reading->sql(), QStringLiteral("DELETE FROM kid_labels"));
    QVERIFY(!readOnly);
    QVERIFY2(readOnly.message().contains(QStringLiteral("readonly")) || readOnly.message().contains("read-only"),
             qPrintable(readOnly.message()));
    QCOMPARE(QDir::cleanPath(readOnly.path), QDir::cleanPath(db::userDatabasePath()));
}

void tst_writes::oneConnectionPerFileAndThread()
{
    testing::Sandbox box;
    db::DatabasePtr first = db::openUserDatabase();
    QVERIFY(first);
    QCOMPARE(db::openUserDatabase(), first);
    QCOMPARE(db::openUserDatabaseOrReadOnly(), first);
    // Another thread has a connection of its own (a connection serves the thread that made it).
    QString elsewhere;
    QThread *thread = QThread::create([&elsewhere] {
        if (const db::DatabasePtr own = db::openUserDatabase())
            elsewhere = own->sql().connectionName();
    });
    thread->start();
    thread->wait();
    delete thread;
    QVERIFY(!elsewhere.isEmpty());
    QVERIFY(elsewhere != first->sql().connectionName());
    // Let go by every window, it closes; the next open opens anew.
    const QString name = first->sql().connectionName();
    first.reset();
    QVERIFY(!QSqlDatabase::contains(name));
    first = db::openUserDatabase();
    QVERIFY(first && first->sql().connectionName() != name);
    // After a repair put a new file in place, the old connection is not handed out.
    db::forgetSharedConnections(db::userDatabasePath());
    QVERIFY(db::openUserDatabase() != first);
}

void tst_writes::theProblemIsFoundWithoutWriting()
{
    testing::Sandbox box;
    const QString path = db::userDatabasePath();
    // A file of another program's, not a database: said, and left exactly as it was.
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    const QDateTime modified = QFileInfo(path).lastModified();
    QVERIFY2(db::userDatabaseProblem().contains(QStringLiteral("the file is damaged or is not a database")),
             qPrintable(db::userDatabaseProblem()));
    QCOMPARE(QFileInfo(path).lastModified(), modified);
    QCOMPARE(QFileInfo(path).size(), 4096);
    QVERIFY(!QFileInfo::exists(path + QStringLiteral("-wal")));
    // A sound file open in the program: nothing is wrong, and nothing is opened again.
    QVERIFY(QFile::remove(path));
    const db::DatabasePtr database = db::openUserDatabase();
    QVERIFY(database);
    QCOMPARE(db::userDatabaseProblem(), QString());
}

QTEST_MAIN(tst_writes)
#include "tst_writes.moc"
