/*
 * Checks the merging rules on tiny pictures written as rows of letters. One colour table serves
 * both ways: picture() turns letters into pixels, mergePictures() combines two such pictures, and
 * letters() spells the result back, so a wrong pixel can be read in the failure text. A data table
 * drives the style and size cases through one test body, while two plain tests cover larger
 * pictures and null ones.
 */
#include "pictures/merge/MergeRules.h"

#include <QHash>
#include <QTest>

using pictures::MergeSettings;
using pictures::MergeSize;
using pictures::MergeStyle;

Q_DECLARE_METATYPE(MergeSettings)

namespace {

// The colours of the small pictures, by letter: a first, b second, and what the rules
// make of the two.
const QHash<QChar, QRgb> &legend()
{
    // The colours must stay distinct, because letters() finds a letter by its colour and two
    // letters sharing one would leave the answer to hash order.
    static const QHash<QChar, QRgb> colours{
        {'a', qRgb(100, 150, 200)},  // first
        {'b', qRgb(200, 50, 0)},     // second
        {'m', qRgb(150, 100, 100)},  // half and half
        {'n', qRgb(175, 75, 50)},    // a quarter of the first, three quarters of the second
        {'s', qRgb(120, 130, 160)},  // a fifth of the second over the first
        {'+', qRgb(200, 175, 200)},  // a + b/2
        {'p', qRgb(255, 200, 200)},  // a + b, at most 255
        {'-', qRgb(0, 125, 200)},    // a - b/2, at least 0
        {'1', qRgb(133, 117, 133)},  // a third of the way from a to b
        {'2', qRgb(167, 83, 67)},    // two thirds of the way
        {'k', qRgb(0, 0, 0)},
        {'w', qRgb(255, 255, 255)},
        {'g', qRgb(128, 128, 128)},  // black and white, half and half: halves go up
        {'r', qRgb(255, 0, 0)},
    };
    return colours;
}

// A picture from rows of letters, "aabb/aabb".
QImage picture(const QString &rows)
{
    const QStringList lines = rows.split('/');
    // The first row sets the width, so no later row may be shorter, or it is indexed past its end.
    // A letter missing from the legend yields 0, which RGB32 reads back as opaque black, the same
    // as 'k'.
    QImage image(int(lines.first().size()), int(lines.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, legend().value(lines[y][x]));
    return image;
}

// Alpha is forced to 255 because the legend holds opaque colours. A colour even one step off its
// entry becomes '?', so the comparison has no tolerance.
QString letters(const QImage &image)
{
    QStringList rows;
    for (int y = 0; y < image.height(); ++y) {
        QString row;
        for (int x = 0; x < image.width(); ++x)
            row += legend().key(image.pixel(x, y) | 0xFF000000u, QLatin1Char('?'));
        rows << row;
    }
    return rows.join('/');
}

MergeSettings settings(MergeStyle style, int w1, int w2, MergeSize size = MergeSize::ResizeImage)
{
    MergeSettings s;
    s.style = style;
    s.size = size;
    s.weight1 = w1;
    s.weight2 = w2;
    return s;
}

// From a to b red rises while green and blue fall, so choosing channel by channel gives another
// colour than choosing whole pixels. Four pixels a side put the steps of a ramp on thirds.
const QString kA = QStringLiteral("aaaa/aaaa/aaaa/aaaa");
const QString kB = QStringLiteral("bbbb/bbbb/bbbb/bbbb");

}  // namespace

class tst_MergeRules : public QObject {
    Q_OBJECT

private slots:
    void merges_data();
    void merges();
    void resultKeepsTheFirstPicturesSize();
    void nothingToMergeGivesNothing();
};

void tst_MergeRules::merges_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<MergeSettings>("settings");
    QTest::addColumn<QString>("expected");

    const QString m4 = QStringLiteral("mmmm/mmmm/mmmm/mmmm");
    QTest::newRow("normal mixes by the weights") << kA << kB << settings(MergeStyle::Normal, 50, 50) << m4;
    QTest::newRow("normal, unequal weights") << kA << kB << settings(MergeStyle::Normal, 25, 75) << "nnnn/nnnn/nnnn/nnnn";
    QTest::newRow("normal, second weighs nothing") << kA << kB << settings(MergeStyle::Normal, 100, 0) << kA;
    QTest::newRow("normal, both weigh nothing") << kA << kB << settings(MergeStyle::Normal, 0, 0) << kA;
    // 255 x 50 / 100 = 127.5 has to become 128; cutting it to 127 would give a colour without a
    // letter.
    QTest::newRow("normal rounds halves up") << "kkkk/kkkk/kkkk/kkkk" << "wwww/wwww/wwww/wwww"
                                             << settings(MergeStyle::Normal, 50, 50) << "gggg/gggg/gggg/gggg";
    // The whole pixel is chosen: the smaller value of each channel would be (100, 50, 0), which
    // has no letter. Trying both orders catches a rule that just returns the same argument each
    // time.
    QTest::newRow("if darker keeps the darker") << kA << kB << settings(MergeStyle::IfDarker, 50, 50) << kB;
    QTest::newRow("if darker keeps the first") << kB << kA << settings(MergeStyle::IfDarker, 50, 50) << kB;
    QTest::newRow("if lighter keeps the lighter") << kB << kA << settings(MergeStyle::IfLighter, 50, 50) << kA;
    QTest::newRow("if lighter, first already lighter") << kA << kB << settings(MergeStyle::IfLighter, 50, 50) << kA;
    QTest::newRow("additive") << kA << kB << settings(MergeStyle::Additive, 50, 50) << "++++/++++/++++/++++";
    // The second weight scales b, but the first weight of 50 does not halve a: red 100 + 200 = 300
    // is held at 255, green is 150 + 50 = 200, blue 200 + 0.
    QTest::newRow("additive stops at white") << kA << kB << settings(MergeStyle::Additive, 50, 100) << "pppp/pppp/pppp/pppp";
    QTest::newRow("subtractive stops at black") << kA << kB << settings(MergeStyle::Subtractive, 50, 50) << "----/----/----/----";
    QTest::newRow("superimpose at the second weight") << kA << kB << settings(MergeStyle::Superimpose, 50, 50) << m4;
    // The first weight plays no part, which is why 90 and 20 need not add up to 100: red 100 + 0.2
    // x 100 = 120, green 150 - 0.2 x 100 = 130, blue 200 - 0.2 x 200 = 160.
    QTest::newRow("superimpose, a fifth") << kA << kB << settings(MergeStyle::Superimpose, 90, 20) << "ssss/ssss/ssss/ssss";
    QTest::newRow("superimpose rounds halves up") << "kkkk/kkkk/kkkk/kkkk" << "wwww/wwww/wwww/wwww"
                                                  << settings(MergeStyle::Superimpose, 50, 50) << "gggg/gggg/gggg/gggg";
    // The share of b grows from 0 in column 0 to the full second weight in column 3. Column 1 gets
    // 1/3, red 100 + 33.3 = 133, and column 2 gets 2/3, red 167.
    QTest::newRow("left to right") << kA << kB << settings(MergeStyle::SuperLR, 50, 100) << "a12b/a12b/a12b/a12b";
    QTest::newRow("right to left") << kA << kB << settings(MergeStyle::SuperRL, 50, 100) << "b21a/b21a/b21a/b21a";
    QTest::newRow("top to bottom") << kA << kB << settings(MergeStyle::SuperTB, 50, 100) << "aaaa/1111/2222/bbbb";
    QTest::newRow("bottom to top") << kA << kB << settings(MergeStyle::SuperBT, 50, 100) << "bbbb/2222/1111/aaaa";
    // The ramp peaks on the centre line, at 1.5 between rows 1 and 2, so both rows stand at 1 /
    // 1.5 = 2/3 and pure b does not appear. Running from the centre gives the rest, 1/3.
    QTest::newRow("vertically to the centre") << kA << kB << settings(MergeStyle::SuperVTC, 50, 100) << "aaaa/2222/2222/aaaa";
    QTest::newRow("vertically from the centre") << kA << kB << settings(MergeStyle::SuperVFC, 50, 100)
                                                << "bbbb/1111/1111/bbbb";
    QTest::newRow("horizontally to the centre") << kA << kB << settings(MergeStyle::SuperHTC, 50, 100)
                                                << "a22a/a22a/a22a/a22a";
    QTest::newRow("horizontally from the centre") << kA << kB << settings(MergeStyle::SuperHFC, 50, 100)
                                                  << "b11b/b11b/b11b/b11b";
    QTest::newRow("directional with no second weight") << kA << kB << settings(MergeStyle::SuperLR, 50, 0) << kA;

    // Size modes: how a smaller second picture covers the first.
    QTest::newRow("crop: own size at the top left") << kA << "bb/bb" << settings(MergeStyle::Superimpose, 50, 50, MergeSize::Crop)
                                                    << "mmaa/mmaa/aaaa/aaaa";
    QTest::newRow("crop: a larger second is cut") << "aa/aa" << kB << settings(MergeStyle::Superimpose, 50, 50, MergeSize::Crop)
                                                  << "mm/mm";
    // The 2 x 1 picture keeps its shape, so it grows by the smaller of 4 / 2 and 4 / 1 to 4 x 2.
    // Of the two rows left over, one stays bare above and one below.
    QTest::newRow("resize area: fitted and centred") << kA << "bb"
                                                     << settings(MergeStyle::Superimpose, 50, 50, MergeSize::ResizeArea)
                                                     << "aaaa/mmmm/mmmm/aaaa";
    QTest::newRow("resize image: stretched") << kA << "bb" << settings(MergeStyle::Superimpose, 50, 50, MergeSize::ResizeImage)
                                             << m4;
    QTest::newRow("tile: repeated from the top left") << kA << "rw/wb"
                                                      << settings(MergeStyle::Superimpose, 50, 100, MergeSize::TileImage)
                                                      << "rwrw/wbwb/rwrw/wbwb";

    MergeSettings transparent = settings(MergeStyle::Superimpose, 50, 50);
    transparent.transparent = true;
    transparent.transparentColor = qRgb(255, 0, 0);
    QTest::newRow("transparent colour leaves the first") << kA << "rbrb/rbrb/rbrb/rbrb" << transparent
                                                         << "amam/amam/amam/amam";
}

void tst_MergeRules::merges()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(MergeSettings, settings);
    QFETCH(QString, expected);
    const QImage merged = pictures::mergePictures(picture(first), picture(second), settings);
    QCOMPARE(letters(merged), expected);
}

void tst_MergeRules::resultKeepsTheFirstPicturesSize()
{
    // Large enough for the rows to be merged in several bands at once.
    QImage first(300, 500, QImage::Format_ARGB32);
    first.fill(qRgb(100, 150, 200));
    // Neither side divides the first picture's, so tiling ends in partial tiles: 300 = 8 x 37 + 4
    // and 500 = 45 x 11 + 5.
    QImage second(37, 11, QImage::Format_RGB32);
    second.fill(qRgb(200, 50, 0));
    for (MergeSize size : {MergeSize::Crop, MergeSize::ResizeArea, MergeSize::ResizeImage, MergeSize::TileImage}) {
        const QImage merged = pictures::mergePictures(first, second, settings(MergeStyle::Superimpose, 50, 50, size));
        QCOMPARE(merged.size(), first.size());
        QVERIFY(!merged.hasAlphaChannel());
    }
    // Both pictures are flat, so stretching cannot alter the colour and each pixel must be m, also
    // where bands meet. Steps of 7 probe 43 x 72 = 3096 points.
    const QImage stretched = pictures::mergePictures(first, second, settings(MergeStyle::Normal, 50, 50));
    for (int y = 0; y < stretched.height(); y += 7)
        for (int x = 0; x < stretched.width(); x += 7)
            QCOMPARE(stretched.pixel(x, y), legend().value('m'));
}

void tst_MergeRules::nothingToMergeGivesNothing()
{
    // One null picture is enough for a null result; the other is not handed back in its place.
    const QImage some = picture(kA);
    QVERIFY(pictures::mergePictures(QImage(), some, MergeSettings()).isNull());
    QVERIFY(pictures::mergePictures(some, QImage(), MergeSettings()).isNull());
}

QTEST_GUILESS_MAIN(tst_MergeRules)
#include "tst_MergeRules.moc"
