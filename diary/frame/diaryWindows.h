#pragma once

#include <QString>

class QWidget;

// The diary's windows by name, for the main frame's start-form keys, menus, list bar
// and toolbar: "frmtble" (the weekly timetable), "Form4" (the task dialog), "Form5"
// (the date calculator) and "frmtoday1" (the week view). A name of a window that this
// program does not have shows nothing and the caller goes on.
namespace diary {

// Shows the window; one that is open already is brought forward and nothing else
// changes. A modal one runs until it is closed and nullptr is returned.
QWidget *showWindow(const QString &name, bool modal);

// The window of the name that is open, else nullptr.
QWidget *openWindow(const QString &name);

// Closes the window of the name when it is open.
void closeWindow(const QString &name);

}  // namespace diary
