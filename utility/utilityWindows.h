#pragma once

#include <QString>

class QWidget;

// The utility's windows by name, for the frame's start-form keys and toolbar. A window
// that this program does not have shows nothing, as the original ignored the failed
// call. Modal windows run until they are closed.
namespace utility {

QWidget *showWindow(const QString &name, bool modal);

}  // namespace utility
