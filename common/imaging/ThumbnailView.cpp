/*
 * Shows picture files as captioned thumbnails and loads their pictures in the background. The
 * value of m_bar is the only record of the first row in view, and flow() turns it, the style and
 * the pane's size into places for drawing and hit tests. A new list, thumbnail size, first row or
 * pane size ends in layOut, which repaints and queues loadPictures. That drops pictures out of
 * range and starts a batch for those wanted; its worker threads only post takePictures, which
 * stores the results by row on the view's own thread. Rows are never removed singly, so a row
 * number stays a valid key until setPaths.
 */
#include "ThumbnailView.h"

#include "common/imaging/Thumbnails.h"
#include "common/text/PathNames.h"
#include "common/ui/Twips.h"

#include <QAbstractListModel>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSet>
#include <QStyledItemDelegate>
#include <limits>

namespace imaging {

// The rows of the view: one path each; a file gone keeps its row, empty.
class ThumbnailModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(paths.size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= paths.size())
            return {};
        switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole: return text::GetFileName(paths[index.row()]);
        case Qt::UserRole: return paths[index.row()];
        default: return {};
        }
    }

    void reset(const QStringList &list)
    {
        beginResetModel();
        paths = list;
        // The marks are row numbers, which mean nothing in the new list.
        gone.clear();
        endResetModel();
    }
    void append(const QString &path)
    {
        const int row = int(paths.size());
        beginInsertRows({}, row, row);
        paths.append(path);
        endInsertRows();
    }
    // The row must exist; setPath checks it before calling.
    void rename(int row, const QString &path)
    {
        paths[row] = path;
        emit dataChanged(index(row), index(row));
    }

    QStringList paths;
    QSet<int> gone;
};

namespace {

// A file name on at most two lines of the given width, broken wherever the first line
// is full; a name too long for two lines keeps its start and its end.
QString twoLines(const QString &name, const QFontMetrics &metrics, int width)
{
    qsizetype fits = 0;
    // Measures the whole start of the name each time, not single characters, so that kerning
    // counts. With characters 7 pixels wide and a width of 50, seven fit (49) and an eighth would
    // need 56.
    while (fits < name.size() && metrics.horizontalAdvance(name.left(fits + 1)) <= width)
        ++fits;
    // Either the whole name fits on one line, an empty one included, or not even its first
    // character does and there is nothing to break after.
    if (fits == name.size() || fits == 0)
        return metrics.elidedText(name, Qt::ElideMiddle, width);
    const QString rest = name.mid(fits);
    return name.left(fits) + QLatin1Char('\n') + metrics.elidedText(rest, Qt::ElideLeft, width);
}

// Draws a thumbnail: its picture fitted into it, keeping its proportions, and its
// caption, white on the caption's colour in a single border.
class ThumbnailDelegate : public QStyledItemDelegate {
public:
    explicit ThumbnailDelegate(ThumbnailView *view)
        : QStyledItemDelegate(view)
        , m_view(view)
    {
    }

    // The option is not used: places and colours come from the view by row, in the viewport's
    // pixels.
    void paint(QPainter *p, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        const int row = index.row();
        const QRect thumb = m_view->thumbRect(row);
        const QRect label = m_view->captionRect(row);
        p->fillRect(thumb, m_view->background(row));
        const QImage picture = m_view->picture(row);
        // One pixel is left free on each side. A 256 by 192 picture in an 87 by 100 thumbnail is
        // fitted into 85 by 98 and drawn at 85 by 63; a small picture is enlarged the same way.
        if (!picture.isNull() && thumb.width() > 2 && thumb.height() > 2) {
            const QSize shown = picture.size().scaled(thumb.size() - QSize(2, 2), Qt::KeepAspectRatio);
            p->drawImage(QRect(thumb.center() - QPoint(shown.width() / 2, shown.height() / 2), shown), picture);
        }
        p->fillRect(label, m_view->captionBackground(row));
        p->setPen(Qt::white);
        // With a pen one pixel wide, drawRect reaches a pixel past the rectangle's width and
        // height, so it is made one smaller to stay inside the label.
        p->drawRect(label.adjusted(0, 0, -1, -1));
        p->setFont(m_view->captionFont());
        p->drawText(m_view->captionTextRect(row), Qt::AlignCenter, m_view->shownCaption(row));
    }

private:
    ThumbnailView *m_view;
};

}  // namespace

ThumbnailView::ThumbnailView(const Style &style, QWidget *parent)
    : QAbstractItemView(parent)
    , m_style(style)
    , m_model(new ThumbnailModel(this))
    , m_bar(new QScrollBar(Qt::Vertical, this))
{
    setFrameShape(QFrame::NoFrame);
    // The view's own scroll bars stay off; m_bar takes their place and counts thumbnails, not
    // pixels.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    // The thumbnails are picked with the mouse; the keys stay with the window.
    setFocusPolicy(Qt::NoFocus);
    setModel(m_model);
    setItemDelegate(new ThumbnailDelegate(this));
    // paintEvent draws the thumbnails alone, so the viewport fills the pane behind them with its
    // own palette.
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Base, m_style.back);
    p.setColor(QPalette::Window, m_style.back);
    viewport()->setPalette(p);
    viewport()->setAutoFillBackground(true);
    m_bar->setRange(0, 0);
    m_bar->setSingleStep(1);
    m_bar->setPageStep(1);
    m_bar->hide();
    connect(m_bar, &QScrollBar::valueChanged, this, [this] { layOut(); });
    placeBar();
}

// m_batch goes while the QObject part still stands, and its destructor marks it dropped under its
// lock, so no worker posts to a view that is gone.
ThumbnailView::~ThumbnailView() = default;

void ThumbnailView::setPaths(const QStringList &paths)
{
    // What was being made for the list before is of no use now.
    m_batch.reset();
    m_batchRows.clear();
    m_pictures.clear();
    m_model->reset(paths);
    {
        // Without the blocker, setValue would run layOut through valueChanged before the range
        // fits the new list. A takePictures call still queued for the old batch finds none, or the
        // new one, and does no harm to the rows.
        const QSignalBlocker quiet(m_bar);
        m_bar->hide();
        m_bar->setValue(0);
        rangeChanged();
    }
    layOut();
}

void ThumbnailView::appendPath(const QString &path)
{
    m_model->append(path);
    {
        const QSignalBlocker quiet(m_bar);
        rangeChanged();
    }
    // A thumbnail beyond the screen is only listed; one in view is shown, and one that
    // reaches below the pane first brings the scroll bar.
    if (count() - 1 < first() + thumbnailsInView(flow(), count(), first()) || m_bar->isHidden())
        layOut();
}

void ThumbnailView::clear()
{
    setPaths({});
}

int ThumbnailView::count() const
{
    return int(m_model->paths.size());
}

QString ThumbnailView::path(int row) const
{
    // A row outside the list gives an empty string.
    return m_model->paths.value(row);
}

QString ThumbnailView::caption(int row) const
{
    return text::GetFileName(path(row));
}

QString ThumbnailView::shownCaption(int row) const
{
    const QFontMetrics metrics(m_style.captionFont);
    // A row not in view has a null rectangle and so a width of 0; a caption narrower than the 6
    // pixels of margin would give a negative one.
    const int width = qMax(0, captionTextRect(row).width());
    if (m_style.captionLines > 1)
        return twoLines(caption(row), metrics, width);
    return metrics.elidedText(caption(row), Qt::ElideRight, width);
}

void ThumbnailView::setPath(int row, const QString &path)
{
    if (row < 0 || row >= count())
        return;
    // The picture is held by row and so stays. The highlight goes by path: a highlighted file that
    // is renamed keeps it only once setHighlighted is given the new path.
    m_model->rename(row, path);
    viewport()->update();
}

void ThumbnailView::setGone(int row)
{
    if (row < 0 || row >= count())
        return;
    m_model->gone.insert(row);
    m_pictures.remove(row);
    viewport()->update();
}

void ThumbnailView::setThumbSize(const QSize &twips)
{
    // The pictures held stay and are drawn scaled; wants() asks for larger ones if the new size
    // needs them.
    m_thumbSize = twips;
    layOut();
}

void ThumbnailView::setFirst(int row)
{
    if (row < 0 || row >= count())
        return;
    // The bar signals only a change of value, so a call for the row already first has to lay out
    // itself.
    if (m_bar->value() != row)
        m_bar->setValue(row);  // lays out
    else
        layOut();
}

int ThumbnailView::first() const
{
    return m_bar->value();
}

QSize ThumbnailView::paneSize() const
{
    // Until its first resize event arrives, a widget not yet shown does not have its final size,
    // so the design size stands in. A hidden view whose resize has been delivered uses its real
    // size.
    if (!m_designSize.isEmpty() && !isVisible() && testAttribute(Qt::WA_PendingResizeEvent))
        return m_designSize;
    return QSize(ui::pixelsToTwips(width()), ui::pixelsToTwips(height()));
}

ThumbnailFlow ThumbnailView::flow() const
{
    ThumbnailFlow f;
    f.thumb = m_thumbSize;
    f.captionHeight = m_style.captionHeight;
    f.origin = m_style.origin;
    f.captionShift = m_style.captionShift;
    const QSize pane = paneSize();
    // isHidden() tells whether the bar itself is hidden, even while the window is not on screen,
    // where isVisible() would be false. The strip can change the rows: a pane 5295 wide holds 4
    // thumbnails of 1305, but with a 255 strip taken off, 5040 holds 3.
    const bool strip = m_style.barStripAlways || !m_bar->isHidden();
    f.rowWidth = pane.width() - (strip ? m_style.barWidth + m_style.barRightMargin : 0);
    f.paneHeight = pane.height();
    return f;
}

QList<int> ThumbnailView::shownRows() const
{
    QList<int> shown;
    const int from = first();
    const int inView = thumbnailsInView(flow(), count(), from);
    // A file gone is skipped but still takes up its slot, so the thumbnails after it do not move.
    for (int row = from; row < from + inView; ++row)
        if (!m_model->gone.contains(row))
            shown << row;
    return shown;
}

bool ThumbnailView::isShown(int row) const
{
    const int from = first();
    return row >= from && row - from < thumbnailsInView(flow(), count(), from) && !m_model->gone.contains(row);
}

QRect ThumbnailView::thumbRect(int row) const
{
    // The slot counts from the first row in view. A row not shown gives a null rectangle, which
    // contains no point and draws nothing.
    return isShown(row) ? ui::twipsRect(thumbnailPicture(flow(), row - first())) : QRect();
}

QRect ThumbnailView::captionRect(int row) const
{
    return isShown(row) ? ui::twipsRect(thumbnailCaption(flow(), row - first())) : QRect();
}

QRect ThumbnailView::captionTextRect(int row) const
{
    const QRect label = captionRect(row);
    // A null rectangle is passed on as it is: adjusted, it would no longer be null but have a
    // width of -6.
    return label.isNull() ? label : label.adjusted(3, 1, -3, -1);
}

int ThumbnailView::perScreen() const
{
    return thumbnailsPerScreen(flow());
}

// Here rows counts thumbnails, one model row each, not lines on the screen: 5 of them at 4 a line
// take two lines, 2 * 1795 = 3590 twips at the default sizes.
int ThumbnailView::rowsHeight(int rows, int most) const
{
    return thumbnailPaneHeight(flow(), rows, most);
}

QImage ThumbnailView::picture(int row) const
{
    return m_pictures.value(row).image;
}

void ThumbnailView::setHighlighted(const QString &path)
{
    if (path == m_highlighted)
        return;
    m_highlighted = path;
    viewport()->update();
}

QColor ThumbnailView::background(int row) const
{
    // The test for an empty highlight comes first, since a row outside the list has an empty path
    // too and would match it.
    const bool on = !m_highlighted.isEmpty() && path(row) == m_highlighted;
    return on ? m_style.highlight : m_style.back;
}

QColor ThumbnailView::captionBackground(int row) const
{
    return m_style.captionBack.isValid() ? m_style.captionBack : background(row);
}

QRect ThumbnailView::visualRect(const QModelIndex &index) const
{
    if (!index.isValid())
        return {};
    return thumbRect(index.row()).united(captionRect(index.row()));
}

void ThumbnailView::scrollTo(const QModelIndex &index, ScrollHint)
{
    // The hint is ignored: a row in view stays where it is, even one the lower edge cuts, and
    // another becomes the first.
    if (index.isValid() && !isShown(index.row()))
        setFirst(index.row());
}

QModelIndex ThumbnailView::indexAt(const QPoint &point) const
{
    for (int row : shownRows())
        if (thumbRect(row).contains(point) || captionRect(row).contains(point))
            return m_model->index(row);
    return {};
}

int ThumbnailView::thumbAt(const QPoint &point) const
{
    // Only the picture counts for the mouse; indexAt takes the caption as well.
    for (int row : shownRows())
        if (thumbRect(row).contains(point))
            return row;
    return -1;
}

QModelIndex ThumbnailView::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    const int row = currentIndex().isValid() ? currentIndex().row() : first();
    const int perRow = thumbnailsPerRow(flow());
    int to = row;
    switch (action) {
    case MoveLeft:
    case MovePrevious: to = row - 1; break;
    case MoveRight:
    case MoveNext: to = row + 1; break;
    case MoveUp: to = row - perRow; break;
    case MoveDown: to = row + perRow; break;
    case MovePageUp: to = row - perScreen(); break;
    case MovePageDown: to = row + perScreen(); break;
    case MoveHome: to = 0; break;
    case MoveEnd: to = count() - 1; break;
    }
    // Kept inside the list: with 10 thumbnails at 4 a row, down from row 8 gives 12 and lands on
    // 9. In an empty list row 0 does not exist, and the index returned is invalid.
    return m_model->index(qBound(0, to, qMax(0, count() - 1)));
}

bool ThumbnailView::isIndexHidden(const QModelIndex &index) const
{
    return m_model->gone.contains(index.row());
}

void ThumbnailView::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command)
{
    QItemSelection selection;
    for (int row : shownRows())
        if (visualRect(m_model->index(row)).intersects(rect))
            selection.select(m_model->index(row), m_model->index(row));
    selectionModel()->select(selection, command);
}

QRegion ThumbnailView::visualRegionForSelection(const QItemSelection &selection) const
{
    QRegion region;
    for (const QModelIndex &index : selection.indexes())
        region += visualRect(index);
    return region;
}

void ThumbnailView::paintEvent(QPaintEvent *event)
{
    QPainter p(viewport());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    for (int row : shownRows()) {
        const QModelIndex index = m_model->index(row);
        option.rect = visualRect(index);
        // takePictures updates one thumbnail's rectangle at a time, so the others need not be
        // drawn again.
        if (event->rect().intersects(option.rect))
            itemDelegate()->paint(&p, option, index);
    }
}

void ThumbnailView::resizeEvent(QResizeEvent *event)
{
    QAbstractItemView::resizeEvent(event);
    // layOut places the bar only at the moment it shows it, so a resize has to place it here.
    placeBar();
    layOut();
}

void ThumbnailView::mousePressEvent(QMouseEvent *event)
{
    // The base class is not called, so a press changes neither the current index nor the
    // selection. Any button sets m_pressed, -1 when no picture was hit.
    m_pressed = thumbAt(event->position().toPoint());
    if (m_pressed >= 0)
        emit thumbPressed(m_pressed, event->button());
    event->accept();
}

void ThumbnailView::mouseReleaseEvent(QMouseEvent *event)
{
    const int row = thumbAt(event->position().toPoint());
    const bool click = event->button() == Qt::LeftButton && row >= 0 && row == m_pressed;
    // Cleared before the signal goes out, as a slot may change the list or scroll. A press on row
    // 3 released over row 4, or over row 3's caption, is no click.
    m_pressed = -1;
    event->accept();
    if (click)
        emit thumbClicked(row);
}

void ThumbnailView::wheelEvent(QWheelEvent *event)
{
    // The wheel over the thumbnails, or over the pane between them, scrolls them.
    if (m_bar->isHidden()) {
        // An ignored wheel event goes on to the parent widget.
        event->ignore();
        return;
    }
    QCoreApplication::sendEvent(m_bar, event);
}

void ThumbnailView::placeBar()
{
    const QSize pane = paneSize();
    const int right = ui::twipsToPixels(m_style.barRightMargin);
    const int barWidth = ui::twipsToPixels(m_style.barWidth);
    const int top = ui::twipsToPixels(m_style.barTop);
    const int height = ui::twipsToPixels(pane.height()) - top - ui::twipsToPixels(m_style.barBottomMargin);
    m_bar->setGeometry(ui::twipsToPixels(pane.width()) - barWidth - right, top, barWidth, qMax(0, height));
    // The bar and the viewport are both children of the view, so the bar must lie on top to be
    // seen and used.
    m_bar->raise();
}

void ThumbnailView::rangeChanged()
{
    // The maximum is the last row, not the last full screen, so any thumbnail can be brought to
    // the top left: 10 thumbnails give 0 to 9.
    m_bar->setMaximum(qMax(0, count() - 1));
}

void ThumbnailView::layOut()
{
    // Rows that run past the pane's lower edge are reached with the scroll bar; once
    // shown, it stays.
    if (m_bar->isHidden() && (first() > 0 || thumbnailsOverflow(flow(), count(), first()))) {
        m_bar->show();
        placeBar();
    }
    viewport()->update();
    scheduleLoad();
}

// The pictures in view as they are at the end of the changes at hand: many thumbnails
// added or scrolled over in one go ask once.
void ThumbnailView::scheduleLoad()
{
    // loadPictures clears the flag. An empty list has nothing to load and queues no call.
    if (m_loadDue || count() == 0)
        return;
    m_loadDue = true;
    QMetaObject::invokeMethod(this, &ThumbnailView::loadPictures, Qt::QueuedConnection);
}

ThumbnailSize ThumbnailView::wantedSize() const
{
    // A picture is shown inside its thumbnail's border, in device pixels.
    const QSize box = ui::twipsSize(m_thumbSize.width(), m_thumbSize.height()) - QSize(2, 2);
    // A box of 85 by 98 pixels on a screen with ratio 2 needs a picture for 170 by 196.
    return thumbnailCacheSize(box * devicePixelRatioF());
}

bool ThumbnailView::wants(int row) const
{
    if (m_model->gone.contains(row) || path(row).isEmpty())
        return false;
    // Larger pictures already held also serve when the normal size becomes enough, so they are not
    // asked for again.
    const auto held = m_pictures.constFind(row);
    // A smaller picture is shown until the larger one comes; a file that could not be
    // read is not tried again while it is kept.
    return held == m_pictures.constEnd() || (!held->image.isNull() && int(held->size) < int(m_size));
}

void ThumbnailView::loadPictures()
{
    // Cleared first, so that a change made by a slot of picturesShown, which takePictures may emit
    // below, queues another load.
    m_loadDue = false;
    // What the batch made already is kept before another takes its place.
    takePictures();
    // Read only after takePictures, whose signal may have changed the list or the first row.
    const ThumbnailFlow f = flow();
    const int from = first();
    const ThumbnailRange kept = thumbnailsKept(f, count(), from, m_style.screensKept);
    for (auto it = m_pictures.begin(); it != m_pictures.end();)
        it = kept.contains(it.key()) ? std::next(it) : m_pictures.erase(it);
    // Set before the rows are gone through, because wants() compares the pictures held with it.
    m_size = wantedSize();
    // Those in view first, then those below, then those above.
    const int inView = thumbnailsInView(f, count(), from);
    QList<int> wanted;
    QStringList paths;
    const auto want = [&](int row) {
        if (wants(row)) {
            wanted << row;
            paths << path(row);
        }
    };
    // With first 12, 8 in view and one screenful kept, the order is 12 to 19, 20 to 27, then 11
    // down to 4.
    for (int row = from; row < from + inView; ++row)
        want(row);
    for (int row = from + inView; row < kept.end; ++row)
        want(row);
    for (int row = from - 1; row >= kept.begin; --row)
        want(row);
    // The running batch goes on if it was asked for just these rows at this size. Once one of its
    // pictures has been taken, the list wanted differs and a new batch takes over the rest; the
    // old one then skips the files it has not begun.
    if (m_batch && wanted == m_batchRows && m_batchSize == m_size)
        return;
    // The batch knows its files by position only, so m_batchRows must be the list it was made
    // from: its picture k belongs to row m_batchRows[k].
    m_batchRows = wanted;
    m_batchSize = m_size;
    // No picturesShown comes from here; only takePictures emits it, when a batch is finished.
    if (wanted.isEmpty()) {
        m_batch.reset();
        return;
    }
    // From the shared cache where the desktop or an earlier look made them, else made
    // and stored there. Each is taken as it comes; the batch goes before the view does.
    const ThumbnailSize size = m_size;
    // Both functions run on worker threads. The decoder therefore uses only its own copy of the
    // size, and the second one is called with the batch's lock held: it must only post, as calling
    // takePictures directly would wait for that same lock and touch the view from the wrong
    // thread.
    m_batch = std::make_unique<ThumbnailBatch>(
        paths, [size](const QString &file) { return cachedThumbnail(file, size); },
        [this] { QMetaObject::invokeMethod(this, &ThumbnailView::takePictures, Qt::QueuedConnection); });
}

void ThumbnailView::takePictures()
{
    // Calls are posted once per picture, so one may arrive after an earlier call has taken
    // everything and ended the batch.
    if (!m_batch)
        return;
    const bool all = m_batch->takeReady([this](int k, const QImage &image) {
        const int row = m_batchRows[k];
        // Stored even if the row has been scrolled out of view since; the next loadPictures drops
        // it if it is out of range.
        m_pictures.insert(row, {image, m_batchSize});
        if (isShown(row))
            viewport()->update(thumbRect(row));
    });
    if (all) {
        // The batch ends before the signal, so that a slot finds the view done with it.
        m_batch.reset();
        emit picturesShown();
    }
}

bool ThumbnailView::picturesLoading() const
{
    // Until the load due has run, m_size may be out of date and wants() could answer for the old
    // size.
    if (m_loadDue)
        return true;
    // Only the rows in view count; pictures kept around them may still be on their way. A file
    // that could not be read is held as a null picture and is not waited for.
    for (int row : shownRows())
        if (wants(row))
            return true;
    return false;
}

}  // namespace imaging
