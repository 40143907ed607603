#pragma once

#include <QString>

namespace ui {

// A caption as stored ("Control && Panel") as it shows in plain text ("Control & Panel").
// Buttons and menus take the stored caption as it is: Qt reads "&&" the same way.
QString plainCaption(const QString &stored);

}  // namespace ui
