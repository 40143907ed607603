// Life policies (PDA_LIFEINSURANCE) of the person chosen in the person list, edited in
// the grid GrdPolicy with date pickers over its date cells; the lists of the tabs.
#include "LifePolicies.h"

#include "PanelBuilders.h"
#include "common/db/Recordset.h"
#include "common/db/RecordSource.h"
#include "common/db/WriteTransaction.h"
#include "common/text/DateValues.h"
#include "common/text/NumberFormat.h"
#include "common/ui/DataCombo.h"
#include "common/ui/DataGrid.h"
#include "common/ui/DateBox.h"
#include "common/ui/EntrySession.h"
#include "common/ui/ToolBars.h"
#include "platform/Services.h"
#include "records/engine/FieldRules.h"
#include "records/financial/Bank1.h"
#include "records/frame/Module1.h"

#include <QLabel>
#include <QSqlQuery>
#include <QTabWidget>

namespace records {

using namespace panel;

namespace {

// Copies the records out by value, one list per record in the source's field order. beginGridEdit
// stores the field names in that same order, and revertGridEdit pairs names with values by
// position, so the two orders have to agree.
QList<QVariantList> rowsOf(const db::RecordSource *source)
{
    QList<QVariantList> rows;
    for (int r = 0; r < source->recordCount(); ++r) {
        QVariantList values;
        for (int f = 0; f < source->fieldCount(); ++f)
            values << source->valueAt(r, f);
        rows << values;
    }
    return rows;
}

// The flag is read at each call, so a changed date setting reaches the grids the next time
// GridsizePolicy or GridsizePremium runs.
QString datePatternOfFlag()
{
    return NationalDateFormat ? QStringLiteral("DD MMM-YYYY") : QStringLiteral("mmm dd-yyyy");
}

// Shows the picker only when the current cell lies in the column named by key and below the fixed
// rows, and hides it otherwise. The click handlers call this once per date column, so moving to
// another cell also puts the old picker away.
void placeOver(ui::DataGrid *grid, ui::DateBox *picker, const QString &key)
{
    // The column is looked up by key because the Gridsize methods move columns about; a key that
    // is not in the grid gives a negative index and leaves the picker hidden.
    const int col = grid->ColIndex(key);
    if (col >= 0 && grid->Col() == col && grid->Row() >= grid->FixedRows()) {
        // Over its cell, and wide enough for its date where the cell is narrower.
        QRect over = grid->cellGeometry(grid->Row(), col);
        over.setWidth(qMax(over.width(), picker->sizeHint().width()));
        // A picker that would run past the right edge is moved back inside. In a grid 300 pixels
        // wide, a 120 pixel picker at x 220 ends at 339, so its right edge goes to 299 and its
        // left to 180. In a grid only 100 wide the right edge becomes 119, which keeps the left
        // edge at 0 instead of going negative.
        if (over.right() >= grid->width())
            over.moveRight(qMax(over.width() - 1, grid->width() - 1));
        picker->setGeometry(over);
        // It opens on the cell's own date: a date it showed from before would be written
        // into the cell when its calendar closes.
        const QSignalBlocker block(picker);
        // Signals are blocked around this because connectPicker writes each valueChanged into the
        // current cell, and merely placing the picker must not count as an edit.
        picker->setValue(text::readDate(grid->TextMatrix(grid->Row(), col)));
        picker->show();
        picker->raise();
    } else {
        picker->hide();
    }
}

// Amounts typed into a grid's cells are numbers, or nothing.
void refuseNonNumbers(ui::DataGrid *grid, const QStringList &keys)
{
    QObject::connect(grid, &ui::DataGrid::ValidateEdit, grid, [grid, keys](int, int col, const QString &text, QString &refusal) {
        // Blank text passes, so an amount can be cleared; columns outside keys are not checked
        // here.
        if (!keys.contains(grid->ColKey(col)) || text.trimmed().isEmpty())
            return;
        if (const QString why = text::typedNumberRefusal(grid->ColCaption(col).trimmed(), text); !why.isEmpty())
            refusal = why + QStringLiteral(" It keeps the value it had.");
    });
}

// A date picked over a grid goes into the current cell when that cell is the picker's.
void connectPicker(ui::DateBox *picker, ui::DataGrid *grid, const QString &key)
{
    // The grid is the connection's context object, so the handler goes when the grid does. The
    // column is compared when the signal arrives, not when connecting, because the columns may
    // have been moved since.
    QObject::connect(picker, &ui::DateBox::valueChanged, grid, [grid, key](const QDate &d) {
        if (grid->Col() == grid->ColIndex(key))
            grid->setCellValue(grid->Row(), grid->Col(), d);
    });
}

}  // namespace

LifePolicies::LifePolicies(Bank1 &window)
    : RecordKind(window, QStringLiteral("lifePolicies"), QStringLiteral("Life Insurance"))
{
    checksEmpty = false;
    browsable = false;
    editsRecord = false;
    // A second session beside the inherited entry, so that payments can be under edit while the
    // policies are not. It has to exist before connectHandlers sets it up and before openEntry
    // asks for its state.
    payments = new ui::EntrySession(&window);
    payments->setObjectName(QStringLiteral("paymentsEntry"));
}

// Creates the widgets, most edit controls hidden, and hands the policies' grid and buttons to the
// members the base class works with. The record sources come later, in load, so nothing here may
// index Data4 directly.
void LifePolicies::build(QWidget *splash)
{
    SSActiveTabs1 = make<QWidget>(splash, "SSActiveTabs1");
    ui::placeTwips(SSActiveTabs1, 3300, 1740, 11040, 4185);
    SSActiveTabs1->hide();
    DBList2_1 = make<ui::DataList>(SSActiveTabs1, "DBList2_1");
    ui::placeTwips(DBList2_1, 0, 360, 1515, 1260);
    PolicyTabs = make<QTabWidget>(SSActiveTabs1, "PolicyTabs");
    // Positions are in twips, 1440 to the inch. The list takes 1515 of the panel's width and the
    // tabs start at 1600, so 1600 + 9440 fills the 11040 given to the panel above.
    ui::placeTwips(PolicyTabs, 1600, 0, 9440, 4185);
    // The pages are made without a parent because addTab hands them to the tab widget, which owns
    // them from then on.
    SSActiveTabPanel1 = make<QWidget>(nullptr, "SSActiveTabPanel1");
    SSActiveTabPanel2 = make<QWidget>(nullptr, "SSActiveTabPanel2");
    PolicyTabs->addTab(SSActiveTabPanel1, QStringLiteral("Policy Details"));
    PolicyTabs->addTab(SSActiveTabPanel2, QStringLiteral("Payment Details"));

    GrdPolicy = grid(SSActiveTabPanel1, "GrdPolicy");
    ui::placeTwips(GrdPolicy, 0, 0, 9285, 3240);
    // The pickers are children of the grid because placeOver positions them in the grid's own
    // coordinates.
    Date1 = make<ui::DateBox>(GrdPolicy, "Date1");
    Date2 = make<ui::DateBox>(GrdPolicy, "Date2");
    Date1->hide();
    Date2->hide();
    PolicySave = iconButton(SSActiveTabPanel1, "PolicySave", "document-save", "Save");
    PolicyCancel = iconButton(SSActiveTabPanel1, "PolicyCancel", "dialog-cancel", "Cancel");
    PolicySave->move(ui::twipsToPixels(8280), ui::twipsToPixels(3280));
    PolicyCancel->move(ui::twipsToPixels(8790), ui::twipsToPixels(3280));
    PolicySave->hide();
    PolicyCancel->hide();

    PaymentAdd = make<QPushButton>(SSActiveTabPanel2, "PaymentAdd");
    PaymentAdd->setIcon(ui::themeIcon(QStringLiteral("list-add")));
    PaymentAdd->setToolTip(QStringLiteral("Add"));
    PaymentEdit = make<QPushButton>(SSActiveTabPanel2, "PaymentEdit");
    PaymentEdit->setIcon(ui::themeIcon(QStringLiteral("document-edit")));
    PaymentEdit->setToolTip(QStringLiteral("Edit"));
    ui::placeTwips(PaymentAdd, 0, 0, 420, 420);
    ui::placeTwips(PaymentEdit, 480, 0, 420, 420);
    VSFlexGrid2 = grid(SSActiveTabPanel2, "VSFlexGrid2");
    ui::placeTwips(VSFlexGrid2, 0, 480, 3030, 2910);
    GrdPayment = grid(SSActiveTabPanel2, "GrdPayment");
    ui::placeTwips(GrdPayment, 3100, 0, 4605, 2925);
    Date3 = make<ui::DateBox>(GrdPayment, "Date3");
    Date4 = make<ui::DateBox>(GrdPayment, "Date4");
    Date3->hide();
    Date4->hide();
    PaymentSave = iconButton(SSActiveTabPanel2, "PaymentSave", "document-save", "Save");
    PaymentCancel = iconButton(SSActiveTabPanel2, "PaymentCancel", "dialog-cancel", "Cancel");
    PaymentSave->move(ui::twipsToPixels(7800), ui::twipsToPixels(2440));
    PaymentCancel->move(ui::twipsToPixels(8350), ui::twipsToPixels(2440));
    PaymentSave->hide();
    PaymentCancel->hide();
    Label9 = make<QLabel>(SSActiveTabPanel2, "Label9");
    Label9->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    ui::placeTwips(Label9, 3100, 3000, 4605, 300);

    container = SSActiveTabs1;
    list = GrdPolicy;
    saveButton = PolicySave;
    cancelButton = PolicyCancel;
    // The grids store each cell as it is left: what is pending is what changed since the
    // add or edit began. The date pickers only carry a date into their cell.
    entrySetup.entry = {GrdPolicy};
    entrySetup.leftOut = {Date1, Date2};
    // Data4 is still empty at this point. The index is evaluated only when the test is called,
    // which must be after load has filled the list.
    entrySetup.pendingTest = [this] { return gridChanged(Data4[0]); };
    // Another person would load other policies over the ones being edited.
    entrySetup.guarded = {DBList2_1};
}

void LifePolicies::connectHandlers()
{
    connect(DBList2_1, &ui::DataList::Click, this, &LifePolicies::DBList2_Click);
    connect(DBList2_1, &ui::DataList::DblClick, this, [this] { FormEdit(); });
    connect(GrdPolicy, &ui::DataGrid::Click, this, &LifePolicies::GrdPolicy_Click);
    connect(GrdPolicy, &ui::DataGrid::RowColChange, this, [this] {
        // Row 0 holds the headings, so it has no position to show and is left out of the total:
        // with 12 policies the grid has 13 rows, and the third policy reads "3 of 12".
        if (GrdPolicy->Row() > 0)
            showPositionText(QStringLiteral("%1 of %2").arg(GrdPolicy->Row()).arg(GrdPolicy->Rows() - 1));
    });
    connect(GrdPayment, &ui::DataGrid::Click, this, &LifePolicies::GrdPayment_Click);
    connect(VSFlexGrid2, &ui::DataGrid::RowColChange, this, &LifePolicies::VSFlexGrid2_RowColChange);
    // The payments' page lists the person's policies as they stand, one added or renamed
    // on the policies' page among them.
    connect(PolicyTabs, &QTabWidget::currentChanged, this, [this](int tab) {
        // Relisting can change the current row of VSFlexGrid2, whose handler reloads Data4[1].
        // While payments are being edited that would replace the rows under the edit, so the list
        // is then left as it is.
        if (tab == PolicyTabs->indexOf(SSActiveTabPanel2) && !payments->isOpen())
            relistPersonPolicies();
    });
    connect(PaymentAdd, &QPushButton::clicked, this, &LifePolicies::PaymentAdd_Click);
    connect(PaymentEdit, &QPushButton::clicked, this, &LifePolicies::PaymentEdit_Click);
    connect(PaymentSave, &QPushButton::clicked, this, &LifePolicies::PaymentSave_Click);
    // Set up here rather than as its grid is built: the window's ways out, which it
    // guards, are built after the kinds.
    ui::EntrySession::Setup paymentsSetup;
    paymentsSetup.entry = {GrdPayment};
    paymentsSetup.leftOut = {Date3, Date4};
    paymentsSetup.pendingTest = [this] { return gridChanged(Data4[1]); };
    paymentsSetup.saveButton = PaymentSave;
    paymentsSetup.cancelButton = PaymentCancel;
    // PaymentCancel gets no clicked connection here, unlike PaymentSave; its handler is reached
    // through the session.
    paymentsSetup.afterCancel = [this] { PaymentCancel_Click(); };
    paymentsSetup.question = QStringLiteral("The premium payments you are adding or editing are not saved.\n\nSave them?");
    paymentsSetup.title = MessageTitle;
    // Another person or policy would load other payments over the ones being edited.
    paymentsSetup.guarded = windowWaysOut() + QList<QObject *>{DBList2_1, VSFlexGrid2};
    payments->setUp(paymentsSetup);
    connectPicker(Date1, GrdPolicy, QStringLiteral("IssDate"));
    connectPicker(Date2, GrdPolicy, QStringLiteral("MatDate"));
    connectPicker(Date3, GrdPayment, QStringLiteral("DueDate"));
    connectPicker(Date4, GrdPayment, QStringLiteral("DatePaid"));
    refuseNonNumbers(GrdPolicy, {QStringLiteral("Amount"), QStringLiteral("PremAmount")});
    refuseNonNumbers(GrdPayment, {QStringLiteral("Premium")});
}

// Binds the three sources to their grids before the first query is opened, since GridsizePolicy
// finds its columns by field name and needs the grid to have them.
void LifePolicies::load()
{
    // Data4[0] holds the policies being shown and edited, Data4[1] the payments of one policy, and
    // Data4[2] the policies listed beside the payments. The order matters, since the rest of the
    // class picks them by index.
    Data4 = {newDataControl(QStringLiteral("Data4_0")), newDataControl(QStringLiteral("Data4_1")),
             newDataControl(QStringLiteral("Data4_2"))};
    data = Data4[0];
    GrdPolicy->setDataSource(Data4[0]);
    GrdPayment->setDataSource(Data4[1]);
    VSFlexGrid2->setDataSource(Data4[2]);
    DBList2_1->setRowSource(pickerSource(), QStringLiteral("name"));
    DBList2_1->refill();
    for (ui::DateBox *box : {Date1, Date2, Date3, Date4})
        SetDateComboFormat(box);
    // Until a person is clicked the grid lists the policies of all persons; DBList2_Click narrows
    // it to one.
    openData(Data4[0], QStringLiteral("select * from PDA_LIFEINSURANCE order by PERSON"));
    GridsizePolicy();
    const QDate today = platform::services().process().today();
    for (ui::DateBox *box : {Date1, Date2, Date3, Date4})
        box->setValue(today);
    GrdPayment->setEditable(ui::DataGrid::flexEDNone);
    GrdPayment->setSelectionMode(ui::DataGrid::flexSelectionByRow);
}

// The person list is loaded first because LoadPersonPolicies queries by the name that the list
// shows as chosen.
void LifePolicies::onShow()
{
    loadPersonList(DBList2_1);
    GridsizePolicy();
    LoadPersonPolicies();
}

// Stores a new row holding just the person, then lets the user fill it in the grid. The row is
// therefore in the table before Save, and Cancel has to delete it again.
bool LifePolicies::add()
{
    const QString person = DBList2_1->text();
    if (person.isEmpty()) {
        inform(QStringLiteral("Please select a person"));
        return false;
    }
    // Taken before the new row exists, so the snapshot holds the earlier policies alone and the
    // new one is tracked separately by its id.
    beginGridEdit(Data4[0]);
    Data4[0]->addNew();
    Data4[0]->setValue(QStringLiteral("PERSON"), person);
    if (!writeRecord(Data4[0])) {
        // With no row stored there is nothing to take back, so the snapshot is dropped and the
        // grid does not count as being edited.
        m_gridEdits.remove(Data4[0]);
        return false;
    }
    // The id is read while the new record is still the current one, ahead of the refresh.
    // revertGridEdit deletes by this list.
    m_gridEdits[Data4[0]].added << Data4[0]->value(QStringLiteral("id")).toLongLong();
    Data4[0]->refresh();
    // The comparison restarts with the new row included. With 3 policies before, start now holds 4
    // rows, so an untouched new row is not pending; without this the fourth row alone would count
    // as a change.
    markGridStart(Data4[0]);
    GridsizePolicy();
    PolicySave->show();
    PolicyCancel->show();
    GrdPolicy->setSelectionMode(ui::DataGrid::flexSelectionFree);
    // The toolbar stays disabled until endPolicyEditing, which both Save and Cancel reach.
    toolbar()->setEnabled(false);
    return true;
}

// The policies' entry is asked first, then the payments'; null means that neither is open.
ui::EntrySession *LifePolicies::openEntry() const
{
    if (entry->isOpen())
        return entry;
    return payments->isOpen() ? payments : nullptr;
}

bool LifePolicies::save()
{
    return PolicySave_Click();
}

void LifePolicies::cancel()
{
    PolicyCancel_Click();
}

// Begins an edit of the policies already listed. Nothing is stored here; the snapshot is what lets
// Cancel undo cells that are stored as they are left.
void LifePolicies::editSteps()
{
    PolicySave->show();
    PolicyCancel->show();
    GrdPolicy->setSelectionMode(ui::DataGrid::flexSelectionFree);
    toolbar()->setEnabled(false);
    beginGridEdit(Data4[0]);
}

// Deletes the policy in the grid's current row after a confirmation. The result is true only when
// the delete went through; a missing selection, a No and a failure all give false.
bool LifePolicies::remove()
{
    // The id column is hidden by GridsizePolicy but still holds its text, which identifies the
    // policy whatever order the rows are in.
    const QString idText = GrdPolicy->TextMatrix(GrdPolicy->Row(), GrdPolicy->ColIndex(QStringLiteral("id")));
    if (idText.isEmpty() || idText == QLatin1String("0")) {
        inform(QStringLiteral("select a policy from grid"));
        return false;
    }
    const int row = GrdPolicy->Row();
    const QString policy = joinedDescription({DBList2_1->text(),
                                              GrdPolicy->TextMatrix(row, GrdPolicy->ColIndex(QStringLiteral("PolicyNo"))),
                                              GrdPolicy->TextMatrix(row, GrdPolicy->ColIndex(QStringLiteral("PolicyName")))});
    if (!askYesNo(QStringLiteral("Do you want to delete this policy and all its details?") + QStringLiteral("\n\n") + policy,
                  QString(), platform::Prompts::Icon::Question))
        return false;
    const qint64 id = qint64(numericValue(idText));
    bool deleted = false;
    if (canWrite()) {
        // The three deletes stand or fall together, so a failure in a later one does not leave a
        // policy stripped of its payments.
        const db::Written written = db::inOneTransaction(database()->sql(), [&] { return deletePolicy(id); });
        deleted = bool(written);
        if (!deleted)
            reportNotDeleted(written.message());
    } else {
        reportNotDeleted(failureOf(Data4[0]));
    }
    // Read again after a failure as well, so both grids show what the tables really hold.
    Data4[0]->refresh();
    Data4[1]->refresh();
    GridsizePolicy();
    GridsizePremium();
    return deleted;
}

db::Written LifePolicies::deletePolicy(qint64 id)
{
    // The policy, its payments and their diary entries go together, by the policy's own id.
    const QSqlDatabase sql = database()->sql();
    // The diary entries go first because they are found through the payments: a payment with ID 7
    // has its entry under frm 'LIC7'. Once the PDA_LIC rows were gone, the subquery would match
    // nothing and the entries would stay behind.
    db::Written written = db::execute(
        sql, QStringLiteral("delete from OVS_SCHEDULAR where frm in (select 'LIC' || ID from PDA_LIC where PID=?)"), {id});
    if (written)
        written = db::execute(sql, QStringLiteral("delete from PDA_LIC where PID=?"), {id});
    // Each step runs only if the one before succeeded, and the first failure is what the caller
    // gets. The method opens no transaction itself, so it has to be called inside one, as remove
    // and revertGridEdit do.
    if (written)
        written = db::execute(sql, QStringLiteral("delete from PDA_LIFEINSURANCE where ID=?"), {id});
    return written;
}

// Switches all three sources to the chosen person: the policies, the payments of one of them, and
// the list beside the payments.
void LifePolicies::DBList2_Click()
{
    const QString name = DBList2_1->text();
    openData(Data4[0], QStringLiteral("select * from PDA_LIFEINSURANCE where PERSON=?"), {name});
    GridsizePolicy();
    // The query gives no order, so the policy whose payments are shown first is whichever row the
    // database returns first. Without a database the result is empty and the other branch is
    // taken.
    const auto first = database() ? db::firstRow(database()->sql(),
                                                 QStringLiteral("select id from PDA_LIFEINSURANCE where PERSON=?"), {name})
                                  : std::nullopt;
    if (first)
        openData(Data4[1], QStringLiteral("select * from PDA_LIC where PID=?"), {first->value(0)});
    else
        openData(Data4[1], QStringLiteral("select * from PDA_LIC where 1>2"));
    GridsizePremium();
    Label9->setText(name + QStringLiteral("'s Policy"));
    LoadPersonPolicies();
}

void LifePolicies::GridsizePolicy()
{
    // The columns are moved first and headed after, so each caption heads its field.
    const char *const keys[] = {"PolicyNo", "PolicyName", "Amount", "IssDate", "MatDate",
                                "PremType", "PremAmount", "Type1",  "Type2"};
    const int widths[] = {1200, 1500, 1500, 1100, 1100, 1100, 1500, 1000, 1000};
    GrdPolicy->setRedraw(false);
    // Column 0 is left in place, so PolicyNo goes to 1 and Type2 to 9. The index is looked up
    // again for each key because every move may shift the columns not yet placed.
    for (int i = 0; i < 9; ++i)
        GrdPolicy->setColPosition(GrdPolicy->ColIndex(QString::fromLatin1(keys[i])), i + 1);
    GrdPolicy->setRedraw(true);
    // The text before the first bar belongs to column 0; the nine captions after it must follow
    // the order of keys, or a caption would head the wrong field.
    GrdPolicy->setFormatString(
        QStringLiteral("|Policy No|Policy Name|Amount     |Issue Date|Maturity Date|Prem. Type|Prem. Amt.|Type1|Type2"));
    GrdPolicy->setColFormat(GrdPolicy->ColIndex(QStringLiteral("IssDate")), datePatternOfFlag());
    GrdPolicy->setColFormat(GrdPolicy->ColIndex(QStringLiteral("MatDate")), datePatternOfFlag());
    GrdPolicy->setColHidden(GrdPolicy->ColIndex(QStringLiteral("id")), true);
    GrdPolicy->setColHidden(GrdPolicy->ColIndex(QStringLiteral("person")), true);
    // Widths pair with keys by position, so an entry added to one array needs its partner in the
    // other and a higher loop limit here and above.
    for (int i = 0; i < 9; ++i)
        GrdPolicy->setColWidth(GrdPolicy->ColIndex(QString::fromLatin1(keys[i])), widths[i]);
}

// Same order as GridsizePolicy: move, caption, then format and hide. It must run again after
// Data4[1] is opened, as both callers that open it do.
void LifePolicies::GridsizePremium()
{
    GrdPayment->setRedraw(false);
    GrdPayment->setColPosition(GrdPayment->ColIndex(QStringLiteral("PolicyNo")), 1);
    GrdPayment->setColPosition(GrdPayment->ColIndex(QStringLiteral("Premium")), 2);
    GrdPayment->setColPosition(GrdPayment->ColIndex(QStringLiteral("DueDate")), 3);
    GrdPayment->setColPosition(GrdPayment->ColIndex(QStringLiteral("DatePaid")), 4);
    GrdPayment->setRedraw(true);
    GrdPayment->setFormatString(QStringLiteral("|Policy No|Premium|Due Date|Date Paid"));
    GrdPayment->setColFormat(GrdPayment->ColIndex(QStringLiteral("DatePaid")), datePatternOfFlag());
    GrdPayment->setColFormat(GrdPayment->ColIndex(QStringLiteral("DueDate")), datePatternOfFlag());
    // PolicyNo is placed and captioned as column 1 but hidden here, so the visible columns begin
    // with Premium.
    for (const char *hidden : {"id", "pid", "Amount", "PolicyName", "PolicyNo"})
        GrdPayment->setColHidden(GrdPayment->ColIndex(QString::fromLatin1(hidden)), true);
    const struct {
        const char *key;
        int width;
    } widths[] = {{"PolicyNo", 1200}, {"Amount", 1500}, {"Premium", 1100}, {"DueDate", 1100}, {"DatePaid", 1100}};
    for (const auto &w : widths)
        GrdPayment->setColWidth(GrdPayment->ColIndex(QString::fromLatin1(w.key)), w.width);
}

void LifePolicies::LoadPersonPolicies()
{
    openData(Data4[2], QStringLiteral("select * from PDA_LIFEINSURANCE where PERSON=?"), {DBList2_1->text()});
    // Everything after column 0 is hidden first and the two wanted columns are shown again, so a
    // field added to the table does not turn up in this narrow list.
    for (int c = 1; c < VSFlexGrid2->Cols(); ++c)
        VSFlexGrid2->setColHidden(c, true);
    VSFlexGrid2->setColHidden(VSFlexGrid2->ColIndex(QStringLiteral("Id")), true);
    VSFlexGrid2->setColHidden(VSFlexGrid2->ColIndex(QStringLiteral("PolicyNo")), false);
    VSFlexGrid2->setColHidden(VSFlexGrid2->ColIndex(QStringLiteral("PolicyName")), false);
}

void LifePolicies::relistPersonPolicies()
{
    // The chosen policy is remembered by id, and before the reload, because a policy added or
    // removed meanwhile can shift the row numbers.
    const int row = VSFlexGrid2->Row();
    const QString chosen = row >= VSFlexGrid2->FixedRows()
                               ? VSFlexGrid2->TextMatrix(row, VSFlexGrid2->ColIndex(QStringLiteral("id")))
                               : QString();
    LoadPersonPolicies();
    if (!chosen.isEmpty())
        Data4[2]->findFirst(QStringLiteral("id"), chosen.toLongLong());
}

void LifePolicies::VSFlexGrid2_RowColChange()
{
    // A person without stored policies, or a closed database, leaves the payments as they were;
    // DBList2_Click has already emptied them for such a person.
    if (!database() || !db::firstRow(database()->sql(), QStringLiteral("select id from PDA_LIFEINSURANCE where PERSON=?"),
                                     {DBList2_1->text()}))
        return;
    const QString id = VSFlexGrid2->TextMatrix(VSFlexGrid2->Row(), VSFlexGrid2->ColIndex(QStringLiteral("id")));
    openData(Data4[1], QStringLiteral("select * from PDA_LIC where PID= ?"), {qint64(numericValue(id))});
    GridsizePremium();
}

void LifePolicies::GrdPolicy_Click()
{
    // Outside an add or edit a click does no more than select, so no picker appears and the grid
    // stays read-only.
    if (!entry->isOpen())
        return;
    placeOver(GrdPolicy, Date1, QStringLiteral("IssDate"));
    placeOver(GrdPolicy, Date2, QStringLiteral("MatDate"));
    GrdPolicy->setColComboList(GrdPolicy->ColIndex(QStringLiteral("PremType")), QStringLiteral("|Monthly|Quarterly|Annual"));
    // The grid becomes editable here, at the first click after the entry opens, and not in add or
    // editSteps. endPolicyEditing takes it back.
    GrdPolicy->setEditable(ui::DataGrid::flexEDKbdMouse);
}

void LifePolicies::GrdPayment_Click()
{
    if (!payments->isOpen())
        return;
    placeOver(GrdPayment, Date3, QStringLiteral("DueDate"));
    placeOver(GrdPayment, Date4, QStringLiteral("DatePaid"));
}

// Undoes what add, editSteps and GrdPolicy_Click switched on. Save and Cancel share it, each
// settling the snapshot in m_gridEdits beforehand.
void LifePolicies::endPolicyEditing()
{
    PolicySave->hide();
    PolicyCancel->hide();
    toolbar()->setEnabled(true);
    GrdPolicy->setEditable(ui::DataGrid::flexEDNone);
    GrdPolicy->setSelectionMode(ui::DataGrid::flexSelectionByRow);
    Date1->hide();
    Date2->hide();
    RestoreViewTools();
}

bool LifePolicies::PolicySave_Click()
{
    // The grid stays in edit mode, with what was typed, until the dates make sense.
    if (const QString why = refusedPolicyDates(); !why.isEmpty()) {
        reportNotSaved(why);
        return false;
    }
    // The cells are already in the table, so saving means forgetting the snapshot; from here on
    // Cancel has nothing to go back to.
    m_gridEdits.remove(Data4[0]);
    endPolicyEditing();
    playSound(QStringLiteral("save.wav"));
    return true;
}

QString LifePolicies::refusedPolicyDates() const
{
    const int issue = Data4[0]->fieldIndex(QStringLiteral("IssDate"));
    const int maturity = Data4[0]->fieldIndex(QStringLiteral("MatDate"));
    // Without both date fields there is nothing to compare, and an empty result means the policies
    // are accepted.
    if (issue < 0 || maturity < 0)
        return QString();
    for (int r = 0; r < Data4[0]->recordCount(); ++r) {
        const QDate issued = text::readDate(Data4[0]->valueAt(r, issue));
        const QDate matures = text::readDate(Data4[0]->valueAt(r, maturity));
        // A missing or unreadable date passes, and so do equal dates. Issued 10 May 2020 and
        // maturing 9 May 2020 is refused, while 10 May for both is kept. The check covers all the
        // rows shown, edited or not, and reports the first that fails.
        if (issued.isValid() && matures.isValid() && matures < issued)
            return QStringLiteral("The Maturity Date of policy \"%1\" comes before its Issue Date.")
                .arg(Data4[0]->valueAt(r, Data4[0]->fieldIndex(QStringLiteral("PolicyNo"))).toString());
    }
    return QString();
}

void LifePolicies::PolicyCancel_Click()
{
    // The policy an Add stored goes, and cells typed since return to what they held.
    revertGridEdit(Data4[0]);
    endPolicyEditing();
    playSound(QStringLiteral("Cancel.wav"));
}

void LifePolicies::beginGridEdit(db::RecordSource *source)
{
    // A second Add or Edit before Save or Cancel keeps what the grid held at the first.
    if (m_gridEdits.contains(source))
        return;
    GridEdit edit;
    for (int f = 0; f < source->fieldCount(); ++f)
        edit.fields << source->fieldName(f);
    const int key = source->fieldIndex(QStringLiteral("id"));
    edit.rows = rowsOf(source);
    // Keys run parallel to rows. A source without an id field gets -1 for each, which
    // revertGridEdit skips because it could not address the row.
    for (int r = 0; r < source->recordCount(); ++r)
        edit.keys << (key >= 0 ? source->valueAt(r, key).toLongLong() : -1);
    // For a plain edit the start equals the snapshot; add replaces it through markGridStart once
    // its new row is stored.
    edit.start = edit.rows;
    m_gridEdits.insert(source, edit);
}

void LifePolicies::markGridStart(db::RecordSource *source)
{
    // Expects beginGridEdit to have run for this source, since indexing the hash would otherwise
    // create an empty snapshot.
    m_gridEdits[source].start = rowsOf(source);
}

bool LifePolicies::gridChanged(db::RecordSource *source) const
{
    const auto it = m_gridEdits.constFind(source);
    // Whole lists are compared, so a cell typed over and then put back to its old value is not
    // pending. A source with no snapshot is never changed.
    return it != m_gridEdits.constEnd() && rowsOf(source) != it->start;
}

void LifePolicies::revertGridEdit(db::RecordSource *source)
{
    const QString table = source->tableName();
    const auto it = m_gridEdits.constFind(source);
    // When writing is not possible, or there is no table name or snapshot, the tables are left
    // alone and the method just drops the snapshot and reads the source again.
    if (canWrite() && !table.isEmpty() && it != m_gridEdits.constEnd()) {
        const QSqlDatabase sql = database()->sql();
        // Every row goes back to what it held, or none does.
        const db::Written written = db::inOneTransaction(sql, [&] {
            // A policy added goes with the payments given it meanwhile.
            for (const qint64 added : it->added) {
                const db::Written removed =
                    source == Data4[0]
                        ? deletePolicy(added)
                        : db::execute(sql, QStringLiteral("delete from \"%1\" where id=?").arg(table), {added});
                if (!removed)
                    return removed;
            }
            QStringList sets;
            // Quotes inside a field name are doubled so that it stays one quoted identifier.
            for (const QString &field : it->fields)
                sets << QStringLiteral("\"%1\"=?").arg(QString(field).replace(QLatin1Char('"'), QLatin1String("\"\"")));
            for (int r = 0; r < it->rows.size(); ++r) {
                if (it->keys[r] < 0)
                    continue;
                // The values fill the placeholders in field order, and the key is appended for the
                // where clause: fields id, PERSON and PolicyNo give three assignments and four
                // bound values.
                QVariantList values = it->rows[r];
                values << it->keys[r];
                const db::Written restored = db::execute(
                    sql, QStringLiteral("update \"%1\" set %2 where id=?").arg(table, sets.join(QLatin1Char(','))), values);
                if (!restored)
                    return restored;
            }
            return db::Written::done();
        });
        if (!written)
            inform(QStringLiteral("What was changed in the list could not be taken back.\n\n%1").arg(written.message()),
                   MessageTitle, platform::Prompts::Icon::Exclamation);
    }
    // The iterator used above points into this hash, so the entry may be removed only after the
    // transaction is over. The refresh then shows the restored values.
    m_gridEdits.remove(source);
    source->refresh();
}

}  // namespace records
