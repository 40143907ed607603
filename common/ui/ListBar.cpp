/*
 * Groups and items are kept in m_groups, and a tool box with one list per group mirrors them once
 * the bar has been shown. Before that, changes touch only the data; afterwards they go to both. A
 * page's index in the tool box equals its group's index in m_groups, and m_current is that same
 * index, or -1 with no group. Clicks and changes of page come back through the widgets' signals
 * and leave as itemClick and groupClick with keys.
 */
#include "ListBar.h"

#include <QListWidget>
#include <QToolBox>
#include <QVBoxLayout>

namespace ui {

namespace {
constexpr int kKeyRole = Qt::UserRole + 1;
}

ListBar::ListBar(const QString &objectName, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(objectName);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void ListBar::addGroup(const QString &key, const QString &caption)
{
    // The group is stored before its page is made: the first page added to an empty tool box
    // becomes current at once, and the handler looks its index up in m_groups.
    m_groups.append({key, caption, {}});
    if (m_box)
        addPage(m_groups.last());
    if (m_current < 0)
        setCurrentGroup(key);
}

void ListBar::addItem(const QString &groupKey, const QString &key, const QString &caption, const QIcon &icon)
{
    const int g = groupIndex(groupKey);
    if (g < 0)
        return;
    m_groups[g].items.append({key, caption, icon});
    if (m_box)
        addListItem(static_cast<QListWidget *>(m_box->widget(g)), m_groups[g].items.last());
}

// Leaves the bar ready to be filled again; the next group added becomes the current one.
void ListBar::clear()
{
    if (m_box) {
        const QSignalBlocker quiet(m_box);  // no group is chosen while the pages go
        while (m_box->count() > 0) {
            QWidget *w = m_box->widget(0);
            // removeItem takes the page out without deleting it, so the widget is fetched first
            // and deleted afterwards.
            m_box->removeItem(0);
            delete w;
        }
    }
    m_groups.clear();
    m_current = -1;
}

int ListBar::groupCount() const
{
    return int(m_groups.size());
}

QStringList ListBar::groupKeys() const
{
    QStringList keys;
    for (const Group &g : m_groups)
        keys << g.key;
    return keys;
}

QStringList ListBar::itemKeys(const QString &groupKey) const
{
    QStringList keys;
    if (const int g = groupIndex(groupKey); g >= 0)
        for (const Item &item : m_groups[g].items)
            keys << item.key;
    return keys;
}

QString ListBar::itemCaption(const QString &groupKey, const QString &key) const
{
    const Item *item = findItem(groupKey, key);
    return item ? item->caption : QString();
}

QString ListBar::groupCaption(const QString &groupKey) const
{
    const int g = groupIndex(groupKey);
    return g >= 0 ? m_groups[g].caption : QString();
}

QString ListBar::currentGroup() const
{
    return m_current >= 0 ? m_groups[m_current].key : QString();
}

// An unknown key or the group already current changes nothing and emits nothing. Either branch
// reports a real change once, whether or not the pages exist.
void ListBar::setCurrentGroup(const QString &key)
{
    const int g = groupIndex(key);
    if (g < 0 || g == m_current)
        return;
    m_current = g;
    if (m_box)
        m_box->setCurrentIndex(g);  // its change reports the group
    else
        emit groupClick(key);
}

// Needs no pages, so it works before the first show. It leaves the current group as it is.
void ListBar::clickItem(const QString &groupKey, const QString &key)
{
    if (findItem(groupKey, key))
        emit itemClick(key, groupKey);
}

void ListBar::showEvent(QShowEvent *event)
{
    buildPages();
    QWidget::showEvent(event);
}

// The first match wins where keys repeat; -1 means there is none.
int ListBar::groupIndex(const QString &key) const
{
    for (int i = 0; i < m_groups.size(); ++i)
        if (m_groups[i].key == key)
            return i;
    return -1;
}

// The pointer leads into m_groups, so it must not be kept across a change to the groups or items.
const ListBar::Item *ListBar::findItem(const QString &groupKey, const QString &key) const
{
    if (const int g = groupIndex(groupKey); g >= 0)
        for (const Item &item : m_groups[g].items)
            if (item.key == key)
                return &item;
    return nullptr;
}

// Later shows return at once, as the pages are kept up to date from then on.
void ListBar::buildPages()
{
    if (m_box)
        return;
    m_box = new QToolBox(this);
    layout()->addWidget(m_box);
    for (const Group &group : m_groups)
        addPage(group);
    if (m_current >= 0)
        m_box->setCurrentIndex(m_current);
    // Connected only after the pages are in and the current one is set. With m_current at 2,
    // adding the first page would otherwise report group 0 and overwrite the 2 before it could be
    // restored.
    connect(m_box, &QToolBox::currentChanged, this, [this](int index) {
        if (index < 0 || index >= m_groups.size())
            return;
        m_current = index;
        emit groupClick(m_groups[index].key);
    });
}

void ListBar::addPage(const Group &group)
{
    auto *list = new QListWidget(m_box);
    list->setObjectName(group.key);
    list->setViewMode(QListView::IconMode);
    list->setFlow(QListView::TopToBottom);
    list->setWrapping(false);
    list->setMovement(QListView::Static);
    list->setIconSize(QSize(32, 32));
    list->setSpacing(4);
    list->setWordWrap(true);
    // The handler outlives this call, and group refers to a list element that may move, so the key
    // is copied.
    const QString key = group.key;
    connect(list, &QListWidget::itemClicked, this, [this, key](QListWidgetItem *item) {
        emit itemClick(item->data(kKeyRole).toString(), key);
    });
    for (const Item &item : group.items)
        addListItem(list, item);
    m_box->addItem(list, group.caption);
}

void ListBar::addListItem(QListWidget *list, const Item &item)
{
    // Passing the list to the constructor both appends the entry and gives the list ownership of
    // it.
    auto *entry = new QListWidgetItem(item.icon, item.caption, list);
    entry->setData(kKeyRole, item.key);
    entry->setTextAlignment(Qt::AlignHCenter);
}

}  // namespace ui

#include "moc_ListBar.cpp"
