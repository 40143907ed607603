// The file-database view's scan: one row per file below the default folder with its
// category, all in one transaction; the list bar's groups; the rows in name order.
#include "common/db/Recordset.h"
#include "common/files/FolderWalker.h"
#include "testutils.h"
#include "treeFixture.h"
#include "utility/organizer/folderScan.h"
#include "utility/frame/utilityModule.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace utility;
using fixture::column;
using fixture::makeFile;
using fixture::tableRows;

namespace {

// The user database as the organizer holds it, with one row of an earlier scan.
db::DatabasePtr openWithEarlierScan()
{
    // The scan and several tests reach the database through the global UserDatabase, so the helper
    // sets it as well as returning it.
    UserDatabase = db::openUserDatabase();
    // This row is a marker. It disappears once a scan replaces the table, and it is still there
    // after a scan that was cancelled or refused.
    db::execute(UserDatabase->sql(), QStringLiteral(R"(INSERT INTO FileDetails ("Name", "Location") VALUES (?, ?))"),
                {QStringLiteral("earlier"), QStringLiteral("/earlier/earlier.txt")});
    return UserDatabase;
}

// Replaces the category table with the given rows of folder type, extension list and icon, in that
// order. An item left out reads as an empty string, and an empty icon is stored as NULL.
void setCategories(const QList<QStringList> &rows)
{
    // A newly opened user database already holds eight categories. They have to go first, or they
    // would match extensions and add groups that the test does not expect.
    QVERIFY(db::execute(UserDatabase->sql(), QStringLiteral("DELETE FROM FileCategory")));
    for (const QStringList &r : rows)
        QVERIFY(db::execute(UserDatabase->sql(),
                            QStringLiteral(R"(INSERT INTO FileCategory ("FolderType", "Fileext", "Icon") VALUES (?, ?, ?))"),
                            {r.value(0), r.value(1), r.value(2).isEmpty() ? QVariant() : QVariant(r.value(2))}));
}

}  // namespace

// The tests share two globals, UserDatabase and DefaultFolderPath, which the scan reads as its
// input. Each test builds its own sandbox and sets the globals it needs before scanning; cleanup()
// clears both afterwards.
class tst_folderScan : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function and each data row, including failed ones, so no
    // row inherits the database or start folder of the one before.
    void cleanup()
    {
        UserDatabase.reset();
        DefaultFolderPath.clear();
    }

    void eachFileGetsItsRow_data();
    void eachFileGetsItsRow();
    void treeIsStoredLevelByLevel();
    void categoriesComeFromTheTable_data();
    void categoriesComeFromTheTable();
    void listBarGroups();
    void builtInPicturesWinOverACategorysOwn();
    void noDefaultFolderWalksNothing_data();
    void noDefaultFolderWalksNothing();
    void noDefaultFolderScansThePersonalFolders_data();
    void noDefaultFolderScansThePersonalFolders();
    void otherWritersAreNotLockedOutDuringTheWalk();
    void linkLoopAndUnreadableFoldersEndTheScan();
    void cancelledScanKeepsTheLastRows();
    void busyWalkerRefusesTheScan();
    void rowsInNameOrder();
};

// The file name splits at its last point, and the extension keeps its case while the category
// lookup ignores it. A name with no extension, or with one that no category lists, lands in
// "Others".
void tst_folderScan::eachFileGetsItsRow_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QVariant>("name");
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QString>("group");
    QTest::newRow("document") << "letter.doc" << QVariant("letter") << "doc" << "Documents";
    QTest::newRow("extension in capitals") << "REPORT.DOC" << QVariant("REPORT") << "DOC" << "Documents";
    // Split at the last point, the name keeps ".tar" and the category is looked up for "gz" alone.
    QTest::newRow("two points") << "archive.tar.gz" << QVariant("archive.tar") << "gz" << "Archives";
    // A hidden file's point is part of its name, as in the folder listing.
    QTest::newRow("only a leading point") << ".profile" << QVariant(".profile") << "" << "Others";
    // The leading point stays in the name and the second one starts the extension, so the result
    // is ".notes" and "txt".
    QTest::newRow("hidden with an extension") << ".notes.txt" << QVariant(".notes") << "txt" << "Documents";
    QTest::newRow("no extension") << "README" << QVariant("README") << "" << "Others";
    QTest::newRow("unknown extension") << "data.qqq" << QVariant("data") << "qqq" << "Others";
    QTest::newRow("apostrophe in the extension") << "odd.o'k" << QVariant("odd") << "o'k" << "Others";
    // As an SQL LIKE pattern "%_" would match any extension of at least one character. Expecting
    // "Others" shows that a file's extension is not used as a pattern.
    QTest::newRow("pattern characters") << "odd.%_" << QVariant("odd") << "%_" << "Others";
    QTest::newRow("number sign") << "tune.mp3#" << QVariant("tune") << "mp3#" << "Others";
    // A category lists whole extensions: the start of a listed one is no match.
    QTest::newRow("start of a listed extension") << "notes.do" << QVariant("notes") << "do" << "Others";
    QTest::newRow("c is not csv") << "x.c" << QVariant("x") << "c" << "Others";
    QTest::newRow("h is not heic or htm") << "x.h" << QVariant("x") << "h" << "Others";
    QTest::newRow("tar is listed, tar.gz is a gz") << "backup.tar" << QVariant("backup") << "tar" << "Archives";
    QTest::newRow("unicode") << "Ünïcødé 日本.JPG" << QVariant("Ünïcødé 日本") << "JPG" << "Pictures";
}

// Scans a folder holding a single file and checks the stored columns one by one. The start folder
// goes in through DefaultFolderPath; the walker is the only argument of LogPath1.
void tst_folderScan::eachFileGetsItsRow()
{
    QFETCH(QString, fileName);
    QFETCH(QVariant, name);
    QFETCH(QString, ext);
    QFETCH(QString, group);
    testing::Sandbox sandbox;
    const db::DatabasePtr database = openWithEarlierScan();
    QTemporaryDir tree;
    const QString path = makeFile(tree.filePath(fileName), 1234);
    DefaultFolderPath = tree.path();

    files::FolderWalker walker;
    const ScanOutcome outcome = LogPath1(walker);
    QCOMPARE(outcome.result, ScanResult::Completed);
    QCOMPARE(outcome.rows, qint64(1));

    const QList<QVariantMap> rows = tableRows(database, QStringLiteral("FileDetails"));
    QCOMPARE(rows.size(), 1);  // the earlier scan's row is gone
    const QVariantMap &row = rows.first();
    // QVariant turns NULL into an empty string, so whether the value is null is compared on its
    // own before the text.
    QCOMPARE(row.value("Name").isNull(), name.isNull());
    if (!name.isNull())
        QCOMPARE(row.value("Name").toString(), name.toString());
    QCOMPARE(row.value("ext").toString(), ext);
    // A file without an extension gets an empty string here, not NULL; the text comparison above
    // could not tell the two apart.
    QVERIFY(!row.value("ext").isNull());
    QCOMPARE(row.value("Group").toString(), group);
    QCOMPARE(row.value("Size").toLongLong(), 1234);
    QCOMPARE(row.value("Location").toString(), path);
    // The fixture gives its files a fixed modification time, so the stored text can be compared
    // exactly.
    QCOMPARE(row.value("mdate").toString(), QStringLiteral("2026-12-16 09:30:00"));
    // The creation time depends on when the test runs, so only its text format is checked.
    QVERIFY(QDateTime::fromString(row.value("CDate").toString(), QStringLiteral("yyyy-MM-dd hh:mm:ss")).isValid());
    // An ordinary file is archive; a leading point makes it hidden.
    QCOMPARE(row.value("Attribute").toInt(), fileName.startsWith('.') ? 34 : 32);
}

// Checks the order in which a nested tree is stored, the attribute of a read-only file, the folder
// count, and that scanning again changes nothing.
void tst_folderScan::treeIsStoredLevelByLevel()
{
    testing::Sandbox sandbox;
    const db::DatabasePtr database = openWithEarlierScan();
    QTemporaryDir tree;
    const QString root = tree.path();
    makeFile(root + "/b.txt");
    makeFile(root + "/A.txt");
    makeFile(root + "/one/deeper/deep.txt");
    makeFile(root + "/one/in-one.txt");
    makeFile(root + "/two/in-two.txt");
    // An empty folder gives no row but still counts as a folder seen.
    QDir().mkpath(root + "/empty");
    const QString readOnly = makeFile(root + "/two/kept.pdf");
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner);
    DefaultFolderPath = root;

    files::FolderWalker walker;
    QCOMPARE(LogPath1(walker).result, ScanResult::Completed);

    // The start folder's files, then each folder's files as its level comes.
    const QList<QVariantMap> rows = tableRows(database, QStringLiteral("FileDetails"));
    // deep.txt comes last although its parent "one" sorts before "two": the whole second level is
    // stored before the third begins.
    QCOMPARE(column(rows, "Location"), (QStringList{root + "/A.txt", root + "/b.txt", root + "/one/in-one.txt",
                                                   root + "/two/in-two.txt", root + "/two/kept.pdf",
                                                   root + "/one/deeper/deep.txt"}));
    QCOMPARE(column(rows, "Group"),
             (QStringList{"Documents", "Documents", "Documents", "Documents", "Documents", "Documents"}));
    // 33 is 32 for archive plus 1 for read-only; row 4 is kept.pdf, whose write permission was
    // taken away above.
    QCOMPARE(rows.at(4).value("Attribute").toInt(), 33);
    // The five are the root, empty, one, two and one/deeper.
    QCOMPARE(walker.foldersSeen(), 5);

    // A second scan of an unchanged tree stores the same rows, none twice.
    QCOMPARE(LogPath1(walker).rows, qint64(6));
    // Compares whole rows in their order, so a changed value or a different sequence fails as well
    // as a duplicate.
    QCOMPARE(tableRows(database, QStringLiteral("FileDetails")), rows);
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// The expected groups refer to the category table that categoriesComeFromTheTable() sets up;
// changing a pattern there can change the result of several rows here.
void tst_folderScan::categoriesComeFromTheTable_data()
{
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QString>("group");
    // Both Sound and Music list mp3, and "*.mp?" under Videos would match it too. Sound comes
    // first in the table.
    QTest::newRow("first listing wins") << "mp3" << "Sound";
    QTest::newRow("later category") << "ogg" << "Music";
    QTest::newRow("case ignored") << "OGG" << "Music";
    // "*.mp3" needs the whole extension and "*.mp?" needs exactly one more character, so "mp"
    // matches neither.
    QTest::newRow("start of a listed extension") << "mp" << "Others";
    QTest::newRow("end of a listed extension") << "sv" << "Others";
    QTest::newRow("c is not csv") << "c" << "Others";
    QTest::newRow("h is not heic") << "h" << "Others";
    // Sound contains the bare pattern "*.", which must not collect the files that have no
    // extension.
    QTest::newRow("a pattern for no extension is no match") << "" << "Others";
    QTest::newRow("category without list") << "zzz" << "Others";
    QTest::newRow("space after the point, capitals") << "jpg" << "Pictures";
    QTest::newRow("point without star") << "png" << "Pictures";
    QTest::newRow("bare extension") << "tiff" << "Pictures";
    // The question mark in "*.mp?" stands for one character, here the 4.
    QTest::newRow("question mark") << "mp4" << "Videos";
    // The star in "*.m*v" stands for the k between m and v.
    QTest::newRow("star") << "mkv" << "Videos";
    // Archives lists "*.tar.gz", but a file's extension is only the part after the last point, so
    // the pattern has to count as "gz".
    QTest::newRow("a name's last extension") << "gz" << "Archives";
    // Read as a regular expression, the plus in "*.o+*" would mean one or more o's and would match
    // "ook". It has to stand for a plus sign.
    QTest::newRow("other characters stand for themselves") << "ook" << "Others";
    // The same pattern does match here: "o+" literally, then the star takes the k.
    QTest::newRow("a plus sign and a star") << "o+k" << "Archives";
}

// Asks the category lookup directly, without files or a scan, so that unusual ways of writing an
// extension list can be tried.
void tst_folderScan::categoriesComeFromTheTable()
{
    QFETCH(QString, ext);
    QFETCH(QString, group);
    testing::Sandbox sandbox;
    UserDatabase = db::openUserDatabase();
    // The lists mix commas, semicolons, stray spaces, a missing star and a missing point on
    // purpose. The order of the categories matters too, since the first match wins.
    setCategories({{"Sound", "*.mp3, *."},
                   {"Music", "*.ogg, *.mp3"},
                   {"Empty", ""},
                   {"Sheets", "*.csv"},
                   {"Pictures", "*.heic, *. JPG;.png , tiff"},
                   {"Videos", "*.mp?, *.m*v"},
                   {"Archives", "*.tar.gz, *.o+*"}});

    FileCategories categories = FileCategories::read(UserDatabase);
    QCOMPARE(categories.groupOf(ext), group);
    QCOMPARE(categories.groupOf(ext), group);  // and again, from what it has learnt
}

// The table holds a repeated category, an icon file that does not exist, a category called
// "Others" and one with an empty name, to show how each affects the list of groups.
void tst_folderScan::listBarGroups()
{
    testing::Sandbox sandbox;
    UserDatabase = db::openUserDatabase();
    const QString icon = makeFile(sandbox.file("icons/sound.png"));
    setCategories({{"Sound", "*.mp3", icon},
                   {"Letters", "*.doc", sandbox.file("icons/missing.png")},
                   {"Sound", "*.wav"},
                   {"Others", "*.zzz"},
                   {"", "*.nameless"}});

    const QList<DatabaseViewGroup> groups = databaseViewGroups(UserDatabase);
    QStringList keys;
    QStringList icons;
    for (const DatabaseViewGroup &g : groups) {
        keys << g.key;
        icons << g.iconFile;
    }
    // "All", each category once in table order, "Others" once.
    QCOMPARE(keys, (QStringList{"All", "Sound", "Letters", "Others"}));
    // Sound keeps the icon of its first row. Letters names a file that is missing, so its icon is
    // empty and not a dead path.
    QCOMPARE(icons, (QStringList{"", icon, "", ""}));

    // Without categories: "All" and "Others".
    setCategories({});
    QCOMPARE(databaseViewGroups(UserDatabase).size(), 2);
}

// A group's picture is looked up under UserFiles/Misc by the group's name first, then in the
// category's own Icon column.
void tst_folderScan::builtInPicturesWinOverACategorysOwn()
{
    testing::Sandbox sandbox;
    UserDatabase = db::openUserDatabase();
    const QString all = makeFile(sandbox.file("UserFiles/Misc/All.ico"));
    const QString music = makeFile(sandbox.file("UserFiles/Misc/Music.ico"));
    const QString own = makeFile(sandbox.file("icons/music.png"));
    // All three categories have the same icon of their own, but only Music also has a built-in
    // picture, so a different path for Music can only come from there.
    setCategories({{"Music", "*.mp3", own}, {"Picture", "*.jpg", own}, {"Videos", "*.mkv", own}});

    const QList<DatabaseViewGroup> groups = databaseViewGroups(UserDatabase);
    QCOMPARE(groups.size(), 5);
    QCOMPARE(groups.at(0).iconFile, all);
    QCOMPARE(groups.at(1).iconFile, music);
    QCOMPARE(groups.at(2).iconFile, own);  // the built-in Picture.ico is not there
    QCOMPARE(groups.at(3).iconFile, own);
    // "Others" has neither a built-in picture here nor a row in the table, so its icon is an empty
    // string.
    QCOMPARE(groups.at(4).iconFile, QString());
}

// Separates having no folder set, where blanks count as empty, from having one set that is not an
// existing folder.
void tst_folderScan::noDefaultFolderWalksNothing_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<ScanResult>("result");
    QTest::newRow("empty") << "" << ScanResult::NoDefaultFolder;
    QTest::newRow("blank") << "   " << ScanResult::NoDefaultFolder;
    QTest::newRow("missing") << "/no/such/folder/here" << ScanResult::NoFolder;
    // The word "file" is a placeholder; the test replaces it with the path of a real file in its
    // sandbox.
    QTest::newRow("a file") << "file" << ScanResult::NoFolder;
}

// With nothing set, the scan turns to the user's personal folders. This test creates none of them
// in the sandbox, so there is nothing to walk in those rows either.
void tst_folderScan::noDefaultFolderWalksNothing()
{
    QFETCH(QString, folder);
    QFETCH(ScanResult, result);
    testing::Sandbox sandbox;
    const db::DatabasePtr database = openWithEarlierScan();
    DefaultFolderPath = folder == QLatin1String("file") ? makeFile(sandbox.file("a file.txt")) : folder;

    files::FolderWalker walker;
    const ScanOutcome outcome = LogPath1(walker);
    QCOMPARE(outcome.result, result);
    QCOMPARE(outcome.rows, qint64(0));
    QCOMPARE(walker.foldersSeen(), 0);  // never the root of the file system
    // The earlier rows go even though nothing was walked. A cancelled or refused scan, by
    // contrast, leaves them in place.
    QVERIFY(tableRows(database, QStringLiteral("FileDetails")).isEmpty());
    QCOMPARE(databaseViewGroups(database).size(), 10);  // All, the eight categories, Others
}

void tst_folderScan::noDefaultFolderScansThePersonalFolders_data()
{
    // The desktop's names for the user's folders, as its user-dirs.dirs file gives them.
    QTest::addColumn<QString>("userDirs");
    QTest::addColumn<QStringList>("scanned");
    // The list is in scan order: all of Documents with its subfolders, then Pictures, Music,
    // Videos and Downloads.
    QTest::newRow("the usual folders")
        << "" << QStringList{"Documents/letter.doc", "Documents/Pictures/inside.jpg", "Pictures/top.png",
                             "Pictures/Holiday/Beach.jpg", "Music/song.mp3", "Videos/clip.mkv", "Downloads/setup.zip"};
    // Pictures now lies inside Documents, so inside.jpg must be stored once, not twice, and the
    // old Pictures folder is left out. Music pointing at the home folder counts as turned off;
    // otherwise the whole home folder would be scanned, loose.txt included.
    QTest::newRow("pictures inside documents, music turned off")
        << "XDG_PICTURES_DIR=\"$HOME/Documents/Pictures\"\nXDG_MUSIC_DIR=\"$HOME/\"\n"
        << QStringList{"Documents/letter.doc", "Documents/Pictures/inside.jpg", "Videos/clip.mkv",
                       "Downloads/setup.zip"};
}

// Fills the sandbox user's home folder and scans with no default folder. Desktop, .cache and loose
// files in the home folder are created as well, to show that they are not picked up.
void tst_folderScan::noDefaultFolderScansThePersonalFolders()
{
    QFETCH(QString, userDirs);
    QFETCH(QStringList, scanned);
    testing::Sandbox sandbox;
    const db::DatabasePtr database = openWithEarlierScan();
    const QString home = QDir::homePath();
    for (const char *file : {"Documents/letter.doc", "Documents/Pictures/inside.jpg", "Pictures/top.png",
                             "Pictures/Holiday/Beach.jpg", "Music/song.mp3", "Videos/clip.mkv", "Downloads/setup.zip",
                             "Desktop/note.txt", ".cache/cached.txt", "loose.txt"})
        makeFile(home + QLatin1Char('/') + QLatin1String(file));
    // The test mode of the standard paths reads no user-dirs.dirs: the sandbox user's
    // own is read with it off (the sandbox has set HOME and cleared XDG_CONFIG_HOME).
    if (!userDirs.isEmpty()) {
        // makeFile creates the folder and file, and opening it for writing then replaces its
        // content. Leaving the block closes the file, so the text is on disk before the scan asks
        // for the paths.
        QFile dirs(makeFile(home + "/.config/user-dirs.dirs"));
        QVERIFY(dirs.open(QIODevice::WriteOnly));
        dirs.write(userDirs.toUtf8());
    }
    // Test mode goes off only for the row that brings its own user-dirs.dirs.
    QStandardPaths::setTestModeEnabled(userDirs.isEmpty());
    DefaultFolderPath.clear();

    files::FolderWalker walker;
    const ScanOutcome outcome = LogPath1(walker);
    // Test mode goes back on before the first check, because a failing check returns from the
    // function at once and would leave it off for later tests.
    QStandardPaths::setTestModeEnabled(true);
    QCOMPARE(outcome.result, ScanResult::Completed);
    QStringList expected;
    for (const QString &file : std::as_const(scanned))
        expected << home + QLatin1Char('/') + file;
    const QList<QVariantMap> rows = tableRows(database, QStringLiteral("FileDetails"));
    QCOMPARE(column(rows, "Location"), expected);
    QCOMPARE(outcome.rows, qint64(expected.size()));
}

// SQLite allows one writer at a time, so a scan that held its write transaction while walking
// would block other programs for the whole walk. A second connection writes during the walk to
// show that the lock is not held then.
void tst_folderScan::otherWritersAreNotLockedOutDuringTheWalk()
{
    testing::Sandbox sandbox;
    const db::DatabasePtr database = openWithEarlierScan();
    QTemporaryDir tree;
    for (int i = 0; i < 3; ++i)
        makeFile(tree.filePath(QStringLiteral("f%1/file.txt").arg(i)));
    DefaultFolderPath = tree.path();

    // Another program of the suite writes to the same database while the scan walks;
    // it does not wait for a lock.
    const db::DatabasePtr other = db::openUserDatabase();
    // With a timeout of 0 SQLite reports a locked database immediately. With a longer one the
    // insert would wait on a lock held by this same thread.
    QVERIFY(QSqlQuery(other->sql()).exec(QStringLiteral("PRAGMA busy_timeout = 0")));
    QStringList refused;
    int written = 0;
    files::FolderWalker walker;
    // The signal is emitted from inside the walk on the same thread, so the insert runs while the
    // scan is still in progress.
    connect(&walker, &files::FolderWalker::progress, this, [&](int folders) {
        QSqlQuery insert(other->sql());
        insert.prepare(QStringLiteral(R"(INSERT INTO FOLDERREPORT ("RootPath") VALUES (?))"));
        insert.addBindValue(QString::number(folders));
        if (insert.exec())
            ++written;
        else
            refused << insert.lastError().text();
    });
    QCOMPARE(LogPath1(walker).result, ScanResult::Completed);
    // Comparing with an empty list, not just counting, puts the database's error text in the test
    // output on failure.
    QCOMPARE(refused, QStringList());
    // One progress signal per folder: the root and f0, f1 and f2.
    QCOMPARE(written, 4);
    QCOMPARE(tableRows(database, QStringLiteral("FileDetails")).size(), 3);
}

// Puts links back up the tree, a dangling link, a closed folder and a vanishing one into a single
// tree. The scan has to finish and store what it can reach, without treating these as errors.
void tst_folderScan::linkLoopAndUnreadableFoldersEndTheScan()
{
    testing::Sandbox sandbox;
    const db::DatabasePtr database = openWithEarlierScan();
    QTemporaryDir tree;
    const QString root = tree.path();
    makeFile(root + "/top.txt");
    makeFile(root + "/a/in-a.txt");
    makeFile(root + "/closed/secret.txt");
    makeFile(root + "/going/gone.txt");
    makeFile(root + "/z/in-z.txt");
    // Following this link would lead from the root through "a" to the root again without end. The
    // next one would store the files of "a" a second time.
    QVERIFY(QFile::link(root, root + "/a/back-to-root"));
    QVERIFY(QFile::link(root + "/a", root + "/z/to-a"));
    QVERIFY(QFile::link(root + "/nowhere", root + "/z/dangling"));
    QFile::setPermissions(root + "/closed", QFileDevice::Permissions());
    // Some users, such as root, can read a folder whatever its permissions say, so the expected
    // rows depend on whether the closed folder really keeps this user out.
    const bool keptOut = fixture::permissionsKeepOut(root + "/closed");
    DefaultFolderPath = root;

    // A folder queued by the walk is gone when its turn comes.
    files::FolderWalker walker;
    // "going" was already found when the root was read, so removing it while "a" is being visited
    // leaves the walk with a folder that no longer exists.
    connect(&walker, &files::FolderWalker::progress, this, [&](int, qint64, const QString &folder) {
        if (folder == root + "/a/")
            QDir(root + "/going").removeRecursively();
    });
    const ScanOutcome outcome = LogPath1(walker);
    // The folder is opened again before the checks, so that the temporary tree can be deleted even
    // if one of them fails.
    fixture::reopen(root + "/closed");

    QCOMPARE(outcome.result, ScanResult::Completed);
    QStringList expected = {root + "/top.txt", root + "/a/in-a.txt"};
    if (!keptOut)
        expected << root + "/closed/secret.txt";
    // Nothing is expected from the three links or from "going"; of the folder "z" only its
    // ordinary file remains.
    expected << root + "/z/in-z.txt";
    QCOMPARE(column(tableRows(database, QStringLiteral("FileDetails")), "Location"), expected);
    QCOMPARE(outcome.rows, qint64(expected.size()));
}

// A cancelled scan must leave the table exactly as the last complete one did, with no rows from
// the folders already walked.
void tst_folderScan::cancelledScanKeepsTheLastRows()
{
    testing::Sandbox sandbox;
    const db::DatabasePtr database = openWithEarlierScan();
    QTemporaryDir tree;
    for (int i = 0; i < 5; ++i)
        makeFile(tree.filePath(QStringLiteral("f%1/file.txt").arg(i)));
    DefaultFolderPath = tree.path();

    files::FolderWalker walker;
    // The tree has six folders with the root, so cancelling at the third stops the walk midway.
    connect(&walker, &files::FolderWalker::progress, &walker, [&](int folders) {
        if (folders == 3)
            walker.cancel();
    });
    const ScanOutcome outcome = LogPath1(walker);
    QCOMPARE(outcome.result, ScanResult::Cancelled);
    QCOMPARE(outcome.rows, qint64(0));
    QCOMPARE(column(tableRows(database, QStringLiteral("FileDetails")), "Name"), QStringList{"earlier"});

    // The connection is free for the next scan.
    walker.disconnect();
    // The handler had to be disconnected first, or it would cancel this scan at the third folder
    // too. Completing with the same walker shows that a cancel does not carry over.
    QCOMPARE(LogPath1(walker).result, ScanResult::Completed);
    QCOMPARE(tableRows(database, QStringLiteral("FileDetails")).size(), 5);
}

// A walker can do one walk at a time. Here the scan is started from within the visit callback of a
// walk that is still running on the same walker.
void tst_folderScan::busyWalkerRefusesTheScan()
{
    testing::Sandbox sandbox;
    const db::DatabasePtr database = openWithEarlierScan();
    QTemporaryDir tree;
    makeFile(tree.filePath("file.txt"));
    DefaultFolderPath = tree.path();

    files::FolderWalker walker;
    QList<ScanResult> inner;
    walker.walk(tree.path(), [&](const files::FolderVisit &) { inner << LogPath1(walker).result; });
    // The tree has a single folder, so the callback runs once and one result is expected.
    QCOMPARE(inner, QList<ScanResult>{ScanResult::Refused});
    QCOMPARE(column(tableRows(database, QStringLiteral("FileDetails")), "Name"), QStringList{"earlier"});
}

// Reads the scanned rows back through fileDetailsByName() and checks both their order and the
// conversion of the columns to typed fields.
void tst_folderScan::rowsInNameOrder()
{
    testing::Sandbox sandbox;
    const db::DatabasePtr database = openWithEarlierScan();
    QTemporaryDir tree;
    // zeta.txt lies in a subfolder and the other names differ in case, so neither scan order nor
    // plain character order would give the expected list.
    makeFile(tree.filePath("b/zeta.txt"), 10);
    makeFile(tree.filePath("Beta.mp3"), 20);
    makeFile(tree.filePath("alpha.jpg"), 30);
    makeFile(tree.filePath(".hidden"), 40);
    DefaultFolderPath = tree.path();
    files::FolderWalker walker;
    QCOMPARE(LogPath1(walker).result, ScanResult::Completed);

    const QList<FileDetailsRow> rows = fileDetailsByName(database);
    QStringList names;
    for (const FileDetailsRow &r : rows)
        names << r.name;
    // Case is ignored: by character code "Beta" would come before "alpha". The point sorts ahead
    // of the letters.
    QCOMPARE(names, (QStringList{".hidden", "alpha", "Beta", "zeta"}));
    const FileDetailsRow &beta = rows.at(2);
    QCOMPARE(beta.ext, QStringLiteral("mp3"));
    QCOMPARE(beta.group, QStringLiteral("Music"));
    QCOMPARE(beta.size, qint64(20));
    // The modification time, stored as text, has to come back as the same date and time that the
    // fixture gave the file.
    QCOMPARE(beta.modified, fixture::kChanged);
    QVERIFY(beta.created.isValid());
    QCOMPARE(beta.location, tree.filePath("Beta.mp3"));
    // 34 is 32 for archive plus 2 for hidden; row 0 is the file ".hidden".
    QCOMPARE(rows.at(0).attribute, 34);
}

// The test class is declared in this source file and uses Q_OBJECT, so its generated meta-object
// code has to be included after it.
QTEST_MAIN(tst_folderScan)
#include "tst_folderScan.moc"
