#pragma once

#include "common/report/ReportData.h"
#include "common/report/ReportLayout.h"

#include <QString>

// The detailed contact report without a window: a full address-book page for each row,
// laid out as a first-name-wise address book (grouped on the first name, its first
// letter in the page header), with a table of contents of the first names.
namespace components::vivaz {

// The layout; national picks day-first dates.
report::ReportLayout contactReportLayout(bool national);

// The cnt_main rows whose name equals name, from the database file at path, as the
// table holds them; no rows when the file cannot be read. The file is only read.
report::RecordList contactReportRows(const QString &databasePath, const QString &name);

}  // namespace components::vivaz
