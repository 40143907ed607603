#include "ListRefill.h"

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
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::PopupFocusReason
                && (reason != Qt::ActiveWindowFocusReason || m_windowReturn == WindowReturn::Enters))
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
