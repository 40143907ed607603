#pragma once

#include "common/report/ReportPages.h"

#include <QString>

// Writing a laid-out report to a file. The file is replaced only once the whole of it
// is written, so a failed export leaves an earlier file whole.
namespace report {

enum class FileFormat { Pdf, Rtf, Html, Png };

// PNG writes one page (the first unless told); the others write every page. False,
// with the reason in error, when the file cannot be written.
bool writeReportFile(const ReportDocument &document, FileFormat format, const QString &path,
                     QString *error = nullptr, int pageIndex = 0);
// The same from pages handed out one at a time, told after each page written; false
// from goOn stops the writing and leaves an earlier file whole.
bool writeReportFile(const PageSource &pages, FileFormat format, const QString &path, QString *error = nullptr,
                     int pageIndex = 0, const PageProgress &goOn = {});

}  // namespace report
