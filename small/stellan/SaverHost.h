#pragma once

#include <QSize>
#include <optional>

namespace small {

// The window that the desktop's own screen saver gives the program to draw in, where it
// names one (XSCREENSAVER_WINDOW) and that window exists on the display: its id and its
// size in the window's own units. Nothing otherwise: a name left behind by a saver
// that has gone, or a display without such windows, leaves the program to run by
// itself.
struct SaverHost {
    quintptr window = 0;
    QSize size;
};
std::optional<SaverHost> saverHost();

}  // namespace small
