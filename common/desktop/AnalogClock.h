#pragma once

#include "common/ui/OleColor.h"

#include <QTime>
#include <QWidget>

namespace desk {

// A round clock face that shows the time it is given; it keeps no time of its own.
class AnalogClock : public QWidget {
    Q_OBJECT
public:
    explicit AnalogClock(QWidget *parent = nullptr);

    QTime Value() const { return m_value; }
    void setValue(const QTime &time);
    ui::OleColor BackColor() const { return m_backColor; }
    void setBackColor(ui::OleColor color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTime m_value{0, 0};
    ui::OleColor m_backColor = ui::rgbColor(255, 255, 255);
};

}  // namespace desk
