/*
 * Delays a step until a window has been drawn, using an event filter that waits for the widget to
 * show, then for its native window's first expose, and then removes itself.
 */
#include "AfterFirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace ui {

namespace {

class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget *window, std::function<void()> step)
        : QObject(window)
        , m_window(window)
        , m_step(std::move(step))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The native window exists once the widget shows; its first expose draws it.
        if (watched == m_window && event->type() == QEvent::Show && m_window->windowHandle())
            m_window->windowHandle()->installEventFilter(this);
        if (watched == m_window->windowHandle() && event->type() == QEvent::Expose && m_window->windowHandle()->isExposed()) {
            m_window->windowHandle()->removeEventFilter(this);
            m_window->removeEventFilter(this);
            // The zero timer lets this expose be handled before the step runs. With the window as
            // context, the step is dropped if the window is destroyed first.
            QTimer::singleShot(0, m_window, m_step);
            deleteLater();
        }
        return false;
    }

private:
    QWidget *m_window;
    std::function<void()> m_step;
};

}  // namespace

void afterFirstPaint(QWidget *window, std::function<void()> step)
{
    new AfterFirstPaint(window, std::move(step));
}

}  // namespace ui
