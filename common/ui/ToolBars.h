#pragma once

#include <QAction>
#include <QIcon>
#include <QToolBar>

class QMenu;

namespace ui {

// A toolbar whose tools carry text IDs. Every tool, and every item of a tool's
// drop-down menu, arrives at the one toolClick signal with its ID, so a window keeps
// one dispatch per toolbar; IDs are compared exactly, with case.
class ToolBars : public QToolBar {
    Q_OBJECT
public:
    explicit ToolBars(const QString &objectName, QWidget *parent = nullptr);

    QAction *addTool(const QString &id, const QString &caption, const QIcon &icon = QIcon(),
                     const QString &toolTip = QString());
    // A tool with a drop-down menu; its items are added with addMenuItem.
    QAction *addMenuTool(const QString &id, const QString &caption, const QIcon &icon = QIcon());
    QAction *addMenuItem(const QString &menuId, const QString &id, const QString &caption,
                         const QIcon &icon = QIcon());
    void addMenuSeparator(const QString &menuId);

    QAction *tool(const QString &id) const;
    QMenu *menu(const QString &menuId) const;

    // Clicks a tool as the user would; used by keyboard paths and tests.
    void clickTool(const QString &id);

    // Shows a drop-down menu's items as a pop-up at the pointer.
    void popupMenu(const QString &menuId, const QPoint &globalPos);

signals:
    void toolClick(const QString &id);

private:
    QAction *makeAction(const QString &id, const QString &caption, const QIcon &icon);
};

}  // namespace ui
