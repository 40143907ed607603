#pragma once

#include "ScreenPictures.h"
#include "common/imaging/ShownPicture.h"

#include <QPoint>
#include <QWidget>

class QComboBox;
class QLabel;
class QTimer;

namespace photoviewer {
class Transition;
}

namespace small {

// "Transitions": the Stellan screen saver's one window. Dark and borderless over the
// whole screen, it shows the pictures of its list one a tick with a transition, and
// ends at a key, a movement of the pointer over its margin, a press on the picture, its
// closing, or a tick after the last picture came. Inside the window that the desktop's
// own screen saver gives it, the desktop reads the input and ends the program. Each
// picture is decoded at the show area's size on a worker thread during the tick before
// its own.
class FrmPresentation : public QWidget {
    Q_OBJECT
public:
    explicit FrmPresentation(QWidget *parent = nullptr);

    // Opens the picture list at its first row and starts the timer.
    void StartShow();

public slots:
    void Timer1_Timer();
    // The transition's event: the next picture goes onto the panel.
    void SSTransition1_Transition();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QComboBox *cboSpeed;
    photoviewer::Transition *SSTransition1;
    QLabel *Picture1;
    QTimer *Timer1;

    void Form_Load();
    void Form_Resize();
    // Stops the process there: no other window step or clean-up runs.
    void endNow();
    // The show area for the window's size, and its size in device pixels.
    QRect showArea() const;
    QSize showPixels() const;
    // Asks for the current row's picture.
    void requestPicture();
    // Shows a picture on the panel, fitted into the show area; a picture that could not
    // be loaded leaves the panel with what it shows.
    void showPicture(const imaging::ShownPicture &picture);

    ScreenRecordset Data1;
    imaging::ShownPictureLoader m_pictures;
    // Where the pointer rested when the show began: a window opening under it is sent a
    // motion there, which is no movement of the user's.
    QPoint m_restingPointer;
    // Drawing inside the desktop's screen saver window, which ends the program itself.
    bool m_inSaverWindow = false;
};

}  // namespace small
