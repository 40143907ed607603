#pragma once

#include <QDialog>
#include <QRect>
#include <QSize>

namespace imaging {
class PictureView;
}
class QLabel;

namespace components::vivaz {

// Where the picture view stands on a screen of the given size in pixels: 1024 by 760,
// centred, its sides cut equally where the screen is smaller.
QRect photoViewPlace(const QSize &screen);

// The photo window: one picture (CurPhotoPath) large and centred on a black screen,
// without a border, until a click anywhere or Esc closes it. Each time the window
// becomes active again it shows the picture afresh. A picture that cannot be shown is
// named in a line of text instead.
class frmView : public QDialog {
    Q_OBJECT
public:
    explicit frmView(QWidget *parent = nullptr);

    // Shows the picture file in the view; false when it cannot be read.
    bool SetFileName(const QString &FName);

protected:
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    imaging::PictureView *XpressView;
    QLabel *lblNoPicture;

    void Form_Activate();

    bool m_wasDeactivated = false;
};

}  // namespace components::vivaz
