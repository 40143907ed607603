#pragma once

#include "common/photoviewer/PictureList.h"
#include "common/ui/FileList.h"

#include <QObject>

namespace photoviewer {
class frmView;
}
namespace ui {
class FlexGrid;
}

namespace photos {

// The picture last chosen with the open button.
extern QString ViewerPicturePath;

// The Larrow window's folder list: the pictures of one folder (File1, by name) in a
// hidden grid (Grid1, one column keyed "FullName", row 0 the header), the current row
// the shown picture. The open button makes it from the chosen picture's folder; a step
// before that makes it from the folder of the picture shown.
class FolderList : public QObject, public photoviewer::PictureList {
    Q_OBJECT
public:
    FolderList() = default;

    // Takes its place in the window: the grid becomes the window's, the list too, and
    // the open button opens a picture here.
    void attach(photoviewer::frmView *window);

    void CmdOpen_Click();
    // Lists the folder of the picture and makes its row current; the header stays
    // current when no row holds it.
    void fill(const QString &picture);
    bool listed() const { return m_listed; }

    void prepare() override;
    int count() const override;
    int current() const override;
    void select(int index) override;
    QString path(int index) const override;
    void remove(int index) override;
    void rename(int index, const QString &newPath) override;

private:
    ui::FlexGrid *Grid1 = nullptr;
    ui::FileList File1;
    photoviewer::frmView *m_window = nullptr;
    bool m_listed = false;
};

}  // namespace photos
