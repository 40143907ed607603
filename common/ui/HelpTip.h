#pragma once

#include "common/db/Database.h"

#include <QString>
#include <functional>

class QWidget;

namespace ui {

// A help button's tool tip: each time the pointer comes onto the button, the Tooltip of
// the ov_tooltip row with the given code becomes the button's tool tip. It is read
// through the user database opened once, on the first hover, and kept with the button
// (a file that can only be read gives its tips too, through a connection that only
// reads); onOpen is handed that connection at each hover. Without a database or a row
// the tool tip stays as it was.
void attachHelpTip(QWidget *button, const QString &code,
                   std::function<void(const db::DatabasePtr &)> onOpen = {});
// The same, read through the connection the window has, as connection gives it at each
// hover: nothing is opened for a tip.
void attachHelpTip(QWidget *button, const QString &code, std::function<db::DatabasePtr()> connection);

// The Tooltip text of a code, in lines a tip can show; empty when there is none.
QString helpTipText(const db::DatabasePtr &database, const QString &code);

}  // namespace ui
