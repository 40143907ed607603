#pragma once

#include "common/report/ReportData.h"
#include "common/report/ReportLayout.h"
#include "common/report/ReportPages.h"

#include <QDateTime>

#include <functional>
#include <memory>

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

// A report laid out a page at a time, for reports too long to hold laid out whole: a
// run over every row finds where each page starts and how many there are, keeping no
// page; then any page is laid out on its own from the start nearest before it. Pages
// come out as paginate() lays them out. The count may run on a thread of its own (its
// format handlers and expressions then touch no widget); nothing else runs meanwhile.
class PagedReport : public PageSource {
public:
    PagedReport(ReportLayout layout, std::shared_ptr<const ReportData> data, const RunOptions &options = RunOptions());
    ~PagedReport() override;

    // Goes through every row; goOn hears how many rows are done and may stop the count
    // by answering false. False when stopped: the report stays uncounted.
    bool count(const std::function<bool(int rowsDone, int rowCount)> &goOn = {});
    bool isCounted() const;
    int rowCount() const;

    QString title() const override;
    PageSetup pageSetup() const override;
    // 0 until counted.
    int pageCount() const override;
    // The table of contents, once counted.
    QList<ContentsEntry> contents() const;
    // The page laid out; before the count its page count prints as "...".
    ReportPage page(int index) const;
    bool forEachPage(int from, int to, const std::function<bool(const ReportPage &)> &sink) const override;

private:
    struct State;
    std::unique_ptr<State> d;
};

}  // namespace report
