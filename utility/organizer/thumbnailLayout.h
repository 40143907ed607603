#pragma once

#include "common/imaging/Thumbnails.h"

#include <QRect>
#include <QSize>

// The organizer's thumbnail pane without a window: thumbnails of one size flow into
// rows from the one scrolled to, each with its caption under it. The pane is a view
// over the pictures listed: only those in view have controls, and only those in view
// and a screenful before and after keep their pictures, so that its cost grows with
// the screen, not with the folder. Units are twips.
namespace organizer {

struct ThumbnailGeometry {
    QSize thumb{1305, 1500};
    int captionHeight = 270;
    int gap = 25;       // between thumbnails in a row, and between rows
    int rowWidth = 0;   // what a row may fill
    int paneHeight = 0;
};

// A thumbnail goes on the row while it fits there whole, its gap counted; the first of a
// row goes there whatever its width.
int thumbnailsPerRow(const ThumbnailGeometry &g);
int thumbnailRowHeight(const ThumbnailGeometry &g);

// The picture and the caption of the slot-th thumbnail from the first one in view.
QRect thumbnailPicture(const ThumbnailGeometry &g, int slot);
QRect thumbnailCaption(const ThumbnailGeometry &g, int slot);

// The thumbnails of every row the pane shows, the row its lower edge cuts included; how
// many of count thumbnails are in view from first on.
int thumbnailsPerScreen(const ThumbnailGeometry &g);
int thumbnailsInView(const ThumbnailGeometry &g, int count, int first);

// The height the rows of count thumbnails take, at most `most`.
int thumbnailPaneHeight(const ThumbnailGeometry &g, int count, int most);

// The thumbnails, [begin, end), whose pictures are kept while first is the first in view.
struct ThumbnailRange {
    int begin = 0;
    int end = 0;
    bool contains(int i) const { return i >= begin && i < end; }
};
ThumbnailRange thumbnailsKept(const ThumbnailGeometry &g, int count, int first);

// The size of the shared thumbnail cache that covers a picture shown in a box of so many
// device pixels: the normal one where it does, being four times smaller to read and make.
imaging::ThumbnailSize thumbnailCacheSize(const QSize &shownPixels);

}  // namespace organizer
