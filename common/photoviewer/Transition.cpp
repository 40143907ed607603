/*
 * Changes the content of a widget with a short animation from the old look to the new. A run takes
 * a snapshot of the widget, lets the receivers of placeNewContent put the new content in place,
 * then covers it with the snapshot. The animation moves a progress value from 0 to 1, and the
 * covering widget paints less of the snapshot at each step until it is hidden.
 */
#include "Transition.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <cmath>

namespace photoviewer {

// The old look, drawn over the new one as far as the effect has not yet taken it away.
class Transition::Overlay : public QWidget {
public:
    explicit Overlay(QWidget *parent)
        : QWidget(parent)
    {
        // The overlay covers the new content while the effect runs; mouse events pass through it
        // to the widgets below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

    QPixmap old;
    int effect = kStepEffect;
    double progress = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QRectF area = rect();
        switch (effect) {
        case kShowEffect: {
            // The new picture comes in from the left.
            const QRectF keep(area.left() + area.width() * progress, area.top(), area.width() * (1 - progress),
                              area.height());
            // At progress 0.25 in a width of 400, the old picture is kept from 100 to the right
            // edge.
            p.setClipRect(keep);
            break;
        }
        case kAlternativeEffect: {
            // A circle of the new picture opens from the centre.
            const double radius = std::hypot(area.width(), area.height()) / 2 * progress;
            QPainterPath outside;
            outside.addRect(area);
            QPainterPath circle;
            circle.addEllipse(area.center(), radius, radius);
            p.setClipPath(outside.subtracted(circle));
            break;
        }
        // Other effects fade the old picture out evenly.
        default:
            p.setOpacity(1 - progress);
            break;
        }
        p.drawPixmap(0, 0, old);
    }
};

Transition::Transition(QWidget *parent)
    : QWidget(parent)
    , m_overlay(new Overlay(this))
    , m_animation(new QVariantAnimation(this))
{
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_overlay->progress = value.toDouble();
        m_overlay->update();
    });
    connect(m_animation, &QVariantAnimation::finished, this, [this] { m_overlay->hide(); });
}

Transition::~Transition() = default;

void Transition::run(int effect, int durationMs)
{
    // An effect still running is ended first, so that its overlay is not caught in the new
    // snapshot.
    finish();
    m_effect = effect;
    m_duration = durationMs;
    // The snapshot must precede the signal, which replaces what it shows.
    const QPixmap old = isVisible() ? grab() : QPixmap();
    emit placeNewContent();
    // With nothing to fade from, or no time to do it in, the new content simply stands.
    if (old.isNull() || durationMs <= 0)
        return;
    m_overlay->old = old;
    m_overlay->effect = effect;
    m_overlay->progress = 0;
    m_overlay->setGeometry(rect());
    // Content just placed may lie above the overlay in the stacking order.
    m_overlay->raise();
    m_overlay->show();
    m_animation->setDuration(durationMs);
    m_animation->start();
}

void Transition::finish()
{
    if (m_animation->state() == QAbstractAnimation::Running)
        m_animation->setCurrentTime(m_animation->duration());  // ends it, and hides the old look
    m_animation->stop();
    m_overlay->hide();
}

bool Transition::isRunning() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

}  // namespace photoviewer
