#pragma once

#include <QIcon>
#include <QWidget>

class QToolBox;
class QListWidget;

namespace ui {

// The groups-and-items bar: groups with captions and keys, each holding items with a
// key, a caption and an icon. A click on an item reports its key and its group's key.
// Its pages are made when it is first shown: a hidden frame's bar costs nothing.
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
    QString groupCaption(const QString &groupKey) const;
    QString currentGroup() const;
    void setCurrentGroup(const QString &key);

    // Clicks an item as the user would.
    void clickItem(const QString &groupKey, const QString &key);

signals:
    void itemClick(const QString &key, const QString &groupKey);
    void groupClick(const QString &groupKey);

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Item {
        QString key;
        QString caption;
        QIcon icon;
    };
    struct Group {
        QString key;
        QString caption;
        QList<Item> items;
    };

    int groupIndex(const QString &key) const;
    const Item *findItem(const QString &groupKey, const QString &key) const;
    void buildPages();
    void addPage(const Group &group);
    static void addListItem(QListWidget *list, const Item &item);

    QList<Group> m_groups;
    int m_current = -1;
    QToolBox *m_box = nullptr;  // made on first show
};

}  // namespace ui
