#include "common/text/NumberFormat.h"

#include <QLocale>
#include <QTest>
#include <cmath>
#include <limits>

class tst_numberformat : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void formatGeneral_data();
    void formatGeneral();
    void roundHalfEven_data();
    void roundHalfEven();
    void exactNumber_data();
    void exactNumber();
    void typedNumbers_data();
    void typedNumbers();
};

void tst_numberformat::exactNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("held");
    QTest::addColumn<double>("value");
    QTest::newRow("whole") << "1500" << true << 1500.0;
    QTest::newRow("decimals, blanks around") << " 1500.75 " << true << 1500.75;
    QTest::newRow("point first") << ".5" << true << 0.5;
    QTest::newRow("negative") << "-500" << true << -500.0;
    QTest::newRow("fifteen digits") << "999999999999999" << true << 999999999999999.0;
    QTest::newRow("trailing zeros after the point do not count") << "12.5000000000000000" << true << 12.5;
    QTest::newRow("sixteen digits") << "9999999999999999" << false << 0.0;
    QTest::newRow("twenty-three digits") << "99999999999999999999999" << false << 0.0;
    QTest::newRow("grouped") << "99,999" << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("number then letters") << "12 B" << false << 0.0;
    QTest::newRow("two points") << "1.2.3" << false << 0.0;
    QTest::newRow("exponent") << "1e5" << false << 0.0;
}

void tst_numberformat::exactNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, held);
    QFETCH(double, value);
    const std::optional<double> number = text::exactNumber(text);
    QCOMPARE(number.has_value(), held);
    if (held)
        QCOMPARE(*number, value);
}

void tst_numberformat::formatGeneral_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "en" << "0";
    QTest::newRow("negative zero") << -0.0 << "en" << "0";
    QTest::newRow("whole") << 212.0 << "en" << "212";
    QTest::newRow("binary noise") << 37 * 1.8 + 32 << "en" << "98.6";
    QTest::newRow("inch in cm") << 0.0254 / 0.01 << "en" << "2.54";
    QTest::newRow("fifteen digits") << 1.0 / 3 << "en" << "0.333333333333333";
    QTest::newRow("largest plain") << 999999999999999.0 << "en" << "999999999999999";
    QTest::newRow("exponent from 1E+15") << 1e15 << "en" << "1E+15";
    QTest::newRow("large") << 123456789012345678.0 << "en" << "1.23456789012346E+17";
    QTest::newRow("smallest plain") << 0.0001 << "en" << "0.0001";
    QTest::newRow("exponent below 1E-4") << 0.000025 << "en" << "2.5E-05";
    QTest::newRow("negative") << -2.5 << "en" << "-2.5";
    QTest::newRow("no grouping") << 1234567.5 << "en" << "1234567.5";
    QTest::newRow("decimal comma") << 2.5 << "de" << "2,5";
    QTest::newRow("decimal comma, exponent") << 0.000015 << "de" << "1,5E-05";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "en" << "";
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "en" << "";
}

void tst_numberformat::formatGeneral()
{
    QFETCH(double, value);
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QLocale::setDefault(locale == "de" ? QLocale(QLocale::German, QLocale::Germany)
                                       : QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(text::formatGeneral(value), text);
}

void tst_numberformat::roundHalfEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("rounded");
    QTest::newRow("0.125 down to even") << 0.125 << 2 << 0.12;
    QTest::newRow("0.375 up to even") << 0.375 << 2 << 0.38;
    QTest::newRow("2.675 as written") << 2.675 << 2 << 2.68;
    QTest::newRow("negative tie") << -0.125 << 2 << -0.12;
    QTest::newRow("2.5 to whole") << 2.5 << 0 << 2.0;
    QTest::newRow("3.5 to whole") << 3.5 << 0 << 4.0;
    QTest::newRow("past half") << 0.12500001 << 2 << 0.13;
    QTest::newRow("miles") << 1.609344 << 3 << 1.609;
    QTest::newRow("hundred miles") << 160.9344 << 3 << 160.934;
    QTest::newRow("below the last place") << 0.0004 << 2 << 0.0;
    QTest::newRow("half of the last place") << 0.005 << 2 << 0.0;
    QTest::newRow("more than half of it") << 0.006 << 2 << 0.01;
    QTest::newRow("nothing to round") << 1.5 << 3 << 1.5;
    QTest::newRow("large") << 1e20 << 2 << 1e20;
}

void tst_numberformat::roundHalfEven()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(double, rounded);
    QCOMPARE(text::roundHalfEven(value, decimals), rounded);
}

// A number as the user types it, in the C and a decimal-comma region: whole (typedNumber,
// -1 in "read" where it is none) and by its beginning (leadingTypedNumber). What the
// region itself writes (formatGeneral) reads back as the same number.
void tst_numberformat::typedNumbers_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("read");  // -1: not a number
    QTest::addColumn<double>("leading");
    const double none = -1;
    const double inf = std::numeric_limits<double>::infinity();
    for (const char *region : {"C", "de_DE"}) {
        const bool comma = QLatin1String(region) == QLatin1String("de_DE");
        const auto row = [region](const char *name) -> QTestData & { return QTest::addRow("%s: %s", region, name); };
        row("period") << QString::fromLatin1(region) << "2.5" << 2.5 << 2.5;
        row("comma") << QString::fromLatin1(region) << "2,5" << (comma ? 2.5 : none) << (comma ? 2.5 : 2.0);
        row("blanks around") << QString::fromLatin1(region) << " 2.5 " << 2.5 << 2.5;
        row("negative") << QString::fromLatin1(region) << "-0.5" << -0.5 << -0.5;
        row("exponent") << QString::fromLatin1(region) << "1.5e3" << 1500.0 << 1500.0;
        row("exponent after a comma") << QString::fromLatin1(region) << "1,5E3" << (comma ? 1500.0 : none) << (comma ? 1500.0 : 1.0);
        row("point first") << QString::fromLatin1(region) << ".5" << 0.5 << 0.5;
        row("unit after it") << QString::fromLatin1(region) << "2,5 m" << none << (comma ? 2.5 : 2.0);
        row("letters") << QString::fromLatin1(region) << "abc" << none << 0.0;
        row("empty") << QString::fromLatin1(region) << "" << none << 0.0;
        row("a sign alone") << QString::fromLatin1(region) << "-" << none << 0.0;
        row("two points") << QString::fromLatin1(region) << "1.2.3" << none << 1.2;
        row("infinity is no number typed") << QString::fromLatin1(region) << "inf" << none << 0.0;
        row("nan is no number typed") << QString::fromLatin1(region) << "nan" << none << 0.0;
        row("beyond a double") << QString::fromLatin1(region) << "1e400" << inf << inf;
        row("below minus a double") << QString::fromLatin1(region) << "-1e400" << -inf << -inf;
        row("largest") << QString::fromLatin1(region) << "1e308" << 1e308 << 1e308;
        row("the region's own writing") << QString::fromLatin1(region) << "WRITTEN" << 1.5e-5 << 1.5e-5;
    }
}

void tst_numberformat::typedNumbers()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(double, read);
    QFETCH(double, leading);
    QLocale::setDefault(QLocale(locale));
    if (text == "WRITTEN")
        text = text::formatGeneral(0.000015);
    const std::optional<double> number = text::typedNumber(text);
    QCOMPARE(number.has_value(), read != -1);
    if (number)
        QCOMPARE(*number, read);
    QCOMPARE(text::leadingTypedNumber(text), leading);
}

QTEST_APPLESS_MAIN(tst_numberformat)
#include "tst_numberformat.moc"
