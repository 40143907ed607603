#pragma once

#include <QImage>
#include <QSize>

// The pictures of the calculators' shapes, drawn in the window's colours: a square, a
// rectangle and a circle with their measures marked, a cube, a sphere and a cylinder.
namespace utility {

enum class Shape { Square, Rectangle, Circle, Cube, Sphere, Cylinder };

QImage shapePicture(Shape shape, const QSize &size);

}  // namespace utility
