#pragma once

#include "common/ui/ToolBars.h"

#include <initializer_list>
#include <span>

// A window's toolbar laid out from its tables: the collection of tools, the menus and
// the band, so that each window keeps its toolbar as data and one dispatch.
namespace familyframe::toolbartable {

using Kind = ui::ToolBars::ToolKind;

struct Tool {
    const char *id;
    const char *caption;
    const char *toolTip = nullptr;
    Kind kind = Kind::Button;
    const char *menu = nullptr;  // the menu that the tool's drop-down arrow pops up
    const char *icon = nullptr;  // a theme icon's name
};

// A menu with its entries in order: a tool's ID, "-" for a separator, or the ID of
// another menu, which opens as a submenu.
struct Menu {
    const char *id;
    const char *caption;
    std::initializer_list<const char *> entries;
};

// Defines the tools; a tool defined before keeps its first definition.
void defineTools(ui::ToolBars *bar, std::span<const Tool> tools);
// Defines every menu first, so that a menu may hold one given after it, then fills them.
void defineMenus(ui::ToolBars *bar, std::span<const Menu> menus);
// Places the tools on the band in order; "-" is a separator.
void placeOnBand(ui::ToolBars *bar, std::initializer_list<const char *> ids);
// Pops up the menu of the tool's drop-down arrow at a position; false for a tool
// without one.
bool popUpMenu(ui::ToolBars *bar, std::span<const Tool> tools, const QString &id, const QPoint &globalPos);

}  // namespace familyframe::toolbartable
