#pragma once

#include "common/report/ReportLayout.h"
#include "common/report/ReportPages.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

// A list as printed: what a grid shows, laid out in pages.
namespace report {

struct GridSheet {
    QString title;
    QStringList captions;     // one per column
    QList<int> widths;        // twips, one per column
    QList<QStringList> rows;  // the texts of each row, one per column
    QFont font;
};

// The title and the column captions head every page; each row is one line, a long
// text wrapping in its cell; the foot of each page reads "Page n of m". Columns wider
// together than the page are narrowed in proportion. A sheet without rows still gives
// its heading page.
ReportDocument gridPages(const GridSheet &sheet, const PageSetup &page);

}  // namespace report
