#pragma once

#include <QImage>
#include <QMenu>

namespace tray {

// The tray's pop-up menu as its menu component draws it: an icon beside each entry, a
// picture down the left side, and its own colours for the highlight, border, text and
// separator lines.
class PopMenu : public QMenu {
    Q_OBJECT
public:
    struct Colours {
        QColor highlight;
        QColor border;
        QColor text;
        QColor lines;
    };

    PopMenu(const QString &title, const Colours &colours, QWidget *parent = nullptr);

    void setSidePicture(const QImage &picture) { m_side = picture; }
    QImage sidePicture() const { return m_side; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_side;
};

}  // namespace tray
