#pragma once

#include "common/report/ReportPages.h"

#include <QImage>
#include <QString>

class QPainter;
class QPrinter;
class QIODevice;

namespace report {

// Draws a page on a painter whose unit is the twip, with the page's top left corner
// at the origin.
void paintPage(QPainter &painter, const ReportPage &page);

// Draws a page on a painter of a device with that resolution, from its top left corner.
void paintPage(QPainter &painter, const ReportPage &page, qreal dotsPerInch);

// The page as a picture on white paper, for previews and PNG files.
QImage pageImage(const ReportPage &page, const QSize &pageSize, qreal dotsPerInch);

// One item alone on a transparent ground as large as its box, for the renderers
// that place pictures themselves.
QImage itemImage(const PageItem &item, qreal dotsPerInch);

// Puts the report's paper, orientation, copies, colour mode and quality on the printer.
void setUpPrinter(QPrinter &printer, const ReportDocument &document);
void setUpPrinter(QPrinter &printer, const PageSetup &setup, const QString &title);

// Prints the pages the printer's range asks for (all when it asks for none).
// False when the printer cannot be opened or goOn stopped it.
bool printDocument(QPrinter &printer, const ReportDocument &document);
bool printDocument(QPrinter &printer, const PageSource &pages, const PageProgress &goOn = {});

// Writes the report as PDF to an open device, at 1200 dots per inch, a page at a time.
bool writePdf(QIODevice *device, const ReportDocument &document);
bool writePdf(QIODevice *device, const PageSource &pages, const PageProgress &goOn = {});

}  // namespace report
