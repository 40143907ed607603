#pragma once

#include "records/engine/RecordKind.h"

class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
namespace ui {
class DataCombo;
class DataGrid;
class DataList;
}  // namespace ui

namespace records {

// Income tax: a person's PDA_INCOMETAX row through DataIT, found by the person list,
// and the yearly incomes in PDA_INCOME, listed in GridIncome.
class IncomeTax : public RecordKind {
    Q_OBJECT
public:
    explicit IncomeTax(Bank1 &window);

    QFrame *FrameIT;
    ui::DataList *DBList2_0;  // the person list
    QTabWidget *TabIT;
    ui::DataCombo *DBCPersonNameIT;
    QLineEdit *TPanNo;
    QPlainTextEdit *TxtRemarkIT;
    QLineEdit *TxtIt;
    QPushButton *CmdSaveIT, *CmdCancelIT;
    ui::DataGrid *GridIncome;
    QPushButton *CmdAddIT;
    db::RecordSource *DataIT = nullptr;
    db::RecordSource *DataIncome = nullptr;

    void build(QWidget *splash);
    void connectHandlers() override;
    void load() override;

    void RecAddIT();
    void RecEditIT();
    bool RecSaveIT();
    void RecCancelIT();
    // False when the delete asked for failed (and was said).
    bool RecDeleteIT();

    void DBList2_GotFocus();
    void DBList2_Click();
    void CmdAddIT_Click();

    bool add() override
    {
        RecAddIT();
        return true;
    }
    void fill() override { RecEditIT(); }
    bool save() override { return RecSaveIT(); }
    void cancel() override { RecCancelIT(); }
    bool remove() override;
    void editSteps() override;
    void setLocked(bool locked) override;
    QString describeCurrent() const override;
    void onShow() override;

private:
    void loadPerson(const QString &name);
    void layoutIncomeGrid(const QString &header);
    // The years added to PDA_INCOME while the record is edited (their rowids): a Cancel
    // takes them away again.
    QList<qint64> m_yearsAdded;
};

}  // namespace records
