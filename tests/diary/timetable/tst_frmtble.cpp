/*
 * Tests the weekly timetable window against a user database in a sandbox. A test makes its Sandbox
 * first, so that it outlives the window, seeds periods and activities with the SQL helpers, then
 * works the window through its named controls and compares the tables, the grid and the recorded
 * prompts, sounds and exits. An answer to a prompt has to be queued before the click that asks.
 * Many scenarios close the window and open a second one, so that what they compare comes from
 * stored records and not from the first window's state.
 */
#include "common/db/Recordset.h"
#include "common/text/DateValues.h"
#include "common/timetable/TermTabs.h"
#include "common/ui/ToolBars.h"
#include "components/mirrin/Mirrin.h"
#include "components/mirrin/OlvaneFontColorOcx.h"
#include "diary/frame/MDIForm1.h"
#include "diary/module/Module1.h"
#include "diary/timetable/frmtble.h"
#include "entrysweep.h"
#include "householdDriver.h"
#include "testutils.h"

#include <poppler-qt6.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QRegularExpression>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QToolButton>

using diary::frmtble;
using testing::control;
using timetable::TimetableGrid;

// Lets a prompt answer be a column of the data tables, where QFETCH takes it back out by its type.
// It stands at global scope because the macro specialises a Qt template and cannot be used inside
// a namespace.
Q_DECLARE_METATYPE(platform::Prompts::Answer)

namespace {

// The toolbar's person box "Combo1", and the auto fill's first box of the same name.
QComboBox *personBox(frmtble &window)
{
    // The search starts at the toolbar and not at the window: two boxes of the window share this
    // name, and a search from the window could return the auto fill's box.
    return control<QComboBox>(control<ui::ToolBars>(&window, "SSActiveToolBars1"), "Combo1");
}

QComboBox *autoFillFrom(frmtble &window)
{
    // Searched from the auto fill's frame for the same reason as in personBox: the name alone does
    // not tell the two boxes apart.
    return control<QComboBox>(control<QFrame>(&window, "Frame8"), "Combo1");
}

// White as a colour number, 16777215 in decimal, which is the text the colour columns hold for a
// white cell.
constexpr quint32 kWhite = 0xFFFFFF;
// Grid columns of the days. Column 0 holds the period's number, column 1 its times, and the seven
// days take 8 to 14. Sunday's 8 is two more than the position 6 of DAY1 among the table's columns,
// so the two kinds of index must not be mixed.
constexpr int kSunday = 8;
constexpr int kMonday = 9;
constexpr int kTuesday = 10;

// Opens the user database the window under test works with. A caller that steps through a query
// keeps the returned pointer in a local, since a temporary would be gone at the end of the
// statement that made it; a single firstRow call can use the temporary directly.
db::DatabasePtr database()
{
    return db::openUserDatabase();
}

// Executes one statement with its values bound in order, and fails the test with the statement's
// text if it does not succeed. As with each check inside a helper, a failure returns from this
// helper only: the test function runs on to its next line, with the failure recorded.
void run(const QString &sql, const QVariantList &values = {})
{
    QVERIFY2(db::execute(database()->sql(), sql, values), qPrintable(sql));
}

// The terms of person 1 and 2 as seeded: three each, ids 1 to 3 and 4 to 6.
void household(const QVariant &name, const QVariant &spouse)
{
    // Names the two persons in one row. An empty spouse is allowed and makes the window list the
    // second person as User2; a test that skips this call leaves both unnamed, and they show as
    // User1 and User2.
    run("insert into CNT_USER (NAME, SPOUSE) values (?, ?)", {name, spouse});
}

// Adds a period to a term and returns its id, read back as the largest id in the table. That is
// the row just added as long as ids grow with each insert. The times go through storedTime, so
// 8:00 is held as "1899-12-30 08:00:00", the form the tests compare with.
qint64 addPeriod(qint64 term, QTime start, QTime end, const QString &type = "Class")
{
    run("insert into OVS_TIMETABLE (PRID, STIME, ETIME, CLSTYPE) values (?,?,?,?)",
        {term, text::storedTime(start), text::storedTime(end), type});
    return db::firstRow(database()->sql(), "select max(ID) from OVS_TIMETABLE")->value(0).toLongLong();
}

// Writes the five columns of one day of a period: activity, person, back colour, fore colour and
// bold. The day counts from 1 for Sunday, and arg puts it in place of each %1, so day 2 writes
// DAY2, teach2, clr2, fclr2 and ftp2. An argument left out is written as null and overwrites what
// was there, which is how a cell without colours of its own is made. Bold is given as -1 for yes
// and 0 for no.
void setCell(qint64 period, int day, const QVariant &activity, const QVariant &with = {}, const QVariant &back = {},
             const QVariant &fore = {}, const QVariant &bold = {})
{
    run(QString("update OVS_TIMETABLE set DAY%1=?, teach%1=?, clr%1=?, fclr%1=?, ftp%1=? where ID=?").arg(day),
        {activity, with, back, fore, bold, period});
}

// Reads one column of one period straight from the table, past whatever the window shows. The
// column name is spliced into the statement because a name cannot be bound, while the id is bound.
// The period has to exist: the row is used without a check. A null comes back as a null value,
// whose text is empty.
QVariant cellColumn(qint64 period, const QString &column)
{
    return db::firstRow(database()->sql(), QString("select %1 from OVS_TIMETABLE where ID=?").arg(column), {period})
        ->value(0);
}

// Counts the periods stored under a term, whoever's term it is. Comparing it for two terms shows
// whether a delete stayed within one of them, and term 0 shows whether something was stored under
// no timetable.
int periodCount(qint64 term)
{
    return db::firstRow(database()->sql(), "select count(*) from OVS_TIMETABLE where PRID=?", {term})->value(0).toInt();
}

// Makes a cell current without the mouse, so it also works on a window that is not on screen. Row
// and column are set one after the other, so the grid passes through the new row at the old column
// on its way. Row 0 is the heading; periods count from 1.
void focusCell(frmtble &window, int row, int col)
{
    control<timetable::TimetableGrid>(&window, "VSFlexGrid1")->setRow(row);
    control<timetable::TimetableGrid>(&window, "VSFlexGrid1")->setCol(col);
}

// The window on screen, as the user meets it.
void showWindow(frmtble &window)
{
    // Mouse and keyboard tests need the window exposed, because a cell's rectangle and a widget's
    // visibility are real only once it is laid out on screen. Tests that call slots or setters
    // directly skip this.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
}

// Gives the middle of a cell in the coordinates of the grid's viewport, which is where the mouse
// events have to be sent. The cell must be laid out and in view, since a hidden column has an
// empty rectangle.
QPoint cellCentre(frmtble &window, int row, int col)
{
    TimetableGrid *grid = control<timetable::TimetableGrid>(&window, "VSFlexGrid1");
    return grid->visualRect(grid->model()->index(row, col)).center();
}

// Clicks a cell as the user does. The event goes to the viewport and not to the grid, because an
// item view receives its mouse events through its viewport.
void clickCell(frmtble &window, int row, int col, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(control<timetable::TimetableGrid>(&window, "VSFlexGrid1")->viewport(), button, {},
                      cellCentre(window, row, col));
}

// Clicks first and double-clicks after, so that the cell is already current when the double click
// opens its editor. The window must be on screen.
void doubleClickCell(frmtble &window, int row, int col)
{
    clickCell(window, row, col);
    QTest::mouseDClick(control<timetable::TimetableGrid>(&window, "VSFlexGrid1")->viewport(), Qt::LeftButton, {},
                       cellCentre(window, row, col));
}

// Clicks the middle of a widget after checking that a user could: a hidden or disabled one fails
// the test here, where a simulated click on it would otherwise do nothing and the failure would
// turn up later, somewhere else.
void click(QWidget *w)
{
    QVERIFY(w && w->isVisible() && w->isEnabled());
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
}

// Uses a toolbar tool by its id. A tool with a button on the band is clicked with the mouse, which
// also checks that the button is visible and enabled; one without a button, such as a tool found
// only in a menu, is triggered through the toolbar itself.
void clickTool(frmtble &window, const QString &id)
{
    if (QToolButton *b = control<ui::ToolBars>(&window, "SSActiveToolBars1")->bandButton(id))
        click(b);
    else
        control<ui::ToolBars>(&window, "SSActiveToolBars1")->clickTool(id);
}

// Replaces what a box holds by typed text.
void typeInto(QComboBox *box, const QString &text)
{
    // Everything is selected and deleted before the typing, and not just typed over, so that an
    // empty text leaves the box empty. A test that takes the person out of a cell relies on this.
    // The box has to be editable, or it has no line edit to type into.
    QTest::keyClick(box->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
    QTest::keyClicks(box->lineEdit(), text);
}

// The colour picker answers with the light colour at a position (counted from 1),
// chosen with "Ok"; or is closed without a choice (position 0).
struct ColourPicker {
    // Puts a runner in place of the picker's modal loop. The runner is called when the window
    // under test opens the picker, so the object has to be made before that click and stay in
    // scope until after it. It also keeps a pointer to this object for the count, which is why the
    // object must not be moved while it is installed.
    explicit ColourPicker(int position)
    {
        components::mirrin::Mirrin::setModalRunner([position, this](QDialog &window) {
            ++shown;
            window.show();
            auto *picker = window.findChild<components::mirrin::control::Mirrin *>();
            QVERIFY(picker);
            if (position == 0) {
                window.reject();
                return;
            }
            // The option for the light colours is chosen before the colour, since it decides which
            // list the position counts in. Positions count from 1 and the combo box from 0, so
            // position 7 is announced as index 6. The box's signal is emitted directly, as a
            // choice made by code does not send it.
            control<QToolButton>(picker, "SSOption3")->click();
            emit control<QComboBox>(picker, "ImageCombo1")->activated(position - 1);
            testing::control<QPushButton>(picker, "Ok")->click();
        });
    }
    // Takes the runner out again. Left installed, it would be called for a later picker with a
    // pointer to an object that is gone.
    ~ColourPicker() { components::mirrin::Mirrin::setModalRunner({}); }
    // How often the picker was opened. Tests compare it with 1, so that a click that opened no
    // picker does not pass for one that changed nothing.
    int shown = 0;
};

// The menu the grid's right button opens on a cell, and one of its items clicked.
QMenu *cellMenu(frmtble &window, int row, int col)
{
    // The right click opens the menu, which is then fetched by its name from the toolbar. The
    // result is null when there is no such menu or when it did not come up on screen, so callers
    // check it before use.
    clickCell(window, row, col, Qt::RightButton);
    QMenu *menu = control<ui::ToolBars>(&window, "SSActiveToolBars1")->menu("MenuEdit");
    if (menu && !QTest::qWaitForWindowExposed(menu))
        return nullptr;
    return menu;
}

// Finds an item by its exact text and returns the first match, or null. An item that is disabled
// is found as well, which lets a test tell an item that is offered but unusable from one that is
// missing.
QAction *menuItem(QMenu *menu, const QString &text)
{
    for (QAction *a : menu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

// Clicks an item where it is drawn. The menu has to be open, since actionGeometry gives the item's
// place in the menu as laid out. A missing or disabled item fails here and is not clicked.
void chooseFromMenu(QMenu *menu, const QString &text)
{
    QAction *item = menuItem(menu, text);
    QVERIFY(item && item->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

// An item of the Function menu, opened with its button.
void chooseFunction(frmtble &window, const QString &text)
{
    // The click lands 8 pixels from the button's left edge, on the button proper and away from its
    // arrow. The menu's appearing and closing are both waited for, so that the next step of a test
    // does not meet a menu that is still open and takes its events.
    QToolButton *function = control<ui::ToolBars>(&window, "SSActiveToolBars1")->bandButton("DD_Function");
    QVERIFY(function);
    QTest::mouseClick(function, Qt::LeftButton, {}, QPoint(8, function->height() / 2));
    QMenu *menu = control<ui::ToolBars>(&window, "SSActiveToolBars1")->menu("Function");
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    chooseFromMenu(menu, text);
    QTRY_VERIFY(!menu->isVisible());
}

// A click on the tab of a page of the setup panel.
void clickSetupTab(frmtble &window, int page)
{
    // Only clicks and checks nothing, because the window may refuse to leave the page: when
    // something typed is pending and the user stays, the page does not change. Page 0 holds the
    // periods, 1 the activities and 2 the timetable names.
    QTabBar *tabs = control<QTabWidget>(&window, "SSActiveTabs1")->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
}

// Goes to a page of the setup panel and insists on getting there. Use it where nothing is pending;
// where the switch itself is under test, clickSetupTab leaves the outcome to the caller.
void chooseSetupPage(frmtble &window, int page)
{
    clickSetupTab(window, page);
    QCOMPARE(control<QTabWidget>(&window, "SSActiveTabs1")->currentIndex(), page);
}

// Clicks the first item with exactly this text. Two timetables of one title cannot be told apart
// this way; the test for that case picks its row by number.
void clickListItem(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> items = list->findItems(text, Qt::MatchExactly);
    QVERIFY(!items.isEmpty());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
}

// Clicks a cell of one of the setup's lists. Row 0 is the list's heading, so the first entry is
// row 1 and a list with two entries has three rows.
void clickListRow(ui::FlexGrid *list, int row, int col)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, col)).center());
}

// The household, two periods of the first timetable (Sunday's Maths with Tom in the
// first) and two activities: every list of the window has two rows.
qint64 twoOfEach()
{
    // The inserted order does not matter to the lists: activities are shown by name, so Art is row
    // 1 and Maths row 2. Periods go by their start, 8:00 in row 1 and 9:00 in row 2. The second
    // period is left without activities, which gives the tests empty cells beside a filled one.
    household("Ann", "Bob");
    run("insert into OVS_SUBJ (Item, Itmtyp, Delst) values ('Maths', 'Sbjt', 'N'), ('Art', 'Sbjt', 'N')");
    const qint64 first = addPeriod(1, QTime(8, 0), QTime(9, 0));
    addPeriod(1, QTime(9, 0), QTime(10, 0));
    setCell(first, 1, "Maths", "Tom");
    return first;
}

// Collects the first column of a query as texts, one for each row. A null reads as an empty text,
// so two periods of which only the first holds Maths on Sunday join to "Maths,". The statement's
// order by decides the order of the list, and comparisons depend on it.
QStringList texts(const QString &sql)
{
    QStringList out;
    const auto held = database();
    QSqlQuery q(held->sql());
    q.exec(sql);
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// An entry of the window, entered and typed into through its controls, and what its
// records hold.
struct TimetableEntry {
    // Opens the entry from a window at rest, up to the point where the user could start to type.
    // The window must be on screen, since this goes through menus, tabs and clicks.
    std::function<void(frmtble &)> enter;
    // Types into the open entry. It is kept apart from entering, so that a test can also leave an
    // entry in which nothing was typed.
    std::function<void(frmtble &)> type;
    // Finds the box whose text and visibility tell whether the entry is still open and still holds
    // the typing. A plain function pointer is enough, since these lookups capture nothing.
    QWidget *(*box)(frmtble &);
    // Reads the records the entry writes to as one text, fresh from the database at each call. It
    // is compared with before and saved, so the three have to be changed together.
    std::function<QString()> stored;
    QString before;  // as the fixture stores it
    QString saved;   // once the typing is saved
};

// Builds the entry of a given name. Names are matched exactly, and one that is none of those
// tested for falls through to the name page at the end. The texts in before and saved fit the
// records of twoOfEach, so that has to have run first; a change to its periods or activities has
// to be followed here.
TimetableEntry timetableEntry(const QString &name)
{
    // Opens the setup through the Function menu and is copied into the entries that begin there.
    // It captures nothing, so the entry can be used after this function has returned.
    const auto openSetup = [](frmtble &w) { chooseFunction(w, "Setup"); };
    if (name == "cell add")
        return {[](frmtble &w) {
                    // Monday of the first period is empty in the fixture. DAY2 is null in both
                    // periods, which joins to a lone comma; saving Art in the first one gives
                    // "Art,".
                    clickCell(w, 1, kMonday);
                    clickTool(w, "Add");
                },
                [](frmtble &w) { typeInto(control<QComboBox>(&w, "DBCsub"), "Art"); },
                [](frmtble &w) -> QWidget * { return control<QComboBox>(&w, "DBCsub"); },
                [] { return texts("select coalesce(DAY2, '') from OVS_TIMETABLE order by STIME").join(','); },
                ",",
                "Art,"};
    if (name == "activity rename")
        return {[openSetup](frmtble &w) {
                    // Row 2 of the activity list is Maths. The stored text joins the activity
                    // names and Sunday's cells, because a rename has to change both together:
                    // saving Algebra turns "Art,Maths | Maths," into "Algebra,Art | Algebra,",
                    // with the names sorted anew.
                    openSetup(w);
                    chooseSetupPage(w, 1);
                    clickListRow(control<ui::FlexGrid>(&w, "VSFlexGrid5"), 2, 1);
                    click(control<QPushButton>(&w, "cmdedt"));
                },
                [](frmtble &w) {
                    QTest::keyClick(control<QLineEdit>(&w, "txtsub"), Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClicks(control<QLineEdit>(&w, "txtsub"), "Algebra");
                },
                [](frmtble &w) -> QWidget * { return control<QLineEdit>(&w, "txtsub"); },
                [] {
                    return texts("select Item from OVS_SUBJ order by Item").join(',') + " | "
                           + texts("select coalesce(DAY1, '') from OVS_TIMETABLE order by STIME").join(',');
                },
                "Art,Maths | Maths,",
                "Algebra,Art | Algebra,"};
    // The double click opens Sunday's filled cell for editing, so the typing has to replace Maths
    // and not add to it, which typeInto does by emptying the box.
    if (name == "cell")
        return {[](frmtble &w) { doubleClickCell(w, 1, kSunday); },
                [](frmtble &w) { typeInto(control<QComboBox>(&w, "DBCsub"), "Art"); },
                [](frmtble &w) -> QWidget * { return control<QComboBox>(&w, "DBCsub"); },
                [] { return texts("select DAY1 from OVS_TIMETABLE order by STIME").join(','); },
                "Maths,",
                "Art,"};
    // The new name is typed without clearing the box first: it opens empty, with the old name in a
    // box of its own. The timetable shown first is the one renamed, so only the first of the three
    // titles changes.
    if (name == "rename")
        return {[](frmtble &w) { chooseFunction(w, "Change Name"); },
                [](frmtble &w) { QTest::keyClicks(control<QLineEdit>(&w, "Txttblnm"), "Spring"); },
                [](frmtble &w) -> QWidget * { return control<QLineEdit>(&w, "Txttblnm"); },
                [] { return texts("select PTITLE from OVS_TBLTERM where KID=1 order by ID").join(','); },
                "Time Table 1,Time Table 2,Time Table 3",
                "Spring,Time Table 2,Time Table 3"};
    if (name == "period")
        return {[openSetup](frmtble &w) {
                    // A period of its own at 11:00 keeps clear of the two stored ones, as a start
                    // time already in use is refused. In SQL, substr counts from 1, so five
                    // characters from the 12th of "1899-12-30 11:00:00" are "11:00".
                    openSetup(w);
                    click(control<QPushButton>(&w, "cmdtadd"));
                },
                [](frmtble &w) {
                    typeInto(control<QComboBox>(&w, "txtftime"), "11:00 AM");
                    typeInto(control<QComboBox>(&w, "txtstime"), "11:45 AM");
                },
                [](frmtble &w) -> QWidget * { return control<QComboBox>(&w, "txtftime"); },
                [] { return texts("select substr(STIME, 12, 5) from OVS_TIMETABLE order by STIME").join(','); },
                "08:00,09:00",
                "08:00,09:00,11:00"};
    if (name == "auto fill")
        return {[openSetup](frmtble &w) {
                    // The duration is not typed and stays at the half hour the box offers. From
                    // 11:00 to 12:00 that makes two periods, at 11:00 and 11:30. The click into
                    // the From box gives it the keyboard focus, as key presses sent to the focused
                    // widget need one.
                    openSetup(w);
                    click(control<QPushButton>(&w, "Cmdautofill"));
                    QTest::mouseClick(autoFillFrom(w)->lineEdit(), Qt::LeftButton);
                },
                [](frmtble &w) {
                    typeInto(autoFillFrom(w), "11:00 AM");
                    typeInto(control<QComboBox>(&w, "Combo2"), "12:00 PM");
                },
                [](frmtble &w) -> QWidget * { return autoFillFrom(w); },
                [] { return texts("select substr(STIME, 12, 5) from OVS_TIMETABLE order by STIME").join(','); },
                "08:00,09:00",
                "08:00,09:00,11:00,11:30"};
    if (name == "activity")
        return {[openSetup](frmtble &w) {
                    // Command9 starts a new activity on the second page. Chess sorts between Art
                    // and Maths, so its place in the saved text also shows that the names come
                    // back in order.
                    openSetup(w);
                    chooseSetupPage(w, 1);
                    click(control<QPushButton>(&w, "Command9"));
                    QTest::mouseClick(control<QLineEdit>(&w, "txtsub"), Qt::LeftButton);
                },
                [](frmtble &w) { QTest::keyClicks(control<QLineEdit>(&w, "txtsub"), "Chess"); },
                [](frmtble &w) -> QWidget * { return control<QLineEdit>(&w, "txtsub"); },
                [] { return texts("select Item from OVS_SUBJ order by Item").join(','); },
                "Art,Maths",
                "Art,Chess,Maths"};
    // The name page.
    return {[openSetup](frmtble &w) {
                // The title has to be chosen in the list before Edit, as Edit works on the chosen
                // one. Selecting the old text before typing replaces it, and only the second title
                // differs in what is saved.
                openSetup(w);
                chooseSetupPage(w, 2);
                clickListItem(control<QListWidget>(&w, "List1"), "Time Table 2");
                click(control<QPushButton>(&w, "cmdNameEdit"));
            },
            [](frmtble &w) {
                QTest::mouseClick(control<QLineEdit>(&w, "Text1"), Qt::LeftButton);
                QTest::keyClick(control<QLineEdit>(&w, "Text1"), Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(control<QLineEdit>(&w, "Text1"), "Autumn");
            },
            [](frmtble &w) -> QWidget * { return control<QLineEdit>(&w, "Text1"); },
            [] { return texts("select PTITLE from OVS_TBLTERM where KID=1 order by ID").join(','); },
            "Time Table 1,Time Table 2,Time Table 3",
            "Time Table 1,Autumn,Time Table 3"};
}

// Gives the text a box shows. A widget that is no combo box is taken for a line edit without a
// check, so an entry may only hand in one of these two kinds.
QString shownText(QWidget *box)
{
    if (auto *combo = qobject_cast<QComboBox *>(box))
        return combo->currentText();
    return static_cast<QLineEdit *>(box)->text();
}

// The window with two of each, in one of its entries, for the sweep.
testing::EntrySweep timetableSweep(const QString &name, const QString &box,
                                   std::function<void(QWidget *)> add, std::function<void(QWidget *)> edit)
{
    // The name plays no part in how the sweep is built; what sets the entries apart is the box and
    // the two ways in.
    Q_UNUSED(name);
    testing::EntrySweep sweep;
    // Called with a sandbox to work in: the records are seeded before the window is made, because
    // the window reads them as it opens. The window is created on the heap, as it has to live on
    // after this function returns.
    sweep.open = [](testing::Sandbox &) -> QWidget * {
        twoOfEach();
        auto *window = new frmtble;
        window->show();
        return window;
    };
    // The two ways into the entry, for a new record and for an existing one. An entry that has
    // only one of them passes an empty function for the other.
    sweep.add = std::move(add);
    sweep.edit = std::move(edit);
    // Tells whether a typed marker reached the records, wherever it went: titles, activity names,
    // and the activity and person of the seven days in all periods. Coalesce is needed because
    // joining a null to a text in SQL gives null, which would lose a cell that has an activity but
    // no person.
    sweep.stored = [](testing::Sandbox &, const QString &marker) {
        QStringList stored = texts("select PTITLE from OVS_TBLTERM") + texts("select Item from OVS_SUBJ");
        for (int day = 1; day <= 7; ++day)
            stored += texts(QString("select coalesce(DAY%1, '') || ' ' || coalesce(teach%1, '') from OVS_TIMETABLE").arg(day));
        return stored.join('\n').contains(marker);
    };
    sweep.box = box;
    return sweep;
}

// Turns the widget a sweep hands to its steps back into the window. The cast is not checked, so it
// may only be used on what the sweep's own open function made.
frmtble &windowOf(QWidget *w)
{
    return *static_cast<frmtble *>(w);
}

// The person whose timetables are shown, as the person menu marks it; 0 for none.
int shownPerson(frmtble &window)
{
    // Reads the check marks of the menu's two person items, whose names end in the person's
    // number. The window's own state is not asked, so this sees what the user sees.
    for (int n = 1; n <= 2; ++n)
        if (control<QAction>(&window, QStringLiteral("mnusb_%1").arg(n))->isChecked())
            return n;
    return 0;
}

// The simple view, as the toolbar offers it: Simple on, Details off.
bool simpleViewShown(frmtble &window)
{
    // The tool that is enabled names the view that is shown, not the one it leads to. Clicking
    // ID_Simple while it is enabled therefore switches to the details, which several tests do.
    const auto *bar = control<ui::ToolBars>(&window, "SSActiveToolBars1");
    return bar->toolEnabled("ID_Simple") && !bar->toolEnabled("ID_Details");
}

// The Save button of an entry of timetableEntry.
QPushButton *saveButtonOf(frmtble &w, const QString &entry)
{
    // The prefix takes in both "cell" and "cell add", which share one editor and one Save button.
    // The same holds for the activities further down. "auto fill" is tested by its full name, and
    // a name not listed gets the name page's button.
    if (entry.startsWith("cell"))
        return control<QPushButton>(&w, "cmdsubsv");
    if (entry == "rename")
        return control<QPushButton>(&w, "SSCommand2");
    if (entry == "period")
        return control<QPushButton>(&w, "cmdtmsave");
    if (entry == "auto fill")
        return control<QPushButton>(&w, "cmdatfok");
    if (entry.startsWith("activity"))
        return control<QPushButton>(&w, "Command7");
    return control<QPushButton>(&w, "cmdNameSave");
}

bool saveSoundPlayed(const testing::Sandbox &sandbox)
{
    // Looks through the sounds recorded so far and not just the last one, so a test can show that
    // no save was announced up to this point. The case of the file name is ignored.
    for (const QString &sound : sandbox.sound.played)
        if (sound.endsWith("save.wav", Qt::CaseInsensitive))
            return true;
    return false;
}

}  // namespace

// One test object for the window. Each test stands on its own: it makes its sandbox and window as
// locals, and what lives beyond them in the program is put back in cleanup.
class tst_frmtble : public QObject {
    Q_OBJECT

private slots:
    // The times in lists and messages are written as "08:00 AM", a form that depends on the
    // locale. Fixing it keeps the comparisons independent of the machine's settings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanup()
    {
        // Run after each test and each data row, when its window and sandbox are gone. The frame,
        // the open user database and the message title are kept outside the window, so they would
        // otherwise carry over: tests that expect no frame at the start would find one, and the
        // next sandbox would meet the database of the last.
        diary::MDIForm1::destroyInstance();
        diary::UserDatabase.reset();
        diary::MessageTitle.clear();
    }

    // Qt Test calls these slots in the order they are declared. A slot whose name ends in _data
    // fills the table for the slot of the same name, which then runs once for each row.
    void periodsKeepTheirColumnOrder();
    void startsAtTheDefaultTerm_data();
    void startsAtTheDefaultTerm();
    void personWithoutTerms();
    void gridPaintsBreaksNumbersAndColours();
    void firstMoveLoadsTheFrame();
    void periodsAddedEditedDeleted();
    void periodListEdits_data();
    void periodListEdits();
    void periodTimesChecked_data();
    void periodTimesChecked();
    void addAndEditWithoutPeriodsLeadToTheSetup();
    void eleventhPeriodRefused();
    void autoFill();
    void deleteAllAndDeletePeriod();
    void cellEditorWritesACell_data();
    void cellEditorWritesACell();
    void emptyActivityClearsTheCell();
    void equalColoursAreRefused();
    void colourPromptSpreadsTheChange_data();
    void colourPromptSpreadsTheChange();
    void clipboard();
    void clipboardNeedsADayCell();
    void dragMovesOrCopies_data();
    void dragMovesOrCopies();
    void activities();
    void renamingAnActivityRenamesItsCells();
    void renameTermFrame();
    void renameOnTheNamePage();
    void setAsDefault();
    void viewsAndKeys();
    void personBoxAndHelp();
    void printsLandscapeToPdf();

    // Scenarios driven through the window's controls only, checked after a reopen.
    void colourPromptAppliesToItsOwnCell_data();
    // The scenarios from here on mostly follow one pattern: an inner block holds the first window,
    // and a second window opened after it shows what the records gave back.
    void colourPromptAppliesToItsOwnCell();
    void autoFillThatWouldWriteNothingIsRefused_data();
    void autoFillThatWouldWriteNothingIsRefused();
    void periodsNeedATimetable();
    void caseOnlyRenameRenamesTheCells();
    void escAsksAboutWhatIsTyped_data();
    void escAsksAboutWhatIsTyped();
    void commandsAskAboutWhatIsTyped_data();
    void commandsAskAboutWhatIsTyped();
    void entrySweep_data();
    void entrySweep();
    void closingWithPendingWorkAsks_data();
    void closingWithPendingWorkAsks();
    void cellColoursFromTheCellMenu_data();
    void cellColoursFromTheCellMenu();
    void linkedDataOfNobodyOpensABlankCard();
    void householdNamedBesideTheUnnamedPersons();
    void spouseNamedOnceTheUserIs();
    void withButtonKeepsItsCaptionWithoutAPerson();
    void wrongTimeInThePeriodListIsSaid_data();
    void wrongTimeInThePeriodListIsSaid();
    void cancelDropsWhatWasTyped();
    void periodTypePickedWithTheMouse();
    void newActivityOfferedAndKeptWhole();
    void functionButtonOpensItsMenu();
    void unusableDatabaseRefusesEdits();
    void headingFollowsPasteAndCut();
    void busyFileKeepsTheEntryUntilItIsFree_data();
    void busyFileKeepsTheEntryUntilItIsFree();
    void readOnlyFileIsShownAndRefusesEditsAtOnce_data();
    void readOnlyFileIsShownAndRefusesEditsAtOnce();
};

// Holds the table's columns to the order that columnNameAt gives them. Cells are addressed by
// position, so a column inserted or moved in the table would send reads and writes to the wrong
// one without an error.
void tst_frmtble::periodsKeepTheirColumnOrder()
{
    testing::Sandbox sandbox;
    const auto held = database();
    QSqlQuery q(held->sql());
    // SQLite's table_info gives one row for each column in table order, with the column's name as
    // the second value.
    QVERIFY(q.exec("PRAGMA table_info(OVS_TIMETABLE)"));
    QStringList columns;
    while (q.next())
        columns << q.value(1).toString();
    QCOMPARE(columns.size(), timetable::kPeriodColumns);
    for (int p = 0; p < columns.size(); ++p)
        QCOMPARE(columns[p], timetable::columnNameAt(p));
    // Six columns describe the period and are followed by five groups of seven, one column for
    // each day: 6 + 5 * 7 = 41. The days start at position 6, the persons at 13, and the last bold
    // flag is at 40.
    QCOMPARE(columns.mid(0, 8), (QStringList{"PRID", "ID", "STIME", "ETIME", "CLSTYPE", "CLTITLE", "DAY1", "DAY2"}));
    QCOMPARE(columns[13], QStringLiteral("teach1"));
    QCOMPARE(columns[40], QStringLiteral("ftp7"));
}

// The term counts from 1 and the tab from 0, so term 2 opens tab 1. Without a default the first
// tab is opened.
void tst_frmtble::startsAtTheDefaultTerm_data()
{
    QTest::addColumn<int>("defaultTerm");  // 0: none
    QTest::addColumn<int>("tab");
    QTest::newRow("second term is the default") << 2 << 1;
    QTest::newRow("no default") << 0 << 0;
}

void tst_frmtble::startsAtTheDefaultTerm()
{
    QFETCH(int, defaultTerm);
    QFETCH(int, tab);
    testing::Sandbox sandbox;
    household("Ann", "");
    // The seeded default is taken away first, so that the row's own default is the only one this
    // person has, or there is none at all.
    run("update OVS_TBLTERM set dftm=0");
    if (defaultTerm)
        run("update OVS_TBLTERM set dftm=1 where ID=?", {defaultTerm});
    // The one period is put in the term that should open. The period count checked below is then 1
    // only if that term's periods were loaded, and not just its tab selected.
    addPeriod(defaultTerm ? defaultTerm : 1, QTime(8, 0), QTime(9, 0));
    frmtble window;
    auto *SSTab1 = control<timetable::TermTabs>(&window, "SSTab1");
    QVERIFY(SSTab1);
    QCOMPARE(window.windowTitle(), QStringLiteral("Weekly  Time Table"));
    QCOMPARE(SSTab1->count(), 3);
    QCOMPARE(SSTab1->currentIndex(), tab);
    QCOMPARE(SSTab1->tabText(0), QStringLiteral("Time Table 1"));
    QCOMPARE(control<timetable::TimetableGrid>(&window, "VSFlexGrid1")->periodCount(), 1);
    QCOMPARE(shownPerson(window), 1);
    QCOMPARE(control<QPushButton>(&window, "Label11")->text(), QStringLiteral("Ann"));
    // A blank spouse is listed as User2, second in both person boxes.
    QCOMPARE(personBox(window)->itemText(1), QStringLiteral("User2"));
    QCOMPARE(control<QComboBox>(&window, "lbltmhd")->itemText(1), QStringLiteral("User2"));
    // The check mark follows the stored default and not the shown tab: with no default, tab 0 is
    // open and its item stays unchecked.
    QCOMPARE(control<QAction>(&window, QStringLiteral("mnudef_%1").arg(tab))->isChecked(), defaultTerm != 0);
}

void tst_frmtble::personWithoutTerms()
{
    testing::Sandbox sandbox;
    household("Ann", "Bob");
    run("delete from OVS_TBLTERM where KID=2");
    frmtble window;
    auto *Label11 = control<QPushButton>(&window, "Label11");
    auto *SSTab1 = control<timetable::TermTabs>(&window, "SSTab1");
    QVERIFY(Label11 && SSTab1);
    showWindow(window);
    // The button with the person's name switches to the other one of the two, so the same click
    // later in the test leads back.
    Label11->click();
    QCOMPARE(shownPerson(window), 2);
    QCOMPARE(Label11->text(), QStringLiteral("Bob"));
    QCOMPARE(SSTab1->count(), 1);
    QCOMPARE(SSTab1->tabText(0), QStringLiteral("Undifined"));
    // Row 0 is the heading, so a row count of 1 means no periods.
    QCOMPARE(control<timetable::TimetableGrid>(&window, "VSFlexGrid1")->Rows(), 1);
    QCOMPARE(control<QComboBox>(&window, "DBCsub")->currentText(), QString());
    // There is no timetable to rename: said at once, before a name is typed.
    chooseFunction(window, "Change Name");
    QCOMPARE(sandbox.prompts.messages().last(), QStringLiteral("Bob has no timetable to rename."));
    QVERIFY(control<QFrame>(&window, "Frame12")->isHidden());
    QCOMPARE(SSTab1->tabText(0), QStringLiteral("Undifined"));
    // The refused rename must not have made a timetable to carry the name.
    QCOMPARE(db::firstRow(database()->sql(), "select count(*) from OVS_TBLTERM where KID=2")->value(0).toInt(), 0);
    // Back to the first person.
    Label11->click();
    QCOMPARE(shownPerson(window), 1);
    QCOMPARE(SSTab1->count(), 3);
}

// The look of the grid for stored periods: which rows count as breaks, how the others are
// numbered, and where a cell's colours come from. The window does not need to be on screen, as the
// texts and looks are asked from the grid.
void tst_frmtble::gridPaintsBreaksNumbersAndColours()
{
    testing::Sandbox sandbox;
    const qint64 first = addPeriod(1, QTime(8, 0), QTime(8, 45));
    // The type is in mixed case, which shows that a break is recognised whatever the letter case
    // and wherever the word stands in the type.
    addPeriod(1, QTime(12, 0), QTime(12, 30), "Lunch BREAK");
    const qint64 third = addPeriod(1, QTime(13, 0), QTime(14, 0));
    setCell(first, 1, "Maths", "Tom", "255", "16777215", -1);
    setCell(first, 2, "  ", QVariant(), "255", "0", 0);  // blank: white whatever is stored
    setCell(third, 3, "Art");                            // no colour of its own
    frmtble window;
    TimetableGrid *grid = control<timetable::TimetableGrid>(&window, "VSFlexGrid1");
    QCOMPARE(grid->periodCount(), 3);
    // A break shows its type in place of a number and uses none up, so the period after it is
    // number 2 although it stands in row 3.
    QCOMPARE(grid->TextMatrix(1, 0), QStringLiteral("1"));
    QCOMPARE(grid->TextMatrix(2, 0), QStringLiteral("Lunch BREAK"));
    QCOMPARE(grid->TextMatrix(3, 0), QStringLiteral("2"));
    QCOMPARE(grid->TextMatrix(1, 1), QStringLiteral("08:00 AM to \n08:45 AM"));
    QCOMPARE(grid->TextMatrix(0, kSunday), QStringLiteral("Sunday "));
    QCOMPARE(grid->TextMatrix(0, 11), QStringLiteral("Wednsday"));
    // In a break's row the day cells take a system colour of their own, without anything stored
    // for them.
    QCOMPARE(grid->CellBackColor(2, kMonday), ui::systemColor(15));
    // The looks are compared cell by cell. A cell with text shows its stored colours, 255 on
    // Sunday; one with only blanks shows white and not bold, whatever is stored; and one with text
    // but no colours falls back to system colour 5.
    const timetable::CellLook maths = grid->shownLook(1, kSunday);
    QCOMPARE(maths.back, quint32(255));
    QCOMPARE(maths.fore, kWhite);
    QVERIFY(maths.bold);
    QCOMPARE(grid->shownLook(1, kMonday).back, kWhite);
    QVERIFY(!grid->shownLook(1, kMonday).bold);
    QCOMPARE(grid->shownLook(3, kTuesday).back, ui::systemColor(5));
    // Of the columns from 2 on, only the days, 8 to 14, are visible. The hidden ones still count,
    // which is why the column numbers used here have gaps.
    for (int c = 2; c < grid->Cols(); ++c)
        QCOMPARE(grid->ColHidden(c), !(c >= kSunday && c <= 14));
    // The current cell: the first Sunday, shown above the grid.
    QCOMPARE(grid->Row(), 1);
    QCOMPARE(grid->Col(), kSunday);
    QCOMPARE(control<QPushButton>(&window, "lblwth")->text(), QStringLiteral("Tom"));
    // The heading is the day, the times and the activity, set apart by runs of 15 blanks. The
    // day's own trailing blank and the two blanks after "To" belong to the text, so the comparison
    // has to spell them out.
    QCOMPARE(control<QLabel>(&window, "lblvhdng")->text(),
             QString("Sunday ") + QString(15, ' ') + "08:00 To  08:45" + QString(15, ' ') + "Maths");
}

// The main frame is created by the first move to a day cell and not by the window as such. Loading
// a term that has periods makes such a move, so the frame is there as soon as the window has been
// made.
void tst_frmtble::firstMoveLoadsTheFrame()
{
    testing::Sandbox sandbox;
    for (int i = 0; i < 7; ++i)
        addPeriod(1, QTime(8 + i, 0), QTime(8 + i, 45));
    QVERIFY(!diary::MDIForm1::exists());
    frmtble window;
    // Its load selected the first day cell of a term with periods.
    QVERIFY(diary::MDIForm1::exists());
    QCOMPARE(diary::MessageTitle, QStringLiteral("Olvane Scheduler"));
    // The frame counts periods by row. Of the seven, the first is current after loading; a move to
    // row 2 makes it "2 of 7" although the column changed as well.
    QCOMPARE(control<QLabel>(&diary::MDIForm1::instance(), "LblRecord")->text(), QStringLiteral("1 of 7"));
    focusCell(window, 2, kMonday);
    QCOMPARE(control<QLabel>(&diary::MDIForm1::instance(), "LblRecord")->text(), QStringLiteral("2 of 7"));
}

// A period's whole life on the time page: added, refused for a start already in use, edited, and
// deleted after a question. The controls are worked by code, so no window needs to be on screen.
void tst_frmtble::periodsAddedEditedDeleted()
{
    testing::Sandbox sandbox;
    frmtble window;
    auto *VSFlexGrid1 = control<timetable::TimetableGrid>(&window, "VSFlexGrid1");
    auto *txtftime = control<QComboBox>(&window, "txtftime");
    auto *txtstime = control<QComboBox>(&window, "txtstime");
    auto *cmdtmsave = control<QPushButton>(&window, "cmdtmsave");
    auto *VSFlexGrid3 = control<ui::FlexGrid>(&window, "VSFlexGrid3");
    QVERIFY(VSFlexGrid1 && txtftime && txtstime && cmdtmsave && VSFlexGrid3);
    // Opens the setup panel. While it is open, the grid and the person box are disabled, so that
    // neither the cell nor the person can change under the periods being edited.
    window.mnumst_Click(3);
    QVERIFY(!control<QFrame>(&window, "Picture1")->isHidden());
    QVERIFY(!VSFlexGrid1->isEnabled());
    QVERIFY(!personBox(window)->isEnabled());
    control<QPushButton>(&window, "cmdtadd")->click();
    QCOMPARE(control<QLabel>(&window, "lbltmflg")->text(), QStringLiteral("New"));
    // The offered starts run from six in the morning and include noon but not midnight: "12:00 PM"
    // is found and "12:00 AM" is not.
    QCOMPARE(txtftime->itemText(0), QStringLiteral("06:00 AM"));
    QVERIFY(txtftime->findText("12:00 PM") >= 0);
    QVERIFY(txtftime->findText("12:00 AM") < 0);
    txtftime->setEditText("08:00 AM");
    txtstime->setEditText("08:45 AM");
    cmdtmsave->click();
    QCOMPARE(periodCount(1), 1);
    // The times are stored with the date 1899-12-30, and a period added by hand has no type. The
    // auto fill differs here and writes "Class".
    const auto row = db::firstRow(database()->sql(), "select * from OVS_TIMETABLE");
    QCOMPARE(row->value("STIME").toString(), QStringLiteral("1899-12-30 08:00:00"));
    QCOMPARE(row->value("ETIME").toString(), QStringLiteral("1899-12-30 08:45:00"));
    QVERIFY(row->value("CLSTYPE").isNull());
    QCOMPARE(control<QLabel>(&window, "lbltmflg")->text(), QString());
    QVERIFY(sandbox.sound.played.last().endsWith("/UserFiles/Misc/sound/save.wav", Qt::CaseInsensitive));
    // The list has its heading and the new period. Column 3 is the start, 4 the end and 5 the
    // type, here and in the other tests of this list.
    QCOMPARE(VSFlexGrid3->Rows(), 2);
    QCOMPARE(VSFlexGrid3->TextMatrix(1, 3), QStringLiteral("08:00 AM"));
    // The start time is white on its red.
    QCOMPARE(VSFlexGrid3->CellBackColor(1, 3), ui::OleColor(255));
    QCOMPARE(VSFlexGrid3->CellForeColor(1, 3), ui::OleColor(0xFFFFFF));
    // The lists of the next period start after it.
    control<QPushButton>(&window, "cmdtadd")->click();
    QCOMPARE(txtftime->itemText(0), QStringLiteral("08:00 AM"));
    QCOMPARE(txtstime->itemText(0), QStringLiteral("09:00 AM"));
    txtftime->setEditText("08:00 AM");
    // The end differs from the stored period's on purpose: the same start alone is enough to be
    // refused. The entry stays open after the message, so it has to be cancelled before Edit can
    // begin.
    txtstime->setEditText("09:30 AM");
    cmdtmsave->click();
    QCOMPARE(sandbox.prompts.messages(), QStringList{"You already defined a period with same starting time"});
    control<QPushButton>(&window, "Command17")->click();

    // Edit: the period current when Edit began.
    control<QPushButton>(&window, "cmdtedit")->click();
    QCOMPARE(txtftime->currentText(), QStringLiteral("08:00 AM"));
    // Moving the period to 11:00 to 12:00 checks noon as an end. It has to be stored as 12:00:00,
    // and the large grid has to show the change without being opened again.
    txtftime->setEditText("11:00 AM");
    txtstime->setEditText("12:00 PM");
    cmdtmsave->click();
    QCOMPARE(db::firstRow(database()->sql(), "select ETIME from OVS_TIMETABLE")->value(0).toString(),
             QStringLiteral("1899-12-30 12:00:00"));
    QCOMPARE(VSFlexGrid1->TextMatrix(1, 1), QStringLiteral("11:00 AM to \n12:00 PM"));

    // Delete asks first.
    sandbox.prompts.answers.enqueue(platform::Prompts::Answer::No);
    control<QPushButton>(&window, "cmdtmdel")->click();
    QCOMPARE(periodCount(1), 1);
    sandbox.prompts.answers.enqueue(platform::Prompts::Answer::Yes);
    control<QPushButton>(&window, "cmdtmdel")->click();
    QCOMPARE(periodCount(1), 0);
    QCOMPARE(sandbox.prompts.messages().last(), QStringLiteral("Are you sure you want to delete this time"));

    // Closing the setup gives the grid and the person box back.
    control<QPushButton>(&window, "cmdccls")->click();
    QVERIFY(control<QFrame>(&window, "Picture1")->isHidden());
    QVERIFY(VSFlexGrid1->isEnabled());
    QVERIFY(personBox(window)->isEnabled());
}

// One row for each way an edit in the list can go: a type, which is free text; a proper time; and
// a text that is no time, which leaves the stored start. An empty message means that nothing is
// said.
void tst_frmtble::periodListEdits_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");  // the column as stored afterwards
    QTest::addColumn<QString>("message");
    QTest::newRow("a kind of period") << 5 << "Break" << "Break" << "";
    QTest::newRow("a start time") << 3 << "07:30 AM" << "1899-12-30 07:30:00" << "";
    QTest::newRow("no time") << 3 << "later"
                             << "1899-12-30 08:00:00"
                             << "\"later\" is not a time. The start stays 08:00 AM: type a time such as 08:00 AM or "
                                "choose one from the list.";
}

// A cell of the period list typed into as the user does is written to its period once
// its editing has ended; a time that is none is said, and the list shows the stored one.
void tst_frmtble::periodListEdits()
{
    QFETCH(int, col);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, message);
    testing::Sandbox sandbox;
    addPeriod(1, QTime(8, 0), QTime(8, 45));
    frmtble window;
    showWindow(window);
    clickTool(window, "SetupTbl");
    ui::FlexGrid *list = control<ui::FlexGrid>(&window, "VSFlexGrid3");
    QVERIFY(list->isVisible());
    const QPoint cell = list->visualRect(list->model()->index(1, col)).center();
    // A click makes the cell current, a second one opens its list.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell);
    // The editor opens some time after the click, so it is waited for. It counts as open when the
    // focus is on a widget inside the list's viewport, and the keys below are then sent to that
    // widget.
    QTRY_VERIFY(QApplication::focusWidget() && list->viewport()->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), typed);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The list's columns 3, 4 and 5 stand for these three table columns, hence the 3 taken off the
    // index.
    const char *const columns[] = {"STIME", "ETIME", "CLSTYPE"};
    const QString sql = QStringLiteral("select %1 from OVS_TIMETABLE").arg(QLatin1String(columns[col - 3]));
    // The value is written after the editing has ended, so the table is polled. The message is
    // waited for in the same way.
    QTRY_COMPARE(db::firstRow(database()->sql(), sql)->value(0).toString(), stored);
    QTRY_COMPARE(sandbox.prompts.messages(), message.isEmpty() ? QStringList{} : QStringList{message});
    // The type Break makes the period a break, so the large grid shows the word in place of the
    // number 1.
    if (col == 5)
        QCOMPARE(control<timetable::TimetableGrid>(&window, "VSFlexGrid1")->TextMatrix(1, 0), QStringLiteral("Break"));
    if (!message.isEmpty())
        QCOMPARE(list->TextMatrix(1, col), QStringLiteral("08:00 AM"));
}

// The message is empty for times that are accepted, and the stored end is empty for those that are
// refused, so each row says which of the two outcomes it expects.
void tst_frmtble::periodTimesChecked_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("storedEnd");
    QTest::newRow("up to noon") << "11:00 AM" << "12:00 PM" << "" << "1899-12-30 12:00:00";
    QTest::newRow("eleven in the morning is no exception") << "11:00 AM" << "09:00 AM" << " The time is invalid." << "";
    QTest::newRow("afternoon backwards") << "02:00 PM" << "01:00 PM" << " The time is invalid." << "";
    // Midnight as an end belongs to the next day. The end is stored as 1899-12-31 00:00:00, which
    // keeps it later than a start at 11:00 PM; on the same date it would come before the start and
    // be refused.
    QTest::newRow("ends at midnight, the next day") << "11:00 PM" << "12:00 AM" << "" << "1899-12-31 00:00:00";
    // One wording for both boxes, with the box's name filled in for each row. From and To are
    // checked for being times before they are compared with each other.
    const QString notATime = "'%1' is not a time: type one such as 08:00 AM or choose one from the list.";
    QTest::newRow("From not a time") << "later" << "09:00 AM" << notATime.arg("From") << "";
    QTest::newRow("Break typed in From") << "Break" << "09:00 AM" << notATime.arg("From") << "";
    QTest::newRow("To not a time") << "08:00 AM" << "Break" << notATime.arg("To") << "";
}

// Types the two times, saves, and expects either one stored period and no message, or a message
// and nothing stored. A refusal must also leave the user where they were, with both boxes as
// typed.
void tst_frmtble::periodTimesChecked()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, message);
    QFETCH(QString, storedEnd);
    testing::Sandbox sandbox;
    frmtble window;
    showWindow(window);
    clickTool(window, "SetupTbl");
    click(control<QPushButton>(&window, "cmdtadd"));
    typeInto(control<QComboBox>(&window, "txtftime"), from);
    typeInto(control<QComboBox>(&window, "txtstime"), to);
    click(control<QPushButton>(&window, "cmdtmsave"));
    QCOMPARE(sandbox.prompts.messages(), message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(periodCount(1), storedEnd.isEmpty() ? 0 : 1);
    if (!storedEnd.isEmpty()) {
        QCOMPARE(db::firstRow(database()->sql(), "select ETIME from OVS_TIMETABLE")->value(0).toString(), storedEnd);
    } else {
        // Refused: still adding, with what was typed.
        QCOMPARE(control<QLabel>(&window, "lbltmflg")->text(), QStringLiteral("New"));
        QCOMPARE(control<QComboBox>(&window, "txtftime")->currentText(), from);
        QCOMPARE(control<QComboBox>(&window, "txtstime")->currentText(), to);
        QVERIFY(control<QPushButton>(&window, "cmdtmsave")->isVisible());
    }
}

// A timetable without periods has no cell to add to or edit: the user is told and led to
// the setup, where periods are made.
void tst_frmtble::addAndEditWithoutPeriodsLeadToTheSetup()
{
    // Each tool gets a sandbox and a window of its own. The first pass ends by adding a period, so
    // the second would no longer meet an empty timetable if they shared one.
    for (const QString tool : {"Add", "Edit"}) {
        testing::Sandbox sandbox;
        frmtble window;
        showWindow(window);
        QCOMPARE(control<timetable::TimetableGrid>(&window, "VSFlexGrid1")->periodCount(), 0);
        clickTool(window, tool);
        QCOMPARE(sandbox.prompts.messages(),
                 QStringList{"This timetable has no periods yet. Add the periods first: Function > Setup opens now."});
        QVERIFY(control<QFrame>(&window, "Picture1")->isVisible());
        // The cell editor stays shut and the mode label empty: the tool must not have begun to add
        // or edit before leading to the setup.
        QVERIFY(control<QFrame>(&window, "Frame5")->isHidden());
        QCOMPARE(control<QLabel>(&window, "label")->text(), QString());
        // The advice has to be one the user can follow, so a period is added from the panel that
        // was opened.
        click(control<QPushButton>(&window, "cmdtadd"));
        typeInto(control<QComboBox>(&window, "txtftime"), "08:00 AM");
        typeInto(control<QComboBox>(&window, "txtstime"), "09:00 AM");
        click(control<QPushButton>(&window, "cmdtmsave"));
        QCOMPARE(periodCount(1), 1);
    }
}

// A timetable holds at most ten periods. With ten stored, from 7:00 to 16:00, both ways to make
// more are refused, each with its own message, and neither opens its entry: the mode label stays
// empty and the auto fill's frame hidden.
void tst_frmtble::eleventhPeriodRefused()
{
    testing::Sandbox sandbox;
    for (int i = 0; i < 10; ++i)
        addPeriod(1, QTime(7 + i, 0), QTime(7 + i, 45));
    frmtble window;
    window.mnumst_Click(3);
    control<QPushButton>(&window, "cmdtadd")->click();
    control<QPushButton>(&window, "Cmdautofill")->click();
    QCOMPARE(sandbox.prompts.messages(), (QStringList{"Can't Create More Periods", "Can't Add More Rows"}));
    QCOMPARE(control<QLabel>(&window, "lbltmflg")->text(), QString());
    QVERIFY(control<QFrame>(&window, "Frame8")->isHidden());
}

// Fills a term with periods of equal length. The steps cover an empty term, a start that is no
// time, a good fill, and what a second fill offers.
void tst_frmtble::autoFill()
{
    testing::Sandbox sandbox;
    frmtble window;
    auto *Frame8 = control<QFrame>(&window, "Frame8");
    auto *Combo1 = control<QComboBox>(Frame8, "Combo1");
    QVERIFY(Combo1);
    QVERIFY(Frame8);
    // Opens the auto fill directly. Without periods the From box is empty, as there is no last
    // period to go on from, and the duration starts at half an hour.
    window.mnumst_Click(5);
    QVERIFY(!Frame8->isHidden());
    QCOMPARE(Combo1->currentText(), QString());
    QCOMPARE(control<QComboBox>(&window, "txtdur")->currentText(), QStringLiteral("00:30"));
    Combo1->setEditText("eight");
    control<QPushButton>(&window, "cmdatfok")->click();
    QCOMPARE(sandbox.prompts.messages(), QStringList{"'From Time' is invalid."});
    // From 08:00 to 09:00 in steps of 45 minutes gives 08:00-08:45 and 08:45-09:30. The second
    // begins before nine and is kept although it ends after it: the To time bounds where a period
    // may start, not where it ends.
    Combo1->setEditText("08:00 AM");
    control<QComboBox>(&window, "txtdur")->setEditText("00:45");
    control<QComboBox>(&window, "Combo2")->setEditText("09:00 AM");
    control<QPushButton>(&window, "cmdatfok")->click();
    QVERIFY(Frame8->isHidden());
    const auto held = database();
    QSqlQuery q(held->sql());
    QVERIFY(q.exec("select STIME, ETIME, CLSTYPE from OVS_TIMETABLE order by STIME"));
    QStringList periods;
    // Here mid counts from 0, so five characters from position 11 of "1899-12-30 08:00:00" are
    // "08:00".
    while (q.next())
        periods << q.value(0).toString().mid(11, 5) + "-" + q.value(1).toString().mid(11, 5) + " " + q.value(2).toString();
    QCOMPARE(periods, (QStringList{"08:00-08:45 Class", "08:45-09:30 Class"}));
    QCOMPARE(control<timetable::TimetableGrid>(&window, "VSFlexGrid1")->periodCount(), 2);
    QVERIFY(sandbox.sound.played.last().endsWith("save.wav", Qt::CaseInsensitive));
    // The next fill starts where the last period ends.
    window.mnuatf_Click();
    QCOMPARE(Combo1->currentText(), QStringLiteral("09:30 AM"));
    control<QPushButton>(&window, "cmdatfqt")->click();
    QVERIFY(sandbox.sound.played.last().endsWith("Cancel.wav", Qt::CaseInsensitive));
}

// Two tools that delete. Their ids read the other way round from what they do: "Delete All"
// empties the current cell, and "DeletePeriod" removes all periods of the shown term. Keep the ids
// and their effects apart when changing either.
void tst_frmtble::deleteAllAndDeletePeriod()
{
    testing::Sandbox sandbox;
    const qint64 first = addPeriod(1, QTime(8, 0), QTime(9, 0));
    addPeriod(1, QTime(9, 0), QTime(10, 0));
    addPeriod(2, QTime(9, 0), QTime(10, 0));
    setCell(first, 2, "Maths", "Tom", "255", "0", -1);
    frmtble window;
    // Delete Period on an empty cell asks for a cell.
    focusCell(window, 1, kSunday);
    window.SSActiveToolBars1_ToolClick("Delete All");
    QCOMPARE(sandbox.prompts.messages(), QStringList{"Select a cell"});
    focusCell(window, 1, kMonday);
    // It asks first: No keeps the cell, Yes empties it.
    sandbox.prompts.answers.enqueue(platform::Prompts::Answer::No);
    window.SSActiveToolBars1_ToolClick("Delete All");
    QCOMPARE(sandbox.prompts.messages().last(), QStringLiteral("Delete \"Maths\" from this period?"));
    QCOMPARE(cellColumn(first, "DAY2").toString(), QStringLiteral("Maths"));
    sandbox.prompts.answers.enqueue(platform::Prompts::Answer::Yes);
    window.SSActiveToolBars1_ToolClick("Delete All");
    // An emptied cell loses its activity and person, gets white for both colours and is no longer
    // bold. The period itself stays, and the count is still 2.
    QCOMPARE(cellColumn(first, "DAY2").toString(), QString());
    QCOMPARE(cellColumn(first, "teach2").toString(), QString());
    QCOMPARE(cellColumn(first, "clr2").toString(), QStringLiteral("16777215"));
    QCOMPARE(cellColumn(first, "fclr2").toString(), QStringLiteral("16777215"));
    QVERIFY(!db::asBool(cellColumn(first, "ftp2")));
    QCOMPARE(control<timetable::TimetableGrid>(&window, "VSFlexGrid1")->TextMatrix(1, kMonday), QString());
    QCOMPARE(periodCount(1), 2);

    // Delete All asks, and only with the setup panel closed.
    window.mnumst_Click(3);
    // With the setup open the tool does nothing, not even ask, and no answer is queued for it.
    // After the panel is closed the same call asks and deletes.
    window.SSActiveToolBars1_ToolClick("DeletePeriod");
    QCOMPARE(periodCount(1), 2);
    window.ClosePeriodSetup();
    sandbox.prompts.answers.enqueue(platform::Prompts::Answer::Yes);
    window.SSActiveToolBars1_ToolClick("DeletePeriod");
    QCOMPARE(sandbox.prompts.messages().last(),
             QStringLiteral("Are you Sure !! This action will delete all periods in the current term"));
    QCOMPARE(periodCount(1), 0);
    // The period of term 2 is untouched, as the delete is bound to the shown term.
    QCOMPARE(periodCount(2), 1);
    // Without periods it asks nothing.
    const int asked = sandbox.prompts.asked.size();
    window.SSActiveToolBars1_ToolClick("DeletePeriod");
    QCOMPARE(sandbox.prompts.asked.size(), asked);
}

// The same typing and the same colours are saved in both views. The simple view stores white and
// black whatever the swatches hold; the details view stores the swatches, 0x00FF00 as 65280 and
// 0x0000FF as 255. The prompt to spread a colour change comes up in the details only.
void tst_frmtble::cellEditorWritesACell_data()
{
    QTest::addColumn<bool>("details");
    QTest::addColumn<QString>("back");
    QTest::addColumn<QString>("fore");
    QTest::addColumn<bool>("prompt");
    QTest::newRow("simple: white on black") << false << "16777215" << "0" << false;
    QTest::newRow("details: the chosen colours") << true << "65280" << "255" << true;
}

// Edits an empty cell from opening to saving, and checks at each end what the editor locks and
// what it lets go.
void tst_frmtble::cellEditorWritesACell()
{
    QFETCH(bool, details);
    QFETCH(QString, back);
    QFETCH(QString, fore);
    QFETCH(bool, prompt);
    testing::Sandbox sandbox;
    const qint64 period = addPeriod(1, QTime(8, 0), QTime(9, 0));
    frmtble window;
    auto *VSFlexGrid1 = control<timetable::TimetableGrid>(&window, "VSFlexGrid1");
    QVERIFY(VSFlexGrid1);
    // The tool leads away from the view it names, so this brings up the details.
    if (details)
        window.SSActiveToolBars1_ToolClick("ID_Simple");
    QCOMPARE(simpleViewShown(window), !details);
    focusCell(window, 1, kMonday);
    window.SSActiveToolBars1_ToolClick("Edit");
    QCOMPARE(control<QLabel>(&window, "label")->text(), QStringLiteral("Edit"));
    QVERIFY(!control<QFrame>(&window, "Frame5")->isHidden());
    // The frame with the colours belongs to the details and stays hidden in the simple view.
    QCOMPARE(control<QFrame>(&window, "Frame1")->isHidden(), !details);
    // Grid and tabs are locked while the editor is open, so that the cell and the term being
    // edited stay the ones that will be saved.
    QVERIFY(!VSFlexGrid1->isEnabled());
    QVERIFY(!control<timetable::TermTabs>(&window, "SSTab1")->isEnabled());
    QCOMPARE(control<QLabel>(&window, "lblhdng")->text(), QStringLiteral("Monday"));
    QCOMPARE(control<QLabel>(&window, "lblhdng2")->text(), QStringLiteral("08:00 To  09:00"));
    // A cell without colours opens with the system's colours.
    QCOMPARE(window.swatchColour(control<QLabel>(&window, "LBLCLR")), ui::systemColor(5));
    QCOMPARE(window.swatchColour(control<QLabel>(&window, "LBLFRCLR")), ui::systemColor(18));
    // A person chooses the person the activity is with. Still a person name may be
    // typed, an apostrophe kept as typed.
    control<QComboBox>(&window, "DBCsub")->setEditText(" Children");
    QTest::keyClicks(control<QComboBox>(&window, "DBCsub"), "'s choir");
    QTest::keyClicks(control<QComboBox>(&window, "DBCteach"), "Tom");
    window.setSwatchColour(control<QLabel>(&window, "LBLCLR"), 0x00FF00);
    window.setSwatchColour(control<QLabel>(&window, "LBLFRCLR"), 0x0000FF);
    control<QPushButton>(&window, "cmdsubsv")->click();

    QCOMPARE(cellColumn(period, "DAY2").toString(), QStringLiteral("Children's choir"));
    QCOMPARE(cellColumn(period, "teach2").toString(), QStringLiteral("Tom"));
    QCOMPARE(cellColumn(period, "clr2").toString(), back);
    QCOMPARE(cellColumn(period, "fclr2").toString(), fore);
    QVERIFY(control<QFrame>(&window, "Frame5")->isHidden());
    QVERIFY(VSFlexGrid1->isEnabled());
    // Frame7 is the prompt that asks how far a colour change should go. It comes up after the cell
    // has been saved, so the editor is already closed and the grid usable again.
    QCOMPARE(control<QFrame>(&window, "Frame7")->isHidden(), !prompt);
    QCOMPARE(VSFlexGrid1->TextMatrix(1, kMonday), QStringLiteral("Children's choir"));
    QVERIFY(sandbox.sound.played.last().endsWith("save.wav", Qt::CaseInsensitive));
    // The cell is no longer added or edited: the mode label says nothing.
    QCOMPARE(control<QLabel>(&window, "label")->text(), QString());
}

// Saving a blank activity is the way to empty a cell from the editor. Three blanks count as
// nothing, the person goes as well, and the cell is painted white although it was stored with a
// back colour of 255.
void tst_frmtble::emptyActivityClearsTheCell()
{
    testing::Sandbox sandbox;
    const qint64 period = addPeriod(1, QTime(8, 0), QTime(9, 0));
    setCell(period, 1, "Maths", "Tom", "255", "0", -1);
    frmtble window;
    focusCell(window, 1, kSunday);
    window.OpenCellEditor();
    // The editor opens with what the cell holds. This is checked first, so that the emptying below
    // is known to start from a filled editor.
    QCOMPARE(control<QComboBox>(&window, "DBCsub")->currentText(), QStringLiteral("Maths"));
    QCOMPARE(window.swatchColour(control<QLabel>(&window, "LBLCLR")), quint32(255));
    QVERIFY(control<QCheckBox>(&window, "Check1")->isChecked());
    control<QComboBox>(&window, "DBCsub")->setEditText("   ");
    control<QComboBox>(&window, "DBCteach")->setEditText("");
    control<QPushButton>(&window, "cmdsubsv")->click();
    QCOMPARE(cellColumn(period, "DAY1").toString(), QString());
    QCOMPARE(cellColumn(period, "teach1").toString(), QString());
    QVERIFY(control<QFrame>(&window, "Frame5")->isHidden());
    QCOMPARE(control<timetable::TimetableGrid>(&window, "VSFlexGrid1")->shownLook(1, kSunday).back, kWhite);
}

// Text in the colour of its background cannot be read, so a cell with equal back and fore colours
// is refused. The details view is needed: the simple view stores white and black and cannot
// produce the case.
void tst_frmtble::equalColoursAreRefused()
{
    testing::Sandbox sandbox;
    const qint64 period = addPeriod(1, QTime(8, 0), QTime(9, 0));
    setCell(period, 1, "Maths", "", "255", "255", 0);
    frmtble window;
    window.ShowDetailsView();
    focusCell(window, 1, kSunday);
    window.OpenCellEditor();
    control<QPushButton>(&window, "cmdsubsv")->click();
    QCOMPARE(sandbox.prompts.messages(), QStringList{"Invalid Color Selection"});
    // After the refusal the editor is still open and has to be left by its cancel button.
    QVERIFY(!control<QFrame>(&window, "Frame5")->isHidden());
    control<QPushButton>(&window, "cmdsubqt")->click();
    QVERIFY(control<QFrame>(&window, "Frame5")->isHidden());
    QVERIFY(sandbox.sound.played.last().endsWith("Cancel.wav", Qt::CaseInsensitive));
}

// A back colour changed from 100 to 300 on Sunday's Maths of the first period, passed
// on by the option chosen.
void tst_frmtble::colourPromptSpreadsTheChange_data()
{
    // The expected colours show the reach of each option. The second Maths has the same old colour
    // as the edited cell, so "similar" takes it along. The third has 200, so only "all" reaches
    // it. The last one is in term 2 and stays at 100 throughout.
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("colours");  // Sunday, Monday, Tuesday of term 1; Sunday of term 2
    QTest::newRow("current cell only") << "Option1" << QStringList{"300", "100", "200", "100"};
    QTest::newRow("similar cells") << "Option2" << QStringList{"300", "300", "200", "100"};
    QTest::newRow("all cells") << "Option3" << QStringList{"300", "300", "300", "100"};
}

void tst_frmtble::colourPromptSpreadsTheChange()
{
    QFETCH(QString, option);
    QFETCH(QStringList, colours);
    testing::Sandbox sandbox;
    run("insert into OVS_SUBJ (Item, Itmtyp, Delst) values ('Maths', 'Sbjt', 'N')");
    const qint64 first = addPeriod(1, QTime(8, 0), QTime(9, 0));
    const qint64 second = addPeriod(1, QTime(9, 0), QTime(10, 0));
    const qint64 other = addPeriod(2, QTime(9, 0), QTime(10, 0));
    setCell(first, 1, "Maths", "", "100", "0", 0);
    // Written in small letters to show that cells are matched by activity whatever the letter
    // case.
    setCell(second, 2, "maths", "", "100", "0", 0);
    setCell(first, 3, "Maths", "", "200", "0", 0);
    setCell(other, 1, "Maths", "", "100", "0", 0);
    frmtble window;
    window.ShowDetailsView();
    focusCell(window, 1, kSunday);
    window.OpenCellEditor();
    window.setSwatchColour(control<QLabel>(&window, "LBLCLR"), 300);
    // Bold is changed together with the colour, as the prompt passes on the whole look and not the
    // colour alone.
    control<QCheckBox>(&window, "Check1")->setChecked(true);
    control<QPushButton>(&window, "cmdsubsv")->click();
    QVERIFY(!control<QFrame>(&window, "Frame7")->isHidden());
    // The narrowest choice is preselected, so confirming the prompt unread changes no other cell.
    QVERIFY(control<QRadioButton>(&window, "Option1")->isChecked());
    window.findChild<QRadioButton *>(option)->setChecked(true);
    control<QPushButton>(&window, "Command6")->click();
    QVERIFY(control<QFrame>(&window, "Frame7")->isHidden());
    QCOMPARE((QStringList{cellColumn(first, "clr1").toString(), cellColumn(second, "clr2").toString(),
                          cellColumn(first, "clr3").toString(), cellColumn(other, "clr1").toString()}),
             colours);
    // A choice that goes beyond the one cell also changes the look stored with the activity
    // itself. Bold is checked on the second cell and on the activity, and term 2 must not have
    // received it.
    const bool spread = option != "Option1";
    QCOMPARE(db::asBool(cellColumn(second, "ftp2")), spread);
    QCOMPARE(db::asBool(db::firstRow(database()->sql(), "select fndtp from OVS_SUBJ")->value(0)), spread);
    QVERIFY(!db::asBool(cellColumn(other, "ftp1")));
}

// Copy, cut and paste carry the activity, the person, both colours and bold together. The test
// goes from an empty clipboard over a full copy to a cut of a cell that has no colours of its own.
void tst_frmtble::clipboard()
{
    testing::Sandbox sandbox;
    const qint64 first = addPeriod(1, QTime(8, 0), QTime(9, 0));
    const qint64 second = addPeriod(1, QTime(9, 0), QTime(10, 0));
    setCell(first, 1, "Tom's club", "Ann", "255", "65535", -1);
    setCell(first, 2, "Art");
    frmtble window;
    auto *VSFlexGrid1 = control<timetable::TimetableGrid>(&window, "VSFlexGrid1");
    QVERIFY(VSFlexGrid1);
    QVERIFY(!control<QAction>(&window, "mnupst")->isEnabled());
    focusCell(window, 2, kSunday);
    // Called although the menu item is disabled, as the toolbar's tool leads to the same action.
    // The action has to stand up to an empty clipboard by itself and write nothing.
    window.SSActiveToolBars1_ToolClick("Paste");  // nothing before a copy
    QCOMPARE(cellColumn(second, "DAY1").toString(), QString());

    focusCell(window, 1, kSunday);
    window.SSActiveToolBars1_ToolClick("Copy");
    QVERIFY(control<QAction>(&window, "mnupst")->isEnabled());
    focusCell(window, 2, kTuesday);
    window.SSActiveToolBars1_ToolClick("Paste");
    QCOMPARE(cellColumn(second, "DAY3").toString(), QStringLiteral("Tom's club"));
    QCOMPARE(cellColumn(second, "teach3").toString(), QStringLiteral("Ann"));
    QCOMPARE(cellColumn(second, "clr3").toString(), QStringLiteral("255"));
    QCOMPARE(cellColumn(second, "fclr3").toString(), QStringLiteral("65535"));
    QVERIFY(db::asBool(cellColumn(second, "ftp3")));
    QCOMPARE(VSFlexGrid1->TextMatrix(2, kTuesday), QStringLiteral("Tom's club"));
    QCOMPARE(VSFlexGrid1->shownLook(2, kTuesday).back, quint32(255));

    // A cell without colours of its own copies the colours it shows.
    focusCell(window, 1, kMonday);
    // The cut empties the cell and leaves its colour columns without a value, while the grid
    // paints it white as it does for a cell without text.
    window.mnuct_Click();
    QCOMPARE(cellColumn(first, "DAY2").toString(), QString());
    QCOMPARE(cellColumn(first, "clr2").toString(), QString());
    QCOMPARE(VSFlexGrid1->shownLook(1, kMonday).back, kWhite);
    focusCell(window, 2, kMonday);
    window.mnupst_Click();
    QCOMPARE(cellColumn(second, "DAY2").toString(), QStringLiteral("Art"));
    // Art had no stored colour and was shown in system colour 5, so that is what the clipboard
    // took and the paste stored. The column holds the number as a signed 32-bit value, which the
    // expected text has to follow.
    QCOMPARE(cellColumn(second, "clr2").toString(), QString::number(qint32(ui::systemColor(5))));
    // The cell edited after a paste opens with what was pasted.
    focusCell(window, 2, kTuesday);
    window.OpenCellEditor();
    QCOMPARE(control<QComboBox>(&window, "DBCsub")->currentText(), QStringLiteral("Tom's club"));
    QCOMPARE(control<QComboBox>(&window, "DBCteach")->currentText(), QStringLiteral("Ann"));
}

// A paste into a column that is not a day would overwrite one of the period's own columns. With
// the time column current, both cut and paste have to leave the row as it was.
void tst_frmtble::clipboardNeedsADayCell()
{
    testing::Sandbox sandbox;
    const qint64 first = addPeriod(1, QTime(8, 0), QTime(9, 0));
    setCell(first, 1, "Maths", "Ann", "255", "0", 0);
    frmtble window;
    focusCell(window, 1, kSunday);
    window.mnucp_Click();
    // The time column stands for no day: nothing is cut or written there.
    control<timetable::TimetableGrid>(&window, "VSFlexGrid1")->setCol(1);
    window.mnuct_Click();
    window.mnupst_Click();
    const auto row = db::firstRow(database()->sql(), "select * from OVS_TIMETABLE");
    // The copied cell, the start time and the last column before the days are compared, and the
    // six other days must still be null and not just empty, which shows that nothing was written
    // to them.
    QCOMPARE(row->value("DAY1").toString(), QStringLiteral("Maths"));
    QCOMPARE(row->value("STIME").toString(), QStringLiteral("1899-12-30 08:00:00"));
    QCOMPARE(row->value("CLTITLE").toString(), QString());
    for (int day = 2; day <= 7; ++day)
        QVERIFY(row->value(QString("DAY%1").arg(day)).isNull());
}

void tst_frmtble::dragMovesOrCopies_data()
{
    QTest::addColumn<bool>("copy");
    QTest::newRow("move") << false;
    QTest::newRow("copy with Ctrl") << true;
}

// Drags Sunday's cell of the first period to Tuesday of the second. All five columns have to
// arrive, and the source is emptied unless Ctrl was held. Both the records and the grid are
// compared, as the grid must not need a reload to show the result.
void tst_frmtble::dragMovesOrCopies()
{
    QFETCH(bool, copy);
    testing::Sandbox sandbox;
    const qint64 first = addPeriod(1, QTime(8, 0), QTime(9, 0));
    const qint64 second = addPeriod(1, QTime(9, 0), QTime(10, 0));
    setCell(first, 1, "Maths", "Tom", "255", "0", -1);
    frmtble window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    TimetableGrid *grid = control<timetable::TimetableGrid>(&window, "VSFlexGrid1");
    const QPoint from = grid->visualRect(grid->model()->index(1, kSunday)).center();
    const QPoint to = grid->visualRect(grid->model()->index(2, kTuesday)).center();
    const Qt::KeyboardModifiers keys = copy ? Qt::ControlModifier : Qt::NoModifier;
    // A press on one cell and a release on another make the drag; no move is sent between them.
    // The modifier is given with both events, so it counts whether it is read at the start or at
    // the end.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, keys, from);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, keys, to);
    QCOMPARE(cellColumn(second, "DAY3").toString(), QStringLiteral("Maths"));
    QCOMPARE(cellColumn(second, "teach3").toString(), QStringLiteral("Tom"));
    QCOMPARE(cellColumn(second, "clr3").toString(), QStringLiteral("255"));
    QVERIFY(db::asBool(cellColumn(second, "ftp3")));
    QCOMPARE(cellColumn(first, "DAY1").toString(), copy ? QStringLiteral("Maths") : QString());
    QCOMPARE(grid->TextMatrix(1, kSunday), copy ? QStringLiteral("Maths") : QString());
    QCOMPARE(grid->TextMatrix(2, kTuesday), QStringLiteral("Maths"));
    window.hide();
}

// The activity page: what is accepted as a name, what counts as a duplicate, how the list is
// painted, and deletion. The order of the steps matters, as the later ones use the entries made
// before.
void tst_frmtble::activities()
{
    testing::Sandbox sandbox;
    frmtble window;
    auto *Command9 = control<QPushButton>(&window, "Command9");
    auto *txtsub = control<QLineEdit>(&window, "txtsub");
    auto *Command7 = control<QPushButton>(&window, "Command7");
    auto *VSFlexGrid5 = control<ui::FlexGrid>(&window, "VSFlexGrid5");
    QVERIFY(Command9 && txtsub && Command7 && VSFlexGrid5);
    window.mnumst_Click(4);
    Command9->click();
    QCOMPARE(control<QLabel>(&window, "lblsbflg")->text(), QStringLiteral("New"));
    // The outer blanks are dropped on saving, so this is stored as "Maths".
    txtsub->setText("  Maths  ");
    Command7->click();
    Command9->click();
    txtsub->setText("maths");
    Command7->click();
    // One message after two saves shows that the first was accepted and "maths" was taken for the
    // same name in another letter case. A refused entry stays open and has to be cancelled before
    // the next one is begun.
    QCOMPARE(sandbox.prompts.messages(), QStringList{"Duplication is not allowed"});
    control<QPushButton>(&window, "Command15")->click();
    Command9->click();
    txtsub->setText("   ");
    Command7->click();
    QCOMPARE(sandbox.prompts.messages().last(), QStringLiteral("Invalid entry"));
    control<QPushButton>(&window, "Command15")->click();
    Command9->click();
    txtsub->setText("Children's choir");
    Command7->click();
    // Heading plus two activities, sorted by name: "Children's choir" was added last and stands
    // first.
    QCOMPARE(VSFlexGrid5->Rows(), 3);
    QCOMPARE(VSFlexGrid5->TextMatrix(1, 1), QStringLiteral("Children's choir"));
    QCOMPARE(VSFlexGrid5->TextMatrix(2, 1), QStringLiteral("Maths"));

    // A rename that changes only the letter case is no duplicate of itself; renaming it
    // to another activity's name is.
    VSFlexGrid5->setRow(2);
    control<QPushButton>(&window, "cmdedt")->click();
    QCOMPARE(txtsub->text(), QStringLiteral("Maths"));
    txtsub->setText("children's CHOIR");
    Command7->click();
    // Refused without closing the entry, so the next name can be tried right away.
    QCOMPARE(sandbox.prompts.messages().last(), QStringLiteral("Duplication is not allowed"));
    txtsub->setText("MATHS");
    // The messages are counted before the save, since the refusals so far are still in the list
    // and the next save must not add one.
    const int refusals = sandbox.prompts.messages().size();
    Command7->click();
    QCOMPARE(sandbox.prompts.messages().size(), refusals);
    QCOMPARE(control<QLabel>(&window, "lblsbflg")->text(), QString());
    // The comparison in the statement ignores the letter case and finds the row, while the value
    // that comes back shows the case in which it is stored.
    QCOMPARE(db::firstRow(database()->sql(), "select Item from OVS_SUBJ where Item='maths'")->value(0).toString(),
             QStringLiteral("MATHS"));
    // Put back as it was, so that the steps below can find it by that name.
    run("update OVS_SUBJ set Item='Maths' where Item='MATHS'");

    // Delete asks; the details view paints the stored colours.
    run("update OVS_SUBJ set Clr=255, frclr=65535, fndtp=-1 where Item='Maths'");
    // The look was written past the window, so the page is opened again to read it. The details
    // view paints the stored back colour, and the simple view white.
    window.mnumst_Click(4);
    window.ShowDetailsView();
    QCOMPARE(VSFlexGrid5->CellBackColor(2, 1), quint32(255));
    QVERIFY(VSFlexGrid5->CellFontBold(2, 1));
    window.ShowSimpleView();
    QCOMPARE(VSFlexGrid5->CellBackColor(2, 1), kWhite);
    // Row 1 is "Children's choir". One activity is left after it is deleted.
    VSFlexGrid5->setRow(1);
    sandbox.prompts.answers.enqueue(platform::Prompts::Answer::Yes);
    control<QPushButton>(&window, "Command2")->click();
    QCOMPARE(sandbox.prompts.messages().last(), QStringLiteral("Are you sure you want to delete this entry ?"));
    QCOMPARE(db::firstRow(database()->sql(), "select count(*) from OVS_SUBJ")->value(0).toInt(), 1);
}

// Cells hold the activity's name as text, so a rename has to go through them all: the days of both
// persons, in whatever letter case, but only where the whole name matches. Person and colours of
// the cells stay.
void tst_frmtble::renamingAnActivityRenamesItsCells()
{
    testing::Sandbox sandbox;
    run("insert into OVS_SUBJ (Item, Itmtyp, Delst) values ('Maths', 'Sbjt', 'N')");
    const qint64 first = addPeriod(1, QTime(8, 0), QTime(9, 0));
    // Term 5 is one of the second person's. Its cell is renamed although the first person is
    // shown.
    const qint64 spouses = addPeriod(5, QTime(8, 0), QTime(9, 0));
    setCell(first, 1, "Maths", "Tom", "255", "0", -1);
    setCell(first, 2, "maths");
    setCell(first, 3, "Maths club");
    setCell(spouses, 7, "Maths");
    frmtble window;
    window.mnumst_Click(4);
    control<ui::FlexGrid>(&window, "VSFlexGrid5")->setRow(1);
    control<QPushButton>(&window, "cmdedt")->click();
    control<QLineEdit>(&window, "txtsub")->setText("Algebra");
    control<QPushButton>(&window, "Command7")->click();
    QCOMPARE(cellColumn(first, "DAY1").toString(), QStringLiteral("Algebra"));
    QCOMPARE(cellColumn(first, "DAY2").toString(), QStringLiteral("Algebra"));
    // "Maths club" only begins with the old name and must be left alone.
    QCOMPARE(cellColumn(first, "DAY3").toString(), QStringLiteral("Maths club"));
    QCOMPARE(cellColumn(spouses, "DAY7").toString(), QStringLiteral("Algebra"));
    QCOMPARE(cellColumn(first, "teach1").toString(), QStringLiteral("Tom"));
    QCOMPARE(cellColumn(first, "clr1").toString(), QStringLiteral("255"));
    QCOMPARE(control<timetable::TimetableGrid>(&window, "VSFlexGrid1")->TextMatrix(1, kSunday),
             QStringLiteral("Algebra"));
    // Deleting it leaves the cells.
    sandbox.prompts.answers.enqueue(platform::Prompts::Answer::Yes);
    control<QPushButton>(&window, "Command2")->click();
    // A cell keeps its text when the activity is taken off the list: deleting is not passed on to
    // the cells as renaming is.
    QCOMPARE(cellColumn(first, "DAY1").toString(), QStringLiteral("Algebra"));
}

// Renaming the shown timetable in the frame that a double click on its tab opens. The frame locks
// the tabs and the person box, since the name must go to the timetable for which it was opened.
void tst_frmtble::renameTermFrame()
{
    testing::Sandbox sandbox;
    frmtble window;
    auto *SSTab1 = control<timetable::TermTabs>(&window, "SSTab1");
    auto *Frame12 = control<QFrame>(&window, "Frame12");
    auto *Txttblnm = control<QLineEdit>(&window, "Txttblnm");
    QVERIFY(SSTab1 && Frame12 && Txttblnm);
    emit SSTab1->tabDoubleClicked(0);
    QVERIFY(!Frame12->isHidden());
    QCOMPARE(control<QLineEdit>(&window, "txtoldnm")->text(), QStringLiteral("Time Table 1"));
    QVERIFY(!SSTab1->isEnabled());
    QVERIFY(!personBox(window)->isEnabled());
    QCOMPARE(Txttblnm->maxLength(), 15);
    // The person cannot change under an open rename.
    window.ChoosePerson(2);
    // ChoosePerson is called directly, past the disabled box, and still must not switch.
    QCOMPARE(shownPerson(window), 1);
    // The old name again is not accepted as a rename. The frame stays open, and the empty list of
    // questions checked below shows that nothing was asked about it.
    Txttblnm->setText("Time Table 1");
    control<QPushButton>(&window, "SSCommand2")->click();
    QVERIFY(!Frame12->isHidden());
    // An apostrophe is a name's own: stored as typed, the outer blanks dropped.
    Txttblnm->clear();
    // Sixteen characters are typed and the box holds 15, so the last blank does not get in. The
    // remaining outer blanks are dropped on saving, which leaves "Tom's Spring".
    QTest::keyClicks(Txttblnm, "  Tom's Spring  ");
    control<QPushButton>(&window, "SSCommand2")->click();
    QVERIFY(sandbox.prompts.asked.isEmpty());
    QVERIFY(Frame12->isHidden());
    QCOMPARE(SSTab1->tabText(0), QStringLiteral("Tom's Spring"));
    QCOMPARE(db::firstRow(database()->sql(), "select PTITLE from OVS_TBLTERM where ID=1")->value(0).toString(),
             QStringLiteral("Tom's Spring"));
    QVERIFY(SSTab1->isEnabled());
    QVERIFY(sandbox.sound.played.last().endsWith("save.wav", Qt::CaseInsensitive));
}

// Two timetables of one person can carry the same title, and the name page renames by title:
// choosing "Same" changes both of them. Terms 1 and 2 belong to the first person and term 4 to the
// second, whose title has to stay.
void tst_frmtble::renameOnTheNamePage()
{
    testing::Sandbox sandbox;
    run("update OVS_TBLTERM set PTITLE='Same' where ID in (1, 2, 4)");
    frmtble window;
    auto *List1 = control<QListWidget>(&window, "List1");
    auto *Text1 = control<QLineEdit>(&window, "Text1");
    QVERIFY(List1 && Text1);
    window.mnumst_Click(3);
    QCOMPARE(List1->count(), 3);
    // Setting the row does not send the click signal the page listens to, so it is emitted here.
    // The row is chosen by number because the title occurs twice.
    List1->setCurrentRow(0);
    emit List1->itemClicked(List1->currentItem());
    QCOMPARE(Text1->text(), QStringLiteral("Same"));
    control<QPushButton>(&window, "cmdNameEdit")->click();
    // The title box can be written to only between Edit and Save, and is read-only again
    // afterwards.
    QVERIFY(!Text1->isReadOnly());
    Text1->setText("A title");
    control<QPushButton>(&window, "cmdNameSave")->click();
    const auto held = database();
    QSqlQuery q(held->sql());
    QVERIFY(q.exec("select ID, PTITLE from OVS_TBLTERM order by ID"));
    QStringList titles;
    while (q.next())
        titles << q.value(1).toString();
    // Both of the person's timetables of that title; not the other person's.
    QCOMPARE(titles, (QStringList{"A title", "A title", "Time Table 3", "Same", "Time Table 2", "Time Table 3"}));
    QVERIFY(Text1->isReadOnly());
    QCOMPARE(Text1->text(), QStringLiteral("A title"));
    QCOMPARE(control<timetable::TermTabs>(&window, "SSTab1")->tabText(0), QStringLiteral("A title"));
}

// Each person has a default timetable of their own. Taking terms 5 and 6 away leaves the second
// person with a single one, so that the tools for the second and third timetable have nothing to
// refer to.
void tst_frmtble::setAsDefault()
{
    testing::Sandbox sandbox;
    run("delete from OVS_TBLTERM where ID in (5, 6)");
    frmtble window;
    window.SSActiveToolBars1_ToolClick("TimeTable2");
    // Reads the default flags of the four remaining terms in id order: the first three are the
    // first person's, the fourth the second person's.
    const auto defaults = [] {
        const auto held = database();
        QSqlQuery q(held->sql());
        q.exec("select dftm from OVS_TBLTERM order by ID");
        QList<int> out;
        while (q.next())
            out << q.value(0).toInt();
        return out;
    };
    // The second term took the default over from the first. The fourth keeps its own, as the
    // change is bound to one person.
    QCOMPARE(defaults(), (QList<int>{0, 1, 0, 1}));
    QVERIFY(!control<QAction>(&window, QStringLiteral("mnudef_%1").arg(0))->isChecked());
    QVERIFY(control<QAction>(&window, QStringLiteral("mnudef_%1").arg(1))->isChecked());
    QCOMPARE(control<timetable::TermTabs>(&window, "SSTab1")->currentIndex(), 0);  // the shown tab stays
    // The second person has one timetable: its second and third slots name none of
    // theirs, and change nobody's default.
    window.ChoosePerson(2);
    window.SSActiveToolBars1_ToolClick("TimeTable3");
    window.SSActiveToolBars1_ToolClick("TimeTable2");
    QCOMPARE(defaults(), (QList<int>{0, 1, 0, 1}));
    // Next time the person's default opens first.
    window.ChoosePerson(1);
    QCOMPARE(control<timetable::TermTabs>(&window, "SSTab1")->currentIndex(), 1);
}

// F4 switches between the two views, and leaving goes in two steps when the setup is open.
void tst_frmtble::viewsAndKeys()
{
    testing::Sandbox sandbox;
    frmtble window;
    auto *VSFlexGrid1 = control<timetable::TimetableGrid>(&window, "VSFlexGrid1");
    QVERIFY(VSFlexGrid1);
    QVERIFY(simpleViewShown(window));
    QVERIFY(!control<ui::ToolBars>(&window, "SSActiveToolBars1")->toolEnabled("ID_Details"));
    QTest::keyClick(VSFlexGrid1, Qt::Key_F4);
    QVERIFY(!simpleViewShown(window));
    QVERIFY(!control<QFrame>(&window, "Frame1")->isHidden());  // the colour frame of the details
    QVERIFY(!control<ui::ToolBars>(&window, "SSActiveToolBars1")->toolEnabled("ID_Simple"));
    QTest::keyClick(VSFlexGrid1, Qt::Key_F4);
    QVERIFY(simpleViewShown(window));
    // Exit with the setup panel open closes the panel; then the window, which ends the
    // program.
    window.mnumst_Click(3);
    window.SSActiveToolBars1_ToolClick("Close");
    QVERIFY(control<QFrame>(&window, "Picture1")->isHidden());
    // The first exit closed the panel only. The program's end is recorded by the sandbox, so it
    // can be checked without ending the test; Esc on the grid then gives one exit with code 0.
    QVERIFY(sandbox.process.exits.isEmpty());
    QTest::keyClick(VSFlexGrid1, Qt::Key_Escape);
    QCOMPARE(sandbox.process.exits, QList<int>{0});
}

// The person box switches the timetable, except while a cell is being edited.
void tst_frmtble::personBoxAndHelp()
{
    testing::Sandbox sandbox;
    household("Ann", "Bob");
    frmtble window;
    auto *SSActiveToolBars1 = control<ui::ToolBars>(&window, "SSActiveToolBars1");
    auto *Combo1 = control<QComboBox>(SSActiveToolBars1, "Combo1");
    QVERIFY(Combo1);
    QVERIFY(SSActiveToolBars1);
    // A term without periods loads no frame.
    QVERIFY(!diary::MDIForm1::exists());
    Combo1->setCurrentIndex(1);
    // The box sends this signal for a choice made by the user and not when code sets the index, so
    // both are done here.
    emit Combo1->activated(1);
    QCOMPARE(shownPerson(window), 2);
    QCOMPARE(control<timetable::TermTabs>(&window, "SSTab1")->tabText(0), QStringLiteral("Time Table 1"));
    // Not while a cell is edited.
    addPeriod(4, QTime(8, 0), QTime(9, 0));
    // The period was added behind the window's back, so the term has to be read again before there
    // is a cell to edit.
    window.LoadTermPeriods();
    QCOMPARE(control<timetable::TimetableGrid>(&window, "VSFlexGrid1")->periodCount(), 1);  // the first tab is term 4
    window.OpenCellEditor();
    QVERIFY(!Combo1->isEnabled());
    // The box is disabled at this point, and still the signal is sent: the handler has to refuse
    // by itself, or the person would change under the open editor.
    Combo1->setCurrentIndex(0);
    emit Combo1->activated(0);
    QCOMPARE(shownPerson(window), 2);
    control<QToolButton>(&window, "CmdHelp")->click();
    QVERIFY(control<QToolButton>(&window, "CmdHelp")->toolTip().startsWith("Weekly Time Table:"));
}

// The page says whose timetable it is, and every text of the grid is whole on it: a
// break's type is wider than the number column is on screen.
void tst_frmtble::printsLandscapeToPdf()
{
    testing::Sandbox sandbox;
    household("Ann", "Bob");
    const qint64 period = addPeriod(1, QTime(8, 0), QTime(9, 0));
    // The three rows cover a coloured and bold cell, a break whose type is a wide text, and a long
    // activity in the last column, where it could run over the margin.
    setCell(period, 1, "Maths", "", "255", "0", -1);
    addPeriod(1, QTime(9, 0), QTime(9, 30), "Lunch Break");
    setCell(addPeriod(1, QTime(9, 30), QTime(10, 15)), 7, "Children's choir practice");
    run("update OVS_TBLTERM set PTITLE='Spring' where ID=1");
    frmtble window;
    showWindow(window);
    const QString pdf = sandbox.file("timetable.pdf");
    QString docName;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    // Called in place of the print dialog. It notes what the window has set up, turns the output
    // into a PDF in the sandbox, and returns true to let the printing go ahead. The note is taken
    // here because the printer object belongs to the call.
    sandbox.prompts.printer = [&](QPrinter &printer) {
        docName = printer.docName();
        orientation = printer.pageLayout().orientation();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    clickTool(window, "Print");
    // The name of the print job is made of the title, the kind of page and the person, and the
    // same text has to open the page.
    QCOMPARE(docName, QStringLiteral("Spring Weekly Time Table for Ann"));
    QCOMPARE(orientation, QPageLayout::Landscape);

    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(pdf);
    QVERIFY(document && document->numPages() == 1);
    const std::unique_ptr<Poppler::Page> page = document->page(0);
    // Whitespace is folded before comparing, as line breaks in the extracted text depend on the
    // layout and would make the searches fail.
    const QString text = page->text(QRectF()).simplified();
    QVERIFY2(text.startsWith("Spring Weekly Time Table for Ann"), qPrintable(text));
    for (const char *word : {"Lunch", "Break", "Maths", "Saturday", "09:00 AM to"})
        QVERIFY2(text.contains(QString::fromUtf8(word)), word);
    // Within the margins of 500 twips (25 points), and no text over another.
    const double margin = 25.0;
    const std::vector<std::unique_ptr<Poppler::TextBox>> boxes = page->textList();
    QVERIFY(!boxes.empty());
    for (size_t i = 0; i < boxes.size(); ++i) {
        // Positions come in points. Half a point of tolerance on either side takes up rounding in
        // the file.
        const QRectF box = boxes[i]->boundingBox();
        QVERIFY2(box.left() >= margin - 0.5 && box.right() <= page->pageSizeF().width() - margin + 0.5,
                 qPrintable(boxes[i]->text()));
        // The inner loop starts after the current box, so each pair is compared once. One box is
        // shrunk by half a point all round, so that neighbours that merely touch do not count as
        // overlapping.
        for (size_t j = i + 1; j < boxes.size(); ++j)
            QVERIFY2(!box.adjusted(0.5, 0.5, -0.5, -0.5).intersects(boxes[j]->boundingBox()),
                     qPrintable(boxes[i]->text() + " / " + boxes[j]->text()));
    }
}

// Sunday's Maths with Mr Brown gets a new back colour; before the prompt is answered
// the user moves to Monday's Art with Ms Green. The prompt still applies to Sunday's
// cell, and Monday keeps what it held.
void tst_frmtble::colourPromptAppliesToItsOwnCell_data()
{
    // Tuesday holds the same activity in the same old colour of 100, so both wider options reach
    // it, and only the first one leaves it alone.
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("spreads");  // to Tuesday's Maths of the same old colour
    QTest::newRow("current cell only") << "Option1" << false;
    QTest::newRow("similar cells") << "Option2" << true;
    QTest::newRow("all cells") << "Option3" << true;
}

// The prompt stays open while the grid is usable again, so the current cell can move on before it
// is answered. The change has to be bound to the cell that was edited and not to the one that is
// current when the answer comes.
void tst_frmtble::colourPromptAppliesToItsOwnCell()
{
    QFETCH(QString, option);
    QFETCH(bool, spreads);
    testing::Sandbox sandbox;
    run("insert into OVS_SUBJ (Item, Itmtyp, Delst) values ('Maths', 'Sbjt', 'N')");
    const qint64 period = addPeriod(1, QTime(8, 0), QTime(9, 0));
    setCell(period, 1, "Maths", "Mr Brown", "100", "0", 0);
    setCell(period, 2, "Art", "Ms Green", "200", "0", 0);
    setCell(period, 3, "Maths", "Mr Brown", "100", "0", 0);
    {
        frmtble window;
        showWindow(window);
        clickTool(window, "ID_Simple");  // the details presentation
        QVERIFY(!simpleViewShown(window));
        doubleClickCell(window, 1, kSunday);
        QVERIFY(!control<QFrame>(&window, "Frame5")->isHidden());
        // Made before the click that opens the picker, and alive until the end of the block.
        ColourPicker picker(7);
        click(control<QPushButton>(&window, "Command10"));
        QCOMPARE(picker.shown, 1);
        click(control<QPushButton>(&window, "cmdsubsv"));
        QVERIFY(!control<QFrame>(&window, "Frame7")->isHidden());
        clickCell(window, 1, kMonday);
        // The move is confirmed before the prompt is answered, as without it the test would show
        // nothing.
        QCOMPARE(control<timetable::TimetableGrid>(&window, "VSFlexGrid1")->Col(), kMonday);
        auto *choice = window.findChild<QRadioButton *>(option);
        QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(6, choice->height() / 2));  // on its mark
        QVERIFY(choice->isChecked());
        click(control<QPushButton>(&window, "Command6"));
        QVERIFY(control<QFrame>(&window, "Frame7")->isHidden());
        QCOMPARE(control<timetable::TimetableGrid>(&window, "VSFlexGrid1")->Col(),
                 kMonday); // the user stays where they went
    }
    // Opened after the first window is gone, so its grid can only show what was stored.
    frmtble reopened;
    // The colour the picker gives for position 7, as the decimal text in which the column holds
    // it.
    const QString picked = QString::number(0x00FF8080);
    QCOMPARE(cellColumn(period, "DAY1").toString(), QStringLiteral("Maths"));
    QCOMPARE(cellColumn(period, "teach1").toString(), QStringLiteral("Mr Brown"));
    QCOMPARE(cellColumn(period, "clr1").toString(), picked);
    QCOMPARE(cellColumn(period, "DAY2").toString(), QStringLiteral("Art"));
    QCOMPARE(cellColumn(period, "teach2").toString(), QStringLiteral("Ms Green"));
    QCOMPARE(cellColumn(period, "clr2").toString(), QStringLiteral("200"));
    // Compared with the old 100 where the change must not spread, which would reveal an option
    // that reaches too far.
    QCOMPARE(cellColumn(period, "clr3").toString(), spreads ? picked : QStringLiteral("100"));
    QCOMPARE(control<timetable::TimetableGrid>(&reopened, "VSFlexGrid1")->TextMatrix(1, kMonday),
             QStringLiteral("Art"));
    QCOMPARE(control<timetable::TimetableGrid>(&reopened, "VSFlexGrid1")->shownLook(1, kSunday).back,
             quint32(0x00FF8080));
}

// A fill that would write nothing, or periods of no length, is refused with a message:
// the frame stays open, nothing is written and nothing sounds. A fill that writes
// periods closes the frame and sounds.
void tst_frmtble::autoFillThatWouldWriteNothingIsRefused_data()
{
    // Each refusal expects its message and no periods; the good fill has no message and two
    // periods, 08:00-08:45 and 08:45-09:30.
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("duration");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("periods");
    QTest::newRow("To before From") << "10:00 AM" << "00:30" << "09:00 AM" << "'To Time' should be later than 'From Time'." << 0;
    // An equal From and To leave no room for a period, so that counts as wrong just as a To before
    // the From does.
    QTest::newRow("To equal to From") << "10:00 AM" << "00:30" << "10:00 AM" << "'To Time' should be later than 'From Time'." << 0;
    QTest::newRow("a duration of no length") << "08:00 AM" << "12:00" << "09:00 AM" << "Invalid Duration" << 0;
    QTest::newRow("a good fill") << "08:00 AM" << "00:45" << "09:00 AM" << "" << 2;
}

void tst_frmtble::autoFillThatWouldWriteNothingIsRefused()
{
    QFETCH(QString, from);
    QFETCH(QString, duration);
    QFETCH(QString, to);
    QFETCH(QString, message);
    QFETCH(int, periods);
    testing::Sandbox sandbox;
    {
        frmtble window;
        showWindow(window);
        clickTool(window, "SetupTbl");
        click(control<QPushButton>(&window, "Cmdautofill"));
        QVERIFY(!control<QFrame>(&window, "Frame8")->isHidden());
        typeInto(autoFillFrom(window), from);
        typeInto(control<QComboBox>(&window, "txtdur"), duration);
        typeInto(control<QComboBox>(&window, "Combo2"), to);
        click(control<QPushButton>(&window, "cmdatfok"));
        QCOMPARE(sandbox.prompts.messages(), message.isEmpty() ? QStringList{} : QStringList{message});
        // Frame, sound and count go together: with periods written the frame is closed and one
        // sound has been played, and without them it is still open and silent.
        QCOMPARE(control<QFrame>(&window, "Frame8")->isHidden(), periods > 0);
        QCOMPARE(sandbox.sound.played.size(), periods > 0 ? 1 : 0);
    }
    frmtble reopened;
    QCOMPARE(periodCount(1), periods);
    QCOMPARE(control<timetable::TimetableGrid>(&reopened, "VSFlexGrid1")->periodCount(), periods);
}

// A person without timetables has nothing to hold periods: adding one or filling
// some asks for a timetable, and nothing is stored under no timetable.
void tst_frmtble::periodsNeedATimetable()
{
    // The second person's timetables are deleted before the window opens, so a click on the person
    // button leads to someone without one.
    testing::Sandbox sandbox;
    household("Ann", "Bob");
    run("delete from OVS_TBLTERM where KID=2");
    {
        frmtble window;
        showWindow(window);
        click(control<QPushButton>(&window, "Label11"));
        QCOMPARE(control<timetable::TermTabs>(&window, "SSTab1")->tabText(0), QStringLiteral("Undifined"));
        clickTool(window, "SetupTbl");
        click(control<QPushButton>(&window, "cmdtadd"));
        QCOMPARE(control<QLabel>(&window, "lbltmflg")->text(), QString());
        QVERIFY(control<QPushButton>(&window, "cmdtmsave")->isHidden());
        click(control<QPushButton>(&window, "Cmdautofill"));
        QVERIFY(control<QFrame>(&window, "Frame8")->isHidden());
        const QString ask = "Choose a timetable first: Bob has no timetable to hold periods.";
        // Both ways ask in the same words, and both before their entry opens: the Save button and
        // the auto fill's frame stay hidden.
        QCOMPARE(sandbox.prompts.messages(), (QStringList{ask, ask}));
    }
    frmtble reopened;
    // Term 0 is what a period would be stored under if the missing timetable were overlooked. The
    // count over the whole table then rules out the other terms.
    QCOMPARE(periodCount(0), 0);
    QCOMPARE(db::firstRow(database()->sql(), "select count(*) from OVS_TIMETABLE")->value(0).toInt(), 0);
}

// A change of letter case alone is neither a duplicate nor nothing to do: it has to be stored with
// the activity and be carried into the cells. It is worked through mouse and keys and compared in
// a window opened afterwards.
void tst_frmtble::caseOnlyRenameRenamesTheCells()
{
    testing::Sandbox sandbox;
    run("insert into OVS_SUBJ (Item, Itmtyp, Delst) values ('Maths', 'Sbjt', 'N')");
    const qint64 period = addPeriod(1, QTime(8, 0), QTime(9, 0));
    setCell(period, 1, "Maths", "Tom", "255", "0", -1);
    {
        frmtble window;
        auto *VSFlexGrid5 = control<ui::FlexGrid>(&window, "VSFlexGrid5");
        QVERIFY(VSFlexGrid5);
        showWindow(window);
        clickTool(window, "SetupTbl");
        control<QTabWidget>(&window, "SSActiveTabs1")->setCurrentIndex(1);  // the Activity page
        QTest::mouseClick(VSFlexGrid5->viewport(), Qt::LeftButton, {},
                          VSFlexGrid5->visualRect(VSFlexGrid5->model()->index(1, 1)).center());
        click(control<QPushButton>(&window, "cmdedt"));
        QTest::keyClick(control<QLineEdit>(&window, "txtsub"), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(control<QLineEdit>(&window, "txtsub"), "MATHS");
        click(control<QPushButton>(&window, "Command7"));
        QCOMPARE(sandbox.prompts.messages(), QStringList{});
        // The Save button is shown only while an entry is open, so its being hidden tells that the
        // save went through.
        QVERIFY(control<QPushButton>(&window, "Command7")->isHidden());
    }
    frmtble reopened;
    QCOMPARE(db::firstRow(database()->sql(), "select Item from OVS_SUBJ")->value(0).toString(), QStringLiteral("MATHS"));
    QCOMPARE(cellColumn(period, "DAY1").toString(), QStringLiteral("MATHS"));
    QCOMPARE(cellColumn(period, "teach1").toString(), QStringLiteral("Tom"));
    QCOMPARE(control<timetable::TimetableGrid>(&reopened, "VSFlexGrid1")->TextMatrix(1, kSunday),
             QStringLiteral("MATHS"));
}

// Each entry of the window, entered and typed into through its controls; the
// presentation switched with F4 between the steps; then Esc. The typing is asked about:
// Stay keeps it, Discard or Save closes the window and the records hold what was
// answered when it is opened again. With nothing typed Esc closes the window at once.
void tst_frmtble::escAsksAboutWhatIsTyped_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<platform::Prompts::Answer>("answer");
    using Answer = platform::Prompts::Answer;
    // Three rows for each entry. The first types nothing, so its answer is not used. The others
    // answer the first question with Stay and the second with the row's answer.
    for (const char *entry : {"cell", "rename", "period", "auto fill", "activity", "name page"}) {
        QTest::newRow(qPrintable(QString("%1, nothing typed").arg(entry))) << entry << false << Answer::OK;
        QTest::newRow(qPrintable(QString("%1, stay, discard").arg(entry))) << entry << true << Answer::No;
        QTest::newRow(qPrintable(QString("%1, stay, save").arg(entry))) << entry << true << Answer::Yes;
    }
}

void tst_frmtble::escAsksAboutWhatIsTyped()
{
    QFETCH(QString, entry);
    QFETCH(bool, typed);
    QFETCH(platform::Prompts::Answer, answer);
    testing::Sandbox sandbox;
    twoOfEach();
    const TimetableEntry e = timetableEntry(entry);
    // Makes sure the fixture is what the entry expects, as otherwise the comparison at the end
    // could pass or fail for the wrong reason.
    QCOMPARE(e.stored(), e.before);
    {
        frmtble window;
        showWindow(window);
        e.enter(window);
        QWidget *box = e.box(window);
        QVERIFY(box->isVisible());
        if (typed)
            e.type(window);
        // The text is taken after the typing and before the view changes, so that the later
        // comparisons also show that switching the view keeps it.
        const QString shown = shownText(box);
        // Keys are sent to the widget that has the focus, as they would be for a user typing. They
        // have to work from inside a box and not just from the grid.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        QVERIFY(!simpleViewShown(window));
        if (typed) {
            // Cancel is the Stay answer: one question has been asked, the program has not ended,
            // and the window and the typing are as before. Only then is the row's own answer
            // queued for the second Esc.
            sandbox.prompts.answers.enqueue(platform::Prompts::Answer::Cancel);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QCOMPARE(sandbox.prompts.asked.size(), 1);
            QCOMPARE(sandbox.prompts.asked[0].buttons, platform::Prompts::Buttons::SaveDiscardCancel);
            QVERIFY(sandbox.process.exits.isEmpty());
            QVERIFY(window.isVisible());
            QCOMPARE(shownText(box), shown);
            sandbox.prompts.answers.enqueue(answer);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // Two questions when something was typed and none otherwise. In either case the window
        // ends the program once, with code 0.
        QCOMPARE(sandbox.prompts.asked.size(), typed ? 2 : 0);
        QCOMPARE(sandbox.process.exits, QList<int>{0});
    }
    frmtble reopened;
    QCOMPARE(e.stored(), typed && answer == platform::Prompts::Answer::Yes ? e.saved : e.before);
}

// What opens the setup, switches its page or shows another title does not drop what is
// being typed: a cell's activity under Function > Setup, an activity under Function >
// Setup or the Period page, a title under a click on another title. Stay keeps the
// typing and the window as it was; Discard or Save lets the command act, after which
// the records hold what was answered, also when the window is opened again.
void tst_frmtble::commandsAskAboutWhatIsTyped_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("command");
    QTest::addColumn<platform::Prompts::Answer>("answer");
    using Answer = platform::Prompts::Answer;
    // Each pair names an entry and a command that would close or replace it. With three answers
    // for each of the five pairs, this makes 15 rows.
    const struct {
        const char *entry;
        const char *command;
    } ways[] = {{"cell", "Function > Setup"},
                {"activity", "Function > Setup"},
                {"activity", "Period page"},
                {"name page", "another title"},
                {"rename", "Function > Setup"}};
    for (const auto &w : ways)
        for (auto [answer, name] : {std::pair{Answer::Cancel, "stay"}, {Answer::No, "discard"}, {Answer::Yes, "save"}})
            QTest::newRow(qPrintable(QString("%1, %2, %3").arg(w.entry, w.command, name)))
                << w.entry << w.command << answer;
}

// Types into an entry and gives a command without saving. One question has to come, with the same
// three buttons as for Esc, and the command acts or does not act by the answer.
void tst_frmtble::commandsAskAboutWhatIsTyped()
{
    QFETCH(QString, entry);
    QFETCH(QString, command);
    QFETCH(platform::Prompts::Answer, answer);
    testing::Sandbox sandbox;
    twoOfEach();
    const TimetableEntry e = timetableEntry(entry);
    {
        frmtble window;
        showWindow(window);
        e.enter(window);
        e.type(window);
        QWidget *box = e.box(window);
        const QString shown = shownText(box);
        sandbox.prompts.answers.enqueue(answer);
        if (command == "Function > Setup")
            chooseFunction(window, "Setup");
        else if (command == "Period page")
            clickSetupTab(window, 0);
        else
            clickListItem(control<QListWidget>(&window, "List1"), "Time Table 3");
        QCOMPARE(sandbox.prompts.asked.size(), 1);
        QCOMPARE(sandbox.prompts.asked[0].buttons, platform::Prompts::Buttons::SaveDiscardCancel);
        if (answer == platform::Prompts::Answer::Cancel) {
            QVERIFY(box->isVisible());
            QCOMPARE(shownText(box), shown);
            QCOMPARE(e.stored(), e.before);
        } else {
            // The command acted: the setup is open at rest, its page or title shown.
            if (command == "Period page")
                QCOMPARE(control<QTabWidget>(&window, "SSActiveTabs1")->currentIndex(), 0);
            else if (command == "another title")
                QCOMPARE(control<QLineEdit>(&window, "Text1")->text(), QStringLiteral("Time Table 3"));
            else
                QVERIFY(control<QFrame>(&window, "Picture1")->isVisible());
            // At rest means that no entry is open: the cell editor and the rename frame are
            // hidden, the activity page has no mode, and the title box is read-only with its Edit
            // button ready. This holds for Save and for Discard.
            QVERIFY(control<QFrame>(&window, "Frame5")->isHidden());
            QVERIFY(control<QFrame>(&window, "Frame12")->isHidden());
            QVERIFY(control<QLabel>(&window, "lblsbflg")->text().isEmpty());
            QVERIFY(control<QLineEdit>(&window, "Text1")->isReadOnly());
            QVERIFY(control<QPushButton>(&window, "cmdNameEdit")->isEnabled());
        }
        QCOMPARE(e.stored(), answer == platform::Prompts::Answer::Yes ? e.saved : e.before);
    }
    frmtble reopened;
    // Compared again with a second window open, as opening the timetable must not change the
    // records.
    QCOMPARE(e.stored(), answer == platform::Prompts::Answer::Yes ? e.saved : e.before);
}

// Every entry of the window and its modes: no way out drops what is typed, Cancel keeps
// nothing of it, and its list boxes keep what is typed.
void tst_frmtble::entrySweep_data()
{
    // The six entries, each swept in full. How an entry is reached for a new and for an existing
    // record is laid out in the test itself.
    QTest::addColumn<QString>("entry");
    for (const char *entry : {"cell", "rename", "period", "auto fill", "activity", "name page"})
        QTest::newRow(entry) << entry;
}

void tst_frmtble::entrySweep()
{
    QFETCH(QString, entry);
    // Opens the setup at a page. The steps below hold a copy of it, since they are run later and
    // once for each window the sweep opens.
    const auto inSetup = [](QWidget *w, int page) {
        chooseFunction(windowOf(w), "Setup");
        chooseSetupPage(windowOf(w), page);
    };
    testing::EntrySweep sweep;
    if (entry == "cell") {
        sweep = timetableSweep(entry, "DBCsub", [](QWidget *w) {
            // Monday of the second period is empty and serves for adding; Sunday of the first
            // holds Maths and serves for editing.
            clickCell(windowOf(w), 2, kMonday);
            click(control<ui::ToolBars>(w, "SSActiveToolBars1")->bandButton("Add"));
        }, [](QWidget *w) { doubleClickCell(windowOf(w), 1, kSunday); });
    } else if (entry == "rename") {
        // A timetable is only renamed here and not added, so the first way in is left empty.
        sweep = timetableSweep(entry, "Txttblnm", {}, [](QWidget *w) { chooseFunction(windowOf(w), "Change Name"); });
    } else if (entry == "period") {
        sweep = timetableSweep(entry, "txtftime", [inSetup](QWidget *w) {
            inSetup(w, 0);
            click(control<QPushButton>(w, "cmdtadd"));
        }, [inSetup](QWidget *w) {
            inSetup(w, 0);
            // Row 2 is the second period. It is made current by a click on its start before Edit,
            // which works on the current period.
            clickListRow(control<ui::FlexGrid>(w, "VSFlexGrid3"), 2, 3);
            click(control<QPushButton>(w, "cmdtedit"));
        });
    } else if (entry == "auto fill") {
        // The auto fill makes new periods and edits none, so it has only the first way in.
        sweep = timetableSweep(entry, "Combo1", [inSetup](QWidget *w) {
            inSetup(w, 0);
            click(control<QPushButton>(w, "Cmdautofill"));
        }, {});
    } else if (entry == "activity") {
        sweep = timetableSweep(entry, "txtsub", [inSetup](QWidget *w) {
            inSetup(w, 1);
            click(control<QPushButton>(w, "Command9"));
        }, [inSetup](QWidget *w) {
            inSetup(w, 1);
            clickListRow(control<ui::FlexGrid>(w, "VSFlexGrid5"), 2, 1);
            click(control<QPushButton>(w, "cmdedt"));
        });
    } else {
        sweep = timetableSweep(entry, "Text1", {}, [inSetup](QWidget *w) {
            inSetup(w, 2);
            clickListItem(control<QListWidget>(w, "List1"), "Time Table 2");
            click(control<QPushButton>(w, "cmdNameEdit"));
        });
    }
    // Runs the three checks one after another on the same description, so whatever a way in
    // changes has to come from the window the sweep opened for it.
    testing::sweepWaysOut(sweep);
    testing::sweepCancel(sweep);
    testing::sweepCombos(sweep);
}

// Every other way out asks first while a cell is being edited: Stay keeps the editor,
// Discard closes the window and the cell keeps what is stored.
void tst_frmtble::closingWithPendingWorkAsks_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Exit button") << "SSCommand5";
    QTest::newRow("toolbar Exit") << "Close";
    QTest::newRow("close box") << "window";
}

void tst_frmtble::closingWithPendingWorkAsks()
{
    // Tries one way out twice with an edited cell, first staying and then discarding. The window
    // stays the same object throughout, as the first attempt must leave it usable.
    QFETCH(QString, way);
    testing::Sandbox sandbox;
    const qint64 period = addPeriod(1, QTime(8, 0), QTime(9, 0));
    setCell(period, 1, "Maths");
    frmtble window;
    showWindow(window);
    doubleClickCell(window, 1, kSunday);
    typeInto(control<QComboBox>(&window, "DBCsub"), "Art");
    // The close box is played by closing the window itself, which is a different path from the two
    // buttons and has to ask as well.
    const auto leave = [&] {
        if (way == "SSCommand5")
            control<QPushButton>(&window, "SSCommand5")->click();
        else if (way == "Close")
            control<ui::ToolBars>(&window, "SSActiveToolBars1")->clickTool("Close");
        else
            window.close();
    };
    sandbox.prompts.answers.enqueue(platform::Prompts::Answer::Cancel);
    leave();
    QCOMPARE(sandbox.prompts.messages(), QStringList{"The cell has not been saved.\n\nSave it?"});
    QVERIFY(sandbox.process.exits.isEmpty());
    QVERIFY(!control<QFrame>(&window, "Frame5")->isHidden());
    QCOMPARE(control<QComboBox>(&window, "DBCsub")->currentText(), QStringLiteral("Art"));
    sandbox.prompts.answers.enqueue(platform::Prompts::Answer::No);
    leave();
    QCOMPARE(sandbox.prompts.messages().size(), 2);
    // One exit after the discard, and the stored Maths is unchanged, so the typed Art was neither
    // saved nor kept.
    QCOMPARE(sandbox.process.exits, QList<int>{0});
    QCOMPARE(cellColumn(period, "DAY1").toString(), QStringLiteral("Maths"));
}

// "Cell Back Color" and "Cell Font Color" on the grid's cell menu: offered on a cell
// that holds an activity, they give it the picked colour and keep the rest of its look.
void tst_frmtble::cellColoursFromTheCellMenu_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("choice");  // the colour's position; 0: the picker closed
    QTest::addColumn<QString>("back");
    QTest::addColumn<QString>("fore");
    // Position 7 of the picker, as the text in which it is stored. The rows expect it in one of
    // the two colour columns while the other keeps its value; a closed picker changes neither.
    const QString picked = QString::number(0x00FF8080);
    QTest::newRow("back colour") << "Cell Back Color" << 7 << picked << "65535";
    QTest::newRow("font colour") << "Cell Font Color" << 7 << "255" << picked;
    QTest::newRow("picker closed") << "Cell Back Color" << 0 << "255" << "65535";
}

void tst_frmtble::cellColoursFromTheCellMenu()
{
    QFETCH(QString, item);
    QFETCH(int, choice);
    QFETCH(QString, back);
    QFETCH(QString, fore);
    testing::Sandbox sandbox;
    const qint64 period = addPeriod(1, QTime(8, 0), QTime(9, 0));
    setCell(period, 1, "Maths", "Tom", "255", "65535", -1);
    {
        frmtble window;
        showWindow(window);
        // An empty cell offers neither.
        QMenu *menu = cellMenu(window, 1, kMonday);
        // The items are there but disabled: a cell without an activity has no look to change. The
        // menu is closed before the next one is opened on the filled cell.
        QVERIFY(menu);
        for (const char *colour : {"Cell Back Color", "Cell Font Color"}) {
            QVERIFY(menuItem(menu, colour));
            QVERIFY(!menuItem(menu, colour)->isEnabled());
        }
        menu->close();
        menu = cellMenu(window, 1, kSunday);
        QVERIFY(menu);
        // Set up only now, after the check of the empty cell, and alive while the chosen item
        // opens the picker.
        ColourPicker picker(choice);
        chooseFromMenu(menu, item);
        QCOMPARE(picker.shown, 1);
    }
    frmtble reopened;
    QCOMPARE(cellColumn(period, "clr1").toString(), back);
    QCOMPARE(cellColumn(period, "fclr1").toString(), fore);
    QCOMPARE(cellColumn(period, "DAY1").toString(), QStringLiteral("Maths"));
    QCOMPARE(cellColumn(period, "teach1").toString(), QStringLiteral("Tom"));
    // Bold, activity and person are compared too, since storing a colour must not write the rest
    // of the cell anew.
    QVERIFY(db::asBool(cellColumn(period, "ftp1")));
    QCOMPARE(control<timetable::TimetableGrid>(&reopened, "VSFlexGrid1")->shownLook(1, kSunday).back, back.toUInt());
}

// "View all linked data" for a person the contacts do not hold opens a blank card, even
// right after a person with a photo, letters and a journal was shown: no page, no
// photo and no id of theirs, and no tool that would act on them.
void tst_frmtble::linkedDataOfNobodyOpensABlankCard()
{
    testing::Sandbox sandbox;
    const QString photo = sandbox.file("photos/ann.png");
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(photo));
    // Ann Lee is in the contacts with a photo, a letter, a journal entry and a linked picture, so
    // that each part of the viewer has something of hers to leave behind. The name used for
    // Monday's cell is in none of these tables.
    run("insert into CNT_MAIN (NAME, Company, photloc) values ('Ann Lee', 'Acme', ?)", {photo});
    const qint64 ann = db::firstRow(database()->sql(), "select max(id) from CNT_MAIN")->value(0).toLongLong();
    run("insert into cnt_letters (perid, Date, mailid, type1, merged) values (?, '2004-01-05', 'L1', 'Sent', "
        "'{\\rtf1 Dear Ann}')", {ann});
    run("insert into ov_journal (jdate, categ1, \"desc\", person1, source) values ('2007-01-02', 'Visit', "
        "'Tea with Ann', 'Ann Lee', 'Journal')");
    run("insert into ov_p_a_photodata (person, locationmain) values ('Ann Lee', ?)", {photo});
    const qint64 period = addPeriod(1, QTime(8, 0), QTime(9, 0));
    setCell(period, 1, "Maths", "Ann Lee");
    setCell(period, 2, "Art", "Somebody New");
    frmtble window;
    auto *lblwth = control<QPushButton>(&window, "lblwth");
    QVERIFY(lblwth);
    showWindow(window);

    // The viewer is the contacts component's window, found by its name and controls.
    const auto viewer = [] { return QApplication::activeModalWidget(); };
    const auto text = [](QWidget *w, const char *name) {
        QWidget *control = w->findChild<QWidget *>(QLatin1String(name));
        return control ? control->property("text").toString() : QStringLiteral("<none>");
    };
    // Starts with a text the viewer cannot produce. If the viewer never opens, the comparison
    // fails and does not pass on an empty value.
    QString shown = "not shown";
    // The viewer is modal and holds up the click that opens it, so the work on it is queued
    // beforehand and runs inside its event loop. It has to close the viewer, or the click below
    // would not return.
    QTimer::singleShot(0, [&] {
        QWidget *w = viewer();
        if (!w || w->objectName() != "frmCntViewer")
            return;
        shown = text(w, "lblname");
        w->findChild<QTabBar *>("ssTab1")->setCurrentIndex(2);  // her letters, read into the letter panel
        w->close();
    });
    clickCell(window, 1, kSunday);
    click(lblwth);
    QCOMPARE(shown, QStringLiteral("Ann Lee"));

    QStringList seen;
    // These two begin with the wrong answers as well, so that they are right only if the second
    // viewer was really looked at.
    bool photoShown = true;
    QStringList toolsEnabled{"not shown"};
    QTimer::singleShot(0, [&] {
        QWidget *w = viewer();
        if (!w || w->objectName() != "frmCntViewer")
            return;
        seen << text(w, "lblname") + text(w, "lblid") + text(w, "txtcompany");
        auto *photo = w->findChild<QLabel *>("Image1");
        photoShown = photo->isVisible() || !photo->pixmap().isNull();
        toolsEnabled.clear();
        // Only actions that carry a name are tools; the name is also what a failure would print.
        for (QAction *tool : w->findChild<QToolBar *>("SSActiveToolBars1")->actions())
            if (tool->isEnabled() && !tool->objectName().isEmpty())
                toolsEnabled << tool->objectName();
        if (w->findChild<QWidget *>("Email1")->isEnabled())
            toolsEnabled << "Email1";
        auto *tabs = w->findChild<QTabBar *>("ssTab1");
        auto *list = w->findChild<QAbstractItemView *>("fgshow");
        // Each tab is clicked and its content folded into one text: the list's cells without the
        // heading row, the letter, and the number of thumbnails. A tab with nothing on it
        // therefore gives exactly "0".
        for (int tab = 0; tab < tabs->count(); ++tab) {
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
            QStringList cells;
            for (int r = 1; r < list->model()->rowCount(); ++r)
                for (int c = 0; c < list->model()->columnCount(); ++c)
                    cells << list->model()->index(r, c).data().toString();
            seen << cells.join("") + w->findChild<QTextEdit *>("RT1")->toPlainText()
                        + QString::number(w->findChildren<QLabel *>(QRegularExpression("^ThumbData_")).size());
        }
        w->close();
    });
    clickCell(window, 1, kMonday);
    QCOMPARE(lblwth->text(), QStringLiteral("Somebody New"));
    click(lblwth);
    // One entry for the card and one for each of nine tabs.
    QCOMPARE(seen.size(), 10);
    QCOMPARE(seen[0], QString());  // the card: name, id and company
    for (int tab = 1; tab < seen.size(); ++tab)
        QCOMPARE(seen[tab], QStringLiteral("0"));  // no list, no letter, no thumbnail
    QVERIFY(!photoShown);
    QCOMPARE(toolsEnabled, QStringList{});
}

// A fresh program folder names nobody: the timetable shows User1 and User2 and offers
// to name the household beside them. Once named, every person list shows the names,
// and they are there when the timetable opens again, with the offer still beside them.
void tst_frmtble::householdNamedBesideTheUnnamedPersons()
{
    testing::Sandbox sandbox;
    // Takes the texts of a box in order, so that the comparison covers their number and order as
    // well.
    const auto items = [](QComboBox *box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    };
    {
        frmtble window;
        auto *cmdHousehold = control<QPushButton>(&window, "cmdHousehold");
        auto *Label11 = control<QPushButton>(&window, "Label11");
        QVERIFY(cmdHousehold && Label11);
        showWindow(window);
        QCOMPARE(items(personBox(window)), (QStringList{"User1", "User2"}));
        QVERIFY(cmdHousehold->isVisible());
        // Clicks the button and fills in the dialog with names and birth dates. The second date is
        // left out, and the name is accepted without it. The apostrophe has to come through as
        // typed.
        QVERIFY(testing::fillHousehold(cmdHousehold, {{"Asha O'Neil", QDate(1980, 5, 1)}, {"Ravi", {}}}));
        QVERIFY(cmdHousehold->isVisible());
        QCOMPARE(Label11->text(), QStringLiteral("Asha O'Neil"));
        // Both lists and the person button show the names at once, in the window that was already
        // open.
        QCOMPARE(items(personBox(window)), (QStringList{"Asha O'Neil", "Ravi"}));
        QCOMPARE(items(control<QComboBox>(&window, "lbltmhd")), (QStringList{"Asha O'Neil", "Ravi"}));
        // The other person, by the person button.
        click(Label11);
        QCOMPARE(shownPerson(window), 2);
        QCOMPARE(Label11->text(), QStringLiteral("Ravi"));
        QCOMPARE(personBox(window)->currentText(), QStringLiteral("Ravi"));
    }
    frmtble reopened;
    showWindow(reopened);
    QVERIFY(control<QPushButton>(&reopened, "cmdHousehold")->isVisible());
    QCOMPARE(items(personBox(reopened)), (QStringList{"Asha O'Neil", "Ravi"}));
    QCOMPARE(db::firstRow(database()->sql(), "select NAME, SPOUSE from CNT_USER")->value("SPOUSE").toString(),
             QStringLiteral("Ravi"));
}

// With only the user named, the second person is User2 until the spouse is named from
// beside the persons; the name then stands in every person list and is stored.
void tst_frmtble::spouseNamedOnceTheUserIs()
{
    testing::Sandbox sandbox;
    // Only the user's own columns are written, so the spouse is null here and not an empty text as
    // in the tests that pass one. It is listed as User2 all the same.
    QVERIFY(db::execute(database()->sql(), "insert into CNT_USER (NAME, M_BD) values ('Asha', '1980-05-01')"));
    const auto items = [](QComboBox *box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    };
    {
        frmtble window;
        showWindow(window);
        QCOMPARE(items(personBox(window)), (QStringList{"Asha", "User2"}));
        QVERIFY(control<QPushButton>(&window, "cmdHousehold")->isVisible());
        // The user is filled in again with the same values, as the form takes both persons. That
        // row has to stay as it was while the spouse is added to it.
        QVERIFY(testing::fillHousehold(control<QPushButton>(&window, "cmdHousehold"),
                                       {{"Asha", QDate(1980, 5, 1)}, {"Ravi", QDate(1978, 2, 3)}}));
        QCOMPARE(items(personBox(window)), (QStringList{"Asha", "Ravi"}));
        QCOMPARE(items(control<QComboBox>(&window, "lbltmhd")), (QStringList{"Asha", "Ravi"}));
        click(control<QPushButton>(&window, "Label11"));
        QCOMPARE(control<QPushButton>(&window, "Label11")->text(), QStringLiteral("Ravi"));
    }
    frmtble reopened;
    showWindow(reopened);
    QCOMPARE(items(personBox(reopened)), (QStringList{"Asha", "Ravi"}));
    const auto row = db::firstRow(database()->sql(), "select NAME, SPOUSE, SP_BD from CNT_USER");
    QVERIFY(row);
    QCOMPARE(row->value("NAME").toString(), QStringLiteral("Asha"));
    QCOMPARE(row->value("SPOUSE").toString(), QStringLiteral("Ravi"));
    // The date is read through readDate, so the test does not depend on the form in which it is
    // stored.
    QCOMPARE(text::readDate(row->value("SP_BD")), QDate(1978, 2, 3));
}

// The With button names the cell's person; a cell with nobody keeps the button's own
// caption, also after its person was taken out through the cell editor.
void tst_frmtble::withButtonKeepsItsCaptionWithoutAPerson()
{
    // Sunday is with somebody and Monday with nobody, so moving between them shows both texts of
    // the button.
    testing::Sandbox sandbox;
    household("Ann", "Bob");
    const qint64 period = addPeriod(1, QTime(8, 0), QTime(9, 0));
    setCell(period, 1, "Maths", "Mr O'Brien");
    setCell(period, 2, "Art");
    {
        frmtble window;
        auto *lblwth = control<QPushButton>(&window, "lblwth");
        QVERIFY(lblwth);
        showWindow(window);
        clickCell(window, 1, kSunday);
        QCOMPARE(lblwth->text(), QStringLiteral("Mr O'Brien"));
        clickCell(window, 1, kMonday);
        QCOMPARE(lblwth->text(), QStringLiteral("View all linked data"));
        // Mr O'Brien taken out of Sunday's cell.
        doubleClickCell(window, 1, kSunday);
        QVERIFY(!control<QFrame>(&window, "Frame5")->isHidden());
        // An empty text only clears the box. The activity stays, so the cell is saved as one with
        // Maths and no person.
        typeInto(control<QComboBox>(&window, "DBCteach"), "");
        click(control<QPushButton>(&window, "cmdsubsv"));
        QVERIFY(control<QFrame>(&window, "Frame5")->isHidden());
        // The current cell did not change here, so the button has to be refreshed by the save
        // itself.
        QCOMPARE(lblwth->text(), QStringLiteral("View all linked data"));
    }
    frmtble reopened;
    showWindow(reopened);
    QCOMPARE(cellColumn(period, "teach1").toString(), QString());
    QCOMPARE(cellColumn(period, "DAY1").toString(), QStringLiteral("Maths"));
    clickCell(reopened, 1, kSunday);
    QCOMPARE(control<QPushButton>(&reopened, "lblwth")->text(), QStringLiteral("View all linked data"));
}

// A time typed into the period list that is no time is said, naming what was typed and
// the time the period keeps.
void tst_frmtble::wrongTimeInThePeriodListIsSaid_data()
{
    // Column 3 is the start and 4 the end. Both rows expect the stored times to be unchanged, and
    // the message names the one that was not replaced.
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::newRow("start no time") << 3 << "Lunch"
                                   << "\"Lunch\" is not a time. The start stays 08:00 AM: type a time such as 08:00 AM "
                                      "or choose one from the list."
                                   << "1899-12-30 08:00:00" << "1899-12-30 09:00:00";
    QTest::newRow("end no time") << 4 << "half past"
                                 << "\"half past\" is not a time. The end stays 09:00 AM: type a time such as 08:00 AM "
                                    "or choose one from the list."
                                 << "1899-12-30 08:00:00" << "1899-12-30 09:00:00";
}

// Types a wrong time with the keyboard alone once the cell is current: F2 opens the editor and
// Return ends it. In the window opened afterwards the period has to have both its times.
void tst_frmtble::wrongTimeInThePeriodListIsSaid()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, start);
    QFETCH(QString, end);
    testing::Sandbox sandbox;
    household("Ann", "Bob");
    const qint64 period = addPeriod(1, QTime(8, 0), QTime(9, 0));
    {
        frmtble window;
        showWindow(window);
        clickTool(window, "SetupTbl");
        ui::FlexGrid *list = control<ui::FlexGrid>(&window, "VSFlexGrid3");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(1, column)).center());
        QCOMPARE(list->Row(), 1);
        QTest::keyClick(list, Qt::Key_F2);
        // The open editor sits on the cell as its index widget. The cast also makes sure that it
        // is a combo box, which typeInto needs.
        auto *editor = qobject_cast<QComboBox *>(list->indexWidget(list->currentIndex()));
        QVERIFY(editor && editor->isVisible());
        typeInto(editor, typed);
        QTest::keyClick(editor->lineEdit(), Qt::Key_Return);
        QTRY_COMPARE(sandbox.prompts.messages(), QStringList{message});
        // After the message the cell is still the current one, so the user can go on and correct
        // it.
        QCOMPARE(list->Row(), 1);
        QCOMPARE(list->Col(), column);
    }
    frmtble reopened;
    QCOMPARE(cellColumn(period, "STIME").toString(), start);
    QCOMPARE(cellColumn(period, "ETIME").toString(), end);
}

// Cancel drops what was typed: the time page's boxes show the period as stored, the
// name page's box the title chosen. A title is typed up to 15 characters on either
// way of renaming.
void tst_frmtble::cancelDropsWhatWasTyped()
{
    testing::Sandbox sandbox;
    household("Ann", "Bob");
    addPeriod(1, QTime(8, 0), QTime(9, 0));
    // This title has 20 characters and is longer than may be typed. It stands for stored titles
    // that the 15 character limit of the boxes must not cut when they are shown.
    run("update OVS_TBLTERM set PTITLE='A stored title of 20' where ID=2");
    {
        frmtble window;
        auto *List1 = control<QListWidget>(&window, "List1");
        auto *Text1 = control<QLineEdit>(&window, "Text1");
        QVERIFY(List1 && Text1);
        showWindow(window);
        clickTool(window, "SetupTbl");
        click(control<QPushButton>(&window, "cmdtedit"));
        typeInto(control<QComboBox>(&window, "txtftime"), "11:00 AM");
        typeInto(control<QComboBox>(&window, "txtstime"), "11:45 AM");
        click(control<QPushButton>(&window, "Command17"));
        // Back to the stored times and not to empty boxes, since the period is still the current
        // one.
        QCOMPARE(control<QComboBox>(&window, "txtftime")->currentText(), QStringLiteral("08:00 AM"));
        QCOMPARE(control<QComboBox>(&window, "txtstime")->currentText(), QStringLiteral("09:00 AM"));

        control<QTabWidget>(&window, "SSActiveTabs1")->setCurrentIndex(2);  // the List Name page
        const QList<QListWidgetItem *> stored =
            List1->findItems("A stored title of 20", Qt::MatchExactly);
        QCOMPARE(stored.size(), 1);
        QTest::mouseClick(List1->viewport(), Qt::LeftButton, {}, List1->visualItemRect(stored.first()).center());
        QCOMPARE(Text1->text(), QStringLiteral("A stored title of 20"));  // shown whole
        click(control<QPushButton>(&window, "cmdNameEdit"));
        QTest::keyClick(Text1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(Text1, "Typed and dropped");
        click(control<QPushButton>(&window, "cmdNameCancel"));
        // Cancelling brings the stored title back whole. Setting it must not be held to the limit
        // for typing, or the last five characters would be lost.
        QCOMPARE(Text1->text(), QStringLiteral("A stored title of 20"));
        QTest::mouseClick(List1->viewport(), Qt::LeftButton, {},
                          List1->visualItemRect(List1->findItems("Time Table 3", Qt::MatchExactly).first()).center());
        click(control<QPushButton>(&window, "cmdNameEdit"));
        QTest::keyClick(Text1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(Text1, "Autumn term of 2026");
        // The box takes 15 characters: "Autumn term of " with its final blank. Saving drops the
        // blank, and 14 are stored.
        QCOMPARE(Text1->text(), QStringLiteral("Autumn term of "));
        click(control<QPushButton>(&window, "cmdNameSave"));
        QCOMPARE(Text1->text(), QStringLiteral("Autumn term of"));
        // Closes the setup, as the rename frame is opened from the window at rest.
        click(control<QPushButton>(&window, "SSCommand3"));

        // The rename frame holds the same limit.
        clickTool(window, "Chng");
        QVERIFY(!control<QFrame>(&window, "Frame12")->isHidden());
        QTest::keyClicks(control<QLineEdit>(&window, "Txttblnm"), "Spring term of 2027");
        QCOMPARE(control<QLineEdit>(&window, "Txttblnm")->text(), QStringLiteral("Spring term of "));
        click(control<QPushButton>(&window, "SSCommand2"));
    }
    frmtble reopened;
    const auto held = database();
    QSqlQuery q(held->sql());
    QVERIFY(q.exec("select PTITLE from OVS_TBLTERM where KID=1 order by ID"));
    QStringList titles;
    while (q.next())
        titles << q.value(0).toString();
    // The second title was edited and cancelled and is still whole. The other two were typed
    // beyond the limit and are cut and trimmed.
    QCOMPARE(titles, (QStringList{"Spring term of", "A stored title of 20", "Autumn term of"}));
    QCOMPARE(cellColumn(db::firstRow(database()->sql(), "select ID from OVS_TIMETABLE")->value(0).toLongLong(), "STIME")
                 .toString(),
             QStringLiteral("1899-12-30 08:00:00"));
}

// The editor a cell of the period list has open, if any.
QComboBox *periodListEditor(frmtble &window)
{
    // Searched inside the list's viewport, where editors are placed. Hidden boxes are passed over,
    // so an editor that has been closed but not yet destroyed does not count as open.
    for (QComboBox *box : control<ui::FlexGrid>(&window, "VSFlexGrid3")->viewport()->findChildren<QComboBox *>())
        if (box->isVisible())
            return box;
    return nullptr;
}

// The middle of a cell of the period list, in the viewport's coordinates. It is worked out anew
// for each click, since the list may be filled again between two of them.
QPoint periodListCell(frmtble &window, int row, int col)
{
    auto *grid = control<ui::FlexGrid>(&window, "VSFlexGrid3");
    return grid->visualRect(grid->model()->index(row, col)).center();
}


// A period's type is picked with the mouse: a click on a cell of the current period
// opens its list. A double click is the time page's Edit and leaves no editor in the
// list it takes out of use; closing the setup then asks about that edit: kept, then
// dropped.
void tst_frmtble::periodTypePickedWithTheMouse()
{
    testing::Sandbox sandbox;
    household("Ann", "Bob");
    const qint64 first = addPeriod(1, QTime(8, 0), QTime(9, 0));
    const qint64 second = addPeriod(1, QTime(9, 0), QTime(9, 15));
    {
        frmtble window;
        auto *VSFlexGrid3 = control<ui::FlexGrid>(&window, "VSFlexGrid3");
        QVERIFY(VSFlexGrid3);
        showWindow(window);
        clickTool(window, "SetupTbl");
        QTest::mouseClick(VSFlexGrid3->viewport(), Qt::LeftButton, {}, periodListCell(window, 2, 5));
        // Longer than the double click interval, so that the next click is a second single click.
        // Without the wait the two would be one double click, which starts the time page's Edit
        // instead.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::mouseClick(VSFlexGrid3->viewport(), Qt::LeftButton, {}, periodListCell(window, 2, 5));
        QTRY_VERIFY(periodListEditor(window));
        testing::pickWithTheMouse(periodListEditor(window), "Break");
        // Taken when the user moves on.
        QTest::mouseClick(VSFlexGrid3->viewport(), Qt::LeftButton, {}, periodListCell(window, 1, 6));
        QTRY_VERIFY(!periodListEditor(window));
        QTRY_COMPARE(control<timetable::TimetableGrid>(&window, "VSFlexGrid1")->TextMatrix(2, 0),
                     QStringLiteral("Break"));

        // The same wait, this time to keep the double click below from joining with the click just
        // made.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::mouseClick(VSFlexGrid3->viewport(), Qt::LeftButton, {}, periodListCell(window, 1, 5));
        QTest::mouseDClick(VSFlexGrid3->viewport(), Qt::LeftButton, {}, periodListCell(window, 1, 5));
        QCOMPARE(control<QLabel>(&window, "lbltmflg")->text(), QStringLiteral("Edit"));
        // An editor set to open after a single click would come up about now. The wait gives it
        // the time to do so before the check that there is none.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QVERIFY(!periodListEditor(window));
        typeInto(control<QComboBox>(&window, "txtstime"), "09:30 AM");

        // The pending edit makes the closing of the setup ask. Staying keeps the panel and the
        // typed 09:30; discarding closes it, and the period's end is still 09:00 in the records.
        sandbox.prompts.answers.enqueue(platform::Prompts::Answer::Cancel);
        click(control<QPushButton>(&window, "SSCommand3"));
        QCOMPARE(sandbox.prompts.messages().size(), 1);
        QVERIFY(!control<QFrame>(&window, "Picture1")->isHidden());
        QCOMPARE(control<QComboBox>(&window, "txtstime")->currentText(), QStringLiteral("09:30 AM"));
        sandbox.prompts.answers.enqueue(platform::Prompts::Answer::No);
        click(control<QPushButton>(&window, "SSCommand3"));
        QVERIFY(control<QFrame>(&window, "Picture1")->isHidden());
        // Opened again, the setup is at rest: its buttons usable, nothing half-edited.
        clickTool(window, "SetupTbl");
        // The dropped edit must not leave its mode behind: a list or an Edit button still disabled
        // would make the setup useless when it is opened again.
        QVERIFY(control<QLabel>(&window, "lbltmflg")->text().isEmpty());
        QVERIFY(control<QPushButton>(&window, "cmdtedit")->isEnabled());
        QVERIFY(control<QPushButton>(&window, "cmdtmsave")->isHidden());
        QVERIFY(VSFlexGrid3->isEnabled());
    }
    frmtble reopened;
    QCOMPARE(cellColumn(second, "CLSTYPE").toString(), QStringLiteral("Break"));
    QCOMPARE(cellColumn(first, "CLSTYPE").toString(), QStringLiteral("Class"));
    QCOMPARE(cellColumn(first, "ETIME").toString(), QStringLiteral("1899-12-30 09:00:00"));
}

// An activity added in the setup is offered at once by the cell editor, and a name
// longer than a typed activity may be is kept whole in the cell; typing holds 20.
void tst_frmtble::newActivityOfferedAndKeptWhole()
{
    testing::Sandbox sandbox;
    household("Ann", "Bob");
    const qint64 period = addPeriod(1, QTime(8, 0), QTime(9, 0));
    // This name has 27 characters. It may be stored as an activity but is more than the cell's box
    // lets the user type.
    const QString name = QStringLiteral("O'Brien Piano Lessons Extra");
    {
        frmtble window;
        auto *DBCsub = control<QComboBox>(&window, "DBCsub");
        QVERIFY(DBCsub);
        showWindow(window);
        clickTool(window, "SetupTbl");
        control<QTabWidget>(&window, "SSActiveTabs1")->setCurrentIndex(1);  // the Activity page
        click(control<QPushButton>(&window, "Command9"));
        QTest::mouseClick(control<QLineEdit>(&window, "txtsub"), Qt::LeftButton);
        QTest::keyClicks(control<QLineEdit>(&window, "txtsub"), name);
        click(control<QPushButton>(&window, "Command7"));
        click(control<QPushButton>(&window, "SSCommand3"));

        clickCell(window, 1, kMonday);
        clickTool(window, "Add");
        QVERIFY(!control<QFrame>(&window, "Frame5")->isHidden());
        QTest::mouseClick(DBCsub->lineEdit(), Qt::LeftButton);
        // The typing stops at the 20th character. The limit applies to typed text only, and the
        // longer name picked from the list below has to replace it in full.
        QTest::keyClicks(DBCsub->lineEdit(), "Twenty-five characters!!");
        QCOMPARE(DBCsub->currentText(), QStringLiteral("Twenty-five characte"));
        testing::pickWithTheMouse(DBCsub, name);
        QCOMPARE(DBCsub->currentText(), name);
        QTest::mouseClick(control<QComboBox>(&window, "DBCteach")->lineEdit(), Qt::LeftButton);
        QTest::keyClicks(control<QComboBox>(&window, "DBCteach")->lineEdit(), "Mrs O'Hara");
        click(control<QPushButton>(&window, "cmdsubsv"));
        QVERIFY(control<QFrame>(&window, "Frame5")->isHidden());
    }
    frmtble reopened;
    QCOMPARE(cellColumn(period, "DAY2").toString(), name);
    QCOMPARE(cellColumn(period, "teach2").toString(), QStringLiteral("Mrs O'Hara"));
}

// The Function button opens its menu, as its arrow does.
void tst_frmtble::functionButtonOpensItsMenu()
{
    // Spelled out here without the helper chooseFunction, as the click on the button proper is
    // what is being tested.
    testing::Sandbox sandbox;
    addPeriod(1, QTime(8, 0), QTime(9, 0));
    frmtble window;
    showWindow(window);
    QToolButton *function = control<ui::ToolBars>(&window, "SSActiveToolBars1")->bandButton("DD_Function");
    QVERIFY(function);
    QTest::mouseClick(function, Qt::LeftButton, {}, QPoint(8, function->height() / 2));
    QMenu *menu = control<ui::ToolBars>(&window, "SSActiveToolBars1")->menu("Function");
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    chooseFromMenu(menu, "Setup");
    // The setup's being open shows that the item chosen was carried out, and not just that the
    // menu closed.
    QTRY_VERIFY(!control<QFrame>(&window, "Picture1")->isHidden());
}

// With a user database that cannot be used, every save says why it did not happen and
// keeps what was typed; none sounds like a success.
// A user database that cannot be opened takes no edit: each way to add or change is
// refused at once, with what is wrong with the file, before anything is typed.
void tst_frmtble::unusableDatabaseRefusesEdits()
{
    testing::Sandbox sandbox;
    {
        // The file is overwritten with bytes that are no database. The inner block closes it
        // before the window opens, so that all of them have been written.
        QFile damaged(sandbox.programFolder() + "/vazazuzada.dll");
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(QByteArray(8192, 'x'));
    }
    frmtble window;
    showWindow(window);
    // The window says what is wrong when it opens. The counts below go on from this 1, so each
    // refusal adds exactly one message.
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    // Checks the latest message for its two fixed parts, what is wrong and that nothing can be
    // changed, and that no save has been announced.
    const auto refused = [&](int count) {
        QCOMPARE(sandbox.prompts.messages().size(), count);
        const QString message = sandbox.prompts.messages().last();
        QVERIFY2(message.contains("vazazuzada.dll cannot be opened: the file is damaged or is not a database")
                     && message.endsWith("Nothing can be added or changed until this is put right."),
                 qPrintable(message));
        QVERIFY(!saveSoundPlayed(sandbox));
    };

    clickTool(window, "SetupTbl");
    click(control<QPushButton>(&window, "cmdtadd"));
    refused(2);
    // Refused before the entry opens: its Save button is hidden and its box disabled, so there is
    // nothing the user could type in vain.
    QVERIFY(control<QPushButton>(&window, "cmdtmsave")->isHidden());
    QVERIFY(!control<QComboBox>(&window, "txtftime")->isEnabled());

    chooseSetupPage(window, 1);
    click(control<QPushButton>(&window, "Command9"));
    refused(3);
    QVERIFY(control<QPushButton>(&window, "Command7")->isHidden());
    QVERIFY(!control<QFrame>(&window, "Frame4")->isEnabled());
    click(control<QPushButton>(&window, "SSCommand3"));

    clickTool(window, "Chng");
    refused(4);
    QVERIFY(control<QFrame>(&window, "Frame12")->isHidden());
}

// The heading over the grid and the With button speak of the current cell as it is
// after a paste or a cut onto it.
void tst_frmtble::headingFollowsPasteAndCut()
{
    // The cell stays current while its content changes under it, so there is no move that would
    // refresh the texts above the grid. Paste and cut have to do that themselves.
    testing::Sandbox sandbox;
    household("Ann", "Bob");
    const qint64 period = addPeriod(1, QTime(8, 0), QTime(9, 0));
    setCell(period, 2, "Maths", "Mrs O'Hara");
    {
        frmtble window;
        auto *lblvhdng = control<QLabel>(&window, "lblvhdng");
        QVERIFY(lblvhdng);
        showWindow(window);
        clickCell(window, 1, kMonday);
        clickTool(window, "Copy");
        clickCell(window, 1, kTuesday);
        // The target is known to be empty, so the activity can only come from the paste.
        QVERIFY(!lblvhdng->text().contains("Maths"));
        clickTool(window, "Paste");
        QVERIFY2(lblvhdng->text().endsWith("Maths"), qPrintable(lblvhdng->text()));
        QCOMPARE(control<QPushButton>(&window, "lblwth")->text(), QStringLiteral("Mrs O'Hara"));
        clickCell(window, 1, kMonday);
        QVERIFY(cellMenu(window, 1, kMonday));
        // Cut is chosen from the menu that the line before has opened on the same cell.
        chooseFromMenu(control<ui::ToolBars>(&window, "SSActiveToolBars1")->menu("MenuEdit"), "Cut");
        QVERIFY2(!lblvhdng->text().contains("Maths"), qPrintable(lblvhdng->text()));
    }
    frmtble reopened;
    QCOMPARE(cellColumn(period, "DAY3").toString(), QStringLiteral("Maths"));
    QCOMPARE(cellColumn(period, "teach3").toString(), QStringLiteral("Mrs O'Hara"));
    QCOMPARE(cellColumn(period, "DAY2").toString(), QString());
}

void tst_frmtble::busyFileKeepsTheEntryUntilItIsFree_data()
{
    // Here the two kinds of cell entry and the two of activity are tried separately, since adding
    // and changing are different writes.
    QTest::addColumn<QString>("entry");
    for (const char *entry : {"cell", "cell add", "rename", "period", "activity", "activity rename", "name page"})
        QTest::newRow(entry) << entry;
}

// Another program is writing to the file when Save is pressed: the window says the file
// is busy, keeps the entry and what was typed, and stores nothing of it; once the file is
// free, the same Save stores it, once. An activity's rename with its cells is one write.
void tst_frmtble::busyFileKeepsTheEntryUntilItIsFree()
{
    QFETCH(QString, entry);
    testing::Sandbox sandbox;
    twoOfEach();
    const TimetableEntry e = timetableEntry(entry);
    QCOMPARE(e.stored(), e.before);
    {
        frmtble window;
        showWindow(window);
        e.enter(window);
        e.type(window);
        QWidget *box = e.box(window);
        const QString typed = shownText(box);
        QPushButton *save = saveButtonOf(window, entry);
        // What was said so far is the base, so that the comparisons count the messages of the
        // saves alone.
        const int said = sandbox.prompts.messages().size();
        {
            // Holds the file as another writer would, from here to the end of the block. Reading
            // is still possible in that time, which the comparison of the stored records makes use
            // of.
            testing::HeldFile other(db::userDatabasePath());
            QVERIFY(other.isHeld());
            click(save);
            QCOMPARE(sandbox.prompts.messages().size(), said + 1);
            const QString message = sandbox.prompts.messages().last();
            QVERIFY2(message.contains("vazazuzada.dll is busy: another program is writing to it. Try again in a moment.")
                         && message.endsWith("What you typed is kept: save again, or cancel."),
                     qPrintable(message));
            // Three things must not have happened: the entry closed, the typing changed, the save
            // sound played.
            QVERIFY(save->isVisible());
            QCOMPARE(shownText(box), typed);
            QVERIFY(!saveSoundPlayed(sandbox));
            QCOMPARE(e.stored(), e.before);
        }
        // The holder is gone, and the same button is pressed without typing again. No further
        // message may come, and the hidden button shows that the entry has closed.
        click(save);
        QCOMPARE(sandbox.prompts.messages().size(), said + 1);
        QVERIFY(!save->isVisible());
    }
    frmtble reopened;
    QCOMPARE(e.stored(), e.saved);
}

void tst_frmtble::readOnlyFileIsShownAndRefusesEditsAtOnce_data()
{
    QTest::addColumn<QString>("readOnly");  // what is made read-only
    QTest::addColumn<QString>("reason");
    // The message has to tell the two cases apart, as they are put right in different places.
    QTest::newRow("the file") << "file" << "the file is read-only";
    QTest::newRow("its folder") << "folder" << "its folder is read-only";
}

// A user database that can be read but not written: the timetable, its periods and its
// activities are shown; every way to add, change or delete is refused at once with the
// reason, before anything is typed, and the file stays as it was.
void tst_frmtble::readOnlyFileIsShownAndRefusesEditsAtOnce()
{
    QFETCH(QString, readOnly);
    QFETCH(QString, reason);
    testing::Sandbox sandbox;
    twoOfEach();
    // Made read-only after the records are in and before the window opens, so the window meets it
    // as it starts.
    testing::ReadOnlyDatabase readOnlyDatabase(readOnly);
    QVERIFY(readOnlyDatabase.isReadOnly());
    {
        frmtble window;
        showWindow(window);
        QCOMPARE(control<timetable::TimetableGrid>(&window, "VSFlexGrid1")->TextMatrix(1, kSunday),
                 QStringLiteral("Maths"));
        int said = sandbox.prompts.messages().size();
        // Expects exactly one more message than at the last call, and then moves the base up. The
        // name of the way tried is printed on a failure, as the loops below run through many
        // buttons.
        const auto refused = [&](const char *way) {
            QVERIFY2(sandbox.prompts.messages().size() == said + 1, way);
            const QString message = sandbox.prompts.messages().last();
            QVERIFY2(message.contains("vazazuzada.dll cannot be written: " + reason)
                         && message.endsWith("Nothing can be added or changed until this is put right."),
                     qPrintable(QString("%1: %2").arg(way, message)));
            said = sandbox.prompts.messages().size();
        };
        // The same three checks recur for each way: the message, no entry opened, and the cell
        // still as it was.
        doubleClickCell(window, 1, kSunday);
        refused("a cell's editor");
        QVERIFY(control<QFrame>(&window, "Frame5")->isHidden());
        clickCell(window, 1, kMonday);
        clickTool(window, "Add");
        refused("Add");
        QVERIFY(control<QFrame>(&window, "Frame5")->isHidden());
        QCOMPARE(control<QLabel>(&window, "label")->text(), QString());
        clickCell(window, 1, kSunday);
        clickTool(window, "Delete All");
        refused("the cell's delete");
        QVERIFY(cellMenu(window, 1, kSunday));
        chooseFromMenu(control<ui::ToolBars>(&window, "SSActiveToolBars1")->menu("MenuEdit"), "Cut");
        refused("Cut");
        QCOMPARE(control<timetable::TimetableGrid>(&window, "VSFlexGrid1")->TextMatrix(1, kSunday),
                 QStringLiteral("Maths"));
        chooseFunction(window, "Change Name");
        refused("Change Name");
        QVERIFY(control<QFrame>(&window, "Frame12")->isHidden());

        chooseFunction(window, "Setup");
        // The heading and two periods: reading works, and only the changes are refused.
        QCOMPARE(control<ui::FlexGrid>(&window, "VSFlexGrid3")->Rows(), 3);
        for (QPushButton *b : {control<QPushButton>(&window, "cmdtadd"), control<QPushButton>(&window, "cmdtedit"),
                               control<QPushButton>(&window, "cmdtmdel"), control<QPushButton>(&window, "Cmdautofill"),
                               control<QPushButton>(&window, "Command19")}) {
            // Each button gets its own refusal at the click, and neither the time entry nor the
            // auto fill may have opened after it.
            click(b);
            refused(qPrintable(b->objectName()));
            QVERIFY(control<QPushButton>(&window, "cmdtmsave")->isHidden());
            QVERIFY(control<QFrame>(&window, "Frame8")->isHidden());
        }
        chooseSetupPage(window, 1);
        QCOMPARE(control<ui::FlexGrid>(&window, "VSFlexGrid5")->Rows(), 3);
        // Edit and Delete work on the current activity, so one is chosen first. The refusal is
        // then due to the file and not to a missing choice.
        clickListRow(control<ui::FlexGrid>(&window, "VSFlexGrid5"), 2, 1);
        for (QPushButton *b : {control<QPushButton>(&window, "Command9"), control<QPushButton>(&window, "cmdedt"),
                               control<QPushButton>(&window, "Command2")}) {
            click(b);
            refused(qPrintable(b->objectName()));
            QVERIFY(control<QPushButton>(&window, "Command7")->isHidden());
        }
        chooseSetupPage(window, 2);
        clickListItem(control<QListWidget>(&window, "List1"), "Time Table 2");
        click(control<QPushButton>(&window, "cmdNameEdit"));
        refused("the title's Edit");
        QVERIFY(control<QLineEdit>(&window, "Text1")->isReadOnly());
        QVERIFY(!saveSoundPlayed(sandbox));
    }
    // The file is made writable again before it is compared with how it was, and the activities
    // are read once more to show that the database still opens.
    QVERIFY(readOnlyDatabase.restore());
    QVERIFY(readOnlyDatabase.unchanged());
    QCOMPARE(texts("select Item from OVS_SUBJ order by Item"), (QStringList{"Art", "Maths"}));
}

// Supplies main with a QApplication, which widgets need. The moc output is included below because
// the test class is declared in this source file and not in a header.
QTEST_MAIN(tst_frmtble)
#include "tst_frmtble.moc"
