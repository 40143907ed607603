#include "UserChange.h"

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

void onUserChange(QComboBox *box, QObject *context, const std::function<void()> &slot)
{
    auto *watch = new LeavingWatch(box);
    box->installEventFilter(watch);
    QObject::connect(box, &QComboBox::textActivated, context, [watch, slot] {
        if (!watch->leaving)
            slot();
    });
    if (QLineEdit *edit = box->lineEdit())
        QObject::connect(edit, &QLineEdit::textEdited, context, slot);
}

}  // namespace converters
