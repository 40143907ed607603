/*
 * Drives a file category window through real mouse and key events and compares what its boxes and
 * grid show with what the FileCategory table holds. Small helpers find controls by object name,
 * press buttons, retype boxes and read a table or grid column as a list, so that a test can
 * compare screen and storage directly. Tests that open the window themselves first create a
 * sandbox, which supplies the database and records the prompts; any answer a prompt needs is
 * queued before the action that raises it. Table rows are read in rowid order, so list index i
 * belongs to grid row i + 1. The folder settings and the shared recordset are globals, cleared
 * after every test.
 */
#include "common/db/RecordSource.h"
#include "common/db/Recordset.h"
#include "common/ui/BrowseFolder.h"
#include "common/ui/FlexGrid.h"
#include "entrysweep.h"
#include "organizerControls.h"
#include "testutils.h"
#include "utility/organizer/frmFileSetup.h"
#include "utility/frame/utilityModule.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>

using namespace controls;
using Prompts = platform::Prompts;
using utility::frmFileSetup;

namespace {

// The window's controls, found by their object names as the user finds them on screen.
QPushButton *SSCommand3(QObject *w, int tag)
{
    // The tag becomes the suffix of the object name, so tag 3 looks up "SSCommand3_3".
    return testing::control<QPushButton>(w, QStringLiteral("SSCommand3_%1").arg(tag));
}
ui::BrowseFolder *BrowseFolder3(QObject *w) { return testing::control<ui::BrowseFolder>(w, "BrowseFolder3"); }
QLineEdit *TxtType(QObject *w) { return testing::control<QLineEdit>(w, "TxtType"); }
QPushButton *Cmdbrous(QObject *w) { return testing::control<QPushButton>(w, "Cmdbrous"); }
QLineEdit *TxtExt(QObject *w) { return testing::control<QLineEdit>(w, "TxtExt"); }
QLineEdit *TxtIco(QObject *w) { return testing::control<QLineEdit>(w, "TxtIco"); }
QLabel *Image1(QObject *w) { return testing::control<QLabel>(w, "Image1"); }
QPushButton *SSCommand1(QObject *w) { return testing::control<QPushButton>(w, "SSCommand1"); }

// The values are the tags in the button names, counted from 0: Add finds SSCommand3_0 and Cancel
// finds SSCommand3_4. Changing the order makes the tests press other buttons.
enum Button { Add, Edit, Delete, Save, Cancel };

// Reads one field of every category straight from the user database rather than from the window. A
// NULL comes back as "<null>", which lets a test tell a field that was never written from one
// holding an empty text. The field name is placed in the SQL text because a column name cannot be
// bound as a parameter, so pass plain column names.
QStringList column(const QString &field)
{
    QStringList values;
    // Held in a local so that the database stays open while the query walks its rows.
    const db::DatabasePtr database = db::openUserDatabase();
    QSqlQuery q(database->sql());
    q.exec(QStringLiteral(R"(SELECT "%1" FROM FileCategory ORDER BY rowid)").arg(field));
    while (q.next())
        values << (q.value(0).isNull() ? QStringLiteral("<null>") : q.value(0).toString());
    return values;
}

// Starts at row 1 because row 0 is the header, so the list lines up index for index with what
// column() returns.
QStringList gridColumn(const ui::FlexGrid &grid, const QString &key)
{
    QStringList values;
    for (int r = 1; r < grid.Rows(); ++r)
        values << grid.TextMatrix(r, grid.ColIndex(key));
    return values;
}

// The window on screen with its Database tab chosen, as the user has it to work on
// the categories.
void showCategories(frmFileSetup &w)
{
    // The window has to be on screen before mouse events can reach its tab bar. A failed check in
    // this helper returns from the helper alone: the calling test is marked as failed but runs on.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTabBar *tabs = SSActiveTabs1(&w)->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QCOMPARE(SSActiveTabs1(&w)->currentIndex(), 1);
}

// Checks first that the user could press the button, since a click sent to a disabled one would do
// nothing and the test would fail later for a less obvious reason. The failure message is the
// button's object name.
void press(frmFileSetup &w, Button button)
{
    QVERIFY2(SSCommand3(&w, button)->isVisible() && SSCommand3(&w, button)->isEnabled(),
             qPrintable(SSCommand3(&w, button)->objectName()));
    QTest::mouseClick(SSCommand3(&w, button), Qt::LeftButton);
}

// What the box held is replaced by what is typed.
void retype(QLineEdit *box, const QString &text)
{
    QTest::mouseClick(box, Qt::LeftButton);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

// Takes a grid row, where 1 is the first category. The row is scrolled into view first, because
// the rectangle of a row out of sight lies outside the viewport and the click would miss it. The
// click goes to the viewport, which is where an item view receives its mouse events.
void clickRow(frmFileSetup &w, int row)
{
    const QModelIndex index = FileGrid(&w)->model()->index(row, FileGrid(&w)->ColIndex("FolderType"));
    static_cast<QAbstractItemView *>(FileGrid(&w))->scrollTo(index);
    QTest::mouseClick(FileGrid(&w)->viewport(), Qt::LeftButton, {}, FileGrid(&w)->visualRect(index).center());
    QCOMPARE(FileGrid(&w)->Row(), row);
}

// Judged by the Save button, which is shown while a category is being entered. isHidden() reports
// the button's own state, so the answer does not depend on the window or its tab being on screen,
// as isVisible() would.
bool inEditMode(frmFileSetup &w)
{
    return !SSCommand3(&w, Save)->isHidden();
}

// Looks for the text anywhere in the type, extension or icon of any category. Each field goes
// through coalesce because one NULL would turn the whole joined string into NULL and hide a match
// in the other two. The match is case-sensitive and also finds parts of a value: "elsewhere"
// matches a stored "/elsewhere.ico".
bool categoriesHold(const QString &text)
{
    const auto row = db::firstRow(db::openUserDatabase()->sql(),
                                  "SELECT COUNT(*) FROM FileCategory WHERE instr(coalesce(FolderType, '') || '|' || "
                                  "coalesce(Fileext, '') || '|' || coalesce(Icon, ''), ?) > 0",
                                  {text});
    return row && row->value(0).toInt() > 0;
}

// Tells the shared entry sweeps how to open this window, begin an add or an edit, and find out
// whether a typed marker reached the table. The add and edit steps cast back to frmFileSetup, so
// they must be given the widget that the open step returned.
testing::EntrySweep categorySweep()
{
    testing::EntrySweep sweep;
    sweep.open = [](testing::Sandbox &) -> QWidget * {
        auto *w = new frmFileSetup;
        showCategories(*w);
        return w;
    };
    sweep.add = [](QWidget *w) { press(*static_cast<frmFileSetup *>(w), Add); };
    sweep.edit = [](QWidget *w) { press(*static_cast<frmFileSetup *>(w), Edit); };
    sweep.stored = [](testing::Sandbox &, const QString &marker) { return categoriesHold(marker); };
    return sweep;
}

}  // namespace

// Qt Test runs the private slots as tests, apart from cleanup(). A slot whose name ends in _data
// supplies the rows for the test of the same name, which then runs once for each row.
class tst_frmFileSetup : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void loadShowsFoldersAndCategories();
    void emptyTableLeavesTheFoldersEmptyAndStillAdds();
    void choosingAFolderWritesEveryRowAndTheSetting_data();
    void choosingAFolderWritesEveryRowAndTheSetting();
    void addAndSaveACategory();
    void editAndCancel();
    void blankExtensionIsRefused();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void iconChosenInTheDialog();
    void categoryEntrySweep();
    void cancelShowsTheStoredCategory();
    void typedCategoryAskedOnTheWayOut_data();
    void typedCategoryAskedOnTheWayOut();
};

// Qt Test calls this after every test function and every data row, when the test's own window and
// sandbox are already gone. Without it a folder or recordset left by one test would show up in the
// next, for example where loading is expected to leave DefaultFolderPath empty.
void tst_frmFileSetup::cleanup()
{
    utility::UserDatabase.reset();
    utility::SharedRecordset.clear();
    for (QString *v : {&utility::DefaultFolderPath, &utility::RootFolderPath, &utility::User1FolderPath,
                       &utility::User2FolderPath})
        v->clear();
}

void tst_frmFileSetup::loadShowsFoldersAndCategories()
{
    testing::Sandbox sandbox;
    // Three folders are set and one is NULL, so the test also covers a NULL folder showing as an
    // empty chooser.
    db::execute(db::openUserDatabase()->sql(),
                "UPDATE FileCategory SET DefFolderPath = '/home/me/Docs', RootPath = '/home/me', User1 = '/u1', "
                "User2 = NULL");
    // Constructing the window is enough to load it. It is not shown here, which is why the button
    // checks below use isHidden().
    frmFileSetup w;
    QCOMPARE(w.windowTitle(), QStringLiteral("File Category"));
    QCOMPARE(BrowseFolder1(&w)->text(), QStringLiteral("/home/me/Docs"));
    QCOMPARE(BrowseFolder2(&w)->text(), QStringLiteral("/home/me"));
    QCOMPARE(BrowseFolder3(&w)->text(), QStringLiteral("/u1"));
    QCOMPARE(BrowseFolder4(&w)->text(), QString());
    // Loading fills the choosers without writing them back.
    QCOMPARE(column("User2").first(), QStringLiteral("<null>"));
    QVERIFY(utility::DefaultFolderPath.isEmpty());
    // Loading leaves the eight category rows in the shared recordset, with the folder paths among
    // their fields.
    QCOMPARE(utility::SharedRecordset.size(), 8);
    QCOMPARE(db::fieldText(utility::SharedRecordset.first(), "DefFolderPath"), QStringLiteral("/home/me/Docs"));

    QCOMPARE(gridColumn(*FileGrid(&w), "FolderType"), column("FolderType"));
    QCOMPARE(FileGrid(&w)->Rows(), 1 + 8);
    // Walks every column so that a field added to the grid later must stay hidden too, unless it
    // is the type or the extension.
    for (int c = 0; c < FileGrid(&w)->Cols(); ++c) {
        const QString key = FileGrid(&w)->ColKey(c);
        QCOMPARE(FileGrid(&w)->ColHidden(c), key != "FolderType" && key != "Fileext");
    }
    QCOMPARE(FileGrid(&w)->TextMatrix(0, FileGrid(&w)->ColIndex("FolderType")), QStringLiteral("Type"));
    QCOMPARE(FileGrid(&w)->TextMatrix(0, FileGrid(&w)->ColIndex("Fileext")), QStringLiteral("Ext"));
    QCOMPARE(FileGrid(&w)->ColWidth(0), 0);
    QCOMPARE(TxtType(&w)->text(), QStringLiteral("Documents"));
    QVERIFY(SSCommand3(&w, Save)->isHidden());
    QVERIFY(SSCommand3(&w, Cancel)->isHidden());
    QVERIFY(!Cmdbrous(&w)->isEnabled());

    // Moving in the grid shows that category.
    FileGrid(&w)->setRow(3);
    // Grid row 3 is the third category, which is index 2 in the lists read from the table.
    QCOMPARE(TxtType(&w)->text(), column("FolderType")[2]);
    QCOMPARE(TxtExt(&w)->text(), column("Fileext")[2]);
}

void tst_frmFileSetup::emptyTableLeavesTheFoldersEmptyAndStillAdds()
{
    testing::Sandbox sandbox;
    db::execute(db::openUserDatabase()->sql(), "DELETE FROM FileCategory");
    frmFileSetup w;
    QCOMPARE(BrowseFolder1(&w)->text(), QString());
    QCOMPARE(FileGrid(&w)->Rows(), 1);
    // Setting the text has the same effect as choosing a folder: the global setting changes at
    // once, even though the table has no row to store it in.
    BrowseFolder3(&w)->setText("/fav");
    QCOMPARE(utility::User1FolderPath, QStringLiteral("/fav"));
    // With no row to keep it in, the folder is not dropped without a word.
    QCOMPARE(sandbox.prompts.messages(),
             QStringList{"The folder is kept with the file categories, and there is none yet. Add a category on the "
                         "Database tab to keep it; until then it applies until the program ends."});
    QCOMPARE(sandbox.prompts.asked.first().icon, Prompts::Icon::Exclamation);
    showCategories(w);
    press(w, Add);
    retype(TxtType(&w), "Notes");
    retype(TxtExt(&w), "*.note");
    press(w, Save);
    QCOMPARE(column("FolderType"), QStringList{"Notes"});
    // The folder chosen while the table was empty is written with the first category added.
    QCOMPARE(column("User1"), QStringList{"/fav"});
    // Still the one prompt from choosing the folder; adding and saving the category asked nothing
    // more.
    QCOMPARE(sandbox.prompts.asked.size(), 1);
}

void tst_frmFileSetup::choosingAFolderWritesEveryRowAndTheSetting_data()
{
    QTest::addColumn<int>("chooser");
    QTest::addColumn<QString>("field");
    QTest::newRow("default folder") << 1 << "DefFolderPath";
    QTest::newRow("root folder") << 2 << "RootPath";
    QTest::newRow("favourite 1") << 3 << "User1";
    QTest::newRow("favourite 2") << 4 << "User2";
}

void tst_frmFileSetup::choosingAFolderWritesEveryRowAndTheSetting()
{
    QFETCH(int, chooser);
    QFETCH(QString, field);
    testing::Sandbox sandbox;
    frmFileSetup w;
    const QString folder = sandbox.driveC() + "/O'Brien's files";  // an apostrophe is a value like any other
    // Must be queued before browse(), which takes it as the folder picked in the dialog.
    sandbox.prompts.texts.enqueue(folder);
    w.findChild<ui::BrowseFolder *>(QStringLiteral("BrowseFolder%1").arg(chooser))->browse();

    // The folder is repeated in all eight category rows, not kept in one.
    QCOMPARE(column(field), QStringList(8, folder));
    // The order must follow the chooser numbers, which count from 1: chooser 3 belongs to index 2,
    // User1FolderPath. The loop below expects the other three settings to stay empty.
    const QString *variables[] = {&utility::DefaultFolderPath, &utility::RootFolderPath, &utility::User1FolderPath,
                                  &utility::User2FolderPath};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(*variables[i], i + 1 == chooser ? folder : QString());
    const QStringList fields = {"DefFolderPath", "RootPath", "User1", "User2"};
    for (const QString &other : fields)
        if (other != field)
            QCOMPARE(column(other), QStringList(8, "<null>"));
}

void tst_frmFileSetup::addAndSaveACategory()
{
    testing::Sandbox sandbox;
    // Every row gets the same icon, so the category shown when the window opens is sure to have
    // one for Add to carry over.
    db::execute(db::openUserDatabase()->sql(), "UPDATE FileCategory SET Icon = '/icons/old.ico'");
    frmFileSetup w;
    // Two of the four folders are set so that the saved category can be checked for both cases: it
    // takes these two and leaves User1 empty.
    BrowseFolder1(&w)->setText("/docs");
    BrowseFolder2(&w)->setText("/root");
    showCategories(w);
    QCOMPARE(TxtIco(&w)->text(), QStringLiteral("/icons/old.ico"));
    press(w, Add);
    QVERIFY(inEditMode(w));
    // The grid is locked during an entry, so the user cannot move to another category with
    // half-typed text in the boxes.
    QVERIFY(!FileGrid(&w)->isEnabled());
    for (Button other : {Add, Edit, Delete})
        QVERIFY(!SSCommand3(&w, other)->isEnabled());
    QVERIFY(SSCommand3(&w, Cancel)->isVisible());
    QVERIFY(Cmdbrous(&w)->isEnabled());
    // The category shown before lends the new one its icon only.
    QCOMPARE(TxtType(&w)->text(), QString());
    QCOMPARE(TxtExt(&w)->text(), QString());
    QCOMPARE(TxtIco(&w)->text(), QStringLiteral("/icons/old.ico"));

    // The outer spaces are expected to be trimmed on saving while the space after the comma stays:
    // " *.ods, *.xlsx " is stored as "*.ods, *.xlsx".
    retype(TxtType(&w), "  Spreadsheets ");
    retype(TxtExt(&w), " *.ods, *.xlsx ");
    retype(TxtIco(&w), "/icons/new.ico");
    press(w, Save);

    QVERIFY(!inEditMode(w));
    QVERIFY(FileGrid(&w)->isEnabled());
    QVERIFY(TxtType(&w)->isReadOnly());
    QVERIFY(SSCommand3(&w, Save)->isHidden());
    const auto row = db::firstRow(db::openUserDatabase()->sql(),
                                  "SELECT * FROM FileCategory WHERE FolderType = 'Spreadsheets'");
    QVERIFY(row);
    QCOMPARE(db::fieldText(*row, "Fileext"), QStringLiteral("*.ods, *.xlsx"));
    QCOMPARE(db::fieldText(*row, "Icon"), QStringLiteral("/icons/new.ico"));
    QCOMPARE(db::fieldText(*row, "DefFolderPath"), QStringLiteral("/docs"));
    QCOMPARE(db::fieldText(*row, "RootPath"), QStringLiteral("/root"));
    QCOMPARE(db::fieldText(*row, "User1"), QString());
    QCOMPARE(gridColumn(*FileGrid(&w), "FolderType").last(), QStringLiteral("Spreadsheets"));
    // The new category becomes the current row. With eight categories before, the grid now has ten
    // rows including the header, and the current one is row 9.
    QCOMPARE(FileGrid(&w)->Row(), FileGrid(&w)->Rows() - 1);
}

void tst_frmFileSetup::editAndCancel()
{
    testing::Sandbox sandbox;
    frmFileSetup w;
    showCategories(w);
    const QStringList before = column("Fileext");
    // Row 2 is index 1 in the lists, hence before[1] and after[1] below.
    clickRow(w, 2);
    press(w, Edit);
    QVERIFY(!TxtType(&w)->isReadOnly());
    retype(TxtExt(&w), "*.changed");
    press(w, Cancel);
    QCOMPARE(column("Fileext"), before);
    QVERIFY(!inEditMode(w));
    QVERIFY(TxtType(&w)->isReadOnly());
    QCOMPARE(TxtExt(&w)->text(), before[1]);

    clickRow(w, 2);
    press(w, Edit);
    retype(TxtExt(&w), "*.png");
    press(w, Save);
    QStringList after = before;
    after[1] = "*.png";
    // Comparing the whole column shows that the save changed the chosen row and left its
    // neighbours alone.
    QCOMPARE(column("Fileext"), after);
    QCOMPARE(gridColumn(*FileGrid(&w), "Fileext"), after);
    QCOMPARE(column("FolderType").size(), 8);
}

void tst_frmFileSetup::blankExtensionIsRefused()
{
    testing::Sandbox sandbox;
    frmFileSetup w;
    showCategories(w);
    press(w, Add);
    retype(TxtType(&w), "Nothing");
    // Spaces alone count as blank. The refused save must keep the window in edit mode with the
    // typed type intact, so that the user can correct the entry rather than start again.
    retype(TxtExt(&w), "   ");
    press(w, Save);
    QCOMPARE(sandbox.prompts.messages(), QStringList{"Extension cannot be blank"});
    QVERIFY(inEditMode(w));
    QCOMPARE(TxtType(&w)->text(), QStringLiteral("Nothing"));
    QCOMPARE(column("FolderType").size(), 8);
    // Typing the extension and saving again stores the category.
    retype(TxtExt(&w), "*.none");
    press(w, Save);
    QCOMPARE(column("FolderType").last(), QStringLiteral("Nothing"));
}

void tst_frmFileSetup::deleteAsksFirst_data()
{
    QTest::addColumn<Prompts::Answer>("answer");
    // The number of categories expected afterwards, out of the eight at the start.
    QTest::addColumn<int>("left");
    QTest::newRow("yes") << Prompts::Answer::Yes << 7;
    QTest::newRow("no") << Prompts::Answer::No << 8;
}

void tst_frmFileSetup::deleteAsksFirst()
{
    QFETCH(Prompts::Answer, answer);
    QFETCH(int, left);
    testing::Sandbox sandbox;
    frmFileSetup w;
    showCategories(w);
    // Read before the deletion, since index 2 may belong to another category afterwards.
    const QString third = column("FolderType")[2];
    clickRow(w, 3);
    sandbox.prompts.answers.enqueue(answer);
    press(w, Delete);
    QCOMPARE(sandbox.prompts.messages(), QStringList{"Delete the record ? "});
    QCOMPARE(column("FolderType").size(), left);
    // With eight left the answer was No and the category must still be there; with seven it must
    // be gone.
    QCOMPARE(column("FolderType").contains(third), left == 8);
    QCOMPARE(gridColumn(*FileGrid(&w), "FolderType"), column("FolderType"));
}

void tst_frmFileSetup::iconChosenInTheDialog()
{
    testing::Sandbox sandbox;
    frmFileSetup w;
    showCategories(w);
    // No row is clicked first, so Edit works on the category shown at opening, the first one. That
    // is why the stored icon is looked for in the first row at the end.
    press(w, Edit);
    const QString icon = sandbox.file("UserFiles/Misc/mine.bmp");
    // A real picture is written to disk because the preview is checked for a loaded pixmap, which
    // a made-up path could not give.
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(icon));
    sandbox.prompts.texts.enqueue(icon);
    QTest::mouseClick(Cmdbrous(&w), Qt::LeftButton);
    QCOMPARE(TxtIco(&w)->text(), icon);
    QVERIFY(!Image1(&w)->pixmap().isNull());
    QCOMPARE(sandbox.prompts.asked.first().kind, QStringLiteral("open"));
    // Canonical paths are compared so that two spellings of the same folder, for instance through
    // a symbolic link, count as equal.
    QCOMPARE(QDir(sandbox.prompts.asked.first().folder).canonicalPath(),
             QDir(sandbox.programFolder() + "/UserFiles/Misc").canonicalPath());
    // Cancel changes nothing.
    QTest::mouseClick(Cmdbrous(&w), Qt::LeftButton);
    QCOMPARE(TxtIco(&w)->text(), icon);
    press(w, Save);
    QCOMPARE(column("Icon").first(), icon);
}

void tst_frmFileSetup::categoryEntrySweep()
{
    const testing::EntrySweep sweep = categorySweep();
    testing::sweepWaysOut(sweep);
    testing::sweepCancel(sweep);
    testing::sweepCombos(sweep);
}

// Cancel puts the category as stored back in the boxes, after an edit and after an
// add, and a save after it stores nothing of what was cancelled.
void tst_frmFileSetup::cancelShowsTheStoredCategory()
{
    testing::Sandbox sandbox;
    const QStringList types = column("FolderType");
    const QStringList extensions = column("Fileext");
    const QString icon = sandbox.file("UserFiles/Misc/second.bmp");
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(icon));
    // Gives the second category alone a loadable icon, so its picture can be told apart from the
    // boxes of other rows.
    db::execute(db::openUserDatabase()->sql(), "UPDATE FileCategory SET Icon = ? WHERE FolderType = ?",
                {icon, types[1]});
    {
        // The inner block destroys this window before the second one is opened, so the later
        // checks cannot lean on anything it still holds.
        frmFileSetup w;
        showCategories(w);
        clickRow(w, 2);
        QVERIFY(!Image1(&w)->pixmap().isNull());
        press(w, Edit);
        retype(TxtType(&w), "Renamed");
        retype(TxtExt(&w), "*.gone");
        retype(TxtIco(&w), "/elsewhere.ico");
        press(w, Cancel);
        QCOMPARE(TxtType(&w)->text(), types[1]);
        QCOMPARE(TxtExt(&w)->text(), extensions[1]);
        QCOMPARE(TxtIco(&w)->text(), icon);
        QVERIFY(!Image1(&w)->pixmap().isNull());
        // Another row, then Add: empty boxes, whatever the rows shown before held.
        clickRow(w, 4);
        press(w, Add);
        // The joined text is empty only if all three boxes are. Add carries over the icon of the
        // current row, and row 4 has none, so a path here would be left over from row 2.
        QCOMPARE(TxtType(&w)->text() + TxtExt(&w)->text() + TxtIco(&w)->text(), QString());
        retype(TxtType(&w), "Half typed");
        press(w, Cancel);
        QCOMPARE(TxtType(&w)->text(), types[3]);
        clickRow(w, 2);
        // Saving an edit in which nothing was typed writes back what the boxes hold. If a
        // cancelled value were still kept somewhere, this save would put it in the table.
        press(w, Edit);
        press(w, Save);
        QVERIFY(sandbox.prompts.messages().isEmpty());
    }
    // The table as a fresh window reads it.
    frmFileSetup again;
    showCategories(again);
    QCOMPARE(column("FolderType"), types);
    QCOMPARE(column("Fileext"), extensions);
    QVERIFY(!categoriesHold("Renamed") && !categoriesHold("Half typed") && !categoriesHold("elsewhere"));
    QCOMPARE(gridColumn(*FileGrid(&again), "FolderType"), types);
}

void tst_frmFileSetup::typedCategoryAskedOnTheWayOut_data()
{
    // Says how the window is left: "close" presses SSCommand1, "esc" sends the Escape key, and any
    // other text calls close(). Across the six rows, each way out and each answer is tried once
    // while adding and once while editing.
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("adding");
    QTest::addColumn<Prompts::Answer>("answer");
    QTest::newRow("close button, added, saved") << "close" << true << Prompts::Answer::Yes;
    QTest::newRow("close button, edited, dropped") << "close" << false << Prompts::Answer::No;
    QTest::newRow("Esc, edited, saved") << "esc" << false << Prompts::Answer::Yes;
    QTest::newRow("Esc, added, stayed") << "esc" << true << Prompts::Answer::Cancel;
    QTest::newRow("close box, added, dropped") << "close box" << true << Prompts::Answer::No;
    QTest::newRow("close box, edited, stayed") << "close box" << false << Prompts::Answer::Cancel;
}

// Typed into a category, then out of the window: the question comes first, and the
// table as a window opened afterwards reads it holds what the answer kept.
void tst_frmFileSetup::typedCategoryAskedOnTheWayOut()
{
    QFETCH(QString, way);
    QFETCH(bool, adding);
    QFETCH(Prompts::Answer, answer);
    testing::Sandbox sandbox;
    const QStringList before = column("Fileext");
    // Held by pointer so that the test can destroy the window before a new one reads the table.
    auto w = std::make_unique<frmFileSetup>();
    showCategories(*w);
    // A row edited and saved first, then another entered.
    clickRow(*w, 5);
    press(*w, Edit);
    retype(TxtExt(w.get()), "*.first");
    press(*w, Save);
    clickRow(*w, 3);
    press(*w, adding ? Add : Edit);
    retype(TxtExt(w.get()), "*.typed");
    // Queued before leaving, because the question is raised and answered while the click, key or
    // close is still being handled.
    sandbox.prompts.answers.enqueue(answer);
    if (way == "close")
        QTest::mouseClick(SSCommand1(w.get()), Qt::LeftButton);
    else if (way == "esc")
        QTest::keyClick(TxtExt(w.get()), Qt::Key_Escape);
    else
        w->close();
    // Exactly one question: the earlier edit was saved, so it must not be asked about, and one way
    // out must not ask twice.
    QCOMPARE(sandbox.prompts.asked.size(), 1);
    QCOMPARE(sandbox.prompts.asked.first().buttons, Prompts::Buttons::SaveDiscardCancel);
    QVERIFY(sandbox.prompts.asked.first().text.contains("not saved"));
    // Cancel means staying in the window, still in edit mode and with the typed text in place.
    const bool stayed = answer == Prompts::Answer::Cancel;
    QCOMPARE(w->isVisible(), stayed);
    if (stayed) {
        QCOMPARE(TxtExt(w.get())->text(), QStringLiteral("*.typed"));
        QVERIFY(inEditMode(*w));
    }
    // When the window stayed open, the unsaved text goes with it here, and the table is expected
    // not to hold it.
    w.reset();

    // Grid rows count from 1, under the header row.
    QStringList expected = before;
    // Row 5 was saved before the question came up, so its change is expected whatever the answer.
    // A Yes adds "*.typed" as a ninth entry when adding, or puts it at index 2, grid row 3, when
    // editing.
    expected[4] = "*.first";
    if (answer == Prompts::Answer::Yes) {
        if (adding)
            expected << "*.typed";
        else
            expected[2] = "*.typed";
    }
    QCOMPARE(column("Fileext"), expected);
    frmFileSetup again;
    showCategories(again);
    QCOMPARE(gridColumn(*FileGrid(&again), "Fileext"), expected);
}

// Supplies main() with an application object, which widgets need. The .moc file is included below
// because the Q_OBJECT class is declared in a source file rather than a header.
QTEST_MAIN(tst_frmFileSetup)
#include "tst_frmFileSetup.moc"
