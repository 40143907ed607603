#pragma once

#include "records/engine/RecordKind.h"

class QFrame;
class QLineEdit;
namespace ui {
class DataCombo;
class DataGrid;
class DateBox;
class MaskedBox;
}  // namespace ui

namespace records {

// Bank accounts: PDA_BANK through Data1, listed in Grid1, entered in the panel Frame1.
class BankAccounts : public RecordKind {
    Q_OBJECT
public:
    explicit BankAccounts(Bank1 &window);

    QFrame *Frame3;
    ui::DataGrid *Grid1;
    QFrame *Frame1;
    ui::DataCombo *DBCPersonName, *DBCName;
    QLineEdit *TxtAccount;
    ui::DateBox *sscmb1;
    ui::MaskedBox *TxtBid;
    QLineEdit *txtamt;
    QPushButton *Cmdsave, *cmdcancel;
    db::RecordSource *Data1 = nullptr;

    void build(QWidget *splash);
    void connectHandlers() override;
    void load() override;

    void RecAdd();
    void RecEdit();
    bool RecSave();
    void RecCancel();
    // False when the delete asked for failed (and was said).
    bool RecDelete();
    void Gridsize(QString A1, QString A2);
    // The amount column shown third, for the subtotals of the amounts.
    void showAmountColumn();

    void DBCPersonName_GotFocus();
    void DBCName_GotFocus();

    bool add() override;
    void fill() override { RecEdit(); }
    bool save() override { return RecSave(); }
    void cancel() override { RecCancel(); }
    bool remove() override;
    void relayout() override;
    void editSteps() override;
    void setLocked(bool locked) override;
    QString describeCurrent() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

}  // namespace records
