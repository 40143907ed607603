// Insurance policies: PDA_INSURANCE through DataLi, in the panel Frame6 that no kind
// button leaves visible; their expiry, reminder and next-due entries in the schedule.
#include "InsurancePolicies.h"

#include "PanelBuilders.h"
#include "common/db/RecordSource.h"
#include "common/text/DatePeriods.h"
#include "common/text/NumberFormat.h"
#include "common/ui/DataCombo.h"
#include "common/ui/DataGrid.h"
#include "common/ui/DateBox.h"
#include "common/ui/EditableCombo.h"
#include "common/ui/EntrySession.h"
#include "common/ui/KeyPad.h"
#include "common/ui/KeyPressFilter.h"
#include "common/ui/ToolBars.h"
#include "platform/Services.h"
#include "records/engine/FieldRules.h"
#include "records/financial/Bank1.h"
#include "records/frame/Module1.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace records {

using namespace panel;
using Rule = FieldBinding::Rule;

namespace {

// The pattern follows the national flag: 5 March 2024 reads 05 Mar-2024 when it is set and Mar
// 05-2024 when it is not. GridsizePayment() uses it for the Date column.
QString datePatternOfFlag()
{
    return NationalDateFormat ? QStringLiteral("DD MMM-YYYY") : QStringLiteral("mmm dd-yyyy");
}

}  // namespace

InsurancePolicies::InsurancePolicies(Bank1 &window)
    : RecordKind(window, QStringLiteral("insurance"), QStringLiteral("Life Insurance"))
{
    hidesViewTool = true;
}

// The panel is built under two parents: Frame6 on the splash holds the list and the main fields,
// while FrameInsSub lies in the window's details frame. Since FrameInsSub is no child of Frame6,
// enabling or disabling one does not reach the other, and the methods below switch FrameIns and
// FrameInsSub separately.
void InsurancePolicies::build(QWidget *splash, QWidget *detailsFrame)
{
    Frame6 = kindFrame(splash, "Frame6", 0x00A4BDB0);
    GridIns = grid(Frame6, "GridIns");
    ui::placeTwips(GridIns, 100, 150, 5600, 3800);
    FrameIns = frame(Frame6, "FrameIns", 5800, 150, 4900, 3800);
    auto *form = new QFormLayout(FrameIns);
    DBCPersonNameIns = make<ui::DataCombo>(FrameIns, "DBCPersonNameIns");
    dbcins = make<ui::DataCombo>(FrameIns, "dbcins");
    InsDate1 = make<ui::DateBox>(FrameIns, "InsDate1");
    InsDate2 = make<ui::DateBox>(FrameIns, "InsDate2");
    SSCMB3 = make<ui::DateBox>(FrameIns, "SSCMB3");
    // Created empty, as is Combo2 further down; load() adds the choices to both.
    Combo5 = choiceList(FrameIns, "Combo5", {});
    KeyPad2 = make<ui::KeyPad>(FrameIns, "KeyPad2");
    auto *issue = new QHBoxLayout;
    issue->addWidget(InsDate1, 1);
    issue->addWidget(Combo5);
    form->addRow(QStringLiteral(" Person Name"), DBCPersonNameIns);
    form->addRow(QStringLiteral("Company"), dbcins);
    form->addRow(QStringLiteral("Issue "), issue);
    form->addRow(QStringLiteral("Expiry/(Maturity)"), InsDate2);
    form->addRow(QStringLiteral("Due"), SSCMB3);
    form->addRow(QStringLiteral("Amount"), KeyPad2);
    CmdSaveIns = iconButton(FrameIns, "CmdSaveIns", "document-save", "Save");
    CmdCancelIns = iconButton(FrameIns, "CmdCancelIns", "dialog-cancel", "Cancel");
    form->addRow(saveCancel(CmdSaveIns, CmdCancelIns));

    // The premium details and the payment list, in the window's details frame.
    FrameInsSub = frame(detailsFrame, "FrameInsSub", 60, 60, 10200, 2080);
    FrameInsSub->setAutoFillBackground(true);
    QPalette insBack = FrameInsSub->palette();
    insBack.setColor(QPalette::Window, ui::colorFromOle(0x00AEEF98));
    FrameInsSub->setPalette(insBack);
    FrameInsSub->hide();
    auto *sub = new QHBoxLayout(FrameInsSub);
    auto *details = new QFormLayout;
    txtAgent = lineEdit(FrameInsSub, "txtAgent");
    txtpolicy = lineEdit(FrameInsSub, "txtpolicy");
    txtpremium = lineEdit(FrameInsSub, "txtpremium");
    SSDTLDP = make<ui::DateBox>(FrameInsSub, "SSDTLDP");
    SSDTNDUE = make<ui::DateBox>(FrameInsSub, "SSDTNDUE");
    Combo2 = choiceList(FrameInsSub, "Combo2", {});
    auto *interval = new QHBoxLayout;
    interval->addWidget(Combo2);
    interval->addWidget(new QLabel(QStringLiteral("Month(s)"), FrameInsSub));
    Check1 = make<QCheckBox>(FrameInsSub, "Check1");
    Check1->setText(QStringLiteral("Update to Scheduler"));
    details->addRow(QStringLiteral("Agent"), txtAgent);
    details->addRow(QStringLiteral("Policy"), txtpolicy);
    details->addRow(QStringLiteral("Premium"), txtpremium);
    details->addRow(QStringLiteral("Last Deposit"), SSDTLDP);
    details->addRow(QStringLiteral("Next Due"), SSDTNDUE);
    details->addRow(QStringLiteral("Payment Type   :  After Every "), interval);
    details->addRow(Check1);
    sub->addLayout(details, 1);
    auto *payments = new QVBoxLayout;
    auto *paymentHead = new QHBoxLayout;
    CmdAdd = make<QPushButton>(FrameInsSub, "CmdAdd");
    CmdAdd->setIcon(ui::themeIcon(QStringLiteral("list-add")));
    CmdAdd->setToolTip(QStringLiteral("Add"));
    CmdAdd->setFixedSize(ui::twipsSize(360, 315));
    paymentHead->addWidget(CmdAdd);
    paymentHead->addWidget(new QLabel(QStringLiteral("Payment List"), FrameInsSub), 1);
    VSFlexGrid1 = grid(FrameInsSub, "VSFlexGrid1");
    payments->addLayout(paymentHead);
    payments->addWidget(VSFlexGrid1, 1);
    sub->addLayout(payments, 1);

    container = Frame6;
    list = GridIns;
    saveButton = CmdSaveIns;
    cancelButton = CmdCancelIns;
    // The payment list beside the premium details is stored as it is typed.
    entrySetup.entry = {FrameIns, txtAgent, txtpolicy, txtpremium, SSDTLDP, SSDTNDUE, Combo2, Check1};
    // Combo2 is missing from this table on purpose of its column: Mofpymt needs a substitute for
    // null and for zero, so RecEditIns and RecSaveIns handle it by hand. The other columns are
    // filled and written through these pairs.
    fields = {{DBCPersonNameIns, QStringLiteral("person"), Rule::Text},
              {txtpolicy, QStringLiteral("policy"), Rule::Text},
              {dbcins, QStringLiteral("insurance company"), Rule::Text},
              {InsDate1, QStringLiteral("Issue"), Rule::Date},
              {InsDate2, QStringLiteral("Expiry"), Rule::Date},
              {KeyPad2, QStringLiteral("Amount"), Rule::Amount},
              {txtAgent, QStringLiteral("agent"), Rule::Number, QStringLiteral("Agent")},
              {txtpremium, QStringLiteral("premium"), Rule::Number, QStringLiteral("Premium")},
              {SSCMB3, QStringLiteral("duedate"), Rule::Date},
              {SSDTLDP, QStringLiteral("LastDeposit"), Rule::Date},
              {SSDTNDUE, QStringLiteral("NextDue"), Rule::Date},
              {Check1, QStringLiteral("nxdsch"), Rule::Check}};
}

void InsurancePolicies::connectHandlers()
{
    connect(GridIns, &ui::DataGrid::Click, this, [this] {
        RecEditIns();
        SetDateComboFormat(InsDate2);
        clearPeriodBoxes();
    });
    // Moving in the policy list reopens the payment list for the policy of the new row, with PID
    // matched to that row's id. The id is taken from the grid's own text. The columns are laid out
    // again because the query has just been replaced.
    connect(GridIns, &ui::DataGrid::RowColChange, this, [this] {
        ShowRecordPosition(DataLi);
        const int row = GridIns->Row();
        openData(Data3, QStringLiteral("select * from PDA_LIC where [PID] =?"),
                 {qint64(numericValue(GridIns->TextMatrix(row, GridIns->ColIndex(QStringLiteral("id")))))});
        GridsizePayment();
    });
    connect(GridIns, &ui::DataGrid::DblClick, this, [this] { FormEdit(); });
    connect(VSFlexGrid1, &ui::DataGrid::RowColChange, this, [this] { ShowRecordPosition(DataLi); });
    connect(CmdAdd, &QPushButton::clicked, this, &InsurancePolicies::CmdAdd_Click);
    connect(DBCPersonNameIns, &ui::DataCombo::gotFocus, this, &InsurancePolicies::DBCPersonNameIns_Click);
    connect(dbcins, &ui::DataCombo::gotFocus, this, &InsurancePolicies::dbcins_GotFocus);
    // A term picked, or a new issue date, sets the expiry date.
    connect(ui::listPicks(Combo5), &ui::ListPicks::picked, this, &InsurancePolicies::Combo5_Click);
    // The handler also runs when code, not only the user, changes the issue date in a way that the
    // box reports. An expiry date meant to stay must therefore be set after the issue date.
    connect(InsDate1, &ui::DateBox::valueChanged, this, &InsurancePolicies::expiryFromYears);
    ui::setKeyPressFilter(DBCPersonNameIns, ui::noKeyPasses());
}

void InsurancePolicies::load()
{
    DataLi = newDataControl(QStringLiteral("DataLi"));
    Data3 = newDataControl(QStringLiteral("Data3"));
    data = DataLi;
    GridIns->setDataSource(DataLi);
    VSFlexGrid1->setDataSource(Data3);
    // Both combos draw on the one picker source, the first by its name column and the second by
    // its value column. Whichever was loaded last owns the rows, so each combo loads its own again
    // when it gets the focus.
    DBCPersonNameIns->setRowSource(pickerSource(), QStringLiteral("name"));
    dbcins->setRowSource(pickerSource(), QStringLiteral("value"));
    VSFlexGrid1->setEditable(ui::DataGrid::flexEDKbdMouse);
    GridsizePayment();
    for (ui::DateBox *box : {InsDate1, InsDate2, SSCMB3, SSDTLDP, SSDTNDUE})
        SetDateComboFormat(box);
    Combo2->addItems({QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("6"),
                      QStringLiteral("12")});
    // A Qt combo box selects its first item when items are added to an empty one. Without this
    // reset the payment interval would start at 1 as if it had been chosen; Combo5 is reset below
    // for the same reason, or it would start at a term of 5.
    Combo2->setCurrentIndex(-1);
    openData(DataLi, QStringLiteral("select * from PDA_INSURANCE"));
    // An empty list is laid out too: it shows its captions, not the fields' names.
    GridsizeINS();
    Combo5->addItems({QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("20")});
    Combo5->setCurrentIndex(-1);
}

bool InsurancePolicies::add()
{
    RecAddIns();
    FrameIns->setEnabled(true);
    return true;
}

bool InsurancePolicies::remove()
{
    // The further rows selected in the list go only when the user said Yes.
    const QList<qint64> selected = selectedGridKeys(GridIns, QStringLiteral("ID"));
    bool deleted = true;
    const bool yes = RecDeleteIns(deleted);
    // Stops on a "No", where deleted is still true and the result means no failure, and also when
    // the first delete failed, so that no further policy goes.
    if (!yes || !deleted)
        return deleted;
    for (const qint64 key : selected) {
        // A key that is no longer found was removed already. With ids 4, 7 and 9 selected and 4
        // current, RecDeleteIns takes 4, the loop passes over it and then deletes 7 and 9. Should
        // 7 fail, the loop ends there: 9 stays and 4 is not brought back.
        if (!DataLi->findFirst(QStringLiteral("ID"), key))
            continue;
        if (!deleteWithEntries(DataLi, {QStringLiteral("INS"), QStringLiteral("INR"), QStringLiteral("IND")}))
            return false;
        DataLi->refresh();
    }
    return true;
}

void InsurancePolicies::editSteps()
{
    toolbar()->setEnabled(false);
    CmdSaveIns->show();
    CmdCancelIns->show();
    // The list is shut while editing, since a click on another row would refill the controls
    // through RecEditIns and overwrite what was typed.
    GridIns->setEnabled(false);
    FrameIns->setEnabled(true);
    FrameInsSub->setEnabled(true);
    EnableAddEditTools(false);
    UnLocked();
}

void InsurancePolicies::setLocked(bool locked)
{
    // Whole frames are switched instead of single fields. The payment list and its Add button are
    // children of FrameInsSub, so they are locked and unlocked together with the premium details.
    FrameIns->setEnabled(!locked);
    FrameInsSub->setEnabled(!locked);
}

void InsurancePolicies::RecAddIns()
{
    DataLi->addNew();
    // If the source did not enter its adding state, the controls keep showing the current policy
    // and the buttons stay as they are, instead of offering a Save with no new row behind it.
    if (DataLi->editMode() != db::RecordSource::EditMode::AddNew)
        return;
    DBCPersonNameIns->setEditText(QString());
    dbcins->setEditText(QString());
    KeyPad2->Reset();
    const QDate today = platform::services().process().today();
    // InsDate1 comes before InsDate2 here: a change of the issue date recalculates the expiry, and
    // the later assignment puts today's date back in its place.
    for (ui::DateBox *box : {SSDTLDP, SSDTNDUE, InsDate1, InsDate2})
        box->setValue(today);
    Combo2->setEditText(QString());
    Check1->setChecked(true);
    txtpolicy->clear();
    txtpremium->clear();
    toolbar()->setEnabled(false);
    CmdSaveIns->show();
    CmdCancelIns->show();
    modeLabel()->hide();
    FrameIns->setEnabled(true);
    FrameInsSub->setEnabled(true);
    GridIns->setEnabled(false);
    UnLocked();
}

void InsurancePolicies::RecEditIns()
{
    if (DataLi->recordCount() < 1 || !DataLi->hasCurrent())
        return;
    // The interval is not among the bound fields, so it is filled separately below. A null Mofpymt
    // is shown as 0, and the combo's signals are blocked meanwhile so that filling it does not
    // pass for a choice by the user.
    fillControls(fields, *DataLi, NationalDateFormat);
    SetDateComboFormat(InsDate2);
    const QVariant months = DataLi->value(QStringLiteral("Mofpymt"));
    const QSignalBlocker block(Combo2);
    Combo2->setEditText(months.isNull() ? QStringLiteral("0") : text::shownValue(months));
}

bool InsurancePolicies::RecSaveIns()
{
    writeControls(fields, *DataLi);
    const double months = numericValue(Combo2->currentText());
    // A zero interval is stored as one month. A policy whose Mofpymt was null shows 0 in the form
    // and so gets 1 at its next save, even if the user did not touch the field.
    DataLi->setValue(QStringLiteral("Mofpymt"), months == 0 ? 1.0 : months);
    // This becomes the text of the schedule entries: person A, company B and policy 12 give "A's B
    // 12". It is put together from the controls, as are the two dates, before the write begins.
    const QString text = DBCPersonNameIns->currentText() + QStringLiteral("'s ") + dbcins->currentText()
                         + QStringLiteral(" ") + txtpolicy->text();
    const QDate expiry = InsDate2->value();
    const QDate nextDue = SSDTNDUE->value();
    // The schedule entries need the policy's id, so they are made in a callback that receives it.
    // If copying the expiry entries fails, that error is returned at once and the next-due entry
    // is not attempted. On any failure the method returns false with the frames and buttons still
    // set for editing.
    if (!writeWithSchedule(DataLi, [&](qint64 id) {
            const db::Written expiries = window().CopyExpiryToScheduler(
                id, text, expiry, QStringLiteral("INS"), QStringLiteral("INR"), QStringLiteral("Insurance"));
            if (!expiries)
                return expiries;
            return window().CopyDueDateToScheduler(id, text, nextDue, QStringLiteral("IND"), QStringLiteral("Insurance"));
        }))
        return false;
    // The source is refreshed first, then the form and the list layout follow, so both work on the
    // stored data.
    refreshOnSaved(DataLi);
    RecEditIns();
    EnableAddEditTools(true);
    GridsizeINS();
    toolbar()->setEnabled(true);
    FrameIns->setEnabled(false);
    FrameInsSub->setEnabled(false);
    CmdSaveIns->hide();
    CmdCancelIns->hide();
    GridIns->setEnabled(true);
    Locked();
    RestoreViewTools();
    ShowRecordPosition(DataLi);
    return true;
}

void InsurancePolicies::RecCancelIns()
{
    EnableAddEditTools(true);
    // Has to come before RecEditIns at the end, which refills the form from the current row;
    // otherwise the abandoned values could be read back.
    DataLi->cancelUpdate();
    toolbar()->setEnabled(true);
    CmdSaveIns->hide();
    CmdCancelIns->hide();
    FrameIns->setEnabled(false);
    FrameInsSub->setEnabled(false);
    GridIns->setEnabled(true);
    GridsizeINS();
    Locked();
    RestoreViewTools();
    RecEditIns();
}

// Two answers are given: the return value says whether the user agreed, and deleted turns false
// only when a delete was tried and failed. remove() needs both to decide whether the other
// selected rows may go as well.
bool InsurancePolicies::RecDeleteIns(bool &deleted)
{
    const bool yes = confirmDelete();
    deleted = true;
    // The three codes are the ones RecSaveIns gives to the schedule entries of a policy: INS and
    // INR for the expiry, IND for the next due date. A further kind of entry written there has to
    // be named here and in remove() too, or it would outlive its policy.
    if (yes && DataLi->recordCount() > 0)
        deleted = deleteWithEntries(DataLi, {QStringLiteral("INS"), QStringLiteral("INR"), QStringLiteral("IND")});
    DataLi->refresh();
    RecEditIns();
    ShowRecordPosition(DataLi);
    return yes;
}

void InsurancePolicies::GridsizeINS()
{
    // Every column but the first is hidden and the two wanted ones are then shown by name, so a
    // column added to PDA_INSURANCE stays out of the list without a change here.
    for (int c = 1; c < GridIns->Cols(); ++c)
        GridIns->setColHidden(c, true);
    GridIns->setColHidden(GridIns->ColIndex(QStringLiteral("Insurance Company")), false);
    GridIns->setColHidden(GridIns->ColIndex(QStringLiteral("person")), false);
    GridIns->setRedraw(false);
    // The two columns are moved to places 1 and 2 before the captions are set, because the format
    // string assigns captions by position. In another order the captions could land on the wrong
    // columns. Redrawing is off so that the moves are not seen one by one.
    GridIns->setColPosition(GridIns->ColIndex(QStringLiteral("Insurance Company")), 1);
    GridIns->setColPosition(GridIns->ColIndex(QStringLiteral("person")), 2);
    GridIns->setRedraw(true);
    GridIns->setFormatString(QStringLiteral("|Insurance Company          |Person Name         "));
    GridIns->setColWidth(0, 0);
    GridIns->setColFormat(GridIns->ColIndex(QStringLiteral("Amount")), amountPattern(NationalDateFormat));
    GridIns->setColKeepsDecimals(GridIns->ColIndex(QStringLiteral("Amount")));
}

void InsurancePolicies::GridsizePayment()
{
    // Columns are addressed by name, so their order in PDA_LIC does not matter. This runs after
    // the payment query is opened or refreshed, as those steps may replace the columns.
    VSFlexGrid1->setColWidth(0, 0);
    VSFlexGrid1->setColFormat(VSFlexGrid1->ColIndex(QStringLiteral("Date")), datePatternOfFlag());
    VSFlexGrid1->setColHidden(VSFlexGrid1->ColIndex(QStringLiteral("PID")), true);
    VSFlexGrid1->setColWidth(VSFlexGrid1->ColIndex(QStringLiteral("Date")), 1000);
    VSFlexGrid1->setColWidth(VSFlexGrid1->ColIndex(QStringLiteral("AmountPaid")), 1200);
    VSFlexGrid1->setColWidth(VSFlexGrid1->ColIndex(QStringLiteral("Remark")), 2000);
}

void InsurancePolicies::CmdAdd_Click()
{
    // Data3 may have no query that can take a new row, for instance before a policy row was
    // entered; the whole table is then opened so that addNew() has something to work on.
    if (!Data3->isUpdatable())
        openData(Data3, QStringLiteral("Select * from PDA_LIC"));
    Data3->addNew();
    Data3->setValue(QStringLiteral("PID"),
                    qint64(numericValue(GridIns->TextMatrix(GridIns->Row(), GridIns->ColIndex(QStringLiteral("ID"))))));
    // The payment is stored straight away with only its PID, taken from the selected policy row,
    // and the rest is typed into the grid. A failed write is cancelled so that no half-made row
    // stays pending in Data3.
    if (!writeRecord(Data3)) {
        Data3->cancelUpdate();
        return;
    }
    Data3->refresh();
    VSFlexGrid1->setEditable(ui::DataGrid::flexEDKbdMouse);
    GridsizePayment();
}

void InsurancePolicies::DBCPersonNameIns_Click()
{
    loadPersonList(DBCPersonNameIns);
}

void InsurancePolicies::dbcins_GotFocus()
{
    // The rows are loaded on each focus because the person combo may have filled the shared source
    // with names. With the national flag set all Iname rows are offered; without it only those
    // whose NATIONAL is C.
    loadPicker(dbcins, NationalDateFormat
                           ? QStringLiteral("select * from PDB_COMMON where [ID]='Iname' order by [VALUE] ")
                           : QStringLiteral("select * from PDB_COMMON where [ID]='Iname' and [NATIONAL]='C' order by [VALUE] "));
}

void InsurancePolicies::Combo5_Click()
{
    expiryFromYears();
}

void InsurancePolicies::expiryFromYears()
{
    const QDate issue = InsDate1->value();
    // A cleared or unfinished issue date leaves the expiry as it stands.
    if (!issue.isValid())
        return;
    // The term is cut to whole years and added to the issue date: 15 June 2020 with a term of 10
    // gives 15 June 2030. The result replaces whatever InsDate2 held, including a date typed by
    // hand.
    const int years = int(numericValue(Combo5->currentText()));
    InsDate2->setValue(text::addCalendarYears(issue, years));
}

QString InsurancePolicies::describeCurrent() const
{
    // Without a current row there is nothing to name, so the description is empty; otherwise it is
    // joined from the stored values, not from what is being typed.
    if (!DataLi->hasCurrent())
        return QString();
    return joinedDescription({DataLi->text(QStringLiteral("person")), DataLi->text(QStringLiteral("insurance company")),
                              DataLi->text(QStringLiteral("policy"))});
}

}  // namespace records
