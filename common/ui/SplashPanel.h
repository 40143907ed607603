#pragma once

class QFrame;
class QVBoxLayout;
class QWidget;

namespace ui {

// The raised panel that fills a window and holds all of its controls; returns the
// panel's own layout, to which the window adds its rows.
QVBoxLayout *fillWithSplashPanel(QWidget *window);

}  // namespace ui
