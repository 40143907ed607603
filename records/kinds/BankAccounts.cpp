// Bank accounts: PDA_BANK through Data1, listed in Grid1, entered in the panel Frame1.
#include "BankAccounts.h"

#include "PanelBuilders.h"
#include "common/db/Recordset.h"
#include "common/db/RecordSource.h"
#include "common/ui/DataCombo.h"
#include "common/ui/DataGrid.h"
#include "common/ui/DateBox.h"
#include "common/ui/EntrySession.h"
#include "common/ui/KeyPressFilter.h"
#include "common/ui/MaskedBox.h"
#include "common/ui/ToolBars.h"
#include "platform/Services.h"
#include "records/engine/FieldRules.h"
#include "records/engine/SecretFields.h"
#include "records/frame/Module1.h"

#include <QEvent>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>

namespace records {

using namespace panel;
using Rule = FieldBinding::Rule;

// Lists bank accounts beside an entry panel and carries one record through showing, adding,
// editing, saving and deleting. A table of field bindings links the panel's boxes to the columns,
// and filling, clearing and writing go through it. Moving in the list fills the panel; an add or
// edit unlocks it and swaps the buttons until save or cancel locks it again. The password is a
// secret with a life of its own, so saving, cancelling and deleting must each settle it besides
// the record. The base class drives these steps through the overrides, after build,
// connectHandlers and load.
BankAccounts::BankAccounts(Bank1 &window)
    : RecordKind(window, QStringLiteral("bank"), QStringLiteral("Bank"))
{
    viewItems = {QStringLiteral("person"), QStringLiteral("mbank"), QStringLiteral("subper"), QStringLiteral("subbank")};
}

// Creates the controls first and then fills the base class's members with them, so nothing that
// uses those members may run before this.
void BankAccounts::build(QWidget *splash)
{
    Frame3 = kindFrame(splash, "Frame3", 0x00404040);
    Grid1 = grid(Frame3, "Grid1");
    ui::placeTwips(Grid1, 100, 150, 5600, 3800);
    Frame1 = frame(Frame3, "Frame1", 5800, 150, 4900, 3800);
    auto *form = new QFormLayout(Frame1);
    DBCPersonName = make<ui::DataCombo>(Frame1, "DBCPersonName");
    DBCName = make<ui::DataCombo>(Frame1, "DBCName");
    TxtAccount = lineEdit(Frame1, "TxtAccount", 20);
    sscmb1 = make<ui::DateBox>(Frame1, "sscmb1");
    TxtBid = make<ui::MaskedBox>(Frame1, "TxtBid");
    ui::setTypedLimit(TxtBid, 20);
    txtamt = lineEdit(Frame1, "txtamt");
    form->addRow(QStringLiteral("Person Name"), DBCPersonName);
    form->addRow(QStringLiteral("Bank Name"), DBCName);
    form->addRow(QStringLiteral("Bank A/c No"), TxtAccount);
    form->addRow(QStringLiteral("Opening Date"), sscmb1);
    form->addRow(QStringLiteral("Internet Password"), TxtBid);
    form->addRow(QStringLiteral("Amount"), txtamt);
    Cmdsave = iconButton(Frame1, "Cmdsave", "document-save", "Save");
    cmdcancel = iconButton(Frame1, "cmdcancel", "dialog-cancel", "Cancel");
    form->addRow(saveCancel(Cmdsave, cmdcancel));

    container = Frame3;
    list = Grid1;
    saveButton = Cmdsave;
    cancelButton = cmdcancel;
    entrySetup.entry = {Frame1};
    // The order of the bindings matters: RecAdd picks them by index, so a row inserted or moved
    // here must be followed there.
    fields = {{DBCPersonName, QStringLiteral("PersonName"), Rule::Text},
              {TxtAccount, QStringLiteral("AccountNo"), Rule::Text},
              {DBCName, QStringLiteral("BankName"), Rule::Text},
              {sscmb1, QStringLiteral("Openingdate"), Rule::Date},
              {txtamt, QStringLiteral("Amount"), Rule::Amount},
              {TxtBid, QStringLiteral("PWID"), Rule::Secret}};
}

void BankAccounts::connectHandlers()
{
    // A click or a move fills the panel, a double click opens edit mode.
    connect(Grid1, &ui::DataGrid::Click, this, [this] {
        RecEdit();
        clearPeriodBoxes();
    });
    // Moves by keyboard come through here too, and the record position is updated along with the
    // panel.
    connect(Grid1, &ui::DataGrid::RowColChange, this, [this] {
        RecEdit();
        ShowRecordPosition(Data1);
    });
    connect(Grid1, &ui::DataGrid::DblClick, this, [this] { FormEdit(); });
    connect(DBCPersonName, &ui::DataCombo::gotFocus, this, &BankAccounts::DBCPersonName_GotFocus);
    connect(DBCName, &ui::DataCombo::gotFocus, this, &BankAccounts::DBCName_GotFocus);
    ui::setKeyPressFilter(txtamt, [](int key, const QString &text) { return FilterNumericKey(key, text); });
    // Typed keys are kept out of the person's name, leaving it to be picked from the list; the
    // bank's name has no such filter.
    ui::setKeyPressFilter(DBCPersonName, ui::noKeyPasses());
    sscmb1->installEventFilter(this);
}

// Watches the date box without consuming its events: they go on to the base class in either case.
// An empty date leaves the tool tip as it was.
bool BankAccounts::eventFilter(QObject *watched, QEvent *event)
{
    // The opening date's tool tip is the date it shows.
    if (watched == sscmb1 && (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)
        && !sscmb1->isEmpty())
        sscmb1->setToolTip(sscmb1->displayText());
    return RecordKind::eventFilter(watched, event);
}

void BankAccounts::load()
{
    Data1 = newDataControl(QStringLiteral("Data1"));
    data = Data1;
    // The list and the pickers are bound before the query is opened, and the layout follows,
    // because Gridsize finds its columns by the names the query brings.
    Grid1->setDataSource(Data1);
    DBCPersonName->setRowSource(pickerSource(), QStringLiteral("name"));
    DBCName->setRowSource(pickerSource(), QStringLiteral("value"));
    openData(Data1, QStringLiteral("select * from PDA_BANK order by PERSONNAME,BANKNAME "));
    // An empty list is laid out too: it shows its captions, not the fields' names.
    Gridsize(QStringLiteral("Personname"), QStringLiteral("BankName"));
    Grid1->setMergeCells(ui::DataGrid::flexMergeFree);
    Grid1->setColFormat(Grid1->ColIndex(QStringLiteral("Amount")), amountPattern(NationalDateFormat));
    Grid1->setColKeepsDecimals(Grid1->ColIndex(QStringLiteral("Amount")));
    Grid1->horizontalHeader()->setSectionsMovable(true);
    SetDateComboFormat(sscmb1);
}

bool BankAccounts::add()
{
    RecAdd();
    return true;
}

bool BankAccounts::remove()
{
    return RecDelete();
}

void BankAccounts::relayout()
{
    Gridsize(QStringLiteral("PersonName"), QStringLiteral("BankName"));
}

// Opens the current record for change: the same steps as RecAdd, but without a new record and
// without touching the boxes.
void BankAccounts::editSteps()
{
    EnableAddEditTools(false);
    SetEditButtons(QStringLiteral("AddEdit"), toolbar(), Cmdsave, cmdcancel, Grid1);
    UnLocked();
}

// The amount and password boxes have no lock of their own here. They are children of Frame1, so
// disabling the frame shuts them as well.
void BankAccounts::setLocked(bool locked)
{
    DBCPersonName->setLocked(locked);
    TxtAccount->setReadOnly(locked);
    DBCName->setLocked(locked);
    sscmb1->setEnabled(!locked);
    Frame1->setEnabled(!locked);
}

void BankAccounts::RecAdd()
{
    EnableAddEditTools(false);
    Data1->addNew();
    // Index 3, the opening date, is left out because it starts at today and not empty.
    clearControls({fields[0], fields[1], fields[2], fields[5], fields[4]});
    sscmb1->setValue(platform::services().process().today());
    SetEditButtons(QStringLiteral("AddEdit"), toolbar(), Cmdsave, cmdcancel, Grid1);
    UnLocked();
}

// Fills the panel from the current record. With none there is nothing to show, and just the amount
// already in its box is put in the usual format.
void BankAccounts::RecEdit()
{
    if (Data1->recordCount() > 0 && Data1->hasCurrent())
        fillControls(fields, *Data1, NationalDateFormat);
    else
        txtamt->setText(formatAmount(numericValue(txtamt->text()), NationalDateFormat));
}

// Saves the account first and then offers to copy its password. False means the account itself was
// not saved and the panel stays in edit mode; a failed copy still returns true.
bool BankAccounts::RecSave()
{
    if (TxtAccount->text().trimmed().isEmpty()) {
        inform(QStringLiteral("Account Number cannot be empty"), MessageTitle);
        return false;
    }
    // The password copy takes the account as it stood in the panel.
    const QString person = DBCPersonName->currentText();
    const QString password = TxtBid->text();
    const QString bank = DBCName->currentText();
    // A password the secret store did not give has nothing to copy (the user was told).
    const bool passwordNotShown = secretNotShown(TxtBid);
    if (!writeControls(fields, *Data1) || !writeRecord(Data1))
        return false;
    // The secrets are settled after the record is written, since until then the save can still
    // fail and be cancelled.
    secretsSaved(fields);
    refreshOnSaved(Data1);
    EnableAddEditTools(true);
    modeLabel()->show();
    SetEditButtons(QStringLiteral("SaveCancel"), toolbar(), Cmdsave, cmdcancel, Grid1);
    Locked();
    Gridsize(QStringLiteral("PersonName"), QStringLiteral("BankName"));
    RestoreViewTools();
    ShowRecordPosition(Data1);
    if (passwordNotShown
        || !askYesNo(QStringLiteral("Do you want to copy to Passwords and Codes"), QString(),
                     platform::Prompts::Icon::Information))
        return true;
    // The copy is a secret of its own, kept as the account's is.
    const secrets::Concealed concealed =
        secrets::conceal(password, database(), QStringLiteral("PDA_PASSWORD"), QStringLiteral("pw"));
    const std::optional<QVariant> &copy = concealed.stored;
    // Three outcomes end in one result: a secret that could not be kept is refused with its
    // reason, a writable database takes the insert, and otherwise the source's failure is
    // reported.
    const db::Written copied =
        !copy        ? db::Written::refused(secrets::notKeptWhy(concealed.failure))
        : canWrite() ? db::execute(database()->sql(),
                                   QStringLiteral("insert into PDA_PASSWORD (pw_type, Name, pw, Remarks) values (?, ?, ?, ?)"),
                                   {QStringLiteral("Bank"), person, *copy, QStringLiteral("Password of ") + bank})
                     : db::Written::refused(failureOf(Data1));
    if (!copied) {
        // The secret was already stored when the insert failed. No row refers to it, so it is
        // forgotten and not left behind.
        if (copy)
            secrets::forget(*copy);
        inform(QStringLiteral("The account is saved, but its password was not copied to Passwords and Codes.\n\n%1")
                   .arg(copied.message()),
               MessageTitle, platform::Prompts::Icon::Exclamation);
    }
    return true;
}

// Drops the record's pending change and the secrets' pending change together, then returns the
// buttons and locks to viewing.
void BankAccounts::RecCancel()
{
    Data1->cancelUpdate();
    secretsDropped(fields);
    SetEditButtons(QStringLiteral("SaveCancel"), toolbar(), Cmdsave, cmdcancel, Grid1);
    EnableAddEditTools(true);
    Locked();
    RestoreViewTools();
}

// Answering no, or having no record, counts as success: the result turns false just when a delete
// was tried and failed.
bool BankAccounts::RecDelete()
{
    bool deleted = true;
    if (confirmDelete() && Data1->recordCount() > 0) {
        // Read before the delete, since afterwards the record that names the secret is gone. The
        // secret is forgotten only once the delete has succeeded, or a surviving account would
        // lose its password.
        const QVariant password = Data1->value(QStringLiteral("PWID"));
        deleted = deleteRecord(Data1);
        if (deleted)
            secrets::forget(password);
    }
    Data1->refresh();
    ShowRecordPosition(Data1);
    return deleted;
}

// Shows two columns in the order given and hides the rest, the amount included. If either name is
// not found it returns before hiding anything, so the list keeps its layout.
void BankAccounts::Gridsize(QString A1, QString A2)
{
    const int first = Grid1->ColIndex(A1);
    const int second = Grid1->ColIndex(A2);
    if (first < 0 || second < 0)
        return;
    for (int c = 1; c < Grid1->Cols(); ++c)
        Grid1->setColHidden(c, true);
    Grid1->setColHidden(first, false);
    Grid1->setColHidden(second, false);
    Grid1->setRedraw(false);
    // The indexes found above are not used for moving, because the first move can shift the second
    // column. With the bank in column 1 and the person in 2, moving the person to 1 pushes the
    // bank to 2.
    Grid1->setColPosition(Grid1->ColIndex(A1), 1);
    Grid1->setColPosition(Grid1->ColIndex(A2), 2);
    Grid1->setRedraw(true);
    // Case is ignored because load passes Personname and relayout PersonName. An exact comparison
    // would caption the person's column Bank Name at loading.
    auto caption = [](const QString &key) {
        return key.compare(QLatin1String("PersonName"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Person Name")
                                                                                   : QStringLiteral("Bank Name");
    };
    Grid1->setFormatString(QStringLiteral("|") + caption(A1) + QStringLiteral(" | ") + caption(A2) + QStringLiteral("|"));
    // The three columns share the list's width, so that the totals are in sight.
    Grid1->setColWidth(0, 0);
    Grid1->setColWidth(Grid1->ColIndex(QStringLiteral("PersonName")), 1900);
    Grid1->setColWidth(Grid1->ColIndex(QStringLiteral("BankName")), 2200);
    Grid1->setColWidth(Grid1->ColIndex(QStringLiteral("Amount")), 1200);
}

// Must follow Gridsize: it takes columns 1 and 2 as that left them and adds the amount as the
// third. The next Gridsize hides the amount again.
void BankAccounts::showAmountColumn()
{
    const int amount = Grid1->ColIndex(QStringLiteral("Amount"));
    if (amount < 0)
        return;
    Grid1->setColHidden(amount, false);
    Grid1->setColPosition(amount, 3);
    // The captions are read back from the grid, so they stay right whichever of person and bank
    // comes first. Trimming keeps the spaces from growing with repeated calls.
    Grid1->setFormatString(QStringLiteral("|") + Grid1->ColCaption(1).trimmed() + QStringLiteral(" | ")
                           + Grid1->ColCaption(2).trimmed() + QStringLiteral(" | Amount"));
    // The three columns share the list's width, so that the totals are in sight.
    Grid1->setColWidth(0, 0);
    Grid1->setColWidth(Grid1->ColIndex(QStringLiteral("PersonName")), 1900);
    Grid1->setColWidth(Grid1->ColIndex(QStringLiteral("BankName")), 2200);
    Grid1->setColWidth(Grid1->ColIndex(QStringLiteral("Amount")), 1200);
}

void BankAccounts::DBCPersonName_GotFocus()
{
    loadPersonList(DBCPersonName);
}

void BankAccounts::DBCName_GotFocus()
{
    loadBankList(DBCName, false);
}

// Describes the record by person, bank and account number, in that order; with no current record
// the text is empty.
QString BankAccounts::describeCurrent() const
{
    if (!Data1->hasCurrent())
        return QString();
    return joinedDescription({Data1->text(QStringLiteral("PersonName")), Data1->text(QStringLiteral("BankName")),
                              Data1->text(QStringLiteral("AccountNo"))});
}

}  // namespace records
