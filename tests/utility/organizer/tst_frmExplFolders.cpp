// The file organizer's folder work driven offscreen on the sandbox user's own folders:
// a search whose matches lie below the location, the folder report of the folder
// chosen in the folder box and its failures, and the folders the file database scans.
#include "common/db/Database.h"
#include "common/db/Recordset.h"
#include "common/report/ReportViewer.h"
#include "common/ui/BrowseFolder.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/ToolBars.h"
#include "organizerControls.h"
#include "testutils.h"
#include "utility/frame/MDIForm1.h"
#include "utility/organizer/ReportFolder.h"
#include "utility/organizer/frmExpl.h"
#include "utility/frame/utilityModule.h"
#include "utility/frame/utilityWindows.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace controls;
using utility::MDIForm1;
using utility::ReportFolder;
using utility::frmExpl;

namespace {

// The window's controls, found by their object names as the user finds them on screen.

QString makeFile(const QString &path, int size = 1)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qWarning("cannot write %s", qPrintable(path));
    f.write(QByteArray(size, 'x'));
    return path;
}

// The organizer over the sandbox user's folders; the main frame that a folder
// selection creates goes with it.
struct Organizer {
    Organizer() { utility::DefaultFolderPath.clear(); }
    ~Organizer()
    {
        delete w;
        MDIForm1::destroyInstance();
        utility::DefaultFolderPath.clear();
    }
    frmExpl *open()
    {
        w = new frmExpl;
        w->show();
        // The start folder is listed once the window is on screen.
        QTest::qWaitFor([this] { return tvFolder(w)->topLevelItemCount() > 0; });
        return w;
    }
    frmExpl *w = nullptr;
};

QString home(const QString &relative)
{
    return QDir::homePath() + QLatin1Char('/') + relative;
}

QStringList listed(frmExpl *w, const QString &key)
{
    QStringList texts;
    const int c = FileGrid(w)->ColIndex(key);
    for (int r = 2; r < FileGrid(w)->Rows(); ++r)
        if (!FileGrid(w)->RowHidden(r))
            texts << FileGrid(w)->TextMatrix(r, c);
    return texts;
}

// A tab of the left pane, clicked.
void clickPaneTab(frmExpl *w, int index)
{
    QTabBar *bar = SSActiveTabs1(w)->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

QStringList storedFileNames()
{
    QStringList names;
    const db::DatabasePtr user = db::openUserDatabase();
    QSqlQuery q(user->sql());
    if (q.exec(QStringLiteral(R"(SELECT "Name" FROM FileDetails ORDER BY "Name")")))
        while (q.next())
            names << q.value(0).toString();
    return names;
}

QStringList reportRoots()
{
    QStringList roots;
    QSqlQuery q(utility::UserDatabase->sql());
    if (q.exec(QStringLiteral(R"(SELECT "RootPath" FROM FOLDERREPORT WHERE "FileName" IS NULL ORDER BY rowid)")))
        while (q.next())
            roots << q.value(0).toString();
    return roots;
}

}  // namespace

class tst_frmExplFolders : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void searchShowsMatchesBelowTheLocation_data();
    void searchShowsMatchesBelowTheLocation();
    void figuresFollowTheFolderChosenInTheBox();
    void printReportsTheFolderChosenInTheBox();
    void printWithoutAReportSaysSo_data();
    void printWithoutAReportSaysSo();
    void databaseViewScansThePersonalFolders();
    void databaseViewWithNothingToScanSaysHow_data();
    void databaseViewWithNothingToScanSaysHow();
    void databaseViewWaitsForABusyFile();
    void databaseViewOfAReadOnlyFile_data();
    void databaseViewOfAReadOnlyFile();
};

void tst_frmExplFolders::searchShowsMatchesBelowTheLocation_data()
{
    QTest::addColumn<QStringList>("files");       // under Pictures
    QTest::addColumn<QString>("listedFolder");    // under Pictures
    QTest::addColumn<QStringList>("listedNames");
    QTest::addColumn<QStringList>("sizes");
    QTest::newRow("only in a sub-folder")
        << QStringList{"Holiday/Beach.jpg", "Family/Garden.png"} << "Holiday" << QStringList{"Beach"}
        << QStringList{"300Byte"};
    QTest::newRow("two levels down")
        << QStringList{"2019/Summer/Beach.jpg", "2019/Summer/beach hut.png", "2020/Snow.jpg"} << "2019/Summer"
        << QStringList{"Beach", "beach hut"} << QStringList{"300Byte", "2Kb"};
    QTest::newRow("in the location too")
        << QStringList{"beach ball.png", "Holiday/Beach.jpg"} << "" << QStringList{"beach ball"}
        << QStringList{"2Kb"};
}

void tst_frmExplFolders::searchShowsMatchesBelowTheLocation()
{
    QFETCH(QStringList, files);
    QFETCH(QString, listedFolder);
    QFETCH(QStringList, listedNames);
    QFETCH(QStringList, sizes);
    testing::Sandbox sandbox;
    for (const QString &file : std::as_const(files))
        makeFile(home("Pictures/" + file), file.contains(' ') ? 2048 : 300);
    Organizer o;
    frmExpl *w = o.open();
    SSActiveToolBars1(w)->clickTool("FindF");
    Combo1(w)->setEditText("Beach");
    BrowseFolder2(w)->setText(home("Pictures"));
    dxCheckBox1(w)->setChecked(true);
    cmdSearch(w)->click();

    const QString folder = listedFolder.isEmpty() ? home("Pictures") : home("Pictures/" + listedFolder);
    QCOMPARE(listed(w, "Name"), listedNames);
    // Sizes as every listing writes them.
    QCOMPARE(listed(w, "Size"), sizes);
    QCOMPARE(QFileInfo(listed(w, "Location").value(0)).path(), folder);
    QCOMPARE(lblCurrentFolder(w)->text(), folder);
    QVERIFY(pnlPro(w)->isVisible());
    // Every folder with matches is in view in the tree: each folder above one is open.
    QVERIFY(w->nodeOf(folder));
    QVERIFY(w->nodeOf(home("Pictures")));
    for (QTreeWidgetItemIterator it(tvFolder(w)); *it; ++it)
        QVERIFY2((*it)->childCount() == 0 || (*it)->isExpanded(), qPrintable((*it)->text(0)));
    QVERIFY(!w->nodeOf(home("Pictures/Family")));
}

void tst_frmExplFolders::figuresFollowTheFolderChosenInTheBox()
{
    testing::Sandbox sandbox;
    makeFile(home("Documents/Leaf/only.txt"), 5);
    for (const char *sub : {"A", "B", "C", "D/deeper"})
        QDir().mkpath(home(QStringLiteral("Photos/") + QLatin1String(sub)));
    makeFile(home("Photos/one.jpg"), 2048);
    makeFile(home("Photos/D/two.jpg"), 1024);
    Organizer o;
    frmExpl *w = o.open();
    tvFolder(w)->setCurrentItem(w->nodeOf(home("Documents/Leaf")));
    QCOMPARE(lblSubFolder(w)->text(), QStringLiteral("0"));

    // A folder chosen in the box: its own figures, never those of the folder before.
    BrowseFolder1(w)->setText(home("Photos"));
    QCOMPARE(lblFolder(w)->text(), QStringLiteral("3Kb"));
    QCOMPARE(lblSubFolder(w)->text(), QStringLiteral("4"));
    QCOMPARE(lblFiles(w)->text(), QStringLiteral("1"));
    // A folder that is not there is said so; the box and the figures stay with the folder listed.
    BrowseFolder1(w)->setText(home("Gone"));
    QCOMPARE(sandbox.prompts.messages(), QStringList{QStringLiteral("The folder \"%1\" does not exist.").arg(home("Gone"))});
    QCOMPARE(BrowseFolder1(w)->text(), home("Photos"));
    QCOMPARE(lblFolder(w)->text(), QStringLiteral("3Kb"));
    QCOMPARE(lblSubFolder(w)->text(), QStringLiteral("4"));
}

void tst_frmExplFolders::printReportsTheFolderChosenInTheBox()
{
    testing::Sandbox sandbox;
    for (const char *sub : {"A", "B", "C", "Letters/Old"})
        QDir().mkpath(home(QStringLiteral("Documents/") + QLatin1String(sub)));
    makeFile(home("Documents/letter.txt"), 9);
    makeFile(home("Documents/Letters/note.txt"), 2);
    makeFile(home("Elsewhere/far.txt"));
    Organizer o;
    frmExpl *w = o.open();

    // The documents folder that the window starts on, before any folder of the tree.
    SSActiveToolBars1(w)->clickTool("ID_Print");
    QCOMPARE(reportRoots(), QStringList{home("Documents")});
    QCOMPARE(lblSubFolder(w)->text(), QStringLiteral("4"));
    QCOMPARE(lblFiles(w)->text(), QStringLiteral("1"));
    auto *report = dynamic_cast<ReportFolder *>(utility::openWindow("ReportFolder"));
    QVERIFY(report);
    // The report is read once its window is drawn; its totals close the last page.
    const auto lastPageTexts = [&] {
        if (!QTest::qWaitFor([&] { return arV(report)->hasReport(); }))
            return QStringList();
        arV(report)->toolBar()->findChild<QAction *>("cmdLastPage")->trigger();
        return arV(report)->shownPage()->texts();
    };
    const QStringList texts = lastPageTexts();
    QVERIFY2(texts.contains("Sub-folders: 4    Files: 1"), qPrintable(texts.join(" | ")));

    // Another folder chosen in the box is the next report's folder.
    BrowseFolder1(w)->setText(home("Elsewhere"));
    SSActiveToolBars1(w)->clickTool("ID_Print");
    QCOMPARE(reportRoots(), QStringList{home("Elsewhere")});
    QCOMPARE(utility::openWindow("ReportFolder"), report);
    QVERIFY(lastPageTexts().contains("Sub-folders: 0    Files: 1"));
}

void tst_frmExplFolders::printWithoutAReportSaysSo_data()
{
    QTest::addColumn<QString>("folder");  // chosen in the folder box; "-": the documents folder
    QTest::addColumn<bool>("tableFails");
    QTest::addColumn<QString>("message");
    QTest::newRow("no folder") << "" << false << "Choose the folder to report on first, in the folder box or the folder tree.";
    QTest::newRow("a missing folder") << "Gone" << false << "The folder %1 is not there, so no report was made.";
    QTest::newRow("a failed write") << "-" << true
                                    << "The report of %1 could not be written to the database, so no report was made.";
}

void tst_frmExplFolders::printWithoutAReportSaysSo()
{
    QFETCH(QString, folder);
    QFETCH(bool, tableFails);
    QFETCH(QString, message);
    testing::Sandbox sandbox;
    makeFile(home("Documents/letter.txt"));
    Organizer o;
    frmExpl *w = o.open();
    // The report made before.
    QVERIFY(db::execute(utility::UserDatabase->sql(),
                        QStringLiteral(R"(INSERT INTO FOLDERREPORT ("RootPath", "FolderPath") VALUES ('/earlier', ' '))")));
    if (tableFails)
        QVERIFY(db::execute(utility::UserDatabase->sql(),
                            QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON FOLDERREPORT "
                                           "BEGIN SELECT RAISE(FAIL, 'refused'); END")));
    QString chosen = home("Documents");
    if (folder != QLatin1String("-")) {
        chosen = folder.isEmpty() ? QString() : home(folder);
        // The folder chosen goes away before the report is asked for.
        if (!chosen.isEmpty())
            QVERIFY(QDir().mkpath(chosen));
        BrowseFolder1(w)->setText(chosen);
        if (!chosen.isEmpty())
            QVERIFY(QDir(chosen).removeRecursively());
    }

    SSActiveToolBars1(w)->clickTool("ID_Print");
    const QString expected = message.contains("%1") ? message.arg(chosen) : message;
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    // A failed write says why after what did not happen.
    if (tableFails) {
        QVERIFY2(sandbox.prompts.messages().first().startsWith(expected + "\n\n"), qPrintable(sandbox.prompts.messages().first()));
        QVERIFY(sandbox.prompts.messages().first().contains("refused"));
    } else {
        QCOMPARE(sandbox.prompts.messages().first(), expected);
    }
    // The report made before is neither shown nor replaced.
    QVERIFY(!utility::openWindow("ReportFolder"));
    QCOMPARE(reportRoots(), QStringList{"/earlier"});
}

void tst_frmExplFolders::databaseViewScansThePersonalFolders()
{
    testing::Sandbox sandbox;
    makeFile(home("Documents/letter.doc"));
    makeFile(home("Documents/code/x.c"));
    makeFile(home("Pictures/Holiday/Beach.jpg"));
    makeFile(home("Music/song.mp3"));
    makeFile(home("Videos/clip.mkv"));
    makeFile(home("Downloads/setup.zip"));
    makeFile(home(".cache/cached.txt"));
    Organizer o;
    frmExpl *w = o.open();
    SSActiveTabs1(w)->setCurrentIndex(1);
    QTRY_COMPARE(utility::OrganizerViewMode, QStringLiteral("Database"));

    QCOMPARE(listed(w, "Name"), (QStringList{"Beach", "clip", "letter", "setup", "song", "x"}));
    QCOMPARE(listed(w, "Group"), (QStringList{"Pictures", "Videos", "Documents", "Archives", "Music", "Others"}));
    QCOMPARE(sandbox.prompts.messages(), QStringList());
}

void tst_frmExplFolders::databaseViewWithNothingToScanSaysHow_data()
{
    QTest::addColumn<QString>("defaultFolder");
    QTest::addColumn<QString>("message");
    QTest::newRow("none set, none of the user's folders")
        << "" << "There is no folder to scan. Choose a Default Folder with the Setup tool, on its Folder tab, or keep "
                 "your files in your Documents, Pictures, Music, Videos or Downloads folder.";
    QTest::newRow("the default folder is gone")
        << "Gone" << "The Default Folder %1 is not there. Choose another with the Setup tool, on its Folder tab.";
}

void tst_frmExplFolders::databaseViewWithNothingToScanSaysHow()
{
    QFETCH(QString, defaultFolder);
    QFETCH(QString, message);
    testing::Sandbox sandbox;
    makeFile(home("Desktop/note.txt"));
    Organizer o;
    frmExpl *w = o.open();
    utility::DefaultFolderPath = defaultFolder.isEmpty() ? QString() : home(defaultFolder);
    SSActiveTabs1(w)->setCurrentIndex(1);
    QTRY_COMPARE(utility::OrganizerViewMode, QStringLiteral("Database"));
    QCOMPARE(listed(w, "Name"), QStringList());
    QCOMPARE(sandbox.prompts.messages(),
             QStringList{message.contains("%1") ? message.arg(utility::DefaultFolderPath) : message});
}

// The scan's rows written while another program writes: the write waits its turn, and
// when the wait runs out the view says the file is busy and shows the files of the
// last scan; the database tab chosen again once the other program is done stores the
// scan, each file once.
void tst_frmExplFolders::databaseViewWaitsForABusyFile()
{
    testing::Sandbox sandbox;
    makeFile(home("Documents/letter.doc"));
    makeFile(home("Pictures/Beach.jpg"));
    {
        Organizer o;
        frmExpl *w = o.open();
        {
            testing::HeldFile other(db::userDatabasePath());
            QVERIFY(other.isHeld());
            clickPaneTab(w, 1);
            QTRY_COMPARE_WITH_TIMEOUT(sandbox.prompts.messages().size(), 1, 15000);
            const QString said = sandbox.prompts.messages().first();
            QVERIFY2(said.startsWith("The file database could not be brought up to date, so the files shown are those "
                                     "of the last scan."),
                     qPrintable(said));
            QVERIFY2(said.contains(QDir::toNativeSeparators(db::userDatabasePath()) + " is busy"), qPrintable(said));
            QCOMPARE(listed(w, "Name"), QStringList());
        }
        clickPaneTab(w, 0);
        QTRY_COMPARE(utility::OrganizerViewMode, QStringLiteral("Folder"));
        clickPaneTab(w, 1);
        QTRY_COMPARE(listed(w, "Name"), (QStringList{"Beach", "letter"}));
        QCOMPARE(sandbox.prompts.messages().size(), 1);
    }
    // The program ends: its connection goes, and the file alone holds what was stored.
    utility::UserDatabase.reset();
    db::Database::closeAll();
    QCOMPARE(storedFileNames(), (QStringList{"Beach", "letter"}));
    Organizer again;
    frmExpl *w = again.open();
    clickPaneTab(w, 1);
    QTRY_COMPARE(listed(w, "Name"), (QStringList{"Beach", "letter"}));
}

void tst_frmExplFolders::databaseViewOfAReadOnlyFile_data()
{
    QTest::addColumn<QString>("readOnly");  // the file or its folder
    QTest::newRow("file") << "file";
    QTest::newRow("folder") << "folder";
}

// A user database that can only be read: the database view lists the files of the last
// scan and says at once why it cannot scan again, before walking a folder; the file is
// left as it was.
void tst_frmExplFolders::databaseViewOfAReadOnlyFile()
{
    QFETCH(QString, readOnly);
    testing::Sandbox sandbox;
    makeFile(home("Documents/letter.doc"));
    {
        Organizer o;
        frmExpl *w = o.open();
        clickPaneTab(w, 1);
        QTRY_COMPARE(listed(w, "Name"), QStringList{"letter"});
    }
    // Made after the last scan: a new scan would list it.
    makeFile(home("Documents/later.txt"));
    utility::UserDatabase.reset();
    const QString path = db::userDatabasePath();
    testing::ReadOnlyDatabase readOnlyDatabase(readOnly);
    QVERIFY(readOnlyDatabase.isReadOnly());
    {
        Organizer o;
        frmExpl *w = o.open();
        const int said = int(sandbox.prompts.asked.size());
        clickPaneTab(w, 1);
        QTRY_COMPARE(utility::OrganizerViewMode, QStringLiteral("Database"));
        QTRY_COMPARE(listed(w, "Name"), QStringList{"letter"});
        QCOMPARE(sandbox.prompts.asked.size(), said + 1);
        const QString message = sandbox.prompts.messages().last();
        QVERIFY2(message.startsWith("The file database could not be brought up to date, so the files shown are those of "
                                    "the last scan."),
                 qPrintable(message));
        QVERIFY2(message.contains(QDir::toNativeSeparators(path)) && message.contains("read-only"), qPrintable(message));
        QCOMPARE(listed(w, "Group"), QStringList{"Documents"});
    }
    utility::UserDatabase.reset();
    QVERIFY(readOnlyDatabase.restore());
    QVERIFY(readOnlyDatabase.unchanged());
}

QTEST_MAIN(tst_frmExplFolders)
#include "tst_frmExplFolders.moc"
