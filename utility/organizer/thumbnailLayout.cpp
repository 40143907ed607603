/*
 * Works out where thumbnails sit, how many fit and which keep their pictures, as plain arithmetic
 * on a ThumbnailGeometry. Positions and counts build on the same row length and row height, so
 * they agree with each other. Slots count from the first thumbnail in view, not from the start of
 * the list.
 */
#include "thumbnailLayout.h"

#include <QtGlobal>

namespace organizer {

int thumbnailsPerRow(const ThumbnailGeometry &g)
{
    const int width = qMax(1, g.thumb.width());
    if (g.rowWidth < width)
        return 1;
    // The first thumbnail needs no gap, each further one its width and a gap. With width 1305 and
    // gap 25, a row of 5295 holds 3990 / 1330 + 1 = 4, one of 5294 only 3.
    return (g.rowWidth - width) / (width + g.gap) + 1;
}

int thumbnailRowHeight(const ThumbnailGeometry &g)
{
    return g.thumb.height() + g.captionHeight + g.gap;
}

QRect thumbnailPicture(const ThumbnailGeometry &g, int slot)
{
    const int perRow = thumbnailsPerRow(g);
    return QRect(QPoint((slot % perRow) * (g.thumb.width() + g.gap), (slot / perRow) * thumbnailRowHeight(g)),
                 g.thumb);
}

QRect thumbnailCaption(const ThumbnailGeometry &g, int slot)
{
    const QRect picture = thumbnailPicture(g, slot);
    return QRect(picture.left(), picture.top() + picture.height(), picture.width(), g.captionHeight);
}

int thumbnailsPerScreen(const ThumbnailGeometry &g)
{
    const int rowHeight = qMax(1, thumbnailRowHeight(g));
    // Rounds up, so a cut row counts: rows of 1795 in a pane of 4000 give 3.
    const int rows = qMax(1, (qMax(0, g.paneHeight) + rowHeight - 1) / rowHeight);
    return rows * thumbnailsPerRow(g);
}

int thumbnailsInView(const ThumbnailGeometry &g, int count, int first)
{
    if (first < 0 || first >= count)
        return 0;
    return qMin(count - first, thumbnailsPerScreen(g));
}

int thumbnailPaneHeight(const ThumbnailGeometry &g, int count, int most)
{
    const int perRow = thumbnailsPerRow(g);
    const int rows = (qMax(0, count) + perRow - 1) / perRow;
    return qMin(most, rows * thumbnailRowHeight(g));
}

ThumbnailRange thumbnailsKept(const ThumbnailGeometry &g, int count, int first)
{
    if (first < 0 || first >= count)
        return {};
    const int screen = thumbnailsPerScreen(g);
    // With 9 to a screen and first at 18 of 100, this is [9, 36).
    return {qMax(0, first - screen), qMin(count, first + 2 * screen)};
}

imaging::ThumbnailSize thumbnailCacheSize(const QSize &shownPixels)
{
    const int normal = int(imaging::ThumbnailSize::Normal);
    return shownPixels.width() <= normal && shownPixels.height() <= normal ? imaging::ThumbnailSize::Normal
                                                                           : imaging::ThumbnailSize::Large;
}

}  // namespace organizer
