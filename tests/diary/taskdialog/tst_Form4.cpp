#include "common/db/Recordset.h"
#include "common/ui/DateBox.h"
#include "diary/module/Module1.h"
#include "diary/taskdialog/Form4.h"
#include "entrysweep.h"
#include "householdDriver.h"
#include "testutils.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSet>
#include <QTableView>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimeEdit>
#include <chrono>
#include <sqlite3.h>
#include <thread>

Q_DECLARE_METATYPE(platform::Prompts::Answer)

namespace {

using diary::Form4;
using testing::control;

db::DatabasePtr database()
{
    return db::openUserDatabase();
}

void setTasksCopied(bool copied)
{
    QVERIFY(db::execute(database()->sql(), "update ov_setup set updoutllok=?", {copied ? -1 : 0}));
}

// The dialog as a caller opens it: loaded, then activated.
std::unique_ptr<Form4> openDialog(bool edit = false, qint64 id = 0)
{
    auto dialog = std::make_unique<Form4>();
    if (edit)
        dialog->openToEdit(id);
    else
        dialog->openToAdd();
    dialog->Form_Load();
    dialog->Form_Activate();
    return dialog;
}

QList<QSqlRecord> scheduleRows()
{
    QList<QSqlRecord> rows;
    const auto db = database();
    QSqlQuery q(db->sql());
    q.exec("select * from OVS_SCHEDULAR order by id");
    while (q.next())
        rows << q.record();
    return rows;
}

bool soundPlayed(const testing::Sandbox &sandbox, const QString &file)
{
    return !sandbox.sound.played.isEmpty() && sandbox.sound.played.last().endsWith("/UserFiles/Misc/sound/" + file);
}

// The user's real task list in the sandbox's user-files tree, in place of the double.
QString useRealTaskList()
{
    const QString file = platform::RealTasks::defaultFile(platform::services().paths());
    platform::services().setTasks(std::make_unique<platform::RealTasks>(file));
    return file;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A task with a category from the settings, typed through the dialog's controls;
// repeating daily from one day to another when given the days.
void typeTask(Form4 &dialog, const QString &note, const QDate &from = {}, const QDate &to = {})
{
    QTest::keyClicks(control<QPlainTextEdit>(&dialog, "Txtdesc"), note);
    if (from.isValid()) {
        QTest::keyClick(control<QPlainTextEdit>(&dialog, "Txtdesc"), Qt::Key_F4);
        QTest::keyClick(control<QPlainTextEdit>(&dialog, "Txtdesc"), Qt::Key_F4);
        QTest::mouseClick(control<QCheckBox>(&dialog, "dxCheckBox1"), Qt::LeftButton, {},
                          QPoint(4, control<QCheckBox>(&dialog, "dxCheckBox1")->height() / 2));
        QVERIFY(!control<QFrame>(&dialog, "Frame1")->isHidden());
        QTest::keyClick(control<QComboBox>(&dialog, "Cmbfreq")->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(control<QComboBox>(&dialog, "Cmbfreq")->lineEdit(), "Daily");
        control<ui::DateBox>(&dialog, "dtpicker2")->setDate(to);
        control<ui::DateBox>(&dialog, "DTPicker1")->setDate(from);
    }
}

// The same, saved.
void typeAndSave(Form4 &dialog, const QString &note, const QDate &from = {}, const QDate &to = {})
{
    typeTask(dialog, note, from, to);
    control<QPushButton>(&dialog, "Command1")->click();
}

void sendFocusOut(QWidget *w)
{
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(w, &out);
}

// The dialog on the screen, as the Zuvi program shows it (or, given a row, as the week
// view opens it to edit the row), with the focus in the note.
std::unique_ptr<Form4> showDialog(qint64 edited = 0)
{
    auto dialog = std::make_unique<Form4>();
    if (edited)
        dialog->openToEdit(edited);
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog.get()))
        return nullptr;
    dialog->activateWindow();
    control<QPlainTextEdit>(dialog.get(), "Txtdesc")->setFocus();
    QApplication::processEvents();
    return dialog;
}

// Keys as the user types them: each to the control that has the focus then.
void typeKeys(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// A task of the schedule, as saved before.
qint64 storedTask(const QString &note)
{
    if (!db::execute(database()->sql(),
                     "insert into OVS_SCHEDULAR (\"Date\", priority, categ1, categ2, \"Desc\", \"Type\", \"Done\") "
                     "values ('2026-12-18', '2', 'Home', 'Papers', ?, 'Zuvi', 0)",
                     {note}))
        return 0;
    return scheduleRows().last().value("id").toLongLong();
}

QStringList storedNotes()
{
    QStringList notes;
    for (const QSqlRecord &r : scheduleRows())
        notes << r.value("Desc").toString();
    return notes;
}

// The dialog to add a task, or to edit the second of two, as its callers open it.
testing::EntrySweep taskSweep(bool edit)
{
    testing::EntrySweep sweep;
    // The row the dialog edits, opened again after each Cancel.
    const auto id = std::make_shared<qint64>(0);
    sweep.open = [edit, id](testing::Sandbox &) -> QWidget * {
        // Each way out is tried on a fresh sandbox: the diary's connection to the last
        // one's file goes, so that what is saved lands in this one.
        diary::UserDatabase.reset();
        storedTask("Pay the gas bill");
        *id = storedTask("Renew the lease");
        auto *dialog = new Form4;
        if (edit)
            dialog->openToEdit(*id);
        else
            dialog->openToAdd();
        dialog->show();
        return dialog;
    };
    // The dialog opens in its mode; Cancel closes it, and the user opens it again.
    const auto enter = [edit, id](QWidget *w) {
        auto *dialog = static_cast<Form4 *>(w);
        if (dialog->isVisible())
            return;
        if (edit)
            dialog->openToEdit(*id);
        else
            dialog->openToAdd();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
    };
    (edit ? sweep.edit : sweep.add) = enter;
    sweep.stored = [](testing::Sandbox &, const QString &marker) {
        return storedNotes().join('\n').contains(marker);
    };
    sweep.box = "Txtdesc";
    return sweep;
}


}  // namespace

class tst_Form4 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanup()
    {
        diary::UserDatabase.reset();
        diary::MergeCategories = false;
        diary::UseTaskDate = false;
        diary::NationalDateFormat = false;
    }

    void addModeStartsFromTheSettings_data();
    void addModeStartsFromTheSettings();
    void savesASingleTask_data();
    void savesASingleTask();
    void taskListCopyOnlyWhenSetUp_data();
    void taskListCopyOnlyWhenSetUp();
    void checksBeforeSaving_data();
    void checksBeforeSaving();
    void repeatSeries_data();
    void repeatSeries();
    void longDailyRepeatGoesToTheTaskList();
    void taskListNotReadWholeIsLeftAlone();
    void repeatWithoutADayWritesNothing();
    void repeatDatesKeepFromBeforeTo();
    void typedRepeatDatesAreTheDatesTyped();
    void typedTimeIsTheTaskTime();
    void editsARowInPlace();
    void editOfARowThatIsGone();
    void viewsAndF4();
    void categoryLists();
    void autotextReplacesTheTypedWord();
    void fieldLimitsAndApostrophes();
    void categoryPickedWithTheMouse();
    void joinedCategoryPickedIsWhatItStandsFor();
    void fullStopKeepsTheTyping();
    void aSeriesKeepsTimeAndPersonOnItsWeekday();
    void tabLeavesTheNote();
    void escAndCancelClose();
    void activationShowsTheHandedOverDate();
    void dayChosenWithTheKeys();
    void householdNamedBesideTheEmptyPersonList();
    void memberAddedBesideTheNamedPersonList();
    void readOnlyScheduleIsShownAndKept_data();
    void readOnlyScheduleIsShownAndKept();
    void typedTaskIsAskedAboutOnTheWayOut_data();
    void typedTaskIsAskedAboutOnTheWayOut();
    void entrySweep_data();
    void entrySweep();
    void busyFileKeepsTheTaskUntilItIsFree_data();
    void busyFileKeepsTheTaskUntilItIsFree();
    void seriesWaitsForAnotherProgramsWrite();
};

void tst_Form4::addModeStartsFromTheSettings_data()
{
    QTest::addColumn<QVariantList>("setup");  // priority, categ1, categ2; empty: no row
    QTest::addColumn<QString>("priority");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("subcategory");
    QTest::newRow("settings row") << QVariantList{"3", "Home", "Bills"} << "3" << "Home" << "Bills";
    QTest::newRow("empty priority") << QVariantList{"", "Work", QVariant()} << "2" << "Work" << "";
    QTest::newRow("no row") << QVariantList{} << "2" << "" << "";
}

void tst_Form4::addModeStartsFromTheSettings()
{
    QFETCH(QVariantList, setup);
    QFETCH(QString, priority);
    QFETCH(QString, category);
    QFETCH(QString, subcategory);
    testing::Sandbox sandbox;
    QVERIFY(db::execute(database()->sql(), "delete from ovs_setup"));
    if (!setup.isEmpty())
        QVERIFY(db::execute(database()->sql(), "insert into ovs_setup (priority, categ1, categ2) values (?,?,?)", setup));
    auto dialog = openDialog();
    QCOMPARE(control<QComboBox>(dialog.get(), "Combo")->currentText(), priority);
    QCOMPARE(control<QComboBox>(dialog.get(), "DBCombo1")->currentText(), category);
    QCOMPARE(control<QComboBox>(dialog.get(), "DBCombo2")->currentText(), subcategory);
    QCOMPARE(control<QLabel>(dialog.get(), "LblTask")->text(), QStringLiteral("Zuvi"));
    QVERIFY(control<QCheckBox>(dialog.get(), "ChkDone")->isHidden());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Add Zuvi"));
    // Without the main frame the dates are month first.
    QCOMPARE(control<QLabel>(dialog.get(), "Label5")->text(), QStringLiteral("Dec 16-2026"));
    QCOMPARE(control<QDateEdit>(dialog.get(), "label3")->date(), QDate(2026, 12, 16));
    QCOMPARE(control<QTimeEdit>(dialog.get(), "DTTime")->time(), QTime(0, 0));
}

// The category box's text and the subcategory box's, as they stand: a hyphen in a
// category is part of it.
void tst_Form4::savesASingleTask_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("subcategory");
    QTest::addColumn<QString>("categ1");
    QTest::addColumn<QString>("categ2");
    QTest::newRow("plain category") << "Home" << "Bills" << "Home" << "Bills";
    QTest::newRow("a hyphen in the category") << "Self-care" << "Gym" << "Self-care" << "Gym";
    QTest::newRow("two hyphens") << "A-B-C" << "Bills" << "A-B-C" << "Bills";
}

void tst_Form4::savesASingleTask()
{
    QFETCH(QString, category);
    QFETCH(QString, subcategory);
    QFETCH(QString, categ1);
    QFETCH(QString, categ2);
    testing::Sandbox sandbox;
    auto dialog = openDialog();
    control<QCalendarWidget>(dialog.get(), "abc")->setSelectedDate(QDate(2026, 12, 20));
    emit control<QCalendarWidget>(dialog.get(), "abc")->clicked(QDate(2026, 12, 20));
    control<QComboBox>(dialog.get(), "DBCombo1")->setEditText(category);
    control<QComboBox>(dialog.get(), "DBCombo2")->setEditText(subcategory);
    control<QComboBox>(dialog.get(), "Combo")->setEditText("1");
    control<QTimeEdit>(dialog.get(), "DTTime")->setTime(QTime(9, 5));
    control<QPlainTextEdit>(dialog.get(), "Txtdesc")->setPlainText("Pay the bill");
    control<QComboBox>(dialog.get(), "cboPerson")->setEditText("Self");
    control<QPushButton>(dialog.get(), "Command1")->click();

    const QList<QSqlRecord> rows = scheduleRows();
    QCOMPARE(rows.size(), 1);
    const QSqlRecord &r = rows[0];
    QCOMPARE(r.value("Date").toString(), QStringLiteral("2026-12-20"));
    QCOMPARE(r.value("Ttime").toString(), QStringLiteral("1899-12-30 09:05:00"));
    QCOMPARE(r.value("categ1").toString(), categ1);
    QCOMPARE(r.value("categ2").toString(), categ2);
    QCOMPARE(r.value("priority").toString(), QStringLiteral("1"));
    QCOMPARE(r.value("Desc").toString(), QStringLiteral("Pay the bill"));
    QCOMPARE(r.value("person").toString(), QStringLiteral("Self"));
    QCOMPARE(r.value("Type").toString(), QStringLiteral("Zuvi"));
    QCOMPARE(r.value("frm").toString(), QStringLiteral("Scheduler"));
    QVERIFY(db::asBool(r.value("diary")));
    QVERIFY(!db::asBool(r.value("recurring")));
    QVERIFY(!db::asBool(r.value("Done")));
    QVERIFY(soundPlayed(sandbox, "save.wav"));
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QVERIFY(!dialog->isAdding());
    QVERIFY(sandbox.prompts.asked.isEmpty());
}

void tst_Form4::taskListCopyOnlyWhenSetUp_data()
{
    QTest::addColumn<bool>("copied");
    QTest::newRow("copied") << true;
    QTest::newRow("not set up") << false;
}

void tst_Form4::taskListCopyOnlyWhenSetUp()
{
    QFETCH(bool, copied);
    testing::Sandbox sandbox;
    setTasksCopied(copied);
    auto dialog = openDialog();
    control<QComboBox>(dialog.get(), "DBCombo1")->setEditText("Home");
    control<QComboBox>(dialog.get(), "DBCombo2")->setEditText("Repairs");
    control<QPlainTextEdit>(dialog.get(), "Txtdesc")->setPlainText("Fix the tap");
    control<QPushButton>(dialog.get(), "Command1")->click();
    const qint64 id = scheduleRows().last().value("id").toLongLong();
    if (!copied) {
        QVERIFY(sandbox.tasks.list.isEmpty());
        return;
    }
    const platform::TaskItem expected{QStringLiteral("OVS%1").arg(id), false, "2", QDate(2026, 12, 16), "Home,Repairs",
                                      "Zuvi-Home-Repairs-Fix the tap"};
    QCOMPARE(sandbox.tasks.list, QList<platform::TaskItem>{expected});
}

// What Save refuses (nothing is written and the dialog stays open) and what it mends.
void tst_Form4::checksBeforeSaving_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("priority");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("categoryAfter");
    QTest::addColumn<bool>("saved");
    QTest::newRow("empty category saved as Undefined") << "" << "2" << "" << "Undefined" << true;
    QTest::newRow("blank category saved as Undefined") << "  " << "2" << "" << "Undefined" << true;
    QTest::newRow("priority 0") << "Home" << "0" << "Change Priority" << "Home" << false;
    QTest::newRow("priority 6") << "Home" << "6" << "Change Priority" << "Home" << false;
    QTest::newRow("priority not a number") << "Home" << "x" << "Change Priority" << "Home" << false;
    QTest::newRow("priority 5") << "Home" << "5" << "" << "Home" << true;
    QTest::newRow("leading number") << "Home" << "3rd" << "" << "Home" << true;
}

void tst_Form4::checksBeforeSaving()
{
    QFETCH(QString, category);
    QFETCH(QString, priority);
    QFETCH(QString, message);
    QFETCH(QString, categoryAfter);
    QFETCH(bool, saved);
    testing::Sandbox sandbox;
    auto dialog = openDialog();
    control<QComboBox>(dialog.get(), "DBCombo1")->setEditText(category);
    control<QComboBox>(dialog.get(), "Combo")->setEditText(priority);
    control<QPushButton>(dialog.get(), "Command1")->click();
    QCOMPARE(sandbox.prompts.messages(), message.isEmpty() ? QStringList{} : QStringList{message});
    if (!message.isEmpty()) {
        QCOMPARE(sandbox.prompts.asked[0].title, QStringLiteral("Olvane Schedular"));
        QCOMPARE(sandbox.prompts.asked[0].icon, platform::Prompts::Icon::Exclamation);
    }
    QCOMPARE(control<QComboBox>(dialog.get(), "DBCombo1")->currentText(), categoryAfter);
    QCOMPARE(scheduleRows().size(), saved ? 1 : 0);
    QCOMPARE(dialog->result(), saved ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(soundPlayed(sandbox, "save.wav"), saved);
}

void tst_Form4::repeatSeries_data()
{
    QTest::addColumn<bool>("copied");
    QTest::newRow("task list not set up") << false;
    QTest::newRow("task list set up") << true;
}

void tst_Form4::repeatSeries()
{
    QFETCH(bool, copied);
    testing::Sandbox sandbox;
    setTasksCopied(copied);
    // Two rows already there: the series is numbered after the highest id.
    for (int i = 0; i < 2; ++i)
        QVERIFY(db::execute(database()->sql(), "insert into OVS_SCHEDULAR (\"Date\", \"Type\") values ('2026-01-01', 'Zuvi')"));
    auto dialog = openDialog();
    control<QComboBox>(dialog.get(), "DBCombo1")->setEditText("Home-Repairs");
    control<QComboBox>(dialog.get(), "DBCombo2")->setEditText("Old");
    control<QComboBox>(dialog.get(), "cboPerson")->setEditText("Self");
    control<QCheckBox>(dialog.get(), "dxCheckBox1")->setChecked(true);
    QVERIFY(!control<QFrame>(dialog.get(), "Frame1")->isHidden());
    control<QComboBox>(dialog.get(), "Cmbfreq")->setEditText("Weekly");
    QVERIFY(!control<QComboBox>(dialog.get(), "CmbDay")->isHidden());
    control<ui::DateBox>(dialog.get(), "DTPicker1")->setDate(QDate(2005, 1, 3));
    control<ui::DateBox>(dialog.get(), "dtpicker2")->setDate(QDate(2005, 1, 31));
    control<QPushButton>(dialog.get(), "Command1")->click();

    QList<QSqlRecord> rows = scheduleRows();
    QCOMPARE(rows.size(), 7);
    rows = rows.mid(2);
    QStringList dates;
    for (const QSqlRecord &r : rows) {
        dates << r.value("Date").toString();
        QCOMPARE(r.value("recid").toString(), QStringLiteral("R3"));
        QVERIFY(db::asBool(r.value("recurring")));
        QVERIFY(db::asBool(r.value("diary")));
        QCOMPARE(r.value("Ttime").toString(), QStringLiteral("1899-12-30 00:00:00"));
        QCOMPARE(r.value("person").toString(), QStringLiteral("Self"));
        QVERIFY(r.value("frm").isNull());
        // A series keeps the category as typed.
        QCOMPARE(r.value("categ1").toString(), QStringLiteral("Home-Repairs"));
        QCOMPARE(r.value("categ2").toString(), QStringLiteral("Old"));
    }
    QCOMPARE(dates, (QStringList{"2005-01-03", "2005-01-10", "2005-01-17", "2005-01-24", "2005-01-31"}));
    QCOMPARE(control<QComboBox>(dialog.get(), "Cmbtimes")->currentText(), QStringLiteral("5"));
    QVERIFY(soundPlayed(sandbox, "save.wav"));

    if (!copied) {
        QVERIFY(sandbox.tasks.list.isEmpty());
        return;
    }
    // Each row once, under the series' key, each on its own day, all in one write.
    QCOMPARE(sandbox.tasks.list.size(), 5);
    QCOMPARE(sandbox.tasks.writes, 1);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(sandbox.tasks.list[i].mileage, QStringLiteral("OVS3"));
        QCOMPARE(sandbox.tasks.list[i].dueDate.toString(Qt::ISODate), dates[i]);
    }
}

// Three years of a daily task, each day copied to the user's task list: every day is
// in the list once, in one write, and the last day is not copied twice.
void tst_Form4::longDailyRepeatGoesToTheTaskList()
{
    testing::Sandbox sandbox;
    setTasksCopied(true);
    QVERIFY(db::execute(database()->sql(), "update ovs_setup set categ1='Health', categ2='Exercise'"));
    const QString list = useRealTaskList();
    auto dialog = openDialog();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    typeAndSave(*dialog, "Walk", QDate(2027, 1, 1), QDate(2030, 1, 1));
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(sandbox.prompts.messages(), QStringList{});

    const QList<QSqlRecord> rows = scheduleRows();
    QCOMPARE(rows.size(), 1097);  // every day from the first to the last
    const QList<platform::TaskItem> tasks = platform::parseTasks(readAll(list));
    QCOMPARE(tasks.size(), rows.size());
    QSet<QDate> days;
    for (const platform::TaskItem &t : tasks) {
        QCOMPARE(t.mileage, QStringLiteral("OVS1"));
        QCOMPARE(t.subject, QStringLiteral("Zuvi-Health-Exercise-Walk"));
        days << t.dueDate;
    }
    QCOMPARE(days.size(), rows.size());
    QVERIFY(days.contains(QDate(2027, 1, 1)) && days.contains(QDate(2030, 1, 1)));
}

// A task list that other software left broken is not rewritten: the task goes to a
// list beside it, and the user is told where.
void tst_Form4::taskListNotReadWholeIsLeftAlone()
{
    testing::Sandbox sandbox;
    setTasksCopied(true);
    QVERIFY(db::execute(database()->sql(), "update ovs_setup set categ1='Home', categ2='Repairs'"));
    const QString list = useRealTaskList();
    const QByteArray broken = "BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nSUMMARY:Their task\r\nEND:VCALENDAR\r\nEND:VTODO\r\n";
    QDir().mkpath(QFileInfo(list).absolutePath());
    QFile f(list);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(broken);
    f.close();
    auto dialog = openDialog();
    typeAndSave(*dialog, "Fix the tap");
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(scheduleRows().size(), 1);
    QCOMPARE(readAll(list), broken);
    const QString beside = QFileInfo(list).absolutePath() + "/Tasks (2).ics";
    const QList<platform::TaskItem> tasks = platform::parseTasks(readAll(beside));
    QCOMPARE(tasks.size(), 1);
    QCOMPARE(tasks[0].subject, QStringLiteral("Zuvi-Home-Repairs-Fix the tap"));
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    QVERIFY(sandbox.prompts.messages()[0].contains(QDir::toNativeSeparators(list)));
    QVERIFY(sandbox.prompts.messages()[0].contains(QDir::toNativeSeparators(beside)));
    QVERIFY(soundPlayed(sandbox, "save.wav"));
}

void tst_Form4::repeatWithoutADayWritesNothing()
{
    testing::Sandbox sandbox;
    setTasksCopied(true);
    auto dialog = openDialog();
    control<QComboBox>(dialog.get(), "DBCombo1")->setEditText("Home");
    control<QCheckBox>(dialog.get(), "dxCheckBox1")->setChecked(true);
    control<QComboBox>(dialog.get(), "Cmbfreq")->setEditText("Now and then");
    control<QPushButton>(dialog.get(), "Command1")->click();
    QCOMPARE(sandbox.prompts.messages(),
             QStringList{"\"Now and then\" is not a way to repeat: choose Daily, Weekly, Bi-Weekly, Monthly, Bi-Monthly "
                         "or Annualy; nothing was saved."});
    QVERIFY(scheduleRows().isEmpty());
    QVERIFY(sandbox.tasks.list.isEmpty());
    QVERIFY(sandbox.sound.played.isEmpty());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
}

// From moved past To takes To along; To moved before From is refused and said.
void tst_Form4::repeatDatesKeepFromBeforeTo()
{
    testing::Sandbox sandbox;
    auto dialog = openDialog();
    auto *dtpicker2 = control<ui::DateBox>(dialog.get(), "dtpicker2");
    auto *DTPicker1 = control<ui::DateBox>(dialog.get(), "DTPicker1");
    QVERIFY(dtpicker2 && DTPicker1);
    dtpicker2->setDate(QDate(2027, 1, 10));
    DTPicker1->setDate(QDate(2027, 1, 20));
    QCOMPARE(sandbox.prompts.messages(), QStringList{});
    QCOMPARE(DTPicker1->date(), QDate(2027, 1, 20));
    QCOMPARE(dtpicker2->date(), QDate(2027, 1, 20));

    dtpicker2->setDate(QDate(2027, 1, 5));
    QCOMPARE(sandbox.prompts.messages(), QStringList{"From Date should always be less than To Date"});
    QCOMPARE(sandbox.prompts.asked[0].title, QStringLiteral("Olvane Scheduler"));
    QCOMPARE(DTPicker1->date(), QDate(2027, 1, 20));
    QCOMPARE(dtpicker2->date(), QDate(2027, 1, 20));
}

// The repeat's dates typed as the suite's date boxes take them: a whole date typed over
// the box, or a part of it mended with the keys, is the date of the series.
void tst_Form4::typedRepeatDatesAreTheDatesTyped()
{
    testing::Sandbox sandbox;
    {
        auto dialog = showDialog();
        auto *DTPicker1 = control<ui::DateBox>(dialog.get(), "DTPicker1");
        auto *dtpicker2 = control<ui::DateBox>(dialog.get(), "dtpicker2");
        QVERIFY(DTPicker1 && dtpicker2);
        QVERIFY(dialog);
        typeKeys("Swim");
        pressKey(Qt::Key_F4);
        QTest::mouseClick(control<QCheckBox>(dialog.get(), "dxCheckBox1"), Qt::LeftButton, {},
                          QPoint(4, control<QCheckBox>(dialog.get(), "dxCheckBox1")->height() / 2));
        QTest::mouseClick(control<QComboBox>(dialog.get(), "Cmbfreq")->lineEdit(), Qt::LeftButton);
        pressKey(Qt::Key_A, Qt::ControlModifier);
        typeKeys("Weekly");
        // From picked on its calendar.
        QDateEdit *from = DTPicker1;
        QTest::mouseClick(from, Qt::LeftButton, {}, QPoint(from->width() - 6, from->height() / 2));
        QTRY_VERIFY(from->calendarWidget() && from->calendarWidget()->isVisible());
        auto *days = from->calendarWidget()->findChild<QTableView *>();
        QVERIFY(days);
        QModelIndex day22;
        for (int r = 1; r < days->model()->rowCount() && !day22.isValid(); ++r)
            for (int c = 0; c < days->model()->columnCount(); ++c)
                if (days->model()->index(r, c).data().toInt() == 22)
                    day22 = days->model()->index(r, c);
        QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, days->visualRect(day22).center());
        QTRY_VERIFY(!from->calendarWidget()->isVisible());
        QCOMPARE(DTPicker1->date(), QDate(2026, 12, 22));
        QCOMPARE(dtpicker2->date(), QDate(2026, 12, 22));  // taken along
        // The day of To mended: the cursor after its two digits, both rubbed out, 29 typed.
        QTest::mouseClick(dtpicker2->findChild<QLineEdit *>(), Qt::LeftButton);
        pressKey(Qt::Key_Home);
        for (int i = 0; i < 6; ++i)
            pressKey(Qt::Key_Right);
        pressKey(Qt::Key_Backspace);
        pressKey(Qt::Key_Backspace);
        typeKeys("29");
        pressKey(Qt::Key_Tab);
        QCOMPARE(dtpicker2->date(), QDate(2026, 12, 29));
        QCOMPARE(DTPicker1->date(), QDate(2026, 12, 22));
        QCOMPARE(sandbox.prompts.messages(), QStringList{});
        QTest::mouseClick(control<QPushButton>(dialog.get(), "Command1"), Qt::LeftButton);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
    }
    QStringList dates;
    for (const QSqlRecord &r : scheduleRows())
        dates << r.value("Date").toString();
    QCOMPARE(dates.first(), QStringLiteral("2026-12-22"));
    QVERIFY2(dates.last() <= QStringLiteral("2026-12-29"), qPrintable(dates.join(',')));
}

// The time is typed in its parts: a click in the hour or the minutes takes that part,
// and the digits typed replace it.
void tst_Form4::typedTimeIsTheTaskTime()
{
    testing::Sandbox sandbox;
    {
        auto dialog = showDialog();
        auto *DTTime = control<QTimeEdit>(dialog.get(), "DTTime");
        QVERIFY(DTTime);
        QVERIFY(dialog);
        typeKeys("Call the plumber");
        pressKey(Qt::Key_F4);
        auto *time = DTTime->findChild<QLineEdit *>();
        QVERIFY(time);
        // A click just after the character of the text.
        const auto clickAt = [&](int character) {
            int x = 0;
            while (x < time->width() && time->cursorPositionAt(QPoint(x, time->height() / 2)) < character)
                ++x;
            QTest::mouseClick(time, Qt::LeftButton, {}, QPoint(x, time->height() / 2));
        };
        clickAt(1);  // in the hour
        typeKeys("03");
        typeKeys("45");
        QCOMPARE(DTTime->time(), QTime(3, 45));
        clickAt(7);  // in the half of the day
        typeKeys("pm");
        clickAt(4);  // in the minutes
        typeKeys("05");
        QCOMPARE(DTTime->time(), QTime(15, 5));
        QTest::mouseClick(control<QPushButton>(dialog.get(), "Command1"), Qt::LeftButton);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
    }
    QCOMPARE(scheduleRows().last().value("Ttime").toString(), QStringLiteral("1899-12-30 15:05:00"));
    auto again = showDialog(scheduleRows().last().value("id").toLongLong());
    QVERIFY(again);
    QCOMPARE(control<QTimeEdit>(again.get(), "DTTime")->time(), QTime(15, 5));
}

void tst_Form4::editsARowInPlace()
{
    testing::Sandbox sandbox;
    setTasksCopied(true);
    QVERIFY(db::execute(database()->sql(),
                        "insert into OVS_SCHEDULAR (\"Date\", Ttime, priority, categ1, categ2, \"Desc\", person, \"Type\", "
                        "\"Done\", recid, frm) values ('2026-03-04', '1899-12-30 14:30:00', '', 'Bank', 'Deposits', "
                        "'Renew', 'Me', 'Expiry', 0, 'R9', 'FD12')"));
    const qint64 id = scheduleRows()[0].value("id").toLongLong();
    sandbox.tasks.list << platform::TaskItem{QStringLiteral("OVS%1").arg(id), false, "3", QDate(2026, 3, 4), "x", "old"};
    diary::UseTaskDate = true;
    diary::TaskDate = QDate(2026, 3, 4);
    auto dialog = openDialog(true, id);
    auto *ChkDone = control<QCheckBox>(dialog.get(), "ChkDone");
    QVERIFY(ChkDone);
    QCOMPARE(control<QComboBox>(dialog.get(), "Combo")->currentText(), QString());
    QCOMPARE(control<QComboBox>(dialog.get(), "DBCombo1")->currentText(), QStringLiteral("Bank"));
    QCOMPARE(control<QPlainTextEdit>(dialog.get(), "Txtdesc")->toPlainText(), QStringLiteral("Renew"));
    QCOMPARE(control<QLabel>(dialog.get(), "LblTask")->text(), QStringLiteral("Expiry"));
    QCOMPARE(control<QTimeEdit>(dialog.get(), "DTTime")->time(), QTime(14, 30));
    QCOMPARE(control<QLabel>(dialog.get(), "Label5")->text(), QStringLiteral("Mar 04-2026"));
    QVERIFY(!ChkDone->isHidden());
    QVERIFY(!ChkDone->isChecked());
    QVERIFY(control<QCheckBox>(dialog.get(), "dxCheckBox1")->isHidden());

    control<QComboBox>(dialog.get(), "Combo")->setEditText("2");
    ChkDone->setChecked(true);
    control<QPushButton>(dialog.get(), "Command1")->click();
    const QSqlRecord r = scheduleRows()[0];
    QCOMPARE(r.value("Type").toString(), QStringLiteral("Zuvi"));
    QVERIFY(db::asBool(r.value("Done")));
    QVERIFY(db::asBool(r.value("diary")));
    QCOMPARE(r.value("frm").toString(), QStringLiteral("FD12"));
    QCOMPARE(r.value("recid").toString(), QStringLiteral("R9"));
    QCOMPARE(r.value("priority").toString(), QStringLiteral("2"));
    QCOMPARE(scheduleRows().size(), 1);
    // The task list's entry of the row is replaced, not doubled.
    QCOMPARE(sandbox.tasks.list.size(), 1);
    QCOMPARE(sandbox.tasks.list[0].subject, QStringLiteral("Zuvi-Bank-Deposits-Renew"));
    QVERIFY(!diary::UseTaskDate);
}

void tst_Form4::editOfARowThatIsGone()
{
    testing::Sandbox sandbox;
    auto dialog = openDialog(true, 999);
    control<QComboBox>(dialog.get(), "DBCombo1")->setEditText("Home");
    control<QPushButton>(dialog.get(), "Command1")->click();
    QCOMPARE(sandbox.prompts.messages(), QStringList{"This task is no longer in the schedule; nothing was saved."});
    QVERIFY(scheduleRows().isEmpty());
    QVERIFY(sandbox.sound.played.isEmpty());
}

void tst_Form4::viewsAndF4()
{
    testing::Sandbox sandbox;
    diary::MergeCategories = true;
    auto dialog = openDialog();
    auto *SSCommand4 = control<QPushButton>(dialog.get(), "SSCommand4");
    QVERIFY(SSCommand4);
    QVERIFY(dialog->isCompactView());
    QVERIFY(control<QComboBox>(dialog.get(), "Combo")->isHidden());
    // The details are one press away: their button is there from the start, with its
    // tip, and the first F4 opens them.
    QVERIFY(!SSCommand4->isHidden());
    QCOMPARE(SSCommand4->toolTip(), QStringLiteral("Go to details"));
    QTest::keyClick(control<QPlainTextEdit>(dialog.get(), "Txtdesc"), Qt::Key_F4);
    QVERIFY(!dialog->isCompactView());
    QVERIFY(!control<QComboBox>(dialog.get(), "Combo")->isHidden());
    QVERIFY(!control<QPushButton>(dialog.get(), "SSCommand5")->isHidden());
    QVERIFY(SSCommand4->isHidden());
    // Joined categories need no subcategory box.
    QVERIFY(control<QComboBox>(dialog.get(), "DBCombo2")->isHidden());
    control<QPushButton>(dialog.get(), "SSCommand5")->click();
    QVERIFY(dialog->isCompactView());
    QVERIFY(!control<QComboBox>(dialog.get(), "DBCombo2")->isHidden());
    QVERIFY(!SSCommand4->isHidden());
    QTest::keyClick(control<QPlainTextEdit>(dialog.get(), "Txtdesc"), Qt::Key_F4);
    QVERIFY(!dialog->isCompactView());
}

void tst_Form4::categoryLists()
{
    testing::Sandbox sandbox;
    QVERIFY(db::execute(database()->sql(), "delete from OVS_CHOICES"));
    const char *const rows[][4] = {{"Home", "Repairs", "Scheduler", "0"}, {"Home", "Bills", "Scheduler", "0"},
                                   {"Work", "Meetings", "Scheduler", "0"}, {"Old", "Gone", "Scheduler", "-1"},
                                   {"Notes", "Daily", "Journal", "0"}};
    for (const auto &r : rows)
        QVERIFY(db::execute(database()->sql(), "insert into OVS_CHOICES (categ1, categ2, type, deleted) values (?,?,?,?)",
                            {r[0], r[1], r[2], r[3]}));
    auto dialog = openDialog();
    auto *DBCombo1 = control<QComboBox>(dialog.get(), "DBCombo1");
    QVERIFY(DBCombo1);
    DBCombo1->setEditText("Home");
    dialog->DBCombo1_GotFocus();
    QStringList items;
    for (int i = 0; i < DBCombo1->count(); ++i)
        items << DBCombo1->itemText(i);
    QCOMPARE(items, (QStringList{"Home", "Work"}));
    QCOMPARE(DBCombo1->currentText(), QStringLiteral("Home"));
    dialog->DBCombo2_GotFocus();
    QStringList subs;
    for (int i = 0; i < control<QComboBox>(dialog.get(), "DBCombo2")->count(); ++i)
        subs << control<QComboBox>(dialog.get(), "DBCombo2")->itemText(i);
    subs.sort();
    QCOMPARE(subs, (QStringList{"Bills", "Repairs"}));

    // Joined in one list in the details view.
    diary::MergeCategories = true;
    dialog->SSCommand4_Click();
    dialog->DBCombo1_GotFocus();
    QVERIFY(DBCombo1->findText("Home-Repairs") >= 0);
    QVERIFY(DBCombo1->findText("Old-Gone") >= 0);
}

void tst_Form4::autotextReplacesTheTypedWord()
{
    testing::Sandbox sandbox;
    auto dialog = openDialog();
    auto *Txtdesc = control<QPlainTextEdit>(dialog.get(), "Txtdesc");
    auto *FG1 = control<QListWidget>(dialog.get(), "FG1");
    QVERIFY(Txtdesc && FG1);
    Txtdesc->setPlainText("See ");
    Txtdesc->moveCursor(QTextCursor::End);
    // The word typed so far, in capitals, begins the words listed.
    QTest::keyClicks(Txtdesc, "d.");
    QVERIFY(!FG1->isHidden());
    QCOMPARE(FG1->count(), 2);
    QCOMPARE(FG1->item(0)->text(), QStringLiteral("Doctor"));
    QCOMPARE(FG1->item(1)->text(), QStringLiteral("Drive"));
    QCOMPARE(FG1->currentRow(), 0);
    QTest::keyClick(FG1, Qt::Key_Return);
    QVERIFY(FG1->isHidden());
    QCOMPARE(Txtdesc->toPlainText(), QStringLiteral("See Doctor."));
    QCOMPARE(dialog->autoTextWord(), QString());
    // A space starts a new word.
    QTest::keyClicks(Txtdesc, " dr.");
    QCOMPARE(FG1->count(), 1);
    QTest::keyClick(FG1, Qt::Key_Space);
    QCOMPARE(Txtdesc->toPlainText(), QStringLiteral("See Doctor. Drive."));
    QTest::keyClicks(Txtdesc, " xq.");
    QCOMPARE(FG1->count(), 0);
}

// The boxes hold their limits as the user types, in characters; what is typed is
// stored as typed, apostrophes and all; a longer text stored by another program is
// kept whole.
void tst_Form4::fieldLimitsAndApostrophes()
{
    testing::Sandbox sandbox;
    {
        auto dialog = openDialog();
        auto *DBCombo2 = control<QComboBox>(dialog.get(), "DBCombo2");
        auto *cboPerson = control<QComboBox>(dialog.get(), "cboPerson");
        QVERIFY(DBCombo2 && cboPerson);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QTest::mouseClick(DBCombo2->lineEdit(), Qt::LeftButton);
        typeKeys(QString(26, QChar(0x65E5)));
        QCOMPARE(DBCombo2->currentText(), QString(25, QChar(0x65E5)));
        DBCombo2->lineEdit()->clear();
        QTest::keyClicks(DBCombo2->lineEdit(), "L'Oreal");
        QTest::keyClick(control<QPlainTextEdit>(dialog.get(), "Txtdesc"), Qt::Key_F4);
        QTest::keyClicks(cboPerson->lineEdit(), QString(35, 'p'));
        QCOMPARE(cboPerson->currentText(), QString(30, 'p'));
        cboPerson->lineEdit()->clear();
        QTest::keyClicks(cboPerson->lineEdit(), "Mrs O'Brien");
        QTest::keyClicks(control<QPlainTextEdit>(dialog.get(), "Txtdesc"), "it's Tom's");
        // The category box takes no typing.
        QTest::keyClicks(control<QComboBox>(dialog.get(), "DBCombo1"), "xyz");
        QCOMPARE(control<QComboBox>(dialog.get(), "DBCombo1")->currentText(), QString());
        control<QPushButton>(dialog.get(), "Command1")->click();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
    }
    const QSqlRecord saved = scheduleRows().last();
    QCOMPARE(saved.value("categ2").toString(), QStringLiteral("L'Oreal"));
    QCOMPARE(saved.value("person").toString(), QStringLiteral("Mrs O'Brien"));
    QCOMPARE(saved.value("Desc").toString(), QStringLiteral("it's Tom's"));

    const QString longCategory = "Fixed deposit of the bank: renewal";
    QVERIFY(db::execute(database()->sql(), "update OVS_SCHEDULAR set categ1=? where id=?",
                        {longCategory, saved.value("id")}));
    auto edit = openDialog(true, saved.value("id").toLongLong());
    QCOMPARE(control<QComboBox>(edit.get(), "DBCombo1")->currentText(), longCategory);
    control<QPushButton>(edit.get(), "Command1")->click();
    QCOMPARE(scheduleRows().last().value("categ1").toString(), longCategory);
}

// Every task a mouse user saved was "Undefined": the lists were read again when the
// focus came back from them, which dropped the pick.
void tst_Form4::categoryPickedWithTheMouse()
{
    testing::Sandbox sandbox;
    QVERIFY(db::execute(database()->sql(), "delete from OVS_CHOICES"));
    QVERIFY(db::execute(database()->sql(), "update ovs_setup set categ1=null, categ2=null"));
    for (const auto &[c1, c2] : {std::pair{"Home", "Repairs"}, std::pair{"Work", "Meetings"}, std::pair{"Work", "Travel"}})
        QVERIFY(db::execute(database()->sql(),
                            "insert into OVS_CHOICES (categ1, categ2, type, deleted) values (?,?,'Scheduler',0)", {c1, c2}));
    {
        auto dialog = showDialog();
        auto *DBCombo1 = control<QComboBox>(dialog.get(), "DBCombo1");
        QVERIFY(DBCombo1);
        QVERIFY(dialog);
        // The first click may come while another window is still the active one (the
        // household window just closed, another program): the list opens filled.
        QWidget other;
        other.show();
        other.activateWindow();
        QTRY_VERIFY(other.isActiveWindow());
        testing::pickWithTheMouse(DBCombo1, "Work");
        QCOMPARE(DBCombo1->currentText(), QStringLiteral("Work"));
        dialog->activateWindow();
        QTRY_VERIFY(dialog->isActiveWindow());
        QCOMPARE(DBCombo1->currentText(), QStringLiteral("Work"));
        testing::pickWithTheMouse(control<QComboBox>(dialog.get(), "DBCombo2"), "Travel");
        QCOMPARE(control<QComboBox>(dialog.get(), "DBCombo2")->currentText(), QStringLiteral("Travel"));
        QTest::mouseClick(control<QPlainTextEdit>(dialog.get(), "Txtdesc")->viewport(), Qt::LeftButton);
        typeKeys("Book the train");
        control<QPushButton>(dialog.get(), "Command1")->click();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
    }
    const QSqlRecord saved = scheduleRows().last();
    QCOMPARE(saved.value("categ1").toString(), QStringLiteral("Work"));
    QCOMPARE(saved.value("categ2").toString(), QStringLiteral("Travel"));
    QCOMPARE(saved.value("Desc").toString(), QStringLiteral("Book the train"));
}

// In the details view the list joins each category to its subcategory: an entry picked
// there is stored as the category and subcategory it stands for, a hyphen in either kept.
// A task edited later keeps its category and subcategory when only its note changes.
void tst_Form4::joinedCategoryPickedIsWhatItStandsFor()
{
    testing::Sandbox sandbox;
    diary::MergeCategories = true;
    QVERIFY(db::execute(database()->sql(), "delete from OVS_CHOICES"));
    for (const auto &[c1, c2] : {std::pair{"Home", "Repairs"}, std::pair{"Self-care", "Gym"}})
        QVERIFY(db::execute(database()->sql(),
                            "insert into OVS_CHOICES (categ1, categ2, type, deleted) values (?,?,'Scheduler',0)", {c1, c2}));
    for (const char *joined : {"Self-care-Gym", "Home-Repairs"}) {
        auto dialog = showDialog();
        QVERIFY(dialog);
        typeKeys(QString("Task in ") + joined);
        pressKey(Qt::Key_F4);
        QVERIFY(control<QComboBox>(dialog.get(), "DBCombo2")->isHidden());
        testing::pickWithTheMouse(control<QComboBox>(dialog.get(), "DBCombo1"), joined);
        QTest::mouseClick(control<QPushButton>(dialog.get(), "Command1"), Qt::LeftButton);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
    }
    QList<QSqlRecord> rows = scheduleRows();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].value("categ1").toString(), QStringLiteral("Self-care"));
    QCOMPARE(rows[0].value("categ2").toString(), QStringLiteral("Gym"));
    QCOMPARE(rows[1].value("categ1").toString(), QStringLiteral("Home"));
    QCOMPARE(rows[1].value("categ2").toString(), QStringLiteral("Repairs"));

    // Edited in either view, only the note changed.
    for (const bool details : {false, true}) {
        auto dialog = showDialog(rows[0].value("id").toLongLong());
        QVERIFY(dialog);
        QCOMPARE(control<QComboBox>(dialog.get(), "DBCombo1")->currentText(), QStringLiteral("Self-care"));
        if (details)
            pressKey(Qt::Key_F4);
        QTest::mouseClick(control<QPlainTextEdit>(dialog.get(), "Txtdesc")->viewport(), Qt::LeftButton);
        pressKey(Qt::Key_End, Qt::ControlModifier);
        typeKeys(" again");
        QTest::mouseClick(control<QPushButton>(dialog.get(), "Command1"), Qt::LeftButton);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
    }
    rows = scheduleRows();
    QCOMPARE(rows[0].value("categ1").toString(), QStringLiteral("Self-care"));
    QCOMPARE(rows[0].value("categ2").toString(), QStringLiteral("Gym"));
    QCOMPARE(rows[0].value("Desc").toString(), QStringLiteral("Task in Self-care-Gym again again"));
}

// A full stop may offer words, but the typing goes on in the note: only the arrow keys
// or the mouse enter the list, and a word chosen replaces the typed beginning only.
void tst_Form4::fullStopKeepsTheTyping()
{
    testing::Sandbox sandbox;
    {
        auto dialog = showDialog();
        auto *FG1 = control<QListWidget>(dialog.get(), "FG1");
        auto *Txtdesc = control<QPlainTextEdit>(dialog.get(), "Txtdesc");
        QVERIFY(FG1 && Txtdesc);
        QVERIFY(dialog);
        typeKeys("then pay.");
        QVERIFY(!FG1->isHidden());
        QCOMPARE(FG1->item(0)->text(), QStringLiteral("Payment"));
        QCOMPARE(QApplication::focusWidget(), Txtdesc);
        typeKeys(" Call mum.");
        QVERIFY(FG1->isHidden());
        QCOMPARE(Txtdesc->toPlainText(), QStringLiteral("then pay. Call mum."));

        // Chosen with the arrow keys: the word typed becomes the word, the full stop stays.
        typeKeys(" See Dr.");
        pressKey(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), FG1);
        QCOMPARE(FG1->currentItem()->text(), QStringLiteral("Drive"));
        pressKey(Qt::Key_Up);
        pressKey(Qt::Key_Down);
        pressKey(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), Txtdesc);
        typeKeys(" at 5.");
        QCOMPARE(Txtdesc->toPlainText(), QStringLiteral("then pay. Call mum. See Drive. at 5."));

        // With the mouse, from the middle of the note.
        typeKeys(" Appt m.");
        QVERIFY(!FG1->isHidden());
        const QRect meeting = FG1->visualItemRect(FG1->findItems("Meeting", Qt::MatchExactly).value(0));
        QTest::mouseClick(FG1->viewport(), Qt::LeftButton, {}, meeting.center());
        QCOMPARE(Txtdesc->toPlainText(), QStringLiteral("then pay. Call mum. See Drive. at 5. Appt Meeting."));

        // Esc puts the list away and keeps the dialog.
        typeKeys(" b.");
        QVERIFY(!FG1->isHidden());
        pressKey(Qt::Key_Escape);
        QVERIFY(FG1->isHidden());
        QVERIFY(dialog->isVisible());
        control<QPushButton>(dialog.get(), "Command1")->click();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
    }
    QCOMPARE(scheduleRows().last().value("Desc").toString(),
             QStringLiteral("then pay. Call mum. See Drive. at 5. Appt Meeting. b."));
}

// Every row of a series carries the time and person chosen, and a weekly series on a
// weekday falls on that weekday only, also when From is another day.
void tst_Form4::aSeriesKeepsTimeAndPersonOnItsWeekday()
{
    testing::Sandbox sandbox;
    {
        auto dialog = showDialog();
        QVERIFY(dialog);
        typeKeys("Piano lesson");
        pressKey(Qt::Key_F4);
        QVERIFY(!control<QTimeEdit>(dialog.get(), "DTTime")->isHidden());
        control<QTimeEdit>(dialog.get(), "DTTime")->setTime(QTime(16, 45));
        QTest::mouseClick(control<QComboBox>(dialog.get(), "cboPerson")->lineEdit(), Qt::LeftButton);
        typeKeys("Mira");
        QTest::mouseClick(control<QCheckBox>(dialog.get(), "dxCheckBox1"), Qt::LeftButton, {},
                          QPoint(4, control<QCheckBox>(dialog.get(), "dxCheckBox1")->height() / 2));
        QVERIFY(!control<QFrame>(dialog.get(), "Frame1")->isHidden());
        QTest::mouseClick(control<QComboBox>(dialog.get(), "Cmbfreq")->lineEdit(), Qt::LeftButton);
        pressKey(Qt::Key_A, Qt::ControlModifier);
        typeKeys("weekly");  // typed as it comes, letter case aside
        QVERIFY(!control<QComboBox>(dialog.get(), "CmbDay")->isHidden());
        QTest::mouseClick(control<QComboBox>(dialog.get(), "CmbDay")->lineEdit(), Qt::LeftButton);
        typeKeys("Tuesday");
        control<ui::DateBox>(dialog.get(), "DTPicker1")->setDate(QDate(2026, 12, 18));  // a Friday
        control<ui::DateBox>(dialog.get(), "dtpicker2")->setDate(QDate(2027, 1, 5));
        control<QPushButton>(dialog.get(), "Command1")->click();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
    }
    QStringList dates;
    for (const QSqlRecord &r : scheduleRows()) {
        dates << r.value("Date").toString();
        QCOMPARE(r.value("Ttime").toString(), QStringLiteral("1899-12-30 16:45:00"));
        QCOMPARE(r.value("person").toString(), QStringLiteral("Mira"));
        QCOMPARE(r.value("Desc").toString(), QStringLiteral("Piano lesson"));
    }
    QCOMPARE(dates, (QStringList{"2026-12-22", "2026-12-29", "2027-01-05"}));
}

// Tab leaves the note as it leaves every box; Ctrl+Tab types a tab.
void tst_Form4::tabLeavesTheNote()
{
    testing::Sandbox sandbox;
    auto dialog = showDialog();
    auto *Txtdesc = control<QPlainTextEdit>(dialog.get(), "Txtdesc");
    QVERIFY(Txtdesc);
    QVERIFY(dialog);
    typeKeys("a");
    pressKey(Qt::Key_Tab, Qt::ControlModifier);
    typeKeys("b");
    QCOMPARE(Txtdesc->toPlainText(), QStringLiteral("a\tb"));
    pressKey(Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != Txtdesc);
    QCOMPARE(Txtdesc->toPlainText(), QStringLiteral("a\tb"));
}

void tst_Form4::escAndCancelClose()
{
    testing::Sandbox sandbox;
    {
        // Esc in an open drop-down list closes the list and keeps the dialog and what
        // was typed; the next Esc closes the dialog.
        auto shown = showDialog();
        auto *Cmbfreq = control<QComboBox>(shown.get(), "Cmbfreq");
        QVERIFY(Cmbfreq);
        QVERIFY(shown);
        typeKeys("Call O'Brien");
        for (QComboBox *box :
             {control<QComboBox>(shown.get(), "DBCombo1"), Cmbfreq}) {
            if (box == Cmbfreq) {
                pressKey(Qt::Key_F4);
                QTest::mouseClick(control<QCheckBox>(shown.get(), "dxCheckBox1"), Qt::LeftButton, {},
                                  QPoint(4, control<QCheckBox>(shown.get(), "dxCheckBox1")->height() / 2));
            }
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 6, box->height() / 2));
            QTRY_VERIFY(box->view()->isVisible());
            pressKey(Qt::Key_Escape);
            QTRY_VERIFY(!box->view()->isVisible());
            QVERIFY2(shown->isVisible(), qPrintable(box->objectName()));
            QCOMPARE(control<QPlainTextEdit>(shown.get(), "Txtdesc")->toPlainText(), QStringLiteral("Call O'Brien"));
        }
        // The repeat list opens on the frequency it shows.
        QCOMPARE(Cmbfreq->currentIndex(), Cmbfreq->findText("Monthly"));
        QVERIFY(sandbox.prompts.asked.isEmpty());
        // The task typed is asked about; dropped, the dialog closes.
        sandbox.prompts.answers.enqueue(platform::Prompts::Answer::No);
        pressKey(Qt::Key_Escape);
        QCOMPARE(sandbox.prompts.asked.size(), 1);
        QCOMPARE(sandbox.prompts.asked[0].buttons, platform::Prompts::Buttons::SaveDiscardCancel);
        QVERIFY(!shown->isVisible());
        QCOMPARE(shown->result(), int(QDialog::Rejected));
    }
    auto dialog = openDialog();
    QTest::keyClick(control<QPlainTextEdit>(dialog.get(), "Txtdesc"), Qt::Key_Escape);
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QVERIFY(sandbox.sound.played.isEmpty());
    QVERIFY(!dialog->isAdding());

    auto second = openDialog();
    control<QPushButton>(second.get(), "Command2")->click();
    QVERIFY(soundPlayed(sandbox, "Cancel.wav"));
    QVERIFY(scheduleRows().isEmpty());
}

void tst_Form4::activationShowsTheHandedOverDate()
{
    testing::Sandbox sandbox;
    diary::UseTaskDate = true;
    diary::TaskDate = QDate(2027, 2, 5);
    diary::NationalDateFormat = true;
    auto dialog = openDialog();
    QCOMPARE(control<QLabel>(dialog.get(), "Label5")->text(), QStringLiteral("05 Feb-2027"));
    QCOMPARE(control<QCalendarWidget>(dialog.get(), "abc")->selectedDate(), QDate(2027, 2, 5));
    // A day chosen on the calendar goes back to the handed-over day at the next
    // activation.
    emit control<QCalendarWidget>(dialog.get(), "abc")->clicked(QDate(2027, 3, 1));
    QCOMPARE(control<QDateEdit>(dialog.get(), "label3")->date(), QDate(2027, 3, 1));
    dialog->Form_Activate();
    QCOMPARE(control<QDateEdit>(dialog.get(), "label3")->date(), QDate(2027, 2, 5));
    diary::NationalDateFormat = false;
}

// A day chosen on the calendar with the keys is the day shown and saved.
void tst_Form4::dayChosenWithTheKeys()
{
    testing::Sandbox sandbox;
    const QDate today = platform::services().process().today();
    {
        auto dialog = showDialog();
        QVERIFY(dialog);
        typeKeys("Renew the lease");
        auto *days = control<QCalendarWidget>(dialog.get(), "abc")->findChild<QAbstractItemView *>();
        QVERIFY(days);
        days->setFocus();
        pressKey(Qt::Key_PageDown);
        pressKey(Qt::Key_Right);
        const QDate chosen = today.addMonths(1).addDays(1);
        QCOMPARE(control<QCalendarWidget>(dialog.get(), "abc")->selectedDate(), chosen);
        QCOMPARE(control<QLabel>(dialog.get(), "Label5")->text(), QLocale().toString(chosen, "MMM dd-yyyy"));
        control<QPushButton>(dialog.get(), "Command1")->click();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
    }
    QCOMPARE(scheduleRows().last().value("Date").toString(), today.addMonths(1).addDays(1).toString(Qt::ISODate));
}

// A fresh program folder has nobody to offer as the task's person: beside the empty
// list the household can be named, and the list then offers its members (with what
// was typed kept). The task saved with a member picked with the mouse holds that
// person when read back, and the next dialog offers the members at once, with the
// button still beside them.
void tst_Form4::householdNamedBesideTheEmptyPersonList()
{
    testing::Sandbox sandbox;
    {
        auto dialog = showDialog();
        auto *cmdHousehold = control<QPushButton>(dialog.get(), "cmdHousehold");
        auto *cboPerson = control<QComboBox>(dialog.get(), "cboPerson");
        QVERIFY(cmdHousehold && cboPerson);
        QVERIFY(dialog);
        typeKeys("Dentist");
        QVERIFY(cmdHousehold->isHidden());  // the compact view has no person
        pressKey(Qt::Key_F4);
        QCOMPARE(cboPerson->count(), 0);
        QVERIFY(cmdHousehold->isVisible());
        QVERIFY(testing::fillHousehold(
            cmdHousehold, {{"Ravi", QDate(1978, 2, 3)}, {"Asha O'Neil", QDate(1980, 5, 1)}, {"Mira", {}}}));
        QVERIFY(cmdHousehold->isVisible());
        QStringList offered;
        for (int i = 0; i < cboPerson->count(); ++i)
            offered << cboPerson->itemText(i);
        QCOMPARE(offered, (QStringList{"Asha O'Neil", "Mira", "Ravi"}));
        QCOMPARE(control<QPlainTextEdit>(dialog.get(), "Txtdesc")->toPlainText(), QStringLiteral("Dentist"));
        testing::pickWithTheMouse(cboPerson, "Asha O'Neil");
        QCOMPARE(cboPerson->currentText(), QStringLiteral("Asha O'Neil"));
        control<QPushButton>(dialog.get(), "Command1")->click();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
    }
    const QList<QSqlRecord> rows = scheduleRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].value("person").toString(), QStringLiteral("Asha O'Neil"));
    QCOMPARE(rows[0].value("Desc").toString(), QStringLiteral("Dentist"));

    auto again = showDialog();
    QVERIFY(again);
    pressKey(Qt::Key_F4);
    QCOMPARE(control<QComboBox>(again.get(), "cboPerson")->count(), 3);
    QVERIFY(control<QPushButton>(again.get(), "cmdHousehold")->isVisible());
}

// With the household named, a member who joins it is added from beside the person
// list and can be the task's person at once; both are stored.
void tst_Form4::memberAddedBesideTheNamedPersonList()
{
    testing::Sandbox sandbox;
    QVERIFY(db::execute(db::openUserDatabase()->sql(), "insert into CNT_USER (Name, M_BD) values ('Asha', '1980-05-01')"));
    {
        auto dialog = showDialog();
        auto *cboPerson = control<QComboBox>(dialog.get(), "cboPerson");
        QVERIFY(cboPerson);
        QVERIFY(dialog);
        typeKeys("Dentist");
        pressKey(Qt::Key_F4);
        QCOMPARE(cboPerson->count(), 1);
        QVERIFY(control<QPushButton>(dialog.get(), "cmdHousehold")->isVisible());
        QVERIFY(testing::fillHousehold(control<QPushButton>(dialog.get(), "cmdHousehold"),
                                       {{"Asha", QDate(1980, 5, 1)}, {"Ravi", QDate(1978, 2, 3)}}));
        testing::pickWithTheMouse(cboPerson, "Ravi");
        QCOMPARE(cboPerson->currentText(), QStringLiteral("Ravi"));
        control<QPushButton>(dialog.get(), "Command1")->click();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
    }
    const QList<QSqlRecord> rows = scheduleRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].value("person").toString(), QStringLiteral("Ravi"));
    const auto household = db::firstRow(db::openUserDatabase()->sql(), "select Spouse, Sp_BD from CNT_USER");
    QVERIFY(household);
    QCOMPARE(household->value(0).toString(), QStringLiteral("Ravi"));
    QCOMPARE(household->value(1).toString(), QStringLiteral("1978-02-03"));
}

// A task typed into the dialog, then the details opened, then Esc or the window's close:
// the task is asked about, and stays, goes or is saved as answered. With nothing typed
// the dialog closes at once. Opened again on the same program folder, the schedule holds
// what was answered.
void tst_Form4::readOnlyScheduleIsShownAndKept_data()
{
    QTest::addColumn<QString>("readOnly");  // what is made read-only
    QTest::addColumn<QString>("reason");
    QTest::newRow("the file") << "file" << "the file is read-only";
    QTest::newRow("its folder") << "folder" << "its folder is read-only";
}

// A task of a user database that can be read but not written is shown to be edited, with
// its category and the lists; Save says that nothing was saved and why, keeps what was
// typed, and the file stays as it was.
void tst_Form4::readOnlyScheduleIsShownAndKept()
{
    QFETCH(QString, readOnly);
    QFETCH(QString, reason);
    testing::Sandbox sandbox;
    const QString path = db::userDatabasePath();
    const qint64 id = storedTask("Renew the lease");
    QVERIFY(db::execute(database()->sql(),
                        "insert into OVS_CHOICES (categ1, categ2, type, deleted) values ('Work', 'Meetings', 'Scheduler', 0)"));
    testing::ReadOnlyDatabase readOnlyDatabase(readOnly);
    QVERIFY(readOnlyDatabase.isReadOnly());
    {
        auto dialog = showDialog(id);
        auto *Txtdesc = control<QPlainTextEdit>(dialog.get(), "Txtdesc");
        auto *DBCombo1 = control<QComboBox>(dialog.get(), "DBCombo1");
        QVERIFY(Txtdesc && DBCombo1);
        QVERIFY(dialog);
        QCOMPARE(Txtdesc->toPlainText(), QStringLiteral("Renew the lease"));
        QCOMPARE(DBCombo1->currentText(), QStringLiteral("Home"));
        testing::pickWithTheMouse(DBCombo1, "Work");
        QCOMPARE(DBCombo1->currentText(), QStringLiteral("Work"));
        QTest::mouseClick(Txtdesc->viewport(), Qt::LeftButton);
        pressKey(Qt::Key_End, Qt::ControlModifier);
        typeKeys(" by Friday");
        const int said = sandbox.prompts.asked.size();
        QTest::mouseClick(control<QPushButton>(dialog.get(), "Command1"), Qt::LeftButton);
        QCOMPARE(sandbox.prompts.asked.size(), said + 1);
        const QString message = sandbox.prompts.messages().last();
        QVERIFY2(message.startsWith("Nothing was saved. ") && message.contains(QDir::toNativeSeparators(path))
                     && message.contains(reason),
                 qPrintable(message));
        QVERIFY(dialog->isVisible());
        QCOMPARE(Txtdesc->toPlainText(), QStringLiteral("Renew the lease by Friday"));
        QCOMPARE(DBCombo1->currentText(), QStringLiteral("Work"));
        QVERIFY(!soundPlayed(sandbox, "save.wav"));
        sandbox.prompts.answers.enqueue(platform::Prompts::Answer::No);
        dialog->close();
    }
    QVERIFY(readOnlyDatabase.restore());
    QVERIFY(readOnlyDatabase.unchanged());
    QCOMPARE(storedNotes(), QStringList{"Renew the lease"});
}

void tst_Form4::typedTaskIsAskedAboutOnTheWayOut_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<platform::Prompts::Answer>("answer");
    using Answer = platform::Prompts::Answer;
    for (const char *way : {"Esc", "close box"})
        for (const bool edit : {false, true}) {
            const QString name = QString("%1, %2, ").arg(way, edit ? "edit" : "add");
            QTest::newRow(qPrintable(name + "nothing typed")) << way << edit << false << Answer::OK;
            QTest::newRow(qPrintable(name + "stay")) << way << edit << true << Answer::Cancel;
            QTest::newRow(qPrintable(name + "discard")) << way << edit << true << Answer::No;
            QTest::newRow(qPrintable(name + "save")) << way << edit << true << Answer::Yes;
        }
}

void tst_Form4::typedTaskIsAskedAboutOnTheWayOut()
{
    QFETCH(QString, way);
    QFETCH(bool, edit);
    QFETCH(bool, typed);
    QFETCH(platform::Prompts::Answer, answer);
    testing::Sandbox sandbox;
    storedTask("Pay the gas bill");
    const qint64 edited = storedTask("Renew the lease");
    const QString note = edit ? "Renew the lease - Important: renew passport" : "Important: renew passport";
    const bool saved = typed && answer == platform::Prompts::Answer::Yes;
    {
        auto dialog = showDialog(edit ? edited : 0);
        QVERIFY(dialog);
        if (typed) {
            pressKey(Qt::Key_End, Qt::ControlModifier);
            typeKeys(edit ? " - Important: renew passport" : "Important: renew passport");
        }
        pressKey(Qt::Key_F4);  // the details, between the typing and the way out
        QVERIFY(!dialog->isCompactView());
        if (typed)
            sandbox.prompts.answers.enqueue(answer);
        if (way == "Esc")
            pressKey(Qt::Key_Escape);
        else
            dialog->close();

        if (!typed) {
            QVERIFY(sandbox.prompts.asked.isEmpty());
            QVERIFY(!dialog->isVisible());
        } else {
            QCOMPARE(sandbox.prompts.messages(),
                     QStringList{edit ? "The changes to the task have not been saved.\n\nSave them?"
                                      : "The new task has not been saved.\n\nSave it?"});
            QCOMPARE(sandbox.prompts.asked[0].buttons, platform::Prompts::Buttons::SaveDiscardCancel);
            QCOMPARE(dialog->isVisible(), answer == platform::Prompts::Answer::Cancel);
            if (answer == platform::Prompts::Answer::Cancel) {
                QCOMPARE(control<QPlainTextEdit>(dialog.get(), "Txtdesc")->toPlainText(), note);
                // Cancel drops the task and asks nothing more.
                QTest::mouseClick(control<QPushButton>(dialog.get(), "Command2"), Qt::LeftButton);
                QVERIFY(!dialog->isVisible());
                QCOMPARE(sandbox.prompts.asked.size(), 1);
            }
            QCOMPARE(dialog->result(), saved ? int(QDialog::Accepted) : int(QDialog::Rejected));
            QCOMPARE(soundPlayed(sandbox, "save.wav"), saved);
        }
    }
    QStringList notes{"Pay the gas bill", edit && saved ? note : QString("Renew the lease")};
    if (!edit && saved)
        notes << note;
    QCOMPARE(storedNotes(), notes);
    auto again = showDialog(edit ? edited : 0);
    QVERIFY(again);
    QCOMPARE(control<QPlainTextEdit>(again.get(), "Txtdesc")->toPlainText(), edit ? notes[1] : QString());
}

void tst_Form4::entrySweep_data()
{
    QTest::addColumn<bool>("edit");
    QTest::newRow("add") << false;
    QTest::newRow("edit") << true;
}

void tst_Form4::entrySweep()
{
    QFETCH(bool, edit);
    const testing::EntrySweep sweep = taskSweep(edit);
    testing::sweepWaysOut(sweep);
    testing::sweepCancel(sweep);
    testing::sweepCombos(sweep);
}

void tst_Form4::busyFileKeepsTheTaskUntilItIsFree_data()
{
    QTest::addColumn<bool>("edit");
    QTest::newRow("a new task") << false;
    QTest::newRow("a task edited") << true;
}

// Another program is writing to the file when Save is pressed: the dialog says the file
// is busy and stays open with what was typed, storing nothing; once the file is free the
// same Save stores the task, once.
void tst_Form4::busyFileKeepsTheTaskUntilItIsFree()
{
    QFETCH(bool, edit);
    testing::Sandbox sandbox;
    const qint64 id = edit ? storedTask("Renew the lease") : 0;
    {
        auto dialog = showDialog(id);
        auto *Txtdesc = control<QPlainTextEdit>(dialog.get(), "Txtdesc");
        QVERIFY(Txtdesc);
        QVERIFY(dialog);
        QTest::mouseClick(Txtdesc->viewport(), Qt::LeftButton);
        pressKey(Qt::Key_End, Qt::ControlModifier);
        typeKeys(edit ? " by Friday" : "Water the plants");
        const QString typed = Txtdesc->toPlainText();
        {
            testing::HeldFile other(db::userDatabasePath());
            QVERIFY(other.isHeld());
            QTest::mouseClick(control<QPushButton>(dialog.get(), "Command1"), Qt::LeftButton);
            QCOMPARE(sandbox.prompts.messages().size(), 1);
            const QString message = sandbox.prompts.messages().first();
            QVERIFY2(message.startsWith("The task could not be saved.")
                         && message.contains("vazazuzada.dll is busy: another program is writing to it."),
                     qPrintable(message));
            QVERIFY(dialog->isVisible());
            QCOMPARE(Txtdesc->toPlainText(), typed);
            QVERIFY(!soundPlayed(sandbox, "save.wav"));
        }
        QTest::mouseClick(control<QPushButton>(dialog.get(), "Command1"), Qt::LeftButton);
        QCOMPARE(sandbox.prompts.messages().size(), 1);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QVERIFY(soundPlayed(sandbox, "save.wav"));
    }
    db::Database::closeAll();
    QCOMPARE(storedNotes(), QStringList{edit ? "Renew the lease by Friday" : "Water the plants"});
}

// A series is named after the highest id of the schedule, read inside its own write:
// another program that adds a row while the Save waits for the file is waited for, and
// the series is named after that row.
void tst_Form4::seriesWaitsForAnotherProgramsWrite()
{
    testing::Sandbox sandbox;
    storedTask("Pay the gas bill");
    auto dialog = openDialog();
    typeTask(*dialog, "Walk", QDate(2027, 1, 1), QDate(2027, 1, 3));
    // The other program's connection knows the files' collation, which the schedule's
    // index needs for a row to be added.
    sqlite3 *other = nullptr;
    QCOMPARE(sqlite3_open_v2(QFile::encodeName(db::userDatabasePath()).constData(), &other, SQLITE_OPEN_READWRITE,
                             nullptr),
             SQLITE_OK);
    QVERIFY(db::registerFunctions(other));
    QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    int added = -1;
    std::thread letGo([other, &added] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        added = sqlite3_exec(other, "insert into OVS_SCHEDULAR (\"Date\", \"Type\") values ('2026-12-30', 'Zuvi')",
                             nullptr, nullptr, nullptr);
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    control<QPushButton>(dialog.get(), "Command1")->click();
    letGo.join();
    sqlite3_close_v2(other);
    QCOMPARE(added, SQLITE_OK);
    QVERIFY2(sandbox.prompts.messages().isEmpty(), qPrintable(sandbox.prompts.messages().join('\n')));
    const QList<QSqlRecord> rows = scheduleRows();
    QCOMPARE(rows.size(), 5);
    // The other program's row is the second; the series follows it.
    QCOMPARE(rows[1].value("Date").toString(), QStringLiteral("2026-12-30"));
    for (int i = 2; i < 5; ++i)
        QCOMPARE(rows[i].value("recid").toString(), QStringLiteral("R3"));
}

QTEST_MAIN(tst_Form4)
#include "tst_Form4.moc"
