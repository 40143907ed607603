#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace ui {
class FlexGrid;
}

// The utility's windows by name, for the frame's start-form keys and toolbar and for
// the organizer's tools. A window that this program does not have shows nothing and
// the caller goes on. A window that is open already is brought
// forward rather than opened twice.
namespace utility {

// What a window may need of the one that opens it. The organizer's mass rename and
// save to folders work on the organizer's file grid and open only with one.
struct WindowContext {
    QWidget *parent = nullptr;
    ui::FlexGrid *fileGrid = nullptr;
};

// Shows the window of the name and returns it open; a window open already comes
// forward. A modal one runs until it is closed, and nullptr is returned as it is gone
// by then. loaded runs on a new window after its load step and before it is shown:
// what the opener hands over (the organizer's file to the database utility).
QWidget *showWindow(const QString &name, bool modal, const WindowContext &context = {},
                    const std::function<void(QWidget *)> &loaded = {});

// The window of the name that showWindow opened and that is still open, else nullptr.
QWidget *openWindow(const QString &name);

}  // namespace utility
