#pragma once

#include <QString>

namespace ui {

// Hands a document, folder or web address to the desktop's program for it ("Open").
// False when the desktop takes it not at all, which the caller says in its own words.
// Where the desktop's opener takes it and then fails (it finds no program for it after
// all, the program ends at once), the user is told so, with why, when that is known.
bool openWithDesktop(const QString &target);

}  // namespace ui
