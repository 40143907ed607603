/*
 * Separates steps started by typing from other steps: while a keystroke's slot runs, m_typing
 * makes say keep the message, and editingFinished later delivers it. A new keystroke or pick
 * discards what was kept.
 */
#include "UserChange.h"

#include "common/ui/EditableCombo.h"
#include "platform/Services.h"

#include <QComboBox>
#include <QLineEdit>

namespace utility {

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
    // Each change answers for the whole text anew: what an earlier keystroke held goes.
    connect(ui::listPicks(box), &ui::ListPicks::picked, this, [this, slot] {
        m_held.reset();
        slot();
    });
    QLineEdit *edit = box->lineEdit();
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
    // Emptied before speaking, because the message or the focus change can make the box finish
    // editing again, and the text would be said twice.
    const Held held = *std::exchange(m_held, std::nullopt);
    say(held.message, held.focus);
}

}  // namespace utility
