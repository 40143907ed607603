/*
 * Checks the renaming and copying of marked grid rows at two levels: the rules in
 * utility::massrename called directly, and the dialog driven through its own boxes and buttons. A
 * typical dialog test writes files into a Sandbox, lists them in a grid with Listing, fills the
 * boxes with setBoxes and triggers CmdSave_Click. It then compares the files on disk, the
 * notebook's paths, the recorded prompts and the dialog's result. The sandbox has to exist before
 * the dialog or the database is opened, and the shared UserDatabase handle is dropped after each
 * test.
 */
#include "common/db/Recordset.h"
#include "common/ui/FlexGrid.h"
#include "organizerGridFixture.h"
#include "organizerControls.h"
#include "testutils.h"
#include <QAbstractItemView>
#include "utility/organizer/FrmFMRename.h"
#include "utility/organizer/massRename.h"
#include "utility/frame/utilityModule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>

#include "common/ui/BrowseFolder.h"

using namespace controls;
using namespace utility::massrename;
using utility::FrmFMRename;
using fixture::addFileRow;
using fixture::readFile;
using fixture::writeFile;
using Icon = platform::Prompts::Icon;

namespace {

// The window's controls, found by their object names as the user finds them on screen.
QRadioButton *optRename(QObject *w) { return testing::control<QRadioButton>(w, "optRename"); }
QCheckBox *chkUpdate(QObject *w) { return testing::control<QCheckBox>(w, "chkUpdate"); }
QLabel *LblFileName(QObject *w) { return testing::control<QLabel>(w, "LblFileName"); }

// Stands for "no value" in text comparisons: a notebook row that is not found, or a new name that
// could not be made. Turning both into a string lets QCOMPARE print them.
const QString kNone = QStringLiteral("<none>");

QString notebookPath(const db::DatabasePtr &database, int id)
{
    const auto row = db::firstRow(database->sql(), "SELECT Path FROM ov_notesdairy1 WHERE id = ?", {id});
    return row ? db::fieldText(*row, "Path") : kNone;
}

// Returns the new row's id, which notebookPath takes to read the path back after a run. The path
// is stored exactly as given, so it has to be spelt as the grid's Location is for the links to
// follow.
int addNotebookRow(const db::DatabasePtr &database, const QString &path)
{
    QSqlQuery q(database->sql());
    q.prepare("INSERT INTO ov_notesdairy1 (DocumentName, Path, DocType) VALUES ('doc', ?, 'Notes')");
    q.addBindValue(path);
    q.exec();
    return q.lastInsertId().toInt();
}

// A folder of files listed in a grid the way the organizer lists them.
struct Listing {
    QString folder;
    ui::FlexGrid grid;
    explicit Listing(const QString &f)
        : folder(f)
    {
        // Creates the two fixed rows and the column keys. It has to come before add, since
        // addFileRow finds its cells by those keys.
        fixture::setUpFileGrid(grid);
    }
    // Writes the file and appends its grid row, so that disk and grid agree at the start. The new
    // row is the last one, which is why tests hide it with grid.Rows() - 1.
    QString add(const QString &name, const QString &mDate, bool marked = true, const QByteArray &content = "x")
    {
        const QString path = folder + QLatin1Char('/') + name;
        // Empty content means the file holds its own name.
        writeFile(path, content.isEmpty() ? name.toUtf8() : content);
        // This is the fixture's row, with the created date before the modified one. The created
        // date is the same for each file, so only the modified date varies between tests.
        addFileRow(grid, {path, QStringLiteral("2004-11-05"), mDate, marked});
        return path;
    }
};

// Takes the texts in the order they appear in the new name, which is not the order of the control
// numbers. Setting the edit text works for entries that are not in the list, so typed patterns go
// in the same way as choices.
void setBoxes(FrmFMRename &w, const QString &f1, const QString &f2, const QString &f3, const QString &newName)
{
    Combo1(&w)->setEditText(f1);
    Combo3(&w)->setEditText(f2);
    Combo4(&w)->setEditText(f3);
    Combo2(&w)->setEditText(newName);
}

}  // namespace

class tst_FrmFMRename : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other slots. The expected names hold English months such
    // as Sep, so the default locale is pinned here.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Runs after each test. UserDatabase is global and would otherwise carry a handle into an
    // earlier sandbox over to the next test.
    void cleanup() { utility::UserDatabase.reset(); }

    void newNames_data();
    void newNames();
    void fieldListsOfferEachKindOnce_data();
    void fieldListsOfferEachKindOnce();
    void focusRefillsAFieldListAndKeepsItsText();
    void pickWithTheMouseStays();
    void renamesMarkedFilesAndTheNotebookFollows();
    void clashesRefuseTheWholeRun_data();
    void clashesRefuseTheWholeRun();
    void pointsWithinANameAreFine_data();
    void pointsWithinANameAreFine();
    void partialFailureIsReportedAndOnlyDoneFilesAreLinked();
    void skippedRowsAreReportedNotHidden();
    void noMarkedRowRenamesNothing();
    void questionCountsTheFilesBeforeAnyChanges_data();
    void questionCountsTheFilesBeforeAnyChanges();
    void copyModeCopiesAndLinksFollowWhenAsked_data();
    void copyModeCopiesAndLinksFollowWhenAsked();
    void copyOntoTheFileItselfCopiesNothing();
    void copyModeNeedsAFolder_data();
    void copyModeNeedsAFolder();
    void helpButtonReadsItsTip();
};

// A new name is made of the field values, joined by hyphens, then the file's name and extension:
// Year, Ext and File Name turn beach.jpg of 2005 into 2005-jpg-beach.jpg. Dates stand in the
// brackets of their pattern.
void tst_FrmFMRename::newNames_data()
{
    QTest::addColumn<QString>("field1");
    QTest::addColumn<QString>("field2");
    QTest::addColumn<QString>("field3");
    QTest::addColumn<QString>("newFileName");
    QTest::addColumn<QString>("mDate");
    QTest::addColumn<QString>("expected");

    const QString modifyDMY = "Date Modify (DD-MMM-YY)";
    QTest::newRow("modified date and name") << modifyDMY << "" << "" << "File Name" << "2005-09-29"
                                            << "(29-Sep-05)-beach.jpg";
    QTest::newRow("month first") << "Date Modify (MMM-DD-YY)" << "" << "" << "File Name" << "2005-09-29"
                                 << "(Sep-29-05)-beach.jpg";
    // The date comes from the row's created date, 2004-11-05, which newNames sets for every case;
    // the mDate column has no part in this one.
    QTest::newRow("created, year first") << "Date Created (YY-MMM-DD)" << "" << "" << "File Name" << "2005-09-29"
                                         << "(04-Nov-05)-beach.jpg";
    QTest::newRow("year, ext, name") << "Year" << "Ext" << "" << "File Name" << "2005-09-29" << "2005-jpg-beach.jpg";
    QTest::newRow("field 1 empty") << "" << "Ext" << "" << "File Name" << "2005-09-29" << "jpg-beach.jpg";
    QTest::newRow("ext then year") << "" << "Ext" << "Year" << "File Name" << "2005-09-29" << "jpg-2005-beach.jpg";
    // Unknown text in field 2 gives an empty part but keeps its hyphen: jpg, nothing, beach become
    // jpg--beach.jpg. In field 1, as the next row shows, the part goes together with its hyphen.
    QTest::newRow("typed text in field 2 still counts")
        << "Ext" << "typed" << "" << "File Name" << "2005-09-29" << "jpg--beach.jpg";
    QTest::newRow("typed text in field 1 does not") << "typed" << "Ext" << "" << "File Name" << "2005-09-29"
                                                    << "jpg-beach.jpg";
    QTest::newRow("choices are exact as to case") << "year" << "" << "" << "File Name" << "2005-09-29"
                                                  << "beach.jpg";
    QTest::newRow("nothing but the name") << "" << "" << "" << "File Name" << "2005-09-29" << "beach.jpg";
    QTest::newRow("blank boxes count as empty") << "   " << "  " << "" << "File Name" << "2005-09-29" << "beach.jpg";
    // "r4nd" is what the generator passed by newNames returns. It takes the place of beach, while
    // the extension stays.
    QTest::newRow("random keeps the extension") << "Year" << "" << "" << "Random" << "2005-09-29" << "2005-r4nd.jpg";
    QTest::newRow("grid's month-first date") << "Year" << "" << "" << "File Name" << "Sep 29-05" << "2005-beach.jpg";
    QTest::newRow("grid's day-first date") << modifyDMY << "" << "" << "File Name" << "29 Sep-05"
                                           << "(29-Sep-05)-beach.jpg";
    // Two-digit years fall in the window 1930 to 2029: 29 gives 2029, and 30 in the next row gives
    // 1930.
    QTest::newRow("two-digit years before 30 are this century")
        << "Year" << "" << "" << "File Name" << "Jan 01-29" << "2029-beach.jpg";
    QTest::newRow("two-digit years from 30 are the last") << "Year" << "" << "" << "File Name" << "Jan 01-30"
                                                          << "1930-beach.jpg";
    QTest::newRow("no date: no name") << "Year" << "" << "" << "File Name" << "" << kNone;
    // One unreadable date is enough to give no name at all, even though field 1 could be filled.
    QTest::newRow("no date in field 2: no name") << "Ext" << modifyDMY << "" << "File Name" << "not a date" << kNone;
}

void tst_FrmFMRename::newNames()
{
    QFETCH(QString, field1);
    QFETCH(QString, field2);
    QFETCH(QString, field3);
    QFETCH(QString, newFileName);
    QFETCH(QString, mDate);
    QFETCH(QString, expected);
    // This FileRow is the one of massrename, with the modified date before the created one;
    // fixture::FileRow has them the other way round. Both are strings, so a swap would compile.
    const FileRow row{"/photos/beach.jpg", mDate, "2004-11-05", "jpg"};
    // The generator for Random is handed in, so the test can pass a fixed one and expect an exact
    // name.
    const auto name = buildNewFileName({field1, field2, field3, newFileName}, row, [] { return QString("r4nd"); });
    QCOMPARE(name.value_or(kNone), expected);
}

// The slices rest on the order of fieldChoices(): three Date Modify formats at 0 to 2, three Date
// Created formats at 3 to 5, then Ext and Year. One chosen format removes its whole kind, so
// mid(3) is the list without any modified date. A reordered list needs new slices.
void tst_FrmFMRename::fieldListsOfferEachKindOnce_data()
{
    QTest::addColumn<QString>("other1");
    QTest::addColumn<QString>("other2");
    QTest::addColumn<QStringList>("offered");
    const QStringList all = fieldChoices();
    QTest::newRow("nothing chosen") << "" << "" << all;
    QTest::newRow("a modified date takes all three")
        << "Date Modify (MMM-DD-YY)" << "" << all.mid(3);
    QTest::newRow("ext and year") << "Ext" << "Year" << all.mid(0, 6);
    QTest::newRow("case counts") << "ext" << "YEAR" << all;
    QTest::newRow("both dates") << "Date Created (DD-MMM-YY)" << "Date Modify (YY-MMM-DD)" << all.mid(6);
}

void tst_FrmFMRename::fieldListsOfferEachKindOnce()
{
    QFETCH(QString, other1);
    QFETCH(QString, other2);
    QFETCH(QStringList, offered);
    QCOMPARE(offeredChoices(other1, other2), offered);
}

void tst_FrmFMRename::focusRefillsAFieldListAndKeepsItsText()
{
    // Declared first, here and in the tests below, so that it is destroyed last and outlives the
    // dialog. The grid likewise comes before the dialog, which holds a pointer to it.
    testing::Sandbox sandbox;
    ui::FlexGrid grid;
    fixture::setUpFileGrid(grid);
    FrmFMRename w(&grid);
    QCOMPARE(w.windowTitle(), QStringLiteral("File Rename"));
    // The field lists start empty and are filled when a box gets the focus.
    QCOMPARE(Combo1(&w)->count(), 0);
    QCOMPARE(Combo2(&w)->currentText(), QStringLiteral("File Name"));
    QCOMPARE(Combo2(&w)->count(), 2);
    QVERIFY(optRename(&w)->isChecked());
    QVERIFY(!chkUpdate(&w)->isChecked());

    Combo1(&w)->setEditText("Date Modify (MMM-DD-YY)");
    Combo3(&w)->setEditText("typed");
    // Sent straight to the box, so the refill can be tested without showing or activating a
    // window.
    QFocusEvent focus(QEvent::FocusIn);
    QApplication::sendEvent(Combo3(&w), &focus);
    QStringList items;
    for (int i = 0; i < Combo3(&w)->count(); ++i)
        items << Combo3(&w)->itemText(i);
    // Combo1 holds a modified date, so the three formats of that kind at the head of the list are
    // missing from Combo3.
    QCOMPARE(items, fieldChoices().mid(3));
    QCOMPARE(Combo3(&w)->currentText(), QStringLiteral("typed"));
}

// A field picked from the list with the mouse stays picked, and the list shows its
// entries whole.
void tst_FrmFMRename::pickWithTheMouseStays()
{
    testing::Sandbox sandbox;
    ui::FlexGrid grid;
    fixture::setUpFileGrid(grid);
    FrmFMRename w(&grid);
    w.show();
    w.activateWindow();
    // Real clicks move the focus only in an active window, and the list is filled on focus.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::mouseClick(Combo3(&w), Qt::LeftButton);
    QTRY_VERIFY(Combo3(&w)->count() > 0);
    // Takes the last entry, the one most likely to lie outside the visible part, hence the
    // scrollTo before the click.
    const int last = Combo3(&w)->count() - 1;
    const QString wanted = Combo3(&w)->itemText(last);
    Combo3(&w)->showPopup();
    QAbstractItemView *list = Combo3(&w)->view();
    QTRY_VERIFY(list->isVisible());
    // Every entry shows whole.
    for (int i = 0; i < Combo3(&w)->count(); ++i)
        QVERIFY2(list->width() >= list->fontMetrics().horizontalAdvance(Combo3(&w)->itemText(i)),
                 qPrintable(Combo3(&w)->itemText(i)));
    const QModelIndex index = list->model()->index(last, 0);
    list->scrollTo(index);
    // An item view receives the mouse on its viewport, and visualRect is in viewport coordinates;
    // the view itself would be the wrong target.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    QTRY_VERIFY(!list->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), Combo3(&w)->lineEdit() ? static_cast<QWidget *>(Combo3(&w)) : Combo3(&w));
    // The list is refilled on focus, so the pick has to survive the focus settling back on the box
    // after the popup closes.
    QCOMPARE(Combo3(&w)->currentText(), wanted);
}

void tst_FrmFMRename::renamesMarkedFilesAndTheNotebookFollows()
{
    testing::Sandbox sandbox;
    Listing files(sandbox.driveC() + "/photos");
    const QString beach = files.add("beach.jpg", "2005-09-29");
    const QString other = files.add("other.jpg", "2005-09-29", false);
    const QString hidden = files.add("sea.png", "2006-01-02");
    // Rows() - 1 is the row just added, so this has to stay directly after the add of sea.png.
    files.grid.setRowHidden(files.grid.Rows() - 1, true);  // a marked row hidden by a filter counts as well
    const db::DatabasePtr database = db::openUserDatabase();
    const int beachDoc = addNotebookRow(database, beach);
    const int otherDoc = addNotebookRow(database, other);

    FrmFMRename w(&files.grid);
    setBoxes(w, "Year", "", "", "File Name");
    // No answer is queued for the question, so the run relies on the sandbox's prompts letting it
    // go on by default.
    w.CmdSave_Click();

    QVERIFY(!QFile::exists(beach));
    QCOMPARE(readFile(files.folder + "/2005-beach.jpg"), QByteArray("x"));
    QVERIFY(QFile::exists(files.folder + "/2006-sea.png"));
    QVERIFY(QFile::exists(other));
    // The link follows a rename although chkUpdate is not ticked; that box matters for copies.
    QCOMPARE(notebookPath(database, beachDoc), files.folder + "/2005-beach.jpg");
    QCOMPARE(notebookPath(database, otherDoc), other);
    // The question before the run counts the hidden marked row in.
    QCOMPARE(sandbox.prompts.messages(),
             (QStringList{"The 2 marked files will be renamed; 1 of them is hidden by the filter.\n\nGo on?",
                          "File Rename " + hidden + " To " + files.folder + "/2006-sea.png is completed\n2 files renamed."}));
    QCOMPARE(sandbox.prompts.asked.last().icon, Icon::Information);
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QCOMPARE(sandbox.sound.played.size(), 1);
    QVERIFY(sandbox.sound.played.first().endsWith("UserFiles/Misc/sound/save.wav"));
    QCOMPARE(LblFileName(&w)->text(), QStringLiteral("2006-sea.png"));
}

// The new name is a single space where the fields alone are to make the name. An empty box would
// not do, because the dialog sets it back to File Name.
void tst_FrmFMRename::clashesRefuseTheWholeRun_data()
{
    QTest::addColumn<QString>("field1");
    QTest::addColumn<QString>("newFileName");
    QTest::addColumn<QString>("because");
    QTest::newRow("two files, one name") << "Year" << " " << "another marked file would get the same name";
    // Both files were changed on 2005-09-29, so the year alone gives them the same name.
    QTest::newRow("a name that is taken") << "Ext" << "File Name" << "a file named \"txt-b.txt\" is already there";
    // Only b.txt collides with the unmarked txt-b.txt; a.txt would be free to become txt-a.txt,
    // yet it is left alone as well.
    QTest::newRow("a separator from a typed pattern")
        << "Date Modify (DD/MMM/YY)" << "File Name" << "\"(29/Sep/05)-a.txt\" cannot be a file name";
    // Text after Date Modify is used as a pattern even when it is not in the list. Two points hold
    // no date letters and come out as "..", which names the parent folder.
    QTest::newRow("a name of two points") << "Date Modify .." << " " << "\"..\" cannot be a file name";
    QTest::newRow("a name of one point") << "Date Modify ." << " " << "\".\" cannot be a file name";
}

void tst_FrmFMRename::clashesRefuseTheWholeRun()
{
    QFETCH(QString, field1);
    QFETCH(QString, newFileName);
    QFETCH(QString, because);
    testing::Sandbox sandbox;
    Listing files(sandbox.driveC() + "/docs");
    const QString a = files.add("a.txt", "2005-09-29", true, "A");
    const QString b = files.add("b.txt", "2005-09-29", true, "B");
    files.add("txt-b.txt", "2005-09-29", false, "taken");

    FrmFMRename w(&files.grid);
    setBoxes(w, field1, "", "", newFileName);
    w.CmdSave_Click();

    QCOMPARE(readFile(a), QByteArray("A"));
    QCOMPARE(readFile(b), QByteArray("B"));
    QCOMPARE(readFile(files.folder + "/txt-b.txt"), QByteArray("taken"));
    QCOMPARE(QDir(files.folder).entryList(QDir::Files).size(), 3);
    // One message means the refusal comes before the question: the user is not asked about a run
    // that cannot happen.
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    QVERIFY2(sandbox.prompts.messages().first().startsWith("No file was renamed"), qPrintable(sandbox.prompts.messages().first()));
    QVERIFY2(sandbox.prompts.messages().first().contains(because), qPrintable(sandbox.prompts.messages().first()));
    QCOMPARE(sandbox.prompts.asked.first().icon, Icon::Exclamation);
    // The dialog stays open for other choices.
    QCOMPARE(w.result(), int(QDialog::Rejected));
    QVERIFY(sandbox.sound.played.isEmpty());
}

// Counterpart to the refusals above: only a whole name of "." or ".." is refused. "..DD" with the
// 29th gives "..29", which is an ordinary file name.
void tst_FrmFMRename::pointsWithinANameAreFine_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("field1");
    QTest::addColumn<QString>("newFileName");
    QTest::addColumn<QString>("renamed");
    QTest::newRow("two points in the old name") << "v1..2.txt" << "Ext" << "File Name" << "txt-v1..2.txt";
    QTest::newRow("two points from a pattern") << "a.txt" << "Date Modify (..DD)" << "File Name" << "(..29)-a.txt";
    QTest::newRow("three points") << "a.txt" << "Date Modify ..." << " " << "...";
    QTest::newRow("a name that begins with two points") << "a.txt" << "Date Modify ..DD" << " " << "..29";
}

void tst_FrmFMRename::pointsWithinANameAreFine()
{
    QFETCH(QString, file);
    QFETCH(QString, field1);
    QFETCH(QString, newFileName);
    QFETCH(QString, renamed);
    testing::Sandbox sandbox;
    Listing files(sandbox.driveC() + "/docs");
    const QString old = files.add(file, "2005-09-29", true, "content");

    FrmFMRename w(&files.grid);
    setBoxes(w, field1, "", "", newFileName);
    w.CmdSave_Click();

    QVERIFY(!QFile::exists(old));
    QCOMPARE(readFile(files.folder + "/" + renamed), QByteArray("content"));
    // A single file has its own wording: no number in the question and no count line after the
    // completion.
    QCOMPARE(sandbox.prompts.messages(),
             (QStringList{"The marked file will be renamed.\n\nGo on?",
                          "File Rename " + old + " To " + files.folder + "/" + renamed + " is completed"}));
}

// Calls makePlan and run directly, without the dialog, because the disk has to change after the
// plan was accepted and before it is carried out.
void tst_FrmFMRename::partialFailureIsReportedAndOnlyDoneFilesAreLinked()
{
    testing::Sandbox sandbox;
    const QString folder = sandbox.driveC() + "/docs";
    QList<FileRow> rows;
    for (const char *name : {"one.txt", "two.txt", "three.txt"}) {
        const QString path = folder + '/' + name;
        // Each file holds its own name, so the checks below can tell which file ended up where.
        writeFile(path, name);
        rows << FileRow{path, "2005-09-29", "2005-09-29", "txt"};
    }
    const db::DatabasePtr database = db::openUserDatabase();
    QList<int> docs;
    for (const FileRow &r : rows)
        docs << addNotebookRow(database, r.location);

    const Plan plan = makePlan(rows, {"Year", "", "", "File Name"}, Mode::Rename, QString(), {});
    QVERIFY(!plan.refused());
    // Between the check and the run: one file goes away, another name gets taken.
    QVERIFY(QFile::remove(rows[1].location));
    // Takes the name planned for three.txt. The run has to leave this content alone and count the
    // row as failed, not overwrite it.
    writeFile(folder + "/2005-three.txt", "arrived meanwhile");
    // The false leaves link updating off, and the finished rename is still followed in the
    // notebook.
    const Outcome outcome = run(plan, Mode::Rename, false, database);

    QCOMPARE(outcome.done, 1);
    QVERIFY(outcome.failed);
    QCOMPARE(readFile(folder + "/2005-one.txt"), QByteArray("one.txt"));
    QCOMPARE(readFile(folder + "/2005-three.txt"), QByteArray("arrived meanwhile"));
    QCOMPARE(readFile(rows[2].location), QByteArray("three.txt"));
    QCOMPARE(notebookPath(database, docs[0]), folder + "/2005-one.txt");
    // The two rows that failed keep their old paths, so the notebook does not point at names that
    // were not given.
    QCOMPARE(notebookPath(database, docs[1]), rows[1].location);
    QCOMPARE(notebookPath(database, docs[2]), rows[2].location);
    QCOMPARE(outcomeMessage(outcome, Mode::Rename),
             "File Rename " + rows[0].location + " To " + folder
                 + "/2005-one.txt is completed\n\n2 files not renamed:\n"
                   "two.txt: the file could not be renamed\nthree.txt: the file could not be renamed");
}

// A row that cannot be done is skipped and listed with its reason while the others go on, unlike a
// clash, which refuses the whole run.
void tst_FrmFMRename::skippedRowsAreReportedNotHidden()
{
    testing::Sandbox sandbox;
    Listing files(sandbox.driveC() + "/docs");
    const QString gone = files.add("gone.txt", "2005-09-29");
    files.add("undated.txt", "");
    files.add("kept.txt", "2005-09-29");
    QVERIFY(QFile::remove(gone));

    FrmFMRename w(&files.grid);
    setBoxes(w, "Year", "", "", "File Name");
    w.CmdSave_Click();

    QVERIFY(QFile::exists(files.folder + "/2005-kept.txt"));
    QVERIFY(QFile::exists(files.folder + "/undated.txt"));
    // The question counts the marked rows, not the files that can be renamed: it says 3 although
    // only kept.txt will change.
    QCOMPARE(sandbox.prompts.messages().value(0), QStringLiteral("The 3 marked files will be renamed.\n\nGo on?"));
    const QString message = sandbox.prompts.messages().value(1);
    QVERIFY2(message.startsWith("File Rename " + files.folder + "/kept.txt To "), qPrintable(message));
    QVERIFY2(message.contains("2 files not renamed:\ngone.txt: the file no longer exists\n"
                              "undated.txt: no new name could be made from its details"),
             qPrintable(message));
    // The icon warns although one file was renamed, because two were not.
    QCOMPARE(sandbox.prompts.asked.last().icon, Icon::Exclamation);
}

void tst_FrmFMRename::noMarkedRowRenamesNothing()
{
    testing::Sandbox sandbox;
    Listing files(sandbox.driveC() + "/docs");
    const QString a = files.add("a.txt", "2005-09-29", false);
    FrmFMRename w(&files.grid);
    setBoxes(w, "Year", "", "", "");
    w.CmdSave_Click();
    QVERIFY(QFile::exists(a));
    QCOMPARE(Combo2(&w)->currentText(), QStringLiteral("File Name"));  // an empty box means the file's name
    QCOMPARE(sandbox.prompts.messages(), QStringList{"No file was renamed."});
    // With nothing marked there is no question and the dialog still closes as accepted, whereas a
    // refused run leaves it open.
    QCOMPARE(w.result(), int(QDialog::Accepted));
}

void tst_FrmFMRename::copyModeCopiesAndLinksFollowWhenAsked_data()
{
    QTest::addColumn<bool>("updateLinks");
    QTest::newRow("links follow the copies") << true;
    QTest::newRow("links stay") << false;
}

// Select All marks the rows the filter hides as well: the question before the run says
// how many files change and how many of them are not shown; No changes nothing.
void tst_FrmFMRename::questionCountsTheFilesBeforeAnyChanges_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("hidden");
    QTest::addColumn<QString>("question");
    QTest::newRow("some hidden") << 2 << 3 << "The 5 marked files will be renamed; 3 of them are hidden by the filter.";
    QTest::newRow("all hidden") << 0 << 2 << "The 2 marked files will be renamed; the filter hides them all.";
    QTest::newRow("one, hidden") << 0 << 1 << "The marked file will be renamed; the filter hides it.";
    QTest::newRow("none hidden") << 3 << 0 << "The 3 marked files will be renamed.";
}

void tst_FrmFMRename::questionCountsTheFilesBeforeAnyChanges()
{
    QFETCH(int, shown);
    QFETCH(int, hidden);
    QFETCH(QString, question);
    // Both answers run on the same table row, each in a fresh sandbox with its own files and
    // prompts.
    for (const auto answer : {platform::Prompts::Answer::No, platform::Prompts::Answer::Yes}) {
        testing::Sandbox sandbox;
        Listing files(sandbox.driveC() + "/docs");
        QStringList paths;
        for (int i = 0; i < shown + hidden; ++i) {
            paths << files.add(QStringLiteral("f%1.txt").arg(i), "2005-09-29");
            // The first rows stay shown and the rest are hidden: with 2 shown and 3 hidden, f0 and
            // f1 are visible and f2 to f4 are not.
            files.grid.setRowHidden(files.grid.Rows() - 1, i >= shown);
        }
        FrmFMRename w(&files.grid);
        setBoxes(w, "Year", "", "", "File Name");
        // The question is asked while the click is handled, so the answer has to be queued
        // beforehand.
        sandbox.prompts.answers.enqueue(answer);
        // A click on the button, not a call of CmdSave_Click, so the connection between the two is
        // tested as well.
        QTest::mouseClick(CmdSave(&w), Qt::LeftButton);
        QCOMPARE(sandbox.prompts.messages().value(0), question + "\n\nGo on?");
        QCOMPARE(sandbox.prompts.asked.first().buttons, platform::Prompts::Buttons::YesNo);
        const bool ran = answer == platform::Prompts::Answer::Yes;
        for (int i = 0; i < paths.size(); ++i) {
            QCOMPARE(QFile::exists(paths[i]), !ran);
            QCOMPARE(QFile::exists(files.folder + QStringLiteral("/2005-f%1.txt").arg(i)), ran);
        }
        QCOMPARE(sandbox.prompts.messages().size(), ran ? 2 : 1);
        QCOMPARE(w.result(), ran ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QCOMPARE(sandbox.sound.played.size(), ran ? 1 : 0);
    }
}

void tst_FrmFMRename::copyModeCopiesAndLinksFollowWhenAsked()
{
    QFETCH(bool, updateLinks);
    testing::Sandbox sandbox;
    Listing files(sandbox.driveC() + "/photos");
    const QString beach = files.add("beach.jpg", "2005-09-29", true, "sand");
    const QString target = sandbox.driveC() + "/copies";
    // The folder has to exist before the run; copyModeNeedsAFolder shows that a missing one is
    // refused.
    QDir().mkpath(target);
    const db::DatabasePtr database = db::openUserDatabase();
    const int doc = addNotebookRow(database, beach);
    // A path that differs only in its letters' case is another file.
    const int otherCase = addNotebookRow(database, files.folder + "/BEACH.jpg");

    FrmFMRename w(&files.grid);
    optCopyRename(&w)->setChecked(true);
    BrowseFolder2(&w)->setText(target);
    chkUpdate(&w)->setChecked(updateLinks);
    setBoxes(w, "Ext", "", "", "File Name");
    w.CmdSave_Click();

    QCOMPARE(readFile(beach), QByteArray("sand"));
    QCOMPARE(readFile(target + "/jpg-beach.jpg"), QByteArray("sand"));
    // For copies the link moves only when chkUpdate is ticked; otherwise it stays on the original,
    // which is still there.
    QCOMPARE(notebookPath(database, doc), updateLinks ? target + "/jpg-beach.jpg" : beach);
    QCOMPARE(notebookPath(database, otherCase), files.folder + "/BEACH.jpg");
    QCOMPARE(sandbox.prompts.messages(),
             (QStringList{"The marked file will be copied to " + target + ".\n\nGo on?",
                          "File Rename " + beach + " To " + target + "/jpg-beach.jpg is completed"}));
}

void tst_FrmFMRename::copyOntoTheFileItselfCopiesNothing()
{
    testing::Sandbox sandbox;
    Listing files(sandbox.driveC() + "/photos");
    const QString beach = files.add("beach.jpg", "2005-09-29", true, "sand");
    const db::DatabasePtr database = db::openUserDatabase();
    const int doc = addNotebookRow(database, beach);

    FrmFMRename w(&files.grid);
    optCopyRename(&w)->setChecked(true);
    BrowseFolder2(&w)->setText(files.folder + "/");  // the file's own folder, spelt another way
    chkUpdate(&w)->setChecked(true);
    // With no fields and File Name chosen, the new name equals the old one, and with the file's
    // own folder as target the copy would land on its source.
    setBoxes(w, "", "", "", "File Name");
    w.CmdSave_Click();

    // Opening the target for writing would have emptied the source, so the content is compared and
    // not just the file's existence.
    QCOMPARE(readFile(beach), QByteArray("sand"));
    QCOMPARE(QDir(files.folder).entryList(QDir::Files), QStringList{"beach.jpg"});
    // Link updating is on, but without a copy there is nothing for the link to follow.
    QCOMPARE(notebookPath(database, doc), beach);
    QCOMPARE(sandbox.prompts.messages(),
             (QStringList{"The marked file will be copied to " + files.folder + "/.\n\nGo on?",
                          "No file was copied.\n\n1 file not copied:\nbeach.jpg: the copy would be the file itself"}));
}

void tst_FrmFMRename::copyModeNeedsAFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("message");
    QTest::newRow("none chosen") << "" << "Choose the folder to copy the files to.";
    // MISSING is a placeholder: the sandbox's path is known only at run time, so the test puts a
    // folder that was not created in its place, in the message too.
    QTest::newRow("missing") << "MISSING" << "The folder MISSING does not exist.";
}

void tst_FrmFMRename::copyModeNeedsAFolder()
{
    QFETCH(QString, folder);
    QFETCH(QString, message);
    testing::Sandbox sandbox;
    Listing files(sandbox.driveC() + "/photos");
    const QString beach = files.add("beach.jpg", "2005-09-29");
    const QString missing = sandbox.driveC() + "/nowhere";
    folder.replace("MISSING", missing);
    message.replace("MISSING", missing);

    FrmFMRename w(&files.grid);
    optCopyRename(&w)->setChecked(true);
    BrowseFolder2(&w)->setText(folder);
    w.CmdSave_Click();
    // This is the whole list of prompts: the folder is checked before the question about the run.
    QCOMPARE(sandbox.prompts.messages(), QStringList{message});
    QVERIFY(QFile::exists(beach));
    // A target left blank and joined to "/beach.jpg" would give a path at the root of the disk, so
    // that place is checked too.
    QVERIFY(!QFile::exists("/beach.jpg"));
    QCOMPARE(w.result(), int(QDialog::Rejected));
}

void tst_FrmFMRename::helpButtonReadsItsTip()
{
    testing::Sandbox sandbox;
    ui::FlexGrid grid;
    FrmFMRename w(&grid);
    // Creating the dialog opens the user database. The handle is dropped next, so that the check
    // at the end shows the Enter event opening it again for the tip.
    QVERIFY(utility::UserDatabase);
    utility::UserDatabase.reset();
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(CmdHelp(&w), &enter);
    QVERIFY(CmdHelp(&w)->toolTip().startsWith("Rename the marked files"));
    QVERIFY(utility::UserDatabase);
}

// The dialog and its widgets need a QApplication, which this main creates.
QTEST_MAIN(tst_FrmFMRename)
#include "tst_FrmFMRename.moc"
