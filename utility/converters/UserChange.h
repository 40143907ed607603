#pragma once

#include <functional>

class QComboBox;
class QObject;

namespace converters {

// Runs slot when the user changes a combo box's text: a pick from its list (with the
// mouse or the keys) or a keystroke in its text. A text that the window sets starts
// nothing, and neither does leaving the box, where the box takes the item of its list
// that the typed text names.
void onUserChange(QComboBox *box, QObject *context, const std::function<void()> &slot);

}  // namespace converters
