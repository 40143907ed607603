/*
 * Checks three rules of the converters that need no window: readMeasure, valueRefusal and
 * freePlace. The first two turn typed text into a number or a sentence of refusal under the
 * current region, so each row of their data sets a region for as long as it runs. The third places
 * a small panel among rectangles, and its rows are laid out so that the right place can be worked
 * out by hand. Each test function takes its rows from the function of the same name ending in
 * _data.
 */
#include "testutils.h"
#include "utility/converters/ConverterRules.h"

using utility::freePlace;
using utility::readMeasure;

class tst_ConverterRules : public QObject {
    Q_OBJECT

private slots:
    void measuresInTheRegionsForm_data();
    void measuresInTheRegionsForm();
    void valuesToConvert_data();
    void valuesToConvert();
    void freePlaces_data();
    void freePlaces();
};

// A calculator's measure: the whole text a number in the region's form or with a
// period, 0 or more; anything else refused with a reason that names the measure.
void tst_ConverterRules::measuresInTheRegionsForm_data()
{
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("text");
    // A measure is never below 0, so -1 is free to mean that no value is expected.
    QTest::addColumn<double>("value");  // -1: refused
    QTest::addColumn<QString>("refusal");
    const QString side = "The side X of the cube";
    QTest::newRow("C: a period") << "C" << "2.5" << 2.5 << "";
    QTest::newRow("C: blanks around") << "C" << " 2.5 " << 2.5 << "";
    QTest::newRow("C: an exponent") << "C" << "1e3" << 1000.0 << "";
    QTest::newRow("C: 0") << "C" << "0" << 0.0 << "";
    // The comma is the group mark in this region, but 2,5 is no proper grouping and must not be
    // read as 25.
    QTest::newRow("C: a comma is no point") << "C" << "2,5" << -1.0
                                            << side + " \"2,5\" is not a number: type one such as 2.5.";
    QTest::newRow("C: a decimal-comma grouping") << "C" << "1.234,5" << -1.0
                                                 << side + " \"1.234,5\" is not a number: type one such as 2.5.";
    QTest::newRow("C: letters") << "C" << "abc" << -1.0 << side + " \"abc\" is not a number: type one such as 2.5.";
    QTest::newRow("C: a number followed by letters")
        << "C" << "2 m" << -1.0 << side + " \"2 m\" is not a number: type one such as 2.5.";
    QTest::newRow("C: empty") << "C" << "" << -1.0 << side + " cannot be left blank.";
    QTest::newRow("C: blanks") << "C" << "   " << -1.0 << side + " cannot be left blank.";
    QTest::newRow("C: below 0") << "C" << "-1" << -1.0 << side + " cannot be below 0.";
    QTest::newRow("de_DE: a comma") << "de_DE" << "2,5" << 2.5 << "";
    // The period is the group mark in this region, yet a text that makes sense with it as a point
    // is read that way: 2.5, not 25.
    QTest::newRow("de_DE: a period") << "de_DE" << "2.5" << 2.5 << "";
    QTest::newRow("de_DE: grouped") << "de_DE" << "1.234,5" << 1234.5 << "";
    // Neither reading fits: as groups the parts are too short, and as a point there is one too
    // many. The advice then shows both accepted forms.
    QTest::newRow("de_DE: two points") << "de_DE" << "2.5.1" << -1.0
                                       << side + " \"2.5.1\" is not a number: type one such as 2,5 or 2.5.";
    QTest::newRow("de_DE: letters") << "de_DE" << "abc" << -1.0
                                    << side + " \"abc\" is not a number: type one such as 2,5 or 2.5.";
    QTest::newRow("de_DE: below 0") << "de_DE" << "-0,5" << -1.0 << side + " cannot be below 0.";
}

void tst_ConverterRules::measuresInTheRegionsForm()
{
    QFETCH(QString, region);
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(QString, refusal);
    // Has to be alive while the text is read, since the region decides both the reading and the
    // example in the refusal.
    const testing::Region inRegion(region);
    const utility::Measure measure = readMeasure("side X of the cube", text);
    QCOMPARE(measure.refusal, refusal);
    // A refused text must carry no value at all, so that a caller cannot go on with a leftover 0.
    QCOMPARE(measure.value.has_value(), value >= 0);
    if (measure.value)
        QCOMPARE(*measure.value, value);
}

// The value to convert may be below 0 (temperatures); only what is no number is refused.
void tst_ConverterRules::valuesToConvert_data()
{
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("C: 2.5") << "C" << "2.5" << "";
    // The same text is refused as a measure but accepted here.
    QTest::newRow("C: below 0") << "C" << "-40" << "";
    QTest::newRow("C: 2,5") << "C" << "2,5" << "The value \"2,5\" is not a number: type one such as 2.5.";
    QTest::newRow("de_DE: 2,5") << "de_DE" << "2,5" << "";
    QTest::newRow("de_DE: abc") << "de_DE" << "abc" << "The value \"abc\" is not a number: type one such as 2,5 or 2.5.";
}

void tst_ConverterRules::valuesToConvert()
{
    QFETCH(QString, region);
    QFETCH(QString, text);
    QFETCH(QString, refusal);
    const testing::Region inRegion(region);
    QCOMPARE(utility::valueRefusal(text), refusal);
}

// A 10 by 10 panel in 100 by 100.
void tst_ConverterRules::freePlaces_data()
{
    QTest::addColumn<QPoint>("anchor");
    QTest::addColumn<QList<QRect>>("obstacles");
    QTest::addColumn<QList<QRect>>("yielding");
    QTest::addColumn<QPoint>("place");
    const QPoint anchor(20, 20);
    QTest::newRow("nothing in the way: at the anchor") << anchor << QList<QRect>{} << QList<QRect>{} << anchor;
    // The box covers rows 15 to 22. Moving down to 23 costs 3, while up, left or right each cost
    // 15.
    QTest::newRow("a box under the anchor: just past it, the nearer way")
        << anchor << QList<QRect>{QRect(15, 15, 20, 8)} << QList<QRect>{} << QPoint(20, 23);
    // The band covers rows 15 to 26: 7 down to row 27, against 15 up to row 5.
    QTest::newRow("a band across the anchor: the nearer side")
        << anchor << QList<QRect>{QRect(0, 15, 100, 12)} << QList<QRect>{} << QPoint(20, 27);
    // The first box ends at row 26 and the second covers columns 5 to 34 below it. Column 35 in
    // row 27 is about 17 away; going below the second box would take 37, and the 5 columns to its
    // left are too narrow.
    QTest::newRow("the band's far side taken: the gap beside the next box")
        << anchor << QList<QRect>{QRect(0, 0, 100, 27), QRect(5, 27, 30, 30)} << QList<QRect>{} << QPoint(35, 27);
    // The panel is 10 wide and high, so its corner can be at 90 at most.
    QTest::newRow("an anchor near the edge: kept inside")
        << QPoint(95, 97) << QList<QRect>{} << QList<QRect>{} << QPoint(90, 90);
    // Rows 96 to 99 are free, too few for the panel. At row 90 it covers 6 rows of the box, the
    // fewest possible.
    QTest::newRow("nothing free: the least covered")
        << anchor << QList<QRect>{QRect(0, 0, 100, 96)} << QList<QRect>{} << QPoint(20, 90);
    // The two lists fill the whole area, so something must be covered: row 60 is the nearest place
    // that touches only what yields.
    QTest::newRow("what yields is covered before what is kept")
        << anchor << QList<QRect>{QRect(0, 0, 100, 60)} << QList<QRect>{QRect(0, 60, 100, 40)} << QPoint(20, 60);
    // Straight down at (20, 30) the panel would cover what yields; column 50 is the first that is
    // wholly free.
    QTest::newRow("what yields is left free where there is room")
        << anchor << QList<QRect>{QRect(0, 0, 100, 30)} << QList<QRect>{QRect(0, 30, 50, 70)} << QPoint(50, 30);
}

void tst_ConverterRules::freePlaces()
{
    QFETCH(QPoint, anchor);
    QFETCH(QList<QRect>, obstacles);
    QFETCH(QList<QRect>, yielding);
    QFETCH(QPoint, place);
    // Both lists have the same type, so swapping them would compile and turn the order of
    // preference round.
    QCOMPARE(freePlace(QSize(10, 10), QRect(0, 0, 100, 100), anchor, obstacles, yielding), place);
}

// Runs without a GUI application, so the rules under test may not come to depend on widgets.
QTEST_GUILESS_MAIN(tst_ConverterRules)
#include "tst_ConverterRules.moc"
