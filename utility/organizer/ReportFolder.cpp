/*
 * Shows the folder report in a window and drives the viewer inside it. Form_Load puts the window's
 * own tools on the viewer's bar, and they end in arV_ToolClick, which closes the window, prints,
 * or passes a file format on to exportReport. The two option buttons and showReport lead to
 * refresh, which reads the stored rows again in the chosen order and hands the paged result to the
 * viewer. m_refreshPending holds the first reading back until the window has been painted, and
 * m_figures keeps the last build's counts so that a change of order still shows them.
 */
#include "ReportFolder.h"
#include "common/ui/EntrySession.h"

#include "common/report/ReportViewer.h"
#include "common/ui/AfterFirstPaint.h"
#include "common/ui/HelpTip.h"
#include "common/ui/Icons.h"
#include "common/ui/Twips.h"
#include "folderReport.h"
#include "platform/Services.h"
#include "utility/frame/utilityModule.h"

#include <QAction>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace utility {

namespace {

QLabel *titleLabel(const QString &name, const QString &text, qreal pointSize, const QColor &colour, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font(QStringLiteral("Bookman Old Style"));
    font.setPointSizeF(pointSize);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setAlignment(Qt::AlignCenter);
    // The callers only move the label, so it takes its size from its text here, after the font is
    // set; sized earlier it would fit the default font.
    label->adjustSize();
    return label;
}

QRadioButton *optionButton(const QString &name, const QString &caption, int left, int top, QWidget *parent)
{
    auto *option = ui::placeTwips(new QRadioButton(caption, parent), name, left, top, 2205, 315);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    option->setFont(font);
    // Option buttons drawn as buttons: pressed in while chosen.
    option->setStyleSheet(QStringLiteral(
        "QRadioButton { color: rgb(192, 0, 0); background-color: rgb(255, 192, 128);"
        " border: 2px outset rgb(255, 220, 180); padding-left: 6px; }"
        "QRadioButton:checked { border-style: inset; }"
        "QRadioButton::indicator { width: 0px; height: 0px; border: none; image: none; background: transparent; }"));
    return option;
}

// What the save dialog needs for one file format: its title, the folder proposed first, the name
// filter, and the extension without its dot.
struct ExportKind {
    QString title;
    QString folder;
    QString filter;
    QString extension;
};

ExportKind exportKind(report::FileFormat format)
{
    switch (format) {
    case report::FileFormat::Rtf:
        return {QStringLiteral("Save as RTF"), QStringLiteral("C:\\OVUserFiles\\Exported Files\\RTF"),
                QStringLiteral("Rich Text Document File (*.rtf)"), QStringLiteral("rtf")};
    case report::FileFormat::Html:
        return {QStringLiteral("Save as HTML"), QStringLiteral("C:\\OVUserFiles\\Exported Files\\Html"),
                QStringLiteral("HTML File (*.html *.htm)"), QStringLiteral("html")};
    // Pdf arrives here, and so would a format without a case of its own, Png included.
    default:
        return {QStringLiteral("Save as PDF"), QStringLiteral("C:\\OVUserFiles\\Exported Files\\PDF"),
                QStringLiteral("PDF File (*.pdf)"), QStringLiteral("pdf")};
    }
}

}  // namespace

ReportFolder::ReportFolder(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("ReportFolder"));
    setWindowTitle(QStringLiteral("Folder Details Report"));
    setFixedSize(ui::twipsSize(14820, 10215));
    move(ui::twipsToPixels(45), ui::twipsToPixels(330));

    auto *back = new QFrame(this);
    back->setObjectName(QStringLiteral("picBack"));
    back->setAutoFillBackground(true);
    QPalette backColour = back->palette();
    backColour.setColor(QPalette::Window, QColor(189, 160, 151));
    back->setPalette(backColour);
    auto *outer = new QVBoxLayout(this);
    // Without margins the frame covers the whole window, so a position inside it is also a
    // position in the window. resizeEvent relies on that when it measures the viewer against the
    // window's size.
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(back);

    Label1 = titleLabel(QStringLiteral("Label1"), QStringLiteral("Olvane - Launcher"), 12, QColor(0, 0, 128), back);
    Label1->move(ui::twipsToPixels(10830), ui::twipsToPixels(195));
    Label14 = titleLabel(QStringLiteral("Label14"), QStringLiteral("Report - Folder Details"), 11.25,
                         QColor(192, 64, 0), back);
    Label14->move(ui::twipsToPixels(750), ui::twipsToPixels(900));

    arV = new report::ReportViewer(back);
    arV->setObjectName(QStringLiteral("arV"));
    arV->setGeometry(ui::twipsRect(4620, 885, 9720, 9045));

    SSActiveTabs1 = new QTabWidget(back);
    SSActiveTabs1->setObjectName(QStringLiteral("SSActiveTabs1"));
    SSActiveTabs1->setGeometry(ui::twipsRect(555, 1470, 2760, 3615));
    // Made without a parent, since addTab hands the page over to the tab widget, which owns it
    // from then on.
    auto *reports = new QWidget;
    reports->setObjectName(QStringLiteral("tabReports"));
    SSActiveTabs1->addTab(reports, QStringLiteral("Reports"));
    Option1 = optionButton(QStringLiteral("Option1"), QStringLiteral("File Name Wise"), 120, 660, reports);
    Option2 = optionButton(QStringLiteral("Option2"), QStringLiteral("Folder date Wise"), 60, 1290, reports);
    // The two options share a parent, so Qt keeps them exclusive. setChecked does not emit
    // clicked, so setting the first order reads nothing.
    Option1->setChecked(true);

    CmdHelp = new QPushButton(ui::themeIcon(QStringLiteral("help-browser")), QString(), back);
    CmdHelp->setObjectName(QStringLiteral("CmdHelp"));
    CmdHelp->setGeometry(ui::twipsRect(360, 7320, 405, 360));
    // A database handed back by the help tip becomes the one that refresh uses from then on; a
    // null one leaves the present handle alone.
    ui::attachHelpTip(CmdHelp, QStringLiteral("UTL0052"), [](const db::DatabasePtr &database) {
        if (database)
            UserDatabase = database;
    });

    // Esc closes the window from whichever control has the focus.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    // clicked also comes when the option already chosen is pressed again, which reads the table
    // anew in the same order.
    connect(Option1, &QRadioButton::clicked, this, &ReportFolder::refresh);
    connect(Option2, &QRadioButton::clicked, this, &ReportFolder::refresh);

    // Comes last, because it works on the viewer made above.
    Form_Load();
}

void ReportFolder::Form_Load()
{
    // The window's own tools stand for the viewer's print and saves.
    QToolBar *bar = arV->toolBar();
    for (const char *own : {"cmdPrint", "cmdSavePdf", "cmdSaveRtf", "cmdSaveHtml"})
        if (QAction *action = bar->findChild<QAction *>(QLatin1String(own)))
            action->setVisible(false);

    struct Tool {
        const char *name;
        const char *caption;
        const char *tip;
        int id;
    };
    const Tool tools[] = {
        {"ExportPdf", "Save as PDF", "Save As PDF", SavePdfTool},
        {"ExportRtf", "Save as RTF", "Save As RTF", SaveRtfTool},
        {"ExportHtml", "Save as HTML", "Save As HTML", SaveHtmlTool},
        {"PrintReport", "Print", "Print", PrintTool},
        {"ExitReport", "Exit", "Exit", ExitTool},
    };
    for (const Tool &t : tools) {
        QAction *action = bar->addAction(QLatin1String(t.caption));
        action->setObjectName(QLatin1String(t.name));
        action->setToolTip(QLatin1String(t.tip));
        action->setData(t.id);
        // The id is copied into the lambda, as the array of tools is gone once Form_Load returns.
        ui::onCommand(action, this, [this, id = t.id] { arV_ToolClick(id); });
        if (t.id == PrintTool) {
            action->setShortcut(QKeySequence::Print);
            action->setShortcutContext(Qt::WindowShortcut);
            // The action belongs to the window as well as to the bar, so the print shortcut does
            // not hang on the bar being shown.
            addAction(action);
        }
        // Exit stays out of the list, so it remains enabled while a report is being read or none
        // is shown.
        if (t.id != ExitTool)
            m_reportTools << action;
    }

    arV->setZoomPercent(75);
    updateTools();
    // The report is read once the window stands drawn on screen, and once only: the
    // organizer hands the figures of the build over before that.
    m_refreshPending = true;
    // If a refresh has run in the meantime, from an option button for instance, the flag is
    // already down and the table is not read a second time.
    ui::afterFirstPaint(this, [this] {
        if (m_refreshPending)
            refresh();
    });
}

void ReportFolder::refresh()
{
    // Cleared before the reading, because events may go on during it and the callback set in
    // Form_Load would otherwise start another one.
    m_refreshPending = false;
    // The database is needed only while folderReport runs, since the finished report holds its
    // rows in memory.
    const db::DatabasePtr database = UserDatabase ? UserDatabase : db::openUserDatabaseOrReadOnly();
    // Tools that act on the report wait for it.
    for (QAction *action : std::as_const(m_reportTools))
        action->setEnabled(false);
    // The count lets events go on: the window may be gone when it ends.
    QPointer<ReportFolder> self(this);
    // folderReport gives null for a table that is empty or cannot be read, so updateTools asks the
    // viewer afterwards instead of taking a report for granted.
    arV->setReport(folderReport(
        database, Option2->isChecked() ? FolderReportOrder::FolderDate : FolderReportOrder::FileName, m_figures));
    if (self)
        updateTools();
}

void ReportFolder::showReport(const FolderFigures &figures)
{
    // Stored even when the reading is put off, so that the first refresh picks the figures up.
    m_figures = figures;
    if (!m_refreshPending)
        refresh();
}

void ReportFolder::updateTools()
{
    for (QAction *action : std::as_const(m_reportTools))
        action->setEnabled(arV->hasReport());
}

void ReportFolder::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The viewer reaches the window's right and bottom edges.
    arV->resize(width() - arV->x(), height() - arV->y());
}

void ReportFolder::arV_ToolClick(int id)
{
    // Handled before the check for a report, so the window can be closed while it shows none.
    if (id == ExitTool) {
        close();
        return;
    }
    // The tools are disabled without a report, but this method is public and can be called with an
    // id directly.
    if (!arV->hasReport())
        return;
    switch (id) {
    case SavePdfTool: ExportPdf(); break;
    case SaveRtfTool: ExportRtf(); break;
    case SaveHtmlTool: ExportHtml(); break;
    case PrintTool: arV->print(); break;
    default: break;
    }
}

void ReportFolder::ExportPdf()
{
    exportReport(report::FileFormat::Pdf);
}

void ReportFolder::ExportRtf()
{
    exportReport(report::FileFormat::Rtf);
}

void ReportFolder::ExportHtml()
{
    exportReport(report::FileFormat::Html);
}

void ReportFolder::exportReport(report::FileFormat format)
{
    const ExportKind kind = exportKind(format);
    // The dialog proposes the name chosen last in this window, whatever its kind; the
    // first time, a report of its kind in the user's exports folder, made if missing.
    const QString folder = platform::services().paths().nativePath(kind.folder);
    QDir().mkpath(folder);
    const QString start = m_exportName.isEmpty() ? folder + QStringLiteral("/Folder Details.") + kind.extension
                                                 : m_exportName;
    const std::optional<QString> chosen = platform::services().prompts().saveFile(kind.title, start, kind.filter);
    // A cancelled dialog writes nothing and leaves the remembered name as it was.
    if (!chosen || chosen->isEmpty())
        return;
    // The name is remembered as it was chosen; an extension added by folderReportExportPath goes
    // only to the file written.
    m_exportName = *chosen;
    arV->exportTo(format, folderReportExportPath(format, *chosen));
}

}  // namespace utility
