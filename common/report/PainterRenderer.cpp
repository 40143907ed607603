/*
 * Draws laid-out report pages with QPainter and carries them to images, printers and PDF devices.
 * Items are measured in twips, so each route first scales its painter by dots per inch over 1440
 * and the drawing functions then use item coordinates as they stand. paintPage walks a page's
 * items, drawItem picks the routine for the kind, and each item is drawn between a save and a
 * restore. Printing and PDF take their pages from a PageSource one at a time through a callback,
 * which also reports progress and can stop the run.
 */
#include "common/report/PainterRenderer.h"

#include "common/report/ReportText.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace report {

namespace {

constexpr qreal kTwipsPerInch = 1440;
constexpr int kPdfResolution = 1200;

// The width stays in twips because the painter is already scaled: weight 1 is 15 twips, which at
// 96 dots per inch comes to 15 * 96 / 1440 = 1 pixel. Flat caps end a line at its coordinates;
// Qt's default square cap would run half a pen width past them.
QPen penFor(const Pen &pen)
{
    if (pen.isNone())
        return QPen(Qt::NoPen);
    QPen p(pen.color, pen.widthTwips(), pen.style);
    p.setCapStyle(Qt::FlatCap);
    return p;
}

void drawBorder(QPainter &painter, const PageItem &item)
{
    if (item.border.isNone())
        return;
    painter.setPen(penFor(item.border));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(item.rect));
}

// The lines come already broken in item.lines, so nothing is wrapped here: each is drawn in a
// strip of lineHeight, starting at firstLineOffset() below the top of the box.
void drawText(QPainter &painter, const PageItem &item)
{
    const QRectF box(item.rect);
    if (item.backColor.isValid())
        painter.fillRect(box, item.backColor);
    painter.save();
    // Intersecting keeps the item's own clip, set by paintPage, in force; replacing it would let
    // text show outside that clip.
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setFont(twipsFont(item.font));
    painter.setPen(item.foreColor);
    // Justified text, and text with no horizontal flag, is drawn flush left. The vertical part of
    // the alignment is masked off, as the strips are placed by y alone.
    Qt::Alignment horizontal = item.alignment & Qt::AlignHorizontal_Mask;
    if (!horizontal || (horizontal & Qt::AlignJustify))
        horizontal = Qt::AlignLeft;
    qreal y = box.top() + item.firstLineOffset();
    for (const QString &line : item.lines) {
        // TextDontClip lets glyphs reach beyond their strip into the neighbouring lines; only the
        // clip on the whole box cuts them.
        painter.drawText(QRectF(box.left(), y, box.width(), item.lineHeight),
                         int(horizontal | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine), line);
        y += item.lineHeight;
    }
    // The clip has to go before the border is drawn: the pen is centred on the box's edge, and its
    // outer half would be cut away.
    painter.restore();
    drawBorder(painter, item);
}

void drawPicture(QPainter &painter, const PageItem &item)
{
    const QRectF box(item.rect);
    if (item.backColor.isValid())
        painter.fillRect(box, item.backColor);
    // With no image the background and the border are still drawn, so an empty picture keeps its
    // frame.
    if (!item.image.isNull()) {
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(pictureTarget(item.rect, item.image, int(item.sizeMode), item.pictureAlignment),
                          item.image);
        painter.restore();
    }
    drawBorder(painter, item);
}

void drawRichText(QPainter &painter, const PageItem &item)
{
    const QRectF box(item.rect);
    if (item.backColor.isValid())
        painter.fillRect(box, item.backColor);
    if (item.document) {
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
        painter.translate(box.left(), box.top() - item.documentTop);
        QAbstractTextDocumentLayout::PaintContext context;
        // This colours only text that has no colour of its own in the document.
        context.palette.setColor(QPalette::Text, item.foreColor);
        // Lines that only touch the part's edges belong to the part beside it: drawn
        // here too, clipped away, they would still be text of this page in a PDF.
        context.clip = QRectF(0, item.documentTop + 1, box.width(), std::max(0.0, box.height() - 2));
        item.document->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    drawBorder(painter, item);
}

// The line and box cases leave their pen and brush on the painter; callers that draw several items
// must save and restore around each, as paintPage does.
void drawItem(QPainter &painter, const PageItem &item)
{
    switch (item.kind) {
    case ControlKind::Text:
        drawText(painter, item);
        break;
    case ControlKind::Line:
        painter.setPen(penFor(item.pen));
        painter.drawLine(item.line);
        break;
    case ControlKind::Box: {
        painter.setPen(penFor(item.pen));
        painter.setBrush(item.fillColor.isValid() ? QBrush(item.fillColor) : QBrush(Qt::NoBrush));
        const QRectF box(item.rect);
        if (item.cornerRadius > 0)
            painter.drawRoundedRect(box, item.cornerRadius, item.cornerRadius);
        else
            painter.drawRect(box);
        break;
    }
    case ControlKind::Picture:
        drawPicture(painter, item);
        break;
    case ControlKind::RichText:
        drawRichText(painter, item);
        break;
    }
}

// The two directions are scaled apart because a printer's horizontal and vertical resolution can
// differ.
void paintScaled(QPainter &painter, const ReportPage &page, qreal dpiX, qreal dpiY)
{
    painter.save();
    painter.scale(dpiX / kTwipsPerInch, dpiY / kTwipsPerInch);
    paintPage(painter, page);
    painter.restore();
}

// Twips become points by dividing by 20: Letter, 12240 by 15840, gives 612 by 792. The size is
// handed over upright, shorter side first, because QPageLayout turns it itself for landscape. The
// margins are zero so that the origin is the corner of the sheet, where page coordinates start.
QPageLayout pageLayoutOf(const PageSetup &setup)
{
    const qreal shorter = std::min(setup.paperWidth, setup.paperHeight) / 20.0;
    const qreal longer = std::max(setup.paperWidth, setup.paperHeight) / 20.0;
    const QPageSize size(QSizeF(shorter, longer), QPageSize::Point);
    return QPageLayout(size,
                       setup.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

}  // namespace

void paintPage(QPainter &painter, const ReportPage &page)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // List order is drawing order: a later item covers an earlier one.
    for (const PageItem &item : page.items) {
        painter.save();
        if (!item.clip.isNull())
            painter.setClipRect(item.clip, Qt::IntersectClip);
        drawItem(painter, item);
        painter.restore();
    }
}

void paintPage(QPainter &painter, const ReportPage &page, qreal dotsPerInch)
{
    paintScaled(painter, page, dotsPerInch, dotsPerInch);
}

QImage pageImage(const ReportPage &page, const QSize &pageSize, qreal dotsPerInch)
{
    // Rounding up keeps a partly covered last pixel, and the minimum of 1 avoids a null image that
    // no painter could open. Letter at 150 dots per inch gives 1275 by 1650.
    const QSize pixels(std::max(1, int(std::ceil(pageSize.width() * dotsPerInch / kTwipsPerInch))),
                       std::max(1, int(std::ceil(pageSize.height() * dotsPerInch / kTwipsPerInch))));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMeter = qRound(dotsPerInch / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, page, dotsPerInch);
    return image;
}

QImage itemImage(const PageItem &item, qreal dotsPerInch)
{
    const QSize pixels(std::max(1, int(std::ceil(item.rect.width() * dotsPerInch / kTwipsPerInch))),
                       std::max(1, int(std::ceil(item.rect.height() * dotsPerInch / kTwipsPerInch))));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(dotsPerInch / kTwipsPerInch, dotsPerInch / kTwipsPerInch);
    // Moving after scaling keeps the offset in twips and brings the item's corner to the origin.
    // The clip below is in page coordinates too, so it must be set after this move.
    painter.translate(-item.rect.topLeft());
    if (!item.clip.isNull())
        painter.setClipRect(item.clip);
    drawItem(painter, item);
    return image;
}

void setUpPrinter(QPrinter &printer, const ReportDocument &document)
{
    setUpPrinter(printer, document.page, document.title);
}

// Has to run before a painter is opened on the printer, since the resolution cannot be changed
// during a print job. Default quality leaves the printer's resolution as it was; fewer than one
// copy counts as one.
void setUpPrinter(QPrinter &printer, const PageSetup &setup, const QString &title)
{
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutOf(setup));
    printer.setCopyCount(std::max(1, setup.copies));
    printer.setColorMode(setup.colorMode == ColorMode::Monochrome ? QPrinter::GrayScale : QPrinter::Color);
    switch (setup.quality) {
    case PrintQuality::Default: break;
    case PrintQuality::Draft: printer.setResolution(150); break;
    case PrintQuality::Low: printer.setResolution(300); break;
    case PrintQuality::Medium: printer.setResolution(600); break;
    case PrintQuality::High: printer.setResolution(1200); break;
    }
    printer.setDocName(title);
}

bool printDocument(QPrinter &printer, const ReportDocument &document)
{
    return printDocument(printer, DocumentPages(document));
}

bool printDocument(QPrinter &printer, const PageSource &pages, const PageProgress &goOn)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    int from = 1;
    int to = pages.pageCount();
    // The range counts from 1, and an end of 0 means the last page. For a report of 10 pages, a
    // range of 3 to 20 becomes 3 to 10, passed on below as indexes 2 to 9.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(1, printer.fromPage());
        to = std::min(to, printer.toPage() > 0 ? printer.toPage() : to);
    }
    // Where the printer makes the copies itself it has been told how many.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    const int total = copies * std::max(0, to - from + 1);
    // Opening the painter already provides the first sheet, so newPage() is called only between
    // pages. The flag lives outside the copy loop so that a second copy also starts on a new
    // sheet.
    bool first = true;
    bool failed = false;
    int done = 0;
    for (int copy = 0; copy < copies && !failed; ++copy) {
        pages.forEachPage(from - 1, to - 1, [&](const ReportPage &page) {
            if (!first && !printer.newPage()) {
                failed = true;
                return false;
            }
            first = false;
            paintScaled(painter, page, printer.logicalDpiX(), printer.logicalDpiY());
            // The number done runs on through the copies, so 2 copies of 8 pages count up to 16.
            if (goOn && !goOn(++done, total)) {
                failed = true;
                return false;
            }
            return true;
        });
    }
    if (failed) {
        // The job is aborted while still active; ending the painter first would finish it and send
        // the pages printed so far.
        printer.abort();
        painter.end();
        return false;
    }
    return painter.end();
}

bool writePdf(QIODevice *device, const ReportDocument &document)
{
    return writePdf(device, DocumentPages(document));
}

bool writePdf(QIODevice *device, const PageSource &pages, const PageProgress &goOn)
{
    QPdfWriter writer(device);
    writer.setResolution(kPdfResolution);
    writer.setTitle(pages.title());
    writer.setCreator(QStringLiteral("Olvane"));
    writer.setPageLayout(pageLayoutOf(pages.pageSetup()));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    const int count = pages.pageCount();
    int done = 0;
    const bool whole = pages.forEachPage(0, count - 1, [&](const ReportPage &page) {
        // The first page exists once the painter has begun; asking for another before it would put
        // a blank page in front.
        if (done > 0 && !writer.newPage())
            return false;
        paintPage(painter, page, kPdfResolution);
        ++done;
        return !goOn || goOn(done, count);
    });
    // end() stands first so that the painter is closed even when the run was stopped; the result
    // is true only if both went well.
    return painter.end() && whole;
}

}  // namespace report
