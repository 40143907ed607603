#pragma once

#include <QSize>
#include <QSizeF>
#include <QString>
#include <optional>

// The eight zoom steps of the photo views, -3 to 4, as a table: what each step sets on
// the picture control and in which order the window applies it.
namespace photoviewer {

constexpr int kMinZoomStep = -3;
constexpr int kMaxZoomStep = 4;

struct ZoomStep {
    std::optional<double> factor;  // none: the control keeps its factor
    QSizeF size;                   // the control's size, in the base size's units
    // Display mode: 0 the zoomed picture from the top left with scroll bars; 2 the
    // picture at the control's factor, centred; 4 the picture fitted into the control.
    // Steps 0 and 1 choose 2 or 4 by whether the picture fits (fitModeFor).
    std::optional<int> mode;
    bool centred = true;
    bool scrollBars = false;
    bool fitAfter = false;  // the fit call ends the step
    QString percent;        // "100 %", "75 %"...
};

// The step's row; a value outside -3 to 4 is taken as the nearest step.
ZoomStep zoomStep(int step, const QSizeF &base);

// Display mode 2 when the control is at least as wide and as high as the picture, else 4.
// The zoom steps give the control's size in twips and the picture's in pixels.
int fitModeFor(const QSizeF &control, const QSizeF &picture);

}  // namespace photoviewer
