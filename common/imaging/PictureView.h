#pragma once

#include "common/imaging/Picture.h"
#include "common/imaging/ShownPicture.h"

#include <QScrollArea>

namespace imaging {

class PictureLabel;

// A picture on screen: shown at its own size with scroll bars, or fitted into the view
// keeping its proportions, or zoomed by a factor.
class PictureView : public QScrollArea {
    Q_OBJECT
public:
    enum class Fit { ActualSize, FitToView };

    explicit PictureView(QWidget *parent = nullptr);

    // Loads a picture file whole, to be edited (at a reduced size when asked); false, and
    // the view emptied, when the file cannot be read.
    bool load(const QString &path, imaging::LoadSize size = imaging::LoadSize::Normal);
    // Shows a picture file decoded for showing (ShownPicture.h): at its own size to zoom
    // into, or from the largest copy that may be held, which the view's tip then says;
    // false, and the view emptied, when it cannot be shown.
    bool showFile(const QString &path);
    // Shows a picture decoded for showing; false, with the reason kept for loadError(),
    // when it holds none.
    bool showPicture(const imaging::ShownPicture &shown);
    void setPicture(const QImage &image);
    // A reduced image standing for a picture of the natural size, shown as that picture
    // would be until the whole one takes its place.
    void setPicture(const QImage &image, const QSize &natural);
    // The whole picture, or a larger copy of it, in place of the reduced image that stood
    // for it: the screen is drawn again only where the reduced image had too little
    // detail for it.
    void refinePicture(const QImage &image);
    void clear();

    QString fileName() const { return m_fileName; }
    QImage picture() const { return m_image; }
    // The size of the picture shown, in its own pixels.
    QSize naturalSize() const { return m_natural.isValid() ? m_natural : m_image.size(); }
    // Why the last load failed, in words for the user; empty after one that worked.
    QString loadError() const { return m_loadError; }
    // A text shown in place of a picture, such as why one cannot be shown.
    void showText(const QString &text);

    void setFit(Fit fit);
    Fit fit() const { return m_fit; }
    // 1.0 is the picture's own size; only used with Fit::ActualSize.
    void setZoom(double factor);
    double zoom() const { return m_zoom; }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void refresh();
    // The device pixels the picture takes on screen; empty when there is no room.
    QSize shownPixels() const;

    PictureLabel *m_label;
    QImage m_image;
    QSize m_natural;  // set while a reduced image stands for the picture
    QString m_fileName;
    QString m_loadError;
    Fit m_fit = Fit::FitToView;
    double m_zoom = 1.0;
};

}  // namespace imaging
