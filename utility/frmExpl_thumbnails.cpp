// The thumbnail pane under the file list and the widths of the three panes.
#include "frmExpl.h"

#include "Thumbnails.h"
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

// Changes the Window colour role alone, so a text colour set earlier survives. The fill must be
// switched on, since a child widget does not otherwise paint its own background.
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
    // The bar's value is a thumbnail index, not a distance: each step moves on by one thumbnail.
    // SrollThumbsFldr ignores values past the last one, so the range need not follow their number.
    VScroll1->setRange(0, 32767);
    VScroll1->setSingleStep(1);
    VScroll1->setPageStep(1);
    VScroll1->hide();
    connect(VScroll1, &QScrollBar::valueChanged, this, &frmExpl::VScroll1_Change);

    // The template thumbnail and its caption, as designed.
    auto *thumb = make<QLabel>(QStringLiteral("Thumb_0"), Picture1);
    auto *caption = make<QLabel>(QStringLiteral("lblThumb_0"), Picture1);
    Thumb << thumb;
    lblThumb << caption;
    // Places are kept in twips and turned into pixels only in paintThumb. Thumb, lblThumb and
    // m_thumbs run in parallel, with one entry for each index.
    ThumbPlace place;
    place.picture = QRect(0, 0, 1305, 1500);
    place.caption = QRect(-15, 1485, 1320, 270);
    m_thumbs << place;
    thumb->setAlignment(Qt::AlignCenter);
    setBack(thumb, kPaneColor);
    thumb->installEventFilter(this);
    caption->setAlignment(Qt::AlignCenter);
    caption->setFrameStyle(QFrame::Box | QFrame::Plain);
    QFont font(QStringLiteral("MS Serif"));
    font.setPointSizeF(8.25);
    caption->setFont(font);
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
    // Entry 0 is hidden but kept: new labels copy its style, and the layout takes sizes and the
    // starting corner from it. The three lists shrink together to stay in step.
    while (Thumb.size() > 1) {
        delete Thumb.takeLast();
        delete lblThumb.takeLast();
        m_thumbs.removeLast();
    }
}

void frmExpl::AddThumbnail(const QString &path, int index)
{
    // Folders, vanished files and negative indexes are skipped before any image is loaded.
    if (index < 0 || !QFileInfo(path).isFile())
        return;
    placeThumbnail(path, index, organizer::loadThumbnail(path));
}

void frmExpl::placeThumbnail(const QString &path, int index, const QImage &image)
{
    // Creates the labels up to the index, so a gap is filled as well: with 2 present, index 4 adds
    // 2, 3 and 4.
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
    // Taken only after the loop, because appending may move the list's entries and leave an
    // earlier reference dangling.
    ThumbPlace &place = m_thumbs[index];
    place.path = path;
    place.image = image;
    lblThumb[index]->setText(QFileInfo(path).fileName());
    ShowThumbsFldr(index);
}

// Sizes, shows and places thumbnail n after thumbnail n - 1: on the same row while a
// further thumbnail of its width would fit, else at the start of the next row.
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
        // The position follows from the previous entry, so thumbnails must be laid out in rising
        // index order.
        const ThumbPlace &previous = m_thumbs[n - 1];
        const int paneWidth = ui::pixelsToTwips(Picture1->width());
        // With pictures 1305 wide in a pane of 7000, left edges run 0, 1330, 2660, 3990, 5320.
        // After 3990 the test gives 6600 and the row goes on; after 5320 it gives 7930, and the
        // next picture starts a new row at top 0 + 1500 + 270 + 25 = 1795.
        if (previous.picture.left() + 2 * previous.picture.width() > paneWidth) {
            place.picture.moveLeft(first.picture.left());
            place.picture.moveTop(previous.picture.top() + previous.picture.height() + previous.caption.height() + kGap);
            place.caption.moveLeft(first.caption.left());
        } else {
            place.picture.moveTop(previous.picture.top());
            place.picture.moveLeft(previous.picture.left() + previous.picture.width() + kGap);
            place.caption.moveLeft(previous.caption.left() + previous.caption.width() + kGap);
        }
        place.caption.moveTop(place.picture.top() + place.picture.height());
        if (place.caption.top() + place.caption.height() > ui::pixelsToTwips(Picture1->height()))
            VScroll1->show();
    }
    paintThumb(n);
}

// Brings the labels in line with the stored place; changes to m_thumbs show only after this has
// run.
void frmExpl::paintThumb(int n)
{
    const ThumbPlace &place = m_thumbs[n];
    QLabel *thumb = Thumb[n];
    QLabel *caption = lblThumb[n];
    thumb->setGeometry(ui::twipsRect(place.picture.left(), place.picture.top(), place.picture.width(),
                                     place.picture.height()));
    caption->setGeometry(ui::twipsRect(place.caption.left(), place.caption.top(), place.caption.width(),
                                       place.caption.height()));
    // Scales from the stored image each time, so repeated resizing does not add up losses. The
    // proportions are kept: a 400 by 200 image in a 100 by 100 label becomes 100 by 50. A null
    // image leaves the label empty.
    thumb->setPixmap(place.image.isNull() ? QPixmap()
                                          : QPixmap::fromImage(place.image.scaled(
                                                thumb->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    thumb->setVisible(place.shown);
    caption->setVisible(place.shown);
    // The labels share the pane with the scroll bar, and those created later would lie on top of
    // it.
    VScroll1->raise();
}

// Scrolls by laying out again rather than by moving the pane: thumbnail n takes the top left
// corner and the later ones flow after it. With 10 thumbnails and n = 3, 0 to 2 are hidden and 3
// to 9 are placed.
void frmExpl::SrollThumbsFldr(int n)
{
    if (n < 0 || n >= m_thumbs.size())
        return;
    // Only visibility changes here. Thumbnail 0 keeps its position while hidden, as it marks the
    // corner that n moves to.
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

// Sizes are reckoned from the base each time, not from the current size, so the same step twice
// changes nothing further. With a base width of 1300, a step of 200 gives 1500 for "A" and 1100
// for "M"; "N" restores the base, and another mode keeps the size. Entry 0 must come first, since
// ShowThumbsFldr copies its picture size to the others.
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
}

void frmExpl::Thumb_Click(int index)
{
    if (index < 0 || index >= m_thumbs.size())
        return;
    const int location = col(QStringLiteral("Location"));
    // The full path links a thumbnail to its grid row. Without a match CurrentFileRow stays as it
    // was, and that row is selected again.
    for (int row = 0; row < FileGrid->Rows(); ++row) {
        if (FileGrid->TextMatrix(row, location) == m_thumbs[index].path) {
            CurrentFileRow = row;
            break;
        }
    }
    selectGridRow(CurrentFileRow);
    // All are reset first, so a single thumbnail carries the picked colour.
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
    // With no pane asked for, the present arrangement stays.
    if (tree == 0 && list == 0 && preview == 0)
        return;
    const auto valid = [](int flag) { return flag == 0 || flag == 1; };
    if (valid(tree) && valid(list) && valid(preview)) {
        const int w = ui::pixelsToTwips(SSSplitter1->width());
        int treeWidth = 0;
        int listWidth = 0;
        int previewWidth = 0;
        // The flags form a three-bit number: tree 4, list 2, preview 1. Tree and list without
        // preview give 0b110. A flag other than 0 or 1 skips the sizing altogether.
        switch (tree * 4 + list * 2 + preview) {
        case 0b010: listWidth = w; break;
        case 0b001: previewWidth = w; break;
        case 0b011: listWidth = 6700; previewWidth = 6700; break;
        case 0b100: treeWidth = w; break;
        // At a width of 10000 the list gets 3000. Below 7000 the difference is negative, and qMax
        // makes it 0 further down.
        case 0b110: treeWidth = 7000; listWidth = w - 7000; break;
        case 0b101: treeWidth = 6000; previewWidth = w - 6000; break;
        // Fixed widths need not add up to the splitter's width: QSplitter shares out the
        // difference by their relative sizes.
        case 0b111: treeWidth = 3000; listWidth = 4000; previewWidth = 5600; break;
        }
        SSSplitter1->setSizes({ui::twipsToPixels(treeWidth), ui::twipsToPixels(qMax(0, listWidth)),
                               ui::twipsToPixels(qMax(0, previewWidth))});
    }
    // The button's caption serves as the state here, so changing or translating that text would
    // keep the thumbnail pane hidden. This line also runs when the sizing was skipped for an odd
    // flag.
    Picture1->setVisible(list == 1 && cmdList->text() == QLatin1String("List"));
}
