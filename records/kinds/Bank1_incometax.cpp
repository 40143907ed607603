// Income tax: a person's PDA_INCOMETAX row through DataIT and the yearly incomes in
// PDA_INCOME, listed in GridIncome.
#include "records/financial/Bank1.h"

#include "common/db/Recordset.h"
#include "common/db/RecordSource.h"
#include "common/ui/DataCombo.h"
#include "common/ui/DataGrid.h"
#include "common/ui/ToolBars.h"
#include "records/engine/FieldRules.h"
#include "records/frame/Module1.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

// Keeps a person's income-tax row in DataIT and the yearly incomes filed under its ID in
// DataIncome. loadIncomeTaxPerson finds the row by name, shows it through RecEditIT and opens the
// matching years. TxtIt shows the ID of the row on screen, and CmdAddIT_Click files a new year
// under the chosen person's ID. The income-tax row therefore has to be saved before its first year
// can be added.
void Bank1::RecAddIT()
{
    DataIT->addNew();
    records::clearControls(m_incomeTax.fields);
    TBank->setEnabled(false);
    CmdSaveIT->show();
    CmdCancelIT->show();
    UnLocked();
}

void Bank1::RecEditIT()
{
    // No current row means there is nothing to show for the person, so the controls and TxtIt are
    // emptied and the previous person's ID does not linger.
    if (!DataIT->hasCurrent()) {
        records::clearControls(m_incomeTax.fields);
        TxtIt->clear();
        return;
    }
    records::fillControls(m_incomeTax.fields, *DataIT, records::NationalDateFormat);
    TxtIt->setText(DataIT->text(QStringLiteral("ID")));
}

bool Bank1::RecSaveIT()
{
    records::writeControls(m_incomeTax.fields, *DataIT);
    // On failure the toolbar stays off and Save and Cancel stay up, so the entry can be corrected.
    if (!DataIT->update())
        return false;
    DataIT->refresh();
    if (DataIT->recordCount() > 0) {
        DataIT->moveLast();
        RecEditIT();
    }
    TBank->setEnabled(true);
    CmdSaveIT->hide();
    CmdCancelIT->hide();
    DBList2[0]->setEnabled(true);
    RestoreViewTools();
    Locked();
    return true;
}

void Bank1::RecCancelIT()
{
    DataIT->cancelUpdate();
    TBank->setEnabled(true);
    CmdSaveIT->hide();
    CmdCancelIT->hide();
    DBList2[0]->setEnabled(true);
    Locked();
    RestoreViewTools();
    RecEditIT();
}

void Bank1::RecDeleteIT()
{
    // The person's yearly incomes stay; the income-tax ids are never given again, so they
    // never join another person.
    if (records::askYesNo(QStringLiteral("You want to Delete this Record"), records::MessageTitle) && DataIT->hasCurrent())
        DataIT->deleteCurrent();
    DataIT->refresh();
    RecEditIT();
}

void Bank1::loadIncomeTaxPerson(const QString &name)
{
    if (DataIT->recordCount() == 0)
        return;
    if (DataIT->findFirst(QStringLiteral("PersonName"), name)) {
        RecEditIT();
    } else {
        // Drops the current row, so RecEditIT takes its clearing branch and another person's
        // figures are not shown under this name.
        DataIT->moveTo(-1);
        RecEditIT();
    }
    if (!name.isEmpty())
        openData(DataIncome,
                 QStringLiteral("select * from PDA_INCOME where [ID] in (select [ID] from PDA_INCOMETAX where PersonName=?)"),
                 {name});
    layoutIncomeGrid(QStringLiteral("|Year            |Income                  |Tax Paid               |"));
}

void Bank1::layoutIncomeGrid(const QString &header)
{
    GridIncome->setFormatString(header);
    // The ID ties a year to its person and is set by CmdAddIT_Click, so it is kept out of the
    // user's sight.
    GridIncome->setColHidden(GridIncome->ColIndex(QStringLiteral("ID")), true);
    GridIncome->setColWidth(0, 0);
}

void Bank1::CmdAddIT_Click()
{
    const QString name = DBList2[0]->text();
    // Looked up by the chosen name and not taken from TxtIt. Without a database the result is
    // empty, and the click ends with the message below.
    const auto row = m_db ? db::firstRow(m_db->sql(), QStringLiteral("select ID from PDA_INCOMETAX where PersonName=?"), {name})
                          : std::nullopt;
    // A year filed without the person's own income-tax row would land under whoever was
    // shown last.
    if (!row) {
        records::inform(QStringLiteral("Please save the income-tax record of %1 first.")
                            .arg(name.isEmpty() ? QStringLiteral("the person") : name));
        return;
    }
    TxtIt->setText(row->value(0).toString());
    DataIncome->addNew();
    GridIncome->setEditable(ui::DataGrid::flexEDKbdMouse);
    // The ID must be set between addNew and update, so the year already belongs to the person when
    // it is stored. The year and its amounts are typed into the grid afterwards.
    DataIncome->setValue(QStringLiteral("ID"), qint64(records::numericValue(TxtIt->text())));
    DataIncome->update();
    DataIncome->refresh();
    layoutIncomeGrid(QStringLiteral("|Year            |Income                  |Tax Paid               |"));
}
