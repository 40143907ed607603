/*
 * Checks the colour conversions, colour tables, spectrum picture, font groups and size steps of a
 * set of free functions, calling them directly without opening a window. Where a slot has a
 * partner ending in _data, the partner fills a table of named rows and Qt Test runs the slot once
 * for each row, which fetches its values by column name. Colours travel as 32-bit numbers with red
 * in the lowest byte, and a number with the top bit set names a system colour that a palette has
 * to resolve. The slots share no state, so each can run alone and in any order.
 */
#include "components/mirrin/ColorTables.h"
#include "components/mirrin/FontGroups.h"
#include "common/ui/OleColor.h"
#include "testutils.h"

using namespace components::mirrin::control;
using ui::OleColor;

class tst_mirrinTables : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a table with its check by name alone. Renaming one of the two without the
    // other leaves the QFETCH lines without a column to read, and the test fails at run time, not
    // at compile time.
    void oleColorToQColor_data();
    void oleColorToQColor();
    void oleColorValidity_data();
    void oleColorValidity();
    void systemColorsResolveThroughThePalette();
    void paletteTables_data();
    void paletteTables();
    void slidersFollowTheColor_data();
    void slidersFollowTheColor();
    void spectrumPicture();
    void fontGroups_data();
    void fontGroups();
    void groupsKeepTheInstalledOrder();
    void namesShownInFacesOfTheirMeasures_data();
    void namesShownInFacesOfTheirMeasures();
    void screenFontsDropFoundries();
    void facesThatWriteTheirNames_data();
    void facesThatWriteTheirNames();
    void sizeSteps_data();
    void sizeSteps();
    void roundHalfEven_data();
    void roundHalfEven();
};

void tst_mirrinTables::oleColorToQColor_data()
{
    QTest::addColumn<quint32>("ole");
    QTest::addColumn<QColor>("color");
    QTest::newRow("light grey") << 0x00E0E0E0u << QColor(0xE0, 0xE0, 0xE0);
    QTest::newRow("red is the low byte") << 0x000000FFu << QColor(0xFF, 0, 0);
    QTest::newRow("blue is the third byte") << 0x00FF0000u << QColor(0, 0, 0xFF);
    // Three different bytes show a swapped order that a grey would hide: from the low end 0x33 is
    // red, 0x81 green and 0xA6 blue.
    QTest::newRow("mixed") << 0x00A68133u << QColor(0x33, 0x81, 0xA6);
}

// The number has to survive the way to a QColor and back. The way back compares the full 32 bits,
// so a row for this table needs a zero top byte; a system colour would come back as plain RGB.
void tst_mirrinTables::oleColorToQColor()
{
    QFETCH(quint32, ole);
    QFETCH(QColor, color);
    QCOMPARE(ui::colorFromOle(ole), color);
    QCOMPARE(ui::oleFromColor(color), ole);
    QCOMPARE(ui::rgbColor(color.red(), color.green(), color.blue()), ole);
}

// The top byte decides how the rest is read. With 0x00 the other bytes are free; with 0x80 the
// rest must be an index, and 0x1E (30) is the last one accepted.
void tst_mirrinTables::oleColorValidity_data()
{
    QTest::addColumn<quint32>("ole");
    QTest::addColumn<bool>("valid");
    QTest::newRow("rgb") << 0x00123456u << true;
    QTest::newRow("tool-tip background") << 0x80000018u << true;
    QTest::newRow("last system colour") << 0x8000001Eu << true;
    QTest::newRow("unknown system colour") << 0x8000001Fu << false;
    // The index 0x18 is known, but the bits between it and the top byte must be zero as well, so a
    // check of the low byte alone would wrongly accept this number.
    QTest::newRow("system colour with junk") << 0x80010018u << false;
    QTest::newRow("no colour (-1)") << 0xFFFFFFFFu << false;
    QTest::newRow("palette index") << 0x01000005u << false;
}

void tst_mirrinTables::oleColorValidity()
{
    QFETCH(quint32, ole);
    QFETCH(bool, valid);
    QCOMPARE(ui::isValidColor(ole), valid);
}

void tst_mirrinTables::systemColorsResolveThroughThePalette()
{
    // A palette made here keeps the expected values independent of the desktop's theme. The
    // colours are set in the Active group, which is the one the conversions are expected to read.
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::ToolTipBase, QColor(0x12, 0x34, 0x56));
    palette.setColor(QPalette::Active, QPalette::Button, QColor(0xAB, 0xCD, 0xEF));
    QCOMPARE(ui::colorFromOle(0x80000018u, palette), QColor(0x12, 0x34, 0x56));
    // The result is the palette's colour in the byte order of these numbers: red 0x12, green 0x34
    // and blue 0x56 become 0x00563412.
    QCOMPARE(ui::rgbValue(0x80000018u, palette), 0x00563412u);
    QCOMPARE(ui::rgbValue(0x8000000Fu, palette), 0x00EFCDABu);
    // An RGB value passes unchanged.
    QCOMPARE(ui::rgbValue(0x00FF8080u, palette), 0x00FF8080u);
}

void tst_mirrinTables::paletteTables_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("position");  // counted from 1
    QTest::addColumn<quint32>("color");
    QTest::newRow("Light 1") << "Light" << 1 << 0x00C0C0FFu;
    QTest::newRow("Light 7") << "Light" << 7 << 0x00FF8080u;
    // Positions 7 and 9 hold the same colour, so a position cannot be found again from its colour
    // alone, and dropping the repeat would shift the entries after it.
    QTest::newRow("Light 9 repeats 7") << "Light" << 9 << 0x00FF8080u;
    QTest::newRow("Light 12") << "Light" << 12 << 0x00808080u;
    QTest::newRow("Dark 4") << "Dark" << 4 << 0x00800000u;
    QTest::newRow("Dark 11 repeats 4") << "Dark" << 11 << 0x00800000u;
    QTest::newRow("Dark 12") << "Dark" << 12 << 0x00404080u;
    QTest::newRow("Spl 1") << "Spl" << 1 << 0x0076936Au;
    // The table keeps the system colour's number itself. Whoever paints this entry has to resolve
    // it through a palette first.
    QTest::newRow("Spl 12 is a system colour") << "Spl" << 12 << 0x80000018u;
    QTest::newRow("Spl 26") << "Spl" << 26 << 0x0080D6FFu;
}

void tst_mirrinTables::paletteTables()
{
    QFETCH(QString, list);
    QFETCH(int, position);
    QFETCH(quint32, color);
    // A list name other than Light or Dark selects the Spl table. The size check below still
    // expects 12 entries for such a name, so a misspelt row fails there instead of passing against
    // the wrong table.
    const QList<OleColor> &table = list == "Light" ? lightPalette() : list == "Dark" ? darkPalette() : splPalette();
    QCOMPARE(table.size(), list == "Spl" ? 26 : 12);
    QCOMPARE(table.at(position - 1), color);
}

void tst_mirrinTables::slidersFollowTheColor_data()
{
    QTest::addColumn<quint32>("color");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    QTest::newRow("initial grey") << 0x00E0E0E0u << 0xE0 << 0xE0 << 0xE0;
    QTest::newRow("button colour") << 0x00A68133u << 0x33 << 0x81 << 0xA6;
    // Read as a signed number, 0x80000018 is -2147483624. Divided by 256 toward zero it gives
    // -8388607, whose low byte is 1; divided by 65536 it gives -32767, whose low byte is 1 too. A
    // right shift would round down and give 0 for both.
    QTest::newRow("system colour divides toward zero") << 0x80000018u << 24 << 1 << 1;
    QTest::newRow("black") << 0x00000000u << 0 << 0 << 0;
}

void tst_mirrinTables::slidersFollowTheColor()
{
    QFETCH(quint32, color);
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    const SliderPositions s = slidersFor(color);
    QCOMPARE(s, (SliderPositions{red, green, blue}));
    // The way back always builds a plain RGB number, so a system colour does not return to itself:
    // 24, 1 and 1 give 0x00010118.
    QCOMPARE(colorFromSliders(s), ui::rgbColor(red, green, blue));
}

void tst_mirrinTables::spectrumPicture()
{
    // The qualified name is needed, because inside this slot the bare name would find the slot
    // itself.
    const QImage image = components::mirrin::control::spectrumPicture();
    QCOMPARE(image.size(), QSize(143, 74));
    QCOMPARE(image.depth(), 24);
    const QColor grey(0x84, 0x84, 0x84);
    // The grey border is the top row and the right column. That leaves x from 0 to 141 and y from
    // 1 to 73 for the colours, so the middle row is (1 + 73) / 2 = 37.
    for (int x = 0; x < image.width(); ++x)
        QCOMPARE(image.pixelColor(x, 0), grey);
    for (int y = 0; y < image.height(); ++y)
        QCOMPARE(image.pixelColor(142, y), grey);
    // Each column: white at the top, the full colour in the middle, black at the bottom.
    QCOMPARE(image.pixelColor(0, 1), QColor(Qt::white));
    QCOMPARE(image.pixelColor(0, 37), QColor(Qt::red));
    QCOMPARE(image.pixelColor(0, 73), QColor(Qt::black));
    QCOMPARE(image.pixelColor(70, 1), QColor(Qt::white));
    QCOMPARE(image.pixelColor(70, 73), QColor(Qt::black));
    // The hue runs red, yellow, green, cyan, blue, magenta along the middle row.
    const struct {
        int x;
        QColor color;
    } hues[] = {{0, Qt::red}, {71, Qt::cyan}};
    // Column 71 is half of the 142 coloured columns, which is half the hue circle from red, and
    // that is cyan.
    for (const auto &h : hues)
        QCOMPARE(image.pixelColor(h.x, 37), h.color);
    // A third of 142 is 47.33, so no column falls exactly on pure green. Column 47 is a little
    // short of it, and the limit of 16 allows the trace of red that remains.
    const QColor third = image.pixelColor(47, 37);  // a third of the way: green
    QVERIFY2(third.green() == 255 && third.red() < 16 && third.blue() < 16, qPrintable(third.name()));
    // Two thirds of 142 is 94.67, so column 95 lies just past pure blue and may hold some red,
    // which is left out of the check.
    const QColor twoThirds = image.pixelColor(95, 37);  // blue
    QVERIFY2(twoThirds.blue() == 255 && twoThirds.green() < 16, qPrintable(twoThirds.name()));
    // Mid-way up a column is the colour lightened, mid-way down it darkened.
    const QColor lighter = image.pixelColor(0, 19);
    // Row 19 is half way between white at row 1 and red at row 37, so green should be near 127;
    // the band leaves room for rounding.
    QVERIFY(lighter.red() == 255 && lighter.green() > 100 && lighter.green() < 155);
    const QColor darker = image.pixelColor(0, 55);
    QVERIFY(darker.red() > 100 && darker.red() < 155 && darker.green() == 0);
}

// The four columns are independent: a name can be in two groups or in none. Others is therefore
// not simply what the three named tabs leave over, and the expected values for each name have to
// be given in full.
void tst_mirrinTables::fontGroups_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("regular");
    QTest::addColumn<bool>("modern");
    QTest::addColumn<bool>("special");
    QTest::addColumn<bool>("others");
    QTest::newRow("Times New Roman") << "Times New Roman" << true << false << false << false;
    QTest::newRow("Comic Sans MS on two tabs") << "Comic Sans MS" << true << true << false << false;
    QTest::newRow("Algerian") << "Algerian" << false << false << true << false;
    QTest::newRow("Aardvark Bold also on Others") << "Aardvark Bold" << true << false << false << true;
    QTest::newRow("Britannic Bold also on Others") << "Britannic Bold" << true << false << false << true;
    QTest::newRow("Erie Black also on Others") << "Erie Black" << true << false << false << true;
    QTest::newRow("Caligula Medium also on Others") << "Caligula Medium" << false << true << false << true;
    // This spelling differs from the row two above it and gives a different result, so the names
    // in these rows must stay letter for letter as they are.
    QTest::newRow("Erie Blach on no tab") << "Erie Blach" << false << false << false << false;
    QTest::newRow("Aardvark on no tab") << "Aardvark" << false << false << false << false;
    QTest::newRow("Caligula on no tab") << "Caligula" << false << false << false << false;
    QTest::newRow("unknown font on Others") << "DejaVu Sans" << false << false << false << true;
    // Names are compared with their case, so "arial" is not the "Arial" of the Regular tab and
    // counts as an unknown font.
    QTest::newRow("case counts") << "arial" << false << false << false << true;
    QTest::newRow("whole names only") << "Arial Narrow" << false << false << false << true;
}

void tst_mirrinTables::fontGroups()
{
    QFETCH(QString, name);
    QFETCH(bool, regular);
    QFETCH(bool, modern);
    QFETCH(bool, special);
    QFETCH(bool, others);
    QCOMPARE(fontInGroup(FontGroup::Regular, name), regular);
    QCOMPARE(fontInGroup(FontGroup::Modern, name), modern);
    QCOMPARE(fontInGroup(FontGroup::Special, name), special);
    QCOMPARE(fontInGroup(FontGroup::Others, name), others);
}

// The result follows the order of the installed list, not an order of the group's own. "Verdana"
// therefore comes before "Arial" here, and "Comic Sans MS" turns up in two groups.
void tst_mirrinTables::groupsKeepTheInstalledOrder()
{
    const QStringList installed = {"Verdana", "Algerian", "Arial", "DejaVu Sans", "Times New Roman", "Comic Sans MS"};
    QCOMPARE(fontsOfGroup(FontGroup::Regular, installed),
             QStringList({"Verdana", "Arial", "Times New Roman", "Comic Sans MS"}));
    QCOMPARE(fontsOfGroup(FontGroup::Modern, installed), QStringList({"Comic Sans MS"}));
    QCOMPARE(fontsOfGroup(FontGroup::Special, installed), QStringList({"Algerian"}));
    QCOMPARE(fontsOfGroup(FontGroup::Others, installed), QStringList({"DejaVu Sans"}));
    QVERIFY(fontsOfGroup(FontGroup::Special, {"DejaVu Sans"}).isEmpty());
}

// A name of a tab that the system shows in a face made to its measures is listed in
// that face's place; one it shows in any other face is not.
void tst_mirrinTables::namesShownInFacesOfTheirMeasures_data()
{
    using Shown = QHash<QString, QString>;
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<Shown>("shown");
    QTest::addColumn<QStringList>("regular");
    // The expected lists follow the order of these faces. "Liberation Sans" stands before
    // "Liberation Serif", so "Arial" is listed before "Times New Roman".
    const QStringList faces{"DejaVu Sans", "Liberation Sans", "Liberation Serif", "Nimbus Roman", "Noto Sans"};
    QTest::newRow("stand-ins in their faces' places")
        << faces
        << Shown{{"Arial", "Liberation Sans"}, {"Times New Roman", "Liberation Serif"}, {"Times", "Nimbus Roman"}}
        << QStringList{"Arial", "Times New Roman", "Times"};
    QTest::newRow("a general face or one of other measures stands in for none")
        << faces << Shown{{"Arial", "Liberation Serif"}, {"Verdana", "DejaVu Sans"}, {"Impact", "Noto Sans"}}
        << QStringList{};
    // "Arial" qualifies twice here, once as installed and once through "Liberation Sans", and must
    // still appear a single time.
    QTest::newRow("an installed name is listed once, as itself")
        << QStringList{"Arial", "Liberation Sans"} << Shown{{"Arial", "Liberation Sans"}} << QStringList{"Arial"};
}

void tst_mirrinTables::namesShownInFacesOfTheirMeasures()
{
    using Shown = QHash<QString, QString>;
    QFETCH(QStringList, installed);
    // The alias is needed because QFETCH is a macro: the comma in QHash<QString, QString> would
    // split its argument in two.
    QFETCH(Shown, shown);
    QFETCH(QStringList, regular);
    // A name without an entry is shown in "Noto Sans", like a system's general fallback. That face
    // is among the installed ones in two rows, so being installed is not enough to bring a name
    // into the list.
    const auto shownAs = [&](const QString &name) { return shown.value(name, QStringLiteral("Noto Sans")); };
    QCOMPARE(fontsOfGroup(FontGroup::Regular, installed, shownAs), regular);
    // "Others" lists installed faces alone.
    QCOMPARE(fontsOfGroup(FontGroup::Others, installed, shownAs), fontsOfGroup(FontGroup::Others, installed));
}

void tst_mirrinTables::screenFontsDropFoundries()
{
    // Seven families give five names. The bracketed part is dropped whatever its case or blanks,
    // names that become equal are merged, and "Odd [name" stays whole because its bracket is never
    // closed.
    const QStringList families = {"C059 [UKWN]", "C059 [urw]", "DejaVu Sans", "Nimbus Sans [urw]",
                                  "Nimbus Sans [URW ]", "Nimbus Sans Narrow [urw]", "Odd [name"};
    QCOMPARE(components::mirrin::control::screenFonts(families),
             QStringList({"C059", "DejaVu Sans", "Nimbus Sans", "Nimbus Sans Narrow", "Odd [name"}));
}

void tst_mirrinTables::facesThatWriteTheirNames_data()
{
    using W = QFontDatabase::WritingSystem;
    QTest::addColumn<QList<W>>("systems");
    QTest::addColumn<bool>("writes");
    QTest::newRow("Latin letters") << QList<W>{W::Latin, W::Greek, W::Cyrillic} << true;
    // Latin alone is not enough: a face that also reports Symbol may draw pictures where the
    // letters should be, so Symbol outweighs it.
    QTest::newRow("symbols in the letters' places") << QList<W>{W::Latin, W::Symbol} << false;
    QTest::newRow("symbols only") << QList<W>{W::Symbol} << false;
    QTest::newRow("another script") << QList<W>{W::Arabic} << false;
    QTest::newRow("none known") << QList<W>{} << false;
}

void tst_mirrinTables::facesThatWriteTheirNames()
{
    QFETCH(QList<QFontDatabase::WritingSystem>, systems);
    QFETCH(bool, writes);
    QCOMPARE(components::mirrin::control::writesItsName(systems), writes);
}

// Stepping up stops at 72 and stepping down at 8. A step that would pass the limit leaves the text
// as it was instead of moving it to the limit: 71 + 2 = 73 stays "71", and 9 - 2 = 7 stays "9".
void tst_mirrinTables::sizeSteps_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("nextText");
    QTest::addColumn<double>("size");  // 0: the sample keeps its size
    QTest::newRow("plus from 8") << "8" << 2 << "10" << 10.0;
    QTest::newRow("plus from 70") << "70" << 2 << "72" << 72.0;
    QTest::newRow("plus stops above 70") << "71" << 2 << "71" << 71.0;
    QTest::newRow("plus at 72") << "72" << 2 << "72" << 72.0;
    QTest::newRow("minus from 10") << "10" << -2 << "8" << 8.0;
    QTest::newRow("minus stops below 10") << "9" << -2 << "9" << 9.0;
    QTest::newRow("minus at 8") << "8" << -2 << "8" << 8.0;
    QTest::newRow("fraction") << "9.5" << 2 << "11.5" << 11.5;
    QTest::newRow("typed with blanks") << " 12 " << 2 << "14" << 14.0;
    QTest::newRow("not a number") << "big" << 2 << "big" << 0.0;
    QTest::newRow("empty") << "" << -2 << "" << 0.0;
    // The lower limit of 8 holds back steps down, not steps up, so 0 may go to 2.
    QTest::newRow("zero") << "0" << 2 << "2" << 2.0;
    QTest::newRow("negative stays") << "-4" << -2 << "-4" << 0.0;
    // Text and size part ways here: the text still steps to 298, but 298 is above the largest
    // size, 255, so the sample keeps its size. The next row lands exactly on 255 and is accepted.
    QTest::newRow("beyond what a size holds") << "300" << -2 << "298" << 0.0;
    QTest::newRow("largest size") << "257" << -2 << "255" << 255.0;
}

void tst_mirrinTables::sizeSteps()
{
    QFETCH(QString, text);
    QFETCH(int, step);
    QFETCH(QString, nextText);
    QFETCH(double, size);
    const SizeStep next = stepSize(text, step);
    QCOMPARE(next.text, nextText);
    // An absent size is read as 0, which is how the table writes "no size". The check cannot tell
    // an absent size from a size of 0.
    QCOMPARE(next.size.value_or(0.0), size);
}

// A half goes to the even neighbour, so 10.5 falls to 10 while 11.5 rises to 12 and 0.5 falls to
// 0. Other fractions go to the nearest whole number.
void tst_mirrinTables::roundHalfEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("rounded");
    QTest::newRow("9.75") << 9.75 << 10;
    QTest::newRow("8.25") << 8.25 << 8;
    QTest::newRow("10.5 to even below") << 10.5 << 10;
    QTest::newRow("11.5 to even above") << 11.5 << 12;
    QTest::newRow("whole") << 72.0 << 72;
    QTest::newRow("0.5") << 0.5 << 0;
}

void tst_mirrinTables::roundHalfEven()
{
    QFETCH(double, value);
    QFETCH(int, rounded);
    QCOMPARE(components::mirrin::control::roundHalfEven(value), rounded);
}

// The class with Q_OBJECT is defined in a .cpp file, so its generated code has to be included
// after it; without that line the slots are not linked in.
QTEST_MAIN(tst_mirrinTables)
#include "tst_mirrinTables.moc"
