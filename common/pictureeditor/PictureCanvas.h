#pragma once

#include "common/imaging/Picture.h"
#include "common/imaging/PenDrawing.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <QImage>

namespace pictureeditor {

// The picture editor's picture: the picture of one file, shown at a zoom factor or
// fitted into the view, drawn on with the pen settings the window gives, with a
// selection rectangle (the rubber band). Pointer events come out in view pixels;
// pictureAt turns them into the picture's own pixels at any zoom.
class PictureCanvas : public QAbstractScrollArea {
    Q_OBJECT
public:
    // How the picture stands in the view.
    enum SizeMode {
        Zoomed = 0,   // at the zoom factor from the top left corner, scrolled when larger
        Natural = 2,  // at the zoom factor, made smaller where it would not fit, centred
        Fitted = 4,   // as large as fits, centred
    };

    explicit PictureCanvas(QWidget *parent = nullptr);

    // The file of the picture; empty while no file is open. A picture that replaces
    // the one shown keeps the name.
    QString fileName() const { return m_fileName; }
    // Reads the file; on failure the canvas stays as it was.
    imaging::Result load(const QString &path);
    bool hasPicture() const { return !m_image.isNull(); }
    QImage picture() const { return m_image; }
    void setPicture(const QImage &image);
    // What the file carried beside its pixels; an edited picture still stands for it.
    const imaging::PictureMetadata &metadata() const { return m_metadata; }

    int sizeMode() const { return m_sizeMode; }
    void setSizeMode(int mode);
    double zoomFactor() const { return m_zoom; }
    // Factors of zero or less are refused.
    void setZoomFactor(double factor);
    void setScrollBarsShown(bool shown);
    bool scrollBarsShown() const { return m_scrollBars; }
    // Fits the picture to the view.
    void fit() { setSizeMode(Fitted); }

    // Where the picture shows in the view, and the picture's pixel under a view point.
    QRectF shownRect() const;
    QPointF pictureAt(const QPoint &viewPoint) const;

    // The pen of the drawing operations: draw mode (mix mode number), draw style and
    // width, as the window last set them, and the font of drawn text.
    void setDrawMode(int mode) { m_drawMode = mode; }
    void setDrawStyle(int style) { m_drawStyle = style; }
    void setDrawWidth(int width) { m_drawWidth = width; }
    void setTextFont(const QFont &font) { m_textFont = font; }

    // Drawing in the picture's pixels.
    void drawLine(const QPointF &from, const QPointF &to, const QColor &color);
    void drawBox(const QPoint &corner, const QPoint &opposite, const QColor &color);
    void drawCircle(const QPointF &centre, double radius, const QColor &color);
    void drawText(const QPointF &topLeft, const QString &text, const QColor &color);

    // The rubber band: a selection from an anchor point, in the picture's pixels. With
    // follow, its other corner follows the pointer until the next press.
    void rubberBandOn(const QPoint &anchor, bool follow = false);
    void rubberBandTo(const QPoint &corner);
    void rubberBandOff();
    bool rubberBandShown() const { return m_band; }
    // The selected part of the picture; empty without a selection.
    QRect selection() const;

signals:
    // Pointer positions in the view's pixels.
    void mousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &at);
    void mouseMoved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, const QPoint &at);
    void mouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &at);
    void focusLost();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    int m_drawMode = 13;
    int m_drawStyle = 1;
    int m_drawWidth = 1;
    QFont m_textFont;
    imaging::DrawPen pen(const QColor &color) const;
    QSizeF shownSize() const;
    void updateScrollBars();

    QImage m_image;  // ARGB32 premultiplied: what the mix modes draw on
    QString m_fileName;
    imaging::PictureMetadata m_metadata;
    int m_sizeMode = Natural;
    double m_zoom = 1.0;
    bool m_scrollBars = false;
    bool m_band = false;
    bool m_bandFollows = false;
    QPoint m_bandAnchor;
    QPoint m_bandCorner;
};

}  // namespace pictureeditor
