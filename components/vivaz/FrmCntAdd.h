#pragma once

#include <QDialog>
#include <QList>
#include <QSqlRecord>
#include <optional>

class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;

namespace ui {
class FlexGrid;
}

namespace components::vivaz {

// "Person Selection": the contact picker that AddVivaz shows. The user lists the
// contacts of the user database (by name, first or last name, narrowed to an initial
// letter), of the contacts folder ("Outlook Contact") or of the address book ("Outlook
// Express"), looks at one in the details pane, chooses its home or work address and
// confirms with "Link selected Person", which hands the contact to the module state.
// "X" leaves without a pick.
class FrmCntAdd : public QDialog {
    Q_OBJECT
public:
    explicit FrmCntAdd(QWidget *parent = nullptr);
    ~FrmCntAdd() override;

    // The load step: opens the connection at ContactDataPath and lists the database's
    // contacts by name. False, with the reason in error, when the database cannot be
    // opened or read; the window must not be shown then.
    bool Form_Load(QString *error = nullptr);

    // Whether the user confirmed a contact.
    bool picked() const { return m_picked; }

    // Closing by any way runs the unload step.
    void done(int result) override;

private:
    QFrame *SSSplash1;
    QLabel *Label11;
    QPushButton *CmdClose;
    QTabBar *TabSelect;
    QTabBar *Tabs1;
    QTabBar *ssTab1;
    QFrame *Picture1;
    ui::FlexGrid *fg1;
    // Over the empty list of an outside source: where its contacts come from.
    QFrame *fraContactsHint;
    QLabel *lblContactsHint;
    QPushButton *cmdContactsFolder;

    // The details pane.
    QLabel *lblid;
    QFrame *Shape1;
    QLabel *lblname;
    QLabel *Image1;
    QLabel *lblPhoto;
    QLabel *Label15;
    QLineEdit *txtcompany;
    QLabel *Label17;
    QLabel *dtcmbcate;
    QLabel *dtcmbsubcate;
    QLabel *Label50;
    QLabel *cmbpriority;
    QLabel *Label6;
    QLabel *Label7;
    QLineEdit *txtadd1;
    QLineEdit *txtadd2;
    QLabel *dtcmbcity;
    QLabel *dtcmbstate;
    QLabel *dtcmbpin;
    QLabel *dtcmbcountry;
    QLabel *Label19;
    QLabel *Label9;
    QLabel *Label1;
    QLabel *Label8;
    QLineEdit *txtbadd1;
    QLineEdit *txtbadd2;
    QLabel *dtcmbbcity;
    QLabel *dtcmbbstate;
    QLabel *dtcmbbpin;
    QLabel *dtcmbbcountry;
    QLabel *Label14;
    QLineEdit *txtstd;
    QLineEdit *txtph1;
    QLineEdit *txtph2;
    QLineEdit *TxtPh3;
    QLineEdit *txtmobile;
    QLineEdit *txtbstd;
    QLineEdit *txtbph1;
    QLineEdit *txtbph2;
    QLineEdit *txtbph3;
    QLineEdit *txtfax;
    QLabel *Label10;
    QLineEdit *txtemail1;
    QLineEdit *txtbemail1;
    QLabel *Label32;
    QLineEdit *txtweb;
    QLineEdit *txtbweb;
    QLabel *Label36;
    QLineEdit *Text4;
    QLabel *lblspmobile;
    QLabel *Label3;
    QRadioButton *OptHome;
    QRadioButton *OptWork;
    QPushButton *cmdslok;

    enum class Source { Database, Outlook, OutlookExpress };

    void buildWindow();
    void buildDetailsPane();
    void buildContactsHint();

    // The lists.
    void TabSelect_Click();
    void Tabs1_Click();
    void ssTab1_TabClick();
    void SearchContacts(const QString &field, const QString &letter);
    void LoadOutlookContacts();
    void LoadOutlookExpressContacts();
    bool openWholeTable();
    void setNameColumns();
    void showContactsHint();
    void cmdContactsFolder_Click();

    // The details of the current row.
    void showCurrentRow();
    void ShowContactDetails(qint32 id);
    void ShowOutlookContactDetails();
    void ShowGridSelection();
    void clearDetails();

    void cmdslok_Click();
    void CmdClose_Click();
    void Form_Unload();

    QGridLayout *m_details = nullptr;
    bool DatabaseMode = false;
    // Set while a list is being filled: moving onto its first row shows nothing.
    bool m_listing = false;
    // The source whose contact the pane shows, if any.
    std::optional<Source> m_shown;
    // The whole of CNT_MAIN as the load step (or the last switch to the database) read
    // it: the details are looked up here, one contact at a time.
    QList<QSqlRecord> m_sharedRecordset;
    bool m_picked = false;
};

}  // namespace components::vivaz
