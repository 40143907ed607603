// The thumbnail pane under the file list and the widths of the three panes.
#include "frmExpl.h"

#include "frmExpl_parts.h"

#include "common/ui/FlexGrid.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"

#include <QCursor>
#include <QFileInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <limits>

using namespace explparts;

namespace {

const QColor kPaneColor(0x5F, 0x78, 0x80);      // &H0080785F&
const QColor kPickedColor(0xF9, 0x91, 0x82);    // &H8291F9
const QColor kCaptionColor(0x7C, 0x78, 0xD3);   // &H00D3787C&
constexpr int kPaneHeight = 4000;                // twips: the pane at its tallest
constexpr int kScrollWidth = 255;                // twips: the scroll bar's strip at the right

// A file name on at most two lines of the given width, broken wherever the first line
// is full; a name too long for two lines keeps its start and its end.
QString captionText(const QString &name, const QFontMetrics &metrics, int width)
{
    qsizetype fits = 0;
    while (fits < name.size() && metrics.horizontalAdvance(name.left(fits + 1)) <= width)
        ++fits;
    if (fits == name.size() || fits == 0)
        return metrics.elidedText(name, Qt::ElideMiddle, width);
    const QString rest = name.mid(fits);
    return name.left(fits) + QLatin1Char('\n') + metrics.elidedText(rest, Qt::ElideLeft, width);
}

void setBack(QWidget *w, const QColor &color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

}  // namespace

QWidget *frmExpl::buildThumbnailPane()
{
    Picture1 = make<QWidget>(QStringLiteral("Picture1"));
    setBack(Picture1, kPaneColor);
    Picture1->installEventFilter(this);
    VScroll1 = make<QScrollBar>(QStringLiteral("VScroll1"), Qt::Vertical, Picture1);
    VScroll1->setRange(0, 0);
    VScroll1->setSingleStep(1);
    VScroll1->setPageStep(1);
    VScroll1->hide();
    connect(VScroll1, &QScrollBar::valueChanged, this, &frmExpl::VScroll1_Change);

    // The template thumbnail and its caption.
    addThumbSlot();
    QLabel *caption = lblThumb.first();
    caption->setFrameStyle(QFrame::Box | QFrame::Plain);
    QFont font(QStringLiteral("MS Serif"));
    font.setPointSizeF(8.25);
    caption->setFont(font);
    QPalette p = caption->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    caption->setPalette(p);
    setBack(caption, kCaptionColor);
    // Under its picture, as wide, and tall enough for a name on two lines.
    const int twoLines = ui::pixelsToTwips(2 * caption->fontMetrics().lineSpacing() + 2 * caption->frameWidth() + 2);
    m_thumbSize = QSize(1305, 1500);
    m_captionHeight = qMax(270, twoLines);
    return Picture1;
}

// The controls of one more thumbnail in view, made like the template's.
void frmExpl::addThumbSlot()
{
    const int n = int(Thumb.size());
    auto *thumb = make<QLabel>(QStringLiteral("Thumb_%1").arg(n), Picture1);
    auto *caption = make<QLabel>(QStringLiteral("lblThumb_%1").arg(n), Picture1);
    thumb->setAlignment(Qt::AlignCenter);
    setBack(thumb, kPaneColor);
    thumb->installEventFilter(this);
    caption->setAlignment(Qt::AlignCenter);
    if (!lblThumb.isEmpty()) {
        caption->setFrameStyle(lblThumb.first()->frameStyle());
        caption->setFont(lblThumb.first()->font());
        caption->setPalette(lblThumb.first()->palette());
        caption->setAutoFillBackground(true);
    }
    thumb->hide();
    caption->hide();
    Thumb << thumb;
    lblThumb << caption;
    m_slots << SlotShown{};
}

void frmExpl::ClearThumbnails()
{
    ++m_thumbFill;
    m_thumbFiles.clear();
    m_thumbFilesSeen = 0;
    m_thumbBatch.reset();
    m_batchThumbs.clear();
    m_thumbPaths.clear();
    m_thumbPictures.clear();
    m_pickedThumb = -1;
    while (Thumb.size() > 1) {
        delete Thumb.takeLast();
        delete lblThumb.takeLast();
        m_slots.removeLast();
    }
    Thumb.first()->hide();
    lblThumb.first()->hide();
    m_slots.first() = SlotShown{};
    // An empty pane has nothing to scroll.
    const QSignalBlocker quiet(VScroll1);
    VScroll1->setRange(0, 0);
    VScroll1->hide();
}

// A new listing empties the thumbnail pane and closes it, as choosing a folder does.
void frmExpl::closeThumbnails()
{
    ClearThumbnails();
    showThumbnailPane(false);
}

// Opens or closes the pane under the list. The List button and the toolbar's tool both
// name what their next click does.
void frmExpl::showThumbnailPane(bool shown)
{
    Picture1->setVisible(shown);
    cmdList->setText(shown ? QStringLiteral("List") : QStringLiteral("List && Thumb"));
    for (QAction *tool : SSActiveToolBars1->findChildren<QAction *>(QStringLiteral("ListThumb")))
        tool->setText(shown ? QStringLiteral("View List") : QStringLiteral("View List && Thumb"));
    setThumbnailPaneHeight(shown ? kPaneHeight : 0);
}

void frmExpl::setThumbnailPaneHeight(int twips)
{
    const int pane = ui::twipsToPixels(twips);
    const QList<int> sizes = m_listSplitter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    m_listSplitter->setSizes({qMax(0, total - pane), pane});
}

// The pane is as tall as the rows of `count` thumbnails of the present size need, at
// most its designed height, so that a few pictures leave no empty strip.
void frmExpl::fitThumbnailPane(int count)
{
    setThumbnailPaneHeight(organizer::thumbnailPaneHeight(thumbnailGeometry(), count, kPaneHeight));
}

// The width, in twips, that a row of thumbnails may fill: the scroll bar keeps its
// strip at the right edge.
int frmExpl::thumbnailRowWidth() const
{
    return ui::pixelsToTwips(Picture1->width()) - kScrollWidth;
}

organizer::ThumbnailGeometry frmExpl::thumbnailGeometry() const
{
    organizer::ThumbnailGeometry g;
    g.thumb = m_thumbSize;
    g.captionHeight = m_captionHeight;
    g.rowWidth = thumbnailRowWidth();
    g.paneHeight = ui::pixelsToTwips(Picture1->height());
    return g;
}

void frmExpl::AddThumbnail(const QString &path, int index)
{
    if (index < 0 || index > m_thumbPaths.size() || !QFileInfo(path).isFile())
        return;
    if (index == m_thumbPaths.size())
        m_thumbPaths.append(path);
    else
        m_thumbPaths[index] = path;
    m_thumbPictures.remove(index);
    {
        const QSignalBlocker quiet(VScroll1);
        VScroll1->setMaximum(int(m_thumbPaths.size()) - 1);
    }
    // A thumbnail beyond the screen is only listed; one in view is shown.
    const int first = VScroll1->value();
    if (index < first + organizer::thumbnailsInView(thumbnailGeometry(), int(m_thumbPaths.size()), first))
        layOutThumbnails();
}

void frmExpl::layOutThumbnails()
{
    const organizer::ThumbnailGeometry g = thumbnailGeometry();
    const int count = int(m_thumbPaths.size());
    const int first = VScroll1->value();
    const int inView = organizer::thumbnailsInView(g, count, first);
    while (Thumb.size() < inView)
        addThumbSlot();
    while (Thumb.size() > qMax(1, inView)) {
        delete Thumb.takeLast();
        delete lblThumb.takeLast();
        m_slots.removeLast();
    }
    for (int slot = 0; slot < inView; ++slot)
        showThumb(slot);
    if (inView == 0) {
        Thumb.first()->hide();
        lblThumb.first()->hide();
        m_slots.first() = SlotShown{};
        return;
    }
    // Rows that run past the pane's lower edge are reached with the scroll bar; once
    // shown, it stays.
    if (first > 0 || organizer::thumbnailPaneHeight(g, count, std::numeric_limits<int>::max()) > g.paneHeight)
        VScroll1->show();
    VScroll1->raise();
    scheduleThumbnailPictures();
}

void frmExpl::showThumb(int slot)
{
    const organizer::ThumbnailGeometry g = thumbnailGeometry();
    const int index = VScroll1->value() + slot;
    if (slot < 0 || slot >= Thumb.size() || index >= m_thumbPaths.size())
        return;
    QLabel *thumb = Thumb[slot];
    QLabel *caption = lblThumb[slot];
    const QRect picture = organizer::thumbnailPicture(g, slot);
    const QRect under = organizer::thumbnailCaption(g, slot);
    thumb->setGeometry(ui::twipsRect(picture.left(), picture.top(), picture.width(), picture.height()));
    caption->setGeometry(ui::twipsRect(under.left(), under.top(), under.width(), under.height()));
    const auto made = m_thumbPictures.constFind(index);
    const bool hasPicture = made != m_thumbPictures.constEnd() && !made->image.isNull();
    SlotShown &shown = m_slots[slot];
    const SlotShown now{index, thumb->size(), hasPicture, index == m_pickedThumb};
    if (shown.thumb != now.thumb || shown.size != now.size || shown.picture != now.picture) {
        thumb->setPixmap(hasPicture ? QPixmap::fromImage(made->image.scaled(thumb->size() * thumb->devicePixelRatioF(),
                                                                            Qt::KeepAspectRatio,
                                                                            Qt::SmoothTransformation))
                                    : QPixmap());
        // The whole name is the caption's tool tip as well.
        const QString name = QFileInfo(m_thumbPaths[index]).fileName();
        caption->setToolTip(name);
        caption->setText(captionText(name, caption->fontMetrics(), qMax(0, caption->contentsRect().width() - 2)));
    }
    if (shown.thumb != now.thumb || shown.picked != now.picked)
        setBack(thumb, now.picked ? kPickedColor : kPaneColor);
    shown = now;
    thumb->show();
    caption->show();
}

// The thumbnails in view as they are at the end of the changes at hand: many thumbnails
// added or scrolled over in one go ask once.
void frmExpl::scheduleThumbnailPictures()
{
    if (m_thumbPicturesDue)
        return;
    m_thumbPicturesDue = true;
    QMetaObject::invokeMethod(this, &frmExpl::loadThumbnailPictures, Qt::QueuedConnection);
}

void frmExpl::loadThumbnailPictures()
{
    m_thumbPicturesDue = false;
    // What the batch made already is kept before another takes its place.
    takeThumbnailPictures();
    const organizer::ThumbnailGeometry g = thumbnailGeometry();
    const int count = int(m_thumbPaths.size());
    const int first = VScroll1->value();
    const organizer::ThumbnailRange kept = organizer::thumbnailsKept(g, count, first);
    for (auto it = m_thumbPictures.begin(); it != m_thumbPictures.end();)
        it = kept.contains(it.key()) ? std::next(it) : m_thumbPictures.erase(it);
    // A picture is shown inside its thumbnail, in device pixels.
    const QSize box = ui::twipsSize(m_thumbSize.width(), m_thumbSize.height()) * Picture1->devicePixelRatioF();
    m_thumbCacheSize = organizer::thumbnailCacheSize(box);
    // Those in view first, then those below, then those above.
    const int inView = organizer::thumbnailsInView(g, count, first);
    QList<int> wanted;
    QStringList paths;
    const auto want = [&](int i) {
        const auto made = m_thumbPictures.constFind(i);
        // A smaller picture is shown until the larger one comes.
        if (made == m_thumbPictures.constEnd()
            || (!made->image.isNull() && int(made->size) < int(m_thumbCacheSize))) {
            wanted << i;
            paths << m_thumbPaths[i];
        }
    };
    for (int i = first; i < first + inView; ++i)
        want(i);
    for (int i = first + inView; i < kept.end; ++i)
        want(i);
    for (int i = first - 1; i >= kept.begin; --i)
        want(i);
    if (m_thumbBatch && wanted == m_batchThumbs)
        return;
    m_batchThumbs = wanted;
    if (wanted.isEmpty()) {
        m_thumbBatch.reset();
        return;
    }
    // From the shared cache where the desktop or an earlier look made them, else made
    // and stored there. Each is taken as it comes; the batch goes before the window does.
    const imaging::ThumbnailSize size = m_thumbCacheSize;
    m_thumbBatch = std::make_unique<imaging::ThumbnailBatch>(
        paths, [size](const QString &path) { return imaging::cachedThumbnail(path, size); },
        [this] { QMetaObject::invokeMethod(this, &frmExpl::takeThumbnailPictures, Qt::QueuedConnection); });
}

void frmExpl::takeThumbnailPictures()
{
    if (!m_thumbBatch)
        return;
    const int first = VScroll1->value();
    const bool all = m_thumbBatch->takeReady([&](int k, const QImage &image) {
        const int index = m_batchThumbs[k];
        m_thumbPictures.insert(index, {image, m_thumbCacheSize});
        if (index >= first && index - first < Thumb.size())
            showThumb(index - first);
    });
    if (all)
        m_thumbBatch.reset();
}

bool frmExpl::thumbnailsLoading() const
{
    if (m_thumbPicturesDue)
        return true;
    const organizer::ThumbnailGeometry g = thumbnailGeometry();
    const int first = VScroll1->value();
    const int inView = organizer::thumbnailsInView(g, int(m_thumbPaths.size()), first);
    // The screen is not full yet while rows are still looked at.
    if (thumbnailsFilling() && inView < organizer::thumbnailsPerScreen(g))
        return true;
    for (int i = first; i < first + inView; ++i) {
        const auto made = m_thumbPictures.constFind(i);
        if (made == m_thumbPictures.constEnd()
            || (!made->image.isNull() && int(made->size) < int(m_thumbCacheSize)))
            return true;
    }
    return false;
}

void frmExpl::ShowThumbsFldr(int n)
{
    showThumb(n - VScroll1->value());
}

void frmExpl::SrollThumbsFldr(int n)
{
    if (n < 0 || n >= m_thumbPaths.size())
        return;
    if (VScroll1->value() != n) {
        const QSignalBlocker quiet(VScroll1);
        VScroll1->setValue(n);
    }
    layOutThumbnails();
}

void frmExpl::ResizeThumbnails(int step, const QString &mode)
{
    if (mode == QLatin1String("A"))
        m_thumbSize = QSize(ThumbBaseWidth + step, ThumbBaseHeight + step);
    else if (mode == QLatin1String("M"))
        m_thumbSize = QSize(ThumbBaseWidth - step, ThumbBaseHeight - step);
    else if (mode == QLatin1String("N"))
        m_thumbSize = QSize(ThumbBaseWidth, ThumbBaseHeight);
    // Laid out afresh from the first thumbnail.
    {
        const QSignalBlocker quiet(VScroll1);
        VScroll1->setValue(0);
    }
    layOutThumbnails();
    if (Picture1->isVisible() && !m_thumbPaths.isEmpty())
        fitThumbnailPane(int(m_thumbPaths.size()));
}

void frmExpl::Thumb_Click(int slot)
{
    const int index = VScroll1->value() + slot;
    if (slot < 0 || index >= m_thumbPaths.size())
        return;
    const int location = col(QStringLiteral("Location"));
    for (int row = 0; row < FileGrid->Rows(); ++row) {
        if (FileGrid->TextMatrix(row, location) == m_thumbPaths[index]) {
            CurrentFileRow = row;
            break;
        }
    }
    selectGridRow(CurrentFileRow);
    m_pickedThumb = index;
    for (int k = 0; k < Thumb.size(); ++k)
        if (m_slots[k].thumb >= 0)
            showThumb(k);
}

void frmExpl::Thumb_MouseDown(int, Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        SSActiveToolBars1->popupMenu(QStringLiteral("ThumbMenu"), QCursor::pos());
}

void frmExpl::VScroll1_Change(int value)
{
    SrollThumbsFldr(value);
}

void frmExpl::ArrangePanes(int tree, int list, int preview)
{
    if (tree == 0 && list == 0 && preview == 0)
        return;
    const auto valid = [](int flag) { return flag == 0 || flag == 1; };
    if (valid(tree) && valid(list) && valid(preview)) {
        const int w = ui::pixelsToTwips(SSSplitter1->width());
        int treeWidth = 0;
        int listWidth = 0;
        int previewWidth = 0;
        switch (tree * 4 + list * 2 + preview) {
        case 0b010: listWidth = w; break;
        case 0b001: previewWidth = w; break;
        case 0b011: listWidth = 6700; previewWidth = 6700; break;
        case 0b100: treeWidth = w; break;
        case 0b110: treeWidth = 7000; listWidth = w - 7000; break;
        case 0b101: treeWidth = 6000; previewWidth = w - 6000; break;
        case 0b111: treeWidth = 3000; listWidth = 4000; previewWidth = 5600; break;
        }
        SSSplitter1->setSizes({ui::twipsToPixels(treeWidth), ui::twipsToPixels(qMax(0, listWidth)),
                               ui::twipsToPixels(qMax(0, previewWidth))});
    }
    Picture1->setVisible(list == 1 && cmdList->text() == QLatin1String("List"));
}
