// Record views: the lists ordered by person, bank, location or type, and subtotals.
#include "Bank1.h"

#include "common/db/RecordSource.h"
#include "common/ui/DataGrid.h"
#include "common/ui/ToolBars.h"
#include "records/frame/Module1.h"

#include <QAction>

namespace {

const QStringList kViewTools{QStringLiteral("subper"),   QStringLiteral("subbank"),  QStringLiteral("person"),
                             QStringLiteral("mbank"),    QStringLiteral("location"), QStringLiteral("type")};
constexpr ui::OleColor kSubtotalBack = 0x0000FF;  // red
constexpr ui::OleColor kSubtotalFore = 0xFFFFFF;  // white

}  // namespace

void Bank1::UncheckViewTools()
{
    for (const QString &tool : kViewTools)
        TBank->tool(tool)->setChecked(false);
}

void Bank1::ApplyRecordView()
{
    for (records::RecordKind *kind : m_viewOrder) {
        if (!shown(kind->container))
            continue;
        if (kind->hidesViewTool)
            TBank->tool(QStringLiteral("DD_View"))->setVisible(false);
        for (const QString &tool : kViewTools)
            TBank->tool(tool)->setVisible(kind->viewItems.contains(tool));
    }
}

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

void Bank1::orderByPerson()
{
    if (shown(Frame3)) {
        openData(Data1, QStringLiteral("select * from PDA_BANK order by PERSONNAME"));
        if (Data1->recordCount() > 0)
            Gridsize(QStringLiteral("PersonName"), QStringLiteral("BankName"));
    } else if (shown(Frame2)) {
        openData(Datafd, QStringLiteral("Select * from PDA_MASTER where [ITEM] = 'Fixed Deposit' or [item]='Deposit' "
                                        "order by [PERSON NAME]"));
        if (Datafd->recordCount() > 0)
            Gridsetup(QStringLiteral("GridFD"), QStringLiteral("Person Name"), QStringLiteral("Name"),
                      QStringLiteral("Amount"));
    } else if (shown(Frame5)) {
        openData(DataCC, QStringLiteral("Select * from PDA_MASTER where [ITEM] = 'Credit Card' order by [PERSON NAME]"));
        if (DataCC->recordCount() > 0)
            GridsizeCC(QStringLiteral("Person Name"), QStringLiteral("Type"), QStringLiteral("Number"));
    } else if (shown(FrameIT)) {
        openData(DataIT, QStringLiteral("select * from PDA_INCOMETAX order by [PERSONNAME]"));
    } else if (shown(Frame7)) {
        openData(DataATM, QStringLiteral("select * from PDA_ATMCARD order by [PERSON NAME]"));
        if (DataATM->recordCount() > 0)
            Gridsetup(QStringLiteral("GridATM"), QStringLiteral("Person Name"), QStringLiteral("Bank Name"), QString());
    }
}

void Bank1::orderByBank()
{
    if (shown(Frame3)) {
        openData(Data1, QStringLiteral("select * from PDA_BANK order by BANKNAME"));
        if (Data1->recordCount() > 0)
            Gridsize(QStringLiteral("BankName"), QStringLiteral("PersonName"));
    } else if (shown(Frame2)) {
        openData(Datafd,
                 QStringLiteral("Select * from PDA_MASTER where [ITEM] = 'Fixed Deposit' or [item]='Deposit' order by NAME"));
        if (Datafd->recordCount() > 0)
            Gridsetup(QStringLiteral("GridFD"), QStringLiteral("Name"), QStringLiteral("Person Name"),
                      QStringLiteral("Amount"));
    } else if (shown(Frame5)) {
        openData(DataCC, QStringLiteral("Select * from PDA_MASTER where [ITEM] = 'Credit Card' order by NAME"));
        if (DataCC->recordCount() > 0)
            GridsizeCC(QStringLiteral("Person Name"), QStringLiteral("Type"), QStringLiteral("Number"));
    } else if (shown(Frame7)) {
        openData(DataATM, QStringLiteral("select * from PDA_ATMCARD order by [BANK NAME]"));
        if (DataATM->recordCount() > 0)
            Gridsetup(QStringLiteral("GridATM"), QStringLiteral("Bank Name"), QStringLiteral("Person Name"), QString());
    }
}

void Bank1::orderProperty(const QString &order)
{
    openData(DataLand, order);
    if (DataLand->recordCount() > 0)
        GridsizePR(QStringLiteral("Location"), QStringLiteral("Area2"), QStringLiteral("Approx Value"));
}

void Bank1::subtotalByPerson()
{
    if (shown(Frame3)) {
        if (Grid1->Editable() != ui::DataGrid::flexEDNone) {
            records::inform(QStringLiteral("This Option is not avalible in Edit Mode"), records::MessageTitle);
            return;
        }
        openData(Data1, QStringLiteral("select * from PDA_BANK order by PERSONNAME"));
        Gridsize(QStringLiteral("PersonName"), QStringLiteral("BankName"));
        Grid1->Subtotal(1, 2, QStringLiteral("Sub Total"), kSubtotalBack, kSubtotalFore, 2);
    } else if (shown(Frame2)) {
        if (GridFD->Editable() != ui::DataGrid::flexEDNone) {
            records::inform(QStringLiteral("This Option is not availble in editmode"), records::MessageTitle);
            return;
        }
        openData(Datafd, QStringLiteral("Select * from PDA_MASTER where [ITEM] = 'Fixed Deposit' or [item]='Deposit' "
                                        "order by [PERSON NAME]"));
        Gridsetup(QStringLiteral("GridFD"), QStringLiteral("Person Name"), QStringLiteral("Name"), QStringLiteral("Amount"));
        GridFD->Subtotal(3, 5, QStringLiteral("Subtotal"), kSubtotalBack, kSubtotalFore, 3);
    }
}

void Bank1::subtotalByBank()
{
    if (Grid1->Editable() != ui::DataGrid::flexEDNone) {
        records::inform(QStringLiteral("This Option is not avalible in Edit Mode"), records::MessageTitle);
    } else {
        openData(Data1, QStringLiteral("select * from PDA_BANK order by BANKNAME"));
        Gridsize(QStringLiteral("PersonName"), QStringLiteral("BankName"));
        Grid1->Subtotal(3, 6, QStringLiteral("Sub Total"), kSubtotalBack, kSubtotalFore, 3);
    }
    if (!shown(Frame2))
        return;
    UncheckViewTools();
    TBank->tool(QStringLiteral("subbank"))->setChecked(true);
    if (GridFD->Editable() != ui::DataGrid::flexEDNone) {
        records::inform(QStringLiteral("This Option is not availble in editmode"), records::MessageTitle);
        return;
    }
    openData(Datafd, QStringLiteral("Select * from PDA_MASTER where [ITEM] = 'Fixed Deposit' or [item]='Deposit' "
                                    "order by NAME "));
    Gridsetup(QStringLiteral("GridFD"), QStringLiteral("Person Name"), QStringLiteral("Name"), QStringLiteral("Amount"));
    GridFD->Subtotal(4, 5, QStringLiteral("Subtotal"), kSubtotalBack, kSubtotalFore, 4);
}
