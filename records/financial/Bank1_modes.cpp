// View and edit modes: the panels locked and unlocked, edit mode for the kind shown,
// and the kinds' Save and Cancel buttons.
#include "Bank1.h"

#include "common/db/RecordSource.h"
#include "common/ui/OleColor.h"
#include "common/ui/ToolBars.h"
#include "records/engine/RecordKind.h"
#include "records/frame/Module1.h"
#include "records/kinds/BankAccounts.h"
#include "records/kinds/BankLockers.h"
#include "records/kinds/FixedDeposits.h"
#include "records/kinds/InsurancePolicies.h"
#include "records/kinds/PropertyRecords.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>

void Bank1::setModeLabel(const QString &caption, quint32 oleColor)
{
    // Some add steps hide the label; a new mode shows it again.
    LblView->show();
    LblView->setText(caption);
    QPalette p = LblView->palette();
    p.setColor(QPalette::WindowText, ui::colorFromOle(oleColor));
    LblView->setPalette(p);
}

void Bank1::showViewMode()
{
    setModeLabel(QStringLiteral("View Mode"), kViewColor);
}

void Bank1::Locked()
{
    for (records::RecordKind *kind : m_kinds)
        kind->setLocked(true);
}

void Bank1::UnLocked()
{
    for (records::RecordKind *kind : m_kinds)
        kind->setLocked(false);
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
    if (records::RecordKind *kind = shownKind()) {
        if (kind->checksEmpty && kind->data->recordCount() < 1) {
            EnableKindButtons();
            TBank->tool(QStringLiteral("DEdit"))->setVisible(false);
            TBank->tool(QStringLiteral("Edit"))->setVisible(true);
            return;
        }
        if (kind->editsRecord) {
            if (!kind->data->hasCurrent()) {
                // No record to put into edit: the window stays in view mode.
                EnableKindButtons();
                RestoreViewTools();
                return;
            }
            kind->data->edit();
            // The panel shows the record being edited, not what an earlier add left in it.
            kind->fill();
        }
        kind->editSteps();
    }
    setModeLabel(QStringLiteral("Edit Mode"), kEditColor);
}

void Bank1::ShowDetailFrames()
{
    const bool deposits = shown(m_deposits->Frame2);
    const bool insurance = shown(m_insurance->Frame6);
    const bool property = shown(m_property->Frame8);
    if (!deposits)
        m_deposits->FrameFDSub->hide();
    FrameUp->setVisible(property);
    m_insurance->FrameInsSub->setVisible(insurance);
    m_property->FramePRSub->setVisible(property);
}

void Bank1::saveButton(records::RecordKind &kind)
{
    // A refused save keeps the mode and what was typed.
    if (!kind.save())
        return;
    kind.afterSave();
    showViewMode();
    EnableKindButtons();
}

void Bank1::cancelButton(records::RecordKind &kind)
{
    kind.cancel();
    kind.afterCancel();
    showViewMode();
    EnableKindButtons();
}

void Bank1::updateMenu()
{
    records::RecordKind *kind = shownKind();
    const bool pending = kind && kind->pending();
    const bool viewing = kind && !pending;
    for (QAction *a : {MnuAdd, MnuEdit, MnuDelete, MnuSetup})
        a->setEnabled(viewing);
    MnuPrevious->setEnabled(viewing && kind->browsable);
    MnuNext->setEnabled(viewing && kind->browsable);
    person->setEnabled(viewing && kind == m_bank);
    mbank->setEnabled(viewing && kind == m_bank);
    MnuSave->setEnabled(pending);
    MnuCancel->setEnabled(pending);
}
