/*
 * Turns a window's static tables into tools, menus and a band on a ui::ToolBars. Tools must be
 * defined before the menus, since a menu entry is looked up among the tools and menus that exist
 * by then. Clicks on a drop-down arrow come back through popUpMenu(), which searches the same tool
 * table.
 */
#include "ToolbarTable.h"

#include "common/ui/Icons.h"

#include <QMenu>

namespace familyframe::toolbartable {

namespace {

bool isSeparator(const char *id)
{
    return qstrcmp(id, "-") == 0;
}

}  // namespace

void defineTools(ui::ToolBars *bar, std::span<const Tool> tools)
{
    for (const Tool &t : tools) {
        const QString id = QString::fromLatin1(t.id);
        if (bar->hasTool(id))
            continue;
        // Captions and tool tips are read as UTF-8 and may hold any character; IDs are Latin-1.
        QAction *a = bar->defineTool(id, QString::fromUtf8(t.caption),
                                     t.toolTip ? QString::fromUtf8(t.toolTip) : QString(), t.kind);
        if (t.icon)
            a->setIcon(ui::themeIcon(QString::fromLatin1(t.icon)));
    }
}

void defineMenus(ui::ToolBars *bar, std::span<const Menu> menus)
{
    for (const Menu &m : menus)
        bar->defineMenu(QString::fromLatin1(m.id), QString::fromUtf8(m.caption));
    for (const Menu &m : menus) {
        const QString menuId = QString::fromLatin1(m.id);
        for (const char *entry : m.entries) {
            const QString id = QString::fromLatin1(entry);
            if (isSeparator(entry))
                bar->addMenuSeparator(menuId);
            else if (bar->hasTool(id))
                bar->placeInMenu(menuId, id);
            else if (QMenu *sub = bar->menu(id))
                bar->menu(menuId)->addMenu(sub);
        }
    }
}

void placeOnBand(ui::ToolBars *bar, std::initializer_list<const char *> ids)
{
    for (const char *id : ids) {
        if (isSeparator(id))
            bar->addBandSeparator();
        else
            bar->placeOnBand(QString::fromLatin1(id));
    }
}

bool popUpMenu(ui::ToolBars *bar, std::span<const Tool> tools, const QString &id, const QPoint &globalPos)
{
    for (const Tool &t : tools) {
        if (t.menu && id == QLatin1String(t.id)) {
            bar->popupMenu(QString::fromLatin1(t.menu), globalPos);
            return true;
        }
    }
    // Reached for an unknown ID as well as for a tool without a menu.
    return false;
}

}  // namespace familyframe::toolbartable
