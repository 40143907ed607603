#include "PictureView.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>

namespace imaging {

namespace {

// Zoom factors outside this range show nothing useful.
constexpr double kMinZoom = 0.01;
constexpr double kMaxZoom = 16.0;
// A zoomed picture is never drawn larger than this many device pixels, nor with a
// side longer than a pixmap can hold.
constexpr double kMaxShownPixels = 64.0 * 1024 * 1024;
constexpr double kMaxShownSide = 32767;

}  // namespace

// The picture as it shows. Shown smaller than it is held, it is a copy scaled down once
// (smoothed as it shrinks); shown larger, it is drawn from the picture held as each
// part comes on screen, so that a zoomed picture never lies in memory at its zoomed size.
class PictureLabel : public QLabel {
public:
    // The image drawn enlarged to the device pixels given; a null image ends it.
    void setEnlarged(const QImage &image, const QSize &pixels)
    {
        m_enlarged = image;
        m_pixels = pixels;
        if (!image.isNull())
            QLabel::clear();
        updateGeometry();
        update();
    }

    QSize sizeHint() const override { return m_enlarged.isNull() ? QLabel::sizeHint() : logicalSize(); }
    QSize minimumSizeHint() const override
    {
        return m_enlarged.isNull() ? QLabel::minimumSizeHint() : logicalSize();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (m_enlarged.isNull())
            return QLabel::paintEvent(event);
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QSizeF shown = QSizeF(m_pixels) / devicePixelRatioF();
        const QPointF corner((width() - shown.width()) / 2, (height() - shown.height()) / 2);
        painter.drawImage(QRectF(corner, shown), m_enlarged);
    }

private:
    QSize logicalSize() const { return (QSizeF(m_pixels) / devicePixelRatioF()).toSize(); }

    QImage m_enlarged;
    QSize m_pixels;
};

PictureView::PictureView(QWidget *parent)
    : QScrollArea(parent)
    , m_label(new PictureLabel)
{
    m_label->setObjectName(QStringLiteral("picture"));
    m_label->setAlignment(Qt::AlignCenter);
    setWidget(m_label);
    setWidgetResizable(true);
    setFit(m_fit);
}

bool PictureView::load(const QString &path, imaging::LoadSize size)
{
    imaging::Picture picture;
    const imaging::Result loaded = picture.load(path, size);
    const QImage image = loaded ? picture.toImage() : QImage();
    if (image.isNull()) {
        clear();
        m_loadError = loaded ? QStringLiteral("The picture cannot be shown.") : loaded.error;
        return false;
    }
    m_loadError.clear();
    m_image = image;
    m_natural = QSize();
    m_fileName = path;
    refresh();
    return true;
}

bool PictureView::showFile(const QString &path)
{
    if (!showPicture(imaging::loadForZooming(path))) {
        clear();
        return false;
    }
    m_fileName = path;
    return true;
}

bool PictureView::showPicture(const imaging::ShownPicture &shown)
{
    if (shown.image.isNull()) {
        m_loadError = shown.error.isEmpty() ? QStringLiteral("The picture cannot be shown.") : shown.error;
        return false;
    }
    m_loadError.clear();
    setToolTip(shown.reduced ? imaging::reducedCopyNote(shown) : QString());
    setPicture(shown.image, shown.natural);
    return true;
}

void PictureView::setPicture(const QImage &image)
{
    setPicture(image, QSize());
}

void PictureView::setPicture(const QImage &image, const QSize &natural)
{
    m_image = image;
    m_natural = natural == image.size() ? QSize() : natural;
    m_fileName.clear();
    refresh();
}

void PictureView::clear()
{
    setToolTip(QString());
    m_image = QImage();
    m_natural = QSize();
    m_fileName.clear();
    m_label->setEnlarged(QImage(), QSize());
    m_label->clear();
}

void PictureView::showText(const QString &text)
{
    m_image = QImage();
    m_natural = QSize();
    m_label->setEnlarged(QImage(), QSize());
    m_label->setText(text);
}

void PictureView::setFit(Fit fit)
{
    m_fit = fit;
    // A fitted picture never needs the bars; leaving them out also keeps them from
    // taking room from the picture they would have made smaller.
    const Qt::ScrollBarPolicy bars = fit == Fit::FitToView ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    setHorizontalScrollBarPolicy(bars);
    setVerticalScrollBarPolicy(bars);
    refresh();
}

void PictureView::setZoom(double factor)
{
    if (!(factor > 0))  // also refuses NaN
        return;
    m_zoom = qBound(kMinZoom, factor, kMaxZoom);
    if (m_fit == Fit::ActualSize)
        refresh();
}

void PictureView::resizeEvent(QResizeEvent *e)
{
    QScrollArea::resizeEvent(e);
    if (m_fit == Fit::FitToView)
        refresh();
}

QSize PictureView::shownPixels() const
{
    QSizeF shown;
    if (m_fit == Fit::FitToView) {
        const QSize room = contentsRect().size();
        if (room.isEmpty())
            return QSize();
        shown = QSizeF(naturalSize()).scaled(QSizeF(room), Qt::KeepAspectRatio);
    } else {
        shown = QSizeF(naturalSize()) * m_zoom;
    }

    QSizeF device = shown * devicePixelRatioF();
    double limit = 1.0;
    if (device.width() * device.height() > kMaxShownPixels)
        limit = std::sqrt(kMaxShownPixels / (device.width() * device.height()));
    limit = std::min({limit, kMaxShownSide / device.width(), kMaxShownSide / device.height()});
    if (limit < 1.0)
        device *= limit;
    return QSize(qMax(1, qRound(device.width())), qMax(1, qRound(device.height())));
}

void PictureView::refinePicture(const QImage &image)
{
    const QSize before = m_image.size();
    const QSize pixels = shownPixels();
    const QSize natural = naturalSize();
    m_image = image;
    m_natural = natural == image.size() ? QSize() : natural;
    // Drawing it again would change nothing the eye sees, and take a moment.
    if (!pixels.isEmpty() && before.width() >= pixels.width() && before.height() >= pixels.height())
        return;
    refresh();
}

void PictureView::refresh()
{
    const QSize pixels = m_image.isNull() ? QSize() : shownPixels();
    // With no picture, or no room for it, a text shown in its place stays.
    if (pixels.isEmpty()) {
        m_label->setEnlarged(QImage(), QSize());
        if (!m_label->pixmap().isNull())
            m_label->setPixmap(QPixmap());
        return;
    }
    if (pixels.width() > m_image.width() || pixels.height() > m_image.height()) {
        m_label->setEnlarged(m_image, pixels);
        return;
    }
    m_label->setEnlarged(QImage(), QSize());
    QImage scaled = pixels == m_image.size() ? m_image : m_image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(devicePixelRatioF());
    m_label->setPixmap(QPixmap::fromImage(scaled));
}

}  // namespace imaging
