#include "ListRefill.h"

#include <QComboBox>
#include <QFocusEvent>

namespace ui {

namespace {

class EntryWatcher : public QObject {
public:
    EntryWatcher(QComboBox *box, std::function<void()> refill)
        : QObject(box)
        , m_refill(std::move(refill))
    {
        box->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn
            && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            m_refill();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_refill;
};

}  // namespace

void refillOnEntry(QComboBox *box, std::function<void()> refill)
{
    new EntryWatcher(box, std::move(refill));
}

}  // namespace ui
