#pragma once

#include <functional>

class QWidget;

namespace ui {

// Runs a step once the window has first been drawn on screen, so that what can wait
// for the window does not keep it from showing. Nothing runs for a window never shown.
void afterFirstPaint(QWidget *window, std::function<void()> step);

}  // namespace ui
