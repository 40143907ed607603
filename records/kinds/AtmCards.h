#pragma once

#include "records/engine/RecordKind.h"

class QFrame;
class QPlainTextEdit;
namespace ui {
class DataCombo;
class DataGrid;
class MaskedBox;
}  // namespace ui

namespace records {

// ATM cards: PDA_ATMCARD through DataATM, listed in GridAtm. The number and the PIN
// are shown masked.
class AtmCards : public RecordKind {
    Q_OBJECT
public:
    explicit AtmCards(Bank1 &window);

    QFrame *Frame7;
    ui::DataGrid *GridAtm;
    QFrame *FrameATM;
    ui::DataCombo *DBCPersonNameATM, *DBCNameATM;
    ui::MaskedBox *TxtNumATM, *TxtPin;
    QPlainTextEdit *TxtDetails;
    QPushButton *CmdSaveATM, *CmdCancelATM;
    db::RecordSource *DataATM = nullptr;

    void build(QWidget *splash);
    void connectHandlers() override;
    void load() override;

    void RecAddAtm();
    void RecEditAtm();
    bool RecSaveAtm();
    void RecCancelAtm();
    // False when the delete asked for failed (and was said).
    bool RecDelAtm();
    // The list's layout by column keys (the window's Gridsetup for "GridATM").
    void layoutGrid(const QString &A1, const QString &A2);

    void DBCNameATM_GotFocus();
    void DBCPersonNameATM_GotFocus();

    bool add() override
    {
        RecAddAtm();
        return true;
    }
    void fill() override { RecEditAtm(); }
    bool save() override { return RecSaveAtm(); }
    void cancel() override { RecCancelAtm(); }
    bool remove() override;
    void relayout() override;
    void editSteps() override;
    void afterSave() override;
    void afterCancel() override { afterSave(); }
    void setLocked(bool locked) override;
    QString describeCurrent() const override;

private:
    void layoutAtmGrid();
};

}  // namespace records
