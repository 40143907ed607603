// Bank accounts: PDA_BANK through Data1, listed in Grid1, entered in the panel Frame1.
#include "records/financial/Bank1.h"

#include "common/db/Recordset.h"
#include "common/db/RecordSource.h"
#include "common/ui/DataCombo.h"
#include "common/ui/DataGrid.h"
#include "common/ui/DateBox.h"
#include "common/ui/MaskedBox.h"
#include "common/ui/ToolBars.h"
#include "platform/Services.h"
#include "records/engine/FieldRules.h"
#include "records/frame/Module1.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Carries a bank account through adding, showing, saving, cancelling, browsing and deleting, with
// m_bank.fields tying the panel's controls to Data1. RecAdd opens a new row, and RecSave or
// RecCancel ends it and returns the toolbar, buttons and list to viewing. After a save, Gridsize
// lays out the list by two column keys, and the user may have the account copied into
// PDA_PASSWORD.
void Bank1::RecAdd()
{
    EnableAddEditTools(false);
    Data1->addNew();
    // The controls are picked by their position in m_bank.fields, with index 3 left out, so
    // reordering that list changes what is emptied here.
    records::clearControls({m_bank.fields[0], m_bank.fields[1], m_bank.fields[2], m_bank.fields[5], m_bank.fields[4]});
    sscmb1->setValue(platform::services().process().today());
    records::SetEditButtons(QStringLiteral("AddEdit"), TBank, Cmdsave, cmdcancel, Grid1);
    UnLocked();
}

void Bank1::RecEdit()
{
    // Without a current row just txtamt is touched: its text is read as a number and written back
    // as a formatted amount.
    if (Data1->recordCount() > 0 && Data1->hasCurrent())
        records::fillControls(m_bank.fields, *Data1, records::NationalDateFormat);
    else
        txtamt->setText(records::formatAmount(records::numericValue(txtamt->text()), records::NationalDateFormat));
}

bool Bank1::RecSave()
{
    // Spaces alone count as empty. The check runs before writeControls, so a refused save leaves
    // Data1 untouched and the entry open.
    if (TxtAccount->text().trimmed().isEmpty()) {
        records::inform(QStringLiteral("Account Number cannot be empty"), records::MessageTitle);
        return false;
    }
    // The password copy takes the account as it stood in the panel.
    const QString person = DBCPersonName->currentText();
    const QString password = TxtBid->text();
    const QString bank = DBCName->currentText();
    records::writeControls(m_bank.fields, *Data1);
    if (!Data1->update())
        return false;
    Data1->refresh();
    EnableAddEditTools(true);
    LblView->show();
    records::SetEditButtons(QStringLiteral("SaveCancel"), TBank, Cmdsave, cmdcancel, Grid1);
    Locked();
    Gridsize(QStringLiteral("PersonName"), QStringLiteral("BankName"));
    RestoreViewTools();
    records::ShowRecordPosition(Data1);
    // The account is already stored at this point, so answering No still counts as a successful
    // save.
    if (!records::askYesNo(QStringLiteral("Do you want to copy to Passwords and Codes"), QString(),
                           platform::Prompts::Icon::Information))
        return true;
    if (m_db)
        db::execute(m_db->sql(), QStringLiteral("insert into PDA_PASSWORD (pw_type, Name, pw, Remarks) values (?, ?, ?, ?)"),
                    {QStringLiteral("Bank"), person, password, QStringLiteral("Password of ") + bank});
    return true;
}

void Bank1::RecCancel()
{
    Data1->cancelUpdate();
    records::SetEditButtons(QStringLiteral("SaveCancel"), TBank, Cmdsave, cmdcancel, Grid1);
    EnableAddEditTools(true);
    Locked();
    RestoreViewTools();
}

void Bank1::RecPrevious()
{
    if (Data1->recordCount() == 0)
        return;
    Data1->movePrevious();
    // With the first of three rows current, the step back leaves the rows and bof turns true;
    // after the message moveFirst makes the first row current again.
    if (Data1->bof()) {
        records::inform(QStringLiteral("You are on the First Record"), records::MessageTitle);
        Data1->moveFirst();
    }
}

void Bank1::RecNext()
{
    if (Data1->recordCount() == 0)
        return;
    Data1->moveNext();
    // The same guard at the other end: stepping past the last row sets eof, and moveLast returns
    // to a real row.
    if (Data1->eof()) {
        records::inform(QStringLiteral("You are on the Last Record"), records::MessageTitle);
        Data1->moveLast();
    }
}

void Bank1::RecDelete()
{
    if (records::askYesNo(QStringLiteral("You want to Delete this Record"), records::MessageTitle)
        && Data1->recordCount() > 0)
        Data1->deleteCurrent();
    Data1->refresh();
    records::ShowRecordPosition(Data1);
}

void Bank1::Gridsize(QString A1, QString A2)
{
    const int first = Grid1->ColIndex(A1);
    const int second = Grid1->ColIndex(A2);
    // Both keys are checked before anything is hidden, so an unknown key leaves the layout as it
    // was.
    if (first < 0 || second < 0)
        return;
    for (int c = 1; c < Grid1->Cols(); ++c)
        Grid1->setColHidden(c, true);
    Grid1->setColHidden(first, false);
    Grid1->setColHidden(second, false);
    Grid1->setRedraw(false);
    // The index is looked up again for each move, since moving one column shifts others. With
    // PersonName at 4 and BankName at 2, placing PersonName at 1 pushes BankName to 3, and the
    // value in second no longer fits.
    Grid1->setColPosition(Grid1->ColIndex(A1), 1);
    Grid1->setColPosition(Grid1->ColIndex(A2), 2);
    Grid1->setRedraw(true);
    // A key other than PersonName, compared without regard to case, is headed Bank Name, so a
    // third kind of column would need its own caption here.
    auto caption = [](const QString &key) {
        return key.compare(QLatin1String("PersonName"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Person Name")
                                                                                   : QStringLiteral("Bank Name");
    };
    Grid1->setFormatString(QStringLiteral("|") + caption(A1) + QStringLiteral(" | ") + caption(A2) + QStringLiteral("|"));
    Grid1->setColWidth(0, 0);
    Grid1->setColWidth(Grid1->ColIndex(QStringLiteral("PersonName")), 2200);
    Grid1->setColWidth(Grid1->ColIndex(QStringLiteral("BankName")), 3100);
}
