/*
 * Keeps a box's limit as a property of the box, so that a longer text put in by code does not lose
 * it. Line edits and editable combo boxes enforce it through maxLength, raised to fit a longer
 * stored text. A plain text box has no such setting, so its handlers cut the overflow after a
 * change. A limit of 0 or less means none.
 */
#include "TextLimit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QVariant>

namespace ui {

namespace {

const char kLimit[] = "olvaneTypedLimit";
const char kStoredLength[] = "olvaneStoredLength";  // of the text last put in by code
const char kInsertedEnd[] = "olvaneInsertedEnd";    // where the last change's text ends
constexpr int kNoLimit = 32767;  // the line edit's own

}  // namespace

void setTypedLimit(QLineEdit *box, int limit)
{
    box->setProperty(kLimit, limit);
    // Qt cuts the present text to a new maxLength, hence the larger of the two: limit 10 over 14
    // characters gives 14.
    box->setMaxLength(limit > 0 ? qMax(limit, int(box->text().size())) : kNoLimit);
}

void setTypedLimit(QComboBox *box, int limit)
{
    if (box->lineEdit())
        setTypedLimit(box->lineEdit(), limit);
}

void setTypedLimit(QPlainTextEdit *box, int limit)
{
    const bool watched = box->property(kLimit).isValid();
    box->setProperty(kLimit, limit);
    box->setProperty(kStoredLength, int(box->toPlainText().size()));
    if (watched)
        return;
    QObject::connect(box->document(), &QTextDocument::contentsChange, box,
                     [box](int position, int, int added) { box->setProperty(kInsertedEnd, position + added); });
    // What overflows is taken from the end of what came in, so a longer text stored
    // before stays whole.
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box] {
        const int limit = box->property(kLimit).toInt();
        if (limit <= 0)
            return;
        const int allowed = qMax(limit, box->property(kStoredLength).toInt());
        const int excess = int(box->toPlainText().size()) - allowed;
        if (excess <= 0)
            return;
        // With limit 10, 8 characters present and 5 pasted at position 3, excess is 3 and end is
        // 8, so positions 5 to 8 go. The document counts its closing paragraph mark, hence the -
        // 1.
        const int end = qMin(box->property(kInsertedEnd).toInt(), box->document()->characterCount() - 1);
        QTextCursor cut(box->document());
        cut.setPosition(qMax(0, end - excess));
        cut.setPosition(end, QTextCursor::KeepAnchor);
        const QSignalBlocker block(box);
        cut.removeSelectedText();
    });
}

void setStoredText(QLineEdit *box, const QString &text)
{
    const int limit = box->property(kLimit).toInt();
    box->setMaxLength(limit > 0 ? qMax(limit, int(text.size())) : kNoLimit);
    box->setText(text);
}

void setStoredText(QComboBox *box, const QString &text)
{
    if (box->lineEdit()) {
        const int limit = box->lineEdit()->property(kLimit).toInt();
        box->lineEdit()->setMaxLength(limit > 0 ? qMax(limit, int(text.size())) : kNoLimit);
    }
    box->setEditText(text);
}

void setStoredText(QPlainTextEdit *box, const QString &text)
{
    // Must come before setPlainText, which raises textChanged: the handler there reads this length
    // to decide what to cut.
    box->setProperty(kStoredLength, int(text.size()));
    box->setPlainText(text);
}

}  // namespace ui
