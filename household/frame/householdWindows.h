#pragma once

#include <QString>

class QWidget;

// The household programs' windows by name, for the frame's start-form keys and its
// toolbar. A name that this program does not have shows nothing; a window that is open
// already comes forward rather than opening twice.
namespace household {

// Shows the window of the name and returns it open. A modal one runs until it is
// closed, and nullptr is returned as it is gone by then.
QWidget *showWindow(const QString &name, bool modal);

// The window of the name that showWindow opened and that is still open, else nullptr.
QWidget *openWindow(const QString &name);

}  // namespace household
