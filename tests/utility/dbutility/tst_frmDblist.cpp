// The Database Utility window on real files: links purged, listed and shown; files
// handed over, chosen and found by the scan linked once each; the tables and
// structure with their type names; filter fields (at most five) and shown columns;
// field choices and auto-fill; deleting links; the direct-open page; the file's
// properties; the main frame given back on closing; and the organizer's Open With.
#include "dbutilityFixture.h"
#include "entrysweep.h"
#include "common/db/Database.h"
#include "common/files/FolderWalker.h"
#include "common/db/Recordset.h"
#include "common/ui/BrowseFolder.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/ListBar.h"
#include "common/ui/ToolBars.h"
#include "testutils.h"
#include "utility/dbutility/dbChoices.h"
#include "utility/dbutility/dbLinks.h"
#include "utility/dbutility/frmDblist.h"
#include "utility/frame/MDIForm1.h"
#include "utility/frame/utilityModule.h"
#include "utility/organizer/frmExpl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

using utility::MDIForm1;
using utility::frmDblist;

using namespace tablefixtures;

using namespace dbutilityfixture;

// Drives a frmDblist window the way a user would and checks the result twice, on the widgets and
// in the user database. Each test but the sweep makes its own testing::Sandbox first, puts files
// on its drive C, opens a window and finds the controls by object name. Questions and file
// choosers are answered from queues in sandbox.prompts, so an answer has to be queued before the
// click that asks for it. Stored results are read through a database handle opened by the test,
// and several tests open a second window to show that a change outlived the first.
class tst_frmDblist : public QObject {
    Q_OBJECT

private slots:
    void loadsTheLinksAndKeepsAbsentOnes();
    void detailsShownAtLoad();
    // Qt Test pairs a slot whose name ends in _data with the slot of the same name without it: the
    // first fills a table, the second runs once for each row and reads its columns with QFETCH.
    // The two names have to change together, and so do the column names.
    void closingGivesTheMainFrameBack_data();
    void closingGivesTheMainFrameBack();
    void accessFileHandedOver();
    void fileHandedOverTwiceIsLinkedOnce();
    void handedOverFileOfNoType_data();
    void handedOverFileOfNoType();
    void chosenFilesLinked_data();
    void chosenFilesLinked();
    void choosingAnotherFileForALink();
    void fiveFilterFieldsAtMost();
    void moreThanFiveStoredFilterFields();
    void shownColumns();
    void fieldChoices();
    void autoFillOfAFieldsChoices();
    void noFilterFieldsNoChoices();
    void choicesFollowTheLinkOnShow_data();
    void choicesFollowTheLinkOnShow();
    void valueWayOut_data();
    void valueWayOut();
    void valuesAddedEditedAndCancelledAcrossFieldsAndLinks();
    void valuesEntrySweep();
    void deletingLinks();
    void folderScan();
    void directOpen_data();
    void directOpen();
    void launch();
    void fileProperties();
    void attributeBoxes();
    void organizerOpenWith();
};

// Links without a file go at the load; a link whose file is not there (an unplugged
// drive) stays, greyed, and says why when shown; it shows nothing of another link's.
void tst_frmDblist::loadsTheLinksAndKeepsAbsentOnes()
{
    testing::Sandbox sandbox;
    const QString data = QDir(sandbox.driveC()).filePath(QStringLiteral("Data"));
    const QString people = peopleDbf(data);
    const QString access = copyAccessFile(data);
    const QString absent = QDir(data).filePath(QStringLiteral("usb/gone.mdb"));
    // The link with neither path nor type is the one the load has to remove. It is stored first,
    // so its removal also moves the others up: of four links stored three are left, and the absent
    // file ends on grid row 1.
    link(QString(), QString());
    link(absent, QStringLiteral("Access"));
    link(people, QStringLiteral("dBASE 5.0;"));
    link(access, QStringLiteral("Access"));

    // The links are written before the window exists because the window reads and cleans them
    // while it is being made. A link stored after this line would not go through that load.
    Window w;
    QCOMPARE(linkedPaths(), (QStringList{absent, people, access}));
    QCOMPARE(gridColumn(testing::control<ui::FlexGrid>(w, "grdFavData"), QStringLiteral("dbname")), (QStringList{"gone.mdb", "people.dbf", "family.mdb"}));
    const int name = testing::control<ui::FlexGrid>(w, "grdFavData")->ColIndex(QStringLiteral("dbname"));
    // Row 0 of the grid holds the headings, so the three links are rows 1 to 3. Row 1 must differ
    // in colour from row 2, and rows 2 and 3 must match: together this ties the colour to the
    // absent file and not to the row.
    QVERIFY(testing::control<ui::FlexGrid>(w, "grdFavData")->CellForeColor(1, name) != testing::control<ui::FlexGrid>(w, "grdFavData")->CellForeColor(2, name));
    QCOMPARE(testing::control<ui::FlexGrid>(w, "grdFavData")->CellForeColor(2, name), testing::control<ui::FlexGrid>(w, "grdFavData")->CellForeColor(3, name));
    QVERIFY(!testing::control<ui::FlexGrid>(w, "grdFavData")->ColHidden(name));
    QVERIFY(testing::control<ui::FlexGrid>(w, "grdFavData")->ColHidden(testing::control<ui::FlexGrid>(w, "grdFavData")->ColIndex(QStringLiteral("Loc"))));
    QCOMPARE(testing::control<ui::FlexGrid>(w, "grdFavData")->TextMatrix(0, 1).trimmed(), QStringLiteral("Db Name"));
    // The first link is shown: its file is not there.
    QCOMPARE(testing::control<QLabel>(w, "lblName")->text(), absent);
    // isHidden() tells whether the widget itself was hidden. isVisible() would also be false
    // whenever a parent is not on show, such as a tab page in the background, so these tests use
    // isHidden() for controls inside the window.
    QVERIFY(!testing::control<QLabel>(w, "lblLinkState")->isHidden());
    QVERIFY(testing::control<QLabel>(w, "lblLinkState")->text().startsWith(QStringLiteral("Not found")));
    QCOMPARE(testing::control<QListWidget>(w, "lstTable")->count(), 0);
    // One row means the headings alone: no field structure is listed for a file that cannot be
    // read.
    QCOMPARE(testing::control<ui::FlexGrid>(w, "Grid3")->Rows(), 1);

    // Sends a real click to the middle of the link's name cell. Item views take mouse events on
    // their viewport, and visualRect() gives coordinates of that viewport, so the two belong
    // together. The name column has to be on show, as checked above, because a hidden column has
    // no area to click.
    const auto choose = [&](int row) {
        QTest::mouseClick(testing::control<ui::FlexGrid>(w, "grdFavData")->viewport(), Qt::LeftButton, {},
                          testing::control<ui::FlexGrid>(w, "grdFavData")->visualRect(testing::control<ui::FlexGrid>(w, "grdFavData")->model()->index(row, name)).center());
    };
    // An Access link, then a dBase link: each shows its own record count.
    choose(3);
    // The note about the absent file has to go once a link with a file is shown, or it would seem
    // to speak of the Access file.
    QVERIFY(testing::control<QLabel>(w, "lblLinkState")->isHidden());
    QCOMPARE(items(testing::control<QListWidget>(w, "lstTable")), (QStringList{"Table1", "Table2", "Table3", "Table4"}));
    QVERIFY(!testing::control<QLabel>(w, "LblRcount")->text().isEmpty());
    choose(2);
    QCOMPARE(testing::control<QLabel>(w, "lblName")->text(), people);
    QCOMPARE(testing::control<QComboBox>(w, "cboDbType")->currentText(), QStringLiteral("dBASE 5.0;"));
    // A dBase file is a table by itself, so there is no list of tables to choose from. The file's
    // name then stands in for the table's name in the labels, and it is also the table name under
    // which the fields are stored.
    QVERIFY(testing::control<QListWidget>(w, "lstTable")->isHidden());
    QCOMPARE(testing::control<QLabel>(w, "LblRcount")->text(), QStringLiteral("3"));
    QCOMPARE(testing::control<QLabel>(w, "lblTblName")->text(), QStringLiteral("people.dbf"));
    QCOMPARE(testing::control<QLabel>(w, "LblTname")->text(), QStringLiteral("people.dbf"));
    QCOMPARE(testing::control<QLabel>(w, "LblTbl")->text(), QStringLiteral("people.dbf - "));
    QCOMPARE(gridColumn(testing::control<ui::FlexGrid>(w, "Grid3"), QStringLiteral("Name")), (QStringList{"NAME", "AGE", "BORN", "MEMBER", "NOTES"}));
    QCOMPARE(gridColumn(testing::control<ui::FlexGrid>(w, "Grid3"), QStringLiteral("Type")),
             (QStringList{"Text", "Numeric Double", "Date/Time", "Yes/No", "Memo"}));
    // Sizes line up with the names and types above: the text field NAME has its width, 20, the
    // number and the date 8 each, the yes/no field 1, and the memo field NOTES reads 0.
    QCOMPARE(gridColumn(testing::control<ui::FlexGrid>(w, "Grid3"), QStringLiteral("Size")), (QStringList{"20 Byte", "8 Byte", "8 Byte", "1 Byte", "0 Byte"}));
    // The two field lists differ in order. Grid3 keeps the order of the file, with NAME first,
    // while lstFields is sorted, which puts NAME fourth. A test that picks a field by row has to
    // know which of the two it is looking at.
    QCOMPARE(items(testing::control<QListWidget>(w, "lstFields")), (QStringList{"AGE", "BORN", "MEMBER", "NAME", "NOTES"}));
    QVERIFY(!testing::control<QLabel>(w, "lblSize1")->text().isEmpty());
    // Back on the absent link: nothing of the dBase file stays on show.
    choose(1);
    QCOMPARE(testing::control<ui::FlexGrid>(w, "Grid3")->Rows(), 1);
    QVERIFY(testing::control<QLabel>(w, "lblSize1")->text().isEmpty() && testing::control<QLabel>(w, "lblDate1")->text().isEmpty());
    // An absent file leaves the record count empty. That differs from "0", which a table that can
    // be read but has no records shows.
    QVERIFY(testing::control<QLabel>(w, "LblRcount")->text().isEmpty());
    // The state a plain opening leaves, unchanged by the choice of links: the first tab, the links
    // page in front, the direct-open page and the viewer hidden. Of the two mode buttons the
    // disabled one marks the mode in force, here favourites.
    QCOMPARE(testing::control<QTabWidget>(w, "SSActiveTabs2")->currentIndex(), 0);
    QVERIFY(!testing::control<QFrame>(w, "favDatabase")->isHidden());
    QVERIFY(testing::control<QFrame>(w, "SearchDatabase")->isHidden());
    QVERIFY(testing::control<QFrame>(w, "SSFrame1")->isHidden());
    QVERIFY(!testing::control<QPushButton>(w, "CmdFavorite")->isEnabled());
    QVERIFY(testing::control<QPushButton>(w, "CmdSingle")->isEnabled());
    // Combo1 offers the categories for auto-fill, and it is filled already at this point, before
    // its frame has been opened.
    QVERIFY(testing::control<QComboBox>(w, "Combo1")->findText(QStringLiteral("CITY")) >= 0);
}

// The details of the first link show as soon as the window opens, and the size reads
// the same in the status line and on the Property tab.
void tst_frmDblist::detailsShownAtLoad()
{
    testing::Sandbox sandbox;
    const QString people = peopleDbf(QDir(sandbox.driveC()).filePath(QStringLiteral("Data")));
    link(people, QStringLiteral("dBASE 5.0;"));
    Window w;
    // No link is clicked before these checks, so the labels can have been filled only while the
    // window was opening.
    QVERIFY(!testing::control<QLabel>(w, "lblDate1")->text().isEmpty());
    QVERIFY(testing::control<QLabel>(w, "lblSize1")->text().endsWith(QLatin1String("Byte")));
    QVERIFY(!testing::control<QLabel>(w, "lbltype1")->text().isEmpty());
    QCOMPARE(testing::control<QLabel>(w, "lblSize")->text(), testing::control<QLabel>(w, "lblSize1")->text());
    // CmdNext goes on to the viewer. The sizes are compared again afterwards, because a change of
    // page that refreshed one label and not the other would pass the first comparison.
    QTest::mouseClick(testing::control<QPushButton>(w, "CmdNext"), Qt::LeftButton);
    QCOMPARE(testing::control<QLabel>(w, "lblSize")->text(), testing::control<QLabel>(w, "lblSize1")->text());
    QVERIFY(testing::control<QLabel>(w, "lblSize1")->text().endsWith(QLatin1String("Byte")));
}

void tst_frmDblist::closingGivesTheMainFrameBack_data()
{
    // The tag chooses whether the window is marked as opened from outside. The second column gives
    // the outcome for the toolbar, and its negation is what both the hidden state of the bar and
    // the window's own flag must equal.
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("restored");
    QTest::newRow("opened by the main frame") << "" << true;
    QTest::newRow("opened from outside") << "Outer" << false;
}

// Opening the window takes the main frame out of use, and closing gives it back unless the window
// was marked as opened from outside. In that case another window may still be in front of the
// frame, as in organizerOpenWith, where the organizer is still open after the utility has closed.
void tst_frmDblist::closingGivesTheMainFrameBack()
{
    QFETCH(QString, tag);
    QFETCH(bool, restored);
    testing::Sandbox sandbox;
    Window w;
    MDIForm1 &frame = MDIForm1::instance();
    // Checked before the close: the toolbar is off and the bar is hidden by the opening. Without
    // this the row that expects them back would also pass on a frame that had not been touched.
    QVERIFY(!testing::control<ui::ToolBars>(&frame, "MenuL")->isEnabled());
    QVERIFY(testing::control<ui::ListBar>(&frame, "lBarMain")->isHidden());
    if (tag == QLatin1String("Outer"))
        w->markOpenedFromOutside();
    w->close();
    QCOMPARE(testing::control<ui::ToolBars>(&frame, "MenuL")->isEnabled(), restored);
    QCOMPARE(testing::control<ui::ListBar>(&frame, "lBarMain")->isHidden(), !restored);
    // The flag is read after close(), so the window object has to outlive its closing. A window
    // that deleted itself on close would leave this line with a dangling pointer.
    QCOMPARE(w->openedFromOutside(), !restored);
}

// An Access file handed over: linked with its tables (no system tables, sorted), the
// first table's structure with ADO's type names, its record count, and every table
// and field registered.
void tst_frmDblist::accessFileHandedOver()
{
    testing::Sandbox sandbox;
    const QString path = copyAccessFile(QDir(sandbox.driveC()).filePath(QStringLiteral("Data")));
    Window w;
    w->AddFromKelvey(path);
    QCOMPARE(linkedPaths(), QStringList{path});
    QCOMPARE(gridColumn(testing::control<ui::FlexGrid>(w, "grdFavData"), QStringLiteral("dbname")), QStringList{"family.mdb"});
    QCOMPARE(gridColumn(testing::control<ui::FlexGrid>(w, "grdFavData"), QStringLiteral("dbtype")), QStringList{"Access"});
    // The new link becomes the current row. Everything checked below, the tables, the structure
    // and the count, belongs to that row, and no click was needed to bring it up.
    QCOMPARE(testing::control<ui::FlexGrid>(w, "grdFavData")->Row(), 1);
    QVERIFY(!testing::control<QListWidget>(w, "lstTable")->isHidden());
    QCOMPARE(items(testing::control<QListWidget>(w, "lstTable")), (QStringList{"Table1", "Table2", "Table3", "Table4"}));
    QCOMPARE(testing::control<QListWidget>(w, "lstTable")->currentRow(), 0);
    QCOMPARE(testing::control<QLabel>(w, "lblTblName")->text(), QStringLiteral("Table1"));
    QCOMPARE(testing::control<QLabel>(w, "LblTname")->text(), QStringLiteral("Table1"));
    QCOMPARE(gridColumn(testing::control<ui::FlexGrid>(w, "Grid3"), QStringLiteral("Name")), (QStringList{"A", "B", "C", "D", "E", "F", "G", "H", "I"}));
    // The nine type names stand in the order of the columns A to I. C and D share the name Numeric
    // Integer, while E is Numeric Long and F is Numeric Double, so the whole list is compared and
    // not just the set of names.
    QCOMPARE(gridColumn(testing::control<ui::FlexGrid>(w, "Grid3"), QStringLiteral("Type")),
             (QStringList{"Text", "Text", "Numeric Integer", "Numeric Integer", "Numeric Long", "Numeric Double",
                          "Date/Time", "Currency", "Yes/No"}));
    QCOMPARE(gridColumn(testing::control<ui::FlexGrid>(w, "Grid3"), QStringLiteral("Size")).first(), QStringLiteral("50 Byte"));
    QCOMPARE(testing::control<QLabel>(w, "LblRcount")->text(), QStringLiteral("2"));
    // The handle is kept in a variable because db, taken from it, is used for several queries. The
    // one-line uses elsewhere in these tests finish within the expression that opened the handle.
    const auto user = db::openUserDatabase();
    const QSqlDatabase db = user->sql();
    // A count gives a row even when nothing matches, so the result can be read without a check
    // first. Four is one entry for each table in the list, although only the first table has been
    // shown.
    QCOMPARE(db::firstRow(db, QStringLiteral("SELECT count(*) FROM FavTable WHERE dbpath = ?"), {path})->value(0).toInt(), 4);
    QCOMPARE(utility::links::fieldFlags(db, path, QStringLiteral("Table1")).size(), 9);
    // A new link shows all fields and has no filter fields yet.
    QCOMPARE(gridColumn(testing::control<ui::FlexGrid>(w, "Grid4"), QStringLiteral("Name")).size(), 9);
    // Grid row 1 is the first field. A new link starts with its View box ticked and with no filter
    // field ticked, so the two kinds of marks have opposite starting values.
    QVERIFY(testing::control<ui::FlexGrid>(w, "Grid4")->CellChecked(1, testing::control<ui::FlexGrid>(w, "Grid4")->ColIndex(QStringLiteral("View"))));
    QVERIFY(ticked(testing::control<QListWidget>(w, "lstFields")).isEmpty());

    // Another table of the file, chosen in the list.
    testing::control<QListWidget>(w, "lstTable")->setCurrentRow(2);
    // Setting the current row from code emits no click, so the handler is called by hand to do
    // what a user's click would.
    w->lstTable_Click();
    QCOMPARE(testing::control<QLabel>(w, "lblTblName")->text(), QStringLiteral("Table3"));
    QCOMPARE(testing::control<QLabel>(w, "LBlTable")->text(), QStringLiteral("Table3"));
    // Three rows are the headings and the two fields of Table3. This table has no records and its
    // count reads "0", which shows that the count of 2 from Table1 was replaced.
    QCOMPARE(testing::control<ui::FlexGrid>(w, "Grid3")->Rows(), 3);
    QCOMPARE(testing::control<QLabel>(w, "LblRcount")->text(), QStringLiteral("0"));
}

// The same file handed over again brings its link forward with its filter fields kept.
void tst_frmDblist::fileHandedOverTwiceIsLinkedOnce()
{
    testing::Sandbox sandbox;
    const QString people = peopleDbf(QDir(sandbox.driveC()).filePath(QStringLiteral("Data")));
    // A second file from the same helper in the same folder, under another name. The path is then
    // what has to tell the two links apart.
    const QString other = peopleDbf(QDir(sandbox.driveC()).filePath(QStringLiteral("Data")), QStringLiteral("other.dbf"));
    {
        // This window is destroyed at the end of the block, before the next one opens. The tick
        // set in it can reach the second window only through the database.
        Window w;
        w->AddFromKelvey(people);
        w->AddFromKelvey(other);
        QCOMPARE(testing::control<QLabel>(w, "lblName")->text(), other);
        // A tick belongs to the link on show, and other.dbf is on show because it was handed over
        // last. Moving the grid to row 1 brings people.dbf forward; without that the tick for NAME
        // would be stored under the other file.
        testing::control<ui::FlexGrid>(w, "grdFavData")->setRow(1);
        QCOMPARE(testing::control<QLabel>(w, "lblName")->text(), people);
        tick(testing::control<QListWidget>(w, "lstFields"), QStringLiteral("NAME"), true);
    }
    Window w;
    w->AddFromKelvey(people);
    // Two links before and two after, in the same order: the file handed over again is found by
    // its path, its row is made current and nothing is appended. A link that was removed and added
    // anew would have moved to the end.
    QCOMPARE(linkedPaths(), (QStringList{people, other}));
    QCOMPARE(testing::control<ui::FlexGrid>(w, "grdFavData")->Row(), 1);
    QCOMPARE(testing::control<QLabel>(w, "lblName")->text(), people);
    QCOMPARE(ticked(testing::control<QListWidget>(w, "lstFields")), QStringList{"NAME"});
    QCOMPARE(selectedFields(people, QStringLiteral("people.dbf")), QStringList{"NAME"});
}

// A file that is no database is refused with a message naming what it is, and a file
// is told by its content: an SQLite file named .db is not taken for a Paradox table.
void tst_frmDblist::handedOverFileOfNoType_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("what");
    QTest::newRow("text") << "notes.txt" << QByteArray("just text\n") << "not a database file";
    // The length 16 is given because the text ends in a zero byte that belongs to the header;
    // without it QByteArray would stop before that byte. Fifteen characters and the zero make 16,
    // and the 100 zero bytes after them bring the file to 116.
    QTest::newRow("SQLite named .db") << "family.db" << QByteArray("SQLite format 3\0", 16) + QByteArray(100, '\0')
                                      << "an SQLite database";
}

// Offers the same file in two ways, handed over from code and chosen in the add frame. Each way
// has to give one message and leave neither a stored link nor a grid row.
void tst_frmDblist::handedOverFileOfNoType()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, what);
    testing::Sandbox sandbox;
    const QString path = sandbox.file(name);
    QVERIFY(writeBytes(path, content));
    Window w;
    w->AddFromKelvey(path);
    QCOMPARE(linkedPaths(), QStringList());
    // The heading row is all that is left, so a refused file does not leave an empty row behind in
    // the grid.
    QCOMPARE(testing::control<ui::FlexGrid>(w, "grdFavData")->Rows(), 1);
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    QVERIFY2(sandbox.prompts.messages().first().contains(what), qPrintable(sandbox.prompts.messages().first()));
    QVERIFY(sandbox.prompts.messages().first().contains(name));
    // The add frame refuses it the same way, and adds no row.
    w->cmdAdd1_Click();
    // The chooser opens inside the click below and takes its answer at once from this queue, so
    // the path has to be waiting there before the button is pressed.
    sandbox.prompts.texts.enqueue(path);
    QTest::mouseClick(testing::control<QPushButton>(w, "cmdAdd"), Qt::LeftButton);
    QCOMPARE(sandbox.prompts.messages().size(), 2);
    QCOMPARE(testing::control<ui::FlexGrid>(w, "grdFavData")->Rows(), 1);
    // The saving sound goes with a stored link, as chosenFilesLinked shows, so its absence tells
    // that nothing went as far as being saved.
    QVERIFY(!sounds(sandbox.sound).contains(QStringLiteral("save.wav")));
    // An empty path adds nothing.
    w->AddFromKelvey(QString());
    QCOMPARE(testing::control<ui::FlexGrid>(w, "grdFavData")->Rows(), 1);
}

void tst_frmDblist::chosenFilesLinked_data()
{
    // The column "type" holds the exact text stored with a link, closing semicolon included. It is
    // compared with the grid cell and with the combo box, so a change to that text has to be made
    // in the rows too.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("types");
    QTest::newRow("dBase") << "dbf" << "dBASE 5.0;"
                           << QStringList{"Text", "Numeric Double", "Date/Time", "Yes/No", "Memo"};
    // The Paradox table has four fields and no memo, and its number field reads Numeric Long where
    // the dBase one reads Numeric Double. A mix-up of the two readers would therefore show in the
    // type names.
    QTest::newRow("Paradox") << "db" << "Paradox 5.x;" << QStringList{"Text", "Numeric Long", "Date/Time", "Yes/No"};
}

// The add frame's button links the file chosen, which may be a Paradox table.
void tst_frmDblist::chosenFilesLinked()
{
    QFETCH(QString, kind);
    QFETCH(QString, type);
    QFETCH(QStringList, types);
    testing::Sandbox sandbox;
    const QString data = QDir(sandbox.driveC()).filePath(QStringLiteral("Data"));
    const QString path = kind == QLatin1String("db") ? peopleDb(data) : peopleDbf(data);
    Window w;
    w->cmdAdd1_Click();
    // The frame is opened by cmdAdd1_Click and closed by a file that was accepted. Its being
    // hidden again further down is part of the success, and the second add below presses cmdAdd
    // without opening it anew.
    QVERIFY(!testing::control<QFrame>(w, "FrmSingleAdd")->isHidden());
    sandbox.prompts.texts.enqueue(path);
    testing::control<QPushButton>(w, "cmdAdd")->click();
    QVERIFY(testing::control<QFrame>(w, "FrmSingleAdd")->isHidden());
    QCOMPARE(linkedPaths(), QStringList{path});
    QCOMPARE(gridColumn(testing::control<ui::FlexGrid>(w, "grdFavData"), QStringLiteral("dbtype")), QStringList{type});
    QCOMPARE(testing::control<QComboBox>(w, "cboDbType")->currentText(), type);
    QCOMPARE(gridColumn(testing::control<ui::FlexGrid>(w, "Grid3"), QStringLiteral("Type")), types);
    QCOMPARE(testing::control<QLabel>(w, "LblTname")->text(), QFileInfo(path).fileName());
    QCOMPARE(sounds(sandbox.sound), (QStringList{"add.wav", "save.wav"}));
    // A new link takes the colours the buttons hold.
    const auto link = utility::links::allLinks(db::openUserDatabase()->sql()).value(0);
    QCOMPARE(link.BackColor, w->listBackColor());
    QCOMPARE(link.ForColor, w->listForeColor());

    // The same file chosen again: no second link, and the empty row goes.
    sandbox.prompts.texts.enqueue(path);
    testing::control<QPushButton>(w, "cmdAdd")->click();
    QCOMPARE(linkedPaths(), QStringList{path});
    // Two rows are the headings and the one link. The database was checked just before, but an
    // unused row would exist in the grid alone, so the grid is counted as well.
    QCOMPARE(testing::control<ui::FlexGrid>(w, "grdFavData")->Rows(), 2);

    // Cancelled: no row is added and nothing sounds.
    sandbox.sound.played.clear();
    // std::nullopt stands for a chooser that was cancelled, which is not the same as a chooser
    // that returned an empty path.
    sandbox.prompts.texts.enqueue(std::nullopt);
    testing::control<QPushButton>(w, "cmdAdd")->click();
    QCOMPARE(testing::control<ui::FlexGrid>(w, "grdFavData")->Rows(), 2);
    QVERIFY(sandbox.sound.played.isEmpty());
    Window again;
    // A new window reads the links from the database. Its count of two rows shows that neither the
    // repeated file nor the cancelled choice left a stored link that the first window failed to
    // show.
    QCOMPARE(testing::control<ui::FlexGrid>(again, "grdFavData")->Rows(), 2);
}

// A double-click chooses another file for a link: the former file's registration goes,
// its choices stay.
void tst_frmDblist::choosingAnotherFileForALink()
{
    testing::Sandbox sandbox;
    const QString data = QDir(sandbox.driveC()).filePath(QStringLiteral("Data"));
    const QString first = peopleDbf(data);
    const QString second = peopleDb(data);
    Window w;
    w->AddFromKelvey(first);
    sandbox.prompts.texts.enqueue(second);
    // The double-click works on the current row, which is the link just handed over. The path
    // queued above is taken as its new file, so the link is changed in place and the count of
    // links stays at one.
    w->grdFavData_DblClick();
    QCOMPARE(linkedPaths(), QStringList{second});
    QCOMPARE(gridColumn(testing::control<ui::FlexGrid>(w, "grdFavData"), QStringLiteral("dbname")), QStringList{"people.db"});
    const auto user = db::openUserDatabase();
    const QSqlDatabase db = user->sql();
    // Both registrations of the former path have to go, the fields in favfldname and the tables in
    // FavTable, or rows would be left that belong to no link. The last check shows that the second
    // file was registered by the same double-click.
    QVERIFY(!db::firstRow(db, QStringLiteral("SELECT 1 FROM favfldname WHERE dbpath = ?"), {first}));
    QVERIFY(!db::firstRow(db, QStringLiteral("SELECT 1 FROM FavTable WHERE dbpath = ?"), {first}));
    QVERIFY(db::firstRow(db, QStringLiteral("SELECT 1 FROM favfldname WHERE dbpath = ?"), {second}));
}

// The limit applies to the ticks on screen: the fifth passes without a word, the sixth is refused
// and taken back. Going down from five is allowed, which leaves four ticks for the second window
// to find.
void tst_frmDblist::fiveFilterFieldsAtMost()
{
    testing::Sandbox sandbox;
    const QString path = sevenFields(sandbox.driveC());
    {
        Window w;
        w->AddFromKelvey(path);
        for (const char *name : {"ONE", "TWO", "THREE", "FOUR", "FIVE"})
            tick(testing::control<QListWidget>(w, "lstFields"), QString::fromLatin1(name), true);
        QVERIFY(sandbox.prompts.messages().isEmpty());
        tick(testing::control<QListWidget>(w, "lstFields"), QStringLiteral("SIX"), true);
        QCOMPARE(sandbox.prompts.messages(), QStringList{"You can select maximum of five fields"});
        QCOMPARE(sandbox.prompts.asked.last().icon, platform::Prompts::Icon::Information);
        QVERIFY(!ticked(testing::control<QListWidget>(w, "lstFields")).contains(QStringLiteral("SIX")));
        tick(testing::control<QListWidget>(w, "lstFields"), QStringLiteral("TWO"), false);
    }
    // The ticks are kept, and the table's name is the file's.
    QCOMPARE(selectedFields(path, QStringLiteral("seven.dbf")), (QStringList{"ONE", "THREE", "FOUR", "FIVE"}));
    Window w;
    QCOMPARE(ticked(testing::control<QListWidget>(w, "lstFields")), (QStringList{"FIVE", "FOUR", "ONE", "THREE"}));
}

// Marking from stored rows is not limited; while more than five stay ticked, unticking
// is refused with the message and stores nothing.
void tst_frmDblist::moreThanFiveStoredFilterFields()
{
    testing::Sandbox sandbox;
    const QString path = sevenFields(sandbox.driveC());
    {
        Window w;
        // The field rows have to exist before they can be changed, and handing the file over is
        // what creates them. This window is closed before the rows are altered, so the next one
        // has to load the altered state.
        w->AddFromKelvey(path);
    }
    const auto user = db::openUserDatabase();
    // Marks all seven fields directly in the table, past the limit that the window keeps for ticks
    // made by hand. Minus one is the value used here for a mark that is set.
    QVERIFY(db::execute(user->sql(), QStringLiteral("UPDATE favfldname SET MSelected = -1 WHERE dbpath = ?"), {path}));
    Window w;
    QCOMPARE(ticked(testing::control<QListWidget>(w, "lstFields")).size(), 7);
    QVERIFY(sandbox.prompts.messages().isEmpty());
    // Seven ticks less this one leave six, still more than five, so the message comes and the
    // stored marks stay at seven. The next untick leaves five on screen and is stored, which
    // brings the stored marks to six.
    tick(testing::control<QListWidget>(w, "lstFields"), QStringLiteral("ONE"), false);
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    QCOMPARE(selectedFields(path, QStringLiteral("seven.dbf")).size(), 7);
    // Five ticks left on screen: this untick and the next are stored.
    tick(testing::control<QListWidget>(w, "lstFields"), QStringLiteral("TWO"), false);
    QCOMPARE(selectedFields(path, QStringLiteral("seven.dbf")).size(), 6);
    tick(testing::control<QListWidget>(w, "lstFields"), QStringLiteral("THREE"), false);
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    // ONE is still in the stored list because its untick was the refused one. Seven marks less TWO
    // and THREE give the five expected here, and the message count stays at one.
    QCOMPARE(selectedFields(path, QStringLiteral("seven.dbf")),
             (QStringList{"ONE", "FOUR", "FIVE", "SIX", "SEVEN"}));
}

// A View box ticked or cleared is stored at once; only the View column takes changes.
void tst_frmDblist::shownColumns()
{
    testing::Sandbox sandbox;
    const QString path = peopleDbf(sandbox.driveC());
    Window w;
    w->AddFromKelvey(path);
    ui::FlexGrid *grid = testing::control<ui::FlexGrid>(w, "Grid4");
    const int view = grid->ColIndex(QStringLiteral("View"));
    const int name = grid->ColIndex(QStringLiteral("Name"));
    QCOMPARE(gridColumn(grid, QStringLiteral("Name")), (QStringList{"NAME", "AGE", "BORN", "MEMBER", "NOTES"}));
    grid->setRow(2);
    grid->setCol(name);
    QVERIFY(!(grid->model()->flags(grid->model()->index(2, name)) & Qt::ItemIsEditable));
    // The View box refuses the change while the current column is the name: the grid decides by
    // its current cell and not by the index passed in. That is why the column is set first and the
    // same call is repeated below, where it succeeds.
    QVERIFY(!grid->model()->setData(grid->model()->index(2, view), Qt::Unchecked, Qt::CheckStateRole));
    grid->setCol(view);
    QVERIFY(grid->model()->setData(grid->model()->index(2, view), Qt::Unchecked, Qt::CheckStateRole));
    // Stored once the tick's commit is over.
    const auto flags = [&path] {
        // Opens the database anew on each call, so that the repeated check below reads what is
        // stored at that moment and not a list taken earlier.
        return utility::links::fieldFlags(db::openUserDatabase()->sql(), path, QStringLiteral("people.dbf"));
    };
    // Grid rows count the headings and the list does not, so grid row 2 is entry 1 of the list,
    // the field AGE.
    QCOMPARE(flags()[1].FieldName, QStringLiteral("AGE"));
    // QTRY_VERIFY lets events run and asks again until the condition holds or its time is up. A
    // plain check could come before the store, which is put off until the edit in the grid has
    // ended.
    QTRY_VERIFY(!flags()[1].VSelected);
    QVERIFY(flags()[0].VSelected);
}

// Values of a filter field: added once, edited, deleted, cleared, with the sounds.
void tst_frmDblist::fieldChoices()
{
    testing::Sandbox sandbox;
    const QString path = peopleDbf(sandbox.driveC());
    Window w;
    w->AddFromKelvey(path);
    tick(testing::control<QListWidget>(w, "lstFields"), QStringLiteral("NAME"), true);
    tick(testing::control<QListWidget>(w, "lstFields"), QStringLiteral("BORN"), true);
    testing::control<QTabWidget>(w, "SSActiveTabs2")->setCurrentIndex(3);
    // Setting the tab index from code is no click on a tab, so the click handler is called by
    // hand. It fills the lists of the Choices page with the two fields ticked above.
    w->SSActiveTabs2_TabClick();
    QCOMPARE(items(testing::control<QListWidget>(w, "lstSFields")), (QStringList{"BORN", "NAME"}));
    QCOMPARE(testing::control<QListWidget>(w, "lstSFields")->currentRow(), 0);
    QVERIFY(!testing::control<QPushButton>(w, "CmdAddValue")->isHidden());
    QVERIFY(testing::control<QLabel>(w, "Label16")->isHidden());
    // Values belong to the field chosen in this list. It starts on BORN, so row 1 makes NAME the
    // one that takes the values, as the message about the repeated value confirms by naming the
    // field.
    testing::control<QListWidget>(w, "lstSFields")->setCurrentRow(1);
    // Cleared here so that the list of sounds checked further down begins with the first Add.
    sandbox.sound.played.clear();

    testing::control<QPushButton>(w, "CmdAddValue")->click();
    QVERIFY(!testing::control<QLineEdit>(w, "TxtValue")->isReadOnly());
    // The apostrophe is there on purpose: a value that was pasted into the text of an SQL
    // statement would end the string early, so this shows that it gets through storing and reading
    // whole.
    testing::control<QLineEdit>(w, "TxtValue")->setText(QStringLiteral("O'Brien"));
    testing::control<QPushButton>(w, "CmdSaveValue")->click();
    QVERIFY(testing::control<QLineEdit>(w, "TxtValue")->isReadOnly());
    QCOMPARE(items(testing::control<QListWidget>(w, "LstValue")), QStringList{"O'Brien"});
    // The same value again: nothing stored, no sound; said, and the value stays to be
    // changed.
    testing::control<QPushButton>(w, "CmdAddValue")->click();
    // Differs from the stored value in its capitals alone and still counts as the same value, so
    // letter case does not make a new choice.
    testing::control<QLineEdit>(w, "TxtValue")->setText(QStringLiteral("o'brien"));
    testing::control<QPushButton>(w, "CmdSaveValue")->click();
    QCOMPARE(items(testing::control<QListWidget>(w, "LstValue")), QStringList{"O'Brien"});
    QCOMPARE(sandbox.prompts.messages(), QStringList{QStringLiteral("The field NAME has the value \"o'brien\" already.")});
    // The box stays open for writing after the refusal. The next text is therefore saved without
    // pressing Add again.
    QVERIFY(!testing::control<QLineEdit>(w, "TxtValue")->isReadOnly());
    testing::control<QLineEdit>(w, "TxtValue")->setText(QStringLiteral("Ann"));
    testing::control<QPushButton>(w, "CmdSaveValue")->click();
    QCOMPARE(items(testing::control<QListWidget>(w, "LstValue")), (QStringList{"O'Brien", "Ann"}));
    // Two pairs for three saves: the first Add and Save, then the second Add, a refused save that
    // makes no sound, and the save of "Ann". A sound on the refusal would put a fifth entry into
    // the list.
    QCOMPARE(sounds(sandbox.sound), (QStringList{"add.wav", "save.wav", "add.wav", "save.wav"}));

    // Edit without a value chosen has none to change: said, and no edit begins.
    testing::control<QListWidget>(w, "LstValue")->setCurrentRow(-1);
    testing::control<QPushButton>(w, "CmdEditValue")->click();
    QCOMPARE(sandbox.prompts.messages().last(), QStringLiteral("Choose the value to edit in the list first."));
    QVERIFY(testing::control<QLineEdit>(w, "TxtValue")->isReadOnly());
    // The save button is on show only while a value is being entered, so its being hidden tells
    // that the refused Edit did not open an entry.
    QVERIFY(testing::control<QPushButton>(w, "CmdSaveValue")->isHidden());

    // Edit the value chosen; the others stay.
    testing::control<QListWidget>(w, "LstValue")->setCurrentRow(0);
    // The click handler copies the chosen value into the text box, which is what Edit then works
    // on. The row was set from code, so the handler has to be called as well.
    w->LstValue_Click();
    QCOMPARE(testing::control<QLineEdit>(w, "TxtValue")->text(), QStringLiteral("O'Brien"));
    testing::control<QPushButton>(w, "CmdEditValue")->click();
    testing::control<QLineEdit>(w, "TxtValue")->setText(QStringLiteral("O'Neil"));
    testing::control<QPushButton>(w, "CmdSaveValue")->click();
    // The edited value keeps its place at the front. An edit that deleted the old value and added
    // the new one would have put it after "Ann".
    QCOMPARE(items(testing::control<QListWidget>(w, "LstValue")), (QStringList{"O'Neil", "Ann"}));

    // Delete with no value chosen removes nothing, not even a stored empty value.
    testing::control<QPushButton>(w, "CmdAddValue")->click();
    testing::control<QLineEdit>(w, "TxtValue")->setText(QString());
    testing::control<QPushButton>(w, "CmdSaveValue")->click();
    // An empty text is a value that can be stored, shown as a third, blank row. It matters for the
    // delete below: with nothing chosen the text is empty too, and a delete that went by the text
    // alone would hit this row.
    QCOMPARE(items(testing::control<QListWidget>(w, "LstValue")), (QStringList{"O'Neil", "Ann", ""}));
    testing::control<QListWidget>(w, "LstValue")->setCurrentRow(-1);
    testing::control<QPushButton>(w, "CmdDelValue")->click();
    QCOMPARE(items(testing::control<QListWidget>(w, "LstValue")), (QStringList{"O'Neil", "Ann", ""}));
    QCOMPARE(sounds(sandbox.sound).last(), QStringLiteral("del.wav"));
    testing::control<QListWidget>(w, "LstValue")->setCurrentRow(1);
    testing::control<QPushButton>(w, "CmdDelValue")->click();
    QCOMPARE(items(testing::control<QListWidget>(w, "LstValue")), (QStringList{"O'Neil", ""}));
    w->lstSFields_Click();
    // The click handler reads the field's values again. The same list as before the reading shows
    // that the stored values match what the page displayed.
    QCOMPARE(items(testing::control<QListWidget>(w, "LstValue")), (QStringList{"O'Neil", ""}));

    sandbox.sound.played.clear();
    // SSCommand4 removes every value of the chosen field, the blank one included. The second
    // reading shows that they are gone from the database and not just from the list, and no sound
    // goes with it.
    testing::control<QPushButton>(w, "SSCommand4")->click();
    QVERIFY(items(testing::control<QListWidget>(w, "LstValue")).isEmpty());
    w->lstSFields_Click();
    QVERIFY(items(testing::control<QListWidget>(w, "LstValue")).isEmpty());
    QVERIFY(sandbox.sound.played.isEmpty());
}

// Auto-fill puts the values of a named category into the chosen field. The category is typed into
// the combo box here, so a name outside its list can be tried as well.
void tst_frmDblist::autoFillOfAFieldsChoices()
{
    testing::Sandbox sandbox;
    const QString path = peopleDbf(sandbox.driveC());
    Window w;
    w->AddFromKelvey(path);
    tick(testing::control<QListWidget>(w, "lstFields"), QStringLiteral("NAME"), true);
    testing::control<QTabWidget>(w, "SSActiveTabs2")->setCurrentIndex(3);
    w->SSActiveTabs2_TabClick();
    testing::control<QPushButton>(w, "CmdAddDBField")->click();
    QVERIFY(!testing::control<QFrame>(w, "Frame1")->isHidden());
    utility::NationalDateFormat = true;
    testing::control<QComboBox>(w, "Combo1")->setEditText(QStringLiteral("zodic-sign"));
    testing::control<QPushButton>(w, "SSCommand22")->click();
    QVERIFY(testing::control<QFrame>(w, "Frame1")->isHidden());
    QCOMPARE(testing::control<QListWidget>(w, "LstValue")->count(), 12);
    // Reading the field again gives the same twelve values, so the fill was stored and neither
    // lost nor doubled on the way.
    w->lstSFields_Click();
    QCOMPARE(testing::control<QListWidget>(w, "LstValue")->count(), 12);
    // A category that is not known leaves the values as they are, says so and stays
    // open for another choice.
    testing::control<QPushButton>(w, "CmdAddDBField")->click();
    testing::control<QComboBox>(w, "Combo1")->setEditText(QStringLiteral("PETS"));
    testing::control<QPushButton>(w, "SSCommand22")->click();
    QVERIFY(!testing::control<QFrame>(w, "Frame1")->isHidden());
    QVERIFY2(sandbox.prompts.messages().last().contains("\"PETS\""), qPrintable(sandbox.prompts.messages().last()));
    QCOMPARE(testing::control<QListWidget>(w, "LstValue")->count(), 12);
}

// A link whose fields have no tick has nothing to hold choices for. The page then shows its
// notice, Label16, and hides the lists and buttons, the reverse of the state checked at the start
// of fieldChoices.
void tst_frmDblist::noFilterFieldsNoChoices()
{
    testing::Sandbox sandbox;
    Window w;
    w->AddFromKelvey(peopleDbf(sandbox.driveC()));
    testing::control<QTabWidget>(w, "SSActiveTabs2")->setCurrentIndex(3);
    w->SSActiveTabs2_TabClick();
    QVERIFY(!testing::control<QLabel>(w, "Label16")->isHidden());
    // The element type is spelled out because the entries are pointers to different widget
    // classes, from which no common type would be deduced. On a failure the message gives the name
    // of the control that was still on show.
    for (QWidget *hidden : std::initializer_list<QWidget *>{testing::control<QListWidget>(w, "lstSFields"), testing::control<QListWidget>(w, "LstValue"), testing::control<QLineEdit>(w, "TxtValue"), testing::control<QPushButton>(w, "CmdAddValue"),
                                                            testing::control<QPushButton>(w, "CmdEditValue"), testing::control<QPushButton>(w, "CmdDelValue"), testing::control<QPushButton>(w, "SSCommand4"),
                                                            testing::control<QPushButton>(w, "CmdAddDBField")})
        QVERIFY2(hidden->isHidden(), qPrintable(hidden->objectName()));
    QVERIFY(!testing::control<QLabel>(w, "lblAutoFill")->isHidden());
}

void tst_frmDblist::choicesFollowTheLinkOnShow_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // The fields and values expected are those of the link moved to. The two links have no field
    // name and no value in common, so anything left from the link shown before would spoil the
    // comparison.
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("values");
    // Rows of the favourites grid: 1 an Access file, 2 a dBase table.
    QTest::newRow("dBase link after an Access link") << 1 << 2 << QStringList{"NAME"} << QStringList{"Ann"};
    QTest::newRow("Access link after a dBase link") << 2 << 1 << QStringList{"A"} << QStringList{"x"};
}

// With the tab "Choices" open, choosing another link shows that link's filter fields
// and values, never those of the link shown before.
void tst_frmDblist::choicesFollowTheLinkOnShow()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, values);
    testing::Sandbox sandbox;
    const QString data = QDir(sandbox.driveC()).filePath(QStringLiteral("Data"));
    const QString access = copyAccessFile(data);
    const QString people = peopleDbf(data);
    Window w;
    w->AddFromKelvey(access);
    w->AddFromKelvey(people);
    {
        // The marks and values are written straight to the database, with no word to the window.
        // The block gives the handle back before the window is asked to show a link again.
        const auto user = db::openUserDatabase();
        const QSqlDatabase db = user->sql();
        using utility::links::setMSelected;
        QVERIFY(setMSelected(db, access, QStringLiteral("Table1"), QStringLiteral("A"), true));
        QVERIFY(setMSelected(db, people, QStringLiteral("people.dbf"), QStringLiteral("NAME"), true));
        // A value is filed under the path, the table and the field together. For the dBase file
        // the table part is the file's own name, the same rule as for its field marks.
        QVERIFY(utility::choices::add(db, {access, QStringLiteral("Table1"), QStringLiteral("A")}, QStringLiteral("x")));
        QVERIFY(utility::choices::add(db, {people, QStringLiteral("people.dbf"), QStringLiteral("NAME")},
                                        QStringLiteral("Ann")));
    }
    testing::control<ui::FlexGrid>(w, "grdFavData")->setRow(from);
    testing::control<QTabWidget>(w, "SSActiveTabs2")->setCurrentIndex(3);
    w->SSActiveTabs2_TabClick();
    // Checks the starting point: the list must not hold the expected fields yet, or the test would
    // pass without any refresh.
    QVERIFY(items(testing::control<QListWidget>(w, "lstSFields")) != fields);
    // The row changes while the tab stays open and no tab handler is called, so the change of link
    // alone has to refill both lists.
    testing::control<ui::FlexGrid>(w, "grdFavData")->setRow(to);
    QCOMPARE(items(testing::control<QListWidget>(w, "lstSFields")), fields);
    QCOMPARE(items(testing::control<QListWidget>(w, "LstValue")), values);
}

namespace {

// The Access link's choices shown on the tab "Choices", the field A chosen.
void showChoices(frmDblist *w)
{
    clickTab(testing::control<QTabWidget>(w, "SSActiveTabs2"), 3);
    // A failed QCOMPARE returns from this helper alone: the test is marked as failed, but the
    // caller goes on with its next line. The field A is the first row, and the callers rely on it
    // being the chosen one.
    QCOMPARE(items(testing::control<QListWidget>(w, "lstSFields")), (QStringList{"A", "B"}));
}

// Collects what the shared sweep needs to drive this entry box: how to open the window, begin an
// Add, begin an Edit and look for a typed text in the database. The casts in add and edit are
// valid because open returns the window that openChoicesWindow() makes.
testing::EntrySweep valuesSweep()
{
    testing::EntrySweep sweep;
    sweep.open = [](testing::Sandbox &sandbox) -> QWidget * { return openChoicesWindow(linkChoicesFiles(sandbox)); };
    sweep.add = [](QWidget *window) {
        auto *w = static_cast<frmDblist *>(window);
        showChoices(w);
        QTest::mouseClick(testing::control<QPushButton>(w, "CmdAddValue"), Qt::LeftButton);
    };
    sweep.edit = [](QWidget *window) {
        auto *w = static_cast<frmDblist *>(window);
        showChoices(w);
        clickRow(testing::control<QListWidget>(w, "LstValue"), 0);
        QTest::mouseClick(testing::control<QPushButton>(w, "CmdEditValue"), Qt::LeftButton);
    };
    // instr() looks for the marker anywhere in a stored value. An edited value that holds the
    // marker next to other text is therefore found as well.
    sweep.stored = [](testing::Sandbox &, const QString &marker) {
        const auto user = db::openUserDatabase();
        return bool(db::firstRow(user->sql(), QStringLiteral("select 1 from favChoices where instr(choices, ?) > 0"),
                                 {marker}));
    };
    return sweep;
}

}  // namespace

// A value typed on the tab "Choices" is asked about on each way out: Stay keeps it and
// the way is not taken; Discard drops it and the way is taken; Save stores it first.
// The window opened again shows what was stored.
void tst_frmDblist::valueWayOut_data()
{
    QTest::addColumn<QString>("way");
    // The answer travels as an int, a type the test table can hold as it is, and is turned back
    // into the enum in the test.
    QTest::addColumn<int>("answer");
    // Nine ways out and three answers give 27 rows. The row name joins both, such as "Esc, stay",
    // so a failure names the pair that went wrong.
    for (const char *way : {"another field", "another value", "another tab", "another link", "another table",
                            "the viewer", "link deleted", "Esc", "close box"})
        for (auto [answer, name] : {std::pair{platform::Prompts::Answer::Cancel, "stay"},
                                    {platform::Prompts::Answer::No, "discard"},
                                    {platform::Prompts::Answer::Yes, "save"}})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(way), QLatin1String(name))))
                << QString::fromLatin1(way) << int(answer);
}

void tst_frmDblist::valueWayOut()
{
    QFETCH(QString, way);
    QFETCH(int, answer);
    using Answer = platform::Prompts::Answer;
    testing::Sandbox sandbox;
    const ChoicesFiles files = linkChoicesFiles(sandbox);
    Window w;
    delete w.w;
    w.w = openChoicesWindow(files);
    // The clicks and keys below are sent to places worked out from the layout, so the window has
    // to be on screen before the first of them.
    QVERIFY(QTest::qWaitForWindowExposed(w.w));
    showChoices(w.w);
    QTest::mouseClick(testing::control<QPushButton>(w, "CmdAddValue"), Qt::LeftButton);
    QVERIFY(testing::control<QLineEdit>(w, "TxtValue")->text().isEmpty());
    QTest::mouseClick(testing::control<QLineEdit>(w, "TxtValue"), Qt::LeftButton);
    testing::typeKeys(testing::control<QLineEdit>(w, "TxtValue"), QStringLiteral("Quince"));
    // Add is switched off while a value is being entered, so a second entry cannot be begun on top
    // of the first.
    QVERIFY(!testing::control<QPushButton>(w, "CmdAddValue")->isEnabled());
    // Queued before the way out is taken, because the question comes up inside the click, the key
    // press or the close and is answered there and then.
    sandbox.prompts.answers.enqueue(Answer(answer));

    // Gives the middle of the name cell of a link's row, in viewport coordinates. The column is
    // looked up by its key, so moving columns about does not upset the test.
    const auto cellOfLink = [&](int row) {
        return testing::control<ui::FlexGrid>(w, "grdFavData")->visualRect(testing::control<ui::FlexGrid>(w, "grdFavData")->model()->index(row, testing::control<ui::FlexGrid>(w, "grdFavData")->ColIndex("dbname"))).center();
    };
    // Each way is taken with the event a user would cause, not by calling a handler, so that a
    // control which forgot to ask first would be caught. The row numbers count from 0 in the
    // lists, giving field B, the value "Apricot" and Table2, and from the headings in the grid.
    if (way == QLatin1String("another field")) {
        clickRow(testing::control<QListWidget>(w, "lstSFields"), 1);
    } else if (way == QLatin1String("another value")) {
        clickRow(testing::control<QListWidget>(w, "LstValue"), 1);
    } else if (way == QLatin1String("another tab")) {
        clickTab(testing::control<QTabWidget>(w, "SSActiveTabs2"), 0);
    } else if (way == QLatin1String("another link")) {
        QTest::mouseClick(testing::control<ui::FlexGrid>(w, "grdFavData")->viewport(), Qt::LeftButton, {}, cellOfLink(2));
    } else if (way == QLatin1String("another table")) {
        clickRow(testing::control<QListWidget>(w, "lstTable"), 1);
    } else if (way == QLatin1String("the viewer")) {
        QTest::mouseClick(testing::control<QPushButton>(w, "CmdNext"), Qt::LeftButton);
    } else if (way == QLatin1String("link deleted")) {
        QTest::mouseClick(testing::control<QPushButton>(w, "cmdDel"), Qt::LeftButton);
    } else if (way == QLatin1String("Esc")) {
        QTest::keyClick(testing::control<QLineEdit>(w, "TxtValue"), Qt::Key_Escape);
    } else {
        w->close();
    }
    // One question and no more: a way out that touches several controls, such as going to another
    // link, must not ask again for each of them.
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    QCOMPARE(sandbox.prompts.asked.first().buttons, platform::Prompts::Buttons::SaveDiscardCancel);
    const bool stayed = Answer(answer) == Answer::Cancel;
    // Finds out whether the way was really taken by looking at its own effect, for example the
    // second field chosen, the other file's path shown or the link gone from the database. One
    // comparison then serves all nine ways: taken unless the answer was Cancel.
    const bool acted = way == QLatin1String("another field")   ? testing::control<QListWidget>(w, "lstSFields")->currentRow() == 1
        : way == QLatin1String("another value")                 ? testing::control<QLineEdit>(w, "TxtValue")->text() == QStringLiteral("Apricot")
        : way == QLatin1String("another tab")                   ? testing::control<QTabWidget>(w, "SSActiveTabs2")->currentIndex() == 0
        : way == QLatin1String("another link")                  ? testing::control<QLabel>(w, "lblName")->text() == files.people
        : way == QLatin1String("another table")                 ? testing::control<QLabel>(w, "lblTblName")->text() == QStringLiteral("Table2")
        : way == QLatin1String("the viewer")                    ? !testing::control<QFrame>(w, "SSFrame1")->isHidden()
        : way == QLatin1String("link deleted")                  ? !linkedPaths().contains(files.access)
        : way == QLatin1String("Esc")                           ? testing::control<QLineEdit>(w, "TxtValue")->isReadOnly()
                                                                : !w->isVisible();
    QCOMPARE(acted, !stayed);
    // After Stay the entry must be as it was, with the text in place, the box open for writing and
    // the save button on show. After the other two answers the entry is over, so Add is available
    // again.
    if (stayed) {
        QCOMPARE(testing::control<QLineEdit>(w, "TxtValue")->text(), QStringLiteral("Quince"));
        QVERIFY(!testing::control<QLineEdit>(w, "TxtValue")->isReadOnly());
        QVERIFY(!testing::control<QPushButton>(w, "CmdSaveValue")->isHidden());
    } else {
        QVERIFY(testing::control<QPushButton>(w, "CmdSaveValue")->isHidden());
        QVERIFY(testing::control<QPushButton>(w, "CmdAddValue")->isEnabled());
    }

    // Deleting a widget sends no close event, so an entry kept by Stay goes with the window and
    // raises no second question. The stored values are then read with a new window in place.
    delete w.w;
    w.w = new frmDblist;
    const QStringList stored = storedChoices(files.access, QStringLiteral("Table1"), QStringLiteral("A"));
    // Quince is stored after Yes and not after the other answers. This also holds for the way
    // "link deleted": the link goes but its choices stay in the database, so the value saved on
    // the way out can still be found there.
    QCOMPARE(stored.contains(QStringLiteral("Quince")), Answer(answer) == Answer::Yes);
    // The two values that were there at the start keep their places whatever the answer. A saved
    // Quince comes after them, so comparing the first two entries serves every row.
    QCOMPARE(stored.mid(0, 2), (QStringList{"Apple", "Apricot"}));
}

// Values added and edited while switching fields, links and modes: each stored value
// is the one saved, a cancelled edit shows the stored value again, and an Add starts
// empty whatever was shown before.
void tst_frmDblist::valuesAddedEditedAndCancelledAcrossFieldsAndLinks()
{
    using Answer = platform::Prompts::Answer;
    testing::Sandbox sandbox;
    const ChoicesFiles files = linkChoicesFiles(sandbox);
    Window w;
    delete w.w;
    w.w = openChoicesWindow(files);
    QVERIFY(QTest::qWaitForWindowExposed(w.w));
    showChoices(w.w);
    // Selects what is in the box before typing, so the keys replace it. An Edit starts with the
    // stored value in place, and without the selection "Cherry" and "Cherry Red" would run
    // together.
    const auto type = [&](const QString &text) {
        QTest::mouseClick(testing::control<QLineEdit>(w, "TxtValue"), Qt::LeftButton);
        testing::control<QLineEdit>(w, "TxtValue")->selectAll();
        testing::typeKeys(testing::control<QLineEdit>(w, "TxtValue"), text);
    };

    // A value added to A.
    QTest::mouseClick(testing::control<QPushButton>(w, "CmdAddValue"), Qt::LeftButton);
    type(QStringLiteral("Quince"));
    QTest::mouseClick(testing::control<QPushButton>(w, "CmdSaveValue"), Qt::LeftButton);
    // A new value goes to the end of the list, and saving closes the entry by itself. The order
    // matters again at the end, where the stored list is compared.
    QCOMPARE(items(testing::control<QListWidget>(w, "LstValue")), (QStringList{"Apple", "Apricot", "Quince"}));
    QVERIFY(testing::control<QLineEdit>(w, "TxtValue")->isReadOnly() && testing::control<QPushButton>(w, "CmdSaveValue")->isHidden());

    // An edit of B's value, left for the dBase link: discarded.
    clickRow(testing::control<QListWidget>(w, "lstSFields"), 1);
    clickRow(testing::control<QListWidget>(w, "LstValue"), 0);
    QTest::mouseClick(testing::control<QPushButton>(w, "CmdEditValue"), Qt::LeftButton);
    QCOMPARE(testing::control<QLineEdit>(w, "TxtValue")->text(), QStringLiteral("Cherry"));
    type(QStringLiteral("Cherry Red"));
    // The answer waits for the click on the dBase link's row: leaving the link with the edit of B
    // open brings the question, and No drops "Cherry Red".
    sandbox.prompts.answers.enqueue(Answer::No);
    QTest::mouseClick(testing::control<ui::FlexGrid>(w, "grdFavData")->viewport(), Qt::LeftButton, {},
                      testing::control<ui::FlexGrid>(w, "grdFavData")->visualRect(testing::control<ui::FlexGrid>(w, "grdFavData")->model()->index(2, testing::control<ui::FlexGrid>(w, "grdFavData")->ColIndex("dbname"))).center());
    QCOMPARE(testing::control<QLabel>(w, "lblName")->text(), files.people);
    QCOMPARE(sandbox.prompts.messages().size(), 1);

    // Back on the Access link: an edit cancelled shows the stored value; an Add after it
    // starts empty and is saved on the way out.
    QTest::mouseClick(testing::control<ui::FlexGrid>(w, "grdFavData")->viewport(), Qt::LeftButton, {},
                      testing::control<ui::FlexGrid>(w, "grdFavData")->visualRect(testing::control<ui::FlexGrid>(w, "grdFavData")->model()->index(1, testing::control<ui::FlexGrid>(w, "grdFavData")->ColIndex("dbname"))).center());
    QCOMPARE(items(testing::control<QListWidget>(w, "lstSFields")), (QStringList{"A", "B"}));
    clickRow(testing::control<QListWidget>(w, "LstValue"), 0);
    QTest::mouseClick(testing::control<QPushButton>(w, "CmdEditValue"), Qt::LeftButton);
    type(QStringLiteral("CANCELLED"));
    QTest::mouseClick(testing::control<QPushButton>(w, "CmdCancelValue"), Qt::LeftButton);
    // Cancel puts the stored value back into the box. The typed text must not stay there, as the
    // read-only box would then show a value that the database does not hold.
    QCOMPARE(testing::control<QLineEdit>(w, "TxtValue")->text(), QStringLiteral("Apple"));
    QVERIFY(testing::control<QLineEdit>(w, "TxtValue")->isReadOnly());
    QCOMPARE(sounds(sandbox.sound).last(), QStringLiteral("cancel.wav"));
    QTest::mouseClick(testing::control<QPushButton>(w, "CmdAddValue"), Qt::LeftButton);
    // The box held "Apple" a moment ago. An Add that started from it would store a mix of the old
    // value and the new one.
    QVERIFY(testing::control<QLineEdit>(w, "TxtValue")->text().isEmpty());
    type(QStringLiteral("Plum"));
    sandbox.prompts.answers.enqueue(Answer::Yes);
    w->close();
    QVERIFY(!w->isVisible());
    // Two questions in the whole test, one on leaving the edit of B and one on closing with "Plum"
    // typed. The cancelled edit in between asked nothing, since Cancel already says what to do
    // with the text.
    QCOMPARE(sandbox.prompts.messages().size(), 2);

    delete w.w;
    w.w = new frmDblist;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.w));
    showChoices(w.w);
    // The list tells how each value fared: two from the start, Quince saved with the button and
    // Plum saved by the Yes on closing. "CANCELLED" has left no trace, and below, B still has its
    // "Cherry".
    QCOMPARE(items(testing::control<QListWidget>(w, "LstValue")), (QStringList{"Apple", "Apricot", "Quince", "Plum"}));
    clickRow(testing::control<QListWidget>(w, "lstSFields"), 1);
    QCOMPARE(items(testing::control<QListWidget>(w, "LstValue")), QStringList{"Cherry"});
}

// Runs the shared sweeps over the value entry, all three with the same set of callbacks. Those
// callbacks capture nothing, so one sweep hands nothing on to the next through them.
void tst_frmDblist::valuesEntrySweep()
{
    const testing::EntrySweep sweep = valuesSweep();
    testing::sweepWaysOut(sweep);
    testing::sweepCancel(sweep);
    testing::sweepCombos(sweep);
    // This test and organizerOpenWith use no Window object, and both take the shared main frame
    // down themselves. Here it goes after the last sweep, because the windows opened by the sweeps
    // work with it.
    MDIForm1::destroyInstance();
}

void tst_frmDblist::deletingLinks()
{
    testing::Sandbox sandbox;
    const QString data = QDir(sandbox.driveC()).filePath(QStringLiteral("Data"));
    const QString access = copyAccessFile(data);
    const QString people = peopleDbf(data);
    const QString paradox = peopleDb(data);
    Window w;
    for (const QString &path : {access, people, paradox})
        w->AddFromKelvey(path);
    // The link handed over last is on show at this point, and the delete button works on the
    // current row. The grid has to be moved to the Access link first.
    testing::control<ui::FlexGrid>(w, "grdFavData")->setRow(1);
    QCOMPARE(testing::control<QLabel>(w, "lblName")->text(), access);
    sandbox.sound.played.clear();
    testing::control<QPushButton>(w, "cmdDel")->click();
    QCOMPARE(linkedPaths(), (QStringList{people, paradox}));
    // With row 1 gone the next link moves up into its place and its details are shown. The page
    // therefore does not go on showing a link that no longer exists.
    QCOMPARE(testing::control<QLabel>(w, "lblName")->text(), people);
    QCOMPARE(sounds(sandbox.sound), QStringList{"del.wav"});
    // Deleting a link takes its field registration with it. The path is the key, so rows left
    // behind would be picked up again if the same file were linked later.
    QVERIFY(!db::firstRow(db::openUserDatabase()->sql(), QStringLiteral("SELECT 1 FROM favfldname WHERE dbpath = ?"),
                          {access}));

    // The toolbar asks first; No keeps everything.
    sandbox.prompts.answers.enqueue(platform::Prompts::Answer::No);
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool(QStringLiteral("DeleteAll"));
    QCOMPARE(linkedPaths().size(), 2);
    sandbox.prompts.answers.enqueue(platform::Prompts::Answer::Yes);
    // Cleared after the answer No, so the sounds checked below come from the second DeleteAll
    // alone. That one gives three for two links.
    sandbox.sound.played.clear();
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool(QStringLiteral("DeleteAll"));
    QVERIFY(sandbox.prompts.messages().last().startsWith(
        QStringLiteral(" This will delete all links of database files from Olvane Database Utility Program.")));
    QVERIFY(linkedPaths().isEmpty());
    QCOMPARE(testing::control<ui::FlexGrid>(w, "grdFavData")->Rows(), 1);
    QCOMPARE(sounds(sandbox.sound), (QStringList{"del.wav", "del.wav", "del.wav"}));
    // The page is reset, and a next link takes these colours.
    QVERIFY(testing::control<QListWidget>(w, "lstFields")->count() == 0 && testing::control<ui::FlexGrid>(w, "Grid3")->Rows() == 1 && testing::control<ui::FlexGrid>(w, "Grid4")->Rows() == 1);
    // The suffix u makes the constants unsigned: QCOMPARE wants both sides to have the same type,
    // and the window's colours are unsigned numbers.
    QCOMPARE(w->listBackColor(), 0xE0E0E0u);
    QCOMPARE(w->listBackColorAlternate(), 0xC6DDCEu);
    QCOMPARE(w->listForeColor(), 0u);
    QVERIFY(testing::control<QLabel>(w, "lblDate")->text().isEmpty());
    // Deleting links leaves the files themselves in place, the one deleted singly as well as one
    // of those removed by DeleteAll.
    QVERIFY(QFile::exists(access) && QFile::exists(people));
}

// Every Access, dBase and Paradox file below the folder is linked once, told by its
// content: an SQLite file named .db is left out and named. A link is registered when
// it is first shown; Cancel stops the scan and links nothing.
void tst_frmDblist::folderScan()
{
    testing::Sandbox sandbox;
    const QString root = QDir(sandbox.driveC()).filePath(QStringLiteral("Scan"));
    const QString linked = peopleDbf(root, QStringLiteral("linked.dbf"));
    // Written as shapelib names it, then given an extension in capitals.
    const QString deep = root + QStringLiteral("/a/b/c/DEEP.DBF");
    // The file is made and renamed in one checked step. The capitals and the three folder levels
    // test two things at once: extensions are matched whatever their case, and the walk goes down
    // through subfolders.
    QVERIFY(QFile::rename(peopleDbf(root + QStringLiteral("/a/b/c"), QStringLiteral("deep.dbf")), deep));
    const QString access = copyAccessFile(root + QStringLiteral("/mdb files"));
    const QString accdb = copyAccessFile(root + QStringLiteral("/new"), QStringLiteral("family.accdb"));
    const QString paradox = peopleDb(root);
    QVERIFY(writeBytes(root + QStringLiteral("/notes.txt"), "text"));
    QVERIFY(writeBytes(root + QStringLiteral("/cache.db"), QByteArray("SQLite format 3\0", 16) + QByteArray(200, 0)));
    Window w;
    // This file is linked before the scan and lies inside the scanned folder, so the walk comes
    // across a path it already has. The total further down would be six if it were linked again.
    w->AddFromKelvey(linked);
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool(QStringLiteral("ScanDatabase"));
    QVERIFY(!testing::control<QFrame>(w, "FrmScan")->isHidden());
    QCOMPARE(testing::control<ui::BrowseFolder>(w, "FolderView")->text(),
             platform::services().paths().userFolder(platform::Paths::UserFolder::Documents));
    testing::control<ui::BrowseFolder>(w, "FolderView")->setText(root);

    // Cancel while the walk goes on: nothing is linked, the frame stays open.
    QMetaObject::Connection cancel = connect(w->findChild<files::FolderWalker *>(), &files::FolderWalker::progress,
                                             w.w, [&] { QTest::mouseClick(testing::control<QPushButton>(w, "CmdScanCancel"), Qt::LeftButton); });
    QTest::mouseClick(testing::control<QPushButton>(w, "CmdScan"), Qt::LeftButton);
    // Has to come before the second scan, which would otherwise be cancelled by the same handler.
    disconnect(cancel);
    QCOMPARE(linkedPaths(), QStringList{linked});
    QVERIFY(!testing::control<QFrame>(w, "FrmScan")->isHidden());
    QVERIFY(testing::control<QPushButton>(w, "CmdScanCancel")->isHidden());

    QTest::mouseClick(testing::control<QPushButton>(w, "CmdScan"), Qt::LeftButton);
    QVERIFY(testing::control<QFrame>(w, "FrmScan")->isHidden());
    QVERIFY(testing::control<QProgressBar>(w, "pb1")->isHidden());
    const QStringList paths = linkedPaths();
    // Five links: the one made before and the four found, namely DEEP.DBF, the .mdb, the .accdb
    // and the Paradox table. The text file and the SQLite file add none.
    QCOMPARE(paths.size(), 5);
    for (const QString &path : {linked, deep, access, accdb, paradox})
        QVERIFY2(paths.contains(path), qPrintable(path));
    // One message for the whole scan. The SQLite file is named because its extension promised a
    // table, while notes.txt is passed over in silence.
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    QVERIFY(sandbox.prompts.messages().first().contains(QStringLiteral("cache.db: an SQLite database")));
    // Works out the expected type from the extension. Testing the end of the path for ".db" keeps
    // the kinds apart: "people.db" fits, while "linked.dbf" ends in "dbf" and "family.mdb" in
    // "mdb", so neither is taken for Paradox.
    for (const auto &l : utility::links::allLinks(db::openUserDatabase()->sql()))
        QCOMPARE(l.dbtype, l.Loc.endsWith(QLatin1String(".db"))   ? QStringLiteral("Paradox 5.x;")
                           : l.Loc.contains(QLatin1String(".DBF")) || l.Loc.endsWith(QLatin1String(".dbf"))
                               ? QStringLiteral("dBASE 5.0;")
                               : QStringLiteral("Access"));
    // The last file found is on show; the Paradox table is registered once it is shown.
    QCOMPARE(testing::control<QLabel>(w, "lblName")->text(), deep);
    const auto user = db::openUserDatabase();
    // The scan stores just the link and its type. Reading the fields of every file found is put
    // off until a link is shown, and the checks after the click see that happen for this one.
    QVERIFY(!utility::links::isRegistered(user->sql(), paradox));
    // indexOf() counts from 0 and the grid has its headings in row 0, so one is added. A path that
    // was not found gives -1 and thus row 0, which the check below rejects before anything is
    // clicked.
    const int row = int(gridColumn(testing::control<ui::FlexGrid>(w, "grdFavData"), QStringLiteral("Loc")).indexOf(paradox)) + 1;
    QVERIFY(row > 0);
    QTest::mouseClick(testing::control<ui::FlexGrid>(w, "grdFavData")->viewport(), Qt::LeftButton, {},
                      testing::control<ui::FlexGrid>(w, "grdFavData")->visualRect(testing::control<ui::FlexGrid>(w, "grdFavData")->model()->index(row, 1)).center());
    QCOMPARE(testing::control<QLabel>(w, "lblName")->text(), paradox);
    QCOMPARE(utility::links::fieldFlags(user->sql(), paradox, QStringLiteral("people.db")).size(), 4);
    QCOMPARE(items(testing::control<QListWidget>(w, "lstFields")).size(), 4);
    QCOMPARE(testing::control<QLabel>(w, "LblRcount")->text(), QStringLiteral("3"));
}

void tst_frmDblist::directOpen_data()
{
    // Every row opens the same .dbf file and changes just the type typed into the box. What is
    // tested is that the page treats each of these types as a file that is one table.
    QTest::addColumn<QString>("type");
    QTest::newRow("Paradox") << "Paradox 5.x;";
    QTest::newRow("dBase") << "Dbase 5.0;";
    QTest::newRow("FoxPro") << "FoxPro 3.0;";
}

// The direct-open page, reached from the viewer's toolbar; a table file names itself.
void tst_frmDblist::directOpen()
{
    QFETCH(QString, type);
    testing::Sandbox sandbox;
    const QString path = peopleDbf(sandbox.driveC());
    Window w;
    // The toolbar brings up the page without leaving favourites mode. The mode decides where
    // CmdReturn leads later on, so the page and the mode are checked separately.
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool(QStringLiteral("Single"));
    QVERIFY(!testing::control<QFrame>(w, "SearchDatabase")->isHidden());
    QVERIFY(testing::control<QFrame>(w, "favDatabase")->isHidden());
    QVERIFY(!testing::control<QPushButton>(w, "CmdFavorite")->isEnabled());  // the mode stays
    testing::control<QComboBox>(w, "cboDbType")->setEditText(type);
    sandbox.prompts.texts.enqueue(path);
    testing::control<QPushButton>(w, "cmdOpen")->click();
    // The chooser must be given a folder to start in, whichever it is.
    QVERIFY(sandbox.prompts.asked.last().folder.size() > 0);
    QCOMPARE(testing::control<QLabel>(w, "lblName")->text(), path);
    // On this page the table label shows the whole path, where the links page shows the bare file
    // name. With one table in the file there is nothing to choose, so the list and its label are
    // hidden.
    QCOMPARE(testing::control<QLabel>(w, "lblTblName")->text(), path);
    QVERIFY(testing::control<QListWidget>(w, "cboTableName")->isHidden());
    QVERIFY(testing::control<QLabel>(w, "Label2")->isHidden());

    // Back from there in favourites mode: the links page.
    testing::control<QPushButton>(w, "CmdReturn")->click();
    QVERIFY(!testing::control<QFrame>(w, "favDatabase")->isHidden());
    QVERIFY(testing::control<QFrame>(w, "SearchDatabase")->isHidden());
}

// Opens an Access file twice, first by hand on the direct-open page and then through Launch(), the
// way in for a caller with a path. The first part leaves Table2 chosen, so the second has
// something to reset.
void tst_frmDblist::launch()
{
    testing::Sandbox sandbox;
    const QString path = copyAccessFile(sandbox.driveC());
    Window w;
    testing::control<QComboBox>(w, "cboDbType")->setEditText(QStringLiteral("Access"));
    sandbox.prompts.texts.enqueue(path);
    testing::control<QPushButton>(w, "cmdOpen")->click();
    QCOMPARE(items(testing::control<QListWidget>(w, "cboTableName")), (QStringList{"Table1", "Table2", "Table3", "Table4"}));
    QCOMPARE(testing::control<QLabel>(w, "lblTblName")->text(), QStringLiteral("Table1"));
    testing::control<QListWidget>(w, "cboTableName")->setCurrentRow(1);
    w->cboTableName_Click();
    QCOMPARE(testing::control<QLabel>(w, "lblTblName")->text(), QStringLiteral("Table2"));

    QVERIFY(w->Launch(path));
    QVERIFY(!testing::control<QFrame>(w, "SearchDatabase")->isHidden());
    // The mode buttons have changed places compared with a plain opening: the disabled one is now
    // CmdSingle, so single mode is in force. The tabs for moving between pages are hidden with it.
    QVERIFY(testing::control<QPushButton>(w, "CmdFavorite")->isEnabled());
    QVERIFY(!testing::control<QPushButton>(w, "CmdSingle")->isEnabled());
    QVERIFY(testing::control<QTabBar>(w, "VTabs")->isHidden());
    QCOMPARE(testing::control<QLabel>(w, "lblName")->text(), path);
    // Table2 was chosen a moment ago, so Table1 here shows that Launch() starts again with the
    // first table even though the file is the same.
    QCOMPARE(testing::control<QLabel>(w, "lblTblName")->text(), QStringLiteral("Table1"));
    // Launch() marks the window as opened from outside by itself. By the rule tested in
    // closingGivesTheMainFrameBack, closing it will then leave the main frame as it is.
    QVERIFY(w->openedFromOutside());
    // A path with no file behind it gives false, so the caller can tell that nothing was opened.
    QVERIFY(!w->Launch(sandbox.file(QStringLiteral("missing.mdb"))));
    // Single mode returns to the direct-open page; its close button to the links.
    testing::control<QPushButton>(w, "CmdReturn")->click();
    QVERIFY(!testing::control<QFrame>(w, "SearchDatabase")->isHidden());
    // Leaves single mode for good: the links page comes up and CmdFavorite is disabled again,
    // while CmdReturn just before stayed in single mode and went to the direct-open page.
    testing::control<QPushButton>(w, "dxColorBtn1")->click();
    QVERIFY(!testing::control<QFrame>(w, "favDatabase")->isHidden());
    QVERIFY(!testing::control<QPushButton>(w, "CmdFavorite")->isEnabled());
}

void tst_frmDblist::fileProperties()
{
    testing::Sandbox sandbox;
    const QString path = peopleDbf(sandbox.driveC());
    Window w;
    w->AddFromKelvey(path);
    // Not every file system records when a file was made, and birthTime() is then invalid. The
    // date of the last change is expected in its place, so the test holds on either kind of disk.
    const QString date = QLocale().toString(QFileInfo(path).birthTime().isValid() ? QFileInfo(path).birthTime().date()
                                                                                  : QFileInfo(path).lastModified().date(),
                                            QStringLiteral("dd-MMM-yyyy"));
    QCOMPARE(testing::control<QLabel>(w, "lblDate")->text(), date);
    QCOMPARE(testing::control<QLabel>(w, "lblDate1")->text(), date);
    QVERIFY(testing::control<QLabel>(w, "lblSize")->text().endsWith(QLatin1String("Byte")));
    QCOMPARE(testing::control<QLabel>(w, "lblSize1")->text(), testing::control<QLabel>(w, "lblSize")->text());
    QCOMPARE(testing::control<QLabel>(w, "lbltype1")->text(), testing::control<QLabel>(w, "lbltype")->text());
    // An ordinary file is archive only.
    QVERIFY(testing::control<QCheckBox>(w, "chkAttrArchive")->isChecked());
    QVERIFY(!testing::control<QCheckBox>(w, "chkAttrReadolny")->isChecked());
    QVERIFY(!testing::control<QCheckBox>(w, "chkAttrHidden")->isChecked());
}

// "Read Only" is the one box that changes the file. Hidden, Archive and System show
// its state and never rename it: the table keeps its name, its memo file and its link.
void tst_frmDblist::attributeBoxes()
{
    testing::Sandbox sandbox;
    const QString path = peopleDbf(sandbox.driveC());
    // Taken with hidden files included, since a file renamed to a name with a leading dot would
    // otherwise just drop out of the list. The same listing is compared after the clicks.
    const QStringList before = QDir(sandbox.driveC()).entryList(QDir::Files | QDir::Hidden);
    {
        Window w;
        w->AddFromKelvey(path);
        testing::control<QTabWidget>(w, "SSActiveTabs2")->tabBar()->setCurrentIndex(5);
        // A box is clicked on its mark.
        const auto click = [](QCheckBox *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); };
        click(testing::control<QCheckBox>(w, "chkAttrReadolny"));
        // The effect is read from the file itself and not from the box: ticking Read Only takes
        // the owner's right to write away, and the second click further down gives it back.
        QVERIFY(!(QFile::permissions(path) & QFileDevice::WriteOwner));
        for (QCheckBox *box : {testing::control<QCheckBox>(w, "chkAttrHidden"), testing::control<QCheckBox>(w, "chkAttrArchive"), testing::control<QCheckBox>(w, "chkAttrSystem")}) {
            QVERIFY(!box->isEnabled());
            QVERIFY(!box->toolTip().isEmpty());
            const bool shown = box->isChecked();
            // The click is sent although the box is disabled, to show that it changes neither the
            // mark nor, by the listing compared below, any file name.
            click(box);
            QCOMPARE(box->isChecked(), shown);
        }
        click(testing::control<QCheckBox>(w, "chkAttrReadolny"));
        QVERIFY(QFile::permissions(path) & QFileDevice::WriteOwner);
    }
    QCOMPARE(QDir(sandbox.driveC()).entryList(QDir::Files | QDir::Hidden), before);
    // Showing a link's attributes never changes the file.
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    // Opening the window sets the Read Only box from a file that is read-only. If that were taken
    // for a click by the user, the permissions would be written back or turned round, which the
    // last check would show.
    Window again;
    QCOMPARE(linkedPaths(), QStringList{path});
    QCOMPARE(testing::control<QLabel>(again, "lblName")->text(), path);
    QVERIFY(!(QFile::permissions(path) & QFileDevice::WriteOwner));
}

// The organizer's "DB Utility" on an Access file opens the utility modally with the file
// linked; closing it leaves the main frame as it was.
void tst_frmDblist::organizerOpenWith()
{
    testing::Sandbox sandbox;
    const QString docs = QDir::homePath() + QStringLiteral("/Documents");
    const QString path = copyAccessFile(docs);
    auto *w = new utility::frmExpl;
    w->show();
    // The folder tree need not be filled as soon as show() returns, so the test lets events run
    // until the node for the folder is there. Setting the current item earlier would pass it a
    // null pointer.
    QTRY_VERIFY(w->nodeOf(docs));
    testing::control<QTreeWidget>(w, "tvFolder")->setCurrentItem(w->nodeOf(docs));
    auto *fileGrid = testing::control<ui::FlexGrid>(w, "FileGrid");
    auto *cmdOpenWith = testing::control<QPushButton>(w, "cmdOpenWith");
    QVERIFY(fileGrid && cmdOpenWith);
    const int location = fileGrid->ColIndex(QStringLiteral("Location"));
    int row = -1;
    // The search starts at row 2, below the two rows at the top that hold no file of the folder.
    // If the path is not listed, row stays at -1 and the check after the loop stops the test.
    for (int r = 2; r < fileGrid->Rows(); ++r)
        if (fileGrid->TextMatrix(r, location) == path)
            row = r;
    QVERIFY(row >= 2);
    fileGrid->setRow(row);
    QVERIFY(!cmdOpenWith->isHidden());

    QStringList seenTables;
    bool seenFromOutside = false;
    bool modal = false;
    QTimer timer;
    timer.setInterval(10);
    // The click on cmdOpenWith does not return until the modal window is closed, so the checks
    // have to run from inside it. The timer looks every 10 milliseconds for an active modal
    // frmDblist, and a tick that comes too early finds none and leaves.
    connect(&timer, &QTimer::timeout, [&] {
        auto *utility = qobject_cast<frmDblist *>(QApplication::activeModalWidget());
        if (!utility)
            return;
        // Stopped before the window is closed, so no further tick can come while it is shutting
        // down. The results go into variables outside the handler, because the window may be gone
        // once the click returns.
        timer.stop();
        modal = true;
        seenTables = items(testing::control<QListWidget>(utility, "lstTable"));
        seenFromOutside = utility->openedFromOutside();
        // Ends the modal loop and lets the click below return. If the handler did not close the
        // window, the test would hang there.
        utility->close();
    });
    timer.start();
    cmdOpenWith->click();
    // Shows that the handler really met a modal utility window. Were it false, the values compared
    // below would be the ones set before the click.
    QVERIFY(modal);
    QCOMPARE(seenTables, (QStringList{"Table1", "Table2", "Table3", "Table4"}));
    QVERIFY(seenFromOutside);
    QCOMPARE(linkedPaths(), QStringList{path});
    // The toolbar is still off: the organizer is open and goes on holding the main frame, so the
    // utility must not switch it on when it closes. The organizer is deleted next, and the frame
    // after it.
    QVERIFY(!testing::control<ui::ToolBars>(&MDIForm1::instance(), "MenuL")->isEnabled());
    delete w;
    MDIForm1::destroyInstance();
}

// Makes main() with an application object that widgets need, and runs the slots of the class. The
// class is declared in a source file and uses Q_OBJECT, so the output of moc has to be included at
// the end or the link fails.
QTEST_MAIN(tst_frmDblist)
#include "tst_frmDblist.moc"
