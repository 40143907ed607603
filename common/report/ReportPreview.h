#pragma once

#include "common/report/ReportPages.h"

#include <QDialog>

namespace report {

class ReportViewer;

// A laid-out report in a dialog of its own: a page at a time, zoom, print, and save as
// PDF, RTF or HTML, until it is closed.
class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    PreviewDialog(ReportDocument pages, const QString &title, const QString &documentName, QWidget *parent = nullptr);

private:
    // The pages, reached from outside by their object name.
    ReportViewer *viewer;
};

}  // namespace report
