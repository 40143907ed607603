#pragma once

#include "common/imaging/PictureView.h"
#include "common/imaging/ShownPicture.h"

#include <QPoint>
#include <QSizeF>
#include <optional>

namespace photoviewer {

struct ZoomStep;

// The picture control of the photo windows: a file shown at a zoom factor in one of
// three display modes (0 zoomed from the top left, 2 at the factor and centred, 4
// fitted into the control), with or without scroll bars.
class PhotoView : public imaging::PictureView {
    Q_OBJECT
public:
    explicit PhotoView(QWidget *parent = nullptr);

    // Loads the file; a file that cannot be read empties the view, says why, and is
    // still named (false then). Loading in the background, the file is named at once
    // and shown when it has been decoded: first at the view's size, then whole; true
    // is given while that is pending.
    bool setFileName(const QString &path);
    void setLoadInBackground(bool background) { m_background = background; }
    // Whether the picture named is still being decoded.
    bool loading() const { return m_loading; }
    // The whole picture, decoded at once when only a smaller copy is shown; null, and
    // refused emitted, when it cannot be held whole.
    QImage wholePicture();
    QString fileName() const { return m_path; }

    double zoomFactor() const { return m_factor; }
    void setZoomFactor(double factor);
    int displayMode() const { return m_mode; }
    void setDisplayMode(int mode);
    bool scrollBars() const { return m_scrollBars; }
    void setScrollBars(bool shown);
    // Shows the whole picture: at its own size when it fits, else fitted.
    void fit();

    // Changes to the picture shown, not to its file: brightness by percent of the full
    // scale, upside down, left to right, turned clockwise by degrees.
    void adjustBrightness(int percent);
    void flip();
    void mirror();
    void rotate(double degrees);
    // Whether the picture shown differs from its file.
    bool edited() const { return m_edited; }
    // The picture as its file gave it again, without reading the file.
    void revert();
    // What is shown was written out: it no longer counts as differing.
    void markSaved();
    // The file took a new name on disk: a changed picture stays as it is shown, an
    // unchanged one is read from its new name.
    bool renameFile(const QString &path);

    // Applies a zoom step in a container: the control's size (the base in twips), its
    // place, the factor, mode and scroll bars, in the step's order.
    void applyZoomStep(const ZoomStep &step, QWidget *container);

signals:
    void fileNameChanged(const QString &path);
    // A picture decoded in the background took its place in the view.
    void pictureArrived();
    // The picture cannot be changed as asked, for this reason (it is too large to be
    // held whole, say).
    void refused(const QString &why);

protected:
    // A drag moves a picture larger than the view; a click does nothing.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void refreshMode();
    void change(const QImage &picture);
    void loadInBackground(const QString &path);
    void arrive();

    QString m_path;
    double m_factor = 1.0;
    int m_mode = 2;
    bool m_scrollBars = false;
    bool m_edited = false;
    QImage m_unedited;  // the picture as loaded, kept while it is shown changed
    bool m_background = false;
    bool m_loading = false;
    bool m_zooming = false;  // the picture to zoom into is asked for
    imaging::ShownPictureLoader m_loader;
    std::optional<QPoint> m_dragFrom;  // where a drag started, with the scroll position then
    QPoint m_scrollFrom;
};

}  // namespace photoviewer
