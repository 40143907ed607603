// The thumbnail strip: one thumbnail and label per picture, flowing into rows.
#include "frmPhotoViewer.h"

#include "ThumbnailView.h"
#include "browserRules.h"
#include "frmPhotoViewer_parts.h"

#include "common/imaging/Thumbnails.h"
#include "common/ui/Twips.h"

#include <QLabel>
#include <QSplitter>
#include <QScrollBar>

namespace photos {

namespace {

// Element 0 as placed on the pane, in twips.
constexpr int kLabelHeight = 270;

void colour(QWidget *w, ui::OleColor back)
{
    if (w->palette().color(QPalette::Window) == ui::colorFromOle(back))
        return;
    QPalette p = w->palette();
    p.setColor(QPalette::Window, ui::colorFromOle(back));
    w->setPalette(p);
}

}  // namespace

void frmPhotoViewer::buildStrip()
{
    Picture1 = new QWidget(Splitter1);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    QPalette p = Picture1->palette();
    p.setColor(QPalette::Window, ui::colorFromOle(kStripBack));
    Picture1->setPalette(p);
    Picture1->setAutoFillBackground(true);
    Picture1->installEventFilter(this);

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

    clearStrip();
}

void frmPhotoViewer::clearStrip()
{
    qDeleteAll(Thumb);
    qDeleteAll(lblThumb);
    Thumb.clear();
    lblThumb.clear();
    m_places.clear();
    auto *thumb = new ThumbnailView(Picture1);
    thumb->setObjectName(QStringLiteral("Thumb_0"));
    auto *label = new QLabel(Picture1);
    label->setObjectName(QStringLiteral("lblThumb_0"));
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, ui::colorFromOle(kStripBack));
    p.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(p);
    const QSize base = ThumbHeight > 0 ? QSize(ThumbWidth, ThumbHeight) : QSize(1305, 1500);
    m_places.append(firstStripPlace(geometry(base)));
    setPlace(0, m_places[0], thumb, label);
    thumb->hide();
    label->hide();
    Thumb << thumb;
    lblThumb << label;
    connect(thumb, &ThumbnailView::clicked, this, [this] { Thumb_Click(0); });
}

void frmPhotoViewer::resetStrip(int count)
{
    // What was being made for the strip before is of no use now.
    m_thumbBatch.reset();
    m_thumbFailed.clear();
    m_thumbOutgrown.clear();
    const StripPlace first = m_places.first();
    // The elements there are serve again, emptied: only the difference is made or goes.
    while (Thumb.size() > qMax(1, count)) {
        delete Thumb.takeLast();
        delete lblThumb.takeLast();
    }
    m_places = {first};
    m_stripListed = true;
    for (int i = 0; i < Thumb.size(); ++i) {
        showThumb(i, false);
        Thumb[i]->setFileName(QString());
        Thumb[i]->setPicture(QImage());
        Thumb[i]->setBackground(ui::colorFromOle(kStripBack));
        lblThumb[i]->setText(QString());
        colour(lblThumb[i], kStripBack);
        if (i > 0)
            m_places.append(first);
    }
    Thumb[0]->show();
    lblThumb[0]->show();
    for (int i = int(Thumb.size()); i < count; ++i) {
        auto *thumb = new ThumbnailView(Picture1);
        thumb->setObjectName(QStringLiteral("Thumb_%1").arg(i));
        auto *label = new QLabel(Picture1);
        label->setObjectName(QStringLiteral("lblThumb_%1").arg(i));
        label->setAlignment(Qt::AlignCenter);
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setAutoFillBackground(true);
        label->setPalette(lblThumb[0]->palette());
        thumb->hide();
        label->hide();
        Thumb << thumb;
        lblThumb << label;
        m_places.append(first);
        connect(thumb, &ThumbnailView::clicked, this, [this, i] { Thumb_Click(i); });
    }
    Scroll1->raise();
}

void frmPhotoViewer::LoadThumbnail(int index, const QString &fullPath, const QString &fileName)
{
    if (index < 0 || index >= Thumb.size())
        return;
    Thumb[index]->setFileName(fullPath);
    Thumb[index]->setPicture(QImage());
    lblThumb[index]->setText(fileName);
    PlaceThumbnail(index);
}

void frmPhotoViewer::loadVisibleThumbnails()
{
    if (!m_stripListed)
        return;
    // What the batch made already is kept before another takes its place.
    takeLoadedThumbnails();
    const QRect pane(QPoint(0, 0), ui::twipsSize(stripPaneSize().width(), stripPaneSize().height()));
    // A picture is shown inside the thumbnail's frame, in device pixels.
    const QSize box = ui::twipsSize(m_places[0].thumb.width(), m_places[0].thumb.height()) - QSize(2, 2);
    const imaging::ThumbnailSize size = stripThumbnailSize(box * devicePixelRatioF());
    bool resized = false;
    if (size != m_thumbSize) {
        // Grown thumbnails get larger pictures, the smaller ones shown until they come;
        // shrunk ones keep theirs.
        resized = true;
        m_thumbSize = size;
        m_thumbFailed.clear();
        m_thumbOutgrown.clear();
        if (size == imaging::ThumbnailSize::Large) {
            for (int i = 0; i < Thumb.size(); ++i)
                if (!Thumb[i]->picture().isNull())
                    m_thumbOutgrown.insert(i);
        }
    }
    QList<int> wanted;
    QStringList paths;
    for (int i = 0; i < Thumb.size(); ++i) {
        ThumbnailView *thumb = Thumb[i];
        const bool onScreen = !thumb->isHidden() && thumb->geometry().intersects(pane);
        if (!onScreen) {
            thumb->setPicture(QImage());
            m_thumbOutgrown.remove(i);
            continue;
        }
        if ((thumb->picture().isNull() || m_thumbOutgrown.contains(i)) && !thumb->fileName().isEmpty()
            && !m_thumbFailed.contains(i)) {
            wanted << i;
            paths << thumb->fileName();
        }
    }
    if (m_thumbBatch && wanted == m_batchElements && !resized)
        return;
    m_batchElements = wanted;
    m_batchTaken = QList<bool>(wanted.size(), false);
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
    bool all = true;
    for (int k = 0; k < m_batchElements.size(); ++k) {
        if (m_batchTaken[k])
            continue;
        const std::optional<QImage> image = m_thumbBatch->take(k, 0);
        if (!image) {
            all = false;
            continue;
        }
        m_batchTaken[k] = true;
        const int i = m_batchElements[k];
        m_thumbOutgrown.remove(i);
        if (image->isNull())
            m_thumbFailed.insert(i);
        else if (i < Thumb.size())
            Thumb[i]->setPicture(*image);
    }
    if (all) {
        m_thumbBatch.reset();
        // A listing that still fills its grid says so once it is done.
        if (!m_listingRuns)
            emit thumbnailsShown();
    }
}

QSize frmPhotoViewer::stripPaneSize() const
{
    // Until the window is first shown its panes have the sizes they are designed with.
    if (!isVisible() && Picture1->testAttribute(Qt::WA_PendingResizeEvent))
        return QSize(4095, 7320);
    return QSize(ui::pixelsToTwips(Picture1->width()), ui::pixelsToTwips(Picture1->height()));
}

void frmPhotoViewer::showThumb(int index, bool shown)
{
    Thumb[index]->setVisible(shown);
    lblThumb[index]->setVisible(shown);
}

StripGeometry frmPhotoViewer::geometry(const QSize &thumb) const
{
    StripGeometry g;
    g.thumbWidth = thumb.width();
    g.thumbHeight = thumb.height();
    g.labelHeight = kLabelHeight;
    g.paneWidth = stripPaneSize().width();
    return g;
}

void frmPhotoViewer::setPlace(int index, const StripPlace &place, QWidget *thumb, QWidget *label)
{
    m_places[index] = place;
    thumb->setGeometry(ui::twipsRect(place.thumb.left(), place.thumb.top(), place.thumb.width(), place.thumb.height()));
    label->setGeometry(ui::twipsRect(place.label.left(), place.label.top(), place.label.width(), place.label.height()));
}

void frmPhotoViewer::PlaceThumbnail(int index)
{
    if (index < 0 || index >= Thumb.size())
        return;
    const StripGeometry g = geometry(m_places[0].thumb.size());
    const StripPlace place = index == 0 ? firstStripPlace(g) : nextStripPlace(m_places[index - 1], g);
    setPlace(index, place, Thumb[index], lblThumb[index]);
    // Only what lies on the pane is shown: a folder of thousands would otherwise keep
    // as many widgets to be drawn behind the pane's edge.
    const QSize pane = stripPaneSize();
    showThumb(index, place.thumb.united(place.label).intersects(QRect(QPoint(0, 0), pane)));
    if (place.label.top() + place.label.height() > pane.height())
        Scroll1->show();
}

void frmPhotoViewer::SrollThumbs(int first)
{
    if (first < 0 || first >= Thumb.size())
        return;
    for (int i = 0; i < first; ++i)
        showThumb(i, false);
    setPlace(first, firstStripPlace(geometry(m_places[0].thumb.size())), Thumb[first], lblThumb[first]);
    showThumb(first, true);
    // The strip flows downwards: past the first element below the pane none shows, so
    // those further down are only hidden, not placed (a scroll costs a screenful).
    int i = first + 1;
    while (i < Thumb.size()) {
        PlaceThumbnail(i);
        if (Thumb[i++]->isHidden())
            break;
    }
    for (; i < Thumb.size(); ++i)
        if (!Thumb[i]->isHidden() || !lblThumb[i]->isHidden())
            showThumb(i, false);
    loadVisibleThumbnails();
}

void frmPhotoViewer::ResizeThumbs(int amount, const QString &mode)
{
    if (const auto size = resizedThumb(QSize(ThumbWidth, ThumbHeight), amount, mode))
        m_places[0] = firstStripPlace(geometry(*size));
    // Before the first listing the strip has nothing to show.
    if (!m_stripListed) {
        setPlace(0, m_places[0], Thumb[0], lblThumb[0]);
        return;
    }
    for (int i = 0; i < Thumb.size(); ++i)
        PlaceThumbnail(i);
    loadVisibleThumbnails();
}

void frmPhotoViewer::colourThumbs(const QString &highlighted)
{
    for (int i = 0; i < Thumb.size(); ++i) {
        const bool on = !highlighted.isEmpty() && Thumb[i]->fileName() == highlighted;
        const ui::OleColor back = on ? kHighlight : kStripBack;
        Thumb[i]->setBackground(ui::colorFromOle(back));
        colour(lblThumb[i], back);
    }
}

}  // namespace photos
