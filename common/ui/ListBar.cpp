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
    , m_box(new QToolBox(this))
{
    setObjectName(objectName);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_box);
    connect(m_box, &QToolBox::currentChanged, this, [this](int index) {
        if (index >= 0)
            emit groupClick(m_box->widget(index)->objectName());
    });
}

void ListBar::addGroup(const QString &key, const QString &caption)
{
    auto *list = new QListWidget(m_box);
    list->setObjectName(key);
    list->setViewMode(QListView::IconMode);
    list->setFlow(QListView::TopToBottom);
    list->setWrapping(false);
    list->setMovement(QListView::Static);
    list->setIconSize(QSize(32, 32));
    list->setSpacing(4);
    list->setWordWrap(true);
    connect(list, &QListWidget::itemClicked, this, [this, key](QListWidgetItem *item) {
        emit itemClick(item->data(kKeyRole).toString(), key);
    });
    m_box->addItem(list, caption);
}

void ListBar::addItem(const QString &groupKey, const QString &key, const QString &caption, const QIcon &icon)
{
    if (QListWidget *list = groupList(groupKey)) {
        auto *item = new QListWidgetItem(icon, caption, list);
        item->setData(kKeyRole, key);
        item->setTextAlignment(Qt::AlignHCenter);
    }
}

void ListBar::clear()
{
    while (m_box->count() > 0) {
        QWidget *w = m_box->widget(0);
        m_box->removeItem(0);
        delete w;
    }
}

int ListBar::groupCount() const
{
    return m_box->count();
}

QStringList ListBar::groupKeys() const
{
    QStringList keys;
    for (int i = 0; i < m_box->count(); ++i)
        keys << m_box->widget(i)->objectName();
    return keys;
}

QStringList ListBar::itemKeys(const QString &groupKey) const
{
    QStringList keys;
    if (QListWidget *list = groupList(groupKey))
        for (int i = 0; i < list->count(); ++i)
            keys << list->item(i)->data(kKeyRole).toString();
    return keys;
}

QString ListBar::itemCaption(const QString &groupKey, const QString &key) const
{
    QListWidgetItem *item = findItem(groupKey, key);
    return item ? item->text() : QString();
}

QString ListBar::currentGroup() const
{
    QWidget *w = m_box->currentWidget();
    return w ? w->objectName() : QString();
}

void ListBar::setCurrentGroup(const QString &key)
{
    if (QListWidget *list = groupList(key))
        m_box->setCurrentWidget(list);
}

void ListBar::clickItem(const QString &groupKey, const QString &key)
{
    if (findItem(groupKey, key))
        emit itemClick(key, groupKey);
}

QListWidget *ListBar::groupList(const QString &key) const
{
    for (int i = 0; i < m_box->count(); ++i)
        if (m_box->widget(i)->objectName() == key)
            return static_cast<QListWidget *>(m_box->widget(i));
    return nullptr;
}

QListWidgetItem *ListBar::findItem(const QString &groupKey, const QString &key) const
{
    if (QListWidget *list = groupList(groupKey))
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->data(kKeyRole).toString() == key)
                return list->item(i);
    return nullptr;
}

}  // namespace ui
