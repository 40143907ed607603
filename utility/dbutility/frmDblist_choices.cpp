// The choice values of a table's filter fields (tab "Choices") and their auto-fill
// from a category of reference data.
#include "frmDblist.h"

#include "dbChoices.h"
#include "dbLinks.h"
#include "dbTypes.h"

#include "common/ui/Sounds.h"
#include "utility/frame/utilityModule.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace dbutility;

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

void frmDblist::CmdAddValue_Click()
{
    m_saveMode = QStringLiteral("Add");
    CmdSaveValue->show();
    CmdCancelValue->show();
    TxtValue->setReadOnly(false);
    TxtValue->clear();
    ui::playActionSound(ui::ActionSound::Add);
}

void frmDblist::CmdEditValue_Click()
{
    TxtValue->setReadOnly(false);
    CmdSaveValue->show();
    CmdCancelValue->show();
    m_saveMode = QStringLiteral("Edit");
    ui::playActionSound(ui::ActionSound::Edit);
}

void frmDblist::CmdCancelValue_Click()
{
    CmdSaveValue->hide();
    CmdCancelValue->hide();
    m_saveMode.clear();
    ui::playActionSound(ui::ActionSound::Cancel);
}

void frmDblist::CmdSaveValue_Click()
{
    if (!userDatabase())
        return;
    const QSqlDatabase db = userDatabase()->sql();
    const choices::FieldKey key = fieldKey(lblName->text(), lblTblName->text(), lstSFields);
    const QString value = TxtValue->text();
    // A value the field has already is not stored twice.
    if (choices::contains(db, key, value))
        return;
    if (m_saveMode == QLatin1String("Add")) {
        choices::add(db, key, value);
    } else if (m_saveMode == QLatin1String("Edit")) {
        // Only the value being edited changes; without one chosen nothing does.
        if (const QListWidgetItem *edited = LstValue->currentItem())
            choices::replace(db, key, edited->text(), value);
    }
    TxtValue->setReadOnly(true);
    lstSFields_Click();
    ui::playActionSound(ui::ActionSound::Save);
}

void frmDblist::CmdDelValue_Click()
{
    if (LstValue->count() > 0 && userDatabase()) {
        // With no value chosen nothing is deleted: not even a stored empty value.
        if (QListWidgetItem *chosen = LstValue->currentItem()) {
            choices::remove(userDatabase()->sql(), fieldKey(lblName->text(), lblTblName->text(), lstSFields),
                            chosen->text());
            delete LstValue->takeItem(LstValue->row(chosen));
        }
        TxtValue->clear();
    }
    ui::playActionSound(ui::ActionSound::Delete);
}

void frmDblist::SSCommand4_Click()
{
    if (userDatabase()) {
        const choices::FieldKey key = fieldKey(lblName->text(), lblTblName->text(), lstSFields);
        for (int i = 0; i < LstValue->count(); ++i)
            choices::remove(userDatabase()->sql(), key, LstValue->item(i)->text());
    }
    LstValue->clear();
    TxtValue->clear();
}

void frmDblist::SSCommand22_Click()
{
    const auto reference = db::openReferenceDatabase();
    if (userDatabase() && reference) {
        const auto filled =
            choices::autoFill(userDatabase()->sql(), reference->sql(),
                              fieldKey(lblName->text(), lblTblName->text(), lstSFields), Combo1->currentText(),
                              utility::NationalDateFormat);
        if (filled) {
            LstValue->clear();
            LstValue->addItems(*filled);
        }
    }
    Frame1->hide();
}
