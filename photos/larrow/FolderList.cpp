/*
 * Keeps the pictures of one folder as rows of a hidden grid and answers the viewer's list calls
 * from them. An index counts pictures from 0 while row 0 of the grid is the header, so index and
 * row differ by one throughout. attach must come first because it creates the grid; fill builds
 * the rows, called by the open button or by prepare.
 */
#include "FolderList.h"

#include "larrowRules.h"

#include "common/imaging/Picture.h"
#include "common/photoviewer/PhotoView.h"
#include "common/photoviewer/frmView.h"
#include "common/ui/FlexGrid.h"
#include "platform/Services.h"

#include <QFileInfo>
#include <QPushButton>

namespace photos {

QString ViewerPicturePath;

namespace {

const QString &fullName()
{
    static const QString key = QStringLiteral("FullName");
    return key;
}

}  // namespace

void FolderList::attach(photoviewer::frmView *window)
{
    m_window = window;
    setParent(window);
    Grid1 = new ui::FlexGrid(window);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->hide();
    Grid1->setFixedCols(0);
    Grid1->setCols(1);
    Grid1->setRows(1);
    Grid1->setColKey(0, fullName());
    File1.setPattern(imaging::pictureFileMasks());
    if (auto *open = window->findChild<QPushButton *>(QStringLiteral("CmdOpen")))
        connect(open, &QPushButton::clicked, this, &FolderList::CmdOpen_Click);
    connect(window, &photoviewer::frmView::pictureRenamed, this, [](const QString &oldPath, const QString &newPath) {
        if (oldPath == ViewerPicturePath)
            ViewerPicturePath = newPath;
    });
}

void FolderList::CmdOpen_Click()
{
    const QString shown = m_window->picturePath();
    const QString start = shown.isEmpty() ? QString() : QFileInfo(shown).path();
    // The masks are separated by semicolons but the dialog's filter needs blanks: "*.bmp;*.jpg"
    // becomes "*.bmp *.jpg".
    const std::optional<QString> chosen = platform::services().prompts().openFile(
        QStringLiteral("Open"), start,
        QStringLiteral("Pictures (%1);;All files (*)").arg(imaging::pictureFileMasks().replace(QLatin1Char(';'), QLatin1Char(' '))));
    // Nothing chosen: the picture shown and the list stay.
    if (!chosen || chosen->isEmpty())
        return;
    // Asked before anything changes, so a refusal leaves the shown picture, the list and
    // ViewerPicturePath as they were.
    if (!m_window->mayLeavePicture())
        return;
    ViewerPicturePath = *chosen;
    m_window->findChild<photoviewer::PhotoView *>(QStringLiteral("XpressView"))->setFileName(ViewerPicturePath);
    fill(ViewerPicturePath);
}

void FolderList::fill(const QString &picture)
{
    m_listed = true;
    File1.setPattern(imaging::pictureFileMasks());
    File1.setPath(QFileInfo(picture).path());
    // Cutting the grid down to its header drops the rows of the folder listed before.
    Grid1->setRows(1);
    Grid1->setCols(1);
    Grid1->setColKey(0, fullName());
    const int column = Grid1->ColIndex(fullName());
    for (int i = 0; i < File1.count(); ++i) {
        Grid1->setRows(Grid1->Rows() + 1);
        Grid1->setTextMatrix(Grid1->Rows() - 1, column, File1.filePath(i));
    }
    // The header is current until a row matches the whole path exactly; without a match current()
    // gives -1.
    Grid1->setRow(0);
    for (int row = 0; row < Grid1->Rows(); ++row)
        if (Grid1->TextMatrix(row, column) == picture) {
            Grid1->setRow(row);
            break;
        }
}

void FolderList::prepare()
{
    // Once fill has run, by either way, later calls keep the list as it is.
    if (!m_listed && m_window && !m_window->picturePath().isEmpty())
        fill(m_window->picturePath());
}

int FolderList::count() const
{
    // The header is not a picture: 4 rows count as 3, and before attach the count is 0.
    return Grid1 ? Grid1->Rows() - 1 : 0;
}

int FolderList::current() const
{
    return Grid1 ? qMax(-1, Grid1->Row() - 1) : -1;
}

void FolderList::select(int index)
{
    Grid1->setRow(index + 1);
}

QString FolderList::path(int index) const
{
    return Grid1->TextMatrix(index + 1, Grid1->ColIndex(fullName()));
}

// remove(2) drops row 3 and makes row 2 current, so current() gives 1 and index 2 is now the
// picture that followed. After remove(0) the header is current and current() gives -1.
void FolderList::remove(int index)
{
    Grid1->RemoveItem(index + 1);
    // The row before becomes current, so that the next step shows the picture that
    // followed the deleted one.
    Grid1->setRow(index);
}

void FolderList::rename(int index, const QString &newPath)
{
    Grid1->setTextMatrix(index + 1, Grid1->ColIndex(fullName()), newPath);
}

}  // namespace photos
