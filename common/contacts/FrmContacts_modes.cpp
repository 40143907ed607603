// The address book's view, add and edit modes, and saving a contact.
#include "FrmContacts.h"
#include "common/db/Database.h"

#include "contactRules.h"

#include "common/db/Recordset.h"
#include "common/ui/DataCombo.h"
#include "common/ui/DataGrid.h"
#include "common/ui/EntrySession.h"
#include "common/ui/ToolBars.h"
#include "platform/Services.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QAction>
#include <QTabWidget>
#include <QTreeWidget>

namespace contacts {

// This code moves the contact form between view, add and edit mode and writes the entry to
// cnt_main. CmdAdd_Click and Command4_Click first make sure the database can be written, then set
// ContactMode, unlock the boxes, swap the controls and begin the m_entry session. CmdSave_Click
// reads ContactMode to choose INSERT or UPDATE, and on success ends the session, locks and clears
// the form and rereads the list and the tree. CmdCancel_Click runs after the session's own cancel
// and returns the form to view mode. ContactMode must be set before the controls are shown, since
// the mode label is read from it.
QList<QLineEdit *> FrmContacts::lockedBoxes() const
{
    return {txtFirst,  txtLast,  TxtHph1,   TxtHph2,  TxtWph1,  TxtWph2,   TxtMobile,  TxtFax,
            TxtHEmail, TxtWEmail, TxtHweb,  TxtWweb,  TxtHAdd1, TxtHAdd2,  TxtHCity,   TxtHState,
            TxtHPin,   TxtHCountry, TxtWAdd1, TxtWAdd2, TxtWCity, TxtWState, TxtWPin, TxtWCountry};
}

// The boxes whose frame shows whether they can be typed in. These are the 24 of lockedBoxes() less
// txtFirst, txtLast, TxtHweb and TxtWweb, so those four keep their frame in either mode.
QList<QLineEdit *> FrmContacts::borderedBoxes() const
{
    return {TxtHph1,  TxtHph2,  TxtWph1,  TxtWph2,   TxtHAdd1, TxtHAdd2,  TxtWAdd1,  TxtWAdd2,  TxtHCity,    TxtHPin,
            TxtWCity, TxtWPin,  TxtHState, TxtWState, TxtMobile, TxtFax,   TxtHEmail, TxtWEmail, TxtHCountry, TxtWCountry};
}

// Labels that showModeControls shows while a contact is being typed and hides in view mode.
QList<QWidget *> FrmContacts::fieldLabels() const
{
    return {Label21, Label23, Label2, Label19, Label25, Label26};
}

// Sets the boxes read-only rather than disabling them, so their text can still be selected and
// copied. The name and city combo boxes are not touched here, because showModeControls hides them
// in view mode.
void FrmContacts::LockContactFields()
{
    for (QLineEdit *b : lockedBoxes())
        b->setReadOnly(true);
    cboCateg->setLocked(true);
    cboSubCateg->setLocked(true);
    for (QLineEdit *b : borderedBoxes())
        b->setFrame(false);
}

// Undoes the locking but not the loss of the frames. showModeControls(true) gives those back, so
// the two are called together when an entry begins.
void FrmContacts::UnlockContactFields()
{
    for (QLineEdit *b : lockedBoxes())
        b->setReadOnly(false);
    cboCateg->setLocked(false);
    cboSubCateg->setLocked(false);
}

// Empties both the plain boxes and the combo boxes that stand in for them while editing. A box
// added to the form has to be in lockedBoxes() or in one of the lists here, or the previous
// contact's value stays on the screen.
void FrmContacts::ClearContactFields()
{
    for (QLineEdit *b : lockedBoxes())
        b->clear();
    for (QLineEdit *b : {TxtCat, TxtScat})
        b->clear();
    // The work city too, so that a new contact never takes the last one's.
    for (QComboBox *c : {static_cast<QComboBox *>(cboCateg), static_cast<QComboBox *>(cboSubCateg), CmbCity, CmbWCity,
                         CmbFname, CmbLname})
        c->setEditText(QString());
    // The label holds the id of the contact shown. With it empty, Command4_Click answers "Record
    // not selected" and showStoredAgain has no contact to bring back.
    lblId->clear();
}

// The entry of add and edit mode: the boxes that open for a new or changed contact.
// While it is open, the tree, the list and the buttons that change the contact shown
// are off; the toolbar's commands ask first about a contact being typed.
void FrmContacts::setUpEntry()
{
    // The toolbar must already be built when this runs, because its actions are collected below.
    ui::EntrySession::Setup setup;
    setup.entry = {CmbFname, CmbLname, cboCateg, cboSubCateg, TxtHph1, TxtHph2, TxtWph1, TxtWph2, TxtMobile,
                   TxtFax, TxtHEmail, TxtWEmail, TxtHweb, TxtWweb, TxtHAdd1, TxtHAdd2, CmbCity, TxtHState,
                   TxtHPin, TxtHCountry, TxtWAdd1, TxtWAdd2, CmbWCity, TxtWState, TxtWPin, TxtWCountry};
    setup.saveButton = CmdSave;
    setup.cancelButton = CmdCancel;
    // The session calls this once its own cancelling is done, so CmdCancel_Click has no values to
    // restore and deals with locks and controls alone.
    setup.afterCancel = [this] { CmdCancel_Click(); };
    // The question is worded for Add or Edit as each begins.
    setup.guarded = {SSActiveToolBars1};
    // findChildren returns the actions that exist at this moment. A tool defined on the toolbar
    // later would not be in the guarded list.
    for (QAction *a : SSActiveToolBars1->findChildren<QAction *>())
        setup.guarded << a;
    setup.locked = {CmdAdd, Command4, tvwdb, DBList1, CmdTree, CmdList, SSCommand8, ssprevious, ssnext};
    m_entry = new ui::EntrySession(this, setup);
}

// The controls of add and edit mode; Cancel and a save undo them.
void FrmContacts::showModeControls(bool editing)
{
    // Nearly every control here belongs to one side of the switch: the combo boxes, Save and
    // Cancel show while editing, and the plain city boxes, Text2 and the previous and next buttons
    // show while viewing.
    Label4->setVisible(editing);
    Label5->setVisible(editing);
    Text2->setVisible(!editing);
    CmbFname->setVisible(editing);
    CmbLname->setVisible(editing);
    CmbCity->setVisible(editing);
    TxtHCity->setVisible(!editing);
    CmbWCity->setVisible(editing);
    TxtWCity->setVisible(!editing);
    CmdSave->setVisible(editing);
    CmdCancel->setVisible(editing);
    for (QFrame *f : {Shape3, Shape4, Shape5, Shape6})
        f->setVisible(editing);
    for (QLineEdit *b : borderedBoxes())
        b->setFrame(editing);
    // These two stay hidden in both modes. They still hold the shown contact's names, which
    // Command4_Click copies into the combo boxes.
    txtFirst->hide();
    txtLast->hide();
    for (QWidget *l : fieldLabels())
        l->setVisible(editing);
    ssprevious->setVisible(!editing);
    ssnext->setVisible(!editing);
    // When editing is false the label is "View Mode" whatever ContactMode holds. When it is true,
    // any mode other than "Add" reads as "Edit Mode".
    LblView->setText(!editing ? QStringLiteral("View Mode")
                              : ContactMode == QLatin1String("Add") ? QStringLiteral("Add Mode")
                                                                    : QStringLiteral("Edit Mode"));
}

// Returns true when the entry must not begin, having already told the user, so callers just
// return. A database that is missing and one that is read-only are both refused.
bool FrmContacts::refusedForDatabase()
{
    // Nothing typed could be kept: the user is told why before typing, not after.
    if (ContactDatabase && !ContactDatabase->isReadOnly())
        return false;
    const QString problem = db::writeRefusal(ContactDatabase);
    platform::services().prompts().inform(
        problem + QStringLiteral("\n\nNo contact can be added or changed until this is put right."), QString(),
        platform::Prompts::Icon::Exclamation);
    return true;
}

void FrmContacts::CmdAdd_Click()
{
    // Checked before anything changes, so a refusal leaves the form in view mode with its contact
    // intact.
    if (refusedForDatabase())
        return;
    ContactMode = QStringLiteral("Add");
    UnlockContactFields();
    showModeControls(true);
    SSActiveTabs1->setTabVisible(2, false);
    m_entry->setQuestion(QStringLiteral("The new contact has not been saved.\n\nSave it?"));
    // The entry's boxes start empty; Cancel shows the contact that was shown again.
    m_entry->begin(ui::EntrySession::Mode::Add);
}

void FrmContacts::Command4_Click()
{
    // Editing needs a contact on the screen.
    if (lblId->text().isEmpty()) {
        platform::services().prompts().inform(QStringLiteral("Record not selected"));
        return;
    }
    if (refusedForDatabase())
        return;
    // Set ahead of showModeControls, which picks the label's wording from it, and kept until a
    // save or Cancel clears it.
    ContactMode = QStringLiteral("Edit");
    UnlockContactFields();
    showModeControls(true);
    // CmdSave_Click takes the names from the combo boxes, so they must start with the stored ones.
    // Left blank, they would make the save stop at the check for empty names.
    CmbFname->setEditText(txtFirst->text());
    CmbLname->setEditText(txtLast->text());
    SSActiveTabs1->setCurrentIndex(0);
    SSActiveTabs1->setTabVisible(2, false);
    m_entry->setQuestion(QStringLiteral("The changes to this contact have not been saved.\n\nSave them?"));
    m_entry->begin(ui::EntrySession::Mode::Edit);
}

// After Cancel has put the stored values back: view mode again.
void FrmContacts::CmdCancel_Click()
{
    // Called through afterCancel, so the boxes are locked after the session has finished with
    // their contents.
    LockContactFields();
    ContactMode.clear();
    showModeControls(false);
}

void FrmContacts::CmdSave_Click()
{
    platform::Prompts &prompts = platform::services().prompts();
    // A name of spaces alone passes, since the text is not trimmed. On refusal the session stays
    // open and the typed values remain.
    if (CmbFname->currentText().isEmpty() || CmbLname->currentText().isEmpty()) {
        prompts.inform(QStringLiteral("First or Last Name cannot be blank"));
        return;
    }
    // Outside add and edit mode the method returns without writing, as there is no way to tell
    // whether a row should be inserted or updated.
    const bool adding = ContactMode == QLatin1String("Add");
    if (!adding && ContactMode != QLatin1String("Edit"))
        return;
    const CategoryPair categories = splitCategory(cboCateg->currentText(), cboSubCateg->currentText());
    const QString today = platform::services().process().today().toString(Qt::ISODate);
    // Column names paired with the values for both kinds of save. Name is derived from the other
    // two: "Ann" and "Lee" give "Ann Lee", the form lookUpShownName later searches for. Changing
    // how it is joined would break that match for stored contacts.
    const QList<QPair<const char *, QString>> fields = {
        {"category1", categories.category1},
        {"category2", categories.category2},
        {"First", CmbFname->currentText()},
        {"Last", CmbLname->currentText()},
        {"Name", CmbFname->currentText() + QLatin1Char(' ') + CmbLname->currentText()},
        {"h_ph1", TxtHph1->text()},
        {"h_ph2", TxtHph2->text()},
        {"Mobile", TxtMobile->text()},
        {"w_Ph1", TxtWph1->text()},
        {"w_Ph2", TxtWph2->text()},
        {"fax", TxtFax->text()},
        {"h_email1", TxtHEmail->text()},
        {"h_web", TxtHweb->text()},
        {"b_email1", TxtWEmail->text()},
        {"B_Web", TxtWweb->text()},
        {"h_add1", TxtHAdd1->text()},
        {"h_add2", TxtHAdd2->text()},
        {"h_city", CmbCity->currentText()},
        {"h_state", TxtHState->text()},
        {"h_pin", TxtHPin->text()},
        {"h_country", TxtHCountry->text()},
        {"w_add1", TxtWAdd1->text()},
        {"w_add2", TxtWAdd2->text()},
        {"w_city", CmbWCity->currentText()},
        {"w_State", TxtWState->text()},
        {"w_pin", TxtWPin->text()},
        {"w_country", TxtWCountry->text()},
    };
    QStringList names;
    QVariantList values;
    // The two lists grow in step, because each "?" is matched to its value by position. The column
    // names are constants from the table above and go into the SQL text; what the user typed is
    // bound.
    for (const auto &[field, value] : fields) {
        names << QStringLiteral("\"%1\"").arg(QLatin1String(field));
        values << value;
    }
    // Starts as a refusal, so a null ContactDatabase falls through to the same failure message as
    // a failed statement.
    db::Written stored = db::Written::refused(QStringLiteral("The address book's database is not open."));
    if (ContactDatabase) {
        QString sql;
        if (adding) {
            // The classification that other programs keep is set for a new contact only.
            names << QStringLiteral("\"dateEnter\"") << QStringLiteral("\"Priority\"") << QStringLiteral("\"Status\"")
                  << QStringLiteral("\"region\"") << QStringLiteral("\"Product\"");
            // Must follow the order of the five names just added. An insert then has 27 shared
            // columns plus these five: 32 names, 32 marks and 32 values.
            values << today << QStringLiteral("2") << QStringLiteral("Undefined") << QStringLiteral("Undefined")
                   << QStringLiteral("Undefined");
            // The marks are made from the number of names; three names would give "?, ?, ?".
            sql = QStringLiteral("INSERT INTO cnt_main (%1) VALUES (%2)")
                      .arg(names.join(QStringLiteral(", ")),
                           QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        } else {
            QStringList sets;
            for (const QString &n : std::as_const(names))
                sets << n + QStringLiteral(" = ?");
            sets << QStringLiteral("\"DateModi\" = ?");
            // The date answers the DateModi mark and the id answers the one in WHERE, so the id
            // has to come last. That makes 28 assignments and 29 values. The id is read from the
            // label, which is why the form is cleared only after the statement has run.
            values << today << lblId->text().toLongLong();
            sql = QStringLiteral("UPDATE cnt_main SET %1 WHERE id = ?").arg(sets.join(QStringLiteral(", ")));
        }
        stored = db::execute(ContactDatabase->sql(), sql, values);
        // An UPDATE that matches no row is not an SQL error, so the row count is what reveals that
        // the contact has been removed meanwhile.
        if (stored && stored.rows != 1)
            stored = db::Written::refused(QStringLiteral("The contact is no longer in the address book."));
    }
    if (!stored) {
        // What was typed stays on the screen, in its mode.
        prompts.inform(QStringLiteral("The contact could not be saved.\n\n%1").arg(stored.message()), QString(),
                       platform::Prompts::Icon::Exclamation);
        return;
    }

    // Reached only after a successful write. The session is closed before the boxes are cleared.
    m_entry->end();
    // Keeps DBList1_RowColChange from loading a contact into the form while the refresh and moveTo
    // below change the current row.
    m_quiet = true;
    LockContactFields();
    ContactMode.clear();
    ClearContactFields();
    // The position is taken before the refresh and used again only if it still lies within the
    // list. It is a row number and not an id, so a new contact sorted above it can leave a
    // different contact current.
    const int at = Data4->absolutePosition();
    Data4->refresh();
    if (at >= 0 && at < Data4->recordCount())
        Data4->moveTo(at);
    DBList1->setColWidth(0, 0);
    m_quiet = false;
    showModeControls(false);
    // The save may have brought in a new category, sub-category or name, so the tree and both
    // category lists are rebuilt from the database.
    FillCategoryTree();
}

}  // namespace contacts
