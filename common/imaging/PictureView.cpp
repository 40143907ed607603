#include "PictureView.h"

#include <QLabel>
#include <QPixmap>
#include <algorithm>
#include <cmath>

namespace {

// Zoom factors outside this range show nothing useful.
constexpr double kMinZoom = 0.01;
constexpr double kMaxZoom = 16.0;
// A zoomed picture is never drawn larger than this many device pixels, nor with a
// side longer than a pixmap can hold.
constexpr double kMaxShownPixels = 64.0 * 1024 * 1024;
constexpr double kMaxShownSide = 32767;

}  // namespace

PictureView::PictureView(QWidget *parent)
    : QScrollArea(parent)
    , m_label(new QLabel)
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
    m_image = QImage();
    m_natural = QSize();
    m_fileName.clear();
    refresh();
}

void PictureView::showText(const QString &text)
{
    m_image = QImage();
    m_natural = QSize();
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
    m_image = image;
    m_natural = QSize();
    // Drawing it again would change nothing the eye sees, and take a moment.
    if (!pixels.isEmpty() && before.width() >= pixels.width() && before.height() >= pixels.height())
        return;
    refresh();
}

void PictureView::refresh()
{
    const QSize pixels = m_image.isNull() ? QSize() : shownPixels();
    if (pixels.isEmpty()) {
        m_label->clear();
        return;
    }
    QImage scaled = pixels == m_image.size() ? m_image : m_image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(devicePixelRatioF());
    m_label->setPixmap(QPixmap::fromImage(scaled));
}
