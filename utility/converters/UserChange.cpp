#include "UserChange.h"

#include "platform/Services.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>

namespace converters {

namespace {

// Marks the moment the box loses the focus, until the events of that moment are done.
class LeavingWatch : public QObject {
public:
    using QObject::QObject;
    bool leaving = false;

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut && !leaving) {
            leaving = true;
            QTimer::singleShot(0, this, [this] { leaving = false; });
        }
        return false;
    }
};

}  // namespace

void StepMessages::say(const platform::Prompts::Message &message, QWidget *focus)
{
    if (m_typing) {
        if (!m_held)
            m_held = Held{m_typing, message, focus};
        return;
    }
    platform::services().prompts().message(message);
    if (focus)
        focus->setFocus();
}

void StepMessages::onUserChange(QComboBox *box, const std::function<void()> &slot)
{
    auto *watch = new LeavingWatch(box);
    box->installEventFilter(watch);
    // Each change answers for the whole text anew: what an earlier keystroke held goes.
    connect(box, &QComboBox::textActivated, this, [this, watch, slot] {
        if (watch->leaving)
            return;
        m_held.reset();
        slot();
    });
    QLineEdit *edit = box->lineEdit();
    if (!edit)
        return;
    connect(edit, &QLineEdit::textEdited, this, [this, box, slot] {
        m_held.reset();
        m_typing = box;
        slot();
        m_typing = nullptr;
    });
    connect(edit, &QLineEdit::editingFinished, this, [this, box] { sayHeld(box); });
}

void StepMessages::sayHeld(QComboBox *box)
{
    if (!m_held || m_held->box != box)
        return;
    const Held held = *std::exchange(m_held, std::nullopt);
    say(held.message, held.focus);
}

}  // namespace converters
