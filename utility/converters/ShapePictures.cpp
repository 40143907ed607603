/*
 * Draws one shape with its measures onto a transparent image of the requested size. The drawing
 * area and a centred square are worked out from that size first, and each shape places itself by
 * them. Outlines come before measures, because measure leaves the painter with another pen.
 */
#include "ShapePictures.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace utility {

namespace {

const QColor kFill(0xC9, 0xD6, 0xE8);
const QColor kShade(0x8F, 0xA6, 0xC6);
const QColor kLine(0x1F, 0x3F, 0x6F);
const QColor kMeasure(0xC0, 0x40, 0x00);

// Draws a dashed line and writes its name beside it. The painter's pen stays changed afterwards,
// so a shape's own lines have to be finished by then.
void measure(QPainter &p, QPointF from, QPointF to, const QString &name)
{
    p.setPen(QPen(kMeasure, 1.5, Qt::DashLine));
    p.drawLine(from, to);
    p.setPen(kMeasure);
    const QPointF middle = (from + to) / 2;
    // A line from (10, 50) to (50, 50) has its middle at (30, 50), and its name goes into the 40
    // wide place from x 10 and y 52. Other lines get their name 3 to the right of the middle.
    const bool across = std::abs(to.y() - from.y()) < 1;  // a measure along the x axis: its name below
    const QRectF place = across ? QRectF(middle.x() - 20, middle.y() + 2, 40, 16) : QRectF(middle.x() + 3, middle.y() - 8, 24, 16);
    p.drawText(place, across ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignVCenter, name);
}

}  // namespace

QImage shapePicture(Shape shape, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = p.font();
    // A height of 90 gives 10 pixels; small pictures keep at least 9.
    font.setPixelSize(std::max(9, size.height() / 9));
    p.setFont(font);
    // Room at the edges for the measures' names.
    const QRectF box = QRectF(QPointF(0, 0), size).adjusted(size.width() * 0.12, size.height() * 0.1,
                                                            -size.width() * 0.2, -size.height() * 0.24);
    // An image of 100 by 100 leaves a box of 68 by 66, so the square's side is 66.
    const double side = std::min(box.width(), box.height());
    const QRectF square(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    p.setPen(QPen(kLine, 2));
    p.setBrush(kFill);
    switch (shape) {
    case Shape::Square:
        p.drawRect(square);
        measure(p, square.bottomLeft() + QPointF(0, 8), square.bottomRight() + QPointF(0, 8), QStringLiteral("L"));
        break;
    case Shape::Rectangle: {
        const QRectF rect(box.left(), box.center().y() - side / 3, box.width(), side * 2 / 3);
        p.drawRect(rect);
        measure(p, rect.bottomLeft() + QPointF(0, 8), rect.bottomRight() + QPointF(0, 8), QStringLiteral("L"));
        measure(p, rect.topRight() + QPointF(8, 0), rect.bottomRight() + QPointF(8, 0), QStringLiteral("W"));
        break;
    }
    case Shape::Circle:
        p.drawEllipse(square);
        measure(p, square.center(), QPointF(square.right(), square.center().y()), QStringLiteral("r"));
        break;
    case Shape::Cube: {
        // The front face gives up 30 percent of the side for the depth. With a side of 100 it is
        // 70 wide and starts 30 down, so the slanted edges end exactly at the square's top and
        // right.
        const double d = side * 0.3;
        const QRectF front(square.left(), square.top() + d, side - d, side - d);
        p.setBrush(kShade);
        p.drawPolygon(QPolygonF({front.topLeft(), front.topLeft() + QPointF(d, -d), front.topRight() + QPointF(d, -d),
                                 front.topRight()}));
        p.drawPolygon(QPolygonF({front.topRight(), front.topRight() + QPointF(d, -d),
                                 front.bottomRight() + QPointF(d, -d), front.bottomRight()}));
        // The front is drawn last, over the edges it shares with the shaded top and side.
        p.setBrush(kFill);
        p.drawRect(front);
        measure(p, front.bottomLeft() + QPointF(0, 8), front.bottomRight() + QPointF(0, 8), QStringLiteral("X"));
        break;
    }
    case Shape::Sphere: {
        QRadialGradient light(square.center() - QPointF(side / 5, side / 5), side / 1.6);
        light.setColorAt(0, Qt::white);
        light.setColorAt(1, kShade);
        p.setBrush(light);
        p.drawEllipse(square);
        // Without this the flat ellipse would be filled with the gradient and hide part of the
        // sphere.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kLine, 1, Qt::DotLine));
        p.drawEllipse(QRectF(square.left(), square.center().y() - side / 8, side, side / 4));
        measure(p, square.center(), QPointF(square.right(), square.center().y()), QStringLiteral("r"));
        break;
    }
    case Shape::Cylinder: {
        // Half a rim is kept free above and below the body for the curved ends. With a side of 100
        // the rim is 20 and the body runs from 10 to 90.
        const double rim = side / 5;
        const QRectF body(square.left() + side / 6, square.top() + rim / 2, side * 2 / 3, side - rim);
        QPainterPath path;
        path.moveTo(body.topLeft());
        path.lineTo(body.bottomLeft());
        // Starts at the left end, where the line stopped, and sweeps counter-clockwise through the
        // bottom to the right end.
        path.arcTo(QRectF(body.left(), body.bottom() - rim / 2, body.width(), rim), 180, 180);
        path.lineTo(body.topRight());
        path.closeSubpath();
        p.setBrush(kShade);
        p.drawPath(path);
        p.setBrush(kFill);
        // Covers the straight top edge of the path, so it has to follow it.
        p.drawEllipse(QRectF(body.left(), body.top() - rim / 2, body.width(), rim));
        measure(p, body.topRight() + QPointF(8, 0), body.bottomRight() + QPointF(8, 0), QStringLiteral("L"));
        measure(p, QPointF(body.center().x(), body.top()), body.topRight(), QStringLiteral("r"));
        break;
    }
    }
    return image;
}

}  // namespace utility
