/*
 * Builds real folder trees in temporary folders and checks how a walk goes through them: the order
 * of visits, links, unreadable folders, cancelling, starting points that are no folder, and
 * progress. The walk calls back once per folder and lets the event loop turn after each one.
 * Timers of zero length set before a walk therefore fire inside it, after the first folder, and
 * that is how the tests cancel, restart or delete a running walker.
 */
#include "common/files/FolderWalker.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <unistd.h>

using files::FolderVisit;
using files::FolderWalker;

namespace {

// Creates missing parent folders, so a single call can build a whole branch. A failed open marks
// the test as failed but returns only from this helper.
void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
}

// What a walk saw: each visit as "path relative to the root: its files".
struct Seen {
    // Must end with a slash, as visited paths do. The start folder then shortens to nothing and
    // appears as ": a.txt,B.txt".
    QString root;
    QStringList visits;
    QList<int> depths;
    // Makes the struct usable as the walk's callback. Files are noted in the order the walk
    // delivers them, so the comparison covers sorting too.
    void operator()(const FolderVisit &v)
    {
        QStringList names;
        for (const QFileInfo &f : v.files)
            names << f.fileName();
        visits << v.path.mid(root.size()) + QStringLiteral(": ") + names.join(QLatin1Char(','));
        depths << v.depth;
    }
};

}  // namespace

class tst_FolderWalker : public QObject {
    Q_OBJECT

private slots:
    void walksLevelByLevelInNameOrder();
    void linksNeverLeadRoundInACircle();
    void unreadableFolderContributesNothing_data();
    void unreadableFolderContributesNothing();
    void cancelStopsAfterTheFolderAtHand();
    void cancelFromTheEventLoopDuringTheWalk();
    void secondWalkIsRefusedWhileOneRuns();
    void walkerDeletedDuringTheWalkEndsIt();
    void noStartFolderVisitsNothing_data();
    void noStartFolderVisitsNothing();
    void progressCountsFoldersAndFiles();
};

void tst_FolderWalker::walksLevelByLevelInNameOrder()
{
    QTemporaryDir tmp;
    const QString root = tmp.path() + QStringLiteral("/root");
    touch(root + QStringLiteral("/B.txt"));
    touch(root + QStringLiteral("/a.txt"));
    touch(root + QStringLiteral("/Sub2/d.txt"));
    touch(root + QStringLiteral("/Sub2/deep/e.txt"));
    touch(root + QStringLiteral("/sub1/c.txt"));
    touch(root + QStringLiteral("/sub1/.hidden"));
    QDir().mkpath(root + QStringLiteral("/empty"));

    FolderWalker walker;
    Seen seen{root + QLatin1Char('/'), {}, {}};
    // std::ref makes the walk fill this very object; a copied callback would leave the lists here
    // empty.
    QCOMPARE(walker.walk(root, std::ref(seen)), FolderWalker::Result::Completed);
    // Names sort without regard to case, so a.txt comes before B.txt and sub1 before Sub2. The
    // whole first level comes before Sub2/deep, and hidden files are included.
    const QStringList expected = {
        QStringLiteral(": a.txt,B.txt"),       QStringLiteral("empty/: "),
        QStringLiteral("sub1/: .hidden,c.txt"), QStringLiteral("Sub2/: d.txt"),
        QStringLiteral("Sub2/deep/: e.txt"),
    };
    QCOMPARE(seen.visits, expected);
    QCOMPARE(seen.depths, (QList<int>{0, 1, 1, 1, 2}));
    // The start folder counts too: root, empty, sub1, Sub2 and deep make five.
    QCOMPARE(walker.foldersSeen(), 5);
    QCOMPARE(walker.filesSeen(), qint64(6));
    QVERIFY(!walker.isRunning());
}

void tst_FolderWalker::linksNeverLeadRoundInACircle()
{
    QTemporaryDir tmp;
    const QString root = tmp.path() + QStringLiteral("/root");
    touch(root + QStringLiteral("/a/in-a.txt"));
    touch(root + QStringLiteral("/b/in-b.txt"));
    touch(tmp.path() + QStringLiteral("/elsewhere/out.txt"));
    QVERIFY(QFile::link(root, root + QStringLiteral("/a/up")));                 // back to the start
    QVERIFY(QFile::link(QStringLiteral("."), root + QStringLiteral("/b/self")));  // to itself
    // A relative target is resolved from the folder that holds the link, so from b this leads to
    // root/a, which is visited under its own name before b.
    QVERIFY(QFile::link(QStringLiteral("../a"), root + QStringLiteral("/b/to-a")));  // to a folder seen
    QVERIFY(QFile::link(tmp.path() + QStringLiteral("/elsewhere"), root + QStringLiteral("/b/out")));
    QVERIFY(QFile::link(QStringLiteral("../b"), tmp.path() + QStringLiteral("/elsewhere/back")));

    FolderWalker walker;
    Seen seen{root + QLatin1Char('/'), {}, {}};
    QCOMPARE(walker.walk(root, std::ref(seen)), FolderWalker::Result::Completed);
    // A folder outside the tree is entered once, under the name of the link that leads there.
    const QStringList expected = {QStringLiteral(": "), QStringLiteral("a/: in-a.txt"), QStringLiteral("b/: in-b.txt"),
                                  QStringLiteral("b/out/: out.txt")};
    QCOMPARE(seen.visits, expected);
    // Only in-a.txt, in-b.txt and out.txt count; links to folders are not counted as files.
    QCOMPARE(walker.filesSeen(), qint64(3));
}

void tst_FolderWalker::unreadableFolderContributesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("removed before its turn") << "removed";
    QTest::newRow("a link to a folder that is gone") << "dangling";
    QTest::newRow("no permission to list") << "permission";
}

// A folder that cannot be listed must not end the walk. One already queued is still visited, with
// no files and readable set to false, while a link to a missing folder gets no visit at all.
void tst_FolderWalker::unreadableFolderContributesNothing()
{
    QFETCH(QString, how);
    QTemporaryDir tmp;
    const QString root = tmp.path() + QStringLiteral("/root");
    touch(root + QStringLiteral("/a/a.txt"));
    touch(root + QStringLiteral("/b/b.txt"));
    touch(root + QStringLiteral("/b/inner/i.txt"));
    touch(root + QStringLiteral("/c/c.txt"));
    const QString b = root + QStringLiteral("/b");

    std::function<void(const FolderVisit &)> beforeEach = [](const FolderVisit &) {};
    QStringList expected;
    if (how == QLatin1String("removed")) {
        // The walk has queued b when it reads a; b is gone when its turn comes.
        beforeEach = [&](const FolderVisit &v) {
            // Runs during the visit to a, after the start folder has been read, so b is already
            // queued when it disappears.
            if (v.path.endsWith(QLatin1String("/a/")))
                QVERIFY(QDir(b).removeRecursively());
        };
        expected = {QStringLiteral(": "), QStringLiteral("a/: a.txt"), QStringLiteral("b/: "), QStringLiteral("c/: c.txt")};
    } else if (how == QLatin1String("dangling")) {
        QVERIFY(QDir(b).removeRecursively());
        touch(tmp.path() + QStringLiteral("/gone/g.txt"));
        QVERIFY(QFile::link(tmp.path() + QStringLiteral("/gone"), b));
        QVERIFY(QDir(tmp.path() + QStringLiteral("/gone")).removeRecursively());
        expected = {QStringLiteral(": "), QStringLiteral("a/: a.txt"), QStringLiteral("c/: c.txt")};
    } else {
        QVERIFY(QFile::setPermissions(b, QFileDevice::Permissions()));
        // Root can list a folder without any permissions, so the case cannot be set up for such a
        // user. The permissions are put back before skipping so that the temporary folder can be
        // removed.
        if (!QDir(b).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty()) {
            QFile::setPermissions(b, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            QSKIP("this user reads folders whatever their permissions (root)");
        }
        expected = {QStringLiteral(": "), QStringLiteral("a/: a.txt"), QStringLiteral("b/: "), QStringLiteral("c/: c.txt")};
    }

    FolderWalker walker;
    Seen seen{root + QLatin1Char('/'), {}, {}};
    QList<bool> readable;
    const auto result = walker.walk(root, [&](const FolderVisit &v) {
        // Runs before the visit is recorded, so the tree changes while the walk is still at this
        // folder.
        beforeEach(v);
        readable << v.readable;
        seen(v);
    });
    // Restored ahead of the checks, because a failing QCOMPARE returns at once and would leave a
    // folder that cannot be cleaned up. Where b is already gone this changes nothing.
    QFile::setPermissions(b, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(result, FolderWalker::Result::Completed);
    QCOMPARE(seen.visits, expected);
    // The visits are root, a, b and c, so only the third is unreadable. The dangling link has no
    // visit and so no entry to compare.
    if (how != QLatin1String("dangling"))
        QCOMPARE(readable, (QList<bool>{true, true, false, true}));
}

void tst_FolderWalker::cancelStopsAfterTheFolderAtHand()
{
    QTemporaryDir tmp;
    for (const char *f : {"/a/1", "/b/2", "/c/3"})
        touch(tmp.path() + QString::fromLatin1(f));
    FolderWalker walker;
    int visits = 0;
    const auto result = walker.walk(tmp.path(), [&](const FolderVisit &) {
        // The first visit is the start folder and the second is a. The cancel takes effect after
        // a, so b and c are not visited.
        if (++visits == 2)
            walker.cancel();
    });
    QCOMPARE(result, FolderWalker::Result::Cancelled);
    QCOMPARE(visits, 2);
    QVERIFY(!walker.isRunning());
    // The next walk starts afresh.
    visits = 0;
    // The earlier cancel must not carry over: the same walker now visits the start folder and all
    // three below it.
    QCOMPARE(walker.walk(tmp.path(), [&](const FolderVisit &) { ++visits; }), FolderWalker::Result::Completed);
    QCOMPARE(visits, 4);
}

void tst_FolderWalker::cancelFromTheEventLoopDuringTheWalk()
{
    // A cancel button's click arrives through the event loop, which runs after each folder.
    QTemporaryDir tmp;
    for (const char *f : {"/a/1", "/b/2", "/c/3"})
        touch(tmp.path() + QString::fromLatin1(f));
    FolderWalker walker;
    // Waits in the event queue until the walk lets it turn after the start folder, which leaves
    // exactly one visit.
    QTimer::singleShot(0, &walker, &FolderWalker::cancel);
    int visits = 0;
    QCOMPARE(walker.walk(tmp.path(), [&](const FolderVisit &) { ++visits; }), FolderWalker::Result::Cancelled);
    QCOMPARE(visits, 1);
}

// The inner call has to return at once with Refused, without calling back and without disturbing
// the outer walk, which still completes both of its folders.
void tst_FolderWalker::secondWalkIsRefusedWhileOneRuns()
{
    QTemporaryDir tmp;
    touch(tmp.path() + QStringLiteral("/a/1"));
    FolderWalker walker;
    QList<FolderWalker::Result> inner;
    int innerVisits = 0;
    int visits = 0;
    // A second command of the window, run while the walk lets the event loop turn.
    QTimer::singleShot(0, &walker, [&] {
        inner << walker.walk(tmp.path(), [&](const FolderVisit &) { ++innerVisits; });
    });
    QCOMPARE(walker.walk(tmp.path(), [&](const FolderVisit &) { ++visits; }), FolderWalker::Result::Completed);
    QCOMPARE(inner, QList<FolderWalker::Result>{FolderWalker::Result::Refused});
    QCOMPARE(innerVisits, 0);
    QCOMPARE(visits, 2);
    QCOMPARE(walker.foldersSeen(), 2);  // the refused walk did not reset the counts
}

// The walker is destroyed by an event handled inside its own walk(). The walk must notice this and
// return Cancelled without touching its members again. Only the returned value and the local
// counter are read afterwards, since the pointer is no longer valid.
void tst_FolderWalker::walkerDeletedDuringTheWalkEndsIt()
{
    QTemporaryDir tmp;
    for (const char *f : {"/a/1", "/b/2"})
        touch(tmp.path() + QString::fromLatin1(f));
    auto *walker = new FolderWalker;
    QTimer::singleShot(0, [&] { delete walker; });
    int visits = 0;
    QCOMPARE(walker->walk(tmp.path(), [&](const FolderVisit &) { ++visits; }), FolderWalker::Result::Cancelled);
    QCOMPARE(visits, 1);
}

void tst_FolderWalker::noStartFolderVisitsNothing_data()
{
    QTest::addColumn<QString>("start");
    QTest::newRow("empty: neither the current folder nor the root") << "";
    QTest::newRow("blank") << "  ";
    QTest::newRow("missing") << "/no/such/folder/here";
    QTest::newRow("a file") << "FILE";
}

void tst_FolderWalker::noStartFolderVisitsNothing()
{
    QFETCH(QString, start);
    QTemporaryDir tmp;
    touch(tmp.path() + QStringLiteral("/f.txt"));
    // The temporary path is not known when the table is filled, so the row holds a marker that is
    // replaced here.
    if (start == QLatin1String("FILE"))
        start = tmp.path() + QStringLiteral("/f.txt");
    // From inside a folder with content, so that reading "" as "." would show.
    const QString before = QDir::currentPath();
    QDir::setCurrent(tmp.path());
    FolderWalker walker;
    int visits = 0;
    const auto result = walker.walk(start, [&](const FolderVisit &) { ++visits; });
    // Put back before the checks, because a failing one returns early and would leave the whole
    // process in a folder about to be deleted.
    QDir::setCurrent(before);
    QCOMPARE(result, FolderWalker::Result::NoFolder);
    QCOMPARE(visits, 0);
    QVERIFY(!walker.isRunning());
}

void tst_FolderWalker::progressCountsFoldersAndFiles()
{
    QTemporaryDir tmp;
    for (const char *f : {"/1", "/2", "/a/3", "/a/b/4", "/a/b/5"})
        touch(tmp.path() + QString::fromLatin1(f));
    FolderWalker walker;
    QSignalSpy spy(&walker, &FolderWalker::progress);
    // An empty callback is allowed; the walk then reports through the signal alone.
    QCOMPARE(walker.walk(tmp.path(), {}), FolderWalker::Result::Completed);
    // One signal per folder, with running totals: the start folder gives 1 folder and 2 files, and
    // the last, a/b, gives 3 folders and 5 files. The third argument is the folder's path with a
    // trailing slash.
    QCOMPARE(spy.count(), 3);
    QCOMPARE(spy.at(0).at(0).toInt(), 1);
    QCOMPARE(spy.at(0).at(1).toLongLong(), 2);
    QCOMPARE(spy.at(2).at(0).toInt(), 3);
    QCOMPARE(spy.at(2).at(1).toLongLong(), 5);
    QCOMPARE(spy.at(2).at(2).toString(), tmp.path() + QStringLiteral("/a/b/"));
}

// No widgets are used here, so a QCoreApplication is enough; the timers still need its event
// handling.
QTEST_GUILESS_MAIN(tst_FolderWalker)
#include "tst_FolderWalker.moc"
