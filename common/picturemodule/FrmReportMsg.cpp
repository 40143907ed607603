/*
 * Builds a notice that asks whether to close the running program and start another one, with
 * further tabs that describe that other program and list its features. The constructor creates all
 * the widgets and connects them last; after that the dialog only reacts to clicks and tab changes.
 * Yes tries to start the other program and ends this one if that works, while No and the close
 * button reject the dialog. The product page goes to the desktop's own opener, and the web sites
 * go to a browser started by its path.
 */
#include "FrmReportMsg.h"

#include "pictureModule.h"

#include "common/ui/Captions.h"
#include "common/ui/DesktopOpen.h"
#include "common/ui/Icons.h"
#include "platform/Services.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace picturemodule {

FrmReportMsg::FrmReportMsg(QWidget *parent, const QString &programName)
    : QDialog(parent)
{
    setWindowTitle(programName);
    QPalette grey = palette();
    // Only the Window role of a copied palette changes, so buttons and text keep the colours they
    // inherit.
    grey.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    setPalette(grey);
    setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    Label1 = new QLabel(programName, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // This font is kept in a variable because the title on the Features tab uses it again further
    // down.
    QFont heading = Label1->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.4);
    Label1->setFont(heading);
    top->addWidget(Label1, 1);
    CmdClose = new QPushButton(ui::themeIcon(QStringLiteral("window-close")), QString(), this);
    CmdClose->setObjectName(QStringLiteral("CmdClose"));
    CmdClose->setToolTip(QStringLiteral("Close"));
    CmdClose->setFlat(true);
    top->addWidget(CmdClose, 0, Qt::AlignTop | Qt::AlignRight);
    layout->addLayout(top);

    Tabs1 = new QTabWidget(this);
    Tabs1->setObjectName(QStringLiteral("Tabs1"));
    layout->addWidget(Tabs1, 1);

    // Each text label of the tabs comes from here, so they all pass through ui::plainCaption, wrap
    // at the width of the tab and carry an object name. The parent passed in owns the label.
    auto label = [](const QString &name, const QString &stored, QWidget *parent) {
        auto *l = new QLabel(ui::plainCaption(stored), parent);
        l->setObjectName(name);
        l->setWordWrap(true);
        return l;
    };

    auto *report = new QWidget(Tabs1);
    auto *reportLayout = new QVBoxLayout(report);
    LblMsg = label(QStringLiteral("LblMsg"), QStringLiteral("Reports are available in Olvane Tether Programm."), report);
    Label3 = label(QStringLiteral("Label3"), QStringLiteral("Do you wish to close  %1 && Open Olvane Tether").arg(programName), report);
    reportLayout->addWidget(LblMsg);
    reportLayout->addWidget(Label3);
    reportLayout->addStretch(1);
    Tabs1->addTab(report, QStringLiteral("Report"));

    auto *description = new QWidget(Tabs1);
    auto *descriptionLayout = new QVBoxLayout(description);
    Label4 = label(QStringLiteral("Label4"), QStringLiteral("Olvane Tether is not installed on your PC.It sold Seperately."), description);
    Label6 = label(QStringLiteral("Label6"),
                   QStringLiteral("The details of the software are on our web site, where a trial version can be "
                                  "downloaded free of charge."),
                   description);
    descriptionLayout->addWidget(Label4);
    descriptionLayout->addWidget(Label6);
    Cmd1 = new QPushButton(QStringLiteral("Olvane Products"), description);
    Cmd1->setObjectName(QStringLiteral("Cmd1"));
    connect(Cmd1, &QPushButton::clicked, this, &FrmReportMsg::Cmd1_Click);
    descriptionLayout->addWidget(Cmd1);
    QList<QPushButton *> sites;
    // One button is made for each entry of webSites(), named from Cmd2 upwards because Cmd1 is the
    // products button: entry 0 becomes Cmd2 and entry 1 becomes Cmd3. The lambda copies i, since
    // the loop variable is gone by the time of a click, and the copy then serves as the index into
    // the same list.
    for (int i = 0; i < webSites().size(); ++i) {
        auto *button = new QPushButton(webSites().at(i).caption, description);
        button->setObjectName(QStringLiteral("Cmd%1").arg(i + 2));
        connect(button, &QPushButton::clicked, this, [this, i] { openWebSite(i); });
        descriptionLayout->addWidget(button);
        sites << button;
    }
    // These two members need webSites() to hold at least two entries, because at() must not be
    // given an index past the end. A third entry would still get a working button, but no member
    // pointing to it.
    Cmd2 = sites.at(0);
    Cmd3 = sites.at(1);
    descriptionLayout->addStretch(1);
    Tabs1->addTab(description, QStringLiteral("Description"));

    auto *features = new QWidget(Tabs1);
    auto *featuresLayout = new QVBoxLayout(features);
    Label2 = label(QStringLiteral("Label2"), QStringLiteral("Olvane Tether"), features);
    Label2->setFont(heading);
    Label5 = label(QStringLiteral("Label5"), featureItems().join(QLatin1Char('\n')), features);
    // Wrapping is switched off again so that each feature stays on one line; the line breaks come
    // from the join alone.
    Label5->setWordWrap(false);
    Label7 = label(QStringLiteral("Label7"), QStringLiteral("..... More in Help File"), features);
    featuresLayout->addWidget(Label2);
    featuresLayout->addWidget(Label5);
    featuresLayout->addWidget(Label7);
    featuresLayout->addStretch(1);
    Tabs1->addTab(features, QStringLiteral("Features"));

    // Yes and No belong to the Report tab's question and show with it only.
    auto *answers = new QHBoxLayout;
    answers->addStretch(1);
    CmdYes = new QPushButton(ui::themeIcon(QStringLiteral("dialog-ok")), QStringLiteral("&Yes"), this);
    CmdYes->setObjectName(QStringLiteral("CmdYes"));
    CmdNo = new QPushButton(ui::themeIcon(QStringLiteral("dialog-cancel")), QStringLiteral("&No"), this);
    CmdNo->setObjectName(QStringLiteral("CmdNo"));
    answers->addWidget(CmdYes);
    answers->addWidget(CmdNo);
    layout->addLayout(answers);

    // Connected only after the tabs and both answer buttons exist. Adding the first tab already
    // emits currentChanged, and Tabs1_Click uses CmdYes and CmdNo. No first call is needed, as the
    // dialog opens on tab 0 with both buttons visible.
    connect(Tabs1, &QTabWidget::currentChanged, this, &FrmReportMsg::Tabs1_Click);
    connect(CmdYes, &QPushButton::clicked, this, &FrmReportMsg::CmdYes_Click);
    connect(CmdNo, &QPushButton::clicked, this, &QDialog::reject);
    connect(CmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

// The order matters: the position of an entry decides the name of its button and the index that
// openWebSite receives. The list is static, so the returned reference stays valid after the call.
const QList<FrmReportMsg::WebSite> &FrmReportMsg::webSites()
{
    static const QList<WebSite> sites{
        {QStringLiteral("SourceForge"), QStringLiteral("https://sourceforge.net/")},
        {QStringLiteral("FossHub"), QStringLiteral("https://www.fosshub.com/")},
    };
    return sites;
}

const QStringList &FrmReportMsg::featureItems()
{
    // The numbers are part of the texts, so adding or moving an item means renumbering those after
    // it.
    static const QStringList items{
        QStringLiteral("1.Import Contacts from other databases to Olvane"),
        QStringLiteral("2.Export Contact to Ms-Access"),
        QStringLiteral("3.Import Email from Ms-Outlook"),
        QStringLiteral("4.Export Zuvi to Outlook"),
        QStringLiteral("5.Export Accounts to Palm"),
        QStringLiteral("6.Import / Export to MS-Money"),
        QStringLiteral("7.Export/Import  Outlook Contacts  <--> Olvane Contacts"),
        QStringLiteral("8.Export/Import   Outlook Tasks <->  Olvane Scheduled Tasks"),
        QStringLiteral("9.Export Zuvi to Outlook"),
        QStringLiteral("10.Export Accounts to Palm"),
        QStringLiteral("11.Personal Website Maker"),
        QStringLiteral("12.Update Address"),
        QStringLiteral("13.Export all data to Excel"),
        QStringLiteral("14.File Export"),
        QStringLiteral("15.Report(Include Filtering,Print List save to web,Save to text,Save to adobe pdf file )"),
    };
    return items;
}

QString FrmReportMsg::productsPage()
{
    // Built from the program's own folder, so the page is found whatever the current directory is.
    return platform::services().paths().inProgramFolder(QStringLiteral("UserFiles/Project Msg/productmsg.htm"));
}

QString FrmReportMsg::browserPath()
{
    return QStringLiteral("C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE");
}

void FrmReportMsg::Tabs1_Click(int index)
{
    // The test goes by position, so the Report tab has to remain the first one added.
    const bool report = index == 0;
    CmdYes->setVisible(report);
    CmdNo->setVisible(report);
}

// exitNow is reached only after a successful start, so a failed one never costs the user the
// running program. In that case the dialog ends as accepted, although nothing was started, whereas
// No and the close button end it as rejected; a caller can't read the accepted result as proof of
// a start.
void FrmReportMsg::CmdYes_Click()
{
    platform::Services &services = platform::services();
    // The window shows when the program is missing, so the start may well fail: then
    // this program goes on and the notice closes.
    if (services.shell().startProgram(picturemodule::SyncProgramFile(), {}))
        services.process().exitNow(0);
    else
        accept();
}

void FrmReportMsg::Cmd1_Click()
{
    ui::openWithDesktop(productsPage());
}

void FrmReportMsg::openWebSite(int index)
{
    // The index must be a valid position in webSites(), as at() does not accept any other. The
    // address travels as a separate argument, not as part of the program path, which itself
    // contains spaces.
    platform::services().shell().startProgram(browserPath(), {webSites().at(index).address});
}

}  // namespace picturemodule
