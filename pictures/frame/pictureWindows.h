#pragma once

#include <QString>

class QWidget;

// The picture programs' windows by name, for the frame's start-form key and toolbar.
// A window that is open already comes forward rather than opening twice; a name the
// programs lack shows nothing.
namespace pictures {

// Shows the window ("frmVimsey", "FrmMerge"); a modal one runs until it is closed and
// nullptr is returned, as it is gone by then.
QWidget *showWindow(const QString &name, bool modal);

}  // namespace pictures
