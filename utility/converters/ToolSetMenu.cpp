/*
 * Gives a toolbar a popup menu with one checkable action per tool. The toolbar is the menu's
 * parent and itself holds which tools are shown; the menu only asks and tells it.
 */
#include "ToolSetMenu.h"
#include "common/ui/EntrySession.h"

#include "common/ui/ToolBars.h"

#include <QMenu>

namespace utility {

void addToolSetMenu(ui::ToolBars *bar, const QList<QPair<QString, QString>> &tools)
{
    auto *menu = new QMenu(bar);
    menu->setObjectName(bar->objectName() + QLatin1String("_customise"));
    for (const auto &[key, caption] : tools) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(key + QLatin1String("_shown"));
        a->setCheckable(true);
        // Read at each opening, so tools shown or hidden by other means are ticked correctly too.
        QObject::connect(menu, &QMenu::aboutToShow, a, [bar, a, key = key] { a->setChecked(bar->toolShown(key)); });
        ui::onCommand(a, bar, [bar, key = key](bool shown) { bar->setToolShown(key, shown); });
    }
    // The toolbar emits customContextMenuRequested only under this policy.
    bar->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(bar, &QWidget::customContextMenuRequested, menu,
                     [bar, menu](const QPoint &at) { menu->popup(bar->mapToGlobal(at)); });
}

}  // namespace utility
