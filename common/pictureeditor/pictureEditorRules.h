#pragma once

#include "common/imaging/Picture.h"

#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

// The picture editor's rules that need no window: the zoom levels, the drawing
// settings chosen by name, the eraser and circle sizes, and the file type a picture is
// saved in.
namespace pictureeditor {

// How the view stands at a level of the zoom bar (-3 to 4).
struct ZoomStep {
    double factor = 1.0;
    bool givesFactor = true;   // level 0 only sets the window's factor, not the view's
    double viewScale = 1.0;    // the view's share of the picture area, each way
    bool fitTest = false;      // size mode 2 when the view holds the picture, else 4
    int sizeMode = 2;          // otherwise this one
    bool scrollBars = false;
    bool centred = true;       // else at the area's top left corner
    QString label;             // the percentage shown; empty: the label stays
    bool fit = false;          // the fit operation runs last
};
std::optional<ZoomStep> zoomStep(int level);

// The text after the first point of the name, at most six characters; empty when the
// name has no point.
QString stripfilename(const QString &rsFileName);
// The name up to and including its last point; empty when it has none.
QString GetPath(const QString &FileName);

// The drawing style and mix mode that the toolbar's combos name; nothing for a text
// that names none.
std::optional<int> drawStyleNamed(const QString &text);
std::optional<int> penModeNamed(const QString &text);

// How far past the pointer an eraser box reaches at a pen width of 1, 2 or 3; nothing
// for any other width, which erases nothing.
std::optional<int> eraserReach(int penWidth);

// The radius of a circle dragged from its centre to a point: the smaller of the two
// distances across and down.
double circleRadius(const QPointF &centre, const QPointF &to);

// The save type of a picture file by its extension; nothing for an extension that no
// save type writes.
std::optional<imaging::SaveType> saveTypeForFile(const QString &path);

// The size a resize gives a picture: width and height in pixels, or in per cent of the
// picture's own; with proportions kept the height follows the width. Nothing when it
// would leave less than one pixel either way, or more than the editor holds.
std::optional<QSize> resizedSize(const QSize &picture, double width, double height, bool percent,
                                 bool keepProportions);

// The part of the picture a crop keeps: the selection, cut to the picture; nothing
// when no pixel of the picture is selected.
std::optional<QRect> cropRect(const QRect &selection, const QSize &picture);

}  // namespace pictureeditor
