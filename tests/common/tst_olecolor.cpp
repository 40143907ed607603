/*
 * Checks colour values held in 32 bits, which are either a plain colour with red in the low byte
 * or, with the top bit set, the index of a system colour. Plain colours are converted to and from
 * HTML order and QColor and must not depend on the palette. System colours are looked up in a
 * palette whose slots all differ, so a wrong group or role shows up as a wrong colour.
 */
#include "common/ui/OleColor.h"
#include "testutils.h"

class tst_olecolor : public QObject {
    Q_OBJECT

private slots:
    void rgbValues_data();
    void rgbValues();
    void systemColorsReadTheirPaletteSlot_data();
    void systemColorsReadTheirPaletteSlot();
    void unknownSystemColors_data();
    void unknownSystemColors();
};

namespace {

// A palette in which every group and role has a colour of its own, so that a system
// colour shows which slot it was read from.
QPalette distinctPalette()
{
    QPalette palette;
    // Red tells the group (10, 90, 170) and green the role (5, 15, 25 and so on). Green reaches
    // 255 at role 25, so more than 26 roles would leave QColor's range and need a smaller step.
    for (int g = 0; g < QPalette::NColorGroups; ++g)
        for (int r = 0; r < QPalette::NColorRoles; ++r)
            palette.setColor(QPalette::ColorGroup(g), QPalette::ColorRole(r), QColor(10 + 80 * g, 5 + 10 * r, 200));
    return palette;
}

}  // namespace

void tst_olecolor::rgbValues_data()
{
    QTest::addColumn<quint32>("html");  // 0xRRGGBB as in #RRGGBB
    QTest::addColumn<quint32>("ole");
    QTest::addColumn<QColor>("color");
    QTest::newRow("black") << 0x000000u << 0x00000000u << QColor(0, 0, 0);
    QTest::newRow("white") << 0xFFFFFFu << 0x00FFFFFFu << QColor(255, 255, 255);
    // HTML order puts red in the high byte, the value here in the low one, so the outer bytes
    // change places: 0x3381A6 becomes 0x00A68133. Grey values such as 0x848484 cannot show a
    // missed swap.
    QTest::newRow("red is the low byte") << 0xFF0000u << 0x000000FFu << QColor(255, 0, 0);
    QTest::newRow("green the middle byte") << 0x00FF00u << 0x0000FF00u << QColor(0, 255, 0);
    QTest::newRow("blue the third byte") << 0x0000FFu << 0x00FF0000u << QColor(0, 0, 255);
    QTest::newRow("button colour") << 0x3381A6u << 0x00A68133u << QColor(0x33, 0x81, 0xA6);
    QTest::newRow("spectrum edge") << 0x848484u << 0x00848484u << QColor(0x84, 0x84, 0x84);
}

void tst_olecolor::rgbValues()
{
    QFETCH(quint32, html);
    QFETCH(quint32, ole);
    QFETCH(QColor, color);
    QCOMPARE(ui::oleFromHtml(html), ole);
    QCOMPARE(ui::red(ole), color.red());
    QCOMPARE(ui::green(ole), color.green());
    QCOMPARE(ui::blue(ole), color.blue());
    QCOMPARE(ui::rgbColor(color.red(), color.green(), color.blue()), ole);
    QVERIFY(!ui::isSystemColor(ole));
    QVERIFY(ui::isValidColor(ole));
    QCOMPARE(ui::colorFromOle(ole, distinctPalette()), color);
    // The palette is passed but must have no effect on a plain colour, which comes back unchanged.
    QCOMPARE(ui::rgbValue(ole, distinctPalette()), ole);
    QCOMPARE(ui::oleFromColor(color), ole);
    // A colour held in another form gives the same value.
    QCOMPARE(ui::oleFromColor(color.toHsv()), ole);
}

void tst_olecolor::systemColorsReadTheirPaletteSlot_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QPalette::ColorGroup>("group");
    QTest::addColumn<QPalette::ColorRole>("role");
    // Several indexes may share a slot: 0 and 15 both read Active Button, 4 and 30 both Active
    // Window. A colour therefore cannot be traced back to its index.
    QTest::newRow("0 scroll bar") << 0 << QPalette::Active << QPalette::Button;
    QTest::newRow("2 active caption") << 2 << QPalette::Active << QPalette::Highlight;
    // Captions 2 and 3 share a role and differ only in the group, so reading the active group for
    // both would fail here. Grey text, 17, likewise takes Text from the Disabled group.
    QTest::newRow("3 inactive caption") << 3 << QPalette::Inactive << QPalette::Highlight;
    QTest::newRow("4 menu") << 4 << QPalette::Active << QPalette::Window;
    QTest::newRow("5 window") << 5 << QPalette::Active << QPalette::Base;
    QTest::newRow("8 window text") << 8 << QPalette::Active << QPalette::Text;
    QTest::newRow("9 caption text") << 9 << QPalette::Active << QPalette::HighlightedText;
    QTest::newRow("11 inactive border") << 11 << QPalette::Inactive << QPalette::Window;
    QTest::newRow("12 application workspace") << 12 << QPalette::Active << QPalette::Dark;
    QTest::newRow("15 button face") << 15 << QPalette::Active << QPalette::Button;
    QTest::newRow("17 grey text") << 17 << QPalette::Disabled << QPalette::Text;
    QTest::newRow("18 button text") << 18 << QPalette::Active << QPalette::ButtonText;
    QTest::newRow("19 inactive caption text") << 19 << QPalette::Inactive << QPalette::HighlightedText;
    QTest::newRow("23 tool tip text") << 23 << QPalette::Active << QPalette::ToolTipText;
    QTest::newRow("24 tool tip background") << 24 << QPalette::Active << QPalette::ToolTipBase;
    QTest::newRow("26 hot-tracked item") << 26 << QPalette::Active << QPalette::Link;
    QTest::newRow("30 menu bar") << 30 << QPalette::Active << QPalette::Window;
}

void tst_olecolor::systemColorsReadTheirPaletteSlot()
{
    QFETCH(int, index);
    QFETCH(QPalette::ColorGroup, group);
    QFETCH(QPalette::ColorRole, role);
    const QPalette palette = distinctPalette();
    const QColor expected = palette.color(group, role);

    const ui::OleColor value = ui::systemColor(index);
    // The index sits in the low bits under the top bit: 5 gives 0x80000005.
    QCOMPARE(value, 0x80000000u + quint32(index));
    QVERIFY(ui::isSystemColor(value));
    QVERIFY(ui::isValidColor(value));
    QCOMPARE(ui::systemColorIndex(value), index);
    QCOMPARE(ui::colorFromOle(value, palette), expected);
    // rgbValue turns a system colour into the plain value it has in this palette, so the result no
    // longer follows the palette.
    QCOMPARE(ui::rgbValue(value, palette), ui::rgbColor(expected.red(), expected.green(), expected.blue()));
}

void tst_olecolor::unknownSystemColors_data()
{
    QTest::addColumn<quint32>("value");
    // 0x1F is 31, just after 30, the last index in the table above.
    QTest::newRow("one past the menu bar") << 0x8000001Fu;
    QTest::newRow("highest index") << 0x800000FFu;
}

void tst_olecolor::unknownSystemColors()
{
    QFETCH(quint32, value);
    const QPalette palette = distinctPalette();
    // Being a system colour depends on the top bit, being valid also on a known index, so a caller
    // has to ask both. The fallback below is WindowText, a different slot from the Text that index
    // 8 reads.
    QVERIFY(ui::isSystemColor(value));
    QVERIFY(!ui::isValidColor(value));
    // Still a colour to draw with: the text colour, as the system gives no other.
    QCOMPARE(ui::colorFromOle(value, palette), palette.color(QPalette::Active, QPalette::WindowText));
}

// Unlike the appless main, this one creates an application object before the slots run; a default
// QPalette takes its colours from the application.
QTEST_MAIN(tst_olecolor)
#include "tst_olecolor.moc"
