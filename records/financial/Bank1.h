#pragma once

#include "common/db/Database.h"
#include "records/engine/RecordKind.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QVariantList>
#include <QPointer>
#include <QWidget>
#include <functional>

class QAction;
class QKeyEvent;
class QMouseEvent;
class QCloseEvent;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace db {
class RecordSource;
}
namespace ui {
class DataCombo;
class DataGrid;
class DataList;
class DateBox;
class KeyPad;
class MaskedBox;
class ToolBars;
}  // namespace ui

// "Financial Record": the records program's start-up window. One record kind at a
// time, each in a container of its own with a list on the left and an entry panel on
// the right; kind buttons switch between them, the toolbar carries the record commands,
// view and edit modes lock and unlock the panels. Closing it ends the program.
//
// One class, split by concern: the frame (Bank1.cpp, Bank1_layout.cpp), kind switching
// (Bank1_switch.cpp), the toolbar (Bank1_toolbar.cpp), the modes (Bank1_modes.cpp), the
// views (Bank1_views.cpp), and one file per kind under records/kinds/.
class Bank1 : public QWidget {
    Q_OBJECT
public:
    explicit Bank1(QWidget *parent = nullptr);
    ~Bank1() override;

    // The window that is open, if any.
    static Bank1 *current();

    // ----- the frame -----
    QWidget *SSSplash1;
    QLabel *Label18;
    QFrame *SSFrame2;
    ui::ToolBars *TBank;
    QPushButton *SSCommand2;
    QLabel *LblView;
    QLabel *LblCap;
    QPushButton *SbPic;
    QPushButton *CmdBank, *CmdFD, *CmdCC, *CmdAtm, *CmdLocker, *CmdLI, *CmdIT, *CmdProperty;
    QFrame *SSFrame1;
    QFrame *Frame3, *Frame2, *Frame5, *Frame7, *FrameLocker, *Frame6, *FrameIT, *Frame8;
    QWidget *SSActiveTabs1;  // the person list beside the tabs of the policies and payments
    QTabWidget *PolicyTabs;
    QWidget *SSActiveTabPanel1, *SSActiveTabPanel2;
    QFrame *FrameUp, *FramePRSub, *FrameInsSub;
    QPushButton *Back, *cmdCnt;
    QPushButton *SSCommand3;
    ui::KeyPad *KeyPad1;
    QLabel *lblUsername, *Label11, *Label12;
    QMenu *FMenu;
    QAction *MnuAdd, *MnuEdit, *MnuSave, *MnuCancel, *MnuPrevious, *MnuNext, *MnuSetup, *person, *mbank,
        *MnuDelete, *MnuClose;

    // The data controls.
    db::RecordSource *Data1, *Data2, *Data3, *Datafd, *DataCC, *DataLi, *DataLand, *DataIT, *DataIncome, *DataATM,
        *DataLocker, *DataList;
    QList<db::RecordSource *> Data4;

    // Fixed choice lists shared by several kinds.
    QComboBox *Combo2, *Combo3, *Combo4, *Combo5;

    // ----- bank accounts -----
    ui::DataGrid *Grid1;
    QFrame *Frame1;
    ui::DataCombo *DBCPersonName, *DBCName;
    QLineEdit *TxtAccount;
    ui::DateBox *sscmb1;
    ui::MaskedBox *TxtBid;
    QLineEdit *txtamt;
    QPushButton *Cmdsave, *cmdcancel;

    // ----- fixed deposits -----
    ui::DataGrid *GridFD;
    QTabWidget *TabFD;
    QFrame *FrameFD, *FrameFDDetail, *FrameFDSub;
    ui::DataCombo *DBCPersonNameFD, *DBCNameFD;
    QComboBox *TxtAmount;
    QList<ui::DateBox *> FdCmb1;
    QComboBox *txtnumber;
    QLineEdit *Text1;
    QPlainTextEdit *TxtRemark;
    QPushButton *CmdSaveFD, *CmdCancelFD;

    // ----- credit cards -----
    ui::DataGrid *GridCC;
    QPushButton *CmdRevealCC;
    QFrame *FrameCC, *FrameCCDetail;
    ui::DataCombo *DBCPersonNameCC, *DBCType, *DBCNameCC;
    ui::MaskedBox *TxtNumberC;
    ui::DateBox *SSDateCombo1, *SSDateCombo14;
    QPlainTextEdit *Text2;
    QPushButton *CmdSaveCC, *CmdCancelCC;

    // ----- ATM cards -----
    ui::DataGrid *GridAtm;
    QFrame *FrameATM;
    ui::DataCombo *DBCPersonNameATM, *DBCNameATM;
    ui::MaskedBox *TxtNumATM, *TxtPin;
    QPlainTextEdit *TxtDetails;
    QPushButton *CmdSaveATM, *CmdCancelATM;

    // ----- bank lockers -----
    ui::DataList *DBListLocker;
    QListWidget *List1;
    QComboBox *TxtContents;
    QPushButton *CmdSaveLocker, *CmdCancelLocker;

    // ----- insurance -----
    ui::DataGrid *GridIns;
    QFrame *FrameIns;
    ui::DataCombo *DBCPersonNameIns, *dbcins;
    ui::DateBox *InsDate1, *InsDate2, *SSCMB3;
    ui::KeyPad *KeyPad2;
    QPushButton *CmdSaveIns, *CmdCancelIns;
    QLineEdit *txtAgent, *txtpolicy, *txtpremium;
    ui::DateBox *SSDTLDP, *SSDTNDUE;
    QCheckBox *Check1;
    ui::DataGrid *VSFlexGrid1;
    QPushButton *CmdAdd;

    // ----- property -----
    ui::DataGrid *GridPR;
    QLabel *LblExpiry;
    QTabWidget *TabPR;
    QFrame *FramePR, *FramePRDetail, *FramePRRegistry;
    ui::DataCombo *CmbType;
    QLineEdit *TxtLoc;
    QPlainTextEdit *TxtAdd;
    QLineEdit *TxtArea, *txtareayd, *TxtSize;
    ui::DateBox *SSDate1;
    QLineEdit *TxtMark, *TxtApprox, *TxtPurR, *TxtPurA;
    QPlainTextEdit *TxtU1;
    QCheckBox *Regi, *Tran;
    QLineEdit *TxtReg, *TxtPower;
    QPushButton *CmdSavePR, *CmdCancelPR;

    // ----- income tax -----
    QList<ui::DataList *> DBList2;  // 0 income tax, 1 life insurance
    QTabWidget *TabIT;
    ui::DataCombo *DBCPersonNameIT;
    QLineEdit *TPanNo;
    QPlainTextEdit *TxtRemarkIT;
    QPushButton *CmdSaveIT, *CmdCancelIT;
    ui::DataGrid *GridIncome;
    QPushButton *CmdAddIT;
    QLineEdit *TxtIt;

    // ----- life policies and premium payments -----
    ui::DataGrid *GrdPolicy;
    ui::DateBox *Date1, *Date2;
    QPushButton *PolicySave, *PolicyCancel;
    ui::DataGrid *VSFlexGrid2, *GrdPayment;
    ui::DateBox *Date3, *Date4;
    QPushButton *PaymentAdd, *PaymentEdit, *PaymentSave, *PaymentCancel;
    QLabel *Label9;

    // The Item of the deposit or card being added or edited.
    QString CurrentItem;
    // True while either life-insurance grid is in add or edit mode.
    bool PolicyEditing = false;

    // ----- public members -----
    void Gridsetup(const QString &GrdName, QString A1, QString A2, QString A3);
    void Locked();
    void UnLocked();
    void FormEdit();
    void AlignKindFrames();
    void EnableKindButtons();
    void DisableKindButtons();

    void RecAdd();
    void RecEdit();
    bool RecSave();
    void RecCancel();
    void RecPrevious();
    void RecNext();
    void RecDelete();
    void Gridsize(QString A1, QString A2);

    void RecAddFD();
    void RecEditFD();
    bool RecSaveFD();
    void RecCancelFD();
    void RecDeleteFD();

    void RecAddCC();
    void RecEditCC();
    bool RecSaveCC();
    void RecCancelCC();
    void RecDeleteCC();
    void GridsizeCC(QString key1, QString key2, QString key3);

    void RecAddIns();
    void RecEditIns();
    bool RecSaveIns();
    void RecCancelIns();
    bool RecDeleteIns();
    void GridsizeINS();

    void RecAddPR();
    void RecEditPR();
    bool RecSavePR();
    void RecCancelPR();
    void RecDelPR();
    void GridsizePR(const QString &key1, const QString &key2, const QString &key3);

    void RecAddIT();
    void RecEditIT();
    bool RecSaveIT();
    void RecCancelIT();
    void RecDeleteIT();

    void RecAddAtm();
    void RecEditAtm();
    bool RecSaveAtm();
    void RecCancelAtm();
    void RecDelAtm();

    void RecAddLocker();
    void RecEditLocker();
    bool RecSaveLocker();
    void RecCancelLocker();
    void RecDelLocker();

    void GridsizePolicy();
    void GridsizePremium();
    void GridsizePayment();
    void LoadPersonPolicies();

    // The schedule entries of a saved record (records/schedule).
    // Dates are passed as dates; an invalid expiry date stands for today.
    void CopyExpiryToScheduler(qint64 recordId, const QString &recordText, const QDate &expiry,
                               const QString &expiryCode, const QString &reminderCode, const QString &module);
    void CopyDueDateToScheduler(qint64 recordId, const QString &recordText, const QDate &due, const QString &dueCode,
                                const QString &module);

public slots:
    void TBank_ToolClick(const QString &id);
    void TBank_DropDown(const QString &id, const QPoint &position);

    // Kind buttons.
    void CmdBank_Click();
    void CmdFD_Click();
    void CmdCC_Click();
    void CmdAtm_Click();
    void CmdLocker_Click();
    void CmdLI_Click();
    void CmdIT_Click();
    void CmdProperty_Click();
    void Back_Click();
    void cmdCnt_Click();

    // Save and Cancel buttons of the kinds.
    void Cmdsave_Click();
    void cmdcancel_Click();
    void CmdSaveFD_Click();
    void CmdCancelFD_Click();
    void CmdSaveCC_Click();
    void CmdCancelCC_Click();
    void CmdSaveIns_Click();
    void CmdCancelIns_Click();
    void CmdSaveIT_Click();
    void CmdCancelIT_Click();
    void CmdSavePR_Click();
    void CmdCancelPR_Click();
    void CmdSaveLocker_Click();
    void CmdCancelLocker_Click();
    void CmdSaveATM_Click();
    void CmdCancelATM_Click();

    // Pickers: each points the shared source at its own list when it gets the focus.
    void DBCPersonName_GotFocus();
    void DBCName_GotFocus();
    void DBCPersonNameFD_GotFocus();
    void DBCNameFD_GotFocus();
    void DBCPersonNameCC_Click();
    void DBCType_GotFocus();
    void DBCNameCC_GotFocus();
    void DBCPersonNameIns_Click();
    void dbcins_GotFocus();
    void CmbType_GotFocus();
    void DBCNameATM_GotFocus();
    void DBCPersonNameATM_GotFocus();
    void DBListLocker_GotFocus();
    void DBListLocker_Click();
    void DBList2_GotFocus(int index);
    void DBList2_Click(int index);

    // Period lists and dates.
    void Combo4_Click();
    void Combo3_Click();
    void Combo5_Click();

    // Lists of the life-insurance tabs.
    void GrdPolicy_Click();
    void PolicySave_Click();
    void PolicyCancel_Click();
    void PaymentAdd_Click();
    void PaymentEdit_Click();
    void PaymentSave_Click();
    void PaymentCancel_Click();
    void GrdPayment_Click();
    void VSFlexGrid2_RowColChange();
    void CmdAdd_Click();
    void CmdAddIT_Click();

    // Views.
    void ApplyRecordView();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Bank1_layout.cpp
    void buildWindow();
    void buildBankPanel();
    void buildDepositPanel();
    void buildCardPanel();
    void buildAtmPanel();
    void buildLockerPanel();
    void buildInsurancePanel();
    void buildPropertyPanel();
    void buildIncomeTaxPanel();
    void buildPolicyTabs();
    void buildToolbar();
    void buildMenu();
    void connectHandlers();
    void describeKinds();

    // Bank1.cpp
    void Form_Load();
    void Form_Unload();
    db::RecordSource *newDataControl(const QString &name);
    void openData(db::RecordSource *data, const QString &source, const QVariantList &values = {});
    void loadPicker(QWidget *picker, const QString &source, const QVariantList &values = {});
    void loadPersonList(QWidget *picker);
    void loadBankList(QWidget *picker, bool sorted);
    void clearPeriodBoxes();

    // Bank1_switch.cpp
    void switchKind(records::RecordKind &kind);
    QList<QPushButton *> kindButtons() const;
    QList<QWidget *> kindFrames() const;

    // Bank1_toolbar.cpp
    void EnableAddEditTools(bool enabled);
    void toolAdd();
    void toolDel();
    bool deletePolicy();

    // Bank1_modes.cpp
    void RestoreViewTools();
    void ShowDetailFrames();
    void setModeLabel(const QString &caption, quint32 oleColor);
    // Colours of the mode label.
    static constexpr quint32 kViewColor = 0x008000;  // green
    static constexpr quint32 kEditColor = 0x0000FF;  // red
    static constexpr quint32 kAddColor = 0xFF0000;   // blue
    void viewModeAfter(records::RecordKind &kind);
    void saveButton(records::RecordKind &kind);
    void cancelButton(records::RecordKind &kind);
    bool inViewMode() const;
    // Whether a control is shown in its window (whether or not the window is on screen).
    static bool shown(const QWidget *w) { return !w->isHidden(); }

    // Bank1_views.cpp
    void UncheckViewTools();
    void viewCommand(const QString &id);
    void orderByPerson();
    void orderByBank();
    void orderProperty(const QString &order);
    void subtotalByPerson();
    void subtotalByBank();

    // kinds/
    void fillDepositAmount();
    void maturityFromPeriod();
    void expiryFromYears();
    void insuranceExpiryFromYears();
    void areaTyped(QLineEdit *box);
    void placePolicyPickers();
    void placePaymentPickers();
    void placeSqYardLabel();
    void loadIncomeTaxPerson(const QString &name);
    void layoutIncomeGrid(const QString &header);
    void layoutAtmGrid();
    void beginGridEdit(db::RecordSource *data);
    void revertGridEdit(db::RecordSource *data);
    void endPolicyEditing();
    void endPaymentEditing();
    // Writes a kind's pending record and then, with the id read back, its schedule
    // entries, all in one transaction; false when nothing was written.
    bool writeWithSchedule(db::RecordSource *data, const std::function<void(qint64 id)> &schedule);

    db::DatabasePtr m_db;
    records::RecordKind m_bank, m_deposits, m_cards, m_insurance, m_property, m_incomeTax, m_atm, m_lockers;
    // The orders in which the commands test the kinds' containers.
    QList<records::RecordKind *> m_toolbarOrder;  // Add and Del
    QList<records::RecordKind *> m_editOrder;     // FormEdit
    QList<records::RecordKind *> m_viewOrder;     // ApplyRecordView

    // What the grids of the life-insurance tabs held when an add or edit began, so that
    // Cancel can put it back.
    struct GridEdit {
        QList<QVariantList> rows;  // each record's values, the key first
        QStringList fields;
        QList<qint64> keys;
    };
    QHash<db::RecordSource *, GridEdit> m_gridEdits;
    qint64 m_addedPolicy = -1;
    qint64 m_addedPayment = -1;

    QString m_lockerOldText;  // the contents an edit started from
};
