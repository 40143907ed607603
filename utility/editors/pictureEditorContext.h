#pragma once

#include "common/pictureeditor/EditorContext.h"

namespace utility {

// The picture editor in this program: the utility's module values, its working copy
// "temp.JPG" in the program folder, the main frame's date and list bar, and the help
// tip from the user database.
pictureeditor::EditorContext pictureEditorContext();

}  // namespace utility
