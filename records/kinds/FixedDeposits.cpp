// Fixed deposits: rows of PDA_MASTER whose Item is "Fixed Deposit" or "Deposit".
#include "FixedDeposits.h"

#include "PanelBuilders.h"
#include "common/db/RecordSource.h"
#include "common/text/DatePeriods.h"
#include "common/text/NumberFormat.h"
#include "common/ui/DataCombo.h"
#include "common/ui/DataGrid.h"
#include "common/ui/DateBox.h"
#include "common/ui/EditableCombo.h"
#include "common/ui/EntrySession.h"
#include "common/ui/KeyPressFilter.h"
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

// Keeps the deposit rows of PDA_MASTER in a grid, beside a two-tab form for one deposit. The
// fields table ties the boxes to their columns for filling, clearing and saving. Widgets must
// exist before handlers are connected or data is loaded, and loading creates Datafd, on which the
// record steps work. An entry opens by switching the buttons to their AddEdit state and ends, by
// save or cancel, with SaveCancel. A save writes the deposit first and then its maturity schedule,
// and a delete names the same schedule codes.
FixedDeposits::FixedDeposits(Bank1 &window)
    : RecordKind(window, QStringLiteral("deposits"), QStringLiteral("Deposits"))
{
    viewItems = {QStringLiteral("person"), QStringLiteral("mbank"), QStringLiteral("subper"), QStringLiteral("subbank")};
}

void FixedDeposits::build(QWidget *splash)
{
    Frame2 = kindFrame(splash, "Frame2", 0x00404040);
    GridFD = grid(Frame2, "GridFD");
    ui::placeTwips(GridFD, 100, 150, 5600, 3800);
    TabFD = make<QTabWidget>(Frame2, "TabFD");
    ui::placeTwips(TabFD, 5800, 150, 4900, 3800);
    FrameFD = make<QFrame>(nullptr, "FrameFD");
    FrameFDDetail = make<QFrame>(nullptr, "FrameFDDetail");
    TabFD->addTab(FrameFD, QStringLiteral("Main"));
    TabFD->addTab(FrameFDDetail, QStringLiteral("Detail"));
    // A small sub-frame of the deposit frame that the details steps hide; nothing shows it.
    FrameFDSub = frame(Frame2, "FrameFDSub", 5800, 3960, 600, 100);
    FrameFDSub->hide();

    auto *main = new QFormLayout(FrameFD);
    DBCPersonNameFD = make<ui::DataCombo>(FrameFD, "DBCPersonNameFD");
    DBCNameFD = make<ui::DataCombo>(FrameFD, "DBCNameFD");
    TxtAmount = choiceList(FrameFD, "TxtAmount", {});
    // The pair is used by position throughout: 0 is the date of issue, 1 the date of maturity.
    FdCmb1 = {make<ui::DateBox>(FrameFD, "FdCmb1_0"), make<ui::DateBox>(FrameFD, "FdCmb1_1")};
    Combo4 = choiceList(FrameFD, "Combo4", {});
    auto *issue = new QHBoxLayout;
    issue->addWidget(FdCmb1[0], 1);
    issue->addWidget(Combo4);
    main->addRow(QStringLiteral("Person "), DBCPersonNameFD);
    main->addRow(QStringLiteral("Bank Name"), DBCNameFD);
    main->addRow(QStringLiteral("Amount"), TxtAmount);
    main->addRow(new QLabel(QStringLiteral("Date"), FrameFD));
    main->addRow(QStringLiteral("Issue"), issue);
    main->addRow(QStringLiteral("Expiry/(Maturity)"), FdCmb1[1]);
    CmdSaveFD = iconButton(FrameFD, "CmdSaveFD", "document-save", "Save");
    CmdCancelFD = iconButton(FrameFD, "CmdCancelFD", "dialog-cancel", "Cancel");
    main->addRow(saveCancel(CmdSaveFD, CmdCancelFD));

    auto *detail = new QFormLayout(FrameFDDetail);
    txtnumber = choiceList(FrameFDDetail, "txtnumber", {});
    Text1 = lineEdit(FrameFDDetail, "Text1");
    TxtRemark = notes(FrameFDDetail, "TxtRemark", 50);
    detail->addRow(QStringLiteral("Interest Rate"), txtnumber);
    detail->addRow(QStringLiteral("Number"), Text1);
    detail->addRow(QStringLiteral("Note"), TxtRemark);

    container = Frame2;
    list = GridFD;
    saveButton = CmdSaveFD;
    cancelButton = CmdCancelFD;
    entrySetup.entry = {TabFD};
    // Column names must be spelled as the table has them, Intrestrate included; that row also
    // carries a readable name. Combo4 is absent because the period is not stored: it only helps to
    // work out the maturity date.
    fields = {{DBCPersonNameFD, QStringLiteral("Person Name"), Rule::Text},
              {FdCmb1[0], QStringLiteral("dtofjoin"), Rule::Date},
              {TxtAmount, QStringLiteral("Amount"), Rule::Amount},
              {FdCmb1[1], QStringLiteral("dtofexpiry"), Rule::Date},
              {TxtRemark, QStringLiteral("remark"), Rule::Text},
              {DBCNameFD, QStringLiteral("Name"), Rule::Text},
              {txtnumber, QStringLiteral("Intrestrate"), Rule::Number, QStringLiteral("Interest rate")},
              {Text1, QStringLiteral("Number"), Rule::Text}};
}

void FixedDeposits::connectHandlers()
{
    // A click refills the form even when the row stays the same, which RowColChange would not
    // report.
    connect(GridFD, &ui::DataGrid::Click, this, [this] {
        RecEditFD();
        clearPeriodBoxes();
    });
    connect(GridFD, &ui::DataGrid::RowColChange, this, [this] {
        ShowRecordPosition(Datafd);
        SetDateComboFormat(FdCmb1[1]);
        RecEditFD();
        // The period belongs to no stored deposit, so one picked earlier is cleared instead of
        // standing beside another deposit's dates.
        clearPeriodBoxes();
    });
    connect(GridFD, &ui::DataGrid::DblClick, this, [this] { FormEdit(); });
    connect(DBCPersonNameFD, &ui::DataCombo::gotFocus, this, &FixedDeposits::DBCPersonNameFD_GotFocus);
    connect(DBCNameFD, &ui::DataCombo::gotFocus, this, &FixedDeposits::DBCNameFD_GotFocus);
    // A period picked, or a new issue date, sets the maturity date.
    connect(ui::listPicks(Combo4), &ui::ListPicks::picked, this, &FixedDeposits::Combo4_Click);
    connect(FdCmb1[0], &ui::DateBox::valueChanged, this, &FixedDeposits::maturityFromPeriod);
    // The person is picked from the list; typed keys are all held back.
    ui::setKeyPressFilter(DBCPersonNameFD, ui::noKeyPasses());
}

void FixedDeposits::load()
{
    Datafd = newDataControl(QStringLiteral("Datafd"));
    data = Datafd;
    GridFD->setDataSource(Datafd);
    DBCPersonNameFD->setRowSource(pickerSource(), QStringLiteral("name"));
    DBCNameFD->setRowSource(pickerSource(), QStringLiteral("value"));
    for (ui::DateBox *box : FdCmb1)
        SetDateComboFormat(box);
    // Both Items are needed: RecSaveFD stores new deposits as "Deposit", so a query for "Fixed
    // Deposit" alone would hide each one added here. Rows are sorted by person, then by bank.
    openData(Datafd, QStringLiteral("select * from PDA_MASTER where [ITEM] = 'Fixed Deposit' or [item]='Deposit' "
                                    "order by [PERSON NAME],[NAME]"));
    TxtAmount->addItems({QStringLiteral("5000"), QStringLiteral("10000"), QStringLiteral("20000"),
                         QStringLiteral("50000"), QStringLiteral("100000")});
    // Offers 6, 6.5, 7 and so on up to 14. A step of 0.5 is exact in binary, so the sum meets 14
    // without drift and the last rate is included; a step such as 0.1 would not give that
    // assurance.
    for (double rate = 6; rate <= 14; rate += 0.5)
        txtnumber->addItem(QString::number(rate));
    // Filling an empty combo box makes its first item current, so the choice is taken back here;
    // otherwise 5000 would look like an amount already entered.
    TxtAmount->setCurrentIndex(-1);
    txtnumber->setCurrentIndex(-1);
    layoutGrid(QStringLiteral("Person Name"), QStringLiteral("Name"), QStringLiteral("Amount"));
    // These periods are months, as maturityFromPeriod counts them: 12 is one year and 48 four.
    Combo4->addItems({QStringLiteral("3"), QStringLiteral("6"), QStringLiteral("9"), QStringLiteral("12"),
                      QStringLiteral("24"), QStringLiteral("48")});
    Combo4->setCurrentIndex(-1);
}

bool FixedDeposits::add()
{
    RecAddFD();
    FrameFD->setEnabled(true);
    return true;
}

bool FixedDeposits::remove()
{
    return RecDeleteFD();
}

void FixedDeposits::relayout()
{
    layoutGrid(QStringLiteral("Person Name"), QStringLiteral("Name"), QStringLiteral("Amount"));
}

void FixedDeposits::editSteps()
{
    // The word names the state the buttons go to. Whatever opens an entry with AddEdit relies on
    // RecSaveFD or RecCancelFD to close it with SaveCancel.
    SetEditButtons(QStringLiteral("AddEdit"), toolbar(), CmdSaveFD, CmdCancelFD, GridFD);
    UnLocked();
}

void FixedDeposits::setLocked(bool locked)
{
    // The deposit's Detail tab is read-only in view mode too, so nothing typed there is
    // silently lost.
    for (QWidget *panel : std::initializer_list<QWidget *>{FrameFD, FrameFDDetail, FrameFDSub})
        panel->setEnabled(!locked);
}

// Opens a new record and a cleared form dated today, then unlocks it. The order matters: the mode
// is checked before anything on the form is touched.
void FixedDeposits::RecAddFD()
{
    Datafd->addNew();
    // If the source did not enter add mode, the form keeps the deposit it shows and the buttons
    // stay as they were.
    if (Datafd->editMode() != db::RecordSource::EditMode::AddNew)
        return;
    clearControls(fields);
    const QDate today = platform::services().process().today();
    FdCmb1[0]->setValue(today);
    // Both dates start as today, and RecSaveFD refuses a maturity that is not later than the
    // issue. A new deposit therefore cannot be saved until the maturity is moved on, for instance
    // by picking 6 in Combo4.
    FdCmb1[1]->setValue(today);
    modeLabel()->setText(QStringLiteral("Add Mode"));
    SetEditButtons(QStringLiteral("AddEdit"), toolbar(), CmdSaveFD, CmdCancelFD, GridFD);
    UnLocked();
}

// Fills the form from the current row. With no rows, or none current, it returns and leaves the
// boxes as they are.
void FixedDeposits::RecEditFD()
{
    if (Datafd->recordCount() == 0 || !Datafd->hasCurrent())
        return;
    fillControls(fields, *Datafd, NationalDateFormat);
    SetDateComboFormat(FdCmb1[1]);
}

// Checks the entry, writes the deposit with its schedule, and only then returns the form to view
// mode. An amount of 0 passes. The dates are compared only when both are valid, so a missing one
// is no reason to refuse, but equal dates are refused. When amount and dates are both wrong, the
// amount is the one reported.
bool FixedDeposits::RecSaveFD()
{
    // A deposit of less than nothing, or one that matures before it is made, means nothing.
    const QString why =
        numericValue(TxtAmount->currentText()) < 0 ? QStringLiteral("The Amount of a deposit cannot be below 0.")
        : FdCmb1[0]->value().isValid() && FdCmb1[1]->value().isValid() && FdCmb1[1]->value() <= FdCmb1[0]->value()
            ? QStringLiteral("The Expiry/(Maturity) date must come after the date of issue.")
            : QString();
    // The refusal comes before writeControls, so the record has taken nothing from the form and
    // the user can correct the entry and save again.
    if (!why.isEmpty()) {
        inform(why, MessageTitle, platform::Prompts::Icon::Exclamation);
        return false;
    }
    writeControls(fields, *Datafd);
    // A new deposit is a "Deposit"; an edited one keeps the Item it has ("Fixed Deposit"
    // or "Deposit"), whatever the other kinds showed meanwhile.
    if (Datafd->editMode() == db::RecordSource::EditMode::AddNew)
        Datafd->setValue(QStringLiteral("Item"), QStringLiteral("Deposit"));
    const QString text = DBCPersonNameFD->currentText() + QStringLiteral("'s Fixed Diposit   ");
    // Text and date are read from the form ahead of the write and the refresh, which can refill
    // the form with stored values.
    const QDate maturity = FdCmb1[1]->value();
    // The record first, then its schedule rows under the id it was given.
    if (!writeWithSchedule(Datafd, [&](qint64 id) {
            // FD and FDR are the codes RecDeleteFD passes when it removes a deposit's entries; a
            // change to one place needs the same change in the other.
            return window().CopyExpiryToScheduler(id, text, maturity, QStringLiteral("FD"), QStringLiteral("FDR"),
                                           QStringLiteral("Fixed Deposit"));
        }))
        return false;
    // Reached only when the write succeeded. The rows are read again first, so that the layout and
    // position below apply to the saved data.
    refreshOnSaved(Datafd);
    Locked();
    SetEditButtons(QStringLiteral("SaveCancel"), toolbar(), CmdSaveFD, CmdCancelFD, GridFD);
    layoutGrid(QStringLiteral("Person Name"), QStringLiteral("Name"), QStringLiteral("Amount"));
    RestoreViewTools();
    ShowRecordPosition(Datafd);
    return true;
}

void FixedDeposits::RecCancelFD()
{
    // The abandoned record is dropped first, so the refill at the end reads a stored deposit.
    Datafd->cancelUpdate();
    layoutGrid(QStringLiteral("Person Name"), QStringLiteral("Name"), QStringLiteral("Amount"));
    SetEditButtons(QStringLiteral("SaveCancel"), toolbar(), CmdSaveFD, CmdCancelFD, GridFD);
    Locked();
    RestoreViewTools();
    // What was typed and dropped is not shown again.
    RecEditFD();
}

// Gives false only when a delete was tried and failed; declining, or having no rows, counts as
// true. The rows are read again only after an attempt, whether or not it succeeded.
bool FixedDeposits::RecDeleteFD()
{
    bool deleted = true;
    if (confirmDelete() && Datafd->recordCount() > 0) {
        deleted = deleteWithEntries(Datafd, {QStringLiteral("FD"), QStringLiteral("FDR")});
        Datafd->refresh();
    }
    ShowRecordPosition(Datafd);
    return deleted;
}

// Shows three columns, named by their fields, in the order given and hides the rest, then sets the
// captions. It can be called as often as needed, since it starts again from all columns hidden.
void FixedDeposits::layoutGrid(QString A1, QString A2, const QString &A3)
{
    ui::DataGrid *grid = GridFD;
    // With fewer than two columns there is nothing beside column 0 to lay out.
    if (grid->Cols() < 2)
        return;
    const QStringList keys{A1, A2, A3};
    // All three names are checked before any column is hidden, so a missing field leaves the grid
    // as it was.
    for (const QString &key : keys)
        if (grid->ColIndex(key) < 0)
            return;  // a failing step ends the layout
    for (int c = 1; c < grid->Cols(); ++c)
        grid->setColHidden(c, true);
    for (const QString &key : keys)
        grid->setColHidden(grid->ColIndex(key), false);
    grid->setRedraw(false);
    // Positions start at 1 because column 0 stays in front: Person Name goes to 1, Name to 2 and
    // Amount to 3. The index is looked up on each turn, as an earlier move may have changed it.
    for (int i = 0; i < keys.size(); ++i)
        grid->setColPosition(grid->ColIndex(keys[i]), i + 1);
    grid->setRedraw(true);
    if (A1 == QLatin1String("Name"))
        A1 = QStringLiteral("Bank Name");
    // The calls in this class pass Name second, so this is the test that takes effect, and the
    // header reads "Bank Name". The list of keys keeps the field name for the lookups.
    if (A2 == QLatin1String("Name"))
        A2 = QStringLiteral("Bank Name");
    grid->setFormatString(QStringLiteral("|") + A1 + QStringLiteral("           | ") + A2
                          + QStringLiteral("             |  ") + A3 + QStringLiteral("|"));
    // Column 0 is skipped by the hiding loop, so it is put out of sight by taking its width away.
    grid->setColWidth(0, 0);
}

void FixedDeposits::DBCPersonNameFD_GotFocus()
{
    loadPersonList(DBCPersonNameFD);
}

void FixedDeposits::DBCNameFD_GotFocus()
{
    loadBankList(DBCNameFD, false);
}

void FixedDeposits::Combo4_Click()
{
    maturityFromPeriod();
}

// Counts the maturity from the issue date by calendar months: 15 January 2024 with 6 picked gives
// 15 July 2024. An invalid issue date leaves the maturity untouched.
void FixedDeposits::maturityFromPeriod()
{
    const QDate issue = FdCmb1[0]->value();
    if (!issue.isValid())
        return;
    // A fraction is rounded to whole months, so 2.6 counts as 3.
    const int months = qRound(numericValue(Combo4->currentText()));
    FdCmb1[1]->setValue(text::addCalendarMonths(issue, months));
}

// The stored Item is used, not a fixed word, because the rows here may be either "Fixed Deposit"
// or "Deposit". Bank and amount follow it, and with no current row the description is empty.
QString FixedDeposits::describeCurrent() const
{
    if (!Datafd->hasCurrent())
        return QString();
    return joinedDescription({Datafd->text(QStringLiteral("Person Name")), Datafd->text(QStringLiteral("Item")),
                              Datafd->text(QStringLiteral("Name")), text::shownValue(Datafd->value(QStringLiteral("Amount")))});
}

}  // namespace records
