/*
 * Paints a round clock that fits its widget, from a time and a back colour handed in by the owner.
 * Both setters store their value and ask for a repaint with update(), and paintEvent later reads
 * what was stored, so drawing happens only there.
 */
#include "AnalogClock.h"

#include <QPainter>
#include <QPainterPath>

namespace desk {

AnalogClock::AnalogClock(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void AnalogClock::setValue(const QTime &time)
{
    if (!time.isValid())
        return;
    // The hands move by whole seconds; a tick within the same second draws nothing.
    const bool moved = time.msecsSinceStartOfDay() / 1000 != m_value.msecsSinceStartOfDay() / 1000;
    m_value = time;
    if (moved)
        update();
}

void AnalogClock::setBackColor(ui::OleColor color)
{
    m_backColor = color;
    update();
}

void AnalogClock::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int side = qMin(width(), height());
    p.translate(width() / 2.0, height() / 2.0);
    // From here on the shorter side measures 200 units with the origin in the middle. The face's
    // radius of 95 plus half of its 6 unit pen reaches 98, so the rim stays inside the widget.
    p.scale(side / 200.0, side / 200.0);

    // The face: the back colour with a darker rim.
    const QColor face = ui::colorFromOle(m_backColor);
    p.setPen(QPen(face.darker(160), 6));
    p.setBrush(face);
    p.drawEllipse(QPointF(0, 0), 95, 95);

    // Hour and minute marks.
    for (int i = 0; i < 60; ++i) {
        const bool hour = i % 5 == 0;
        p.setPen(QPen(face.darker(hour ? 300 : 180), hour ? 4 : 1.5));
        p.drawLine(QPointF(0, hour ? -74 : -80), QPointF(0, -86));
        // Sixty turns of 6 degrees make a full circle, so the painter is upright again for the
        // hands.
        p.rotate(6);
    }

    const auto hand = [&p](double angle, double length, double width, const QColor &colour) {
        p.save();
        p.rotate(angle);
        QPainterPath shape;
        shape.moveTo(-width / 2, 10);
        shape.lineTo(width / 2, 10);
        shape.lineTo(width / 4, -length);
        shape.lineTo(-width / 4, -length);
        shape.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawPath(shape);
        p.restore();
    };
    const QTime t = m_value;
    // At 15:30 this is 30 * (3 + 0.5) = 105 degrees, halfway between 3 and 4.
    hand(30.0 * ((t.hour() % 12) + t.minute() / 60.0), 48, 8, QColor(20, 20, 60));
    hand(6.0 * (t.minute() + t.second() / 60.0), 70, 6, QColor(20, 20, 60));
    hand(6.0 * t.second(), 80, 2, QColor(180, 0, 0));
    p.setBrush(QColor(180, 0, 0));
    p.drawEllipse(QPointF(0, 0), 4, 4);
}

}  // namespace desk
