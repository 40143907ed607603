// Life policies (PDA_LIFEINSURANCE) of the person chosen in DBList2(1), edited in the
// grid GrdPolicy with date pickers over its date cells; the lists of the tabs; the
// insurance payment list's Add.
#include "records/financial/Bank1.h"

#include "common/db/Recordset.h"
#include "common/db/RecordSource.h"
#include "common/ui/DataCombo.h"
#include "common/ui/DataGrid.h"
#include "common/ui/DateBox.h"
#include "common/ui/ToolBars.h"
#include "records/engine/FieldRules.h"
#include "records/frame/Module1.h"

#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>

namespace {

// Shows a person's life policies and their payments, and lets the policies be edited in the grid
// with a way back. DBList2_Click opens the policies in Data4[0] and the payments of one of them in
// Data4[1]; choosing a row in VSFlexGrid2 switches the payments. beginGridEdit copies a source's
// rows before editing: PolicySave_Click drops the copy, while PolicyCancel_Click has
// revertGridEdit write it back. CmdAdd_Click adds a payment row for the policy selected in
// GridIns.
QString datePatternOfFlag()
{
    return records::NationalDateFormat ? QStringLiteral("DD MMM-YYYY") : QStringLiteral("mmm dd-yyyy");
}

// Shows the picker on top of the grid's current cell when that cell lies in the column named by
// key, and hides it otherwise, also when the column does not exist. With one fixed row, row 0 is
// the heading and gets no picker, while row 3 does.
void placeOver(ui::DataGrid *grid, ui::DateBox *picker, const QString &key)
{
    const int col = grid->ColIndex(key);
    if (col >= 0 && grid->Col() == col && grid->Row() >= grid->FixedRows()) {
        picker->setGeometry(grid->cellGeometry(grid->Row(), col));
        picker->show();
        picker->raise();
    } else {
        picker->hide();
    }
}

}  // namespace

void Bank1::DBList2_Click(int index)
{
    const QString name = DBList2[index]->text();
    // Index 0 is the person list of the income-tax tab; what follows is for the life policies.
    if (index == 0) {
        loadIncomeTaxPerson(name);
        return;
    }
    openData(Data4[0], QStringLiteral("select * from PDA_LIFEINSURANCE where PERSON=?"), {name});
    GridsizePolicy();
    // The payments opened at first are those of the first policy this query returns for the
    // person.
    const auto first = m_db ? db::firstRow(m_db->sql(), QStringLiteral("select id from PDA_LIFEINSURANCE where PERSON=?"),
                                           {name})
                            : std::nullopt;
    // A person without policies gets a query that can match no row, which still brings the columns
    // of PDA_LIC for GridsizePremium to lay out.
    if (first)
        openData(Data4[1], QStringLiteral("select * from PDA_LIC where PID=?"), {first->value(0)});
    else
        openData(Data4[1], QStringLiteral("select * from PDA_LIC where 1>2"));
    GridsizePremium();
    Label9->setText(name + QStringLiteral("'s Policy"));
    LoadPersonPolicies();
}

void Bank1::GridsizePolicy()
{
    // The columns are moved first and headed after, so each caption heads its field.
    const char *const keys[] = {"PolicyNo", "PolicyName", "Amount", "IssDate", "MatDate",
                                "PremType", "PremAmount", "Type1",  "Type2"};
    // widths[i] belongs to keys[i], and the captions below stand in the same order. A new column
    // has to be added to both arrays, to the caption string and to the bounds of both loops.
    const int widths[] = {1200, 1500, 1500, 1100, 1100, 1100, 1500, 1000, 1000};
    GrdPolicy->setRedraw(false);
    for (int i = 0; i < 9; ++i)
        GrdPolicy->setColPosition(GrdPolicy->ColIndex(QString::fromLatin1(keys[i])), i + 1);
    GrdPolicy->setRedraw(true);
    GrdPolicy->setFormatString(
        QStringLiteral("|Policy No|Policy Name|Amount     |Issue Date|Maturity Date|Prem. Type|Prem. Amt.|Type1|Type2"));
    GrdPolicy->setColFormat(GrdPolicy->ColIndex(QStringLiteral("IssDate")), datePatternOfFlag());
    GrdPolicy->setColFormat(GrdPolicy->ColIndex(QStringLiteral("MatDate")), datePatternOfFlag());
    GrdPolicy->setColHidden(GrdPolicy->ColIndex(QStringLiteral("id")), true);
    GrdPolicy->setColHidden(GrdPolicy->ColIndex(QStringLiteral("person")), true);
    for (int i = 0; i < 9; ++i)
        GrdPolicy->setColWidth(GrdPolicy->ColIndex(QString::fromLatin1(keys[i])), widths[i]);
}

void Bank1::GridsizePremium()
{
    GrdPayment->setRedraw(false);
    // Columns are placed from left to right, so a later move does not disturb one already placed,
    // and the captions set below follow this order.
    GrdPayment->setColPosition(GrdPayment->ColIndex(QStringLiteral("PolicyNo")), 1);
    GrdPayment->setColPosition(GrdPayment->ColIndex(QStringLiteral("Premium")), 2);
    GrdPayment->setColPosition(GrdPayment->ColIndex(QStringLiteral("DueDate")), 3);
    GrdPayment->setColPosition(GrdPayment->ColIndex(QStringLiteral("DatePaid")), 4);
    GrdPayment->setRedraw(true);
    GrdPayment->setFormatString(QStringLiteral("|Policy No|Premium|Due Date|Date Paid"));
    GrdPayment->setColFormat(GrdPayment->ColIndex(QStringLiteral("DatePaid")), datePatternOfFlag());
    GrdPayment->setColFormat(GrdPayment->ColIndex(QStringLiteral("DueDate")), datePatternOfFlag());
    // PolicyNo keeps position 1 so the captions line up with their columns, but it is hidden, and
    // the first column the user sees is Premium.
    for (const char *hidden : {"id", "pid", "Amount", "PolicyName", "PolicyNo"})
        GrdPayment->setColHidden(GrdPayment->ColIndex(QString::fromLatin1(hidden)), true);
    const struct {
        const char *key;
        int width;
    } widths[] = {{"PolicyNo", 1200}, {"Amount", 1500}, {"Premium", 1100}, {"DueDate", 1100}, {"DatePaid", 1100}};
    for (const auto &w : widths)
        GrdPayment->setColWidth(GrdPayment->ColIndex(QString::fromLatin1(w.key)), w.width);
}

void Bank1::GridsizePayment()
{
    VSFlexGrid1->setColWidth(0, 0);
    // Uses the same date pattern as the policy and premium grids, so the dates follow
    // NationalDateFormat throughout.
    VSFlexGrid1->setColFormat(VSFlexGrid1->ColIndex(QStringLiteral("Date")), datePatternOfFlag());
    VSFlexGrid1->setColHidden(VSFlexGrid1->ColIndex(QStringLiteral("PID")), true);
    VSFlexGrid1->setColWidth(VSFlexGrid1->ColIndex(QStringLiteral("Date")), 1000);
    VSFlexGrid1->setColWidth(VSFlexGrid1->ColIndex(QStringLiteral("AmountPaid")), 1200);
    VSFlexGrid1->setColWidth(VSFlexGrid1->ColIndex(QStringLiteral("Remark")), 2000);
}

void Bank1::LoadPersonPolicies()
{
    openData(Data4[2], QStringLiteral("select * from PDA_LIFEINSURANCE where PERSON=?"), {DBList2[1]->text()});
    // Hides the columns from 1 on first, so the two shown below are the ones left for choosing a
    // policy.
    for (int c = 1; c < VSFlexGrid2->Cols(); ++c)
        VSFlexGrid2->setColHidden(c, true);
    // Hidden from the user, yet VSFlexGrid2_RowColChange reads the id from this column to find the
    // payments, so it has to stay in the query.
    VSFlexGrid2->setColHidden(VSFlexGrid2->ColIndex(QStringLiteral("Id")), true);
    VSFlexGrid2->setColHidden(VSFlexGrid2->ColIndex(QStringLiteral("PolicyNo")), false);
    VSFlexGrid2->setColHidden(VSFlexGrid2->ColIndex(QStringLiteral("PolicyName")), false);
}

void Bank1::VSFlexGrid2_RowColChange()
{
    // A person without policies gives no row to read an id from, so the payments stay as
    // DBList2_Click left them.
    if (!m_db || !db::firstRow(m_db->sql(), QStringLiteral("select id from PDA_LIFEINSURANCE where PERSON=?"),
                               {DBList2[1]->text()}))
        return;
    const QString id = VSFlexGrid2->TextMatrix(VSFlexGrid2->Row(), VSFlexGrid2->ColIndex(QStringLiteral("id")));
    // The cell holds text, so it is turned into a whole number before it is compared with PID:
    // "42" is bound as 42.
    openData(Data4[1], QStringLiteral("select * from PDA_LIC where PID= ?"), {qint64(records::numericValue(id))});
    GridsizePremium();
}

void Bank1::GrdPolicy_Click()
{
    // Outside an edit a click must not bring up pickers or make the grid editable.
    if (!PolicyEditing)
        return;
    placeOver(GrdPolicy, Date1, QStringLiteral("IssDate"));
    placeOver(GrdPolicy, Date2, QStringLiteral("MatDate"));
    GrdPolicy->setColComboList(GrdPolicy->ColIndex(QStringLiteral("PremType")), QStringLiteral("|Monthly|Quarterly|Annual"));
    GrdPolicy->setEditable(ui::DataGrid::flexEDKbdMouse);
}

// Moves the pickers to the current cell without making the grid editable. At most one of the two
// shows, since the current cell lies in a single column. PolicyEditing is not tested here, so that
// is up to the caller.
void Bank1::placePolicyPickers()
{
    placeOver(GrdPolicy, Date1, QStringLiteral("IssDate"));
    placeOver(GrdPolicy, Date2, QStringLiteral("MatDate"));
}

// Works as placePolicyPickers does, for the two date columns of the payment grid.
void Bank1::placePaymentPickers()
{
    placeOver(GrdPayment, Date3, QStringLiteral("DueDate"));
    placeOver(GrdPayment, Date4, QStringLiteral("DatePaid"));
}

// The common ending of save and cancel. It changes the window's state but no data, so the caller
// must have dropped or written back the copy of the rows itself.
void Bank1::endPolicyEditing()
{
    PolicySave->hide();
    PolicyCancel->hide();
    TBank->setEnabled(true);
    PolicyEditing = false;
    GrdPolicy->setEditable(ui::DataGrid::flexEDNone);
    GrdPolicy->setSelectionMode(ui::DataGrid::flexSelectionByRow);
    Date1->hide();
    Date2->hide();
    EnableKindButtons();
    RestoreViewTools();
    // The toolbar's Add or Edit set the mode label: the policies are back in view mode.
    setModeLabel(QStringLiteral("View Mode"), kViewColor);
}

void Bank1::PolicySave_Click()
{
    // Saving writes nothing here: the cells are already stored as they were typed, so keeping them
    // means dropping the copy that a cancel would restore.
    m_gridEdits.remove(Data4[0]);
    // -1 means that no added policy is pending. Were the id kept, a later cancel would delete the
    // policy that has just been saved.
    m_addedPolicy = -1;
    endPolicyEditing();
    records::playSound(QStringLiteral("save.wav"));
}

void Bank1::PolicyCancel_Click()
{
    // The policy an Add stored goes, and cells typed since return to what they held.
    revertGridEdit(Data4[0]);
    endPolicyEditing();
    records::playSound(QStringLiteral("Cancel.wav"));
}

// Copies the fields of each row of the source, along with its id, before the user edits in the
// grid. It has to run before the first cell changes, because revertGridEdit can restore no more
// than what was copied here.
void Bank1::beginGridEdit(db::RecordSource *data)
{
    GridEdit edit;
    for (int f = 0; f < data->fieldCount(); ++f)
        edit.fields << data->fieldName(f);
    const int key = data->fieldIndex(QStringLiteral("id"));
    for (int r = 0; r < data->recordCount(); ++r) {
        QVariantList values;
        for (int f = 0; f < data->fieldCount(); ++f)
            values << data->valueAt(r, f);
        edit.rows << values;
        // -1 marks a row that cannot be found again because the source has no id column;
        // revertGridEdit skips it.
        edit.keys << (key >= 0 ? data->valueAt(r, key).toLongLong() : -1);
    }
    // A second call for the same source replaces the earlier copy, so a cancel goes back to the
    // latest one.
    m_gridEdits.insert(data, edit);
}

void Bank1::revertGridEdit(db::RecordSource *data)
{
    // A source other than Data4[0] is treated as the payments, here and where the id is reset
    // below.
    const qint64 added = data == Data4[0] ? m_addedPolicy : m_addedPayment;
    const QString table = data->tableName();
    const auto it = m_gridEdits.constFind(data);
    // Without a database or a table name nothing is written back; the copy is still dropped and
    // the source reloaded.
    if (m_db && !table.isEmpty()) {
        QSqlDatabase sql = m_db->sql();
        sql.transaction();
        // The added row goes first. If the copy was taken after the add, the update for that row
        // then matches nothing and does not bring it back.
        if (added >= 0)
            db::execute(sql, QStringLiteral("delete from \"%1\" where id=?").arg(table), {added});
        if (it != m_gridEdits.constEnd()) {
            QStringList sets;
            // Names are quoted for SQL and a quote inside a name is doubled, so a field a"b
            // becomes "a""b"=?.
            for (const QString &field : it->fields)
                sets << QStringLiteral("\"%1\"=?").arg(QString(field).replace(QLatin1Char('"'), QLatin1String("\"\"")));
            for (int r = 0; r < it->rows.size(); ++r) {
                if (it->keys[r] < 0)
                    continue;
                QVariantList values = it->rows[r];
                // The id goes last because its placeholder follows the set list. With two fields
                // the values are bound as first field, second field, id.
                values << it->keys[r];
                // Passing both texts to one arg call fills the two places in a single pass, so a
                // percent sign in a field name is not taken for a place to fill.
                db::execute(sql, QStringLiteral("update \"%1\" set %2 where id=?").arg(table, sets.join(QLatin1Char(','))),
                            values);
            }
        }
        sql.commit();
    }
    m_gridEdits.remove(data);
    if (data == Data4[0])
        m_addedPolicy = -1;
    else
        m_addedPayment = -1;
    // The rows were changed directly in the table, so the source has to be read again before the
    // grid shows the restored values.
    data->refresh();
}

void Bank1::CmdAdd_Click()
{
    // A source that cannot take new rows is replaced by one on the whole PDA_LIC table before
    // adding.
    if (!Data3->isUpdatable())
        openData(Data3, QStringLiteral("Select * from PDA_LIC"));
    Data3->addNew();
    // The payment is tied to the policy selected in GridIns. The row is stored with just this PID,
    // and the remaining cells are filled in the grid, which is made editable below.
    Data3->setValue(QStringLiteral("PID"),
                    qint64(records::numericValue(GridIns->TextMatrix(GridIns->Row(), GridIns->ColIndex(QStringLiteral("ID"))))));
    Data3->update();
    Data3->refresh();
    VSFlexGrid1->setEditable(ui::DataGrid::flexEDKbdMouse);
    GridsizePayment();
}
