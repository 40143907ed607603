// View and edit modes: the panels locked and unlocked, edit mode for the visible kind,
// and the kinds' Save and Cancel buttons.
#include "Bank1.h"

#include "common/db/RecordSource.h"
#include "common/ui/DataCombo.h"
#include "common/ui/DataGrid.h"
#include "common/ui/DateBox.h"
#include "common/ui/MaskedBox.h"
#include "common/ui/OleColor.h"
#include "common/ui/ToolBars.h"
#include "records/frame/Module1.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

void setLocked(QWidget *w, bool locked)
{
    if (auto *combo = qobject_cast<ui::DataCombo *>(w))
        combo->setLocked(locked);
    else if (auto *line = qobject_cast<QLineEdit *>(w))
        line->setReadOnly(locked);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
        plain->setReadOnly(locked);
    else if (auto *box = qobject_cast<QComboBox *>(w); box && box->lineEdit())
        box->lineEdit()->setReadOnly(locked);
}

}  // namespace

void Bank1::setModeLabel(const QString &caption, quint32 oleColor)
{
    // Some add steps hide the label; a new mode shows it again.
    LblView->show();
    LblView->setText(caption);
    QPalette p = LblView->palette();
    p.setColor(QPalette::WindowText, ui::colorFromOle(oleColor));
    LblView->setPalette(p);
}

void Bank1::Locked()
{
    setLocked(DBCPersonName, true);
    setLocked(TxtAccount, true);
    setLocked(DBCName, true);
    sscmb1->setEnabled(false);
    Frame1->setEnabled(false);
    // The deposit's, card's and property's other tabs are read-only in view mode too,
    // so nothing typed there is silently lost.
    for (QWidget *panel : std::initializer_list<QWidget *>{FrameCC, FrameCCDetail, FrameFD, FrameFDDetail, FrameIns,
                                                           FramePR, FramePRDetail, FramePRRegistry, FrameFDSub,
                                                           FrameInsSub, FramePRSub})
        panel->setEnabled(false);
    DBList2[0]->setEnabled(true);
    for (QWidget *box : std::initializer_list<QWidget *>{DBCPersonNameATM, TxtNumATM, TxtPin, TxtDetails, TxtContents,
                                                         DBCPersonNameIT, TPanNo, TxtRemarkIT, DBCNameATM})
        setLocked(box, true);
}

void Bank1::UnLocked()
{
    setLocked(DBCPersonName, false);
    setLocked(TxtAccount, false);
    setLocked(DBCName, false);
    sscmb1->setEnabled(true);
    Frame1->setEnabled(true);
    for (QWidget *panel : std::initializer_list<QWidget *>{FrameCC, FrameCCDetail, FrameFD, FrameFDDetail, FrameIns,
                                                           FramePR, FramePRDetail, FramePRRegistry, FrameFDSub,
                                                           FrameInsSub, FramePRSub, FrameIT})
        panel->setEnabled(true);
    DBList2[0]->setEnabled(false);
    for (QWidget *box : std::initializer_list<QWidget *>{DBCPersonNameATM, TxtNumATM, TxtPin, TxtDetails, TxtContents,
                                                         DBCPersonNameIT, TPanNo, TxtRemarkIT, DBCNameATM})
        setLocked(box, false);
}

void Bank1::RestoreViewTools()
{
    TBank->setEnabled(true);
    TBank->tool(QStringLiteral("Add"))->setVisible(true);
    TBank->tool(QStringLiteral("Edit"))->setVisible(true);
    TBank->tool(QStringLiteral("DAdd"))->setVisible(false);
    TBank->tool(QStringLiteral("DEdit"))->setVisible(false);
}

void Bank1::FormEdit()
{
    TBank->tool(QStringLiteral("DEdit"))->setVisible(true);
    TBank->tool(QStringLiteral("Edit"))->setVisible(false);
    DisableKindButtons();
    bool lockers = false;
    for (records::RecordKind *kind : m_editOrder) {
        if (!shown(kind->container))
            continue;
        if (kind->checksEmpty && kind->data->recordCount() < 1) {
            EnableKindButtons();
            TBank->tool(QStringLiteral("DEdit"))->setVisible(false);
            TBank->tool(QStringLiteral("Edit"))->setVisible(true);
            return;
        }
        if (kind == &m_lockers)
            lockers = true;
        else if (!kind->data->hasCurrent()) {
            // No record to put into edit: the window stays in view mode.
            EnableKindButtons();
            RestoreViewTools();
            return;
        } else {
            kind->data->edit();
        }
        kind->editSteps();
    }
    if (!lockers && shown(SSActiveTabs1)) {
        PolicyEditing = true;
        PolicySave->show();
        PolicyCancel->show();
        GrdPolicy->setSelectionMode(ui::DataGrid::flexSelectionFree);
        TBank->setEnabled(false);
        beginGridEdit(Data4[0]);
    }
    setModeLabel(QStringLiteral("Edit Mode"), kEditColor);
}

void Bank1::ShowDetailFrames()
{
    const bool deposits = shown(Frame2);
    const bool insurance = shown(Frame6);
    const bool property = shown(Frame8);
    if (!deposits)
        FrameFDSub->hide();
    FrameUp->setVisible(property);
    FrameInsSub->setVisible(insurance);
    FramePRSub->setVisible(property);
}

void Bank1::viewModeAfter(records::RecordKind &)
{
    setModeLabel(QStringLiteral("View Mode"), kViewColor);
    EnableKindButtons();
}

void Bank1::saveButton(records::RecordKind &kind)
{
    // A refused save keeps the mode and what was typed.
    if (!kind.save())
        return;
    if (kind.afterSave)
        kind.afterSave();
    viewModeAfter(kind);
}

void Bank1::cancelButton(records::RecordKind &kind)
{
    kind.cancel();
    if (kind.afterCancel)
        kind.afterCancel();
    else
        RestoreViewTools();
    viewModeAfter(kind);
}

void Bank1::Cmdsave_Click()
{
    saveButton(m_bank);
}

void Bank1::cmdcancel_Click()
{
    cancelButton(m_bank);
}

void Bank1::CmdSaveFD_Click()
{
    saveButton(m_deposits);
}

void Bank1::CmdCancelFD_Click()
{
    cancelButton(m_deposits);
}

void Bank1::CmdSaveCC_Click()
{
    saveButton(m_cards);
}

void Bank1::CmdCancelCC_Click()
{
    cancelButton(m_cards);
}

void Bank1::CmdSaveIns_Click()
{
    saveButton(m_insurance);
}

void Bank1::CmdCancelIns_Click()
{
    cancelButton(m_insurance);
}

void Bank1::CmdSaveIT_Click()
{
    saveButton(m_incomeTax);
}

void Bank1::CmdCancelIT_Click()
{
    cancelButton(m_incomeTax);
}

void Bank1::CmdSavePR_Click()
{
    saveButton(m_property);
}

void Bank1::CmdCancelPR_Click()
{
    cancelButton(m_property);
}

void Bank1::CmdSaveLocker_Click()
{
    saveButton(m_lockers);
}

void Bank1::CmdCancelLocker_Click()
{
    cancelButton(m_lockers);
}

void Bank1::CmdSaveATM_Click()
{
    saveButton(m_atm);
}

void Bank1::CmdCancelATM_Click()
{
    cancelButton(m_atm);
}
