#pragma once

#include <QColor>
#include <QString>

namespace ui {

// The style sheet of a colour button: a face of one colour with a bold caption of
// another, a thin dark border, and a darker face while pressed.
QString colorButtonStyle(const QColor &face, const QColor &caption = Qt::black);

}  // namespace ui
