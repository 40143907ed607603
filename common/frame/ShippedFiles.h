#pragma once

#include <QString>

// The first run of a family program: the files shipped in the program folder that
// belong elsewhere are moved there once.
namespace familyframe::shippedfiles {

// Moves the shipped user-files tree ("ovuserfiles", any case) to "C:\OVuserFiles",
// the screen saver and its picture list into the Windows folder's "System", and the
// shipped fonts into the fonts folder. Each step that fails is passed over: a tree
// already on drive C stays as it is (and so does the shipped one), a font the fonts
// folder holds already is dropped from the program folder, a font that cannot be moved
// stays, and the program's "fonts" folder goes only once it is empty.
void MoveShippedFiles();

// Copies the shipped shortcut "Shortcut to OVuserFiles.lnk" into the user's documents
// folder, replacing one there; nothing when it is not shipped.
void CopyUserFilesShortcut();

}  // namespace familyframe::shippedfiles
