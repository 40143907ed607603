/*
 * Checks numbers turned into text and text turned into numbers, for what a user types, what is
 * stored and what is shown. Typed and shown numbers follow the region in force, stored ones the C
 * locale, so each slot but the rounding one sets testing::Region before the call under test. The
 * readers differ in strictness: exactTypedNumber refuses exponents and a sixteenth significant
 * digit, typedNumber takes both and lets an overflow become infinity, and storedNumber treats an
 * overflow as no number.
 */
#include "common/text/NumberFormat.h"
#include "testutils.h"

#include <QLocale>
#include <QTest>
#include <cmath>
#include <limits>

class tst_numberformat : public QObject {
    Q_OBJECT

private slots:
    void formatGeneral_data();
    void formatGeneral();
    void roundHalfEven_data();
    void roundHalfEven();
    void exactTypedNumbers_data();
    void exactTypedNumbers();
    void typedNumbers_data();
    void typedNumbers();
    void typedNumberTexts_data();
    void typedNumberTexts();
    void storedNumbers_data();
    void storedNumbers();
    void shownNumbers_data();
    void shownNumbers();
    void shownValues_data();
    void shownValues();
};


// A typed amount, in the C and a decimal-comma region: one number written out that a
// double holds as written, or a refusal that names the box and shows the region's form.
void tst_numberformat::exactTypedNumbers_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("held");
    QTest::addColumn<double>("value");
    // The same rows run for both regions, and comma picks the expected result where they part. The
    // region's name goes into the row's name, so a failure tells which of the two it came from.
    for (const char *name : {"C", "de_DE"}) {
        const QString locale = QString::fromLatin1(name);
        const bool comma = locale == "de_DE";
        const auto row = [name](const char *what) -> QTestData & { return QTest::addRow("%s: %s", name, what); };
        row("whole") << locale << "1500" << true << 1500.0;
        row("decimals, blanks around") << locale << " 1500.75 " << true << 1500.75;
        // With a decimal comma this is 1500.75. In the C locale a comma can only group, and 75 is
        // no group of three digits, so the text is refused rather than read as 150075.
        row("the region's point") << locale << "1500,75" << comma << (comma ? 1500.75 : 0.0);
        row("grouped as the region writes it") << locale << (comma ? "1.500,75" : "1,500.75") << true << 1500.75;
        row("point first") << locale << ".5" << true << 0.5;
        row("negative") << locale << "-500" << true << -500.0;
        row("fifteen digits") << locale << "999999999999999" << true << 999999999999999.0;
        // More than fifteen digits are written here, but only 1, 2 and 5 count towards the limit.
        // The next row does the same for zeros in front.
        row("trailing zeros after the point do not count") << locale << "12.5000000000000000" << true << 12.5;
        row("leading zeros do not count") << locale << "0000000000000012.5" << true << 12.5;
        // Above 2^53, about 9.007e15, a double has no odd whole numbers, so this would silently
        // become 10000000000000000. The limit of fifteen digits keeps what is held equal to what
        // was typed.
        row("sixteen digits") << locale << "9999999999999999" << false << 0.0;
        row("twenty-three digits") << locale << "99999999999999999999999" << false << 0.0;
        row("letters") << locale << "abc" << false << 0.0;
        row("number then letters") << locale << "12 B" << false << 0.0;
        row("two points") << locale << "1.2.3" << false << 0.0;
        // Refused here although typedNumber reads exponents: an exact amount has to be written out
        // in full.
        row("exponent") << locale << "1e5" << false << 0.0;
        row("nan") << locale << "nan" << false << 0.0;
        row("empty") << locale << "" << false << 0.0;
    }
}

void tst_numberformat::exactTypedNumbers()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, held);
    QFETCH(double, value);
    const testing::Region region(locale);
    const std::optional<double> number = text::exactTypedNumber(text);
    // The value column is compared only when a number is expected; the 0.0 in the refused rows is
    // a filler.
    QCOMPARE(number.has_value(), held);
    if (held)
        QCOMPARE(*number, value);
    const QString refusal = text::typedNumberRefusal(QStringLiteral("Premium"), text);
    // The refusal must be empty exactly when exactTypedNumber gives a number, so the two functions
    // have to apply the same rules. A caller may then test either one.
    QCOMPARE(refusal.isEmpty(), held);
    if (!held) {
        QVERIFY2(refusal.startsWith(QStringLiteral("Premium cannot hold \"%1\"").arg(text.trimmed())), qPrintable(refusal));
        // With a decimal comma both spellings are offered, since both are accepted there; in the C
        // locale only the one with a point is.
        QVERIFY2(refusal.contains(locale == "de_DE" ? "1500,75 or 1500.75" : "such as 1500.75,"), qPrintable(refusal));
    }
}

void tst_numberformat::formatGeneral_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "en" << "0";
    QTest::newRow("negative zero") << -0.0 << "en" << "0";
    QTest::newRow("whole") << 212.0 << "en" << "212";
    // The sum is not exactly 98.6 in binary. Writing at most fifteen significant digits and
    // dropping the trailing zeros hides the difference.
    QTest::newRow("binary noise") << 37 * 1.8 + 32 << "en" << "98.6";
    QTest::newRow("inch in cm") << 0.0254 / 0.01 << "en" << "2.54";
    QTest::newRow("fifteen digits") << 1.0 / 3 << "en" << "0.333333333333333";
    QTest::newRow("largest plain") << 999999999999999.0 << "en" << "999999999999999";
    // 1e15 would need sixteen digits written out, so the exponent form starts here; one less, in
    // the row above, is still plain. At the small end the change comes below 0.0001.
    QTest::newRow("exponent from 1E+15") << 1e15 << "en" << "1E+15";
    QTest::newRow("large") << 123456789012345678.0 << "en" << "1.23456789012346E+17";
    QTest::newRow("smallest plain") << 0.0001 << "en" << "0.0001";
    QTest::newRow("exponent below 1E-4") << 0.000025 << "en" << "2.5E-05";
    QTest::newRow("negative") << -2.5 << "en" << "-2.5";
    QTest::newRow("no grouping") << 1234567.5 << "en" << "1234567.5";
    QTest::newRow("decimal comma") << 2.5 << "de" << "2,5";
    QTest::newRow("decimal comma, exponent") << 0.000015 << "de" << "1,5E-05";
    // Neither NaN nor infinity has a written form: both give an empty text, so a caller cannot
    // tell them apart by it.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "en" << "";
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "en" << "";
}

void tst_numberformat::formatGeneral()
{
    QFETCH(double, value);
    QFETCH(QString, locale);
    QFETCH(QString, text);
    // Every locale but "de" runs as en_US, a region that groups thousands, so the "no grouping"
    // row shows that formatGeneral leaves the separators out.
    const testing::Region region(locale == "de" ? "de_DE" : "en_US");
    QCOMPARE(text::formatGeneral(value), text);
}

void tst_numberformat::roundHalfEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("rounded");
    // A tie goes to the even neighbour: 0.125 lies halfway between 0.12 and 0.13 and gives 0.12,
    // while 0.375 gives 0.38.
    QTest::newRow("0.125 down to even") << 0.125 << 2 << 0.12;
    QTest::newRow("0.375 up to even") << 0.375 << 2 << 0.38;
    // The double nearest to 2.675 lies slightly below it, so rounding its binary value would give
    // 2.67. Taken as the decimal 2.675 it is a tie, and the even neighbour is 2.68.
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
    // Cutting this to fifteen digits first would make it 3.5, and a second rounding would then
    // give 4. It has to be rounded in one step from its full digits.
    QTest::newRow("just below a half, rounded once") << 3.4999999999999996 << 0 << 3.0;
    QTest::newRow("negative, just below a half") << -0.12499999999999999 << 2 << -0.12;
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
    // The value -1 can mark "no number" only because no row reads as -1; a row typing "-1" would
    // need another marker.
    const double none = -1;
    const double inf = std::numeric_limits<double>::infinity();
    for (const char *region : {"C", "de_DE"}) {
        const bool comma = QLatin1String(region) == QLatin1String("de_DE");
        const auto row = [region](const char *name) -> QTestData & { return QTest::addRow("%s: %s", region, name); };
        row("period") << QString::fromLatin1(region) << "2.5" << 2.5 << 2.5;
        // In the C locale the whole text is no number, as 5 is no group of three. The leading read
        // stops at the comma and keeps the 2.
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
        // A number too large for a double still counts as a number and comes back as infinity,
        // whereas the word "inf" is refused. Callers that need a finite value must check for it.
        row("beyond a double") << QString::fromLatin1(region) << "1e400" << inf << inf;
        row("below minus a double") << QString::fromLatin1(region) << "-1e400" << -inf << -inf;
        row("largest") << QString::fromLatin1(region) << "1e308" << 1e308 << 1e308;
        row("the region's own writing") << QString::fromLatin1(region) << "WRITTEN" << 1.5e-5 << 1.5e-5;
        // With a decimal comma a period is read as grouping when the digits fit: one to three in
        // front, then exactly three, so "1.500" is 1500. The rows "1.5000" and "1500.000" do not
        // fit, and their period is a decimal point.
        row("grouped with a period") << QString::fromLatin1(region) << "1.500" << (comma ? 1500.0 : 1.5) << (comma ? 1500.0 : 1.5);
        row("grouped with a comma") << QString::fromLatin1(region) << "1,500" << (comma ? 1.5 : 1500.0) << (comma ? 1.5 : 1500.0);
        // In the C locale a comma cannot group after the decimal point, so the whole is refused
        // and the leading read ends before it, with 1.500.
        row("grouped and decimals") << QString::fromLatin1(region) << "1.500,25" << (comma ? 1500.25 : none) << (comma ? 1500.25 : 1.5);
        row("a group of four is no group") << QString::fromLatin1(region) << "1.5000" << 1.5 << 1.5;
        row("a group after four digits") << QString::fromLatin1(region) << "1500.000" << 1500.0 << 1500.0;
        // An "e" without digits after it is not part of the number: the whole fails, and the
        // leading read goes back to the 2 before it.
        row("exponent without digits") << QString::fromLatin1(region) << "2e" << none << 2.0;
        row("signed exponent") << QString::fromLatin1(region) << "25e-1" << 2.5 << 2.5;
        row("a long run of digits") << QString::fromLatin1(region) << QString(400, '9') + " m" << none << inf;
        row("a number after a range") << QString::fromLatin1(region) << "1-2" << none << 1.0;
    }
}

void tst_numberformat::typedNumbers()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(double, read);
    QFETCH(double, leading);
    const testing::Region region(locale);
    // The placeholder is replaced here, not in the table, because formatGeneral must run with the
    // region already in force: it writes 1.5E-05 or 1,5E-05, and both have to read back as 1.5e-5.
    if (text == "WRITTEN")
        text = text::formatGeneral(0.000015);
    const std::optional<double> number = text::typedNumber(text);
    QCOMPARE(number.has_value(), read != -1);
    if (number)
        QCOMPARE(*number, read);
    // leadingTypedNumber returns a plain double, so a result of 0 means either a typed zero or no
    // number at the start.
    QCOMPARE(text::leadingTypedNumber(text), leading);
}

// A typed number written out for a store of decimal text: every digit kept, in the C
// locale.
void tst_numberformat::typedNumberTexts_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");  // empty: no number
    // The last zero survives, so the text must come from the typed digits and not from a double,
    // which would give 1500.2. Only the grouping goes and the comma becomes a point.
    QTest::newRow("grouped, decimal comma") << "de_DE" << "1.500,20" << "1500.20";
    QTest::newRow("a period under a decimal comma") << "de_DE" << " 2.5 " << "2.5";
    QTest::newRow("negative, decimal comma") << "de_DE" << "-0,50" << "-0.50";
    // The exponent is kept as an exponent, with its letter in lower case; a plus sign, as in "+7",
    // is dropped.
    QTest::newRow("exponent, decimal comma") << "de_DE" << "1,5E3" << "1.5e3";
    QTest::newRow("grouped") << "C" << "1,500.20" << "1500.20";
    QTest::newRow("plus") << "C" << "+7" << "7";
    QTest::newRow("a comma is no point") << "C" << "2,5" << "";
    QTest::newRow("letters") << "de_DE" << "many" << "";
}

void tst_numberformat::typedNumberTexts()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    const testing::Region region(locale);
    QCOMPARE(text::typedNumberText(typed).value_or(QString()), written);
}

// A stored number, read in the C locale whatever the region: the same as a text and as
// UTF-8 bytes, whole (-1 in "whole" where it is none) and by its beginning.
void tst_numberformat::storedNumbers_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("whole");  // -1: no number
    QTest::addColumn<double>("leading");
    const double none = -1;
    // No expected value depends on the region here. Each row runs under both to show that a
    // decimal comma in force does not change how stored text is read.
    for (const char *name : {"C", "de_DE"}) {
        const QString locale = QString::fromLatin1(name);
        const auto row = [name](const char *what) -> QTestData & { return QTest::addRow("%s: %s", name, what); };
        row("period") << locale << "2.5" << 2.5 << 2.5;
        row("blanks around") << locale << " 2.5 " << 2.5 << 2.5;
        row("plus") << locale << "+2.5" << 2.5 << 2.5;
        row("negative, point first") << locale << "-.5" << -0.5 << -0.5;
        row("exponent") << locale << "1E+05" << 1e5 << 1e5;
        // Under de_DE typedNumber reads this same text as 2.5. Stored text is no number when it
        // holds a comma, and its beginning gives 2.
        row("a comma is no point") << locale << "2,5" << none << 2.0;
        row("no grouping") << locale << "1,500" << none << 1.0;
        row("number then letters") << locale << "12 B" << none << 12.0;
        row("letters") << locale << "seven" << none << 0.0;
        row("empty") << locale << "" << none << 0.0;
        row("a point alone") << locale << "." << none << 0.0;
        row("two signs") << locale << "+-5" << none << 0.0;
        row("nan") << locale << "nan" << none << 0.0;
        row("inf") << locale << "inf" << none << 0.0;
        row("infinity") << locale << "-infinity" << none << 0.0;
        // The 0 before the x is all the leading read takes, so the result is 0 and not 16.
        row("hexadecimal") << locale << "0x10" << none << 0.0;
        // Unlike typed text, stored text beyond a double's range gives no number, and the leading
        // read gives 0 instead of infinity.
        row("beyond a double") << locale << "1e400" << none << 0.0;
    }
}

void tst_numberformat::storedNumbers()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(double, whole);
    QFETCH(double, leading);
    const testing::Region region(locale);
    const std::optional<double> read = text::storedNumber(QStringView(text));
    // The string_view below only points into these bytes, so they are held in a variable that
    // outlives the call.
    const QByteArray bytes = text.toUtf8();
    const std::optional<double> readBytes = text::storedNumber(std::string_view(bytes.constData(), bytes.size()));
    QCOMPARE(read.has_value(), whole != -1);
    // Comparing the optionals themselves also checks that both overloads agree on when there is no
    // number.
    QCOMPARE(readBytes, read);
    if (read)
        QCOMPARE(*read, whole);
    QCOMPARE(text::leadingStoredNumber(text), leading);
}

// Numbers shown in a digit pattern, rounded once from the value's shortest form, in the
// region's form.
void tst_numberformat::shownNumbers_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("keepDecimals");
    QTest::addColumn<QString>("shown");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("below the half, whole") << "C" << 2.4996 << "######" << false << "2";
    // Rounding by way of three places would give 10.005 and then 10.01; one step from 10.004999
    // gives 10.00.
    QTest::newRow("below the half, two places") << "C" << 10.004999 << "########.00" << false << "10.00";
    // Ties go away from zero here, not to even as in roundHalfEven: 2.5 shows as 3 there below,
    // but rounds to 2 above. The tie is judged on the decimal 1.005, though its double lies just
    // under it.
    QTest::newRow("half away from zero as written") << "C" << 1.005 << "########.00" << false << "1.01";
    QTest::newRow("half of a whole") << "C" << 2.5 << "######" << false << "3";
    QTest::newRow("negative half") << "C" << -2.5 << "######" << false << "-3";
    // A # shows no zero in front, so 0.30 appears as .30, and a zero under "######" shows nothing
    // at all.
    QTest::newRow("binary noise of a sum") << "C" << 0.1 + 0.2 << "########.00" << false << ".30";
    QTest::newRow("carry") << "C" << 9.999 << "########.00" << false << "10.00";
    QTest::newRow("below 1") << "C" << 0.5 << "########.00" << false << ".50";
    QTest::newRow("zero whole") << "C" << 0.0 << "######" << false << "";
    // The sign is dropped once the rounded digits are all zero, so -0.004 does not show as -.00.
    QTest::newRow("negative rounded to zero") << "C" << -0.004 << "########.00" << false << ".00";
    // The number of # signs sets no upper limit: all twenty-one digits appear under a pattern with
    // eight.
    QTest::newRow("large") << "C" << 1e20 << "########.00" << false << "100000000000000000000.00";
    QTest::newRow("not a number") << "C" << nan << "######" << false << "";
    QTest::newRow("decimal comma") << "de_DE" << 10.004999 << "########.00" << false << "10,00";
    QTest::newRow("decimal comma below 1") << "de_DE" << 0.5 << "######.0" << false << ",5";
    // The pattern has no decimals, yet formatKeepingDecimals adds those the value has. Where the
    // pattern asks for more, it sets the least: 1500 under "######.0" shows 1500,0.
    QTest::newRow("own decimals") << "C" << 1500.75 << "######" << true << "1500.75";
    QTest::newRow("own decimals, decimal comma") << "de_DE" << 1500.75 << "######" << true << "1500,75";
    // The sum is 0.30000000000000004; the 4 in its seventeenth place must not be taken for a
    // decimal of the value.
    QTest::newRow("own decimals of a sum") << "de_DE" << 0.1 + 0.2 << "######" << true << ",3";
    QTest::newRow("whole, own decimals") << "de_DE" << 1500.0 << "######.0" << true << "1500,0";
}

void tst_numberformat::shownNumbers()
{
    QFETCH(QString, locale);
    QFETCH(double, value);
    QFETCH(QString, pattern);
    QFETCH(bool, keepDecimals);
    QFETCH(QString, shown);
    const testing::Region region(locale);
    QCOMPARE(keepDecimals ? text::formatKeepingDecimals(value, pattern) : text::formatDigits(value, pattern), shown);
}

// A stored value as a box shows it.
void tst_numberformat::shownValues_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Null") << "de_DE" << QVariant() << "";
    QTest::newRow("a double") << "C" << QVariant(2.5) << "2.5";
    QTest::newRow("a double, decimal comma") << "de_DE" << QVariant(2.5) << "2,5";
    QTest::newRow("fifteen digits") << "de_DE" << QVariant(100.0 / 9) << "11,1111111111111";
    QTest::newRow("a whole number") << "de_DE" << QVariant(qint64(1500)) << "1500";
    // A text passes through unchanged: its point stays a point under de_DE, while the double 2.5
    // in the rows above gets a comma.
    QTest::newRow("a text") << "de_DE" << QVariant(QStringLiteral("2.5 m")) << "2.5 m";
}

void tst_numberformat::shownValues()
{
    QFETCH(QString, locale);
    QFETCH(QVariant, value);
    QFETCH(QString, shown);
    const testing::Region region(locale);
    QCOMPARE(text::shownValue(value), shown);
}

// The appless main creates no application object. The .moc include after it is needed because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_APPLESS_MAIN(tst_numberformat)
#include "tst_numberformat.moc"
