/*
 * Draws small pictures in code, so no image files are needed for them: an icon for each tool and a
 * mouse pointer for the eraser. Both public functions start from a transparent square made by the
 * same helper, paint on it and wrap the result. The eraser's icon and its pointer share one
 * drawing routine, so a change to the block shows in both. Coordinates are plain pixels laid out
 * by hand for a square of 24, or 16 for the pointer, so a new side length does not rescale the
 * shapes.
 */
#include "ToolPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace pictures {

namespace {

constexpr int kSide = 24;

QPixmap blank(int side = kSide)
{
    QPixmap p(side, side);
    // A new QPixmap holds undefined pixels, so it must be filled before anything is drawn.
    p.fill(Qt::transparent);
    return p;
}

// Leaves its own pen and brush set on the painter. The blue band is the left third of the box: 6
// of the icon's 18 pixels.
void drawEraserBlock(QPainter &painter, const QRectF &box)
{
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(240, 160, 170));
    painter.drawRect(box);
    painter.setBrush(QColor(90, 110, 200));
    painter.drawRect(QRectF(box.left(), box.top(), box.width() / 3, box.height()));
}

}  // namespace

QIcon toolPicture(ToolPicture tool)
{
    QPixmap pixmap = blank();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPen ink(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(ink);
    // Cases start with the black ink pen and no brush, so an outlined shape stays hollow unless
    // its case sets one.
    switch (tool) {
    case ToolPicture::Pencil: {
        painter.setBrush(QColor(250, 200, 60));
        QPainterPath body;
        body.moveTo(5, 19);
        body.lineTo(16, 4);
        body.lineTo(20, 7);
        body.lineTo(9, 22);
        body.closeSubpath();
        painter.drawPath(body);
        painter.drawLine(QPointF(5, 19), QPointF(4, 22));
        break;
    }
    case ToolPicture::Line: painter.drawLine(4, 20, 20, 4); break;
    case ToolPicture::FilledBox:
        painter.setBrush(QColor(60, 110, 200));
        painter.drawRect(4, 6, 16, 12);
        break;
    case ToolPicture::Box: painter.drawRect(4, 6, 16, 12); break;
    case ToolPicture::Circle: painter.drawEllipse(QPointF(12, 12), 8, 8); break;
    case ToolPicture::FilledCircle:
        painter.setBrush(QColor(60, 110, 200));
        painter.drawEllipse(QPointF(12, 12), 8, 8);
        break;
    case ToolPicture::Fill: {
        // A tipped pail with paint running from it.
        painter.setBrush(QColor(200, 200, 200));
        painter.drawPolygon(QPolygonF({QPointF(4, 10), QPointF(12, 3), QPointF(19, 10), QPointF(11, 17)}));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(200, 40, 40));
        painter.drawEllipse(QPointF(19, 17), 2.5, 4);
        break;
    }
    case ToolPicture::Drop: {
        painter.setBrush(QColor(60, 110, 200));
        QPainterPath drop;
        drop.moveTo(12, 3);
        drop.cubicTo(18, 11, 18, 14, 18, 15);
        // The arc starts at (18, 15), where the curve ended, and the negative sweep takes it
        // clockwise through the bottom to (6, 15).
        drop.arcTo(QRectF(6, 9, 12, 12), 0, -180);
        drop.cubicTo(6, 14, 6, 11, 12, 3);
        painter.drawPath(drop);
        break;
    }
    case ToolPicture::Ribbon: {
        const QColor colours[] = {QColor(230, 60, 60), QColor(240, 170, 40), QColor(60, 170, 80), QColor(60, 110, 200)};
        for (int i = 0; i < 4; ++i) {
            painter.setPen(QPen(colours[i], 2));
            QPainterPath wave;
            // Each wave lies 3 pixels below the last, starting at 8, 11, 14 and 17.
            wave.moveTo(3, 8 + 3 * i);
            wave.cubicTo(9, 2 + 3 * i, 15, 14 + 3 * i, 21, 8 + 3 * i);
            painter.drawPath(wave);
        }
        break;
    }
    case ToolPicture::Eraser: drawEraserBlock(painter, QRectF(3, 7, 18, 10)); break;
    case ToolPicture::Select:
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(4, 5, 16, 14);
        break;
    case ToolPicture::Text: {
        QFont font(QStringLiteral("Serif"));
        font.setPixelSize(20);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(QRect(0, 0, kSide, kSide), Qt::AlignCenter, QStringLiteral("A"));
        break;
    }
    }
    return QIcon(pixmap);
}

QCursor eraserPointer()
{
    QPixmap pixmap = blank(16);
    QPainter painter(&pixmap);
    drawEraserBlock(painter, QRectF(0.5, 0.5, 14, 9));
    return QCursor(pixmap, 0, 0);
}

}  // namespace pictures
