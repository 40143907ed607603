/*
 * Keeps what is drawn in an image in the picture's own pixels, and shows it at the canvas's zoom.
 * The canvas's drawing methods write into m_image at once and then ask for a repaint, while
 * paintEvent only copies from that image. repaintImage rebuilds it from the background colour and
 * m_picture, which is how drawing is erased. Shapes are child widgets that take the zoom from
 * their parent canvas, so each zoom change has to place them again. The palette works apart from
 * these, on a fixed image without zoom.
 */
#include "PaintControls.h"

#include "PaintRules.h"
#include "common/imaging/PenDrawing.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace pictures {

CanvasShape::CanvasShape(Kind kind, const QString &name, QWidget *canvas)
    : QWidget(canvas)
    , m_kind(kind)
{
    setObjectName(name);
    // Pointer events pass through to the canvas, so a shape under the pointer does not interrupt a
    // drag.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void CanvasShape::setLine(const QPoint &from, const QPoint &to)
{
    m_from = from;
    m_to = to;
    place();
}

void CanvasShape::setFrame(const QRect &frame)
{
    m_frame = frame;
    place();
}

void CanvasShape::setPen(const QColor &color, int width, Qt::PenStyle style)
{
    m_color = color;
    m_width = qMax(1, width);
    m_style = style;
    place();
}

namespace {

// The zoom of the canvas a shape lies on.
double canvasZoom(const QWidget *shape)
{
    const auto *canvas = qobject_cast<const PaintCanvas *>(shape->parentWidget());
    return canvas ? canvas->zoom() : 1.0;
}

}  // namespace

void CanvasShape::place()
{
    // Leaves room for half the pen and one pixel more, as the widget clips whatever lies outside
    // it. A line from (10,10) to (20,10) with width 5 has margin 3 and takes (7,7), 18 by 8; at
    // zoom 2 the widget lies at (14,14), 36 by 16.
    const int margin = m_width / 2 + 1;
    const QRect box = m_kind == Kind::Line ? QRect(m_from, m_to).normalized() : m_frame;
    const QRectF onCanvas = QRectF(box.adjusted(-margin, -margin, margin + 1, margin + 1));
    const double zoom = canvasZoom(this);
    setGeometry(QRectF(onCanvas.topLeft() * zoom, onCanvas.size() * zoom).toAlignedRect());
    update();
}

void CanvasShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QPen pen(m_color, m_width, m_style, Qt::RoundCap, Qt::RoundJoin);
    // Width 0 makes Qt's cosmetic pen, which stays one screen pixel wide at every zoom.
    if (m_width <= 1)
        pen.setWidth(0);
    painter.setPen(pen);
    // Drawn in the picture's pixels, shown at the canvas's zoom.
    const double zoom = canvasZoom(this);
    // The widget's position is in screen pixels, so this shift has to come before the scaling.
    painter.translate(-pos());
    painter.scale(zoom, zoom);
    if (m_kind == Kind::Line)
        painter.drawLine(m_from, m_to);
    else
        painter.drawRect(m_frame);
}

PaintCanvas::PaintCanvas(const QSize &size, QWidget *parent)
    : QWidget(parent)
    , m_image(size, QImage::Format_RGB32)
{
    resize(size);
    setCursor(Qt::CrossCursor);
    // Qt no longer clears the widget before painting, so paintEvent has to cover the whole exposed
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaintCanvas::repaintImage()
{
    // A picture with transparency keeps it, so that a file of a type that holds it
    // keeps it too; the background colour shows through only on screen.
    m_image.fill(m_image.hasAlphaChannel() ? QColor(Qt::transparent) : m_back);
    if (!m_picture.isNull()) {
        QPainter painter(&m_image);
        painter.drawImage(0, 0, m_picture);
    }
    update();
}

void PaintCanvas::setEmptyPicture()
{
    m_picture = QImage();
    // A fresh image drops the alpha channel that an earlier picture may have brought; the size
    // stays, so the widget needs no resizing.
    m_image = QImage(m_image.size(), QImage::Format_RGB32);
    repaintImage();
}

void PaintCanvas::setPicture(const QImage &picture)
{
    m_picture = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                   : QImage::Format_RGB32);
    m_image = QImage(m_picture.size(), m_picture.format());
    fitToZoom();
    repaintImage();
}

void PaintCanvas::setZoom(double factor)
{
    // Written this way round, the test turns away NaN as well as zero and negative factors.
    if (!(factor > 0))
        return;
    m_zoom = factor;
    fitToZoom();
    update();
}

void PaintCanvas::fitToZoom()
{
    // Never below one pixel: a 3 by 3 picture at zoom 0.1 would otherwise round to an empty
    // widget.
    resize((QSizeF(m_image.size()) * m_zoom).toSize().expandedTo(QSize(1, 1)));
    for (auto *shape : findChildren<CanvasShape *>(Qt::FindDirectChildrenOnly))
        shape->place();
}

void PaintCanvas::setBackColor(const QColor &color)
{
    m_back = color;
    repaintImage();
}

QRgb PaintCanvas::pixel(const QPoint &at) const
{
    // Off the picture the result is 0, which differs from opaque black (0xFF000000).
    return m_image.valid(at) ? m_image.pixel(at) : 0;
}

void PaintCanvas::fillRect(const QRect &area, const QColor &color)
{
    QPainter painter(&m_image);
    painter.fillRect(area, color);
    update();
}

namespace {

imaging::DrawPen penOf(const QColor &color, int width, int style)
{
    return imaging::DrawPen{color, width, penDrawStyle(style, width), 13};
}

}  // namespace

void PaintCanvas::drawLine(const QPointF &from, const QPointF &to)
{
    drawLine(from, to, m_foreColor);
}

void PaintCanvas::drawLine(const QPointF &from, const QPointF &to, const QColor &color)
{
    const imaging::DrawPen pen = penOf(color, m_drawWidth, m_drawStyle);
    if (pen.style == 0)
        return;  // a transparent pen draws nothing
    if (from == to) {
        // A line that goes nowhere leaves a dot as wide as the pen.
        QPainter painter(&m_image);
        if (m_drawWidth <= 1) {
            painter.setPen(color);
            painter.drawPoint(from);
        } else {
            // Round the middle of the pixel.
            painter.setPen(Qt::NoPen);
            painter.setBrush(color);
            // With width 5 at (10,10) the circle has radius 2.5 around (10.5,10.5) and spans 8 to
            // 13, which is pixels 8 to 12.
            painter.drawEllipse(from + QPointF(0.5, 0.5), m_drawWidth / 2.0, m_drawWidth / 2.0);
        }
    } else {
        imaging::drawLine(m_image, from, to, pen);
    }
    update();
}

void PaintCanvas::fillBox(const QPoint &corner, const QPoint &opposite)
{
    // Style index 0 gives a solid pen, so the box is filled even while the line style is
    // transparent.
    imaging::fillBox(m_image, corner, opposite, penOf(m_foreColor, m_drawWidth, 0));
    update();
}

void PaintCanvas::drawBox(const QPoint &corner, const QPoint &opposite)
{
    const QPoint a(corner.x(), opposite.y());
    const QPoint b(opposite.x(), corner.y());
    drawLine(corner, a);
    drawLine(a, opposite);
    drawLine(opposite, b);
    drawLine(b, corner);
}

void PaintCanvas::drawCircle(const QPoint &centre, int radius)
{
    // The fill goes first so that the outline lies over it; it does not depend on the line style.
    if (m_fillSolid) {
        QPainter painter(&m_image);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_fillColor);
        painter.drawEllipse(QPointF(centre), radius, radius);
    }
    const imaging::DrawPen pen = penOf(m_foreColor, m_drawWidth, m_drawStyle);
    if (pen.style != 0)
        imaging::drawCircle(m_image, centre, radius, pen);
    update();
}

void PaintCanvas::floodFill(const QPoint &at)
{
    // May change the format of m_image: a premultiplied image comes back as plain ARGB32, still
    // with its alpha channel.
    pictures::floodFill(m_image, at, m_foreColor);
    update();
}

void PaintCanvas::drawText(const QPoint &topLeft, const QString &text, const QFont &font)
{
    imaging::drawText(m_image, topLeft, text, font, penOf(m_foreColor, 1, 0));
    update();
}

void PaintCanvas::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (m_image.hasAlphaChannel())
        painter.fillRect(event->rect(), m_back);
    if (m_zoom == 1.0) {
        painter.drawImage(event->rect().topLeft(), m_image, event->rect());
        return;
    }
    // Enlarged, each pixel shows as a block to draw in; reduced, the picture smoothly.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, m_zoom < 1.0);
    const QRectF shown(event->rect());
    // Only the exposed part is drawn: at zoom 4 the area (40,20), 80 by 40, comes from (10,5), 20
    // by 10 in the picture.
    painter.drawImage(shown, m_image, QRectF(shown.topLeft() / m_zoom, shown.size() / m_zoom));
}

void PaintCanvas::mousePressEvent(QMouseEvent *event)
{
    emit mouseDown(event->button(), event->position() / m_zoom);
}

void PaintCanvas::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMove(event->buttons(), event->position() / m_zoom);
}

void PaintCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    emit mouseUp(event->button(), event->position() / m_zoom);
    // Tested in widget coordinates, so the position is not divided by the zoom here. A release
    // outside the canvas ends the drag without a click.
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

// Overridden because QWidget's own handler calls mousePressEvent, which would emit a second
// mouseDown.
void PaintCanvas::mouseDoubleClickEvent(QMouseEvent *)
{
    // The second press of a double click is no press of its own: only its release and
    // click follow.
}

PaletteBox::PaletteBox(QWidget *parent)
    : QWidget(parent)
    , m_field(paletteField())
{
    setFixedSize(m_field.size());
    setCursor(Qt::CrossCursor);
}

std::optional<QColor> PaletteBox::colorAt(const QPointF &point) const
{
    // Rounding down keeps a point just off the field outside: -0.4 becomes -1, where a plain cast
    // would give 0.
    const QPoint at(int(std::floor(point.x())), int(std::floor(point.y())));
    if (!m_field.valid(at))
        return std::nullopt;
    return QColor(m_field.pixel(at));
}

void PaletteBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_field);
}

void PaletteBox::mousePressEvent(QMouseEvent *event)
{
    emit mouseDown(event->button(), event->position());
}

void PaletteBox::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMove(event->position());
}

void PaletteBox::mouseReleaseEvent(QMouseEvent *)
{
    emit mouseUp();
}

}  // namespace pictures
