/*
 * Checks the picture effects and the pen drawing on small images whose right result can be worked
 * out by hand. Effects take a picture and return a new one, so those tests compare the output with
 * the input; the drawing functions change the image they are given, so those tests look at pixels
 * on and just beside the shape. Effects that share a rule run through one test with a row for
 * each, the effect itself being a column of type std::function.
 */
#include "common/imaging/Effects.h"
#include "common/imaging/PenDrawing.h"

#include <QTest>

#include <functional>

using namespace imaging;

namespace {

QImage filled(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Six pixels, each of its own colour, to see where each one goes.
QImage sixPixels()
{
    QImage image(3, 2, QImage::Format_ARGB32);
    // Red tells the column and green the row, so the pixel at (2, 1) is (20, 100, 7) and no two
    // are alike.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            image.setPixel(x, y, qRgb(10 * x, 100 * y, 7));
    return image;
}

QRgb px(const QImage &image, int x, int y)
{
    // Alpha is forced to opaque, so that an effect returning a format without alpha still compares
    // equal by colour.
    return image.pixel(x, y) | 0xFF000000u;
}

}  // namespace

class tst_pictureEffects : public QObject {
    Q_OBJECT

private slots:
    void channelSteps_data();
    void channelSteps();
    void pixelsMoveWhereTheEffectSays_data();
    void pixelsMoveWhereTheEffectSays();
    void filtersKeepEvenPicturesEven_data();
    void filtersKeepEvenPicturesEven();
    void softeningSpreadsOnePixel();
    void twistKeepsCentreAndCorners();
    void cropAndResizeSizes();
    void nullPicturesStayNull();
    void mixModes_data();
    void mixModes();
    void linesBoxesAndCircles();
    void invisibleOrNoPenDrawsNothing();
    void textLandsRightOfAndBelowItsPoint();
};

void tst_pictureEffects::channelSteps_data()
{
    QTest::addColumn<int>("kind");  // 0 brightness, 1 contrast
    QTest::addColumn<int>("percent");
    QTest::addColumn<QColor>("before");
    QTest::addColumn<QColor>("after");
    // The step is a share of the full range: 20 % of 255 is 51, so 10 becomes 61 and 100 becomes
    // 151, while 250 would reach 301 and is held at 255. Going darker, 10 - 51 is held at 0.
    QTest::newRow("brighter") << 0 << 20 << QColor(10, 100, 250) << QColor(61, 151, 255);
    QTest::newRow("darker") << 0 << -20 << QColor(10, 100, 250) << QColor(0, 49, 199);
    // Contrast scales the distance from 128 and cuts the product toward zero: 100 lies 28 below,
    // 28 x 1.2 = 33.6 counts as 33, and 128 - 33 = 95. With 0.8, 250 gives 128 + 97 = 225. A value
    // of 128 has no distance to scale and stays.
    QTest::newRow("more contrast") << 1 << 20 << QColor(10, 100, 250) << QColor(0, 95, 255);
    QTest::newRow("less contrast") << 1 << -20 << QColor(10, 100, 250) << QColor(34, 106, 225);
    QTest::newRow("mid-grey stays") << 1 << 20 << QColor(128, 128, 128) << QColor(128, 128, 128);
}

void tst_pictureEffects::channelSteps()
{
    QFETCH(int, kind);
    QFETCH(int, percent);
    QFETCH(QColor, before);
    QFETCH(QColor, after);
    const QImage in = filled(2, 2, before);
    const QImage out = kind == 0 ? brightened(in, percent) : contrasted(in, percent);
    QCOMPARE(QColor(out.pixel(1, 1)), after);
    QCOMPARE(QColor(in.pixel(1, 1)), before);  // the picture given stays as it was
}

void tst_pictureEffects::pixelsMoveWhereTheEffectSays_data()
{
    QTest::addColumn<std::function<QImage(const QImage &)>>("effect");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("from");  // a pixel of the six-pixel picture...
    QTest::addColumn<QPoint>("to");    // ...and where it lands
    using F = std::function<QImage(const QImage &)>;
    // The cast to F is needed because a row's value must have exactly the type of its column; a
    // bare function or lambda would not match.
    QTest::newRow("flip") << F(flipped) << QSize(3, 2) << QPoint(0, 0) << QPoint(0, 1);
    QTest::newRow("mirror") << F(mirrored) << QSize(3, 2) << QPoint(0, 0) << QPoint(2, 0);
    // The turn is clockwise: width and height change places, and (x, y) lands on (1 - y, x), so
    // (0, 0) goes to (1, 0) and (2, 1) to (0, 2).
    QTest::newRow("quarter turn") << F([](const QImage &i) { return rotated(i, 90); }) << QSize(2, 3) << QPoint(0, 0)
                                  << QPoint(1, 0);
    QTest::newRow("quarter turn, last pixel") << F([](const QImage &i) { return rotated(i, 90); }) << QSize(2, 3)
                                              << QPoint(2, 1) << QPoint(0, 2);
    // A tile pixel shows the source pixel at its position modulo 3 across and 2 down: (4, 3) gives
    // (1, 1), and (6, 4) gives (0, 0).
    QTest::newRow("tile repeats across") << F([](const QImage &i) { return tiled(i, 7, 5); }) << QSize(7, 5)
                                         << QPoint(1, 1) << QPoint(4, 3);
    QTest::newRow("tile repeats from the start") << F([](const QImage &i) { return tiled(i, 7, 5); }) << QSize(7, 5)
                                                 << QPoint(0, 0) << QPoint(6, 4);
}

void tst_pictureEffects::pixelsMoveWhereTheEffectSays()
{
    QFETCH(std::function<QImage(const QImage &)>, effect);
    QFETCH(QSize, size);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    const QImage in = sixPixels();
    const QImage out = effect(in);
    QCOMPARE(out.size(), size);
    QCOMPARE(px(out, to.x(), to.y()), px(in, from.x(), from.y()));
}

void tst_pictureEffects::filtersKeepEvenPicturesEven_data()
{
    QTest::addColumn<std::function<QImage(const QImage &)>>("effect");
    using F = std::function<QImage(const QImage &)>;
    QTest::newRow("sharpen") << F([](const QImage &i) { return sharpened(i, 3); });
    QTest::newRow("soften") << F([](const QImage &i) { return softened(i, 3); });
    QTest::newRow("blur") << F([](const QImage &i) { return blurred(i, 2); });
    QTest::newRow("matrix") << F([](const QImage &i) { return matrixFiltered(i, 1, 1, 1); });
}

void tst_pictureEffects::filtersKeepEvenPicturesEven()
{
    QFETCH(std::function<QImage(const QImage &)>, effect);
    const QImage out = effect(filled(6, 5, QColor(90, 140, 200)));
    // The border is checked as well: there a filter reaches beyond the picture, and counting those
    // places as black would darken the edge.
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            QCOMPARE(QColor(out.pixel(x, y)), QColor(90, 140, 200));
}

void tst_pictureEffects::softeningSpreadsOnePixel()
{
    QImage dot = filled(3, 3, Qt::black);
    dot.setPixel(1, 1, qRgb(255, 255, 255));
    const QImage soft = softened(dot, 1);
    // The average takes in nine places, so the white dot gives 255 / 9 = 28 to itself and to the
    // corner alike. The corner has just four real pixels around it; dividing by four would have
    // given 63.
    QCOMPARE(qRed(soft.pixel(1, 1)), 255 / 9);
    QCOMPARE(qRed(soft.pixel(0, 0)), 255 / 9);
    QCOMPARE(matrixFiltered(dot, 1, 1, 1), soft);
    // Sharpening makes the dot stand out further from its dark neighbours.
    QImage grey = filled(3, 3, QColor(100, 100, 100));
    grey.setPixel(1, 1, qRgb(150, 150, 150));
    const QImage sharp = sharpened(grey, 1);
    // A pixel moves away from its neighbours by their difference. The dot, 50 brighter than what
    // surrounds it, runs past the top and is held at 255; the pixel above it loses that same 50
    // and drops from 100 to 50.
    QCOMPARE(qRed(sharp.pixel(1, 1)), 255);
    QCOMPARE(qRed(sharp.pixel(1, 0)), 50);
    // A filter whose weights add up to nothing leaves the picture.
    QCOMPARE(matrixFiltered(dot, 1, -2, 1), dot.convertToFormat(QImage::Format_ARGB32));
}

void tst_pictureEffects::twistKeepsCentreAndCorners()
{
    // An odd side gives a true centre pixel, (10, 10). The corners lie about 14 pixels from it,
    // beyond the 10 that reach the edges.
    QImage stripes(21, 21, QImage::Format_ARGB32);
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x)
            stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    const QImage out = twisted(stripes, 4, 3);
    QCOMPARE(out.size(), stripes.size());
    QCOMPARE(out.pixel(10, 10), stripes.pixel(10, 10));
    QCOMPARE(out.pixel(0, 0), stripes.pixel(0, 0));
    QCOMPARE(out.pixel(20, 20), stripes.pixel(20, 20));
    // Without this, an effect that did nothing at all would pass the checks above.
    QVERIFY(out != stripes.convertToFormat(QImage::Format_ARGB32));
}

void tst_pictureEffects::cropAndResizeSizes()
{
    const QImage picture = filled(20, 20, Qt::red);
    // The arguments are left, top, width and height, and the part beyond the picture is cut off:
    // from (10, 15) a 20 by 20 picture has 10 columns and 5 rows left. A start outside it leaves
    // nothing, hence the null image.
    QCOMPARE(cropped(picture, 10, 15, 15, 30).size(), QSize(10, 5));
    QVERIFY(cropped(picture, 30, 30, 5, 5).isNull());
    QCOMPARE(resized(picture, 30, 40).size(), QSize(30, 40));
    // Sizes below one are raised to one, so the result is still a picture and not a null image.
    QCOMPARE(resized(picture, 0, -3).size(), QSize(1, 1));
    QCOMPARE(tiled(picture, 640, 480).size(), QSize(640, 480));
}

void tst_pictureEffects::nullPicturesStayNull()
{
    const QImage none;
    QVERIFY(brightened(none, 20).isNull());
    QVERIFY(sharpened(none, 1).isNull());
    QVERIFY(blurred(none, 2).isNull());
    QVERIFY(flipped(none).isNull());
    QVERIFY(rotated(none, 90).isNull());
    QVERIFY(twisted(none, 4, 3).isNull());
    QVERIFY(tiled(none, 640, 480).isNull());
    QVERIFY(resized(none, 30, 40).isNull());
    QImage canvas;
    // Drawing on a null image must neither fail nor give it a size.
    drawLine(canvas, QPointF(0, 0), QPointF(5, 5), DrawPen{});
    QVERIFY(canvas.isNull());
}

void tst_pictureEffects::mixModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QColor>("result");  // red drawn over (10, 200, 30)
    // The modes combine pen and picture bit by bit in each channel. Mode 2 inverts pen OR picture:
    // green is 0 OR 200, inverted 55. Mode 7 is XOR: red is 255 XOR 10 = 245. Mode 9 is AND, which
    // keeps just the red 10, and mode 15 is OR.
    QTest::newRow("black") << 1 << QColor(0, 0, 0);
    QTest::newRow("not merge pen") << 2 << QColor(0, 55, 225);
    QTest::newRow("not copy pen") << 4 << QColor(0, 255, 255);
    QTest::newRow("invert") << 6 << QColor(245, 55, 225);
    QTest::newRow("xor pen") << 7 << QColor(245, 200, 30);
    QTest::newRow("mask pen") << 9 << QColor(10, 0, 0);
    QTest::newRow("nothing") << 11 << QColor(10, 200, 30);
    QTest::newRow("copy pen") << 13 << QColor(255, 0, 0);
    QTest::newRow("merge pen") << 15 << QColor(255, 200, 30);
    QTest::newRow("white") << 16 << QColor(255, 255, 255);
}

void tst_pictureEffects::mixModes()
{
    QFETCH(int, mode);
    QFETCH(QColor, result);
    QImage picture = filled(10, 10, QColor(10, 200, 30));
    // The pen's fields are colour, width, style and mix mode, in that order.
    drawLine(picture, QPointF(1, 5), QPointF(8, 5), DrawPen{Qt::red, 1, 1, mode});
    QCOMPARE(QColor(picture.pixel(4, 5)).rgb(), result.rgb());
    QCOMPARE(QColor(picture.pixel(4, 3)), QColor(10, 200, 30));
    QImage box = filled(10, 10, QColor(10, 200, 30));
    fillBox(box, QPoint(2, 2), QPoint(4, 4), DrawPen{Qt::red, 1, 1, mode});
    QCOMPARE(QColor(box.pixel(3, 3)).rgb(), result.rgb());
}

void tst_pictureEffects::linesBoxesAndCircles()
{
    const DrawPen black{Qt::black, 1, 1, 13};
    QImage line = filled(10, 10, Qt::white);
    drawLine(line, QPointF(1, 5), QPointF(8, 5), black);
    for (int x = 1; x <= 8; ++x)
        QCOMPARE(QColor(line.pixel(x, 5)), QColor(Qt::black));
    // Both end points belong to the line, but a pen of width 1 does not reach past them.
    QCOMPARE(QColor(line.pixel(0, 5)), QColor(Qt::white));
    QImage thick = filled(10, 10, Qt::white);
    drawLine(thick, QPointF(1, 5), QPointF(8, 5), DrawPen{Qt::black, 3, 1, 13});
    // Width 3 spreads to both sides of row 5, so row 6 is covered.
    QCOMPARE(QColor(thick.pixel(4, 6)), QColor(Qt::black));

    // The corners may come in either order; both are inside the box.
    QImage box = filled(10, 10, Qt::white);
    fillBox(box, QPoint(5, 5), QPoint(2, 3), black);
    QCOMPARE(QColor(box.pixel(2, 3)), QColor(Qt::black));
    QCOMPARE(QColor(box.pixel(5, 5)), QColor(Qt::black));
    QCOMPARE(QColor(box.pixel(6, 5)), QColor(Qt::white));
    QCOMPARE(QColor(box.pixel(2, 2)), QColor(Qt::white));

    QImage circle = filled(21, 21, Qt::white);
    drawCircle(circle, QPointF(10, 10), 6, black);
    int drawn = 0;
    for (int y = 0; y < 21; ++y) {
        for (int x = 0; x < 21; ++x) {
            if (circle.pixel(x, y) != QColor(Qt::white).rgb()) {
                ++drawn;
                const double distance = std::hypot(x - 10.0, y - 10.0);
                // The outline may stray 1.5 pixels either way from the radius of 6, which leaves
                // room for rounding but fails a filled disc.
                QVERIFY2(distance > 4.5 && distance < 7.5, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        }
    }
    // The full outline is about 2 x 3.14 x 6 = 38 pixels long; the count fails a circle that is
    // missing or mostly gaps.
    QVERIFY(drawn > 20);
}

void tst_pictureEffects::invisibleOrNoPenDrawsNothing()
{
    const QImage white = filled(12, 12, Qt::white);
    QImage transparentStyle = white;
    // Style 0 is the invisible pen: nothing is drawn although its colour, width and mode are
    // valid.
    drawLine(transparentStyle, QPointF(1, 1), QPointF(10, 10), DrawPen{Qt::black, 1, 0, 13});
    QCOMPARE(transparentStyle.convertToFormat(QImage::Format_ARGB32), white);
    QImage noRadius = white;
    drawCircle(noRadius, QPointF(6, 6), 0, DrawPen{});
    drawCircle(noRadius, QPointF(6, 6), -4, DrawPen{});
    QCOMPARE(noRadius.convertToFormat(QImage::Format_ARGB32), white);
}

void tst_pictureEffects::textLandsRightOfAndBelowItsPoint()
{
    QImage picture = filled(120, 60, Qt::white);
    QFont font;
    // A size in pixels keeps the text's extent independent of the screen's resolution.
    font.setPixelSize(20);
    drawText(picture, QPointF(30, 20), QStringLiteral("Hello"), font, DrawPen{Qt::black, 1, 1, 13});
    // Both start one past the last pixel, so the first one found replaces them. With no text at
    // all they would still pass the limits below, which is why the count is checked first.
    int left = 120, top = 60, drawn = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 120; ++x)
            if (picture.pixel(x, y) != QColor(Qt::white).rgb()) {
                ++drawn;
                left = std::min(left, x);
                top = std::min(top, y);
            }
    QVERIFY(drawn > 0);
    QVERIFY(left >= 30);
    // The point is the top left corner of the text and not its baseline; drawn from the baseline,
    // the letters would rise above row 20.
    QVERIFY(top >= 20);
}

QTEST_MAIN(tst_pictureEffects)
#include "tst_pictureEffects.moc"
