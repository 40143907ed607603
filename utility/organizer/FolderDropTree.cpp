/*
 * Takes drags that carry data in the format m_fileType and leaves the others to QTreeWidget.
 * Entering and moving go through markTarget, leaving and dropping through unmarkTarget, and
 * m_target ties them together so that one folder at most is highlighted. A drop moves no file
 * itself; it only emits fileDropped.
 */
#include "FolderDropTree.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

namespace utility {

FolderDropTree::FolderDropTree(const QString &fileType, QWidget *parent)
    : QTreeWidget(parent)
    , m_fileType(fileType)
{
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
}

bool FolderDropTree::carriesFile(const QDropEvent *event) const
{
    return event->mimeData() && event->mimeData()->hasFormat(m_fileType);
}

void FolderDropTree::markTarget(const QPoint &at)
{
    QTreeWidgetItem *over = itemAt(at);
    // Moves within one folder end here without repainting. Over empty space the code goes on, so
    // the old mark is cleared.
    if (over && itemFromIndex(m_target) == over)
        return;
    unmarkTarget();
    if (over) {
        over->setBackground(0, palette().highlight());
        m_target = indexFromItem(over);
    }
}

void FolderDropTree::unmarkTarget()
{
    if (QTreeWidgetItem *marked = itemFromIndex(m_target))
        marked->setBackground(0, QBrush());
    m_target = QPersistentModelIndex();
}

void FolderDropTree::dragEnterEvent(QDragEnterEvent *event)
{
    if (!carriesFile(event))
        return QTreeWidget::dragEnterEvent(event);
    markTarget(event->position().toPoint());
    event->acceptProposedAction();
}

void FolderDropTree::dragMoveEvent(QDragMoveEvent *event)
{
    if (!carriesFile(event))
        return QTreeWidget::dragMoveEvent(event);
    markTarget(event->position().toPoint());
    event->acceptProposedAction();
}

void FolderDropTree::dragLeaveEvent(QDragLeaveEvent *event)
{
    unmarkTarget();
    QTreeWidget::dragLeaveEvent(event);
}

void FolderDropTree::dropEvent(QDropEvent *event)
{
    // The mark goes before the signal is sent, as a receiver may rebuild the tree.
    unmarkTarget();
    if (!carriesFile(event))
        return QTreeWidget::dropEvent(event);
    event->acceptProposedAction();
    // The folder is null when the drop lands below the last item, so receivers must check it.
    emit fileDropped(itemAt(event->position().toPoint()), QString::fromUtf8(event->mimeData()->data(m_fileType)));
}

}  // namespace utility
