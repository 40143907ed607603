#pragma once

#include <QString>
#include <functional>

class QTabWidget;
class QWidget;

namespace ui {

// Adds a tab whose page gets its controls the first time it becomes the current page: a
// window of many pages makes only the page it opens at, and a page the user never opens
// costs nothing. make fills the empty page it is given, once.
void addTabMadeWhenOpened(QTabWidget *tabs, const QString &caption, std::function<void(QWidget *page)> make);

}  // namespace ui
