#pragma once

#include "common/ui/OleColor.h"

#include <QImage>
#include <QList>
#include <QPoint>

// The fixed colours and the spectrum picture of the colour picker, and the rules that
// tie its sliders to the current colour.
namespace components::mirrin::control {

using ui::OleColor;

// The three palette lists, in list order.
const QList<OleColor> &lightPalette();  // "Light", 12 colours
const QList<OleColor> &splPalette();    // "Spl", 26 colours
const QList<OleColor> &darkPalette();   // "Dark", 12 colours

// The ten colour buttons of spectrum mode: place in twips within the background panel.
struct ColorButton {
    QPoint place;
    OleColor color;
};
const QList<ColorButton> &colorButtons();

// The spectrum: 143 x 74 pixels, the hue running left to right from red through yellow,
// green, cyan, blue and magenta back to red, each column running from white at the top
// through the full colour at the middle row to black at the bottom; the top row and
// the right-hand column are grey.
constexpr int kSpectrumWidth = 143;
constexpr int kSpectrumHeight = 74;
constexpr OleColor kSpectrumEdge = ui::oleFromHtml(0x848484);
QImage spectrumPicture();

// Slider positions that follow a colour: the colour is taken as a signed 32-bit value
// and divided toward zero, so a system colour gives its index and then 1 and 1.
struct SliderPositions {
    int red;
    int green;
    int blue;
    bool operator==(const SliderPositions &) const = default;
};
SliderPositions slidersFor(OleColor color);
OleColor colorFromSliders(const SliderPositions &positions);

}  // namespace components::mirrin::control
