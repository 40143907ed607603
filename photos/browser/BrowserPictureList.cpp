/*
 * Lets the picture viewer step through, delete and rename the pictures listed in the browser
 * window. It keeps no list of its own: each call reads or changes the browser's grid, and changes
 * are carried over to the thumbnails and the preview.
 */
#include "BrowserPictureList.h"

#include "frmPhotoViewer.h"

#include "common/imaging/ThumbnailView.h"
#include "common/photoviewer/PhotoView.h"
#include "common/ui/FlexGrid.h"

#include <QFileInfo>

namespace photos {

// Row 0 of the grid is its header: picture i is row i + 1.

int BrowserPictureList::count() const
{
    // A grid without even its header row would give -1, hence the lower bound.
    return qMax(0, m_browser.Grid1->Rows() - 1);
}

int BrowserPictureList::current() const
{
    // Gives -1 while the header row is the current one.
    return m_browser.Grid1->Row() - 1;
}

void BrowserPictureList::select(int index)
{
    m_browser.Grid1->setRow(index + 1);
}

QString BrowserPictureList::path(int index) const
{
    return m_browser.Grid1->TextMatrix(index + 1, m_browser.Grid1->ColIndex(QStringLiteral("FullName")));
}

void BrowserPictureList::remove(int index)
{
    // Read before the row goes: afterwards index + 1 would be the next picture's row.
    const QString gone = path(index);
    if (m_browser.Image1->fileName() == gone)
        m_browser.Image1->setFileName(QString());
    m_browser.Grid1->RemoveItem(index + 1);
    imaging::ThumbnailView *strip = m_browser.Picture1;
    for (int i = 0; i < strip->count(); ++i) {
        if (strip->path(i) == gone) {
            strip->setGone(i);
            break;
        }
    }
}

void BrowserPictureList::rename(int index, const QString &newPath)
{
    ui::FlexGrid *grid = m_browser.Grid1;
    // The old path is what finds the thumbnail, so it is taken before the grid cell is
    // overwritten.
    const QString old = path(index);
    const QString name = QFileInfo(newPath).fileName();
    grid->setTextMatrix(index + 1, grid->ColIndex(QStringLiteral("FullName")), newPath);
    grid->setTextMatrix(index + 1, grid->ColIndex(QStringLiteral("FileName")), name);
    grid->setTextMatrix(index + 1, grid->ColIndex(QStringLiteral("Extension")), QFileInfo(name).suffix());
    imaging::ThumbnailView *strip = m_browser.Picture1;
    for (int i = 0; i < strip->count(); ++i) {
        if (strip->path(i) == old) {
            strip->setPath(i, newPath);
            break;
        }
    }
    m_browser.Image1->setFileName(newPath);
}

}  // namespace photos
