/*
 * Draws one picture centred in a widget and reports left clicks on it. setPicture and
 * setBackground store their value and call update(); paintEvent draws later from what is stored.
 */
#include "ThumbnailView.h"

#include <QMouseEvent>
#include <QPainter>

namespace photos {

ThumbnailView::ThumbnailView(QWidget *parent)
    : QWidget(parent)
    , m_background(0x40, 0x40, 0x40)
{
}

void ThumbnailView::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

void ThumbnailView::setBackground(const QColor &colour)
{
    if (colour == m_background)
        return;
    m_background = colour;
    update();
}

void ThumbnailView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_background);
    if (m_picture.isNull() || width() < 3 || height() < 3)
        return;
    // One pixel stays free on each side: a 400 × 200 picture in a 102 × 102 widget is drawn 100 ×
    // 50 at (1, 26).
    const QSize shown = m_picture.size().scaled(size() - QSize(2, 2), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, m_picture);
}

void ThumbnailView::mouseReleaseEvent(QMouseEvent *event)
{
    // A press dragged off the widget and released outside emits nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

}  // namespace photos
