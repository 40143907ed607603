/*
 * Pins down the rules behind the paint tools with exact expected values: the palette image, flood
 * fill, drag frames, pen styles, typed sizes, file types and the ribbon that trails the pointer.
 * The stateless rules mostly run from tables, where a slot ending in _data fills the rows and its
 * namesake runs once for each. Flood fill works on a small drawn fixture, and the ribbon gets a
 * scripted random source so that its colours can be predicted.
 */
#include "pictures/paint/PaintRules.h"
#include "testutils.h"

#include <QTest>

using pictures::Ribbon;

// QtTest keeps table cells as QVariant, so the optional has to be known to the meta-type system
// before it can be a column.
Q_DECLARE_METATYPE(std::optional<int>)

class tst_PaintRules : public QObject {
    Q_OBJECT

private slots:
    void paletteField_data();
    void paletteField();
    void floodFillStaysInsideItsBorder();
    void floodFillOffThePictureOrSameColour();
    void dragFrameInAnyDirection_data();
    void dragFrameInAnyDirection();
    void penStyles_data();
    void penStyles();
    void typedValues_data();
    void typedValues();
    void saveTypeByExtension_data();
    void saveTypeByExtension();
    void ribbonStartsAtThePressWithItsColours();
    void ribbonFollowsThePointer();
};

void tst_PaintRules::paletteField_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("color");
    // The left edge is white and the right edge black at the heights tried, and the pure hue
    // stands in the middle column, 79. Going down, the hue moves on every 32 rows, so six steps
    // end at row 192 on the red they began with.
    QTest::newRow("white at the left") << QPoint(0, 0) << QColor(255, 255, 255);
    QTest::newRow("white at the bottom left") << QPoint(0, 192) << QColor(255, 255, 255);
    QTest::newRow("black at the right") << QPoint(158, 0) << QColor(0, 0, 0);
    QTest::newRow("black lower down") << QPoint(158, 100) << QColor(0, 0, 0);
    QTest::newRow("red at the top") << QPoint(79, 0) << QColor(255, 0, 0);
    QTest::newRow("magenta") << QPoint(79, 32) << QColor(255, 0, 255);
    QTest::newRow("blue") << QPoint(79, 64) << QColor(0, 0, 255);
    QTest::newRow("cyan") << QPoint(79, 96) << QColor(0, 255, 255);
    QTest::newRow("green") << QPoint(79, 128) << QColor(0, 255, 0);
    QTest::newRow("yellow") << QPoint(79, 160) << QColor(255, 255, 0);
    QTest::newRow("red again at the bottom") << QPoint(79, 192) << QColor(255, 0, 0);
    // 39 of 79 steps away from white leave 255 x 40 / 79 = 129.1 in green and blue. The next row
    // is 39 steps past the pure blue and fades to the same 129.
    QTest::newRow("between white and red") << QPoint(39, 0) << QColor(255, 129, 129);
    QTest::newRow("between blue and black") << QPoint(118, 64) << QColor(0, 0, 129);
}

void tst_PaintRules::paletteField()
{
    QFETCH(QPoint, at);
    QFETCH(QColor, color);
    const QImage field = pictures::paletteField();
    QCOMPARE(field.size(), QSize(159, 193));
    QCOMPARE(field.pixelColor(at), color);
}

// A square border with a gap at one corner that only a diagonal step could pass.
static QImage borderFixture()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int i = 1; i <= 5; ++i) {
        image.setPixel(i, 1, qRgb(0, 0, 0));
        image.setPixel(1, i, qRgb(0, 0, 0));
        image.setPixel(i, 5, qRgb(0, 0, 0));
        image.setPixel(5, i, qRgb(0, 0, 0));
    }
    // The inside is the 3 x 3 block from 2 to 4. Its pixel (4, 4) meets (5, 5) at a corner point,
    // while (4, 5) and (5, 4) stay black.
    image.setPixel(5, 5, qRgb(255, 255, 255));  // corner open diagonally only
    return image;
}

void tst_PaintRules::floodFillStaysInsideItsBorder()
{
    QImage image = borderFixture();
    // The fill may step sideways, up and down but not diagonally; otherwise it would slip from (4,
    // 4) to (5, 5) and flood the outside too.
    pictures::floodFill(image, QPoint(3, 3), Qt::red);
    for (int y = 2; y <= 4; ++y)
        for (int x = 2; x <= 4; ++x)
            QCOMPARE(image.pixelColor(x, y), QColor(Qt::red));
    QCOMPARE(image.pixelColor(1, 1), QColor(Qt::black));
    QCOMPARE(image.pixelColor(5, 5), QColor(Qt::white));
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
    QCOMPARE(image.pixelColor(7, 7), QColor(Qt::white));

    // Filling outside reaches round the border, and through its open corner.
    pictures::floodFill(image, QPoint(0, 0), Qt::blue);
    // This second fill runs on the picture already filled red. It gets to (5, 5) from (6, 5) or
    // (5, 6), and the red inside stays because the black border parts it from the white outside.
    QCOMPARE(image.pixelColor(7, 7), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(5, 5), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(3, 3), QColor(Qt::red));
}

void tst_PaintRules::floodFillOffThePictureOrSameColour()
{
    const QImage original = borderFixture();
    QImage image = original;
    // Column 8 is one past the last of an 8 pixel row, and -1 is one before the first. In the
    // third call the new colour equals the old, a case where a fill that looks for remaining
    // old-coloured pixels would find no end.
    pictures::floodFill(image, QPoint(8, 3), Qt::red);
    pictures::floodFill(image, QPoint(-1, 0), Qt::red);
    pictures::floodFill(image, QPoint(3, 3), Qt::white);
    QCOMPARE(image, original);
}

void tst_PaintRules::dragFrameInAnyDirection_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QRect>("frame");
    // Width and height are plain distances, 20 - 5 = 15 and 12 - 5 = 7. Building the QRect from
    // its two corner points would count both ends and give 16 x 8.
    QTest::newRow("down and right") << QPoint(5, 5) << QPoint(20, 12) << QRect(5, 5, 15, 7);
    QTest::newRow("up and left") << QPoint(20, 12) << QPoint(5, 5) << QRect(5, 5, 15, 7);
    QTest::newRow("up and right") << QPoint(5, 12) << QPoint(20, 5) << QRect(5, 5, 15, 7);
    QTest::newRow("off the left and top") << QPoint(5, 5) << QPoint(-3, -2) << QRect(-3, -2, 8, 7);
    QTest::newRow("no move") << QPoint(5, 5) << QPoint(5, 5) << QRect(5, 5, 0, 0);
}

void tst_PaintRules::dragFrameInAnyDirection()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QRect, frame);
    QCOMPARE(pictures::dragFrame(from, to), frame);
}

void tst_PaintRules::penStyles_data()
{
    QTest::addColumn<int>("styleIndex");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("drawStyle");
    // At width 1 the result is the index plus one, except that index 5 gives 0. Wider dashed and
    // dotted pens fall back to 1, while transparent stays 0 at width 8.
    QTest::newRow("solid") << 0 << 1 << 1;
    QTest::newRow("dash") << 1 << 1 << 2;
    QTest::newRow("dot") << 2 << 1 << 3;
    QTest::newRow("dash-dot") << 3 << 1 << 4;
    QTest::newRow("dash-dot-dot") << 4 << 1 << 5;
    QTest::newRow("transparent") << 5 << 1 << 0;
    QTest::newRow("dash wide draws solid") << 1 << 2 << 1;
    QTest::newRow("dot wide draws solid") << 2 << 10 << 1;
    QTest::newRow("transparent wide") << 5 << 8 << 0;
}

void tst_PaintRules::penStyles()
{
    QFETCH(int, styleIndex);
    QFETCH(int, width);
    QFETCH(int, drawStyle);
    QCOMPARE(pictures::penDrawStyle(styleIndex, width), drawStyle);
}

void tst_PaintRules::typedValues_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("radius");
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<int>>("value");
    // An empty optional stands for refused input, so out of range text is turned away and not
    // moved to the nearest limit. Widths run from 1 to 50 and radii from 50 to 200, both ends
    // included.
    const std::optional<int> refused;
    QTest::newRow("width 1") << "C" << false << "1" << std::optional<int>(1);
    QTest::newRow("width 50") << "C" << false << "50" << std::optional<int>(50);
    QTest::newRow("width with blanks") << "C" << false << " 7 " << std::optional<int>(7);
    // A half goes to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Likewise 7,5 becomes 8
    // and 6.5 becomes 6 in the German rows below.
    QTest::newRow("width half to even") << "C" << false << "2.5" << std::optional<int>(2);
    QTest::newRow("width half up to even") << "C" << false << "3.5" << std::optional<int>(4);
    QTest::newRow("width 0") << "C" << false << "0" << refused;
    QTest::newRow("width 51") << "C" << false << "51" << refused;
    QTest::newRow("width negative") << "C" << false << "-4" << refused;
    // Too large for a 32-bit int, so the range has to be judged before any narrowing could wrap it
    // into a small number.
    QTest::newRow("width huge") << "C" << false << "99999999999" << refused;
    QTest::newRow("width words") << "C" << false << "thick" << refused;
    QTest::newRow("width empty") << "C" << false << "" << refused;
    QTest::newRow("radius 50") << "C" << true << "50" << std::optional<int>(50);
    QTest::newRow("radius off the list's steps") << "C" << true << "123" << std::optional<int>(123);
    QTest::newRow("radius 200") << "C" << true << "200" << std::optional<int>(200);
    QTest::newRow("radius 49") << "C" << true << "49" << refused;
    QTest::newRow("radius 201") << "C" << true << "201" << refused;
    QTest::newRow("radius 0") << "C" << true << "0" << refused;
    QTest::newRow("width, a comma is no point") << "C" << false << "7,5" << refused;
    QTest::newRow("width, decimal comma") << "de_DE" << false << "7,5" << std::optional<int>(8);
    // The period still counts as a decimal point here. Read as a thousands separator it would make
    // 65, which is over the limit.
    QTest::newRow("width, a period under a decimal comma") << "de_DE" << false << "6.5" << std::optional<int>(6);
}

void tst_PaintRules::typedValues()
{
    QFETCH(QString, locale);
    QFETCH(bool, radius);
    QFETCH(QString, text);
    QFETCH(std::optional<int>, value);
    // A named object lives to the end of the function and so spans the parsing below; an unnamed
    // temporary would be gone after its own statement.
    const testing::Region region(locale);
    QCOMPARE(radius ? pictures::radiusFromText(text) : pictures::penWidthFromText(text), value);
}

void tst_PaintRules::saveTypeByExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::newRow("jpg") << "/x/drawing.jpg" << int(imaging::SaveType::JPG);
    QTest::newRow("JPEG in capitals") << "/x/DRAWING.JPEG" << int(imaging::SaveType::JPG);
    QTest::newRow("png") << "/x/drawing.png" << int(imaging::SaveType::PNG);
    QTest::newRow("gif") << "/x/drawing.gif" << int(imaging::SaveType::GIF);
    QTest::newRow("tiff") << "/x/drawing.tiff" << int(imaging::SaveType::TIF);
    QTest::newRow("bmp") << "/x/drawing.bmp" << int(imaging::SaveType::BMP);
    // BMP is the answer whenever no known extension is found. A point counts in the last path part
    // alone, and one that opens the name, as in ".jpg", does not start an extension.
    QTest::newRow("no extension") << "/x/drawing" << int(imaging::SaveType::BMP);
    QTest::newRow("point only in the folder") << "/x/my.pictures/drawing" << int(imaging::SaveType::BMP);
    QTest::newRow("unknown extension") << "/x/drawing.txt" << int(imaging::SaveType::BMP);
    QTest::newRow("hidden name") << "/x/.jpg" << int(imaging::SaveType::BMP);
    QTest::newRow("windows path") << "C:\\pics\\drawing.png" << int(imaging::SaveType::PNG);
}

void tst_PaintRules::saveTypeByExtension()
{
    QFETCH(QString, name);
    QFETCH(int, type);
    QCOMPARE(int(pictures::saveTypeForFileName(name)), type);
}

// A random source that gives the numbers it is told, in turn.
static Ribbon::RandomSource sequence(QList<double> numbers)
{
    // The counter lives inside the lambda, hence mutable, and wraps round at the end of the list.
    // The list must not be empty, or the remainder would divide by zero.
    return [numbers, i = 0]() mutable { return numbers[i++ % numbers.size()]; };
}

void tst_PaintRules::ribbonStartsAtThePressWithItsColours()
{
    Ribbon ribbon;
    // Ribbon coordinates are pixels divided by 15, so the press lands on 150 / 15 = 10 and 300 /
    // 15 = 20, with all points stacked there.
    ribbon.start(QPointF(150, 300), sequence({0.5, 0.25, 0.0}));
    for (int i = 0; i < Ribbon::kPoints; ++i) {
        QCOMPARE(ribbon.x(i), 10.0f);
        QCOMPARE(ribbon.y(i), 20.0f);
    }
    QCOMPARE(ribbon.color(0), QColor(255, 255, 255));
    // 255 + i (r - 255) / 40 with r = 127.5, g = 63.75, b = 0, halves to even.
    QCOMPARE(ribbon.color(1), QColor(252, 250, 249));
    // Halfway along, red is 255 - 20 x 127.5 / 40 = 191.25, giving 191, and blue is exactly 127.5,
    // giving the even 128. Point 39 stops one step short of the full colour.
    QCOMPARE(ribbon.color(20), QColor(191, 159, 128));
    QCOMPARE(ribbon.color(39), QColor(131, 69, 6));
}

void tst_PaintRules::ribbonFollowsThePointer()
{
    Ribbon ribbon;
    ribbon.start(QPointF(150, 330), sequence({0.5, 0.25, 0.0}));
    // One move returns twenty rounds of 39 segments, round after round, so index 38 closes the
    // first round. The start height 330 / 15 = 22 is chosen so that the rounded target leaves the
    // chain level.
    const QList<Ribbon::Segment> segments = ribbon.moveTo(QPointF(450, 337.5));
    QCOMPARE(segments.size(), 20 * 39);
    // The first round starts where the chain lies; each segment has its point's colour.
    QCOMPARE(segments.first().from, QPointF(150, 330));
    QCOMPARE(segments.first().color, ribbon.color(1));
    QCOMPARE(segments[38].color, ribbon.color(39));
    // After twenty rounds the head stands on the target: across smoothly, and down in
    // steps of fifteen pixels, 337.5 / 15 = 22.5 going to the even 22, where it was.
    QCOMPARE(qRound(ribbon.x(0) * 1000), 30000);
    // No tolerance is needed beyond that of QCOMPARE, as the height starts at 22 and its target is
    // 22 as well.
    QCOMPARE(ribbon.y(0), 22.0f);
    // The tail trails behind it, each point nearer the start than the one before.
    for (int i = 1; i < Ribbon::kPoints; ++i) {
        QVERIFY(ribbon.x(i) <= ribbon.x(i - 1));
        QVERIFY(ribbon.x(i) >= 10.0f);
        QCOMPARE(ribbon.y(i), 22.0f);
    }
    // The loop accepts equal neighbours, so a chain collapsed onto the head would pass it; this
    // line demands that the tail really lags.
    QVERIFY(ribbon.x(39) < ribbon.x(0));
}

// QImage and QColor work without a GUI application, so a plain core one is enough. The moc output
// is included after it because the Q_OBJECT class is defined in a .cpp.
QTEST_GUILESS_MAIN(tst_PaintRules)
#include "tst_PaintRules.moc"
