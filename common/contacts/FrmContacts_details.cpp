// The address book's contact details, the Search page's filters and grid, the tabs and
// the stepping buttons.
#include "FrmContacts.h"

#include "contactRules.h"

#include "common/db/Recordset.h"
#include "common/ui/DataCombo.h"
#include "common/ui/DataGrid.h"
#include "common/ui/WaitCursor.h"
#include "platform/Services.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTreeWidget>

namespace contacts {

namespace {

// The pages are addressed by position, so moving or adding one means changing these numbers.
// SSActiveTabs1_Click also takes kSearchTab as the highest index it handles.
constexpr int kMainTab = 0;
constexpr int kSearchTab = 2;

// Reads the same columns as setData1, so the grid's layout and the row handlers, which look up
// "id" and "Name", work after either query.
const QString kAllContacts = QStringLiteral("SELECT %1 FROM cnt_main ORDER BY First").arg(kGridFields);

}  // namespace

// Reads the whole row by its key, because the grid's source carries only the few columns in
// kGridFields. Without a database the fields keep what they show.
void FrmContacts::ViewData(qint32 id)
{
    if (!ContactDatabase)
        return;
    const std::optional<QSqlRecord> row
        = db::firstRow(ContactDatabase->sql(), QStringLiteral("SELECT * FROM [cnt_main] WHERE id=?"), {id});
    if (!row) {
        // A contact removed meanwhile leaves nothing of it on the screen.
        ClearContactFields();
        Text2->clear();
        SSCommand8->setText(QString());
        return;
    }
    const auto f = [&row](const char *field) { return db::fieldText(*row, QLatin1String(field)); };
    lblId->setText(f("ID"));
    txtFirst->setText(f("First"));
    txtLast->setText(f("Last"));
    TxtCat->setText(f("category1"));
    TxtScat->setText(f("category2"));
    // "Friends" and "Golf" show as "Friends Golf"; with no sub-category the joining blank stays at
    // the end.
    Text2->setText(TxtCat->text() + QLatin1Char(' ') + TxtScat->text());
    TxtHph1->setText(f("h_ph1"));
    TxtHph2->setText(f("h_ph2"));
    TxtMobile->setText(f("Mobile"));
    TxtWph1->setText(f("w_Ph1"));
    TxtWph2->setText(f("w_Ph2"));
    TxtFax->setText(f("fax"));
    TxtHEmail->setText(f("h_email1"));
    TxtHweb->setText(f("h_web"));
    TxtWEmail->setText(f("b_email1"));
    TxtWweb->setText(f("B_Web"));
    // Categories and cities are each held twice, in a box and in a combo, so both are written from
    // the same field here to keep them in step.
    cboCateg->setEditText(f("category1"));
    cboSubCateg->setEditText(f("category2"));
    TxtHAdd1->setText(f("h_add1"));
    TxtHAdd2->setText(f("h_add2"));
    TxtHCity->setText(f("h_city"));
    CmbCity->setEditText(f("h_city"));
    TxtHState->setText(f("h_state"));
    TxtHPin->setText(f("h_pin"));
    TxtHCountry->setText(f("h_country"));
    TxtWAdd1->setText(f("w_add1"));
    TxtWAdd2->setText(f("w_add2"));
    TxtWCity->setText(f("w_city"));
    CmbWCity->setEditText(f("w_city"));
    TxtWState->setText(f("w_State"));
    TxtWPin->setText(f("w_pin"));
    TxtWCountry->setText(f("w_country"));
    SSCommand8->setText(f("Name"));
    // A value longer than its box shows from its start.
    for (QLineEdit *b : findChildren<QLineEdit *>())
        b->setCursorPosition(0);
}

// Hides every column after the fixed one, then reveals the four wanted and moves them to the front
// in order. Columns are found by name, so the query's column order does not matter; a missing one
// is skipped and the next takes its position.
void FrmContacts::layOutContactGrid(ui::DataGrid *grid, const QString &format)
{
    grid->setRedraw(false);
    for (int col = 1; col < grid->Cols(); ++col)
        grid->setColHidden(col, true);
    const char *const shown[] = {"first", "last", "company", "h_city"};
    const int widths[] = {1300, 1300, 2400, 1400};
    int position = 1;
    for (const char *field : shown) {
        const int col = grid->ColIndex(QLatin1String(field));
        if (col < 0)
            continue;
        grid->setColHidden(col, false);
        grid->setColPosition(col, position++);
    }
    grid->setFormatString(format);
    // Each index is looked up again because the moves above may have changed it. Widths follow the
    // format string so that these values are the last ones set. The bound 4 is the length of both
    // arrays and must grow with them.
    for (int i = 0; i < 4; ++i) {
        const int col = grid->ColIndex(QLatin1String(shown[i]));
        if (col >= 0)
            grid->setColWidth(col, widths[i]);
    }
    // The loop that hides columns starts at 1, so the fixed column is put out of sight by a zero
    // width instead.
    grid->setColWidth(0, 0);
    grid->setRedraw(true);
}

// Combos ahead of the missing column have already been moved when this returns false, so the order
// of the list decides which ones still get placed.
bool FrmContacts::placeOverGrid(ui::DataGrid *grid, const QList<QPair<QWidget *, const char *>> &combos)
{
    for (const auto &[combo, field] : combos) {
        const int col = grid->ColIndex(QLatin1String(field));
        if (col < 0)
            return false;
        combo->setGeometry(grid->cellGeometry(1, col));
    }
    return true;
}

void FrmContacts::GridSetup()
{
    layOutContactGrid(Grid1, QStringLiteral("|First                     |Last                    "
                                            "|Company                          |Home City                "));
}

void FrmContacts::Place()
{
    // The city leads the list: without an h_city column none of the four combos moves.
    placeOverGrid(Grid1, {{dbccity, "h_city"}, {dbccompny, "company"}, {cmbfl, "first"}, {cmblf, "last"}});
}

// The condition is pasted between table name and ORDER BY, so it must start with a blank and hold
// placeholders only; what the user typed travels in the values.
void FrmContacts::setData1(const QString &where, const QVariantList &values)
{
    if (!ContactDatabase)
        return;
    const QString before = Data1->recordSource();
    // While this is set, Grid1_RowColChange ignores row changes, so the refresh does not replace
    // the contact on screen.
    m_quiet = true;
    Data1->setRecordSource(QStringLiteral("SELECT %1 FROM cnt_main").arg(kGridFields) + where + QStringLiteral(" ORDER BY First"),
                           values);
    if (!Data1->refresh())
        Data1->setRecordSource(before);
    m_quiet = false;
    GridSetup();
}

void FrmContacts::filterListOnFocus(ui::DataCombo *combo)
{
    if (!ContactDatabase)
        return;
    // Two sources serve six combos: the category pair shares Data2 and the other four share Data3,
    // so the query is set anew for whichever combo gets the focus.
    db::RecordSource *source = combo == dbccat || combo == dbccat2 ? Data2 : Data3;
    QVariantList values;
    QString sql;
    if (combo == dbccat) {
        // The length test drops nulls along with empty strings, since the length of a null is null
        // and comparing it with 0 is never true.
        sql = QStringLiteral("SELECT DISTINCT category1 FROM [cnt_main] WHERE len(category1) <> 0 ORDER BY category1");
    } else if (combo == dbccat2) {
        // The sub-category list is narrowed by the category now in dbccat, and whether that text
        // was picked or typed is passed on to the match.
        const Condition c = matching(QStringLiteral("category1"), dbccat->currentText(), m_picked.contains(dbccat));
        sql = QStringLiteral("SELECT DISTINCT category2 FROM [cnt_main] WHERE category2 IS NOT NULL AND ") + c.sql
              + QStringLiteral(" ORDER BY category2");
        values << c.value;
    } else if (combo == dbccompny) {
        sql = QStringLiteral("SELECT DISTINCT company FROM [cnt_main] WHERE len(company) <> 0 ORDER BY company");
    } else if (combo == dbccity) {
        sql = QStringLiteral("SELECT DISTINCT h_city FROM [cnt_main] WHERE len(h_city) <> 0 ORDER BY h_city");
    } else if (combo == cmbfl) {
        sql = QStringLiteral("SELECT DISTINCT first FROM [cnt_main] WHERE len(first) <> 0 ORDER BY first");
    } else {
        sql = QStringLiteral("SELECT DISTINCT last FROM [cnt_main] WHERE len(last) <> 0 ORDER BY last");
    }
    source->setRecordSource(sql, values);
    source->refresh();
    // The text is kept across the refill, so opening a list does not alter the filter the user has
    // set.
    const QString text = combo->currentText();
    combo->refill();
    combo->setEditText(text);
}

// Notes whether the text was picked or typed, then queries the grid. City and company each filter
// alone: choosing a city puts the name and category combos, and finally the company, back to
// "All", matching a query that tests h_city only.
void FrmContacts::filterPicked(ui::DataCombo *combo, bool picked)
{
    if (picked)
        m_picked.insert(combo);
    else
        m_picked.remove(combo);
    const QString text = combo->currentText();
    if (combo == dbccity || combo == dbccompny) {
        for (ui::DataCombo *c : {cmbfl, cmblf, dbccat, dbccat2}) {
            c->setEditText(QStringLiteral("All"));
            m_picked.remove(c);
        }
    }
    QString field;
    if (combo == dbccat || combo == dbccat2)
        field = QStringLiteral("category1");
    else if (combo == dbccompny)
        field = QStringLiteral("company");
    else if (combo == dbccity)
        field = QStringLiteral("h_city");
    else
        return;  // the name filters lie hidden and filter nothing
    // A sub-category is tested together with its category, so field is "category1" here as well.
    // The values must be listed in the order of their conditions.
    if (combo == dbccat2) {
        const Condition c1 = matching(field, dbccat->currentText(), m_picked.contains(dbccat));
        const Condition c2 = matching(QStringLiteral("category2"), text, picked);
        setData1(QStringLiteral(" WHERE ") + c1.sql + QStringLiteral(" AND ") + c2.sql, {c1.value, c2.value});
    } else {
        const Condition c = matching(field, text, picked);
        setData1(QStringLiteral(" WHERE ") + c.sql, {c.value});
    }
    ui::DataCombo *other = combo == dbccity ? dbccompny : combo == dbccompny ? dbccity : nullptr;
    if (other) {
        other->setEditText(QStringLiteral("All"));
        m_picked.remove(other);
    }
}

void FrmContacts::ssrefresh_Click()
{
    resetFilters(true);
}

// The combos return to "All" even without a database. With reread false the full query is set but
// not refreshed here.
void FrmContacts::resetFilters(bool reread)
{
    for (ui::DataCombo *c : {dbccat, dbccat2, dbccity, dbccompny, cmblf, cmbfl})
        c->setEditText(QStringLiteral("All"));
    m_picked.clear();
    if (!ContactDatabase)
        return;
    m_quiet = true;
    Data1->setRecordSource(kAllContacts);
    if (reread)
        Data1->refresh();
    m_quiet = false;
    GridSetup();
}

void FrmContacts::Grid1_RowColChange()
{
    if (m_quiet || !Data1->hasCurrent())
        return;
    SSCommand8->setText(Data1->text(QStringLiteral("Name")));
    // The row's own contact, also where two share a name.
    bool ok = false;
    // If the id does not convert to a number, only the person button's text changes.
    const qint32 id = Data1->value(QStringLiteral("id")).toInt(&ok);
    if (ok)
        ViewData(id);
}

void FrmContacts::Grid1_DblClick()
{
    // 0 stands for no contact, whether there is no current row or its id does not convert.
    const qint64 id = Data1->hasCurrent() ? Data1->value(QStringLiteral("id")).toLongLong() : 0;
    if (id == 0) {
        platform::services().prompts().inform(QStringLiteral("Record not selected"));
        return;
    }
    ui::WaitCursor wait;
    closeWindow();
}

// Toggles the Search page. It leaves the page before hiding it, so that Main is what shows next,
// and makes it visible before selecting it.
void FrmContacts::CmdSearch_Click()
{
    if (SSActiveTabs1->isTabVisible(kSearchTab)) {
        SSActiveTabs1->setCurrentIndex(kMainTab);
        SSActiveTabs1->setTabVisible(kSearchTab, false);
    } else {
        SSActiveTabs1->setTabVisible(kSearchTab, true);
        SSActiveTabs1->setCurrentIndex(kSearchTab);
        GridSetup();
    }
}

void FrmContacts::SSActiveTabs1_Click()
{
    const int tab = SSActiveTabs1->currentIndex();
    const bool search = tab == kSearchTab;
    if (tab < 0 || tab > kSearchTab)
        return;
    CmdTree->setVisible(!search);
    CmdList->setVisible(!search);
    // The modes decide what is usable there.
    const bool viewing = ContactMode.isEmpty();
    // Both conditions are needed: going from Search back to Main while ContactMode is "Edit" must
    // leave the tree and list disabled.
    tvwdb->setEnabled(!search && viewing);
    DBList1->setEnabled(!search && viewing);
}

void FrmContacts::ssnext_Click()
{
    // Positions count from 0, so with 5 records stepping stops at 4.
    if (Data4->absolutePosition() < Data4->recordCount() - 1)
        Data4->moveNext();
}

void FrmContacts::ssprevious_Click()
{
    if (Data4->absolutePosition() > 0)
        Data4->movePrevious();
}

void FrmContacts::cboCateg_Click()
{
    // The sub-categories are listed again only for another category. What the box holds
    // stays what the user typed or picked there while the new category has it too;
    // otherwise it goes, so that no pair is stored that was never chosen together.
    const QString category = cboCateg->currentText();
    if (category.isEmpty() || !ContactDatabase || category == m_subCategoriesOf)
        return;
    QSqlQuery q(ContactDatabase->sql());
    q.prepare(QStringLiteral("SELECT DISTINCT category2 FROM cntb_categories WHERE category1 = ? AND category2 IS NOT NULL"));
    q.addBindValue(category);
    if (!q.exec())
        return;
    // Set only once the query has succeeded, so a failed one is tried again at the next call.
    m_subCategoriesOf = category;
    const QString kept = cboSubCateg->currentText();
    // Keeps the combo's own signals from running handlers while its list is half rebuilt.
    const QSignalBlocker block(cboSubCateg);
    cboSubCateg->clear();
    while (q.next())
        cboSubCateg->addItem(q.value(0).toString());
    // Qt selects the first item added to an empty combo; this undoes that, so no sub-category is
    // chosen by itself.
    cboSubCateg->setCurrentIndex(-1);
    // The comparison ignores case: a typed "golf" stays, as typed, when the list has "Golf".
    cboSubCateg->setEditText(cboSubCateg->findText(kept, Qt::MatchFixedString) >= 0 ? kept : QString());
}

// Fills in the prefix stored for the city. An unknown city, or no reference database, leaves the
// pin box as it was.
void FrmContacts::cityPicked(QComboBox *city, QLineEdit *pin)
{
    const db::DatabasePtr reference = db::openReferenceDatabase();
    if (!reference)
        return;
    const std::optional<QSqlRecord> row = db::firstRow(
        reference->sql(), QStringLiteral("SELECT [pin prefix] FROM vov_cityzip WHERE city = ?"), {city->currentText()});
    if (row)
        pin->setText(row->value(0).toString());
}

void FrmContacts::cityLostFocus(QComboBox *city)
{
    const QString text = city->currentText();
    // A city of 20 letters stays whole and one of 21 loses its last. Outer blanks do not count in
    // the test.
    if (text.trimmed().size() > 20)
        city->setEditText(text.left(20));
}

}  // namespace contacts
