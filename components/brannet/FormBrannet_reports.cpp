// Labels and lists of the list shown, laid out in the report viewer that lies over the
// right half of the window.
#include "FormBrannet.h"
#include "common/db/Database.h"

#include "basModule.h"
#include "mailReports.h"

#include "common/report/Paginate.h"
#include "common/report/ReportViewer.h"
#include "common/ui/Twips.h"
#include "platform/Services.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>

namespace components::brannet {

// Builds the report page's widgets hidden; ShowReportOptions and closeReportPage switch them on
// and off together. The numbers are twips: viewer and frame both end at 7440 + 7710 = 15150, as
// does the close button at 13350 + 1800.
void FormBrannet::buildReportPage()
{
    arV = new report::ReportViewer(this);
    arV->setObjectName(QStringLiteral("arV"));
    arV->setGeometry(ui::twipsRect(7440, 1080, 7710, 7500));
    arV->hide();

    dxColorBtn1 = new QPushButton(QStringLiteral("Close Report"), this);
    dxColorBtn1->setObjectName(QStringLiteral("dxColorBtn1"));
    dxColorBtn1->setGeometry(ui::twipsRect(13350, 600, 1800, 420));
    dxColorBtn1->hide();
    connect(dxColorBtn1, &QPushButton::clicked, this, &FormBrannet::closeReportPage);

    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(ui::twipsRect(7440, 8640, 7710, 1440));
    Frame2->setFrameShape(QFrame::StyledPanel);
    Frame2->hide();
    QFont bold = Frame2->font();
    bold.setBold(true);
    Label2 = new QLabel(QStringLiteral("Labels"), Frame2);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(bold);
    Label2->setGeometry(ui::twipsRect(120, 60, 1500, 270));
    Label3 = new QLabel(QStringLiteral("List"), Frame2);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setFont(bold);
    Label3->setGeometry(ui::twipsRect(5160, 60, 1500, 270));
    // The order is fixed by the MailReport values 1 to 5, not by the place on screen: "Address
    // List" is fifth although it stands above " Name List".
    const struct {
        const char *caption;
        int left, top;
    } choices[] = {
        {"Home Add", 120, 390}, {"Work1 Add", 1740, 390}, {"Work2 Add", 3360, 390},
        {" Name List", 5160, 690}, {"Address List", 5160, 390},
    };
    // Sharing Frame2 as parent makes the five options exclude one another and no button elsewhere.
    // Options[i] holds option i + 1, which Option_Click relies on.
    for (int i = 0; i < 5; ++i) {
        auto *option = new QRadioButton(QLatin1String(choices[i].caption), Frame2);
        option->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        option->setGeometry(ui::twipsRect(choices[i].left, choices[i].top, 1560, 270));
        // The signal is clicked and not toggled, so clearing the choices in code runs no report,
        // while a click on the option already chosen runs it again. i is captured by value because
        // the lambda outlives the loop.
        connect(option, &QRadioButton::clicked, this, [this, i] { Option_Click(i + 1); });
        Options << option;
    }
    pp1 = new QProgressBar(Frame2);
    pp1->setObjectName(QStringLiteral("pp1"));
    pp1->setGeometry(ui::twipsRect(120, 1080, 4800, 200));
    pp1->setRange(0, 100);
    pp1->hide();
}

// Opens the report page only when the list shown yields an export query; otherwise the window
// stays as it was.
void FormBrannet::ShowReportOptions()
{
    if (!ExportQry()) {
        platform::services().prompts().inform(QStringLiteral("There is no list to print on this page."),
                                              QStringLiteral("Mail List"), platform::Prompts::Icon::Information);
        return;
    }
    arV->clear();
    // The choices start unselected; so do the export panel's Excel and text formats.
    for (QRadioButton *option : {Options[0], Options[1], Options[2], Options[3], Options[4], Option6, Option7}) {
        // Qt refuses to uncheck the checked button of an auto-exclusive group, so exclusiveness is
        // lifted for the change and then restored.
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
    dxColorBtn1->show();
    arV->show();
    arV->setZoomPercent(50);
    Frame2->show();
    Picture1->hide();
}

// Runs the export query and lays its rows out as printout number index (1 to 5). The query is
// asked for again on each click. When there is none or it fails, the viewer is given no new
// document.
void FormBrannet::Option_Click(int index)
{
    pp1->show();
    // The bar moves through fixed marks; they do not count rows.
    for (int step : {10, 30, 50})
        pp1->setValue(step);
    const std::optional<Query> query = ExportQry();
    QString problem;
    if (!query) {
        problem = QStringLiteral("There is no list to print on this page.");
    } else {
        QSqlQuery q(AdoConn->sql());
        q.setForwardOnly(true);
        bool ok = q.prepare(query->sql);
        // Values are bound by position, so they must keep the order of the "?" marks.
        for (const QVariant &v : query->values)
            q.addBindValue(v);
        if (ok && q.exec()) {
            const report::RecordList rows = report::RecordList::fromQuery(q);
            pp1->setValue(70);
            // A fresh layout for every run, over the list as it stands now.
            arV->setDocument(report::paginate(mailReportLayout(static_cast<MailReport>(index)), &rows));
            // Trimming turns the caption " Name List" into "Name List".
            arV->setDocumentName(Options[index - 1]->text().trimmed());
        } else {
            problem = QStringLiteral("The list could not be read.\n\n%1").arg(db::errorText(q));
        }
    }
    for (int step : {90, 100})
        pp1->setValue(step);
    pp1->hide();
    // The message waits until the bar is hidden, so both failures leave through the same clean-up.
    if (!problem.isEmpty())
        platform::services().prompts().inform(problem, QStringLiteral("Mail List"), platform::Prompts::Icon::Exclamation);
}

// Undoes ShowReportOptions. The last report stays in the hidden viewer until the next opening
// clears it.
void FormBrannet::closeReportPage()
{
    dxColorBtn1->hide();
    arV->hide();
    Frame2->hide();
    Picture1->show();
}

}  // namespace components::brannet
