/*
 * Sizes a preview picture to its frame and switches its scaling; a null picture or frame is
 * quietly ignored.
 */
#include "Kids.h"

#include "common/imaging/PictureView.h"

namespace utility {

void FitPreviewPicture(imaging::PictureView *picture, QWidget *frame, bool fit)
{
    if (!picture || !frame)
        return;
    picture->setGeometry(0, 0, frame->width(), frame->height());
    picture->setFit(fit ? imaging::PictureView::Fit::ActualSize : imaging::PictureView::Fit::FitToView);
}

}  // namespace utility
