// The database engine's files kept open beside it: every reader in the program reads them
// through the one kept descriptor, so the engine's locks (which another program reads to
// know whether the log is still in use) survive every look at the file, under any of its
// names; the descriptor goes when the engine lets the file go.
#include "common/db/Database.h"
#include "platform/KeptFiles.h"
#include "testutils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSqlQuery>

#include <functional>

namespace {

using Reader = std::function<void(const QString &path)>;

int openDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System).size());
}

bool write(const db::DatabasePtr &database, const QString &name)
{
    QSqlQuery q(database->sql());
    q.prepare(QStringLiteral("INSERT INTO kid_labels (Name) VALUES (?)"));
    q.addBindValue(name);
    return q.exec();
}

}  // namespace

Q_DECLARE_METATYPE(Reader)

class tst_keptFiles : public QObject {
    Q_OBJECT

private slots:
    void readersLeaveTheEngineItsLocks_data();
    void readersLeaveTheEngineItsLocks();
    void theCheckSeesALockDropped();
    void keptUntilTheEngineLetsGo();
    void keptFilesUnderAFolder();
};

void tst_keptFiles::readersLeaveTheEngineItsLocks_data()
{
    QTest::addColumn<QString>("name");  // which name of the file is read: "file", "index", "link", "symlink"
    QTest::addColumn<Reader>("reader");
    const Reader readAll = [](const QString &path) { QVERIFY(!platform::readFile(path).isEmpty()); };
    const Reader readHead = [](const QString &path) {
        bool ok = false;
        QCOMPARE(platform::readFile(path, 16, &ok).size(), 16);
        QVERIFY(ok);
    };
    const Reader device = [](const QString &path) {
        std::unique_ptr<QIODevice> in = platform::openForReading(path);
        QVERIFY(in);
        QVERIFY(in->seek(100));
        QCOMPARE(in->read(4).size(), 4);
        QVERIFY(in->size() > 100);
        in->close();
    };
    const Reader mime = [](const QString &path) {
        QVERIFY(platform::mimeTypeOf(QFileInfo(path), QMimeDatabase()).isValid());
    };
    const Reader trouble = [](const QString &path) { QCOMPARE(db::unusableReason(path), QString()); };
    const Reader problem = [](const QString &) { QCOMPARE(db::userDatabaseProblem(), QString()); };
    for (const char *name : {"file", "index", "link", "symlink"}) {
        QTest::addRow("%s read whole", name) << name << readAll;
        QTest::addRow("%s head", name) << name << readHead;
        QTest::addRow("%s device", name) << name << device;
        QTest::addRow("%s type", name) << name << mime;
    }
    QTest::addRow("file's trouble") << "file" << trouble;
    QTest::addRow("link's trouble") << "link" << trouble;
    QTest::addRow("user database's problem") << "file" << problem;
}

void tst_keptFiles::readersLeaveTheEngineItsLocks()
{
    QFETCH(QString, name);
    QFETCH(Reader, reader);
    testing::Sandbox box;
    const db::DatabasePtr database = db::openUserDatabase();
    QVERIFY(database);
    QVERIFY(write(database, QStringLiteral("Ann")));
    const QString file = db::userDatabasePath();
    const QString index = file + QStringLiteral("-shm");
    QVERIFY(testing::holdsLock(file));
    QVERIFY(testing::holdsLock(index));
    QString path = name == QLatin1String("index") ? index : file;
    if (name == QLatin1String("link")) {
        path = box.file(QStringLiteral("Documents/records.dll"));
        QVERIFY(::link(QFile::encodeName(file).constData(), QFile::encodeName(path).constData()) == 0);
    } else if (name == QLatin1String("symlink")) {
        path = box.file(QStringLiteral("Documents/records-link.dll"));
        QVERIFY(QFile::link(file, path));
    }
    reader(path);
    QVERIFY2(testing::holdsLock(file), "the file's lock was dropped");
    QVERIFY2(testing::holdsLock(index), "the index's lock was dropped");
    QVERIFY(write(database, QStringLiteral("Ben")));
}

// Without it, every check above could pass by seeing no lock at all.
void tst_keptFiles::theCheckSeesALockDropped()
{
    testing::Sandbox box;
    const db::DatabasePtr database = db::openUserDatabase();
    QVERIFY(database);
    const QString file = db::userDatabasePath();
    QVERIFY(testing::holdsLock(file));
    {
        QFile plain(file);
        QVERIFY(plain.open(QIODevice::ReadOnly));
    }
    QVERIFY(!testing::holdsLock(file));
}

void tst_keptFiles::keptUntilTheEngineLetsGo()
{
    testing::Sandbox box;
    const QString file = db::userDatabasePath();
    const int before = openDescriptors();
    std::unique_ptr<QIODevice> reading;
    {
        db::DatabasePtr first = db::openUserDatabase();
        db::DatabasePtr second = db::openUserDatabase();
        QVERIFY(first && second);
        QVERIFY(write(first, QStringLiteral("Ann")));
        QVERIFY(platform::isKeptOpen(file));
        first.reset();
        // The other connection still has it: still kept, its lock whole.
        QVERIFY(platform::isKeptOpen(file));
        platform::readFile(file);
        QVERIFY(testing::holdsLock(file));
        reading = platform::openForReading(file);
        QVERIFY(reading);
    }
    // A reader that outlives the connection reads on, and then lets it go too.
    QVERIFY(reading->seek(0));
    QVERIFY(reading->read(16).startsWith("SQLite format 3"));
    reading.reset();
    QVERIFY(!platform::isKeptOpen(file));
    QCOMPARE(openDescriptors(), before);
    // A file no connection has open is read as any other.
    QVERIFY(platform::readFile(file, 16).startsWith("SQLite format 3"));
}

void tst_keptFiles::keptFilesUnderAFolder()
{
    testing::Sandbox box;
    const db::DatabasePtr database = db::openUserDatabase();
    QVERIFY(database);
    const QString file = QDir::cleanPath(db::userDatabasePath());
    const QString index = file + QStringLiteral("-shm");
    QCOMPARE(platform::keptFilesAt(file), QStringList{file});
    QCOMPARE(platform::keptFilesAt(box.programFolder()), (QStringList{file, index}));
    QCOMPARE(platform::keptFilesAt(box.programFolder() + QStringLiteral("/../")), (QStringList{file, index}));
    QVERIFY(platform::keptFilesAt(box.file(QStringLiteral("UserFiles"))).isEmpty());
    // A folder whose name begins with the program folder's holds nothing of it.
    QVERIFY(QDir().mkpath(box.programFolder() + QStringLiteral("2")));
    QVERIFY(platform::keptFilesAt(box.programFolder() + QStringLiteral("2")).isEmpty());
    // Through a link to the program folder.
    const QString linked = box.driveC() + QStringLiteral("/linked");
    QVERIFY(QFile::link(box.programFolder(), linked));
    QCOMPARE(platform::keptFilesAt(linked).size(), 2);
}

QTEST_MAIN(tst_keptFiles)
#include "tst_keptFiles.moc"
