/*
 * Works out where equal-sized thumbnails and their captions fall in a pane, and which of a list
 * are in view or keep a picture. Everything is computed from the ThumbnailFlow passed in; no state
 * is held. Placing, paging and the overflow test all rest on thumbnailsPerRow and
 * thumbnailRowHeight, so they agree as long as they get the same flow.
 */
#include "ThumbnailFlow.h"

#include <QtGlobal>

namespace imaging {

int thumbnailsPerRow(const ThumbnailFlow &f)
{
    const int width = qMax(1, f.thumb.width());
    if (f.rowWidth < width)
        return 1;
    // The last of a row needs no gap after it: at width 1305 and gap 25, a rowWidth of 5295 gives
    // 3990 / 1330 + 1 = 4, while 5294 gives 3.
    return (f.rowWidth - width) / (width + f.gap) + 1;
}

int thumbnailRowHeight(const ThumbnailFlow &f)
{
    return f.thumb.height() + f.captionHeight + f.gap;
}

QRect thumbnailPicture(const ThumbnailFlow &f, int slot)
{
    const int perRow = thumbnailsPerRow(f);
    return QRect(f.origin + QPoint((slot % perRow) * (f.thumb.width() + f.gap), (slot / perRow) * thumbnailRowHeight(f)),
                 f.thumb);
}

QRect thumbnailCaption(const ThumbnailFlow &f, int slot)
{
    const QRect picture = thumbnailPicture(f, slot);
    return QRect(picture.left() + f.captionShift, picture.top() + picture.height(), picture.width(), f.captionHeight);
}

int thumbnailsPerScreen(const ThumbnailFlow &f)
{
    const int rowHeight = qMax(1, thumbnailRowHeight(f));
    const int rows = qMax(1, (qMax(0, f.paneHeight - f.origin.y()) + rowHeight - 1) / rowHeight);
    return rows * thumbnailsPerRow(f);
}

int thumbnailsInView(const ThumbnailFlow &f, int count, int first)
{
    if (first < 0 || first >= count)
        return 0;
    return qMin(count - first, thumbnailsPerScreen(f));
}

int thumbnailPaneHeight(const ThumbnailFlow &f, int count, int most)
{
    const int perRow = thumbnailsPerRow(f);
    const int rows = (qMax(0, count) + perRow - 1) / perRow;
    return qMin(most, rows * thumbnailRowHeight(f));
}

bool thumbnailsOverflow(const ThumbnailFlow &f, int count, int first)
{
    if (first < 0 || first >= count)
        return false;
    // Slots of one row share a top, so the last slot reaches lowest; the gap under its caption
    // does not count.
    const QRect last = thumbnailCaption(f, count - first - 1);
    return last.top() + last.height() > f.paneHeight;
}

ThumbnailRange thumbnailsKept(const ThumbnailFlow &f, int count, int first, int screens)
{
    if (first < 0 || first >= count)
        return {};
    const int screen = thumbnailsPerScreen(f);
    // With first 10, 6 thumbnails a screen and 1 screenful either side, this is [4, 22).
    return {qMax(0, first - screens * screen), qMin(count, first + (screens + 1) * screen)};
}

ThumbnailSize thumbnailCacheSize(const QSize &shownPixels)
{
    const int normal = int(ThumbnailSize::Normal);
    return shownPixels.width() <= normal && shownPixels.height() <= normal ? ThumbnailSize::Normal
                                                                           : ThumbnailSize::Large;
}

}  // namespace imaging
