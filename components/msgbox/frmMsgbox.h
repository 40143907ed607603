#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace components::msgbox {

// The development notice: a borderless panel on a cloudy background headed "WARNING",
// four lines saying that the program is still under development, the team's name and
// an "OK" button that closes it. It stands centred on the screen.
class frmMsgbox : public QDialog {
    Q_OBJECT
public:
    explicit frmMsgbox(QWidget *parent = nullptr);

protected:
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    QLabel *Image1;
    QLabel *Label2;
    QLabel *Label6;
    QLabel *Label1;
    QLabel *Label4;
    QLabel *Label5;
    QLabel *Label3;
    QPushButton *cmdClose;

    void Form_Load();
    void CentreWindow();

    QImage m_background;
};

}  // namespace components::msgbox
