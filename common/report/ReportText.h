#pragma once

#include <QFont>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class QImage;
class QPaintDevice;
class QTextDocument;

// Text and pictures measured in twips, shared by the layout and the renderers so that
// both break lines and place pictures alike.
namespace report {

// The font's size in points; a size given in pixels counts at 96 dots per inch.
qreal pointSizeOf(const QFont &font);

// The font with its size in twips as pixels: drawn on a painter whose unit is the
// twip, it prints at its size in points. Hinting is off so that lines measure the same
// on every device.
QFont twipsFont(const QFont &font);

struct BrokenText {
    QStringList lines;
    int lineHeight = 0;
};

// The text broken into lines for a box width in twips: at its line ends, and when
// wrap is on where the words no longer fit.
BrokenText breakText(const QString &text, const QFont &font, int width, bool wrap);

// A paint device of 1440 dots per inch, on which documents lay out in twips.
QPaintDevice *twipsDevice();

// Rich text (RTF, HTML or plain text) laid out in twips for a box of that width;
// the font is what text without a font of its own takes.
std::shared_ptr<QTextDocument> richDocument(const QVariant &content, const QFont &defaultFont, int width);

// Where the lines of a laid-out document end, top to bottom, in twips: the places
// where the document may be cut between pages without cutting a line.
QList<int> lineBottoms(QTextDocument &document);

// The size in twips of a picture shown at its own size: its own resolution where it
// has one, else 96 dots per inch.
QSizeF naturalSizeTwips(const QImage &image);

// Where a picture is drawn for a box: stretched to it, as large as fits with its
// proportions, or at its own size (then it may be larger than the box and is cut).
QRectF pictureTarget(const QRect &box, const QImage &image, int sizeMode, Qt::Alignment alignment);

// The pixels a picture printed into a box of twips needs to be sharp on paper: 300 to
// the inch. A picture for a report is decoded no larger.
QSize printedPixels(const QSize &twips);

}  // namespace report
