// The photo browser's rules: fitting, the strip's flow, pane widths, zoom steps, sizes
// as text, listing paths, slide intervals and the strip's thumbnails.
#include "common/photoviewer/ZoomSteps.h"
#include "common/photoviewer/photoModule.h"
#include "photoTree.h"
#include "common/imaging/ThumbnailFlow.h"
#include "photos/browser/browserRules.h"
#include "testutils.h"

#include <QTest>

using namespace photos;

// Pins down the photo browser's pure rules by feeding them literal inputs and comparing the
// results with literal outputs. Qt Test runs the private slots one by one; a slot with a partner
// ending in _data runs once for each row that partner adds, and fetches its values by column name.
// The two strip tests have no table and share the flow built by stripFlow instead. No state passes
// from one test to the next, so each can be run or changed alone. Rules that may give no result
// are compared through a sentinel, such as -1 or an empty list, held in the same column as the
// ordinary results.
class tst_browserRules : public QObject {
    Q_OBJECT

private slots:
    void fitToBox_data();
    void fitToBox();
    void stripFlowOnAPaneOf4095Twips();
    void stripNewRowStartsUnderTheLabels();
    void paneLayout_data();
    void paneLayout();
    void zoomSteps_data();
    void zoomSteps();
    void byteCala_data();
    void byteCala();
    void listingPath_data();
    void listingPath();
    void upFolder_data();
    void upFolder();
    void slideInterval_data();
    void slideInterval();
    void thumbSizes_data();
    void thumbSizes();
    void commandLine_data();
    void commandLine();
};

void tst_browserRules::fitToBox_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("fw");
    QTest::addColumn<int>("fh");
    // A picture smaller than the box is enlarged: 50 by 50 grows to 100 by 100.
    QTest::newRow("square") << 50 << 50 << 100 << 100;
    QTest::newRow("landscape") << 400 << 300 << 100 << 75;
    QTest::newRow("portrait") << 300 << 400 << 75 << 100;
    // The longer side sets the scale, here 100 / 1000, so the height becomes 10 * 0.1 = 1.
    QTest::newRow("strip") << 1000 << 10 << 100 << 1;
    // This row and the next need each other: 62.5 goes down to 62 and 37.5 goes up to 38, so
    // neither plain truncation nor always rounding halves up passes both.
    QTest::newRow("half rounds down to even") << 5 << 8 << 62 << 100;   // 62.5
    QTest::newRow("half rounds up to even") << 3 << 8 << 38 << 100;     // 37.5
    // A side of zero leaves nothing to scale by; the expected -1 is what fitToBox() puts in both
    // outputs before the call.
    QTest::newRow("no width") << 0 << 40 << -1 << -1;
    QTest::newRow("no height") << 40 << 0 << -1 << -1;
}

void tst_browserRules::fitToBox()
{
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(int, fw);
    QFETCH(int, fh);
    // Starting at -1 makes an untouched output visible, which the rows with a zero side rely on.
    int outW = -1;
    int outH = -1;
    FitToBox(w, h, 100, 100, outW, outH);
    QCOMPARE(outW, fw);
    QCOMPARE(outH, fh);
}

namespace {

// The strip's flow as the browser sets it up: the first thumbnail 15 twips above the
// pane's top, each caption 15 twips right of its thumbnail.
imaging::ThumbnailFlow stripFlow(QSize thumb)
{
    // Two flows built here differ only in the thumbnail's size, so the expected positions follow
    // from that size, the 25 twip gaps and the 270 twip caption height.
    imaging::ThumbnailFlow f;
    f.thumb = thumb;
    f.origin = QPoint(0, -15);
    f.captionShift = 15;
    f.rowWidth = 4095;
    f.paneHeight = 7320;
    return f;
}

}  // namespace

void tst_browserRules::stripFlowOnAPaneOf4095Twips()
{
    const imaging::ThumbnailFlow f = stripFlow(QSize(805, 1000));  // as after the start
    QCOMPARE(imaging::thumbnailPicture(f, 0), QRect(0, -15, 805, 1000));
    // The caption begins where the thumbnail ends: -15 + 1000 = 985. It is as wide as the
    // thumbnail.
    QCOMPARE(imaging::thumbnailCaption(f, 0), QRect(15, 985, 805, 270));
    // Four to a row: the fifth would start at 3320 and end past 4095.
    for (int i = 0; i < 4; ++i) {
        // Thumbnails advance by their width plus a gap of 25, so 805 + 25 = 830 for each place in
        // the row.
        QCOMPARE(imaging::thumbnailPicture(f, i).left(), i * 830);
        QCOMPARE(imaging::thumbnailPicture(f, i).top(), -15);
        QCOMPARE(imaging::thumbnailCaption(f, i).left(), 15 + i * 830);
    }
    // Index 4 opens the second row: back to the left edge, and down by thumbnail, caption and gap
    // to 1280.
    QCOMPARE(imaging::thumbnailPicture(f, 4).topLeft(), QPoint(0, -15 + 1000 + 270 + 25));
    QCOMPARE(imaging::thumbnailCaption(f, 4).topLeft(), QPoint(15, 1280 + 1000));
    QCOMPARE(imaging::thumbnailPicture(f, 5).left(), 830);
}

void tst_browserRules::stripNewRowStartsUnderTheLabels()
{
    const imaging::ThumbnailFlow f = stripFlow(QSize(1805, 2000));
    // Two of 1805 fit in 4095; a third does not.
    QCOMPARE(imaging::thumbnailPicture(f, 1).topLeft(), QPoint(1830, -15));
    // A third thumbnail would start at 2 * 1830 = 3660 and end at 5465, past 4095, so it wraps to
    // a top of 2280.
    QCOMPARE(imaging::thumbnailPicture(f, 2).topLeft(), QPoint(0, -15 + 2000 + 270 + 25));
}

void tst_browserRules::paneLayout_data()
{
    QTest::addColumn<bool>("list");
    QTest::addColumn<bool>("thumbs");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<QList<int>>("widths");  // empty: the layout stays
    QTest::addColumn<bool>("fitGrid");
    QTest::addColumn<bool>("fitPreview");
    QTest::newRow("none") << false << false << false << QList<int>() << false << false;
    // With thumbnails alone, the 225 passed as the last argument comes off the total: 13995 - 225
    // = 13770. It is also the one layout here that does not ask for the grid to be fitted.
    QTest::newRow("thumbnails") << false << true << false << QList<int>{0, 13995 - 225, 0} << false << false;
    QTest::newRow("preview") << false << false << true << QList<int>{0, 0, 13995} << true << true;
    // The preview gets what the thumbnails leave: 13995 - 4100 = 9895.
    QTest::newRow("thumbnails and preview") << false << true << true << QList<int>{0, 4100, 9895} << true << true;
    QTest::newRow("left") << true << false << false << QList<int>{13995, 0, 0} << true << false;
    QTest::newRow("left and thumbnails") << true << true << false << QList<int>{4400, 9595, 0} << true << false;
    // Here and with all three panes the widths add up to 13800, not 13995, so a check that the
    // panes fill the total would not hold for these rows.
    QTest::newRow("left and preview") << true << false << true << QList<int>{4300, 0, 9500} << true << true;
    QTest::newRow("all three") << true << true << true << QList<int>{3600, 2100, 8100} << true << true;
}

void tst_browserRules::paneLayout()
{
    QFETCH(bool, list);
    QFETCH(bool, thumbs);
    QFETCH(bool, preview);
    QFETCH(QList<int>, widths);
    QFETCH(bool, fitGrid);
    QFETCH(bool, fitPreview);
    // The namespace is needed: inside this member function the bare name would find the test slot
    // of the same name first. The same goes for listingPath and upFolder below.
    const auto layout = photos::paneLayout(list, thumbs, preview, 13995, 225);
    // Whether there is a layout at all is checked before the early return, so a layout missing by
    // mistake fails here and does not slip through.
    QCOMPARE(bool(layout), !widths.isEmpty());
    if (!layout)
        return;
    // Copied into a QList so that both sides of the comparison have the same type.
    QCOMPARE(QList<int>(layout->widths.begin(), layout->widths.end()), widths);
    QCOMPARE(layout->fitGrid, fitGrid);
    QCOMPARE(layout->fitPreview, fitPreview);
}

void tst_browserRules::zoomSteps_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<double>("factor");  // 0: none set
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<int>("mode");       // -1: 2 or 4 by the picture
    QTest::addColumn<bool>("centred");
    QTest::addColumn<bool>("bars");
    QTest::addColumn<bool>("fit");
    QTest::addColumn<QString>("percent");
    const QSizeF base(4000, 3000);
    // Steps below zero shrink the size itself: 4000 by 3000 times 0.25 gives 1000 by 750. The
    // steps above 1 keep the base size and raise only the factor.
    QTest::newRow("-3") << -3 << 0.25 << QSizeF(1000, 750) << 2 << true << false << false << "25 %";
    QTest::newRow("-2") << -2 << 0.5 << QSizeF(2000, 1500) << 2 << true << false << false << "50 %";
    QTest::newRow("-1") << -1 << 0.75 << QSizeF(3000, 2250) << 2 << true << false << false << "75 %";
    // Steps 0 and 1 both read 100 %, but only step 0 sets no factor and asks for a fit afterwards.
    QTest::newRow("0") << 0 << 0.0 << base << -1 << true << false << true << "100 %";
    QTest::newRow("1") << 1 << 1.0 << base << -1 << true << false << false << "100 %";
    QTest::newRow("2") << 2 << 2.0 << base << 0 << false << true << false << "200 %";
    QTest::newRow("4") << 4 << 4.0 << base << 0 << false << true << false << "400 %";
    // Step 9 gives the same result as step 4, the highest step.
    QTest::newRow("beyond the top") << 9 << 4.0 << base << 0 << false << true << false << "400 %";
}

void tst_browserRules::zoomSteps()
{
    QFETCH(int, step);
    QFETCH(double, factor);
    QFETCH(QSizeF, size);
    QFETCH(int, mode);
    QFETCH(bool, centred);
    QFETCH(bool, bars);
    QFETCH(bool, fit);
    QFETCH(QString, percent);
    const auto z = photoviewer::zoomStep(step, QSizeF(4000, 3000));
    QCOMPARE(z.factor.value_or(0.0), factor);
    QCOMPARE(z.size, size);
    // An unset mode becomes -1 here; for those steps the choice falls to fitModeFor, checked below
    // with fixed sizes that do not depend on the row.
    QCOMPARE(z.mode.value_or(-1), mode);
    QCOMPARE(z.centred, centred);
    QCOMPARE(z.scrollBars, bars);
    QCOMPARE(z.fitAfter, fit);
    QCOMPARE(z.percent, percent);
    // Steps 0 and 1: 2 for a picture that fits, else 4.
    QCOMPARE(photoviewer::fitModeFor(QSizeF(200, 100), QSizeF(200, 100)), 2);
    // One unit too wide, 201 against 200, is enough to change the mode from 2 to 4.
    QCOMPARE(photoviewer::fitModeFor(QSizeF(200, 100), QSizeF(201, 100)), 4);
}

void tst_browserRules::byteCala_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    // What the argument holds after the call, since FormatFileSize changes the variable it is
    // given: bytes below 1024, otherwise kilobytes.
    QTest::addColumn<qint64>("after");
    // The casts matter: a value streamed into a row must have exactly the column's type, and a
    // plain 0 is an int.
    QTest::newRow("0") << qint64(0) << "0Byte" << qint64(0);
    QTest::newRow("1023") << qint64(1023) << "1023Byte" << qint64(1023);
    QTest::newRow("1024") << qint64(1024) << "1Kb" << qint64(1);
    // 1536 / 1024 = 1.5 goes up to 2, while 2560 / 1024 = 2.5 goes down to 2, because halves go to
    // the even neighbour.
    QTest::newRow("1536 rounds to even") << qint64(1536) << "2Kb" << qint64(2);
    QTest::newRow("2560 rounds to even") << qint64(2560) << "2Kb" << qint64(2);
    QTest::newRow("1 Mb") << qint64(1048576) << "1Mb" << qint64(1024);
    // Megabytes keep their fraction in the text, and the variable is still left in kilobytes:
    // 1572864 / 1024 = 1536.
    QTest::newRow("1.5 Mb") << qint64(1572864) << "1.5Mb" << qint64(1536);
    QTest::newRow("beyond 32 bits") << qint64(5) * 1024 * 1024 * 1024 << "5120Mb" << qint64(5) * 1024 * 1024;
}

void tst_browserRules::byteCala()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QFETCH(qint64, after);
    // Has to come before the next comparison, which looks at what this call left in the local copy
    // of the row's value.
    QCOMPARE(photoviewer::FormatFileSize(bytes), text);
    QCOMPARE(bytes, after);
}

void tst_browserRules::listingPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("listed");
    // Only this exact spelling is replaced by the desktop path handed in as the second argument;
    // the next row shows that lower case is taken as an ordinary name.
    QTest::newRow("Desktop") << "Desktop" << "/home/u/Desktop/";
    QTest::newRow("desktop is a folder's name") << "desktop" << "desktop/";
    QTest::newRow("separator added") << "/photos/2004" << "/photos/2004/";
    QTest::newRow("ends in a separator") << "/photos/" << "/photos/";
    // A separator as the last or the next-to-last character keeps one from being added, so a
    // folder with a one-letter name comes back as it was given.
    QTest::newRow("next-to-last is a separator") << "/photos/a" << "/photos/a";
    QTest::newRow("one character") << "/" << "//";
}

void tst_browserRules::listingPath()
{
    QFETCH(QString, path);
    QFETCH(QString, listed);
    QCOMPARE(photos::listingPath(path, QStringLiteral("/home/u/Desktop")), listed);
}

void tst_browserRules::upFolder_data()
{
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QString>("up");
    QTest::newRow("a folder") << "/photos/2004" << "/photos";
    // A separator at the end does not count as a level of its own, so both spellings of the folder
    // lead to the same parent.
    QTest::newRow("trailing separator") << "/photos/2004/" << "/photos";
    QTest::newRow("the root lists itself") << "/" << "/";
    QTest::newRow("nothing listed") << "" << "";
}

void tst_browserRules::upFolder()
{
    QFETCH(QString, listed);
    QFETCH(QString, up);
    QCOMPARE(photos::upFolder(listed), up);
}

void tst_browserRules::slideInterval_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("ms");  // -1: refused
    QTest::newRow(".2") << "C" << ".2" << 200;
    QTest::newRow(".5") << "C" << ".5" << 500;
    QTest::newRow("10") << "C" << "10" << 10000;
    QTest::newRow("not a number") << "C" << "soon" << -1;
    QTest::newRow("negative") << "C" << "-1" << -1;
    // 3000000 seconds are 3000000000 ms, more than the 2147483647 a 32-bit int can hold.
    QTest::newRow("beyond the timer") << "C" << "3000000" << -1;
    QTest::newRow("a comma is no point") << "C" << "1,5" << -1;
    QTest::newRow("the region's comma") << "de_DE" << "1,5" << 1500;
    // The period is read as a decimal point here, yet in the next row "1.500" is 1500 seconds,
    // because three digits follow it as in a German thousands group.
    QTest::newRow("a period under a decimal comma") << "de_DE" << "0.5" << 500;
    QTest::newRow("grouped as the region writes it") << "de_DE" << "1.500" << 1500000;
}

void tst_browserRules::slideInterval()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(int, ms);
    // Must be built before the call and stay alive through it, as the same text gives different
    // results by region: "1,5" is refused under C and is 1500 ms under de_DE.
    const testing::Region region(locale);
    QCOMPARE(slideIntervalMs(text).value_or(-1), ms);
}

void tst_browserRules::thumbSizes_data()
{
    QTest::addColumn<int>("amount");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QSize>("size");  // width × height; invalid: unchanged
    // "M" takes the amount off both sides of the 1305 by 1500 start and "A" adds it: 1305 - 500 =
    // 805, 1305 + 500 = 1805. The results are the thumbnail sizes used in the strip tests.
    QTest::newRow("Small") << 500 << "M" << QSize(805, 1000);
    QTest::newRow("Med") << 0 << "N" << QSize(1305, 1500);
    QTest::newRow("Large") << 500 << "A" << QSize(1805, 2000);
    QTest::newRow("other") << 500 << "X" << QSize();
}

void tst_browserRules::thumbSizes()
{
    QFETCH(int, amount);
    QFETCH(QString, mode);
    QFETCH(QSize, size);
    // An unknown mode yields no size, which turns into the invalid QSize() that the row expects.
    QCOMPARE(resizedThumb(QSize(1305, 1500), amount, mode).value_or(QSize()), size);
}

void tst_browserRules::commandLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("folder");
    QTest::newRow("blanks kept") << "/pics/Holiday 2004" << "/pics/Holiday 2004";
    QTest::newRow("one pair of quotes") << "\"/pics/Holiday 2004\"" << "/pics/Holiday 2004";
    // A single character cannot be both the opening and the closing quote, so it is kept.
    QTest::newRow("a lone quote") << "\"" << "\"";
    QTest::newRow("empty") << "" << "";
}

void tst_browserRules::commandLine()
{
    QFETCH(QString, line);
    QFETCH(QString, folder);
    QCOMPARE(commandLineFolder(line), folder);
}

// Supplies main(), which runs the slots. The moc output is included below because a class with
// Q_OBJECT defined in a .cpp file needs its generated code in the same translation unit.
QTEST_MAIN(tst_browserRules)
#include "tst_browserRules.moc"
