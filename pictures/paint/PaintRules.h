#pragma once

#include "common/imaging/Picture.h"
#include "common/report/ReportLayout.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

// The paint window's rules that need no window: the palette field, flood fill, the
// ribbon, rectangles between two points, pen styles and the typed values of its lists.
namespace pictures {

// The palette: 159 x 193 pixels. Down the rows the hue runs from red through magenta,
// blue, cyan, green and yellow back to red; along each row the colour runs from white
// at the left through the full hue in the middle column to black at the right.
constexpr int kPaletteWidth = 159;
constexpr int kPaletteHeight = 193;
QImage paletteField();

// Fills the connected area (pixels joined side by side) of the exact colour of the pixel
// at `at` with `color`. A point off the picture changes nothing.
void floodFill(QImage &image, const QPoint &at, const QColor &color);

// Whether any pixel of the picture is not fully opaque.
bool hasTransparency(const QImage &image);

// The rectangle a frame or rubber band shows while dragged from `from` to `to`, in any
// direction: its corner nearest the origin and the distances across and down.
QRect dragFrame(const QPoint &from, const QPoint &to);

// The line styles of the style list ("Solid" 0 ... "Transparant" 5) as draw style
// numbers of common/imaging's pens. Dashes and dots show at width 1 only; wider pens
// draw those styles solid.
int penDrawStyle(int styleIndex, int width);

// The save type a file name asks for by its extension (".jpg", ".png", ".gif"...,
// without regard to case); a name without an extension, or with one that names no
// picture type, is saved as a Windows bitmap.
imaging::SaveType saveTypeForFileName(const QString &fileName);

// The types the drawing's Save As dialog offers, as its filter list, and the filter of
// a type ("All files" last).
QStringList drawingSaveFilters();
QString drawingSaveFilter(imaging::SaveType type);
// What a save writes for the name and the filter chosen: a name that ends with the
// extension of one of the types is written in that type; any other name is written
// in the type chosen, its extension added (a bitmap for "All files").
struct DrawingTarget {
    QString path;
    imaging::SaveType type = imaging::SaveType::BMP;
    bool operator==(const DrawingTarget &) const = default;
};
DrawingTarget drawingSaveTarget(const QString &chosen, const QString &filter);

// The printed page of a drawing: one inch in from the left and the top edge, as large
// as four by three inches hold it, its proportions kept.
report::ReportLayout drawingPage(const QImage &drawing);

// Typed list values: a number within the list's range (rounded to a whole number), or
// nothing, which the window refuses, keeping the value it had.
std::optional<int> penWidthFromText(const QString &text);   // 1 to 50
std::optional<int> radiusFromText(const QString &text);     // 50 to 200

// The ribbon: a chain of 40 points that follows the pointer and draws itself, its
// colours running from nearly white at the head to a random colour at the tail.
// Coordinates are kept in units of 15 canvas pixels.
class Ribbon {
public:
    static constexpr int kPoints = 40;
    static constexpr int kRounds = 20;

    struct Segment {
        QPointF from;
        QPointF to;
        QColor color;
    };

    // A number in [0, 1) each time it is called.
    using RandomSource = std::function<double()>;

    // A stroke starts at the press point with three random numbers for its colour.
    void start(const QPointF &point, const RandomSource &random);
    // One step towards the pointer: the segments to draw, in order (20 rounds of 39).
    QList<Segment> moveTo(const QPointF &point);

    float x(int i) const { return m_x[size_t(i)]; }
    float y(int i) const { return m_y[size_t(i)]; }
    QColor color(int i) const { return QColor(m_red[size_t(i)], m_green[size_t(i)], m_blue[size_t(i)]); }

private:
    std::array<float, kPoints> m_x{};
    std::array<float, kPoints> m_y{};
    std::array<int, kPoints> m_red{};
    std::array<int, kPoints> m_green{};
    std::array<int, kPoints> m_blue{};
};

}  // namespace pictures
