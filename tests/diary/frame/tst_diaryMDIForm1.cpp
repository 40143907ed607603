/*
 * Tests the diary's main frame against a sandboxed database, file system, mail, shell and process.
 * Most of the work happens while the frame loads, on the first call of MDIForm1::instance(), so a
 * test stores its settings in ov_setup and its rows in OVS_SCHEDULAR before that call. It then
 * clicks tools, list bar items or menu actions and reads the outcome from labels, tables, files
 * and the sandbox's records. Program ends are recorded rather than carried out, so a test can go
 * on after one. cleanup() destroys the frame and resets shared diary state, which makes the next
 * instance() load afresh.
 */
#include "common/db/Recordset.h"
#include "common/text/DateValues.h"
#include "common/ui/ListBar.h"
#include "common/ui/ToolBars.h"
#include "common/ui/YearCalendar.h"
#include "diary/calculator/Form5.h"
#include "diary/frame/MDIForm1.h"
#include "diary/frame/diaryWindows.h"
#include "diary/module/Module1.h"
#include "diary/taskdialog/Form4.h"
#include "common/familyFrameFixture.h"
#include "testutils.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QSqlQuery>
#include <QTimer>
#include <QToolButton>

using familyframe::fixture::installPrograms;
using familyframe::fixture::compareHandOver;
using familyframe::fixture::storedKey;

using diary::MDIForm1;
using testing::control;

namespace {

// The day the program is expected to take for today; expected texts such as "Dec 16-2026" and
// "12/17/2026" spell out dates around it, so they must change together with it.
const QDate kToday(2026, 12, 16);

db::DatabasePtr database()
{
    return db::openUserDatabase();
}

// The assignments go into the statement as they stand: text values bring their own single quotes,
// and the column name key its double quotes. There is no where clause, so an empty table stays
// empty. A failed QVERIFY marks the test as failed but returns from this helper, not from the test
// that called it.
void setup(const QString &assignments)
{
    QVERIFY(db::execute(database()->sql(), "update ov_setup set " + assignments));
}

// An invalid date is stored as null, which the tidying test uses. Done is stored as -1 or 0, the
// same form as the switches in ov_setup. A time is passed as text with the day 1899-12-30 in
// front, and left out it is null.
void addEntry(const QString &desc, const QDate &date, const QString &type, bool done, const QVariant &time = {},
              const QString &priority = "3", const QString &categ1 = "Home", const QVariant &categ2 = {},
              const QVariant &person = {})
{
    QVERIFY(db::execute(database()->sql(),
                        "insert into OVS_SCHEDULAR (\"Desc\", \"Date\", \"Type\", \"Done\", Ttime, priority, categ1, "
                        "categ2, person) values (?,?,?,?,?,?,?,?,?)",
                        {desc, date.isValid() ? QVariant(text::storedDate(date)) : QVariant(), type, done ? -1 : 0,
                         time, priority, categ1, categ2, person}));
}

// Descriptions in id order, so that a test can compare them with the order in which it added the
// rows.
QStringList entries()
{
    QStringList out;
    // Held for the whole read, because the query works on this database's connection.
    const auto db = database();
    QSqlQuery q(db->sql());
    q.exec("select \"Desc\" from OVS_SCHEDULAR order by id");
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Runs f; a modal window that comes up meanwhile is handed to inspect and closed.
QStringList runWithModal(const std::function<void()> &f, const std::function<void(QWidget *)> &inspect = {})
{
    // One name for each tick that finds a modal window. A window that survived its close would be
    // listed again, so comparing with a single name also shows that the close worked. An empty
    // list means that no modal window was met.
    QStringList seen;
    QTimer closer;
    closer.setInterval(10);
    // A modal window keeps f from returning and runs its own event loop; the timer fires inside
    // that loop. Without it the test would wait for a user for good.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            seen << w->objectName();
            if (inspect)
                inspect(w);
            w->close();
        }
    });
    closer.start();
    f();
    closer.stop();
    return seen;
}

}  // namespace

class tst_diaryMDIForm1 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Qt Test calls this after each test function and each data row. Some tests also call it
    // themselves, to load a second frame on the same sandbox.
    void cleanup()
    {
        MDIForm1::destroyInstance();
        diary::UserDatabase.reset();
        diary::MessageTitle.clear();
        diary::NationalDateFormat = false;
        diary::MergeCategories = false;
        diary::ScheduleQuery = {};
        // The windows are gathered before the first is deleted, since deleting one may take
        // another with it. A QPointer turns null in that case, and deleting null does nothing.
        QList<QPointer<QWidget>> windows;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmtble" || w->objectName() == "Form5")
                windows << w;
        qDeleteAll(windows);
    }

    void loadTakesTheSettings_data();
    void loadTakesTheSettings();
    void loadTidiesTheScheduleAndMakesFolders();
    void purgeBySwitches_data();
    void purgeBySwitches();
    void mailOfTodaysAndTomorrowsTasks_data();
    void mailOfTodaysAndTomorrowsTasks();
    void scheduleQueryFromTheSavedFilter();
    void recordPositionLoadsTheFrame();
    void scheduleFile();
    void scheduleFileWithoutEntries();
    void exitToolWritesTheFileAndEnds();
    void activationOpensTheTimetableOnce();
    void menuShortcutsSwitchViews();
    void listBar_data();
    void listBar();
    void toolbarHoldsItsTools();
    void toolbarTools_data();
    void toolbarTools();
    void dateCalculatorTools_data();
    void dateCalculatorTools();
    void addTaskTool();
    void weekViewTool();
};

// The national switch puts the day first: 0 gives "Dec 16-2026", -1 gives "16 Dec-2026". Without a
// settings row the frame behaves as for a national business user, which is why the last two rows
// expect the same values.
void tst_diaryMDIForm1::loadTakesTheSettings_data()
{
    QTest::addColumn<QString>("row");  // the update of the settings row; "none": no row
    QTest::addColumn<bool>("national");
    QTest::addColumn<bool>("business");
    QTest::addColumn<bool>("merge");
    QTest::addColumn<QString>("date");
    QTest::newRow("home user") << "\"key\"='FrmTble', national=0, Business=0, schmerge=-1" << false << false << true
                               << "Dec 16-2026";
    QTest::newRow("national business user") << "\"key\"='FrmTble', national=-1, Business=-1, schmerge=0" << true << true
                                            << false << "16 Dec-2026";
    QTest::newRow("no settings row") << "none" << true << true << false << "16 Dec-2026";
}

void tst_diaryMDIForm1::loadTakesTheSettings()
{
    QFETCH(QString, row);
    QFETCH(bool, national);
    QFETCH(bool, business);
    QFETCH(bool, merge);
    QFETCH(QString, date);
    testing::Sandbox sandbox;
    if (row == "none")
        QVERIFY(db::execute(database()->sql(), "delete from ov_setup"));
    else
        setup(row);
    // The settings are read during this call, so the row has to be changed or deleted before it.
    MDIForm1 &frame = MDIForm1::instance();
    QVERIFY(frame.isHidden());
    QCOMPARE(frame.windowTitle(), QStringLiteral("Olvane Diary"));
    // Loading moves the key from the table into the frame, in lower case: 'FrmTble' becomes
    // "frmtble" and the stored key is emptied. With the row deleted there is no stored key to look
    // at, hence the condition below.
    QCOMPARE(frame.startFormKey(), row == "none" ? QString() : QStringLiteral("frmtble"));
    if (row != "none")
        QCOMPARE(storedKey(), QString());
    QCOMPARE(diary::MessageTitle, QStringLiteral("Olvane Scheduler"));
    QCOMPARE(diary::NationalDateFormat, national);
    QCOMPARE(diary::MergeCategories, merge);
    QCOMPARE(control<QLabel>(&frame, "LblDate")->text(), date);
    QVERIFY(diary::UserDatabase);
    // Two tools follow the national switch and five personal ones are hidden for a business user,
    // as is the list bar.
    ui::ToolBars *bar = control<ui::ToolBars>(&frame, "SSActiveToolBars1");
    for (const char *id : {"IndCal", "ID_Holidays"})
        QCOMPARE(bar->tool(id)->isVisible(), national);
    for (const char *id : {"CricketSch", "Birth", "Birthday", "App", "Related"})
        QCOMPARE(bar->tool(id)->isVisible(), !business);
    // isHidden() tells the bar's own state. isVisible() would be false in either case, because the
    // frame around it has not been shown.
    QCOMPARE(control<ui::ListBar>(&frame, "lBarMain")->isHidden(), business);
    QVERIFY(frame.helpFile().endsWith("/UserFiles/help/OlvaneHelp.chm"));
}

// Loading deletes rows that have no usable date, whether null or a blank, and creates the user
// folders on the sandbox's drive C.
void tst_diaryMDIForm1::loadTidiesTheScheduleAndMakesFolders()
{
    testing::Sandbox sandbox;
    addEntry("dated", kToday, "Zuvi", false);
    addEntry("no date", QDate(), "Zuvi", false);
    // Written directly because addEntry stores either a real date or null, not a single space.
    QVERIFY(db::execute(database()->sql(), "insert into OVS_SCHEDULAR (\"Desc\", \"Date\") values ('blank date', ' ')"));
    MDIForm1::instance();
    QCOMPARE(entries(), QStringList{"dated"});
    for (const char *folder : {"OVUserFiles", "OVUserFiles/Diary", "OVUserFiles/Exported Files/Money"})
        QVERIFY2(QFileInfo(sandbox.driveC() + "/" + folder).isDir(), folder);
}

// Which rows each switch removes; "today" is 16 December 2026.
void tst_diaryMDIForm1::purgeBySwitches_data()
{
    QTest::addColumn<QString>("switches");
    QTest::addColumn<QStringList>("left");
    // The same order as the addEntry calls in the test, since entries() returns the rows by id.
    const QStringList all{"birthday today",       "birthday tomorrow",    "anniversary last year", "holiday yesterday",
                          "holiday next week",    "done task yesterday",  "done task two months ago",
                          "done task next week",  "open task yesterday"};
    QTest::newRow("none") << "ExpBday=0" << all;
    // Today counts as past here: the birthday of 16 December goes and that of 17 December stays.
    // Anniversaries fall under the same switch.
    QTest::newRow("birthdays") << "ExpBday=-1"
                               << QStringList{"birthday tomorrow", "holiday yesterday", "holiday next week",
                                              "done task yesterday", "done task two months ago", "done task next week",
                                              "open task yesterday"};
    QTest::newRow("holidays") << "ExpHolidays=-1"
                              << QStringList{"birthday today", "birthday tomorrow", "anniversary last year",
                                             "holiday next week", "done task yesterday", "done task two months ago",
                                             "done task next week", "open task yesterday"};
    // The date does not matter for this switch: the done task of next week goes as well.
    QTest::newRow("all done") << "ExpAllDone=-1"
                              << QStringList{"birthday today", "birthday tomorrow", "anniversary last year",
                                             "holiday yesterday", "holiday next week", "open task yesterday"};
    // Done rows of the last month stay.
    QTest::newRow("done more than a month ago") << "ExpTaskLastOneMonth=-1"
                                                << QStringList{"birthday today",      "birthday tomorrow",
                                                               "anniversary last year", "holiday yesterday",
                                                               "holiday next week",   "done task yesterday",
                                                               "done task next week", "open task yesterday"};
}

// The rows cover both sides of each limit, and one switch is turned on at a time, so a purge that
// reaches too far shows up as a missing name. The purge is part of loading, so the rows and the
// switch must be in place before instance().
void tst_diaryMDIForm1::purgeBySwitches()
{
    QFETCH(QString, switches);
    QFETCH(QStringList, left);
    testing::Sandbox sandbox;
    addEntry("birthday today", kToday, "Birthday", false);
    addEntry("birthday tomorrow", kToday.addDays(1), "Birthday", false);
    addEntry("anniversary last year", kToday.addYears(-1), "Anniversary", false);
    addEntry("holiday yesterday", kToday.addDays(-1), "Holiday", false);
    addEntry("holiday next week", kToday.addDays(7), "Holiday", false);
    addEntry("done task yesterday", kToday.addDays(-1), "Zuvi", true);
    // This falls on 16 October 2026, more than a month back. Its type differs from the other done
    // tasks, so the done switches are seen to work on more than one type.
    addEntry("done task two months ago", kToday.addMonths(-2), "Expiry", true);
    addEntry("done task next week", kToday.addDays(7), "Zuvi", true);
    addEntry("open task yesterday", kToday.addDays(-1), "Zuvi", false);
    setup(switches);
    MDIForm1::instance();
    QCOMPARE(entries(), left);
}

// A mail needs both switches, emailyn and onsch, and at least one open task of today or tomorrow.
// In the expected body the missing time of the second task leaves two spaces between its date and
// its category.
void tst_diaryMDIForm1::mailOfTodaysAndTomorrowsTasks_data()
{
    QTest::addColumn<QString>("switches");
    QTest::addColumn<bool>("withTasks");
    QTest::addColumn<QString>("body");  // "(none)": no mail
    QTest::newRow("mailed") << "emailyn=-1, onsch=-1" << true
                            << "12/16/2026 9:30 AM Home Pay the bill \r\n12/17/2026  Work Call the bank \r\n";
    QTest::newRow("on schedule off") << "emailyn=-1, onsch=0" << true << "(none)";
    QTest::newRow("mail off") << "emailyn=0, onsch=-1" << true << "(none)";
    QTest::newRow("nothing to mail") << "emailyn=-1, onsch=-1" << false << "(none)";
}

void tst_diaryMDIForm1::mailOfTodaysAndTomorrowsTasks()
{
    QFETCH(QString, switches);
    QFETCH(bool, withTasks);
    QFETCH(QString, body);
    testing::Sandbox sandbox;
    setup(switches + ", emailadd='me@example.org'");
    if (withTasks) {
        // Added before today's task but expected after it in the body, which shows that the mail
        // is ordered by date and not by id.
        addEntry("Call the bank", kToday.addDays(1), "Zuvi", false, {}, "3", "Work");
        addEntry("Pay the bill", kToday, "Zuvi", false, "1899-12-30 09:30:00");
    }
    // These three are present in every data row and must never be mailed: one is done, one is a
    // birthday, one lies two days ahead. In the row without tasks they are the whole table, and no
    // mail may go out.
    addEntry("done tomorrow", kToday.addDays(1), "Zuvi", true);
    addEntry("birthday tomorrow", kToday.addDays(1), "Birthday", false);
    addEntry("in two days", kToday.addDays(2), "Zuvi", false);
    MDIForm1::instance();
    if (body == "(none)") {
        QVERIFY(sandbox.mail.sent.isEmpty());
        return;
    }
    QCOMPARE(sandbox.mail.sent.size(), 1);
    QCOMPARE(sandbox.mail.sent[0].to, QStringLiteral("me@example.org"));
    QCOMPARE(sandbox.mail.sent[0].subject, QStringLiteral("Today'sTommorow Tasks"));
    QCOMPARE(sandbox.mail.sent[0].body, body);
    // The mail is sent directly, without being shown to the user first.
    QVERIFY(sandbox.mail.shown.isEmpty());
}

// Loading builds the query from the rows of ov_filter. With no rows, the query set by hand
// beforehand must survive.
void tst_diaryMDIForm1::scheduleQueryFromTheSavedFilter()
{
    testing::Sandbox sandbox;
    diary::ScheduleQuery = {"earlier", {}};
    MDIForm1::instance();
    QCOMPARE(diary::ScheduleQuery.sql, QStringLiteral("earlier"));  // an empty filter leaves it
    // Destroys the frame so that the next instance() loads again, and empties ScheduleQuery, so
    // that "earlier" cannot reach the second half. The sandbox and its database stay.
    cleanup();
    // 'Both' and 'All' stand for no restriction and leave no trace in the query; the Zuvi switch
    // of -1 becomes the type condition.
    QVERIFY(db::execute(database()->sql(),
                        "insert into ov_filter (Done, priority, Zuvi, datesql, DateRange) values ('Both', 'All', -1, "
                        "'All', 0)"));
    // The categories come from a second row. Home is not written into the SQL text but bound to
    // the question mark, so it is found in ScheduleQuery.values; the 'All' of cat2 adds nothing.
    QVERIFY(db::execute(database()->sql(), "insert into ov_filter (cat1, cat2) values ('Home', 'All')"));
    MDIForm1::instance();
    QCOMPARE(diary::ScheduleQuery.sql, QStringLiteral("select * from ovs_schedular  Where ( type like 'Zuvi'  ) And "
                                                      "(categ1 = ?) order by \"Date\""));
    QCOMPARE(diary::ScheduleQuery.values, QVariantList{"Home"});
}

// Showing a record position creates the frame if there is none, and that runs the full loading
// step. The done row and the ExpAllDone switch are there to prove it: the row is gone afterwards.
void tst_diaryMDIForm1::recordPositionLoadsTheFrame()
{
    testing::Sandbox sandbox;
    setup("ExpAllDone=-1");
    addEntry("done", kToday, "Zuvi", true);
    for (int i = 0; i < 7; ++i)
        addEntry(QString("open %1").arg(i), kToday, "Zuvi", false);
    db::RecordSource data(database());
    data.setRecordSource("select * from OVS_SCHEDULAR where \"Done\"=0 order by id");
    QVERIFY(data.refresh());
    QVERIFY(!MDIForm1::exists());
    // Positions count from 0 and the label from 1, so position 1 of the seven open rows reads "2
    // of 7".
    data.moveTo(1);
    diary::ShowRecordPosition(data);
    QVERIFY(MDIForm1::exists());
    QCOMPARE(control<QLabel>(&MDIForm1::instance(), "LblRecord")->text(), QStringLiteral("2 of 7"));
    QVERIFY(!entries().contains("done"));  // the load step ran
}

// Unloading writes the open entries from today up to ten days ahead, whatever their type. The last
// four rows added mark the limits: day 10 is listed, while day 11, yesterday and the done entry of
// today are not.
void tst_diaryMDIForm1::scheduleFile()
{
    testing::Sandbox sandbox;
    addEntry("Pay the electricity bill before the tenth", kToday, "Zuvi", false, "1899-12-30 09:05:00", "2", "Home",
             "Repairs", "Self");
    // Has the higher id of today's two entries but comes first in the file, so entries of one day
    // are not listed in the order they were added.
    addEntry("Meeting at noon", kToday, "Zuvi", false, {}, "1", "Work");
    addEntry("Ann's birthday", kToday.addDays(3), "Birthday", false, {}, "3", "Family", "Events");
    // Both breaks become spaces, the final one too, so the expected line ends in a blank. At 30
    // characters it stays below the cut at 35.
    addEntry("Water the plants\r\nand the lawn\n", kToday.addDays(5), "Zuvi", false, {}, "3", "Garden");  // typed on lines
    addEntry("ten days ahead", kToday.addDays(10), "Expiry", false, {}, "3", "Bank");
    addEntry("eleven days ahead", kToday.addDays(11), "Zuvi", false);
    addEntry("yesterday", kToday.addDays(-1), "Zuvi", false);
    addEntry("done today", kToday, "Zuvi", true);
    MDIForm1 &frame = MDIForm1::instance();
    frame.MDIForm_QueryUnload();

    QFile file(sandbox.programFolder() + "/UserFiles/Schedule.txt");
    // Opened without text mode, so the CR LF pairs reach the comparison unchanged on every
    // platform.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()),
             QStringLiteral("Date        Time                         Category          Subcategory                 \r\n"
                            "-----------------------------------------------------------------------------------\r\n"
                            "Dec-16 -    -   Work- - \r\n"
                            "Meeting at noon\r\n"
                            "Dec-16 - 09:05   -   Home-Repairs - Self\r\n"
                            "Pay the electricity bill before the\r\n"
                            "Dec-19 -    -   Family-Events - \r\n"
                            "Ann's birthday\r\n"
                            "Dec-21 -    -   Garden- - \r\n"
                            "Water the plants and the lawn \r\n"
                            "Dec-26 -    -   Bank- - \r\n"
                            "ten days ahead\r\n"));
    // Unloading ends the program once when it has written the file; with nothing to list it does
    // not, as the next test shows.
    QCOMPARE(sandbox.process.exits, QList<int>{0});
}

void tst_diaryMDIForm1::scheduleFileWithoutEntries()
{
    testing::Sandbox sandbox;
    const QString path = sandbox.file("UserFiles/Schedule.txt");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an old list");
    old.close();
    // 16 January 2027 is 31 days ahead, well outside the ten days, so there is nothing to write.
    addEntry("next month", kToday.addMonths(1), "Zuvi", false);
    MDIForm1::instance().MDIForm_QueryUnload();
    // What the old file listed is past or done: the viewer finds no file rather than
    // stale entries.
    QVERIFY(!QFile::exists(path));
    QVERIFY(sandbox.process.exits.isEmpty());
}

// The Close tool unloads first and then ends the program itself. With an empty schedule that gives
// one recorded end; once there is an entry for today, the unloading adds its own, so the second
// click brings two more and the total is three.
void tst_diaryMDIForm1::exitToolWritesTheFileAndEnds()
{
    testing::Sandbox sandbox;
    MDIForm1 &frame = MDIForm1::instance();
    frame.SSActiveToolBars1_ToolClick("Close");
    QCOMPARE(sandbox.process.exits, QList<int>{0});
    QVERIFY(!QFile::exists(sandbox.programFolder() + "/UserFiles/Schedule.txt"));
    addEntry("today", kToday, "Zuvi", false);
    frame.SSActiveToolBars1_ToolClick("Close");
    QVERIFY(QFile::exists(sandbox.programFolder() + "/UserFiles/Schedule.txt"));
    QCOMPARE(sandbox.process.exits, (QList<int>{0, 0, 0}));
}

// The key taken over while loading is used up by the first activation: the timetable opens as a
// modal window, the key is emptied, and a second activation opens nothing.
void tst_diaryMDIForm1::activationOpensTheTimetableOnce()
{
    testing::Sandbox sandbox;
    setup("\"key\"='FrmTble'");
    MDIForm1 &frame = MDIForm1::instance();
    QEvent activate(QEvent::WindowActivate);
    // sendEvent delivers the event at once, so the modal window opens and closes within this call.
    QCOMPARE(runWithModal([&] { QApplication::sendEvent(&frame, &activate); }), QStringList{"frmtble"});
    QCOMPARE(frame.startFormKey(), QString());
    QCOMPARE(runWithModal([&] { QApplication::sendEvent(&frame, &activate); }), QStringList{});
    // The key is read while loading, so another key needs a new frame.
    cleanup();
    // A key of a window that this program does not have opens nothing.
    setup("\"key\"='frmtoday'");
    MDIForm1 &second = MDIForm1::instance();
    QCOMPARE(runWithModal([&] { QApplication::sendEvent(&second, &activate); }), QStringList{});
}

void tst_diaryMDIForm1::menuShortcutsSwitchViews()
{
    testing::Sandbox sandbox;
    MDIForm1 &frame = MDIForm1::instance();
    QCOMPARE(control<QAction>(&frame, "MnuWTT")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_W));
    QCOMPARE(control<QAction>(&frame, "MnuMtp")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    // Closing the timetable in here records the first of the two program ends counted below.
    QCOMPARE(runWithModal([&] { control<QAction>(&frame, "MnuWTT")->trigger(); }), QStringList{"frmtble"});
    // Another view closes the timetable, and its close ends the program.
    QWidget *timetable = diary::showWindow("frmtble", false);
    QVERIFY(timetable);
    control<QAction>(&frame, "MnuDiary")->trigger();
    QVERIFY(!diary::openWindow("frmtble"));
    QCOMPARE(sandbox.process.exits.size(), 2);
}

// Items differ in what they do to the stored key before another program takes over: main items
// clear it, others write the name of the window to open there, and some leave it alone. The
// installed column decides which programs exist in the sandbox.
void tst_diaryMDIForm1::listBar_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("keyAfter");  // "(kept)": the stored key stays
    QTest::addColumn<QString>("started");   // "": none
    QTest::addColumn<bool>("internalError");
    QTest::addColumn<bool>("ended");
    const QStringList all{"Olvane Contacts", "Olvane Scheduler", "Olvane Pursewell", "Olvane Recordale", "Olvane Photos",
                          "Olvane Hobbies",  "Olvane Kestrow",   "Olvane Kids",      "Olvane Tether"};
    QTest::newRow("main group clears the key") << "kw" << all << "" << "\\Olvane Kestrow.exe" << false << true;
    QTest::newRow("diary starts the family's diary") << "di" << all << "" << "\\Olvane Scheduler.exe" << false << true;
    QTest::newRow("main item, program missing") << "teth" << QStringList{} << "(kept)" << "" << false << false;
    QTest::newRow("address book") << "abook" << all << "frmselector" << "\\Olvane Contacts.exe" << false << true;
    // The key is written before the program is started, so it has already changed when the start
    // fails with an internal error.
    QTest::newRow("address book, program missing") << "abook" << QStringList{} << "frmselector" << "" << true << false;
    QTest::newRow("scheduler diary does nothing") << "sd" << all << "(kept)" << "" << false << false;
    QTest::newRow("other record") << "Or" << all << "userdefined1" << "\\Olvane Recordale.exe" << false << true;
    QTest::newRow("school diary writes frmtble for Kids") << "sc" << all << "frmtble" << "\\Olvane Kids.exe" << false
                                                          << true;
    QTest::newRow("toys write form5") << "toys" << all << "form5" << "\\Olvane Kids.exe" << false << true;
    QTest::newRow("presentations") << "pr" << all << "frmtransition" << "\\Olvane Photos.exe" << false << true;
    // Here the program is looked for first, so the key stays and no error comes up.
    QTest::newRow("tested item, program missing") << "intcal" << QStringList{} << "(kept)" << "" << false << false;
    QTest::newRow("key case matters") << "id" << all << "(kept)" << "" << false << false;
    QTest::newRow("pursewell by this frame's key") << "sw" << all << "" << "\\Olvane Pursewell.exe" << false << true;
    QTest::newRow("movies") << "vm" << all << "frmvideos" << "\\Olvane Hobbies.exe" << false << true;
    QTest::newRow("home accounting") << "kwa" << all << "fomhelpnew" << "\\Olvane Kestrow.exe" << false << true;
}

void tst_diaryMDIForm1::listBar()
{
    QFETCH(QString, item);
    QFETCH(QStringList, installed);
    QFETCH(QString, keyAfter);
    QFETCH(QString, started);
    QFETCH(bool, internalError);
    QFETCH(bool, ended);
    testing::Sandbox sandbox;
    installPrograms(sandbox, installed);
    MDIForm1 &frame = MDIForm1::instance();
    // Stored after the frame has loaded, because loading would take the key and empty it. The
    // value "earlier" then tells an untouched key from a cleared one.
    setup("\"key\"='earlier'");
    frame.lBarMain_ItemClick(item);
    compareHandOver(sandbox, keyAfter, started, internalError, ended);
}

// Counts the named tools the bar knows, both actions and menus. A tool added to or removed from
// the bar changes the total of 134.
void tst_diaryMDIForm1::toolbarHoldsItsTools()
{
    testing::Sandbox sandbox;
    MDIForm1 &frame = MDIForm1::instance();
    ui::ToolBars *bar = control<ui::ToolBars>(&frame, "SSActiveToolBars1");
    // A set, because one id can turn up both as an action and as a menu. Unnamed children, such as
    // those Qt makes for itself, are skipped below.
    QSet<QString> ids;
    for (QAction *a : bar->findChildren<QAction *>())
        if (!a->objectName().isEmpty() && bar->hasTool(a->objectName()))
            ids << a->objectName();
    for (QMenu *m : bar->findChildren<QMenu *>())
        if (!m->objectName().isEmpty() && bar->menu(m->objectName()) == m)
            ids << m->objectName();
    QCOMPARE(ids.size(), 134);
    // Each drop-down button's arrow opens its menu; the menus hold their entries.
    const QList<QAction *> sheduler = bar->menu("DD_Sheduler")->actions();
    QStringList names;
    for (QAction *a : sheduler)
        if (!a->isSeparator())
            names << a->objectName();
    QCOMPARE(names.size(), 16);
    QCOMPARE(names.first(), QStringLiteral("SchedulerHome"));
    QCOMPARE(names.last(), QStringLiteral("CommonFilter"));
    // A submenu appears among its parent's actions as its menuAction(), not under an action of its
    // own.
    QVERIFY(bar->menu("Scheduler")->actions().contains(bar->menu("ID_Information")->menuAction()));
    for (const char *id : {"DD_Scheduler", "ID_BRIEF", "Print", "Related"})
        QVERIFY2(bar->toolKind(id) == ui::ToolBars::ToolKind::DropDown, id);
}

// Tools differ in whether they leave a text in SbLbl, start a program, open a file, and end the
// diary. Contacts starts its program and the diary stays; ID_Utilities ends it.
void tst_diaryMDIForm1::toolbarTools_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("status");    // SbLbl afterwards
    QTest::addColumn<QString>("key");       // "(kept)": ov_setup unchanged
    QTest::addColumn<QString>("started");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<bool>("ended");
    const QStringList all{"Olvane Contacts", "Olvane Utility", "Olvane Tether", "Olvane Recordale"};
    QTest::newRow("tasks") << "Zuvi" << all << "Zuvi" << "(kept)" << "" << "" << false;
    QTest::newRow("month view") << "MonthView" << all << "Month view" << "(kept)" << "" << "" << false;
    QTest::newRow("common filter") << "CommonFilter" << all << "Scheduler Common Filter" << "(kept)" << "" << "" << false;
    QTest::newRow("journal filter") << "CommonFilterJ" << all << "Journal Common Filter" << "(kept)" << "" << "" << false;
    QTest::newRow("help") << "BHelp" << all << "" << "(kept)" << "" << "UserFiles/help/OlvaneHelp/index.html" << false;
    QTest::newRow("product details") << "OlvaneSuiteProductDetails" << all << "" << "(kept)" << ""
                                     << "UserFiles/Misc/Readme/DescIndex.htm" << false;
    QTest::newRow("contacts: the diary stays") << "Contacts" << all << "" << "(kept)" << "\\Olvane Contacts.exe" << "" << false;
    QTest::newRow("contacts missing") << "Contacts" << QStringList{} << "" << "(kept)" << "" << "" << false;
    QTest::newRow("utilities end the diary") << "ID_Utilities" << all << "" << "(kept)" << "\\Olvane Utility.exe" << "" << true;
    QTest::newRow("world time hands over") << "Info-WorldTime" << all << "" << "form5" << "\\Olvane Utility.exe" << "" << true;
    QTest::newRow("world time missing") << "Info-WorldTime" << QStringList{} << "" << "(kept)" << "" << "" << false;
    QTest::newRow("transfer") << "DTrans" << all << "" << "(kept)" << "\\Olvane Tether.EXE" << "" << true;
    // Unlike world time, which does nothing when its program is missing, this tool ends the diary
    // in either case.
    QTest::newRow("transfer missing still ends") << "DTrans" << QStringList{} << "" << "(kept)" << "" << "" << true;
    QTest::newRow("sync offer without the program") << "Print" << QStringList{} << "" << "(kept)" << "" << "" << false;
    // Clicks that must leave no trace. The last id differs from the working "Zuvi" in case alone,
    // so ids are compared with case.
    for (const char *none : {"Legend", "ID_Today", "ExecutiveDesktop", "DD_Scheduler", "zuvi"})
        QTest::newRow(none) << none << all << "" << "(kept)" << "" << "" << false;
}

void tst_diaryMDIForm1::toolbarTools()
{
    QFETCH(QString, id);
    QFETCH(QStringList, installed);
    QFETCH(QString, status);
    QFETCH(QString, key);
    QFETCH(QString, started);
    QFETCH(QString, opened);
    QFETCH(bool, ended);
    testing::Sandbox sandbox;
    installPrograms(sandbox, installed);
    MDIForm1 &frame = MDIForm1::instance();
    setup("\"key\"='earlier'");
    // The empty list shows that none of these tools opens a modal window.
    QCOMPARE(runWithModal([&] { frame.SSActiveToolBars1_ToolClick(id); }), QStringList{});
    QCOMPARE(control<QLabel>(&frame, "SbLbl")->text(), status);
    QCOMPARE(storedKey(), key == "(kept)" ? QStringLiteral("earlier") : key);
    QCOMPARE(sandbox.shell.programs.size(), started.isEmpty() ? 0 : 1);
    if (!started.isEmpty())
        QCOMPARE(sandbox.shell.programs[0].first, started);
    QCOMPARE(sandbox.shell.executed.size(), opened.isEmpty() ? 0 : 1);
    // The program folder is taken off so that the table can hold paths relative to it.
    if (!opened.isEmpty())
        QCOMPARE(QString(sandbox.shell.executed[0].second).remove(sandbox.programFolder() + "/"), opened);
    QCOMPARE(sandbox.process.exits, ended ? QList<int>{0} : QList<int>{});
    // No question may come up, not even for Print when the program it would offer is missing.
    QVERIFY(sandbox.prompts.asked.isEmpty());
}

void tst_diaryMDIForm1::dateCalculatorTools_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("years");
    QTest::newRow("date difference") << "DateDiff" << "Date Difference" << false;
    QTest::newRow("calendar") << "Calender" << "Calendar" << true;
}

// Both tools open the same Form5 in different modes: the calendar shows the year box, the date
// difference shows the calculate button. The year calendar is visible in both.
void tst_diaryMDIForm1::dateCalculatorTools()
{
    QFETCH(QString, id);
    QFETCH(QString, caption);
    QFETCH(bool, years);
    testing::Sandbox sandbox;
    MDIForm1 &frame = MDIForm1::instance();
    // A failed check inside the lambda returns from the lambda, not from the test. The flag is set
    // on its last line and so proves that the checks ran to the end.
    bool checked = false;
    const QStringList seen = runWithModal([&] { frame.SSActiveToolBars1_ToolClick(id); }, [&](QWidget *w) {
        auto *form = qobject_cast<diary::Form5 *>(w);
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), caption);
        QCOMPARE(!control<QComboBox>(form, "cboYear")->isHidden(), years);
        QCOMPARE(!control<QToolButton>(form, "cmdCalc")->isHidden(), !years);
        QVERIFY(control<QPushButton>(form, "cmdMyAge")->isHidden());
        QVERIFY(!control<ui::YearCalendar>(form, "SSYear1")->isHidden());
        checked = true;
    });
    QCOMPARE(seen, QStringList{"Form5"});
    QVERIFY(checked);
    QCOMPARE(control<QLabel>(&frame, "SbLbl")->text(), caption);
    // Closing the calculator ends the program.
    QCOMPARE(sandbox.process.exits, QList<int>{0});
}

void tst_diaryMDIForm1::addTaskTool()
{
    testing::Sandbox sandbox;
    MDIForm1 &frame = MDIForm1::instance();
    // Filled beforehand so that the last check can show it has been emptied.
    diary::CallerWindow = "frmtoday1";
    QString statusWhileOpen;
    bool adding = false;
    // The status text lasts as long as the dialog, so it has to be captured while the dialog is
    // open and compared afterwards.
    const QStringList seen = runWithModal([&] { frame.SSActiveToolBars1_ToolClick("AddTask"); }, [&](QWidget *w) {
        statusWhileOpen = control<QLabel>(&frame, "SbLbl")->text();
        adding = qobject_cast<diary::Form4 *>(w)->isAdding();
    });
    QCOMPARE(seen, QStringList{"Form4"});
    QCOMPARE(statusWhileOpen, QStringLiteral("Add Zuvi"));
    QVERIFY(adding);
    QCOMPARE(control<QLabel>(&frame, "SbLbl")->text(), QString());
    // Loading writes the year with four digits, "16 Dec-2026"; after the dialog the label is
    // written anew with two.
    QCOMPARE(control<QLabel>(&frame, "LblDate")->text(), QStringLiteral("16 Dec-26"));  // the settings row is day-first
    QCOMPARE(diary::CallerWindow, QString());
}

void tst_diaryMDIForm1::weekViewTool()
{
    testing::Sandbox sandbox;
    MDIForm1 &frame = MDIForm1::instance();
    // Goes through the bar's own clickTool rather than the frame's handler, so the connection
    // between the two is tested as well.
    QCOMPARE(runWithModal([&] { control<ui::ToolBars>(&frame, "SSActiveToolBars1")->clickTool("WeakView1"); }),
             QStringList{"frmtoday1"});
    QVERIFY(!diary::openWindow("frmtoday1"));
}

// Builds the QApplication that the frame and its dialogs need. The moc file is included because
// the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(tst_diaryMDIForm1)
#include "tst_diaryMDIForm1.moc"
