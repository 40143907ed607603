#pragma once

#include <QGradientStops>
#include <QLinearGradient>
#include <QWidget>

#include <functional>

namespace ui {

// A window's picture panel: a linear shade down the panel or from corner to corner, with
// what a window draws over it (a band, a border, a second field) handed in as a picture.
class GradientPanel : public QWidget {
public:
    enum class Direction { Down, Diagonal };
    using Overlay = std::function<void(QPainter &, const QRect &)>;

    GradientPanel(const QGradientStops &stops, Direction direction, QWidget *parent = nullptr, Overlay overlay = {});

    // The shade across an area, so that an overlay can lay a second field in the same manner.
    static QLinearGradient shade(const QGradientStops &stops, Direction direction, const QRect &area);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QGradientStops m_stops;
    Direction m_direction;
    Overlay m_overlay;
};

}  // namespace ui
