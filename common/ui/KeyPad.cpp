/*
 * Twelve buttons edit the text of one line edit, which is the sole store of the pad's value. A
 * press reads that text and then clears it, appends to it or leaves it as it is. The validator
 * judges what is typed into the box, but text set by code is not refused by it, so the buttons'
 * path makes its own check for a second point.
 */
#include "KeyPad.h"

#include "common/text/NumberFormat.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace ui {

KeyPad::KeyPad(QWidget *parent)
    : QWidget(parent)
    , m_box(new QLineEdit(this))
{
    m_box->setObjectName(QStringLiteral("value"));
    m_box->setAlignment(Qt::AlignRight);
    // Digits and one point, the region's as the buttons type it, or a period.
    const QString point = QLocale().decimalPoint();
    m_box->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral(R"(\d*(?:\.|%1)?\d*)").arg(QRegularExpression::escape(point))), m_box));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(1);
    grid->addWidget(m_box, 0, 0, 1, 4);
    const char *const keys[] = {"7", "8", "9", "C", "4", "5", "6", ".", "1", "2", "3", "0"};
    for (int i = 0; i < 12; ++i) {
        const bool isPoint = keys[i] == QLatin1String(".");
        const QString key = isPoint ? point : QString::fromLatin1(keys[i]);
        auto *button = new QPushButton(key, this);
        button->setObjectName(QStringLiteral("key_") + (isPoint ? QStringLiteral("point") : key));
        // A click leaves the keyboard focus where it was, so typing in the box can go on between
        // button presses.
        button->setFocusPolicy(Qt::NoFocus);
        button->setMaximumWidth(28);
        connect(button, &QPushButton::clicked, this, [this, key] { press(key); });
        // Row 0 is the box. The point, at index 7, lands in row 2, column 3.
        grid->addWidget(button, 1 + i / 4, i % 4);
    }
}

QString KeyPad::Value() const
{
    return m_box->text();
}

void KeyPad::setValue(const QString &value)
{
    m_box->setText(value);
}

void KeyPad::Reset()
{
    m_box->clear();
}

// Keys go to the end of the text, wherever the cursor stands: "12" and 5 give "125".
void KeyPad::press(const QString &key)
{
    const QString text = m_box->text();
    if (key == QLatin1String("C"))
        Reset();
    else if (key != QLocale().decimalPoint() || !std::any_of(text.begin(), text.end(), text::isTypedPoint))
        m_box->setText(text + key);
}

}  // namespace ui

#include "moc_KeyPad.cpp"
