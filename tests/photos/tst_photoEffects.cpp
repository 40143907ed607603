// The photo editor's effects on small pictures: settings that change nothing, exact
// values where the effect is exact, sizes, clamping, ripples along rows and columns, the
// same result whatever pixel format holds the picture, and noise that repeats by its
// seed and stays within its bound.
#include "testutils.h"

#include "common/imaging/Effects.h"
#include "common/imaging/PhotoEffects.h"

#include <QColor>
#include <functional>

using namespace imaging;
using Effect = std::function<QImage(const QImage &)>;
Q_DECLARE_METATYPE(Effect)

namespace {

// A picture of w × h with every pixel different.
QImage gradient(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(20 + x * 30, 40 + y * 25, 200 - (x + y) * 10));
    return image;
}

// The picture with every pixel a different transparency.
QImage seeThrough(QImage image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            QColor c = image.pixelColor(x, y);
            c.setAlpha(250 - 20 * x - 5 * y);
            image.setPixelColor(x, y, c);
        }
    return image;
}

QImage filled(int w, int h, const QColor &c)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(c);
    return image;
}

}  // namespace

class tst_photoEffects : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<Effect>(); }
    void identities_data();
    void identities();
    void exactValues_data();
    void exactValues();
    void sizes_data();
    void sizes();
    void effectsChangeThePicture_data();
    void effectsChangeThePicture();
    void veryLongRippleLeavesPixelsInPlace_data();
    void veryLongRippleLeavesPixelsInPlace();
    void sidewaysRippleIsTheRippleOfTheTurnedPicture_data();
    void sidewaysRippleIsTheRippleOfTheTurnedPicture();
    void anyPixelFormatGivesTheSameEffect_data();
    void anyPixelFormatGivesTheSameEffect();
    void noiseRepeatsAndStaysWithinItsBound();
    void nullPicturesStayNull();

private:
    testing::Sandbox *m_box = nullptr;
};

void tst_photoEffects::identities_data()
{
    QTest::addColumn<Effect>("effect");
    QTest::newRow("gamma 1.0") << Effect([](const QImage &i) { return gammaCorrected(i, 1.0); });
    QTest::newRow("HSL at 0") << Effect([](const QImage &i) { return hslAdjusted(i, 0, 0, 0); });
    QTest::newRow("RGB at 0") << Effect([](const QImage &i) { return colourBalanced(i, 0, 0, 0); });
    QTest::newRow("swirl at 0") << Effect([](const QImage &i) { return swirled(i, 0); });
    QTest::newRow("pinch at 0") << Effect([](const QImage &i) { return pinched(i, 0); });
    QTest::newRow("ripple at 0") << Effect([](const QImage &i) { return rippled(i, 0, 5, 0); });
    QTest::newRow("solarize at 255") << Effect([](const QImage &i) { return solarized(i, 255); });
    QTest::newRow("blend at 0") << Effect([](const QImage &i) { return blended(i, 0); });
    QTest::newRow("posterize at 255 levels") << Effect([](const QImage &i) { return posterized(i, 255); });
    QTest::newRow("turn by 360") << Effect([](const QImage &i) { return turned(i, 360); });
    QTest::newRow("negative twice") << Effect([](const QImage &i) { return negative(negative(i)); });
}

void tst_photoEffects::identities()
{
    QFETCH(Effect, effect);
    testing::Sandbox box;
    const QImage picture = gradient(8, 8);
    QCOMPARE(effect(picture), picture);
}

void tst_photoEffects::exactValues_data()
{
    QTest::addColumn<Effect>("effect");
    QTest::addColumn<QColor>("in");
    QTest::addColumn<QColor>("out");
    QTest::newRow("negative") << Effect(negative) << QColor(10, 100, 250) << QColor(245, 155, 5);
    QTest::newRow("solarize above the threshold only")
        << Effect([](const QImage &i) { return solarized(i, 128); }) << QColor(200, 100, 50) << QColor(55, 100, 50);
    QTest::newRow("solarize at 0 keeps black")
        << Effect([](const QImage &i) { return solarized(i, 0); }) << QColor(0, 1, 255) << QColor(0, 254, 0);
    QTest::newRow("posterize, 2 levels") << Effect([](const QImage &i) { return posterized(i, 2); })
                                         << QColor(100, 128, 200) << QColor(0, 255, 255);
    QTest::newRow("posterize, 3 levels") << Effect([](const QImage &i) { return posterized(i, 3); })
                                         << QColor(60, 64, 200) << QColor(0, 128, 255);
    QTest::newRow("colour balance clamps") << Effect([](const QImage &i) { return colourBalanced(i, 100, -100, 255); })
                                           << QColor(200, 50, 10) << QColor(255, 0, 255);
    QTest::newRow("colour balance, all the way down")
        << Effect([](const QImage &i) { return colourBalanced(i, -255, -255, -255); }) << QColor(255, 255, 255)
        << QColor(0, 0, 0);
    QTest::newRow("flat picture stays flat when blended")
        << Effect([](const QImage &i) { return blended(i, 100); }) << QColor(90, 90, 90) << QColor(90, 90, 90);
    // Through the picture library and back: channels, their order and transparency kept.
    QTest::newRow("swirl keeps a flat colour") << Effect([](const QImage &i) { return swirled(i, 180); })
                                               << QColor(10, 100, 250) << QColor(10, 100, 250);
    QTest::newRow("swirl keeps a flat half-transparent colour")
        << Effect([](const QImage &i) { return swirled(i, 180); }) << QColor(10, 100, 250, 128)
        << QColor(10, 100, 250, 128);
    QTest::newRow("pinch keeps a flat nearly transparent colour")
        << Effect([](const QImage &i) { return pinched(i, -50); }) << QColor(255, 0, 1, 3) << QColor(255, 0, 1, 3);
    QTest::newRow("blur keeps a flat colour") << Effect(gaussianBlurred) << QColor(1, 254, 128, 200)
                                              << QColor(1, 254, 128, 200);
}

void tst_photoEffects::exactValues()
{
    QFETCH(Effect, effect);
    QFETCH(QColor, in);
    QFETCH(QColor, out);
    testing::Sandbox box;
    const QImage result = effect(filled(4, 4, in));
    QCOMPARE(result.size(), QSize(4, 4));
    for (const QPoint p : {QPoint(0, 0), QPoint(3, 3), QPoint(1, 2)})
        QCOMPARE(result.pixelColor(p), out);
}

void tst_photoEffects::sizes_data()
{
    QTest::addColumn<Effect>("effect");
    QTest::addColumn<QSize>("size");  // of the 8 × 4 picture after the effect
    QTest::newRow("turn by 90 swaps the sides") << Effect([](const QImage &i) { return turned(i, 90); }) << QSize(4, 8);
    QTest::newRow("turn by 180 keeps them") << Effect([](const QImage &i) { return turned(i, 180); }) << QSize(8, 4);
    QTest::newRow("ripple keeps the size") << Effect([](const QImage &i) { return rippled(i, 2, 4, 0); }) << QSize(8, 4);
    QTest::newRow("vertical ripple keeps the size")
        << Effect([](const QImage &i) { return rippled(i, 2, 4, 1); }) << QSize(8, 4);
    QTest::newRow("swirl") << Effect([](const QImage &i) { return swirled(i, 90); }) << QSize(8, 4);
    QTest::newRow("emboss") << Effect(embossed) << QSize(8, 4);
    QTest::newRow("parabolic") << Effect([](const QImage &i) { return parabolic(i, true); }) << QSize(8, 4);
}

void tst_photoEffects::sizes()
{
    QFETCH(Effect, effect);
    QFETCH(QSize, size);
    testing::Sandbox box;
    QCOMPARE(effect(gradient(8, 4)).size(), size);
}

void tst_photoEffects::effectsChangeThePicture_data()
{
    QTest::addColumn<Effect>("effect");
    QTest::newRow("swirl") << Effect([](const QImage &i) { return swirled(i, 180); });
    QTest::newRow("pinch") << Effect([](const QImage &i) { return pinched(i, 80); });
    QTest::newRow("emboss") << Effect(embossed);
    QTest::newRow("blur") << Effect(gaussianBlurred);
    QTest::newRow("gamma 2.5") << Effect([](const QImage &i) { return gammaCorrected(i, 2.5); });
    QTest::newRow("ripple") << Effect([](const QImage &i) { return rippled(i, 2, 4, 0); });
    QTest::newRow("hue") << Effect([](const QImage &i) { return hslAdjusted(i, 50, 0, 0); });
    QTest::newRow("convex") << Effect([](const QImage &i) { return parabolic(i, false); });
    QTest::newRow("concave") << Effect([](const QImage &i) { return parabolic(i, true); });
    QTest::newRow("blend") << Effect([](const QImage &i) { return blended(i, 60); });
}

void tst_photoEffects::effectsChangeThePicture()
{
    QFETCH(Effect, effect);
    testing::Sandbox box;
    const QImage picture = gradient(8, 8);
    const QImage result = effect(picture);
    QVERIFY(!result.isNull());
    QCOMPARE(result.size(), picture.size());
    QVERIFY(result != picture);
}

void tst_photoEffects::veryLongRippleLeavesPixelsInPlace_data()
{
    QTest::addColumn<int>("amplitude");
    QTest::addColumn<int>("direction");
    QTest::newRow("along rows") << 2 << 0;
    QTest::newRow("along rows, the other way") << -3 << 0;
    QTest::newRow("along columns") << 2 << 1;
    QTest::newRow("along columns, the other way") << -3 << 1;
}

// A wave far longer than the picture hardly moves a pixel: the band kept from the
// widened picture is the one the picture came from. Edge rows and columns blend in what
// lies beyond the picture, so only the inside counts.
void tst_photoEffects::veryLongRippleLeavesPixelsInPlace()
{
    QFETCH(int, amplitude);
    QFETCH(int, direction);
    testing::Sandbox box;
    const QImage picture = gradient(8, 6);
    const QImage result = rippled(picture, amplitude, 100000, direction);
    QCOMPARE(result.size(), picture.size());
    for (int y = 1; y < picture.height() - 1; ++y) {
        for (int x = 1; x < picture.width() - 1; ++x) {
            const QRgb a = picture.pixel(x, y);
            const QRgb b = result.pixel(x, y);
            QVERIFY2(qAbs(qRed(a) - qRed(b)) <= 1 && qAbs(qGreen(a) - qGreen(b)) <= 1 && qAbs(qBlue(a) - qBlue(b)) <= 1
                         && qAlpha(b) == 255,
                     qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
        }
    }
}

void tst_photoEffects::sidewaysRippleIsTheRippleOfTheTurnedPicture_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<int>("amplitude");
    QTest::newRow("opaque") << gradient(8, 5).convertToFormat(QImage::Format_RGB32) << 2;
    QTest::newRow("opaque, the other way") << gradient(5, 8).convertToFormat(QImage::Format_RGB32) << -3;
    QTest::newRow("see-through") << seeThrough(gradient(8, 5)) << 2;
}

// Along the columns is along the rows of the picture turned a quarter clockwise, turned
// back afterwards.
void tst_photoEffects::sidewaysRippleIsTheRippleOfTheTurnedPicture()
{
    QFETCH(QImage, picture);
    QFETCH(int, amplitude);
    testing::Sandbox box;
    const QImage expected = rotated(rippled(rotated(picture, 90), amplitude, 4, 0), -90);
    QCOMPARE(rippled(picture, amplitude, 4, 1), expected);
}

void tst_photoEffects::anyPixelFormatGivesTheSameEffect_data()
{
    QTest::addColumn<QImage>("picture");  // in ARGB32
    QTest::addColumn<QImage>("held");     // the same in another format
    const QImage opaque = gradient(8, 6);
    QList<QRgb> colours;
    for (int y = 0; y < opaque.height(); ++y)
        for (int x = 0; x < opaque.width(); ++x)
            colours << opaque.pixel(x, y);
    QTest::newRow("RGB32") << opaque << opaque.convertToFormat(QImage::Format_RGB32);
    QTest::newRow("RGB888") << opaque << opaque.convertToFormat(QImage::Format_RGB888);
    QTest::newRow("palette") << opaque << opaque.convertToFormat(QImage::Format_Indexed8, colours);
    QTest::newRow("RGBA8888, see-through") << seeThrough(opaque)
                                           << seeThrough(opaque).convertToFormat(QImage::Format_RGBA8888);
}

// The picture library takes some pixel formats as they lie and has others converted.
void tst_photoEffects::anyPixelFormatGivesTheSameEffect()
{
    QFETCH(QImage, picture);
    QFETCH(QImage, held);
    testing::Sandbox box;
    QCOMPARE(held.convertToFormat(QImage::Format_ARGB32), picture);
    const QList<QPair<const char *, Effect>> effects = {
        {"swirl", [](const QImage &i) { return swirled(i, 120); }},
        {"pinch", [](const QImage &i) { return pinched(i, 60); }},
        {"emboss", embossed},
        {"gamma", [](const QImage &i) { return gammaCorrected(i, 0.7); }},
        {"ripple", [](const QImage &i) { return rippled(i, 2, 4, 0); }},
        {"sideways ripple", [](const QImage &i) { return rippled(i, 2, 4, 1); }},
        {"turn", [](const QImage &i) { return turned(i, 30); }},
    };
    for (const auto &[name, effect] : effects) {
        const QImage result = effect(held);
        QVERIFY2(!result.isNull(), name);
        QVERIFY2(result == effect(picture), name);
    }
}

void tst_photoEffects::noiseRepeatsAndStaysWithinItsBound()
{
    const QImage picture = filled(8, 8, QColor(100, 150, 200));
    const QImage first = noisy(picture, 20, 120, 7);
    QCOMPARE(noisy(picture, 20, 120, 7), first);
    QVERIFY(noisy(picture, 20, 120, 8) != first);
    int changed = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const QColor c = first.pixelColor(x, y);
            changed += c != QColor(100, 150, 200);
            QVERIFY(qAbs(c.red() - 100) <= 120 && qAbs(c.green() - 150) <= 120 && qAbs(c.blue() - 200) <= 120);
        }
    }
    QVERIFY(changed > 0 && changed < 64);
    QCOMPARE(noisy(picture, 0, 120, 7), picture);
}

void tst_photoEffects::nullPicturesStayNull()
{
    testing::Sandbox box;
    for (const QImage &result :
         {negative(QImage()), swirled(QImage(), 10), posterized(QImage(), 4), noisy(QImage(), 5, 5, 1),
          colourBalanced(QImage(), 1, 1, 1), parabolic(QImage(), true), gammaCorrected(QImage(), 2)})
        QVERIFY(result.isNull());
}

QTEST_MAIN(tst_photoEffects)
#include "tst_photoEffects.moc"
