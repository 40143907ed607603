#pragma once

#include "common/photoviewer/PictureList.h"

namespace photos {

class frmPhotoViewer;

// The browser's file grid as the viewer's picture list: stepping selects grid rows, so
// the browser's preview follows; a deleted or renamed picture leaves or changes its
// row, its thumbnail and the preview.
class BrowserPictureList : public photoviewer::PictureList {
public:
    explicit BrowserPictureList(frmPhotoViewer &browser)
        : m_browser(browser)
    {
    }

    int count() const override;
    int current() const override;
    void select(int index) override;
    QString path(int index) const override;
    void remove(int index) override;
    void rename(int index, const QString &newPath) override;

private:
    frmPhotoViewer &m_browser;
};

}  // namespace photos
