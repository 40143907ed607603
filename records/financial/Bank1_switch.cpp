// Switching the record kind: the kind buttons, the panels' places, the details frame.
#include "Bank1.h"

#include "common/db/RecordSource.h"
#include "common/ui/DataGrid.h"
#include "common/ui/KeyPad.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "records/frame/MdiPd.h"
#include "records/frame/Module1.h"
#include "records/kinds/AtmCards.h"
#include "records/kinds/BankAccounts.h"
#include "records/kinds/BankLockers.h"
#include "records/kinds/CreditCards.h"
#include "records/kinds/FixedDeposits.h"
#include "records/kinds/IncomeTax.h"
#include "records/kinds/InsurancePolicies.h"
#include "records/kinds/LifePolicies.h"
#include "records/kinds/PropertyRecords.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace records {

QList<QPushButton *> Bank1::kindButtons() const
{
    return {CmdBank, CmdFD, CmdCC, CmdAtm, CmdLocker, CmdLI, CmdIT, CmdProperty};
}

// The panels between which ShowKindFrame chooses. The life policies have no panel here: their
// tabs, SSActiveTabs1, are shown and hidden separately by switchKind and CmdLI_Click.
QList<QWidget *> Bank1::kindFrames() const
{
    return {m_bank->Frame3,        m_deposits->Frame2, m_cards->Frame5,     m_atm->Frame7,
            m_lockers->FrameLocker, m_insurance->Frame6, m_incomeTax->FrameIT, m_property->Frame8};
}

// Takes the first kind in m_kinds whose container is shown. The result is null when none is, so
// callers test it before use.
records::RecordKind *Bank1::shownKind() const
{
    for (records::RecordKind *kind : m_kinds)
        if (shown(kind->container))
            return kind;
    return nullptr;
}

void Bank1::switchKind(records::RecordKind &kind)
{
    m_lifePolicies->SSActiveTabs1->hide();
    // The chosen panel leads the list and is skipped in the loop, so it is passed just once.
    QList<QWidget *> frames{kind.container};
    for (QWidget *f : kindFrames())
        if (f != kind.container)
            frames << f;
    records::ShowKindFrame(frames);
    m_incomeTax->GridIncome->setVisible(&kind == m_incomeTax);
    m_insurance->VSFlexGrid1->hide();
    KeyPad1->hide();
    if (&kind == m_bank || &kind == m_atm || &kind == m_lockers || &kind == m_incomeTax)
        FrameUp->hide();
    LblCap->setText(kind.kindText);
    MdiPd::instance().setStatusText(kind.kindText);
    kind.onShow();
    records::ShowRecordPosition(kind.data);
    if (&kind == m_deposits && m_deposits->Datafd->recordCount() > 0)
        Gridsetup(QStringLiteral("GridFD"), QStringLiteral("Person Name"), QStringLiteral("Name"), QStringLiteral("Amount"));
    if (&kind == m_atm && m_atm->DataATM->recordCount() > 0)
        Gridsetup(QStringLiteral("GridATM"), QStringLiteral("Bank Name"), QStringLiteral("Person Name"), QString());
    ApplyRecordView();
    // ShowDetailFrames asks which panel is shown, so it has to run after ShowKindFrame. It also
    // settles FrameUp for the kinds not hidden above: up for property, hidden for the rest.
    if (&kind != m_atm)
        ShowDetailFrames();
    // Set after ApplyRecordView, so this choice wins over a kind's hidesViewTool.
    const bool viewMenu = &kind == m_bank || &kind == m_deposits || &kind == m_atm;
    TBank->tool(QStringLiteral("DD_View"))->setVisible(viewMenu);
}

void Bank1::CmdLI_Click()
{
    TBank->tool(QStringLiteral("DD_View"))->setVisible(false);
    m_lifePolicies->SSActiveTabs1->show();
    QList<QWidget *> frames{m_insurance->Frame6};
    for (QWidget *f : kindFrames())
        if (f != m_insurance->Frame6)
            frames << f;
    records::ShowKindFrame(frames);
    // Frame6 only headed the list. It is hidden before ApplyRecordView and ShowDetailFrames, which
    // go by the panels shown; otherwise FrameInsSub would come up with the life policies.
    m_insurance->Frame6->hide();
    m_incomeTax->GridIncome->hide();
    LblCap->setText(QStringLiteral("Life Insurance"));
    MdiPd::instance().setStatusText(QStringLiteral("Life Insurance"));
    KeyPad1->hide();
    records::ShowRecordPosition(m_insurance->DataLi);
    ApplyRecordView();
    m_insurance->GridsizeINS();
    m_insurance->VSFlexGrid1->show();
    records::openData(m_insurance->Data3, QStringLiteral("Select * from PDA_LIC"));
    ShowDetailFrames();
    m_lifePolicies->onShow();
}

// All panels share one corner, 100 twips (about 7 pixels at 96 dpi) right of the divider, so only
// one can be in view at a time.
void Bank1::AlignKindFrames()
{
    const QRect divider = SSFrame1->geometry();
    const int left = divider.x() + divider.width() + ui::twipsToPixels(100);
    for (QWidget *f : kindFrames())
        f->move(left, divider.y());
    // Placed from Frame2's new position, so this must follow the loop. FrameUp sits under the
    // deposits panel's height whichever kind is shown, and cmdCnt takes the same corner.
    FrameUp->move(left, m_deposits->Frame2->y() + m_deposits->Frame2->height() + ui::twipsToPixels(100));
    cmdCnt->move(FrameUp->pos());
}

void Bank1::EnableKindButtons()
{
    for (QPushButton *b : kindButtons())
        b->setEnabled(true);
}

// Held from the start of an add or edit until saveButton, cancelButton or a refused start enables
// them again, so the kind cannot change under an open entry.
void Bank1::DisableKindButtons()
{
    for (QPushButton *b : kindButtons())
        b->setEnabled(false);
}

void Bank1::Back_Click()
{
    FrameUp->hide();
    m_deposits->FrameFDSub->hide();
    m_insurance->FrameInsSub->hide();
    m_property->FramePRSub->hide();
}

void Bank1::cmdCnt_Click()
{
    if (shown(m_deposits->Frame2))
        FrameUp->show();
    if (shown(m_insurance->Frame6)) {
        FrameUp->show();
        m_insurance->FrameInsSub->show();
    }
    if (shown(m_property->Frame8)) {
        FrameUp->show();
        m_property->FramePRSub->show();
    }
    if (shown(m_incomeTax->FrameIT))
        FrameUp->show();
}

}  // namespace records
