#pragma once

#include "common/ui/ToolBars.h"
#include "platform/Drives.h"

#include <QComboBox>
#include <QLabel>
#include <QList>
#include <QListView>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>
#include <optional>

class QFileSystemModel;
class QStandardItemModel;
class QToolBar;

namespace utility {

// "Windows Utility": Control Panel applets, the shell's special folders, common
// programs, the user's folders and the system tools. Closing it ends the program.
class frmControlPanel : public QWidget {
    Q_OBJECT
public:
    explicit frmControlPanel(QWidget *parent = nullptr);
    ~frmControlPanel() override;

    // Public members around the shell's dialogs and the registry.
    void StartSysInfo();
    bool GetKeyValue(int KeyRoot, const QString &KeyName, const QString &SubKeyRef, QString &KeyVal);
    bool CancelError() const { return m_cancelError; }
    void setCancelError(bool vData) { m_cancelError = vData; }
    qint32 hOwner() const { return m_hOwner; }
    void sethOwner(qint32 New_hOwner) { m_hOwner = New_hOwner; }
    QString DialogTitle() const { return m_dialogTitle; }
    void setDialogTitle(const QString &sTitle) { m_dialogTitle = sTitle; }
    void ShowShutDown();
    void ShowRun();
    qint32 ShowFormat(qint32 iDrive, qint32 iCapacity, qint32 iFormatType);

    // The applet table: entry captions and command lines (index 0 is System Information).
    struct Applet {
        const char *entry;
        const char *commandLine;
    };
    static const QList<Applet> &appletTable();
    static const QList<Applet> &appletButtons();
    // The shell folders in list order: CSIDL and caption.
    static const QList<QPair<int, QString>> &shellFolderTable();

    // Fills the drive list (removable drives first; a drive's number is its place).
    void setDrives(const QList<platform::Drive> &drives);

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    // Controls, named as the window names them. Those of the "List View", "Utilities",
    // "Programs" and "Open Folder" pages are made when their page is first opened.
    QPushButton *SSCommand1;
    QLabel *Label1;
    QPushButton *CmdHelp;
    QToolBar *SSActiveToolBars1;
    QTabWidget *SSActiveTabs1;
    QTabWidget *SSActiveTabs2;
    QList<QPushButton *> Icon;
    QPushButton *Control;
    QPushButton *cmdRun;
    QComboBox *Drive1;
    QPushButton *cmdDiskCopy;
    QPushButton *cmdFormat;
    QPushButton *cmdFormatFloppy;
    QPushButton *cmdSystemProperties;
    QPushButton *cmdShutDown;
    QPushButton *cmdShow;
    QPushButton *cmdHide;
    QListWidget *cboPanel = nullptr;
    QListWidget *cboShellFolders = nullptr;
    QListView *ShellBrowser = nullptr;
    QLabel *Label4 = nullptr;
    ui::ToolBars *SSActiveToolBars2 = nullptr;

    QWidget *buildSystemPage();
    void buildListViewPage(QWidget *page);
    void buildUtilitiesPage(QWidget *page);
    void buildProgramsPage(QWidget *page);
    void buildOpenFolderPage(QWidget *page);
    QPushButton *button(const QString &name, const QString &caption, QWidget *parent);
    void Form_Load();
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Event handlers.
    void cboPanel_Click(int index);
    void Icon_Click(int index);
    void cboShellFolders_Click();
    void SSActiveToolBars2_ToolClick(const QString &id);
    void ShowOpenDialogAt(const QString &windowsOrNativePath);
    void openWithItsProgram(const QString &path);
    void StartByShell(const QString &program, const QString &failureMessage);
    // Starts an applet's or a tool's command line; says so when this system has no
    // program for it or when the program ends at once in failure.
    void StartApplet(const QString &commandLine, const QString &function);
    static void ShowNotAvailable(const QString &function, const QString &why = {});
    void ControlPanelProgram();
    void Drive1_Change();
    void cmdDiskCopy_Click();
    void cmdFormat_Click();
    void cmdFormatFloppy_Click();
    void ShellBrowser_DblClick(const QModelIndex &index);
    void cmdHide_Click();
    void cmdShow_Click();
    void cmdSystemProperties_Click();
    void cmdRun_Click();
    void cmdShutDown_Click();

    // The drive test: the selected drive, whether it is removable and its number.
    struct DriveTest {
        QString d;
        bool removable = false;
        int n = -1;
    };
    std::optional<DriveTest> driveTest() const;

    QMap<QString, QString> ShellFolderNames;  // caption by CSIDL written in decimal
    QFileSystemModel *m_folderModel = nullptr;
    QStandardItemModel *m_virtualModel = nullptr;
    QList<platform::Drive> m_drives;
    bool m_cancelError = false;
    qint32 m_hOwner = 0;
    QString m_dialogTitle;
    QString m_dialogPrompt;
    qint32 m_runDialogOptions = 0;
};

}  // namespace utility
