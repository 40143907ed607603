/*
 * Shows a contact report in a window of its own. The constructor makes only an empty viewer, so
 * runFor has to be called before there is anything to see; it reads the rows for one name, pages
 * them with the report layout and hands the result to the viewer.
 */
#include "ContAddFullFirstNameWise.h"

#include "basVivaz.h"
#include "contactReport.h"

#include "common/report/Paginate.h"
#include "common/report/ReportViewer.h"
#include "common/ui/Twips.h"

#include <QVBoxLayout>

namespace components::vivaz {

// Qt::Window makes this a separate top-level window even when it has a parent.
ContAddFullFirstNameWise::ContAddFullFirstNameWise(QWidget *parent)
    : QDialog(parent, Qt::Window)
{
    setObjectName(QStringLiteral("ContAddFullFirstNameWise"));
    setWindowTitle(QStringLiteral("Address Book Full (First Name Wise)"));
    resize(ui::twipsSize(12000, 10500));
    arv = new report::ReportViewer(this);
    arv->setObjectName(QStringLiteral("arv"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(arv);
}

void ContAddFullFirstNameWise::runFor(const QString &name)
{
    // The report reads the user database of the program folder, whatever path the
    // caller gave the component.
    const report::RecordList rows = contactReportRows(db::userDatabasePath(), name);
    arv->setDocumentName(name);
    arv->setDocument(report::paginate(contactReportLayout(NationalDateFormat), &rows));
    arv->setZoomMode(report::ReportViewer::Zoom::FitWidth);
}

}  // namespace components::vivaz
