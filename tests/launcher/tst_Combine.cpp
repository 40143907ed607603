// The label maker driven through its controls: the kinds' layouts, address and
// notebook entries added, edited and deleted (20 rows each, phones as typed, colours
// and logo kept by an edit, refused saves and deletes), reopened on the same program
// folder, the labels previewed and saved as PDF through the viewer's tools; typed
// entries asked about on every way out (another name, the Print page, Exit, Esc, the
// close box, the viewer's Exit) and Cancel showing the stored entry again.
#include "entrysweep.h"
#include "testutils.h"

#include "launcher/labelmaker/Combine.h"

#include "common/db/Database.h"
#include "common/db/Recordset.h"
#include "common/db/Schema.h"
#include "common/report/ReportViewer.h"
#include "common/report/ReportPages.h"
#include "common/ui/OleColor.h"
#include "common/ui/ToolBars.h"
#include "components/mirrin/Mirrin.h"
#include "components/mirrin/OlvaneFontColorOcx.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTextEdit>
#include <QToolButton>

#ifdef OLVANE_HAVE_POPPLER
#include <poppler-qt6.h>
#endif

using launcher::Combine;
using launcher::LabelMakerState;
using platform::Prompts;

// Lets an Answer travel in the QVariant cells of Qt Test's data tables, where
// addColumn<Prompts::Answer> and QFETCH put it in and take it out. It stands outside the
// namespaces and ahead of those uses because it specialises a Qt template.
Q_DECLARE_METATYPE(platform::Prompts::Answer)

namespace {

// The static pointer keeps an owner for the connection after the function returns, since the
// QSqlDatabase handed back is used by the caller later. The database is asked for again at each
// call instead of once, so a test gets what openUserDatabase gives at that moment and not what an
// earlier test was given.
QSqlDatabase userDb()
{
    static db::DatabasePtr keep;
    keep = db::openUserDatabase();
    return keep->sql();
}

// Runs one statement with the values bound to its question marks in order. QVERIFY2 returns from
// this helper alone: a statement that fails marks the test as failed and prints its SQL, but the
// test function that called goes on to its next line.
void run(const QString &sql, const QVariantList &values = {})
{
    QVERIFY2(db::execute(userDb(), sql, values), qPrintable(sql));
}

// The condition is pasted into the SQL as text, so it must be a whole WHERE expression; "1" is
// true for every row and counts the table. With no row to read the result is -1, which no test
// expects, so a failed count cannot pass for an expected 0.
int count(const QString &where, const QVariantList &values = {})
{
    const auto row = db::firstRow(userDb(), QStringLiteral("SELECT count(*) FROM kid_labels WHERE ") + where, values);
    return row ? row->value(0).toInt() : -1;
}

// Two entries of each kind, 20 (or 24) rows each, so that a name loaded over another
// entry shows as 40 rows of one name; a subject whose first letters are another's.
void twoOfEachKind()
{
    // A statement stores one row for each of its two names, and the loop repeats it once per copy.
    // With 20 copies that makes 20 rows for Ann Lee and 20 for Seán O`Connor, beside the 40
    // notebook rows in the same table.
    for (int i = 0; i < launcher::kCopiesPerEntry; ++i) {
        // Address entries are named by Name and notebook entries by SchoolName in one shared
        // table. The name is written with a backquote because that is the stored form of a typed
        // apostrophe, as addressEntries checks with Ann O'Neil.
        run(QStringLiteral("INSERT INTO kid_labels (Name, Address1, Address2, Telephone, Class, color1) VALUES "
                           "('Ann Lee', '1 Ash Row', 'Leeds', '111', 0, 0), "
                           "('Seán O`Connor', '2 Elm Road', 'Cork', '222', 0, 0)"));
        // Class is given here as the number 3, not as text. The "stored as a number" row of
        // gradesKeptAsTyped counts on it: Kenji must show the grade 3 and keep it when only his
        // school is edited.
        run(QStringLiteral("INSERT INTO kid_labels (SchoolName, Class, Section, Subject, School, color1, color2) "
                           "VALUES ('Kenji', 3, 'A', 'History', 'Hill School', 0, 0), "
                           "('Maya', 4, 'B', 'Art', 'Vale School', 0, 0)"));
    }
    // Stickers have a copy count of their own, so they need a loop of their own. The RTF texts are
    // bound as values and differ between the two names, so text loaded over the wrong sticker
    // would be seen.
    for (int i = 0; i < launcher::kCopiesPerSticker; ++i)
        run(QStringLiteral("INSERT INTO HB_STICKERS (NAME, descrtf) VALUES ('Apple', ?), ('Berry', ?)"),
            {QStringLiteral("{\\rtf1 Apple Jam}"), QStringLiteral("{\\rtf1 Berry Jam}")});
    // Gives the subject box a choice that begins with "Bio". cancelShowsTheStoredEntry types just
    // those three letters and expects "Bio" in the rows, so completing the text to Biology would
    // fail there.
    run(QStringLiteral("INSERT INTO kid_subj (item, itmtyp) VALUES ('Biology', 'Sbjt')"));
}

// The texts come in row order, so a comparison with this list checks the sorting and the absence
// of doubles as well as the names themselves.
QStringList items(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// The window as the launcher opens it for one kind: the kind's option button by name.
struct Opened {
    // The state belongs to the caller and outlives the window, so two Opened made on one state act
    // as two openings in one run of the program, and a new state acts as a new run. The window
    // goes when the Opened leaves its block; tests that count rows after the block see what is
    // left once it has closed.
    Opened(LabelMakerState &state, const char *kind)
        : window(state)
    {
        // The kind is chosen before the window is shown, so it comes up already laid out for that
        // kind. Tests that follow may use the kind's list and page at once.
        testing::control<QRadioButton>(&window, kind)->setChecked(true);
        window.show();
    }
    Combine window;
};

// Goes from the tool's id to its action, then to the button that the toolbar made for it, and
// clicks that button. A missing tool or button fails the test here, but returns from this helper
// only, so the caller's later checks still run.
void clickTool(Combine &w, const QString &id)
{
    QAction *tool = testing::control<ui::ToolBars>(&w, "SSActiveToolBars1")->tool(id);
    QVERIFY(tool);
    QWidget *button = testing::control<ui::ToolBars>(&w, "SSActiveToolBars1")->widgetForAction(tool);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

// An item's rectangle is given in the coordinates of the list's viewport, so the item is scrolled
// into view first; the centre of one further down would lie outside the area that takes the click.
// The name must match whole, and the first match is the one clicked.
void clickItem(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    list->scrollToItem(found.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
}

// Takes a line edit or an editable combo box; for a combo the keys go to the line edit inside it.
// Any other widget would break the cast below. The old text is selected and deleted first, so
// typing replaces what was there, and an empty text just clears the box.
void type(QWidget *box, const QString &text)
{
    if (auto *combo = qobject_cast<QComboBox *>(box))
        box = combo->lineEdit();
    static_cast<QLineEdit *>(box)->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// Plays the user's part on the colour pickers: each picks the next colour and OK.
struct PickColours {
    // Installs a function that is run in place of a picker's modal loop. The lambda owns its copy
    // of the colours and a counter, so the first picker opened gets the first colour and the next
    // one the second. Past the end of the list QList::value gives 0, which is black.
    explicit PickColours(QList<quint32> colours)
    {
        components::mirrin::Mirrin::setModalRunner([colours, n = 0](QDialog &window) mutable {
            auto *picker = window.findChild<components::mirrin::control::Mirrin *>();
            QVERIFY(picker);
            // setProperty answers true only when the class declares the property. Checking the
            // answer makes a changed name fail here, where it would otherwise just add a dynamic
            // property and leave the colour unpicked.
            QVERIFY(picker->setProperty("ccolor", colours.value(n++)));
            picker->findChild<QPushButton *>(QStringLiteral("Ok"))->click();
        });
    }
    // Clears the runner instead of putting back an earlier one. Two of these objects, or one with
    // a PickNothing, must not overlap: the end of the inner one would leave the outer without its
    // runner.
    ~PickColours() { components::mirrin::Mirrin::setModalRunner({}); }
};

// Goes through a whole Add up to the click on Save and does not look at the outcome, so tests of
// refused saves can use it too. The second address line is fixed at Brookfield, which
// addressEntries looks for in the rows.
void addAddress(Combine &w, const QString &name, const QString &address1, const QString &phone)
{
    clickTool(w, QStringLiteral("Add"));
    type(testing::control<QLineEdit>(&w, "DbcfName"), name);
    type(testing::control<QLineEdit>(&w, "Address1"), address1);
    type(testing::control<QLineEdit>(&w, "Address2"), QStringLiteral("Brookfield"));
    type(testing::control<QLineEdit>(&w, "Telephone"), phone);
    QTest::mouseClick(testing::control<QPushButton>(&w, "SSCommand4"), Qt::LeftButton);
}

// Makes a real picture file in the sandbox, so the path that a test gives as the logo can be
// loaded when labels are drawn. The path is returned because the same text is later looked for in
// the logo column.
QString logoFile(const testing::Sandbox &box)
{
    const QString path = box.file(QStringLiteral("crest.png"));
    QImage image(54, 27, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    image.save(path);
    return path;
}

// The kinds as the tables name them, with the two entries of each that twoOfEachKind
// stores and the controls of its page.
struct KindCase {
    const char *option;  // the kind's option button
    QString first;
    QString second;
    // Rows stored for one entry, written as plain numbers in kindCase although twoOfEachKind uses
    // the launcher's constants. If a constant changed, the row counts compared with this field
    // would no longer agree.
    int copies;
    // The numbers here go straight to the tab bar. kinds_data counts the same pages from 1, so
    // Print is 2 here and 3 there for the address and notebook kinds.
    int printTab;   // the Print page, counted from 0
    int designTab;  // the Design page
};

// Address and notebook share the Print page at index 2 and have design pages 0 and 1; stickers
// have pages 3 and 4 to themselves. A word that is neither "address" nor "notebook" gives the
// sticker case, so a misspelt kind in a data table would test stickers without complaint.
KindCase kindCase(const QString &kind)
{
    if (kind == QLatin1String("address"))
        return {"Option3", QStringLiteral("Ann Lee"), QStringLiteral("Seán O`Connor"), 20, 2, 0};
    if (kind == QLatin1String("notebook"))
        return {"Option4", QStringLiteral("Kenji"), QStringLiteral("Maya"), 20, 2, 1};
    return {"Option5", QStringLiteral("Apple"), QStringLiteral("Berry"), 24, 4, 3};
}

// Picks the name list that the window shows for the kind, with the same fall to stickers as
// kindCase. kinds checks that just one of the three lists is visible at a time, so clicks on
// another kind's list would reach a hidden widget.
QListWidget *nameList(Combine &w, const QString &kind)
{
    return testing::control<QListWidget>(&w, kind == QLatin1String("address")    ? "List2"
                                             : kind == QLatin1String("notebook") ? "List1"
                                                                                 : "List3");
}

// The Save button of a kind is visible while an entry is being added or edited and hidden in view
// mode. Tests therefore use its visibility as the sign that an entry is still open, besides
// clicking it.
QPushButton *saveButton(Combine &w, const QString &kind)
{
    return testing::control<QPushButton>(&w, kind == QLatin1String("address")    ? "SSCommand4"
                                             : kind == QLatin1String("notebook") ? "cmdsave"
                                                                                 : "cmdsave1");
}

// The name the page's boxes show.
QString shownName(Combine &w, const QString &kind)
{
    // The pupil's name is in an editable combo box, so it is read with currentText, which gives
    // the text typed as well as one chosen from the list. The other two kinds keep the name in a
    // line edit.
    return kind == QLatin1String("address")    ? testing::control<QLineEdit>(&w, "DbcfName")->text()
           : kind == QLatin1String("notebook") ? testing::control<QComboBox>(&w, "DBCombo1")->currentText()
                                               : testing::control<QLineEdit>(&w, "TxtName")->text();
}

// A whole new entry typed into the open add.
void typeEntry(Combine &w, const QString &kind, const QString &name)
{
    // The boxes are filled through type, which clears each one first, so a second call replaces
    // the first entry. An empty name is allowed: the other boxes are filled and the name is left
    // blank, which is how cancelShowsTheStoredEntry provokes a refusal for the name alone.
    // Address2 and Telephone are left as they are.
    if (kind == QLatin1String("address")) {
        type(testing::control<QLineEdit>(&w, "DbcfName"), name);
        type(testing::control<QLineEdit>(&w, "Address1"), QStringLiteral("9 Z Road"));
    } else if (kind == QLatin1String("notebook")) {
        type(testing::control<QComboBox>(&w, "DBCombo1"), name);
        type(testing::control<QComboBox>(&w, "DbcfSection"), QStringLiteral("C"));
        type(testing::control<QComboBox>(&w, "DbcfSubject"), QStringLiteral("Art"));
        type(testing::control<QLineEdit>(&w, "DbcfSchool"), QStringLiteral("Zed School"));
    } else {
        type(testing::control<QLineEdit>(&w, "TxtName"), name);
        // The click puts the caret into the rich text before the keys are sent. Unlike the boxes
        // handled by type, the text is not cleared first, so the words go in at the caret.
        QTest::mouseClick(testing::control<QTextEdit>(&w, "RTF1")->viewport(), Qt::LeftButton);
        QTest::keyClicks(testing::control<QTextEdit>(&w, "RTF1"), QStringLiteral("Zed words"));
    }
}

// One box of the first entry changed in the open edit, its name kept.
void typeEdit(Combine &w, const QString &kind)
{
    // The changes made here and the conditions in rowsOf belong together: phone 999, school "Zed
    // School" and the word "edited". A different text typed here needs the same change there, or
    // saved edits would be counted as 0.
    if (kind == QLatin1String("address")) {
        type(testing::control<QLineEdit>(&w, "Telephone"), QStringLiteral("999"));
    } else if (kind == QLatin1String("notebook")) {
        type(testing::control<QLineEdit>(&w, "DbcfSchool"), QStringLiteral("Zed School"));
    } else {
        QTest::mouseClick(testing::control<QTextEdit>(&w, "RTF1")->viewport(), Qt::LeftButton);
        // Ctrl+End moves the caret behind the last character. Typed elsewhere, the words could
        // land inside "Apple Jam" and split it.
        QTest::keyClick(testing::control<QTextEdit>(&w, "RTF1"), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(testing::control<QTextEdit>(&w, "RTF1"), QStringLiteral(" edited"));
    }
}

// The rows of the kind stored under a name; with changed, those that hold the change
// typeEdit makes.
int rowsOf(const QString &kind, const QString &name, bool changed = false)
{
    // The sticker's text is stored as RTF, with control words around what was typed, so the change
    // is looked for with instr and not compared whole. As in count, -1 stands for a query that
    // gave no row.
    if (kind == QLatin1String("custom")) {
        const auto row = db::firstRow(userDb(),
                                      changed ? QStringLiteral("SELECT count(*) FROM HB_STICKERS WHERE NAME = ? AND "
                                                               "instr(descrtf, 'edited') > 0")
                                              : QStringLiteral("SELECT count(*) FROM HB_STICKERS WHERE NAME = ?"),
                                      {name});
        return row ? row->value(0).toInt() : -1;
    }
    // Counting with and without the change tells two faults apart. After a saved address edit both
    // counts must be 20: fewer changed rows mean a partial write, and more rows under the name
    // mean that copies were added instead of changed.
    if (kind == QLatin1String("address"))
        return count(changed ? QStringLiteral("Name = ? AND Telephone = '999'") : QStringLiteral("Name = ?"), {name});
    return count(changed ? QStringLiteral("SchoolName = ? AND School = 'Zed School'") : QStringLiteral("SchoolName = ?"),
                 {name});
}

// Clicks the tab itself, so the window meets the page change as a user makes it, with its question
// about typed work. Whether the page really changed is left to the caller, because an answer of
// Cancel keeps the old one.
void clickTab(Combine &w, int tab)
{
    QTabBar *bar = testing::control<QTabWidget>(&w, "SSActiveTabs1")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
}

// Rows of a case (its text columns first) with each answer to the question about typed
// work, and with nothing typed.
void addAnswers(const QStringList &columns)
{
    // Starts a row named after its columns, such as "address, Add, Print tab, typed, save", and
    // fills in the text columns. The reference returned lets the loop below add the last two
    // cells, so a data table using this must declare its text columns first, then typed, then
    // answer.
    const auto row = [&columns](const QString &name) -> QTestData & {
        QTestData &data = QTest::newRow(qPrintable(columns.join(QStringLiteral(", ")) + QStringLiteral(", ") + name));
        for (const QString &c : columns)
            data << c;
        return data;
    };
    // Each call adds four rows: save, discard and stay with something typed, and one with nothing
    // typed. switchDuringAnEntry_data calls it 3 x 2 x 2 times and so gets 48 rows.
    for (auto [answer, name] : {std::pair{Prompts::Answer::Yes, "typed, save"}, {Prompts::Answer::No, "typed, discard"},
                                {Prompts::Answer::Cancel, "typed, stay"}})
        row(QLatin1String(name)) << true << answer;
    // With nothing typed no question is expected, so this answer should stay in the queue. Cancel
    // is the telling choice: if the window did ask, it would stay in its entry and the checks that
    // follow would fail as well.
    row(QStringLiteral("nothing typed")) << false << Prompts::Answer::Cancel;
}

// The windows of the sweep share one run of the program's state, one window at a time.
LabelMakerState &sweepState()
{
    // The window works on the caller's state, not on a copy, as waysOut shows by reading EntryMode
    // from it. The sweep's window is made inside a lambda and outlives it, so a state local to
    // that lambda would be gone while the window still used it; the static one stays.
    static LabelMakerState state;
    return state;
}

// The colour and font pickers closed without a choice.
struct PickNothing {
    // Rejecting the dialog makes a picker end like one the user cancelled. A sweep that presses
    // the colour or font buttons then goes on, where an open modal dialog would wait for a user.
    PickNothing()
    {
        components::mirrin::Mirrin::setModalRunner([](QDialog &window) { window.reject(); });
    }
    ~PickNothing() { components::mirrin::Mirrin::setModalRunner({}); }
};

// Bundles the steps that the general sweep needs to drive one kind of label; nothing is run here.
// The lambdas take the kind by value because they are called after this function has returned.
testing::EntrySweep labelSweep(const QString &kind)
{
    testing::EntrySweep sweep;
    sweep.open = [kind](testing::Sandbox &) -> QWidget * {
        twoOfEachKind();
        // Set back to a new state before the window is built on it, so nothing an earlier window
        // left behind, such as an open entry or a picked colour, reaches this one.
        sweepState() = LabelMakerState();
        auto *w = new Combine(sweepState());
        testing::control<QRadioButton>(w, kindCase(kind).option)->setChecked(true);
        w->show();
        return w;
    };
    // The cast holds because open makes nothing but a Combine. The toolbar is shared by the kinds,
    // so Add needs no kind; the window already has its option chosen.
    sweep.add = [](QWidget *w) { clickTool(*static_cast<Combine *>(w), QStringLiteral("Add")); };
    // Edit works on the chosen name, so the first entry is clicked before the tool is. It is one
    // of those that open has just stored.
    sweep.edit = [kind](QWidget *window) {
        auto &w = *static_cast<Combine *>(window);
        clickItem(nameList(w, kind), kindCase(kind).first);
        clickTool(w, QStringLiteral("Edit"));
    };
    // Tells whether a marker typed somewhere in the window reached the database. It looks in the
    // text columns of both tables whatever the kind, so text saved into the wrong column or under
    // another kind is found too.
    sweep.stored = [](testing::Sandbox &, const QString &marker) {
        const auto holding = [&marker](const QString &table, const QStringList &columns) {
            QStringList tests;
            // Table and column names cannot be bound as values, so they are put into the SQL as
            // text, while the marker is bound once per column: nine times for kid_labels and twice
            // for HB_STICKERS. instr gives the position of the marker, and any position above 0
            // counts as true in the OR.
            for (const QString &column : columns)
                tests << QStringLiteral("instr(%1, ?)").arg(column);
            const auto row = db::firstRow(
                userDb(), QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(table, tests.join(QStringLiteral(" OR "))),
                QVariantList(columns.size(), marker));
            return row && row->value(0).toInt() > 0;
        };
        return holding(QStringLiteral("kid_labels"),
                       {"Name", "Address1", "Address2", "Telephone", "SchoolName", "Section", "Subject", "School", "logo"})
               || holding(QStringLiteral("HB_STICKERS"), {"NAME", "descrtf"});
    };
    return sweep;
}

}  // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data fills the table for the one
// with the same stem. The class has no fields, so tests share nothing through it. Each makes its
// own Sandbox before it touches the database; entrySweep is the exception, where the sweep hands
// the sandbox to the steps of labelSweep.
class tst_Combine : public QObject {
    Q_OBJECT

private slots:
    void kinds_data();
    void kinds();
    void addressEntries();
    void addressSaveRefused();
    void addressEditKeepsItsColour();
    void addressLinesPrintWhole_data();
    void addressLinesPrintWhole();
    void notebookEntries();
    void notebookNeedsItsPupil();
    void gradesKeptAsTyped_data();
    void gradesKeptAsTyped();
    void pupilKeepsItsColoursAndGrade();
    void deleteRefusedByTheDatabase();
    void deleteAsked();
    void writesLeaveTheEngineItsLocks();
    void busyFileSaysWhyAndKeepsTheEntry_data();
    void busyFileSaysWhyAndKeepsTheEntry();
    void editOfLabelsDeletedElsewhere();
    void readOnlyProgramFolder_data();
    void readOnlyProgramFolder();
    void previewAndSaveAs();
    void waysOut();
    void switchDuringAnEntry_data();
    void switchDuringAnEntry();
    void leaveWithAPendingEntry_data();
    void leaveWithAPendingEntry();
    void cancelShowsTheStoredEntry_data();
    void cancelShowsTheStoredEntry();
    void entrySweep_data();
    void entrySweep();
    void namesFoundByIndex_data();
    void namesFoundByIndex();
};

// Pages are counted from 1 in this table, and kinds takes 1 off before it asks the tab widget. For
// the address kind {1, 3} means that indexes 0 and 2 are visible and the others hidden, with index
// 0 in front.
void tst_Combine::kinds_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QList<int>>("tabs");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("layoutButtons");
    QTest::addColumn<bool>("frame2");
    QTest::newRow("address") << "Option3" << "List2" << QList<int>{1, 3} << 1
                             << QStringList{"optNameTel", "optNameAdd", "optNameAddTel"} << false;
    QTest::newRow("notebook") << "Option4" << "List1" << QList<int>{2, 3} << 2 << QStringList{"optNameClass"} << true;
    QTest::newRow("custom") << "Option5" << "List3" << QList<int>{4, 5} << 4
                            << QStringList{"optNameTel", "optNameAdd", "optNameAddTel"} << false;
}

void tst_Combine::kinds()
{
    QFETCH(QString, option);
    QFETCH(QString, list);
    QFETCH(QList<int>, tabs);
    QFETCH(int, selected);
    QFETCH(QStringList, layoutButtons);
    QFETCH(bool, frame2);
    testing::Sandbox box;
    // The names go in out of order, and Jam goes in twice with Apple between. The lists compared
    // below must therefore come out sorted and with one line per name.
    run(QStringLiteral("INSERT INTO kid_labels (Name, Address1) VALUES ('Zed', 'z'), ('Amy', 'a')"));
    run(QStringLiteral("INSERT INTO kid_labels (SchoolName, Section) VALUES ('Ravi', 'A')"));
    run(QStringLiteral("INSERT INTO HB_STICKERS (NAME, descrtf) VALUES ('Jam', ''), ('Apple', ''), ('Jam', '')"));
    LabelMakerState state;
    Combine w(state);
    auto *SSActiveTabs1 = testing::control<QTabWidget>(&w, "SSActiveTabs1");
    auto *SSActiveTabPanel3 = testing::control<QWidget>(&w, "SSActiveTabPanel3");
    QVERIFY(SSActiveTabs1 && SSActiveTabPanel3);
    w.findChild<QRadioButton *>(option)->setChecked(true);
    w.show();
    // The visibility of each list is compared with whether it is the expected one, so the same
    // check demands that the right list shows and that the other two do not.
    for (const char *name : {"List1", "List2", "List3"})
        QCOMPARE(w.findChild<QListWidget *>(QLatin1String(name))->isVisible(), list == QLatin1String(name));
    for (int tab = 1; tab <= 5; ++tab)
        QCOMPARE(SSActiveTabs1->isTabVisible(tab - 1), tabs.contains(tab));
    QCOMPARE(SSActiveTabs1->currentIndex() + 1, selected);
    // The layout buttons sit on the Print page, which is not the page in front, so isVisible would
    // be false for all four. isVisibleTo asks whether they would show if that panel did, which is
    // what the kind decides.
    for (const char *name : {"optNameTel", "optNameAdd", "optNameAddTel", "optNameClass"})
        QCOMPARE(w.findChild<QPushButton *>(QLatin1String(name))->isVisibleTo(SSActiveTabPanel3),
                 layoutButtons.contains(QLatin1String(name)));
    QCOMPARE(testing::control<QGroupBox>(&w, "Frame2")->isVisibleTo(SSActiveTabPanel3), frame2);
    // The lists in order; the class, section and subject choices.
    QCOMPARE(items(testing::control<QListWidget>(&w, "List2")), (QStringList{"Amy", "Zed"}));
    QCOMPARE(items(testing::control<QListWidget>(&w, "List1")), QStringList{"Ravi"});
    QCOMPARE(items(testing::control<QListWidget>(&w, "List3")), (QStringList{"Apple", "Jam"}));
    QVERIFY(testing::control<QTextEdit>(&w, "RTF1")->isReadOnly());
    QVERIFY(testing::control<QLineEdit>(&w, "TxtName")->isReadOnly());
    QCOMPARE(testing::control<QComboBox>(&w, "DbcfClass")->count(), 12);
    QCOMPARE(testing::control<QComboBox>(&w, "DbcfSection")->itemText(9), QStringLiteral("J"));
    QVERIFY(testing::control<QComboBox>(&w, "DbcfSubject")->findText(QStringLiteral("History")) >= 0);
    // View mode: the boxes locked, Save and Cancel hidden.
    QVERIFY(!testing::control<QLineEdit>(&w, "DbcfName")->isEnabled());
    // isHidden is true for a widget that was hidden itself, not for one that merely sits on a page
    // out of view. This matters for cmdsave, whose notebook page may not be the current one.
    QVERIFY(testing::control<QPushButton>(&w, "SSCommand4")->isHidden());
    QVERIFY(testing::control<QPushButton>(&w, "cmdsave")->isHidden());
    QVERIFY(testing::control<ui::ToolBars>(&w, "SSActiveToolBars1")->isEnabled());
}

// Follows two address entries through adding, reopening, renaming and a cancelled edit. The rows
// are counted after each window's block has ended, so what is checked is the file and not the
// boxes.
void tst_Combine::addressEntries()
{
    testing::Sandbox box;
    LabelMakerState state;
    {
        Opened o(state, "Option3");
        Combine &w = o.window;
        auto *List2 = testing::control<QListWidget>(&w, "List2");
        QVERIFY(List2);
        // The name is typed with an apostrophe and expected with a backquote, both in the list and
        // in the rows. The phone starts with a 0 and has a dash, so a number made of it on the way
        // would no longer equal "022-2345".
        addAddress(w, QStringLiteral("Ann O'Neil"), QStringLiteral("12 Mill Lane"), QStringLiteral("022-2345"));
        QVERIFY(box.prompts.asked.isEmpty());
        QVERIFY(testing::control<QPushButton>(&w, "SSCommand4")->isHidden());
        QVERIFY(!testing::control<QLineEdit>(&w, "DbcfName")->isEnabled());
        QVERIFY(testing::control<ui::ToolBars>(&w, "SSActiveToolBars1")->isEnabled());
        addAddress(w, QStringLiteral("Bob"), QStringLiteral("3 High Street"), QString());
        QCOMPARE(items(List2), (QStringList{"Ann O`Neil", "Bob"}));
        // The entry saved is shown after a save, not the list's first.
        QCOMPARE(testing::control<QLabel>(&w, "LblName")->text(), QStringLiteral("Bob"));
        QCOMPARE(testing::control<QLabel>(&w, "LblAdd1")->text(), QStringLiteral("3 High Street"));
        QCOMPARE(List2->currentItem()->text(), QStringLiteral("Bob"));
    }
    // Twenty rows each, the phone as typed, an empty phone empty.
    QCOMPARE(count(QStringLiteral("Name = ? AND Telephone = ? AND Address1 = ?"),
                   {QStringLiteral("Ann O`Neil"), QStringLiteral("022-2345"), QStringLiteral("12 Mill Lane")}),
             20);
    // In SQL a null is not equal to '', so this count also proves that the phone left blank was
    // stored as an empty text and not as null.
    QCOMPARE(count(QStringLiteral("Name = 'Bob' AND Telephone = '' AND Address2 = 'Brookfield'")), 20);

    // Reopened: edit Bob's phone and address, then switch to the notebook kind and back.
    {
        Opened o(state, "Option3");
        Combine &w = o.window;
        auto *List2 = testing::control<QListWidget>(&w, "List2");
        auto *Telephone = testing::control<QLineEdit>(&w, "Telephone");
        auto *DbcfName = testing::control<QLineEdit>(&w, "DbcfName");
        QVERIFY(List2 && Telephone && DbcfName);
        QCOMPARE(items(List2), (QStringList{"Ann O`Neil", "Bob"}));
        clickItem(List2, QStringLiteral("Bob"));
        QCOMPARE(Telephone->text(), QString());
        clickTool(w, QStringLiteral("Edit"));
        QVERIFY(DbcfName->isEnabled());
        QVERIFY(!testing::control<ui::ToolBars>(&w, "SSActiveToolBars1")->isEnabled());
        // The phone has a space inside and the name is changed in the same edit. The rows must be
        // found by the old name and then carry the new one: "Robert" with "5 12" is expected 20
        // times and "Bob" not at all.
        type(Telephone, QStringLiteral("5 12"));
        type(DbcfName, QStringLiteral("Robert"));
        QTest::mouseClick(testing::control<QPushButton>(&w, "SSCommand4"), Qt::LeftButton);
        QCOMPARE(items(List2), (QStringList{"Ann O`Neil", "Robert"}));
        // Cancel writes nothing.
        clickItem(List2, QStringLiteral("Robert"));
        clickTool(w, QStringLiteral("Edit"));
        type(testing::control<QLineEdit>(&w, "Address1"), QStringLiteral("Elsewhere"));
        QTest::mouseClick(testing::control<QPushButton>(&w, "SSCommand3"), Qt::LeftButton);
        // After Cancel the window goes back to showing the entry, and its address must be the
        // stored "3 High Street", not the "Elsewhere" that was typed.
        QVERIFY(testing::control<QFrame>(&w, "FrmAddView")->isVisible());
        QCOMPARE(testing::control<QLabel>(&w, "LblAdd1")->text(), QStringLiteral("3 High Street"));
    }
    QCOMPARE(count(QStringLiteral("Name = 'Robert' AND Telephone = '5 12' AND Address1 = '3 High Street'")), 20);
    QCOMPARE(count(QStringLiteral("Name = 'Bob'")), 0);
    // The whole table: 20 rows for Ann and 20 for Robert. A rename that stored new rows and left
    // the old ones would give 60.
    QCOMPARE(count(QStringLiteral("1")), 40);
}

// Four stages run in one window, and the prompts recorded by the sandbox add up across them. That
// is why one message is expected after the missing address, two after the emptied name and three
// after the write that fails.
void tst_Combine::addressSaveRefused()
{
    testing::Sandbox box;
    LabelMakerState state;
    Opened o(state, "Option3");
    Combine &w = o.window;
    auto *DbcfName = testing::control<QLineEdit>(&w, "DbcfName");
    auto *SSCommand4 = testing::control<QPushButton>(&w, "SSCommand4");
    auto *SSSplash1 = testing::control<QWidget>(&w, "SSSplash1");
    auto *List2 = testing::control<QListWidget>(&w, "List2");
    QVERIFY(DbcfName && SSCommand4 && SSSplash1 && List2);
    clickTool(w, QStringLiteral("Add"));
    // Only the name is typed, so the missing first address line is what makes Save refuse. The
    // address is supplied further down without touching the name, which shows that the kept
    // "Carla" is what gets saved.
    type(DbcfName, QStringLiteral("Carla"));
    QTest::mouseClick(SSCommand4, Qt::LeftButton);
    QCOMPARE(box.prompts.messages(), QStringList{"Field cannot be null"});
    QCOMPARE(count(QStringLiteral("1")), 0);
    // Still adding, with the typed name; the background does not bring the toolbar back.
    QVERIFY(SSCommand4->isVisible());
    QCOMPARE(DbcfName->text(), QStringLiteral("Carla"));
    QTest::mouseClick(SSSplash1, Qt::LeftButton, {}, QPoint(5, SSSplash1->height() - 5));
    QVERIFY(!testing::control<ui::ToolBars>(&w, "SSActiveToolBars1")->isEnabled());
    type(testing::control<QLineEdit>(&w, "Address1"), QStringLiteral("1 Lane"));
    QTest::mouseClick(SSCommand4, Qt::LeftButton);
    QCOMPARE(count(QStringLiteral("Name = 'Carla'")), 20);

    // An edit that empties the name is refused too: the rows keep it.
    clickItem(List2, QStringLiteral("Carla"));
    clickTool(w, QStringLiteral("Edit"));
    type(DbcfName, QString());
    QTest::mouseClick(SSCommand4, Qt::LeftButton);
    QCOMPARE(box.prompts.messages().size(), 2);
    QCOMPARE(count(QStringLiteral("Name = 'Carla'")), 20);
    QVERIFY(SSCommand4->isVisible());

    // A write the database refuses says so and keeps the entry open.
    QTest::mouseClick(testing::control<QPushButton>(&w, "SSCommand3"), Qt::LeftButton);
    // The trigger makes each insert into the table fail, as a database fault would, while reading
    // goes on working. It is created after Carla is stored, so the list still has her to show, and
    // it lives in this test's own sandbox.
    run(QStringLiteral("CREATE TRIGGER no_labels BEFORE INSERT ON kid_labels BEGIN SELECT RAISE(ABORT, 'full'); END"));
    addAddress(w, QStringLiteral("Dora"), QStringLiteral("2 Lane"), QStringLiteral("1"));
    QCOMPARE(box.prompts.asked.size(), 3);
    QVERIFY(box.prompts.asked.last().icon == platform::Prompts::Icon::Exclamation);
    QVERIFY(SSCommand4->isVisible());
    QCOMPARE(DbcfName->text(), QStringLiteral("Dora"));
    QCOMPARE(items(List2), QStringList{"Carla"});
    QCOMPARE(count(QStringLiteral("Name = 'Dora'")), 0);
}

// Eve has two rows instead of the usual 20. The count of 2 after the edit therefore shows that the
// stored rows were changed; a fresh set of copies would be counted as 20.
void tst_Combine::addressEditKeepsItsColour()
{
    testing::Sandbox box;
    run(QStringLiteral("INSERT INTO kid_labels (Name, Address1, Telephone, color1) VALUES ('Eve', '1 Lane', '7', 255)"));
    run(QStringLiteral("INSERT INTO kid_labels (Name, Address1, Telephone, color1) VALUES ('Eve', '1 Lane', '7', 255)"));
    LabelMakerState state;
    {
        Opened o(state, "Option3");
        Combine &w = o.window;
        clickItem(testing::control<QListWidget>(&w, "List2"), QStringLiteral("Eve"));
        clickTool(w, QStringLiteral("Edit"));
        type(testing::control<QLineEdit>(&w, "Address2"), QStringLiteral("Annex"));
        QTest::mouseClick(testing::control<QPushButton>(&w, "SSCommand4"), Qt::LeftButton);
    }
    QCOMPARE(count(QStringLiteral("Name = 'Eve' AND color1 = 255 AND Address2 = 'Annex'")), 2);
    // A colour picked through the colour control reaches the rows with the next save.
    {
        Opened o(state, "Option3");
        Combine &w = o.window;
        clickItem(testing::control<QListWidget>(&w, "List2"), QStringLiteral("Eve"));
        clickTool(w, QStringLiteral("Edit"));
        PickColours pick({0xFF0000u});
        QTest::mouseClick(testing::control<QPushButton>(&w, "SSCommand2"), Qt::LeftButton);
        // The colour numbers keep red in the lowest byte and blue in the highest, so 0xFF0000 is
        // blue here, not red. The box must show it at once, before Save writes it to the rows.
        QCOMPARE(testing::control<QLineEdit>(&w, "Address1")->palette().color(QPalette::Active, QPalette::Text),
                 QColor(Qt::blue));
        QTest::mouseClick(testing::control<QPushButton>(&w, "SSCommand4"), Qt::LeftButton);
    }
    QCOMPARE(count(QStringLiteral("Name = 'Eve' AND color1 = ?"), {0xFF0000}), 2);
}

// An address line or phone that its box takes is stored as typed and printed whole on
// every address label, its font shrunk and its line wrapped to fit; a longer one is
// refused with its limit, kept in its box, and saved once shortened.
void tst_Combine::addressLinesPrintWhole_data()
{
    QTest::addColumn<QString>("address1");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("refused");  // what Save says first; empty: saved at once
    QTest::newRow("a line that fits the box") << "Flat 2, 14 Ormond Quay Upper" << "+44 113 496 0000" << "";
    // Both values sit exactly on their limits: 50 characters of the wide letter W, and a phone
    // that is 20 characters long with its spaces and signs. Neither may be refused.
    QTest::newRow("the widest line the box takes") << QString(50, QLatin1Char('W')) << "+353 (0)1 234 567 89" << "";
    // One character over the limit, so this row and the one before it fix the boundary between 50
    // and 51.
    QTest::newRow("an address line too long")
        << QString(51, QLatin1Char('W')) << "+44 113 496 0000"
        << "The first address line has 51 characters; a label prints at most 50. Shorten it and save again.";
    // This phone has 23 characters. The test cuts it to 20, giving "+44 113 496 0000 ext", and
    // that shortened text is what must be stored and printed.
    QTest::newRow("a phone too long")
        << "Flat 2, 14 Ormond Quay Upper" << "+44 113 496 0000 ext 12"
        << "The phone number has 23 characters; a label prints at most 20. Shorten it and save again.";
}

void tst_Combine::addressLinesPrintWhole()
{
    QFETCH(QString, address1);
    QFETCH(QString, phone);
    QFETCH(QString, refused);
    testing::Sandbox box;
    LabelMakerState state;
    {
        Opened o(state, "Option3");
        Combine &w = o.window;
        auto *Address1 = testing::control<QLineEdit>(&w, "Address1");
        auto *Telephone = testing::control<QLineEdit>(&w, "Telephone");
        auto *SSCommand4 = testing::control<QPushButton>(&w, "SSCommand4");
        QVERIFY(Address1 && Telephone && SSCommand4);
        // The limits are told in the tool tips and enforced by Save, not by the boxes: a text of
        // 51 characters can be typed, and below it must still be in its box after the refusal.
        QCOMPARE(Address1->toolTip(), QStringLiteral("At most 50 characters"));
        QCOMPARE(Telephone->toolTip(), QStringLiteral("At most 20 characters"));
        addAddress(w, QStringLiteral("Orla"), address1, phone);
        if (!refused.isEmpty()) {
            QCOMPARE(box.prompts.messages(), QStringList{refused});
            QCOMPARE(count(QStringLiteral("1")), 0);
            // Nothing typed is lost: the entry is still open with all of it.
            QVERIFY(SSCommand4->isVisible());
            QCOMPARE(Address1->text(), address1);
            QCOMPARE(Telephone->text(), phone);
            // Both locals are cut, though just one of them is too long in a given row; truncate
            // leaves a shorter text alone. The checks from here on, in the window, the rows and
            // the print, use the shortened texts.
            address1.truncate(50);
            phone.truncate(20);
            type(Address1, address1);
            type(Telephone, phone);
            QTest::mouseClick(SSCommand4, Qt::LeftButton);
        }
        QCOMPARE(box.prompts.asked.size(), refused.isEmpty() ? 0 : 1);
        QCOMPARE(testing::control<QLabel>(&w, "LblAdd1")->text(), address1);
        QCOMPARE(testing::control<QLabel>(&w, "LblPhone")->text(), phone);
    }
    QCOMPARE(count(QStringLiteral("Name = 'Orla' AND Address1 = ? AND Telephone = ?"), {address1, phone}),
             launcher::kCopiesPerEntry);

    // A second window reads the entry back from the database, so the labels examined are built
    // from what was stored and not from what was typed in the first window.
    Opened again(state, "Option3");
    Combine &w = again.window;
    clickTab(w, 2);
    // Looks at the boxes of one name on the first page: there must be one per copy, their lines
    // joined must give the text, and the lines together must be no taller than the box. Without a
    // page, value(0) gives an empty one and the count fails instead of an index going astray.
    const auto whole = [&w](const char *boxName, const QString &text) {
        const report::ReportViewer *arV = testing::control<report::ReportViewer>(&w, "arV");
        const QList<const report::PageItem *> printed = arV->document().pages.value(0).findAll(QLatin1String(boxName));
        QCOMPARE(printed.size(), launcher::kCopiesPerEntry);
        const report::PageItem *label = printed.first();
        QString shown = label->lines.join(QString());
        // remove changes the string it works on, so a copy is compared. Spaces are left out on
        // both sides because a line wrapped at a space need not keep it.
        QString typed = text;
        QCOMPARE(shown.remove(QLatin1Char(' ')), typed.remove(QLatin1Char(' ')));
        QVERIFY2(int(label->lines.size()) * label->lineHeight <= label->rect.height(),
                 qPrintable(label->lines.join(QLatin1Char('|'))));
    };
    // The preview starts in the layout with the telephone, so no button is clicked first. The loop
    // ends on optNameAddTel, which prints both, and the last check of the phone therefore covers
    // that layout too.
    whole("Telephone", phone);
    for (const char *layout : {"optNameAdd", "optNameAddTel"}) {
        QTest::mouseClick(testing::control<QPushButton>(&w, layout), Qt::LeftButton);
        whole("Address1", address1);
    }
    whole("Telephone", phone);
}

// One pupil is stored with colours and a logo, then renamed in a window that knows nothing of the
// first. The counts at the end show whether the values not touched by the edit survived it.
void tst_Combine::notebookEntries()
{
    testing::Sandbox box;
    const QString logo = logoFile(box);
    LabelMakerState state;
    {
        Opened o(state, "Option4");
        Combine &w = o.window;
        auto *SSCommand13 = testing::control<QPushButton>(&w, "SSCommand13");
        auto *cmdsave = testing::control<QPushButton>(&w, "cmdsave");
        QVERIFY(SSCommand13 && cmdsave);
        clickTool(w, QStringLiteral("Add"));
        type(testing::control<QComboBox>(&w, "DBCombo1"), QStringLiteral("Meera"));
        type(testing::control<QComboBox>(&w, "DbcfClass"), QStringLiteral("5B"));
        type(testing::control<QComboBox>(&w, "DbcfSection"), QStringLiteral("B"));
        type(testing::control<QComboBox>(&w, "DbcfSubject"), QStringLiteral("History"));
        type(testing::control<QLineEdit>(&w, "DbcfSchool"), QStringLiteral("St. Ann's"));
        {
            // The pickers take the colours in the order of the clicks: the first, 0x0000FF, is
            // expected as 255 in color1 and the second, 0x00FF00, as 65280 in color2. The braces
            // end the replacement runner once both are picked.
            PickColours pick({0x0000FFu, 0x00FF00u});
            QTest::mouseClick(testing::control<QPushButton>(&w, "Command11"), Qt::LeftButton);
            QTest::mouseClick(testing::control<QPushButton>(&w, "SSCommand1"), Qt::LeftButton);
        }
        QTest::mouseClick(testing::control<QPushButton>(&w, "Command4"), Qt::LeftButton);
        QVERIFY(SSCommand13->isVisible());
        // The path is queued before the click because the window asks for the file while the click
        // is being handled; there is no moment afterwards at which the test could answer.
        box.prompts.texts.enqueue(logo);
        QTest::mouseClick(SSCommand13, Qt::LeftButton);
        QCOMPARE(testing::control<QLabel>(&w, "Label50")->text(), logo);
        QTest::mouseClick(cmdsave, Qt::LeftButton);
        QVERIFY(box.prompts.messages().isEmpty());
        QCOMPARE(items(testing::control<QListWidget>(&w, "List1")), QStringList{"Meera"});
        QVERIFY(cmdsave->isHidden());
    }
    // The school is typed as St. Ann's and looked for with a backquote, like the names of address
    // entries. The one condition covers the colours and the logo, so a row lacking any of them
    // drops out of the 20.
    QCOMPARE(count(QStringLiteral("SchoolName = 'Meera' AND Class = '5B' AND Section = 'B' AND School = 'St. Ann`s' "
                                  "AND color1 = 255 AND color2 = 65280 AND logo = ?"),
                   {logo}),
             20);

    // A new opening, a new run of the program: the edit keeps the colours and logo.
    LabelMakerState fresh;
    {
        // The window gets a new state, so the colours and the logo cannot be remembered from the
        // add. They must be read from the pupil's rows for the save to write them again.
        Opened o(fresh, "Option4");
        Combine &w = o.window;
        auto *List1 = testing::control<QListWidget>(&w, "List1");
        QVERIFY(List1);
        clickItem(List1, QStringLiteral("Meera"));
        QCOMPARE(testing::control<QComboBox>(&w, "DbcfClass")->currentText(), QStringLiteral("5B"));
        QCOMPARE(testing::control<QLabel>(&w, "LblSub")->text(), QStringLiteral("History"));
        // The preview follows the pupil: twenty labels with the logo.
        const report::ReportViewer *arV = testing::control<report::ReportViewer>(&w, "arV");
        // Only Meera is stored, so 20 boxes mean one label for each of her rows.
        QCOMPARE(arV->document().pages.value(0).findAll(QStringLiteral("Field1")).size(), 20);
        clickTool(w, QStringLiteral("Edit"));
        type(testing::control<QComboBox>(&w, "DbcfSubject"), QStringLiteral("Music"));
        type(testing::control<QComboBox>(&w, "DBCombo1"), QStringLiteral("Meera K"));
        QTest::mouseClick(testing::control<QPushButton>(&w, "cmdsave"), Qt::LeftButton);
        QCOMPARE(items(List1), QStringList{"Meera K"});
    }
    QCOMPARE(count(QStringLiteral("SchoolName = 'Meera K' AND Subject = 'Music' AND color1 = 255 AND color2 = 65280 "
                                  "AND logo = ?"),
                   {logo}),
             20);
    // Renaming Meera to Meera K must leave the table at 20 rows. Rows stored as a new pupil beside
    // the old ones would make it 40.
    QCOMPARE(count(QStringLiteral("1")), 20);
}

// Section, subject and school are filled in and the name is not, so the refusal can only be about
// the pupil. The same open entry then serves to test Esc after a refused save.
void tst_Combine::notebookNeedsItsPupil()
{
    testing::Sandbox box;
    LabelMakerState state;
    Opened o(state, "Option4");
    Combine &w = o.window;
    auto *DbcfSchool = testing::control<QLineEdit>(&w, "DbcfSchool");
    auto *cmdsave = testing::control<QPushButton>(&w, "cmdsave");
    QVERIFY(DbcfSchool && cmdsave);
    clickTool(w, QStringLiteral("Add"));
    type(testing::control<QComboBox>(&w, "DbcfSection"), QStringLiteral("A"));
    type(testing::control<QComboBox>(&w, "DbcfSubject"), QStringLiteral("Art"));
    type(DbcfSchool, QStringLiteral("Hill"));
    QTest::mouseClick(cmdsave, Qt::LeftButton);
    QCOMPARE(box.prompts.messages(), QStringList{"Field cannot be null"});
    QCOMPARE(count(QStringLiteral("1")), 0);
    QVERIFY(items(testing::control<QListWidget>(&w, "List1")).isEmpty());
    QVERIFY(cmdsave->isVisible());
    // Esc asks about the entry still open; Discard closes the window and keeps nothing.
    box.prompts.answers.enqueue(Prompts::Answer::No);
    QTest::keyClick(DbcfSchool, Qt::Key_Escape);
    QCOMPARE(box.prompts.asked.size(), 2);
    QCOMPARE(box.prompts.asked.last().buttons, Prompts::Buttons::SaveDiscardCancel);
    QVERIFY(!w.isVisible());
    QCOMPARE(count(QStringLiteral("1")), 0);
}

// A grade is kept as typed, shown and printed so; one that an earlier save kept as a
// number is read as that number and an edit of another box leaves it.
void tst_Combine::gradesKeptAsTyped_data()
{
    QTest::addColumn<QString>("pupil");  // Kenji: stored before, edited
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("grade with a letter") << "Pia" << "5B" << "5B";
    QTest::newRow("no number") << "Pia" << "LKG" << "LKG";
    QTest::newRow("a number") << "Pia" << "12" << "12";
    // A grade may be left out: the save must go through without a word, and the empty text must
    // come back as empty in the view and in print.
    QTest::newRow("none") << "Pia" << "" << "";
    // The empty "typed" cell is not used for Kenji, because the test edits his school and leaves
    // the grade box alone. His grade comes from the 3 that twoOfEachKind stored.
    QTest::newRow("stored as a number") << "Kenji" << "" << "3";
}

// The pupil's name decides the path: Kenji is edited, another name is added. Both paths end in the
// same save, and a second window is then asked for the grade in four places: its box, its label,
// the printed page and the rows.
void tst_Combine::gradesKeptAsTyped()
{
    QFETCH(QString, pupil);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    const bool stored = pupil == QLatin1String("Kenji");
    testing::Sandbox box;
    twoOfEachKind();
    LabelMakerState state;
    {
        Opened o(state, "Option4");
        Combine &w = o.window;
        if (stored) {
            clickItem(testing::control<QListWidget>(&w, "List1"), pupil);
            clickTool(w, QStringLiteral("Edit"));
        } else {
            clickTool(w, QStringLiteral("Add"));
            typeEntry(w, QStringLiteral("notebook"), pupil);
            type(testing::control<QComboBox>(&w, "DbcfClass"), typed);
        }
        // For Kenji this is the edit, in a box other than the grade. For a new pupil it repeats
        // what typeEntry typed, so the one condition on School at the end holds on both paths.
        type(testing::control<QLineEdit>(&w, "DbcfSchool"), QStringLiteral("Zed School"));
        QTest::mouseClick(testing::control<QPushButton>(&w, "cmdsave"), Qt::LeftButton);
        QVERIFY(box.prompts.asked.isEmpty());
    }
    Opened again(state, "Option4");
    Combine &w = again.window;
    clickItem(testing::control<QListWidget>(&w, "List1"), pupil);
    QCOMPARE(testing::control<QComboBox>(&w, "DbcfClass")->currentText(), shown);
    QCOMPARE(testing::control<QLabel>(&w, "LblGrade")->text(), shown);
    const report::ReportViewer *arV = testing::control<report::ReportViewer>(&w, "arV");
    const QList<const report::PageItem *> printed = arV->document().pages.value(0).findAll(QStringLiteral("Field2"));
    QCOMPARE(printed.size(), launcher::kCopiesPerEntry);
    QCOMPARE(printed.first()->text, shown);
    // The grade is bound as text, so a letter grade such as 5B is compared as it was typed and
    // nothing is turned into a number. All copies must agree, not just the one whose label was
    // looked at.
    QCOMPARE(count(QStringLiteral("SchoolName = ? AND School = 'Zed School' AND Class = ?"), {pupil, shown}),
             launcher::kCopiesPerEntry);
}

// A pupil is saved with the colours its boxes show, and keeps its own colours and grade
// through later edits: the address entries' colour never comes over them, and the view
// shows what was saved.
void tst_Combine::pupilKeepsItsColoursAndGrade()
{
    testing::Sandbox box;
    // The pupils' purple and the address entry's blue differ, so the counts at the end show
    // whether one kind's colour was written over the other's. Purple has the same value in its red
    // and blue bytes and would hide a swap of the two; blue would not.
    const quint32 purple = 0x800080u;
    const quint32 blue = 0xFF0000u;
    run(QStringLiteral("INSERT INTO kid_labels (Name, Address1, Class, color1) VALUES ('Ann Lee', '1 Ash Row', 0, ?)"),
        {blue});
    LabelMakerState state;
    {
        Opened o(state, "Option4");
        Combine &w = o.window;
        auto *DbcfClass = testing::control<QComboBox>(&w, "DbcfClass");
        auto *cmdsave = testing::control<QPushButton>(&w, "cmdsave");
        auto *DBCombo1 = testing::control<QComboBox>(&w, "DBCombo1");
        auto *DbcfSchool = testing::control<QLineEdit>(&w, "DbcfSchool");
        QVERIFY(DbcfClass && cmdsave && DBCombo1 && DbcfSchool);
        clickTool(w, QStringLiteral("Add"));
        typeEntry(w, QStringLiteral("notebook"), QStringLiteral("Asha"));
        type(DbcfClass, QStringLiteral("5B"));
        {
            PickColours pick({purple});
            QTest::mouseClick(testing::control<QPushButton>(&w, "Command11"), Qt::LeftButton);
        }
        QTest::mouseClick(cmdsave, Qt::LeftButton);
        // The second pupil, nothing picked: stored with the colour its name box shows.
        clickTool(w, QStringLiteral("Add"));
        // Read after Add and before anything is picked. The box still shows the purple chosen for
        // Asha, and Bela must be stored with that colour, so that what the user sees is what is
        // saved.
        const QColor shownColour = DBCombo1->palette().color(QPalette::Active, QPalette::Text);
        QCOMPARE(shownColour, ui::colorFromOle(purple));
        typeEntry(w, QStringLiteral("notebook"), QStringLiteral("Bela"));
        QTest::mouseClick(cmdsave, Qt::LeftButton);

        // Edit, Save, Edit again: the boxes open on what Asha stores.
        clickItem(testing::control<QListWidget>(&w, "List1"), QStringLiteral("Asha"));
        // The first Edit is saved with nothing changed, and the second follows without another
        // click in the list. It thus depends on the save leaving Asha as the entry shown, and on
        // that save losing none of her values.
        clickTool(w, QStringLiteral("Edit"));
        QTest::mouseClick(cmdsave, Qt::LeftButton);
        clickTool(w, QStringLiteral("Edit"));
        QCOMPARE(DbcfClass->currentText(), QStringLiteral("5B"));
        QCOMPARE(DbcfSchool->text(), QStringLiteral("Zed School"));
        QCOMPARE(DBCombo1->palette().color(QPalette::Active, QPalette::Text), ui::colorFromOle(purple));
        type(DbcfSchool, QStringLiteral("Hill School"));
        QTest::mouseClick(cmdsave, Qt::LeftButton);
        QVERIFY(box.prompts.asked.isEmpty());
        // The view shows the entry as saved.
        QCOMPARE(testing::control<QLabel>(&w, "LblName1")->text(), QStringLiteral("Asha"));
        QCOMPARE(testing::control<QLabel>(&w, "LblGrade")->text(), QStringLiteral("5B"));
        QCOMPARE(testing::control<QLabel>(&w, "LblSchool")->text(), QStringLiteral("Hill School"));
    }
    // The rows are counted while another window is open on the same state, so opening the label
    // maker again must not disturb the stored colours either.
    Opened again(state, "Option4");
    QCOMPARE(count(QStringLiteral("SchoolName = 'Asha' AND Class = '5B' AND School = 'Hill School' AND color1 = ?"),
                   {purple}),
             launcher::kCopiesPerEntry);
    QCOMPARE(count(QStringLiteral("SchoolName = 'Bela' AND color1 = ?"), {purple}), launcher::kCopiesPerEntry);
    QCOMPARE(count(QStringLiteral("Name = 'Ann Lee' AND color1 = ?"), {blue}), 1);
}

// The trigger lets the question be asked and answered with Yes and then makes the delete itself
// fail. Two prompts are expected, the question and a warning, and the name must stay both in the
// list and in the table.
void tst_Combine::deleteRefusedByTheDatabase()
{
    testing::Sandbox box;
    run(QStringLiteral("INSERT INTO kid_labels (Name, Address1) VALUES ('Fay', '1 Lane')"));
    run(QStringLiteral("CREATE TRIGGER keep_labels BEFORE DELETE ON kid_labels BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    LabelMakerState state;
    Opened o(state, "Option3");
    Combine &w = o.window;
    auto *List2 = testing::control<QListWidget>(&w, "List2");
    QVERIFY(List2);
    clickItem(List2, QStringLiteral("Fay"));
    box.prompts.answers.enqueue(platform::Prompts::Answer::Yes);
    clickTool(w, QStringLiteral("Delete"));
    QCOMPARE(box.prompts.asked.size(), 2);
    QCOMPARE(box.prompts.asked[0].text, QStringLiteral("Delete the record"));
    QVERIFY(box.prompts.asked[1].icon == platform::Prompts::Icon::Exclamation);
    QCOMPARE(items(List2), QStringList{"Fay"});
    QCOMPARE(count(QStringLiteral("Name = 'Fay'")), 1);
}

// Two pupils are stored with three rows each, so that a delete must take the whole group of one
// name and leave the whole group of the other.
void tst_Combine::deleteAsked()
{
    testing::Sandbox box;
    for (int i = 0; i < 3; ++i)
        run(QStringLiteral("INSERT INTO kid_labels (SchoolName, Section) VALUES ('Gita', 'A'), ('Hari', 'B')"));
    LabelMakerState state;
    Opened o(state, "Option4");
    Combine &w = o.window;
    auto *List1 = testing::control<QListWidget>(&w, "List1");
    QVERIFY(List1);
    clickItem(List1, QStringLiteral("Gita"));
    // No is the answer given by default: nothing goes.
    clickTool(w, QStringLiteral("Delete"));
    QCOMPARE(count(QStringLiteral("SchoolName = 'Gita'")), 3);
    box.prompts.answers.enqueue(platform::Prompts::Answer::Yes);
    clickTool(w, QStringLiteral("Delete"));
    QCOMPARE(count(QStringLiteral("SchoolName = 'Gita'")), 0);
    QCOMPARE(count(QStringLiteral("SchoolName = 'Hari'")), 3);
    QCOMPARE(items(List1), QStringList{"Hari"});
    // Nothing chosen: nothing asked.
    const int asked = int(box.prompts.asked.size());
    clickTool(w, QStringLiteral("Delete"));
    QCOMPARE(int(box.prompts.asked.size()), asked);
}

// Adding, editing and deleting leave the engine its locks on the file and its index:
// another label maker that closes the file then never takes itself for its last user
// and deletes the log under this one.
void tst_Combine::writesLeaveTheEngineItsLocks()
{
    testing::Sandbox box;
    twoOfEachKind();
    const QString file = db::userDatabasePath();
    // Checks both the database file and the "-shm" file beside it, SQLite's shared index of the
    // write-ahead log. On POSIX systems a process loses its locks on a file when it closes any
    // descriptor of it, so code that opens and closes the database file on its own would take
    // SQLite's locks away unnoticed.
    const auto locksHeld = [&file] {
        return testing::holdsLock(file) && testing::holdsLock(file + QStringLiteral("-shm"));
    };
    LabelMakerState state;
    Opened o(state, "Option3");
    Combine &w = o.window;
    auto *List2 = testing::control<QListWidget>(&w, "List2");
    QVERIFY(List2);
    // The locks are checked once before anything is written and again after the add, the edit and
    // the delete. A failure then names the step that lost them.
    QVERIFY(locksHeld());
    addAddress(w, QStringLiteral("Dan Dee"), QStringLiteral("1 Mill Lane"), QStringLiteral("555"));
    QVERIFY(locksHeld());
    clickItem(List2, QStringLiteral("Dan Dee"));
    clickTool(w, QStringLiteral("Edit"));
    type(testing::control<QLineEdit>(&w, "Telephone"), QStringLiteral("556"));
    QTest::mouseClick(testing::control<QPushButton>(&w, "SSCommand4"), Qt::LeftButton);
    QVERIFY(locksHeld());
    clickItem(List2, QStringLiteral("Ann Lee"));
    box.prompts.answers.enqueue(platform::Prompts::Answer::Yes);
    clickTool(w, QStringLiteral("Delete"));
    QVERIFY(locksHeld());
    QCOMPARE(count(QStringLiteral("Name = 'Dan Dee' AND Telephone = '556'")), launcher::kCopiesPerEntry);
    QCOMPARE(count(QStringLiteral("Name = 'Ann Lee'")), 0);
}

void tst_Combine::busyFileSaysWhyAndKeepsTheEntry_data()
{
    // One row inserts new rows and the other changes stored ones, in different tables, so both
    // ways of writing meet the busy file.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("tool");
    QTest::newRow("address, Add") << "address" << "Add";
    QTest::newRow("custom, Edit") << "custom" << "Edit";
}

// Another program writing to the file while Save is pressed: the window says the file
// is busy, in the suite's words, and stays in its entry with everything typed. Once the
// other program is done, the same Save stores the entry once, which the window opened
// again lists.
void tst_Combine::busyFileSaysWhyAndKeepsTheEntry()
{
    QFETCH(QString, kind);
    QFETCH(QString, tool);
    const KindCase c = kindCase(kind);
    const bool adding = tool == QLatin1String("Add");
    // The name the save is about: a new one when adding, the first stored entry when editing,
    // since typeEdit keeps the name. The row counts below use it for both.
    const QString name = adding ? QStringLiteral("Zoe Zed") : c.first;
    testing::Sandbox box;
    twoOfEachKind();
    LabelMakerState state;
    {
        Opened o(state, c.option);
        Combine &w = o.window;
        auto *RTF1 = testing::control<QTextEdit>(&w, "RTF1");
        auto *SSActiveToolBars1 = testing::control<ui::ToolBars>(&w, "SSActiveToolBars1");
        QVERIFY(RTF1 && SSActiveToolBars1);
        if (!adding)
            clickItem(nameList(w, kind), c.first);
        clickTool(w, tool);
        if (adding)
            typeEntry(w, kind, name);
        else
            typeEdit(w, kind);
        const QString typed = kind == QLatin1String("custom") ? RTF1->toPlainText() : shownName(w, kind);
        // The file is taken after the typing and just before Save, so the save is the first thing
        // to meet it. The path in the expected message is the same one that is held here.
        testing::HeldFile other(db::userDatabasePath());
        QVERIFY(other.isHeld());
        QTest::mouseClick(saveButton(w, kind), Qt::LeftButton);
        QCOMPARE(box.prompts.messages().size(), 1);
        const QString said = box.prompts.messages().last();
        QVERIFY2(said.contains(QLatin1String("could not be saved")), qPrintable(said));
        QVERIFY2(said.contains(QDir::toNativeSeparators(db::userDatabasePath()) + QStringLiteral(" is busy")),
                 qPrintable(said));
        QVERIFY(saveButton(w, kind)->isVisible());
        QVERIFY(!SSActiveToolBars1->isEnabled());
        QCOMPARE(kind == QLatin1String("custom") ? RTF1->toPlainText() : shownName(w, kind), typed);
        // Reading goes on while the file is held: the count must be 0 and not the -1 of a failed
        // query. For an edit just the changed rows are counted, because the entry's old rows are
        // there all along.
        QCOMPARE(rowsOf(kind, name, !adding), 0);
        QVERIFY(box.sound.played.isEmpty());

        other.letGo();
        QTest::mouseClick(saveButton(w, kind), Qt::LeftButton);
        // Still one message, the one from the refused save. The second Save must succeed in
        // silence and put the window back into view mode.
        QCOMPARE(box.prompts.messages().size(), 1);
        QVERIFY(!saveButton(w, kind)->isVisible());
        QVERIFY(SSActiveToolBars1->isEnabled());
        // Another name is shown as usual.
        clickItem(nameList(w, kind), c.second);
        QCOMPARE(shownName(w, kind), c.second);
    }
    // Closes the connections before the second window, so its list is read through a newly opened
    // database and not through the connection that did the writing.
    db::Database::closeAll();
    Opened again(state, c.option);
    const QStringList listed = adding ? QStringList{c.first, c.second, name} : QStringList{c.first, c.second};
    QCOMPARE(items(nameList(again.window, kind)), listed);
    // The two counts belong together. For the edited sticker, 24 changed rows out of 24 under the
    // name show that the retry reached each row and that the refused attempt left no second set
    // behind.
    QCOMPARE(rowsOf(kind, name, !adding), c.copies);
    QCOMPARE(rowsOf(kind, name), c.copies);
    QCOMPARE(rowsOf(kind, c.second), c.copies);
}

// An edit whose rows another program deleted meanwhile stores the typing nowhere: the
// save says so and the entry stays open with what was typed.
void tst_Combine::editOfLabelsDeletedElsewhere()
{
    testing::Sandbox box;
    twoOfEachKind();
    LabelMakerState state;
    Opened o(state, "Option3");
    Combine &w = o.window;
    auto *List2 = testing::control<QListWidget>(&w, "List2");
    auto *Telephone = testing::control<QLineEdit>(&w, "Telephone");
    auto *SSCommand4 = testing::control<QPushButton>(&w, "SSCommand4");
    QVERIFY(List2 && Telephone && SSCommand4);
    clickItem(List2, QStringLiteral("Ann Lee"));
    clickTool(w, QStringLiteral("Edit"));
    type(Telephone, QStringLiteral("999"));
    // The test's own connection plays the other program. The delete falls between the typing and
    // Save, so the window still shows an entry that no row stands for. An UPDATE that matches no
    // row is no error in SQL, so the window has to notice it by itself.
    run(QStringLiteral("DELETE FROM kid_labels WHERE Name = 'Ann Lee'"));
    QTest::mouseClick(SSCommand4, Qt::LeftButton);
    QCOMPARE(box.prompts.messages().size(), 1);
    QVERIFY2(box.prompts.messages()[0].contains(QLatin1String("another program has deleted them")),
             qPrintable(box.prompts.messages()[0]));
    QVERIFY(SSCommand4->isVisible());
    QCOMPARE(Telephone->text(), QStringLiteral("999"));
    // The list still has Ann Lee because the save did not go through and the names were not read
    // again. No row may hold 999: the typing is kept in the box and nowhere else.
    QCOMPARE(items(List2), (QStringList{"Ann Lee", "Seán O`Connor"}));
    QCOMPARE(count(QStringLiteral("Telephone = '999'")), 0);
}

// A user database that can be read but not written, the file itself or the program
// folder: the labels and stickers are shown and printed from the file; Add, Edit and
// Delete say why nothing can be written before anything is typed or asked, and the file
// stays as it was.
void tst_Combine::readOnlyProgramFolder_data()
{
    QTest::addColumn<QString>("readOnly");  // the file or its folder
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("tool");
    for (const char *readOnly : {"file", "folder"}) {
        // Begins a row with its first cell, the file or the folder, already filled in; the calls
        // below add the kind and the tool. Each of the three kinds is paired with a different
        // tool, which gives six rows in all.
        const auto row = [readOnly](const char *name) -> QTestData & {
            return QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(readOnly), QLatin1String(name))))
                   << QString::fromLatin1(readOnly);
        };
        row("address, Add") << "address" << "Add";
        row("notebook, Edit") << "notebook" << "Edit";
        row("custom, Delete") << "custom" << "Delete";
    }
}

void tst_Combine::readOnlyProgramFolder()
{
    QFETCH(QString, readOnly);
    QFETCH(QString, kind);
    QFETCH(QString, tool);
    const KindCase c = kindCase(kind);
    testing::Sandbox box;
    twoOfEachKind();
    LabelMakerState state;
    {
        // Made after the entries are stored, since those need a writable file, and before the
        // window, so it is still in force when the window closes. The rows are counted after the
        // block.
        const testing::ReadOnlyDatabase readOnlyDatabase(readOnly);
        QVERIFY(readOnlyDatabase.isReadOnly());
        Opened o(state, c.option);
        Combine &w = o.window;
        auto *CmdHelp = testing::control<QPushButton>(&w, "CmdHelp");
        QVERIFY(CmdHelp);
        QCOMPARE(items(nameList(w, kind)), (QStringList{c.first, c.second}));
        // An entry is chosen so that Edit and Delete have something to work on. With nothing
        // chosen Delete stays silent, as deleteAsked shows, and the message would not come.
        clickItem(nameList(w, kind), c.second);
        QCOMPARE(shownName(w, kind), c.second);
        clickTab(w, c.printTab);
        // Stickers are previewed in a viewer of their own, with the text in RichEdit1; the two
        // label kinds share arV and print the name in Field1.
        report::ReportViewer *viewer =
            testing::control<report::ReportViewer>(&w, kind == QLatin1String("custom") ? "ARV1" : "arV");
        QVERIFY(!viewer->document().pages.value(0).findAll(kind == QLatin1String("custom") ? QStringLiteral("RichEdit1")
                                                                                             : QStringLiteral("Field1"))
                     .isEmpty());
        clickTab(w, c.designTab);
        const int asked = int(box.prompts.asked.size());
        // Nothing should ask for this answer, as the message comes before any question. If Delete
        // did go on to ask, it would be told Yes, and both the number of prompts and the final row
        // counts would show it.
        box.prompts.answers.enqueue(Prompts::Answer::Yes);
        clickTool(w, tool);
        QCOMPARE(int(box.prompts.asked.size()), asked + 1);
        const QString said = box.prompts.asked.last().text;
        QVERIFY2(said.startsWith(QStringLiteral("The user database %1 cannot be written: ")
                                     .arg(QDir::toNativeSeparators(db::userDatabasePath()))),
                 qPrintable(said));
        QVERIFY2(said.contains(readOnly == QLatin1String("file") ? QLatin1String("the file is read-only")
                                                                 : QLatin1String("its folder is read-only")),
                 qPrintable(said));
        QVERIFY(said.endsWith(QLatin1String("none can be added, changed or deleted until this is put right.")));
        QVERIFY(!saveButton(w, kind)->isVisible());
        QVERIFY(testing::control<ui::ToolBars>(&w, "SSActiveToolBars1")->isEnabled());
        QCOMPARE(items(nameList(w, kind)), (QStringList{c.first, c.second}));
        // The help button's tip is read through the window's connection too.
        QEvent enter(QEvent::Enter);
        // The tip is filled in when the mouse enters the button, so the event is sent to it
        // directly. Until then the test cannot expect a text there.
        QApplication::sendEvent(CmdHelp, &enter);
        QVERIFY(CmdHelp->toolTip().startsWith(QLatin1String("Label Maker")));
    }
    QCOMPARE(rowsOf(kind, c.first), c.copies);
    QCOMPARE(rowsOf(kind, c.second), c.copies);
}

// Prints one entry in two layouts, saves it as PDF and as HTML and leaves through the viewer, all
// in one window. The entry is typed in the window first, so the preview has to follow a save made
// in the same opening.
void tst_Combine::previewAndSaveAs()
{
    testing::Sandbox box;
    LabelMakerState state;
    Opened o(state, "Option3");
    Combine &w = o.window;
    auto *optNameTel = testing::control<QPushButton>(&w, "optNameTel");
    auto *arV = testing::control<report::ReportViewer>(&w, "arV");
    QVERIFY(optNameTel && arV);
    addAddress(w, QStringLiteral("Ivy Rao"), QStringLiteral("9 Lake Road"), QStringLiteral("555-0101"));
    testing::control<QTabWidget>(&w, "SSActiveTabs1")->setCurrentIndex(2);  // the Print tab
    QVERIFY(!testing::control<QFrame>(&w, "SSFrame1")->isEnabled());
    QVERIFY(optNameTel->isChecked());
    QCOMPARE(testing::control<QProgressBar>(&w, "ProgressBar1")->value(), 100);
    QCOMPARE(state.FName, QStringLiteral("Times New Roman"));
    // The layout with the telephone is the one shown first, and it must have one phone box for
    // each of the 20 stored rows. Clicking optNameAdd then has to build the page anew with address
    // lines.
    QCOMPARE(arV->document().pages.value(0).findAll(QStringLiteral("Telephone")).size(), 20);
    QTest::mouseClick(testing::control<QPushButton>(&w, "optNameAdd"), Qt::LeftButton);
    QCOMPARE(arV->document().pages.value(0).findAll(QStringLiteral("Address1")).size(), 20);
    QVERIFY(optNameTel->isEnabled());

    // The window's own Save As tools write the labels shown.
    const QString pdf = box.file(QStringLiteral("out/labels.pdf"));
    box.prompts.texts.enqueue(pdf);
    QToolBar *bar = arV->toolBar();
    // The tools the window added are found by their object names on the viewer's bar. The viewer's
    // own cmdSavePdf must be hidden, so that the user has one PDF tool and not two.
    QAction *savePdf = bar->findChild<QAction *>(QStringLiteral("arVTool1"));
    QVERIFY(savePdf);
    QVERIFY(!bar->findChild<QAction *>(QStringLiteral("cmdSavePdf"))->isVisible());
    QTest::mouseClick(bar->widgetForAction(savePdf), Qt::LeftButton);
    QVERIFY(QFileInfo::exists(pdf));
#ifdef OLVANE_HAVE_POPPLER
    // The text of the PDF can be read back only where Poppler is available. Elsewhere the test
    // knows just that the file exists.
    std::unique_ptr<Poppler::Document> read = Poppler::Document::load(pdf);
    QVERIFY(read);
    QVERIFY(read->page(0)->text(QRectF()).contains(QLatin1String("9 Lake Road")));
#endif
    const QString html = box.file(QStringLiteral("out/labels.html"));
    box.prompts.texts.enqueue(html);
    QTest::mouseClick(bar->widgetForAction(bar->findChild<QAction *>(QStringLiteral("arVTool3"))), Qt::LeftButton);
    QFile written(html);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.readAll().contains("Ivy Rao"));
    // Exit closes the window.
    QTest::mouseClick(bar->widgetForAction(bar->findChild<QAction *>(QStringLiteral("arVTool4"))), Qt::LeftButton);
    QVERIFY(!w.isVisible());
}

// The first window is closed from an untouched Add. The second tests the keyboard shortcuts, first
// while an entry is open, when they must do nothing, and then in view mode.
void tst_Combine::waysOut()
{
    testing::Sandbox box;
    LabelMakerState state;
    {
        // An add with nothing typed in it: Exit closes the window at once.
        Opened o(state, "Option3");
        Combine &w = o.window;
        clickTool(w, QStringLiteral("Add"));
        QTest::mouseClick(testing::control<QPushButton>(&w, "SSCommand5"), Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QVERIFY(box.prompts.asked.isEmpty());
    }
    QCOMPARE(count(QStringLiteral("1")), 0);
    // The shortcuts of the toolbar, which wait while an add or edit is open.
    run(QStringLiteral("INSERT INTO kid_labels (Name, Address1) VALUES ('Kim', '1 Lane')"));
    Opened o(state, "Option3");
    Combine &w = o.window;
    auto *List2 = testing::control<QListWidget>(&w, "List2");
    auto *DbcfName = testing::control<QLineEdit>(&w, "DbcfName");
    QVERIFY(List2 && DbcfName);
    w.activateWindow();
    // Qt gives a shortcut to the active window only. Without waiting for activation the key
    // presses below could come too early and be lost.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(List2, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(state.EntryMode, QStringLiteral("New"));
    QVERIFY(testing::control<QPushButton>(&w, "SSCommand4")->isVisible());
    // Ctrl+E during an Add must not turn it into an Edit. The Delete key that follows is an
    // ordinary editing key in the name box at this point, so no question about deleting may come
    // up.
    QTest::keyClick(DbcfName, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(state.EntryMode, QStringLiteral("New"));
    QTest::keyClick(DbcfName, Qt::Key_Delete);
    QVERIFY(box.prompts.asked.isEmpty());
    QTest::mouseClick(testing::control<QPushButton>(&w, "SSCommand3"), Qt::LeftButton);
    clickItem(List2, QStringLiteral("Kim"));
    QTest::keyClick(List2, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(state.EntryMode, QStringLiteral("Edit"));
    QVERIFY(DbcfName->isEnabled());
    QCOMPARE(count(QStringLiteral("Name = 'Kim'")), 1);
}

// Another name clicked, or the Print page, while an entry is open: typed work is asked
// about (saved into its own group, dropped, or kept open and saved later); an entry
// with nothing typed is simply left. The other entry is never written over.
void tst_Combine::switchDuringAnEntry_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<Prompts::Answer>("answer");
    for (const char *kind : {"address", "notebook", "custom"})
        for (const char *mode : {"Add", "Edit"})
            for (const char *way : {"another name", "Print tab"})
                addAnswers({QLatin1String(kind), QLatin1String(mode), QLatin1String(way)});
}

// An entry is opened, perhaps typed into, and left by one of two ways; the rows are then counted
// from a second window. The first entry is clicked even before an Add, so a window that confused
// the new entry with the one shown would damage rows that are counted at the end.
void tst_Combine::switchDuringAnEntry()
{
    QFETCH(QString, kind);
    QFETCH(QString, mode);
    QFETCH(QString, way);
    QFETCH(bool, typed);
    QFETCH(Prompts::Answer, answer);
    const KindCase c = kindCase(kind);
    const bool adding = mode == QLatin1String("Add");
    testing::Sandbox box;
    twoOfEachKind();
    LabelMakerState state;
    {
        Opened o(state, c.option);
        Combine &w = o.window;
        auto *cmdRef = testing::control<QPushButton>(&w, "cmdRef");
        auto *SSActiveTabs1 = testing::control<QTabWidget>(&w, "SSActiveTabs1");
        QVERIFY(cmdRef && SSActiveTabs1);
        clickItem(nameList(w, kind), c.first);
        clickTool(w, mode);
        QVERIFY(saveButton(w, kind)->isVisible());
        // The names are not read again under an open entry.
        QVERIFY(!cmdRef->isEnabled());
        if (typed && adding)
            typeEntry(w, kind, QStringLiteral("Zed Zero"));
        else if (typed)
            typeEdit(w, kind);
        // Queued in each case, and left unused when nothing was typed, since then no question may
        // come.
        box.prompts.answers.enqueue(answer);
        if (way == QLatin1String("Print tab"))
            clickTab(w, c.printTab);
        else
            clickItem(nameList(w, kind), c.second);

        QCOMPARE(box.prompts.asked.size(), typed ? 1 : 0);
        if (typed) {
            QCOMPARE(box.prompts.asked.first().buttons, Prompts::Buttons::SaveDiscardCancel);
            QCOMPARE(box.prompts.asked.first().title, QStringLiteral("Olvane Hobbies Label Maker"));
        }
        if (typed && answer == Prompts::Answer::Cancel) {
            // Still in the entry, on its page, with what was typed: Save stores it.
            QCOMPARE(SSActiveTabs1->currentIndex(), c.designTab);
            QVERIFY(saveButton(w, kind)->isVisible());
            QCOMPARE(shownName(w, kind), adding ? QStringLiteral("Zed Zero") : c.first);
            // Staying must leave the entry usable, so it is saved here without being asked about
            // again. This is why the answer Cancel counts as saved in the expectations at the end.
            QTest::mouseClick(saveButton(w, kind), Qt::LeftButton);
            QCOMPARE(box.prompts.asked.size(), 1);
        } else if (way == QLatin1String("Print tab")) {
            QCOMPARE(SSActiveTabs1->currentIndex(), c.printTab);
            // Back to the design page, because on the Print page the Save button is out of view
            // anyway and the check below would prove nothing about the mode.
            clickTab(w, c.designTab);
        } else {
            QCOMPARE(shownName(w, kind), c.second);
        }
        // Back in view mode: no Save stores the boxes over an entry.
        QVERIFY(!saveButton(w, kind)->isVisible());
        QVERIFY(testing::control<ui::ToolBars>(&w, "SSActiveToolBars1")->isEnabled());
        QVERIFY(cmdRef->isEnabled());
        QTest::mouseClick(testing::control<QPushButton>(&w, "SSCommand5"), Qt::LeftButton);
        QVERIFY(!w.isVisible());
    }
    // Yes saves at the question and Cancel saves by the later click, so No is the one answer that
    // drops typed work. With "custom, Add, Yes" the counts must be 24 for Zed Zero, 0 changed for
    // Apple, and 24 each for Apple and Berry.
    const bool saved = typed && answer != Prompts::Answer::No;
    Opened again(state, c.option);
    QCOMPARE(rowsOf(kind, QStringLiteral("Zed Zero")), saved && adding ? c.copies : 0);
    QCOMPARE(rowsOf(kind, c.first, true), saved && !adding ? c.copies : 0);
    QCOMPARE(rowsOf(kind, c.first), c.copies);
    QCOMPARE(rowsOf(kind, c.second), c.copies);
    QCOMPARE(items(nameList(again.window, kind)).contains(QStringLiteral("Zed Zero")), saved && adding);
}

// Exit, Esc, the close box and the viewer's Exit (on the Print page, which asks first)
// with a new entry typed: asked, then saved, dropped or kept open; with nothing typed
// the window closes at once.
void tst_Combine::leaveWithAPendingEntry_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<Prompts::Answer>("answer");
    // Three kinds by four ways, less the one pair skipped, make eleven combinations, each with the
    // four rows of addAnswers.
    for (const char *kind : {"address", "notebook", "custom"})
        for (const char *way : {"Exit", "Esc", "close box", "viewer's Exit"}) {
            // The sticker sheets' viewer has no Exit of its own.
            if (QLatin1String(kind) == QLatin1String("custom") && QLatin1String(way) == QLatin1String("viewer's Exit"))
                continue;
            addAnswers({QLatin1String(kind), QLatin1String(way)});
        }
}

void tst_Combine::leaveWithAPendingEntry()
{
    QFETCH(QString, kind);
    QFETCH(QString, way);
    QFETCH(bool, typed);
    QFETCH(Prompts::Answer, answer);
    const KindCase c = kindCase(kind);
    testing::Sandbox box;
    twoOfEachKind();
    LabelMakerState state;
    {
        Opened o(state, c.option);
        Combine &w = o.window;
        auto *SSCommand5 = testing::control<QPushButton>(&w, "SSCommand5");
        QVERIFY(SSCommand5);
        clickTool(w, QStringLiteral("Add"));
        if (typed)
            typeEntry(w, kind, QStringLiteral("Unsaved"));
        box.prompts.answers.enqueue(answer);
        if (way == QLatin1String("Exit")) {
            QTest::mouseClick(SSCommand5, Qt::LeftButton);
        } else if (way == QLatin1String("Esc")) {
            // The key goes to the widget that has the focus, as it would from a keyboard, so a box
            // that swallowed Esc would be found out. The window itself takes it when nothing has
            // the focus.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_Escape);
        } else if (way == QLatin1String("close box")) {
            w.close();
        } else {
            clickTab(w, c.printTab);
            // Clicking the Print tab already brings the question. After Cancel the page has not
            // changed, the viewer cannot be reached and its Exit is not clicked; in the other
            // cases the window must then close without asking a second time.
            if (testing::control<QTabWidget>(&w, "SSActiveTabs1")->currentIndex() == c.printTab) {
                QToolBar *bar = testing::control<report::ReportViewer>(&w, "arV")->toolBar();
                QTest::mouseClick(bar->widgetForAction(bar->findChild<QAction *>(QStringLiteral("arVTool4"))),
                                  Qt::LeftButton);
            }
        }
        QCOMPARE(box.prompts.asked.size(), typed ? 1 : 0);
        const bool stayed = typed && answer == Prompts::Answer::Cancel;
        QCOMPARE(w.isVisible(), stayed);
        if (stayed) {
            QVERIFY(saveButton(w, kind)->isVisible());
            QCOMPARE(shownName(w, kind), QStringLiteral("Unsaved"));
            // The entry kept open is saved and the window left with Exit. The number of prompts
            // must still be 1, because nothing unsaved is left to ask about.
            QTest::mouseClick(saveButton(w, kind), Qt::LeftButton);
            QTest::mouseClick(SSCommand5, Qt::LeftButton);
            QVERIFY(!w.isVisible());
            QCOMPARE(box.prompts.asked.size(), 1);
        }
    }
    const bool saved = typed && answer != Prompts::Answer::No;
    Opened again(state, c.option);
    QCOMPARE(rowsOf(kind, QStringLiteral("Unsaved")), saved ? c.copies : 0);
    QCOMPARE(items(nameList(again.window, kind)).contains(QStringLiteral("Unsaved")), saved);
    QCOMPARE(rowsOf(kind, c.first), c.copies);
}

// Cancel shows the stored entry again; the Add after it starts empty and keeps what is
// typed into a list box ("Bio", not a listed subject that begins so).
void tst_Combine::cancelShowsTheStoredEntry_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("address") << "address";
    QTest::newRow("notebook") << "notebook";
}

void tst_Combine::cancelShowsTheStoredEntry()
{
    QFETCH(QString, kind);
    const KindCase c = kindCase(kind);
    const bool address = kind == QLatin1String("address");
    testing::Sandbox box;
    twoOfEachKind();
    LabelMakerState state;
    {
        Opened o(state, c.option);
        Combine &w = o.window;
        auto *Address1 = testing::control<QLineEdit>(&w, "Address1");
        auto *DbcfSchool = testing::control<QLineEdit>(&w, "DbcfSchool");
        auto *DbcfSubject = testing::control<QComboBox>(&w, "DbcfSubject");
        QVERIFY(Address1 && DbcfSchool && DbcfSubject);
        // One pointer stands for the box to be changed, so the steps of the test read the same for
        // both kinds: an address line for one, the school for the other.
        QLineEdit *changed = address ? Address1 : DbcfSchool;
        const QString stored = address ? QStringLiteral("1 Ash Row") : QStringLiteral("Hill School");
        clickItem(nameList(w, kind), c.first);
        clickTool(w, QStringLiteral("Edit"));
        type(changed, QStringLiteral("CANCELLED"));
        QTest::mouseClick(testing::control<QPushButton>(&w, address ? "SSCommand3" : "cmdcancel"), Qt::LeftButton);
        QCOMPARE(changed->text(), stored);
        QCOMPARE(shownName(w, kind), c.first);
        QVERIFY(!changed->isEnabled());

        // A new entry starts empty, its name too: the shown entry's name would add the
        // new rows to that entry's, which then could not be told apart.
        clickTool(w, QStringLiteral("Add"));
        const QStringList boxes = address ? QStringList{"DbcfName", "Address1", "Address2", "Telephone"}
                                          : QStringList{"DBCombo1", "DbcfClass", "DbcfSection", "DbcfSubject", "DbcfSchool"};
        for (const QString &name : boxes) {
            QWidget *b = testing::control<QWidget>(&w, name);
            QVERIFY(b);
            // The boxes are of two classes, so the cast decides how the text is read. The
            // notebook's lists are editable combos, whose currentText is also what a leftover
            // entry would show.
            const QString text = qobject_cast<QComboBox *>(b) ? static_cast<QComboBox *>(b)->currentText()
                                                              : static_cast<QLineEdit *>(b)->text();
            QVERIFY2(text.isEmpty(), qPrintable(b->objectName() + QStringLiteral(": ") + text));
        }
        QVERIFY(testing::control<QLabel>(&w, "Label50")->text().isEmpty());
        // Saved without a name, it is refused rather than stored under the name shown.
        typeEntry(w, kind, QString());
        QTest::mouseClick(saveButton(w, kind), Qt::LeftButton);
        QCOMPARE(box.prompts.messages(), QStringList{"Field cannot be null"});
        typeEntry(w, kind, QStringLiteral("Zed Zero"));
        if (!address)
            type(DbcfSubject, QStringLiteral("Bio"));
        QTest::mouseClick(saveButton(w, kind), Qt::LeftButton);
        QCOMPARE(box.prompts.asked.size(), 1);
    }
    Opened again(state, c.option);
    // Searches the changed box of both kinds, so the one condition serves both rows of the table.
    // A cancelled text found here would have been written.
    QCOMPARE(count(QStringLiteral("instr(Address1, 'CANCELLED') OR instr(School, 'CANCELLED')")), 0);
    QCOMPARE(rowsOf(kind, c.first), c.copies);
    // Each entry alone in the list, shown and printed alone.
    QCOMPARE(items(nameList(again.window, kind)), (QStringList{c.first, c.second, QStringLiteral("Zed Zero")}));
    // Kenji is picked and his labels counted. If the new pupil's rows had been stored under his
    // name, the page would have 40 names' worth of rows to show and not his own 20.
    clickItem(nameList(again.window, kind), c.first);
    if (!address)
        QCOMPARE(testing::control<report::ReportViewer>(&again.window, "arV")
                     ->document().pages.value(0).findAll(QStringLiteral("Field1")).size(),
                 c.copies);
    QCOMPARE(rowsOf(kind, QStringLiteral("Zed Zero")), c.copies);
    if (!address)
        QCOMPARE(count(QStringLiteral("SchoolName = 'Zed Zero' AND Subject = 'Bio'")), c.copies);
    QVERIFY(items(nameList(again.window, kind)).contains(QStringLiteral("Zed Zero")));
}

void tst_Combine::entrySweep_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("address labels") << "address";
    QTest::newRow("notebook labels") << "notebook";
}

// The pickers are set to close by themselves for the whole test, so the object is made before the
// sweeps and lasts until they end. The three sweeps use the same steps, and open starts each
// window on a new state.
void tst_Combine::entrySweep()
{
    QFETCH(QString, kind);
    PickNothing pickers;
    const testing::EntrySweep sweep = labelSweep(kind);
    testing::sweepWaysOut(sweep);
    testing::sweepCancel(sweep);
    testing::sweepCombos(sweep);
}

void tst_Combine::namesFoundByIndex_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::newRow("address labels") << "kid_labels" << "Name";
    QTest::newRow("notebook labels") << "kid_labels" << "SchoolName";
    QTest::newRow("stickers") << "HB_STICKERS" << "NAME";
}

// A pick in a name list finds the entry's rows through an index, not by reading every
// row of every entry: in a new file and in one made before the indexes were (its tables
// alone, and the mark of another schema).
void tst_Combine::namesFoundByIndex()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    testing::Sandbox sandbox;
    // Stands for a file from before the indexes. It is built by hand from the schema's tables
    // alone, skipping entries without columns, and must gain its indexes when Database::open is
    // given it below.
    const QString older = sandbox.file(QStringLiteral("older.dll"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("older"));
        db.setDatabaseName(older);
        QVERIFY(db.open() && db::registerFunctions(db));
        QSqlQuery q(db);
        for (const db::Table &t : db::userSchema())
            if (!t.columns.isEmpty())
                QVERIFY(q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS \"%1\" (%2)").arg(t.name, t.columns)));
        QVERIFY(q.exec(QStringLiteral("PRAGMA user_version = 1")));
        // The query and the connection object must be finished and out of scope before
        // removeDatabase, since Qt complains of a connection still in use otherwise. That is what
        // the inner block is for.
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("older"));
    for (const QString &path : {sandbox.file(QStringLiteral("fresh.dll")), older}) {
        const auto database = db::Database::open(path, db::userSchema());
        QVERIFY(database);
        QSqlQuery plan(database->sql());
        // Names compare without regard to case: an index of another collation serves no pick.
        QVERIFY(plan.exec(QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM \"%1\" WHERE \"%2\" = 'ann'").arg(table, column)));
        QString steps;
        while (plan.next())
            steps += plan.value(3).toString() + QLatin1Char(';');
        // The fourth column of the plan describes a step in words: a search through an index says
        // USING INDEX, a walk through the whole table says SCAN. The message on failure gives the
        // file's name, which tells the new file from the older one.
        QVERIFY2(steps.contains(QLatin1String("USING INDEX")), qPrintable(QFileInfo(path).fileName() + ": " + steps));
    }
}

// Supplies main with a QApplication, which the widgets need, and runs the slots. The moc file is
// included below it because a class with Q_OBJECT declared in a source file has its generated code
// compiled together with that file.
QTEST_MAIN(tst_Combine)
#include "tst_Combine.moc"
