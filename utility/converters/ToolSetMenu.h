#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace ui {
class ToolBars;
}

namespace utility {

// The toolbar's own menu, on the right mouse button: the tools of its set, each
// checked while it stands on the toolbar; picking one places it there or takes it off.
// The tools are given as key and caption.
void addToolSetMenu(ui::ToolBars *bar, const QList<QPair<QString, QString>> &tools);

}  // namespace utility
