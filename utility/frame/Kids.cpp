#include "Kids.h"

#include "common/imaging/PictureView.h"

namespace utility {

void FitPreviewPicture(PictureView *picture, QWidget *frame, bool fit)
{
    if (!picture || !frame)
        return;
    picture->setGeometry(0, 0, frame->width(), frame->height());
    picture->setFit(fit ? PictureView::Fit::ActualSize : PictureView::Fit::FitToView);
}

}  // namespace utility
