// Switching the record kind: the kind buttons, the panels' places, the details frame.
#include "Bank1.h"

#include "common/db/RecordSource.h"
#include "common/ui/DataCombo.h"
#include "common/ui/DataGrid.h"
#include "common/ui/KeyPad.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "records/frame/MdiPd.h"
#include "records/frame/Module1.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

QList<QPushButton *> Bank1::kindButtons() const
{
    return {CmdBank, CmdFD, CmdCC, CmdAtm, CmdLocker, CmdLI, CmdIT, CmdProperty};
}

QList<QWidget *> Bank1::kindFrames() const
{
    return {Frame3, Frame2, Frame5, Frame7, FrameLocker, Frame6, FrameIT, Frame8};
}

void Bank1::switchKind(records::RecordKind &kind)
{
    SSActiveTabs1->hide();
    QList<QWidget *> frames{kind.container};
    for (QWidget *f : kindFrames())
        if (f != kind.container)
            frames << f;
    records::ShowKindFrame(frames);
    GridIncome->setVisible(&kind == &m_incomeTax);
    VSFlexGrid1->hide();
    KeyPad1->hide();
    if (&kind == &m_bank || &kind == &m_atm || &kind == &m_lockers || &kind == &m_incomeTax)
        FrameUp->hide();
    LblCap->setText(kind.kindText);
    MdiPd::instance().SbLbl->setText(kind.kindText);
    if (&kind == &m_lockers) {
        loadPicker(DBListLocker, QStringLiteral("select distinct BANKNAME from PDA_BANK order by BANKNAME "));
    } else if (&kind == &m_incomeTax) {
        loadPersonList(DBList2[0]);
        DBCPersonNameIT->refill();
    }
    records::ShowRecordPosition(kind.data);
    if (&kind == &m_deposits && Datafd->recordCount() > 0)
        Gridsetup(QStringLiteral("GridFD"), QStringLiteral("Person Name"), QStringLiteral("Name"), QStringLiteral("Amount"));
    if (&kind == &m_atm && DataATM->recordCount() > 0)
        Gridsetup(QStringLiteral("GridATM"), QStringLiteral("Bank Name"), QStringLiteral("Person Name"), QString());
    ApplyRecordView();
    if (&kind != &m_atm)
        ShowDetailFrames();
    const bool viewMenu = &kind == &m_bank || &kind == &m_deposits || &kind == &m_atm;
    TBank->tool(QStringLiteral("DD_View"))->setVisible(viewMenu);
}

void Bank1::CmdBank_Click()
{
    switchKind(m_bank);
}

void Bank1::CmdFD_Click()
{
    switchKind(m_deposits);
}

void Bank1::CmdCC_Click()
{
    switchKind(m_cards);
}

void Bank1::CmdAtm_Click()
{
    switchKind(m_atm);
}

void Bank1::CmdLocker_Click()
{
    switchKind(m_lockers);
}

void Bank1::CmdIT_Click()
{
    switchKind(m_incomeTax);
}

void Bank1::CmdProperty_Click()
{
    switchKind(m_property);
}

void Bank1::CmdLI_Click()
{
    TBank->tool(QStringLiteral("DD_View"))->setVisible(false);
    SSActiveTabs1->show();
    records::ShowKindFrame({Frame6, Frame3, Frame2, Frame5, Frame7, FrameLocker, FrameIT, Frame8});
    Frame6->hide();
    GridIncome->hide();
    LblCap->setText(QStringLiteral("Life Insurance"));
    MdiPd::instance().SbLbl->setText(QStringLiteral("Life Insurance"));
    KeyPad1->hide();
    records::ShowRecordPosition(DataLi);
    ApplyRecordView();
    GridsizeINS();
    VSFlexGrid1->show();
    openData(Data3, QStringLiteral("Select * from PDA_LIC"));
    ShowDetailFrames();
    loadPersonList(DBList2[1]);
    GridsizePolicy();
    LoadPersonPolicies();
}

void Bank1::AlignKindFrames()
{
    const QRect divider = SSFrame1->geometry();
    const int left = divider.x() + divider.width() + ui::twipsToPixels(100);
    for (QWidget *f : {Frame2, Frame3, Frame5, Frame6, Frame7, Frame8, FrameIT, FrameLocker})
        f->move(left, divider.y());
    FrameUp->move(left, Frame2->y() + Frame2->height() + ui::twipsToPixels(100));
    cmdCnt->move(FrameUp->pos());
}

void Bank1::EnableKindButtons()
{
    for (QPushButton *b : kindButtons())
        b->setEnabled(true);
}

void Bank1::DisableKindButtons()
{
    for (QPushButton *b : kindButtons())
        b->setEnabled(false);
}

void Bank1::Back_Click()
{
    FrameUp->hide();
    FrameFDSub->hide();
    FrameInsSub->hide();
    FramePRSub->hide();
}

void Bank1::cmdCnt_Click()
{
    if (shown(Frame2))
        FrameUp->show();
    if (shown(Frame6)) {
        FrameUp->show();
        FrameInsSub->show();
    }
    if (shown(Frame8)) {
        FrameUp->show();
        FramePRSub->show();
    }
    if (shown(FrameIT))
        FrameUp->show();
}
