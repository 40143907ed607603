#pragma once

#include <QDate>
#include <QDateEdit>

namespace ui {

// A date combo with a drop-down calendar that can also hold no date, which it shows as
// an empty box. Dates run from 1 January 1900 to 31 December 2100. The display format
// takes the windows' patterns ("dd MMM-yyyy", "MMM dd-yyyy").
class DateBox : public QDateEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget *parent = nullptr);

    // The date shown; invalid when the box is empty.
    QDate value() const;
    // An invalid date empties the box.
    void setValue(const QDate &date);
    bool isEmpty() const;
    // The text as the box shows it; empty when the box is.
    QString displayText() const;
    void setPattern(const QString &pattern);

    // A box that always holds a date: it cannot be emptied.
    void setRequired(bool required) { m_required = required; }

    // The title of the message that refuses a typed text; empty: the program's.
    void setMessageTitle(const QString &title) { m_messageTitle = title; }

    // A box that takes no input but can still take the focus.
    void setLocked(bool locked);
    bool isLocked() const { return isReadOnly(); }

signals:
    // The date changed by the user or by code; invalid when emptied.
    void valueChanged(const QDate &date);
    // The calendar drop-down was closed.
    void closeUp();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    QValidator::State validate(QString &input, int &pos) const override;

private:
    // The date the typed text stands for; the empty date for no text.
    QDate typedDate(bool *ok) const;
    // Takes what was typed as the box's date; a text that is no date is said and the
    // box goes back to its date.
    void takeTyped();

    static const QDate kEmpty;
    // A date is being typed as text: the box holds it as typed until the user leaves
    // it or presses Enter.
    bool m_typing = false;
    bool m_forwarding = false;
    bool m_required = false;
    QString m_messageTitle;
};

}  // namespace ui
