/*
 * Drives the household window as a user would, with clicks and keys, and checks what the first row
 * of cnt_user holds afterwards. A test makes a sandbox, opens the window through its button, or
 * makes one directly, acts on the boxes found by object name, and then compares the row, the
 * prompts asked and the count of saved callbacks. Because a button opens the window modally, the
 * acting code runs from inside the window's own event loop, and results are carried out in
 * captured locals to be compared once the window has gone. Data-driven tests get their cases from
 * the slot with the same name and a _data suffix.
 */
#include "common/db/Database.h"
#include "common/db/Recordset.h"
#include "common/ui/DateBox.h"
#include "common/ui/HouseholdWindow.h"
#include "entrysweep.h"
#include "householdDriver.h"
#include "platform/Services.h"
#include "testutils.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>

namespace {

// Gives the row with the lowest rowid, the one the tests expect the window to use. With no row it
// gives a record without fields, so isEmpty() on the result means that nothing was ever stored,
// which is different from a row of blank values.
QSqlRecord householdRow()
{
    const auto row = db::firstRow(db::openUserDatabase()->sql(), "select * from cnt_user order by rowid");
    return row.value_or(QSqlRecord());
}

// The window over a parent, opened by its button; what the test does while it is open.
void whileOpen(QPushButton *button, const std::function<void(ui::HouseholdWindow &)> &act)
{
    // The timer has to be queued before the click, because the click does not return while the
    // modal window is open. That wait also keeps the captured references valid while the lambda
    // runs.
    QTimer::singleShot(0, [&] {
        // If another modal widget or none is up, act never runs and the caller's locals keep their
        // starting values, so those are chosen to make the later checks fail where the window was
        // expected to stay open.
        if (auto *window = qobject_cast<ui::HouseholdWindow *>(QApplication::activeModalWidget()))
            act(*window);
        // Whatever is still modal is hidden so that its event loop ends and the click can return;
        // otherwise a window that rightly stayed open would hang the test. It also means
        // visibility must be read inside act, since afterwards the window is hidden either way. A
        // QVERIFY that fails inside act returns only from act, so this step still follows.
        if (QWidget *still = QApplication::activeModalWidget())
            still->hide();
    });
    QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace

// Qt Test calls the private slots as tests, apart from initTestCase, which runs once before them,
// and the _data slots, which fill the table for their namesake.
class tst_householdwindow : public QObject {
    Q_OBJECT

private slots:
    // Month names in the typed birthdays are English, so the default locale is fixed here and not
    // left to the machine's settings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void namesTheHousehold();
    void keepsWhatElseTheRowHolds();
    void leavingWithChangesAsks_data();
    void leavingWithChangesAsks();
    void cancelledNamesAreNeitherShownNorStored();
    void entrySweep();
    void busyFileSaysWhyAndKeepsTheTyping();
    void readOnlyDatabaseIsShownAndRefusesTheSave_data();
    void readOnlyDatabaseIsShownAndRefusesTheSave();
    void tabGoesFromBoxToBox();
    void typedBirthdaysAreStored_data();
    void typedBirthdaysAreStored();
};

// Names in any script, apostrophes and all, stored as typed in the first row; the
// window opens again on what is stored.
void tst_householdwindow::namesTheHousehold()
{
    // Made before any widget or query, so it is destroyed after them.
    testing::Sandbox sandbox;
    QVERIFY(ui::HouseholdWindow::memberNames().isEmpty());
    QWidget parent;
    int saved = 0;
    QPushButton *button = ui::householdButton(&parent, [&saved] { ++saved; });
    QCOMPARE(button->text(), QStringLiteral("Household…"));
    // The third member has a name and no date, which leads to the null check on Kid1_BD below.
    QVERIFY(testing::fillHousehold(button, {{"Siobhán O'Brien", QDate(1980, 6, 15)},
                                            {"Ελένη", QDate(1982, 2, 28)},
                                            {"花子", {}}}));
    QCOMPARE(saved, 1);
    QVERIFY(!ui::HouseholdWindow::memberNames().isEmpty());
    const QSqlRecord row = householdRow();
    QCOMPARE(row.value("Name").toString(), QStringLiteral("Siobhán O'Brien"));
    QCOMPARE(row.value("M_BD").toString(), QStringLiteral("1980-06-15"));
    QCOMPARE(row.value("Spouse").toString(), QStringLiteral("Ελένη"));
    QCOMPARE(row.value("Sp_BD").toString(), QStringLiteral("1982-02-28"));
    QCOMPARE(row.value("Kid1").toString(), QStringLiteral("花子"));
    // A birthday left out has to be null in the row. The name left out on the next line is
    // compared as text, where null and an empty string pass alike.
    QVERIFY(row.value("Kid1_BD").isNull());
    QCOMPARE(row.value("Kid2").toString(), QString());

    // This window is never shown, so the values compared have to be loaded by its construction
    // alone.
    ui::HouseholdWindow again;
    QCOMPARE(testing::householdName(&again, 0)->text(), QStringLiteral("Siobhán O'Brien"));
    QCOMPARE(testing::householdBirthday(&again, 1)->value(), QDate(1982, 2, 28));
    QVERIFY(testing::householdBirthday(&again, 2)->isEmpty());
}

// A row that holds the household's city keeps it; a second row is never read.
void tst_householdwindow::keepsWhatElseTheRowHolds()
{
    testing::Sandbox sandbox;
    auto database = db::openUserDatabase();
    QVERIFY(db::execute(database->sql(), "insert into cnt_user (Name, h_city) values ('', 'Bristol')"));
    QVERIFY(db::execute(database->sql(), "insert into cnt_user (Name) values ('Second row')"));
    // The first row exists but its Name is blank, and the name in the second row must not count,
    // so the list is still empty.
    QVERIFY(ui::HouseholdWindow::memberNames().isEmpty());
    QWidget parent;
    QVERIFY(testing::fillHousehold(ui::householdButton(&parent, {}), {{"Asha", {}}, {"Ravi", {}}}));
    const QSqlRecord row = householdRow();
    QCOMPARE(row.value("Name").toString(), QStringLiteral("Asha"));
    QCOMPARE(row.value("h_city").toString(), QStringLiteral("Bristol"));
    // Still two rows after the save: the window changed the first one in place and did not add a
    // third.
    QSqlQuery q(database->sql());
    QVERIFY(q.exec("select count(*) from cnt_user") && q.next());
    QCOMPARE(q.value(0).toInt(), 2);
}

void tst_householdwindow::leavingWithChangesAsks_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("typedInto");  // the box typed into, if any
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("asked");
    // The answer is queued even where no question is expected. A row with asked false and Yes
    // would store the typing if the window asked after all, so a needless question shows up in the
    // row as well as in the list of messages.
    QTest::addColumn<int>("answer");  // Save, Discard, Cancel
    using A = platform::Prompts::Answer;
    QTest::newRow("Cancel, nothing typed") << "cancel" << "" << "" << false << int(A::Cancel);
    // Cancel is the user's own discard.
    QTest::newRow("Cancel, name") << "cancel" << "Name" << "Asha" << false << int(A::Yes);
    // The date is complete but the box has not been left, so Cancel has to drop typing that is
    // still in progress.
    QTest::newRow("Cancel, birthday being typed") << "cancel" << "M_BD" << "12 Mar 1980" << false << int(A::Yes);
    QTest::newRow("Esc, nothing typed: closes at once") << "esc" << "" << "" << false << int(A::Cancel);
    QTest::newRow("close box, nothing typed") << "close" << "" << "" << false << int(A::Cancel);
    QTest::newRow("Esc, name, stay") << "esc" << "Name" << "Asha" << true << int(A::Cancel);
    QTest::newRow("Esc, name, discard") << "esc" << "Name" << "Asha" << true << int(A::No);
    QTest::newRow("Esc, name, save") << "esc" << "Name" << "Asha" << true << int(A::Yes);
    QTest::newRow("close box, name, stay") << "close" << "Name" << "Asha" << true << int(A::Cancel);
    QTest::newRow("close box, name, save") << "close" << "Name" << "Ελένη O'Brien" << true << int(A::Yes);
    // "12 Mar" is not yet a whole date. Staying must leave those characters in the box as they
    // are, neither completed nor cleared.
    QTest::newRow("Esc, birthday being typed, stay") << "esc" << "M_BD" << "12 Mar" << true << int(A::Cancel);
    // Esc is pressed in the box itself, so the save has to take up a date that no change of focus
    // has confirmed.
    QTest::newRow("Esc, birthday being typed, save") << "esc" << "M_BD" << "12 Mar 1980" << true << int(A::Yes);
    QTest::newRow("close box, birthday being typed, discard")
        << "close" << "M_BD" << "12 Mar 1980" << true << int(A::No);
}

// Every way out but Save and Cancel passes one question when anything was typed: save
// the changes, discard them, or stay in the window with them. With nothing typed the
// window closes at once.
void tst_householdwindow::leavingWithChangesAsks()
{
    QFETCH(QString, way);
    QFETCH(QString, typedInto);
    QFETCH(QString, typed);
    QFETCH(bool, asked);
    QFETCH(int, answer);
    testing::Sandbox sandbox;
    sandbox.prompts.answers << platform::Prompts::Answer(answer);
    QWidget parent;
    int saved = 0;
    bool stillOpen = false;
    QString shown;
    whileOpen(ui::householdButton(&parent, [&saved] { ++saved; }), [&](ui::HouseholdWindow &window) {
        // With nothing to type into, the Name box still serves as the place to click and as the
        // target for Esc; typing an empty string into it changes nothing.
        QWidget *box = typedInto.isEmpty() ? testing::control<QWidget>(&window, "Name")
                                           : testing::control<QWidget>(&window, typedInto);
        QTest::mouseClick(box, Qt::LeftButton);
        testing::typeKeys(box, typed);
        if (way == "cancel")
            QTest::mouseClick(testing::control<QPushButton>(&window, "cmdCancel"), Qt::LeftButton);
        else if (way == "esc")
            QTest::keyClick(box, Qt::Key_Escape);
        else
            window.close();
        // Read at once, before whileOpen hides a window that stayed open.
        stillOpen = window.isVisible();
        // A birthday box is a compound widget whose text is in an inner line edit. The Name box is
        // a line edit itself and has no such child, so the cast is reached only for it.
        shown = box->findChild<QLineEdit *>() ? box->findChild<QLineEdit *>()->text()
                                              : static_cast<QLineEdit *>(box)->text();
    });
    QCOMPARE(sandbox.prompts.messages(), asked ? QStringList{"Save the changes to the household?"} : QStringList());
    // For "Esc, name, stay" asked is true and the answer is Cancel, so the window must still be
    // open with "Asha" in the box.
    const bool stays = asked && answer == int(platform::Prompts::Answer::Cancel);
    QCOMPARE(stillOpen, stays);
    if (stays)
        QCOMPARE(shown, typed);
    // For "Cancel, name" the queued answer is Yes but asked is false, so this is false: no
    // callback, no names and no row are expected.
    const bool stored = asked && answer == int(platform::Prompts::Answer::Yes);
    QCOMPARE(saved, stored ? 1 : 0);
    if (!stored) {
        QVERIFY(ui::HouseholdWindow::memberNames().isEmpty());
        // Not even a blank row may be added when the changes are dropped.
        QVERIFY(householdRow().isEmpty());
    } else if (typedInto == "Name") {
        QCOMPARE(householdRow().value("Name").toString(), typed);
    } else {
        // The one case that saves a birthday types "12 Mar 1980", so the expected date can be
        // written out here.
        QCOMPARE(householdRow().value("M_BD").toString(), QStringLiteral("1980-03-12"));
    }
}

// A name typed over and cancelled: the window opened again shows the name stored, and a
// later change saved there stores nothing of the cancelled text.
void tst_householdwindow::cancelledNamesAreNeitherShownNorStored()
{
    testing::Sandbox sandbox;
    QWidget parent;
    QPushButton *button = ui::householdButton(&parent, {});
    QVERIFY(testing::fillHousehold(button, {{"Asha", QDate(1980, 6, 15)}, {"Ravi", {}}}));
    whileOpen(button, [&](ui::HouseholdWindow &window) {
        auto *spouse = testing::control<QLineEdit>(&window, "Spouse");
        QTest::mouseClick(spouse, Qt::LeftButton);
        // With the whole text selected the typing replaces "Ravi"; without it the new text would
        // be mixed into the old.
        spouse->selectAll();
        testing::typeKeys(spouse, "Cancelled");
        QWidget *birthday = testing::control<QWidget>(&window, "Sp_BD");
        QTest::mouseClick(birthday, Qt::LeftButton);
        testing::typeKeys(birthday, "1 Jan 1990");
        QTest::mouseClick(testing::control<QPushButton>(&window, "cmdCancel"), Qt::LeftButton);
        QVERIFY(!window.isVisible());
    });
    QString spouseShown, birthdayShown;
    // The second opening changes only Kid1, so if text from the cancelled round had survived
    // anywhere in the window, this save would write it to Spouse or Sp_BD.
    whileOpen(button, [&](ui::HouseholdWindow &window) {
        spouseShown = testing::householdName(&window, 1)->text();
        // Trimmed, so that blanks in the text of an empty date box count as no text.
        birthdayShown = testing::householdBirthday(&window, 1)->findChild<QLineEdit *>()->text().trimmed();
        auto *kid = testing::control<QLineEdit>(&window, "Kid1");
        QTest::mouseClick(kid, Qt::LeftButton);
        testing::typeKeys(kid, "Mira");
        QTest::mouseClick(testing::control<QPushButton>(&window, "cmdSave"), Qt::LeftButton);
        QVERIFY(!window.isVisible());
    });
    QCOMPARE(spouseShown, QStringLiteral("Ravi"));
    QCOMPARE(birthdayShown, QString());
    // Neither the Cancel nor the Save that followed may raise a question, although both came after
    // typing.
    QVERIFY(sandbox.prompts.asked.isEmpty());
    const QSqlRecord row = householdRow();
    QCOMPARE(row.value("Name").toString(), QStringLiteral("Asha"));
    QCOMPARE(row.value("Spouse").toString(), QStringLiteral("Ravi"));
    QVERIFY(row.value("Sp_BD").isNull());
    QCOMPARE(row.value("Kid1").toString(), QStringLiteral("Mira"));
}

// The window opens on a stored household; whatever is used while a name is typed, the
// typing is asked about or kept, and Cancel keeps nothing of it.
void tst_householdwindow::entrySweep()
{
    // The sweep helpers are given three callbacks: one to open the window on known data, one to
    // get it ready for typing again, and one to tell whether a marker text reached the database.
    testing::EntrySweep sweep;
    // The row goes in before the window is made, since the window loads its values when
    // constructed.
    sweep.open = [](testing::Sandbox &) {
        db::execute(db::openUserDatabase()->sql(),
                    "insert into cnt_user (Name, M_BD, Spouse) values ('Asha', '1980-06-15', 'Ravi')");
        auto *window = new ui::HouseholdWindow;
        window->show();
        return window;
    };
    // The window is its own edit: opened again after its Save or Cancel.
    sweep.edit = [](QWidget *window) {
        // Save and Cancel hide the window and leave the object alive, so the same object is shown
        // again. A window that is still open is left alone, with its typing in place.
        if (!window->isVisible()) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
        }
    };
    // Looks through all columns of all rows and accepts the marker as part of a longer value, so
    // typing stored in the wrong column or joined to an existing name is found too.
    sweep.stored = [](testing::Sandbox &, const QString &marker) {
        const db::DatabasePtr database = db::openUserDatabase();
        QSqlQuery q(database->sql());
        q.exec("select * from cnt_user");
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                if (q.value(i).toString().contains(marker))
                    return true;
        return false;
    };
    testing::sweepWaysOut(sweep);
    testing::sweepCancel(sweep);
    testing::sweepCombos(sweep);
}

// Another program writing to the file while Save is pressed: the window says the file is
// busy and stays open with the names typed; once the other program is done, the same
// Save stores them once, and the window opened again shows them.
void tst_householdwindow::busyFileSaysWhyAndKeepsTheTyping()
{
    testing::Sandbox sandbox;
    QWidget parent;
    int saved = 0;
    bool stillOpen = false;
    QString kept;
    whileOpen(ui::householdButton(&parent, [&saved] { ++saved; }), [&](ui::HouseholdWindow &window) {
        QTest::keyClicks(testing::householdName(&window, 0), "Asha");
        QTest::keyClicks(testing::householdName(&window, 1), "Ravi");
        {
            // The hold lasts to the end of this block, so the first Save meets a held file and the
            // second, after the brace, does not. Visibility and text are read inside the block,
            // before the second Save can close the window.
            testing::HeldFile other(db::userDatabasePath());
            QVERIFY(other.isHeld());
            QTest::mouseClick(testing::control<QPushButton>(&window, "cmdSave"), Qt::LeftButton);
            stillOpen = window.isVisible();
            kept = testing::householdName(&window, 0)->text() + "|" + testing::householdName(&window, 1)->text();
        }
        QTest::mouseClick(testing::control<QPushButton>(&window, "cmdSave"), Qt::LeftButton);
    });
    QVERIFY(stillOpen);
    QCOMPARE(kept, QStringLiteral("Asha|Ravi"));
    // Two clicks on Save, one message: the second has to succeed silently.
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    const QString said = sandbox.prompts.messages()[0];
    QVERIFY2(said.startsWith("The household could not be saved."), qPrintable(said));
    QVERIFY2(said.contains(QDir::toNativeSeparators(db::userDatabasePath()) + " is busy"), qPrintable(said));
    QCOMPARE(saved, 1);
    // Connections are closed first so that the names are read back through a newly opened one.
    db::Database::closeAll();
    ui::HouseholdWindow again;
    QCOMPARE(testing::householdName(&again, 0)->text(), QStringLiteral("Asha"));
    QCOMPARE(testing::householdName(&again, 1)->text(), QStringLiteral("Ravi"));
    // One row shows that the refused attempt left nothing behind that the second Save then added
    // to.
    QSqlQuery q(db::openUserDatabase()->sql());
    QVERIFY(q.exec("select count(*) from cnt_user") && q.next());
    QCOMPARE(q.value(0).toInt(), 1);
}

void tst_householdwindow::readOnlyDatabaseIsShownAndRefusesTheSave_data()
{
    QTest::addColumn<QString>("readOnly");  // the file or its folder
    QTest::addColumn<QString>("way");       // how the save is asked for
    // Two places by two ways gives four cases, named "file, Save", "file, Enter", "folder, Save"
    // and "folder, Enter".
    for (const char *readOnly : {"file", "folder"})
        for (const char *way : {"Save", "Enter"})
            QTest::addRow("%s, %s", readOnly, way) << QString::fromLatin1(readOnly) << QString::fromLatin1(way);
}

// A user database that can be read but not written: the household is shown, its boxes
// take no typing and the window says why; a save is refused at once with the reason, the
// window stays, and the file is as it was.
void tst_householdwindow::readOnlyDatabaseIsShownAndRefusesTheSave()
{
    QFETCH(QString, readOnly);
    QFETCH(QString, way);
    testing::Sandbox sandbox;
    // The household has to be stored while the database can still be written, before the block
    // below makes it read-only.
    QVERIFY(db::execute(db::openUserDatabase()->sql(),
                        "insert into cnt_user (Name, M_BD, Spouse) values ('Asha', '1980-06-15', 'Ravi')"));
    const QString path = db::userDatabasePath();
    const QString problem = QString("The user database %1 cannot be written: %2.")
                                .arg(QDir::toNativeSeparators(path),
                                     readOnly == "file" ? "the file is read-only" : "its folder is read-only");
    {
        // Read-only until the end of this block; the row is read back only after it.
        const testing::ReadOnlyDatabase readOnlyDatabase(readOnly);
        QVERIFY(readOnlyDatabase.isReadOnly());
        QWidget parent;
        int saved = 0;
        bool stillOpen = false;
        int said = -1;
        whileOpen(ui::householdButton(&parent, [&saved] { ++saved; }), [&](ui::HouseholdWindow &window) {
            QCOMPARE(testing::householdName(&window, 0)->text(), QStringLiteral("Asha"));
            QCOMPARE(testing::householdName(&window, 1)->text(), QStringLiteral("Ravi"));
            QCOMPARE(testing::householdBirthday(&window, 0)->value(), QDate(1980, 6, 15));
            // The pointer is tested before isVisible() is called on it, so a missing label fails
            // the check and does not crash the test.
            QVERIFY(testing::control<QLabel>(&window, "lblReadOnly") && testing::control<QLabel>(&window, "lblReadOnly")->isVisible());
            QVERIFY(testing::control<QLabel>(&window, "lblReadOnly")->text().startsWith(problem));
            // Keys are sent straight to the empty Kid1 box, which must stay empty.
            QTest::keyClicks(testing::householdName(&window, 2), "Mira");
            QCOMPARE(testing::householdName(&window, 2)->text(), QString());
            // Counted just before the save, so a prompt raised while opening would not be taken
            // for the refusal. Exactly one more is expected afterwards.
            said = int(sandbox.prompts.asked.size());
            if (way == "Save")
                QTest::mouseClick(testing::control<QPushButton>(&window, "cmdSave"), Qt::LeftButton);
            else
                QTest::keyClick(testing::householdBirthday(&window, 0), Qt::Key_Return);
            stillOpen = window.isVisible();
        });
        QVERIFY(stillOpen);
        QCOMPARE(saved, 0);
        QCOMPARE(int(sandbox.prompts.asked.size()), said + 1);
        const QString message = sandbox.prompts.messages().last();
        QVERIFY2(message.startsWith("The household could not be saved.\n\n" + problem), qPrintable(message));
        QVERIFY(message.endsWith("cannot be changed until this is put right."));
    }
    // Kid1 is checked as well as Name, because "Mira" was typed at that box and must not have
    // reached the file.
    const QSqlRecord row = householdRow();
    QCOMPARE(row.value("Name").toString(), QStringLiteral("Asha"));
    QVERIFY(row.value("Kid1").toString().isEmpty());
}

// Tab goes from box to box, a birthday that holds a date included: each name, its
// birthday, the next name, and so on, then the buttons; Shift+Tab goes back the same
// way. The arrow keys still step the part of the date under the cursor, and digits
// typed into an empty birthday go into its day.
void tst_householdwindow::tabGoesFromBoxToBox()
{
    testing::Sandbox sandbox;
    QWidget parent;
    QVERIFY(testing::fillHousehold(ui::householdButton(&parent, {}),
                                   {{"Asha", QDate(1980, 6, 15)}, {"Ravi", {}}, {"Mira", QDate(2010, 2, 28)}}));
    // Object names in the expected focus order, five pairs of name and birthday and then the two
    // buttons, twelve stops in all.
    const QStringList order{"Name", "M_BD", "Spouse", "Sp_BD", "Kid1", "Kid1_BD", "Kid2",
                            "Kid2_BD", "Kid3", "Kid3_BD", "cmdSave", "cmdCancel"};
    whileOpen(ui::householdButton(&parent, {}), [&](ui::HouseholdWindow &window) {
        // Focus is followed through QApplication::focusWidget(), which needs the window to be
        // active, so the test waits for that before it sends a Tab.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        testing::control<QWidget>(&window, "Name")->setFocus(Qt::TabFocusReason);
        QStringList forth{QApplication::focusWidget()->objectName()}, back;
        for (int i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            forth << QApplication::focusWidget()->objectName();
        }
        // The way back starts on cmdCancel, where the first loop ended. Eleven steps each put
        // their stop in front, cmdSave first and Name last, and cmdCancel is added at the end, so
        // the list can be compared with the same forward order.
        for (int i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
            back.prepend(QApplication::focusWidget()->objectName());
        }
        back << order.last();
        QCOMPARE(forth, order);
        QCOMPARE(back, order);

        // Focus is back on Name, so one Tab reaches M_BD.
        QWidget *mine = testing::control<QWidget>(&window, "M_BD");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), mine);
        // Up steps the day from 15 to 16, which is the 1980-06-16 expected in the row below. The
        // Tab after it must move on to Spouse and not to the next part of the date.
        QTest::keyClick(mine, Qt::Key_Up);
        QTest::keyClick(mine, Qt::Key_Tab);
        QWidget *spouse = testing::control<QWidget>(&window, "Sp_BD");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), spouse);
        // A single digit in the empty box sets day 1, and the month and year are then those of
        // today, as the check on Sp_BD works out.
        QTest::keyClick(spouse, Qt::Key_1);
        QTest::keyClick(spouse, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Kid1"));
        // Enter in a name box saves and closes, so both edited birthdays reach the row.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!window.isVisible());
    });
    const QSqlRecord row = householdRow();
    QCOMPARE(row.value("M_BD").toString(), QStringLiteral("1980-06-16"));
    // Today comes from the program's own process service and not from QDate, so the expected month
    // follows whatever day that service reports.
    const QDate today = platform::services().process().today();
    QCOMPARE(row.value("Sp_BD").toString(), QDate(today.year(), today.month(), 1).toString(Qt::ISODate));
    // Tab passed through this box twice without an edit, and the date must come out unchanged.
    QCOMPARE(row.value("Kid1_BD").toString(), QStringLiteral("2010-02-28"));
}

void tst_householdwindow::typedBirthdaysAreStored_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("then");  // how the user goes on to save
    QTest::addColumn<QDate>("stored");
    QTest::addColumn<QString>("refusal");  // what the message says, if refused
    // The refusal quotes the text as the user typed it, so each case fills in its own typing.
    const QString noDate = "Your birthday, \"%1\", is no date.";
    QTest::newRow("as the box shows it") << "29 Feb-1988" << "tab" << QDate(1988, 2, 29) << "";
    QTest::newRow("blanks between, Save") << "29 Feb 1988" << "save" << QDate(1988, 2, 29) << "";
    // The day comes before the month. The case with full stops shows it best: "05.11.1961" is 5
    // November, not 11 May.
    QTest::newRow("slashes and a month number, Enter") << "29/02/1988" << "enter" << QDate(1988, 2, 29) << "";
    QTest::newRow("one-digit day") << "3 Mar 2015" << "tab" << QDate(2015, 3, 3) << "";
    QTest::newRow("full stops") << "05.11.1961" << "tab" << QDate(1961, 11, 5) << "";
    // The month is accepted in lower case, and 61 is read as 1961.
    QTest::newRow("two-digit year") << "5 nov 61" << "tab" << QDate(1961, 11, 5) << "";
    // A day the month does not have is refused, not moved to the nearest real date. The next case
    // does the same with 29 Feb in 1989, which is no leap year.
    QTest::newRow("no such day, Tab") << "31 Feb 1988" << "tab" << QDate() << noDate.arg("31 Feb 1988");
    QTest::newRow("not in a leap year, Save") << "29 Feb 1989" << "save" << QDate() << noDate.arg("29 Feb 1989");
    QTest::newRow("no date, Save") << "soon" << "save" << QDate() << noDate.arg("soon");
    QTest::newRow("no date, Enter") << "soon" << "enter" << QDate() << noDate.arg("soon");
    // This text is a real date, so the message differs and gives it in the box's own form, 05
    // Mar-2099, while the box must still show "5 Mar 2099" as typed.
    QTest::newRow("to come, Save") << "5 Mar 2099" << "save" << QDate() << "Your birthday, 05 Mar-2099, is after today.";
}

// A birthday typed into the empty box, as a user types a date, is the date stored. What
// is no birthday is refused at Save, naming the box, and the window stays open with it
// as typed; emptied, the box is stored as no date.
void tst_householdwindow::typedBirthdaysAreStored()
{
    QFETCH(QString, typed);
    QFETCH(QString, then);
    QFETCH(QDate, stored);
    QFETCH(QString, refusal);
    testing::Sandbox sandbox;
    QWidget parent;
    int saved = 0;
    bool stillOpen = false;
    QString shown;
    whileOpen(ui::householdButton(&parent, [&saved] { ++saved; }), [&](ui::HouseholdWindow &window) {
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::mouseClick(testing::control<QWidget>(&window, "Name"), Qt::LeftButton);
        testing::typeKeys(testing::control<QWidget>(&window, "Name"), "Asha");
        QWidget *box = testing::control<QWidget>(&window, "M_BD");
        QTest::mouseClick(box, Qt::LeftButton);
        testing::typeKeys(box, typed);
        auto *save = testing::control<QPushButton>(&window, "cmdSave");
        // Only "tab" leaves the box before saving. With "enter" and "save" no Tab has gone before,
        // so the save itself has to judge the text in the box.
        if (then == "tab") {
            QTest::keyClick(box, Qt::Key_Tab);
            QTest::mouseClick(save, Qt::LeftButton);
        } else if (then == "enter") {
            QTest::keyClick(box, Qt::Key_Return);
        } else {
            QTest::mouseClick(save, Qt::LeftButton);
        }
        // Both are taken before the box is emptied below, so they describe the first attempt to
        // save.
        stillOpen = window.isVisible();
        shown = box->findChild<QLineEdit *>()->text();
        // Only refused cases get here. Removing the text must clear the way for a second Save that
        // closes the window.
        if (stillOpen) {
            // Emptied, the birthday is stored as no date.
            QTest::mouseClick(box, Qt::LeftButton);
            box->findChild<QLineEdit *>()->selectAll();
            QTest::keyClick(box, Qt::Key_Delete);
            QTest::mouseClick(save, Qt::LeftButton);
            QVERIFY(!window.isVisible());
        }
    });
    QCOMPARE(stillOpen, !refusal.isEmpty());
    // One in both kinds of case: an accepted date is saved at the first attempt, a refused one
    // only after the box was emptied.
    QCOMPARE(saved, 1);
    QCOMPARE(householdRow().value("Name").toString(), QStringLiteral("Asha"));
    // A refused case expects an invalid QDate, whose ISO text is empty, and that matches an empty
    // column. "5 nov 61" expects 1961-11-05.
    QCOMPARE(householdRow().value("M_BD").toString(), stored.toString(Qt::ISODate));
    if (refusal.isEmpty()) {
        QCOMPARE(sandbox.prompts.messages(), QStringList());
    } else {
        // The single message belongs to the refused attempt; saving the emptied box adds none.
        QCOMPARE(sandbox.prompts.messages().size(), 1);
        QVERIFY2(sandbox.prompts.messages()[0].startsWith(refusal), qPrintable(sandbox.prompts.messages()[0]));
        QCOMPARE(shown, typed);
    }
}

QTEST_MAIN(tst_householdwindow)
#include "tst_householdwindow.moc"
