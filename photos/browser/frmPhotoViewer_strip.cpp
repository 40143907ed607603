// The thumbnail strip: its pane, its scroll bar and the pictures of the thumbnails on it.
#include "frmPhotoViewer.h"

#include "ThumbnailStrip.h"
#include "browserRules.h"

#include "common/imaging/Thumbnails.h"
#include "common/ui/Twips.h"

#include <QScrollBar>
#include <QSplitter>

namespace photos {

void frmPhotoViewer::buildStrip()
{
    Picture1 = new ThumbnailStrip(QSize(4095, 7320), Splitter1);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setThumbSize(QSize(ThumbWidth, ThumbHeight));
    Picture1->installEventFilter(this);
    connect(Picture1, &ThumbnailStrip::clicked, this, &frmPhotoViewer::Thumb_Click);

    Scroll1 = new QScrollBar(Qt::Vertical, Picture1);
    Scroll1->setObjectName(QStringLiteral("Scroll1"));
    Scroll1->setGeometry(ui::twipsRect(4095 - 225 - 50, 0, 225, 7260));
    Scroll1->setRange(0, 0);
    Scroll1->setSingleStep(1);
    Scroll1->setPageStep(1);
    Scroll1->hide();
    connect(Scroll1, &QScrollBar::valueChanged, this, [this](int value) {
        SrollThumbs(value);
        Scroll1->move(Picture1->width() - Scroll1->width() - ui::twipsToPixels(50), Scroll1->y());
    });
}

void frmPhotoViewer::resetStrip(const QStringList &paths)
{
    // What was being made for the strip before is of no use now.
    m_thumbBatch.reset();
    m_batchElements.clear();
    m_thumbFailed.clear();
    m_thumbOutgrown.clear();
    Picture1->setFiles(paths);
    showScrollBarWhenNeeded();
}

// Once a label reaches below the pane the scroll bar shows, and stays; the strip then
// leaves it room at the pane's right edge, so that it covers no thumbnail.
void frmPhotoViewer::showScrollBarWhenNeeded()
{
    if (Picture1->overflows())
        Scroll1->show();
    if (!Scroll1->isHidden())
        Picture1->setReservedRight(ui::pixelsToTwips(Scroll1->width()) + 50);
}

void frmPhotoViewer::loadVisibleThumbnails()
{
    if (Picture1->count() == 0)
        return;
    // What the batch made already is kept before another takes its place.
    takeLoadedThumbnails();
    // A picture is shown inside the thumbnail's frame, in device pixels.
    const QSize box = ui::twipsSize(Picture1->thumbSize().width(), Picture1->thumbSize().height()) - QSize(2, 2);
    const imaging::ThumbnailSize size = stripThumbnailSize(box * devicePixelRatioF());
    bool resized = false;
    const QList<int> shown = Picture1->shownElements();
    if (size != m_thumbSize) {
        // Grown thumbnails get larger pictures, the smaller ones shown until they come;
        // shrunk ones keep theirs.
        resized = true;
        m_thumbSize = size;
        m_thumbFailed.clear();
        m_thumbOutgrown.clear();
        if (size == imaging::ThumbnailSize::Large) {
            for (int i : shown)
                if (!Picture1->picture(i).isNull())
                    m_thumbOutgrown.insert(i);
        }
    }
    // Those off the pane gave their pictures up.
    const QSet<int> onPane(shown.cbegin(), shown.cend());
    m_thumbOutgrown.intersect(onPane);
    QList<int> wanted;
    QStringList paths;
    for (int i : shown) {
        if ((Picture1->picture(i).isNull() || m_thumbOutgrown.contains(i)) && !Picture1->fileName(i).isEmpty()
            && !m_thumbFailed.contains(i)) {
            wanted << i;
            paths << Picture1->fileName(i);
        }
    }
    if (m_thumbBatch && wanted == m_batchElements && !resized)
        return;
    m_batchElements = wanted;
    if (wanted.isEmpty()) {
        m_thumbBatch.reset();
        return;
    }
    // The thumbnails are taken as they come; the batch goes before the window does.
    m_thumbBatch = std::make_unique<imaging::ThumbnailBatch>(
        paths, [size](const QString &path) { return browserThumbnail(path, size); },
        [this] { QMetaObject::invokeMethod(this, &frmPhotoViewer::takeLoadedThumbnails, Qt::QueuedConnection); });
}

void frmPhotoViewer::takeLoadedThumbnails()
{
    if (!m_thumbBatch)
        return;
    const bool all = m_thumbBatch->takeReady([this](int k, const QImage &image) {
        const int i = m_batchElements[k];
        m_thumbOutgrown.remove(i);
        if (image.isNull())
            m_thumbFailed.insert(i);
        else
            Picture1->setPicture(i, image);
    });
    if (all) {
        m_thumbBatch.reset();
        // A listing that still fills its grid says so once it is done.
        if (!m_listingRuns)
            emit thumbnailsShown();
    }
}

void frmPhotoViewer::SrollThumbs(int first)
{
    if (first < 0 || first >= Picture1->count())
        return;
    Picture1->setFirst(first);
    showScrollBarWhenNeeded();
    loadVisibleThumbnails();
}

void frmPhotoViewer::ResizeThumbs(int amount, const QString &mode)
{
    if (const auto size = resizedThumb(QSize(ThumbWidth, ThumbHeight), amount, mode))
        Picture1->setThumbSize(*size);
    showScrollBarWhenNeeded();
    loadVisibleThumbnails();
}

void frmPhotoViewer::colourThumbs(const QString &highlighted)
{
    Picture1->setHighlighted(highlighted);
}

}  // namespace photos
