#pragma once

#include <functional>

class QComboBox;

namespace ui {

// Whether the focus coming back to the box with its window, after another window, is
// an entry. A refill that empties the box says No, so that nothing typed is lost.
enum class WindowReturn { Enters, DoesNotEnter };

// Calls refill each time the user enters the box (by Tab, a click, a shortcut, its
// window opening on it), but not when the focus comes back from the box's own
// drop-down list: reading the list again there would drop the entry just picked from
// it.
void refillOnEntry(QComboBox *box, std::function<void()> refill, WindowReturn windowReturn = WindowReturn::Enters);

}  // namespace ui
