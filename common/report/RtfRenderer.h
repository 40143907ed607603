#pragma once

#include "common/report/ReportPages.h"

#include <QByteArray>

class QIODevice;

namespace report {

// The report as RTF that word processors open: the paper and margins of the report,
// each page's texts as rows of paragraphs at their heights, placed across by tab
// stops, pictures as PNG, a page break before each page but the first. Lines and
// boxes are drawing shapes placed on the page behind the text; rich text comes out as
// its lines of text.
QByteArray toRtf(const ReportDocument &document);
// The same written to a device a page at a time (the pages' text waits in a temporary
// file until the fonts and colours they use are known). False when it could not be
// written or goOn stopped it.
bool writeRtf(QIODevice &out, const PageSource &pages, const PageProgress &goOn = {});

}  // namespace report
