// Choosing a picture: the grid, the thumbnails, Next and Previous, the keys of the
// preview and its zoom.
#include "frmPhotoViewer.h"

#include "photos/editor/photoEditor.h"

#include "BrowserPictureList.h"
#include "frmPhotoViewer_parts.h"

#include "common/imaging/ThumbnailView.h"
#include "common/photoviewer/PhotoView.h"
#include "common/photoviewer/ZoomSteps.h"
#include "common/photoviewer/frmView.h"
#include "common/photoviewer/photoModule.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"

#include <QCoreApplication>
#include <QLabel>
#include <QScrollBar>

namespace photos {

// Falls back to column 0, which is where OpenDefault puts the "FullName" key.
int frmPhotoViewer::fullNameCol() const
{
    const int col = Grid1->ColIndex(QStringLiteral("FullName"));
    return col < 0 ? 0 : col;
}

// Returns the first match, ignoring case, or -1. The search includes header row 0, whose first
// cell is blank, so an empty name can yield 0; callers must take any result below 1 as no file.
int frmPhotoViewer::findGridRow(const QString &fullName) const
{
    const int col = fullNameCol();
    for (int row = 0; row < Grid1->Rows(); ++row)
        if (Grid1->TextMatrix(row, col).compare(fullName, Qt::CaseInsensitive) == 0)
            return row;
    return -1;
}

// The row range is clipped to the grid, so callers may pass an empty or overlong one. A colour
// without a value leaves that colour of the cells alone, and a negative lastCol means up to the
// last column.
void frmPhotoViewer::colourGridRows(int from, int to, std::optional<quint32> back, std::optional<quint32> fore,
                                    int lastCol)
{
    if (lastCol < 0)
        lastCol = Grid1->Cols() - 1;
    for (int row = qMax(0, from); row <= to && row < Grid1->Rows(); ++row) {
        for (int col = 0; col <= lastCol; ++col) {
            if (back)
                Grid1->setCellBackColor(row, col, *back);
            if (fore)
                Grid1->setCellForeColor(row, col, *fore);
        }
    }
}

QString frmPhotoViewer::previewFile() const
{
    return Image1->fileName();
}

void frmPhotoViewer::loadPreview(const QString &path)
{
    Image1->setFileName(path);
    Image1->setZoomFactor(1.0);
}

// With only the header row, last is 0: nothing is coloured or loaded and the preview keeps its
// picture.
void frmPhotoViewer::showCurrentRow()
{
    const int row = Grid1->Row();
    const int last = Grid1->Rows() - 1;
    colourGridRows(1, last, kRowBack, std::nullopt);
    if (row >= 1 && row <= last) {
        colourGridRows(row, row, kHighlight, std::nullopt);
        const QString fullName = Grid1->TextMatrix(row, fullNameCol());
        loadPreview(fullName);
        colourThumbs(fullName);
    }
    Label1->setText(File1.path());
    if (HSZoom->value() != 0)
        HSZoom->setValue(0);  // runs the zoom once
    // With the slider already at 0 the branch above is skipped, so this call is what applies the
    // zoom step to the new picture.
    HSZoom_Change();
}

// Shows the picture and moves the highlight in strip and grid, but leaves the grid's current row
// and the position in File1 where they were.
void frmPhotoViewer::Thumb_Click(int index)
{
    if (index < 0 || index >= Picture1->count())
        return;
    // The path is held in a copy because processEvents below may let other handlers run before it
    // is used again.
    const QString file = Picture1->path(index);
    loadPreview(file);
    QCoreApplication::processEvents();
    colourThumbs(QString());
    colourGridRows(1, Grid1->Rows() - 1, kRowBack, std::nullopt);
    colourThumbs(file);
    const int col = fullNameCol();
    for (int row = 1; row < Grid1->Rows(); ++row)
        if (!file.isEmpty() && Grid1->TextMatrix(row, col) == file)
            colourGridRows(row, row, kHighlight, std::nullopt);
}

void frmPhotoViewer::selectGridRow(int row)
{
    Grid1->setRow(row);
}

void frmPhotoViewer::ssnext_Click()
{
    if (Grid1->Row() < Grid1->Rows() - 1)
        selectGridRow(Grid1->Row() + 1);
}

void frmPhotoViewer::ssprevious_Click()
{
    // Row 0 is the header, so row 1 is the first file and the step stops there.
    if (Grid1->Row() > 1)
        selectGridRow(Grid1->Row() - 1);
}

// Only the sign of delta counts: below zero goes back one file, anything else goes forward one.
// This moves File1's position, not the grid's row.
void frmPhotoViewer::stepFile(int delta)
{
    const int index = File1.listIndex();
    if (delta < 0) {
        if (index <= 0)
            return;
        File1.setListIndex(index - 1);
    } else {
        File1.setListIndex(index + 1);  // at the last file the list refuses and the same one loads
    }
    loadPreview(File1.filePath(File1.listIndex()));
}

void frmPhotoViewer::HSZoom_Change()
{
    const auto step = photoviewer::zoomStep(HSZoom->value(), QSizeF(PreviewBaseWidth, PreviewBaseHeight));
    Image1->applyZoomStep(step, Picture2);
}

void frmPhotoViewer::SSCommand2_Click()
{
    photoviewer::ViewPicturePath = Image1->fileName();
    openViewer();
}

// Callers set ViewPicturePath first. The picture list is declared before the viewer so that it is
// destroyed after it, and the editor callback may hold the viewer by reference because exec
// returns before the viewer goes.
void frmPhotoViewer::openViewer()
{
    BrowserPictureList pictures(*this);
    photoviewer::frmView viewer(&pictures, this);
    viewer.setPictureEditor([&viewer](const QString &path) {
        photoviewer::ViewPicturePath = path;
        photoviewer::EditPicturePath = path;
        openPhotoEditor(&viewer);
    });
    viewer.exec();
}

}  // namespace photos
