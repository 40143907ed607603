/*
 * Shows one picture on a black, frameless full-screen dialog, or a line of text in the same
 * rectangle when the picture cannot be shown. The constructor loads nothing: Form_Activate reads
 * CurPhotoPath each time the window is shown and when it is activated again, so the path must be
 * set before that. Clicks and Esc that reach the picture view first are taken by the event filter,
 * while those on the dialog itself go through its own handlers.
 */
#include "frmView.h"

#include "basVivaz.h"

#include "common/imaging/PictureView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

#include <cmath>

namespace components::vivaz {

QRect photoViewPlace(const QSize &screen)
{
    constexpr int width = 1024;
    constexpr int height = 760;
    // Flooring rounds an odd difference down below zero too: a width of 1023 gives -0.5 and so -1,
    // where integer division would give 0. A screen of 800 by 600 places the view at -112, -80.
    const int left = int(std::floor((screen.width() - width) / 2.0));
    const int top = int(std::floor((screen.height() - height) / 2.0));
    return QRect(left, top, width, height);
}

frmView::frmView(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmView"));
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    black.setColor(QPalette::WindowText, Qt::white);
    setPalette(black);

    XpressView = new imaging::PictureView(this);
    XpressView->setObjectName(QStringLiteral("XpressView"));
    XpressView->setFrameShape(QFrame::NoFrame);
    XpressView->setFit(imaging::PictureView::Fit::FitToView);
    XpressView->setPalette(black);
    XpressView->viewport()->setAutoFillBackground(true);
    XpressView->viewport()->setPalette(black);
    // A click on the picture closes the window as a click beside it does, and Esc
    // reaches the window while the view has the focus.
    XpressView->installEventFilter(this);
    XpressView->viewport()->installEventFilter(this);
    // The filter goes only to children that exist at this point; a child added to the viewport
    // later needs its own.
    for (QWidget *child : XpressView->viewport()->findChildren<QWidget *>())
        child->installEventFilter(this);

    lblNoPicture = new QLabel(this);
    lblNoPicture->setObjectName(QStringLiteral("lblNoPicture"));
    lblNoPicture->setAlignment(Qt::AlignCenter);
    lblNoPicture->setWordWrap(true);
    lblNoPicture->hide();

    // The whole screen, also where no window manager maximizes windows.
    if (const QScreen *s = QApplication::primaryScreen())
        setGeometry(s->geometry());
    setWindowState(Qt::WindowMaximized);
}

bool frmView::SetFileName(const QString &FName)
{
    return XpressView->showFile(FName);
}

void frmView::Form_Activate()
{
    // Override cursors stack, so no return may come between this call and the restore at the end.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool shown = SetFileName(CurPhotoPath);
    const QScreen *s = screen() ? screen() : QApplication::primaryScreen();
    const QRect place = photoViewPlace(s ? s->geometry().size() : size());
    XpressView->setGeometry(place);
    XpressView->setFit(imaging::PictureView::Fit::FitToView);
    XpressView->setVisible(shown);
    lblNoPicture->setGeometry(place);
    lblNoPicture->setText(CurPhotoPath.isEmpty() ? QStringLiteral("No picture was given.")
                                                 : QStringLiteral("The picture \"%1\" could not be shown.").arg(CurPhotoPath));
    lblNoPicture->setVisible(!shown);
    QApplication::restoreOverrideCursor();
}

void frmView::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    Form_Activate();
}

bool frmView::event(QEvent *e)
{
    if (e->type() == QEvent::WindowDeactivate) {
        // Showing the window already loads the picture, so an activation reloads it only when a
        // deactivation came before.
        m_wasDeactivated = true;
    } else if (e->type() == QEvent::WindowActivate && m_wasDeactivated) {
        m_wasDeactivated = false;
        Form_Activate();
    }
    return QDialog::event(e);
}

void frmView::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape)
        close();
    // Every other key does nothing (not even Enter).
}

void frmView::mouseReleaseEvent(QMouseEvent *e)
{
    QDialog::mouseReleaseEvent(e);
    close();
}

bool frmView::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonRelease) {
        close();
        // True ends the event here, so the view does not act on the click as well.
        return true;
    }
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

}  // namespace components::vivaz
