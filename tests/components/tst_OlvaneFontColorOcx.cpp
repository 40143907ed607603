/*
 * Drives a control that opens its colour and font pickers in modal windows, then checks what the
 * control reports once a window is gone. A test queues one step per showing in a User, whose
 * runner stands in for the modal loop: it shows the window, plays the next step on the picker
 * inside and notes whether the window stayed open. Afterwards the test reads the Update flags, the
 * values and the Apply signals from the control. The runner is set through a static call, not on
 * one control, so a User has to outlive the showings it plays and clears the runner at its end.
 */
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "components/mirrin/Mirrin.h"
#include "components/mirrin/OlvaneFontColorOcx.h"
#include "components/mirrin/SimpleComboBox.h"
#include "components/mirrin/font.h"
#include "testutils.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QToolButton>

using Control = components::mirrin::Mirrin;

namespace {

// Plays the user's part on each picker window the control opens, in turn.
class User {
public:
    using Step = std::function<void(QDialog &)>;
    User()
    {
        // The lambda keeps a pointer to this User, so the runner must not outlast it; the
        // destructor replaces it with an empty one.
        Control::setModalRunner([this](QDialog &window) {
            ++windows;
            // A failed check here leaves only the lambda. The failure is recorded, but the test
            // function that opened the picker runs on.
            QVERIFY(!steps.isEmpty());
            window.show();
            // The step is taken off the list before it runs, so the n-th showing gets the n-th
            // step even when the step closes the window.
            steps.takeFirst()(window);
            // Read straight after the step and before the runner returns, so false means that the
            // step itself closed the window.
            stillOpen = window.isVisible();
        });
    }
    ~User() { Control::setModalRunner({}); }

    QList<Step> steps;
    int windows = 0;
    bool stillOpen = false;
};

// Searches by type through all descendants and gives null for a window that holds the font picker
// instead.
components::mirrin::control::Mirrin *colorPicker(QDialog &window)
{
    return window.findChild<components::mirrin::control::Mirrin *>();
}

components::mirrin::control::font *fontPicker(QDialog &window)
{
    return window.findChild<components::mirrin::control::font *>();
}

// Chooses a "Light" colour (position counted from 1) and presses a button.
User::Step chooseLight(int position, const char *button)
{
    // Position and button are copied because the step runs later, inside the runner. The button's
    // name is copied as a pointer only, so pass a string literal.
    return [position, button](QDialog &window) {
        components::mirrin::control::Mirrin *picker = colorPicker(window);
        QVERIFY(picker);
        testing::control<QToolButton>(picker, "SSOption3")->click();
        // The signal is emitted by hand and counts from 0, so position 7 sends index 6. The combo
        // box's own current index does not change.
        emit testing::control<QComboBox>(picker, "ImageCombo1")->activated(position - 1);
        testing::control<QPushButton>(picker, QString::fromLatin1(button))->click();
    };
}

}  // namespace

class tst_OlvaneFontColorOcx : public QObject {
    Q_OBJECT

private slots:
    void colorChosenWithOk();
    void colorNotChosen_data();
    void colorNotChosen();
    void systemColorArrivesAsRgb();
    void pickerKeepsItsStateBetweenShowings();
    void colorTargetIsTheHostsNote();
    void fontChosenWithApply();
    void fontNotChosen();
    void controlStaysOffItsWindow();
    void pickerWindowHoldsWhatThePanelShows_data();
    void pickerWindowHoldsWhatThePanelShows();
};

void tst_OlvaneFontColorOcx::colorChosenWithOk()
{
    testing::Sandbox sandbox;
    QWidget host;
    Control Mirrin1(&host);
    QSignalSpy applied(&Mirrin1, &Control::ApplyColor);
    User user;
    user.steps << chooseLight(7, "Ok");
    Mirrin1.ShowMirrin();
    QCOMPARE(user.windows, 1);
    QVERIFY(!user.stillOpen);  // "Ok" closed the picker
    // UpdateColor tells whether the latest showing ended in a choice; pcolor alone cannot tell,
    // since it also holds a value when nothing was chosen.
    QVERIFY(Mirrin1.UpdateColor());
    QCOMPARE(Mirrin1.pcolor(), 0x00FF8080u);
    QCOMPARE(applied.size(), 1);
}

void tst_OlvaneFontColorOcx::colorNotChosen_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("X") << "X";
    QTest::newRow("window closed") << "window";
}

void tst_OlvaneFontColorOcx::colorNotChosen()
{
    QFETCH(QString, how);
    testing::Sandbox sandbox;
    QWidget host;
    Control Mirrin1(&host);
    User user;
    // The first showing gives the control a colour to hold on to: position 4 sends index 3, which
    // yields 0x00FF0000. The second step picks another colour and leaves without "Ok".
    user.steps << chooseLight(4, "Ok");
    if (how == "X")
        user.steps << chooseLight(1, "ssclose");
    else
        user.steps << [](QDialog &window) {
            emit testing::control<QComboBox>(colorPicker(window), "ImageCombo1")->activated(0);
            window.reject();
        };
    Mirrin1.ShowMirrin();
    QVERIFY(Mirrin1.UpdateColor());
    // Created after the accepted showing, so its ApplyColor is not counted and the expected number
    // is 0.
    QSignalSpy applied(&Mirrin1, &Control::ApplyColor);
    Mirrin1.ShowMirrin();
    QVERIFY(!user.stillOpen);
    // The flag was true after the first showing, so each showing has to set it anew.
    QVERIFY(!Mirrin1.UpdateColor());
    // The colour of the last choice stays.
    QCOMPARE(Mirrin1.pcolor(), 0x00FF0000u);
    QCOMPARE(applied.size(), 0);
}

void tst_OlvaneFontColorOcx::systemColorArrivesAsRgb()
{
    testing::Sandbox sandbox;
    QWidget host;
    Control Mirrin1(&host);
    User user;
    user.steps << [](QDialog &window) {
        components::mirrin::control::Mirrin *picker = colorPicker(window);
        emit testing::control<QComboBox>(picker, "ImageCombo2")->activated(11);  // the tool-tip background
        // Inside the picker the colour is still a system colour: by the OLE convention the top
        // byte 0x80 marks the rest, 0x18, as an index and not as blue, green and red.
        QCOMPARE(picker->pcolor(), 0x80000018u);
        testing::control<QPushButton>(picker, "Ok")->click();
    };
    Mirrin1.ShowMirrin();
    QVERIFY(Mirrin1.UpdateColor());
    // The expected value comes from the control's own palette, so the test holds under any desktop
    // theme. The Active group is named because the host is never shown here.
    QCOMPARE(Mirrin1.pcolor(), ui::oleFromColor(Mirrin1.palette().color(QPalette::Active, QPalette::ToolTipBase)));
    // A zero top byte shows that the system mark is gone and a host can use the value as plain
    // RGB.
    QCOMPARE(Mirrin1.pcolor() >> 24, 0u);
}

void tst_OlvaneFontColorOcx::pickerKeepsItsStateBetweenShowings()
{
    testing::Sandbox sandbox;
    QWidget host;
    Control Mirrin1(&host);
    User user;
    // Outlives the first step so that the second can compare pointers: the same picker object must
    // come back, not a new one with equal values.
    components::mirrin::control::Mirrin *first = nullptr;
    user.steps << [&](QDialog &window) {
        first = colorPicker(window);
        testing::control<QPushButton>(first, "SSCommand2_3")->click();
        testing::control<QToolButton>(first, "SSOption2")->click();
        // Leaving by "ssclose" discards nothing inside the picker. Only the control's UpdateColor
        // and pcolor stay as they were.
        testing::control<QPushButton>(first, "ssclose")->click();
    };
    user.steps << [&](QDialog &window) {
        QCOMPARE(colorPicker(window), first);
        QCOMPARE(first->mode(), components::mirrin::control::Mirrin::Mode::Slider);
        QCOMPARE(first->pcolor(), 0x0077BB24u);
        // No colour is chosen in this showing; "Ok" hands over the one left from the first,
        // 0x0077BB24.
        testing::control<QPushButton>(first, "Ok")->click();
    };
    Mirrin1.ShowMirrin();
    QVERIFY(!Mirrin1.UpdateColor());
    QCOMPARE(Mirrin1.pcolor(), 0x00E0E0E0u);  // before any choice: the picker's grey
    Mirrin1.ShowMirrin();
    QVERIFY(Mirrin1.UpdateColor());
    QCOMPARE(Mirrin1.pcolor(), 0x0077BB24u);
}

void tst_OlvaneFontColorOcx::colorTargetIsTheHostsNote()
{
    testing::Sandbox sandbox;
    QWidget host;
    Control Mirrin1(&host);
    QCOMPARE(Mirrin1.ColorTarget(), QString());
    Mirrin1.setColorTarget(QStringLiteral("4"));
    User user;
    user.steps << chooseLight(2, "Ok");
    // Showing the picker and accepting a colour must leave the note alone, as it belongs to the
    // host.
    Mirrin1.ShowMirrin();
    QCOMPARE(Mirrin1.ColorTarget(), QStringLiteral("4"));
    // QObject::setProperty returns true only for a declared property that takes the value. For an
    // unknown name it would add a dynamic property and return false.
    QVERIFY(Mirrin1.setProperty("ColorTarget", QStringLiteral("1")));
    QCOMPARE(Mirrin1.ColorTarget(), QStringLiteral("1"));
}

void tst_OlvaneFontColorOcx::fontChosenWithApply()
{
    testing::Sandbox sandbox;
    QWidget host;
    Control Mirrin1(&host);
    QSignalSpy applied(&Mirrin1, &Control::ApplyFont);
    User user;
    QString chosenName;
    user.steps << [&](QDialog &window) {
        components::mirrin::control::font *picker = fontPicker(window);
        auto *SSActiveToolBars1 = testing::control<ui::ToolBars>(picker, "SSActiveToolBars1");
        QVERIFY(picker);
        testing::control<QTabBar>(picker, "ssFontType")->setCurrentIndex(3);  // "Others"
        // Choosing the tab gives the picker a font of that group. Which one depends on the
        // machine, so the name is noted here and compared later.
        chosenName = picker->FontName();
        testing::control<components::mirrin::control::SimpleComboBox>(picker, "cboSize")->setText(QStringLiteral("16"));
        // One press adds 2 to the typed 16, hence the 18 expected below. The typed text alone
        // would not change the font's size.
        testing::control<QPushButton>(picker, "cmdPlus")->click();
        SSActiveToolBars1->clickTool(QStringLiteral("ID_Italic"));
        SSActiveToolBars1->clickTool(QStringLiteral("ID_Underline"));
        testing::control<QPushButton>(picker, "cmdApply")->click();
    };
    Mirrin1.ShowFontPicker();
    QVERIFY(!user.stillOpen);
    QVERIFY(Mirrin1.UpdateFont());
    QCOMPARE(applied.size(), 1);
    QVERIFY(!chosenName.isEmpty());
    QCOMPARE(Mirrin1.FontName(), chosenName);
    QCOMPARE(Mirrin1.FontSize(), 18);
    QVERIFY(!Mirrin1.FontBold());
    QVERIFY(Mirrin1.FontItalic());
    QVERIFY(Mirrin1.FontUnderline());
    QVERIFY(!Mirrin1.FontStrikethru());
    // Read by name as well, since a host may reach the values through the property system and not
    // the getters.
    QCOMPARE(Mirrin1.property("FontStrikethru").toBool(), false);
    QCOMPARE(Mirrin1.property("FontSize").toInt(), 18);
}

void tst_OlvaneFontColorOcx::fontNotChosen()
{
    testing::Sandbox sandbox;
    QWidget host;
    Control Mirrin1(&host);
    User user;
    // Applying an untouched picker hands over its starting font, MS Sans Serif at 10 and not bold,
    // which is what must survive the second showing.
    user.steps << [](QDialog &window) { testing::control<QPushButton>(fontPicker(window), "cmdApply")->click(); };
    user.steps << [](QDialog &window) {
        components::mirrin::control::font *picker = fontPicker(window);
        // Bold is switched on in the picker and then dropped by "ssclose", so a bold result
        // afterwards would mean that the control took over unapplied values.
        testing::control<ui::ToolBars>(picker, "SSActiveToolBars1")->clickTool(QStringLiteral("ID_Bold"));
        testing::control<QToolButton>(picker, "ssclose")->click();
    };
    Mirrin1.ShowFontPicker();
    QVERIFY(Mirrin1.UpdateFont());
    Mirrin1.ShowFontPicker();
    QVERIFY(!user.stillOpen);
    QVERIFY(!Mirrin1.UpdateFont());
    // The values of the last choice stay.
    QCOMPARE(Mirrin1.FontName(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(Mirrin1.FontSize(), 10);
    QVERIFY(!Mirrin1.FontBold());
}

void tst_OlvaneFontColorOcx::controlStaysOffItsWindow()
{
    testing::Sandbox sandbox;
    QWidget host;
    Control Mirrin1(&host);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // Qt shows a child together with its parent unless the child was hidden explicitly, so the
    // control has to hide itself to pass.
    QVERIFY(!Mirrin1.isVisible());
}

// Each picker's window is as large as what its panel shows, with no empty margin round
// it; the panel keeps its own size.
void tst_OlvaneFontColorOcx::pickerWindowHoldsWhatThePanelShows_data()
{
    QTest::addColumn<bool>("colour");
    QTest::addColumn<QSize>("panelTwips");
    // At 15 twips to the pixel this is 4845 / 15 = 323 by 4635 / 15 = 309 pixels.
    QTest::newRow("colour") << true << QSize(4845, 4635);
    QTest::newRow("font") << false << QSize(5000, 4970);
}

void tst_OlvaneFontColorOcx::pickerWindowHoldsWhatThePanelShows()
{
    QFETCH(bool, colour);
    QFETCH(QSize, panelTwips);
    testing::Sandbox sandbox;
    QWidget host;
    Control Mirrin1(&host);
    User user;
    QRect shown;
    QRect window;
    QSize panel;
    user.steps << [&](QDialog &picker) {
        // The parts count only if visible, and they become so with the window, so measuring waits
        // until it is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        // The cast gives both branches a common type; the two picker classes are otherwise
        // unrelated pointers to the conditional operator.
        QWidget *face = colour ? static_cast<QWidget *>(colorPicker(picker)) : fontPicker(picker);
        QVERIFY(face);
        panel = face->size();
        // Joins the rectangles of the panel's visible direct children, in window coordinates.
        // Uniting with the empty starting rectangle gives the first part's own. Deeper widgets are
        // left out because a child is clipped to its parent.
        for (QWidget *part : face->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (part->isVisible())
                shown |= QRect(part->mapTo(&picker, QPoint()), part->size());
        window = picker.rect();
        picker.reject();
    };
    if (colour)
        Mirrin1.ShowMirrin();
    else
        Mirrin1.ShowFontPicker();
    QCOMPARE(user.windows, 1);
    // The window must match the parts exactly, while the panel is measured on its own: it keeps
    // its full size even where the window is smaller.
    QCOMPARE(shown, window);
    QCOMPARE(panel, ui::twipsSize(panelTwips.width(), panelTwips.height()));
}

QTEST_MAIN(tst_OlvaneFontColorOcx)
#include "tst_OlvaneFontColorOcx.moc"
