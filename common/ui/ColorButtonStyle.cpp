/*
 * Builds a push button's style sheet from two colours; the pressed face is the given one darkened
 * by a factor of 1.25.
 */
#include "ColorButtonStyle.h"

namespace ui {

QString colorButtonStyle(const QColor &face, const QColor &caption)
{
    return QStringLiteral("QPushButton { background-color: %1; color: %2; border: 1px solid #202020; "
                          "border-radius: 3px; font-weight: bold; } QPushButton:pressed { background-color: %3; } "
                          "QPushButton:disabled { color: #808080; }")
        .arg(face.name(), caption.name(), face.darker(125).name());
}

}  // namespace ui
