#include "PhotoView.h"

#include "ZoomSteps.h"

#include "common/imaging/Effects.h"
#include "common/imaging/Picture.h"
#include "common/imaging/Thumbnails.h"
#include "common/ui/Twips.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QThreadPool>

namespace photoviewer {

PhotoView::PhotoView(QWidget *parent)
    : PictureView(parent)
{
    refreshMode();
}

bool PhotoView::setFileName(const QString &path)
{
    m_path = path;
    m_edited = false;
    m_unedited = QImage();
    ++m_generation;
    m_loading = false;
    if (m_background && !path.isEmpty()) {
        loadInBackground(path);
        return true;
    }
    const bool loaded = !path.isEmpty() && load(path);
    if (!loaded) {
        const QString why = loadError();
        clear();
        if (!path.isEmpty())
            showText(why);
    }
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
    if (PictureView::fit() != wanted)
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
    refreshMode();
    emit fileNameChanged(path);
    m_loading = true;
    // The first picture fills the screen: the view may not be laid out yet, and is
    // zoomed to fill its window soon after.
    const QSize room = (screen() ? viewport()->size().expandedTo(screen()->availableSize()) : viewport()->size())
                       * devicePixelRatioF();
    const quint64 generation = m_generation;
    const QPointer<PhotoView> self(this);
    QThreadPool::globalInstance()->start([self, path, room, generation] {
        const auto deliver = [&](const QImage &image, const QSize &natural, const QString &error, bool whole) {
            QMetaObject::invokeMethod(
                qApp,
                [self, generation, image, natural, error, whole] {
                    if (self)
                        self->arrive(generation, image, natural, error, whole);
                },
                Qt::QueuedConnection);
        };
        // First the picture at the smallest reduced size that still fills the view, so
        // that a large photo shows at once; then the whole of it, for zooming in.
        QSize natural;
        const QImage reduced = imaging::loadCovering(path, room, &natural);
        if (!self)
            return;
        if (!reduced.isNull() && reduced.size() != natural)
            deliver(reduced, natural, QString(), false);
        imaging::Picture picture;
        const imaging::Result whole = picture.load(path);
        deliver(whole ? picture.toImage() : QImage(), QSize(), whole.error, true);
    });
}

void PhotoView::arrive(quint64 generation, const QImage &image, const QSize &natural, const QString &error, bool whole)
{
    // A picture named since, or edited meanwhile, keeps the view.
    if (generation != m_generation || !m_loading)
        return;
    if (whole)
        m_loading = false;
    if (image.isNull()) {
        if (whole)
            showText(error.isEmpty() ? QStringLiteral("The picture cannot be shown.") : error);
        return;
    }
    // The whole picture after the reduced one that stood for it: the same picture, at
    // the same size and zoom, only in more detail.
    if (whole && !picture().isNull() && picture().size() != naturalSize() && image.size() == naturalSize()) {
        refinePicture(image);
        return;
    }
    setPicture(image, natural.isValid() ? natural : image.size());
    refreshMode();
    emit pictureArrived();
}

QImage PhotoView::wholePicture()
{
    if (m_loading) {
        // The user acts on the picture before it has come: it is read now.
        ++m_generation;
        m_loading = false;
        if (!load(m_path)) {
            const QString why = loadError();
            clear();
            showText(why);
        }
        refreshMode();
    }
    return picture();
}

void PhotoView::change(const QImage &picture)
{
    if (picture.isNull())
        return;
    // The file name stays the picture's; only what is shown changes.
    if (!m_edited)
        m_unedited = PictureView::picture();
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
        return PictureView::mousePressEvent(event);
    m_dragFrom = event->position().toPoint();
    m_scrollFrom = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    event->accept();
}

void PhotoView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragFrom || !(event->buttons() & Qt::LeftButton))
        return PictureView::mouseMoveEvent(event);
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
