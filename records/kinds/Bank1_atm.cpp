// ATM cards: PDA_ATMCARD through DataATM, listed in GridAtm. The number and the PIN
// are shown masked.
#include "records/financial/Bank1.h"

#include "common/db/RecordSource.h"
#include "common/ui/DataCombo.h"
#include "common/ui/DataGrid.h"
#include "common/ui/MaskedBox.h"
#include "common/ui/ToolBars.h"
#include "records/frame/Module1.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

// Lays out the ATM card list and carries a card through adding, showing, saving, cancelling and
// deleting, with m_atm.fields tying the input controls to DataATM. RecAddAtm opens a new row and
// swaps the toolbar and list for Save and Cancel. RecSaveAtm and RecCancelAtm bring them back and
// reload the controls through RecEditAtm.
void Bank1::layoutAtmGrid()
{
    GridAtm->setFormatString(QStringLiteral("|        Bank Name           |Person Name               ||||"));
    GridAtm->setColWidth(GridAtm->ColIndex(QStringLiteral("Bank Name")), 3000);
    GridAtm->setColWidth(GridAtm->ColIndex(QStringLiteral("Person Name")), 2500);
    GridAtm->setColWidth(0, 0);
    for (const char *hidden : {"Number", "Pin No", "Details", "ID"})
        GridAtm->setColHidden(GridAtm->ColIndex(QString::fromLatin1(hidden)), true);
}

void Bank1::RecAddAtm()
{
    DataATM->addNew();
    // If the source did not enter add mode, leaving here keeps the typed controls, the toolbar and
    // the list as they were, so Save never appears without a new row behind it.
    if (DataATM->editMode() != db::RecordSource::EditMode::AddNew)
        return;
    records::clearControls(m_atm.fields);
    TBank->setEnabled(false);
    CmdSaveATM->show();
    CmdCancelATM->show();
    LblView->hide();
    GridAtm->setEnabled(false);
    UnLocked();
}

void Bank1::RecEditAtm()
{
    if (DataATM->recordCount() == 0 || !DataATM->hasCurrent())
        return;
    records::fillControls(m_atm.fields, *DataATM, records::NationalDateFormat);
}

bool Bank1::RecSaveAtm()
{
    records::writeControls(m_atm.fields, *DataATM);
    // A failed update returns before the editing state is undone, so Save and Cancel stay up for
    // another try.
    if (!DataATM->update())
        return false;
    DataATM->refresh();
    RecEditAtm();
    records::ShowRecordPosition(DataATM);
    TBank->setEnabled(true);
    CmdSaveATM->hide();
    CmdCancelATM->hide();
    GridAtm->setEnabled(true);
    Locked();
    RestoreViewTools();
    return true;
}

void Bank1::RecCancelAtm()
{
    DataATM->cancelUpdate();
    TBank->setEnabled(true);
    CmdSaveATM->hide();
    CmdCancelATM->hide();
    GridAtm->setEnabled(true);
    Locked();
    RestoreViewTools();
    // Comes after cancelUpdate, so the controls show the stored row and not the dropped input.
    RecEditAtm();
}

void Bank1::RecDelAtm()
{
    // The question stands first in the test, so the user is asked even when no row is current; the
    // delete needs both.
    if (records::askYesNo(QStringLiteral("You want to Delete this Record"), records::MessageTitle) && DataATM->hasCurrent())
        DataATM->deleteCurrent();
    DataATM->refresh();
    RecEditAtm();
    layoutAtmGrid();
    records::ShowRecordPosition(DataATM);
}
