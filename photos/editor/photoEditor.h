#pragma once

#include "common/imaging/Picture.h"
#include "common/pictureeditor/EditorContext.h"

namespace pictureeditor {
class FormAllFunc;
class PictureCanvas;
}
class QWidget;

// The picture editor as the photo browser opens it: the photo program's values, its
// own working copy and the photo Save As dialog.
namespace photos {

pictureeditor::EditorContext photoEditorContext();

// Stores the picture as this program's working copy, a JPEG in the program folder of
// its own, so that an editor of another program never writes over it.
imaging::Result SaveWorkingPicture(pictureeditor::PictureCanvas &Xpress);

// Opens the editor on EditPicturePath and returns once it is closed.
void openPhotoEditor(QWidget *parent);

}  // namespace photos
