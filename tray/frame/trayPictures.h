#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

// The tray program's own pictures, drawn here: its icon, the menu's icons and the
// picture down the side of its menu.
namespace tray {

// The program's icon at 16, 24, 32 and 48 pixels.
QIcon programIcon();

// The menu icon of an image-list key ("Link", "Quit", "Desk", "PhotoV", "Olvane",
// "Photo", "Contact", "Dairy", "Home", "Hobbies", "Kids", "Pocket", "Personal", "Add",
// "Cal"); a null icon for another key.
QIcon menuPicture(const QString &key);

// The 211 x 291 picture drawn down the side of the menu; its left edge carries the
// program's name from bottom to top.
QImage menuSidePicture();

}  // namespace tray
