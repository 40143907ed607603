#pragma once

#include <Qt>

namespace diary {

// The key code a key has on the keyboards the autotext rules were made for: letters
// as capitals (65 to 90), digits 48 to 57, Backspace 8, Enter 13, Space 32, Delete 46,
// the full stop of the main keyboard 190 (of the number pad 110); shifted symbols keep
// the code of their key. 0 for a key without one.
int windowsKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);

}  // namespace diary
