#pragma once

#include <QCursor>
#include <QIcon>

// The paint window's tool pictures and the eraser's pointer, drawn here.
namespace pictures {

enum class ToolPicture {
    Pencil,
    Line,
    FilledBox,
    Box,
    Circle,
    FilledCircle,
    Fill,
    Drop,
    Ribbon,
    Eraser,
    Select,
    Text,
};

QIcon toolPicture(ToolPicture tool);

// An eraser block, its working point at the top left corner.
QCursor eraserPointer();

}  // namespace pictures
