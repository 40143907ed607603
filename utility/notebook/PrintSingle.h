#pragma once

#include "common/report/ReportLayout.h"

#include <QSqlDatabase>
#include <QString>

// The print of one notebook document: "DOCUMENT CONTENTS" with the document itself
// (rich text as rich text, a picture as a picture, plain text as text, any other file
// by its name and type), and its register entry underneath. Needs no window.
namespace utility {

// The report of the document at the path, with the register's row of that path; the
// entry's boxes keep their design texts where the register has no row.
report::ReportLayout PrintSingle(const QString &path, const QSqlDatabase &db);

}  // namespace utility
