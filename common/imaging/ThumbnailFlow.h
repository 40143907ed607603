#pragma once

#include "common/imaging/Thumbnails.h"

#include <QPoint>
#include <QRect>
#include <QSize>

// The flow of a thumbnail view without a window: thumbnails of one size flow into rows
// from the one scrolled to, each with its caption under it. Only the thumbnails in view
// are placed, so that a view's cost grows with the screen, not with the folder. Units
// are twips.
namespace imaging {

struct ThumbnailFlow {
    QSize thumb{1305, 1500};
    int captionHeight = 270;
    int gap = 25;           // between thumbnails in a row, and between rows
    QPoint origin{0, 0};    // where the first thumbnail in view sits
    int captionShift = 0;   // how far right of its thumbnail a caption starts
    int rowWidth = 0;       // what a row may fill
    int paneHeight = 0;
};

// A thumbnail goes on the row while it fits there whole, its gap counted; the first of a
// row goes there whatever its width.
int thumbnailsPerRow(const ThumbnailFlow &f);
int thumbnailRowHeight(const ThumbnailFlow &f);

// The picture and the caption of the slot-th thumbnail from the first one in view.
QRect thumbnailPicture(const ThumbnailFlow &f, int slot);
QRect thumbnailCaption(const ThumbnailFlow &f, int slot);

// The thumbnails of every row the pane shows, the row its lower edge cuts included; how
// many of count thumbnails are in view from first on.
int thumbnailsPerScreen(const ThumbnailFlow &f);
int thumbnailsInView(const ThumbnailFlow &f, int count, int first);

// The height the rows of count thumbnails take, at most `most`.
int thumbnailPaneHeight(const ThumbnailFlow &f, int count, int most);

// Whether a caption of the thumbnails from first on reaches below the pane.
bool thumbnailsOverflow(const ThumbnailFlow &f, int count, int first);

// The thumbnails, [begin, end), whose pictures are kept while first is the first in view,
// with `screens` screenfuls either side of those in view.
struct ThumbnailRange {
    int begin = 0;
    int end = 0;
    bool contains(int i) const { return i >= begin && i < end; }
};
ThumbnailRange thumbnailsKept(const ThumbnailFlow &f, int count, int first, int screens = 1);

// The size of the shared thumbnail cache that covers a picture shown in a box of so many
// device pixels: the normal one where it does, being four times smaller to read and make.
ThumbnailSize thumbnailCacheSize(const QSize &shownPixels);

}  // namespace imaging
