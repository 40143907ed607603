// The choice values of a table's filter fields (tab "Choices") and their auto-fill
// from a category of reference data.
#include "frmDblist.h"

#include "dbChoices.h"
#include "dbLinks.h"
#include "dbTypes.h"

#include "common/db/WriteTransaction.h"
#include "common/ui/EntrySession.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Sounds.h"
#include "common/ui/ToolBars.h"
#include "platform/Services.h"
#include "utility/frame/utilityModule.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>


namespace utility {

// A value being added or edited is one entry: whatever shows another field, value,
// table or link, or leaves the page, asks first; Add, Edit, Delete and Clear All wait
// until it is saved or cancelled.
void frmDblist::setUpValueEntry()
{
    ui::EntrySession::Setup value;
    value.entry = {TxtValue};
    value.saveButton = CmdSaveValue;
    value.cancelButton = CmdCancelValue;
    value.question = QStringLiteral("The choice value has not been saved.\n\nSave it?");
    value.title = QStringLiteral("Database Utility");
    value.guarded = {lstSFields, LstValue, SSCommand22, SSActiveTabs2, grdFavData, lstTable,
                     cmdAdd1, cmdDel, cmdAdd, CmdScan, CmdNext};
    // The link commands of the menus that the add and delete buttons open.
    for (const char *id : {"Add", "ScanDatabase", "Delete", "DeleteAll"})
        value.guarded << SSActiveToolBars1->tool(QLatin1String(id));
    value.locked = {CmdAddValue, CmdEditValue, CmdDelValue, SSCommand4};
    m_valueEntry = new ui::EntrySession(this, value);
    connect(m_valueEntry, &ui::EntrySession::closed, this, [this] {
        CmdSaveValue->hide();
        CmdCancelValue->hide();
        TxtValue->setReadOnly(true);
    });
}

void frmDblist::showChoiceControls(bool shown)
{
    for (QWidget *w : std::initializer_list<QWidget *>{CmdAddValue, CmdEditValue, CmdDelValue, CmdAddDBField,
                                                       lstSFields, TxtValue, LstValue, SSCommand4})
        w->setVisible(shown);
    Label16->setVisible(!shown);
}

void frmDblist::refreshChoiceFields()
{
    QStringList fields;
    if (userDatabase())
        for (const links::FieldFlags &f : links::fieldFlags(userDatabase()->sql(), lblName->text(), lblTblName->text()))
            if (f.MSelected)
                fields << f.FieldName;
    lstSFields->blockSignals(true);
    lstSFields->clear();
    lstSFields->addItems(sortedNames(fields));
    lstSFields->blockSignals(false);
    if (lstSFields->count() > 0) {
        lstSFields->setCurrentRow(0);
        lstSFields_Click();
        showChoiceControls(true);
    } else {
        showChoiceControls(false);
    }
}

static choices::FieldKey fieldKey(const QString &path, const QString &table, const QListWidget *fields)
{
    return {path, table, fields->currentItem() ? fields->currentItem()->text() : QString()};
}

void frmDblist::lstSFields_Click()
{
    LstValue->clear();
    if (userDatabase())
        LstValue->addItems(
            choices::values(userDatabase()->sql(), fieldKey(lblName->text(), lblTblName->text(), lstSFields)));
}

void frmDblist::LstValue_Click()
{
    if (const QListWidgetItem *item = LstValue->currentItem())
        TxtValue->setText(item->text());
}

// The new value starts empty; Cancel shows the value shown before again.
void frmDblist::CmdAddValue_Click()
{
    if (refusedForDatabase())
        return;
    CmdSaveValue->show();
    CmdCancelValue->show();
    TxtValue->setReadOnly(false);
    m_valueEntry->begin(ui::EntrySession::Mode::Add);
    ui::playActionSound(ui::ActionSound::Add);
}

// The value chosen in the list is the one edited: without one there is none to change.
void frmDblist::CmdEditValue_Click()
{
    if (refusedForDatabase())
        return;
    if (!LstValue->currentItem()) {
        platform::services().prompts().inform(QStringLiteral("Choose the value to edit in the list first."), QString(),
                                              platform::Prompts::Icon::Information);
        return;
    }
    TxtValue->setReadOnly(false);
    CmdSaveValue->show();
    CmdCancelValue->show();
    m_valueEntry->begin(ui::EntrySession::Mode::Edit);
    ui::playActionSound(ui::ActionSound::Edit);
}

// The entry's Cancel puts the value shown before back; this is its sound.
void frmDblist::CmdCancelValue_Click()
{
    ui::playActionSound(ui::ActionSound::Cancel);
}

// The value is looked up and stored in one write: a failure says why and keeps the
// value typed, and the entry, for another Save.
void frmDblist::CmdSaveValue_Click()
{
    if (refusedForDatabase())
        return;
    const QSqlDatabase db = userDatabase()->sql();
    const choices::FieldKey key = fieldKey(lblName->text(), lblTblName->text(), lstSFields);
    const QString value = TxtValue->text();
    const QListWidgetItem *edited = LstValue->currentItem();
    const bool adding = m_valueEntry->mode() == ui::EntrySession::Mode::Add;
    if (!adding && !(m_valueEntry->mode() == ui::EntrySession::Mode::Edit && edited))
        return;
    bool alreadyThere = false;
    const db::Written stored =
        choices::store(db, key, adding ? std::nullopt : std::optional<QString>(edited->text()), value, &alreadyThere);
    // A value the field has already is not stored twice; the value stays to be changed.
    if (alreadyThere) {
        platform::services().prompts().inform(stored.message(), QString(), platform::Prompts::Icon::Information);
        return;
    }
    if (!stored) {
        sayNotWritten(QStringLiteral("The value \"%1\" could not be saved in the user database.").arg(value), stored);
        return;
    }
    m_valueEntry->end();
    lstSFields_Click();
    ui::playActionSound(ui::ActionSound::Save);
}

void frmDblist::CmdDelValue_Click()
{
    if (refusedForDatabase())
        return;
    if (LstValue->count() > 0) {
        // With no value chosen nothing is deleted: not even a stored empty value.
        if (QListWidgetItem *chosen = LstValue->currentItem()) {
            if (const db::Written removed = choices::remove(
                    userDatabase()->sql(), fieldKey(lblName->text(), lblTblName->text(), lstSFields), chosen->text());
                !removed) {
                sayNotWritten(QStringLiteral("The value \"%1\" could not be deleted.").arg(chosen->text()), removed);
                return;
            }
            delete LstValue->takeItem(LstValue->row(chosen));
        }
        TxtValue->clear();
    }
    ui::playActionSound(ui::ActionSound::Delete);
}

// Every value of the field goes, or, where one cannot, none.
void frmDblist::SSCommand4_Click()
{
    if (refusedForDatabase())
        return;
    const choices::FieldKey key = fieldKey(lblName->text(), lblTblName->text(), lstSFields);
    const db::Written cleared = db::inOneTransaction(userDatabase()->sql(), [&] {
        for (int i = 0; i < LstValue->count(); ++i)
            if (const db::Written removed = choices::remove(userDatabase()->sql(), key, LstValue->item(i)->text());
                !removed)
                return removed;
        return db::Written::done();
    });
    if (!cleared) {
        sayNotWritten(QStringLiteral("The values of the field %1 could not be deleted.").arg(key.fieldname), cleared);
        return;
    }
    LstValue->clear();
    TxtValue->clear();
}

void frmDblist::SSCommand22_Click()
{
    if (refusedForDatabase())
        return;
    const auto reference = db::openReferenceDatabase();
    if (reference) {
        db::Written written;
        const auto filled =
            choices::autoFill(userDatabase()->sql(), reference->sql(),
                              fieldKey(lblName->text(), lblTblName->text(), lstSFields), Combo1->currentText(),
                              utility::NationalDateFormat, &written);
        if (!filled) {
            // The category chosen stays, to try again or choose another.
            sayNotWritten(QStringLiteral("The values could not be filled in from \"%1\".").arg(Combo1->currentText()),
                          written);
            return;
        }
        LstValue->clear();
        LstValue->addItems(*filled);
    }
    Frame1->hide();
}

}  // namespace utility
