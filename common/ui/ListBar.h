#pragma once

#include <QIcon>
#include <QWidget>

class QToolBox;
class QListWidget;
class QListWidgetItem;

namespace ui {

// The groups-and-items bar: groups with captions and keys, each holding items with a
// key, a caption and an icon. A click on an item reports its key and its group's key.
class ListBar : public QWidget {
    Q_OBJECT
public:
    explicit ListBar(const QString &objectName, QWidget *parent = nullptr);

    void addGroup(const QString &key, const QString &caption);
    void addItem(const QString &groupKey, const QString &key, const QString &caption, const QIcon &icon = QIcon());
    void clear();

    int groupCount() const;
    QStringList groupKeys() const;
    QStringList itemKeys(const QString &groupKey) const;
    QString itemCaption(const QString &groupKey, const QString &key) const;
    QString currentGroup() const;
    void setCurrentGroup(const QString &key);

    // Clicks an item as the user would.
    void clickItem(const QString &groupKey, const QString &key);

signals:
    void itemClick(const QString &key, const QString &groupKey);
    void groupClick(const QString &groupKey);

private:
    QListWidget *groupList(const QString &key) const;
    QListWidgetItem *findItem(const QString &groupKey, const QString &key) const;

    QToolBox *m_box;
};

}  // namespace ui
