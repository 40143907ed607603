// ATM cards: PDA_ATMCARD through DataATM, listed in GridAtm. The number and the PIN
// are shown masked.
#include "AtmCards.h"

#include "PanelBuilders.h"
#include "common/db/RecordSource.h"
#include "common/ui/DataCombo.h"
#include "common/ui/DataGrid.h"
#include "common/ui/EntrySession.h"
#include "common/ui/MaskedBox.h"
#include "common/ui/ToolBars.h"
#include "records/engine/FieldRules.h"
#include "records/engine/SecretFields.h"
#include "records/frame/Module1.h"

#include <QFormLayout>
#include <QLabel>

namespace records {

using namespace panel;
using Rule = FieldBinding::Rule;

AtmCards::AtmCards(Bank1 &window)
    : RecordKind(window, QStringLiteral("atm"), QStringLiteral("ATM Cards"))
{
    viewItems = {QStringLiteral("person"), QStringLiteral("mbank")};
}

// Builds the controls first and then hands them to the members shared with the other record kinds
// (container, list, the two buttons, the entry frame), which therefore must be set after the
// widgets exist.
void AtmCards::build(QWidget *splash)
{
    Frame7 = kindFrame(splash, "Frame7", 0x00404040);
    GridAtm = grid(Frame7, "GridAtm");
    ui::placeTwips(GridAtm, 100, 150, 5600, 3800);
    FrameATM = frame(Frame7, "FrameATM", 5800, 150, 4900, 3800);
    auto *form = new QFormLayout(FrameATM);
    DBCPersonNameATM = make<ui::DataCombo>(FrameATM, "DBCPersonNameATM");
    DBCNameATM = make<ui::DataCombo>(FrameATM, "DBCNameATM");
    TxtNumATM = make<ui::MaskedBox>(FrameATM, "TxtNumATM");
    ui::setTypedLimit(TxtNumATM, 20);
    TxtPin = make<ui::MaskedBox>(FrameATM, "TxtPin");
    ui::setTypedLimit(TxtPin, 6);
    TxtDetails = notes(FrameATM, "TxtDetails", 20);
    form->addRow(QStringLiteral("Person Name"), DBCPersonNameATM);
    form->addRow(QStringLiteral("Bank Name"), DBCNameATM);
    form->addRow(QStringLiteral("Number"), TxtNumATM);
    form->addRow(QStringLiteral("PIN Number"), TxtPin);
    form->addRow(QStringLiteral("Note"), TxtDetails);
    CmdSaveATM = iconButton(FrameATM, "CmdSaveATM", "document-save", "Save");
    CmdCancelATM = iconButton(FrameATM, "CmdCancelATM", "dialog-cancel", "Cancel");
    form->addRow(saveCancel(CmdSaveATM, CmdCancelATM));

    container = Frame7;
    list = GridAtm;
    saveButton = CmdSaveATM;
    cancelButton = CmdCancelATM;
    entrySetup.entry = {FrameATM};
    // Ties each control to its column in PDA_ATMCARD. Clearing, filling, writing and the test for
    // an empty entry all run over this list, so a control left out of it would be neither loaded
    // nor saved. Pin No alone has the Secret rule, which is why save, cancel and delete each have
    // a step for secrets.
    fields = {{DBCPersonNameATM, QStringLiteral("Person Name"), Rule::Text},
              {DBCNameATM, QStringLiteral("Bank Name"), Rule::Text},
              {TxtNumATM, QStringLiteral("Number"), Rule::Text},
              {TxtPin, QStringLiteral("Pin No"), Rule::Secret},
              {TxtDetails, QStringLiteral("Details"), Rule::Text}};
}

void AtmCards::connectHandlers()
{
    connect(GridAtm, &ui::DataGrid::RowColChange, this, [this] {
        ShowRecordPosition(DataATM);
        RecEditAtm();
        clearPeriodBoxes();
    });
    // A click refills the controls even when the row stays the same, where RowColChange has
    // nothing to report. The grid is disabled while a card is being entered or edited, so neither
    // handler can overwrite typed text.
    connect(GridAtm, &ui::DataGrid::Click, this, [this] {
        RecEditAtm();
        clearPeriodBoxes();
    });
    connect(GridAtm, &ui::DataGrid::DblClick, this, [this] { FormEdit(); });
    connect(DBCNameATM, &ui::DataCombo::gotFocus, this, &AtmCards::DBCNameATM_GotFocus);
    connect(DBCPersonNameATM, &ui::DataCombo::gotFocus, this, &AtmCards::DBCPersonNameATM_GotFocus);
}

// The data control has to exist before the grid is bound to it, and the query has to be open
// before layoutAtmGrid, which finds the columns by name.
void AtmCards::load()
{
    DataATM = newDataControl(QStringLiteral("DataATM"));
    data = DataATM;
    GridAtm->setDataSource(DataATM);
    DBCPersonNameATM->setRowSource(pickerSource(), QStringLiteral("name"));
    DBCNameATM->setRowSource(pickerSource(), QStringLiteral("value"));
    openData(DataATM, QStringLiteral("Select * from PDA_ATMCARD order by [BANK NAME]"));
    layoutAtmGrid();
}

bool AtmCards::remove()
{
    return RecDelAtm();
}

// Person Name comes first here, while afterSave puts Bank Name first, the column the query sorts
// by.
void AtmCards::relayout()
{
    layoutGrid(QStringLiteral("Person Name"), QStringLiteral("Bank Name"));
}

void AtmCards::editSteps()
{
    toolbar()->setEnabled(false);
    CmdSaveATM->show();
    CmdCancelATM->show();
    GridAtm->setEnabled(false);
    UnLocked();
}

void AtmCards::afterSave()
{
    toolbar()->setEnabled(true);
    RestoreViewTools();
    layoutGrid(QStringLiteral("Bank Name"), QStringLiteral("Person Name"));
}

void AtmCards::setLocked(bool locked)
{
    for (ui::DataCombo *box : {DBCPersonNameATM, DBCNameATM})
        box->setLocked(locked);
    for (ui::MaskedBox *box : {TxtNumATM, TxtPin})
        box->setReadOnly(locked);
    TxtDetails->setReadOnly(locked);
}

// The starting layout: bank and person are visible, column 0 has no width, and the remaining
// fields are hidden but stay in the grid as columns.
void AtmCards::layoutAtmGrid()
{
    GridAtm->setFormatString(QStringLiteral("|        Bank Name           |Person Name               ||||"));
    GridAtm->setColWidth(GridAtm->ColIndex(QStringLiteral("Bank Name")), 3000);
    GridAtm->setColWidth(GridAtm->ColIndex(QStringLiteral("Person Name")), 2500);
    GridAtm->setColWidth(0, 0);
    for (const char *hidden : {"Number", "Pin No", "Details", "ID"})
        GridAtm->setColHidden(GridAtm->ColIndex(QString::fromLatin1(hidden)), true);
}

// Shows just the columns A1 and A2, in that order, as columns 1 and 2. Both are column names and
// are checked before anything is hidden, so an unknown name leaves the grid as it was.
void AtmCards::layoutGrid(const QString &A1, const QString &A2)
{
    ui::DataGrid *grid = GridAtm;
    if (grid->Cols() < 2 || grid->ColIndex(A1) < 0 || grid->ColIndex(A2) < 0)
        return;  // a failing step ends the layout
    for (int c = 1; c < grid->Cols(); ++c)
        grid->setColHidden(c, true);
    grid->setColHidden(grid->ColIndex(A1), false);
    grid->setColHidden(grid->ColIndex(A2), false);
    grid->setRedraw(false);
    // Each index is looked up again because a move shifts the other columns. With Bank Name at 1
    // and Person Name at 2, and A1 being Person Name, the first move brings Person Name to 1 and
    // pushes Bank Name to 2, where the second lookup finds it.
    grid->setColPosition(grid->ColIndex(A1), 1);
    grid->setColPosition(grid->ColIndex(A2), 2);
    grid->setRedraw(true);
    // The captions go by position, so they are set only once the columns have moved; the widths
    // below go by name and hold for either order.
    grid->setFormatString(QStringLiteral("|") + A1 + QStringLiteral("  | ") + A2 + QStringLiteral("      |"));
    grid->setColWidth(0, 0);
    grid->setColWidth(grid->ColIndex(QStringLiteral("Bank Name")), 3000);
    grid->setColWidth(grid->ColIndex(QStringLiteral("Person Name")), 2500);
}

void AtmCards::RecAddAtm()
{
    DataATM->addNew();
    // The data control may refuse a new record; the controls and buttons then stay as they are,
    // and no entry is begun.
    if (DataATM->editMode() != db::RecordSource::EditMode::AddNew)
        return;
    clearControls(fields);
    toolbar()->setEnabled(false);
    CmdSaveATM->show();
    CmdCancelATM->show();
    modeLabel()->hide();
    GridAtm->setEnabled(false);
    UnLocked();
}

// Copies the current record into the controls. It also runs after a save, a cancel and a delete,
// and it leaves the controls untouched when there is no current record.
void AtmCards::RecEditAtm()
{
    if (DataATM->recordCount() == 0 || !DataATM->hasCurrent())
        return;
    fillControls(fields, *DataATM, NationalDateFormat);
}

bool AtmCards::RecSaveAtm()
{
    // A card with nothing entered is no card.
    if (nothingEntered(fields)) {
        inform(QStringLiteral("Nothing was entered: enter the card's Person Name, Bank Name or Number."), MessageTitle,
               platform::Prompts::Icon::Exclamation);
        return false;
    }
    // If either step fails the entry stays open: Save and Cancel remain visible, the grid stays
    // disabled and the typed text is kept, so the user can correct it or cancel.
    if (!writeControls(fields, *DataATM) || !writeRecord(DataATM))
        return false;
    // Secrets are settled only once the record is written. The refresh then comes before
    // RecEditAtm, so that the controls show the stored record and not the typed text.
    secretsSaved(fields);
    refreshOnSaved(DataATM);
    RecEditAtm();
    ShowRecordPosition(DataATM);
    toolbar()->setEnabled(true);
    CmdSaveATM->hide();
    CmdCancelATM->hide();
    GridAtm->setEnabled(true);
    Locked();
    RestoreViewTools();
    return true;
}

// Drops the pending record and its secrets first and refills the controls last, so the typed text
// gives way to the record that is current after the cancel.
void AtmCards::RecCancelAtm()
{
    DataATM->cancelUpdate();
    secretsDropped(fields);
    toolbar()->setEnabled(true);
    CmdSaveATM->hide();
    CmdCancelATM->hide();
    GridAtm->setEnabled(true);
    Locked();
    RestoreViewTools();
    RecEditAtm();
}

// False means only that a deletion was tried and failed; a declined confirmation or no current
// record returns true. The refresh and layout run in every case.
bool AtmCards::RecDelAtm()
{
    bool deleted = true;
    if (confirmDelete() && DataATM->hasCurrent()) {
        // The PIN value must be read while the record still exists. It is forgotten only after the
        // deletion succeeds, since a record that stays still needs its secret.
        const QVariant pin = DataATM->value(QStringLiteral("Pin No"));
        deleted = deleteRecord(DataATM);
        if (deleted)
            secrets::forget(pin);
    }
    DataATM->refresh();
    RecEditAtm();
    layoutAtmGrid();
    ShowRecordPosition(DataATM);
    return deleted;
}

// The bank and person lists are loaded each time their box gets the focus, not once in load().
void AtmCards::DBCNameATM_GotFocus()
{
    loadBankList(DBCNameATM, true);
}

void AtmCards::DBCPersonNameATM_GotFocus()
{
    loadPersonList(DBCPersonNameATM);
}

// Names the card by person and bank only, leaving out its number and PIN; without a current record
// the text is empty.
QString AtmCards::describeCurrent() const
{
    if (!DataATM->hasCurrent())
        return QString();
    return joinedDescription({DataATM->text(QStringLiteral("Person Name")), QStringLiteral("ATM Card"),
                              DataATM->text(QStringLiteral("Bank Name"))});
}

}  // namespace records
