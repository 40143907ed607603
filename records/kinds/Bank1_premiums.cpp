// Premium payments of a life policy (PDA_LIC), edited in GrdPayment; a saved payment is
// posted to the pocket-money program and entered in the diary's schedule.
#include "records/financial/Bank1.h"

#include "common/db/Recordset.h"
#include "common/db/RecordSource.h"
#include "common/text/DateValues.h"
#include "common/ui/DataCombo.h"
#include "common/ui/DataGrid.h"
#include "common/ui/DateBox.h"
#include "platform/PaymentPosting.h"
#include "platform/Services.h"
#include "records/engine/FieldRules.h"
#include "records/frame/Module1.h"
#include "records/schedule/ExpirySchedule.h"

#include <QLabel>
#include <QPushButton>

// Runs the payments grid of one life policy: a payment is added or opened for edit, typed in
// GrdPayment, then saved or cancelled. The add stores its row in Data4[1] at once and the user
// completes it in place, so both ways in end at the same two buttons. Save works from the grid's
// current row, posting it if the setup asks and writing the schedule entry, while cancel reverts
// the grid edit. PolicyEditing is on from add or edit until endPaymentEditing, and m_addedPayment
// holds the new row's ID, or -1 for none.
void Bank1::PaymentAdd_Click()
{
    const int row = VSFlexGrid2->Row();
    // A current row among the fixed rows is a caption, not a policy, so it counts as no selection.
    const QString policyNo = row >= VSFlexGrid2->FixedRows()
                                 ? VSFlexGrid2->TextMatrix(row, VSFlexGrid2->ColIndex(QStringLiteral("PolicyNo")))
                                 : QString();
    if (policyNo.isEmpty()) {
        records::inform(QStringLiteral("Please select a policy from the list"));
        records::playSound(QStringLiteral("Add.wav"));
        return;
    }
    // The payment needs the policy's id and premium amount from the table. A missing database
    // gives the same empty result as a policy that is not found.
    const auto policy = m_db ? db::firstRow(m_db->sql(),
                                            QStringLiteral("select * from PDA_LIFEINSURANCE where PERSON=? and PolicyNo=?"),
                                            {DBList2[1]->text(), policyNo})
                             : std::nullopt;
    if (!policy) {
        records::inform(QStringLiteral("First enter the Policy Details"));
        return;
    }
    const QVariant policyId = policy->value(QStringLiteral("id"));
    if (!Data4[1]->isUpdatable())
        openData(Data4[1], QStringLiteral("select * from PDA_LIC where PID=?"), {policyId});
    // The edit begins before the row is added, so the new row falls within what
    // PaymentCancel_Click reverts.
    beginGridEdit(Data4[1]);
    Data4[1]->addNew();
    Data4[1]->setValue(QStringLiteral("PolicyNo"), policyNo);
    Data4[1]->setValue(QStringLiteral("PolicyName"),
                       VSFlexGrid2->TextMatrix(row, VSFlexGrid2->ColIndex(QStringLiteral("PolicyName"))));
    Data4[1]->setValue(QStringLiteral("PID"), policyId);
    Data4[1]->setValue(QStringLiteral("Premium"), policy->value(QStringLiteral("PremAmount")));
    // The row is stored before the user has typed a date, because PaymentSave_Click later reads
    // its ID from the grid. A failed update leaves -1.
    m_addedPayment = Data4[1]->update() ? Data4[1]->value(QStringLiteral("ID")).toLongLong() : -1;
    Data4[1]->refresh();
    GridsizePremium();
    GrdPayment->setSelectionMode(ui::DataGrid::flexSelectionFree);
    GrdPayment->setEditable(ui::DataGrid::flexEDKbdMouse);
    PaymentSave->show();
    PaymentCancel->show();
    PolicyEditing = true;
}

void Bank1::PaymentEdit_Click()
{
    if (Data4[0]->recordCount() == 0) {
        records::inform(QStringLiteral("There are no records to edit"));
    } else {
        beginGridEdit(Data4[1]);
        GrdPayment->setEditable(ui::DataGrid::flexEDKbdMouse);
        GrdPayment->setSelectionMode(ui::DataGrid::flexSelectionFree);
        PaymentSave->show();
        PaymentCancel->show();
        PolicyEditing = true;
    }
    records::playSound(QStringLiteral("Edit.wav"));
}

// Outside an edit a click places no date boxes, so those hidden by endPaymentEditing stay hidden.
void Bank1::GrdPayment_Click()
{
    if (PolicyEditing)
        placePaymentPickers();
}

// Puts back the look of the grid and touches no data: the caller must settle the records first.
void Bank1::endPaymentEditing()
{
    PaymentSave->hide();
    PaymentCancel->hide();
    GrdPayment->setEditable(ui::DataGrid::flexEDNone);
    GrdPayment->setSelectionMode(ui::DataGrid::flexSelectionByRow);
    Date3->hide();
    Date4->hide();
    PolicyEditing = false;
}

void Bank1::PaymentSave_Click()
{
    auto &services = platform::services();
    const int row = GrdPayment->Row();
    // Cells are found by column key, so moving a column does not change what is read.
    auto cell = [&](const char *key) { return GrdPayment->TextMatrix(row, GrdPayment->ColIndex(QString::fromLatin1(key))); };
    const qint64 id = qint64(records::numericValue(cell("ID")));
    const QString person = DBList2[1]->text();
    const QString premium = cell("Premium");

    // The pocket-money program takes the payment only when its module is switched on.
    const auto setup = m_db ? db::firstRow(m_db->sql(), QStringLiteral("select * from PM_SETUP where [MODULE]=?"),
                                           {QStringLiteral("Life Insurance")})
                            : std::nullopt;
    // Without a setup row, or with CopyToPM off, the posting is skipped but the schedule entry
    // below is still written.
    if (setup && db::asBool(setup->value(QStringLiteral("CopyToPM")))) {
        lblUsername->setText(db::fieldText(*setup, QStringLiteral("User")));
        if (auto posting = platform::createPaymentPosting()) {
            const QDate paid = text::readDate(cell("DatePaid"));
            // The key follows from the payment's ID, so payment 42 is posted as LIC42, and again
            // as LIC42 if it is saved a second time.
            posting->setTransactionKey(QStringLiteral("LIC") + QString::number(id));
            posting->setAccountName(db::fieldText(*setup, QStringLiteral("Account")));
            posting->setUserName(lblUsername->text());
            posting->setCategory(QStringLiteral("Life Insurance"));
            posting->setDescription(QStringLiteral("Premium Paid for Insurance policy of ") + person);
            posting->setDataFolder(services.paths().programFolder());
            // An empty or unreadable paid date falls back to today.
            posting->setTransactionDate(paid.isValid() ? paid : services.process().today());
            posting->setAmount(premium);
            posting->Post();
        }
    }
    records::schedule::WritePremiumEntry(m_db, id, text::readDate(cell("DueDate")), person, premium,
                                         services.process().today());
    // With its entry gone from m_gridEdits the edit is final, and no added row is pending any
    // more.
    m_gridEdits.remove(Data4[1]);
    m_addedPayment = -1;
    endPaymentEditing();
    records::playSound(QStringLiteral("save.wav"));
}

void Bank1::PaymentCancel_Click()
{
    revertGridEdit(Data4[1]);
    endPaymentEditing();
    records::playSound(QStringLiteral("Cancel.wav"));
}
