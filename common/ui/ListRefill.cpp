#include "ListRefill.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>

namespace ui {

namespace {

class EntryWatcher : public QObject {
public:
    EntryWatcher(QComboBox *box, std::function<void()> refill, WindowReturn windowReturn)
        : QObject(box)
        , m_refill(std::move(refill))
        , m_windowReturn(windowReturn)
    {
        box->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = static_cast<QComboBox *>(watched);
        // A refill empties the list: never while it is open, which would close it.
        const bool listOpen = box->view()->isVisible();
        if (event->type() == QEvent::FocusIn && !listOpen) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::PopupFocusReason
                && (reason != Qt::ActiveWindowFocusReason || m_windowReturn == WindowReturn::Enters))
                m_refill();
        } else if (event->type() == QEvent::MouseButtonPress && !listOpen && !box->hasFocus()) {
            // A click into a window that is not active yet enters the box before its
            // focus does: the list it opens is filled now, not after it has opened.
            m_refill();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_refill;
    WindowReturn m_windowReturn;
};

}  // namespace

void refillOnEntry(QComboBox *box, std::function<void()> refill, WindowReturn windowReturn)
{
    new EntryWatcher(box, std::move(refill), windowReturn);
}

}  // namespace ui
