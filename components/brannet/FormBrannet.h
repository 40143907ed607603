#pragma once

#include "mailingRules.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QCheckBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabBar;

namespace db {
class RecordSource;
}
namespace report {
class ReportViewer;
}
namespace ui {
class DataGrid;
class FlexGrid;
class ToolBars;
}

namespace components::brannet {

// The mailing-list window: people gathered from seven kinds of list (one page of the
// tab strip each), the card of the member chosen, and the list shown turned into
// labels and lists, an export of names and addresses or a letter to one member. It
// reads the user database and writes nothing to it.
class FormBrannet : public QDialog {
    Q_OBJECT
public:
    explicit FormBrannet(QWidget *parent = nullptr);
    ~FormBrannet() override;

    // The load step: opens the connection, reads the household and the contacts and
    // fills the start page. False, with the reason in error, when the database cannot
    // be opened; the window is then not to be shown.
    bool Form_Load(QString *error);

    // The page shown, 1 to 7.
    int page() const { return m_page; }

    // The query of the list shown, stored in ExportSql for the reports and the export.
    // Nothing when it cannot be built.
    std::optional<Query> ExportQry();

private:
    QLabel *Label19;
    QLabel *LblTab;
    QLabel *Label1;
    QTabBar *SSActiveTabs1;
    QPushButton *CmdFunction;
    ui::ToolBars *SSActiveToolBars1;
    QPushButton *dxColorBtn6;
    QLabel *Label22;
    QLabel *Label23;
    ui::FlexGrid *ListGrid1;
    QFrame *Frame1;
    QCheckBox *Check1;
    QCheckBox *Check2;
    QCheckBox *Check3;
    QProgressBar *pb1;
    QFrame *FGPhoneFrame;
    ui::DataGrid *FGPhone;
    QPushButton *sshelp;
    QLabel *Label17;

    // The contact card.
    QFrame *Picture1;
    QLabel *lblcmp, *lblbus, *lbljob, *LblRel, *lblst, *lblcat, *lblsub;
    QLabel *lbladd1, *lbladd2, *lblcity, *lblstate, *lblcountry;
    QLabel *lblbadd1, *lblbadd2, *lblbcity, *lblbstate, *lblbcountry;
    QLabel *lblhph1, *lblhph2, *lblhph3, *lblwph1, *lblwph2, *lblwph3;
    QLabel *lblmobile, *lblspmobile;
    QLabel *lblspouse, *lblaspouse;
    QLabel *lblkid1, *lblakid1, *lblkid2, *lblkid3;

    // The letter.
    QProgressBar *ProgressBar1;

    // The report page.
    report::ReportViewer *arV;
    QFrame *Frame2;
    QLabel *Label2;
    QLabel *Label3;
    QList<QRadioButton *> Options;  // Option1 to Option5
    QProgressBar *pp1;
    QPushButton *dxColorBtn1;

    // The export panel.
    QFrame *SSFrame1;
    QLabel *Label10;
    QRadioButton *opth, *optw1, *optw2;
    QRadioButton *Option6, *Option8, *Option7;
    QPushButton *SSCommand3;
    QPushButton *SSCommand1;

    void buildWindow();
    void buildCard();
    void buildReportPage();
    void buildExportPanel();

    // Pages, lists and members.
    void SSActiveTabs1_TabClick(int page);
    void ListGrid1_Click();
    void SSActiveToolBars1_ToolClick(const QString &id);
    void applyFilters();
    void ShowListNames();
    void ShowListMembers(const QString &key);
    void ShowGroupMembers(qint64 id);
    void ShowFamilyMembers();
    void ApplyContactFilters(bool p1, bool p2, bool city);
    void FormatMemberGrid();
    // Puts a query's rows into the list grid; false (said) when it fails.
    bool bindList(const Query &query);
    // Binds the member grid to a query; false (said) when it fails.
    bool bindMembers(const Query &query);
    QStringList checkedRelations();
    void setTabColour();
    void setListFormat(const QString &format);
    void failed(const QString &what, const QString &why);

    // The card.
    // The key of the member grid's current row, in the contacts; none for a row that
    // holds no member.
    std::optional<qint64> memberKey() const;
    // The contact whole, read by its key when it is needed; none when it is gone.
    std::optional<QSqlRecord> contactOf(qint64 id) const;
    void ShowContactCard();
    void FGPhone_Click();
    void FGPhone_AfterDataRefresh();
    void showCardFields(const QSqlRecord *contact);

    // The letter.
    void WriteLetter();
    bool WriteLetterFile(const QString &path, QString *error);

    // Reports.
    void ShowReportOptions();
    void Option_Click(int index);
    void closeReportPage();

    // Export.
    void OpenExportPanel();
    void SSCommand3_Click();

    db::RecordSource *m_members = nullptr;  // what the member grid shows
    int m_page = MailPage;
    int m_shownEntry = -1;  // the list grid's row whose members are shown
    bool m_loading = false;
    QString m_exportPath;  // the save dialog's last file name
};

}  // namespace components::brannet
