// The Photos page: the pictures of the people on the card as thumbnails with their
// names under them, five a row, scrolled a thumbnail at a time; a click shows one in
// the photo window.
#include "frmCntViewer.h"

#include "basVivaz.h"
#include "frmView.h"
#include "gridBinding.h"
#include "viewerRules.h"

#include "common/imaging/Thumbnails.h"
#include "common/ui/Twips.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QProgressBar>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

namespace components::vivaz {

namespace {

// The design places of the first cell and of the frame, in twips.
const QRect kFirstThumb(30, 30, 1515, 1485);
// The caption starts where the picture ends, 30 + 1485 = 1515, and has the same width.
const QRect kFirstCaption(30, 1515, 1515, 270);
// Must equal the size given to Picture2 in buildPages, because the wrapping and the need for a
// scroll bar are worked out from these numbers and not from the widget.
constexpr int kFrameWidth = 8400;
constexpr int kFrameHeight = 3255;
constexpr int kGap = 25;
// The box the pictures are shrunk into, in pixels.
constexpr int kBox = 100;

}  // namespace

// The four lists are parallel, one entry per photo under the same index, so they are emptied
// together. The scroll bar is reset with its signal blocked to keep SrollThumbs from running.
void frmCntViewer::clearThumbs()
{
    qDeleteAll(ThumbData);
    qDeleteAll(lblThumbdata);
    ThumbData.clear();
    lblThumbdata.clear();
    thumbFiles.clear();
    m_thumbPlaces.clear();
    const QSignalBlocker quiet(VScroll2);
    VScroll2->setRange(0, 0);
    VScroll2->setValue(0);
}

// Works in two passes: the first creates a hidden cell for each usable file, the second decodes
// the pictures one by one. The early returns come after clearThumbs, so a contact without photos
// gets an empty panel.
void frmCntViewer::LoadPhotos(const QString & /*databasePath*/, const QString &query, const QVariantList &values)
{
    dxP->setValue(5);
    dxP->show();
    clearThumbs();
    dxP->setValue(10);
    const auto rows = queryRows(query, values);
    if (!rows || rows->rows.isEmpty())
        return;
    const int location = int(rows->fields.indexOf(QStringLiteral("locationmain")));
    if (location < 0)
        return;
    // Rows whose picture is not there take no cell and leave no gap.
    for (const QVariantList &row : rows->rows) {
        const QString path = row.value(location).toString();
        if (path.isEmpty() || !QFileInfo(path).isFile())
            continue;
        const int i = int(ThumbData.size());
        auto *thumb = new QLabel(Picture2);
        thumb->setObjectName(QStringLiteral("ThumbData_%1").arg(i));
        thumb->setAlignment(Qt::AlignCenter);
        // A label has no click signal, so mouse releases are caught in eventFilter. The caption
        // gets no filter and does not react.
        thumb->installEventFilter(this);
        thumb->hide();
        auto *caption = new QLabel(Picture2);
        caption->setObjectName(QStringLiteral("lblThumbdata_%1").arg(i));
        caption->setAlignment(Qt::AlignCenter);
        caption->setFrameStyle(QFrame::Box | QFrame::Plain);
        caption->setAutoFillBackground(true);
        QPalette look = caption->palette();
        look.setColor(QPalette::Window, QColor(159, 114, 205));
        caption->setPalette(look);
        caption->hide();
        ThumbData << thumb;
        lblThumbdata << caption;
        thumbFiles << path;
        // A starting value; ShowThumbs moves all but the first cell to their own places.
        m_thumbPlaces << ThumbPlace{kFirstThumb, kFirstCaption};
    }
    // The bar was created before the thumbnails, and later siblings are stacked above earlier
    // ones, so it has to be raised to stay on top.
    VScroll2->raise();
    dxP->setValue(20);
    // Every photo can be brought to the first place.
    {
        const QSignalBlocker quiet(VScroll2);
        VScroll2->setRange(0, std::max(0, int(ThumbData.size()) - 1));
    }
    // Must go in ascending order, as ShowThumbs places a cell by the one before it.
    for (int k = 0; k < thumbFiles.size(); ++k)
        LoadThumb(k, thumbFiles.at(k), GetFileTitle(thumbFiles.at(k)));
    dxP->setValue(100);
}

void frmCntViewer::LoadThumb(int index, const QString &path, const QString &caption)
{
    if (index < 0 || index >= ThumbData.size())
        return;
    // Decoded at a reduced size, then shrunk into the box keeping its proportions.
    const QImage image = imaging::loadThumbnail(path, QSize(kBox, kBox));
    int width = 0;
    int height = 0;
    GetAspect(image.width(), image.height(), kBox, kBox, width, height);
    // A file that cannot be decoded keeps its cell and caption without a picture, so the indexes
    // still agree.
    if (!image.isNull() && width > 0 && height > 0)
        ThumbData[index]->setPixmap(
            QPixmap::fromImage(image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    lblThumbdata[index]->setText(caption);
    QApplication::processEvents();
    ShowThumbs(index);
}

// Places one cell from the stored place of its predecessor, which must therefore be up to date.
// Cell 0 has none and keeps the first place.
void frmCntViewer::ShowThumbs(int p)
{
    if (p < 0 || p >= ThumbData.size())
        return;
    ThumbPlace &place = m_thumbPlaces[p];
    place.picture.setSize(kFirstThumb.size());
    place.caption.setSize(QSize(kFirstThumb.width(), kFirstCaption.height()));
    if (p > 0) {
        const ThumbPlace &before = m_thumbPlaces.at(p - 1);
        // Wraps when another cell would not fit. Cells start at 30, 1570, 3110, 4650 and 6190;
        // after the fourth 4650 + 3030 = 7680 still fits, after the fifth 6190 + 3030 = 9220
        // exceeds 8400, so the sixth starts a new row.
        if (before.picture.left() + 2 * before.picture.width() > kFrameWidth) {
            place.picture.moveTo(kFirstThumb.left(), before.picture.top() + before.picture.height()
                                                         + before.caption.height() + kGap);
            place.caption.moveTo(kFirstCaption.left(), place.picture.top() + place.picture.height());
        } else {
            place.picture.moveTo(before.picture.left() + before.picture.width() + kGap, before.picture.top());
            place.caption.moveTo(before.caption.left() + before.caption.width() + kGap,
                                 place.picture.top() + place.picture.height());
        }
    }
    ThumbData[p]->setGeometry(ui::twipsRect(place.picture));
    ThumbData[p]->show();
    lblThumbdata[p]->setGeometry(ui::twipsRect(place.caption));
    lblThumbdata[p]->show();
    // The second row begins at 30 + 1485 + 270 + 25 = 1810 and its captions end at 3565, past the
    // frame's 3255, so the bar appears with the sixth photo.
    if (place.caption.top() + place.caption.height() > kFrameHeight)
        VScroll2->show();
}

// Makes photo ImgNbr the first one and lays out the rest after it. With 3, photos 0 to 2 are
// hidden, 3 takes the first place and 4 stands beside it at 1570.
void frmCntViewer::SrollThumbs(int ImgNbr)
{
    for (int i = 0; i < ImgNbr && i < ThumbData.size(); ++i) {
        ThumbData[i]->hide();
        lblThumbdata[i]->hide();
    }
    if (ImgNbr < 0 || ImgNbr >= ThumbData.size())
        return;
    // Stored before the loop below, since the next cell is placed from it. ShowThumbs cannot be
    // used for this photo, as it would place it after its hidden predecessor.
    m_thumbPlaces[ImgNbr] = ThumbPlace{kFirstThumb, QRect(kFirstCaption.left(), kFirstThumb.top() + kFirstThumb.height(),
                                                          kFirstThumb.width(), kFirstCaption.height())};
    ThumbData[ImgNbr]->setGeometry(ui::twipsRect(kFirstThumb));
    ThumbData[ImgNbr]->show();
    const QRect &c = m_thumbPlaces[ImgNbr].caption;
    lblThumbdata[ImgNbr]->setGeometry(ui::twipsRect(c));
    lblThumbdata[ImgNbr]->show();
    for (int i = ImgNbr + 1; i < ThumbData.size(); ++i)
        ShowThumbs(i);
}

void frmCntViewer::ThumbData_Click(int index)
{
    if (index < 0 || index >= thumbFiles.size())
        return;
    // Set before the window is created, because no path is handed to it directly.
    CurPhotoPath = thumbFiles.at(index);
    frmView photo;
    photo.exec();
}

bool frmCntViewer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        // A watched object that is not a label casts to null, which is not in the list, so the
        // index is -1 and the event goes on to QDialog.
        if (const int index = int(ThumbData.indexOf(qobject_cast<QLabel *>(watched))); index >= 0) {
            ThumbData_Click(index);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace components::vivaz
