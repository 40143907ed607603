// Premium payments of a life policy (PDA_LIC), edited in GrdPayment; a saved payment is
// posted to the pocket-money program and entered in the diary's schedule.
#include "LifePolicies.h"

#include "common/db/Recordset.h"
#include "common/db/RecordSource.h"
#include "common/text/DateValues.h"
#include "common/ui/DataCombo.h"
#include "common/ui/DataGrid.h"
#include "common/ui/DateBox.h"
#include "common/ui/EntrySession.h"
#include "platform/PaymentPosting.h"
#include "platform/Services.h"
#include "records/engine/FieldRules.h"
#include "records/frame/Module1.h"
#include "records/schedule/ExpirySchedule.h"

#include <QLabel>
#include <QPushButton>

namespace records {

void LifePolicies::PaymentAdd_Click()
{
    const int row = VSFlexGrid2->Row();
    const QString policyNo = row >= VSFlexGrid2->FixedRows()
                                 ? VSFlexGrid2->TextMatrix(row, VSFlexGrid2->ColIndex(QStringLiteral("PolicyNo")))
                                 : QString();
    if (policyNo.isEmpty()) {
        inform(QStringLiteral("Please select a policy from the list"));
        playSound(QStringLiteral("Add.wav"));
        return;
    }
    const auto policy = database() ? db::firstRow(database()->sql(),
                                                  QStringLiteral("select * from PDA_LIFEINSURANCE where PERSON=? and PolicyNo=?"),
                                                  {DBList2_1->text(), policyNo})
                                   : std::nullopt;
    if (!policy) {
        inform(QStringLiteral("First enter the Policy Details"));
        return;
    }
    const QVariant policyId = policy->value(QStringLiteral("id"));
    if (!Data4[1]->isUpdatable())
        openData(Data4[1], QStringLiteral("select * from PDA_LIC where PID=?"), {policyId});
    beginGridEdit(Data4[1]);
    Data4[1]->addNew();
    Data4[1]->setValue(QStringLiteral("PolicyNo"), policyNo);
    Data4[1]->setValue(QStringLiteral("PolicyName"),
                       VSFlexGrid2->TextMatrix(row, VSFlexGrid2->ColIndex(QStringLiteral("PolicyName"))));
    Data4[1]->setValue(QStringLiteral("PID"), policyId);
    Data4[1]->setValue(QStringLiteral("Premium"), policy->value(QStringLiteral("PremAmount")));
    if (!writeRecord(Data4[1])) {
        if (!payments->isOpen())
            m_gridEdits.remove(Data4[1]);
        Data4[1]->cancelUpdate();
        return;
    }
    m_gridEdits[Data4[1]].added << Data4[1]->value(QStringLiteral("ID")).toLongLong();
    Data4[1]->refresh();
    GridsizePremium();
    GrdPayment->setSelectionMode(ui::DataGrid::flexSelectionFree);
    GrdPayment->setEditable(ui::DataGrid::flexEDKbdMouse);
    PaymentSave->show();
    PaymentCancel->show();
    // A second Add goes on with the payments begun at the first.
    if (!payments->isOpen()) {
        markGridStart(Data4[1]);
        payments->begin(ui::EntrySession::Mode::Add);
    }
}

void LifePolicies::PaymentEdit_Click()
{
    if (Data4[0]->recordCount() == 0) {
        inform(QStringLiteral("There are no records to edit"));
    } else {
        beginGridEdit(Data4[1]);
        GrdPayment->setEditable(ui::DataGrid::flexEDKbdMouse);
        GrdPayment->setSelectionMode(ui::DataGrid::flexSelectionFree);
        PaymentSave->show();
        PaymentCancel->show();
        if (!payments->isOpen())
            payments->begin(ui::EntrySession::Mode::Edit);
    }
    playSound(QStringLiteral("Edit.wav"));
}

void LifePolicies::endPaymentEditing()
{
    PaymentSave->hide();
    PaymentCancel->hide();
    GrdPayment->setEditable(ui::DataGrid::flexEDNone);
    GrdPayment->setSelectionMode(ui::DataGrid::flexSelectionByRow);
    Date3->hide();
    Date4->hide();
    payments->end();
}

void LifePolicies::PaymentSave_Click()
{
    // The Save of the menu presses the button with a cell's editor still open.
    if (!payments->commitOpenEditors())
        return;
    auto &services = platform::services();
    const int row = GrdPayment->Row();
    auto cell = [&](const char *key) { return GrdPayment->TextMatrix(row, GrdPayment->ColIndex(QString::fromLatin1(key))); };
    const qint64 id = qint64(numericValue(cell("ID")));
    // Without a payment row there is nothing to post or to enter in the diary.
    if (row < GrdPayment->FixedRows() || GrdPayment->recordOfRow(row) < 0 || id <= 0) {
        m_gridEdits.remove(Data4[1]);
        endPaymentEditing();
        return;
    }
    // A payment is of a day: one that names neither its due date nor the date it was paid
    // is no payment yet, and the payments stay in add or edit.
    const QList<qint64> added = m_gridEdits.value(Data4[1]).added;
    for (int r = GrdPayment->FixedRows(); r < GrdPayment->Rows(); ++r) {
        const auto cellOf = [&](const char *key) {
            return GrdPayment->TextMatrix(r, GrdPayment->ColIndex(QString::fromLatin1(key)));
        };
        if (GrdPayment->recordOfRow(r) < 0 || (r != row && !added.contains(qint64(numericValue(cellOf("ID"))))))
            continue;
        if (!text::readDate(cellOf("DueDate")).isValid() && !text::readDate(cellOf("DatePaid")).isValid()) {
            inform(QStringLiteral("The payment was not saved: enter its Due Date or its Date Paid."), MessageTitle,
                   platform::Prompts::Icon::Exclamation);
            return;
        }
    }
    const QString person = DBList2_1->text();
    const QString premium = cell("Premium");
    // The diary's entry first: a payment the file did not take is posted nowhere, and the
    // payments stay open for another Save.
    if (const db::Written entry = schedule::WritePremiumEntry(database(), id, text::readDate(cell("DueDate")), person,
                                                              premium, services.process().today());
        !entry) {
        reportNotSaved(entry.message());
        return;
    }

    // The pocket-money program takes the payment only when its module is switched on.
    const auto setup = database() ? db::firstRow(database()->sql(), QStringLiteral("select * from PM_SETUP where [MODULE]=?"),
                                                 {QStringLiteral("Life Insurance")})
                                  : std::nullopt;
    if (setup && db::asBool(setup->value(QStringLiteral("CopyToPM")))) {
        userNameLabel()->setText(db::fieldText(*setup, QStringLiteral("User")));
        if (auto posting = platform::createPaymentPosting()) {
            const QDate paid = text::readDate(cell("DatePaid"));
            posting->setTransactionKey(QStringLiteral("LIC") + QString::number(id));
            posting->setAccountName(db::fieldText(*setup, QStringLiteral("Account")));
            posting->setUserName(userNameLabel()->text());
            posting->setCategory(QStringLiteral("Life Insurance"));
            posting->setDescription(QStringLiteral("Premium Paid for Insurance policy of ") + person);
            posting->setDataFolder(services.paths().programFolder());
            posting->setTransactionDate(paid.isValid() ? paid : services.process().today());
            posting->setAmount(premium);
            posting->Post();
        }
    }
    m_gridEdits.remove(Data4[1]);
    endPaymentEditing();
    playSound(QStringLiteral("save.wav"));
}

void LifePolicies::PaymentCancel_Click()
{
    revertGridEdit(Data4[1]);
    endPaymentEditing();
    playSound(QStringLiteral("Cancel.wav"));
}

}  // namespace records
