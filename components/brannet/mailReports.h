#pragma once

#include "common/report/ReportLayout.h"

// The five printouts of a mailing list: address labels in two columns (home, work
// with its first line, work with its second line) and two lists (names; names with
// home addresses). Letter paper; the rows print in the query's order.
namespace components::brannet {

enum class MailReport { HomeLabels = 1, Work1Labels, Work2Labels, NameList, AddressList };

// rptHomeaddress, rptbusadd1, rptbusadd2, RptName, LblNameAddress.
report::ReportLayout mailReportLayout(MailReport kind);

}  // namespace components::brannet
