/*
 * Holds the colour picker's fixed colours, paints its hue picture and converts between a colour
 * value and three slider positions. Each list is a local static, built on the first call and
 * returned by reference, so a caller may keep a pointer to it. Entries are found by position, so
 * their order matters to the lists the user picks from.
 */
#include "ColorTables.h"

namespace components::mirrin::control {

using ui::oleFromHtml;

const QList<OleColor> &lightPalette()
{
    static const QList<OleColor> colors = {
        oleFromHtml(0xFFC0C0), oleFromHtml(0xFF80FF), oleFromHtml(0xC0FFFF), oleFromHtml(0x0000FF),
        oleFromHtml(0x00FFFF), oleFromHtml(0xC0C0C0), oleFromHtml(0x8080FF), oleFromHtml(0xFFFF80),
        oleFromHtml(0x8080FF), oleFromHtml(0x00FF00), oleFromHtml(0x8778CD), oleFromHtml(0x808080),
    };
    return colors;
}

const QList<OleColor> &darkPalette()
{
    static const QList<OleColor> colors = {
        oleFromHtml(0x800080), oleFromHtml(0x0000C0), oleFromHtml(0xC000C0), oleFromHtml(0x000080),
        oleFromHtml(0x804000), oleFromHtml(0x008000), oleFromHtml(0x004000), oleFromHtml(0x400040),
        oleFromHtml(0x008080), oleFromHtml(0x800000), oleFromHtml(0x000080), oleFromHtml(0x804040),
    };
    return colors;
}

const QList<OleColor> &splPalette()
{
    // Position 11 is a system colour, so its shade depends on the palette it is resolved against.
    static const QList<OleColor> colors = {
        oleFromHtml(0x6A9376), oleFromHtml(0xBCFEDB), oleFromHtml(0xCCF99B), oleFromHtml(0xD8DC9C),
        oleFromHtml(0x7B65A9), oleFromHtml(0x79BFDD), oleFromHtml(0x47C7B4), oleFromHtml(0x99C6AA),
        oleFromHtml(0xF9BBA6), oleFromHtml(0xCCAFE9), oleFromHtml(0xA9BAC2),
        ui::systemColor(24),  // the tool-tip background
        oleFromHtml(0xF8D5CF), oleFromHtml(0xDADBB9), oleFromHtml(0x65C7B4), oleFromHtml(0xF5D967),
        oleFromHtml(0x94BEF8), oleFromHtml(0xDFB9AC), oleFromHtml(0xB9C2CC), oleFromHtml(0xE7BBB1),
        oleFromHtml(0xF88386), oleFromHtml(0x859779), oleFromHtml(0xC0CDCD), oleFromHtml(0x83A7C5),
        oleFromHtml(0x6FAE72), oleFromHtml(0xFFD680),
    };
    return colors;
}

const QList<ColorButton> &colorButtons()
{
    static const QList<ColorButton> buttons = {
        {{585, 375}, oleFromHtml(0x808000)},  {{870, 165}, oleFromHtml(0x804040)},
        {{1245, 30}, oleFromHtml(0x3381A6)},  {{1650, 15}, oleFromHtml(0x24BB77)},
        {{330, 615}, oleFromHtml(0x008080)},  {{165, 930}, oleFromHtml(0xC000C0)},
        {{60, 1260}, oleFromHtml(0x0000FF)},  {{1995, 60}, oleFromHtml(0x400040)},
        {{2280, 135}, oleFromHtml(0x96A5D6)}, {{2610, 345}, oleFromHtml(0xD8E6FC)},
    };
    return buttons;
}

QImage spectrumPicture()
{
    QImage image(kSpectrumWidth, kSpectrumHeight, QImage::Format_RGB888);
    const QColor edge = ui::colorFromOle(kSpectrumEdge);
    image.fill(edge);
    // Row 0 and the last column stay grey; the colour rows run from 1 to the bottom.
    const int hueColumns = kSpectrumWidth - 1;
    const int firstRow = 1;
    const int lastRow = kSpectrumHeight - 1;
    // Rows 1 and 73 give 37, which leaves 36 steps on either side.
    const int middleRow = (firstRow + lastRow) / 2;
    for (int x = 0; x < hueColumns; ++x) {
        // Dividing by 142 keeps the hue below 1: the last hue column, x = 141, gets about 0.993.
        const QColor full = QColor::fromHsvF(float(x) / float(hueColumns), 1.0f, 1.0f).toRgb();
        for (int y = firstRow; y <= lastRow; ++y) {
            // Above the middle the colour fades to white, below it to black.
            const bool upper = y <= middleRow;
            const double t = upper ? double(y - firstRow) / double(middleRow - firstRow)
                                   : double(y - middleRow) / double(lastRow - middleRow);
            auto mix = [&](int component) {
                // At row 19 t is 0.5, so a component of 0 becomes 127.5, rounded to 128, while 255
                // stays 255.
                const double v = upper ? 255.0 + (component - 255.0) * t : component * (1.0 - t);
                return qRound(v);
            };
            image.setPixelColor(x, y, QColor(mix(full.red()), mix(full.green()), mix(full.blue())));
        }
    }
    return image;
}

SliderPositions slidersFor(OleColor color)
{
    // System colour 24 is 0x80000018, negative once signed: the parts are 24, then -8388607 & 255
    // = 1, then -32767 & 255 = 1. A right shift would round down instead and give 0 for the last
    // two.
    const qint32 c = qint32(color);
    return {c & 255, (c / 256) & 255, (c / 65536) & 255};
}

OleColor colorFromSliders(const SliderPositions &positions)
{
    // The result is a plain colour, so positions 24, 1, 1 do not lead back to system colour 24.
    return ui::rgbColor(positions.red, positions.green, positions.blue);
}

}  // namespace components::mirrin::control
