/*
 * Drives the unit converter window through the main frame with simulated keys and mouse clicks,
 * then reads back what its labels, boxes and sliders show. A test makes a sandbox, opens the
 * window through openSlider, works controls found by object name, and deletes the window at the
 * end. The frame is a single shared instance, so it is destroyed after every test row. The sandbox
 * has to exist before the window opens, because it supplies the program folder and records program
 * exits and prompts in place of the real ones. Table-driven tests take their steps and expected
 * texts from the function with the same name and a _data ending.
 */
#include "common/db/Recordset.h"
#include "common/ui/DataCombo.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "testutils.h"
#include "utility/converters/FrmSlider.h"
#include "utility/frame/MDIForm1.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>

using utility::FrmSlider;
using utility::MDIForm1;

using utility::QuickRow;

// Qt Test runs the private slots as tests. A slot ending in _data fills the rows for the slot it
// is named after, and init and cleanup run around every row, so rows do not depend on one another.
class tst_FrmSlider : public QObject {
    Q_OBJECT

private slots:
    // The default locale belongs to the whole process and quickRows switches it to German for some
    // rows, so it is put back to US English before each row. Without this, later rows would expect
    // "1.609" and could meet "1,609".
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Runs even when a check has ended the test early, so a frame whose list bar is hidden does
    // not carry over into the next row.
    void cleanup() { MDIForm1::destroyInstance(); }

    void opensFromTheFrameWithEmptyLists();
    void customPage_data();
    void customPage();
    void quickRows_data();
    void quickRows();
    void customToolAndTheToolSet();
    void everyWayOutEndsTheProgram_data();
    void everyWayOutEndsTheProgram();
    void unreadableReferenceGivesEmptyLists_data();
    void unreadableReferenceGivesEmptyLists();
    void helpTip();
};

namespace {

// Moves a slider as the user does with the keys.
void moveSlider(QSlider *slider, int to)
{
    // The count of keys assumes a minimum of 0, a page step of 5 and a single step of 1. For 37
    // that is Home, seven times PageUp (35) and twice Right; for 0 it is Home alone. Changing the
    // steps of a slider in the window would make these tests land on wrong values.
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Home);
    for (int i = 0; i < to / 5; ++i)
        QTest::keyClick(slider, Qt::Key_PageUp);
    for (int i = 0; i < to % 5; ++i)
        QTest::keyClick(slider, Qt::Key_Right);
}

// The checks in here return from this helper and not from the test that called it: a failure is
// recorded, but the caller goes on with its next step.
void clickItem(ui::DataList *list, const QString &text)
{
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    // A row outside the viewport has a rectangle that a click cannot hit, so the list is scrolled
    // first and pending events are handled before the rectangle is read.
    list->scrollToItem(found.first());
    QCoreApplication::processEvents();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
    QCoreApplication::processEvents();
    QCOMPARE(list->text(), text);
}

// Types a unit into a box as the user does: the box takes the focus, the text is
// replaced, and the focus goes on (which writes its label).
void typeUnit(QComboBox *box, const QString &text, QWidget *next)
{
    box->setFocus();
    box->lineEdit()->selectAll();
    // Backspace removes the selected text, so an empty text leaves the box empty. That is how the
    // step "to:" clears a unit.
    QTest::keyClick(box, Qt::Key_Backspace);
    if (!text.isEmpty())
        QTest::keyClicks(box, text);
    next->setFocus();
}

// Opens the window by the same tool call the frame handles for its menu, then looks for it among
// the visible top-level windows. Returns null if none is shown. The caller deletes the window it
// gets.
QWidget *openSlider()
{
    MDIForm1::instance().MenuL_ToolClick("QuickConversions");
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == "FrmSlider" && w->isVisible())
            return w;
    return nullptr;
}

}  // namespace

void tst_FrmSlider::opensFromTheFrameWithEmptyLists()
{
    testing::Sandbox sandbox;
    QPointer<QWidget> window = openSlider();
    QVERIFY(window);
    auto *form = qobject_cast<FrmSlider *>(window.data());
    QVERIFY(!form->isModal());
    QCOMPARE(form->y(), ui::twipsToPixels(1400));
    QCOMPARE(form->windowTitle(), QStringLiteral("Olvane Conversions"));
    QCOMPARE(form->height(), ui::twipsToPixels(8790 - 420));
    MDIForm1 &frame = MDIForm1::instance();
    // A child of a window that is not shown is never visible, and the frame itself is not shown
    // here, so the bar's own hidden state is read and not its visibility.
    QVERIFY(testing::control<ui::ListBar>(&frame, "lBarMain")->isHidden());
    QCOMPARE(testing::control<QLabel>(&frame, "SbLbl")->text(), QStringLiteral("Conversion"));
    QVERIFY(!frame.isVisible());

    const QStringList types = testing::control<ui::DataList>(form, "DBCombo3")->items();
    // The count and the size of the set agree only if no type is listed twice.
    QCOMPARE(types.size(), 18);
    QCOMPARE(QSet<QString>(types.begin(), types.end()).size(), 18);
    QCOMPARE(testing::control<ui::DataCombo>(form, "DBCombo1")->count(), 0);
    QCOMPARE(testing::control<ui::DataCombo>(form, "DBCombo2")->count(), 0);
    QCOMPARE(testing::control<QLabel>(form, "LblType")->text(), QStringLiteral("."));
    for (QLabel *label : {testing::control<QLabel>(form, "lblfirst"), testing::control<QLabel>(form, "lblsecond"), testing::control<QLabel>(form, "lblresult1"), testing::control<QLabel>(form, "lblresult2"), testing::control<QLabel>(form, "Labelmile"),
                          testing::control<QLabel>(form, "Labelkm"), testing::control<QLabel>(form, "Labelkg"), testing::control<QLabel>(form, "Labellb"), testing::control<QLabel>(form, "Labelc"), testing::control<QLabel>(form, "Labelf"), testing::control<QLabel>(form, "Labelsqft"),
                          testing::control<QLabel>(form, "Labelsqmt")})
        QVERIFY2(label->text().isEmpty(), qPrintable(label->objectName()));
    QCOMPARE(testing::control<QTabWidget>(form, "SSActiveTabs1")->tabText(0), QStringLiteral("Quick"));
    QCOMPARE(testing::control<QTabWidget>(form, "SSActiveTabs1")->tabText(1), QStringLiteral("Custom"));
    // Opening the window must not already have asked the program to end.
    QVERIFY(sandbox.process.exits.isEmpty());
    delete window;
}

// Steps on the "Custom" page, each a control the user works, and what the page shows
// afterwards: "From|To|lblfirst|lblsecond|lblresult1|lblresult2|slider".
//   type:T      a click on type T in the list
//   from:U      U typed into the From box, the focus going on
//   to:U        U typed into the To box, the focus going on
//   slide:N     the slider moved to N
//   up, down    the step buttons
//   refresh     the converter's refresh button
//   page        the page's refresh button
//   openTo      a click on the To box's text, which lists the units of From
void tst_FrmSlider::customPage_data()
{
    // The expected text always has seven parts, empty ones included. "celsius||||||0" means From
    // holds celsius, To and the four labels are empty, and the slider is at 0.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("shown");
    // Choosing the type fills the From box, but its label lblfirst is still expected to be empty.
    QTest::newRow("choosing a type sets its From unit")
        << QStringList{"type:Temperature"} << "celsius||||||0";
    // 37 × 9 / 5 + 32 = 98.6.
    QTest::newRow("celsius to fahrenheit at 37")
        << QStringList{"type:Temperature", "from:celsius", "openTo", "to:fahrenheit", "slide:37"}
        << "celsius|fahrenheit|celsius|fahrenheit|37|98.6|37";
    // The slider goes to 100 first so that reaching 0 is a real change. The result at 0 is 32, so
    // the offset counts even when the factor contributes nothing.
    QTest::newRow("celsius to fahrenheit at 100 and 0")
        << QStringList{"type:Temperature", "from:celsius", "to:fahrenheit", "slide:100", "slide:0"}
        << "celsius|fahrenheit|celsius|fahrenheit|0|32|0";
    // The 32 has to be taken off before scaling: (50 - 32) × 5 / 9 = 10, whereas scaling alone
    // would give about 27.8.
    QTest::newRow("fahrenheit to celsius keeps its 32")
        << QStringList{"type:Temperature", "from:fahrenheit", "to:celsius", "slide:50"}
        << "fahrenheit|celsius|fahrenheit|celsius|50|10|50";
    // 68 × 5 / 9 has no finite decimal form; the text expected carries 15 significant digits.
    QTest::newRow("fahrenheit to celsius at 100")
        << QStringList{"type:Temperature", "from:fahrenheit", "to:celsius", "slide:100"}
        << "fahrenheit|celsius|fahrenheit|celsius|100|37.7777777777778|100";
    // Kind is the type that customPage adds to the table. Clicking it must leave inch in the From
    // box, so the later steps still convert 3 inches to 7.62 cm.
    QTest::newRow("a type without a default leaves From")
        << QStringList{"type:Length", "from:inch", "type:Kind", "to:cm", "slide:3"}
        << "inch|cm|inch|cm|3|7.62|3";
    // At 3 the result is 300. With To emptied, moving to 4 updates the slider's own value but
    // leaves the old 300 standing, where a conversion would have given 400.
    QTest::newRow("an empty unit changes only the value")
        << QStringList{"type:Length", "from:metre", "to:cm", "slide:3", "to:", "slide:4"}
        << "metre||metre||4|300|4";
    // The refresh leaves the slider at 0, so the last press of the down button cannot move it, and
    // the row still expects 0 in both result labels.
    QTest::newRow("step up at 100 and down at 0")
        << QStringList{"type:Mass", "to:kg", "slide:100", "up", "refresh", "type:Mass", "to:kg", "down"}
        << "gram|kg|gram|kg|0|0|0";
    // From is never typed here: btu comes from choosing Energy. Two steps up give 2 ×
    // 1055.05585262 = 2110.11170524.
    QTest::newRow("steps convert")
        << QStringList{"type:Energy", "to:joule", "up", "up"} << "btu|joule|btu|joule|2|2110.11170524|2";
    QTest::newRow("converter refresh empties both units and the labels")
        << QStringList{"type:Time", "to:hour", "slide:2", "refresh"} << "||||||0";
    QTest::newRow("page refresh keeps the units")
        << QStringList{"type:Time", "from:day", "to:hour", "slide:2", "page"} << "day|hour|||||0";
    // There is no conversion from metre to kg, so the 200 worked out for 2 metres in cm stays,
    // while the unit label and the slider's value do change.
    QTest::newRow("a pair the table lacks keeps the result")
        << QStringList{"type:Length", "from:metre", "to:cm", "slide:2", "to:kg", "slide:3"}
        << "metre|kg|metre|kg|3|200|3";
}

void tst_FrmSlider::customPage()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, shown);
    testing::Sandbox sandbox;
    // A type that the defaults do not name, spelt as no default is.
    {
        // The extra type is inserted before the window opens so that the window finds it when it
        // fills its type list.
        const db::DatabasePtr reference = db::openReferenceDatabase();
        QVERIFY(db::execute(reference->sql(), R"(insert into OV_CONVERSION ("TYPE", "UNIT1", "UNIT2", "Value") values ('Kind', 'x', 'y', 2))"));
    }
    QPointer<QWidget> window = openSlider();
    auto *form = qobject_cast<FrmSlider *>(window.data());
    QVERIFY(form);
    testing::control<QTabWidget>(form, "SSActiveTabs1")->setCurrentIndex(1);
    // Focus changes reach the boxes only while their window is active, and the unit labels are
    // written when a box loses the focus, so the steps wait for activation.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    for (const QString &step : steps) {
        // Takes what follows the first colon. It is empty for "to:" and also for steps without a
        // colon, such as "up". A step that matches no branch below does nothing, so a misspelt one
        // passes unnoticed.
        const QString value = step.section(':', 1);
        if (step.startsWith("type:"))
            clickItem(testing::control<ui::DataList>(form, "DBCombo3"), value);
        else if (step.startsWith("from:"))
            typeUnit(testing::control<ui::DataCombo>(form, "DBCombo1"), value, testing::control<ui::DataCombo>(form, "DBCombo2"));
        else if (step.startsWith("to:"))
            typeUnit(testing::control<ui::DataCombo>(form, "DBCombo2"), value, testing::control<ui::DataCombo>(form, "DBCombo1"));
        else if (step.startsWith("slide:"))
            moveSlider(testing::control<QSlider>(form, "Slider1"), value.toInt());
        else if (step == "up")
            QTest::mouseClick(testing::control<QPushButton>(form, "Command9"), Qt::LeftButton);
        else if (step == "down")
            QTest::mouseClick(testing::control<QPushButton>(form, "Command10"), Qt::LeftButton);
        else if (step == "refresh")
            QTest::mouseClick(testing::control<QPushButton>(form, "Command11"), Qt::LeftButton);
        else if (step == "page")
            QTest::mouseClick(testing::control<QPushButton>(form, "SSCommand3"), Qt::LeftButton);
        else if (step == "openTo") {
            QTest::mouseClick(testing::control<ui::DataCombo>(form, "DBCombo2")->lineEdit(), Qt::LeftButton);
            // With celsius in From, the To list offers the four temperature units, celsius itself
            // among them.
            QCOMPARE(testing::control<ui::DataCombo>(form, "DBCombo2")->items(), (QStringList{"celsius", "fahrenheit", "kelvin", "rankine"}));
        }
    }
    // The order must match the parts of the expected text in customPage_data. Joining them lets
    // one failed comparison show all seven values.
    const QStringList got{testing::control<ui::DataCombo>(form, "DBCombo1")->currentText(), testing::control<ui::DataCombo>(form, "DBCombo2")->currentText(), testing::control<QLabel>(form, "lblfirst")->text(),
                          testing::control<QLabel>(form, "lblsecond")->text(),       testing::control<QLabel>(form, "lblresult1")->text(),     testing::control<QLabel>(form, "lblresult2")->text(),
                          QString::number(testing::control<QSlider>(form, "Slider1")->value())};
    QCOMPARE(got.join('|'), shown);
    // 19 is the 18 types the window opens with plus the Kind row inserted above.
    if (steps.contains("page") || steps.contains("refresh"))
        QCOMPARE(testing::control<ui::DataList>(form, "DBCombo3")->count(), 19);  // the lists keep (or get back) what they held
    delete window;
}

// A row's steps ("+", "-", or a slider position) and its two boxes afterwards.
void tst_FrmSlider::quickRows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // The row number is used in quickRows as an index into its arrays of controls, so the enum
    // values must run from 0 to 3 in the order miles, kilograms, celsius, square feet.
    const int miles = int(QuickRow::Miles), kg = int(QuickRow::Kilograms), cf = int(QuickRow::Celsius),
              area = int(QuickRow::SquareFeet);
    // The slider is already at 0 and both labels start empty, so the values expected here come
    // from the press of the button and not from a movement.
    QTest::newRow("a fresh row stepped down") << miles << "en" << QStringList{"-"} << "0" << "0";
    QTest::newRow("temperature stepped down") << cf << "en" << QStringList{"-"} << "0" << "32";
    QTest::newRow("miles 1") << miles << "en" << QStringList{"+"} << "1" << "1.609";
    // Rounding to three decimals comes after multiplying: 2 × 1.609344 = 3.218688 gives 3.219,
    // while doubling the rounded 1.609 would give 3.218.
    QTest::newRow("miles 2") << miles << "en" << QStringList{"+", "+"} << "2" << "3.219";
    QTest::newRow("miles 10") << miles << "en" << QStringList{"10"} << "10" << "16.093";
    // The step up at 100 must leave the value at 100, the top of the slider.
    QTest::newRow("miles 100, then up") << miles << "en" << QStringList{"100", "+"} << "100" << "160.934";
    QTest::newRow("kilograms 1") << kg << "en" << QStringList{"+"} << "1" << "2.205";
    QTest::newRow("kilograms 2") << kg << "en" << QStringList{"2"} << "2" << "4.409";
    QTest::newRow("kilograms 100") << kg << "en" << QStringList{"100"} << "100" << "220.462";
    QTest::newRow("celsius 1") << cf << "en" << QStringList{"+"} << "1" << "33.8";
    QTest::newRow("celsius 37") << cf << "en" << QStringList{"37"} << "37" << "98.6";
    QTest::newRow("celsius 100") << cf << "en" << QStringList{"100"} << "100" << "212";
    QTest::newRow("square feet 1") << area << "en" << QStringList{"+"} << "1" << "0.093";
    QTest::newRow("square feet 37") << area << "en" << QStringList{"37"} << "37" << "3.437";
    // 100 square feet are about 9.2903 square metres, which rounds to 9.290; the trailing zero is
    // not shown.
    QTest::newRow("square feet 100") << area << "en" << QStringList{"100"} << "100" << "9.29";
    QTest::newRow("decimal comma") << miles << "de" << QStringList{"+"} << "1" << "1,609";
    QTest::newRow("decimal comma, whole") << cf << "de" << QStringList{"100"} << "100" << "212";
}

void tst_FrmSlider::quickRows()
{
    QFETCH(int, row);
    QFETCH(QString, locale);
    QFETCH(QStringList, steps);
    QFETCH(QString, first);
    QFETCH(QString, second);
    // Set before the window opens, so that numbers the window formats by the default locale get a
    // decimal comma. The next row's init puts English back.
    if (locale == "de")
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    testing::Sandbox sandbox;
    QPointer<QWidget> window = openSlider();
    auto *form = qobject_cast<FrmSlider *>(window.data());
    QVERIFY(QTest::qWaitForWindowExposed(form));
    // The five arrays below share one order, that of the row numbers, so one index picks the
    // slider, buttons and labels that belong together.
    QSlider *sliders[] = {testing::control<QSlider>(form, "Sliderkm"), testing::control<QSlider>(form, "Sliderkg"), testing::control<QSlider>(form, "Slidercf"), testing::control<QSlider>(form, "Slider5")};
    QPushButton *ups[] = {testing::control<QPushButton>(form, "Command1"), testing::control<QPushButton>(form, "Command3"), testing::control<QPushButton>(form, "Command5"), testing::control<QPushButton>(form, "Command7")};
    QPushButton *downs[] = {testing::control<QPushButton>(form, "Command2"), testing::control<QPushButton>(form, "Command4"), testing::control<QPushButton>(form, "Command6"), testing::control<QPushButton>(form, "Command8")};
    QLabel *firsts[] = {testing::control<QLabel>(form, "Labelmile"), testing::control<QLabel>(form, "Labelkg"), testing::control<QLabel>(form, "Labelc"), testing::control<QLabel>(form, "Labelsqft")};
    QLabel *seconds[] = {testing::control<QLabel>(form, "Labelkm"), testing::control<QLabel>(form, "Labellb"), testing::control<QLabel>(form, "Labelf"), testing::control<QLabel>(form, "Labelsqmt")};
    for (const QString &step : steps) {
        if (step == "+")
            QTest::mouseClick(ups[row], Qt::LeftButton);
        else if (step == "-")
            QTest::mouseClick(downs[row], Qt::LeftButton);
        else
            moveSlider(sliders[row], step.toInt());
    }
    QCOMPARE(firsts[row]->text(), first);
    QCOMPARE(seconds[row]->text(), second);
    // A row's buttons and slider change only that row.
    for (int other = 0; other < 4; ++other)
        if (other != row)
            QVERIFY(firsts[other]->text().isEmpty() && seconds[other]->text().isEmpty());
    delete window;
}

// The "Custom" tool's heights, and the tools the user places from the toolbar's own menu.
void tst_FrmSlider::customToolAndTheToolSet()
{
    testing::Sandbox sandbox;
    QPointer<QWidget> window = openSlider();
    auto *form = qobject_cast<FrmSlider *>(window.data());
    QVERIFY(QTest::qWaitForWindowExposed(form));
    ui::ToolBars *bar = testing::control<ui::ToolBars>(form, "SSActiveToolBars1");
    QStringList heights;
    // Three clicks show that the tool alternates: the first and third give the same text and
    // height, the second the smaller height. The window's opening height, 8790 - 420 twips, does
    // not come back.
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(bar->bandButton("Advanced"), Qt::LeftButton);
        heights << QStringLiteral("%1 %2").arg(bar->tool("Advanced")->text()).arg(form->height());
    }
    QCOMPARE(heights, (QStringList{QStringLiteral("Hide Custom %1").arg(ui::twipsToPixels(8610 - 420)),
                                   QStringLiteral("Custom %1").arg(ui::twipsToPixels(6510 - 420)),
                                   QStringLiteral("Hide Custom %1").arg(ui::twipsToPixels(8610 - 420))}));
    QCOMPARE(form->width(), ui::twipsToPixels(13965 - 120));

    // Only "Custom" stands on the toolbar; its menu places the others.
    for (const char *id : {"Back", "Forw", "Comman", "Complex", "View"})
        QVERIFY(!bar->toolShown(id));
    // Opens the toolbar's own menu by a context menu event and triggers the entry for the tool.
    // The lines after the event need the menu still open, so the toolbar has to show it without
    // waiting for a choice.
    const auto place = [&](const QString &id) {
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), bar->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(bar, &menuEvent);
        auto *menu = bar->findChild<QMenu *>("SSActiveToolBars1_customise");
        QVERIFY(menu && menu->isVisible());
        menu->findChild<QAction *>(id + "_shown")->trigger();
        // Triggering an action from code does not close the menu as a click would, and an open
        // popup would catch the mouse clicks that follow.
        menu->hide();
        QVERIFY(bar->toolShown(id));
    };
    for (const char *id : {"Back", "Forw", "Complex", "Comman", "View"})
        place(id);

    // "Back" with one quick slider at 0: the others go down, that one stays.
    moveSlider(testing::control<QSlider>(form, "Sliderkm"), 10);
    // The celsius slider is left alone at 0, so "Back" meets 10, 1, 0 and 100 and should leave 9,
    // 0, 0 and 99.
    moveSlider(testing::control<QSlider>(form, "Sliderkg"), 1);
    moveSlider(testing::control<QSlider>(form, "Slider5"), 100);
    QTest::mouseClick(bar->bandButton("Back"), Qt::LeftButton);
    QCOMPARE(testing::control<QSlider>(form, "Sliderkm")->value(), 9);
    QCOMPARE(testing::control<QSlider>(form, "Sliderkg")->value(), 0);
    QCOMPARE(testing::control<QSlider>(form, "Slidercf")->value(), 0);
    QCOMPARE(testing::control<QSlider>(form, "Slider5")->value(), 99);
    // The celsius slider did not move, yet its labels must be filled: the step converts a row that
    // is already at its end.
    QCOMPARE(testing::control<QLabel>(form, "Labelc")->text(), QStringLiteral("0"));
    QCOMPARE(testing::control<QLabel>(form, "Labelf")->text(), QStringLiteral("32"));
    // 9 × 1.609344 = 14.484096, shown with three decimals.
    QCOMPARE(testing::control<QLabel>(form, "Labelkm")->text(), QStringLiteral("14.484"));
    // Two steps up take square feet from 99 to 100, where it stops, and celsius from 0 to 2.
    QTest::mouseClick(bar->bandButton("Forw"), Qt::LeftButton);
    QTest::mouseClick(bar->bandButton("Forw"), Qt::LeftButton);
    QCOMPARE(testing::control<QSlider>(form, "Slider5")->value(), 100);
    QCOMPARE(testing::control<QLabel>(form, "Labelsqft")->text(), QStringLiteral("100"));
    QCOMPARE(testing::control<QSlider>(form, "Slidercf")->value(), 2);

    // "Complex" hides the sliders' frame, leaving the step buttons; "Comman" shows it.
    QTest::mouseClick(bar->bandButton("Complex"), Qt::LeftButton);
    QVERIFY(testing::control<QGroupBox>(form, "Frame2")->isHidden());
    // The step buttons must stay usable when the sliders are hidden, so they cannot be children of
    // that frame.
    QVERIFY(testing::control<QPushButton>(form, "Command1")->isVisible());
    QTest::mouseClick(bar->bandButton("Comman"), Qt::LeftButton);
    QVERIFY(testing::control<QGroupBox>(form, "Frame2")->isVisible());
    // "View" acts through its drop-down only.
    QTest::mouseClick(bar->bandButton("View"), Qt::LeftButton);
    QVERIFY(testing::control<QGroupBox>(form, "Frame2")->isVisible());
    bar->dropDownTool("View");
    QMenu *view = bar->menu("ID_View");
    QVERIFY(view && view->isVisible());
    // The lookup by name finds only actions that are children of the menu. One owned by another
    // object is missed, and then the second entry is taken, so the order of the menu matters here.
    view->findChild<QAction *>("Complex") ? view->findChild<QAction *>("Complex")->trigger()
                                          : view->actions().at(1)->trigger();
    view->hide();
    QVERIFY(testing::control<QGroupBox>(form, "Frame2")->isHidden());
    QVERIFY(sandbox.process.exits.isEmpty());
    delete window;
}

void tst_FrmSlider::everyWayOutEndsTheProgram_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("X") << "X";
    QTest::newRow("Esc in the window") << "esc";
    // In this row and the next the key goes to a control inside the window, which could keep Esc
    // for itself; the program must end all the same.
    QTest::newRow("Esc in the From box") << "esc-from";
    QTest::newRow("Esc on a slider") << "esc-slider";
    QTest::newRow("closing the window") << "close";
}

void tst_FrmSlider::everyWayOutEndsTheProgram()
{
    QFETCH(QString, way);
    testing::Sandbox sandbox;
    QPointer<QWidget> window = openSlider();
    auto *form = qobject_cast<FrmSlider *>(window.data());
    QVERIFY(QTest::qWaitForWindowExposed(form));
    if (way == "X") {
        QTest::mouseClick(testing::control<QPushButton>(form, "SSCommand2"), Qt::LeftButton);
    } else if (way == "esc") {
        QTest::keyClick(form, Qt::Key_Escape);
    } else if (way == "esc-from") {
        testing::control<QTabWidget>(form, "SSActiveTabs1")->setCurrentIndex(1);
        testing::control<ui::DataCombo>(form, "DBCombo1")->setFocus();
        QTest::keyClick(testing::control<ui::DataCombo>(form, "DBCombo1"), Qt::Key_Escape);
    } else if (way == "esc-slider") {
        testing::control<QSlider>(form, "Sliderkm")->setFocus();
        QTest::keyClick(testing::control<QSlider>(form, "Sliderkm"), Qt::Key_Escape);
    } else {
        form->close();
    }
    // The sandbox records the exit instead of ending the process, so the test can go on. The list
    // must hold exactly one 0: a way out that asked twice would fail.
    QCOMPARE(sandbox.process.exits, QList<int>{0});
    // The frame stays as the window left it.
    QVERIFY(testing::control<ui::ListBar>(&MDIForm1::instance(), "lBarMain")->isHidden());
    // If closing has already deleted the window, the QPointer is null and this does nothing.
    delete window;
}

void tst_FrmSlider::unreadableReferenceGivesEmptyLists_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("garbage") << "garbage";
    QTest::newRow("a folder in its place") << "folder";
}

// Puts something unreadable where the reference database belongs before the window opens, then
// checks that the page still works without lists, results or prompts.
void tst_FrmSlider::unreadableReferenceGivesEmptyLists()
{
    QFETCH(QString, file);
    testing::Sandbox sandbox;
    const QString path = sandbox.programFolder() + "/olvaneinfo.dll";
    if (file == "garbage") {
        // The file object ends with this block, which writes out and closes the file before the
        // window tries to read it.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    } else {
        // A folder cannot be opened as a database file, so opening fails in another way than with
        // wrong content.
        QVERIFY(QDir().mkpath(path));
    }
    QPointer<QWidget> window = openSlider();
    auto *form = qobject_cast<FrmSlider *>(window.data());
    QVERIFY(form);
    testing::control<QTabWidget>(form, "SSActiveTabs1")->setCurrentIndex(1);
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QCOMPARE(testing::control<ui::DataList>(form, "DBCombo3")->count(), 0);
    typeUnit(testing::control<ui::DataCombo>(form, "DBCombo1"), "celsius", testing::control<ui::DataCombo>(form, "DBCombo2"));
    typeUnit(testing::control<ui::DataCombo>(form, "DBCombo2"), "fahrenheit", testing::control<ui::DataCombo>(form, "DBCombo1"));
    QTest::mouseClick(testing::control<ui::DataCombo>(form, "DBCombo2"), Qt::LeftButton);
    // The click may open an empty list. It is closed so that it does not catch the slider's keys,
    // but having no popup is accepted too.
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->hide();
    QCOMPARE(testing::control<ui::DataCombo>(form, "DBCombo2")->count(), 0);
    moveSlider(testing::control<QSlider>(form, "Slider1"), 5);
    // The slider's own value needs no table, so 5 appears, while the converted value stays empty
    // because no factor can be found.
    QCOMPARE(testing::control<QLabel>(form, "lblresult1")->text(), QStringLiteral("5"));
    QCOMPARE(testing::control<QLabel>(form, "lblresult2")->text(), QString());
    // A reference that cannot be read must not bring up a message.
    QVERIFY(sandbox.prompts.asked.isEmpty());
    delete window;
}

void tst_FrmSlider::helpTip()
{
    testing::Sandbox sandbox;
    QPointer<QWidget> window = openSlider();
    auto *form = qobject_cast<FrmSlider *>(window.data());
    // The event is sent directly and the tip read straight afterwards, so the test needs neither a
    // real pointer nor the delay before a tip appears.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(testing::control<QToolButton>(form, "CmdHelp"), &enter);
    QVERIFY(testing::control<QToolButton>(form, "CmdHelp")->toolTip().startsWith("Olvane Conversions:"));
    delete window;
}

// The class with Q_OBJECT is declared in this source file, so the generated moc code has to be
// included after it, or the test would not link.
QTEST_MAIN(tst_FrmSlider)
#include "tst_FrmSlider.moc"
