#include "TextLimit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVariant>

namespace ui {

namespace {

const char kLimit[] = "olvaneTypedLimit";
constexpr int kNoLimit = 32767;  // the line edit's own

}  // namespace

void setTypedLimit(QLineEdit *box, int limit)
{
    box->setProperty(kLimit, limit);
    box->setMaxLength(limit > 0 ? qMax(limit, int(box->text().size())) : kNoLimit);
}

void setTypedLimit(QComboBox *box, int limit)
{
    if (box->lineEdit())
        setTypedLimit(box->lineEdit(), limit);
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

}  // namespace ui
