#include "DateBox.h"

#include "common/text/DatePeriods.h"
#include "platform/Services.h"

#include <QCalendarWidget>
#include <QKeyEvent>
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
    // Delete or Backspace on a whole selection empties the box.
    if (!isReadOnly() && (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace)
        && lineEdit()->selectedText() == lineEdit()->text()) {
        setDate(kEmpty);
        return;
    }
    // Typing into an empty box starts from today, the digit typed going into its first part.
    if (!isReadOnly() && isEmpty() && !event->text().isEmpty() && event->text().at(0).isDigit()) {
        setDate(platform::services().process().today());
        setCurrentSectionIndex(0);
        setSelectedSection(currentSection());
    }
    QDateEdit::keyPressEvent(event);
}

bool DateBox::focusNextPrevChild(bool next)
{
    // An empty box has no parts to step through: Tab leaves it, as it leaves a text box.
    if (isEmpty())
        return QWidget::focusNextPrevChild(next);
    return QDateEdit::focusNextPrevChild(next);
}

bool DateBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == calendarWidget() && event->type() == QEvent::Hide)
        emit closeUp();
    return QDateEdit::eventFilter(watched, event);
}

}  // namespace ui
