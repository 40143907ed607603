#include "ToolBars.h"

#include <QMenu>
#include <QToolButton>

namespace ui {

ToolBars::ToolBars(const QString &objectName, QWidget *parent)
    : QToolBar(parent)
{
    setObjectName(objectName);
    setMovable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

QAction *ToolBars::makeAction(const QString &id, const QString &caption, const QIcon &icon)
{
    auto *a = new QAction(icon, caption, this);
    a->setObjectName(id);
    connect(a, &QAction::triggered, this, [this, id] { emit toolClick(id); });
    return a;
}

QAction *ToolBars::addTool(const QString &id, const QString &caption, const QIcon &icon, const QString &toolTip)
{
    QAction *a = makeAction(id, caption, icon);
    if (!toolTip.isEmpty())
        a->setToolTip(toolTip);
    addAction(a);
    return a;
}

QAction *ToolBars::addMenuTool(const QString &id, const QString &caption, const QIcon &icon)
{
    QAction *a = makeAction(id, caption, icon);
    auto *m = new QMenu(this);
    m->setObjectName(id + QLatin1String("_menu"));
    a->setMenu(m);
    addAction(a);
    if (auto *button = qobject_cast<QToolButton *>(widgetForAction(a)))
        button->setPopupMode(QToolButton::InstantPopup);
    return a;
}

QAction *ToolBars::addMenuItem(const QString &menuId, const QString &id, const QString &caption, const QIcon &icon)
{
    QMenu *m = menu(menuId);
    if (!m)
        return nullptr;
    QAction *a = makeAction(id, caption, icon);
    m->addAction(a);
    return a;
}

void ToolBars::addMenuSeparator(const QString &menuId)
{
    if (QMenu *m = menu(menuId))
        m->addSeparator();
}

QAction *ToolBars::tool(const QString &id) const
{
    return findChild<QAction *>(id);
}

QMenu *ToolBars::menu(const QString &menuId) const
{
    QAction *a = tool(menuId);
    return a ? a->menu() : nullptr;
}

void ToolBars::clickTool(const QString &id)
{
    if (QAction *a = tool(id); a && a->isEnabled())
        a->trigger();
}

void ToolBars::popupMenu(const QString &menuId, const QPoint &globalPos)
{
    if (QMenu *m = menu(menuId))
        m->popup(globalPos);
}

}  // namespace ui
