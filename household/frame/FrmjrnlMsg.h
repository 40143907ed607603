#pragma once

#include <QDialog>

class QLabel;
class QTimer;

namespace household {

// "Data save to Olvane Journal": a notice without a title bar that says the data was
// also saved to the journal program, with its category, and closes itself two seconds
// after it is shown.
class FrmjrnlMsg : public QDialog {
    Q_OBJECT
public:
    explicit FrmjrnlMsg(QWidget *parent = nullptr);

public slots:
    // The timer's first tick closes the notice.
    void Timer1_Timer();

private:
    QLabel *Label2;
    QLabel *Label3;
    QLabel *LblCat;  // the category of the saved data
    QTimer *Timer1;
};

}  // namespace household
