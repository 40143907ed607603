/*
 * Shows, adds, edits and deletes the property records of PDA_LAND in a frame with a list and three
 * tabs. RecordKind drives it through the overrides, most of which pass straight to the Rec methods
 * that do the work on DataLand. The order is build, then connectHandlers and load, then the rest.
 * The area boxes convert into each other through eventFilter and areaTyped.
 */
#pragma once

#include "records/engine/RecordKind.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
namespace ui {
class DataCombo;
class DataGrid;
class DateBox;
}  // namespace ui

namespace records {

// Property: PDA_LAND through DataLand, listed in GridPR; the area kept in square feet
// and square yards.
class PropertyRecords : public RecordKind {
    Q_OBJECT
public:
    explicit PropertyRecords(Bank1 &window);

    // The control pointers have no initial value and are valid only once build has run.
    QFrame *Frame8;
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
    QFrame *FramePRSub;
    // Null until load creates it.
    db::RecordSource *DataLand = nullptr;

    void build(QWidget *splash, QWidget *detailsFrame);
    void connectHandlers() override;
    void load() override;

    void RecAddPR();
    void RecEditPR();
    bool RecSavePR();
    void RecCancelPR();
    // False when the delete asked for failed (and was said).
    bool RecDelPR();
    void GridsizePR(const QString &key1, const QString &key2, const QString &key3);

    void CmbType_GotFocus();

    bool add() override
    {
        RecAddPR();
        // Starting a new record is never refused here; a refusal can come only from save.
        return true;
    }
    void fill() override { RecEditPR(); }
    bool save() override { return RecSavePR(); }
    void cancel() override { RecCancelPR(); }
    bool remove() override;
    void relayout() override;
    void editSteps() override;
    void afterCancel() override;
    void setLocked(bool locked) override;
    QString describeCurrent() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void areaTyped(QLineEdit *box);
    void placeSqYardLabel();
};

}  // namespace records
