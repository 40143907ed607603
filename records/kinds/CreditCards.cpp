// Credit cards: rows of PDA_MASTER whose Item is "Credit Card". The card number is
// text, kept digit for digit, and shown masked.
#include "CreditCards.h"

#include "PanelBuilders.h"
#include "common/db/RecordSource.h"
#include "common/text/DatePeriods.h"
#include "common/ui/DataCombo.h"
#include "common/ui/DataGrid.h"
#include "common/ui/DateBox.h"
#include "common/ui/EditableCombo.h"
#include "common/ui/EntrySession.h"
#include "common/ui/KeyPressFilter.h"
#include "common/ui/MaskedBox.h"
#include "common/ui/ToolBars.h"
#include "platform/Services.h"
#include "records/engine/FieldRules.h"
#include "records/financial/Bank1.h"
#include "records/frame/Module1.h"

#include <QFormLayout>
#include <QLabel>
#include <QTabWidget>

namespace records {

using namespace panel;
using Rule = FieldBinding::Rule;

// Keeps the credit card rows of PDA_MASTER in a grid, beside a two-tab form for one card. The
// fields table ties each box to its column, and filling, clearing and saving the form all go
// through it. Widgets must be built before handlers are connected or data is loaded, and loading
// creates DataCC, which nearly everything after it reads. Moving in the grid refills the form;
// adding or editing turns the grid off until a save or cancel turns it on again. Saving a card
// also files its expiry date with the scheduler, and deleting a card names the same schedule
// codes.
CreditCards::CreditCards(Bank1 &window)
    : RecordKind(window, QStringLiteral("cards"), QStringLiteral("Credit Card"))
{
    viewItems = {QStringLiteral("person"), QStringLiteral("mbank")};
}

void CreditCards::build(QWidget *splash)
{
    Frame5 = kindFrame(splash, "Frame5", 0x00404040);
    GridCC = grid(Frame5, "GridCC");
    ui::placeTwips(GridCC, 100, 150, 5600, 3800);
    CmdRevealCC = make<QPushButton>(Frame5, "CmdRevealCC");
    CmdRevealCC->setIcon(ui::themeIcon(QStringLiteral("view-visible")));
    CmdRevealCC->setToolTip(QStringLiteral("Show card numbers"));
    // The button's checked state is the one record of whether numbers are shown: GridsizeCC reads
    // it at each layout, so no separate flag has to be kept in step.
    CmdRevealCC->setCheckable(true);
    ui::placeTwips(CmdRevealCC, 5300, 160, 360, 300);
    auto *tabs = make<QTabWidget>(Frame5, "TabCC");
    ui::placeTwips(tabs, 5800, 150, 4900, 3800);
    // Both pages are made without a parent because addTab below hands them to the tab widget,
    // which owns them from then on.
    FrameCC = make<QFrame>(nullptr, "FrameCC");
    FrameCCDetail = make<QFrame>(nullptr, "FrameCCDetail");
    tabs->addTab(FrameCC, QStringLiteral("Main"));
    tabs->addTab(FrameCCDetail, QStringLiteral("Detail"));

    auto *main = new QFormLayout(FrameCC);
    DBCPersonNameCC = make<ui::DataCombo>(FrameCC, "DBCPersonNameCC");
    DBCType = make<ui::DataCombo>(FrameCC, "DBCType");
    TxtNumberC = make<ui::MaskedBox>(FrameCC, "TxtNumberC");
    QFont bookman(QStringLiteral("Bookman Old Style"));
    bookman.setBold(true);
    TxtNumberC->setFont(bookman);
    SSDateCombo1 = make<ui::DateBox>(FrameCC, "SSDateCombo1");
    SSDateCombo14 = make<ui::DateBox>(FrameCC, "SSDateCombo14");
    Combo3 = choiceList(FrameCC, "Combo3", {});
    auto *issue = new QHBoxLayout;
    issue->addWidget(SSDateCombo1, 1);
    issue->addWidget(Combo3);
    main->addRow(QStringLiteral("Person Name"), DBCPersonNameCC);
    main->addRow(QStringLiteral("Card Type"), DBCType);
    main->addRow(QStringLiteral("Card Number"), TxtNumberC);
    main->addRow(new QLabel(QStringLiteral("Date "), FrameCC));
    main->addRow(QStringLiteral("Issue"), issue);
    main->addRow(QStringLiteral("Expiry/(Renewal)"), SSDateCombo14);
    CmdSaveCC = iconButton(FrameCC, "CmdSaveCC", "document-save", "Save");
    CmdCancelCC = iconButton(FrameCC, "CmdCancelCC", "dialog-cancel", "Cancel");
    main->addRow(saveCancel(CmdSaveCC, CmdCancelCC));

    auto *detail = new QFormLayout(FrameCCDetail);
    DBCNameCC = make<ui::DataCombo>(FrameCCDetail, "DBCNameCC");
    Text2 = notes(FrameCCDetail, "Text2", 50);
    detail->addRow(QStringLiteral("Bank Name"), DBCNameCC);
    detail->addRow(QStringLiteral("Note"), Text2);

    container = Frame5;
    list = GridCC;
    saveButton = CmdSaveCC;
    cancelButton = CmdCancelCC;
    entrySetup.entry = {tabs};
    // The order counts: RecSaveCC picks the person and the number out of this list as fields[0]
    // and fields[3], so a row put in or moved above them changes what its check looks at. The
    // column called Name holds the bank, not the cardholder.
    fields = {{DBCPersonNameCC, QStringLiteral("Person Name"), Rule::Text},
              {DBCType, QStringLiteral("Type"), Rule::Text},
              {DBCNameCC, QStringLiteral("Name"), Rule::Text},
              {TxtNumberC, QStringLiteral("Number"), Rule::Text},
              {SSDateCombo1, QStringLiteral("dtofjoin"), Rule::Date},
              {SSDateCombo14, QStringLiteral("dtofexpiry"), Rule::Date},
              {Text2, QStringLiteral("remark"), Rule::Text}};
}

void CreditCards::connectHandlers()
{
    connect(GridCC, &ui::DataGrid::Click, this, [this] { clearPeriodBoxes(); });
    // The form is refilled from the row just reached before the position is shown. This is also
    // why the grid is turned off during an entry: a row change then would write the stored card
    // over what is being typed.
    connect(GridCC, &ui::DataGrid::RowColChange, this, [this] {
        RecEditCC();
        ShowRecordPosition(DataCC);
    });
    // A refresh can change the values under the current row without a row change, so the form is
    // filled again here too.
    connect(GridCC, &ui::DataGrid::AfterDataRefresh, this, &CreditCards::RecEditCC);
    connect(GridCC, &ui::DataGrid::DblClick, this, [this] { FormEdit(); });
    // The grid is told whether to mask while the button says whether to show, hence the negation.
    connect(CmdRevealCC, &QPushButton::toggled, this, [this](bool shown) {
        GridCC->setColMasked(GridCC->ColIndex(QStringLiteral("Number")), !shown);
    });
    connect(DBCPersonNameCC, &ui::DataCombo::gotFocus, this, &CreditCards::DBCPersonNameCC_Click);
    connect(DBCType, &ui::DataCombo::gotFocus, this, &CreditCards::DBCType_GotFocus);
    connect(DBCNameCC, &ui::DataCombo::gotFocus, this, &CreditCards::DBCNameCC_GotFocus);
    // A period picked, or a new issue date, sets the expiry date.
    connect(ui::listPicks(Combo3), &ui::ListPicks::picked, this, &CreditCards::Combo3_Click);
    connect(SSDateCombo1, &ui::DateBox::valueChanged, this, &CreditCards::expiryFromYears);
    ui::setKeyPressFilter(TxtNumberC, [](int key, const QString &text) { return FilterNumericKey(key, text); });
    // The holder is picked from the list of persons; no key typed into the box gets through.
    ui::setKeyPressFilter(DBCPersonNameCC, ui::noKeyPasses());
}

void CreditCards::load()
{
    DataCC = newDataControl(QStringLiteral("DataCC"));
    data = DataCC;
    GridCC->setDataSource(DataCC);
    DBCPersonNameCC->setRowSource(pickerSource(), QStringLiteral("name"));
    for (ui::DataCombo *value : {DBCNameCC, DBCType})
        value->setRowSource(pickerSource(), QStringLiteral("value"));
    for (ui::DateBox *box : {SSDateCombo1, SSDateCombo14})
        SetDateComboFormat(box);
    openData(DataCC, QStringLiteral(" select * from PDA_MASTER where [ITEM] = 'Credit Card' order by [PERSON NAME]"));
    // An empty list is laid out too: it shows its captions, not the fields' names.
    GridsizeCC(QStringLiteral("Person Name"), QStringLiteral("Type"), QStringLiteral("Number"));
    // These periods are whole years, as expiryFromYears counts them; the deposits' own period list
    // is in months.
    Combo3->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                      QStringLiteral("5")});
    // Qt makes the first item current when items go into an empty combo box, so without this a
    // period of 1 year would look chosen before the user picked one.
    Combo3->setCurrentIndex(-1);
}

bool CreditCards::remove()
{
    return RecDeleteCC();
}

void CreditCards::relayout()
{
    GridsizeCC(QStringLiteral("Person Name"), QStringLiteral("Type"), QStringLiteral("Number"));
}

void CreditCards::editSteps()
{
    toolbar()->setEnabled(false);
    EnableAddEditTools(false);
    CmdSaveCC->show();
    CmdCancelCC->show();
    FrameCC->setEnabled(true);
    GridCC->setEnabled(false);
    UnLocked();
}

void CreditCards::setLocked(bool locked)
{
    // The card's Detail tab is read-only in view mode too, so nothing typed there is
    // silently lost.
    FrameCC->setEnabled(!locked);
    FrameCCDetail->setEnabled(!locked);
}

// Starts a new record and clears the bound boxes, then opens the form and shuts the grid and
// toolbar until RecSaveCC or RecCancelCC ends the entry.
void CreditCards::RecAddCC()
{
    DataCC->addNew();
    clearControls(fields);
    const QDate today = platform::services().process().today();
    SSDateCombo1->setValue(today);
    // Set after the issue date on purpose. A change of issue date runs expiryFromYears, and Combo3
    // is not among the fields that were cleared, so a period left there could have moved the
    // expiry; this line brings it back to today.
    SSDateCombo14->setValue(today);
    FrameCC->setEnabled(true);
    toolbar()->setEnabled(false);
    CmdSaveCC->show();
    CmdCancelCC->show();
    GridCC->setEnabled(false);
    UnLocked();
}

// With no rows, or no current one, the form is left as it stands rather than cleared.
void CreditCards::RecEditCC()
{
    if (DataCC->recordCount() == 0 || !DataCC->hasCurrent())
        return;
    fillControls(fields, *DataCC, NationalDateFormat);
}

// Every return of false comes before the buttons, grid and toolbar are put back, so a refused or
// failed save leaves the entry open with its text still in the form.
bool CreditCards::RecSaveCC()
{
    // A card that names neither its holder nor its number is no card (a type alone, or a
    // bank, says nothing of which card it is).
    if (nothingEntered({fields[0], fields[3]})) {
        inform(QStringLiteral("The card was not saved: enter its Person Name or its Card Number."), MessageTitle,
               platform::Prompts::Icon::Exclamation);
        return false;
    }
    writeControls(fields, *DataCC);
    // A card stays a card: its Item is written once, when it is added.
    if (DataCC->editMode() == db::RecordSource::EditMode::AddNew)
        DataCC->setValue(QStringLiteral("Item"), QStringLiteral("Credit Card"));
    // The schedule text and the expiry date are taken from the form before the write, because the
    // refresh that follows refills the form from the grid's current row. For a holder named Ann
    // the text begins "Ann's Credit Card".
    const QString text = DBCPersonNameCC->currentText() + QStringLiteral("'s Credit Card ");
    const QDate expiry = SSDateCombo14->value();
    // The schedule rows are filed under the id handed to this callback, which a new card does not
    // have until it is written. The codes CC and CCR must match those in RecDeleteCC, or a deleted
    // card would leave its entries behind.
    if (!writeWithSchedule(DataCC, [&](qint64 id) {
            return window().CopyExpiryToScheduler(id, text, expiry, QStringLiteral("CC"), QStringLiteral("CCR"),
                                           QStringLiteral("Credit Cards"));
        }))
        return false;
    refreshOnSaved(DataCC);
    EnableAddEditTools(true);
    toolbar()->setEnabled(true);
    CmdSaveCC->hide();
    CmdCancelCC->hide();
    GridCC->setEnabled(true);
    FrameCC->setEnabled(false);
    GridsizeCC(QStringLiteral("Person Name"), QStringLiteral("Type"), QStringLiteral("Number"));
    Locked();
    RestoreViewTools();
    ShowRecordPosition(DataCC);
    return true;
}

void CreditCards::RecCancelCC()
{
    EnableAddEditTools(true);
    // The pending record has to be dropped before RecEditCC runs at the end, so that the form is
    // filled from a stored card and not from the abandoned entry.
    DataCC->cancelUpdate();
    toolbar()->setEnabled(true);
    CmdSaveCC->hide();
    CmdCancelCC->hide();
    GridCC->setEnabled(true);
    FrameCC->setEnabled(false);
    GridsizeCC(QStringLiteral("Person Name"), QStringLiteral("Type"), QStringLiteral("Number"));
    Locked();
    RestoreViewTools();
    RecEditCC();
}

// The result is false only when a delete was tried and failed. A user who declines, or an empty
// table, gives true, since nothing went wrong.
bool CreditCards::RecDeleteCC()
{
    bool deleted = true;
    if (confirmDelete() && DataCC->recordCount() > 0)
        deleted = deleteWithEntries(DataCC, {QStringLiteral("CC"), QStringLiteral("CCR")});
    DataCC->refresh();
    ShowRecordPosition(DataCC);
    return deleted;
}

// Leaves just the three named columns in view, in the order given, and renews captions, widths and
// masking. The keys are field names, because ColIndex looks columns up by them; column 0 is passed
// over by the hiding loop and is given no width instead.
void CreditCards::GridsizeCC(QString key1, QString key2, QString key3)
{
    const QStringList keys{key1, key2, key3};
    for (int c = 1; c < GridCC->Cols(); ++c)
        GridCC->setColHidden(c, true);
    for (const QString &key : keys) {
        if (GridCC->ColIndex(key) < 0)
            return;
        GridCC->setColHidden(GridCC->ColIndex(key), false);
    }
    GridCC->setRedraw(false);
    // The keys land at positions 1, 2 and 3, after column 0. Each index is looked up afresh, since
    // moving one column can shift the others.
    for (int i = 0; i < 3; ++i)
        GridCC->setColPosition(GridCC->ColIndex(keys[i]), i + 1);
    GridCC->setRedraw(true);
    // Only the caption changes here. The keys were copied into the list beforehand, so the lookups
    // above still used the field name.
    if (key1 == QLatin1String("Name"))
        key1 = QStringLiteral("Bank Name");
    if (key2 == QLatin1String("Name"))
        key2 = QStringLiteral("Bank Name");
    // The bars part the captions, and the leading one leaves column 0 blank. The usual call gives
    // Person Name, Type and Number, padded with spaces.
    GridCC->setFormatString(QStringLiteral("|") + key1 + QStringLiteral("  | ") + key2 + QStringLiteral("              |")
                            + key3 + QStringLiteral("         |"));
    GridCC->setColWidth(GridCC->ColIndex(QStringLiteral("Person Name")), 2150);
    GridCC->setColWidth(GridCC->ColIndex(QStringLiteral("Name")), 2200);
    GridCC->setColWidth(0, 0);
    // Masking is applied again from the button at each layout, so numbers the user chose to show
    // stay shown after a save or cancel.
    GridCC->setColMasked(GridCC->ColIndex(QStringLiteral("Number")), !CmdRevealCC->isChecked());
}

void CreditCards::DBCPersonNameCC_Click()
{
    loadPersonList(DBCPersonNameCC);
}

void CreditCards::DBCType_GotFocus()
{
    // Types filed under either spelling of the ID are offered, and distinct lists a value once
    // even when both have it.
    loadPicker(DBCType, QStringLiteral("select distinct VALUE from PDB_COMMON where [ID]='CType' or [ID]='Ctype'"));
}

void CreditCards::DBCNameCC_GotFocus()
{
    loadBankList(DBCNameCC, false);
}

void CreditCards::Combo3_Click()
{
    expiryFromYears();
}

// Counts the expiry from the issue date by calendar years: an issue date of 15 March 2024 with 3
// picked gives 15 March 2027. Without a valid issue date the expiry is left alone.
void CreditCards::expiryFromYears()
{
    const QDate issue = SSDateCombo1->value();
    if (!issue.isValid())
        return;
    // The period is rounded to whole years, so 2.6 counts as 3.
    const int years = qRound(numericValue(Combo3->currentText()));
    SSDateCombo14->setValue(text::addCalendarYears(issue, years));
}

// The description runs person, card type, the words "Credit Card", then bank. The card number is
// left out, so it does not appear unmasked here.
QString CreditCards::describeCurrent() const
{
    if (!DataCC->hasCurrent())
        return QString();
    return joinedDescription({DataCC->text(QStringLiteral("Person Name")), DataCC->text(QStringLiteral("Type")),
                              QStringLiteral("Credit Card"), DataCC->text(QStringLiteral("Name"))});
}

}  // namespace records
