/*
 * Stacks a text field over an open list and copies a chosen entry into the field before raising
 * clicked(). The field alone holds the value, so text() may also return typed words that match no
 * entry.
 */
#include "SimpleComboBox.h"

#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace components::mirrin::control {

SimpleComboBox::SimpleComboBox(QWidget *parent)
    : QFrame(parent)
    , m_edit(new QLineEdit(this))
    , m_list(new QListWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit);
    layout->addWidget(m_list, 1);
    // The text goes in first because listeners such as font::cboSize_Click read it back at once.
    auto choose = [this](QListWidgetItem *item) {
        m_edit->setText(item->text());
        emit clicked();
    };
    connect(m_list, &QListWidget::itemClicked, this, choose);
    connect(m_list, &QListWidget::itemActivated, this, choose);
}

QString SimpleComboBox::text() const
{
    return m_edit->text();
}

void SimpleComboBox::setText(const QString &text)
{
    m_edit->setText(text);
}

void SimpleComboBox::addItems(const QStringList &texts)
{
    m_list->addItems(texts);
}

}  // namespace components::mirrin::control
