#pragma once

#include "platform/Prompts.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class QComboBox;
class QWidget;

namespace utility {

// The messages of a window's steps. A step that a keystroke in a box started says
// nothing at once: what it has to say waits until the user leaves the box or presses
// Enter there, so that a text typed letter by letter is answered once, for what the box
// then holds.
class StepMessages : public QObject {
public:
    using QObject::QObject;

    // Says a message and then gives the focus to a control where one is named; held
    // for its box while a keystroke's step runs (the first message of the step).
    void say(const platform::Prompts::Message &message, QWidget *focus = nullptr);
    // Runs slot when the user changes the text of a box made editable: a pick from its
    // list (with the mouse or the keys) or a keystroke in its text. A text that the
    // window sets starts nothing, and neither does leaving the box, where the box takes
    // the item of its list that the typed text names.
    void onUserChange(QComboBox *box, const std::function<void()> &slot);

private:
    void sayHeld(QComboBox *box);

    struct Held {
        QPointer<QComboBox> box;
        platform::Prompts::Message message;
        QPointer<QWidget> focus;
    };
    QComboBox *m_typing = nullptr;  // the box whose keystroke's step runs
    std::optional<Held> m_held;
};

}  // namespace utility
