#include "PhotoView.h"

#include "ZoomSteps.h"

#include "common/imaging/Effects.h"
#include "common/imaging/Picture.h"
#include "common/imaging/ShownPicture.h"
#include "common/ui/Twips.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>

namespace photoviewer {

PhotoView::PhotoView(QWidget *parent)
    : imaging::PictureView(parent)
    , m_loader([self = QPointer<PhotoView>(this)] {
        QMetaObject::invokeMethod(
            qApp,
            [self] {
                if (self)
                    self->arrive();
            },
            Qt::QueuedConnection);
    })
{
    refreshMode();
}

bool PhotoView::setFileName(const QString &path)
{
    m_path = path;
    m_edited = false;
    m_unedited = QImage();
    m_loading = false;
    if (m_background && !path.isEmpty()) {
        loadInBackground(path);
        return true;
    }
    const bool loaded = !path.isEmpty() && showPicture(imaging::loadForZooming(path));
    if (!loaded)
        clear();
    if (!loaded && !path.isEmpty())
        showText(loadError());
    refreshMode();
    emit fileNameChanged(path);
    return loaded;
}

void PhotoView::setZoomFactor(double factor)
{
    if (!(factor > 0))
        return;
    m_factor = factor;
    refreshMode();
}

void PhotoView::setDisplayMode(int mode)
{
    m_mode = mode;
    refreshMode();
}

void PhotoView::setScrollBars(bool shown)
{
    m_scrollBars = shown;
    refreshMode();
}

void PhotoView::fit()
{
    if (naturalSize().isEmpty())
        return;
    const QSizeF room = viewport()->size();
    m_mode = fitModeFor(room, naturalSize());
    if (m_mode == 2)
        m_factor = 1.0;
    refreshMode();
}

void PhotoView::refreshMode()
{
    // Each change scales the picture again: only what differs is set.
    const Fit wanted = m_mode == 4 ? Fit::FitToView : Fit::ActualSize;
    if (wanted == Fit::ActualSize && zoom() != m_factor)
        setZoom(m_factor);
    if (imaging::PictureView::fit() != wanted)
        setFit(wanted);
    const Qt::ScrollBarPolicy bars = m_scrollBars ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    setHorizontalScrollBarPolicy(bars);
    setVerticalScrollBarPolicy(bars);
}

void PhotoView::applyZoomStep(const ZoomStep &step, QWidget *container)
{
    if (step.factor)
        m_factor = *step.factor;
    resize(ui::twipsSize(qRound(step.size.width()), qRound(step.size.height())));
    // The control's size in twips against the picture's in pixels: a picture is shown
    // at its own size unless it is larger than the control's number of twips.
    m_mode = step.mode ? *step.mode : fitModeFor(step.size, naturalSize());
    if (step.centred && container)
        move((container->width() - width()) / 2, (container->height() - height()) / 2);
    else
        move(0, 0);
    m_scrollBars = step.scrollBars;
    refreshMode();
    if (step.fitAfter)
        fit();
}

void PhotoView::loadInBackground(const QString &path)
{
    clear();
    setToolTip(QString());
    refreshMode();
    emit fileNameChanged(path);
    m_loading = true;
    m_zooming = false;
    // First the picture fitted into the screen, so that a large photo shows at once (the
    // view may not be laid out yet, and is zoomed to fill its window soon after); then
    // the picture to zoom into.
    const QSize room = (screen() ? viewport()->size().expandedTo(screen()->availableSize()) : viewport()->size())
                       * devicePixelRatioF();
    m_loader.request(path, room);
}

void PhotoView::arrive()
{
    std::optional<imaging::ShownPicture> shown = m_loader.take(0);
    // A picture named since, or edited meanwhile, keeps the view.
    if (!shown || !m_loading)
        return;
    const bool zoomed = m_zooming;
    const bool whole = !shown->image.isNull() && shown->image.size() == shown->natural;
    if (zoomed || whole || shown->image.isNull())
        m_loading = false;
    // A picture to zoom into that cannot be had leaves the one fitted on show.
    if (shown->image.isNull()) {
        if (!zoomed || picture().isNull())
            showText(shown->error.isEmpty() ? QStringLiteral("The picture cannot be shown.") : shown->error);
        return;
    }
    if (!zoomed && !whole) {
        m_zooming = true;
        m_loader.requestForZooming(m_path);
    }
    // The picture to zoom into after the one fitted that stood for it: the same picture,
    // at the same size and zoom, only in more detail.
    if (zoomed && !picture().isNull()) {
        setToolTip(shown->reduced ? imaging::reducedCopyNote(*shown) : QString());
        if (shown->image.width() > picture().width())
            refinePicture(shown->image);
        return;
    }
    showPicture(*shown);
    refreshMode();
    emit pictureArrived();
}

QImage PhotoView::wholePicture()
{
    // The user acts on the picture before the one to zoom into has come: it is read now.
    m_loading = false;
    if (!picture().isNull() && picture().size() == naturalSize())
        return picture();
    // Shown from a smaller copy: what is changed and saved is the whole picture.
    imaging::Picture whole;
    const imaging::Result read = whole.load(m_path);
    const QImage image = read ? whole.toImage() : QImage();
    if (image.isNull()) {
        const QString why = read ? QStringLiteral("The picture cannot be changed.") : read.error;
        if (picture().isNull())
            showText(why);
        emit refused(why);
        return QImage();
    }
    setToolTip(QString());
    if (picture().isNull())
        setPicture(image);
    else
        refinePicture(image);
    refreshMode();
    return picture();
}

void PhotoView::change(const QImage &picture)
{
    if (picture.isNull())
        return;
    // The file name stays the picture's; only what is shown changes.
    if (!m_edited)
        m_unedited = imaging::PictureView::picture();
    setPicture(picture);
    m_edited = true;
    refreshMode();
}

void PhotoView::revert()
{
    if (!m_edited)
        return;
    setPicture(m_unedited);
    m_unedited = QImage();
    m_edited = false;
    refreshMode();
}

void PhotoView::markSaved()
{
    m_edited = false;
    m_unedited = QImage();
}

bool PhotoView::renameFile(const QString &path)
{
    if (!m_edited)
        return setFileName(path);
    m_path = path;
    emit fileNameChanged(path);
    return true;
}

void PhotoView::adjustBrightness(int percent)
{
    change(imaging::brightened(wholePicture(), percent));
}

void PhotoView::flip()
{
    change(imaging::flipped(wholePicture()));
}

void PhotoView::mirror()
{
    change(imaging::mirrored(wholePicture()));
}

void PhotoView::rotate(double degrees)
{
    change(imaging::rotated(wholePicture(), degrees));
}

void PhotoView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return imaging::PictureView::mousePressEvent(event);
    m_dragFrom = event->position().toPoint();
    m_scrollFrom = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    event->accept();
}

void PhotoView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragFrom || !(event->buttons() & Qt::LeftButton))
        return imaging::PictureView::mouseMoveEvent(event);
    const QPoint moved = event->position().toPoint() - *m_dragFrom;
    horizontalScrollBar()->setValue(m_scrollFrom.x() - moved.x());
    verticalScrollBar()->setValue(m_scrollFrom.y() - moved.y());
    event->accept();
}

void PhotoView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragFrom.reset();
    event->accept();
}

}  // namespace photoviewer
