#pragma once

#include "records/engine/RecordKind.h"

class QCheckBox;
class QFrame;
class QLineEdit;
namespace ui {
class DataCombo;
class DataGrid;
class DateBox;
class KeyPad;
}  // namespace ui

namespace records {

// Insurance policies: PDA_INSURANCE through DataLi, in the panel Frame6 that no kind
// button leaves visible, with the premium details and payment list in the details
// frame; their expiry, reminder and next-due entries in the schedule.
class InsurancePolicies : public RecordKind {
    Q_OBJECT
public:
    explicit InsurancePolicies(Bank1 &window);

    QFrame *Frame6;
    ui::DataGrid *GridIns;
    QFrame *FrameIns;
    ui::DataCombo *DBCPersonNameIns, *dbcins;
    ui::DateBox *InsDate1, *InsDate2, *SSCMB3;
    QComboBox *Combo5;
    ui::KeyPad *KeyPad2;
    QPushButton *CmdSaveIns, *CmdCancelIns;
    QFrame *FrameInsSub;
    QLineEdit *txtAgent, *txtpolicy, *txtpremium;
    ui::DateBox *SSDTLDP, *SSDTNDUE;
    QComboBox *Combo2;
    QCheckBox *Check1;
    ui::DataGrid *VSFlexGrid1;
    QPushButton *CmdAdd;
    db::RecordSource *DataLi = nullptr;
    db::RecordSource *Data3 = nullptr;

    void build(QWidget *splash, QWidget *detailsFrame);
    void connectHandlers() override;
    void load() override;

    void RecAddIns();
    void RecEditIns();
    bool RecSaveIns();
    void RecCancelIns();
    // Whether the user said Yes; deleted is false when the delete asked for failed.
    bool RecDeleteIns(bool &deleted);
    void GridsizeINS();
    void GridsizePayment();

    void CmdAdd_Click();
    void DBCPersonNameIns_Click();
    void dbcins_GotFocus();
    void Combo5_Click();

    bool add() override;
    void fill() override { RecEditIns(); }
    bool save() override { return RecSaveIns(); }
    void cancel() override { RecCancelIns(); }
    bool remove() override;
    void relayout() override { GridsizeINS(); }
    void editSteps() override;
    void setLocked(bool locked) override;
    QString describeCurrent() const override;
    QComboBox *periodBox() const override { return Combo5; }

private:
    void expiryFromYears();
};

}  // namespace records
