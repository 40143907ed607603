/*
 * A line edit hides its text until a checkable action inside it is switched on. The echo mode is
 * the one record of that state, and the action follows it.
 */
#include "MaskedBox.h"

#include "Icons.h"

#include <QAction>

namespace ui {

MaskedBox::MaskedBox(QWidget *parent)
    : QLineEdit(parent)
    , m_reveal(new QAction(themeIcon(QStringLiteral("view-visible")), tr("Show"), this))
{
    setEchoMode(QLineEdit::Password);
    m_reveal->setObjectName(QStringLiteral("reveal"));
    m_reveal->setCheckable(true);
    addAction(m_reveal, QLineEdit::TrailingPosition);
    connect(m_reveal, &QAction::toggled, this, &MaskedBox::setRevealed);
}

bool MaskedBox::isRevealed() const
{
    return echoMode() == QLineEdit::Normal;
}

void MaskedBox::setRevealed(bool revealed)
{
    setEchoMode(revealed ? QLineEdit::Normal : QLineEdit::Password);
    // When called from code, this emits toggled and enters the method once more; that second call
    // finds the action already set, so it ends there.
    m_reveal->setChecked(revealed);
    m_reveal->setToolTip(revealed ? tr("Hide") : tr("Show"));
}

}  // namespace ui

#include "moc_MaskedBox.cpp"
