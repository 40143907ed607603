#pragma once

#include "records/engine/RecordKind.h"

#include <QList>

class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
namespace ui {
class DataCombo;
class DataGrid;
class DateBox;
}  // namespace ui

namespace records {

// Fixed deposits: rows of PDA_MASTER whose Item is "Fixed Deposit" or "Deposit",
// through Datafd, listed in GridFD; their maturity dates reach the diary's schedule.
class FixedDeposits : public RecordKind {
    Q_OBJECT
public:
    explicit FixedDeposits(Bank1 &window);

    QFrame *Frame2;
    ui::DataGrid *GridFD;
    QTabWidget *TabFD;
    QFrame *FrameFD, *FrameFDDetail, *FrameFDSub;
    ui::DataCombo *DBCPersonNameFD, *DBCNameFD;
    QComboBox *TxtAmount;
    QList<ui::DateBox *> FdCmb1;
    QComboBox *Combo4;
    QComboBox *txtnumber;
    QLineEdit *Text1;
    QPlainTextEdit *TxtRemark;
    QPushButton *CmdSaveFD, *CmdCancelFD;
    db::RecordSource *Datafd = nullptr;

    void build(QWidget *splash);
    void connectHandlers() override;
    void load() override;

    void RecAddFD();
    void RecEditFD();
    bool RecSaveFD();
    void RecCancelFD();
    // False when the delete asked for failed (and was said).
    bool RecDeleteFD();
    // The list's layout by column keys (the window's Gridsetup for "GridFD").
    void layoutGrid(QString A1, QString A2, const QString &A3);

    void DBCPersonNameFD_GotFocus();
    void DBCNameFD_GotFocus();
    void Combo4_Click();

    bool add() override;
    void fill() override { RecEditFD(); }
    bool save() override { return RecSaveFD(); }
    void cancel() override { RecCancelFD(); }
    bool remove() override;
    void relayout() override;
    void editSteps() override;
    void setLocked(bool locked) override;
    QString describeCurrent() const override;
    QComboBox *periodBox() const override { return Combo4; }

private:
    void maturityFromPeriod();
};

}  // namespace records
