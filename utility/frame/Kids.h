#pragma once

#include "common/ui/Sounds.h"

namespace imaging {
class PictureView;
}
class QWidget;

// The utility's preview fit and action sounds.
namespace utility {

using ui::PlayWaveFile;

// Lays the preview picture over its frame (top left, the frame's size) and shows it at
// its own size when the fit flag is set, else fitted into the frame.
void FitPreviewPicture(imaging::PictureView *picture, QWidget *frame, bool fit);

}  // namespace utility
