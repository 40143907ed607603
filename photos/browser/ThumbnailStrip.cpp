/*
 * Shows a listing as flowing thumbnails and reports a left click on one of them by its index.
 * Changes to the listing, the sizes or the first element go through layOut, which works out places
 * in twips for the elements on the pane; painting and hit testing turn these into pixels. Pictures
 * are handed in from outside through setPicture, and those whose element has left the pane are
 * dropped at the next layout.
 */
#include "ThumbnailStrip.h"

#include "frmPhotoViewer_parts.h"

#include "common/text/PathNames.h"
#include "common/ui/Twips.h"

#include <QMouseEvent>
#include <QPainter>

namespace photos {

namespace {

constexpr int kLabelHeight = 270;  // twips

}  // namespace

ThumbnailStrip::ThumbnailStrip(const QSize &designSize, QWidget *parent)
    : QWidget(parent)
    , m_designSize(designSize)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, ui::colorFromOle(kStripBack));
    setPalette(p);
    setAutoFillBackground(true);
}

// The marks and pictures are keyed by index, so those of the previous listing must go before the
// new one is laid out, or they would attach to other files.
void ThumbnailStrip::setFiles(const QStringList &paths)
{
    m_paths = paths;
    m_gone.clear();
    m_pictures.clear();
    m_first = 0;
    layOut();
}

QString ThumbnailStrip::caption(int index) const
{
    return text::GetFileName(m_paths.value(index));
}

QString ThumbnailStrip::shownCaption(int index) const
{
    return fontMetrics().elidedText(caption(index), Qt::ElideRight, captionRect(labelRect(index)).width());
}

QRect ThumbnailStrip::captionRect(const QRect &label)
{
    return label.adjusted(3, 1, -3, -1);
}

void ThumbnailStrip::setFileName(int index, const QString &path)
{
    if (index < 0 || index >= count())
        return;
    // The picture is kept under its index, so a rename does not lose it.
    m_paths[index] = path;
    update();
}

// The path stays in the list, so the indexes of the other elements do not shift and nothing has to
// be laid out again.
void ThumbnailStrip::setGone(int index)
{
    m_gone.insert(index);
    m_pictures.remove(index);
    update();
}

void ThumbnailStrip::setThumbSize(const QSize &twips)
{
    m_thumbSize = twips;
    layOut();
}

void ThumbnailStrip::setReservedRight(int twips)
{
    if (twips == m_reservedRight)
        return;
    m_reservedRight = twips;
    layOut();
}

void ThumbnailStrip::setFirst(int index)
{
    if (index < 0 || index >= count())
        return;
    // Scrolling is by element: layOut begins at this index, and those before it get no place.
    m_first = index;
    layOut();
}

// m_shown still holds the elements that are gone, as they keep their place in the flow; they are
// filtered out here.
QList<int> ThumbnailStrip::shownElements() const
{
    QList<int> shown;
    for (int i : m_shown)
        if (!m_gone.contains(i))
            shown << i;
    return shown;
}

QRect ThumbnailStrip::thumbRect(int index) const
{
    if (!isShown(index))
        return {};
    const QRect r = m_places.value(index).thumb;
    return ui::twipsRect(r.left(), r.top(), r.width(), r.height());
}

QRect ThumbnailStrip::labelRect(int index) const
{
    if (!isShown(index))
        return {};
    const QRect r = m_places.value(index).label;
    return ui::twipsRect(r.left(), r.top(), r.width(), r.height());
}

QSize ThumbnailStrip::paneSize() const
{
    // Until the window is first shown the pane has the size it is designed with.
    if (!isVisible() && testAttribute(Qt::WA_PendingResizeEvent))
        return m_designSize;
    return QSize(ui::pixelsToTwips(width()), ui::pixelsToTwips(height()));
}

void ThumbnailStrip::setPicture(int index, const QImage &picture)
{
    // A picture may arrive after its element was scrolled away or its file went; it is then
    // ignored, which keeps the store limited to the pane.
    if (!m_places.contains(index) || m_gone.contains(index))
        return;
    m_pictures.insert(index, picture);
    update(thumbRect(index));
}

void ThumbnailStrip::dropPicturesOffPane()
{
    for (auto it = m_pictures.begin(); it != m_pictures.end();)
        it = m_places.contains(it.key()) ? std::next(it) : m_pictures.erase(it);
}

void ThumbnailStrip::setHighlighted(const QString &path)
{
    if (path == m_highlighted)
        return;
    m_highlighted = path;
    update();
}

QColor ThumbnailStrip::background(int index) const
{
    // An index outside the list gives an empty path, which would equal an empty highlight, so that
    // case is ruled out first.
    const bool on = !m_highlighted.isEmpty() && m_paths.value(index) == m_highlighted;
    return ui::colorFromOle(on ? kHighlight : kStripBack);
}

StripGeometry ThumbnailStrip::geometry() const
{
    StripGeometry g;
    g.thumbWidth = m_thumbSize.width();
    g.thumbHeight = m_thumbSize.height();
    g.labelHeight = kLabelHeight;
    // The scroll bar's room is taken off the width before the flow is worked out, so thumbnails do
    // not run under it.
    g.paneWidth = paneSize().width() - m_reservedRight;
    return g;
}

// The strip flows downwards from the first element shown: past the first element below
// the pane none shows, so the elements further down get no place.
void ThumbnailStrip::layOut()
{
    m_places.clear();
    m_shown.clear();
    m_overflows = false;
    const StripGeometry g = geometry();
    const QRect pane(QPoint(0, 0), paneSize());
    StripPlace place = firstStripPlace(g);
    for (int i = m_first; i < count(); ++i) {
        if (i > m_first)
            place = nextStripPlace(place, g);
        // Tested before the loop can end, so that the first element wholly below the pane counts
        // too. QRect's bottom() is top + height - 1, hence the + 1: a label at 2800 with height
        // 270 ends at 3070 and overflows a pane of 3000.
        if (place.label.bottom() + 1 > pane.height())
            m_overflows = true;
        // An element partly on the pane still gets its place.
        if (!place.thumb.united(place.label).intersects(pane))
            break;
        m_places.insert(i, place);
        m_shown << i;
    }
    // Has to follow the loop, since it keeps just the pictures whose index is in the new m_places.
    dropPicturesOffPane();
    update();
}

void ThumbnailStrip::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int i : std::as_const(m_shown)) {
        if (m_gone.contains(i))
            continue;
        const QRect thumb = thumbRect(i);
        const QRect label = labelRect(i);
        if (!event->rect().intersects(thumb.united(label)))
            continue;
        const QColor back = background(i);
        p.fillRect(thumb, back);
        // The picture fitted into the element, keeping its proportions.
        const QImage picture = m_pictures.value(i);
        // One pixel is left free on each side, so a thumbnail of 2 pixels or less has no room for
        // a picture. In one of 87 by 100 the room is 85 by 98, and a picture of 400 by 300 is
        // drawn at 85 by 63.
        if (!picture.isNull() && thumb.width() > 2 && thumb.height() > 2) {
            const QSize shown = picture.size().scaled(thumb.size() - QSize(2, 2), Qt::KeepAspectRatio);
            p.drawImage(QRect(thumb.center() - QPoint(shown.width() / 2, shown.height() / 2), shown), picture);
        }
        // The label: white text on the element's colour in a single border.
        p.fillRect(label, back);
        p.setPen(Qt::white);
        // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and
        // height; without the reduction the right and bottom edges would fall outside the label.
        p.drawRect(label.adjusted(0, 0, -1, -1));
        p.drawText(captionRect(label), Qt::AlignCenter, shownCaption(i));
    }
}

void ThumbnailStrip::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The thumbnail takes the click, its label does not. The loop runs over a copy and ends after
    // the signal, so a receiver may change the listing.
    for (int i : shownElements())
        if (thumbRect(i).contains(event->position().toPoint())) {
            emit clicked(i);
            return;
        }
}

void ThumbnailStrip::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

}  // namespace photos
