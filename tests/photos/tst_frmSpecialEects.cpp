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

QImage picture()
{
    QImage image(16, 8, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 15, y * 30, 255 - x * 10));
    return image;
}

std::unique_ptr<frmSpecialEects> open(const QString &effect)
{
    photoviewer::EffectName = effect;
    return std::make_unique<frmSpecialEects>(picture(), effect, photoviewer::EffectName);
}

}  // namespace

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

void tst_frmSpecialEects::controlsOfEachEffect_data()
{
    QTest::addColumn<QString>("effect");
    QTest::addColumn<QString>("shown");  // the frames shown, by name
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("start");
    QTest::newRow("Solarize") << "Solarize" << "HS1" << 0 << 255 << 0;
    QTest::newRow("Soften") << "Soften" << "HS1" << 1 << 10 << 1;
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
    const QStringList visible = shown.split(' ', Qt::SkipEmptyParts);
    for (const QString name : {"HS1", "pctRipple", "pctParaBola", "pctAngle", "SSActiveTabs1"})
        QCOMPARE(w->findChild<QWidget *>(name)->isVisibleTo(w.get()), visible.contains(name));
    if (visible.contains("HS1")) {
        QCOMPARE(w->HS1->minimum(), low);
        QCOMPARE(w->HS1->maximum(), high);
        QCOMPARE(w->HS1->value(), start);
        QCOMPARE(w->lblMin->text(), QStringLiteral("Value"));
    }
    QCOMPARE(w->lblEffects->text(), effect);
    QCOMPARE(w->windowTitle(), QStringLiteral("Special Effects"));
    // The controls stand under the picture they change, whole within the window; the
    // buttons say what they do.
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const QRect after = w->Xpress1->geometry();
    for (const QString &name : visible) {
        const QRect at = w->findChild<QWidget *>(name)->geometry();
        QVERIFY2(at.top() > after.bottom() && at.left() >= after.left() && w->rect().contains(at), qPrintable(name));
    }
    QCOMPARE(w->Xpress2->geometry().top(), after.top());
    QVERIFY(w->Xpress2->geometry().right() < after.left());
    for (const auto &[button, caption] : {std::pair{w->CmdReset, "Refresh"}, {w->cmdApply, "Apply"}, {w->cmdCancel, "Cancel"}}) {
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
    w->HS1->setValue(value);
    QCOMPARE(w->lblMin->text(), QString::number(value));
    QCOMPARE(w->afterPicture(), expected(picture()));
    // Each change starts again from the picture: effects never pile up.
    w->HS1->setValue(w->HS1->minimum());
    w->HS1->setValue(value);
    QCOMPARE(w->afterPicture(), expected(picture()));
}

void tst_frmSpecialEects::newestSettingWins()
{
    testing::Sandbox box;
    auto w = open("Solarize");
    for (const int v : {10, 200, 30, 50})
        w->HS1->setValue(v);
    w->cmdApply->click();
    QVERIFY(w->applied());
    QCOMPARE(w->afterPicture(), imaging::solarized(picture(), 50));
}

void tst_frmSpecialEects::negativeAtOnceRefreshAndApply()
{
    testing::Sandbox box;
    auto w = open("Negative");
    QCOMPARE(w->afterPicture(), imaging::negative(picture()));
    w->CmdReset->click();
    QCOMPARE(w->afterPicture(), picture());
    auto again = open("Negative");
    again->cmdApply->click();
    QVERIFY(again->applied());
    QCOMPARE(again->afterPicture(), imaging::negative(picture()));
}

void tst_frmSpecialEects::cancelHandsNothingBack()
{
    testing::Sandbox box;
    for (const char *how : {"cancel", "exit"}) {
        auto w = open("Solarize");
        w->HS1->setValue(40);
        (QString(how) == "cancel" ? w->cmdCancel : w->cmdexit)->click();
        QVERIFY(!w->applied());
        QCOMPARE(w->result(), int(QDialog::Rejected));
    }
}

void tst_frmSpecialEects::rippleDirection()
{
    testing::Sandbox box;
    auto w = open("Ripple");
    w->HS1->setValue(3);  // neither direction chosen: sideways
    QCOMPARE(w->afterPicture(), imaging::rippled(picture(), 3, 3, 1));
    w->optRipple[0]->click();  // on After as it stands
    QCOMPARE(w->afterPicture(), imaging::rippled(imaging::rippled(picture(), 3, 3, 1), 3, 3, 0));
    w->HS1->setValue(4);
    QCOMPARE(w->afterPicture(), imaging::rippled(picture(), 4, 4, 0));
}

void tst_frmSpecialEects::colourTabs()
{
    testing::Sandbox box;
    auto w = open("AdjustColor");
    QCOMPARE(w->tag(), QStringLiteral("HSL"));
    QCOMPARE(w->lbl[2]->text(), QStringLiteral("Luminance"));
    QCOMPARE(w->hsl[0]->minimum(), -100);
    // Each slider shows the ends of its range beside it.
    QCOMPARE(w->lblLow[0]->text(), QStringLiteral("-100"));
    QCOMPARE(w->lblHigh[2]->text(), QStringLiteral("100"));
    w->hsl[1]->setValue(40);
    QCOMPARE(w->lblValue[1]->text(), QStringLiteral("40"));
    QCOMPARE(w->afterPicture(), imaging::hslAdjusted(picture(), 0, 40, 0));
    w->hsl[1]->setValue(0);
    QCOMPARE(w->afterPicture(), picture());  // all three back at 0
    w->tabClick(1);
    QCOMPARE(w->tag(), QStringLiteral("RGB"));
    QCOMPARE(w->lbl[0]->text(), QStringLiteral("Red"));
    QCOMPARE(w->hsl[0]->maximum(), 255);
    QCOMPARE(w->lblLow[1]->text(), QStringLiteral("-255"));
    QCOMPARE(w->lblHigh[1]->text(), QStringLiteral("255"));
    w->hsl[0]->setValue(-30);
    w->hsl[2]->setValue(255);
    QCOMPARE(w->afterPicture(), imaging::colourBalanced(picture(), -30, 0, 255));
}

void tst_frmSpecialEects::gamma()
{
    testing::Sandbox box;
    auto w = open("AdjustColor");
    w->tabClick(2);
    QCOMPARE(photoviewer::EffectName, QStringLiteral("Gama"));
    QVERIFY(w->HScGama->isVisibleTo(w.get()));
    QVERIFY(!w->ssfamColor->isVisibleTo(w.get()));
    w->HScGama->setValue(250);
    QCOMPARE(w->afterPicture(), imaging::gammaCorrected(picture(), 2.5));
    w->HScGama->setValue(1);
    QCOMPARE(w->afterPicture(), picture());
}

void tst_frmSpecialEects::turns()
{
    testing::Sandbox box;
    auto w = open("Rotate");
    w->optAntiClock->click();
    w->optAngle[0]->click();
    QCOMPARE(w->afterPicture(), imaging::turned(picture(), -90));
    QCOMPARE(w->afterPicture().size(), QSize(8, 16));
    // Turns add up until Refresh.
    w->optClock->click();
    w->optAngle[1]->click();
    QCOMPARE(w->afterPicture(), imaging::turned(imaging::turned(picture(), -90), 180));
    w->CmdReset->click();
    QCOMPARE(w->afterPicture(), picture());
    QVERIFY(!w->txtDegree->isEnabled());
}

void tst_frmSpecialEects::customAngle_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("typed");  // one text after another
    QTest::addColumn<QString>("box");
    QTest::addColumn<double>("angle");       // from the picture before the typing
    QTest::newRow("45 typed a digit at a time") << "C" << QStringList{"4", "45"} << "45" << 45.0;
    QTest::newRow("above 360") << "C" << QStringList{"400"} << "360" << 360.0;
    QTest::newRow("below 0") << "C" << QStringList{"-5"} << "0" << 0.0;
    QTest::newRow("not a number") << "C" << QStringList{"x"} << "0" << 0.0;
    QTest::newRow("decimals") << "C" << QStringList{"4.5"} << "4.5" << 4.5;
    QTest::newRow("a decimal comma") << "de_DE" << QStringList{"4,5"} << "4,5" << 4.5;
}

void tst_frmSpecialEects::customAngle()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, typed);
    QFETCH(QString, box);
    QFETCH(double, angle);
    const testing::Region region(locale);
    testing::Sandbox sandbox;
    auto w = open("Rotate");
    w->optClock->click();
    w->optAngle[3]->click();
    QVERIFY(w->txtDegree->isEnabled());
    QCOMPARE(w->txtDegree->text(), QStringLiteral("0"));
    for (const QString &t : typed)
        w->txtDegree->setText(t);
    QCOMPARE(w->txtDegree->text(), box);
    QCOMPARE(w->afterPicture(), imaging::turned(picture(), angle));
}

void tst_frmSpecialEects::unknownEffect()
{
    testing::Sandbox box;
    auto w = open("Sparkle");
    for (const char *name : {"HS1", "pctRipple", "pctParaBola", "pctAngle", "SSActiveTabs1"})
        QVERIFY(!w->findChild<QWidget *>(name)->isVisibleTo(w.get()));
    w->cmdApply->click();
    QCOMPARE(w->afterPicture(), picture());
}

QTEST_MAIN(tst_frmSpecialEects)
#include "tst_frmSpecialEects.moc"
