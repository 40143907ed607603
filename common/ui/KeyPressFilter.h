#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace ui {

// A key-press filter in the manner of the windows' KeyPress handlers: each typed
// character reaches the filter as its character code (Backspace as 8) together with
// the box's text before the key; the filter gives back the code to type instead, or 0
// to drop the key. Keys that type nothing (arrows, Delete, shortcuts) pass unfiltered.
using KeyPressFilter = std::function<int(int keyCode, const QString &currentText)>;

// Filters the keys typed into a line edit, a combo box's edit field or a text box.
void setKeyPressFilter(QWidget *box, KeyPressFilter filter);

// The common filters.
int apostropheToBackquote(int keyCode);  // 39 becomes 96, every other key passes
KeyPressFilter apostropheRule();
KeyPressFilter noKeyPasses();

}  // namespace ui
