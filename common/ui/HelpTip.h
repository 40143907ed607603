#pragma once

#include "common/db/Database.h"

#include <QString>
#include <functional>

class QWidget;

namespace ui {

// A help button's tool tip: each time the pointer comes onto the button, the user
// database is opened afresh (handed to onOpen, which keeps it where the window keeps
// its connection) and the Tooltip of the ov_tooltip row with the given code becomes
// the button's tool tip. Without a database or a row the tool tip stays as it was.
void attachHelpTip(QWidget *button, const QString &code,
                   std::function<void(const db::DatabasePtr &)> onOpen = {});

// The Tooltip text of a code, in lines a tip can show; empty when there is none.
QString helpTipText(const db::DatabasePtr &database, const QString &code);

}  // namespace ui
