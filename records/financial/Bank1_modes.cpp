// View and edit modes: the panels locked and unlocked, edit mode for the kind shown,
// and the kinds' Save and Cancel buttons.
#include "Bank1.h"

#include "common/db/RecordSource.h"
#include "common/ui/EntrySession.h"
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
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace records {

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
        kind->entry->begin(ui::EntrySession::Mode::Edit);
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
    // A refused save keeps the mode and what was typed. The Save of the menu presses the
    // button with a cell's editor still open: the cell is written first.
    if (!kind.entry->commitOpenEditors() || !kind.save())
        return;
    kind.entry->end();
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

QList<QObject *> Bank1::waysOutOfKinds() const
{
    QList<QObject *> ways;
    for (QPushButton *b : kindButtons())
        ways << b;
    // The tools, the items of their menus and their shortcuts.
    for (QAction *a : TBank->findChildren<QAction *>())
        ways << a;
    for (QAction *a : {MnuAdd, MnuEdit, MnuDelete, MnuPrevious, MnuNext, MnuSetup, person, mbank})
        ways << a;
    return ways;
}

void Bank1::connectEntry(records::RecordKind &kind)
{
    ui::EntrySession *entry = kind.entry;
    ui::EntrySession::Setup setup = kind.entrySetup;
    // "Property Record" is named once, not "Property Record record".
    const QString record = kind.kindText.endsWith(QLatin1String(" Record")) ? kind.kindText
                                                                            : kind.kindText + QStringLiteral(" record");
    setup.question = QStringLiteral("The %1 you are adding or editing is not saved.\n\nSave it?").arg(record);
    setup.title = records::MessageTitle;
    if (kind.saveButton)
        connect(kind.saveButton, &QPushButton::clicked, this, [this, &kind] { saveButton(kind); });
    setup.saveButton = kind.saveButton;
    setup.cancelButton = kind.cancelButton;
    // Cancel, and a way out with nothing to keep, go back to view mode by the kind's own
    // cancel.
    setup.afterCancel = [this, &kind] { cancelButton(kind); };
    // The kinds' lists are not among them: their own add and edit steps disable them, and
    // the bank list that stays open for a new locker item gives the item its bank.
    setup.guarded += waysOutOfKinds();
    setup.locked += QList<QObject *>{MnuAdd, MnuEdit, MnuDelete, MnuSetup};
    entry->setUp(setup);
    // The window's own Esc sees the key before the entry's guard does: an Esc in add or
    // edit mode settles the entry and leaves the window open.
    connect(entry, &ui::EntrySession::opened, this, [this] {
        qApp->removeEventFilter(this);
        qApp->installEventFilter(this);
    });
}

void Bank1::updateMenu()
{
    // What the kind shown can do; commands that would leave a pending record ask first,
    // and those that cannot act beside one are locked by its entry.
    records::RecordKind *kind = shownKind();
    const bool entry = kind && kind->openEntry();
    MnuPrevious->setEnabled(kind && kind->browsable);
    MnuNext->setEnabled(kind && kind->browsable);
    person->setEnabled(kind == m_bank);
    mbank->setEnabled(kind == m_bank);
    MnuSave->setEnabled(entry);
    MnuCancel->setEnabled(entry);
}

}  // namespace records
