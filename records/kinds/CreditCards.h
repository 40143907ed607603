#pragma once

#include "records/engine/RecordKind.h"

class QFrame;
class QPlainTextEdit;
namespace ui {
class DataCombo;
class DataGrid;
class DateBox;
class MaskedBox;
}  // namespace ui

namespace records {

// Credit cards: rows of PDA_MASTER whose Item is "Credit Card", through DataCC, listed
// in GridCC. The card number is text, kept digit for digit, and shown masked.
class CreditCards : public RecordKind {
    Q_OBJECT
public:
    explicit CreditCards(Bank1 &window);

    QFrame *Frame5;
    ui::DataGrid *GridCC;
    QPushButton *CmdRevealCC;
    QFrame *FrameCC, *FrameCCDetail;
    ui::DataCombo *DBCPersonNameCC, *DBCType, *DBCNameCC;
    ui::MaskedBox *TxtNumberC;
    ui::DateBox *SSDateCombo1, *SSDateCombo14;
    QComboBox *Combo3;
    QPlainTextEdit *Text2;
    QPushButton *CmdSaveCC, *CmdCancelCC;
    db::RecordSource *DataCC = nullptr;

    void build(QWidget *splash);
    void connectHandlers() override;
    void load() override;

    void RecAddCC();
    void RecEditCC();
    bool RecSaveCC();
    void RecCancelCC();
    // False when the delete asked for failed (and was said).
    bool RecDeleteCC();
    void GridsizeCC(QString key1, QString key2, QString key3);

    void DBCPersonNameCC_Click();
    void DBCType_GotFocus();
    void DBCNameCC_GotFocus();
    void Combo3_Click();

    bool add() override
    {
        RecAddCC();
        return true;
    }
    void fill() override { RecEditCC(); }
    bool save() override { return RecSaveCC(); }
    void cancel() override { RecCancelCC(); }
    bool remove() override;
    void relayout() override;
    void editSteps() override;
    void setLocked(bool locked) override;
    QString describeCurrent() const override;
    QComboBox *periodBox() const override { return Combo3; }

private:
    void expiryFromYears();
};

}  // namespace records
