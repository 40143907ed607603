/*
 * Tests the dialog that copies the files marked in a grid to a destination folder, sorted into
 * subfolders by extension and created date. The naming rule is checked directly as a function. The
 * copying tests work from the outside: they write files in a sandbox, list them in a grid, fill in
 * the folder and rule controls and call SSCommand9_Click(). They then compare what is on disk with
 * the prompts the sandbox recorded. The sandbox has to exist first, because the paths are built
 * from its drive C.
 */
#include "common/ui/BrowseFolder.h"
#include "common/ui/FlexGrid.h"
#include "organizerGridFixture.h"
#include "organizerControls.h"
#include "testutils.h"
#include "utility/organizer/FrmFMSaveFolder.h"
#include "utility/organizer/saveToFolders.h"
#include "utility/frame/utilityModule.h"

#include <QComboBox>
#include <QDirIterator>
#include <QProgressBar>
#include <QPushButton>

using namespace controls;
using namespace utility::savefolders;
using utility::FrmFMSaveFolder;
using fixture::addFileRow;
using fixture::readFile;
using fixture::writeFile;
using Prompts = platform::Prompts;

namespace {

// The window's controls, found by their object names as the user finds them on screen.
QProgressBar *Pg3(QObject *w) { return testing::control<QProgressBar>(w, "Pg3"); }
QPushButton *SSRibbon2(QObject *w) { return testing::control<QPushButton>(w, "SSRibbon2"); }

// Stands for "the rule gives no answer". An empty list is a different result: the rule works but
// adds no folder level, as "None" does.
const QStringList kNone = {QStringLiteral("<none>")};

// Files marked in a grid, each with its created date.
struct Marked {
    // The dialog receives a pointer to this grid, so a Marked is declared before the dialog and is
    // therefore destroyed after it.
    ui::FlexGrid grid;
    Marked() { fixture::setUpFileGrid(grid); }
    // Writes the file first, then its row, with the same text in both date fields, so these tests
    // do not tell the two dates apart. The path is returned for tests that read or delete the file
    // later.
    QString add(const QString &path, const QString &created, const QByteArray &content = "source", bool marked = true)
    {
        writeFile(path, content);
        addFileRow(grid, {path, created, created, marked});
        return path;
    }
};

}  // namespace

class tst_FrmFMSaveFolder : public QObject {
    Q_OBJECT

private slots:
    // The expected folders carry English month names, such as "2005-March". Fixing the default
    // locale keeps the machine's own language out of whatever formats or reads dates through it.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Runs after every data row as well as every plain test, so a user database set during one row
    // is not carried into the next.
    void cleanup() { utility::UserDatabase.reset(); }

    // Qt Test runs a slot once for each row made by the slot of the same name ending in _data.
    // filesNotCopiedAreCounted has no such partner and runs once.
    void ruleFolders_data();
    void ruleFolders();
    void loadOffersTheRulesAndTheDefaultFolder_data();
    void loadOffersTheRulesAndTheDefaultFolder();
    void copiesEachMarkedFileIntoItsFolder_data();
    void copiesEachMarkedFileIntoItsFolder();
    void aFileIsNeverCopiedOntoItself_data();
    void aFileIsNeverCopiedOntoItself();
    void aFileInTheWayIsReplacedOnlyWhenAllowed_data();
    void aFileInTheWayIsReplacedOnlyWhenAllowed();
    void filesNotCopiedAreCounted();
    void nothingCopiedSaysSo_data();
    void nothingCopiedSaysSo();
    void blankRuleOrFolderDoesNothing_data();
    void blankRuleOrFolderDoesNothing();
};

void tst_FrmFMSaveFolder::ruleFolders_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QDate>("created");
    QTest::addColumn<QStringList>("folders");
    const QDate march(2005, 3, 15);
    QTest::newRow("None") << "None" << "jpg" << march << QStringList();
    QTest::newRow("Ext") << "Ext" << "jpg" << march << QStringList{"jpg"};
    QTest::newRow("Year(Date Cr.)") << "Year(Date Cr.)" << "jpg" << march << QStringList{"2005"};
    QTest::newRow("Year-Month") << "Year-Month" << "jpg" << march << QStringList{"2005-March"};
    // The backslash separates two folder levels, one list entry each. The inner level repeats the
    // year and adds the month number without padding: March 2005 gives "2005", then
    // "2005-3-March".
    QTest::newRow("Year\\Month") << "Year\\Month" << "jpg" << march << QStringList{"2005", "2005-3-March"};
    QTest::newRow("Year\\Month, November") << "Year\\Month" << "jpg" << QDate(2004, 11, 5)
                                           << QStringList{"2004", "2004-11-November"};
    QTest::newRow("Ext-Year-Month") << "Ext-Year-Month" << "jpg" << march << QStringList{"jpg-2005-March"};
    QTest::newRow("Year-Ext") << "Year-Ext" << "jpg" << march << QStringList{"2005-jpg"};
    QTest::newRow("Year-Month-Ext") << "Year-Month-Ext" << "jpg" << march << QStringList{"2005-March-jpg"};
    // Without an extension, "Ext" alone adds no level, but a combined rule keeps its hyphen, so
    // the year 2005 becomes "2005-".
    QTest::newRow("no extension: Ext") << "Ext" << "" << march << QStringList();
    QTest::newRow("no extension: Year-Ext") << "Year-Ext" << "" << march << QStringList{"2005-"};
    QTest::newRow("no extension: Ext-Year-Month") << "Ext-Year-Month" << "" << march << QStringList{"-2005-March"};
    // A missing date matters only to rules that use it: "Year-Month" has no answer, while "Ext"
    // still gives "jpg".
    QTest::newRow("no date: a date rule") << "Year-Month" << "jpg" << QDate() << kNone;
    QTest::newRow("no date: Ext") << "Ext" << "jpg" << QDate() << QStringList{"jpg"};
    QTest::newRow("rules are exact: ext") << "ext" << "jpg" << march << kNone;
    QTest::newRow("rules are exact: leading blank") << " Ext" << "jpg" << march << kNone;
}

void tst_FrmFMSaveFolder::ruleFolders()
{
    QFETCH(QString, rule);
    QFETCH(QString, ext);
    QFETCH(QDate, created);
    QFETCH(QStringList, folders);
    // The table writes a missing date as an invalid QDate, which is turned into nullopt here. The
    // full qualification is needed because this test method has the same name and would hide the
    // function.
    const auto got = utility::savefolders::ruleFolders(rule, ext, created.isValid() ? std::optional(created) : std::nullopt);
    QCOMPARE(got.value_or(kNone), folders);
}

void tst_FrmFMSaveFolder::loadOffersTheRulesAndTheDefaultFolder_data()
{
    QTest::addColumn<bool>("userFilesThere");
    QTest::newRow("made under the user files") << true;
    QTest::newRow("only the last level is made") << false;
}

void tst_FrmFMSaveFolder::loadOffersTheRulesAndTheDefaultFolder()
{
    QFETCH(bool, userFilesThere);
    testing::Sandbox sandbox;
    const QString userFiles = sandbox.driveC() + "/OVUserFiles";
    // Both branches force the state they need, so the row does not depend on whether the sandbox
    // starts with this folder.
    if (userFilesThere)
        QDir().mkpath(userFiles);
    else
        QDir(userFiles).removeRecursively();
    ui::FlexGrid grid;
    FrmFMSaveFolder w(&grid);
    QCOMPARE(BrowseFolder1(&w)->text(), userFiles + "/Rename Folder");
    // The same path is offered in both rows, but the folder is made only if its parent exists.
    QCOMPARE(QFileInfo(userFiles + "/Rename Folder").isDir(), userFilesThere);
    QCOMPARE(cboFolderWise(&w)->currentText(), QStringLiteral("Ext"));
    QStringList items;
    for (int i = 0; i < cboFolderWise(&w)->count(); ++i)
        items << cboFolderWise(&w)->itemText(i);
    QCOMPARE(items, folderRules());
    // isHidden() reports whether the control itself was hidden. isVisible() would be no use, since
    // it is false for controls in a window that has not been shown.
    QVERIFY(!Pg3(&w)->isHidden());
    QVERIFY(SSRibbon2(&w)->isHidden());
}

void tst_FrmFMSaveFolder::copiesEachMarkedFileIntoItsFolder_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QStringList>("copies");  // relative to the destination
    QTest::newRow("None") << "None" << QStringList{"photo.jpg", "notes", "sea.png"};
    // "notes" has no extension, so under "Ext" it lands in the destination itself.
    QTest::newRow("Ext") << "Ext" << QStringList{"jpg/photo.jpg", "notes", "png/sea.png"};
    QTest::newRow("Year(Date Cr.)") << "Year(Date Cr.)" << QStringList{"2005/photo.jpg", "2004/notes", "2004/sea.png"};
    QTest::newRow("Year\\Month") << "Year\\Month"
                                 << QStringList{"2005/2005-3-March/photo.jpg", "2004/2004-11-November/notes",
                                                "2004/2004-11-November/sea.png"};
    QTest::newRow("Year-Month-Ext") << "Year-Month-Ext"
                                    << QStringList{"2005-March-jpg/photo.jpg", "2004-November-/notes",
                                                   "2004-November-png/sea.png"};
}

void tst_FrmFMSaveFolder::copiesEachMarkedFileIntoItsFolder()
{
    QFETCH(QString, rule);
    QFETCH(QStringList, copies);
    testing::Sandbox sandbox;
    const QString source = sandbox.driveC() + "/pictures";
    const QString destination = sandbox.driveC() + "/sorted";
    Marked files;
    files.add(source + "/photo.jpg", "2005-03-15", "photo");
    // Must be read as 5 November 2004, the year coming last: the "Year\Month" row expects this
    // file in 2004/2004-11-November.
    files.add(source + "/notes", "Nov 05-04", "notes");  // the grid's own date format
    files.add(source + "/skipped.gif", "2005-03-15", "skipped", false);
    files.add(source + "/sea.png", "2004-11-05", "sea");
    files.grid.setRowHidden(files.grid.Rows() - 1, true);  // marked rows hidden by a filter are copied too
    // An unrelated file already in the destination must survive, so it is added to the expected
    // list below.
    writeFile(destination + "/already.txt", "kept");

    FrmFMSaveFolder w(&files.grid);
    BrowseFolder1(&w)->setText(destination);
    cboFolderWise(&w)->setEditText(rule);
    w.SSCommand9_Click();

    QStringList found;
    // The whole tree is listed, so a stray file such as skipped.gif would fail the comparison too.
    // The iterator promises no order, hence the sorting of both lists.
    QDirIterator it(destination, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next().mid(destination.size() + 1);
    found.sort();
    QStringList expected = copies + QStringList{"already.txt"};
    expected.sort();
    QCOMPARE(found, expected);
    // Copies keep their file name, so the name alone leads back to the source in the flat pictures
    // folder.
    for (const QString &copy : copies)
        QCOMPARE(readFile(destination + '/' + copy), readFile(source + '/' + QFileInfo(copy).fileName()));
    QCOMPARE(readFile(source + "/photo.jpg"), QByteArray("photo"));
    QCOMPARE(sandbox.prompts.messages(), QStringList{"File saved to folder " + destination + " is completed"});
    QCOMPARE(sandbox.prompts.asked.first().icon, Prompts::Icon::Information);
    // value(0) yields an empty string when no sound was played, so the check fails instead of
    // reading past the end.
    QVERIFY(sandbox.sound.played.value(0).endsWith("UserFiles/Misc/sound/save.wav"));
    QVERIFY(Pg3(&w)->isHidden());
    QCOMPARE(Pg3(&w)->value(), Pg3(&w)->maximum());
    QCOMPARE(w.result(), int(QDialog::Accepted));
}

void tst_FrmFMSaveFolder::aFileIsNeverCopiedOntoItself_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("destination");  // relative to drive C
    QTest::newRow("None, into its own folder") << "None" << "pictures";
    QTest::newRow("None, its folder spelt with a final separator") << "None" << "pictures/";
    QTest::newRow("Ext, into the folder above") << "Ext" << "";
    // Here the target link/2005/photo.jpg and the source real/2005/photo.jpg are one file under
    // two paths, so comparing the path texts would not reveal it.
    QTest::newRow("Year, through a link to its folder") << "Year(Date Cr.)" << "link";
}

void tst_FrmFMSaveFolder::aFileIsNeverCopiedOntoItself()
{
    QFETCH(QString, rule);
    QFETCH(QString, destination);
    testing::Sandbox sandbox;
    const QString c = sandbox.driveC();
    // The source folder is chosen so that destination plus rule folder leads back to it: drive C
    // plus "jpg" for "Ext", link plus "2005" for the year rule.
    QString folder = c + "/pictures";
    if (rule == "Ext")
        folder = c + "/jpg";
    if (rule.startsWith("Year")) {
        folder = c + "/real/2005";
        QDir().mkpath(folder);
        QVERIFY(QFile::link(c + "/real", c + "/link"));
    }
    Marked files;
    const QString photo = files.add(folder + "/photo.jpg", "2005-03-15", "the only copy");

    FrmFMSaveFolder w(&files.grid);
    BrowseFolder1(&w)->setText(destination.isEmpty() ? c : c + '/' + destination);
    cboFolderWise(&w)->setEditText(rule);
    w.SSCommand9_Click();

    // A copy that first deleted or emptied its target would destroy the source here.
    QCOMPARE(readFile(photo), QByteArray("the only copy"));
    // Hidden files are listed as well, so a leftover temporary copy with a leading dot would be
    // noticed.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"photo.jpg"});
    const QString message = sandbox.prompts.messages().value(0);
    // Only the start and the end are compared, which leaves open how the message spells the
    // destination, for instance with its final separator.
    QVERIFY2(message.startsWith("No file was copied to folder "), qPrintable(message));
    QVERIFY2(message.endsWith("1 file not copied:\nphoto.jpg: it is already in that folder"), qPrintable(message));
}

void tst_FrmFMSaveFolder::aFileInTheWayIsReplacedOnlyWhenAllowed_data()
{
    QTest::addColumn<Prompts::Answer>("answer");
    QTest::addColumn<QByteArray>("afterwards");
    QTest::addColumn<bool>("laterRowCopied");
    QTest::newRow("yes replaces it") << Prompts::Answer::Yes << QByteArray("new") << true;
    QTest::newRow("no keeps it") << Prompts::Answer::No << QByteArray("old, read-only") << true;
    QTest::newRow("cancel keeps it and stops") << Prompts::Answer::Cancel << QByteArray("old, read-only") << false;
}

void tst_FrmFMSaveFolder::aFileInTheWayIsReplacedOnlyWhenAllowed()
{
    QFETCH(Prompts::Answer, answer);
    QFETCH(QByteArray, afterwards);
    QFETCH(bool, laterRowCopied);
    testing::Sandbox sandbox;
    const QString destination = sandbox.driveC() + "/sorted";
    const QString inTheWay = destination + "/txt/report.txt";
    writeFile(inTheWay, "old, read-only");
    // Answering yes must replace the file even though its owner may only read it.
    QFile::setPermissions(inTheWay, QFileDevice::ReadOwner);
    Marked files;
    files.add(sandbox.driveC() + "/docs/report.txt", "2005-03-15", "new");
    // Comes after the conflicting row, so its copy shows whether work went on after the answer: it
    // does after no, but not after cancel.
    files.add(sandbox.driveC() + "/docs/later.txt", "2005-03-15", "later");

    // The answer is queued beforehand because the question is asked during the click.
    sandbox.prompts.answers.enqueue(answer);
    FrmFMSaveFolder w(&files.grid);
    BrowseFolder1(&w)->setText(destination);
    // No rule is set here: the preselected "Ext" is what leads to the txt folder.
    w.SSCommand9_Click();

    QCOMPARE(readFile(inTheWay), afterwards);
    QCOMPARE(QFile::exists(destination + "/txt/later.txt"), laterRowCopied);
    QCOMPARE(QDir(destination + "/txt").entryList(QDir::Files | QDir::Hidden).size(), laterRowCopied ? 2 : 1);
    const auto &question = sandbox.prompts.asked.first();
    QCOMPARE(question.buttons, Prompts::Buttons::YesNoCancel);
    QVERIFY2(question.text.contains("report.txt") && question.text.contains(destination + "/txt"),
             qPrintable(question.text));
    // Prompt 0 is the question about replacing, so the closing report is prompt 1.
    const QString message = sandbox.prompts.messages().value(1);
    if (answer == Prompts::Answer::Yes)
        QCOMPARE(message, "File saved to folder " + destination + " is completed");
    else
        QVERIFY2(message.contains("report.txt: ") && message.contains(" not copied:"), qPrintable(message));
}

void tst_FrmFMSaveFolder::filesNotCopiedAreCounted()
{
    testing::Sandbox sandbox;
    const QString destination = sandbox.driveC() + "/sorted";
    Marked files;
    files.add(sandbox.driveC() + "/docs/good.txt", "2005-03-15");
    const QString gone = files.add(sandbox.driveC() + "/docs/gone.txt", "2005-03-15");
    files.add(sandbox.driveC() + "/docs/undated.txt", "");
    // Deleted only after its row was added, so the grid still lists a file that is gone.
    QFile::remove(gone);
    // Added directly, since Marked::add would try to write a file at the empty path.
    addFileRow(files.grid, {QString(), "2005-03-15", "2005-03-15", true});

    FrmFMSaveFolder w(&files.grid);
    BrowseFolder1(&w)->setText(destination);
    // The rule must use the date for undated.txt to fail; "Ext" would not need one.
    cboFolderWise(&w)->setEditText("Year-Ext");
    w.SSCommand9_Click();

    QVERIFY(QFile::exists(destination + "/2005-txt/good.txt"));
    // Four marked rows split into 1 copied and 3 not copied, with the reasons in grid order. The
    // count appears because some failed; a full success is reported without one.
    QCOMPARE(sandbox.prompts.messages(),
             QStringList{"File saved to folder " + destination + " is completed for 1 file.\n\n3 files not copied:\n"
                         "gone.txt: the file no longer exists\nundated.txt: its created date is not known\n"
                         "(no path): no file name"});
    QCOMPARE(sandbox.prompts.asked.first().icon, Prompts::Icon::Exclamation);
}

void tst_FrmFMSaveFolder::nothingCopiedSaysSo_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("destination");  // relative to drive C
    QTest::addColumn<bool>("marked");
    // The letter D stands for the full destination path, which is known only once the sandbox
    // exists.
    QTest::addColumn<QString>("message");
    QTest::newRow("no marked row") << "Ext" << "out" << false
                                   << "No file was copied to folder D.\n\nNo file is marked in the list.";
    QTest::newRow("a rule not in the list") << "ext" << "out" << true
                                            << "No file was copied to folder D.\n\n1 file not copied:\n"
                                               "a.txt: \"ext\" is not one of the ways to name the folders";
    QTest::newRow("a destination whose parent is missing")
        << "Ext" << "missing/out" << true
        << "No file was copied to folder D.\n\n1 file not copied:\na.txt: the folder D could not be made";
}

void tst_FrmFMSaveFolder::nothingCopiedSaysSo()
{
    QFETCH(QString, rule);
    QFETCH(QString, destination);
    QFETCH(bool, marked);
    QFETCH(QString, message);
    testing::Sandbox sandbox;
    const QString d = sandbox.driveC() + '/' + destination;
    Marked files;
    files.add(sandbox.driveC() + "/docs/a.txt", "2005-03-15", "a", marked);

    FrmFMSaveFolder w(&files.grid);
    BrowseFolder1(&w)->setText(d);
    cboFolderWise(&w)->setEditText(rule);
    w.SSCommand9_Click();
    // Every capital D is replaced, so the message texts above must not use that letter for
    // anything else.
    QCOMPARE(sandbox.prompts.messages(), QStringList{message.replace("D", d)});
    // The destination itself is made, one level only.
    QCOMPARE(QFileInfo(d).isDir(), !destination.startsWith("missing"));
    // No rule folder may be left behind either. For the missing destination the listing is simply
    // empty.
    QCOMPARE(QDir(d).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void tst_FrmFMSaveFolder::blankRuleOrFolderDoesNothing_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("destination");
    QTest::newRow("blank rule") << "  " << "out";
    QTest::newRow("blank folder") << "Ext" << " ";
}

void tst_FrmFMSaveFolder::blankRuleOrFolderDoesNothing()
{
    QFETCH(QString, rule);
    QFETCH(QString, destination);
    testing::Sandbox sandbox;
    Marked files;
    files.add(sandbox.driveC() + "/docs/a.txt", "2005-03-15");
    FrmFMSaveFolder w(&files.grid);
    // A blank folder is passed on as it is; otherwise the path is a usable one, so that only the
    // rule is at fault.
    BrowseFolder1(&w)->setText(destination.trimmed().isEmpty() ? destination : sandbox.driveC() + "/out");
    cboFolderWise(&w)->setEditText(rule);
    w.SSCommand9_Click();
    QVERIFY(sandbox.prompts.asked.isEmpty());
    QVERIFY(sandbox.sound.played.isEmpty());
    // Unlike a rule that is not in the list, a blank one stops the work before the destination is
    // made.
    QVERIFY(!QFileInfo::exists(sandbox.driveC() + "/out"));
    // Rejected is also the initial result of a QDialog, so this shows that the dialog was not
    // accepted, not that it was closed.
    QCOMPARE(w.result(), int(QDialog::Rejected));
}

// Supplies main() with the application object that widgets need. The .moc file is included because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_FrmFMSaveFolder)
#include "tst_FrmFMSaveFolder.moc"
