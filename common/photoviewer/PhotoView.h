#pragma once

#include "common/imaging/PictureView.h"

#include <QPoint>
#include <QSizeF>
#include <optional>

namespace photoviewer {

struct ZoomStep;

// The picture control of the photo windows: a file shown at a zoom factor in one of
// three display modes (0 zoomed from the top left, 2 at the factor and centred, 4
// fitted into the control), with or without scroll bars.
class PhotoView : public PictureView {
    Q_OBJECT
public:
    explicit PhotoView(QWidget *parent = nullptr);

    // Loads the file; a file that cannot be read empties the view, says why, and is
    // still named (false then).
    bool setFileName(const QString &path);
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

    // The picture's own size in pixels; empty when none is shown.
    QSize naturalSize() const { return picture().size(); }

    // Applies a zoom step in a container: the control's size (the base in twips), its
    // place, the factor, mode and scroll bars, in the step's order.
    void applyZoomStep(const ZoomStep &step, QWidget *container);

signals:
    void fileNameChanged(const QString &path);

protected:
    // A drag moves a picture larger than the view; a click does nothing.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void refreshMode();
    void change(const QImage &picture);

    QString m_path;
    double m_factor = 1.0;
    int m_mode = 2;
    bool m_scrollBars = false;
    bool m_edited = false;
    std::optional<QPoint> m_dragFrom;  // where a drag started, with the scroll position then
    QPoint m_scrollFrom;
};

}  // namespace photoviewer
