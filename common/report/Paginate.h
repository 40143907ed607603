#pragma once

#include "common/report/ReportData.h"
#include "common/report/ReportLayout.h"
#include "common/report/ReportPages.h"

#include <QDateTime>

namespace report {

struct RunOptions {
    // The date that date fields print; invalid: now, by the suite's clock.
    QDateTime now;
};

// Lays the report out: the report header at the top of the first page, the page header
// and footer on every page, a group header and footer around each run of rows with
// the same key, the detail band once a row (in columns when the layout has them), the
// report footer after the last row. With no data at all (null) the detail band is laid
// out once, as for a report that has no data source; with rows but none in them it is
// not laid out. Pages break where a band does not fit; a band that can grow and need
// not be kept together is divided between lines of text; one taller than a page is
// always divided. Needs no window and no painter.
ReportDocument paginate(const ReportLayout &layout, const ReportData *data, const RunOptions &options = RunOptions());

}  // namespace report
