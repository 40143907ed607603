/*
 * Fills a dialog with one ReportViewer and moves the laid-out pages into it, so they are not
 * copied again; the dialog, as parent, owns the viewer and deletes it.
 */
#include "common/report/ReportPreview.h"

#include "common/report/ReportViewer.h"

#include <QVBoxLayout>

namespace report {

PreviewDialog::PreviewDialog(ReportDocument pages, const QString &title, const QString &documentName,
                             QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(title);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    viewer = new ReportViewer(this);
    viewer->setObjectName(QStringLiteral("viewer"));
    viewer->setDocumentName(documentName);
    viewer->setDocument(std::move(pages));
    layout->addWidget(viewer);
    resize(820, 640);
}

}  // namespace report
