// The thumbnail pane under the file list and the widths of the three panes.
#include "frmExpl.h"

#include "frmExpl_parts.h"

#include "common/imaging/ThumbnailView.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"

#include <QCursor>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>

namespace utility {

using namespace explparts;

namespace {

const QColor kPaneColor(0x5F, 0x78, 0x80);
const QColor kPickedColor(0xF9, 0x91, 0x82);
const QColor kCaptionColor(0x7C, 0x78, 0xD3);
constexpr int kPaneHeight = 4000;                // twips: the pane at its tallest

}  // namespace

QWidget *frmExpl::buildThumbnailPane()
{
    imaging::ThumbnailView::Style style;
    style.back = kPaneColor;
    style.highlight = kPickedColor;
    style.captionBack = kCaptionColor;
    style.captionFont = QFont(QStringLiteral("MS Serif"));
    style.captionFont.setPointSizeF(8.25);
    // Under its picture, as wide, and tall enough for a name on two lines.
    style.captionLines = 2;
    style.captionHeight = qMax(270, ui::pixelsToTwips(2 * QFontMetrics(style.captionFont).lineSpacing() + 4));
    // The scroll bar runs down the pane's right edge, beside the thumbnails' rows, which
    // always leave it its strip.
    style.barWidth = 255;
    style.barTop = 15;
    style.barStripAlways = true;
    // Those in view and a screenful either side keep their pictures.
    style.screensKept = 1;
    Picture1 = make<imaging::ThumbnailView>(QStringLiteral("Picture1"), style);
    Picture1->setThumbSize(QSize(1305, 1500));
    VScroll1 = Picture1->scrollBar();
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    connect(Picture1, &imaging::ThumbnailView::thumbClicked, this, &frmExpl::Thumb_Click);
    connect(Picture1, &imaging::ThumbnailView::thumbPressed, this, &frmExpl::Thumb_MouseDown);
    return Picture1;
}

void frmExpl::ClearThumbnails()
{
    ++m_thumbFill;
    m_thumbFiles.clear();
    m_thumbFilesSeen = 0;
    Picture1->clear();
}

int frmExpl::thumbnailCount() const
{
    return Picture1->count();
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
    setThumbnailPaneHeight(Picture1->rowsHeight(count, kPaneHeight));
}

void frmExpl::AddThumbnail(const QString &path, int index)
{
    if (index < 0 || index > Picture1->count() || !QFileInfo(path).isFile())
        return;
    if (index == Picture1->count())
        Picture1->appendPath(path);
    else
        Picture1->setPath(index, path);
}

bool frmExpl::thumbnailsLoading() const
{
    // The screen is not full yet while rows are still looked at.
    return Picture1->picturesLoading()
        || (thumbnailsFilling() && Picture1->shownRows().size() < Picture1->perScreen());
}

void frmExpl::SrollThumbsFldr(int n)
{
    Picture1->setFirst(n);
}

void frmExpl::ResizeThumbnails(int step, const QString &mode)
{
    if (mode == QLatin1String("A"))
        Picture1->setThumbSize(QSize(ThumbBaseWidth + step, ThumbBaseHeight + step));
    else if (mode == QLatin1String("M"))
        Picture1->setThumbSize(QSize(ThumbBaseWidth - step, ThumbBaseHeight - step));
    else if (mode == QLatin1String("N"))
        Picture1->setThumbSize(QSize(ThumbBaseWidth, ThumbBaseHeight));
    // Laid out afresh from the first thumbnail.
    Picture1->setFirst(0);
    if (Picture1->isVisible() && Picture1->count() > 0)
        fitThumbnailPane(Picture1->count());
}

void frmExpl::Thumb_Click(int index)
{
    const QString path = Picture1->path(index);
    if (path.isEmpty())
        return;
    const int location = col(QStringLiteral("Location"));
    for (int row = 0; row < FileGrid->Rows(); ++row) {
        if (FileGrid->TextMatrix(row, location) == path) {
            CurrentFileRow = row;
            break;
        }
    }
    selectGridRow(CurrentFileRow);
    Picture1->setHighlighted(path);
}

void frmExpl::Thumb_MouseDown(int, Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        SSActiveToolBars1->popupMenu(QStringLiteral("ThumbMenu"), QCursor::pos());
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

}  // namespace utility
