#pragma once

#include "common/ui/FlexGrid.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;
class QRadioButton;

namespace exporting {

// The household lists open their own copy of the dialog. Their grids keep a record
// selector in the first column, which their HTML page leaves out; its help button
// shows and hides an explanation instead of a tip; it opens centred on its caller.
enum class ExportDialogKind { Shared, Household };

// "File Export": writes the grid its caller hands over as an Excel workbook, a
// comma-separated file, a tab-separated text file or an HTML page, then closes.
class frmExcelDailog : public QDialog {
    Q_OBJECT
public:
    explicit frmExcelDailog(QWidget *parent = nullptr, ExportDialogKind kind = ExportDialogKind::Shared);

    // What the caller hands over before it shows the dialog: the grid to export and
    // the file dialog's preset file name, offered by the save dialogs and used as it
    // stands for the HTML page.
    void setExport(ui::FlexGrid *grid, const QString &presetFileName);
    ui::FlexGrid *exportGrid() const { return ExportGrid; }
    QString presetFileName() const { return cd.FileName; }

public slots:
    void SSCommand1_Click();
    void SSCommand2_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The grid to export, set by the caller before it shows the dialog.
    QPointer<ui::FlexGrid> ExportGrid;

    // The file dialog's preset file name: offered by the save dialogs and used as it
    // stands for the HTML page.
    struct FileDialog {
        QString FileName;
    } cd;

    // Controls, reached from outside by their object names.
    QLabel *Label1;
    QLabel *Label3;
    QRadioButton *SSOption1;
    QRadioButton *SSOption2;
    QRadioButton *SSOption3;
    QRadioButton *SSOption4;
    QPushButton *SSCommand1;
    QPushButton *SSCommand2;
    QPushButton *CmdHelp;
    QLabel *Label2 = nullptr;  // the household copy's explanation

    const ExportDialogKind m_kind;

    enum class Format { Excel, Csv, Text };
    void exportThroughSaveDialog(Format format);
    void exportHtml();
    bool mayReplace(const QString &path);
    void reportFailure(const QString &path, const QString &reason);
};

// Shows the export dialog for grid, with the preset file name, modally over parent.
void ShowExportDialog(ui::FlexGrid *grid, const QString &defaultFileName, QWidget *parent = nullptr,
                      ExportDialogKind kind = ExportDialogKind::Shared);

}  // namespace exporting
