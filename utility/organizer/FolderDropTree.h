#pragma once

#include <QPersistentModelIndex>
#include <QString>
#include <QTreeWidget>

namespace utility {

// The organizer's folder tree, onto which a file dragged out of the file grid is
// dropped: while the file is over a folder that folder is marked, and a drop names the
// folder and the file. Drags of any other kind are the tree's own business.
class FolderDropTree : public QTreeWidget {
    Q_OBJECT
public:
    // fileType: the type under which a dragged file carries its path.
    explicit FolderDropTree(const QString &fileType, QWidget *parent = nullptr);

signals:
    void fileDropped(QTreeWidgetItem *folder, const QString &file);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool carriesFile(const QDropEvent *event) const;
    void markTarget(const QPoint &at);
    void unmarkTarget();

    QString m_fileType;
    // The folder marked under the pointer; a reload of the tree lets it go by itself.
    QPersistentModelIndex m_target;
};

}  // namespace utility
