// The address book's view, add and edit modes, and saving a contact.
#include "FrmContacts.h"

#include "contactRules.h"

#include "common/db/Recordset.h"
#include "common/ui/DataCombo.h"
#include "common/ui/DataGrid.h"
#include "platform/Services.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTreeWidget>

namespace contacts {

QList<QLineEdit *> FrmContacts::lockedBoxes() const
{
    return {txtFirst,  txtLast,  TxtHph1,   TxtHph2,  TxtWph1,  TxtWph2,   TxtMobile,  TxtFax,
            TxtHEmail, TxtWEmail, TxtHweb,  TxtWweb,  TxtHAdd1, TxtHAdd2,  TxtHCity,   TxtHState,
            TxtHPin,   TxtHCountry, TxtWAdd1, TxtWAdd2, TxtWCity, TxtWState, TxtWPin, TxtWCountry};
}

QList<QLineEdit *> FrmContacts::borderedBoxes() const
{
    return {TxtHph1,  TxtHph2,  TxtWph1,  TxtWph2,   TxtHAdd1, TxtHAdd2,  TxtWAdd1,  TxtWAdd2,  TxtHCity,    TxtHPin,
            TxtWCity, TxtWPin,  TxtHState, TxtWState, TxtMobile, TxtFax,   TxtHEmail, TxtWEmail, TxtHCountry, TxtWCountry};
}

QList<QWidget *> FrmContacts::fieldLabels() const
{
    return {Label21, Label23, Label2, Label19, Label25, Label26};
}

void FrmContacts::LockContactFields()
{
    for (QLineEdit *b : lockedBoxes())
        b->setReadOnly(true);
    cboCateg->setLocked(true);
    cboSubCateg->setLocked(true);
    for (QLineEdit *b : borderedBoxes())
        b->setFrame(false);
}

void FrmContacts::UnlockContactFields()
{
    for (QLineEdit *b : lockedBoxes())
        b->setReadOnly(false);
    cboCateg->setLocked(false);
    cboSubCateg->setLocked(false);
}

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
    lblId->clear();
}

// The controls of add and edit mode; Cancel and a save undo them.
void FrmContacts::showModeControls(bool editing)
{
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
    txtFirst->hide();
    txtLast->hide();
    CmdAdd->setEnabled(!editing);
    Command4->setEnabled(!editing);
    tvwdb->setEnabled(!editing);
    DBList1->setEnabled(!editing);
    for (QWidget *l : fieldLabels())
        l->setVisible(editing);
    CmdTree->setEnabled(!editing);
    CmdList->setEnabled(!editing);
    SSCommand8->setEnabled(!editing);
    ssprevious->setVisible(!editing);
    ssnext->setVisible(!editing);
    LblView->setText(!editing ? QStringLiteral("View Mode")
                              : ContactMode == QLatin1String("Add") ? QStringLiteral("Add Mode")
                                                                    : QStringLiteral("Edit Mode"));
}

void FrmContacts::CmdAdd_Click()
{
    ContactMode = QStringLiteral("Add");
    ClearContactFields();
    UnlockContactFields();
    showModeControls(true);
    SSActiveTabs1->setTabVisible(2, false);
    m_typed = false;
}

void FrmContacts::Command4_Click()
{
    // Editing needs a contact on the screen.
    if (lblId->text().isEmpty()) {
        platform::services().prompts().inform(QStringLiteral("Record not selected"));
        return;
    }
    ContactMode = QStringLiteral("Edit");
    UnlockContactFields();
    showModeControls(true);
    CmbFname->setEditText(txtFirst->text());
    CmbLname->setEditText(txtLast->text());
    SSActiveTabs1->setCurrentIndex(0);
    SSActiveTabs1->setTabVisible(2, false);
    m_typed = false;
}

void FrmContacts::CmdCancel_Click()
{
    LockContactFields();
    ContactMode.clear();
    showModeControls(false);
    m_typed = false;
}

bool FrmContacts::discardTyped()
{
    if (ContactMode.isEmpty() || !m_typed)
        return true;
    return platform::services().prompts().askYesNo(
        QStringLiteral("The contact you are typing has not been saved. Close the address book without saving it?"),
        QString(), platform::Prompts::Icon::Question, 1);
}

void FrmContacts::CmdSave_Click()
{
    platform::Prompts &prompts = platform::services().prompts();
    if (CmbFname->currentText().isEmpty() || CmbLname->currentText().isEmpty()) {
        prompts.inform(QStringLiteral("First or Last Name cannot be blank"));
        return;
    }
    const bool adding = ContactMode == QLatin1String("Add");
    if (!adding && ContactMode != QLatin1String("Edit"))
        return;
    const CategoryPair categories = splitCategory(cboCateg->currentText(), cboSubCateg->currentText());
    const QString today = platform::services().process().today().toString(Qt::ISODate);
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
    for (const auto &[field, value] : fields) {
        names << QStringLiteral("\"%1\"").arg(QLatin1String(field));
        values << value;
    }
    bool stored = false;
    QString why;
    if (ContactDatabase) {
        QSqlQuery q(ContactDatabase->sql());
        if (adding) {
            // The classification that other programs keep is set for a new contact only.
            names << QStringLiteral("\"dateEnter\"") << QStringLiteral("\"Priority\"") << QStringLiteral("\"Status\"")
                  << QStringLiteral("\"region\"") << QStringLiteral("\"Product\"");
            values << today << QStringLiteral("2") << QStringLiteral("Undefined") << QStringLiteral("Undefined")
                   << QStringLiteral("Undefined");
            q.prepare(QStringLiteral("INSERT INTO cnt_main (%1) VALUES (%2)")
                          .arg(names.join(QStringLiteral(", ")), QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "))));
        } else {
            QStringList sets;
            for (const QString &n : std::as_const(names))
                sets << n + QStringLiteral(" = ?");
            sets << QStringLiteral("\"DateModi\" = ?");
            values << today << lblId->text().toLongLong();
            q.prepare(QStringLiteral("UPDATE cnt_main SET %1 WHERE id = ?").arg(sets.join(QStringLiteral(", "))));
        }
        for (const QVariant &v : std::as_const(values))
            q.addBindValue(v);
        stored = q.exec() && q.numRowsAffected() == 1;
        if (!stored)
            why = q.lastError().isValid() && !q.lastError().text().trimmed().isEmpty()
                      ? q.lastError().text()
                      : QStringLiteral("The contact is no longer in the address book.");
    } else {
        why = QStringLiteral("The address book's database is not open.");
    }
    if (!stored) {
        // What was typed stays on the screen, in its mode.
        prompts.inform(QStringLiteral("The contact could not be saved.\n\n%1").arg(why), QString(),
                       platform::Prompts::Icon::Exclamation);
        return;
    }

    m_quiet = true;
    Data2->refresh();
    LockContactFields();
    ContactMode.clear();
    ClearContactFields();
    const int at = Data4->absolutePosition();
    Data4->refresh();
    if (at >= 0 && at < Data4->recordCount())
        Data4->moveTo(at);
    DBList1->setColWidth(0, 0);
    m_quiet = false;
    showModeControls(false);
    FillCategoryTree();
    m_typed = false;
}

}  // namespace contacts
