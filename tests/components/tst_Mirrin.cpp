/*
 * Drives the colour picker through its named child controls and checks the colour it holds, the
 * sliders, the mode and the events its host receives. Buttons, lists, spectrum, sliders and dialog
 * all change one current colour, read as pcolor; ApplyColor and Unload carry no colour, so a host
 * reads pcolor in its handler. The sliders follow colours picked inside the control but not those
 * a host sets through ccolor. Some tests emit a child's signal directly in place of a user's
 * action, and those using real mouse presses on the spectrum show the picker first.
 */
#include "components/mirrin/Mirrin.h"
#include "testutils.h"

#include <QApplication>
#include <QComboBox>
#include <QMetaProperty>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QToolButton>

using components::mirrin::control::Mirrin;

namespace {

// A control array's elements in order, Name_0 on.
template <typename T>
QList<T *> controlArray(const QObject &window, const QString &name)
{
    // The size of the list is also the next index to look for, so the search ends at the first
    // missing number: SSCommand2_0 to SSCommand2_9 give ten elements, and one after a gap would
    // not be found.
    QList<T *> found;
    while (T *element = window.findChild<T *>(name + QLatin1Char('_') + QString::number(found.size())))
        found << element;
    return found;
}

// The events in the order they were raised, with pcolor as each handler read it.
struct EventLog {
    // The handlers keep a pointer to this log and a reference to the picker, so the log must stay
    // where it was built for as long as events can be raised.
    explicit EventLog(Mirrin &picker)
    {
        // The colour is written as eight lower-case hex digits with leading zeros, for example
        // "ApplyColor 00a68133". Expected strings have to use the same form.
        QObject::connect(&picker, &Mirrin::ApplyColor, &picker,
                         [this, &picker] { events << QStringLiteral("ApplyColor %1").arg(picker.pcolor(), 8, 16, QLatin1Char('0')); });
        QObject::connect(&picker, &Mirrin::Unload, &picker,
                         [this, &picker] { events << QStringLiteral("Unload %1").arg(picker.pcolor(), 8, 16, QLatin1Char('0')); });
    }
    QStringList events;
};

// The values come in the order red, green, blue, which is the reverse of how the hex digits of
// pcolor read.
QList<int> sliders(Mirrin &picker)
{
    return {testing::control<QSlider>(&picker, "Slider1")->value(), testing::control<QSlider>(&picker, "Slider2")->value(),
            testing::control<QSlider>(&picker, "Slider3")->value()};
}

void showPicker(Mirrin &picker)
{
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
}

// The point is in the spectrum box's own coordinates, as both the mouse calls and the moved signal
// take it.
QPoint spectrumCentre(Mirrin &picker)
{
    return testing::control<components::mirrin::control::SpectrumBox>(&picker, "pCol")->rect().center();
}

}  // namespace

class tst_Mirrin : public QObject {
    Q_OBJECT

private slots:
    void startsGreyInSpectrumMode();
    void paletteChoiceSetsTheColor_data();
    void paletteChoiceSetsTheColor();
    void okRaisesApplyColorThenUnload();
    void closeRaisesUnloadAlone();
    void hostHidesThePickerOnUnload_data();
    void hostHidesThePickerOnUnload();
    void systemColorThenSliderClick();
    void sliderChangesOnlyItsComponent();
    void colorButtonShowsOnTheSliders();
    void spectrumPressPicksThePixel();
    void spectrumCornerPicksNothing();
    void dragPastTheOvalKeepsTheColor();
    void colorDialog_data();
    void colorDialog();
    void ccolorSetsTheSwatchOnly_data();
    void ccolorSetsTheSwatchOnly();
    void ccolorIsAPropertyHostsSetByName_data();
    void ccolorIsAPropertyHostsSetByName();
    void clickGivesTheFocus_data();
    void clickGivesTheFocus();
    void modesShowTheirElements_data();
    void modesShowTheirElements();
    void stateSurvivesHideAndShow();
    void keepsItsSize();
    void surfaceEvents();
};

void tst_Mirrin::startsGreyInSpectrumMode()
{
    testing::Sandbox sandbox;
    Mirrin picker;
    auto *ImageCombo1 = testing::control<QComboBox>(&picker, "ImageCombo1");
    QVERIFY(ImageCombo1);
    QCOMPARE(picker.pcolor(), 0x00E0E0E0u);
    QCOMPARE(picker.mode(), Mirrin::Mode::Spectrum);
    QVERIFY(testing::control<QToolButton>(&picker, "SSOption1")->isChecked());
    QCOMPARE(testing::control<QLabel>(&picker, "lblColor")->palette().color(QPalette::Window), QColor(0xE0, 0xE0, 0xE0));
    QCOMPARE(controlArray<QPushButton>(picker, "SSCommand2").size(), 10);
    QCOMPARE(ImageCombo1->count(), 12);
    QCOMPARE(testing::control<QComboBox>(&picker, "ImageCombo2")->count(), 26);
    QCOMPARE(testing::control<QComboBox>(&picker, "ImageCombo3")->count(), 12);
    // The lists show no choice until the user makes one.
    QCOMPARE(ImageCombo1->currentIndex(), -1);
}

void tst_Mirrin::paletteChoiceSetsTheColor_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("position");  // counted from 1
    QTest::addColumn<quint32>("color");
    QTest::newRow("Light 7") << "ImageCombo1" << 7 << 0x00FF8080u;
    // Positions 7 and 9 lead to the same colour, as do 4 and 11 of the "Dark" list. A colour
    // therefore does not identify one position in a list.
    QTest::newRow("Light 9") << "ImageCombo1" << 9 << 0x00FF8080u;
    QTest::newRow("Dark 4") << "ImageCombo3" << 4 << 0x00800000u;
    QTest::newRow("Dark 11") << "ImageCombo3" << 11 << 0x00800000u;
    QTest::newRow("Spl 2") << "ImageCombo2" << 2 << 0x00DBFEBCu;
    // The high bit is set, so this entry is a system colour and not plain red, green and blue. It
    // has to be kept as it is in pcolor and in both events.
    QTest::newRow("Spl 12") << "ImageCombo2" << 12 << 0x80000018u;
}

void tst_Mirrin::paletteChoiceSetsTheColor()
{
    QFETCH(QString, list);
    QFETCH(int, position);
    QFETCH(quint32, color);
    testing::Sandbox sandbox;
    Mirrin picker;
    EventLog log(picker);
    testing::control<QToolButton>(&picker, "SSOption3")->click();
    auto *combo = testing::control<QComboBox>(&picker, list);
    QVERIFY(combo);
    // activated stands for a pick by the user; setting the current index from code would not raise
    // it. The signal counts from 0 and the data from 1, so "Light 7" emits 6.
    emit combo->activated(position - 1);
    QCOMPARE(picker.pcolor(), color);
    // A pick alone raises nothing; "Ok" reports it.
    QVERIFY(log.events.isEmpty());
    testing::control<QPushButton>(&picker, "Ok")->click();
    const QString hex = QStringLiteral("%1").arg(color, 8, 16, QLatin1Char('0'));
    QCOMPARE(log.events, QStringList({"ApplyColor " + hex, "Unload " + hex}));
}

void tst_Mirrin::okRaisesApplyColorThenUnload()
{
    testing::Sandbox sandbox;
    Mirrin picker;
    EventLog log(picker);
    QTest::mouseClick(testing::control<QPushButton>(&picker, "SSCommand2_2"), Qt::LeftButton);
    testing::control<QPushButton>(&picker, "Ok")->click();
    // Order matters: a host may hide the picker on Unload, so the colour must be reported before
    // that. The value 0x00A68133 is red 0x33, green 0x81 and blue 0xA6.
    QCOMPARE(log.events, QStringList({"ApplyColor 00a68133", "Unload 00a68133"}));
}

void tst_Mirrin::closeRaisesUnloadAlone()
{
    testing::Sandbox sandbox;
    Mirrin picker;
    EventLog log(picker);
    testing::control<QPushButton>(&picker, "SSCommand2_0")->click();
    testing::control<QPushButton>(&picker, "ssclose")->click();
    // Closing reports no colour to apply, although the button pressed before it has already
    // changed pcolor.
    QCOMPARE(log.events, QStringList({"Unload 00008080"}));
    // The colour stays for the next showing.
    QCOMPARE(picker.pcolor(), 0x00008080u);
}

void tst_Mirrin::hostHidesThePickerOnUnload_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("handled");
    QTest::newRow("Ok") << "Ok" << QStringList({"apply 00ff8080", "hide"});
    QTest::newRow("X") << "ssclose" << QStringList({"hide"});
}

void tst_Mirrin::hostHidesThePickerOnUnload()
{
    QFETCH(QString, button);
    QFETCH(QStringList, handled);
    testing::Sandbox sandbox;
    // A host as the paint window is: it notes the target in the tag, applies the colour
    // on ApplyColor and hides the panel (clearing the tag) on Unload.
    QWidget host;
    Mirrin Mirrin1(&host);
    // A child hidden explicitly stays hidden when its parent is shown, so the picker first appears
    // at its own show call below.
    Mirrin1.hide();
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QStringList log;
    connect(&Mirrin1, &Mirrin::ApplyColor, &host, [&] {
        log << QStringLiteral("apply %1").arg(Mirrin1.pcolor(), 8, 16, QLatin1Char('0'));
        QVERIFY(Mirrin1.isVisible());  // the control does not hide itself
    });
    connect(&Mirrin1, &Mirrin::Unload, &host, [&] {
        log << QStringLiteral("hide");
        Mirrin1.setProperty("Tag", QString());
        Mirrin1.hide();
    });
    Mirrin1.setProperty("Tag", QStringLiteral("B"));
    Mirrin1.show();
    testing::control<QToolButton>(&Mirrin1, "SSOption3")->click();
    // Index 6 is the seventh entry, the "Light 7" colour 0x00FF8080 of the palette test.
    emit testing::control<QComboBox>(&Mirrin1, "ImageCombo1")->activated(6);
    testing::control<QPushButton>(&Mirrin1, button)->click();
    QCOMPARE(log, handled);
    QVERIFY(!Mirrin1.isVisible());
    QCOMPARE(Mirrin1.property("Tag").toString(), QString());
    // Shown again, it is as it was left.
    Mirrin1.show();
    QCOMPARE(Mirrin1.pcolor(), 0x00FF8080u);
    QCOMPARE(Mirrin1.mode(), Mirrin::Mode::Palette);
}

void tst_Mirrin::systemColorThenSliderClick()
{
    testing::Sandbox sandbox;
    Mirrin picker;
    emit testing::control<QComboBox>(&picker, "ImageCombo2")->activated(11);
    QCOMPARE(picker.pcolor(), 0x80000018u);
    // The sliders do not show the colour seen on the swatch. The first has the low byte of the
    // value, 0x18 = 24, and the other two are expected at 1.
    QCOMPARE(sliders(picker), QList<int>({24, 1, 1}));
    // The swatch shows the system colour as the palette has it.
    QCOMPARE(testing::control<QLabel>(&picker, "lblColor")->palette().color(QPalette::Window),
             picker.palette().color(QPalette::Active, QPalette::ToolTipBase));
    // A click on a slider that leaves it where it is still takes the sliders' colour.
    emit testing::control<QSlider>(&picker, "Slider2")->sliderReleased();
    // The system colour is replaced by a plain one made from the slider positions: 24, 1 and 1
    // give 0x00010118. No slider value changed, so this rests on the release signal alone.
    QCOMPARE(picker.pcolor(), ui::rgbColor(24, 1, 1));
}

void tst_Mirrin::sliderChangesOnlyItsComponent()
{
    testing::Sandbox sandbox;
    Mirrin picker;
    auto *pCol = testing::control<components::mirrin::control::SpectrumBox>(&picker, "pCol");
    QVERIFY(pCol);
    showPicker(picker);
    // The press picks a colour and the release ends the drag, leaving a mixed colour whose parts
    // can be told apart in the steps below.
    QTest::mousePress(pCol, Qt::LeftButton, {}, spectrumCentre(picker));
    QTest::mouseRelease(pCol, Qt::LeftButton, {}, spectrumCentre(picker));
    const quint32 picked = picker.pcolor();
    // Makes sure that the press picked something; with the starting grey still in place the later
    // checks would prove little.
    QVERIFY(picked != 0x00E0E0E0u);
    testing::control<QToolButton>(&picker, "SSOption2")->click();
    // The next step lowers blue by one, which needs a value above 0 as a slider stops at its
    // minimum.
    QVERIFY(ui::blue(picked) > 0);
    testing::control<QSlider>(&picker, "Slider3")->triggerAction(QAbstractSlider::SliderSingleStepSub);
    const int blue = ui::blue(picked) - 1;
    QCOMPARE(picker.pcolor(), ui::rgbColor(ui::red(picked), ui::green(picked), blue));
    // Unlike a list's activated, a slider's value change is also signalled when it is set from
    // code, so this reaches the picker. Red becomes 7 while green and the lowered blue stay.
    testing::control<QSlider>(&picker, "Slider1")->setValue(7);
    QCOMPARE(picker.pcolor(), ui::rgbColor(7, ui::green(picked), blue));
}

void tst_Mirrin::colorButtonShowsOnTheSliders()
{
    testing::Sandbox sandbox;
    Mirrin picker;
    testing::control<QPushButton>(&picker, "SSCommand2_8")->click();  // #96A5D6
    testing::control<QToolButton>(&picker, "SSOption2")->click();
    QCOMPARE(picker.mode(), Mirrin::Mode::Slider);
    QCOMPARE(sliders(picker), QList<int>({0x96, 0xA5, 0xD6}));
    // Entering slider mode must not alter the colour. The parts 0x96, 0xA5 and 0xD6 appear in
    // reverse as 0x00D6A596.
    QCOMPARE(picker.pcolor(), 0x00D6A596u);
}

void tst_Mirrin::spectrumPressPicksThePixel()
{
    testing::Sandbox sandbox;
    Mirrin picker;
    auto *pCol = testing::control<components::mirrin::control::SpectrumBox>(&picker, "pCol");
    QVERIFY(pCol);
    showPicker(picker);
    // The picture lies inside the box's one-pixel border: box point (1 + x, 1 + y).
    const QImage spectrum = components::mirrin::control::spectrumPicture();
    const QPoint inPicture(20, 37);
    // The right button picks as the left one does. Picture point (20, 37) is box point (21, 38).
    QTest::mousePress(pCol, Qt::RightButton, {}, inPicture + QPoint(1, 1));
    // The expected value is read from the picture itself, so a shift of one pixel between drawing
    // and picking shows up wherever neighbouring pixels differ.
    QCOMPARE(picker.pcolor(), ui::oleFromColor(spectrum.pixelColor(inPicture)));
    QCOMPARE(sliders(picker), QList<int>({ui::red(picker.pcolor()), ui::green(picker.pcolor()),
                                          ui::blue(picker.pcolor())}));
    QTest::mouseRelease(pCol, Qt::RightButton, {}, inPicture + QPoint(1, 1));
}

void tst_Mirrin::spectrumCornerPicksNothing()
{
    testing::Sandbox sandbox;
    Mirrin picker;
    auto *pCol = testing::control<components::mirrin::control::SpectrumBox>(&picker, "pCol");
    QVERIFY(pCol);
    showPicker(picker);
    // Box point (2, 2) is picture point (1, 1), in the corner outside the coloured oval, where
    // there is no colour to take.
    QTest::mousePress(pCol, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(picker.pcolor(), 0x00E0E0E0u);
    // Nor does the press start a drag.
    emit pCol->moved(spectrumCentre(picker));
    QCOMPARE(picker.pcolor(), 0x00E0E0E0u);
    QTest::mouseRelease(pCol, Qt::LeftButton, {}, QPoint(2, 2));
}

void tst_Mirrin::dragPastTheOvalKeepsTheColor()
{
    testing::Sandbox sandbox;
    Mirrin picker;
    auto *pCol = testing::control<components::mirrin::control::SpectrumBox>(&picker, "pCol");
    QVERIFY(pCol);
    showPicker(picker);
    const QPoint centre = spectrumCentre(picker);
    QTest::mousePress(pCol, Qt::LeftButton, {}, centre);
    // This point still has to lie inside the oval, because the result of colorAt is dereferenced
    // below and must hold a colour.
    const QPoint further = centre + QPoint(30, 10);
    emit pCol->moved(further);
    const quint32 dragged = picker.pcolor();
    QCOMPARE(dragged, *pCol->colorAt(further));
    // Past the edge the box has no colour to give: the last one stays.
    emit pCol->moved(QPoint(-40, 200));
    QCOMPARE(picker.pcolor(), dragged);
    // Leaving the oval must not store a "no colour" value in pcolor.
    QVERIFY(ui::isValidColor(picker.pcolor()));
    // After the release a move picks nothing.
    QTest::mouseRelease(pCol, Qt::LeftButton, {}, centre);
    emit pCol->moved(centre);
    QCOMPARE(picker.pcolor(), dragged);
}

void tst_Mirrin::colorDialog_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<quint32>("color");
    // The dialog's answer has red 0x11, green 0x22 and blue 0x33, which makes 0x00332211.
    QTest::newRow("chosen") << false << 0x00332211u;
    QTest::newRow("cancelled") << true << 0x00008080u;
}

void tst_Mirrin::colorDialog()
{
    QFETCH(bool, cancel);
    QFETCH(quint32, color);
    testing::Sandbox sandbox;
    Mirrin picker;
    testing::control<QPushButton>(&picker, "SSCommand2_0")->click();  // #808000
    // An empty queue makes the prompt act as cancelled. The colour then remains the 0x00008080 set
    // by the button above.
    if (!cancel)
        sandbox.prompts.colors.enqueue(QColor(0x11, 0x22, 0x33));
    testing::control<QPushButton>(&picker, "SSCommand1")->click();
    QCOMPARE(sandbox.prompts.asked.size(), 1);
    QCOMPARE(sandbox.prompts.asked[0].kind, QStringLiteral("color"));
    QCOMPARE(picker.pcolor(), color);
    // The sliders agree with pcolor either way: after a choice they show the new colour, after a
    // cancel the earlier one.
    QCOMPARE(sliders(picker), QList<int>({ui::red(color), ui::green(color), ui::blue(color)}));
}

void tst_Mirrin::ccolorSetsTheSwatchOnly_data()
{
    QTest::addColumn<quint32>("value");
    QTest::addColumn<bool>("taken");
    QTest::newRow("rgb") << 0x00123456u << true;
    QTest::newRow("system colour") << 0x8000000Fu << true;
    // A refused value is one that is no colour at all, or, as in the next row, a system colour
    // number that is not known. The high bit alone is not enough.
    QTest::newRow("no colour") << 0xFFFFFFFFu << false;
    QTest::newRow("unknown system colour") << 0x80000040u << false;
}

void tst_Mirrin::ccolorSetsTheSwatchOnly()
{
    QFETCH(quint32, value);
    QFETCH(bool, taken);
    testing::Sandbox sandbox;
    Mirrin picker;
    testing::control<QPushButton>(&picker, "SSCommand2_6")->click();  // #0000FF
    QCOMPARE(picker.setCcolor(value), taken);
    // A refused value leaves the button's colour, blue 255, which is 0x00FF0000.
    QCOMPARE(picker.pcolor(), taken ? value : 0x00FF0000u);
    // The sliders keep the button's 0, 0, 255 even when the value was taken, so after ccolor they
    // can differ from pcolor.
    QCOMPARE(sliders(picker), QList<int>({0, 0, 255}));
}

void tst_Mirrin::ccolorIsAPropertyHostsSetByName_data()
{
    QTest::addColumn<quint32>("value");
    QTest::addColumn<quint32>("color");  // pcolor afterwards
    QTest::newRow("rgb") << 0x00123456u << 0x00123456u;
    QTest::newRow("system colour") << 0x80000018u << 0x80000018u;
    QTest::newRow("no colour: refused") << 0xFFFFFFFFu << 0x00FF0000u;
}

void tst_Mirrin::ccolorIsAPropertyHostsSetByName()
{
    QFETCH(quint32, value);
    QFETCH(quint32, color);
    testing::Sandbox sandbox;
    Mirrin picker;
    testing::control<QPushButton>(&picker, "SSCommand2_6")->click();  // #0000FF
    // A name that is not declared gives index -1 and from it an invalid property, which the next
    // line catches.
    const QMetaProperty ccolor = picker.metaObject()->property(picker.metaObject()->indexOfProperty("ccolor"));
    QVERIFY(ccolor.isValid() && ccolor.isWritable());
    // setProperty reports that a declared property was written, not that the colour was accepted.
    // It is true for the refused row as well, where only the unchanged pcolor shows the refusal.
    QVERIFY(picker.setProperty("ccolor", value));
    QCOMPARE(picker.pcolor(), color);
    QCOMPARE(picker.property("pcolor").toUInt(), color);
    QCOMPARE(sliders(picker), QList<int>({0, 0, 255}));
    // Qt stores a value under an undeclared name as a dynamic property, and reading it back would
    // then seem to work.
    QVERIFY(picker.dynamicPropertyNames().isEmpty());  // the control's own property, not a stray one
}

void tst_Mirrin::clickGivesTheFocus_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("the control's own surface") << "surface";
    QTest::newRow("the background panel") << "panel";
}

void tst_Mirrin::clickGivesTheFocus()
{
    QFETCH(QString, where);
    testing::Sandbox sandbox;
    QWidget host;
    auto *other = new QPushButton(QStringLiteral("elsewhere"), &host);
    // The picker is 323 pixels wide and sits at the host's left edge, so a button starting at 400
    // is not covered by it.
    other->setGeometry(400, 10, 80, 30);
    Mirrin picker(&host);
    host.resize(500, 400);
    host.show();
    // A widget has the keyboard focus only in the active window, so the host is activated and
    // waited for before the focus is moved.
    QApplication::setActiveWindow(&host);
    QVERIFY(QTest::qWaitForWindowActive(&host));
    // The focus starts on another widget, so the click has to bring it over. The spy is attached
    // afterwards and counts just that change.
    other->setFocus();
    QVERIFY(other->hasFocus());

    QSignalSpy focus(&picker, &Mirrin::FocusRecive);
    if (where == QLatin1String("surface"))
        QTest::mouseClick(&picker, Qt::LeftButton, {}, QPoint(300, 280));  // outside the panel
    else
        QTest::mouseClick(testing::control<QFrame>(&picker, "SSSplash1"), Qt::LeftButton, {}, QPoint(5, 150));  // no element there
    QVERIFY(picker.hasFocus());
    // One click gives one event, also when it lands on the panel and not on the control itself.
    QCOMPARE(focus.size(), 1);
    // The colour and the mode stay as they were.
    QCOMPARE(picker.pcolor(), 0x00E0E0E0u);
    QCOMPARE(picker.mode(), Mirrin::Mode::Spectrum);
}

void tst_Mirrin::modesShowTheirElements_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");
    // The button array is represented by its first and last elements; the eight between them are
    // not checked here.
    const QStringList spectrum = {"pCol", "SSCommand2_0", "SSCommand2_9", "SSCommand1"};
    const QStringList slider = {"Slider1", "Slider2", "Slider3", "Label1", "Label2", "Label3"};
    const QStringList palette = {"ImageCombo1", "ImageCombo2", "ImageCombo3", "Label4", "Label5", "Label6"};
    const QStringList always = {"lblColor", "Ok", "ssclose", "SSOption1", "SSOption2", "SSOption3"};
    QTest::newRow("spectrum") << "SSOption1" << spectrum + always << slider + palette;
    QTest::newRow("slider") << "SSOption2" << slider + always << spectrum + palette;
    QTest::newRow("palette") << "SSOption3" << palette + always << spectrum + slider;
}

void tst_Mirrin::modesShowTheirElements()
{
    QFETCH(QString, option);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    testing::Sandbox sandbox;
    Mirrin picker;
    // Leave spectrum mode first, so that each row enters its mode by a click.
    testing::control<QToolButton>(&picker, "SSOption3")->click();
    testing::control<QToolButton>(&picker, "SSOption2")->click();
    // The button is hidden in slider mode, but click works on a hidden button that is enabled. It
    // sets 0x00808000, a colour different from the starting grey, so a reset on entering a mode
    // would be noticed.
    testing::control<QPushButton>(&picker, "SSCommand2_4")->click();
    testing::control<QToolButton>(&picker, option)->click();
    // The picker is never shown in this test, so isVisible would be false for its children in any
    // mode. isHidden tells whether an element itself has been hidden.
    for (const QString &name : shown)
        QVERIFY2(!testing::control<QWidget>(&picker, name)->isHidden(), qPrintable(name));
    for (const QString &name : hidden)
        QVERIFY2(testing::control<QWidget>(&picker, name)->isHidden(), qPrintable(name));
    QVERIFY(testing::control<QToolButton>(&picker, option)->isChecked());
    // Entering a mode leaves the colour alone.
    QCOMPARE(picker.pcolor(), 0x00808000u);
    // A second click on the pressed button does not release it.
    testing::control<QToolButton>(&picker, option)->click();
    QVERIFY(testing::control<QToolButton>(&picker, option)->isChecked());
}

void tst_Mirrin::stateSurvivesHideAndShow()
{
    testing::Sandbox sandbox;
    Mirrin picker;
    showPicker(picker);
    // Index 3 is the fourth entry of the list, expected as 0x00FF0000, which is blue 255 with no
    // red or green.
    emit testing::control<QComboBox>(&picker, "ImageCombo1")->activated(3);
    testing::control<QToolButton>(&picker, "SSOption2")->click();
    picker.hide();
    picker.show();
    QCOMPARE(picker.pcolor(), 0x00FF0000u);
    QCOMPARE(picker.mode(), Mirrin::Mode::Slider);
    QVERIFY(testing::control<QSlider>(&picker, "Slider1")->isVisible());
    // The sliders take the list's colour although it was picked before slider mode was entered,
    // and hiding does not reset them.
    QCOMPARE(sliders(picker), QList<int>({0, 0, 255}));
}

void tst_Mirrin::keepsItsSize()
{
    testing::Sandbox sandbox;
    QWidget host;
    Mirrin picker(&host);
    picker.resize(100, 900);
    // At 15 twips to a pixel, 4845 / 15 = 323 and 4635 / 15 = 309. The picker keeps this size
    // whether the request is smaller or larger, through resize or setGeometry.
    QCOMPARE(picker.size(), QSize(323, 309));  // 4845 x 4635 twips
    picker.setGeometry(10, 10, 1000, 1000);
    QCOMPARE(picker.size(), QSize(323, 309));
}

void tst_Mirrin::surfaceEvents()
{
    testing::Sandbox sandbox;
    Mirrin picker;
    showPicker(picker);
    QSignalSpy moves(&picker, &Mirrin::MouseMove);
    QSignalSpy focus(&picker, &Mirrin::FocusRecive);
    // The control's own surface lies outside its background panel.
    QTest::mouseMove(&picker, QPoint(300, 280));
    QCOMPARE(moves.size(), 1);
    // The button's geometry is relative to the panel that holds it, so the panel's position is
    // added to get a point in the picker's coordinates.
    const QPoint okCentre = testing::control<QPushButton>(&picker, "Ok")->geometry().center()
                            + testing::control<QFrame>(&picker, "SSSplash1")->pos();
    QMouseEvent overButton(QEvent::MouseMove, QPointF(okCentre), picker.mapToGlobal(QPointF(0, 0)), Qt::NoButton,
                           Qt::NoButton, Qt::NoModifier);
    // The event goes straight to the picker, although its position lies over the button. The
    // picker must judge by the position and raise no MouseMove, so the count stays at 1.
    QApplication::sendEvent(&picker, &overButton);
    QCOMPARE(moves.size(), 1);
    // Sending the focus event directly checks the handler without needing an active window.
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(&picker, &in);
    QCOMPARE(focus.size(), 1);
}

QTEST_MAIN(tst_Mirrin)
#include "tst_Mirrin.moc"
