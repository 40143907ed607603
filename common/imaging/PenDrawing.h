#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QString>

#include <optional>

// Drawing on a picture with a pen as the picture editors hand it over: a colour, a
// width in pixels, a draw style and a mix mode by their stored numbers. Shapes are
// drawn pixel for pixel, without smoothing, so that the mix modes work on whole
// pixels. Drawing on a null picture does nothing.
namespace imaging {

// Draw styles: 0 transparent (draws nothing), 1 solid, 2 dash, 3 dot, 4 dash dot,
// 5 dash dot dot; any other number draws solid.
Qt::PenStyle penStyleFor(int drawStyle);

// The mix modes by their raster-operation numbers, 1 to 16: 1 black, 2 not merge pen,
// 3 mask not pen, 4 not copy pen, 5 mask pen not, 6 invert, 7 xor pen, 8 not mask pen,
// 9 mask pen, 10 not xor pen, 11 nothing, 12 merge not pen, 13 copy pen, 14 merge pen
// not, 15 merge pen, 16 white. Nothing is drawn in mode 11 (nullopt); an unknown
// number copies the pen.
std::optional<QPainter::CompositionMode> compositionFor(int mixMode);

struct DrawPen {
    QColor color = Qt::black;
    int width = 1;
    int style = 1;
    int mode = 13;
};

void drawLine(QImage &image, const QPointF &from, const QPointF &to, const DrawPen &pen);
// A box filled in the pen's colour from one corner to the other, both corners
// included, whatever their order.
void fillBox(QImage &image, const QPoint &corner, const QPoint &opposite, const DrawPen &pen);
// The outline of a circle; a radius of zero or less draws nothing.
void drawCircle(QImage &image, const QPointF &centre, qreal radius, const DrawPen &pen);
// Text in the pen's colour with its top left corner at the point.
void drawText(QImage &image, const QPointF &topLeft, const QString &text, const QFont &font, const DrawPen &pen);

}  // namespace imaging
