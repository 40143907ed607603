#pragma once

#include "folderReport.h"

#include "common/report/ReportFiles.h"

#include <QWidget>
#include <optional>

class QAction;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace report {
class ReportViewer;
}

namespace utility {

// "Folder Details Report": the folder report that the organizer's Print tool wrote
// into FOLDERREPORT, in a report viewer with save as PDF, RTF and HTML, print and
// exit. The two options order the report by file name or by folder date.
// No Q_OBJECT: the window has no signals or slots of its own.
class ReportFolder : public QWidget {
public:
    explicit ReportFolder(QWidget *parent = nullptr);

    // The ids of the tools added to the viewer's tool bar.
    enum ToolId { SavePdfTool = 1, SaveRtfTool = 2, SaveHtmlTool = 3, ExitTool = 4, PrintTool = 5 };

    void arV_ToolClick(int id);

    // Reads FOLDERREPORT again and shows the report in the chosen order: its first
    // page at once, the rest counted with progress and Cancel on a large folder.
    void refresh();
    // The report just built, with its folder's figures, which count the sub-folders
    // also where the report does not list them; a window not yet drawn reads it when it is.
    void showReport(const utility::FolderFigures &figures);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *Label1;
    QLabel *Label14;
    report::ReportViewer *arV;
    QTabWidget *SSActiveTabs1;
    QRadioButton *Option1;
    QRadioButton *Option2;
    QPushButton *CmdHelp;

    void Form_Load();
    void ExportPdf();
    void ExportRtf();
    void ExportHtml();
    void exportReport(report::FileFormat format);
    void updateTools();

    QList<QAction *> m_reportTools;  // the tools that act on the report
    std::optional<utility::FolderFigures> m_figures;
    QString m_exportName;            // the name last chosen in the save dialog
    bool m_refreshPending = false;   // the report waits for the window's first drawing
};

}  // namespace utility
