// The special effects dialog: the controls each effect gets, the preview as each
// control sets it (the newest setting winning), Refresh, Apply and Cancel, and the
// angle box.
#include "testutils.h"

#include "common/imaging/Effects.h"
#include "common/imaging/PhotoEffects.h"
#include "common/photoviewer/PhotoView.h"
#include "common/photoviewer/photoModule.h"
#include "common/pictureeditor/frmSpecialEects.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

using pictureeditor::frmSpecialEects;

namespace {

// The colours run along both axes, so a wrong turn, ripple or pixel shows in a comparison, and no
// channel leaves its range: at x = 15, y = 7 red is 225, green 210 and blue 105. The sides differ,
// 16 by 8, so that a quarter turn can be read off the size as well.
QImage picture()
{
    QImage image(16, 8, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 15, y * 30, 255 - x * 10));
    return image;
}

// The global name is set first and then handed to the dialog beside the effect itself. gamma()
// expects a tab to change that global, so it is written anew for each dialog instead of being left
// as the test before had it.
std::unique_ptr<frmSpecialEects> open(const QString &effect)
{
    photoviewer::EffectName = effect;
    return std::make_unique<frmSpecialEects>(picture(), effect, photoviewer::EffectName);
}

}  // namespace

// Qt Test runs the private slots as tests, except those ending in _data: such a slot fills the
// table for the test of the same name, which then runs once for each row.
class tst_frmSpecialEects : public QObject {
    Q_OBJECT

private slots:
    void controlsOfEachEffect_data();
    void controlsOfEachEffect();
    void sliderEffects_data();
    void sliderEffects();
    void newestSettingWins();
    void negativeAtOnceRefreshAndApply();
    void cancelHandsNothingBack();
    void rippleDirection();
    void colourTabs();
    void gamma();
    void turns();
    void customAngle_data();
    void customAngle();
    void unknownEffect();
};

// The numbers describe the slider HS1. The test reads them for rows that name HS1 among their
// frames; elsewhere the zeros just fill the table.
void tst_frmSpecialEects::controlsOfEachEffect_data()
{
    QTest::addColumn<QString>("effect");
    QTest::addColumn<QString>("shown");  // the frames shown, by name
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("start");
    QTest::newRow("Solarize") << "Solarize" << "HS1" << 0 << 255 << 0;
    QTest::newRow("Soften") << "Soften" << "HS1" << 1 << 10 << 1;
    // Swirl and Pinch reach both ways from a start of 0 in the middle, while the other sliders of
    // this table start at their low end.
    QTest::newRow("Swirl") << "Swirl" << "HS1" << -360 << 360 << 0;
    QTest::newRow("Blend") << "Blend" << "HS1" << 0 << 100 << 0;
    QTest::newRow("Noise") << "Noise" << "HS1" << 1 << 20 << 1;
    QTest::newRow("Pinch") << "Pinch" << "HS1" << -100 << 100 << 0;
    QTest::newRow("PSize") << "PSize" << "HS1" << 2 << 8 << 2;
    QTest::newRow("Ripple") << "Ripple" << "HS1 pctRipple" << 1 << 100 << 1;
    QTest::newRow("Parabolic") << "Parabolic" << "pctParaBola" << 0 << 0 << 0;
    QTest::newRow("Rotate") << "Rotate" << "pctAngle" << 0 << 0 << 0;
    QTest::newRow("AdjustColor") << "AdjustColor" << "SSActiveTabs1" << 0 << 0 << 0;
    QTest::newRow("Negative") << "Negative" << "" << 0 << 0 << 0;
}

void tst_frmSpecialEects::controlsOfEachEffect()
{
    QFETCH(QString, effect);
    QFETCH(QString, shown);
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, start);
    testing::Sandbox box;
    auto w = open(effect);
    // Skipping empty parts turns an empty text into an empty list, not into a list with one empty
    // name that the geometry loop below would try to look up.
    const QStringList visible = shown.split(' ', Qt::SkipEmptyParts);
    // The dialog has not been shown yet, so isVisible() would be false for every frame.
    // isVisibleTo() tells whether a frame would appear once the dialog does.
    for (const QString name : {"HS1", "pctRipple", "pctParaBola", "pctAngle", "SSActiveTabs1"})
        QCOMPARE(w->findChild<QWidget *>(name)->isVisibleTo(w.get()), visible.contains(name));
    if (visible.contains("HS1")) {
        QCOMPARE(testing::control<QSlider>(w.get(), "HS1")->minimum(), low);
        QCOMPARE(testing::control<QSlider>(w.get(), "HS1")->maximum(), high);
        QCOMPARE(testing::control<QSlider>(w.get(), "HS1")->value(), start);
        // The label holds this word until the slider is moved; from then on it shows the number,
        // as sliderEffects() checks.
        QCOMPARE(testing::control<QLabel>(w.get(), "lblMin")->text(), QStringLiteral("Value"));
    }
    QCOMPARE(testing::control<QLabel>(w.get(), "lblEffects")->text(), effect);
    QCOMPARE(w->windowTitle(), QStringLiteral("Special Effects"));
    // The controls stand under the picture they change, whole within the window; the
    // buttons say what they do.
    w->show();
    // Positions are read after the window is exposed, because layouts need not have placed the
    // children before that.
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const QRect after = testing::control<photoviewer::PhotoView>(w.get(), "Xpress1")->geometry();
    for (const QString &name : visible) {
        // geometry() is relative to the parent, so these comparisons need the frames, like
        // Xpress1, to be direct children of the dialog.
        const QRect at = w->findChild<QWidget *>(name)->geometry();
        QVERIFY2(at.top() > after.bottom() && at.left() >= after.left() && w->rect().contains(at), qPrintable(name));
    }
    QCOMPARE(testing::control<photoviewer::PhotoView>(w.get(), "Xpress2")->geometry().top(), after.top());
    // The tops are level and Xpress2 ends before Xpress1 begins, so the two pictures stand side by
    // side without overlapping, the changed one on the right.
    QVERIFY(testing::control<photoviewer::PhotoView>(w.get(), "Xpress2")->geometry().right() < after.left());
    // Only the first entry names std::pair. The list's type is deduced from it, and the braced
    // entries after it are converted to that type.
    for (const auto &[button, caption] : {std::pair{testing::control<QPushButton>(w.get(), "CmdReset"), "Refresh"}, {testing::control<QPushButton>(w.get(), "cmdApply"), "Apply"}, {testing::control<QPushButton>(w.get(), "cmdCancel"), "Cancel"}}) {
        QCOMPARE(button->text(), QLatin1String(caption));
        QVERIFY2(button->width() >= button->fontMetrics().horizontalAdvance(button->text()), caption);
    }
}

void tst_frmSpecialEects::sliderEffects_data()
{
    using Expected = std::function<QImage(const QImage &)>;
    QTest::addColumn<QString>("effect");
    QTest::addColumn<int>("value");
    QTest::addColumn<Expected>("expected");
    // The dialog's picture is compared with one from a separate call, so the noise must be
    // repeatable: the same arguments have to give the same pixels.
    QTest::newRow("Noise at 20") << "Noise" << 20 << Expected([](const QImage &p) { return imaging::noisy(p, 20, 120, 1); });
    QTest::newRow("Solarize") << "Solarize" << 100 << Expected([](const QImage &p) { return imaging::solarized(p, 100); });
    QTest::newRow("PSize") << "PSize" << 3 << Expected([](const QImage &p) { return imaging::posterized(p, 3); });
    QTest::newRow("Soften") << "Soften" << 2 << Expected([](const QImage &p) { return imaging::softened(p, 2); });
    QTest::newRow("Swirl") << "Swirl" << 90 << Expected([](const QImage &p) { return imaging::swirled(p, 90); });
}

void tst_frmSpecialEects::sliderEffects()
{
    using Expected = std::function<QImage(const QImage &)>;
    QFETCH(QString, effect);
    QFETCH(int, value);
    QFETCH(Expected, expected);
    testing::Sandbox box;
    auto w = open(effect);
    // Each value in the table differs from the slider's start, so this is a real change. QSlider
    // sends no valueChanged for a value it already has.
    testing::control<QSlider>(w.get(), "HS1")->setValue(value);
    QCOMPARE(testing::control<QLabel>(w.get(), "lblMin")->text(), QString::number(value));
    QCOMPARE(w->afterPicture(), expected(picture()));
    // Each change starts again from the picture: effects never pile up.
    testing::control<QSlider>(w.get(), "HS1")->setValue(testing::control<QSlider>(w.get(), "HS1")->minimum());
    // The trip to the minimum makes this a change again. Were effects to pile up, Swirl would by
    // now carry 90, -360 and a second 90 instead of a single 90.
    testing::control<QSlider>(w.get(), "HS1")->setValue(value);
    QCOMPARE(w->afterPicture(), expected(picture()));
}

void tst_frmSpecialEects::newestSettingWins()
{
    testing::Sandbox box;
    auto w = open("Solarize");
    // The last value, 50, is neither the highest nor the lowest, so a dialog that kept an extreme
    // or the first setting would fail. No events are processed here between the settings, and
    // Apply must still hand back the picture for 50, whatever was drawn for the others.
    for (const int v : {10, 200, 30, 50})
        testing::control<QSlider>(w.get(), "HS1")->setValue(v);
    testing::control<QPushButton>(w.get(), "cmdApply")->click();
    QVERIFY(w->applied());
    QCOMPARE(w->afterPicture(), imaging::solarized(picture(), 50));
}

void tst_frmSpecialEects::negativeAtOnceRefreshAndApply()
{
    testing::Sandbox box;
    auto w = open("Negative");
    // Negative has no control to move, so its effect must be there as soon as the dialog is built.
    QCOMPARE(w->afterPicture(), imaging::negative(picture()));
    testing::control<QPushButton>(w.get(), "CmdReset")->click();
    QCOMPARE(w->afterPicture(), picture());
    // The first dialog went back to the plain picture on Refresh, so Apply needs a fresh one that
    // still shows the negative.
    auto again = open("Negative");
    testing::control<QPushButton>(again.get(), "cmdApply")->click();
    QVERIFY(again->applied());
    QCOMPARE(again->afterPicture(), imaging::negative(picture()));
}

void tst_frmSpecialEects::cancelHandsNothingBack()
{
    testing::Sandbox box;
    for (const char *how : {"cancel", "exit"}) {
        auto w = open("Solarize");
        // The slider is moved first so that there is a change to throw away.
        testing::control<QSlider>(w.get(), "HS1")->setValue(40);
        (QString(how) == "cancel" ? testing::control<QPushButton>(w.get(), "cmdCancel") : testing::control<QPushButton>(w.get(), "cmdexit"))->click();
        QVERIFY(!w->applied());
        QCOMPARE(w->result(), int(QDialog::Rejected));
    }
}

void tst_frmSpecialEects::rippleDirection()
{
    testing::Sandbox box;
    auto w = open("Ripple");
    testing::control<QSlider>(w.get(), "HS1")->setValue(3);  // neither direction chosen: sideways
    QCOMPARE(w->afterPicture(), imaging::rippled(picture(), 3, 3, 1));
    testing::control<QRadioButton>(w.get(), "optRipple_0")->click();  // on After as it stands
    // The click ripples what is already shown, so the expected picture is nested: direction 1
    // first, then direction 0 on top of it.
    QCOMPARE(w->afterPicture(), imaging::rippled(imaging::rippled(picture(), 3, 3, 1), 3, 3, 0));
    // Moving the slider starts from the opened picture again but keeps the direction chosen, so
    // one ripple at 4 in direction 0 remains and nothing of the two before.
    testing::control<QSlider>(w.get(), "HS1")->setValue(4);
    QCOMPARE(w->afterPicture(), imaging::rippled(picture(), 4, 4, 0));
}

void tst_frmSpecialEects::colourTabs()
{
    testing::Sandbox box;
    auto w = open("AdjustColor");
    // The same three sliders serve both tabs. The tag tells which adjustment they stand for, and a
    // tab click changes their captions and ranges along with it.
    QCOMPARE(w->tag(), QStringLiteral("HSL"));
    QCOMPARE(testing::control<QLabel>(w.get(), "lbl3")->text(), QStringLiteral("Luminance"));
    QCOMPARE(testing::control<QSlider>(w.get(), "hsl1")->minimum(), -100);
    // Each slider shows the ends of its range beside it.
    QCOMPARE(testing::control<QLabel>(w.get(), "lblLow1")->text(), QStringLiteral("-100"));
    QCOMPARE(testing::control<QLabel>(w.get(), "lblHigh3")->text(), QStringLiteral("100"));
    testing::control<QSlider>(w.get(), "hsl2")->setValue(40);
    QCOMPARE(testing::control<QLabel>(w.get(), "lblValue2")->text(), QStringLiteral("40"));
    QCOMPARE(w->afterPicture(), imaging::hslAdjusted(picture(), 0, 40, 0));
    testing::control<QSlider>(w.get(), "hsl2")->setValue(0);
    QCOMPARE(w->afterPicture(), picture());  // all three back at 0
    w->tabClick(1);
    QCOMPARE(w->tag(), QStringLiteral("RGB"));
    QCOMPARE(testing::control<QLabel>(w.get(), "lbl1")->text(), QStringLiteral("Red"));
    QCOMPARE(testing::control<QSlider>(w.get(), "hsl1")->maximum(), 255);
    QCOMPARE(testing::control<QLabel>(w.get(), "lblLow2")->text(), QStringLiteral("-255"));
    QCOMPARE(testing::control<QLabel>(w.get(), "lblHigh2")->text(), QStringLiteral("255"));
    testing::control<QSlider>(w.get(), "hsl1")->setValue(-30);
    testing::control<QSlider>(w.get(), "hsl3")->setValue(255);
    // The middle slider was not touched on this tab and counts as 0. The expected picture is made
    // from the opened one, so nothing from the HSL tab may carry over.
    QCOMPARE(w->afterPicture(), imaging::colourBalanced(picture(), -30, 0, 255));
}

void tst_frmSpecialEects::gamma()
{
    testing::Sandbox box;
    auto w = open("AdjustColor");
    w->tabClick(2);
    // The tab writes its own name into the global that open() had set to "AdjustColor", and swaps
    // the frame of three sliders for the single gamma slider.
    QCOMPARE(photoviewer::EffectName, QStringLiteral("Gama"));
    QVERIFY(testing::control<QSlider>(w.get(), "HScGama")->isVisibleTo(w.get()));
    QVERIFY(!testing::control<QFrame>(w.get(), "ssfamColor")->isVisibleTo(w.get()));
    // The slider counts in hundredths: 250 stands for a gamma of 2.5.
    testing::control<QSlider>(w.get(), "HScGama")->setValue(250);
    QCOMPARE(w->afterPicture(), imaging::gammaCorrected(picture(), 2.5));
    testing::control<QSlider>(w.get(), "HScGama")->setValue(1);
    QCOMPARE(w->afterPicture(), picture());
}

void tst_frmSpecialEects::turns()
{
    testing::Sandbox box;
    auto w = open("Rotate");
    // The direction is chosen first and the angle's click then makes the turn: anticlockwise with
    // the first angle gives -90, and the picture of 16 by 8 becomes 8 by 16.
    testing::control<QRadioButton>(w.get(), "optAntiClock")->click();
    testing::control<QRadioButton>(w.get(), "optAngle_0")->click();
    QCOMPARE(w->afterPicture(), imaging::turned(picture(), -90));
    QCOMPARE(w->afterPicture().size(), QSize(8, 16));
    // Turns add up until Refresh.
    testing::control<QRadioButton>(w.get(), "optClock")->click();
    // Choosing the direction just before must not turn anything by itself. The result is -90 and
    // then 180, with no extra quarter turn between them.
    testing::control<QRadioButton>(w.get(), "optAngle_1")->click();
    QCOMPARE(w->afterPicture(), imaging::turned(imaging::turned(picture(), -90), 180));
    testing::control<QPushButton>(w.get(), "CmdReset")->click();
    QCOMPARE(w->afterPicture(), picture());
    QVERIFY(!testing::control<QLineEdit>(w.get(), "txtDegree")->isEnabled());
}

void tst_frmSpecialEects::customAngle_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("typed");  // one text after another
    QTest::addColumn<QString>("box");
    QTest::addColumn<double>("angle");       // from the picture before the typing
    // Both texts count from the same picture: 45 has to come out as 45 degrees, not as 4 and 45
    // added up to 49.
    QTest::newRow("45 typed a digit at a time") << "C" << QStringList{"4", "45"} << "45" << 45.0;
    // Angles are held to 0 to 360, and the box is rewritten to the angle in use: 400 becomes 360,
    // -5 becomes 0, and text that is no number becomes 0 too.
    QTest::newRow("above 360") << "C" << QStringList{"400"} << "360" << 360.0;
    QTest::newRow("below 0") << "C" << QStringList{"-5"} << "0" << 0.0;
    QTest::newRow("not a number") << "C" << QStringList{"x"} << "0" << 0.0;
    QTest::newRow("decimals") << "C" << QStringList{"4.5"} << "4.5" << 4.5;
    // The number is read by the region's rules, and the box keeps the comma as typed instead of
    // changing it to a point.
    QTest::newRow("a decimal comma") << "de_DE" << QStringList{"4,5"} << "4,5" << 4.5;
}

void tst_frmSpecialEects::customAngle()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, typed);
    QFETCH(QString, box);
    QFETCH(double, angle);
    // The region is set before the dialog is built and, as locals are destroyed in reverse order,
    // stays set until the dialog is gone.
    const testing::Region region(locale);
    testing::Sandbox sandbox;
    auto w = open("Rotate");
    testing::control<QRadioButton>(w.get(), "optClock")->click();
    // The fourth angle makes no turn of its own. It opens the box, which starts at 0, and the
    // typing then sets the angle.
    testing::control<QRadioButton>(w.get(), "optAngle_3")->click();
    QVERIFY(testing::control<QLineEdit>(w.get(), "txtDegree")->isEnabled());
    QCOMPARE(testing::control<QLineEdit>(w.get(), "txtDegree")->text(), QStringLiteral("0"));
    // setText() replaces the whole text, so an entry is what the box holds after a keystroke. It
    // sends textChanged but not textEdited, so the dialog has to listen to the former.
    for (const QString &t : typed)
        testing::control<QLineEdit>(w.get(), "txtDegree")->setText(t);
    QCOMPARE(testing::control<QLineEdit>(w.get(), "txtDegree")->text(), box);
    QCOMPARE(w->afterPicture(), imaging::turned(picture(), angle));
}

void tst_frmSpecialEects::unknownEffect()
{
    testing::Sandbox box;
    // A name the dialog does not know must still open it, with no controls, and Apply then gives
    // the picture back unchanged.
    auto w = open("Sparkle");
    for (const char *name : {"HS1", "pctRipple", "pctParaBola", "pctAngle", "SSActiveTabs1"})
        QVERIFY(!w->findChild<QWidget *>(name)->isVisibleTo(w.get()));
    testing::control<QPushButton>(w.get(), "cmdApply")->click();
    QCOMPARE(w->afterPicture(), picture());
}

// QTEST_MAIN supplies main() with an application object. The .moc file has to be included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_frmSpecialEects)
#include "tst_frmSpecialEects.moc"
