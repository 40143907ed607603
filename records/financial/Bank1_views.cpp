// Record views: the lists ordered by person, bank, location or type, and subtotals.
#include "Bank1.h"

#include "common/db/RecordSource.h"
#include "common/ui/DataGrid.h"
#include "common/ui/ToolBars.h"
#include "records/engine/RecordKind.h"
#include "records/frame/Module1.h"
#include "records/kinds/AtmCards.h"
#include "records/kinds/BankAccounts.h"
#include "records/kinds/CreditCards.h"
#include "records/kinds/FixedDeposits.h"
#include "records/kinds/IncomeTax.h"
#include "records/kinds/LifePolicies.h"
#include "records/kinds/PropertyRecords.h"

#include <QAction>
#include <QHeaderView>

namespace records {

namespace {

// The same ids that TBank_ToolClick passes to viewCommand. A new view needs its id here too, or it
// would be neither unchecked nor shown and hidden by kind.
const QStringList kViewTools{QStringLiteral("subper"),   QStringLiteral("subbank"),  QStringLiteral("person"),
                             QStringLiteral("mbank"),    QStringLiteral("location"), QStringLiteral("type")};
// OLE colours keep red in the lowest byte and blue in the third, so 0x0000FF is red here, where an
// RGB reading would give blue.
constexpr ui::OleColor kSubtotalBack = 0x0000FF;  // red
constexpr ui::OleColor kSubtotalFore = 0xFFFFFF;  // white

// Subtotal rows after each group of equal values in the column keyed groupKey, each
// with the sum of the amount column that the list shows.
void subtotalAmounts(ui::DataGrid *grid, const QString &groupKey, const QString &caption)
{
    // The grid builds its subtotals on the source's columns, wherever they are shown.
    auto sourceColumn = [grid](const QString &key) { return grid->horizontalHeader()->logicalIndex(grid->ColIndex(key)); };
    // ColIndex gives the place where a column is shown, and logicalIndex turns it into the source
    // column. If Amount is source column 5 but shown at place 2, ColIndex gives 2 and
    // logicalIndex(2) gives 5. The rows must already be sorted by the group column: banks A, A, B
    // with amounts 100, 50, 70 give 150 after the A rows and 70 after B, while A, B, A would split
    // A in two.
    const int group = sourceColumn(groupKey);
    grid->Subtotal(group, sourceColumn(QStringLiteral("Amount")), caption, kSubtotalBack, kSubtotalFore, group);
}

}  // namespace

void Bank1::UncheckViewTools()
{
    for (const QString &tool : kViewTools)
        TBank->tool(tool)->setChecked(false);
}

// Fits the view tools to the kind shown, so callers switch the panels first. With no kind shown
// the tools stay as they are.
void Bank1::ApplyRecordView()
{
    records::RecordKind *kind = shownKind();
    // The life policies have no views and leave the tools as they were.
    if (!kind || kind == m_lifePolicies)
        return;
    if (kind->hidesViewTool)
        TBank->tool(QStringLiteral("DD_View"))->setVisible(false);
    // Both directions are set on each pass: a tool that the last kind offered is hidden again
    // unless this kind's viewItems lists it.
    for (const QString &tool : kViewTools)
        TBank->tool(tool)->setVisible(kind->viewItems.contains(tool));
}

// Clearing all the marks before setting one makes the views act as a single choice. The id must be
// one of kViewTools, since the tool is used without a null check.
void Bank1::viewCommand(const QString &id)
{
    UncheckViewTools();
    TBank->tool(id)->setChecked(true);
    if (id == QLatin1String("person"))
        orderByPerson();
    else if (id == QLatin1String("mbank"))
        orderByBank();
    else if (id == QLatin1String("location"))
        orderProperty(QStringLiteral("select * from PDA_LAND order by LOCATION"));
    else if (id == QLatin1String("type"))
        orderProperty(QStringLiteral("select * from PDA_LAND order by [TYPE]"));
    else if (id == QLatin1String("subper"))
        subtotalByPerson();
    else if (id == QLatin1String("subbank"))
        subtotalByBank();
}

// Reopens the source of the shown panel with a new order, then lays its grid out again if there
// are rows. The panels are tested in turn and the first one shown is handled; a kind without a
// branch here is left alone.
void Bank1::orderByPerson()
{
    if (shown(m_bank->Frame3)) {
        records::openData(m_bank->Data1, QStringLiteral("select * from PDA_BANK order by PERSONNAME"));
        if (m_bank->Data1->recordCount() > 0)
            m_bank->Gridsize(QStringLiteral("PersonName"), QStringLiteral("BankName"));
    } else if (shown(m_deposits->Frame2)) {
        // PDA_MASTER holds deposits and credit cards alike, so the ITEM condition must stay in
        // each reordering query or the other kind's rows would appear in this list. Deposits go
        // under two ITEM values, and both are wanted.
        records::openData(m_deposits->Datafd, QStringLiteral("Select * from PDA_MASTER where [ITEM] = 'Fixed Deposit' or [item]='Deposit' "
                                        "order by [PERSON NAME]"));
        if (m_deposits->Datafd->recordCount() > 0)
            Gridsetup(QStringLiteral("GridFD"), QStringLiteral("Person Name"), QStringLiteral("Name"),
                      QStringLiteral("Amount"));
    } else if (shown(m_cards->Frame5)) {
        records::openData(m_cards->DataCC, QStringLiteral("Select * from PDA_MASTER where [ITEM] = 'Credit Card' order by [PERSON NAME]"));
        if (m_cards->DataCC->recordCount() > 0)
            m_cards->GridsizeCC(QStringLiteral("Person Name"), QStringLiteral("Type"), QStringLiteral("Number"));
    } else if (shown(m_incomeTax->FrameIT)) {
        records::openData(m_incomeTax->DataIT, QStringLiteral("select * from PDA_INCOMETAX order by [PERSONNAME]"));
    } else if (shown(m_atm->Frame7)) {
        records::openData(m_atm->DataATM, QStringLiteral("select * from PDA_ATMCARD order by [PERSON NAME]"));
        if (m_atm->DataATM->recordCount() > 0)
            Gridsetup(QStringLiteral("GridATM"), QStringLiteral("Person Name"), QStringLiteral("Bank Name"), QString());
    }
}

// Works like orderByPerson, but the bank, deposit and ATM layouts take the bank column first,
// matching the sort. Income tax has no branch, so nothing is reopened for it.
void Bank1::orderByBank()
{
    if (shown(m_bank->Frame3)) {
        records::openData(m_bank->Data1, QStringLiteral("select * from PDA_BANK order by BANKNAME"));
        if (m_bank->Data1->recordCount() > 0)
            m_bank->Gridsize(QStringLiteral("BankName"), QStringLiteral("PersonName"));
    } else if (shown(m_deposits->Frame2)) {
        // For deposits and credit cards the column sorted on as the bank is NAME; the person is in
        // PERSON NAME.
        records::openData(m_deposits->Datafd,
                 QStringLiteral("Select * from PDA_MASTER where [ITEM] = 'Fixed Deposit' or [item]='Deposit' order by NAME"));
        if (m_deposits->Datafd->recordCount() > 0)
            Gridsetup(QStringLiteral("GridFD"), QStringLiteral("Name"), QStringLiteral("Person Name"),
                      QStringLiteral("Amount"));
    } else if (shown(m_cards->Frame5)) {
        records::openData(m_cards->DataCC, QStringLiteral("Select * from PDA_MASTER where [ITEM] = 'Credit Card' order by NAME"));
        if (m_cards->DataCC->recordCount() > 0)
            m_cards->GridsizeCC(QStringLiteral("Person Name"), QStringLiteral("Type"), QStringLiteral("Number"));
    } else if (shown(m_atm->Frame7)) {
        records::openData(m_atm->DataATM, QStringLiteral("select * from PDA_ATMCARD order by [BANK NAME]"));
        if (m_atm->DataATM->recordCount() > 0)
            Gridsetup(QStringLiteral("GridATM"), QStringLiteral("Bank Name"), QStringLiteral("Person Name"), QString());
    }
}

// Takes a whole select statement, not just a column name, and does not check that the property
// panel is shown. It relies on the location and type tools being offered only where a kind's
// viewItems lists them.
void Bank1::orderProperty(const QString &order)
{
    records::openData(m_property->DataLand, order);
    if (m_property->DataLand->recordCount() > 0)
        m_property->GridsizePR(QStringLiteral("Location"), QStringLiteral("Area2"), QStringLiteral("Approx Value"));
}

// Covers bank accounts and deposits; for other panels it does nothing.
void Bank1::subtotalByPerson()
{
    if (shown(m_bank->Frame3)) {
        // The grid's own editable state tells whether an edit is under way. The test comes before
        // openData, so a refusal leaves the source and the rows being edited as they were.
        if (m_bank->Grid1->Editable() != ui::DataGrid::flexEDNone) {
            records::inform(QStringLiteral("This Option is not avalible in Edit Mode"), records::MessageTitle);
            return;
        }
        // The order of these steps matters. The query brings each person's rows together, the
        // layout and the amount column are then put in place, and only after that does
        // subtotalAmounts look up the columns by key.
        records::openData(m_bank->Data1, QStringLiteral("select * from PDA_BANK order by PERSONNAME"));
        m_bank->Gridsize(QStringLiteral("PersonName"), QStringLiteral("BankName"));
        m_bank->showAmountColumn();
        subtotalAmounts(m_bank->Grid1, QStringLiteral("PersonName"), QStringLiteral("Sub Total"));
    } else if (shown(m_deposits->Frame2)) {
        if (m_deposits->GridFD->Editable() != ui::DataGrid::flexEDNone) {
            records::inform(QStringLiteral("This Option is not availble in editmode"), records::MessageTitle);
            return;
        }
        records::openData(m_deposits->Datafd, QStringLiteral("Select * from PDA_MASTER where [ITEM] = 'Fixed Deposit' or [item]='Deposit' "
                                        "order by [PERSON NAME]"));
        Gridsetup(QStringLiteral("GridFD"), QStringLiteral("Person Name"), QStringLiteral("Name"), QStringLiteral("Amount"));
        subtotalAmounts(m_deposits->GridFD, QStringLiteral("Person Name"), QStringLiteral("Subtotal"));
    }
}

void Bank1::subtotalByBank()
{
    // A refusal here shows the message but does not leave the method: the deposits part below
    // still runs, with its own check on its own grid.
    if (m_bank->Grid1->Editable() != ui::DataGrid::flexEDNone) {
        records::inform(QStringLiteral("This Option is not avalible in Edit Mode"), records::MessageTitle);
    } else {
        records::openData(m_bank->Data1, QStringLiteral("select * from PDA_BANK order by BANKNAME"));
        m_bank->Gridsize(QStringLiteral("PersonName"), QStringLiteral("BankName"));
        m_bank->showAmountColumn();
        subtotalAmounts(m_bank->Grid1, QStringLiteral("BankName"), QStringLiteral("Sub Total"));
    }
    if (!shown(m_deposits->Frame2))
        return;
    UncheckViewTools();
    TBank->tool(QStringLiteral("subbank"))->setChecked(true);
    if (m_deposits->GridFD->Editable() != ui::DataGrid::flexEDNone) {
        records::inform(QStringLiteral("This Option is not availble in editmode"), records::MessageTitle);
        return;
    }
    records::openData(m_deposits->Datafd, QStringLiteral("Select * from PDA_MASTER where [ITEM] = 'Fixed Deposit' or [item]='Deposit' "
                                    "order by NAME "));
    // The layout names the person first although the groups are banks. The subtotals follow the
    // query's order by NAME and the key passed below, not the order of the arguments here.
    Gridsetup(QStringLiteral("GridFD"), QStringLiteral("Person Name"), QStringLiteral("Name"), QStringLiteral("Amount"));
    subtotalAmounts(m_deposits->GridFD, QStringLiteral("Name"), QStringLiteral("Subtotal"));
}

}  // namespace records
