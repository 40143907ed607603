#include "GradientPanel.h"

#include <QPainter>

namespace ui {

GradientPanel::GradientPanel(const QGradientStops &stops, Direction direction, QWidget *parent, Overlay overlay)
    : QWidget(parent)
    , m_stops(stops)
    , m_direction(direction)
    , m_overlay(std::move(overlay))
{
}

QLinearGradient GradientPanel::shade(const QGradientStops &stops, Direction direction, const QRect &area)
{
    // The far edge is the area's outer edge, one past its last pixel, so the shade ends there.
    const QPointF end(direction == Direction::Diagonal ? area.left() + area.width() : area.left(),
                      area.top() + area.height());
    QLinearGradient gradient(area.topLeft(), end);
    gradient.setStops(stops);
    return gradient;
}

void GradientPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), shade(m_stops, m_direction, rect()));
    if (m_overlay)
        m_overlay(p, rect());
}

}  // namespace ui
