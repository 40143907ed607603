#pragma once

#include "common/report/ReportPages.h"

#include <QByteArray>

namespace report {

// The report as RTF that word processors open: the paper and margins of the report,
// each page's texts as rows of paragraphs at their heights, placed across by tab
// stops, pictures as PNG, a page break before each page but the first. Lines and
// boxes are drawing shapes placed on the page behind the text; rich text comes out as
// its lines of text.
QByteArray toRtf(const ReportDocument &document);

}  // namespace report
