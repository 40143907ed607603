/*
 * Drives the week view window with mouse and key events and compares what its grids, labels and
 * dialogs show with what the user database holds. In a test the Sandbox comes first, then the
 * clock and the rows it needs, then the window, because the window reads both as it fills its
 * pages. A modal dialog blocks the call that opens it, so runWithModal reaches it through a timer.
 * Widgets are found by object name, and several tests open a second window at the end to show that
 * a change reached the file and not just the screen.
 */
#include "common/db/Recordset.h"
#include "common/text/DateValues.h"
#include "common/timetable/TermTabs.h"
#include "common/timetable/TimetableGrid.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/ToolBars.h"
#include "common/ui/YearCalendar.h"
#include "diary/frame/MDIForm1.h"
#include "diary/module/Module1.h"
#include "diary/taskdialog/Form4.h"
#include "diary/weekview/DayView.h"
#include "diary/weekview/frmtoday1.h"
#include "testutils.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTabBar>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QToolButton>

using diary::frmtoday1;
using testing::control;
using timetable::TimetableGrid;

namespace {

// The task grid of a day of the shown week, 0 for Monday.
ui::FlexGrid *dayGrid(QWidget *window, int day)
{
    return control<ui::FlexGrid>(window, QStringLiteral("SchGrid_%1").arg(day));
}

// The fore colour of days before today. Its three bytes are equal, so it reads the same in OLE's
// blue-green-red order and in red-green-blue.
constexpr ui::OleColor kGrey = 0x808080;

// The helpers ask for the handle on each use and keep none between steps. In their calls the
// returned pointer is a temporary that lasts to the end of the full expression, long enough for
// firstRow to hand back its record.
db::DatabasePtr database()
{
    return db::openUserDatabase();
}

void run(const QString &sql, const QVariantList &values = {})
{
    // A failed QVERIFY2 returns from this helper alone: the test is marked as failed, but the
    // caller goes on, so the first failure in the log is the one to look at.
    QVERIFY2(db::execute(database()->sql(), sql, values), qPrintable(sql));
}

// Puts a task straight into the table, past the dialog, and gives its id. The default time is an
// invalid QVariant, bound as Null, which makes a task without a time.
qint64 addTask(const QDate &date, const QString &desc, const QString &categ1 = "Home", const QVariant &time = {},
               const QString &priority = "2", const QString &categ2 = "Bills", const QString &person = QString())
{
    // Desc is an SQL keyword, so the column name needs its double quotes; the raw string spares
    // escaping them.
    run(R"(insert into OVS_SCHEDULAR ("Date", Ttime, priority, categ1, categ2, "Desc", person, "Type") values (?,?,?,?,?,?,?,'Zuvi'))",
        {text::storedDate(date), time, priority, categ1, categ2, desc, person});
    // The largest id is the new row's only as long as ids rise and nothing else inserts in
    // between, which holds while a test sets up its rows.
    return db::firstRow(database()->sql(), "select max(id) from OVS_SCHEDULAR")->value(0).toLongLong();
}

QVariant timeOfDay(int hour, int minute)
{
    return text::storedTime(QTime(hour, minute));
}

QSqlRecord task(qint64 id)
{
    // An id that is not there gives an empty record, whose fields read as invalid values, so a
    // missing task shows up as a failed comparison and not as a crash on an empty optional.
    return db::firstRow(database()->sql(), "select * from OVS_SCHEDULAR where id=?", {id}).value_or(QSqlRecord());
}

std::unique_ptr<frmtoday1> openWindow()
{
    auto window = std::make_unique<frmtoday1>();
    window->show();
    // Clicks need widgets that are shown and laid out, hence the wait. A timeout only warns,
    // because QVERIFY contains a plain return and cannot stand in a function that gives a value.
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("the week view did not come up");
    return window;
}

// The point is in viewport coordinates, so callers must send their events to grid->viewport() and
// not to the grid, whose headers and frame would shift it.
QPoint cellCentre(QTableView *grid, int row, int col)
{
    return grid->visualRect(grid->model()->index(row, col)).center();
}

void doubleClickCell(QTableView *grid, int row, int col)
{
    const QPoint at = cellCentre(grid, row, col);
    // An item view takes a double click only on the cell that was pressed before it, so a plain
    // click on the same point goes first.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

void click(QWidget *w)
{
    // Mouse events sent to a disabled widget have no effect, and the test would then fail far from
    // the cause; a null, hidden or disabled widget is reported here at once.
    QVERIFY(w && w->isVisible() && w->isEnabled());
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
}

// Clicks the tab as a user would, so the window's own handling of a page change runs, and checks
// that the stack of pages followed. The pages are 0 for the week, 1 for today, 2 for the
// timetable, 3 for birthdays and 4 for expiries.
void chooseTab(frmtoday1 &window, int tab)
{
    QTabBar *bar = control<QTabBar>(&window, "SSActiveTabs1");
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    QCOMPARE(control<QStackedWidget>(&window, "tabPages")->currentIndex(), tab);
}

// Runs f; each modal window that comes up meanwhile is handed to act, then closed if
// still open. Gives the names of the windows seen.
QStringList runWithModal(const std::function<void()> &f, const std::function<void(QWidget *)> &act = {})
{
    QStringList seen;
    // f does not return while a dialog is open, but the dialog's event loop still runs timers, so
    // this one fires inside it every 10 ms. If no modal window comes up, f just returns and the
    // list stays empty, which tests use to show that nothing opened.
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        // Stopped while act runs, since events sent by act can turn the event loop and the same
        // dialog would be recorded and handled twice. For the same reason act must not open a
        // further modal window: nothing would close it.
        closer.stop();
        seen << w->objectName();
        if (act)
            act(w);
        // A failed check inside act returns from act early and leaves the dialog open; closing it
        // here lets f return, so the test fails instead of hanging.
        if (w->isVisible())
            w->close();
        // Started again for a further window that the same f may open after this one.
        closer.start();
    });
    closer.start();
    f();
    closer.stop();
    return seen;
}

// Row 0 is the header and is left out, so element 0 of the list is grid row 1. Empty rows at the
// end are included as empty texts.
QStringList gridColumn(const ui::FlexGrid *grid, int col)
{
    QStringList texts;
    for (int r = 1; r < grid->Rows(); ++r)
        texts << grid->TextMatrix(r, col);
    return texts;
}

QStringList dayEntries(const diary::DayView *view)
{
    QStringList texts;
    for (const auto &e : view->entries())
        texts << e.text.left(5);
    return texts;
}

}  // namespace

// Every private slot apart from the _data ones and the two with reserved names is a test. Qt Test
// runs them in the order of declaration here, whatever the order of the definitions below, so a
// new test has to be declared in this list to run at all.
class tst_frmtoday1 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Runs after each test and each data row, also after a failed one, when the test's own windows
    // and Sandbox are already gone. The main frame, the shared database handle and the two flags
    // are global and would otherwise carry over into the next test's Sandbox.
    void cleanup()
    {
        diary::MDIForm1::destroyInstance();
        diary::UserDatabase.reset();
        diary::NationalDateFormat = false;
        diary::UseTaskDate = false;
    }

    void weekPages_data();
    void weekPages();
    void navigationRefillsTheDays();
    void addAndEditThroughTheDialog();
    void editWithoutATask();
    void taskTypedInTheDialogIsAskedAbout();
    void keysAndTools();
    void todayPage();
    void timetablePersonsTermsAndColours();
    void timetableDrags();
    void timetableRefusedWrite();
    void timetableDropOnABusyFileIsSaid();
    void readOnlyFileIsShownAndRefusesChangesAtOnce_data();
    void readOnlyFileIsShownAndRefusesChangesAtOnce();
    void birthdays();
    void expiries();
    void pendingList();
    void targets_data();
    void targets();
    void targetsStayAfterAnAddAndAnEdit();
    void toolTips();
};

void tst_frmtoday1::weekPages_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("week");
    QTest::addColumn<QString>("leftMonth");
    QTest::addColumn<QString>("rightMonth");
    QTest::addColumn<QStringList>("days");
    QTest::addColumn<int>("grey");  // the days before today
    // A Sunday closes its week, so the six days before it are grey; for the Monday none are, and
    // for Thursday 31 December the three from the 28th to the 30th.
    QTest::newRow("today a Sunday") << QDate(2026, 12, 20) << "Zuvi From 14-DecTo 20-Dec" << "26-December"
                                    << "26-December"
                                    << QStringList{"Dec 14 ", "Dec 15 ", "Dec 16 ", "Dec 17 ", "Dec 18 ", "Dec 19 ", "Dec 20 "}
                                    << 6;
    QTest::newRow("today a Monday") << QDate(2026, 12, 14) << "Zuvi From 14-DecTo 20-Dec" << "26-December"
                                    << "26-December"
                                    << QStringList{"Dec 14 ", "Dec 15 ", "Dec 16 ", "Dec 17 ", "Dec 18 ", "Dec 19 ", "Dec 20 "}
                                    << 0;
    QTest::newRow("a week across two months") << QDate(2026, 12, 31) << "Zuvi From 28-DecTo 03-Jan" << "26-December"
                                               << "27-January"
                                               << QStringList{"Dec 28 ", "Dec 29 ", "Dec 30 ", "Dec 31 ", "Jan 01 ",
                                                              "Jan 02 ", "Jan 03 "}
                                               << 3;
}

void tst_frmtoday1::weekPages()
{
    QFETCH(QDate, today);
    QFETCH(QStringList, days);
    QFETCH(int, grey);
    testing::Sandbox sandbox;
    // Set before the window opens, since the window takes its week and the grey days from this
    // clock.
    sandbox.process.clock = QDateTime(today, QTime(10, 0));
    auto window = openWindow();
    QTEST(control<QLabel>(window.get(), "lblWeek")->text(), "week");
    QTEST(control<QLabel>(window.get(), "LBlMonth")->text(), "leftMonth");
    QTEST(control<QLabel>(window.get(), "LBlMonth1")->text(), "rightMonth");
    for (int d = 0; d < 7; ++d) {
        QCOMPARE(control<QLabel>(window.get(), QStringLiteral("lblshd_%1").arg(d))->text(), days[d]);
        // Today itself is not grey: with grey at 3, days 0 to 2 are and day 3 is not.
        QCOMPARE(dayGrid(window.get(), d)->ForeColor() == kGrey, d < grey);
        // Header and four empty rows.
        QCOMPARE(dayGrid(window.get(), d)->Rows(), 5);
    }
    QVERIFY(control<QLabel>(window.get(), "lblWeek")->isVisible());
}

void tst_frmtoday1::navigationRefillsTheDays()
{
    testing::Sandbox sandbox;
    sandbox.process.clock = QDateTime(QDate(2026, 12, 17), QTime(10, 0));  // a Thursday
    const QDate wednesday(2026, 12, 16);
    for (int i = 1; i <= 6; ++i)
        addTask(wednesday, QString("Task %1").arg(i), i == 3 ? QString() : QString("Home"));
    // This task has no note, so its row will show nothing but the hyphen that stands before each
    // note.
    addTask(wednesday.addDays(7), {}, "Work");
    auto window = openWindow();
    auto *cmdNext = control<QPushButton>(window.get(), "cmdNext");
    auto *lblWeek = control<QLabel>(window.get(), "lblWeek");
    QVERIFY(cmdNext && lblWeek);
    ui::FlexGrid *grid = dayGrid(window.get(), 2);
    // One header, six tasks and four empty rows make 11; in the next week a single task gives 1 +
    // 1 + 4 = 6.
    QCOMPARE(grid->Rows(), 11);
    QCOMPARE(grid->TextMatrix(1, 2), QString("-Task 1"));
    QCOMPARE(grid->TextMatrix(3, 1), QString());  // a task without category
    QCOMPARE(grid->TextMatrix(6, 2), QString("-Task 6"));
    QCOMPARE(grid->TextMatrix(7, 2), QString());
    // The days before today are grey in this week only: all of last week, none of next.
    for (int d = 0; d < 7; ++d)
        QCOMPARE(dayGrid(window.get(), d)->ForeColor() == kGrey, d < 3);

    click(cmdNext);
    QCOMPARE(lblWeek->text(), QString("Zuvi From 21-DecTo 27-Dec"));
    QCOMPARE(grid->Rows(), 6);
    QCOMPARE(grid->TextMatrix(1, 1), QString("Work"));
    QCOMPARE(grid->TextMatrix(1, 2), QString("-"));
    for (int r = 2; r < 6; ++r)
        QVERIFY(grid->TextMatrix(r, 2).isEmpty());
    for (int d = 0; d < 7; ++d)
        QVERIFY(dayGrid(window.get(), d)->ForeColor() != kGrey);

    // One click leads back to this week and the second to the week before it, where all seven days
    // lie before today.
    click(control<QPushButton>(window.get(), "cmdPrev"));
    click(control<QPushButton>(window.get(), "cmdPrev"));
    QCOMPARE(lblWeek->text(), QString("Zuvi From 07-DecTo 13-Dec"));
    for (int d = 0; d < 7; ++d)
        QCOMPARE(dayGrid(window.get(), d)->ForeColor(), kGrey);
    click(control<QPushButton>(window.get(), "cmdCurrent"));
    QCOMPARE(lblWeek->text(), QString("Zuvi From 14-DecTo 20-Dec"));
    // Again 11 rows: coming back to a week replaces the rows of the week left and does not add to
    // them.
    QCOMPARE(grid->Rows(), 11);

    // The navigation belongs to the week page.
    chooseTab(*window, 2);
    QVERIFY(!cmdNext->isVisible());
    QVERIFY(!lblWeek->isVisible());
    chooseTab(*window, 0);
    QVERIFY(cmdNext->isVisible());
}

// Edits one task and adds two, then checks each change in three places: the grid right after the
// dialog, the stored row, and a window opened anew.
void tst_frmtoday1::addAndEditThroughTheDialog()
{
    testing::Sandbox sandbox;
    sandbox.process.clock = QDateTime(QDate(2026, 12, 16), QTime(10, 0));  // a Wednesday
    // A hyphen in the category is part of it.
    const qint64 meeting = addTask(QDate(2026, 12, 14), "Team meeting", "Self-care", timeOfDay(9, 0), "2", "Gym");
    {
        // The inner scope destroys this window before the rows are read and the second window is
        // opened.
        auto window = openWindow();
        // Edit: the chosen task's category and note reach the dialog as stored.
        doubleClickCell(dayGrid(window.get(), 0), 1, 2);
        // Label17 holds the id of the chosen task, which Edit acts on; choosing an empty row
        // clears it, as the Add step below checks.
        QCOMPARE(control<QLabel>(window.get(), "Label17")->text(), QString::number(meeting));
        // Both values are copied out and compared after the dialog has closed, where a mismatch
        // ends the test; a failed check inside the lambda ends only the lambda.
        QString shownCategory;
        QDate shownDate;
        QStringList seen = runWithModal([&] { QTest::keyClick(dayGrid(window.get(), 0), Qt::Key_E); }, [&](QWidget *w) {
            auto *dialog = qobject_cast<diary::Form4 *>(w);
            QVERIFY(dialog);
            shownCategory = control<QComboBox>(dialog, "DBCombo1")->currentText();
            shownDate = control<QDateEdit>(dialog, "label3")->date();
            // Open to edit: the stored note shows.
            QCOMPARE(control<QPlainTextEdit>(dialog, "Txtdesc")->toPlainText(), QString("Team meeting"));
            QVERIFY(control<QCheckBox>(dialog, "dxCheckBox1")->isHidden());
            // Typed text lands at the cursor, so it is moved to the end first to have the new
            // words follow the stored note.
            control<QPlainTextEdit>(dialog, "Txtdesc")->moveCursor(QTextCursor::End);
            QTest::keyClicks(control<QPlainTextEdit>(dialog, "Txtdesc"), " at ten");
            // Command1 stores the task and closes the dialog, which lets the key press that opened
            // it return.
            click(control<QPushButton>(dialog, "Command1"));
        });
        QCOMPARE(seen, QStringList{"Form4"});
        QCOMPARE(shownCategory, QString("Self-care"));
        QCOMPARE(shownDate, QDate(2026, 12, 14));
        // Column 2 shows the note with a hyphen before it. The window has filled this day again
        // after the dialog, with no navigation in between.
        QCOMPARE(dayGrid(window.get(), 0)->TextMatrix(1, 2), QString("-Team meeting at ten"));

        // Another page between the steps.
        chooseTab(*window, 1);
        chooseTab(*window, 0);

        // Add: the day of the double-clicked empty row.
        doubleClickCell(dayGrid(window.get(), 3), 2, 2);
        // Row 2 of Thursday is empty, so no task is chosen, yet the day is remembered: Add opens
        // on 17 December although today is the 16th.
        QVERIFY(control<QLabel>(window.get(), "Label17")->text().isEmpty());
        seen = runWithModal([&] { control<ui::ToolBars>(window.get(), "SSActiveToolBars1")->clickTool("Add"); },
                            [&](QWidget *w) {
                                auto *dialog = qobject_cast<diary::Form4 *>(w);
                                QVERIFY(dialog && dialog->isAdding());
                                QCOMPARE(control<QDateEdit>(dialog, "label3")->date(), QDate(2026, 12, 17));
                                control<QComboBox>(dialog, "DBCombo1")->setEditText("Home");
                                QTest::keyClicks(control<QPlainTextEdit>(dialog, "Txtdesc"), "Buy bread");
                                click(control<QPushButton>(dialog, "Command1"));
                            });
        QCOMPARE(seen, QStringList{"Form4"});
        QCOMPARE(dayGrid(window.get(), 3)->TextMatrix(1, 2), QString("-Buy bread"));

        // In another week without a chosen day, Add takes the week's reference day.
        click(control<QPushButton>(window.get(), "cmdNext"));
        // The key goes to Saturday's grid, but no day was chosen there by a double click. The date
        // is therefore the 23rd, a week after the clock's Wednesday, and not Saturday the 26th.
        seen = runWithModal([&] { QTest::keyClick(dayGrid(window.get(), 5), Qt::Key_A); }, [&](QWidget *w) {
            auto *dialog = qobject_cast<diary::Form4 *>(w);
            QCOMPARE(control<QDateEdit>(dialog, "label3")->date(), QDate(2026, 12, 23));
            control<QComboBox>(dialog, "DBCombo1")->setEditText("Home");
            QTest::keyClicks(control<QPlainTextEdit>(dialog, "Txtdesc"), "Next week's note");
            click(control<QPushButton>(dialog, "Command1"));
        });
        QCOMPARE(seen, QStringList{"Form4"});
        window->close();
    }
    // The whole row is looked at, not just the note: the categories and the date, which were not
    // touched in the dialog, must come through the edit as they were.
    const QSqlRecord edited = task(meeting);
    QCOMPARE(db::fieldText(edited, "categ1"), QString("Self-care"));
    QCOMPARE(db::fieldText(edited, "categ2"), QString("Gym"));
    QCOMPARE(db::fieldText(edited, "Desc"), QString("Team meeting at ten"));
    QCOMPARE(text::readDate(edited.value("Date")), QDate(2026, 12, 14));
    // Ids rise by one per insert in this table, so the two added tasks are meeting + 1 and meeting
    // + 2 in the order of adding.
    QCOMPARE(text::readDate(task(meeting + 1).value("Date")), QDate(2026, 12, 17));
    QCOMPARE(text::readDate(task(meeting + 2).value("Date")), QDate(2026, 12, 23));

    // Reopened, the week shows what is stored.
    auto window = openWindow();
    QCOMPARE(dayGrid(window.get(), 0)->TextMatrix(1, 1), QString("Self-care"));
    QCOMPARE(dayGrid(window.get(), 0)->TextMatrix(1, 2), QString("-Team meeting at ten"));
    QCOMPARE(dayGrid(window.get(), 3)->TextMatrix(1, 2), QString("-Buy bread"));
}

// Edit needs a stored task. Three ways to have none are tried: nothing chosen, an empty row
// chosen, and a chosen task that has been deleted since.
void tst_frmtoday1::editWithoutATask()
{
    testing::Sandbox sandbox;
    sandbox.process.clock = QDateTime(QDate(2026, 12, 16), QTime(10, 0));
    const qint64 id = addTask(QDate(2026, 12, 15), "Gone soon");
    auto window = openWindow();
    // Nothing chosen yet.
    QCOMPARE(runWithModal([&] { QTest::keyClick(dayGrid(window.get(), 1), Qt::Key_E); }), QStringList{});
    // The list of messages grows over the whole test, so the counts 1, 2 and 3 mean that each
    // refused Edit says exactly one thing.
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    // An empty row chosen.
    doubleClickCell(dayGrid(window.get(), 1), 3, 2);
    QCOMPARE(runWithModal([&] { control<ui::ToolBars>(window.get(), "SSActiveToolBars1")->clickTool("Edit"); }),
             QStringList{});
    QCOMPARE(sandbox.prompts.messages().size(), 2);
    // A task that another window removed meanwhile.
    doubleClickCell(dayGrid(window.get(), 1), 1, 2);
    QCOMPARE(control<QLabel>(window.get(), "Label17")->text(), QString::number(id));
    // Deleted past the window, which still shows the row and keeps its id in Label17; the refusal
    // therefore has to come from a fresh look at the database.
    run("delete from OVS_SCHEDULAR where id=?", {id});
    QCOMPARE(runWithModal([&] { QTest::keyClick(dayGrid(window.get(), 1), Qt::Key_E); }), QStringList{});
    QCOMPARE(sandbox.prompts.messages().size(), 3);
    QVERIFY(sandbox.prompts.messages().last().contains("no longer"));
    // A refused Edit must not bring the task back as a new row.
    QCOMPARE(db::firstRow(database()->sql(), "select count(*) from OVS_SCHEDULAR")->value(0).toInt(), 0);
}

// A task typed in the dialog that the week view opens is asked about on the way out:
// Stay keeps it, Discard drops it, Save stores it; with another view of the dialog and
// another page of the window between the steps. Opened again, the week shows what was
// answered.
void tst_frmtoday1::taskTypedInTheDialogIsAskedAbout()
{
    using Answer = platform::Prompts::Answer;
    testing::Sandbox sandbox;
    sandbox.process.clock = QDateTime(QDate(2026, 12, 16), QTime(10, 0));  // a Wednesday
    const qint64 meeting = addTask(QDate(2026, 12, 14), "Team meeting", "Work");
    addTask(QDate(2026, 12, 15), "Pay the gas bill");
    const QString passport = "Important: renew passport";
    {
        // This window lives only in the inner scope, so the checks at the end see a second window
        // that knows nothing of the first.
        auto window = openWindow();
        // Added on Thursday, Esc: kept at Stay, then dropped.
        doubleClickCell(dayGrid(window.get(), 3), 1, 2);
        QStringList seen = runWithModal([&] { QTest::keyClick(dayGrid(window.get(), 3), Qt::Key_A); }, [&](QWidget *w) {
            auto *dialog = qobject_cast<diary::Form4 *>(w);
            QVERIFY(dialog);
            control<QComboBox>(dialog, "DBCombo1")->setEditText("Home");
            QTest::keyClicks(control<QPlainTextEdit>(dialog, "Txtdesc"), passport);
            // Answers are queued before the step that asks, because the question comes up and is
            // answered inside the key press itself. Cancel means Stay, No means Discard and Yes
            // means Save.
            sandbox.prompts.answers.enqueue(Answer::Cancel);
            QTest::keyClick(control<QPlainTextEdit>(dialog, "Txtdesc"), Qt::Key_Escape);
            QVERIFY(dialog->isVisible());
            QCOMPARE(control<QPlainTextEdit>(dialog, "Txtdesc")->toPlainText(), passport);
            // F4 leaves the compact view. The typed task must survive the switch, since the next
            // Escape has to ask about it again, which makes the second message counted below.
            QTest::keyClick(control<QPlainTextEdit>(dialog, "Txtdesc"), Qt::Key_F4);
            QVERIFY(!dialog->isCompactView());
            sandbox.prompts.answers.enqueue(Answer::No);
            QTest::keyClick(control<QPlainTextEdit>(dialog, "Txtdesc"), Qt::Key_Escape);
            QVERIFY(!dialog->isVisible());
        });
        QCOMPARE(seen, QStringList{"Form4"});
        QCOMPARE(sandbox.prompts.messages().size(), 2);
        QCOMPARE(dayGrid(window.get(), 3)->TextMatrix(1, 2), QString());

        chooseTab(*window, 2);
        chooseTab(*window, 0);

        // Added again and closed: saved at the question.
        seen = runWithModal([&] { control<ui::ToolBars>(window.get(), "SSActiveToolBars1")->clickTool("Add"); },
                            [&](QWidget *w) {
                                auto *dialog = qobject_cast<diary::Form4 *>(w);
                                QVERIFY(dialog);
                                // The text discarded before must not come back: a new Add starts
                                // with an empty note.
                                QCOMPARE(control<QPlainTextEdit>(dialog, "Txtdesc")->toPlainText(), QString());
                                control<QComboBox>(dialog, "DBCombo1")->setEditText("Home");
                                QTest::keyClicks(control<QPlainTextEdit>(dialog, "Txtdesc"), passport);
                                sandbox.prompts.answers.enqueue(Answer::Yes);
                                // Closing the window asks the same question as Escape, and with
                                // Yes it stores the task and then closes.
                                dialog->close();
                                QVERIFY(!dialog->isVisible());
                            });
        QCOMPARE(seen, QStringList{"Form4"});
        QCOMPARE(sandbox.prompts.messages().size(), 3);
        // No day was chosen again since the first double click, so the choice of Thursday has
        // outlived the dropped dialog and the change of pages.
        QCOMPARE(dayGrid(window.get(), 3)->TextMatrix(1, 2), "-" + passport);

        // The meeting edited, Esc: dropped.
        doubleClickCell(dayGrid(window.get(), 0), 1, 2);
        seen = runWithModal([&] { QTest::keyClick(dayGrid(window.get(), 0), Qt::Key_E); }, [&](QWidget *w) {
            auto *dialog = qobject_cast<diary::Form4 *>(w);
            QVERIFY(dialog);
            QCOMPARE(control<QPlainTextEdit>(dialog, "Txtdesc")->toPlainText(), QString("Team meeting"));
            control<QPlainTextEdit>(dialog, "Txtdesc")->moveCursor(QTextCursor::End);
            // Only unsaved typing makes the dialog ask on Escape, so something has to be typed
            // before the No has anything to drop.
            QTest::keyClicks(control<QPlainTextEdit>(dialog, "Txtdesc"), " moved to Friday");
            sandbox.prompts.answers.enqueue(Answer::No);
            QTest::keyClick(control<QPlainTextEdit>(dialog, "Txtdesc"), Qt::Key_Escape);
            QVERIFY(!dialog->isVisible());
        });
        QCOMPARE(seen, QStringList{"Form4"});
        QCOMPARE(sandbox.prompts.messages().size(), 4);
        QCOMPARE(dayGrid(window.get(), 0)->TextMatrix(1, 2), QString("-Team meeting"));
        window->close();
    }
    // The meeting, the gas bill and the passport saved once make three; neither the dropped Add
    // nor the dropped edit left a row behind.
    QCOMPARE(db::firstRow(database()->sql(), "select count(*) from OVS_SCHEDULAR")->value(0).toInt(), 3);
    QCOMPARE(db::fieldText(task(meeting), "Desc"), QString("Team meeting"));
    auto window = openWindow();
    QCOMPARE(dayGrid(window.get(), 0)->TextMatrix(1, 2), QString("-Team meeting"));
    QCOMPARE(dayGrid(window.get(), 3)->TextMatrix(1, 2), "-" + passport);
    // Row 2 is empty, so the passport task was stored once and not a second time on closing.
    QCOMPARE(dayGrid(window.get(), 3)->TextMatrix(2, 2), QString());
}

void tst_frmtoday1::keysAndTools()
{
    testing::Sandbox sandbox;
    auto window = openWindow();
    // Keys reach the window from any page's controls.
    chooseTab(*window, 2);
    // The button has no use for the letter, so the key passes up to the window, which opens the
    // dialog. Shift does not matter, as Key_A is the same key for a small and a capital letter.
    QCOMPARE(runWithModal(
                 [&] { QTest::keyClick(control<QPushButton>(window.get(), "Label11"), Qt::Key_A, Qt::ShiftModifier); }),
             QStringList{"Form4"});
    chooseTab(*window, 3);
    // Escape sent to the calendar closes the whole window in the same way, with nothing typed that
    // would need a question.
    QTest::keyClick(control<ui::YearCalendar>(window.get(), "SSYear1"), Qt::Key_Escape);
    QVERIFY(!window->isVisible());

    // Exit gives the main frame its toolbar and list bar back.
    diary::MDIForm1 &frame = diary::MDIForm1::instance();
    // Disabled by hand so that the check after the click shows the Exit button enabling it again.
    control<ui::ToolBars>(&frame, "SSActiveToolBars1")->setEnabled(false);
    auto second = openWindow();
    click(control<QPushButton>(second.get(), "SSCommand7"));
    QVERIFY(!second->isVisible());
    QVERIFY(control<ui::ToolBars>(&frame, "SSActiveToolBars1")->isEnabled());

    // The timetable button closes the week view for the timetable window.
    auto third = openWindow();
    chooseTab(*third, 2);
    // The timetable window is modal, so the click returns only once runWithModal has closed it; by
    // then the week view must be gone too.
    QCOMPARE(runWithModal([&] { click(control<QPushButton>(third.get(), "SSCommand2")); }), QStringList{"frmtble"});
    QVERIFY(!third->isVisible());
}

void tst_frmtoday1::todayPage()
{
    testing::Sandbox sandbox;
    const QDate today(2026, 12, 16);
    sandbox.process.clock = QDateTime(today, QTime(10, 0));
    // The times lie on and just beyond the bounds of the periods: 05:59 is a minute before the
    // morning, 12:00 belongs to two periods and 18:00 is the last minute of the afternoon. The
    // task without a time and tomorrow's task must stay out of the day's entries.
    addTask(today, "Early run", "Personal", timeOfDay(5, 59), "2", "Health");
    addTask(today, "Report due", "Work", timeOfDay(12, 0), "1", "Deadlines", "Boss");
    addTask(today, "Dinner", "Family", timeOfDay(18, 0), "3", "Events");
    const qint64 late = addTask(today, "Boiler", "Home", timeOfDay(23, 45), "3", "Repairs");
    addTask(today, "Phone bill", "Home");
    addTask(today.addDays(1), "Tomorrow", "Home", timeOfDay(9, 0));
    auto window = openWindow();
    auto *Day1 = control<diary::DayView>(window.get(), "Day1");
    auto *Grid2 = control<ui::FlexGrid>(window.get(), "Grid2");
    QVERIFY(Day1 && Grid2);
    chooseTab(*window, 1);
    QCOMPARE(control<QLabel>(window.get(), "LblTdate")->text(), QString("16 - Dec"));
    // A task without a time goes into its own grid. Its line joins priority, both categories,
    // person and note, and the empty person leaves its place between the hyphens.
    QCOMPARE(gridColumn(control<ui::FlexGrid>(window.get(), "Grid1Untimed"), 1),
             QStringList{"2   Home Bills -  - Phone bill"});
    QCOMPARE(dayEntries(Day1), (QStringList{"05:59", "12:00", "18:00", "23:45"}));
    QCOMPARE(Day1->entries()[1].text, QString("12:00   1   Work Deadlines - Boss - Report due"));
    // The entry starts at 23:45 and lasts half an hour; a QTime holds no date, so the end wraps
    // round to 00:15 and is smaller than the start.
    QCOMPARE(Day1->entries()[3].end, QTime(0, 15));
    for (const auto &e : Day1->entries())
        QVERIFY(e.picture.isNull());
    // The early task lies before the shown range; the scale reaches it.
    QVERIFY(Day1->shownFirstMinute() <= 5 * 60 + 59);

    // The buttons stand for morning, afternoon and evening in this order. The 12:00 task shows
    // under the first two, 23:45 under the third, and 05:59 under none.
    const struct {
        QPushButton *button;
        QStringList times;
    } periods[] = {{control<QPushButton>(window.get(), "dxColorBtn1"), {"12:00"}},
                   {control<QPushButton>(window.get(), "dxColorBtn3"), {"12:00", "18:00"}},
                   {control<QPushButton>(window.get(), "dxColorBtn2"), {"23:45"}}};
    for (const auto &p : periods) {
        click(p.button);
        QVERIFY(p.button->isChecked());
        QCOMPARE(dayEntries(Day1), p.times);
        // The list in Grid2 is filled together with the day view even while it is hidden, so Busy
        // can later just show it.
        QCOMPARE(gridColumn(Grid2, 0), p.times);
        QVERIFY(Day1->firstTime() < Day1->lastTime());
        QVERIFY(!Grid2->isVisible());
    }
    // The three buttons exclude each other: after the evening was chosen, the morning is no longer
    // checked.
    QVERIFY(!control<QPushButton>(window.get(), "dxColorBtn1")->isChecked());

    // Busy shows the list of the last fill; cleared, the whole day again.
    click(control<QCheckBox>(window.get(), "chkBusy"));
    QVERIFY(Grid2->isVisible());
    QVERIFY(!Day1->isVisible());
    click(control<QCheckBox>(window.get(), "chkBusy"));
    QVERIFY(Day1->isVisible());
    // All four timed tasks are entries again, although 05:59 and 23:45 lie outside the range of
    // 06:00 to 22:00 checked next. That range is where the day starts and ends by default, not a
    // filter.
    QCOMPARE(dayEntries(Day1).size(), 4);
    QCOMPARE(Day1->firstTime(), QTime(6, 0));
    QCOMPARE(Day1->lastTime(), QTime(22, 0));

    // A period without tasks shows an empty day.
    run("delete from OVS_SCHEDULAR where id=?", {late});
    // Choosing the period reads the tasks from the database again, so the deleted one is gone
    // without opening a new window.
    click(control<QPushButton>(window.get(), "dxColorBtn2"));
    QVERIFY(Day1->entries().isEmpty());
    // Only the header row is left.
    QCOMPARE(Grid2->Rows(), 1);
}

void tst_frmtoday1::timetablePersonsTermsAndColours()
{
    testing::Sandbox sandbox;
    // The spouse's name is two blanks, which counts as no name: the second person is shown as
    // User2 further down.
    run("insert into CNT_USER (NAME, SPOUSE) values ('Alex', '  ')");
    // Colours are stored as decimal OLE values in blue-green-red order: 65535 is 0x00FFFF, yellow,
    // and 255 is red. The -1 in fndtp makes the subject bold.
    run("insert into OVS_SUBJ (Item, Itmtyp, Clr, frclr, fndtp) values ('Maths', 'Sbjt', 65535, 255, -1)");
    // Column DAYn of the table is shown in grid column n + 7. DAY2 in column 9 has no colours of
    // its own and takes those of the subject Maths; DAY3 in column 10 holds the same subject but
    // brings its own blue, 16711680, and is not bold.
    run("insert into OVS_TIMETABLE (PRID, STIME, ETIME, CLSTYPE, DAY2, DAY3, clr3, fclr3, ftp3) "
        "values (1, '1899-12-30 08:00:00', '1899-12-30 08:45:00', 'Class', 'Maths', 'Maths', '16711680', '0', 0)");
    // The word break is found inside the type and in any letter case. Such a period gets its type
    // as its caption and takes no number, so the periods around it count 1 and 2.
    run("insert into OVS_TIMETABLE (PRID, STIME, ETIME, CLSTYPE) values (1, '1899-12-30 08:45:00', "
        "'1899-12-30 09:00:00', 'Lunch BREAK time')");
    run("insert into OVS_TIMETABLE (PRID, STIME, ETIME, CLSTYPE, DAY1) values (1, '1899-12-30 09:00:00', "
        "'1899-12-30 09:45:00', 'Class', 'Art')");
    // First no term is marked, then only 5 and 6, which belong to the second person. The first
    // person thus has no default term and the second has two marked ones, of which the last wins.
    run("update OVS_TBLTERM set dftm=0");
    run("update OVS_TBLTERM set dftm=1 where ID in (5, 6)");
    run("delete from OVS_TBLTERM where KID=2 and ID=4");
    auto window = openWindow();
    auto *Label11 = control<QPushButton>(window.get(), "Label11");
    auto *SSTab1 = control<timetable::TermTabs>(window.get(), "SSTab1");
    QVERIFY(Label11 && SSTab1);
    chooseTab(*window, 2);
    TimetableGrid *grid = control<timetable::TimetableGrid>(window.get(), "VSFlexGrid1");
    QCOMPARE(Label11->text(), QString("Alex"));
    QCOMPARE(SSTab1->count(), 3);
    QCOMPARE(SSTab1->currentIndex(), 0);  // no default term: the first
    QCOMPARE(grid->periodCount(), 3);
    QCOMPARE(grid->TextMatrix(0, TimetableGrid::kFirstDay), QString("Sunday "));
    QCOMPARE(gridColumn(grid, 0), (QStringList{"1", "Lunch BREAK time", "2"}));
    // The two times of a period share one cell, parted by a line break.
    QCOMPARE(grid->TextMatrix(1, 1), QString("08:00 AM to \n08:45 AM"));
    // A break is painted as a whole row; a cell takes its own colours over its subject's.
    QCOMPARE(grid->CellBackColor(2, TimetableGrid::kFirstDay + 3), ui::systemColor(15));
    QCOMPARE(grid->CellBackColor(1, 9), ui::OleColor(65535));
    QCOMPARE(grid->CellForeColor(1, 9), ui::OleColor(255));
    QVERIFY(grid->CellFontBold(1, 9));
    QCOMPARE(grid->CellBackColor(1, 10), ui::OleColor(16711680));
    QVERIFY(!grid->CellFontBold(1, 10));
    QCOMPARE(grid->Row(), 1);
    QCOMPARE(grid->Col(), TimetableGrid::kFirstDay);

    // The other person: a blank name, the last marked term.
    click(Label11);
    // A click on the button goes to the other person. As there are only two, the next click leads
    // back to Alex.
    QCOMPARE(Label11->text(), QString("User2"));
    QCOMPARE(SSTab1->count(), 2);
    QCOMPARE(SSTab1->currentIndex(), 1);
    // The periods belong to a person too: all three were stored with PRID 1, so none are shown
    // here.
    QCOMPARE(grid->periodCount(), 0);
    click(Label11);
    QCOMPARE(Label11->text(), QString("Alex"));

    // A person without terms.
    run("delete from OVS_TBLTERM where KID=2");
    click(Label11);
    // The tab bar does not go empty for a person without terms: one tab with this very text stays,
    // and the grid keeps only its header row.
    QCOMPARE(SSTab1->count(), 1);
    QCOMPARE(SSTab1->tabText(0), QString("Undifined"));
    QCOMPARE(grid->Rows(), 1);

    // Hide leaves the page empty until it is chosen again.
    click(control<QPushButton>(window.get(), "SSCommand6"));
    QVERIFY(!grid->isVisible() && !SSTab1->isVisible());
    // Going to another page and back is what brings the hidden grid up again.
    chooseTab(*window, 0);
    chooseTab(*window, 2);
    QVERIFY(grid->isVisible());
}

void tst_frmtoday1::timetableDrags()
{
    testing::Sandbox sandbox;
    run("insert into OVS_SUBJ (Item, Itmtyp, Clr, frclr, fndtp) values ('Maths', 'Sbjt', 65535, 255, -1)");
    // Two periods that differ only in their hour. They become rows 1 and 2 of the grid and carry
    // the ids 1 and 2, so the checks below can use the same number for both.
    for (const char *start : {"08:00", "09:00"})
        run("insert into OVS_TIMETABLE (PRID, STIME, ETIME, CLSTYPE) values (1, ?, ?, 'Class')",
            {QString("1899-12-30 %1:00").arg(start), QString("1899-12-30 %1:00").arg(start)});
    // The apostrophes are there on purpose: an SQL text put together from these values without
    // binding would break at them.
    run("update OVS_TIMETABLE set DAY2=?, teach2=? where ID=1", {"O'Neil's club", "Mrs O'Hara"});
    run("update OVS_TIMETABLE set DAY2='Maths' where ID=2");
    auto window = openWindow();
    chooseTab(*window, 2);
    TimetableGrid *grid = control<timetable::TimetableGrid>(window.get(), "VSFlexGrid1");
    QWidget *viewport = grid->viewport();
    // No mouse move is sent, since a drag is made of the cell pressed and the cell released. The
    // modifiers are given to the release alone, because that is where Ctrl turns a move into a
    // copy.
    const auto drag = [&](int fromRow, int fromCol, int toRow, int toCol, Qt::KeyboardModifiers atRelease) {
        QTest::mousePress(viewport, Qt::LeftButton, {}, cellCentre(grid, fromRow, fromCol));
        QTest::mouseRelease(viewport, Qt::LeftButton, atRelease, cellCentre(grid, toRow, toCol));
    };
    // Reads one column of one period straight from the file. A column name cannot be bound, so it
    // goes into the SQL text, while the id is bound.
    const auto stored = [](qint64 period, const QString &column) {
        return db::firstRow(database()->sql(), QString("select %1 from OVS_TIMETABLE where ID=?").arg(column), {period})
            ->value(0);
    };

    // Moved without a key: the quotes survive, the source is emptied.
    drag(1, 9, 1, 12, {});
    // Subject and teacher travel as a pair: from grid column 9 to 12 means DAY2 and teach2 go to
    // DAY5 and teach5.
    QCOMPARE(stored(1, "DAY5").toString(), QString("O'Neil's club"));
    QCOMPARE(stored(1, "teach5").toString(), QString("Mrs O'Hara"));
    QCOMPARE(stored(1, "DAY2").toString(), QString());
    QCOMPARE(stored(1, "teach2").toString(), QString());
    QCOMPARE(grid->TextMatrix(1, 12), QString("O'Neil's club"));
    QVERIFY(grid->TextMatrix(1, 9).isEmpty());

    // Moved on again: what it holds goes with it.
    drag(1, 12, 2, 13, {});
    // This time both the row and the day change, so one stored row is filled and another is
    // emptied.
    QCOMPARE(stored(2, "DAY6").toString(), QString("O'Neil's club"));
    QCOMPARE(stored(2, "teach6").toString(), QString("Mrs O'Hara"));
    QCOMPARE(stored(1, "DAY5").toString(), QString());

    // Copied with Ctrl at the release: the subject's colours become the cell's own.
    drag(2, 9, 1, 10, Qt::ControlModifier);
    // A copy leaves its source as it was, unlike the two moves before.
    QCOMPARE(stored(2, "DAY2").toString(), QString("Maths"));
    QCOMPARE(stored(1, "DAY3").toString(), QString("Maths"));
    QCOMPARE(stored(1, "clr3").toString(), QString("65535"));
    QCOMPARE(stored(1, "fclr3").toString(), QString("255"));
    // The flag is checked for truth only, as a yes may be stored as -1 or as another number.
    QVERIFY(db::asBool(stored(1, "ftp3")));

    // Dropped on itself, or released without a press: nothing.
    drag(1, 10, 1, 10, {});
    // The finished drag must have forgotten its source cell; otherwise this release alone would
    // move Maths on to column 14, which is DAY7.
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, cellCentre(grid, 1, 14));
    QCOMPARE(stored(1, "DAY3").toString(), QString("Maths"));
    QVERIFY(stored(1, "DAY7").toString().isEmpty());

    // Another page, then the person again: the grid reads what is stored.
    chooseTab(*window, 1);
    chooseTab(*window, 2);
    // To the other person and back: the second click fills the grid from the database, so cells
    // that were only painted by a drag would be lost here.
    click(control<QPushButton>(window.get(), "Label11"));
    click(control<QPushButton>(window.get(), "Label11"));
    QCOMPARE(grid->TextMatrix(2, 13), QString("O'Neil's club"));
    QCOMPARE(grid->TextMatrix(1, 10), QString("Maths"));
    QCOMPARE(grid->CellBackColor(1, 10), ui::OleColor(65535));

    // Opened again on the same folder, the timetable shows the drags.
    window->close();
    // The first window is destroyed and not just closed, so the next one can take nothing but what
    // is stored.
    window.reset();
    auto again = openWindow();
    chooseTab(*again, 2);
    TimetableGrid *reopened = control<timetable::TimetableGrid>(again.get(), "VSFlexGrid1");
    QCOMPARE(reopened->TextMatrix(2, 13), QString("O'Neil's club"));
    QVERIFY(reopened->TextMatrix(1, 9).isEmpty());
    QVERIFY(reopened->TextMatrix(1, 12).isEmpty());
    QCOMPARE(reopened->TextMatrix(1, 10), QString("Maths"));
    QCOMPARE(reopened->TextMatrix(2, 9), QString("Maths"));
    QCOMPARE(reopened->CellBackColor(1, 10), ui::OleColor(65535));
    QVERIFY(reopened->CellFontBold(1, 10));
}

void tst_frmtoday1::timetableRefusedWrite()
{
    testing::Sandbox sandbox;
    run("insert into OVS_TIMETABLE (PRID, STIME, ETIME, CLSTYPE, DAY2) values (1, '1899-12-30 08:00:00', "
        "'1899-12-30 08:45:00', 'Class', 'Art')");
    auto window = openWindow();
    chooseTab(*window, 2);
    // The second write of the move is refused: the first is undone with it.
    run("create trigger refuse before update of DAY4 on OVS_TIMETABLE begin select raise(abort, 'refused'); end");
    TimetableGrid *grid = control<timetable::TimetableGrid>(window.get(), "VSFlexGrid1");
    // Moving column 9 to 11 fills DAY4 and empties DAY2. The trigger raises an error as soon as
    // DAY4 is to be updated, and both changes have to stand or fall together.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, 1, 9));
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, 1, 11));
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    QVERIFY(sandbox.prompts.messages()[0].contains("could not be changed"));
    // Database and grid both still hold Art in its old place. Had the emptying of DAY2 been kept
    // while the write to DAY4 failed, the entry would be lost.
    QCOMPARE(db::firstRow(database()->sql(), "select DAY2 from OVS_TIMETABLE")->value(0).toString(), QString("Art"));
    QCOMPARE(grid->TextMatrix(1, 9), QString("Art"));
    QVERIFY(grid->TextMatrix(1, 11).isEmpty());
    // A sound would tell the user that the drop worked, so none may be played for a refused one.
    QVERIFY(sandbox.sound.played.isEmpty());
}

void tst_frmtoday1::birthdays()
{
    testing::Sandbox sandbox;
    sandbox.process.clock = QDateTime(QDate(2026, 12, 16), QTime(10, 0));
    // One contact gives three birthdays: his own, his spouse's and his child's. The blanks round
    // the 2 must not keep it from being read as priority 2.
    run("insert into CNT_MAIN (Name, M_BD, Spouse, sp_bd, kid1, kid1_bd, Priority, h_city) "
        "values ('Bob', '1970-03-05', 'Carol', '1972-07-14', 'Dan', '2000-02-29', ' 2 ', 'Leeds')");
    run("insert into CNT_MAIN (Name, M_BD, Priority) values ('Eve', '1985-03-05', '3')");
    // An empty priority leaves Frank's day unmarked in the calendar, but he still belongs in the
    // list.
    run("insert into CNT_MAIN (Name, M_BD, Priority) values ('Frank', '1990-04-05', '')");
    // Born after the year shown: his day is marked in 2026 all the same, while the list leaves him
    // out.
    run("insert into CNT_MAIN (Name, M_BD, Priority) values ('Gus', '2030-01-01', '4')");
    // A contact without a birth date must add nothing, neither a mark nor a row.
    run("insert into CNT_MAIN (Name, Priority) values ('Nobody', '1')");
    auto window = openWindow();
    auto *Grid11 = control<ui::FlexGrid>(window.get(), "Grid11");
    QVERIFY(Grid11);
    chooseTab(*window, 3);
    ui::YearCalendar *calendar = control<ui::YearCalendar>(window.get(), "SSYear1");
    QCOMPARE(calendar->monthCaption(2), QString("February(Aquaris-Pisces)"));
    // A contact of priority 2 gives three days; Eve's lower priority shares one of them.
    QCOMPARE(calendar->dayStyle(3, 5), QString("PriI"));
    QCOMPARE(calendar->dayStyle(7, 14), QString("PriI"));
    QCOMPARE(calendar->dayStyle(2, 28), QString("PriI"));  // 29 February in a common year
    // The mark on 1 January comes from Gus; the calendar marks by day and month and does not look
    // at the year of birth.
    QCOMPARE(calendar->dayStyle(1, 1), QString("PriII"));
    QCOMPARE(calendar->dayStyle(4, 5), QString());
    QCOMPARE(calendar->dayBackground(QDate(2026, 3, 5)), QColor(0, 0, 255));
    // The year's birthdays of everybody born by then, in the order of the year.
    QCOMPARE(gridColumn(Grid11, 5), (QStringList{"Dan", "Bob", "Eve", "Frank", "Carol"}));
    // Column 5 names the person born and column 7 the contact the person belongs to, so Dan and
    // Carol both lead to Bob. Bob and Eve share 5 March and stand next to each other.
    QCOMPARE(gridColumn(Grid11, 7), (QStringList{"Bob", "Bob", "Eve", "Frank", "Bob"}));
    // The list shows the date of birth as stored, 29 February, although the calendar marks the
    // 28th in 2026.
    QCOMPARE(Grid11->TextMatrix(1, 1), QString("Feb 29-2000"));
    QVERIFY(Grid11->ColHidden(2) && Grid11->ColHidden(6));

    // In a leap year 29 February is itself.
    QToolButton *next = calendar->findChild<QToolButton *>("nextYear");
    // Two years on from 2026 is 2028, the next leap year. Each step has to work out the marks
    // anew, or the 28th would stay marked.
    click(next);
    click(next);
    QCOMPARE(calendar->year(), 2028);
    QCOMPARE(calendar->dayStyle(2, 29), QString("PriI"));
    QCOMPARE(calendar->dayStyle(2, 28), QString());

    // A day picked lists everybody born on it, in any year.
    QTest::mouseClick(calendar, Qt::LeftButton, {}, calendar->dayRect(QDate(2028, 3, 5)).center());
    // Only day and month are compared, so people born in 1970 and 1985 both come up for 5 March
    // 2028.
    QCOMPARE(gridColumn(Grid11, 5), (QStringList{"Bob", "Eve"}));
    QTest::mouseClick(calendar, Qt::LeftButton, {}, calendar->dayRect(QDate(2028, 4, 5)).center());
    QCOMPARE(gridColumn(Grid11, 5), QStringList{"Frank"});
    QTest::mouseClick(calendar, Qt::LeftButton, {}, calendar->dayRect(QDate(2028, 4, 6)).center());
    // A day without birthdays empties the list down to its header instead of leaving the former
    // names.
    QCOMPARE(Grid11->Rows(), 1);
}

void tst_frmtoday1::expiries()
{
    testing::Sandbox sandbox;
    sandbox.process.clock = QDateTime(QDate(2026, 12, 16), QTime(10, 0));
    // Five kinds of expiry, stored with and without a time of day. The passport and the visa run
    // out on the same day, and the membership only in 2027, so it must not show in the first year.
    run("insert into PDA_PASSPORT (PersonName, PP_Number, Date_Exp) values ('Alex', 'X1', '2026-06-10')");
    run("insert into PDA_VISA (PersonName, CountryName, DATE_EXPIRY) values ('Alex', 'Norway', '2026-06-10 00:00:00')");
    run("insert into PDA_AUTO (Make, Model, Ins_Date_Exp) values ('Volvo', NULL, '2026-09-01 08:30:00')");
    run(R"(insert into pda_subscription (Name, "Dt Expiry") values ('Garden News', '2026-02-14'))");
    run("insert into PDA_MEMBERSHIP (Personname, Type, Name, Date_Exp) values ('Alex', 'Club', 'Chess', '2027-05-05')");
    auto window = openWindow();
    auto *LblName = control<QLabel>(window.get(), "LblName");
    QVERIFY(LblName);
    chooseTab(*window, 4);
    ui::YearCalendar *calendar = control<ui::YearCalendar>(window.get(), "SSYear2");
    // Asks the calendar about each day of the year it shows and keeps the coloured ones; a day
    // without a mark gives an invalid colour. The year is read at each call, so the same lambda
    // serves after moving on to another year.
    const auto marked = [calendar] {
        QList<QDate> days;
        for (QDate d(calendar->year(), 1, 1); d.year() == calendar->year(); d = d.addDays(1))
            if (calendar->dayBackground(d).isValid())
                days << d;
        return days;
    };
    QCOMPARE(marked(), (QList<QDate>{QDate(2026, 2, 14), QDate(2026, 6, 10), QDate(2026, 9, 1)}));
    QCOMPARE(calendar->dayBackground(QDate(2026, 6, 10)), QColor(255, 0, 0));
    // Two on one day: the first is named. A time of day and a Null part do not hide one.
    QTest::mouseClick(calendar, Qt::LeftButton, {}, calendar->dayRect(QDate(2026, 6, 10)).center());
    QCOMPARE(LblName->text(), QString("Expiry of Passport of Alex PPNo. X1 on Jun-10"));
    QTest::mouseClick(calendar, Qt::LeftButton, {}, calendar->dayRect(QDate(2026, 9, 1)).center());
    // The Null model leaves an empty place between the hyphen and "on", and the time 08:30 does
    // not move the day.
    QCOMPARE(LblName->text(), QString("Expiry of Insurance Volvo -  on Sep-01"));
    QTest::mouseClick(calendar, Qt::LeftButton, {}, calendar->dayRect(QDate(2026, 9, 2)).center());
    // Picking a day without an expiry clears both labels, so the text of the day picked before
    // does not linger.
    QVERIFY(LblName->text().isEmpty());
    QVERIFY(control<QLabel>(window.get(), "LblDate")->text().isEmpty());

    QToolButton *next = calendar->findChild<QToolButton *>("nextYear");
    click(next);
    // The marks of 2026 are gone and the membership alone is left, so the marks follow the year
    // shown.
    QCOMPARE(marked(), QList<QDate>{QDate(2027, 5, 5)});
    QTest::mouseClick(calendar, Qt::LeftButton, {}, calendar->dayRect(QDate(2027, 5, 5)).center());
    QCOMPARE(LblName->text(), QString("Expiry of Membership of Alex - Club Chess on May-05"));
    // A year without expiries shows none.
    click(next);
    QVERIFY(marked().isEmpty());
}

void tst_frmtoday1::pendingList()
{
    testing::Sandbox sandbox;
    {
        auto window = openWindow();
        // With an empty table only the header row is there, and the first column stays visible;
        // once there are entries, that column is hidden.
        QCOMPARE(control<ui::FlexGrid>(window.get(), "grdtask")->Rows(), 1);
        QVERIFY(!control<ui::FlexGrid>(window.get(), "grdtask")->ColHidden(0));
        QCOMPARE(control<ui::FlexGrid>(window.get(), "grdtask")->TextMatrix(0, 1), QString("Priority"));
    }
    // Each line holds priority, task, description and the done flag, inserted out of order. Blank
    // and empty descriptions and the entry with -1, which is done, must not appear.
    const char *const items[][4] = {{"2", "B", "b item", "0"}, {"1", "B", "z", "0"},  {"1", "A", "y", "0"},
                                    {"1", "A", "   ", "0"},    {"1", "A", " x ", "0"}, {"1", "A", "done", "-1"},
                                    {"1", "A", "", "0"}};
    for (const auto &item : items)
        run("insert into ov_pendingtrans (PRIORITY, TASK, DESCRIPTION, DONE) values (?, ?, ?, ?)",
            {item[0], item[1], item[2], QString(item[3]).toInt()});
    // Null is inserted apart from the others, as the texts of the table above are all non-null. It
    // is left out like an empty description.
    run("insert into ov_pendingtrans (PRIORITY, TASK, DESCRIPTION, DONE) values ('1', 'A', NULL, 0)");
    auto window = openWindow();
    // Sorted by priority, then task, then description: " x " comes before "y" as a blank sorts
    // before letters, and "b item" is last with priority 2. The blanks round the x are shown as
    // stored.
    QCOMPARE(gridColumn(control<ui::FlexGrid>(window.get(), "grdtask"), 3), (QStringList{" x ", "y", "z", "b item"}));
    QCOMPARE(gridColumn(control<ui::FlexGrid>(window.get(), "grdtask"), 2), (QStringList{"A", "A", "B", "B"}));
    QVERIFY(control<ui::FlexGrid>(window.get(), "grdtask")->ColHidden(0));
    // Ticked off while the window is open: the list stays as loaded.
    run("update ov_pendingtrans set DONE=-1");
    click(control<QPushButton>(window.get(), "cmdNext"));
    // One header and four entries. Moving to another week fills the days again but does not read
    // the pending list anew.
    QCOMPARE(control<ui::FlexGrid>(window.get(), "grdtask")->Rows(), 5);
}

void tst_frmtoday1::targets_data()
{
    QTest::addColumn<QVariant>("showMtp");
    QTest::addColumn<QList<QStringList>>("days");  // the notes of each day's rows, Monday first
    // Walk falls on every day, Swim on Wednesday, and Accounts on the even days of the month: 30,
    // 2 and 4. The real task, Dentist, stands above the targets of its day.
    const QList<QStringList> shown{{"-Dentist", "-Walk"},
                                   {"-Walk", "-Accounts"},
                                   {"-Walk", "-Swim"},
                                   {"-Walk"},
                                   {"-Walk", "-Accounts"},
                                   {"-Walk"},
                                   {"-Walk", "-Accounts"}};
    QTest::newRow("switch on") << QVariant(-1) << shown;
    // An empty switch counts as on; only a stored 0 turns the targets off.
    QTest::newRow("switch empty") << QVariant() << shown;
    QTest::newRow("switch off") << QVariant(0)
                                << QList<QStringList>{{"-Dentist"}, {}, {}, {}, {}, {}, {}};
}

void tst_frmtoday1::targets()
{
    QFETCH(QVariant, showMtp);
    QFETCH(QList<QStringList>, days);
    testing::Sandbox sandbox;
    // The week from Monday 29 December 2025 to Sunday 4 January 2026.
    sandbox.process.clock = QDateTime(QDate(2025, 12, 31), QTime(10, 0));
    run("update ov_setup set ShowMTP=?", {showMtp});
    addTask(QDate(2025, 12, 29), "Dentist", "Personal");
    // Each line holds name, kind, weekday and divisor. Never has a divisor of 0 and Odd a kind
    // that matches no rule, so neither may show on any day.
    const char *const targets[][4] = {
        {"Walk", "0", "", ""}, {"Swim", "1", "Wednesday", ""}, {"Accounts", "2", "", "2"}, {"Never", "2", "", "0"},
        {"Odd", "5", "Monday", "1"},
    };
    // An empty fourth text is bound as Null and not as 0, so that a missing divisor and a divisor
    // of 0 both reach the window in their own form.
    for (const auto &t : targets)
        run("insert into ov_dailytask (Zuvi, frq, Tday, Target) values (?, ?, ?, ?)",
            {t[0], QString(t[1]).toInt(), t[2], *t[3] ? QVariant(QString(t[3]).toInt()) : QVariant()});
    auto window = openWindow();
    for (int d = 0; d < 7; ++d) {
        ui::FlexGrid *grid = dayGrid(window.get(), d);
        const QStringList notes = gridColumn(grid, 2);
        // The list also holds the empty rows below, so it is cut to the length expected; Monday
        // has 2 entries and thus 1 + 2 + 4 = 7 rows.
        QCOMPARE(notes.mid(0, days[d].size()), days[d]);
        // Four empty rows stay under the entries.
        QCOMPARE(grid->Rows(), 1 + days[d].size() + 4);
        // r counts grid rows and begins after the header, while notes begins at 0, hence r - 1.
        for (int r = 1; r <= days[d].size(); ++r)
            if (notes[r - 1] != "-Dentist") {
                // A target can be told from a task by this constant category and its empty first
                // column.
                QCOMPARE(grid->TextMatrix(r, 1), QString("Monthly Target"));
                QVERIFY(grid->TextMatrix(r, 0).isEmpty());
            }
    }
    // The targets belong to the first fill only.
    click(control<QPushButton>(window.get(), "cmdNext"));
    click(control<QPushButton>(window.get(), "cmdCurrent"));
    // Wednesday held nothing but targets, so after going away and coming back its first row is
    // empty.
    QCOMPARE(gridColumn(dayGrid(window.get(), 2), 2).first(), QString());
}

// A task added or edited through the dialog shows on its day, under it this week's
// targets as before.
void tst_frmtoday1::targetsStayAfterAnAddAndAnEdit()
{
    testing::Sandbox sandbox;
    sandbox.process.clock = QDateTime(QDate(2026, 12, 16), QTime(10, 0));  // a Wednesday
    // Kind 0 falls on every day, so each of the seven days must show Walk and a lost or doubled
    // target is easy to see.
    run("insert into ov_dailytask (Zuvi, frq, Tday, Target) values ('Walk', 0, '', NULL)");
    addTask(QDate(2026, 12, 14), "Team meeting", "Work");
    {
        auto window = openWindow();
        QCOMPARE(gridColumn(dayGrid(window.get(), 0), 2).mid(0, 2), (QStringList{"-Team meeting", "-Walk"}));
        // Row 1 of Wednesday already holds the target, so row 2 is the first empty one. The double
        // click only chooses the day for Add.
        doubleClickCell(dayGrid(window.get(), 2), 2, 2);
        QStringList seen =
            runWithModal([&] { control<ui::ToolBars>(window.get(), "SSActiveToolBars1")->clickTool("Add"); },
                         [&](QWidget *w) {
                             auto *dialog = qobject_cast<diary::Form4 *>(w);
                             QVERIFY(dialog);
                             QTest::keyClicks(control<QPlainTextEdit>(dialog, "Txtdesc"), "Buy bread");
                             click(control<QPushButton>(dialog, "Command1"));
                         });
        QCOMPARE(seen, QStringList{"Form4"});
        // The new task takes the first row and pushes the target down. Unlike a move to another
        // week, the refill after the dialog keeps the targets.
        QCOMPARE(gridColumn(dayGrid(window.get(), 2), 2).mid(0, 2), (QStringList{"-Buy bread", "-Walk"}));
        QCOMPARE(dayGrid(window.get(), 2)->TextMatrix(2, 1), QString("Monthly Target"));
        // Exactly one on each day: the refill must neither drop the target nor put a second one
        // under it, also on the days that were not touched.
        for (int d = 0; d < 7; ++d)
            QCOMPARE(gridColumn(dayGrid(window.get(), d), 2).count("-Walk"), 1);

        chooseTab(*window, 1);
        chooseTab(*window, 0);
        doubleClickCell(dayGrid(window.get(), 0), 1, 2);
        seen = runWithModal([&] { QTest::keyClick(dayGrid(window.get(), 0), Qt::Key_E); }, [&](QWidget *w) {
            auto *dialog = qobject_cast<diary::Form4 *>(w);
            QVERIFY(dialog);
            QCOMPARE(control<QPlainTextEdit>(dialog, "Txtdesc")->toPlainText(), QString("Team meeting"));
            control<QPlainTextEdit>(dialog, "Txtdesc")->moveCursor(QTextCursor::End);
            QTest::keyClicks(control<QPlainTextEdit>(dialog, "Txtdesc"), " at ten");
            click(control<QPushButton>(dialog, "Command1"));
        });
        QCOMPARE(seen, QStringList{"Form4"});
        // The edited text replaces the old row, and the target still follows it.
        QCOMPARE(gridColumn(dayGrid(window.get(), 0), 2).mid(0, 2), (QStringList{"-Team meeting at ten", "-Walk"}));
        for (int d = 0; d < 7; ++d) {
            QCOMPARE(gridColumn(dayGrid(window.get(), d), 2).count("-Walk"), 1);
            // Four empty rows stay under the entries.
            QCOMPARE(gridColumn(dayGrid(window.get(), d), 2).mid(dayGrid(window.get(), d)->Rows() - 5),
                     QStringList(4, QString()));
        }
        window->close();
    }
    // The first window is gone by now, so these rows come from the file, with the targets added by
    // the first fill of the new window.
    auto window = openWindow();
    QCOMPARE(gridColumn(dayGrid(window.get(), 0), 2).mid(0, 2), (QStringList{"-Team meeting at ten", "-Walk"}));
    QCOMPARE(gridColumn(dayGrid(window.get(), 2), 2).mid(0, 2), (QStringList{"-Buy bread", "-Walk"}));
}

void tst_frmtoday1::toolTips()
{
    testing::Sandbox sandbox;
    auto window = openWindow();
    auto *cmdNext = control<QPushButton>(window.get(), "cmdNext");
    QVERIFY(cmdNext);
    QCOMPARE(cmdNext->toolTip(), QString("Next Week"));
    QEvent enter(QEvent::Enter);
    // The tip is looked up when the pointer comes over the button. The event is sent by hand, so
    // the test does not depend on where the real pointer is.
    QApplication::sendEvent(control<QPushButton>(window.get(), "cmdPrev"), &enter);
    QVERIFY(control<QPushButton>(window.get(), "cmdPrev")->toolTip().startsWith("Previous Week: "));
    // Only the button that was entered gets the longer tip; the other one keeps its short text.
    QCOMPARE(cmdNext->toolTip(), QString("Next Week"));
    // Without a row the tip stays as it is.
    run("delete from ov_tooltip where Code='C0010'");
    // The row for this button has just been deleted, so the look-up finds nothing and must not
    // blank the tip.
    QApplication::sendEvent(cmdNext, &enter);
    QCOMPARE(cmdNext->toolTip(), QString("Next Week"));
}

// Another program is writing to the file when a cell is dropped: the move is said to be
// refused because the file is busy, and nothing of it is written; once the file is free
// the same move is stored.
void tst_frmtoday1::timetableDropOnABusyFileIsSaid()
{
    testing::Sandbox sandbox;
    run("insert into OVS_TIMETABLE (PRID, STIME, ETIME, CLSTYPE, DAY2) values (1, '1899-12-30 08:00:00', "
        "'1899-12-30 08:45:00', 'Class', 'Art')");
    {
        auto window = openWindow();
        chooseTab(*window, 2);
        TimetableGrid *grid = control<timetable::TimetableGrid>(window.get(), "VSFlexGrid1");
        const auto drag = [&] {
            QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, 1, 9));
            QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, 1, 11));
        };
        {
            // Holds the file as another program would, until the end of this block; the second
            // drag comes after that and finds the file free.
            testing::HeldFile other(db::userDatabasePath());
            // If the file were not really held, the drag would go through and the checks below
            // would fail for a misleading reason.
            QVERIFY(other.isHeld());
            drag();
            QCOMPARE(sandbox.prompts.messages().size(), 1);
            QVERIFY2(sandbox.prompts.messages()[0].contains("is busy: another program is writing to it."),
                     qPrintable(sandbox.prompts.messages()[0]));
            // The grid must not run ahead of the file: after the refusal the cell is still in its
            // old place.
            QCOMPARE(grid->TextMatrix(1, 9), QString("Art"));
            QVERIFY(grid->TextMatrix(1, 11).isEmpty());
        }
        drag();
        // Still a single message, so the second drag passed without a word. It also shows that the
        // refused drop left the grid ready for the next one.
        QCOMPARE(sandbox.prompts.messages().size(), 1);
        QCOMPARE(grid->TextMatrix(1, 11), QString("Art"));
        window->close();
    }
    // Both columns are read together: the source is emptied and the target filled, so the entry
    // exists once.
    const auto row = db::firstRow(database()->sql(), "select DAY2, DAY4 from OVS_TIMETABLE");
    QCOMPARE(row->value(0).toString(), QString());
    QCOMPARE(row->value(1).toString(), QString("Art"));
}

void tst_frmtoday1::readOnlyFileIsShownAndRefusesChangesAtOnce_data()
{
    QTest::addColumn<QString>("readOnly");  // what is made read-only
    QTest::addColumn<QString>("reason");
    QTest::newRow("the file") << "file" << "the file is read-only";
    // SQLite keeps its journal in a file next to the database, so a folder that takes no new files
    // stops writing even when the database file itself is writable.
    QTest::newRow("its folder") << "folder" << "its folder is read-only";
}

// A user database that can be read but not written: the week and the timetable are
// shown; Add, Edit and a dropped cell are refused at once with the reason (no dialog
// opens to type into), and the file stays as it was.
void tst_frmtoday1::readOnlyFileIsShownAndRefusesChangesAtOnce()
{
    QFETCH(QString, readOnly);
    QFETCH(QString, reason);
    testing::Sandbox sandbox;
    sandbox.process.clock = QDateTime(QDate(2026, 12, 16), QTime(10, 0));
    addTask(QDate(2026, 12, 14), "Team meeting");
    run("insert into OVS_TIMETABLE (PRID, STIME, ETIME, CLSTYPE, DAY2) values (1, '1899-12-30 08:00:00', "
        "'1899-12-30 08:45:00', 'Class', 'Art')");
    // The rows have to be stored before this line, as run could no longer write them afterwards.
    testing::ReadOnlyDatabase readOnlyDatabase(readOnly);
    // Makes sure that writing is really barred on this machine; otherwise the refusals below would
    // not be put to the test.
    QVERIFY(readOnlyDatabase.isReadOnly());
    {
        auto window = openWindow();
        QCOMPARE(dayGrid(window.get(), 0)->TextMatrix(1, 2), QString("-Team meeting"));
        // Counts what was said up to now, including anything said while the window opened. refused
        // then wants exactly one more message and moves the count on, so it must be called once
        // after every refused step.
        int said = sandbox.prompts.messages().size();
        const auto refused = [&](const char *way) {
            QVERIFY2(sandbox.prompts.messages().size() == said + 1, way);
            const QString message = sandbox.prompts.messages().last();
            QVERIFY2(message.contains("vazazuzada.dll cannot be written: " + reason)
                         && message.endsWith("Nothing can be added or changed until this is put right."),
                     qPrintable(QString("%1: %2").arg(way, message)));
            said = sandbox.prompts.messages().size();
        };
        // A task is chosen first, so that the refusal of Edit comes from the read-only file and
        // not from a missing choice.
        doubleClickCell(dayGrid(window.get(), 0), 1, 2);
        QStringList seen = runWithModal([&] { QTest::keyClick(dayGrid(window.get(), 0), Qt::Key_E); });
        // No modal window came up, so the refusal came before the dialog and no typing could be
        // lost.
        QVERIFY(seen.isEmpty());
        refused("Edit");
        seen = runWithModal([&] { control<ui::ToolBars>(window.get(), "SSActiveToolBars1")->clickTool("Add"); });
        QVERIFY(seen.isEmpty());
        refused("Add");

        chooseTab(*window, 2);
        TimetableGrid *grid = control<timetable::TimetableGrid>(window.get(), "VSFlexGrid1");
        QCOMPARE(grid->TextMatrix(1, 9), QString("Art"));
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, 1, 9));
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, 1, 11));
        // The drop is refused with the same words as Add and Edit, and the grid keeps the cell
        // where it was.
        refused("a dropped cell");
        QCOMPARE(grid->TextMatrix(1, 9), QString("Art"));
        QVERIFY(grid->TextMatrix(1, 11).isEmpty());
        window->close();
    }
    // The window is closed and destroyed by now. The rights are given back first, and then the
    // file is compared with its state from before.
    QVERIFY(readOnlyDatabase.restore());
    QVERIFY(readOnlyDatabase.unchanged());
}

// Builds the main function with a QApplication, which has to exist before the first widget is
// made.
QTEST_MAIN(tst_frmtoday1)
#include "tst_frmtoday1.moc"
