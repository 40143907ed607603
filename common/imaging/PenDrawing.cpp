/*
 * Draws lines, boxes, circles and text straight into a QImage, with the pen's numeric style and
 * mix mode translated to Qt's. Each public drawing function hands a lambda to paint(), which
 * checks the picture and mode, converts the format and sets up the painter. The picture is changed
 * in place, and its format may change with it.
 */
#include "common/imaging/PenDrawing.h"

#include <QPen>

#include <algorithm>

namespace imaging {

namespace {

// The mix modes work on these formats only.
void prepare(QImage &image)
{
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                              : QImage::Format_RGB32);
}

// Null pictures and modes without a composition return before prepare(), so they leave even the
// format as it was.
template <typename F>
void paint(QImage &image, const DrawPen &pen, F draw)
{
    if (image.isNull())
        return;
    const std::optional<QPainter::CompositionMode> mode = compositionFor(pen.mode);
    if (!mode)
        return;
    // Has to come before the painter is made, since it may replace the image the painter would be
    // drawing on.
    prepare(image);
    QPainter painter(&image);
    // Without smoothing no edge pixel is partly covered, so the same shape drawn again in mode 7
    // (xor) restores an opaque picture.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setCompositionMode(*mode);
    draw(painter);
}

QPen outlinePen(const DrawPen &pen)
{
    // Widths of zero or less count as 1.
    QPen out(pen.color, std::max(1, pen.width), penStyleFor(pen.style), Qt::RoundCap, Qt::RoundJoin);
    if (pen.width <= 1)
        out.setWidth(0);  // one pixel whatever the scale
    return out;
}

}  // namespace

Qt::PenStyle penStyleFor(int drawStyle)
{
    // Style 1 and unknown numbers draw a solid line.
    switch (drawStyle) {
    case 0: return Qt::NoPen;
    case 2: return Qt::DashLine;
    case 3: return Qt::DotLine;
    case 4: return Qt::DashDotLine;
    case 5: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

std::optional<QPainter::CompositionMode> compositionFor(int mixMode)
{
    switch (mixMode) {
    case 1: return QPainter::RasterOp_ClearDestination;
    case 2: return QPainter::RasterOp_NotSourceAndNotDestination;
    case 3: return QPainter::RasterOp_NotSourceAndDestination;
    case 4: return QPainter::RasterOp_NotSource;
    case 5: return QPainter::RasterOp_SourceAndNotDestination;
    case 6: return QPainter::RasterOp_NotDestination;
    case 7: return QPainter::RasterOp_SourceXorDestination;
    case 8: return QPainter::RasterOp_NotSourceOrNotDestination;
    case 9: return QPainter::RasterOp_SourceAndDestination;
    case 10: return QPainter::RasterOp_NotSourceXorDestination;
    // Mode 11 draws nothing: the empty value makes paint() stop.
    case 11: return std::nullopt;
    case 12: return QPainter::RasterOp_NotSourceOrDestination;
    case 14: return QPainter::RasterOp_SourceOrNotDestination;
    case 15: return QPainter::RasterOp_SourceOrDestination;
    case 16: return QPainter::RasterOp_SetDestination;
    // Mode 13 and numbers outside 1 to 16 paint the pen's colour normally.
    default: return QPainter::CompositionMode_SourceOver;
    }
}

void drawLine(QImage &image, const QPointF &from, const QPointF &to, const DrawPen &pen)
{
    paint(image, pen, [&](QPainter &painter) {
        painter.setPen(outlinePen(pen));
        painter.drawLine(from, to);
    });
}

void fillBox(QImage &image, const QPoint &corner, const QPoint &opposite, const DrawPen &pen)
{
    paint(image, pen, [&](QPainter &painter) {
        // The corners may come in any order, and both belong to the box: (5, 5) and (2, 3) fill
        // columns 2 to 5 and rows 3 to 5. The pen's width and style play no part.
        const QRect box(QPoint(std::min(corner.x(), opposite.x()), std::min(corner.y(), opposite.y())),
                        QPoint(std::max(corner.x(), opposite.x()), std::max(corner.y(), opposite.y())));
        painter.fillRect(box, pen.color);
    });
}

void drawCircle(QImage &image, const QPointF &centre, qreal radius, const DrawPen &pen)
{
    // Written as a negation so that a radius that is not a number is refused too.
    if (!(radius > 0))
        return;
    paint(image, pen, [&](QPainter &painter) {
        painter.setPen(outlinePen(pen));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, radius, radius);
    });
}

void drawText(QImage &image, const QPointF &topLeft, const QString &text, const QFont &font, const DrawPen &pen)
{
    if (text.isEmpty())
        return;
    paint(image, pen, [&](QPainter &painter) {
        painter.setFont(font);
        painter.setPen(pen.color);
        // A rectangle makes topLeft the text's upper corner rather than its baseline, and lets
        // line breaks work; its huge size keeps the text from being cut off.
        painter.drawText(QRectF(topLeft, QSizeF(1e6, 1e6)), Qt::AlignLeft | Qt::AlignTop, text);
    });
}

}  // namespace imaging
