// The executive desktop driven through its controls: the heading, the notes' dates by
// the national flag, adding, typing and deleting notes (a note being typed kept by
// every way out), "Save to Zuvi" into the schedule, the two widths, Esc, the clock line
// and the calculator's keys.
#include "testutils.h"

#include "common/desktop/AnalogClock.h"
#include "common/desktop/Form17.h"
#include "common/desktop/deskRules.h"

#include "common/db/Database.h"
#include "common/db/Recordset.h"
#include "common/ui/DataGrid.h"
#include "common/ui/Twips.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSqlQuery>
#include <QSqlRecord>

using desk::Form17;

// QtTest runs the private slots in the order they are declared. A slot ending in _data fills a
// table for the test of the same name, which then runs once for each row. Every test makes its own
// testing::Sandbox before it touches the database or builds a Form17, and no state is handed from
// one test to the next through members.
class tst_Form17 : public QObject {
    Q_OBJECT

private slots:
    void heading_data();
    void heading();
    void noteDatesFollowTheFlag_data();
    void noteDatesFollowTheFlag();
    void flagReadAtEveryLoad();
    void addAndTypeNotes();
    void typedNoteDates_data();
    void typedNoteDates();
    void noteBeingTypedIsKept_data();
    void noteBeingTypedIsKept();
    void deleteNotes();
    void busyFileKeepsTheTypedNote();
    void readOnlyDatabaseIsShownAndRefusesChanges_data();
    void readOnlyDatabaseIsShownAndRefusesChanges();
    void saveToZuvi_data();
    void saveToZuvi();
    void saveToZuviWithoutNoteOrSchedule();
    void widthsAndWaysOut();
    void clockLine();
    void calculatorKeys_data();
    void calculatorKeys();
    void loadKeepsTheOperands();
};

namespace {

// The static pointer keeps the database object alive after the function returns, since the handle
// given back belongs to it. The database is opened again on every call rather than once, so that a
// later Sandbox, or a call to closeAll, does not leave this helper on an old object.
QSqlDatabase userDb()
{
    static db::DatabasePtr keep;
    keep = db::openUserDatabase();
    return keep->sql();
}

// Values are bound in order to the question marks in the SQL. A failing QVERIFY2 leaves only this
// helper: the test is marked as failed, but the caller goes on with its next line.
void run(const QString &sql, const QVariantList &values = {})
{
    QVERIFY2(db::execute(userDb(), sql, values), qPrintable(sql));
}

// The date goes in as year-month-day text, the form the tests also expect when they read jdte
// back, whatever form the grid shows.
void addNote(const QString &date, const QString &text)
{
    run("INSERT INTO ov_desk (jdte, fld1) VALUES (?, ?)", {date, text});
}

// Reads the table itself, not the grid, so it proves what was stored. The order is that of the
// ids, thus the order of adding, which can differ from the order of the rows in the grid.
QList<QStringList> notes()
{
    QList<QStringList> rows;
    QSqlQuery q(userDb());
    q.exec("SELECT jdte, fld1 FROM ov_desk ORDER BY id");
    while (q.next())
        rows << QStringList{q.value(0).toString(), q.value(1).toString()};
    return rows;
}

QPushButton *button(Form17 &w, const QString &name)
{
    return testing::control<QPushButton>(&w, name);
}

// A cell of the notes grid clicked, as the user picks a note.
void clickCell(Form17 &w, int row, int col, Qt::MouseButton mouse = Qt::LeftButton)
{
    ui::DataGrid *g = testing::control<ui::DataGrid>(&w, "VSFlexGrid1");
    // The cell's rectangle is in the grid's coordinates, but the mouse events go to its viewport,
    // so the point must be mapped or the click lands off the cell. Row 0 is the heading, and the
    // first note is row 1.
    QTest::mouseClick(g->viewport(), mouse, {}, g->viewport()->mapFrom(g, g->cellGeometry(row, col).center()));
}

// Text typed into a cell of the notes grid and entered.
void typeIntoCell(Form17 &w, int row, int col, const QString &text)
{
    // The click makes the cell current before the double click opens its editor. The lookup below
    // goes by the current index, so it finds the editor of this cell.
    clickCell(w, row, col);
    QTest::mouseDClick(testing::control<ui::DataGrid>(&w, "VSFlexGrid1")->viewport(), Qt::LeftButton, {},
                       testing::control<ui::DataGrid>(&w, "VSFlexGrid1")->viewport()->mapFrom(testing::control<ui::DataGrid>(&w, "VSFlexGrid1"), testing::control<ui::DataGrid>(&w, "VSFlexGrid1")->cellGeometry(row, col).center()));
    QWidget *editor = testing::control<ui::DataGrid>(&w, "VSFlexGrid1")->indexWidget(testing::control<ui::DataGrid>(&w, "VSFlexGrid1")->currentIndex());
    QVERIFY(editor);
    // Ctrl+A selects what the cell already holds, so the typed text replaces it instead of being
    // added to it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the cell is stored once the key is handled
}

// The pop-up menu of the notes, opened by the right button on a control, and its
// "Save to Zuvi" chosen.
void chooseSaveToZuvi(QWidget *control, Qt::MouseButton mouse, const QPoint &at = QPoint())
{
    // A null point makes QTest click the middle of the control. The menu has to be open when the
    // click returns, because it is then looked up as the active pop-up.
    QTest::mouseClick(control, mouse, {}, at);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QAction *save = nullptr;
    for (QAction *a : menu->actions())
        if (a->text() == QLatin1String("Save to Zuvi"))
            save = a;
    QVERIFY(save);
    // The menu is closed before its action is triggered, so that anything the action shows does
    // not come up while a pop-up still has the mouse and keyboard.
    menu->close();
    save->trigger();
}

// The same on a row of the notes grid.
void saveToZuviOn(Form17 &w, int row)
{
    // The left click makes the row current first; the right click then opens the menu on the same
    // cell.
    clickCell(w, row, 1);
    ui::DataGrid *g = testing::control<ui::DataGrid>(&w, "VSFlexGrid1");
    chooseSaveToZuvi(g->viewport(), Qt::RightButton, g->viewport()->mapFrom(g, g->cellGeometry(row, 1).center()));
}

// Keys are given as words split by spaces, so that "CE" is one key and not "C" followed by
// something else. "5 + 3 =" clicks Number_5, Operator_1, Number_3 and Operator_4 in turn.
void clickKeys(Form17 &w, const QString &keys)
{
    // The place in this list is the number in the button's name, from Operator_0 for "/" to
    // Operator_4 for "=", so the order must not change.
    const QStringList operators{"/", "+", "X", "-", "="};
    for (const QString &k : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QPushButton *b = nullptr;
        if (k.size() == 1 && k[0].isDigit())
            b = button(w, QStringLiteral("Number_") + k);
        else if (operators.contains(k))
            b = button(w, QStringLiteral("Operator_%1").arg(operators.indexOf(k)));
        else if (k == QLatin1String("."))
            b = testing::control<QPushButton>(&w, "Decimal");
        else if (k == QLatin1String("%"))
            b = testing::control<QPushButton>(&w, "Percent");
        else if (k == QLatin1String("C"))
            b = testing::control<QPushButton>(&w, "Cancel");
        else if (k == QLatin1String("CE"))
            b = testing::control<QPushButton>(&w, "CancelEntry");
        // A word that matches no branch leaves the pointer null and fails here with the word as
        // the message, before any click is sent to it.
        QVERIFY2(b && b->isVisible(), qPrintable(k));
        QTest::mouseClick(b, Qt::LeftButton);
    }
}

// The window loads in its narrow width, so the widening button is clicked after each show. The
// same object can be passed again after it was closed, as loadKeepsTheOperands does.
void showWide(Form17 &w)
{
    w.show();
    QTest::mouseClick(testing::control<QPushButton>(&w, "SSCommand3"), Qt::LeftButton);
}

}  // namespace

void tst_Form17::heading_data()
{
    QTest::addColumn<QString>("household");  // the first name in CNT_USER; "none": no row
    QTest::addColumn<QString>("heading");
    QTest::newRow("first name") << "Asha" << "Asha 's Executive Desktop";
    // An empty first name is a different case from a missing row: the row is found and the fixed
    // part of the heading still appears, with its leading space, while no row leaves the heading
    // empty.
    QTest::newRow("empty first name") << "" << " 's Executive Desktop";
    QTest::newRow("no household row") << "none" << "";
}

void tst_Form17::heading()
{
    QFETCH(QString, household);
    QFETCH(QString, heading);
    testing::Sandbox box;
    if (household != QLatin1String("none"))
        run("INSERT INTO cnt_user (Name, First) VALUES ('Asha Rao', ?)", {household});
    // This note makes the expected row count 2, the heading row and one note, so the test also
    // shows that a missing household row does not stop the notes from loading.
    addNote("2004-03-10", "Pay the rent");
    Form17 w;
    w.show();
    QCOMPARE(testing::control<QLabel>(&w, "LblDtop")->text(), heading);
    // The rest of the window loads all the same.
    QCOMPARE(testing::control<ui::DataGrid>(&w, "VSFlexGrid1")->Rows(), 2);
}

void tst_Form17::noteDatesFollowTheFlag_data()
{
    QTest::addColumn<QString>("setup");  // SQL that sets the flag up
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("clockDate");
    QTest::newRow("national") << "UPDATE ov_setup SET national = -1" << "10 Mar-2004" << "16 Dec-26";
    // Only a stored 0 puts the month first. A null, a missing row and even a missing table all
    // give the same day-first form as -1. The grid shows the year in four digits and the clock
    // line in two.
    QTest::newRow("not national") << "UPDATE ov_setup SET national = 0" << "Mar 10-2004" << "Dec 16-26";
    QTest::newRow("no value") << "UPDATE ov_setup SET national = NULL" << "10 Mar-2004" << "16 Dec-26";
    QTest::newRow("no row") << "DELETE FROM ov_setup" << "10 Mar-2004" << "16 Dec-26";
    QTest::newRow("no table") << "DROP TABLE ov_setup" << "10 Mar-2004" << "16 Dec-26";
}

void tst_Form17::noteDatesFollowTheFlag()
{
    QFETCH(QString, setup);
    QFETCH(QString, shown);
    QFETCH(QString, clockDate);
    testing::Sandbox box;
    addNote("2004-03-10", "Pay the rent");
    // The flag is changed before the window is built and shown, because it is read during the
    // load.
    run(setup);
    Form17 w;
    w.show();
    auto *VSFlexGrid1 = testing::control<ui::DataGrid>(&w, "VSFlexGrid1");
    QCOMPARE(VSFlexGrid1->TextDisplay(1, 0), shown);
    QCOMPARE(VSFlexGrid1->TextDisplay(1, 1), QStringLiteral("Pay the rent"));
    // Only the end of the line is compared, since the time of day stands before the date.
    QVERIFY2(testing::control<QLabel>(&w, "Label3")->text().endsWith(clockDate), qPrintable(testing::control<QLabel>(&w, "Label3")->text()));
    // These are the widths after a plain load. Adding or deleting a note widens the text column to
    // 2200, which other tests check.
    QCOMPARE(VSFlexGrid1->ColWidth(0), 900);
    QCOMPARE(VSFlexGrid1->ColWidth(1), 2000);
}

// One desktop object shown three times: each load reads the flag again.
void tst_Form17::flagReadAtEveryLoad()
{
    testing::Sandbox box;
    addNote("2004-03-10", "Pay the rent");
    run("UPDATE ov_setup SET national = 0");
    Form17 w;
    w.show();
    QCOMPARE(testing::control<ui::DataGrid>(&w, "VSFlexGrid1")->TextDisplay(1, 0), QStringLiteral("Mar 10-2004"));
    QTest::mouseClick(testing::control<QPushButton>(&w, "dxColorBtn1"), Qt::LeftButton);
    QVERIFY(!w.isVisible());
    // The flag changes while the same object is hidden. The stored note stays the same, so a
    // different text in the cell can only come from the flag being read again, after the close
    // button here and after Esc below.
    run("UPDATE ov_setup SET national = -1");
    w.show();
    QCOMPARE(testing::control<ui::DataGrid>(&w, "VSFlexGrid1")->TextDisplay(1, 0), QStringLiteral("10 Mar-2004"));
    QTest::keyClick(&w, Qt::Key_Escape);
    run("UPDATE ov_setup SET national = 0");
    w.show();
    QCOMPARE(testing::control<ui::DataGrid>(&w, "VSFlexGrid1")->TextDisplay(1, 0), QStringLiteral("Mar 10-2004"));
}

void tst_Form17::addAndTypeNotes()
{
    testing::Sandbox box;
    addNote("2004-03-01", "Older note");
    {
        Form17 w;
        w.show();
        QCOMPARE(testing::control<QCalendarWidget>(&w, "SSMonth1")->selectedDate(), QDate(2026, 12, 16));  // today, from the clock
        // The new note takes the day selected in the calendar, so the day is moved off today
        // first: the stored date must be 2026-12-20 and not 2026-12-16.
        testing::control<QCalendarWidget>(&w, "SSMonth1")->setSelectedDate(QDate(2026, 12, 20));
        QTest::mouseClick(testing::control<QPushButton>(&w, "dxColorBtn5"), Qt::LeftButton);
        QCOMPARE(testing::control<ui::DataGrid>(&w, "VSFlexGrid1")->ColWidth(1), 2200);
        // Row 0 is the heading and row 1 the older note, so the new note is row 2.
        typeIntoCell(w, 2, 1, "Renew the passport");
        // A second note on the same day.
        QTest::mouseClick(testing::control<QPushButton>(&w, "dxColorBtn5"), Qt::LeftButton);
        // Four rows are the heading, the older note and two new ones: a second note on a day that
        // already has one gets its own row.
        QCOMPARE(testing::control<ui::DataGrid>(&w, "VSFlexGrid1")->Rows(), 4);
        // A note being typed when the window closes is kept.
        typeIntoCell(w, 3, 1, "Call");
        QTest::mouseDClick(testing::control<ui::DataGrid>(&w, "VSFlexGrid1")->viewport(), Qt::LeftButton, {},
                           testing::control<ui::DataGrid>(&w, "VSFlexGrid1")->viewport()->mapFrom(testing::control<ui::DataGrid>(&w, "VSFlexGrid1"), testing::control<ui::DataGrid>(&w, "VSFlexGrid1")->cellGeometry(3, 1).center()));
        QWidget *editor = testing::control<ui::DataGrid>(&w, "VSFlexGrid1")->indexWidget(testing::control<ui::DataGrid>(&w, "VSFlexGrid1")->currentIndex());
        QVERIFY(editor);
        // End drops any selection the editor opened with and puts the cursor after "Call", so that
        // the typing is added to the text instead of replacing it.
        QTest::keyClick(editor, Qt::Key_End);
        QTest::keyClicks(editor, " the bank");
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }
    // The window was destroyed at the end of the block above, so these rows show what had reached
    // the table by then, in the order of adding.
    QCOMPARE(notes(), (QList<QStringList>{{"2004-03-01", "Older note"},
                                           {"2026-12-20", "Renew the passport"},
                                           {"2026-12-20", "Call the bank"}}));
    QVERIFY(box.prompts.asked.isEmpty());
    // A new object has nothing in memory from the first one, so its rows come from the database.
    Form17 again;
    again.show();
    QCOMPARE(testing::control<ui::DataGrid>(&again, "VSFlexGrid1")->Rows(), 4);
    QCOMPARE(testing::control<ui::DataGrid>(&again, "VSFlexGrid1")->TextDisplay(2, 0), QStringLiteral("20 Dec-2026"));
}

// The desktop has no add or edit mode: a note's text goes to its row as it is entered.
// Whatever the user does while still typing in a cell, the text is kept, on this showing
// and the next.
// A date typed into a note's date cell as the column shows it is that date, in any
// century; a year in two digits is no date the column shows, and is refused.
void tst_Form17::typedNoteDates_data()
{
    QTest::addColumn<bool>("national");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");  // empty: refused, the note keeps its date
    QTest::newRow("a century back") << true << "10 Mar-1925" << "1925-03-10";
    QTest::newRow("this century") << true << "10 Mar-2025" << "2025-03-10";
    QTest::newRow("years ahead") << true << "10 Mar-2045" << "2045-03-10";
    QTest::newRow("month first") << false << "Mar 10-1925" << "1925-03-10";
    QTest::newRow("two-digit year") << true << "10 Mar-25" << "";
    QTest::newRow("no date") << true << "soon" << "";
}

void tst_Form17::typedNoteDates()
{
    QFETCH(bool, national);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    testing::Sandbox box;
    // The default locale holds for the whole process. With the C locale, month names such as "Mar"
    // and the decimal point do not depend on the settings of the machine that runs the test.
    QLocale::setDefault(QLocale::c());
    run(national ? "UPDATE ov_setup SET national = -1" : "UPDATE ov_setup SET national = 0");
    addNote("2004-03-10", "Pay the rent");
    {
        Form17 w;
        w.show();
        typeIntoCell(w, 1, 0, typed);
        // A refused date must bring one message and an accepted one none. The check is retried for
        // a while, so a message that comes only after the key has been handled still counts.
        QTRY_COMPARE(box.prompts.messages().size(), stored.isEmpty() ? 1 : 0);
        if (!stored.isEmpty())
            QCOMPARE(testing::control<ui::DataGrid>(&w, "VSFlexGrid1")->TextDisplay(1, 0), typed);
        QTest::keyClick(&w, Qt::Key_Escape);
    }
    // After a refusal the row still holds 2004-03-10. The text is compared too, so that an edit of
    // the date cannot change the note itself.
    QCOMPARE(notes(), (QList<QStringList>{{stored.isEmpty() ? QStringLiteral("2004-03-10") : stored,
                                           QStringLiteral("Pay the rent")}}));
}

void tst_Form17::noteBeingTypedIsKept_data()
{
    QTest::addColumn<QString>("way");
    // These names are matched one by one in the test. The last has no branch of its own and falls
    // to the final else, so a name added here without a branch would silently run as that case.
    for (const char *way : {"X", "Exit", "Esc", "close", "Add New", "another note", "calendar", "widen", "Save to Zuvi",
                            "Save to Zuvi on the cell"})
        QTest::newRow(way) << QString::fromLatin1(way);
}

void tst_Form17::noteBeingTypedIsKept()
{
    QFETCH(QString, way);
    testing::Sandbox box;
    addNote("2004-03-01", "Call");
    addNote("2004-03-02", "Pay the rent");
    {
        Form17 w;
        // The Exit button is used in the wide layout, so this case widens the window before the
        // typing starts; the other cases start narrow.
        if (way == QLatin1String("Exit"))
            showWide(w);
        else
            w.show();
        ui::DataGrid *g = testing::control<ui::DataGrid>(&w, "VSFlexGrid1");
        const QPoint cell = g->viewport()->mapFrom(g, g->cellGeometry(1, 1).center());
        clickCell(w, 1, 1);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell);
        QWidget *editor = g->indexWidget(g->currentIndex());
        QVERIFY(editor);
        // From here on the editor is open with "Call the bank" in it while the table still holds
        // "Call". Enter is never pressed, so the way taken below has to store the text itself.
        QTest::keyClick(editor, Qt::Key_End);
        QTest::keyClicks(editor, " the bank");

        // The editor pointer is used only as the first step of a branch, while the editor is sure
        // to exist. The two "Save to Zuvi" cases differ in where the menu is opened: one clicks
        // the cell in the grid, the other right-clicks the open editor itself.
        if (way == QLatin1String("X"))
            QTest::mouseClick(testing::control<QPushButton>(&w, "dxColorBtn1"), Qt::LeftButton);
        else if (way == QLatin1String("Exit"))
            QTest::mouseClick(testing::control<QPushButton>(&w, "SSCommand1"), Qt::LeftButton);
        else if (way == QLatin1String("Esc"))
            QTest::keyClick(editor, Qt::Key_Escape);
        else if (way == QLatin1String("close"))
            w.close();
        else if (way == QLatin1String("Add New"))
            QTest::mouseClick(testing::control<QPushButton>(&w, "dxColorBtn5"), Qt::LeftButton);
        else if (way == QLatin1String("another note"))
            clickCell(w, 2, 1);
        else if (way == QLatin1String("calendar"))
            QTest::mouseClick(testing::control<QCalendarWidget>(&w, "SSMonth1")->findChild<QAbstractItemView *>()->viewport(), Qt::LeftButton);
        else if (way == QLatin1String("widen"))
            QTest::mouseClick(testing::control<QPushButton>(&w, "SSCommand3"), Qt::LeftButton);
        else if (way == QLatin1String("Save to Zuvi"))
            saveToZuviOn(w, 1);
        else
            chooseSaveToZuvi(editor, Qt::RightButton);
        // Lets work that was put off until after the click or key finish before the results are
        // checked.
        QCoreApplication::processEvents();
        QVERIFY(box.prompts.asked.isEmpty());
        // Some ways close the window themselves and others leave it open, so Esc is sent only to a
        // window that is still showing.
        if (w.isVisible())
            QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }
    // Only the first two rows are compared, because the "Add New" case has put a third one behind
    // them.
    QCOMPARE(notes().value(0), (QStringList{"2004-03-01", "Call the bank"}));
    QCOMPARE(notes().value(1), (QStringList{"2004-03-02", "Pay the rent"}));
    // The schedule must get the whole "Call the bank" and not the "Call" that was in the table, so
    // the typing has to be stored before the row is copied.
    if (way.startsWith(QLatin1String("Save to Zuvi")))
        QCOMPARE(db::firstRow(userDb(), "SELECT Desc FROM OVS_SCHEDULAR")->value(0).toString(), QStringLiteral("Call the bank"));
    Form17 again;
    again.show();
    QCOMPARE(testing::control<ui::DataGrid>(&again, "VSFlexGrid1")->TextDisplay(1, 1), QStringLiteral("Call the bank"));
}

void tst_Form17::deleteNotes()
{
    testing::Sandbox box;
    {
        Form17 w;
        w.show();
        // Nothing to delete: nothing happens.
        QTest::mouseClick(testing::control<QPushButton>(&w, "dxColorBtn6"), Qt::LeftButton);
        // One row is the heading alone, so the empty list is left as it was.
        QCOMPARE(testing::control<ui::DataGrid>(&w, "VSFlexGrid1")->Rows(), 1);
        w.close();
    }
    addNote("2004-03-01", "First");
    addNote("2004-03-02", "Second");
    addNote("2004-03-03", "Third");
    Form17 w;
    w.show();
    // The delete button works on the current row, so the note is picked first. Row 2 is "Second",
    // and the checks below show that its neighbours stay.
    clickCell(w, 2, 1);
    QTest::mouseClick(testing::control<QPushButton>(&w, "dxColorBtn6"), Qt::LeftButton);
    QCOMPARE(testing::control<ui::DataGrid>(&w, "VSFlexGrid1")->Rows(), 3);
    QCOMPARE(testing::control<ui::DataGrid>(&w, "VSFlexGrid1")->ColWidth(1), 2200);
    QVERIFY(box.prompts.asked.isEmpty());  // no question
    QCOMPARE(notes(), (QList<QStringList>{{"2004-03-01", "First"}, {"2004-03-03", "Third"}}));
}

// Another program writing to the file while a new note's text is entered: the desktop
// says the file is busy, and the text stays in its cell's editor, Esc meanwhile
// included; once the other program is done, Enter stores it, and the desktop opened
// again shows it.
void tst_Form17::busyFileKeepsTheTypedNote()
{
    testing::Sandbox box;
    addNote("2004-03-01", "Older note");
    {
        Form17 w;
        w.show();
        // The new row is stored at once with today's date from the calendar and an empty text,
        // before the file is held; the test reads it back below as 2026-12-16 and "".
        QTest::mouseClick(testing::control<QPushButton>(&w, "dxColorBtn5"), Qt::LeftButton);
        QCOMPARE(testing::control<ui::DataGrid>(&w, "VSFlexGrid1")->Rows(), 3);
        ui::DataGrid *g = testing::control<ui::DataGrid>(&w, "VSFlexGrid1");
        clickCell(w, 2, 1);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->viewport()->mapFrom(g, g->cellGeometry(2, 1).center()));
        QWidget *editor = g->indexWidget(g->currentIndex());
        QVERIFY(editor);
        QTest::keyClicks(editor, "Renew the passport");
        {
            // The other program's hold lasts until the end of this block. The Enter after the
            // block is therefore the first one that can write.
            testing::HeldFile other(db::userDatabasePath());
            QVERIFY(other.isHeld());
            QTest::keyClick(editor, Qt::Key_Return);
            // The desktop may wait for the file before it gives up, so this allows 15 seconds
            // instead of the 5 that QTRY_COMPARE allows by default.
            QTRY_COMPARE_WITH_TIMEOUT(box.prompts.messages().size(), 1, 15000);
            const QString said = box.prompts.messages()[0];
            QVERIFY2(said.startsWith("\"Renew the passport\" could not be stored in Desc."), qPrintable(said));
            QVERIFY2(said.contains(QDir::toNativeSeparators(db::userDatabasePath()) + " is busy"), qPrintable(said));
            // The typing is back in its cell's editor.
            QTRY_VERIFY(qobject_cast<QLineEdit *>(g->indexWidget(g->currentIndex())));
            // The editor is looked up again after each refusal, because the one that took the key
            // may have been closed and replaced, and the old pointer must not be used then.
            editor = g->indexWidget(g->currentIndex());
            QCOMPARE(qobject_cast<QLineEdit *>(editor)->text(), QStringLiteral("Renew the passport"));
            QCOMPARE(g->Row(), 2);
            QCOMPARE(g->Col(), 1);
            // The row is still there with its empty text: the failed store changed nothing, and
            // the table can be read while the file is held.
            QCOMPARE(notes().value(1), (QStringList{"2026-12-16", ""}));
            // Leaving meanwhile is no way to lose it: the desktop stays, with the typing.
            QTest::keyClick(editor, Qt::Key_Escape);
            QTRY_COMPARE_WITH_TIMEOUT(box.prompts.messages().size(), 2, 15000);
            QVERIFY(w.isVisible());
            QTRY_VERIFY(qobject_cast<QLineEdit *>(g->indexWidget(g->currentIndex())));
            editor = g->indexWidget(g->currentIndex());
            QCOMPARE(qobject_cast<QLineEdit *>(editor)->text(), QStringLiteral("Renew the passport"));
        }
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor being gone shows that the text was accepted. The message count below stays at
        // 2, so this last store brought no further complaint.
        QTRY_VERIFY(!g->indexWidget(g->currentIndex()));
        QCOMPARE(box.prompts.messages().size(), 2);
        QCOMPARE(g->TextDisplay(2, 1), QStringLiteral("Renew the passport"));
        clickCell(w, 1, 1);
        QTest::mouseClick(testing::control<QPushButton>(&w, "dxColorBtn1"), Qt::LeftButton);
        QVERIFY(!w.isVisible());
    }
    // Closing every database makes the next read open the file afresh, so the rows come from what
    // was written and not from a connection left open.
    db::Database::closeAll();
    QCOMPARE(notes(), (QList<QStringList>{{"2004-03-01", "Older note"}, {"2026-12-16", "Renew the passport"}}));
    Form17 again;
    again.show();
    QCOMPARE(testing::control<ui::DataGrid>(&again, "VSFlexGrid1")->TextDisplay(2, 1), QStringLiteral("Renew the passport"));
}

void tst_Form17::readOnlyDatabaseIsShownAndRefusesChanges_data()
{
    QTest::addColumn<QString>("readOnly");  // the file or its folder
    QTest::addColumn<QString>("way");
    // Two places and five ways give ten rows, named like "file, Add New". "Save to Zuvi" has no
    // branch of its own in the test and is handled by the final else.
    for (const char *readOnly : {"file", "folder"})
        for (const char *way : {"Add New", "Delete", "double-click a note", "type into a note", "Save to Zuvi"})
            QTest::addRow("%s, %s", readOnly, way) << QString::fromLatin1(readOnly) << QString::fromLatin1(way);
}

// A user database that can be read but not written: the notes are shown; a new note, a
// delete, a note's cell and Save to Zuvi are refused at once, naming the file and what is
// wrong, and no cell editor opens; the file stays as it was.
void tst_Form17::readOnlyDatabaseIsShownAndRefusesChanges()
{
    QFETCH(QString, readOnly);
    QFETCH(QString, way);
    testing::Sandbox box;
    addNote("2004-03-01", "Call");
    addNote("2004-03-02", "Pay the rent");
    const QString path = db::userDatabasePath();
    {
        // The notes are added before this object exists, since nothing can be written while it
        // does. It is declared before the window, so the window is destroyed first at the end of
        // the block.
        const testing::ReadOnlyDatabase readOnlyDatabase(readOnly);
        QVERIFY(readOnlyDatabase.isReadOnly());
        Form17 w;
        w.show();
        ui::DataGrid *g = testing::control<ui::DataGrid>(&w, "VSFlexGrid1");
        QCOMPARE(g->Rows(), 3);
        QCOMPARE(g->TextDisplay(2, 1), QStringLiteral("Pay the rent"));
        clickCell(w, 2, 1);
        // The count is taken after the window has loaded and the note was picked, so the check
        // below asks for one more message from the refused action alone, not for one in total.
        const int said = int(box.prompts.asked.size());
        const QPoint cell = g->viewport()->mapFrom(g, g->cellGeometry(2, 1).center());
        if (way == "Add New")
            QTest::mouseClick(testing::control<QPushButton>(&w, "dxColorBtn5"), Qt::LeftButton);
        else if (way == "Delete")
            QTest::mouseClick(testing::control<QPushButton>(&w, "dxColorBtn6"), Qt::LeftButton);
        else if (way == "double-click a note")
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell);
        else if (way == "type into a note")
            QTest::keyClicks(g, "x");
        else
            saveToZuviOn(w, 2);
        QCoreApplication::processEvents();
        QCOMPARE(int(box.prompts.asked.size()), said + 1);
        const QString message = box.prompts.messages().last();
        QVERIFY2(message.startsWith(QString("The user database %1 cannot be written: ").arg(QDir::toNativeSeparators(path))),
                 qPrintable(message));
        QVERIFY(message.contains(readOnly == "file" ? "the file is read-only" : "its folder is read-only"));
        QVERIFY(message.endsWith("No note can be added or changed until this is put right."));
        // No editor may be open on the current cell: the user is told before typing a text that
        // could not be stored.
        QVERIFY(!g->indexWidget(g->currentIndex()));
        QCOMPARE(g->Rows(), 3);
        QCOMPARE(g->TextDisplay(2, 1), QStringLiteral("Pay the rent"));
        QTest::mouseClick(testing::control<QPushButton>(&w, "dxColorBtn1"), Qt::LeftButton);
        QVERIFY(!w.isVisible());
    }
    QCOMPARE(notes(), (QList<QStringList>{{"2004-03-01", "Call"}, {"2004-03-02", "Pay the rent"}}));
    // Nothing may have reached the schedule either, which matters for the "Save to Zuvi" cases.
    QCOMPARE(db::firstRow(userDb(), "SELECT count(*) FROM OVS_SCHEDULAR")->value(0).toInt(), 0);
}

void tst_Form17::saveToZuvi_data()
{
    QTest::addColumn<QString>("noteDate");
    QTest::newRow("2004") << "2004-03-10";
    QTest::newRow("a century back") << "1925-03-10";
    QTest::newRow("a century on") << "2075-03-10";
}

void tst_Form17::saveToZuvi()
{
    QFETCH(QString, noteDate);
    testing::Sandbox box;
    // The grid lists notes by date and not by the order of adding. This one is added first but is
    // later than every date in the table, so the note under test is row 1. A new test date past
    // 2100-01-01 would pick the wrong note.
    addNote("2100-01-01", "Another");
    addNote(noteDate, "Meet the lawyer");
    Form17 w;
    w.show();
    saveToZuviOn(w, 1);
    QVERIFY(box.prompts.asked.isEmpty());
    QSqlQuery q(userDb());
    QVERIFY(q.exec("SELECT categ1, categ2, priority, Type, Date, Desc, Done, person FROM OVS_SCHEDULAR"));
    QVERIFY(q.next());
    QCOMPARE(q.value("categ1").toString(), QStringLiteral("Undefined"));
    QCOMPARE(q.value("categ2").toString(), QStringLiteral("Undefined"));
    QCOMPARE(q.value("priority").toString(), QStringLiteral("3"));
    QCOMPARE(q.value("Type").toString(), QStringLiteral("Desktop Zuvi"));
    // The date must arrive with its full year: 1925-03-10 and 2075-03-10 would turn into other
    // days if the century were dropped on the way.
    QCOMPARE(q.value("Date").toString(), noteDate);
    QCOMPARE(q.value("Desc").toString(), QStringLiteral("Meet the lawyer"));
    // A second row would mean that one choice from the menu was saved twice.
    QVERIFY(!q.next());
    // The desktop itself is as it was.
    QCOMPARE(testing::control<ui::DataGrid>(&w, "VSFlexGrid1")->Rows(), 3);
}

void tst_Form17::saveToZuviWithoutNoteOrSchedule()
{
    testing::Sandbox box;
    {
        Form17 w;
        w.show();
        // There are no notes, so the click lands on an empty part of the grid; the menu must open
        // even there.
        QTest::mouseClick(testing::control<ui::DataGrid>(&w, "VSFlexGrid1")->viewport(), Qt::RightButton, {}, QPoint(20, 40));
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        menu->close();
        menu->actions().constFirst()->trigger();
        QCOMPARE(box.prompts.messages().size(), 1);
        w.close();
    }
    QCOMPARE(db::firstRow(userDb(), "SELECT count(*) FROM OVS_SCHEDULAR")->value(0).toInt(), 0);

    // A schedule that refuses the row: said, and nothing written.
    addNote("2004-03-10", "Meet the lawyer");
    // The trigger makes SQLite abort every insert into the schedule while the rest of the database
    // goes on working, so the failure comes from this one write.
    run("CREATE TRIGGER refuse BEFORE INSERT ON OVS_SCHEDULAR BEGIN SELECT RAISE(ABORT, 'refused'); END");
    Form17 w;
    w.show();
    saveToZuviOn(w, 1);
    // The sandbox keeps counting through both halves of the test: one message came from the empty
    // list above and the second from the refused row.
    QCOMPARE(box.prompts.messages().size(), 2);
    QVERIFY(box.prompts.messages().last().contains("could not be saved"));
    QCOMPARE(db::firstRow(userDb(), "SELECT count(*) FROM OVS_SCHEDULAR")->value(0).toInt(), 0);
}

void tst_Form17::widthsAndWaysOut()
{
    testing::Sandbox box;
    Form17 w;
    w.show();
    // Positions are measured from the left edge of the usable screen area, which need not be 0,
    // for example beside a vertical task bar or on a second screen.
    const int left = w.screen()->availableGeometry().left();
    QCOMPARE(w.width(), ui::twipsToPixels(8050));
    QCOMPARE(w.height(), ui::twipsToPixels(4395));
    auto *SSCommand3 = testing::control<QPushButton>(&w, "SSCommand3");
    auto *dxColorBtn1 = testing::control<QPushButton>(&w, "dxColorBtn1");
    QVERIFY(dxColorBtn1->isVisible() && SSCommand3->isVisible());
    auto *SSCommand4 = testing::control<QPushButton>(&w, "SSCommand4");
    QVERIFY(!SSCommand4->isVisible());
    // The calculator and the clock lie past the narrow width.
    QVERIFY(testing::control<QWidget>(&w, "SSFrame1")->geometry().left() >= w.width());
    QVERIFY(testing::control<desk::AnalogClock>(&w, "AnalogClock1")->geometry().left() >= w.width());

    QTest::mouseClick(SSCommand3, Qt::LeftButton);
    QCOMPARE(w.width(), ui::twipsToPixels(14700));
    QCOMPARE(w.x(), left + ui::twipsToPixels(100));
    QVERIFY(!dxColorBtn1->isVisible() && !SSCommand3->isVisible());
    QVERIFY(SSCommand4->isVisible() && testing::control<QPushButton>(&w, "SSCommand1")->isVisible());
    // The right edge of a QRect is its left plus its width minus 1, so being less than the
    // window's width means that the control lies wholly inside.
    QVERIFY(testing::control<QPushButton>(&w, "SSCommand1")->geometry().right() < w.width());
    QVERIFY(testing::control<QWidget>(&w, "SSFrame1")->geometry().right() < w.width() && testing::control<desk::AnalogClock>(&w, "AnalogClock1")->geometry().right() < w.width());

    QTest::mouseClick(SSCommand4, Qt::LeftButton);
    QCOMPARE(w.width(), ui::twipsToPixels(8050));
    // The window moves as well as changing size: it stands 100 twips from the left edge when wide
    // and 1000 when narrow again.
    QCOMPARE(w.x(), left + ui::twipsToPixels(1000));
    QVERIFY(dxColorBtn1->isVisible() && !SSCommand4->isVisible());

    // Exit in the wide width, Esc in both.
    QTest::mouseClick(SSCommand3, Qt::LeftButton);
    QTest::mouseClick(testing::control<QPushButton>(&w, "SSCommand1"), Qt::LeftButton);
    QVERIFY(!w.isVisible());
    w.show();
    QVERIFY(dxColorBtn1->isVisible());  // a new load starts narrow
    QCOMPARE(w.width(), ui::twipsToPixels(8050));
    // Here Esc goes to the calendar and not to the window, to show that the key closes the desktop
    // even when a child control receives it.
    QTest::keyClick(testing::control<QCalendarWidget>(&w, "SSMonth1"), Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    showWide(w);
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    QVERIFY(box.prompts.asked.isEmpty());
}

void tst_Form17::clockLine()
{
    testing::Sandbox box;
    // The sandbox's clock is set before the window is built, so the first reading is already this
    // time and not that of the machine.
    box.process.clock = QDateTime(QDate(2004, 3, 10), QTime(9, 30, 15));
    Form17 w;
    showWide(w);
    QCOMPARE(testing::control<desk::AnalogClock>(&w, "AnalogClock1")->Value(), QTime(9, 30, 15));
    auto *Label3 = testing::control<QLabel>(&w, "Label3");
    QCOMPARE(Label3->text(), desk::clockLine(box.process.clock, true));
    QVERIFY2(Label3->text().endsWith("      10 Mar-04"), qPrintable(Label3->text()));
    // The hour may come with or without a leading zero, so both forms are accepted.
    QVERIFY2(Label3->text().startsWith("09:30:15") || Label3->text().startsWith("9:30:15"),
             qPrintable(Label3->text()));
    // The timer moves the clock on.
    box.process.clock = box.process.clock.addSecs(2);
    // The clock was moved on by 2 seconds, from 9:30:15 to 9:30:17. The check is retried until the
    // timer has fired and read the new time.
    QTRY_COMPARE(testing::control<desk::AnalogClock>(&w, "AnalogClock1")->Value(), QTime(9, 30, 17));
}

void tst_Form17::calculatorKeys_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("readout");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("firstOperand");  // not checked when empty
    const QStringList none;
    const QStringList division{"Division by zero is not possible."};
    QTest::newRow("at rest") << "" << "0." << none << "";
    // A number being typed shows its point at the end, as in "05.", while a computed result such
    // as "8" shows none.
    QTest::newRow("leading zero stays") << "0 5" << "05." << none << "";
    QTest::newRow("typing 12.5") << "1 2 . 5" << "12.5" << none << "";
    QTest::newRow("5 + 3 =") << "5 + 3 =" << "8" << none << "";
    QTest::newRow("= again changes nothing") << "5 + 3 = =" << "8" << none << "";
    QTest::newRow("a number after = replaces the result") << "5 + 3 = 4 =" << "4" << none << "";
    // Each operator first works out what came before it, without precedence: 2 + 3 is 5, and 5
    // times 4 is 20, not 14.
    QTest::newRow("left to right") << "2 + 3 X 4 =" << "20" << none << "";
    QTest::newRow("negative second number") << "5 + - 3 =" << "2" << none << "";
    QTest::newRow("negative first number") << "- 5 + 2 =" << "-3" << none << "";
    // A minus typed straight after an operator is the sign of the next number, so this is 5 minus
    // -3, which is 8. In the rows above, 5 plus -3 gives 2 and -5 plus 2 gives -3.
    QTest::newRow("5 - - 3") << "5 - - 3 =" << "8" << none << "";
    // The user is told, and the readout goes back from the typed 0 to the first number, 8.
    QTest::newRow("division by zero") << "8 / 0 =" << "8." << division << "";
    QTest::newRow("percent of a product") << "2 0 0 X 1 0 % =" << "20" << none << "";
    // Percent multiplies the two numbers and divides by 100 even after a plus: 200 times 10 over
    // 100 is 20, not 220. With a single number it only divides, so 50 gives 0.5.
    QTest::newRow("percent after +") << "2 0 0 + 1 0 % =" << "20" << none << "";
    QTest::newRow("percent alone") << "5 0 %" << "0.5" << none << "";
    // CE drops the 9 but keeps the 5 and the plus, so the sum is 5 + 4.
    QTest::newRow("CE keeps the first number") << "5 + 9 CE 4 =" << "9" << none << "";
    QTest::newRow("C clears") << "5 + 3 C" << "0." << none << "";
    // The percent key twice: the next operators compute again.
    QTest::newRow("percent twice, then more") << "5 + 3 % % + 2 =" << "2.0015" << none << "";
    // 5 times 3 over 100 is 0.15, and the second percent makes that 0.0015, which is why the row
    // above ends at 2.0015. Here "=" closes that sum, so 4 starts a new one and 4 + 1 is 5.
    QTest::newRow("percent twice, then a sum") << "5 + 3 % % = 4 + 1 =" << "5" << none << "";
    // A lone minus sign is no operand: the first operand and the readout stay.
    QTest::newRow("minus then an operator") << "5 + - + 2 =" << "3" << none << "";
    // A product past the largest number: the last finite result stays the first
    // operand, and the readout keeps the number typed.
    const QString big = QStringLiteral("9 ").repeated(15).trimmed();
    double last = 999999999999999.0;
    // This builds the product of 20 factors, about 1e300, in the same left-to-right order as the
    // keys, so that the rounding agrees. A 21st factor would give about 1e315, past the largest
    // double of about 1.8e308. The keys below type 22 factors, so the limit is surely passed.
    for (int factor = 2; factor <= 20; ++factor)
        last *= 999999999999999.0;
    QTest::newRow("a result too large") << big + QStringLiteral(" X ").append(big).repeated(21) + " ="
                                        << "999999999999999." << none
                                        << calc::Engine::formatResult(last, QLatin1Char('.'));
}

void tst_Form17::calculatorKeys()
{
    QFETCH(QString, keys);
    QFETCH(QString, readout);
    QFETCH(QStringList, messages);
    QFETCH(QString, firstOperand);
    testing::Sandbox box;
    QLocale::setDefault(QLocale::c());
    Form17 w;
    showWide(w);
    clickKeys(w, keys);
    QCOMPARE(testing::control<QLabel>(&w, "Readout")->text(), readout);
    QCOMPARE(box.prompts.messages(), messages);
    // An empty text in the table means that this row does not check the first operand.
    if (!firstOperand.isEmpty())
        QCOMPARE(w.FirstOperand(), firstOperand);
    // Every message the calculator gives must carry the exclamation icon; rows without messages
    // skip the loop.
    for (const auto &asked : std::as_const(box.prompts.asked))
        QCOMPARE(asked.icon, platform::Prompts::Icon::Exclamation);
    QVERIFY(w.OperandCount() <= 2);
    // The calculator leaves the rest of the desktop as it was.
    QVERIFY(w.isWide());
}

void tst_Form17::loadKeepsTheOperands()
{
    testing::Sandbox box;
    Form17 w;
    showWide(w);
    // The sum is left unfinished on purpose: 5 is the first operand, the plus is pending and 3 has
    // been typed when the window is closed.
    clickKeys(w, "5 + 3");
    QTest::mouseClick(testing::control<QPushButton>(&w, "SSCommand1"), Qt::LeftButton);
    showWide(w);
    // Loading the same object again resets the readout, the operand count, the last key, the
    // pending operator and the typed point, but the first operand keeps its "5.". With a count of
    // 0 it is a left-over value and not part of a new sum.
    QCOMPARE(testing::control<QLabel>(&w, "Readout")->text(), QStringLiteral("0."));
    QCOMPARE(w.FirstOperand(), QStringLiteral("5."));
    QCOMPARE(w.OperandCount(), 0);
    QCOMPARE(w.LastKeyKind(), QStringLiteral("NONE"));
    // No pending operator is a single space here, not an empty text.
    QCOMPARE(w.PendingOperator(), QStringLiteral(" "));
    QVERIFY(!w.PointTyped());
    // C sets the operands to 0.
    clickKeys(w, "C");
    QCOMPARE(w.FirstOperand(), QStringLiteral("0"));
    QCOMPARE(w.SecondOperand(), QStringLiteral("0"));
}

// QTEST_MAIN creates the QApplication that the widgets need and runs the slots. The .moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_Form17)
#include "tst_Form17.moc"
