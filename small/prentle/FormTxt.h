#pragma once

#include <QWidget>

namespace small {

class TextView;

// "Scheduler Haskel": the Prentle program's one window, showing the diary's schedule
// text file. A file that is not there is said before the window opens; Esc from any
// control, or the close box, ends the program.
class FormTxt : public QWidget {
    Q_OBJECT
public:
    explicit FormTxt(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    TextView *Txtview1;

    void Form_Load();
    // Every key reaches the window before the control that has the focus.
    bool Form_KeyPress(QKeyEvent *event);
};

}  // namespace small
