#pragma once

#include <QIcon>
#include <QString>

namespace ui {

// An icon of the desktop's theme, or of the style's standard set where the theme lacks it.
QIcon themeIcon(const QString &name);

}  // namespace ui
