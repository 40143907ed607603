// Income tax: a person's PDA_INCOMETAX row through DataIT and the yearly incomes in
// PDA_INCOME, listed in GridIncome.
#include "IncomeTax.h"

#include "PanelBuilders.h"
#include "common/db/Recordset.h"
#include "common/db/RecordSource.h"
#include "common/db/WriteTransaction.h"
#include "common/ui/DataCombo.h"
#include "common/ui/DataGrid.h"
#include "common/ui/EntrySession.h"
#include "common/ui/KeyPressFilter.h"
#include "common/ui/ToolBars.h"
#include "records/engine/FieldRules.h"
#include "records/frame/Module1.h"

#include <QFormLayout>
#include <QTabWidget>
#include <QVBoxLayout>

namespace records {

using namespace panel;
using Rule = FieldBinding::Rule;

IncomeTax::IncomeTax(Bank1 &window)
    : RecordKind(window, QStringLiteral("incomeTax"), QStringLiteral("Income Tax"))
{
    viewItems = {QStringLiteral("person")};
    browsable = false;
}

// Creates the widgets and hands the shared engine its pointers; the lists and the grid stay empty
// until load() gives them their sources. The tax record goes on the Main tab and the yearly
// incomes on the Detail tab, with the person list outside both, so a click on a name serves either
// tab.
void IncomeTax::build(QWidget *splash)
{
    FrameIT = kindFrame(splash, "FrameIT", 0x00404040);
    DBList2_0 = make<ui::DataList>(FrameIT, "DBList2_0");
    ui::placeTwips(DBList2_0, 100, 150, 3000, 3800);
    TabIT = make<QTabWidget>(FrameIT, "TabIT");
    ui::placeTwips(TabIT, 3300, 150, 7400, 3800);
    auto *main = make<QFrame>(nullptr, "FrameITMain");
    auto *detail = make<QFrame>(nullptr, "FrameITDetail");
    TabIT->addTab(main, QStringLiteral("Main"));
    TabIT->addTab(detail, QStringLiteral("Detail"));
    auto *form = new QFormLayout(main);
    DBCPersonNameIT = make<ui::DataCombo>(main, "DBCPersonNameIT");
    TPanNo = lineEdit(main, "TPanNo", 20);
    TxtRemarkIT = notes(main, "TxtRemarkIT", 50);
    // Stays hidden and carries the ID of a PDA_INCOMETAX row as text. RecEditIT fills it from the
    // current record, and CmdAddIT_Click puts the ID there that it then stores with a new year.
    TxtIt = lineEdit(main, "TxtIt");
    TxtIt->setText(QStringLiteral("Text3"));
    TxtIt->hide();
    form->addRow(QStringLiteral("Person Name"), DBCPersonNameIT);
    form->addRow(QStringLiteral("Tax No."), TPanNo);
    form->addRow(QStringLiteral("Note"), TxtRemarkIT);
    CmdSaveIT = iconButton(main, "CmdSaveIT", "document-save", "Save");
    CmdCancelIT = iconButton(main, "CmdCancelIT", "dialog-cancel", "Cancel");
    form->addRow(saveCancel(CmdSaveIT, CmdCancelIT));
    auto *incomes = new QVBoxLayout(detail);
    CmdAddIT = make<QPushButton>(detail, "CmdAddIT");
    CmdAddIT->setText(QStringLiteral("Add"));
    GridIncome = make<ui::DataGrid>(detail, "GridIncome");
    GridIncome->setEditable(ui::DataGrid::flexEDKbdMouse);
    GridIncome->hide();
    incomes->addWidget(CmdAddIT, 0, Qt::AlignLeft);
    incomes->addWidget(GridIncome, 1);

    container = FrameIT;
    list = DBList2_0;
    saveButton = CmdSaveIT;
    cancelButton = CmdCancelIT;
    // The yearly incomes beside them are stored as they are typed.
    entrySetup.entry = {DBCPersonNameIT, TPanNo, TxtRemarkIT};
    // This one table ties each control to its column. RecAddIT clears by it, RecEditIT fills by it
    // and RecSaveIT writes by it, so a column added here takes part in all three.
    fields = {{DBCPersonNameIT, QStringLiteral("PersonName"), Rule::Text},
              {TPanNo, QStringLiteral("pan_no"), Rule::Text},
              {TxtRemarkIT, QStringLiteral("Details"), Rule::Text}};
}

void IncomeTax::connectHandlers()
{
    connect(GridIncome, &ui::DataGrid::RowColChange, this, [this] {
        // Row 0 holds the captions and is counted by Rows(), hence the test and the minus one: row
        // 3 of a grid with 11 rows reads "3 of 10".
        if (GridIncome->Row() > 0)
            showPositionText(QStringLiteral("%1 of %2").arg(GridIncome->Row()).arg(GridIncome->Rows() - 1));
    });
    connect(GridIncome, &ui::DataGrid::Click, this, [this] { clearPeriodBoxes(); });
    connect(DBList2_0, &ui::DataList::gotFocus, this, &IncomeTax::DBList2_GotFocus);
    connect(DBList2_0, &ui::DataList::Click, this, &IncomeTax::DBList2_Click);
    connect(DBList2_0, &ui::DataList::DblClick, this, [this] { FormEdit(); });
    connect(CmdAddIT, &QPushButton::clicked, this, &IncomeTax::CmdAddIT_Click);
    ui::setKeyPressFilter(DBCPersonNameIT, ui::noKeyPasses());
}

void IncomeTax::load()
{
    DataIT = newDataControl(QStringLiteral("DataIT"));
    DataIncome = newDataControl(QStringLiteral("DataIncome"));
    data = DataIT;
    GridIncome->setDataSource(DataIncome);
    // The person list and the name combo read the same picker source, so loading names for one
    // changes what the other can show. That is why a refill() of the combo follows wherever the
    // list is loaded anew.
    DBList2_0->setRowSource(pickerSource(), QStringLiteral("name"));
    DBCPersonNameIT->setRowSource(pickerSource(), QStringLiteral("name"));
    DBList2_0->refill();
    DBCPersonNameIT->refill();
    openData(DataIT, QStringLiteral("select * from PDA_INCOMETAX order by [PERSONNAME]"));
    // Until a person is chosen the grid holds the incomes of everybody; loadPerson() narrows the
    // query to one name.
    openData(DataIncome, QStringLiteral("select * from PDA_INCOME order by [YEAR]"));
    layoutIncomeGrid(QStringLiteral("|Year  |Income          |Tax Paid        |"));
}

void IncomeTax::onShow()
{
    loadPersonList(DBList2_0);
    DBCPersonNameIT->refill();
}

bool IncomeTax::remove()
{
    return RecDeleteIT();
}

void IncomeTax::editSteps()
{
    // The person list is shut during an edit because a click on it runs loadPerson(), which would
    // move DataIT to another row while the typed values still wait to be saved.
    DBList2_0->setEnabled(false);
    toolbar()->setEnabled(false);
    CmdSaveIT->show();
    CmdCancelIT->show();
    UnLocked();
}

void IncomeTax::setLocked(bool locked)
{
    // The frame is only ever switched on here, never off: it also contains the person list, which
    // has to stay usable while the fields are locked. So the list gets the opposite state of the
    // three fields, which are locked one by one.
    if (!locked)
        FrameIT->setEnabled(true);
    DBList2_0->setEnabled(locked);
    DBCPersonNameIT->setLocked(locked);
    TPanNo->setReadOnly(locked);
    TxtRemarkIT->setReadOnly(locked);
}

void IncomeTax::RecAddIT()
{
    // The new row is opened before the controls are cleared, and it stays pending until RecSaveIT
    // writes it or RecCancelIT drops it.
    DataIT->addNew();
    clearControls(fields);
    toolbar()->setEnabled(false);
    CmdSaveIT->show();
    CmdCancelIT->show();
    UnLocked();
}

void IncomeTax::RecEditIT()
{
    // With no current row the form is emptied, TxtIt included, so that the values of the person
    // shown before do not stay under another name. loadPerson() relies on this for a person
    // without a tax record.
    if (!DataIT->hasCurrent()) {
        clearControls(fields);
        TxtIt->clear();
        return;
    }
    fillControls(fields, *DataIT, NationalDateFormat);
    TxtIt->setText(DataIT->text(QStringLiteral("ID")));
}

bool IncomeTax::RecSaveIT()
{
    writeControls(fields, *DataIT);
    // On failure the method leaves before touching the buttons or the lock, so the form stays in
    // its editing state with the typed values. m_yearsAdded is kept as well, and a later Cancel
    // can still take those years away.
    if (!writeRecord(DataIT))
        return false;
    refreshOnSaved(DataIT);
    // The years now belong to a saved record. Were they still listed, the Cancel of a later edit
    // would delete them.
    m_yearsAdded.clear();
    // RecEditIT clears the form when there is no current row, so it is called only when the
    // refresh left one.
    if (DataIT->hasCurrent())
        RecEditIT();
    toolbar()->setEnabled(true);
    CmdSaveIT->hide();
    CmdCancelIT->hide();
    DBList2_0->setEnabled(true);
    RestoreViewTools();
    Locked();
    return true;
}

void IncomeTax::RecCancelIT()
{
    DataIT->cancelUpdate();
    // Years are written to PDA_INCOME as soon as Add is clicked, so cancelUpdate() on DataIT
    // cannot undo them. They are deleted by rowid in one transaction: if three were added and one
    // delete fails, the transaction as a whole counts as failed and the user is told.
    if (!m_yearsAdded.isEmpty()) {
        QList<QVariantList> rows;
        for (const qint64 rowId : std::as_const(m_yearsAdded))
            rows.append(QVariantList{rowId});
        const QSqlDatabase sql = database()->sql();
        const db::Written removed = db::inOneTransaction(sql, [&] {
            return db::executeEach(sql, QStringLiteral("delete from PDA_INCOME where rowid=?"), rows);
        });
        // Emptied whether or not the delete worked, so a later Cancel does not try these rowids
        // again.
        m_yearsAdded.clear();
        if (!removed)
            inform(QStringLiteral("The years added while editing could not be taken away again.\n\n%1")
                       .arg(removed.message()),
                   MessageTitle, platform::Prompts::Icon::Exclamation);
        DataIncome->refresh();
    }
    toolbar()->setEnabled(true);
    CmdSaveIT->hide();
    CmdCancelIT->hide();
    DBList2_0->setEnabled(true);
    Locked();
    RestoreViewTools();
    // Comes after cancelUpdate(), so the form is filled from the stored row and not from the
    // abandoned edit.
    RecEditIT();
}

bool IncomeTax::RecDeleteIT()
{
    // The person's yearly incomes stay; the income-tax ids are never given again, so they
    // never join another person.
    bool deleted = true;
    // A "No" leaves deleted at true: the result tells only whether a requested delete failed, not
    // whether anything was removed. The refresh and refill below run in either case.
    if (confirmDelete() && DataIT->hasCurrent())
        deleted = deleteRecord(DataIT);
    DataIT->refresh();
    RecEditIT();
    return deleted;
}

void IncomeTax::DBList2_GotFocus()
{
    loadPersonList(DBList2_0);
    DBCPersonNameIT->refill();
}

void IncomeTax::DBList2_Click()
{
    loadPerson(DBList2_0->text());
}

void IncomeTax::loadPerson(const QString &name)
{
    if (DataIT->recordCount() == 0)
        return;
    // When the name has no tax record, DataIT is moved off its rows so that RecEditIT clears the
    // form instead of showing the previous person.
    if (DataIT->findFirst(QStringLiteral("PersonName"), name)) {
        RecEditIT();
    } else {
        DataIT->moveTo(-1);
        RecEditIT();
    }
    // The incomes are found through the ID of the person's tax row, as PDA_INCOME is joined by ID
    // and not by name. A person without such a row gets an empty grid; an empty name leaves the
    // grid's query as it was.
    if (!name.isEmpty())
        openData(DataIncome,
                 QStringLiteral("select * from PDA_INCOME where [ID] in (select [ID] from PDA_INCOMETAX where PersonName=?)"),
                 {name});
    layoutIncomeGrid(QStringLiteral("|Year            |Income                  |Tax Paid               |"));
}

void IncomeTax::layoutIncomeGrid(const QString &header)
{
    // The captions are given by position, and the leading bar leaves column 0 without one; that
    // column is then reduced to no width. ID is looked up by name, so it is hidden wherever the
    // query puts it. Callers run this again after the grid's data was opened or refreshed.
    GridIncome->setFormatString(header);
    GridIncome->setColHidden(GridIncome->ColIndex(QStringLiteral("ID")), true);
    GridIncome->setColWidth(0, 0);
}

void IncomeTax::CmdAddIT_Click()
{
    const QString name = DBList2_0->text();
    // The ID is read from the table and not from DataIT, so a record still being added does not
    // count until it is saved. Without an open database the result is empty too, and the same
    // message appears.
    const auto row = database() ? db::firstRow(database()->sql(),
                                               QStringLiteral("select ID from PDA_INCOMETAX where PersonName=?"), {name})
                                : std::nullopt;
    // A year filed without the person's own income-tax row would land under whoever was
    // shown last.
    if (!row) {
        inform(QStringLiteral("Please save the income-tax record of %1 first.")
                   .arg(name.isEmpty() ? QStringLiteral("the person") : name));
        return;
    }
    TxtIt->setText(row->value(0).toString());
    DataIncome->addNew();
    GridIncome->setEditable(ui::DataGrid::flexEDKbdMouse);
    DataIncome->setValue(QStringLiteral("ID"), qint64(numericValue(TxtIt->text())));
    // The row is stored at once with just its ID, and the year and amounts are then typed into the
    // grid. If the write fails, the pending row is dropped so that it does not linger in
    // DataIncome.
    if (!writeRecord(DataIncome)) {
        DataIncome->cancelUpdate();
        return;
    }
    // Only years added during an edit of the tax record are remembered for RecCancelIT; one added
    // outside an edit is final. last_insert_rowid() gives the latest insert on this connection, so
    // it has to be asked before anything else is inserted.
    if (DataIT->editMode() != db::RecordSource::EditMode::None)
        if (const auto added = db::firstRow(database()->sql(), QStringLiteral("select last_insert_rowid()")))
            m_yearsAdded << added->value(0).toLongLong();
    DataIncome->refresh();
    layoutIncomeGrid(QStringLiteral("|Year            |Income                  |Tax Paid               |"));
}

QString IncomeTax::describeCurrent() const
{
    if (!DataIT->hasCurrent())
        return QString();
    return joinedDescription({DataIT->text(QStringLiteral("PersonName")), QStringLiteral("Income Tax"),
                              DataIT->text(QStringLiteral("pan_no"))});
}

}  // namespace records
