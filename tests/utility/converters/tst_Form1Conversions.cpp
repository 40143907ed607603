/*
 * Drives the conversions window as a user would, with key presses and mouse clicks, and reads the
 * results from its labels. A test makes a sandbox, opens the window through the main frame with
 * open(), works it with the helpers click, type and pick, and compares texts, sizes, focus and the
 * messages the sandbox has recorded. Most tests take their rows from a _data function, and many
 * rows are small scripts of steps that conversionPanel or runCalculatorSteps carry out. The
 * default locale is shared by the whole process: init() sets it before each test, and a test that
 * needs another region changes it before opening the window.
 */
#include "common/db/Recordset.h"
#include "common/ui/DataCombo.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "testutils.h"
#include "utility/converters/Form1.h"
#include "utility/frame/MDIForm1.h"

#include <QApplication>
#include <cmath>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>

using utility::Form1;
using utility::MDIForm1;

class tst_Form1Conversions : public QObject {
    Q_OBJECT

private slots:
    // Several tests switch to a decimal comma. Without this reset the next one would inherit it,
    // and expected texts such as "2.5 metre = 250  cm" would fail.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanup();

    void opensTheSameWayFromEveryRoute_data();
    void opensTheSameWayFromEveryRoute();
    void conversionPanel_data();
    void conversionPanel();
    void views_data();
    void views();
    void conversionModeAndUnitView();
    void quickConversionsToolShowsTheSliderWindow();
    void keypadLeavesBoxesAndResultsInView_data();
    void keypadLeavesBoxesAndResultsInView();
    void keypadClosesWithItsView_data();
    void keypadClosesWithItsView();
    void keypadKeys_data();
    void keypadKeys();
    void calculators_data();
    void calculators();
    void numbersInTheRegionsFormat_data();
    void numbersInTheRegionsFormat();
    void calculatorsRefuse_data();
    void calculatorsRefuse();
    void aViewShowsItsOwnFigures_data();
    void aViewShowsItsOwnFigures();
    void calculatorsRefuseWhatIsNoNumber_data();
    void calculatorsRefuseWhatIsNoNumber();
    void conversionRefusesWhatIsNoNumber_data();
    void conversionRefusesWhatIsNoNumber();
    void weightFollowsTheMaterial_data();
    void weightFollowsTheMaterial();
    void anUnknownMaterialIsRefused_data();
    void anUnknownMaterialIsRefused();
    void shapeFromADropDownShowsItsCalculator_data();
    void shapeFromADropDownShowsItsCalculator();
    void quantityToolsActFromACalculator_data();
    void quantityToolsActFromACalculator();
    void gridShowsTwentyFiveUnits();
    void gridShowsLongFiguresWhole();
    void everyWayOutEndsTheProgram_data();
    void everyWayOutEndsTheProgram();
    void unreadableReferenceGivesEmptyLists();
    void helpTip();

private:
    Form1 *open(testing::Sandbox &sandbox);
};

namespace {

// The window's two toolbars, the quantity types' "." and the calculators' "..".
ui::ToolBars *quantityBar(Form1 *form)
{
    return testing::control<ui::ToolBars>(form, ".");
}

ui::ToolBars *calculationBar(Form1 *form)
{
    return testing::control<ui::ToolBars>(form, "..");
}

// A key that the quantity bar lacks is taken to be on the calculation bar without further check,
// so a misspelt key shows up only when the tool is used.
ui::ToolBars *barOf(Form1 *form, const QString &key)
{
    return quantityBar(form)->hasTool(key) ? quantityBar(form) : calculationBar(form);
}

// A tool on a bar, or an item of a drop-down ("areasrc/Circle"), as the user clicks it.
// A tool on no bar is first placed there from the toolbar's own menu.
void click(Form1 *form, const QString &path)
{
    // The part before the slash is the tool and the rest the menu item: "areasrc/Circle" opens the
    // menu of areasrc and takes Circle. Without a slash the tool itself is clicked.
    const QString key = path.section('/', 0, 0);
    ui::ToolBars *bar = barOf(form, key);
    if (!bar->toolShown(key)) {
        // The event is made by hand and sent directly, so the bar has handled it by the time
        // sendEvent returns and its menu can be looked up at once.
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(3, 3), bar->mapToGlobal(QPoint(3, 3)));
        QApplication::sendEvent(bar, &menuEvent);
        QMenu *menu = bar->findChild<QMenu *>(bar->objectName() + "_customise");
        // A failed QVERIFY in a helper returns from the helper only; the test goes on, but Qt Test
        // still counts it as failed.
        QVERIFY(menu && menu->isVisible());
        // The menu has one action per tool, named after the key with _shown added; triggering it
        // puts the tool on the bar, so that the click below has a button to hit.
        menu->findChild<QAction *>(key + "_shown")->trigger();
        menu->hide();
    }
    if (!path.contains('/')) {
        QTest::mouseClick(bar->bandButton(key), Qt::LeftButton);
        return;
    }
    // Opens the menu of the tool, which is then found by the key with _menu added. Its items are
    // told apart by object name, not by the text they show.
    bar->dropDownTool(key);
    QMenu *menu = bar->menu(key + "_menu");
    QVERIFY(menu && menu->isVisible());
    QAction *item = nullptr;
    for (QAction *a : menu->actions())
        if (a->objectName() == path.section('/', 1))
            item = a;
    QVERIFY(item);
    item->trigger();
    menu->hide();
}

// Types into a box as the user does: the box takes the focus and the keys go in.
void type(QWidget *box, const QString &text)
{
    // The old text is selected and removed with Backspace before the new one goes in key by key,
    // so the window sees each step of the typing. An empty text therefore just clears the box. In
    // views() a local variable named type hides this function, which is why calls there are
    // written ::type.
    box->setFocus();
    // An editable combo box has its line edit inside; the selection is made there, while the keys
    // go to the combo itself, which passes them on.
    if (auto *combo = qobject_cast<QComboBox *>(box)) {
        combo->lineEdit()->selectAll();
        QTest::keyClick(combo, Qt::Key_Backspace);
    } else if (auto *edit = qobject_cast<QLineEdit *>(box)) {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
    }
    QTest::keyClicks(box, text);
}

// Picks an item of a box's list with the keys, as the user does.
void pick(QComboBox *box, const QString &item)
{
    // The focus comes before the search, because the unit lists are filled when their box takes
    // the focus.
    box->setFocus();
    const int wanted = box->findText(item);
    QVERIFY2(wanted >= 0, qPrintable(item));
    // Moves one item per key, so the items on the way are chosen for a moment as well and the
    // window reacts to each. From no choice (index -1) to index 2 takes three presses of Down. The
    // loop relies on each press moving the index.
    while (box->currentIndex() < wanted)
        QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > wanted)
        QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(box->currentText(), item);
}

// The conversion list's lines, as many as the list has made: Label4_0 to Label4_12,
// then ListLine_13 on.
QList<QLabel *> listLines(QWidget *form)
{
    QList<QLabel *> out;
    // Ends at the first name that does not exist, so the numbering must have no gap. The name
    // changes after 12 because Label4_13 to Label4_37 are the calculators' grid and not lines of
    // this list.
    for (int k = 0;; ++k) {
        auto *line = form->findChild<QLabel *>(k <= 12 ? QStringLiteral("Label4_%1").arg(k)
                                                       : QStringLiteral("ListLine_%1").arg(k));
        if (!line)
            return out;
        out << line;
    }
}

// The texts of a control array's labels from one index to another.
QStringList texts(QWidget *form, const QString &array, int from, int to)
{
    // Both ends are included: from 13 to 37 gives the 25 labels of the grid.
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << testing::control<QLabel>(form, QStringLiteral("%1_%2").arg(array).arg(i))->text();
    return out;
}

int twips(int value)
{
    // Expected sizes are written in twips and converted by the shared helper, so that rounding to
    // pixels does not come between them and the window's sizes.
    return ui::twipsToPixels(value);
}

}  // namespace

void tst_Form1Conversions::cleanup()
{
    // Deleting one window may take others with it. QPointer turns null when its widget dies, and
    // the cast of a null pointer gives null, so the loop passes over windows already gone.
    QList<QPointer<QWidget>> windows;
    for (QWidget *w : QApplication::topLevelWidgets())
        windows << w;
    for (const QPointer<QWidget> &w : windows)
        if (qobject_cast<Form1 *>(w.data()))
            delete w.data();
    // The frame goes last, after the windows that were opened from it, and the next test gets a
    // new one from instance().
    MDIForm1::destroyInstance();
}

// The caller must have a sandbox alive, since the frame and the databases are first used in here.
// Gives back the visible window, or null where none opened.
Form1 *tst_Form1Conversions::open(testing::Sandbox &)
{
    // This tool opens the window modeless, so the call returns with the window still open. The
    // modal tools would return only after it was closed.
    MDIForm1::instance().MenuL_ToolClick("AreaVolumeWeight");
    Form1 *form = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<Form1 *>(w); f && f->isVisible())
            form = f;
    if (form) {
        form->activateWindow();
        // The focus and what depends on it, such as filling lists and opening the keypad, need an
        // active window. A desktop that does not grant it brings a warning only, to explain
        // failures that may follow.
        if (!QTest::qWaitForWindowActive(form))
            qWarning("the window did not become active");
    }
    return form;
}

// The frame's tools and its start-form key open the window in one state; the modal
// ones run until it is closed.
void tst_Form1Conversions::opensTheSameWayFromEveryRoute_data()
{
    // A modal route blocks until the window is closed; a modeless one returns at once. That
    // decides below when the window is expected to have been seen.
    QTest::addColumn<QString>("route");
    QTest::addColumn<bool>("modal");
    QTest::newRow("Conversion") << "ID_Conversion" << true;
    QTest::newRow("All Units") << "AllUnits" << true;
    QTest::newRow("Calculate Area Volume & Weight") << "AreaVolumeWeight" << false;
    QTest::newRow("start-form key") << "form1" << false;
}

void tst_Form1Conversions::opensTheSameWayFromEveryRoute()
{
    QFETCH(QString, route);
    QFETCH(bool, modal);
    testing::Sandbox sandbox;
    if (route == "form1") {
        const db::DatabasePtr user = db::openUserDatabase();
        // The start form is read from the user database, so the key is written before the frame is
        // made and activated. The column name is quoted because KEY is a word of SQL.
        QVERIFY(db::execute(user->sql(), "update ov_setup set \"key\" = 'form1'"));
    }
    MDIForm1 &frame = MDIForm1::instance();
    QStringList seen;
    // While a modal window runs, the test itself is stuck in the call that opened it. The timer
    // fires in the modal window's own event loop and so can look at the window and close it from
    // there.
    QTimer watcher;
    watcher.setInterval(10);
    connect(&watcher, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *form = qobject_cast<Form1 *>(w); form && form->isVisible()) {
                // Packs the state into one text: title, heading, quantity type, then three
                // yes-or-no facts written as 1 or 0. These are that Option2 is chosen, that the
                // calculators' panel Frame3 is hidden, and that Frame7 is 1940 twips high.
                seen << QStringLiteral("%1 %2 %3 %4 %5 %6")
                            .arg(form->windowTitle(), testing::control<QLabel>(form, "lblselected")->text(), form->quantityType())
                            .arg(testing::control<QRadioButton>(form, "Option2")->isChecked())
                            .arg(testing::control<QFrame>(form, "Frame3")->isHidden())
                            .arg(testing::control<QFrame>(form, "Frame7")->height() == twips(1940));
                // Hiding ends a modal run and keeps the next tick from recording the same window
                // twice. The deletion is put off, because the window may still be at work further
                // up the call stack.
                form->hide();
                form->deleteLater();
            }
    });
    watcher.start();
    if (route == "form1") {
        // The start form opens when the frame is activated. Sending the event directly makes that
        // happen without relying on the desktop.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&frame, &activate);
    } else {
        frame.MenuL_ToolClick(route);
    }
    // A modal window ran and was closed inside the click; a modeless one is open now.
    QCOMPARE(seen.size(), modal ? 1 : 0);
    // For a modeless window this runs the event loop until the watcher has seen it; for a modal
    // one the count is 1 already and it passes at once.
    QTRY_COMPARE(seen.size(), 1);
    watcher.stop();
    // One expected text for all four routes is what proves that they open the window in the same
    // state.
    QCOMPARE(seen.first(), QStringLiteral("Conversions Length Length 1 1 1"));
    QVERIFY(testing::control<ui::ListBar>(&frame, "lBarMain")->isHidden());
    QCOMPARE(testing::control<QLabel>(&frame, "SbLbl")->text(), QStringLiteral("Conversion"));
}

// Steps on the conversion panel and what it shows afterwards. Steps:
//   tool:K      a tool of the toolbars      value:V / from:U / to:U / rate:R   typed
//   pickto:U    a To unit picked from the list with the keys
//   enter       Enter in the To box         leave     Tab out of the To box
//   calculate   the Calculate button        refresh   the panel's refresh button
// Checks: "label6=", "rate=", "line<k>=", "price<k>=", "lines=" (the first thirteen
// lines' texts, joined by |), "listed=" (how many lines of the list have a text),
// "count:TEXT=" (how many lines read TEXT), "grid=" (the calculators' grid, joined),
// "scrolls=" (1 where the list scrolls), "messages=", "focus=", "height=".
void tst_Form1Conversions::conversionPanel_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("checks");
    // 2.5 * 100 = 250. Label6 repeats the value and unit as typed and puts two blanks before the
    // target unit.
    QTest::newRow("2.5 metre in cm")
        << QStringList{"tool:length", "value:2.5", "from:metre", "to:cm"}
        << QStringList{"label6=2.5 metre = 250  cm", "line0=metre     2.5", "line1=cm     250", "line3=km     0.0025",
                       "height=8460", "messages="};
    // Eight lines have a text and the last five are empty, which makes thirteen. The figures are
    // rounded to five decimals: 2.5 / 1609.344 = 0.0015534 becomes 0.00155.
    QTest::newRow("the Common view: six blanks, common rows only")
        << QStringList{"tool:length", "tool:ShowUnit/Common", "value:2.5", "from:metre", "to:cm"}
        << QStringList{"label6=2.5 metre = 250  cm", "lines=metre      2.5|cm      250|mm      2500|km      0.0025|"
                       "inch      98.4252|foot      8.2021|yard      2.73403|mile      0.00155|||||"};
    // The chosen quantity is still Length: the lines are found by the unit's name. 100 celsius
    // gives 100 * 1.8 + 32 = 212 and 100 + 273.15 = 373.15, and 373.15 * 1.8 = 671.67 in rankine.
    QTest::newRow("temperatures keep their offset")
        << QStringList{"tool:length", "value:100", "from:celsius", "tool:ALL", "calculate"}
        << QStringList{"lines=celsius     100|fahrenheit     212|kelvin     373.15|rankine     671.67|||||||||"};
    // Single precision holds 12345.678 as about 12345.6777, so the digits survive only where the
    // value stays a double throughout.
    QTest::newRow("double precision")
        << QStringList{"tool:length", "value:12345.678", "from:metre", "to:metre"}
        << QStringList{"label6=12345.678 metre = 12345.678  metre", "line0=metre     12345.678"};
    // The plot row, inserted by conversionPanel, makes 1 plot 8 bits. A rate of 1 per plot is
    // 0.125 per bit, exactly half way between two cents, and goes to the even 0.12.
    QTest::newRow("prices per unit, ties to even")
        << QStringList{"tool:land", "value:1", "rate:1", "from:plot", "to:bit"}
        << QStringList{"label6=1 plot = 8  bit", "rate=Rate per bit = 0.12", "line0=bit     8", "price0=Rate per bit = 0.12"};
    // 3 / 8 = 0.375 is also a tie, and here the even neighbour is the upper one, 0.38. Together
    // with the row before, this tells rounding to even from rounding always up or always down.
    QTest::newRow("a tie rounded up to even")
        << QStringList{"tool:land", "value:1", "rate:3", "from:plot", "to:bit"}
        << QStringList{"rate=Rate per bit = 0.38", "price0=Rate per bit = 0.38"};
    // The rate is per From unit. A hectare is 1 / 0.40468564224 = 2.47105 acres, so 100 per acre
    // is 247.11 per hectare, whatever the value typed.
    QTest::newRow("land prices in the full list")
        << QStringList{"tool:land", "value:2", "rate:100", "from:acre", "to:hectare"}
        << QStringList{"label6=2 acre = 0.80937128448  hectare", "rate=Rate per hectare = 247.11",
                       "line0=acre     2", "price0=Rate per acre = 100"};
    // Once the rate box is cleared, a new conversion updates Label6 to are but leaves the price
    // line alone, unit and all.
    QTest::newRow("an empty rate keeps the earlier price")
        << QStringList{"tool:land", "value:2", "rate:100", "from:acre", "to:hectare", "rate:", "to:are"}
        << QStringList{"label6=2 acre = 80.937128448  are", "rate=Rate per hectare = 247.11"};
    // An unknown unit gives a result of 0 and an empty list, with no message. The apostrophe must
    // reach the query as part of the text.
    QTest::newRow("a unit typed with an apostrophe")
        << QStringList{"tool:length", "value:1", "from:foot'", "to:inch"}
        << QStringList{"label6=1 foot' = 0  inch", "lines=||||||||||||", "messages="};
    // The target c is not a unit, yet the missing value is what gets reported, and the focus goes
    // to the box that has to be filled.
    QTest::newRow("no value: the message, then the value box")
        << QStringList{"tool:length", "from:metre", "to:c", "enter"}
        << QStringList{"messages=Value cannot be left blank", "focus=Text1", "height=8460"};
    // Value and From unit are both missing here; only the From unit is spoken of, so that one
    // Enter brings one message.
    QTest::newRow("no From unit comes first")
        << QStringList{"tool:length", "to:c", "enter"}
        << QStringList{"messages=From Unit cannot be left blank.", "focus=DBCombo2"};
    // Typing the unit passes through several texts, and none of them may bring a message. The
    // messages are joined with |, so a second one would make this check fail.
    QTest::newRow("a value that is no number, said once at Enter")
        << QStringList{"tool:length", "value:abc", "from:metre", "to:cm", "enter"}
        << QStringList{"label6=", "lines=||||||||||||", "messages=The value \"abc\" is not a number: type one such as 2.5.", "focus=Text1"};
    QTest::newRow("a value that is no number, said once the box is left")
        << QStringList{"tool:length", "value:abc", "from:metre", "to:cm", "leave"}
        << QStringList{"label6=", "messages=The value \"abc\" is not a number: type one such as 2.5."};
    QTest::newRow("nothing said while the unit is typed")
        << QStringList{"tool:length", "value:abc", "from:metre", "to:cm"}
        << QStringList{"label6=", "messages=", "focus=DBCombo3"};
    // Choosing from the list is a finished answer, unlike typing, so the refusal comes without
    // Enter or leaving the box.
    QTest::newRow("a unit picked is answered at once")
        << QStringList{"tool:length", "value:abc", "from:metre", "pickto:metre"}
        << QStringList{"label6=", "messages=The value \"abc\" is not a number: type one such as 2.5."};
    // The figures of the first, good conversion have to go when the value turns bad; otherwise 2
    // acre would still be shown beside the text abc.
    QTest::newRow("a value that is no number after a conversion leaves no figure")
        << QStringList{"tool:land", "value:2", "rate:100", "from:acre", "to:hectare", "value:abc", "to:are", "enter"}
        << QStringList{"label6=", "rate=", "lines=||||||||||||", "price0=", "messages=The value \"abc\" is not a number: type one such as 2.5."};
    QTest::newRow("Calculate refuses a value that is no number")
        << QStringList{"tool:length", "value:2", "from:metre", "tool:ALL", "calculate", "value:abc", "calculate"}
        << QStringList{"listed=0", "messages=The value \"abc\" is not a number: type one such as 2.5.", "focus=Text1"};
    // 1e308 is within the range of a double, which ends near 1.8e308, but 1e311 mm is not. The
    // list still shows the metre line, as that one fits.
    QTest::newRow("a result beyond a double")
        << QStringList{"tool:length", "value:1e308", "from:metre", "to:mm", "enter"}
        << QStringList{"label6=", "line0=metre     1E+308",
                       "messages=The value \"1e308\" is too large: in mm it is beyond the largest number there is.",
                       "focus=Text1"};
    // 1e400 is beyond a double as typed, and so the result in the smaller figure of km cannot be
    // given either.
    QTest::newRow("a value beyond a double")
        << QStringList{"tool:length", "value:1e400", "from:metre", "to:km", "enter"}
        << QStringList{"label6=",
                       "messages=The value \"1e400\" is too large: in km it is beyond the largest number there is."};
    // The km result, 1e303, is fine. In the list cm comes next with 1e308 and still fits, then mm
    // with 1e309 does not, and the list ends there.
    QTest::newRow("a list line beyond a double")
        << QStringList{"tool:length", "value:1e306", "from:metre", "to:km", "enter"}
        << QStringList{"label6=1e306 metre = 1E+303  km", "line0=metre     1E+306",
                       "messages=The value \"1e306\" is too large: in mm it is beyond the largest number there is, so "
                       "the list stops there."};
    // The acre is in Area and in Land Area, so its line to itself is found twice but may be shown
    // once. The empty grid shows that the list does not spill into the calculators' labels.
    QTest::newRow("Calculate lists a unit of two types once")
        << QStringList{"tool:land", "value:1", "from:acre", "tool:ALL", "calculate"}
        << QStringList{"count:acre     1=1", "grid=", "messages="};
    // Of 21 lines the first thirteen are Label4_0 to Label4_12 and the other eight are ListLine
    // labels, more than the panel shows at once, hence the scrolling.
    QTest::newRow("Calculate shows every line in the list")
        << QStringList{"tool:volume", "value:1", "from:litre", "tool:ALL", "calculate"}
        << QStringList{"listed=21", "count:litre     1=1", "grid=", "scrolls=1", "messages="};
    // The refresh button empties the results, the list and the boxes, and brings the panel from
    // 8460 back to its short height of 2000 twips.
    QTest::newRow("after a refresh")
        << QStringList{"tool:land", "value:2", "rate:100", "from:acre", "to:hectare", "refresh"}
        << QStringList{"label6=", "rate=", "lines=||||||||||||", "price0=", "height=2000", "value=", "from=", "to=",
                       "ratebox="};
    QTest::newRow("Calculate needs a value")
        << QStringList{"tool:length", "from:metre", "tool:ALL", "calculate"}
        << QStringList{"messages=Value cannot be left blank", "focus=Text1", "height=2000"};
}

void tst_Form1Conversions::conversionPanel()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, checks);
    testing::Sandbox sandbox;
    // A land unit whose factor gives the prices worked out by hand.
    QVERIFY(db::execute(db::openReferenceDatabase()->sql(),
                        R"(insert into OV_CONVERSION ("TYPE", "UNIT1", "UNIT2", "Value") values ('Land Area', 'plot', 'bit', 8))"));
    // Opened only after the plot row has been written, so that the window finds it in the table.
    Form1 *form = open(sandbox);
    QVERIFY(form);
    for (const QString &step : steps) {
        // Takes all that follows the first colon; for a step without one, such as enter, it is
        // empty. A step that matches none of the branches below is passed over in silence.
        const QString value = step.section(':', 1);
        if (step.startsWith("tool:"))
            click(form, value);
        else if (step.startsWith("value:"))
            type(testing::control<QLineEdit>(form, "Text1"), value);
        else if (step.startsWith("rate:"))
            type(testing::control<QLineEdit>(form, "txtrate"), value);
        else if (step.startsWith("from:"))
            type(testing::control<ui::DataCombo>(form, "DBCombo2"), value);
        else if (step.startsWith("to:"))
            type(testing::control<ui::DataCombo>(form, "DBCombo3"), value);
        else if (step.startsWith("pickto:"))
            pick(testing::control<ui::DataCombo>(form, "DBCombo3"), value);
        else if (step == "enter")
            QTest::keyClick(testing::control<ui::DataCombo>(form, "DBCombo3"), Qt::Key_Return);
        else if (step == "leave")
            QTest::keyClick(testing::control<ui::DataCombo>(form, "DBCombo3"), Qt::Key_Tab);
        else if (step == "calculate")
            QTest::mouseClick(testing::control<QPushButton>(form, "CmdAll"), Qt::LeftButton);
        else if (step == "refresh")
            QTest::mouseClick(testing::control<QPushButton>(form, "cmdrefresh"), Qt::LeftButton);
    }
    for (const QString &check : checks) {
        // Split at the first = only, because expected texts such as "2.5 metre = 250  cm" contain
        // one themselves.
        const QString name = check.section('=', 0, 0);
        const QString expected = check.section('=', 1);
        QString got;
        if (name == "label6")
            got = testing::control<QLabel>(form, "Label6")->text();
        else if (name == "rate")
            got = testing::control<QLabel>(form, "lblandarea")->text();
        else if (name == "listed")
        {
            // Looks through all the lines the list has made, not just the first thirteen, so that
            // a long list is counted in full.
            const QList<QLabel *> lines = listLines(form);
            got = QString::number(std::count_if(lines.begin(), lines.end(),
                                                [](QLabel *l) { return !l->text().isEmpty(); }));
        }
        else if (name.startsWith("count:"))
        {
            // mid(6) drops the prefix count: and leaves the whole text of a line, blanks included.
            // That text can have no = in it, as the name ends there.
            const QList<QLabel *> lines = listLines(form);
            got = QString::number(std::count_if(lines.begin(), lines.end(),
                                                [&name](QLabel *l) { return l->text() == name.mid(6); }));
        }
        else if (name == "grid")
            got = texts(form, "Label4", 13, 37).join(QString());
        else if (name == "scrolls")
            got = QString::number(form->findChild<QScrollArea *>("ListScroll")->verticalScrollBar()->maximum() > 0);
        else if (name.startsWith("line"))
            got = name == "lines" ? texts(form, "Label4", 0, 12).join('|') : testing::control<QLabel>(form, QStringLiteral("Label4_%1").arg(name.mid(4).toInt()))->text();
        else if (name.startsWith("price"))
            got = testing::control<QLabel>(form, QStringLiteral("Label26_%1").arg(name.mid(5).toInt()))->text();
        else if (name == "messages")
            got = sandbox.prompts.messages().join('|');
        else if (name == "focus")
            got = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        else if (name == "height")
            got = QString::number(testing::control<QFrame>(form, "Frame7")->height() == twips(expected.toInt()) ? expected.toInt() : testing::control<QFrame>(form, "Frame7")->height());
        else if (name == "value")
            got = testing::control<QLineEdit>(form, "Text1")->text();
        else if (name == "from")
            got = testing::control<ui::DataCombo>(form, "DBCombo2")->currentText();
        else if (name == "to")
            got = testing::control<ui::DataCombo>(form, "DBCombo3")->currentText();
        else if (name == "ratebox")
            got = testing::control<QLineEdit>(form, "txtrate")->text();
        // Name and value are compared together, so a failure tells which check it was. For height
        // the value is the expected twips where the pixels agree, and the real pixels where they
        // do not. A name not known above compares as empty.
        QCOMPARE(name + "=" + got, check);
    }
    // However a message came about, it must have the same title and the warning icon.
    for (const auto &asked : sandbox.prompts.asked) {
        QCOMPARE(asked.title, QStringLiteral("Olvane Suite"));
        QCOMPARE(asked.icon, platform::Prompts::Icon::Exclamation);
    }
}

// Each quantity tool: the type, the heading, the rate entry, and which tool is marked.
void tst_Form1Conversions::views_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<bool>("rate");
    QTest::addColumn<bool>("marked");
    // Two pairs of tools share a type under different headings: liquids and volume both show
    // Volume, weight and mass both show Mass. Land alone has the rate entry, and mass is the one
    // tool that leaves no mark.
    QTest::newRow("area") << "area" << "Area" << "Area" << false << true;
    QTest::newRow("length") << "length" << "Length" << "Length" << false << true;
    QTest::newRow("liquids") << "liquids" << "Volume" << "Liquids/Volume" << false << true;
    QTest::newRow("pressure") << "pressure" << "Stress/Pressure" << "Stress/Pressure" << false << true;
    QTest::newRow("land") << "land" << "Land Area" << "Land" << true << true;
    QTest::newRow("weight") << "weight" << "Mass" << "Weight/Mass" << false << true;
    QTest::newRow("speed") << "speed" << "Speed" << "Speed" << false << true;
    QTest::newRow("volume") << "volume" << "Volume" << "Volume" << false << true;
    QTest::newRow("mass") << "mass" << "Mass" << "Mass" << false << false;
    QTest::newRow("rdensity") << "rdensity" << "Relative Density" << "Relative Density" << false << true;
    QTest::newRow("capacity") << "capacity" << "Capacity" << "Capacity" << false << true;
    QTest::newRow("force") << "force" << "Force" << "Force" << false << true;
    QTest::newRow("energy") << "energy" << "Energy" << "Energy" << false << true;
}

void tst_Form1Conversions::views()
{
    QFETCH(QString, key);
    QFETCH(QString, type);
    QFETCH(QString, heading);
    QFETCH(bool, rate);
    QFETCH(bool, marked);
    testing::Sandbox sandbox;
    Form1 *form = open(sandbox);
    // A calculator first, with a conversion lengthened before it.
    click(form, "land");
    ::type(testing::control<QLineEdit>(form, "Text1"), "3");
    ::type(testing::control<ui::DataCombo>(form, "DBCombo2"), "acre");
    ::type(testing::control<ui::DataCombo>(form, "DBCombo3"), "are");
    // Starts from the least convenient state, a lengthened conversion panel with text in its boxes
    // and a calculator on top, so that the quantity tool has everything to put back.
    click(form, "weight1");
    QVERIFY(testing::control<QFrame>(form, "Frame3")->isVisible());
    // The material list is in sight on the short panel.
    QVERIFY(testing::control<ui::DataCombo>(form, "DBComboWt")->isVisible());
    QVERIFY(testing::control<QFrame>(form, "Frame3")->rect().contains(testing::control<ui::DataCombo>(form, "DBComboWt")->geometry()));
    // From here on the checks hold for the tool under test: its type, its heading, and a window
    // with nothing left of the land conversion.
    click(form, key);
    QCOMPARE(form->quantityType(), type);
    QCOMPARE(testing::control<QLabel>(form, "lblselected")->text(), heading);
    QVERIFY(testing::control<QFrame>(form, "Frame3")->isHidden());
    // The earlier conversion had lengthened this panel, so the short height shows that the tool
    // has reset it.
    QCOMPARE(testing::control<QFrame>(form, "Frame7")->height(), twips(2000));
    // isHidden asks whether the widget itself was hidden. isVisible would also depend on its
    // parents and could not tell the two apart.
    for (QWidget *w : std::initializer_list<QWidget *>{testing::control<QLineEdit>(form, "txtrate"), testing::control<QLabel>(form, "Lblrate"), testing::control<QLabel>(form, "lblandarea"), testing::control<QFrame>(form, "FrameRate")})
        QCOMPARE(!w->isHidden(), rate);
    // The rates panel lies in the list part, cut off until a conversion lengthens the panel.
    QVERIFY(testing::control<QFrame>(form, "FrameRate")->y() >= testing::control<QFrame>(form, "Frame7")->height());
    for (QWidget *w : std::initializer_list<QWidget *>{testing::control<QFrame>(form, "FrameWt"), testing::control<ui::DataCombo>(form, "DBComboWt"), testing::control<QLabel>(form, "Lblwt")})
        QVERIFY(w->isHidden());
    QVERIFY(testing::control<QLineEdit>(form, "Text1")->text().isEmpty() && testing::control<ui::DataCombo>(form, "DBCombo2")->currentText().isEmpty() && testing::control<QLabel>(form, "Label6")->text().isEmpty());
    // A chosen tool is marked by taking the window's background colour; the others keep the blue
    // compared below.
    const QColor chosen = QApplication::palette().color(QPalette::Window);
    // Collects every marked tool instead of looking at the clicked one, so that a mark left on
    // land from the start would show. For mass the list must be empty.
    QStringList colours;
    for (const char *tool : {"area", "length", "liquids", "pressure", "land", "weight", "speed", "volume", "rdensity",
                             "capacity", "force", "energy"})
        if (quantityBar(form)->toolColor(tool) == chosen)
            colours << tool;
    QCOMPARE(colours, marked ? QStringList{key} : QStringList{});
    // Any other tool clears the mark and keeps the type.
    click(form, "ID_Calculation");
    // The window opens on Length, so its tool is checked to have the plain colour as well as the
    // one just used.
    QCOMPARE(quantityBar(form)->toolColor("length"), QColor(0x78, 0x99, 0xB1));
    if (marked)
        QCOMPARE(quantityBar(form)->toolColor(key), QColor(0x78, 0x99, 0xB1));
    QCOMPARE(form->quantityType(), type);
}

// "ALL" disables the To box and shows Calculate; any other tool returns; the unit
// view follows "Show Unit" the next time the lists fill.
void tst_Form1Conversions::conversionModeAndUnitView()
{
    testing::Sandbox sandbox;
    Form1 *form = open(sandbox);
    // The state on opening: Calculate is already in sight and the To box can be used. The two part
    // ways only after the first tool.
    QVERIFY(testing::control<QPushButton>(form, "CmdAll")->isVisible() && testing::control<ui::DataCombo>(form, "DBCombo3")->isEnabled());
    // In this mode the value is converted into all units, so the To box is locked and shows ALL in
    // place of a unit.
    click(form, "ALL");
    QVERIFY(!testing::control<ui::DataCombo>(form, "DBCombo3")->isEnabled());
    QCOMPARE(testing::control<ui::DataCombo>(form, "DBCombo3")->currentText(), QStringLiteral("ALL"));
    QVERIFY(testing::control<QPushButton>(form, "CmdAll")->isVisible());
    QVERIFY(sandbox.prompts.asked.isEmpty());  // a text set by the window converts nothing
    // Does two things at once: it leaves the all-units mode, emptying and unlocking the To box,
    // and it chooses the short unit view. The quantity stays Length.
    click(form, "ShowUnit/Common");
    QVERIFY(testing::control<ui::DataCombo>(form, "DBCombo3")->isEnabled());
    QCOMPARE(testing::control<ui::DataCombo>(form, "DBCombo3")->currentText(), QString());
    QVERIFY(testing::control<QPushButton>(form, "CmdAll")->isHidden());
    QCOMPARE(form->quantityType(), QStringLiteral("Length"));
    ::type(testing::control<ui::DataCombo>(form, "DBCombo2"), "metre");
    // Micron is not among the common units, so it must be missing from the list that was filled
    // when the box took the focus.
    QVERIFY(!testing::control<ui::DataCombo>(form, "DBCombo2")->items().contains("micron"));
    testing::control<ui::DataCombo>(form, "DBCombo3")->setFocus();
    QVERIFY(!testing::control<ui::DataCombo>(form, "DBCombo3")->items().contains("micron"));
    QVERIFY(testing::control<ui::DataCombo>(form, "DBCombo3")->items().contains("cm"));
    // The change of view does not touch a list already filled. Each box has to take the focus
    // again before micron can be expected in it.
    click(form, "ShowUnit/UAll");
    testing::control<ui::DataCombo>(form, "DBCombo2")->setFocus();
    QVERIFY(testing::control<ui::DataCombo>(form, "DBCombo2")->items().contains("micron"));
    testing::control<ui::DataCombo>(form, "DBCombo3")->setFocus();
    QVERIFY(testing::control<ui::DataCombo>(form, "DBCombo3")->items().contains("micron"));
    QVERIFY(sandbox.prompts.asked.isEmpty());
}

// "Quick Conversions" shows the slider window in front, modal; closing it ends the program.
void tst_Form1Conversions::quickConversionsToolShowsTheSliderWindow()
{
    testing::Sandbox sandbox;
    Form1 *form = open(sandbox);
    QString shown;
    // Set up before the click, because the click returns only after the slider window has closed.
    // The timer runs in that window's event loop.
    QTimer::singleShot(50, [&] {
        QWidget *slider = QApplication::activeModalWidget();
        shown = slider ? slider->windowTitle() : QStringLiteral("none");
        if (slider)
            QTest::keyClick(slider, Qt::Key_Escape);
        // The double records the end; the window goes as the program would.
        if (slider)
            slider->hide();
    });
    // Blocks until the function above has hidden the slider window; both of the values compared
    // next are ready by then.
    click(form, "slider");
    QCOMPARE(shown, QStringLiteral("Olvane Conversions"));
    // Exactly one end of the program, with code 0; a second one would make the list longer.
    QCOMPARE(sandbox.process.exits, QList<int>{0});
}

// Wherever the keypad opens, it leaves in view the boxes still to fill and the results,
// those still to come included; the keys then type into its box.
void tst_Form1Conversions::keypadLeavesBoxesAndResultsInView_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("box");
    QTest::newRow("Text1") << "length" << "Text1";
    QTest::newRow("Text1 of land") << "land" << "Text1";
    QTest::newRow("Text1 in the all-units mode") << "ALL" << "Text1";
    // A calculator opens on its first shape, so Text2 is tried both there and after a change to
    // the rectangle, where a second box and unit have to stay in view too.
    QTest::newRow("Text2") << "areasrc" << "Text2";
    QTest::newRow("Text2 of the rectangle") << "areasrc/Rectangle" << "Text2";
    QTest::newRow("Text3") << "areasrc/Rectangle" << "Text3";
    QTest::newRow("Text4") << "areasrc/Circle" << "Text4";
    QTest::newRow("Text5") << "volccs" << "Text5";
    QTest::newRow("Text6") << "volccs" << "Text6";
    QTest::newRow("Text5 weighed") << "weight1" << "Text5";
    QTest::newRow("Text7 weighed") << "weight1" << "Text7";
    QTest::newRow("txtcylinder") << "volccs/Cylinder" << "txtcylinder";
    QTest::newRow("txtrdcyli weighed") << "weight1/Cylinder" << "txtrdcyli";
    QTest::newRow("TxtSphere weighed") << "weight1/Sphere" << "TxtSphere";
}

void tst_Form1Conversions::keypadLeavesBoxesAndResultsInView()
{
    QFETCH(QString, tool);
    QFETCH(QString, box);
    testing::Sandbox sandbox;
    Form1 *form = open(sandbox);
    // For "areasrc/Circle" the calculator itself is opened first and the shape picked from it
    // afterwards.
    if (tool.contains('/'))
        click(form, tool.section('/', 0, 0));
    click(form, tool);
    auto *target = form->findChild<QLineEdit *>(box);
    QVERIFY(target && target->isVisible());
    QVERIFY(testing::control<QFrame>(form, "Framekeypad")->isHidden());
    // The value box gets the focus as if by the Tab key, the measure boxes a mouse click. The
    // keypad has to open either way, and the line before proves that it was closed.
    if (box == "Text1")
        target->setFocus(Qt::TabFocusReason);
    else
        QTest::mouseClick(target, Qt::LeftButton);
    QVERIFY(testing::control<QFrame>(form, "Framekeypad")->isVisible());
    QCOMPARE(testing::control<QFrame>(form, "Framekeypad")->size(), ui::twipsSize(1830, 2430));
    const QRect keypad = testing::control<QFrame>(form, "Framekeypad")->geometry();
    // The keypad's geometry is relative to SSSplash1, so this says that it is wholly within the
    // window's main area.
    QVERIFY(testing::control<QWidget>(form, "SSSplash1")->rect().contains(keypad));
    // The panel on show, at its full height: its results come there.
    QFrame *panel = testing::control<QFrame>(form, "Frame3")->isVisible() ? testing::control<QFrame>(form, "Frame3") : testing::control<QFrame>(form, "Frame7");
    // Gathers the entry boxes of the panel on show. A line edit whose parent is a combo box is
    // left out, since the combo itself is already in the list.
    QList<QWidget *> kept;
    for (QWidget *w : panel->findChildren<QWidget *>())
        if ((qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)) && !qobject_cast<QComboBox *>(w->parentWidget()))
            kept << w;
    // The result labels are added even while empty, as their figures come later and must not
    // appear beneath the keypad.
    kept << testing::control<QLabel>(form, "Label6") << testing::control<QLabel>(form, "lblandarea") << testing::control<QLabel>(form, "Label13") << testing::control<QLabel>(form, "Label25") << testing::control<QFrame>(form, "Frame5");
    // Beside the land's rates no place is free: there the lists yield.
    if (tool != "land")
        kept << testing::control<QFrame>(form, "Frame10") << testing::control<QFrame>(form, "FrameRate");
    for (QWidget *w : kept) {
        // Passes over what is hidden in this view or belongs to the other panel. isVisibleTo
        // ignores whether the panel itself is cut short, so results in its lower part count as
        // well.
        if (!w->isVisibleTo(panel) || !panel->isAncestorOf(w))
            continue;
        // The widgets lie at different depths, so each place is brought into the coordinates of
        // SSSplash1, the ones the keypad's geometry uses.
        const QRect place(w->mapTo(testing::control<QWidget>(form, "SSSplash1"), QPoint(0, 0)), w->size());
        QVERIFY2(!keypad.intersects(place), qPrintable(w->objectName()));
    }
    // A type is always chosen (the window opens on Length), so the value box opens the
    // keypad without the warning.
    QVERIFY(sandbox.prompts.asked.isEmpty());
    // Shows that the keypad is tied to the box that opened it: this key is the 7, and it must
    // arrive in the target and nowhere else.
    QTest::mouseClick(testing::control<QPushButton>(form, "Command9_0"), Qt::LeftButton);
    QCOMPARE(target->text(), QStringLiteral("7"));
}

// The weight of a cube typed partly with the keypad is in sight while the keypad is
// open; changing the view closes the keypad, and the box keeps what the keys typed.
void tst_Form1Conversions::keypadClosesWithItsView_data()
{
    QTest::addColumn<QString>("tool");
    // Four ways to leave the cube of the weight calculator: to a conversion, to another
    // calculator, to another shape of the same one, and to the all-units mode.
    QTest::newRow("a quantity") << "length";
    QTest::newRow("another calculator") << "areasrc";
    QTest::newRow("another shape") << "weight1/Sphere";
    QTest::newRow("the all-units mode") << "ALL";
}

void tst_Form1Conversions::keypadClosesWithItsView()
{
    QFETCH(QString, tool);
    // A decimal comma, so that the typed 2,5 and the keypad's input are read in the same region.
    QLocale::setDefault(QLocale("de_DE"));
    testing::Sandbox sandbox;
    Form1 *form = open(sandbox);
    click(form, "weight1");
    ::type(testing::control<QLineEdit>(form, "Text5"), "2,5");
    ::type(testing::control<QLineEdit>(form, "Text6"), "2");
    // Opens the keypad for the third side only; the first two were typed, so the weight comes from
    // both kinds of input.
    QTest::mouseClick(testing::control<QLineEdit>(form, "Text7"), Qt::LeftButton);
    QTest::mouseClick(testing::control<QPushButton>(form, "Command9_6"), Qt::LeftButton);  // "1"
    ::type(testing::control<ui::DataCombo>(form, "DBCombo8"), "metre");
    ::type(testing::control<ui::DataCombo>(form, "DBCombo10"), "metre");
    // 2.5 * 2 * 1 = 5 cubic metres of steel at 7850 kg each. Steel is the material without any
    // choice made.
    QCOMPARE(testing::control<QLabel>(form, "Label25")->text(), QStringLiteral("39250 Kg"));
    QVERIFY(testing::control<QFrame>(form, "Framekeypad")->isVisible());
    QVERIFY(!testing::control<QFrame>(form, "Framekeypad")->geometry().intersects(
        QRect(testing::control<QLabel>(form, "Label25")->mapTo(testing::control<QWidget>(form, "SSSplash1"), QPoint(0, 0)), testing::control<QLabel>(form, "Label25")->size())));
    click(form, tool);
    QVERIFY(testing::control<QFrame>(form, "Framekeypad")->isHidden());
    // OK and Cancel each play a sound; closing by a change of view is neither, so nothing is
    // played.
    QVERIFY(sandbox.sound.played.isEmpty());
    QVERIFY(sandbox.prompts.asked.isEmpty());
}

// Keys by their text: "typed" what the keyboard typed first, then the keys and what the
// keyboard typed while the keypad was open, then OK or Cancel; the box's text and the
// sound afterwards.
void tst_Form1Conversions::keypadKeys_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("typedAfter");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sound");
    // The keypad does not judge what is typed; 1..5 is refused later, where the box is read as a
    // number.
    QTest::newRow("a second point like any key") << "" << QStringList{"1", ".", ".", "5"} << "" << "OK" << "1..5" << "save.wav";
    QTest::newRow("00") << "" << QStringList{"00"} << "" << "OK" << "00" << "save.wav";
    QTest::newRow("leading zeros stay") << "" << QStringList{"0", "7"} << "" << "OK" << "07" << "save.wav";
    QTest::newRow("after the keyboard, at the end") << "12" << QStringList{"3"} << "" << "OK" << "123" << "save.wav";
    // The keys make 1245 of it, and Cancel goes back to the 12 that was there when the keypad
    // opened, not to an empty box.
    QTest::newRow("Cancel restores what the box held") << "12" << QStringList{"4", "5"} << "" << "Cancel" << "12"
                                                        << "Cancel.wav";
    // The text passes through 124 and 1249. Cancel restores the whole text held at opening,
    // whichever way the later characters came in.
    QTest::newRow("Cancel undoes the keyboard too") << "12" << QStringList{"4"} << "9" << "Cancel" << "12" << "Cancel.wav";
    QTest::newRow("Cancel on an empty box") << "" << QStringList{"4"} << "" << "Cancel" << "" << "Cancel.wav";
    // An empty end means that neither button is pressed: the keypad stays open and no sound is
    // expected.
    QTest::newRow("open still") << "" << QStringList{"9", "8"} << "" << "" << "98" << "";
}

void tst_Form1Conversions::keypadKeys()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, keys);
    QFETCH(QString, typedAfter);
    QFETCH(QString, end);
    QFETCH(QString, text);
    QFETCH(QString, sound);
    testing::Sandbox sandbox;
    Form1 *form = open(sandbox);
    click(form, "volccs");
    ::type(testing::control<QLineEdit>(form, "Text5"), "7");
    ::type(testing::control<QLineEdit>(form, "Text6"), typed);
    // From this click on Cancel has something to restore: the text the box holds at this moment.
    QTest::mouseClick(testing::control<QLineEdit>(form, "Text6"), Qt::LeftButton);
    QVERIFY(testing::control<QFrame>(form, "Framekeypad")->isVisible());
    for (const QString &key : keys) {
        QPushButton *button = nullptr;
        // The keys are found by what they type, kept in their Tag property, not by number. The
        // anchored pattern keeps out buttons whose names merely contain Command9_.
        for (QPushButton *b : form->findChildren<QPushButton *>(QRegularExpression("^Command9_\\d+$")))
            if (b->property("Tag").toString() == key)
                button = b;
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // A second click on the box keeps what it held when the keypad opened.
    QTest::mouseClick(testing::control<QLineEdit>(form, "Text6"), Qt::LeftButton);
    testing::control<QLineEdit>(form, "Text6")->setFocus();
    // Puts the cursor at the end without selecting, so that the typed characters are added and do
    // not replace the text.
    testing::control<QLineEdit>(form, "Text6")->end(false);
    QTest::keyClicks(testing::control<QLineEdit>(form, "Text6"), typedAfter);
    if (end == "OK")
        QTest::mouseClick(testing::control<QPushButton>(form, "cmdok"), Qt::LeftButton);
    else if (end == "Cancel")
        QTest::mouseClick(testing::control<QPushButton>(form, "cmdcancel"), Qt::LeftButton);
    QCOMPARE(testing::control<QLineEdit>(form, "Text6")->text(), text);
    QCOMPARE(testing::control<QLineEdit>(form, "Text5")->text(), QStringLiteral("7"));  // the other box keeps its text
    // The keypad is gone exactly when one of its two buttons was pressed.
    QCOMPARE(testing::control<QFrame>(form, "Framekeypad")->isHidden(), !end.isEmpty());
    // One sound for OK or Cancel and none for single keys or for the second click on the box.
    QCOMPARE(sandbox.sound.played.size(), sound.isEmpty() ? 0 : 1);
    if (!sound.isEmpty())
        QVERIFY(sandbox.sound.played.first().endsWith("UserFiles/Misc/sound/" + sound));
    // Nothing was worked out on the way.
    QVERIFY(testing::control<QLabel>(form, "Label25")->text().isEmpty());
}

// Each shape worked out by hand with pi; the steps (runCalculatorSteps), then the result
// line and the grid.
void tst_Form1Conversions::calculators_data()
{
    // The steps leave most choices at their defaults: radius for round shapes and Steel for the
    // weight. Rows that test a choice make it explicitly.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("line");    // Label13, or Label25 where it starts with "W:"
    QTest::addColumn<QStringList>("grid");  // grid labels by unit, "unit=text"
    QTest::newRow("square of 4 metre")
        << QStringList{"tool:areasrc", "type:Text2=4", "type:DBCombo4=metre"}
        << "Area of the Square =16 metre square" << QStringList{"sq metre=16 sq metre", "sq cm=160000 sq cm"};
    // The result line keeps the unit given, while the grid converts it: 9 * 0.09290304 =
    // 0.83612736, shown with five decimals as 0.83613.
    QTest::newRow("square of 3 foot in square feet")
        << QStringList{"tool:areasrc", "type:Text2=3", "type:DBCombo4=foot"}
        << "Area of the Square =9 sq foot " << QStringList{"sq metre=0.83613 sq metre", "sq foot=9 sq foot"};
    QTest::newRow("rectangle of 3 by 3.1 metre")
        << QStringList{"tool:areasrc", "tool:areasrc/Rectangle", "type:Text2=3", "type:DBCombo4=metre", "type:Text3=3.1",
                       "type:DBCombo5=metre"}
        << "Area of the Square =9.3 metre square" << QStringList{"sq metre=9.3 sq metre"};
    // The width is still missing, so neither line nor grid may appear, and no message either.
    QTest::newRow("rectangle: the length unit alone works nothing out")
        << QStringList{"tool:areasrc", "tool:areasrc/Rectangle", "type:Text2=3", "type:DBCombo4=metre"} << ""
        << QStringList{};
    // A diameter of 3 means a radius of 1.5, and pi * 2.25 = 7.06858. Read as a radius it would
    // give 28.27433.
    QTest::newRow("circle of diameter 3 metre")
        << QStringList{"tool:areasrc", "tool:areasrc/Circle", "type:Text4=3", "pick:Combo1=Diameter", "type:DBCombo7=metre"}
        << "" << QStringList{"sq metre=7.06858 sq metre"};
    // From the circumference the area is its square over 4 pi: 100 / 12.56637 = 7.95775.
    QTest::newRow("circle of circumference 10 metre")
        << QStringList{"tool:areasrc", "tool:areasrc/Circle", "type:Text4=10", "pick:Combo1=Circumference",
                       "type:DBCombo7=metre"}
        << "" << QStringList{"sq metre=7.95775 sq metre"};
    QTest::newRow("circle of radius 1 foot")
        << QStringList{"tool:areasrc", "tool:areasrc/Circle", "type:Text4=1", "type:DBCombo7=foot"} << ""
        << QStringList{"sq foot=3.14159 sq foot"};
    // 0.1 cubic metre in three units, which also shows that 0.1 does not pick up stray digits on
    // its way through the product.
    QTest::newRow("cube of 1 by 1 by 0.1 metre")
        << QStringList{"tool:volccs", "type:Text5=1", "type:Text6=1", "type:Text7=0.1", "type:DBCombo8=metre",
                       "type:DBCombo10=metre"}
        << "" << QStringList{"cu metre=0.1 cu metre", "cu cm=100000 cu cm", "litre=100 litre"};
    QTest::newRow("a Steel cube")
        << QStringList{"tool:weight1", "type:Text5=1", "type:Text6=1", "type:Text7=0.1", "type:DBCombo8=metre",
                       "type:DBCombo10=metre"}
        << "W:785 Kg" << QStringList{"cu metre=0.1 cu metre"};
    // pi cubic metres at 7850 kg. The weight is written with fifteen significant digits, the grid
    // with five decimals.
    QTest::newRow("cylinder of radius 1 and length 1 metre")
        << QStringList{"tool:weight1", "tool:weight1/Cylinder", "type:txtcylinder=1", "type:DBCCylinder=metre",
                       "type:txtrdcyli=1", "type:DBCyRDunit=metre"}
        << "W:Weight of the cylinder=24661.5023306799 Kg" << QStringList{"cu metre=3.14159 cu metre"};
    QTest::newRow("cylinder of diameter 2 metre")
        << QStringList{"tool:volccs", "tool:volccs/Cylinder", "type:txtcylinder=1", "type:DBCCylinder=metre",
                       "pick:ComboCylinder=Diameter", "type:txtrdcyli=2", "type:DBCyRDunit=metre"}
        << "" << QStringList{"cu metre=3.14159 cu metre"};
    QTest::newRow("sphere of radius 1 metre")
        << QStringList{"tool:volccs", "tool:volccs/Sphere", "type:TxtSphere=1", "type:DBCSphUnit=metre",
                       "pick:ComboSphere=Radius"}
        << "Volume of the sphere is 4.18879020478639 cu metre " << QStringList{"cu metre=4.18879 cu metre"};
    QTest::newRow("sphere of radius 1 metre, its unit given last")
        << QStringList{"tool:volccs", "tool:volccs/Sphere", "type:TxtSphere=1", "type:DBCSphUnit=metre"}
        << "Volume of the sphere is 4.18879020478639 cu metre " << QStringList{"cu metre=4.18879 cu metre"};
    // The same number 1 is read anew in feet: 4.18879 cubic feet at 0.028316846592 cubic metre
    // each is 0.1186133.
    QTest::newRow("sphere, its unit changed after")
        << QStringList{"tool:volccs", "tool:volccs/Sphere", "type:TxtSphere=1", "type:DBCSphUnit=metre",
                       "type:DBCSphUnit=foot"}
        << "Volume of the sphere is 0.118613329635009 cu metre " << QStringList{"cu foot=4.18879 cu foot"};
    // The radius is 1 foot, so the volume is 0.1186133 cubic metre, and at 19300 kg each that
    // weighs 2289.237 kg. The diameter is chosen last, so the weight has to follow that choice as
    // well.
    QTest::newRow("sphere of diameter 2 foot in gold")
        << QStringList{"tool:weight1", "tool:weight1/Sphere", "type:DBComboWt=Gold", "type:TxtSphere=2",
                       "type:DBCSphUnit=foot", "pick:ComboSphere=Diameter"}
        << "W:2289.23726195566 Kg" << QStringList{"cu foot=4.18879 cu foot"};
}

namespace {

// The calculators' steps: tool:K, type:BOX=TEXT (a value or unit box, found by name),
// pick:BOX=ITEM (a list), enter:BOX (Enter in a box).
void runCalculatorSteps(Form1 *form, const QStringList &steps)
{
    for (const QString &step : steps) {
        // First the word before the colon chooses the action, then the = inside the rest parts the
        // box from its text. Boxes are looked up by object name, so line edits and combo boxes can
        // be typed into alike.
        const QString what = step.section(':', 1);
        if (step.startsWith("tool:"))
            click(form, what);
        else if (step.startsWith("type:"))
            ::type(form->findChild<QWidget *>(what.section('=', 0, 0)), what.section('=', 1));
        else if (step.startsWith("pick:"))
            pick(form->findChild<QComboBox *>(what.section('=', 0, 0)), what.section('=', 1));
        else if (step.startsWith("enter:"))
            QTest::keyClick(form->findChild<QWidget *>(what), Qt::Key_Return);
    }
}

// The result line (Label13, or Label25 where it starts with "W:") and the grid labels
// by unit ("unit=text"); an empty grid where none are given.
void checkCalculatorResults(Form1 *form, const QString &line, const QStringList &grid)
{
    // The prefix is two characters long and is cut off before comparing. Without it Label13 is
    // compared, and an empty line then demands that this label be empty; Label25 is not looked at
    // in that case.
    if (line.startsWith("W:"))
        QCOMPARE(testing::control<QLabel>(form, "Label25")->text(), line.mid(2));
    else
        QCOMPARE(testing::control<QLabel>(form, "Label13")->text(), line);
    const QStringList shown = texts(form, "Label4", 13, 37);
    for (const QString &expected : grid) {
        const QString unit = expected.section('=', 0, 0);
        QString found;
        // The blank in front of the unit makes it match as whole words at the end of the text, so
        // "sq metre" finds "16 sq metre". A unit that is not shown leaves found empty, and the
        // comparison fails with its name.
        for (const QString &text : shown)
            if (text.endsWith(' ' + unit))
                found = text;
        QCOMPARE(unit + "=" + found, expected);
    }
    // Without expected units the grid has to be empty; it does not mean that the grid is left
    // unchecked.
    if (grid.isEmpty())
        QCOMPARE(shown.join(QString()), QString());
}

}  // namespace

void tst_Form1Conversions::calculators()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, line);
    QFETCH(QStringList, grid);
    testing::Sandbox sandbox;
    Form1 *form = open(sandbox);
    // The boxes are filled one after another, so the window sees many half-finished inputs. The
    // check for messages below makes sure that none of them is complained about.
    runCalculatorSteps(form, steps);
    checkCalculatorResults(form, line, grid);
    QVERIFY(sandbox.prompts.asked.isEmpty());
    // The calculators' panel is at its long height in each row, also where nothing was worked out.
    QCOMPARE(testing::control<QFrame>(form, "Frame3")->height(), twips(8160));
}

// Every measure is read in the region's number format, as the window writes its
// figures, and with a period as well: "2,5" and "2.5" under a decimal-comma region.
void tst_Form1Conversions::numbersInTheRegionsFormat_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("grid");
    // Writes each case once for a region with a decimal point and once for one with a decimal
    // comma; the region in front keeps the row names apart.
    for (const QString region : {"C", "de_DE"}) {
        const bool comma = region == "de_DE";
        // Turns an expected figure into the region's form. It replaces each period in the text, so
        // it is meant for bare numbers and not for whole sentences.
        const auto n = [comma](QString figure) { return comma ? figure.replace('.', ',') : figure; };
        // Hands back the new row by reference, so that the values can be streamed into it as after
        // QTest::newRow.
        const auto row = [&region](const char *name) -> QTestData & {
            return QTest::addRow("%s: %s", qPrintable(region), name);
        };
        const QString v = n("2.5");
        row("square") << region << QStringList{"tool:areasrc", "type:Text2=" + v, "type:DBCombo4=metre"}
                      << "Area of the Square =" + n("6.25") + " metre square" << QStringList{"sq metre=" + n("6.25") + " sq metre"};
        // The period is typed in both regions, while the expected figures still follow the region:
        // 6.25 in the one and 6,25 in the other.
        row("square, with a period") << region << QStringList{"tool:areasrc", "type:Text2=2.5", "type:DBCombo4=metre"}
                                     << "Area of the Square =" + n("6.25") + " metre square"
                                     << QStringList{"sq metre=" + n("6.25") + " sq metre"};
        row("rectangle") << region
                         << QStringList{"tool:areasrc", "tool:areasrc/Rectangle", "type:Text2=" + v, "type:DBCombo4=metre",
                                        "type:Text3=2", "type:DBCombo5=metre"}
                         << "Area of the Square =5 metre square" << QStringList{"sq metre=5 sq metre"};
        // pi * 2.5 * 2.5 = 19.63495. Were the comma dropped, 25 would give a hundred times as
        // much.
        row("circle") << region
                      << QStringList{"tool:areasrc", "tool:areasrc/Circle", "type:Text4=" + v, "type:DBCombo7=metre"} << ""
                      << QStringList{"sq metre=" + n("19.63495") + " sq metre"};
        row("cube") << region
                    << QStringList{"tool:volccs", "type:Text5=" + v, "type:Text6=1", "type:Text7=1", "type:DBCombo8=metre",
                                   "type:DBCombo10=metre"}
                    << "" << QStringList{"cu metre=" + n("2.5") + " cu metre"};
        row("cylinder") << region
                        << QStringList{"tool:volccs", "tool:volccs/Cylinder", "type:txtcylinder=" + v, "type:DBCCylinder=metre",
                                       "type:txtrdcyli=1", "type:DBCyRDunit=metre"}
                        << "" << QStringList{"cu metre=" + n("7.85398") + " cu metre"};
        // 2.5 cubed is 15.625, and times 4.18879020478639 that is 65.4498469497874.
        row("sphere") << region
                      << QStringList{"tool:volccs", "tool:volccs/Sphere", "type:TxtSphere=" + v, "type:DBCSphUnit=metre",
                                     "pick:ComboSphere=Radius"}
                      << "Volume of the sphere is " + n("65.4498469497874") + " cu metre "
                      << QStringList{"cu metre=" + n("65.44985") + " cu metre"};
        row("sphere, its unit given last")
            << region << QStringList{"tool:volccs", "tool:volccs/Sphere", "type:TxtSphere=" + v, "type:DBCSphUnit=metre"}
            << "Volume of the sphere is " + n("65.4498469497874") + " cu metre "
            << QStringList{"cu metre=" + n("65.44985") + " cu metre"};
    }
}

void tst_Form1Conversions::numbersInTheRegionsFormat()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, steps);
    QFETCH(QString, line);
    QFETCH(QStringList, grid);
    // Replaces the region set by init() and has to come before the window is opened, which may
    // read it while being built.
    QLocale::setDefault(QLocale(locale));
    testing::Sandbox sandbox;
    Form1 *form = open(sandbox);
    runCalculatorSteps(form, steps);
    checkCalculatorResults(form, line, grid);
    QVERIFY(sandbox.prompts.asked.isEmpty());
    // A figure the window wrote reads back as itself in the conversion panel.
    const QString written = testing::control<QLabel>(form, "Label4_13")->text().section(' ', 0, 0);
    // Carries the first figure of the grid over into the value box. What kind of quantity it was
    // does not matter, only that its text is read as a number again.
    click(form, "length");
    ::type(testing::control<QLineEdit>(form, "Text1"), written);
    ::type(testing::control<ui::DataCombo>(form, "DBCombo2"), "metre");
    ::type(testing::control<ui::DataCombo>(form, "DBCombo3"), "metre");
    // A conversion from metre to metre multiplies by 1, so the very same text has to come back on
    // both sides of the equals sign.
    QCOMPARE(testing::control<QLabel>(form, "Label6")->text(), written + " metre = " + written + "  metre");
}

// A measure below 0 is refused, naming its box, and a result beyond the largest number
// is said: once the unit is entered, with no figure left on show.
void tst_Form1Conversions::calculatorsRefuse_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    const QString tooLarge = " is too large: it is beyond the largest number there is.";
    // A measure below 0 sends the focus to the box with the wrong figure. For a result that is too
    // large no single box is at fault, and the focus stays in the unit box.
    QTest::newRow("square") << QStringList{"tool:areasrc", "type:Text2=-2", "type:DBCombo4=metre", "enter:DBCombo4"}
                            << "The length of the square cannot be below 0." << "Text2";
    QTest::newRow("rectangle's width")
        << QStringList{"tool:areasrc", "tool:areasrc/Rectangle", "type:Text2=3", "type:DBCombo4=metre", "type:Text3=-1",
                       "type:DBCombo5=metre", "enter:DBCombo5"}
        << "The width of the rectangle cannot be below 0." << "Text3";
    // The message speaks of the diameter because that was chosen; the name of a measure follows
    // the choice in Combo1.
    QTest::newRow("circle") << QStringList{"tool:areasrc", "tool:areasrc/Circle", "type:Text4=-1", "pick:Combo1=Diameter",
                                           "type:DBCombo7=metre", "enter:DBCombo7"}
                            << "The diameter of the circle cannot be below 0." << "Text4";
    QTest::newRow("a cube's side")
        << QStringList{"tool:weight1", "type:Text5=1", "type:Text6=-2", "type:Text7=1", "type:DBCombo8=metre",
                       "type:DBCombo10=metre", "enter:DBCombo10"}
        << "The side Y of the cube cannot be below 0." << "Text6";
    QTest::newRow("cylinder") << QStringList{"tool:volccs", "tool:volccs/Cylinder", "type:txtcylinder=1",
                                             "type:DBCCylinder=metre", "type:txtrdcyli=-1", "type:DBCyRDunit=metre",
                                             "enter:DBCyRDunit"}
                              << "The radius of the cylinder cannot be below 0." << "txtrdcyli";
    QTest::newRow("sphere") << QStringList{"tool:volccs", "tool:volccs/Sphere", "type:TxtSphere=-1",
                                           "type:DBCSphUnit=metre", "enter:DBCSphUnit"}
                            << "The radius of the sphere cannot be below 0." << "TxtSphere";
    // 1e200 squared is 1e400, while a double ends near 1.8e308.
    QTest::newRow("a square too large")
        << QStringList{"tool:areasrc", "type:Text2=1e200", "type:DBCombo4=metre", "enter:DBCombo4"}
        << "The area of the square" + tooLarge << "DBCombo4";
    // The area itself, 1e304 square metres, still fits. A square metre has a million sq mm, which
    // makes 1e310, so the message has to name that unit.
    QTest::newRow("a square too large in a unit of the grid")
        << QStringList{"tool:areasrc", "type:Text2=1e152", "type:DBCombo4=metre", "enter:DBCombo4"}
        << "The area of the square in sq mm" + tooLarge << "DBCombo4";
    QTest::newRow("a cube too large") << QStringList{"tool:weight1", "type:Text5=1e308", "type:Text6=1e308",
                                                     "type:Text7=1", "type:DBCombo8=metre", "type:DBCombo10=metre",
                                                     "enter:DBCombo10"}
                                      << "The volume of the cube" + tooLarge << "DBCombo10";
    // The volume of 1e305 fits, but times 7850 it is 7.85e308 and does not. In cu cm the volume
    // would be too large as well, yet the one message expected is about the weight.
    QTest::newRow("a cube too heavy") << QStringList{"tool:weight1", "type:Text5=1e305", "type:Text6=1", "type:Text7=1",
                                                     "type:DBCombo8=metre", "type:DBCombo10=metre", "enter:DBCombo10"}
                                      << "The weight of the cube" + tooLarge << "DBCombo10";
}

void tst_Form1Conversions::calculatorsRefuse()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    testing::Sandbox sandbox;
    Form1 *form = open(sandbox);
    runCalculatorSteps(form, steps);
    // One message in all, although the unit is typed letter by letter and then entered: nothing
    // may be said before the Enter, and nothing twice.
    QCOMPARE(sandbox.prompts.messages(), QStringList{message});
    QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focus);
    // An empty line and no grid units ask that both be empty, so a refused shape shows no partial
    // result. The weight is checked separately below.
    checkCalculatorResults(form, QString(), {});
    QCOMPARE(testing::control<QLabel>(form, "Label25")->text(), QString());
}

// A shape shows its own figures or none: what another shape worked out goes when the
// shape changes, by its drop-down or by the shape's own calculator.
void tst_Form1Conversions::aViewShowsItsOwnFigures_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("heading");
    // The lists of steps are shared between rows, so the same figures are left behind by different
    // ways out. The measures have commas because the test runs in a decimal-comma region.
    const QStringList rectangle{"tool:areasrc", "tool:areasrc/Rectangle", "type:Text2=2,5", "type:DBCombo4=metre",
                                "type:Text3=2", "type:DBCombo5=metre"};
    const QStringList cube{"tool:volccs", "type:Text5=2,5", "type:Text6=2", "type:Text7=1,5", "type:DBCombo8=metre",
                           "type:DBCombo10=metre"};
    const QStringList sphere{"tool:volccs", "tool:volccs/Sphere", "type:TxtSphere=2,5", "type:DBCSphUnit=metre"};
    // The heading is written as the name of the title label, an equals sign and the text it must
    // show.
    QTest::newRow("rectangle, then circle") << rectangle << "areasrc/Circle" << "Label32=Area Of Circle";
    QTest::newRow("rectangle, then square") << rectangle << "areasrc/Square" << "LblSqrect=Area of Square";
    QTest::newRow("cube, then sphere") << cube << "volccs/Sphere" << "Label30=Volume Of Sphere";
    QTest::newRow("sphere, then cylinder") << sphere << "volccs/Cylinder" << "Label33=Volume Of Cylinder";
    QTest::newRow("sphere, then cube") << sphere << "volccs/Cube" << "Label18=Volume of Cube";
    QTest::newRow("weighed cube, then sphere")
        << QStringList{"tool:weight1", "type:Text5=2,5", "type:Text6=2", "type:Text7=1", "type:DBCombo8=metre",
                       "type:DBCombo10=metre"}
        << "weight1/Sphere" << "Label30=Weight Of Sphere";
}

void tst_Form1Conversions::aViewShowsItsOwnFigures()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, shape);
    QFETCH(QString, heading);
    QLocale::setDefault(QLocale("de_DE"));
    testing::Sandbox sandbox;
    Form1 *form = open(sandbox);
    runCalculatorSteps(form, steps);
    // Figures have to be on show before the change, or finding none afterwards would prove
    // nothing. Some shapes use Label13 and others Label25, so the two are taken together.
    QVERIFY(!(testing::control<QLabel>(form, "Label13")->text() + testing::control<QLabel>(form, "Label25")->text()).isEmpty());
    QVERIFY(!testing::control<QLabel>(form, "Label4_13")->text().isEmpty());
    click(form, shape);
    auto *title = form->findChild<QLabel *>(heading.section('=', 0, 0));
    QVERIFY(title && title->isVisible());
    // Proves that the view did change to the new shape, so that the empty results below are its
    // own and not those of a view that failed to open.
    QCOMPARE(title->text(), heading.section('=', 1));
    checkCalculatorResults(form, QString(), {});
    QCOMPARE(testing::control<QLabel>(form, "Label25")->text(), QString());
    QVERIFY(sandbox.prompts.asked.isEmpty());
}

// A measure that is no number in the region's form, or none at all, is refused naming
// its box, and no figure stays on show: the shape was worked out first, then its box
// was typed again and its unit given once more.
void tst_Form1Conversions::calculatorsRefuseWhatIsNoNumber_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("message");  // empty: nothing is said
    // What a row needs to know of a shape: how to get it worked out, which box is then spoiled,
    // which unit box is entered again, and how the message names the measure.
    struct Shape {
        const char *name;
        QStringList steps;  // the box at 2, the units given
        const char *box;
        const char *unit;
        const char *measure;
        bool blankIsQuiet;  // a blank box there asks for nothing yet
    };
    const QList<Shape> shapes{
        {"square", {"tool:areasrc", "type:Text2=2", "type:DBCombo4=metre"}, "Text2", "DBCombo4", "length of the square", false},
        {"rectangle",
         {"tool:areasrc", "tool:areasrc/Rectangle", "type:Text2=3", "type:DBCombo4=metre", "type:Text3=2", "type:DBCombo5=metre"},
         "Text3", "DBCombo5", "width of the rectangle", false},
        {"circle", {"tool:areasrc", "tool:areasrc/Circle", "type:Text4=2", "type:DBCombo7=metre"}, "Text4", "DBCombo7",
         "radius of the circle", true},
        {"cube",
         {"tool:weight1", "type:Text5=1", "type:Text6=2", "type:Text7=1", "type:DBCombo8=metre", "type:DBCombo10=metre"},
         "Text6", "DBCombo10", "side Y of the cube", false},
        {"cylinder",
         {"tool:volccs", "tool:volccs/Cylinder", "type:txtcylinder=1", "type:DBCCylinder=metre", "type:txtrdcyli=2",
          "type:DBCyRDunit=metre"},
         "txtrdcyli", "DBCyRDunit", "radius of the cylinder", false},
        {"sphere", {"tool:volccs", "tool:volccs/Sphere", "type:TxtSphere=2", "type:DBCSphUnit=metre"}, "TxtSphere",
         "DBCSphUnit", "radius of the sphere", true},
    };
    // In the second region 2,5 and 1.234,5 are proper numbers and so are missing from its list.
    // With six shapes, four texts in one region and three in the other, this makes 42 rows.
    const QList<QPair<QString, QStringList>> regions{{"C", {"2,5", "1.234,5", "abc", ""}}, {"de_DE", {"2.5.1", "abc", ""}}};
    for (const auto &[region, values] : regions) {
        const QString example = region == "C" ? "2.5" : "2,5 or 2.5";
        for (const Shape &shape : shapes) {
            for (const QString &value : values) {
                const QString box = QString::fromLatin1(shape.box);
                const QString unit = QString::fromLatin1(shape.unit);
                // Stays empty for a blank box in a shape where blankIsQuiet is set; the row then
                // expects silence and no particular focus.
                QString message;
                if (value.isEmpty() && !shape.blankIsQuiet)
                    message = QStringLiteral("The %1 cannot be left blank.").arg(QLatin1String(shape.measure));
                else if (!value.isEmpty())
                    message = QStringLiteral("The %1 \"%2\" is not a number: type one such as %3.")
                                  .arg(QLatin1String(shape.measure), value, example);
                // Adds exactly three steps to those of the shape: the bad text, the unit again,
                // and Enter. The test splits the list at that point, so the number three must be
                // the same in both places.
                QTest::addRow("%s: %s \"%s\"", qPrintable(region), shape.name, qPrintable(value))
                    << region << (shape.steps + QStringList{"type:" + box + "=" + value, "type:" + unit + "=metre", "enter:" + unit})
                    << (message.isEmpty() ? QString() : box) << message;
            }
        }
    }
}

void tst_Form1Conversions::calculatorsRefuseWhatIsNoNumber()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, steps);
    QFETCH(QString, box);
    QFETCH(QString, message);
    QLocale::setDefault(QLocale(locale));
    testing::Sandbox sandbox;
    Form1 *form = open(sandbox);
    // All but the last three steps: the shape is worked out with good values first, and the grid
    // has to show figures before the bad text is typed.
    runCalculatorSteps(form, steps.mid(0, steps.size() - 3));
    QVERIFY(!testing::control<QLabel>(form, "Label4_13")->text().isEmpty());
    runCalculatorSteps(form, steps.mid(steps.size() - 3));
    QCOMPARE(sandbox.prompts.messages(), message.isEmpty() ? QStringList{} : QStringList{message});
    if (!box.isEmpty())
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), box);
    // Holds for the quiet rows too: a blank box brings no message, but the old figures have to go
    // all the same.
    checkCalculatorResults(form, QString(), {});
    QCOMPARE(testing::control<QLabel>(form, "Label25")->text(), QString());
}

// The conversion panel reads the value in the region's form, or with a period: what is
// no number there is refused with no figure on show, by the To box and by Calculate.
void tst_Form1Conversions::conversionRefusesWhatIsNoNumber_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("result");  // Label6 for a number, empty where it is refused
    QTest::addColumn<QString>("line");    // the list's first line for a number
    // Refusals are tried by both routes. The rows with proper numbers below go by the To box only,
    // since their expected result is in Label6.
    for (const QString route : {"to", "calculate"}) {
        QTest::addRow("C: 2,5 by %s", qPrintable(route)) << "C" << "2,5" << route << "" << "";
        QTest::addRow("C: 1.234,5 by %s", qPrintable(route)) << "C" << "1.234,5" << route << "" << "";
        QTest::addRow("C: abc by %s", qPrintable(route)) << "C" << "abc" << route << "" << "";
        QTest::addRow("de_DE: abc by %s", qPrintable(route)) << "de_DE" << "abc" << route << "" << "";
    }
    QTest::newRow("C: 2.5") << "C" << "2.5" << "to" << "2.5 metre = 2500  mm" << "metre     2.5";
    QTest::newRow("de_DE: 2,5") << "de_DE" << "2,5" << "to" << "2,5 metre = 2500  mm" << "metre     2,5";
    // Label6 repeats the value as it was typed, with its group mark, while the list writes the
    // number itself and so shows 1234,5.
    QTest::newRow("de_DE: 1.234,5") << "de_DE" << "1.234,5" << "to" << "1.234,5 metre = 1234500  mm"
                                    << "metre     1234,5";
}

void tst_Form1Conversions::conversionRefusesWhatIsNoNumber()
{
    QFETCH(QString, locale);
    QFETCH(QString, value);
    QFETCH(QString, route);
    QFETCH(QString, result);
    QFETCH(QString, line);
    QLocale::setDefault(QLocale(locale));
    testing::Sandbox sandbox;
    Form1 *form = open(sandbox);
    // The Calculate button takes part in the all-units mode, which is chosen before the boxes are
    // filled.
    if (route == "calculate")
        click(form, "ALL");
    ::type(testing::control<QLineEdit>(form, "Text1"), "3");
    ::type(testing::control<ui::DataCombo>(form, "DBCombo2"), "metre");
    if (route == "to")
        ::type(testing::control<ui::DataCombo>(form, "DBCombo3"), "mm");
    else
        QTest::mouseClick(testing::control<QPushButton>(form, "CmdAll"), Qt::LeftButton);
    // The value 3 has been converted by now, so a refusal that left its figures standing would be
    // noticed further down.
    QVERIFY(!testing::control<QLabel>(form, "Label4_0")->text().isEmpty());
    ::type(testing::control<QLineEdit>(form, "Text1"), value);
    // The same route is used a second time with the value under test. The unit is typed anew and
    // entered, as the To box speaks up only then.
    if (route == "to") {
        ::type(testing::control<ui::DataCombo>(form, "DBCombo3"), "mm");
        QTest::keyClick(testing::control<ui::DataCombo>(form, "DBCombo3"), Qt::Key_Return);
    } else {
        QTest::mouseClick(testing::control<QPushButton>(form, "CmdAll"), Qt::LeftButton);
    }
    QCOMPARE(testing::control<QLabel>(form, "Label6")->text(), result);
    // An empty result in the data also serves as the sign that the value is to be refused.
    if (result.isEmpty()) {
        const QString example = locale == "C" ? "2.5" : "2,5 or 2.5";
        QCOMPARE(sandbox.prompts.messages(),
                 QStringList{QStringLiteral("The value \"%1\" is not a number: type one such as %2.").arg(value, example)});
        QCOMPARE(QApplication::focusWidget(), testing::control<QLineEdit>(form, "Text1"));
        QCOMPARE(texts(form, "Label4", 0, 12).join(QString()), QString());
    } else {
        QVERIFY(sandbox.prompts.asked.isEmpty());
        QCOMPARE(testing::control<QLabel>(form, "Label4_0")->text(), line);
    }
}

// The weight follows the material picked from its list, for every solid on show; a
// material picked before anything is worked out asks for nothing.
void tst_Form1Conversions::weightFollowsTheMaterial_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("steel");
    QTest::addColumn<QString>("aluminium");
    // A volume of 5 cubic metres: 39250 kg at 7850 and 13500 kg at 2700. The other two rows use
    // the same two densities.
    QTest::newRow("cube") << QStringList{"tool:weight1", "type:Text5=2,5", "type:Text6=2", "type:Text7=1",
                                         "type:DBCombo8=metre", "type:DBCombo10=metre"}
                          << "39250 Kg" << "13500 Kg";
    QTest::newRow("sphere") << QStringList{"tool:weight1", "tool:weight1/Sphere", "type:TxtSphere=1", "type:DBCSphUnit=metre"}
                            << "32882,0031075732 Kg" << "11309,7335529233 Kg";
    QTest::newRow("cylinder") << QStringList{"tool:weight1", "tool:weight1/Cylinder", "type:txtcylinder=1",
                                             "type:DBCCylinder=metre", "type:txtrdcyli=1", "type:DBCyRDunit=metre"}
                              << "Weight of the cylinder=24661,5023306799 Kg" << "Weight of the cylinder=8482,30016469244 Kg";
}

void tst_Form1Conversions::weightFollowsTheMaterial()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, steel);
    QFETCH(QString, aluminium);
    QLocale::setDefault(QLocale("de_DE"));
    testing::Sandbox sandbox;
    Form1 *form = open(sandbox);
    // Only the first step, which opens the calculator; the measures follow after the materials
    // have been tried on empty boxes.
    click(form, steps.first().section(':', 1));
    // With no measures there is nothing to weigh, so the choice must bring neither a figure nor a
    // message.
    pick(testing::control<ui::DataCombo>(form, "DBComboWt"), "Iron");
    QCOMPARE(testing::control<QLabel>(form, "Label25")->text(), QString());
    pick(testing::control<ui::DataCombo>(form, "DBComboWt"), "Steel");
    runCalculatorSteps(form, steps.mid(1));
    QCOMPARE(testing::control<QLabel>(form, "Label25")->text(), steel);
    // No measure is typed again: the new weight has to come from the choice of material alone.
    pick(testing::control<ui::DataCombo>(form, "DBComboWt"), "Aluminium");
    QCOMPARE(testing::control<QLabel>(form, "Label25")->text(), aluminium);
    QVERIFY(sandbox.prompts.asked.isEmpty());
}

// A material the table lacks, or none, is refused in the weight calculator, said once
// the box is left, with no weight on show; the one picked next weighs again.
void tst_Form1Conversions::anUnknownMaterialIsRefused_data()
{
    QTest::addColumn<QString>("material");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown") << "Unobtainium"
                             << "The material \"Unobtainium\" is not in the list of materials: pick one from the list.";
    QTest::newRow("none") << "" << "The material cannot be left blank: pick one from the list.";
}

void tst_Form1Conversions::anUnknownMaterialIsRefused()
{
    QFETCH(QString, material);
    QFETCH(QString, message);
    testing::Sandbox sandbox;
    Form1 *form = open(sandbox);
    runCalculatorSteps(form, {"tool:weight1", "type:Text5=1", "type:Text6=1", "type:Text7=1", "type:DBCombo8=metre",
                              "type:DBCombo10=metre"});
    // One cubic metre of steel, so that there is a weight to be taken away.
    QCOMPARE(testing::control<QLabel>(form, "Label25")->text(), QStringLiteral("7850 Kg"));
    ::type(testing::control<ui::DataCombo>(form, "DBComboWt"), material);
    QVERIFY(sandbox.prompts.asked.isEmpty());
    // Tab is the moment at which the text counts as finished. The line before makes sure that
    // nothing was said while it was being typed.
    QTest::keyClick(testing::control<ui::DataCombo>(form, "DBComboWt"), Qt::Key_Tab);
    QCOMPARE(sandbox.prompts.messages(), QStringList{message});
    // The focus is brought back from where Tab was heading, so the wrong material can be corrected
    // at once.
    QCOMPARE(QApplication::focusWidget(), testing::control<ui::DataCombo>(form, "DBComboWt"));
    checkCalculatorResults(form, QString(), {});
    QCOMPARE(testing::control<QLabel>(form, "Label25")->text(), QString());
    // The measures are still in their boxes, so a valid material is enough to bring the weight
    // back: 1 * 2700.
    pick(testing::control<ui::DataCombo>(form, "DBComboWt"), "Aluminium");
    QCOMPARE(testing::control<QLabel>(form, "Label25")->text(), QStringLiteral("2700 Kg"));
    // Still the one message from before: walking through the list to Aluminium must not be
    // answered with another refusal.
    QCOMPARE(sandbox.prompts.asked.size(), 1);
}

// A shape picked from a calculator's drop-down shows that calculator and the shape,
// from a conversion view or from the other calculator; it then works out its figures.
void tst_Form1Conversions::shapeFromADropDownShowsItsCalculator_data()
{
    // The column before names the view that is open when the shape is picked, frame the panel the
    // shape must bring up, and title its label and text.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("grid");
    QTest::newRow("Square in the length view")
        << "length" << "areasrc/Square" << "Calculation of Area" << "Frame4" << "LblSqrect=Area of Square"
        << QStringList{"type:Text2=4", "type:DBCombo4=metre"} << "Area of the Square =16 metre square" << "sq metre=16 sq metre";
    QTest::newRow("Rectangle in the land view")
        << "land" << "areasrc/Rectangle" << "Calculation of Area" << "Frame4" << "LblSqrect=Area of Rectangle"
        << QStringList{"type:Text2=4", "type:DBCombo4=metre", "type:Text3=2", "type:DBCombo5=metre"}
        << "Area of the Square =8 metre square" << "sq metre=8 sq metre";
    QTest::newRow("Circle in the all-units mode")
        << "ALL" << "areasrc/Circle" << "Calculation of Area" << "Frame6" << "Label32=Area Of Circle"
        << QStringList{"type:Text4=1", "type:DBCombo7=metre"} << "" << "sq metre=3.14159 sq metre";
    QTest::newRow("Sphere in the length view")
        << "length" << "volccs/Sphere" << "Calculation of Volume" << "FrameSphere" << "Label30=Volume Of Sphere"
        << QStringList{"type:TxtSphere=1", "type:DBCSphUnit=metre"} << "Volume of the sphere is 4.18879020478639 cu metre "
        << "cu metre=4.18879 cu metre";
    // Cylinder and cube appear in two calculators with the same panel; only the title and the
    // material list tell whether volume or weight is worked out.
    QTest::newRow("Cylinder weighed, from the volume calculator")
        << "volccs" << "weight1/Cylinder" << "Calculation of Weight" << "FrameCylinder" << "Label33=Weight Of Cylinder"
        << QStringList{"type:txtcylinder=1", "type:DBCCylinder=metre", "type:txtrdcyli=1", "type:DBCyRDunit=metre"}
        << "W:Weight of the cylinder=24661.5023306799 Kg" << "cu metre=3.14159 cu metre";
    QTest::newRow("Cube's volume, from the weight calculator")
        << "weight1" << "volccs/Cube" << "Calculation of Volume" << "Framecube" << "Label18=Volume of Cube"
        << QStringList{"type:Text5=1", "type:Text6=1", "type:Text7=2", "type:DBCombo8=metre", "type:DBCombo10=metre"}
        << "" << "cu metre=2 cu metre";
}

void tst_Form1Conversions::shapeFromADropDownShowsItsCalculator()
{
    QFETCH(QString, before);
    QFETCH(QString, shape);
    QFETCH(QString, heading);
    QFETCH(QString, frame);
    QFETCH(QString, title);
    QFETCH(QStringList, steps);
    QFETCH(QString, line);
    QFETCH(QString, grid);
    testing::Sandbox sandbox;
    Form1 *form = open(sandbox);
    click(form, before);
    // Picked straight from the menu, without opening the calculator first as the steps of the
    // other tests do.
    click(form, shape);
    QVERIFY(testing::control<QFrame>(form, "Frame3")->isVisible());
    QCOMPARE(testing::control<QLabel>(form, "lblselected")->text(), heading);
    QVERIFY(form->findChild<QFrame *>(frame)->isVisible());
    auto *label = form->findChild<QLabel *>(title.section('=', 0, 0));
    QCOMPARE(label->text(), title.section('=', 1));
    // The material list belongs to the weight calculator alone and must be gone when a volume
    // follows it.
    QCOMPARE(testing::control<ui::DataCombo>(form, "DBComboWt")->isVisible(), heading == "Calculation of Weight");
    runCalculatorSteps(form, steps);
    checkCalculatorResults(form, line, {grid});
    QVERIFY(sandbox.prompts.asked.isEmpty());
}

// From every calculator each quantity tool acts, back to that quantity's conversion,
// and none looks disabled, whatever the desktop's colours.
void tst_Form1Conversions::quantityToolsActFromACalculator_data()
{
    QTest::addColumn<QString>("calculator");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("type");
    QTest::newRow("Area to Length") << "areasrc" << "length" << "Length";
    QTest::newRow("Volume to Land") << "volccs" << "land" << "Land Area";
    QTest::newRow("Weight to Weight/Mass") << "weight1" << "weight" << "Mass";
    // Two different tools: areasrc is the area calculator and area the conversion of area units.
    QTest::newRow("Area to Area") << "areasrc" << "area" << "Area";
}

void tst_Form1Conversions::quantityToolsActFromACalculator()
{
    QFETCH(QString, calculator);
    QFETCH(QString, quantity);
    QFETCH(QString, type);
    // The palette belongs to the whole application, so it is kept here and put back at the end.
    const QPalette before = QApplication::palette();
    QPalette dark = before;
    for (auto [role, colour] : {std::pair{QPalette::Window, QColor(0x30, 0x30, 0x30)},
                                {QPalette::Button, QColor(0x3a, 0x3a, 0x3a)},
                                {QPalette::ButtonText, QColor(0xee, 0xee, 0xee)},
                                {QPalette::WindowText, QColor(0xee, 0xee, 0xee)}})
        dark.setColor(role, colour);
    QApplication::setPalette(dark);
    // A failed check returns from the middle of the function. The guard restores the palette on
    // that way out too, so the tests that follow do not run in dark colours.
    const auto restore = qScopeGuard([&before] { QApplication::setPalette(before); });
    testing::Sandbox sandbox;
    Form1 *form = open(sandbox);
    click(form, calculator);
    const auto luminance = [](const QColor &c) {
        // Undoes the screen's tone curve, so that the weighted sum is a measure of light: white
        // comes to 1 and black to 0.
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    for (const char *tool : {"area", "length", "liquids", "pressure", "land", "weight", "speed", "volume", "rdensity",
                             "capacity", "force", "energy"}) {
        QToolButton *button = quantityBar(form)->bandButton(tool);
        QVERIFY(button->isEnabled());
        // Text and ground are read from the button's own palette and not from the application's,
        // since the bar colours its tools itself.
        const double text = luminance(button->palette().color(QPalette::Active, QPalette::ButtonText));
        const double back = luminance(button->palette().color(QPalette::Active, QPalette::Window));
        // The lighter over the darker, each raised by 0.05: black on white gives 1.05 / 0.05 = 21,
        // and equal colours give 1. From 4.5 on, text of normal size counts as readable.
        const double contrast = (std::max(text, back) + 0.05) / (std::min(text, back) + 0.05);
        QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("%1: %2").arg(tool).arg(contrast)));
    }
    QTest::mouseClick(quantityBar(form)->bandButton(quantity), Qt::LeftButton);
    QVERIFY(testing::control<QFrame>(form, "Frame3")->isHidden());
    QVERIFY(testing::control<QFrame>(form, "Frame7")->isVisible());
    QCOMPARE(form->quantityType(), type);
    ::type(testing::control<QLineEdit>(form, "Text1"), "1");
    // The value box has to work fully after the return from the calculator, and that includes
    // opening the keypad.
    QVERIFY(testing::control<QFrame>(form, "Framekeypad")->isVisible());
    QVERIFY(sandbox.prompts.asked.isEmpty());
}

// A grid figure of many digits is shown whole: a square of 1.234,5 metre side in every
// area unit.
void tst_Form1Conversions::gridShowsLongFiguresWhole()
{
    QLocale::setDefault(QLocale("de_DE"));
    testing::Sandbox sandbox;
    Form1 *form = open(sandbox);
    runCalculatorSteps(form, {"tool:areasrc", "type:Text2=1.234,5", "type:DBCombo4=metre"});
    // 1234.5 squared is 1523990.25. The side was typed with a group mark, the result is written
    // without one.
    QCOMPARE(testing::control<QLabel>(form, "Label13")->text(), QStringLiteral("Area of the Square =1523990,25 metre square"));
    int shown = 0;
    for (int i = 13; i <= 37; ++i) {
        QLabel *label = testing::control<QLabel>(form, QStringLiteral("Label4_%1").arg(i));
        if (label->text().isEmpty())
            continue;
        ++shown;
        // A label that wraps its text must be high enough for its width; one that does not must be
        // wide enough for the single line.
        const bool fits = label->hasHeightForWidth() ? label->heightForWidth(label->width()) <= label->height()
                                                     : label->sizeHint().width() <= label->width();
        QVERIFY2(fits, qPrintable(label->text()));
        // Broken only at a blank: no figure is split.
        const QStringList words = label->text().split(' ');
        // A wrapped label could still cut a single long figure, so each word must fit the width by
        // itself.
        for (const QString &word : words)
            QVERIFY2(label->fontMetrics().horizontalAdvance(word) <= label->contentsRect().width(), qPrintable(word));
    }
    // Keeps the loop from passing on a grid with few or no figures.
    QVERIFY(shown >= 5);
    const QStringList grid = texts(form, "Label4", 13, 37);
    // The longest kind of figure has to be among them: in square inches the area is 1523990.25 /
    // 0.00064516, about 2362 million.
    QVERIFY(std::any_of(grid.begin(), grid.end(), [](const QString &line) { return line.startsWith("2362"); }));
}

// Thirty area units listed from the square metre (one way only): the first 25 in the
// table's order; an area list after a volume list shows its own units alone; a circle
// without a unit asks for one.
void tst_Form1Conversions::gridShowsTwentyFiveUnits()
{
    testing::Sandbox sandbox;
    {
        // The handle is given up at the end of this block, before the window opens on the changed
        // table.
        const db::DatabasePtr reference = db::openReferenceDatabase();
        QVERIFY(db::execute(reference->sql(), "delete from OV_CONVERSION where TYPE = 'Area' and UNIT1 = 'sq metre'"));
        // The units are named u01 to u30, with a zero in front so that their order as text is also
        // their order as numbers, and unit number i has the factor i.
        for (int i = 1; i <= 30; ++i)
            QVERIFY(db::execute(reference->sql(),
                                R"(insert into OV_CONVERSION ("TYPE", "UNIT1", "UNIT2", "Value") values ('Area', 'sq metre', ?, ?))",
                                {QStringLiteral("u%1").arg(i, 2, 10, QLatin1Char('0')), i}));
    }
    Form1 *form = open(sandbox);
    click(form, "areasrc");
    ::type(testing::control<QLineEdit>(form, "Text2"), "2");
    ::type(testing::control<ui::DataCombo>(form, "DBCombo4"), "metre");
    QStringList expected;
    // The square has 4 square metres, so the grid runs from "4 u01" to "100 u25". The last five
    // units have no label left, as the grid ends at Label4_37.
    for (int i = 1; i <= 25; ++i)
        expected << QStringLiteral("%1 u%2").arg(4 * i).arg(i, 2, 10, QLatin1Char('0'));
    QCOMPARE(texts(form, "Label4", 13, 37), expected);

    // Three area units after a volume list of eleven.
    {
        const db::DatabasePtr reference = db::openReferenceDatabase();
        // Compares as text, which works because of the two-digit names: u04 and above go and three
        // units stay. The window is open meanwhile and must read the table anew for the next
        // square.
        QVERIFY(db::execute(reference->sql(), "delete from OV_CONVERSION where TYPE = 'Area' and UNIT2 > 'u03'"));
    }
    click(form, "volccs");
    ::type(testing::control<QLineEdit>(form, "Text5"), "1");
    ::type(testing::control<QLineEdit>(form, "Text6"), "1");
    ::type(testing::control<QLineEdit>(form, "Text7"), "1");
    ::type(testing::control<ui::DataCombo>(form, "DBCombo8"), "metre");
    ::type(testing::control<ui::DataCombo>(form, "DBCombo10"), "metre");
    // Eleven labels, 13 to 23, are filled by the cube. The area list that follows is shorter, so
    // leftovers would be seen from Label4_16 on.
    const QStringList volumes = texts(form, "Label4", 13, 23);
    QCOMPARE(volumes.first(), QStringLiteral("1 cu metre"));
    click(form, "areasrc/Square");
    ::type(testing::control<QLineEdit>(form, "Text2"), "1");
    ::type(testing::control<ui::DataCombo>(form, "DBCombo4"), "metre");
    QCOMPARE(texts(form, "Label4", 13, 15), (QStringList{"1 u01", "2 u02", "3 u03"}));
    QCOMPARE(texts(form, "Label4", 16, 37).join(QString()), QString());
    QTest::mouseClick(testing::control<QPushButton>(form, "cmdrefresh1"), Qt::LeftButton);
    QCOMPARE(texts(form, "Label4", 13, 37).join(QString()), QString());
    // The refresh also shortens the calculators' panel, from 8160 to 2200 twips.
    QCOMPARE(testing::control<QFrame>(form, "Frame3")->height(), twips(2200));

    click(form, "areasrc/Circle");
    ::type(testing::control<QLineEdit>(form, "Text4"), "2");
    testing::control<ui::DataCombo>(form, "DBCombo7")->setFocus();
    // A blank is typed and the unit stays without a name. That counts as typing, so no message may
    // come yet.
    QTest::keyClick(testing::control<ui::DataCombo>(form, "DBCombo7"), Qt::Key_Space);
    QVERIFY(sandbox.prompts.asked.isEmpty());  // said once the unit is entered
    // With Enter the unit counts as given, and only now is it asked for; the focus stays in the
    // box that needs it.
    QTest::keyClick(testing::control<ui::DataCombo>(form, "DBCombo7"), Qt::Key_Return);
    QCOMPARE(sandbox.prompts.messages(), QStringList{"Unit is blank. Select a unit"});
    QCOMPARE(QApplication::focusWidget(), testing::control<ui::DataCombo>(form, "DBCombo7"));
}

void tst_Form1Conversions::everyWayOutEndsTheProgram_data()
{
    QTest::addColumn<QString>("way");
    // Five ways that must all come to the same end. Esc is tried twice because in the value box
    // the key first reaches that box and not the window.
    QTest::newRow("Exit button") << "exit";
    QTest::newRow("Esc in the window") << "esc";
    QTest::newRow("Esc in the value box") << "esc-text1";
    QTest::newRow("Exit tool") << "ID_Exit";
    QTest::newRow("closing") << "close";
}

void tst_Form1Conversions::everyWayOutEndsTheProgram()
{
    QFETCH(QString, way);
    testing::Sandbox sandbox;
    Form1 *form = open(sandbox);
    if (way == "exit") {
        QTest::mouseClick(testing::control<QPushButton>(form, "SSCommand1"), Qt::LeftButton);
    } else if (way == "esc") {
        QTest::keyClick(form, Qt::Key_Escape);
    } else if (way == "esc-text1") {
        testing::control<QLineEdit>(form, "Text1")->setFocus();
        QTest::keyClick(testing::control<QLineEdit>(form, "Text1"), Qt::Key_Escape);
    } else if (way == "ID_Exit") {
        click(form, "ID_Exit");
    } else {
        form->close();
    }
    // The sandbox records the end of the program and the test runs on. The list must hold a single
    // 0, so a way out that ended it twice would fail.
    QCOMPARE(sandbox.process.exits, QList<int>{0});
}

void tst_Form1Conversions::unreadableReferenceGivesEmptyLists()
{
    testing::Sandbox sandbox;
    // This is the file the window reads its reference data from. Filled with the letter z it lacks
    // the header of an SQLite database and cannot be read as one.
    QFile garbage(sandbox.programFolder() + "/olvaneinfo.dll");
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(4096, 'z'));
    // Closed before the window opens, so that all the bytes are in the file by then.
    garbage.close();
    Form1 *form = open(sandbox);
    QVERIFY(form);
    ::type(testing::control<QLineEdit>(form, "Text1"), "2");
    ::type(testing::control<ui::DataCombo>(form, "DBCombo2"), "metre");
    QCOMPARE(testing::control<ui::DataCombo>(form, "DBCombo2")->count(), 0);
    ::type(testing::control<ui::DataCombo>(form, "DBCombo3"), "cm");
    QCOMPARE(testing::control<ui::DataCombo>(form, "DBCombo3")->count(), 0);
    // Without a table there is no factor, and the result is 0, the same as for a unit the table
    // does not know.
    QCOMPARE(testing::control<QLabel>(form, "Label6")->text(), QStringLiteral("2 metre = 0  cm"));
    // The calculators depend on the same tables and have to put up with empty unit lists and an
    // empty grid too.
    click(form, "volccs");
    ::type(testing::control<QLineEdit>(form, "Text5"), "1");
    ::type(testing::control<ui::DataCombo>(form, "DBCombo8"), "metre");
    ::type(testing::control<ui::DataCombo>(form, "DBCombo10"), "metre");
    QCOMPARE(testing::control<ui::DataCombo>(form, "DBCombo8")->count(), 0);
    QCOMPARE(texts(form, "Label4", 13, 37).join(QString()), QString());
    // Missing data is borne quietly: the user sees empty lists, not a message for each box
    // touched.
    QVERIFY(sandbox.prompts.asked.isEmpty());
}

void tst_Form1Conversions::helpTip()
{
    testing::Sandbox sandbox;
    Form1 *form = open(sandbox);
    // The help text is looked for after the mouse pointer has come in. The event is sent by hand,
    // so the test needs no real pointer.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(testing::control<QToolButton>(form, "CmdHelp"), &enter);
    QVERIFY(testing::control<QToolButton>(form, "CmdHelp")->toolTip().startsWith("Conversions:"));
}

QTEST_MAIN(tst_Form1Conversions)
#include "tst_Form1Conversions.moc"
