// Insurance policies: PDA_INSURANCE through DataLi, in the panel Frame6 that no kind
// button leaves visible; their expiry, reminder and next-due entries in the schedule.
#include "records/financial/Bank1.h"

#include "common/db/RecordSource.h"
#include "common/ui/DataCombo.h"
#include "common/ui/DataGrid.h"
#include "common/ui/DateBox.h"
#include "common/ui/KeyPad.h"
#include "common/ui/ToolBars.h"
#include "platform/Services.h"
#include "records/engine/FieldRules.h"
#include "records/frame/Module1.h"
#include "records/schedule/ExpirySchedule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Keeps insurance policies in DataLi and passes their dates to the schedule. The two Copy methods
// add the window's database, and today's date or the state of Check1, to calls into
// records::schedule; card and deposit saves use the expiry one as well. RecAddIns opens a new row
// and the entry frames, and RecSaveIns stores the policy and its schedule entries in one
// transaction. Save and cancel both close the frames, lay the list out again and reload the
// current row.
void Bank1::CopyExpiryToScheduler(qint64 recordId, const QString &recordText, const QDate &expiry,
                                  const QString &expiryCode, const QString &reminderCode, const QString &module)
{
    records::schedule::CopyExpiryToScheduler(m_db, recordId, recordText, expiry, expiryCode, reminderCode, module,
                                             platform::services().process().today());
}

void Bank1::CopyDueDateToScheduler(qint64 recordId, const QString &recordText, const QDate &due, const QString &dueCode,
                                   const QString &module)
{
    // Check1 is read at the moment of the call, so the schedule gets the state it has while the
    // policy is being saved.
    records::schedule::CopyDueDateToScheduler(m_db, recordId, recordText, due, dueCode, module, Check1->checkState());
}

void Bank1::RecAddIns()
{
    DataLi->addNew();
    // Leaving here keeps the controls and frames as they were when the source did not enter add
    // mode.
    if (DataLi->editMode() != db::RecordSource::EditMode::AddNew)
        return;
    // The controls are reset one by one and not through m_insurance.fields, so a control added to
    // that list needs its own reset here.
    DBCPersonNameIns->setEditText(QString());
    dbcins->setEditText(QString());
    KeyPad2->Reset();
    const QDate today = platform::services().process().today();
    for (ui::DateBox *box : {SSDTLDP, SSDTNDUE, InsDate1, InsDate2})
        box->setValue(today);
    Combo2->setEditText(QString());
    // A new policy starts ticked, and CopyDueDateToScheduler passes that state on unless the user
    // clears it.
    Check1->setChecked(true);
    txtpolicy->clear();
    txtpremium->clear();
    TBank->setEnabled(false);
    CmdSaveIns->show();
    CmdCancelIns->show();
    LblView->hide();
    FrameIns->setEnabled(true);
    FrameInsSub->setEnabled(true);
    GridIns->setEnabled(false);
    UnLocked();
}

void Bank1::RecEditIns()
{
    if (DataLi->recordCount() < 1 || !DataLi->hasCurrent())
        return;
    records::fillControls(m_insurance.fields, *DataLi, records::NationalDateFormat);
    records::SetDateComboFormat(InsDate2);
    const QVariant months = DataLi->value(QStringLiteral("Mofpymt"));
    // Holds back the signals of Combo2 until the method ends, so loading a row does not set off
    // what is connected to the user's own choice.
    const QSignalBlocker block(Combo2);
    // A row without a number of months is shown as "0".
    Combo2->setEditText(months.isNull() ? QStringLiteral("0") : records::plainText(months));
}

bool Bank1::RecSaveIns()
{
    records::writeControls(m_insurance.fields, *DataLi);
    const double months = records::numericValue(Combo2->currentText());
    // Zero months is stored as 1. A policy that RecEditIns showed with "0" because its field was
    // null is therefore saved as 1, and shows 1 afterwards.
    DataLi->setValue(QStringLiteral("Mofpymt"), months == 0 ? 1.0 : months);
    // For the person Mother, the company Insurer and the policy number 17 the text is "Mother's
    // Insurer 17".
    const QString text = DBCPersonNameIns->currentText() + QStringLiteral("'s ") + dbcins->currentText()
                         + QStringLiteral(" ") + txtpolicy->text();
    const QDate expiry = InsDate2->value();
    const QDate nextDue = SSDTNDUE->value();
    // The expiry goes in under INS and INR and the next due date under IND, both with the id of
    // the stored policy. On failure the frames stay open for another try.
    if (!writeWithSchedule(DataLi, [&](qint64 id) {
            CopyExpiryToScheduler(id, text, expiry, QStringLiteral("INS"), QStringLiteral("INR"), QStringLiteral("Insurance"));
            CopyDueDateToScheduler(id, text, nextDue, QStringLiteral("IND"), QStringLiteral("Insurance"));
        }))
        return false;
    DataLi->refresh();
    RecEditIns();
    EnableAddEditTools(true);
    GridsizeINS();
    TBank->setEnabled(true);
    FrameIns->setEnabled(false);
    FrameInsSub->setEnabled(false);
    CmdSaveIns->hide();
    CmdCancelIns->hide();
    GridIns->setEnabled(true);
    Locked();
    RestoreViewTools();
    records::ShowRecordPosition(DataLi);
    return true;
}

void Bank1::RecCancelIns()
{
    EnableAddEditTools(true);
    DataLi->cancelUpdate();
    TBank->setEnabled(true);
    CmdSaveIns->hide();
    CmdCancelIns->hide();
    FrameIns->setEnabled(false);
    FrameInsSub->setEnabled(false);
    GridIns->setEnabled(true);
    GridsizeINS();
    Locked();
    RestoreViewTools();
    RecEditIns();
}

bool Bank1::RecDeleteIns()
{
    // The answer is kept because it is also the result: true means the user agreed, even when the
    // list had no row to delete.
    const bool yes = records::askYesNo(QStringLiteral("You want to Delete this Record"), records::MessageTitle);
    if (yes && DataLi->recordCount() > 0)
        DataLi->deleteCurrent();
    DataLi->refresh();
    RecEditIns();
    records::ShowRecordPosition(DataLi);
    return yes;
}

void Bank1::GridsizeINS()
{
    // Hides the columns from 1 on, then shows the two that are wanted, so a field added to the
    // query stays hidden until it is named here.
    for (int c = 1; c < GridIns->Cols(); ++c)
        GridIns->setColHidden(c, true);
    GridIns->setColHidden(GridIns->ColIndex(QStringLiteral("Insurance Company")), false);
    GridIns->setColHidden(GridIns->ColIndex(QStringLiteral("person")), false);
    GridIns->setRedraw(false);
    // Each index is looked up just before its move, since the first move can shift the second
    // column.
    GridIns->setColPosition(GridIns->ColIndex(QStringLiteral("Insurance Company")), 1);
    GridIns->setColPosition(GridIns->ColIndex(QStringLiteral("person")), 2);
    GridIns->setRedraw(true);
    GridIns->setFormatString(QStringLiteral("|Insurance Company          |Person Name         "));
    GridIns->setColWidth(0, 0);
    GridIns->setColFormat(GridIns->ColIndex(QStringLiteral("Amount")), records::amountPattern(records::NationalDateFormat));
}
