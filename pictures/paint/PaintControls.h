#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>
#include <optional>

// The paint window's own controls: the canvas, the shapes laid over it and the palette.
namespace pictures {

// A line or a rectangle shown over the canvas while the user drags; never part of the
// canvas's picture.
class CanvasShape : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Line, Rectangle };
    CanvasShape(Kind kind, const QString &name, QWidget *canvas);

    // A line from one end to the other, or a frame (left, top, width, height).
    void setLine(const QPoint &from, const QPoint &to);
    void setFrame(const QRect &frame);
    void setPen(const QColor &color, int width, Qt::PenStyle style = Qt::SolidLine);

    // Takes its place again after the canvas's zoom changed.
    void place();

    QPoint lineStart() const { return m_from; }
    QPoint lineEnd() const { return m_to; }
    QRect frame() const { return m_frame; }
    QColor penColor() const { return m_color; }
    int penWidth() const { return m_width; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind m_kind;
    QPoint m_from;
    QPoint m_to;
    QRect m_frame;
    QColor m_color = Qt::black;
    int m_width = 1;
    Qt::PenStyle m_style = Qt::SolidLine;
};

// The canvas: a picture that everything drawn is written into. It keeps the picture put
// into it apart from its background colour, so that a new background erases what was
// drawn and leaves the picture; it takes the size of a picture put into it. The pen
// (colour, width, style, fill colour and fill mode) is the canvas's own state: every
// shape drawn takes the values set at that moment.
class PaintCanvas : public QWidget {
    Q_OBJECT
public:
    PaintCanvas(const QSize &size, QWidget *parent);

    QImage image() const { return m_image; }
    // The canvas on screen at a zoom factor; the tools draw in the picture's own pixels
    // at every factor, and pointer positions come out in them.
    double zoom() const { return m_zoom; }
    void setZoom(double factor);
    // What was drawn goes; the canvas keeps its size.
    void setEmptyPicture();
    // The canvas takes the picture and its size; what was drawn goes.
    void setPicture(const QImage &picture);
    QColor backColor() const { return m_back; }
    // Erases what was drawn; a picture put in stays.
    void setBackColor(const QColor &color);

    // The pen every shape drawn from now on takes.
    QColor penColor() const { return m_foreColor; }
    void setPenColor(const QColor &color) { m_foreColor = color; }
    int penWidth() const { return m_drawWidth; }
    void setPenWidth(int width) { m_drawWidth = width; }
    // The style list's index: 0 solid ... 5 transparent.
    int lineStyle() const { return m_drawStyle; }
    void setLineStyle(int index) { m_drawStyle = index; }
    // How circles are filled: with the colour, or not at all.
    void setFill(const QColor &color, bool solid)
    {
        m_fillColor = color;
        m_fillSolid = solid;
    }

    QRgb pixel(const QPoint &at) const;
    void fillRect(const QRect &area, const QColor &color);
    // A line with the pen; from a point to itself it leaves a dot of the pen's width.
    void drawLine(const QPointF &from, const QPointF &to);
    void drawLine(const QPointF &from, const QPointF &to, const QColor &color);
    // The box between two corners, both included, filled with the pen colour.
    void fillBox(const QPoint &corner, const QPoint &opposite);
    // The outline of the box between two corners with the pen.
    void drawBox(const QPoint &corner, const QPoint &opposite);
    // A circle outlined with the pen and filled as the fill mode says.
    void drawCircle(const QPoint &centre, int radius);
    // The connected area of the colour under the point takes the pen colour.
    void floodFill(const QPoint &at);
    // Text in the pen colour with its top left at the point.
    void drawText(const QPoint &topLeft, const QString &text, const QFont &font);

signals:
    void mouseDown(Qt::MouseButton button, const QPointF &point);
    void mouseMove(Qt::MouseButtons buttons, const QPointF &point);
    void mouseUp(Qt::MouseButton button, const QPointF &point);
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void repaintImage();

    void fitToZoom();

    double m_zoom = 1.0;
    QColor m_foreColor;
    int m_drawWidth = 1;
    int m_drawStyle = 0;
    QColor m_fillColor = Qt::white;
    bool m_fillSolid = false;
    QImage m_image;    // background, picture and drawing
    QImage m_picture;  // what was put in; null for an empty picture
    QColor m_back;
};

// The palette: the colour field, read pixel by pixel.
class PaletteBox : public QWidget {
    Q_OBJECT
public:
    explicit PaletteBox(QWidget *parent);
    // The colour under a point; nothing off the field.
    std::optional<QColor> colorAt(const QPointF &point) const;

signals:
    void mouseDown(Qt::MouseButton button, const QPointF &point);
    void mouseMove(const QPointF &point);
    void mouseUp();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage m_field;
};

}  // namespace pictures
