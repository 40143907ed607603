#pragma once

#include "common/report/ReportPages.h"

#include <QByteArray>

class QIODevice;

namespace report {

// The report as one HTML document (UTF-8): each page a box of the paper's size, a page
// break after every page but the last. Texts and pictures that share a printed line
// are one row of a table as wide as the page, each where it stands across it and the
// rows as far apart as on paper, so that a reader that places nothing by coordinates
// (the organizer's preview) still shows each line whole; lines and boxes are SVG drawn
// over the page, pictures embedded as PNG.
QByteArray toHtml(const ReportDocument &document);
// The same written to a device a page at a time. False when it could not be written or
// goOn stopped it.
bool writeHtml(QIODevice &out, const PageSource &pages, const PageProgress &goOn = {});

}  // namespace report
