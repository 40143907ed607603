/*
 * Shows a row or several rows of checkable buttons of which one at most is current, and reports
 * selections and double clicks by index. A tab's index is its place in m_tabs, and the click
 * handlers, the layout and the signals all count on it. User clicks and calls from the window meet
 * in setCurrentIndex, so both are reported alike.
 */
#include "TermTabs.h"

#include <QEvent>
#include <QGridLayout>
#include <QToolButton>

namespace timetable {

TermTabs::TermTabs(const QString &objectName, QWidget *parent)
    : QWidget(parent)
    , m_grid(new QGridLayout(this))
{
    setObjectName(objectName);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(0);
}

void TermTabs::clear()
{
    qDeleteAll(m_tabs);
    m_tabs.clear();
    // No signal is raised, but with no current tab, selecting index 0 after a refill is reported
    // again.
    m_current = -1;
}

int TermTabs::addTab(const QString &caption)
{
    auto *tab = new QToolButton(this);
    tab->setObjectName(QStringLiteral("tab_%1").arg(m_tabs.size()));
    tab->setText(caption);
    tab->setCheckable(true);
    tab->setAutoRaise(false);
    tab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    tab->installEventFilter(this);
    const int index = int(m_tabs.size());
    // The index is captured by value and stays right because tabs are added at the end and removed
    // only all together.
    connect(tab, &QToolButton::clicked, this, [this, index] { setCurrentIndex(index); });
    m_tabs << tab;
    layoutTabs();
    return index;
}

QString TermTabs::tabText(int index) const
{
    return index >= 0 && index < m_tabs.size() ? m_tabs[index]->text() : QString();
}

void TermTabs::setTabText(int index, const QString &caption)
{
    if (index >= 0 && index < m_tabs.size())
        m_tabs[index]->setText(caption);
}

QToolButton *TermTabs::tabButton(int index) const
{
    return index >= 0 && index < m_tabs.size() ? m_tabs[index] : nullptr;
}

void TermTabs::setCurrentIndex(int index)
{
    if (index < 0 || index >= m_tabs.size())
        return;
    // Done before the early return: a click on the current tab has already unchecked its button,
    // and this checks it again.
    for (int i = 0; i < m_tabs.size(); ++i)
        m_tabs[i]->setChecked(i == index);
    if (index == m_current)
        return;
    m_current = index;
    emit tabSelected(index);
}

void TermTabs::setTabsPerRow(int tabs)
{
    // At least 1, as layoutTabs divides by it.
    m_perRow = qMax(1, tabs);
    layoutTabs();
}

void TermTabs::layoutTabs()
{
    for (QToolButton *tab : std::as_const(m_tabs))
        m_grid->removeWidget(tab);
    for (int i = 0; i < m_tabs.size(); ++i)
        m_grid->addWidget(m_tabs[i], i / m_perRow, i % m_perRow);
}

bool TermTabs::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick && isEnabled()) {
        const int index = int(m_tabs.indexOf(static_cast<QToolButton *>(watched)));
        if (index >= 0)
            emit tabDoubleClicked(index);
    }
    // The event is passed on, so the button still handles the double click itself.
    return QWidget::eventFilter(watched, event);
}

}  // namespace timetable
