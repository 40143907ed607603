#pragma once

#include <QAnyStringView>
#include <QRect>
#include <QSize>

// Sizes in the window descriptions are in twips: 1440 to the inch, 15 to a pixel at
// 96 dots per inch.
namespace ui {

constexpr int kTwipsPerPixel = 15;

constexpr int twipsToPixels(int twips) { return (twips + (twips >= 0 ? 7 : -7)) / kTwipsPerPixel; }
constexpr int pixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

inline QSize twipsSize(int width, int height) { return QSize(twipsToPixels(width), twipsToPixels(height)); }
inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}
inline QRect twipsRect(const QRect &twips) { return twipsRect(twips.x(), twips.y(), twips.width(), twips.height()); }

// Puts a control at a place given in twips, named when a name is given, and hands it back so
// that it is made, named and placed in one line. A template, so this header needs no widgets.
template <typename W>
W *placeTwips(W *widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsRect(left, top, width, height));
    return widget;
}

template <typename W>
W *placeTwips(W *widget, QAnyStringView name, int left, int top, int width, int height)
{
    widget->setObjectName(name);
    return placeTwips(widget, left, top, width, height);
}

template <typename W>
W *placeTwips(W *widget, QAnyStringView name, const QRect &twips)
{
    widget->setObjectName(name);
    widget->setGeometry(twipsRect(twips));
    return widget;
}

}  // namespace ui
