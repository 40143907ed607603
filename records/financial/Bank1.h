#pragma once

#include "common/db/Database.h"
#include "common/db/Written.h"

#include <QDate>
#include <QList>
#include <QVariantList>
#include <QWidget>

class QAction;
class QCloseEvent;
class QFrame;
class QLabel;
class QMenu;
class QMouseEvent;
class QPushButton;

namespace db {
class RecordSource;
}
namespace ui {
class KeyPad;
class ToolBars;
}  // namespace ui
namespace records {
class AtmCards;
class BankAccounts;
class BankLockers;
class CreditCards;
class FixedDeposits;
class IncomeTax;
class InsurancePolicies;
class LifePolicies;
class PropertyRecords;
class RecordKind;

// "Financial Record": the records program's start-up window. One record kind at a
// time, each an object of its own (records/kinds/) with its container, list, entry
// panel and pending record; the window holds which kind is shown and what every kind
// shares: the kind buttons, the toolbar with the record commands, the mode label, the
// details frame, the right-click menu and the one picker source. Closing it ends the
// program.
//
// One class, split by concern: the frame (Bank1.cpp, Bank1_layout.cpp), kind switching
// (Bank1_switch.cpp), the toolbar (Bank1_toolbar.cpp), the modes (Bank1_modes.cpp) and
// the views (Bank1_views.cpp).
class Bank1 : public QWidget {
    Q_OBJECT
    friend class records::RecordKind;

public:
    explicit Bank1(QWidget *parent = nullptr);
    ~Bank1() override;

    // The window that is open, if any.
    static Bank1 *current();

    // Lays out the deposits' list ("GridFD") or the ATM cards' ("GridATM") by column keys.
    void Gridsetup(const QString &GrdName, const QString &A1, const QString &A2, const QString &A3);
    // Every kind's entry fields read-only, or editable.
    void Locked();
    void UnLocked();
    // Edit mode for the kind shown.
    void FormEdit();
    void AlignKindFrames();
    void EnableKindButtons();
    void DisableKindButtons();

    // The schedule entries of a saved record (records/schedule).
    // Dates are passed as dates; an invalid expiry date stands for today. The failure,
    // where the entries could not be written.
    db::Written CopyExpiryToScheduler(qint64 recordId, const QString &recordText, const QDate &expiry,
                                      const QString &expiryCode, const QString &reminderCode, const QString &module);
    db::Written CopyDueDateToScheduler(qint64 recordId, const QString &recordText, const QDate &due,
                                       const QString &dueCode, const QString &module);

public slots:
    void TBank_ToolClick(const QString &id);
    void TBank_DropDown(const QString &id, const QPoint &position);
    void CmdLI_Click();
    void Back_Click();
    void cmdCnt_Click();
    void ApplyRecordView();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A "Household…" button beside each family list: the household is named, and a
    // member or a birthday added later, from wherever its persons are picked.
    void offerHousehold();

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
    QFrame *FrameUp;
    QPushButton *Back, *cmdCnt;
    QPushButton *SSCommand3;
    ui::KeyPad *KeyPad1;
    QLabel *lblUsername, *Label11, *Label12;
    QMenu *FMenu;
    QAction *MnuAdd, *MnuEdit, *MnuSave, *MnuCancel, *MnuPrevious, *MnuNext, *MnuSetup, *person, *mbank,
        *MnuDelete, *MnuClose;
    // The one picker source, and the source of ad-hoc queries.
    db::RecordSource *Data2 = nullptr;
    db::RecordSource *DataList = nullptr;

    // ----- the kinds -----
    records::BankAccounts *m_bank;
    records::FixedDeposits *m_deposits;
    records::CreditCards *m_cards;
    records::InsurancePolicies *m_insurance;
    records::PropertyRecords *m_property;
    records::IncomeTax *m_incomeTax;
    records::AtmCards *m_atm;
    records::BankLockers *m_lockers;
    records::LifePolicies *m_lifePolicies;
    QList<records::RecordKind *> m_kinds;  // every kind, in the order of their buttons

    // Bank1_layout.cpp
    void buildWindow();
    void buildToolbar();
    void buildMenu();
    // Enables the menu's commands that the kind shown can do in its present mode.
    void updateMenu();
    void connectHandlers();

    // Bank1.cpp
    void Form_Load();
    void Form_Unload();
    // A records file that cannot be opened or read is said when the window opens.
    void reportUnreadableRecords();
    // A kind's entry session, set up at once from the kind's own part and the window's:
    // its Save and Cancel, what it asks, what it guards and locks.
    void connectEntry(records::RecordKind &kind);
    // The controls outside the kinds' panels that switch the kind or act on it.
    QList<QObject *> waysOutOfKinds() const;
    void loadPicker(QWidget *picker, const QString &source, const QVariantList &values = {});
    void loadPersonList(QWidget *picker);
    void loadBankList(QWidget *picker, bool sorted);
    void clearPeriodBoxes();

    // Bank1_switch.cpp
    void switchKind(records::RecordKind &kind);
    QList<QPushButton *> kindButtons() const;
    QList<QWidget *> kindFrames() const;
    // The kind whose container is shown; null while none is.
    records::RecordKind *shownKind() const;

    // Bank1_toolbar.cpp
    void EnableAddEditTools(bool enabled);
    void toolAdd();
    void toolDel();
    // Whether the records file takes writes; where it does not, what the user asked for
    // ("No record can be added") is refused at once, with what is wrong with the file.
    bool writable() const { return m_db && !m_db->isReadOnly(); }
    bool refusedUnwritable(const QString &refused);

    // Bank1_modes.cpp
    void RestoreViewTools();
    void ShowDetailFrames();
    void setModeLabel(const QString &caption, quint32 oleColor);
    // The mode label back to "View Mode".
    void showViewMode();
    // Colours of the mode label.
    static constexpr quint32 kViewColor = 0x008000;  // green
    static constexpr quint32 kEditColor = 0x0000FF;  // red
    static constexpr quint32 kAddColor = 0xFF0000;   // blue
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

    // Read only where the file cannot be written, so that its records are still shown.
    db::DatabasePtr m_db;
};

}  // namespace records
