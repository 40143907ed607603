/*
 * Works out a zoom step's settings and a picture's display mode from the arguments alone, touching
 * no control.
 */
#include "ZoomSteps.h"

#include <QtGlobal>

namespace photoviewer {

ZoomStep zoomStep(int step, const QSizeF &base)
{
    step = qBound(kMinZoomStep, step, kMaxZoomStep);
    ZoomStep z;
    switch (step) {
    case -3:
    case -2:
    case -1: {
        static const double factors[] = {0.25, 0.5, 0.75};
        // Step -3 reads index 0 (0.25), step -1 index 2 (0.75).
        const double f = factors[step + 3];
        z.factor = f;
        z.size = base * f;
        z.mode = 2;
        break;
    }
    case 0:
        z.size = base;
        z.fitAfter = true;
        break;
    case 1:
        z.factor = 1.0;
        z.size = base;
        break;
    // The clamp leaves only 2 to 4 here.
    default:
        z.factor = double(step);
        z.size = base;
        z.mode = 0;
        z.centred = false;
        z.scrollBars = true;
        break;
    }
    // Step 0 has no factor to dereference, so its text is fixed; step -2 gives 50 %.
    z.percent = step == 0 ? QStringLiteral("100 %") : QStringLiteral("%1 %").arg(qRound(*z.factor * 100));
    return z;
}

int fitModeFor(const QSizeF &control, const QSizeF &picture)
{
    return control.height() >= picture.height() && control.width() >= picture.width() ? 2 : 4;
}

}  // namespace photoviewer
