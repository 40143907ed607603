#pragma once

#include <functional>

class QComboBox;

namespace ui {

// Calls refill each time the user enters the box (by Tab, a click, a shortcut), but not
// when the focus comes back from the box's own drop-down list: reading the list again
// there would drop the entry just picked from it. The refill keeps the box's text.
void refillOnEntry(QComboBox *box, std::function<void()> refill);

}  // namespace ui
