// The thumbnail strip: the pane of thumbnails and its scroll bar.
#include "frmPhotoViewer.h"

#include "browserRules.h"
#include "frmPhotoViewer_parts.h"

#include "common/imaging/ThumbnailView.h"
#include "common/ui/Twips.h"

#include <QScrollBar>
#include <QSplitter>

namespace photos {

void frmPhotoViewer::buildStrip()
{
    imaging::ThumbnailView::Style style;
    style.back = ui::colorFromOle(kStripBack);
    style.highlight = ui::colorFromOle(kHighlight);
    style.captionLines = 1;
    style.captionHeight = 270;
    style.origin = QPoint(0, -15);
    style.captionShift = 15;
    // The scroll bar stands 50 twips in from the pane's right edge; the rows leave it
    // room once it shows.
    style.barWidth = 225;
    style.barRightMargin = 50;
    style.barBottomMargin = 60;
    style.barStripAlways = false;
    Picture1 = new imaging::ThumbnailView(style, Splitter1);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setDesignSize(QSize(4095, 7320));
    Picture1->setThumbSize(QSize(ThumbWidth, ThumbHeight));
    connect(Picture1, &imaging::ThumbnailView::thumbClicked, this, &frmPhotoViewer::Thumb_Click);
    // A listing that still fills its grid says so once it is done.
    connect(Picture1, &imaging::ThumbnailView::picturesShown, this, [this] {
        if (!m_listingRuns)
            emit thumbnailsShown();
    });
    Scroll1 = Picture1->scrollBar();
    Scroll1->setObjectName(QStringLiteral("Scroll1"));
}

void frmPhotoViewer::SrollThumbs(int first)
{
    Picture1->setFirst(first);
}

void frmPhotoViewer::ResizeThumbs(int amount, const QString &mode)
{
    if (const auto size = resizedThumb(QSize(ThumbWidth, ThumbHeight), amount, mode))
        Picture1->setThumbSize(*size);
}

void frmPhotoViewer::colourThumbs(const QString &highlighted)
{
    Picture1->setHighlighted(highlighted);
}

}  // namespace photos
