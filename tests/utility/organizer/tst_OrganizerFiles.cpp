// The organizer's file logic without a window: names, paths, safe copy and move,
// folder counts, filters, sorting and the name builder.
#include "testutils.h"
#include "common/db/Database.h"
#include "common/files/FolderWalker.h"
#include "common/text/PathNames.h"
#include "utility/organizer/OrganizerFiles.h"
#include "utility/organizer/organizerGrid.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <functional>

using namespace utility;
using namespace files;

namespace {

// Creates missing parent folders first, so a test can name a path such as two/three/f0 in an empty
// directory. An existing file is truncated. Leaving the function closes the file, which flushes
// the data before the caller looks at it.
void writeFile(const QString &path, const QByteArray &data)
{
    // mkpath also succeeds when the folder is already there, so repeated writes into one folder
    // work.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // A failed QVERIFY returns from this helper and marks the test as failed, but the calling test
    // function runs on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// A file that can't be opened reads as an empty array, just like an empty file. The tests
// therefore compare with content that isn't empty, and check absence with QFile::exists.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What a file operation does to the database file at path, with a folder beside the
// program folder to move or copy into.
using DatabaseOperation = std::function<FileResult(const QString &path, const QString &elsewhere)>;

// Writes through the open connection, so a true result also shows that the engine can still save.
// The tests call it before a file operation to have something stored, and in one case afterwards
// to see that saving goes on.
bool addLabel(const db::DatabasePtr &database, const QString &name)
{
    QSqlQuery q(database->sql());
    q.prepare(QStringLiteral("INSERT INTO kid_labels (Name) VALUES (?)"));
    q.addBindValue(name);
    return q.exec();
}

// "<rows of the name>, <integrity>" of a database file, read by a connection that only reads.
QString storedIn(const QString &path, const QString &name)
{
    // A connection of its own sees what is stored in the file at path, not what the writing
    // connection holds in memory.
    const db::DatabasePtr copy = db::Database::openReadOnly(path);
    if (!copy)
        return QStringLiteral("(no database)");
    QSqlQuery q(copy->sql());
    q.prepare(QStringLiteral("SELECT count(*) FROM kid_labels WHERE Name = ?"));
    q.addBindValue(name);
    // A failed query gives "?" instead of a number, so a mismatch in the test shows which half
    // went wrong.
    const QString rows = q.exec() && q.next() ? q.value(0).toString() : QStringLiteral("?");
    // The count is already copied into rows, so the query object can be used again. SQLite answers
    // the integrity check with the single row "ok" when it finds no damage; one matching label
    // then gives "1, ok".
    const QString whole = q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next() ? q.value(0).toString() : QString();
    return rows + QStringLiteral(", ") + whole;
}

}  // namespace

// Lets QTest::addColumn and QFETCH carry the operation in a QVariant. The macro has to stand at
// global scope, outside the namespace above.
Q_DECLARE_METATYPE(DatabaseOperation)

class tst_OrganizerFiles : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs this once before the first test. Fixing the default locale keeps what is
    // formatted or parsed through it from depending on the machine's settings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void acceptableNames_data();
    void acceptableNames();
    void listedNames_data();
    void listedNames();
    void attributesOfFiles_data();
    void attributesOfFiles();
    void renamedPathKeepsTheFilesOwnExtension_data();
    void renamedPathKeepsTheFilesOwnExtension();
    void freeCopyNames();
    void joinedPaths_data();
    void joinedPaths();
    void samePathAndSameFileDifferForMissingPaths();
    void patterns_data();
    void patterns();
    void copyNeverReplacesUnasked();
    void copyReplacesWhenAsked();
    void copyOntoItselfIsRefused();
    void moveKeepsTheTargetUnlessAsked();
    void moveAcrossFileSystemsCopiesThenRemoves();
    void deleteOfAMissingFileSaysSo();
    void openDatabaseStaysWhereTheEngineHasIt_data();
    void openDatabaseStaysWhereTheEngineHasIt();
    void openDatabaseIsCopiedWhole();
    void folderPastedIntoItselfIsRefused();
    void folderCopyKeepsExistingFilesUnlessAsked();
    void hiddenIsALeadingPoint();
    void readOnlyKeepsHidden();
    void folderCounts();
    void directContentsCountHiddenEntries();
    void genericOrder_data();
    void genericOrder();
    void sizeSortValues_data();
    void sizeSortValues();
    void dateRanges_data();
    void dateRanges();
    void filters_data();
    void filters();
    void gridDatesReadBack_data();
    void gridDatesReadBack();
    void newFileNames_data();
    void newFileNames();
};

// QtTest pairs this with the function of the same name without _data and runs that once for each
// row.
void tst_OrganizerFiles::acceptableNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("acceptable");
    QTest::newRow("plain") << "letter" << true;
    QTest::newRow("with point") << "b.doc" << true;
    QTest::newRow("leading point") << ".hidden" << true;
    QTest::newRow("unicode") << "Ünïcødé 日本" << true;
    QTest::newRow("empty") << "" << false;
    // Three blanks are not an empty string, so a plain isEmpty test would let this row through.
    QTest::newRow("blank") << "   " << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("slash") << "a/b" << false;
    QTest::newRow("climbing") << "../etc" << false;
    // Linux would allow a backslash in a file name, but a name containing one is refused here. A
    // folder path that already holds one is still taken as it is, see joinedPaths_data.
    QTest::newRow("backslash") << "a\\b" << false;
}

void tst_OrganizerFiles::acceptableNames()
{
    QFETCH(QString, name);
    QFETCH(bool, acceptable);
    QCOMPARE(isAcceptableName(name), acceptable);
}

// The split is at the last point, and the point itself goes to neither half: "report.final.doc"
// gives "report.final" and "doc". Points that merely lead the name don't start an extension.
void tst_OrganizerFiles::listedNames_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("extension");
    QTest::newRow("name and extension") << "notes.txt" << "notes" << "txt";
    QTest::newRow("two points") << "report.final.doc" << "report.final" << "doc";
    QTest::newRow("no point") << "noext" << "noext" << "";
    // The trailing point vanishes from the title, so title and extension together can't always
    // rebuild the file name.
    QTest::newRow("trailing point") << "name." << "name" << "";
    QTest::newRow("hidden file") << ".bashrc" << ".bashrc" << "";
    QTest::newRow("hidden file with extension") << ".notes.txt" << ".notes" << "txt";
    // The last of the three points is dropped as a trailing one, which leaves two as the title.
    QTest::newRow("points alone") << "..." << "..." << "";
    // Splitting at the last point would give the title "." and the extension "config"; the whole
    // name is expected instead.
    QTest::newRow("two leading points") << "..config" << "..config" << "";
}

void tst_OrganizerFiles::listedNames()
{
    QFETCH(QString, fileName);
    QFETCH(QString, title);
    QFETCH(QString, extension);
    QCOMPARE(listedTitle(fileName), title);
    QCOMPARE(listedExtension(fileName), extension);
    // The expected value comes from the name itself, so the same rows also cover the hidden rule
    // without a further column.
    QCOMPARE(isHiddenName(fileName), fileName.startsWith('.'));
}

// Every ordinary file is an archive file; a leading point makes it hidden, a file
// without the owner's write permission read-only.
void tst_OrganizerFiles::attributesOfFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<int>("attributes");
    QTest::addColumn<QString>("text");
    // The numbers are sums of flags: 32 for the archive flag, plus 1 when read-only, plus 2 when
    // hidden. A hidden read-only file gives 32 + 2 + 1 = 35, and its text lists the letters in the
    // order A, R, H.
    QTest::newRow("ordinary") << "a.txt" << false << 32 << "A";
    QTest::newRow("read-only") << "a.txt" << true << 33 << "AR";
    QTest::newRow("hidden") << ".a.txt" << false << 34 << "AH";
    QTest::newRow("hidden and read-only") << ".a" << true << 35 << "ARH";
    // The trailing slash tells the test to create a folder. A folder has no flag set, yet its text
    // is "S" and not empty.
    QTest::newRow("folder") << "folder/" << false << 0 << "S";
}

void tst_OrganizerFiles::attributesOfFiles()
{
    QFETCH(QString, name);
    QFETCH(bool, readOnly);
    QFETCH(int, attributes);
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    // The branch is chosen by the trailing slash of the row's name, since writeFile can't create a
    // folder.
    if (name.endsWith('/'))
        QVERIFY(QDir().mkpath(path));
    else
        writeFile(path, "1");
    // Comes after the writing, because opening a read-only file for writing fails for an ordinary
    // user.
    if (readOnly)
        QVERIFY(setReadOnly(path, true));
    // The QFileInfo is built after the permission change; an older one could answer from its
    // cache.
    QCOMPARE(int(fileAttributes(QFileInfo(path))), attributes);
    QCOMPARE(text::GetAttributeText(fileAttributes(QFileInfo(path))), text);
}

// The typed name replaces the title and the old extension is put back behind it. A typed extension
// counts as part of the title, so a.txt renamed to "b.doc" becomes b.doc.txt and keeps its type.
void tst_OrganizerFiles::renamedPathKeepsTheFilesOwnExtension_data()
{
    QTest::addColumn<QString>("oldPath");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("newPath");
    QTest::newRow("a.txt as b") << "/d/a.txt" << "b" << "/d/b.txt";
    QTest::newRow("a.txt as b.doc") << "/d/a.txt" << "b.doc" << "/d/b.doc.txt";
    // The point belongs to the folder, so the file has no extension. Searching the whole path for
    // the last point would wrongly find ".folder/readme".
    QTest::newRow("point in the folder") << "/d/my.folder/readme" << "notes" << "/d/my.folder/notes";
    QTest::newRow("two points") << "/d/report.final.doc" << "x" << "/d/x.doc";
    // ".bashrc" is all title and no extension, so nothing is carried over and the renamed file is
    // no longer hidden.
    QTest::newRow("hidden file") << "/d/.bashrc" << "x" << "/d/x";
    QTest::newRow("hidden file with extension") << "/d/.notes.txt" << "x" << "/d/x.txt";
}

void tst_OrganizerFiles::renamedPathKeepsTheFilesOwnExtension()
{
    QFETCH(QString, oldPath);
    QFETCH(QString, newName);
    QFETCH(QString, newPath);
    QCOMPARE(renamedPath(oldPath, newName), newPath);
}

// freeCopyName suggests a name that is not yet taken in the folder, and the mark goes before the
// extension.
void tst_OrganizerFiles::freeCopyNames()
{
    QTemporaryDir dir;
    // The folder is still empty: the first suggestion carries the mark even though a.txt itself
    // isn't there.
    QCOMPARE(freeCopyName(dir.path(), "a.txt"), QStringLiteral("a (copy).txt"));
    writeFile(dir.filePath("a (copy).txt"), "1");
    // With "a (copy).txt" taken, counting goes on at 2; there is no "(copy 1)".
    QCOMPARE(freeCopyName(dir.path(), "a.txt"), QStringLiteral("a (copy 2).txt"));
    QCOMPARE(freeCopyName(dir.path(), "noext"), QStringLiteral("noext (copy)"));
    // The leading point doesn't start an extension, so the mark goes to the end and the copy stays
    // hidden.
    QCOMPARE(freeCopyName(dir.path(), ".bashrc"), QStringLiteral(".bashrc (copy)"));
}

// One slash ends up between folder and name, whether or not the folder already ends in one. An
// empty folder therefore gives a path directly under the root, not a relative one.
void tst_OrganizerFiles::joinedPaths_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("joined");
    QTest::newRow("plain") << "/home/a" << "/home/a/x.txt";
    QTest::newRow("trailing slash") << "/home/a/" << "/home/a/x.txt";
    QTest::newRow("root") << "/" << "/x.txt";
    QTest::newRow("empty") << "" << "/x.txt";
    // On Linux a backslash is part of a name: the file goes inside that folder.
    QTest::newRow("trailing backslash") << "/home/a\\" << "/home/a\\/x.txt";
}

void tst_OrganizerFiles::joinedPaths()
{
    QFETCH(QString, folder);
    QFETCH(QString, joined);
    QCOMPARE(joinPath(folder, "x.txt"), joined);
}

// samePath asks whether two texts lead to one place, sameFile whether both lead to one existing
// file. They part ways when nothing is there.
void tst_OrganizerFiles::samePathAndSameFileDifferForMissingPaths()
{
    QTemporaryDir dir;
    writeFile(dir.filePath("a.txt"), "1");
    QVERIFY(QFile::link(dir.filePath("a.txt"), dir.filePath("link.txt")));
    // gone.txt is not created anywhere in this test, so this link points to nothing.
    QVERIFY(QFile::link(dir.filePath("gone.txt"), dir.filePath("dangling.txt")));
    // The extra "/./" makes the text differ while the file is the same, so comparing strings would
    // not be enough.
    const QString other = dir.path() + "/./a.txt";

    // The link and its target count as one path, so links are followed before comparing.
    QVERIFY(samePath(dir.filePath("link.txt"), dir.filePath("a.txt")));
    QVERIFY(sameFile(dir.filePath("link.txt"), dir.filePath("a.txt")));
    QVERIFY(sameFile(other, dir.filePath("a.txt")));
    // A missing path is the same path as itself, but never the same file.
    QVERIFY(samePath(dir.filePath("none.txt"), dir.filePath("none.txt")));
    QVERIFY(!sameFile(dir.filePath("none.txt"), dir.filePath("none.txt")));
    // The link exists as a directory entry, but with no file behind it there is nothing to be the
    // same as.
    QVERIFY(!sameFile(dir.filePath("dangling.txt"), dir.filePath("dangling.txt")));

    QVERIFY(pathTaken(dir.filePath("a.txt")));
    // QFile::exists follows links and would report this name as free.
    QVERIFY(pathTaken(dir.filePath("dangling.txt")));  // a link to nothing still holds the name
    QVERIFY(!pathTaken(dir.filePath("none.txt")));
}

// A pattern with wildcards is matched against the name without regard to case; one without them is
// searched for inside the name. An empty pattern matches nothing, although an empty text is part
// of any name.
void tst_OrganizerFiles::patterns_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("matches");
    QTest::newRow("wildcard") << "notes.txt" << "*.txt" << true;
    QTest::newRow("wildcard any case") << "NOTES.TXT" << "*.txt" << true;
    QTest::newRow("wildcard other") << "notes.doc" << "*.txt" << false;
    QTest::newRow("question mark") << "a1.txt" << "a?.txt" << true;
    // "*.*" matches a name without a point too, which a literal reading of the pattern would not.
    QTest::newRow("all") << "noext" << "*.*" << true;
    // The comma separates two patterns, and blanks are ignored even inside one: "*. doc" works as
    // "*.doc" and finds x.doc.
    QTest::newRow("list") << "x.doc" << "*.txt, *. doc" << true;
    QTest::newRow("part of the name") << "Holiday letter.rtf" << "letter" << true;
    QTest::newRow("empty finds nothing") << "a.txt" << "" << false;
}

void tst_OrganizerFiles::patterns()
{
    QFETCH(QString, name);
    QFETCH(QString, pattern);
    QFETCH(bool, matches);
    // The files need not exist, as the match is on the name. The list holds one entry, so the
    // result is that of this single name.
    QCOMPARE(anyMatches({QFileInfo(name)}, pattern), matches);
}

void tst_OrganizerFiles::copyNeverReplacesUnasked()
{
    QTemporaryDir dir;
    writeFile(dir.filePath("a.txt"), "new");
    writeFile(dir.filePath("b.txt"), "old");
    // The last argument is the permission to replace. A refusal must come with a message and leave
    // the old content untouched.
    const FileResult r = copyFile(dir.filePath("a.txt"), dir.filePath("b.txt"), false);
    QVERIFY(!r);
    QVERIFY(!r.error.isEmpty());
    QCOMPARE(readFile(dir.filePath("b.txt")), QByteArray("old"));
}

void tst_OrganizerFiles::copyReplacesWhenAsked()
{
    QTemporaryDir dir;
    writeFile(dir.filePath("a.txt"), "new content");
    writeFile(dir.filePath("b.txt"), "old");
    QVERIFY(copyFile(dir.filePath("a.txt"), dir.filePath("b.txt"), true));
    QCOMPARE(readFile(dir.filePath("b.txt")), QByteArray("new content"));
    QCOMPARE(readFile(dir.filePath("a.txt")), QByteArray("new content"));
    // The copy carries the source's modification time, not the moment of copying, so sorting and
    // filtering by date treat both alike.
    QCOMPARE(QFileInfo(dir.filePath("b.txt")).lastModified(), QFileInfo(dir.filePath("a.txt")).lastModified());
}

void tst_OrganizerFiles::copyOntoItselfIsRefused()
{
    QTemporaryDir dir;
    writeFile(dir.filePath("a.txt"), "keep me");
    // Refused even with replacing allowed: clearing the target to make room would destroy the
    // source, as they are one file.
    QVERIFY(!copyFile(dir.filePath("a.txt"), dir.filePath("a.txt"), true));
    // The same holds for a move, whose last step would otherwise remove the file just written.
    QVERIFY(!moveFile(dir.filePath("a.txt"), dir.filePath("a.txt"), true));
    QCOMPARE(readFile(dir.filePath("a.txt")), QByteArray("keep me"));
}

void tst_OrganizerFiles::moveKeepsTheTargetUnlessAsked()
{
    QTemporaryDir dir;
    writeFile(dir.filePath("a.txt"), "a");
    writeFile(dir.filePath("sub/a.txt"), "other");
    // After a refused move both files must still be there with their own content; the checks below
    // would notice a source removed too early.
    QVERIFY(!moveFile(dir.filePath("a.txt"), dir.filePath("sub/a.txt"), false));
    QCOMPARE(readFile(dir.filePath("a.txt")), QByteArray("a"));
    QCOMPARE(readFile(dir.filePath("sub/a.txt")), QByteArray("other"));
    // With permission the target takes the source's content and the source name disappears.
    QVERIFY(moveFile(dir.filePath("a.txt"), dir.filePath("sub/a.txt"), true));
    QVERIFY(!QFile::exists(dir.filePath("a.txt")));
    QCOMPARE(readFile(dir.filePath("sub/a.txt")), QByteArray("a"));
}

// A rename can't cross file systems, so the move has to write the content anew and remove the
// source afterwards. The test needs two different devices to reach that path.
void tst_OrganizerFiles::moveAcrossFileSystemsCopiesThenRemoves()
{
    QTemporaryDir here;
    const QString shm = QStringLiteral("/dev/shm");
    // isWritable is also false for a missing folder, so a system without this mount skips the test
    // instead of failing it.
    if (!QFileInfo(shm).isWritable() || QStorageInfo(shm).device() == QStorageInfo(here.path()).device())
        QSKIP("needs a second file system");
    QTemporaryDir there(shm + QStringLiteral("/olvane-XXXXXX"));
    // 3 * 1024 * 1024 + 17 is 3145745 bytes. The odd 17 leaves a short last piece if the copy goes
    // by round blocks, and a lost tail would show in the comparison.
    QByteArray big(3 * 1024 * 1024 + 17, 'x');
    writeFile(here.filePath("big.bin"), big);
    QVERIFY(moveFile(here.filePath("big.bin"), there.filePath("big.bin"), false));
    // The source may go once the target is complete; the next line compares the full content.
    QVERIFY(!QFile::exists(here.filePath("big.bin")));
    QCOMPARE(readFile(there.filePath("big.bin")), big);
}

void tst_OrganizerFiles::deleteOfAMissingFileSaysSo()
{
    QTemporaryDir dir;
    const FileResult r = deleteFile(dir.filePath("gone.txt"));
    QVERIFY(!r);
    // The message must name the file, so that the user can tell which one of several failed.
    QVERIFY(r.error.contains("gone.txt"));
}

// The rows hold functions, since the real paths exist only once the test has set up its sandbox.
// Each one tries a different way of taking a file of the open database away, replacing it or
// touching its side files.
void tst_OrganizerFiles::openDatabaseStaysWhereTheEngineHasIt_data()
{
    QTest::addColumn<DatabaseOperation>("operation");
    QTest::addColumn<QString>("named");  // the file the refusal names
    const QString db = QStringLiteral("vazazuzada.dll");
    // The lambdas below capture this by copy, because they run after this function has returned.
    const auto folderOf = [](const QString &path) { return QFileInfo(path).absolutePath(); };
    QTest::newRow("delete") << DatabaseOperation([](const QString &path, const QString &) { return deleteFile(path); })
                            << db;
    QTest::newRow("Trash") << DatabaseOperation([](const QString &path, const QString &) {
        return files::moveToTrash(path, QStringLiteral("not trashed"));
    }) << db;
    // A rename is a move within the folder. The engine's open file would follow to the new name
    // while later readers look for the old one.
    QTest::newRow("rename") << DatabaseOperation([](const QString &path, const QString &) {
        return moveFile(path, path + QStringLiteral(".old"), false);
    }) << db;
    QTest::newRow("move elsewhere") << DatabaseOperation([](const QString &path, const QString &elsewhere) {
        return moveFile(path, elsewhere + QStringLiteral("/vazazuzada.dll"), false);
    }) << db;
    // Here the database is the target. The row first writes its source into the other folder,
    // which the test allows for when it lists that folder.
    QTest::newRow("replaced by a copy") << DatabaseOperation([](const QString &path, const QString &elsewhere) {
        writeFile(elsewhere + QStringLiteral("/other.dll"), "not a database");
        return copyFile(elsewhere + QStringLiteral("/other.dll"), path, true);
    }) << db;
    // SQLite's -wal file can hold committed changes that are not yet in the main file, so moving
    // it away alone would lose them.
    QTest::newRow("its log moved") << DatabaseOperation([](const QString &path, const QString &elsewhere) {
        return moveFile(path + QStringLiteral("-wal"), elsewhere + QStringLiteral("/log"), false);
    }) << db + QStringLiteral("-wal");
    QTest::newRow("its index deleted") << DatabaseOperation([](const QString &path, const QString &) {
        return deleteFile(path + QStringLiteral("-shm"));
    }) << db + QStringLiteral("-shm");
    // Even copying is refused for the index, though the main file may be copied. Opening and
    // closing a file drops the POSIX locks this process holds on it, and the engine keeps locks
    // there.
    QTest::newRow("its index copied alone") << DatabaseOperation([](const QString &path, const QString &elsewhere) {
        return copyFile(path + QStringLiteral("-shm"), elsewhere + QStringLiteral("/index"), false);
    }) << db + QStringLiteral("-shm");
    // The path given is the folder, but the refusal must name the database found inside it.
    QTest::newRow("its folder moved") << DatabaseOperation([folderOf](const QString &path, const QString &elsewhere) {
        return moveFolder(folderOf(path), elsewhere + QStringLiteral("/moved"), false);
    }) << db;
    QTest::newRow("its folder to the Trash") << DatabaseOperation([folderOf](const QString &path, const QString &) {
        return files::moveToTrash(folderOf(path), QStringLiteral("not trashed"));
    }) << db;
}

// Whatever would take the file or its log from under the engine (whose later saves
// would then go where nobody reads them) is refused, naming it; the engine writes on.
void tst_OrganizerFiles::openDatabaseStaysWhereTheEngineHasIt()
{
    QFETCH(DatabaseOperation, operation);
    QFETCH(QString, named);
    // Declared before the database, so it is destroyed after the connection has been let go.
    testing::Sandbox box;
    const db::DatabasePtr database = db::openUserDatabase();
    QVERIFY(database);
    // Writing first brings the log and index into being, which several rows need as their source.
    QVERIFY(addLabel(database, QStringLiteral("Ann")));
    const QString path = db::userDatabasePath();
    const QString elsewhere = box.driveC() + QStringLiteral("/elsewhere");
    QVERIFY(QDir().mkpath(elsewhere));
    // Taken after the write, so the list is of the files as they stand with the database in use.
    const QStringList before = QDir(box.programFolder()).entryList(QDir::Files);

    const FileResult result = operation(path, elsewhere);
    QVERIFY(!result);
    // The quotation marks make the match exact: a message naming "vazazuzada.dll-wal" does not
    // contain "vazazuzada.dll" with its closing mark.
    QVERIFY2(result.error.contains(QLatin1Char('"') + named + QLatin1Char('"')), qPrintable(result.error));
    // Equal lists mean that nothing was removed or renamed and no temporary file stayed behind.
    QCOMPARE(QDir(box.programFolder()).entryList(QDir::Files), before);
    QVERIFY(box.desktop.trashed.isEmpty());
    // The other folder must stay empty, apart from other.dll in the row that puts it there itself.
    QCOMPARE(QDir(elsewhere).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
             QDir(elsewhere).exists(QStringLiteral("other.dll")) ? QStringList{"other.dll"} : QStringList());
    // A refusal must not cost the engine its locks. Closing any descriptor of a locked file
    // releases the POSIX locks of the whole process, so even a brief look inside would do that.
    QVERIFY(testing::holdsLock(path));
    QVERIFY(testing::holdsLock(path + QStringLiteral("-shm")));
    QVERIFY(addLabel(database, QStringLiteral("Ben")));
    // Read through a second connection, which proves that the new row reached the file at path and
    // not one moved away.
    QCOMPARE(storedIn(path, QStringLiteral("Ben")), QStringLiteral("1, ok"));
}

// A copy holds what the engine has written, its log's part included, and is whole; the
// log and index beside the file are not copied with a folder, being in the copy already.
void tst_OrganizerFiles::openDatabaseIsCopiedWhole()
{
    testing::Sandbox box;
    const db::DatabasePtr database = db::openUserDatabase();
    QVERIFY(database);
    const QString path = db::userDatabasePath();
    QVERIFY(addLabel(database, QStringLiteral("Ann")));
    // Makes sure that part of the data is still in the log. A plain copy of the main file could
    // then miss it, which is the case this test is about.
    QVERIFY(QFileInfo(path + QStringLiteral("-wal")).size() > 0);
    const QString elsewhere = box.driveC() + QStringLiteral("/elsewhere");
    QVERIFY(QDir().mkpath(elsewhere));

    QVERIFY(copyFile(path, elsewhere + QStringLiteral("/copy.dll"), false));
    // The copy is given the permissions of the original, not those of a newly made file.
    QCOMPARE(QFile::permissions(elsewhere + QStringLiteral("/copy.dll")), QFile::permissions(path));
    // Replacing an older copy.
    QVERIFY(addLabel(database, QStringLiteral("Ann")));
    QVERIFY(copyFile(path, elsewhere + QStringLiteral("/copy.dll"), true));
    // Copying a folder must treat the open database inside it the same way as copying the file
    // directly.
    QVERIFY(copyFolder(box.programFolder(), elsewhere + QStringLiteral("/folder"), false));
    // Three copies have been made by now, and none of them may have released the engine's locks.
    QVERIFY(testing::holdsLock(path));
    QVERIFY(testing::holdsLock(path + QStringLiteral("-shm")));

    // A count of 1 would mean that the older copy was not replaced or that the log's part is
    // missing.
    QCOMPARE(storedIn(elsewhere + QStringLiteral("/copy.dll"), QStringLiteral("Ann")), QStringLiteral("2, ok"));
    QCOMPARE(storedIn(elsewhere + QStringLiteral("/folder/vazazuzada.dll"), QStringLiteral("Ann")),
             QStringLiteral("2, ok"));
    // A stray log or index beside the copy would not belong to it, and SQLite might try to use it
    // when opening the file.
    for (const char *log : {"-wal", "-shm"})
        QVERIFY(!QFileInfo::exists(elsewhere + QStringLiteral("/folder/vazazuzada.dll") + QLatin1String(log)));
    // Nothing of the copies' making is left beside them.
    QCOMPARE(QDir(elsewhere).entryList(QDir::Files), QStringList{"copy.dll"});
}

void tst_OrganizerFiles::folderPastedIntoItselfIsRefused()
{
    QTemporaryDir dir;
    writeFile(dir.filePath("a/f.txt"), "1");
    // Copying a folder into itself could go on without end, as the walk would keep meeting its own
    // output.
    QVERIFY(!copyFolder(dir.filePath("a"), dir.filePath("a/a"), false));
    // The target lies two levels down, so comparing it with the direct parent would not be enough.
    QVERIFY(!moveFolder(dir.filePath("a"), dir.filePath("a/b/a"), false));
    // The refusal comes before any folder is made.
    QVERIFY(!QFile::exists(dir.filePath("a/a")));
    QCOMPARE(readFile(dir.filePath("a/f.txt")), QByteArray("1"));
}

void tst_OrganizerFiles::folderCopyKeepsExistingFilesUnlessAsked()
{
    QTemporaryDir dir;
    writeFile(dir.filePath("src/f.txt"), "new");
    writeFile(dir.filePath("src/deep/g.txt"), "g");
    writeFile(dir.filePath("dst/f.txt"), "old");
    // The result is a failure because f.txt was in the way, but the rest is still copied:
    // deep/g.txt arrives and dst/f.txt stays "old". A failed folder copy can therefore leave part
    // of the files behind.
    QVERIFY(!copyFolder(dir.filePath("src"), dir.filePath("dst"), false));
    QCOMPARE(readFile(dir.filePath("dst/f.txt")), QByteArray("old"));
    QCOMPARE(readFile(dir.filePath("dst/deep/g.txt")), QByteArray("g"));
    // The move merges into the existing folder, replaces f.txt and then removes the source folder
    // with what was in it.
    QVERIFY(moveFolder(dir.filePath("src"), dir.filePath("dst"), true));
    QCOMPARE(readFile(dir.filePath("dst/f.txt")), QByteArray("new"));
    QVERIFY(!QFile::exists(dir.filePath("src")));
}

// Hiding is a rename, so the path changes. setHidden hands the current path back through its last
// argument, and callers have to go on with that one.
void tst_OrganizerFiles::hiddenIsALeadingPoint()
{
    QTemporaryDir dir;
    writeFile(dir.filePath("a.txt"), "1");
    QString now;
    QVERIFY(setHidden(dir.filePath("a.txt"), true, &now));
    QCOMPARE(now, dir.filePath(".a.txt"));
    QCOMPARE(fileAttributes(QFileInfo(now)) & HiddenAttribute, int(HiddenAttribute));
    // A visible twin of the name blocks showing it again.
    writeFile(dir.filePath("a.txt"), "twin");
    // The same variable is passed as the path and as the place for the result. After the refusal
    // it must still name the hidden file.
    QVERIFY(!setHidden(now, false, &now));
    QCOMPARE(now, dir.filePath(".a.txt"));
    QCOMPARE(readFile(dir.filePath("a.txt")), QByteArray("twin"));
}

// Read-only lives in the permissions and hidden in the name, so switching one must leave the other
// as it was.
void tst_OrganizerFiles::readOnlyKeepsHidden()
{
    QTemporaryDir dir;
    writeFile(dir.filePath(".h.txt"), "1");
    QVERIFY(setReadOnly(dir.filePath(".h.txt"), true));
    QCOMPARE(int(fileAttributes(QFileInfo(dir.filePath(".h.txt")))),
             ArchiveAttribute | ReadOnlyAttribute | HiddenAttribute);
    QVERIFY(setReadOnly(dir.filePath(".h.txt"), false));
    QCOMPARE(int(fileAttributes(QFileInfo(dir.filePath(".h.txt")))), ArchiveAttribute | HiddenAttribute);
}

void tst_OrganizerFiles::folderCounts()
{
    // 2 sub-folders, one holding a sub-folder of its own; 1 file directly inside and
    // 4 in the deepest folder.
    QTemporaryDir dir;
    writeFile(dir.filePath("top.txt"), "1");
    QDir().mkpath(dir.filePath("one"));
    for (int i = 0; i < 4; ++i)
        writeFile(dir.filePath(QStringLiteral("two/three/f%1").arg(i)), "1234");
    files::FolderWalker walker;
    // One walk: the folder's own files, what lies directly in it, at every depth, the size.
    const auto survey = surveyFolder(walker, dir.path());
    QVERIFY(survey);
    // Three folders at any depth: one, two and two/three. Five files: top.txt and the four in the
    // deepest folder.
    QCOMPARE(folderContentsText(survey->below), QStringLiteral("3  Folder\r\n5  Files"));
    // 1 byte in top.txt and 4 files of 4 bytes make 17.
    QCOMPARE(survey->size, 17);
    // Direct counts stop at the first level: one and two, but not three.
    QCOMPARE(survey->direct.folders, 2);
    QCOMPARE(survey->direct.files, 1);
    QCOMPARE(survey->files.size(), 1);
    QCOMPARE(survey->files.first().fileName(), QStringLiteral("top.txt"));
    // A missing folder gives an empty result, not one with zero counts.
    QVERIFY(!surveyFolder(walker, dir.filePath("missing")));
    // A walk that is stopped gives nothing.
    connect(&walker, &files::FolderWalker::progress, &walker, &files::FolderWalker::cancel);
    // The walker cancels itself at its first progress signal, so this walk ends early. The caller
    // gets no result at all instead of counts that are too low.
    QVERIFY(!surveyFolder(walker, dir.path()));
}

void tst_OrganizerFiles::directContentsCountHiddenEntries()
{
    QTemporaryDir dir;
    writeFile(dir.filePath(".hidden"), "1");
    writeFile(dir.filePath("shown"), "1");
    QDir().mkpath(dir.filePath(".git/objects"));
    const FolderCounts counts = directContents(dir.path());
    QCOMPARE(counts.files, 2);
    // Only .git counts; the objects folder inside it lies one level deeper.
    QCOMPARE(counts.folders, 1);
}

// Numbers compare by value and come before text, and text compares without case. The sign column
// gives the side: -1 when a comes first, 0 when they are equal, 1 when b comes first.
void tst_OrganizerFiles::genericOrder_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("sign");
    // As text "10" would come before "9", since "1" is less than "9".
    QTest::newRow("numbers by value") << "C" << "10" << "9" << 1;
    QTest::newRow("text without case") << "C" << "apple" << "Banana" << -1;
    QTest::newRow("same but case") << "C" << "Note" << "note" << 0;
    QTest::newRow("number and text") << "C" << "2" << "a" << -1;
    QTest::newRow("decimal comma by value") << "de_DE" << "10,5" << "9,75" << 1;
    // The point groups thousands in this region, so the value is 1500; read as a decimal point it
    // would be 1.5 and come before 20.
    QTest::newRow("grouped as the region writes it") << "de_DE" << "1.500" << "20" << 1;
    QTest::newRow("inf is a name") << "C" << "inf" << "Apple" << 1;
    QTest::newRow("letters past ASCII without case") << "C" << QString::fromUtf8("Ärger") << QString::fromUtf8("ärgern")
                                                     << -1;
    // Folding ß to "ss" would make the two equal. It stays one letter here, and that sorts after
    // s.
    QTest::newRow("sharp s is no ss") << "C" << QString::fromUtf8("straße") << "STRASSE" << 1;
    QTest::newRow("past the basic plane without case") << "C" << QString::fromUtf8("\U00010400x")
                                                       << QString::fromUtf8("\U00010428x") << 0;
    // The order goes by UTF-16 units: the pair begins with 0xD801, below the single unit of the
    // wide letter, so the pair comes first. By code point it would be the other way round.
    QTest::newRow("a wide letter after a pair") << "C" << QString::fromUtf8("\uFF21") << QString::fromUtf8("\U00010400")
                                                << 1;
    // Without folding, the capital A would put "ABC" first; folded, "ab" is the beginning of "abc"
    // and the shorter one wins.
    QTest::newRow("a shorter text first") << "C" << "ab" << "ABC" << -1;
}

void tst_OrganizerFiles::genericOrder()
{
    QFETCH(QString, locale);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, sign);
    // Has to be set before the keys are built, because reading "10,5" as a number depends on the
    // region. The object has a name so that it lasts until the function ends.
    const testing::Region region(locale);
    const int c = genericCompare(genericKey(a), genericKey(b));
    // The size of the result has no meaning, so it is reduced to its sign before comparing.
    QCOMPARE(c < 0 ? -1 : (c > 0 ? 1 : 0), sign);
}

// Sizes as the listing writes them (FormatFileSize, in the region's form) read back.
void tst_OrganizerFiles::sizeSortValues_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("bytes");
    QTest::newRow("bytes") << "C" << "512Byte" << 512.0;
    // Units go by 1024, so 2Kb is 2048 bytes.
    QTest::newRow("kilobytes") << "C" << "2Kb" << 2048.0;
    QTest::newRow("megabytes") << "C" << "1.5Mb" << 1.5 * 1024 * 1024;
    // A bare number counts as megabytes, so "1" is 1048576 bytes.
    QTest::newRow("search megabytes") << "C" << "1" << 1024.0 * 1024;
    QTest::newRow("megabytes, decimal comma") << "de_DE" << "1,25Mb" << 1.25 * 1024 * 1024;
    // A marker, not a size: the test puts the formatted text in its place once the row's region is
    // in force.
    QTest::newRow("as the listing writes it") << "de_DE" << "LISTED" << 1.25 * 1024 * 1024;
}

void tst_OrganizerFiles::sizeSortValues()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(double, bytes);
    const testing::Region region(locale);
    if (text == "LISTED")
        text = text::FormatFileSize(qint64(1.25 * 1024 * 1024));
    // An unreadable text becomes -1, which no row expects, so the comparison fails cleanly instead
    // of reading an empty optional.
    QCOMPARE(sizeSortValue(text).value_or(-1), bytes);
    // 10240 against 9216 bytes. As plain text "10Kb" would sort before "9Kb".
    QVERIFY(*sizeSortValue("10Kb") > *sizeSortValue("9Kb"));
    QVERIFY(!sizeSortValue("big"));
}

// The result is an offset from today, hence negative. A month counts as 30 days and a year as 365,
// so three months give -90. A text that isn't known gives 0, the same as "All".
void tst_OrganizerFiles::dateRanges_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("days");
    QTest::newRow("All") << "All" << 0;
    QTest::newRow("1 Day") << "Last During 1 Day" << -1;
    QTest::newRow("1 Week") << "Last 1 Week" << -7;
    QTest::newRow("3 Month") << "Last 3 Month" << -90;
    QTest::newRow("1 Year") << "Last 1 Year" << -365;
    QTest::newRow("other") << "Yesterday" << 0;
}

void tst_OrganizerFiles::dateRanges()
{
    QFETCH(QString, text);
    QFETCH(int, days);
    QCOMPARE(dateRangeDays(text), days);
}

// A row is shown when it passes both the date and the extension filter. 0 days and "*.*" switch
// the respective filter off.
void tst_OrganizerFiles::filters_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<QString>("rowExtension");
    QTest::addColumn<bool>("shown");
    // Must equal the date that filters() passes as today, since the rows' dates are counted from
    // it.
    const QDate today(2026, 12, 16);
    QTest::newRow("all") << 0 << "*.*" << QDateTime(today.addYears(-5), QTime(1, 0)) << "txt" << true;
    // The limit is a calendar day, not 24 hours: with today the 16th and -1 day, anything from the
    // 15th at 00:00 passes and the 14th at 23:59 does not.
    QTest::newRow("yesterday passes 1 day") << -1 << "*.*" << QDateTime(today.addDays(-1), QTime(0, 0)) << "txt"
                                            << true;
    QTest::newRow("two days fail 1 day") << -1 << "*.*" << QDateTime(today.addDays(-2), QTime(23, 59)) << "txt"
                                         << false;
    // There is a lower limit but no upper one.
    QTest::newRow("the future passes") << -7 << "*.*" << QDateTime(today.addDays(3), QTime(0, 0)) << "txt" << true;
    QTest::newRow("date and extension") << -7 << "*.TXT" << QDateTime(today.addDays(-3), QTime(0, 0)) << "txt"
                                        << true;
    QTest::newRow("date but other extension") << -7 << "*.TXT" << QDateTime(today.addDays(-3), QTime(0, 0)) << "doc"
                                              << false;
    QTest::newRow("all dates, one extension") << 0 << "*.TXT" << QDateTime(today.addYears(-5), QTime(0, 0))
                                              << "TXT" << true;
    // A date that can't be read doesn't hide the row, even with a date filter set.
    QTest::newRow("unreadable date passes") << -7 << "*.*" << QDateTime() << "txt" << true;
}

void tst_OrganizerFiles::filters()
{
    QFETCH(int, days);
    QFETCH(QString, extension);
    QFETCH(QDateTime, date);
    QFETCH(QString, rowExtension);
    QFETCH(bool, shown);
    // An invalid date in the table stands for one that could not be read, which the filter expects
    // as an empty optional.
    const std::optional<QDateTime> rowDate = date.isValid() ? std::optional<QDateTime>(date) : std::nullopt;
    QCOMPARE(rowPassesFilters(days, extension, QDate(2026, 12, 16), rowDate, rowExtension), shown);
}

void tst_OrganizerFiles::gridDatesReadBack_data()
{
    QTest::addColumn<bool>("national");
    QTest::newRow("day first") << true;
    QTest::newRow("month first") << false;
}

void tst_OrganizerFiles::gridDatesReadBack()
{
    QFETCH(bool, national);
    // The organizer's dialogs read the dates back from the grid's texts.
    const QDateTime when(QDate(2025, 3, 4), QTime(10, 0));
    const QString text = formatGridDate(when, national);
    QCOMPARE(text, national ? QStringLiteral("04 Mar-25") : QStringLiteral("Mar 04-25"));
    // Only the day can come back, as the text holds no time. The two-digit year 25 must be read as
    // 2025, and both orders must be recognised without being told which one was used.
    QCOMPARE(utility::readGridDate(text).value_or(QDate()), when.date());
}

// Parts are joined with "-", empty ones are left out without a stray dash, and the extension of
// the location is put at the end. "Filename" stands for the file's own title.
void tst_OrganizerFiles::newFileNames_data()
{
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("name");
    QTest::newRow("name and today") << QStringList{"Filename", "Todays", ""} << "/p/beach.jpg"
                                    << "beach-16-Dec-2026.jpg";
    QTest::newRow("empty first part") << QStringList{"", "Filename", ""} << "/p/beach.jpg" << "beach.jpg";
    // As the first part the creation date is formatted from the date itself: 01-Feb-2026.
    QTest::newRow("created first") << QStringList{"Date Created", "Filename", ""} << "/p/beach.jpg"
                                   << "01-Feb-2026-beach.jpg";
    // In a later place the text of the grid cell is used as it stands, so the same day appears as
    // Feb 01-26.
    QTest::newRow("created later takes the cell") << QStringList{"Filename", "Date Created", ""} << "/p/beach.jpg"
                                                  << "beach-Feb 01-26.jpg";
    QTest::newRow("typed parts trimmed") << QStringList{"Filename", "  trip ", ""} << "/p/beach.jpg"
                                         << "beach-trip.jpg";
    QTest::newRow("no extension") << QStringList{"Filename", "x", ""} << "/p/readme" << "readme-x";
    QTest::newRow("point in the folder") << QStringList{"Filename", "", ""} << "/p.q/readme" << "readme";
    // The whole of .bashrc is title, so the added part goes behind it and no extension follows.
    QTest::newRow("hidden file") << QStringList{"Filename", "x", ""} << "/p/.bashrc" << ".bashrc-x";
}

void tst_OrganizerFiles::newFileNames()
{
    QFETCH(QStringList, parts);
    QFETCH(QString, location);
    QFETCH(QString, name);
    NameSource source;
    source.location = location;
    source.created = QDateTime(QDate(2026, 2, 1), QTime(8, 0));
    // Written differently from the date above, so that a result shows which of the two was used.
    source.createdText = "Feb 01-26";
    // A day later than the creation text, so taking the wrong one of the two would show in the
    // name.
    source.modifiedText = "Feb 02-26";
    source.today = QDate(2026, 12, 16);
    QCOMPARE(composeNewFileName(parts, source), name);
}

// Supplies main and runs the private slots. The include below is needed because a class with
// Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(tst_OrganizerFiles)
#include "tst_OrganizerFiles.moc"
