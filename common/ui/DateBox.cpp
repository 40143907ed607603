#include "DateBox.h"

#include "common/text/DatePeriods.h"
#include "common/text/DateValues.h"
#include "platform/Services.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QSignalBlocker>
#include <QLineEdit>

namespace ui {

// The day before the first date a box takes stands for "no date".
const QDate DateBox::kEmpty{1899, 12, 31};

DateBox::DateBox(QWidget *parent)
    : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDateRange(kEmpty, QDate(2100, 12, 31));
    setSpecialValueText(QStringLiteral(" "));
    setDisplayFormat(QStringLiteral("dd MMM-yyyy"));
    setDate(kEmpty);
    connect(this, &QDateEdit::dateChanged, this, [this](const QDate &d) { emit valueChanged(d == kEmpty ? QDate() : d); });
    if (QCalendarWidget *calendar = calendarWidget())
        calendar->installEventFilter(this);
}

QDate DateBox::value() const
{
    bool ok = false;
    if (m_typing) {
        const QDate typed = typedDate(&ok);
        if (ok)
            return typed;
    }
    return date() == kEmpty ? QDate() : date();
}

void DateBox::setValue(const QDate &d)
{
    setDate(d.isValid() && d >= QDate(1900, 1, 1) && d <= QDate(2100, 12, 31) ? d : kEmpty);
}

bool DateBox::isEmpty() const
{
    return date() == kEmpty;
}

QString DateBox::displayText() const
{
    return isEmpty() ? QString() : text::formatDate(date(), displayFormat());
}

void DateBox::setPattern(const QString &pattern)
{
    setDisplayFormat(text::datePattern(pattern));
}

void DateBox::setLocked(bool locked)
{
    setReadOnly(locked);
    setButtonSymbols(locked ? QAbstractSpinBox::NoButtons : QAbstractSpinBox::UpDownArrows);
}

void DateBox::keyPressEvent(QKeyEvent *event)
{
    if (isReadOnly()) {
        QDateEdit::keyPressEvent(event);
        return;
    }
    // Delete or Backspace on a whole selection empties the box.
    if (!m_typing && !m_required && (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace)
        && lineEdit()->selectedText() == lineEdit()->text()) {
        setDate(kEmpty);
        return;
    }
    // A modifier on its own changes nothing in the box (the date box would drop the
    // selection that the next letter is to replace).
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
        event->ignore();
        return;
    default:
        break;
    }
    const bool printable = !event->text().isEmpty() && event->text().at(0).isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // A date is typed as text, in any of the ways people write one, and read when the
    // user leaves the box; the arrow keys still step the part of the date under the cursor.
    if (printable && !m_typing) {
        m_typing = true;
        if (isEmpty())
            lineEdit()->clear();
    }
    if (m_typing) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            takeTyped();
            break;
        case Qt::Key_Escape:
            m_typing = false;
            lineEdit()->setText(isEmpty() ? specialValueText() : textFromDateTime(dateTime()));
            break;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            takeTyped();
            break;
        default:
            // What the text line does not take comes back here on its way up: let it pass.
            if (m_forwarding) {
                event->ignore();
                return;
            }
            m_forwarding = true;
            {
                // The date box would put its own date back over a text that is no date yet.
                const QSignalBlocker quiet(lineEdit());
                QCoreApplication::sendEvent(lineEdit(), event);
            }
            m_forwarding = false;
            return;
        }
    }
    QDateEdit::keyPressEvent(event);
}

bool DateBox::focusNextPrevChild(bool next)
{
    // A typed date is whole, and an empty box has no parts to step through: Tab leaves
    // the box as it leaves a text box.
    if (m_typing)
        takeTyped();
    else if (!isEmpty())
        return QDateEdit::focusNextPrevChild(next);
    return QWidget::focusNextPrevChild(next);
}

void DateBox::focusOutEvent(QFocusEvent *event)
{
    if (m_typing)
        takeTyped();
    QDateEdit::focusOutEvent(event);
}

QValidator::State DateBox::validate(QString &input, int &pos) const
{
    // While typing, any text may stand in the box; it is read when the user leaves it.
    if (m_typing)
        return QValidator::Intermediate;
    return QDateEdit::validate(input, pos);
}

QDate DateBox::typedDate(bool *ok) const
{
    const QString typed = lineEdit()->text().trimmed();
    *ok = !m_required;
    if (typed.isEmpty())
        return {};
    const QString pattern = displayFormat();
    const bool dayFirst = pattern.indexOf(QLatin1Char('d')) < pattern.indexOf(QLatin1Char('M'));
    QDate d = QLocale().toDate(typed, pattern);
    if (!d.isValid())
        d = text::readTypedDate(typed, dayFirst, platform::services().process().today(),
                                isEmpty() ? platform::services().process().today() : date());
    *ok = d.isValid() && d >= minimumDate().addDays(1) && d <= maximumDate();
    return d;
}

void DateBox::takeTyped()
{
    bool ok = false;
    const QDate typed = typedDate(&ok);
    const QString text = lineEdit()->text().trimmed();
    m_typing = false;
    if (ok) {
        setValue(typed);
    } else {
        // The box keeps its date; the message says why the typing was not taken.
        platform::services().prompts().inform(
            QStringLiteral("\"%1\" is no date between %2 and %3. Type a date as the box shows it, for example %4.")
                .arg(text, text::formatDate(minimumDate().addDays(1), displayFormat()),
                     text::formatDate(maximumDate(), displayFormat()),
                     text::formatDate(platform::services().process().today(), displayFormat())),
            m_messageTitle, platform::Prompts::Icon::Exclamation);
    }
    lineEdit()->setText(isEmpty() ? specialValueText() : textFromDateTime(dateTime()));
}

bool DateBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == calendarWidget() && event->type() == QEvent::Hide)
        emit closeUp();
    return QDateEdit::eventFilter(watched, event);
}

}  // namespace ui

#include "moc_DateBox.cpp"
