#pragma once

#include <QStringList>

namespace photoviewer {
class frmView;
}

// The Larrow program's start-up window: the full-screen viewer in its Larrow profile
// over a folder list, showing the picture named on the command line.
namespace photos {

// The window, not yet shown. Closing it ends the program once every window it opened
// has closed.
photoviewer::frmView *openViewer(const QStringList &arguments);

}  // namespace photos
