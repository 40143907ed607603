#pragma once

#include <QString>

// The file browser of the picture windows: the open dialog at a start folder (none:
// the dialog's own), listing pictures first.
namespace pictures {

// The chosen path, or the empty text when nothing was chosen.
QString browseForPicture(const QString &startFolder);

}  // namespace pictures
