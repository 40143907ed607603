#pragma once

#include "common/report/ReportPages.h"

#include <QByteArray>

namespace report {

// The report as one HTML document (UTF-8): each page a box of the paper's size with
// its items placed in points, a page break after every page but the last, lines and
// boxes as SVG, pictures embedded as PNG.
QByteArray toHtml(const ReportDocument &document);

}  // namespace report
