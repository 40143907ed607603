// Fixed deposits: rows of PDA_MASTER whose Item is "Fixed Deposit" or "Deposit".
#include "records/financial/Bank1.h"

#include "common/db/RecordSource.h"
#include "common/ui/DataCombo.h"
#include "common/ui/DataGrid.h"
#include "common/ui/DateBox.h"
#include "common/ui/ToolBars.h"
#include "platform/Services.h"
#include "records/engine/FieldRules.h"
#include "records/frame/Module1.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

// Stores a record together with its schedule entries, and carries a fixed deposit through adding,
// showing, saving, cancelling and deleting on Datafd. writeWithSchedule updates the record, passes
// its ID to a callback and commits both in one transaction; the credit card and insurance saves
// use it too. CurrentItem carries the row's Item from RecAddFD or RecEditFD to RecSaveFD.
bool Bank1::writeWithSchedule(db::RecordSource *data, const std::function<void(qint64)> &schedule)
{
    if (!m_db)
        return false;
    QSqlDatabase sql = m_db->sql();
    sql.transaction();
    // The record goes first because the callback needs its ID; when the update fails, the callback
    // is not run.
    if (!data->update()) {
        sql.rollback();
        return false;
    }
    schedule(data->value(QStringLiteral("ID")).toLongLong());
    if (!sql.commit()) {
        sql.rollback();
        // The source has already taken the update as done, so after the rollback it is reloaded to
        // match what the database holds.
        data->refresh();
        return false;
    }
    return true;
}

void Bank1::RecAddFD()
{
    Datafd->addNew();
    // Without add mode nothing is cleared and the toolbar stays, so the user is not left typing
    // into a row that does not exist.
    if (Datafd->editMode() != db::RecordSource::EditMode::AddNew)
        return;
    records::clearControls(m_deposits.fields);
    const QDate today = platform::services().process().today();
    FdCmb1[0]->setValue(today);
    FdCmb1[1]->setValue(today);
    CurrentItem = QStringLiteral("Deposit");
    LblView->setText(QStringLiteral("Add Mode"));
    records::SetEditButtons(QStringLiteral("AddEdit"), TBank, CmdSaveFD, CmdCancelFD, GridFD);
    UnLocked();
}

void Bank1::RecEditFD()
{
    if (Datafd->recordCount() == 0 || !Datafd->hasCurrent())
        return;
    records::fillControls(m_deposits.fields, *Datafd, records::NationalDateFormat);
    records::SetDateComboFormat(FdCmb1[1]);
    // A row may hold "Fixed Deposit" or "Deposit". Keeping the loaded word lets RecSaveFD write
    // the same one back, while a new row gets "Deposit".
    CurrentItem = Datafd->text(QStringLiteral("Item"));
}

bool Bank1::RecSaveFD()
{
    records::writeControls(m_deposits.fields, *Datafd);
    Datafd->setValue(QStringLiteral("Item"), CurrentItem.trimmed());
    const QString text = DBCPersonNameFD->currentText() + QStringLiteral("'s Fixed Diposit   ");
    // The second date box is the maturity date, and that is the date sent to the schedule as the
    // expiry.
    const QDate maturity = FdCmb1[1]->value();
    // The record first, then its schedule rows under the id it was given.
    if (!writeWithSchedule(Datafd, [&](qint64 id) {
            CopyExpiryToScheduler(id, text, maturity, QStringLiteral("FD"), QStringLiteral("FDR"),
                                  QStringLiteral("Fixed Deposit"));
        }))
        return false;
    Datafd->refresh();
    Locked();
    records::SetEditButtons(QStringLiteral("SaveCancel"), TBank, CmdSaveFD, CmdCancelFD, GridFD);
    Gridsetup(QStringLiteral("GridFD"), QStringLiteral("Person Name"), QStringLiteral("Name"), QStringLiteral("Amount"));
    RestoreViewTools();
    records::ShowRecordPosition(Datafd);
    return true;
}

void Bank1::RecCancelFD()
{
    Datafd->cancelUpdate();
    Gridsetup(QStringLiteral("GridFD"), QStringLiteral("Person Name"), QStringLiteral("Name"), QStringLiteral("Amount"));
    records::SetEditButtons(QStringLiteral("SaveCancel"), TBank, CmdSaveFD, CmdCancelFD, GridFD);
    Locked();
    RestoreViewTools();
    // What was typed and dropped is not shown again.
    RecEditFD();
}

void Bank1::RecDeleteFD()
{
    // The refresh is inside the condition, so answering No leaves the source and its current row
    // alone.
    if (records::askYesNo(QStringLiteral("You want to Delete this Record"), records::MessageTitle)
        && Datafd->recordCount() > 0) {
        Datafd->deleteCurrent();
        Datafd->refresh();
    }
    records::ShowRecordPosition(Datafd);
}
