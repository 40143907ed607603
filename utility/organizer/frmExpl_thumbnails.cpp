// The thumbnail pane under the file list and the widths of the three panes.
#include "frmExpl.h"

#include "common/imaging/Thumbnails.h"
#include "frmExpl_parts.h"

#include "common/ui/FlexGrid.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"

#include <QCursor>
#include <QFileInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>

using namespace explparts;

namespace {

const QColor kPaneColor(0x5F, 0x78, 0x80);      // &H0080785F&
const QColor kPickedColor(0xF9, 0x91, 0x82);    // &H8291F9
const QColor kCaptionColor(0x7C, 0x78, 0xD3);   // &H00D3787C&
constexpr int kGap = 25;                         // twips between thumbnails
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
    VScroll1->setRange(0, 32767);
    VScroll1->setSingleStep(1);
    VScroll1->setPageStep(1);
    VScroll1->hide();
    connect(VScroll1, &QScrollBar::valueChanged, this, &frmExpl::VScroll1_Change);

    // The template thumbnail and its caption.
    auto *thumb = make<QLabel>(QStringLiteral("Thumb_0"), Picture1);
    auto *caption = make<QLabel>(QStringLiteral("lblThumb_0"), Picture1);
    Thumb << thumb;
    lblThumb << caption;
    ThumbPlace place;
    thumb->setAlignment(Qt::AlignCenter);
    setBack(thumb, kPaneColor);
    thumb->installEventFilter(this);
    caption->setAlignment(Qt::AlignCenter);
    caption->setFrameStyle(QFrame::Box | QFrame::Plain);
    QFont font(QStringLiteral("MS Serif"));
    font.setPointSizeF(8.25);
    caption->setFont(font);
    // Under its picture, as wide, and tall enough for a name on two lines.
    const int twoLines = ui::pixelsToTwips(2 * caption->fontMetrics().lineSpacing() + 2 * caption->frameWidth() + 2);
    place.picture = QRect(0, 0, 1305, 1500);
    place.caption = QRect(0, 1500, 1305, qMax(270, twoLines));
    m_thumbs << place;
    QPalette p = caption->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    caption->setPalette(p);
    setBack(caption, kCaptionColor);
    thumb->hide();
    caption->hide();
    return Picture1;
}

void frmExpl::ClearThumbnails()
{
    ++m_thumbFill;  // a fill that is letting events run stops
    Thumb.first()->hide();
    lblThumb.first()->hide();
    m_thumbs.first().shown = false;
    while (Thumb.size() > 1) {
        delete Thumb.takeLast();
        delete lblThumb.takeLast();
        m_thumbs.removeLast();
    }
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
    const ThumbPlace &first = m_thumbs.first();
    const int width = first.picture.width() + kGap;
    const int perRow = qMax(1, (thumbnailRowWidth() + kGap) / qMax(1, width));
    const int rows = (count + perRow - 1) / perRow;
    const int rowHeight = first.picture.height() + first.caption.height() + kGap;
    setThumbnailPaneHeight(qMin(kPaneHeight, rows * rowHeight));
}

// The width, in twips, that a row of thumbnails may fill: the scroll bar keeps its
// strip at the right edge.
int frmExpl::thumbnailRowWidth() const
{
    return ui::pixelsToTwips(Picture1->width()) - kScrollWidth;
}

// The thumbnails laid out again for the pane's present width, from the one scrolled to.
void frmExpl::relayThumbnails()
{
    if (!m_thumbs.first().shown && VScroll1->value() == 0)
        return;
    if (VScroll1->value() > 0) {
        SrollThumbsFldr(VScroll1->value());
        return;
    }
    for (int i = 0; i < m_thumbs.size(); ++i)
        ShowThumbsFldr(i);
}

void frmExpl::AddThumbnail(const QString &path, int index)
{
    if (index < 0 || !QFileInfo(path).isFile())
        return;
    placeThumbnail(path, index, imaging::loadThumbnail(path));
}

void frmExpl::placeThumbnail(const QString &path, int index, const QImage &image)
{
    while (Thumb.size() <= index) {
        const int n = int(Thumb.size());
        auto *thumb = make<QLabel>(QStringLiteral("Thumb_%1").arg(n), Picture1);
        auto *caption = make<QLabel>(QStringLiteral("lblThumb_%1").arg(n), Picture1);
        thumb->setAlignment(Qt::AlignCenter);
        setBack(thumb, kPaneColor);
        thumb->installEventFilter(this);
        caption->setAlignment(Qt::AlignCenter);
        caption->setFrameStyle(lblThumb.first()->frameStyle());
        caption->setFont(lblThumb.first()->font());
        caption->setPalette(lblThumb.first()->palette());
        caption->setAutoFillBackground(true);
        Thumb << thumb;
        lblThumb << caption;
        m_thumbs << m_thumbs.first();
    }
    ThumbPlace &place = m_thumbs[index];
    place.path = path;
    place.image = image;
    lblThumb[index]->setToolTip(QFileInfo(path).fileName());
    VScroll1->setMaximum(int(m_thumbs.size()) - 1);
    ShowThumbsFldr(index);
}

// Sizes, shows and places thumbnail n after thumbnail n - 1: on the same row while it
// fits there whole, gap and scroll bar counted, else at the start of the next row.
void frmExpl::ShowThumbsFldr(int n)
{
    if (n < 0 || n >= m_thumbs.size())
        return;
    const ThumbPlace &first = m_thumbs.first();
    ThumbPlace &place = m_thumbs[n];
    place.picture.setSize(first.picture.size());
    place.caption.setHeight(first.caption.height());
    place.caption.setWidth(first.picture.width());
    place.shown = true;
    if (n > 0) {
        const ThumbPlace &previous = m_thumbs[n - 1];
        const int rowEnd = previous.picture.left() + previous.picture.width() + kGap + place.picture.width();
        if (rowEnd > thumbnailRowWidth()) {
            place.picture.moveLeft(first.picture.left());
            place.picture.moveTop(previous.picture.top() + previous.picture.height() + previous.caption.height() + kGap);
        } else {
            place.picture.moveTop(previous.picture.top());
            place.picture.moveLeft(previous.picture.left() + previous.picture.width() + kGap);
        }
    }
    place.caption.moveLeft(place.picture.left());
    place.caption.moveTop(place.picture.top() + place.picture.height());
    if (n > 0 && place.caption.top() + place.caption.height() > ui::pixelsToTwips(Picture1->height()))
        VScroll1->show();
    paintThumb(n);
}

void frmExpl::paintThumb(int n)
{
    const ThumbPlace &place = m_thumbs[n];
    QLabel *thumb = Thumb[n];
    QLabel *caption = lblThumb[n];
    thumb->setGeometry(ui::twipsRect(place.picture.left(), place.picture.top(), place.picture.width(),
                                     place.picture.height()));
    caption->setGeometry(ui::twipsRect(place.caption.left(), place.caption.top(), place.caption.width(),
                                       place.caption.height()));
    thumb->setPixmap(place.image.isNull() ? QPixmap()
                                          : QPixmap::fromImage(place.image.scaled(
                                                thumb->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    // The whole name is the caption's tool tip as well.
    const int room = qMax(0, caption->contentsRect().width() - 2);
    caption->setText(captionText(caption->toolTip(), caption->fontMetrics(), room));
    thumb->setVisible(place.shown);
    caption->setVisible(place.shown);
    VScroll1->raise();
}

void frmExpl::SrollThumbsFldr(int n)
{
    if (n < 0 || n >= m_thumbs.size())
        return;
    for (int i = 0; i < n; ++i) {
        m_thumbs[i].shown = false;
        paintThumb(i);
    }
    const ThumbPlace &first = m_thumbs.first();
    ThumbPlace &place = m_thumbs[n];
    place.picture.moveTopLeft(first.picture.topLeft());
    place.caption.moveLeft(first.caption.left());
    place.caption.moveTop(first.picture.top() + first.picture.height());
    place.shown = true;
    paintThumb(n);
    for (int i = n + 1; i < m_thumbs.size(); ++i)
        ShowThumbsFldr(i);
}

void frmExpl::ResizeThumbnails(int step, const QString &mode)
{
    for (int i = 0; i < m_thumbs.size(); ++i) {
        QRect &picture = m_thumbs[i].picture;
        if (mode == QLatin1String("A"))
            picture.setSize(QSize(ThumbBaseWidth + step, ThumbBaseHeight + step));
        else if (mode == QLatin1String("M"))
            picture.setSize(QSize(ThumbBaseWidth - step, ThumbBaseHeight - step));
        else if (mode == QLatin1String("N"))
            picture.setSize(QSize(ThumbBaseWidth, ThumbBaseHeight));
        ShowThumbsFldr(i);
    }
    if (Picture1->isVisible())
        fitThumbnailPane(int(m_thumbs.size()));
}

void frmExpl::Thumb_Click(int index)
{
    if (index < 0 || index >= m_thumbs.size())
        return;
    const int location = col(QStringLiteral("Location"));
    for (int row = 0; row < FileGrid->Rows(); ++row) {
        if (FileGrid->TextMatrix(row, location) == m_thumbs[index].path) {
            CurrentFileRow = row;
            break;
        }
    }
    selectGridRow(CurrentFileRow);
    for (QLabel *thumb : std::as_const(Thumb))
        setBack(thumb, kPaneColor);
    setBack(Thumb[index], kPickedColor);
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
