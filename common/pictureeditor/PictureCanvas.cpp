/*
 * Shows one picture in a scrollable view, draws on it, marks a selection and hands pointer events
 * on. The image, size mode, zoom, scroll bars and viewport size together decide the rectangle from
 * shownRect, which both painting and pictureAt build on, so what is seen and what is pointed at
 * agree. Anything that changes one of these must run updateScrollBars and repaint. Drawing and the
 * rubber band work in picture pixels and stay in place when the view changes.
 */
#include "common/pictureeditor/PictureCanvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace pictureeditor {

namespace {

// Zooming further in or out shows nothing more.
constexpr double kMaxZoom = 16.0;

}  // namespace

PictureCanvas::PictureCanvas(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Moves are reported with no button held too, so a following band tracks the bare pointer.
    viewport()->setMouseTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textFont = font();
}

imaging::Result PictureCanvas::load(const QString &path)
{
    imaging::Picture picture;
    // Members change only after both reading and conversion have succeeded, so a failed load
    // leaves the old picture, name and metadata together.
    if (imaging::Result read = picture.load(path); !read)
        return read;
    const QImage image = picture.toImage();
    if (image.isNull())
        return imaging::Result::failure(QStringLiteral("The picture cannot be shown."));
    m_image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    m_fileName = path;
    m_metadata = picture.metadata();
    m_band = false;
    updateScrollBars();
    viewport()->update();
    return {};
}

void PictureCanvas::setPicture(const QImage &image)
{
    m_image = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    updateScrollBars();
    viewport()->update();
}

void PictureCanvas::setSizeMode(int mode)
{
    // Numbers between the modes, such as 1 and 3, leave the mode as it is.
    if (mode != Zoomed && mode != Natural && mode != Fitted)
        return;
    m_sizeMode = mode;
    updateScrollBars();
    viewport()->update();
}

void PictureCanvas::setZoomFactor(double factor)
{
    // Written as a negation so that NaN is refused along with zero and negative factors.
    if (!(factor > 0))
        return;
    m_zoom = std::min(factor, kMaxZoom);
    updateScrollBars();
    viewport()->update();
}

void PictureCanvas::setScrollBarsShown(bool shown)
{
    m_scrollBars = shown;
    const Qt::ScrollBarPolicy policy = shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
    updateScrollBars();
}

QSizeF PictureCanvas::shownSize() const
{
    if (m_image.isNull())
        return {};
    const QSizeF own = QSizeF(m_image.size());
    const QSizeF room = QSizeF(viewport()->size());
    switch (m_sizeMode) {
    case Fitted:
        // Fitting also enlarges: a 100 x 50 picture in a 400 x 400 view shows at 400 x 200.
        return room.isEmpty() ? own : own.scaled(room, Qt::KeepAspectRatio);
    case Natural: {
        const QSizeF zoomed = own * m_zoom;
        // The zoom holds while the result fits; 800 x 600 at zoom 1 in a 400 x 400 view becomes
        // 400 x 300.
        if (room.isEmpty() || (zoomed.width() <= room.width() && zoomed.height() <= room.height()))
            return zoomed;
        return zoomed.scaled(room, Qt::KeepAspectRatio);
    }
    default:
        return own * m_zoom;
    }
}

QRectF PictureCanvas::shownRect() const
{
    const QSizeF size = shownSize();
    // The scroll offset moves the picture up and left. The other modes ignore the bars and centre
    // instead: 400 x 300 in a 400 x 400 view has its top at 50.
    if (m_sizeMode == Zoomed)
        return QRectF(QPointF(-horizontalScrollBar()->value(), -verticalScrollBar()->value()), size);
    const QSizeF room = QSizeF(viewport()->size());
    return QRectF(QPointF((room.width() - size.width()) / 2, (room.height() - size.height()) / 2), size);
}

QPointF PictureCanvas::pictureAt(const QPoint &viewPoint) const
{
    const QRectF shown = shownRect();
    if (m_image.isNull() || shown.isEmpty())
        return QPointF(viewPoint);
    // Undoes the placing and scaling of shownRect. An 800 pixel wide picture shown 400 wide from
    // left 0 gives 200 for view x 100. Points beside the picture give coordinates outside it;
    // nothing is clamped here.
    return QPointF((viewPoint.x() - shown.left()) * m_image.width() / shown.width(),
                   (viewPoint.y() - shown.top()) * m_image.height() / shown.height());
}

void PictureCanvas::updateScrollBars()
{
    // A default QSizeF measures -1 each way, so the modes that never scroll, and an empty canvas,
    // end with the range 0 to 0.
    const QSizeF size = m_sizeMode == Zoomed ? shownSize() : QSizeF();
    const QSize room = viewport()->size();
    // The range is the part that does not fit: 900 pixels in a 400 pixel view scroll from 0 to
    // 500. A partly covered last pixel is rounded up so that it can be reached.
    horizontalScrollBar()->setRange(0, std::max(0, int(std::ceil(size.width())) - room.width()));
    verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(size.height())) - room.height()));
    horizontalScrollBar()->setPageStep(room.width());
    verticalScrollBar()->setPageStep(room.height());
}

imaging::DrawPen PictureCanvas::pen(const QColor &color) const
{
    return imaging::DrawPen{color, m_drawWidth, m_drawStyle, m_drawMode};
}

void PictureCanvas::drawLine(const QPointF &from, const QPointF &to, const QColor &color)
{
    imaging::drawLine(m_image, from, to, pen(color));
    viewport()->update();
}

void PictureCanvas::drawBox(const QPoint &corner, const QPoint &opposite, const QColor &color)
{
    imaging::fillBox(m_image, corner, opposite, pen(color));
    viewport()->update();
}

void PictureCanvas::drawCircle(const QPointF &centre, double radius, const QColor &color)
{
    imaging::drawCircle(m_image, centre, radius, pen(color));
    viewport()->update();
}

void PictureCanvas::drawText(const QPointF &topLeft, const QString &text, const QColor &color)
{
    imaging::drawText(m_image, topLeft, text, m_textFont, pen(color));
    viewport()->update();
}

void PictureCanvas::rubberBandOn(const QPoint &anchor, bool follow)
{
    m_band = true;
    m_bandFollows = follow;
    m_bandAnchor = anchor;
    // Both corners start on the anchor, so the band covers one pixel until it is moved.
    m_bandCorner = anchor;
    viewport()->update();
}

void PictureCanvas::rubberBandTo(const QPoint &corner)
{
    if (!m_band)
        return;
    m_bandCorner = corner;
    viewport()->update();
}

void PictureCanvas::rubberBandOff()
{
    m_band = false;
    m_bandFollows = false;
    viewport()->update();
}

QRect PictureCanvas::selection() const
{
    if (!m_band)
        return {};
    // The corners may lie in any order and both count as inside: (10,10) and (4,20) give a box 7
    // wide and 11 high. It is then cut to the picture, as the pointer may have left it.
    const QRect box(QPoint(std::min(m_bandAnchor.x(), m_bandCorner.x()), std::min(m_bandAnchor.y(), m_bandCorner.y())),
                    QPoint(std::max(m_bandAnchor.x(), m_bandCorner.x()), std::max(m_bandAnchor.y(), m_bandCorner.y())));
    return box.intersected(m_image.rect());
}

void PictureCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    if (m_image.isNull())
        return;
    const QRectF shown = shownRect();
    // Enlarged pictures show their pixels; reduced ones are smoothed.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, shown.width() < m_image.width());
    painter.drawImage(shown, m_image);
    if (m_band) {
        const QRect box = QRect(m_bandAnchor, m_bandCorner).normalized();
        // The band is kept in picture pixels and scaled here, while its pen of width 0 stays one
        // view pixel wide at any zoom.
        const double sx = shown.width() / m_image.width();
        const double sy = shown.height() / m_image.height();
        const QRectF onView(shown.left() + box.left() * sx, shown.top() + box.top() * sy, box.width() * sx,
                            box.height() * sy);
        painter.setPen(QPen(Qt::black, 0, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(onView);
    }
}

void PictureCanvas::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void PictureCanvas::scrollContentsBy(int, int)
{
    // shownRect reads the bars' values, so a repaint is all that scrolling needs.
    viewport()->update();
}

void PictureCanvas::mousePressEvent(QMouseEvent *event)
{
    // Cleared before the signal goes out, so that a receiver may start a new following band during
    // it. The band itself stays shown.
    m_bandFollows = false;
    emit mousePressed(event->button(), event->modifiers(), event->position().toPoint());
}

void PictureCanvas::mouseMoveEvent(QMouseEvent *event)
{
    // The band moves first, so a receiver of mouseMoved already reads the new selection.
    if (m_band && m_bandFollows)
        rubberBandTo(pictureAt(event->position().toPoint()).toPoint());
    emit mouseMoved(event->buttons(), event->modifiers(), event->position().toPoint());
}

void PictureCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    emit mouseReleased(event->button(), event->modifiers(), event->position().toPoint());
}

void PictureCanvas::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        rubberBandOff();
        return;
    }
    if (event->text() == QLatin1String("+")) {
        setZoomFactor(m_zoom + 0.25);
        return;
    }
    if (event->text() == QLatin1String("-")) {
        // At 0.25 this asks for 0, which setZoomFactor refuses, so the zoom stays at 0.25.
        setZoomFactor(m_zoom - 0.25);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void PictureCanvas::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    emit focusLost();
}

}  // namespace pictureeditor
