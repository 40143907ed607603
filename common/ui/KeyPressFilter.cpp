/*
 * An event filter on the box turns a key press into a character code, asks a caller's function
 * about it and acts on the answer. The same code lets the event go on to the box, 0 swallows it,
 * and another code swallows it and sends a made-up key press instead. The ready-made filters at
 * the end are plain functions of this kind.
 */
#include "KeyPressFilter.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace ui {

namespace {

QString boxText(QObject *box)
{
    if (auto *combo = qobject_cast<QComboBox *>(box))
        return combo->currentText();
    if (auto *line = qobject_cast<QLineEdit *>(box))
        return line->text();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        return plain->toPlainText();
    if (auto *rich = qobject_cast<QTextEdit *>(box))
        return rich->toPlainText();
    return QString();
}

// The box is the parent, so the watcher and the filter it holds live exactly as long as the box.
class KeyPressWatcher : public QObject {
public:
    KeyPressWatcher(QObject *box, KeyPressFilter filter)
        : QObject(box)
        , m_filter(std::move(filter))
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || m_resending)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // Stays 0 for keys that bypass the filter. Return does too, since its text is a control
        // character, and so does text longer than one UTF-16 unit.
        int code = 0;
        if (key->key() == Qt::Key_Backspace)
            code = 8;
        else if (key->text().size() == 1 && key->text().at(0).isPrint()
                 && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            code = key->text().at(0).unicode();
        if (code == 0)
            return false;
        const int result = m_filter(code, boxText(watched));
        if (result == code)
            return false;
        if (result != 0) {
            // The replacement is typed in place of the key.
            m_resending = true;
            // With apostropheRule, code 39 comes back as 96, so this event carries a backquote as
            // its text and no key code.
            QKeyEvent replaced(QEvent::KeyPress, result == 8 ? int(Qt::Key_Backspace) : 0, key->modifiers(),
                               result == 8 ? QString() : QString(QChar(result)));
            // sendEvent runs this filter again before it returns; m_resending lets the replacement
            // through, or it would be filtered a second time.
            QCoreApplication::sendEvent(watched, &replaced);
            m_resending = false;
        }
        return true;
    }

private:
    KeyPressFilter m_filter;
    bool m_resending = false;
};

}  // namespace

void setKeyPressFilter(QWidget *box, KeyPressFilter filter)
{
    // A combo box takes the keys for its edit field: the filter watches the box.
    box->installEventFilter(new KeyPressWatcher(box, std::move(filter)));
}

int apostropheToBackquote(int keyCode)
{
    return keyCode == 39 ? 96 : keyCode;
}

KeyPressFilter apostropheRule()
{
    return [](int code, const QString &) { return apostropheToBackquote(code); };
}

KeyPressFilter noKeyPasses()
{
    return [](int, const QString &) { return 0; };
}

}  // namespace ui
