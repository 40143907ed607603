// "Medical" and "Automobile": the doctor visits' defaults (PDB_VISITSETUP) and the two
// automobile modules' pocket-money defaults (PM_SETUP). Neither tab is shown; both work.
#include "fomPdSetup.h"

#include "common/db/Recordset.h"
#include "common/db/WriteTransaction.h"
#include "common/db/RecordSource.h"
#include "common/ui/DataCombo.h"
#include "common/ui/EntrySession.h"
#include "common/ui/OleColor.h"
#include "records/engine/FieldRules.h"
#include "records/frame/Module1.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace records {

namespace {

constexpr ui::OleColor kButtonText = 0x80000012;
constexpr ui::OleColor kGrey = 0x00C0C0C0;

void setLabelColor(QLabel *label, ui::OleColor color)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, ui::colorFromOle(color));
    label->setPalette(p);
}

// A text field that is Null leaves its box as it was.
void showField(ui::DataCombo *box, const QSqlRecord &row, const char *field)
{
    const QVariant v = row.value(QString::fromLatin1(field));
    if (!v.isNull())
        box->setEditText(v.toString());
}

}  // namespace

void fomPdSetup::LoadVisitDefaults()
{
    const auto row = SetupDatabase ? db::firstRow(SetupDatabase->sql(), QStringLiteral("select * from PDB_VISITSETUP"))
                                   : std::nullopt;
    if (!row)
        return;
    showField(DBCombo1, *row, "CATEGORY1");
    showField(DBCombo2, *row, "CATEGORY2");
    showField(DBCombo3, *row, "ACCOUNT");
    showField(DBCombo4, *row, "SCHCATEGORY1");
    showField(DBCombo5, *row, "SCHCATEGORY2");
    Check2->setChecked(db::asBool(row->value(QStringLiteral("PCM"))));
    Check1->setChecked(db::asBool(row->value(QStringLiteral("SCH"))));
}

void fomPdSetup::Cmdedit_Click()
{
    if (refusedUnwritable())
        return;
    SSFrame1->setEnabled(true);
    Cmdsave->setEnabled(true);
    Cmdcn->setEnabled(true);
    visitEntry->begin(ui::EntrySession::Mode::Edit);
    records::playSound(QStringLiteral("Edit.wav"));
}

void fomPdSetup::Cmdsave_Click()
{
    db::Written written = db::Written::refused(db::userDatabaseProblem());
    if (SetupDatabase) {
        const QVariantList values{DBCombo1->currentText(),    DBCombo2->currentText(), DBCombo3->currentText(),
                                  DBCombo4->currentText(),    DBCombo5->currentText(), records::yesNo(Check2->isChecked()),
                                  records::yesNo(Check1->isChecked())};
        const QSqlDatabase sql = SetupDatabase->sql();
        // The one row is looked for inside the write, so that two programs do not each add one.
        written = db::inOneTransaction(sql, [&] {
            const auto row = db::firstRow(sql, QStringLiteral("select rowid from PDB_VISITSETUP"));
            if (!row)
                return db::execute(sql,
                                   QStringLiteral("insert into PDB_VISITSETUP (CATEGORY1, CATEGORY2, ACCOUNT, SCHCATEGORY1, "
                                                  "SCHCATEGORY2, PCM, SCH) values (?, ?, ?, ?, ?, ?, ?)"),
                                   values);
            QVariantList withKey = values;
            withKey << row->value(0);
            return db::execute(sql,
                               QStringLiteral("update PDB_VISITSETUP set CATEGORY1=?, CATEGORY2=?, ACCOUNT=?, "
                                              "SCHCATEGORY1=?, SCHCATEGORY2=?, PCM=?, SCH=? where rowid=?"),
                               withKey);
        });
    }
    // A write that did not happen is said; the choices stay open for another try.
    if (!written) {
        reportNotStored(QStringLiteral("The visit defaults were not saved."), written.message());
        return;
    }
    visitEntry->end();
    SSFrame1->setEnabled(false);
    Cmdsave->setEnabled(false);
    Cmdcn->setEnabled(false);
    records::playSound(QStringLiteral("save.wav"));
}

void fomPdSetup::Cmdcn_Click()
{
    LoadVisitDefaults();
    SSFrame1->setEnabled(false);
    Cmdsave->setEnabled(false);
    Cmdcn->setEnabled(false);
    records::playSound(QStringLiteral("Cancel.wav"));
}

void fomPdSetup::DBList1_Click()
{
    const QString module = DBList1->text();
    if (module.isEmpty())
        return;
    if (!DataPm->findFirst(QStringLiteral("MODULE"), module))
        return;
    const QSqlRecord row = DataPm->record();
    showField(DBCacc, row, "Account");
    showField(dbccat, row, "Category");
    showField(DBcsubcat, row, "SubCategory");
    Check3->setChecked(db::asBool(row.value(QStringLiteral("CopyToPM"))));
}

void fomPdSetup::Command1_Click()
{
    if (refusedUnwritable())
        return;
    Frame4->setEnabled(true);
    cmdcancel->setEnabled(true);
    Command3->setEnabled(true);
    DBList1->setEnabled(false);
    automobileEntry->begin(ui::EntrySession::Mode::Edit);
    records::playSound(QStringLiteral("Edit.wav"));
}

void fomPdSetup::Command3_Click()
{
    if (DataPm->recordCount() > 0 && DataPm->hasCurrent()) {
        DataPm->edit();
        DataPm->setValue(QStringLiteral("CATEGORY"), dbccat->currentText());
        DataPm->setValue(QStringLiteral("SUBCATEGORY"), DBcsubcat->currentText());
        DataPm->setValue(QStringLiteral("ACCOUNT"), DBCacc->currentText());
        DataPm->setValue(QStringLiteral("COPYTOPM"), records::yesNo(Check3->isChecked()));
        // A write that did not happen is said; the choices stay open for another try.
        if (!DataPm->update()) {
            reportNotStored(QStringLiteral("The automobile defaults were not saved."), DataPm->lastError());
            DataPm->cancelUpdate();
            return;
        }
    }
    automobileEntry->end();
    cmdcancel_Click();
    records::playSound(QStringLiteral("save.wav"));
}

void fomPdSetup::cmdcancel_Click()
{
    if (DataPm->recordCount() > 0 && DataPm->hasCurrent()) {
        dbccat->setEditText(DataPm->text(QStringLiteral("Category")));
        DBcsubcat->setEditText(DataPm->text(QStringLiteral("SubCategory")));
        DBCacc->setEditText(DataPm->text(QStringLiteral("Account")));
        Check3->setChecked(db::asBool(DataPm->value(QStringLiteral("CopyToPM"))));
    }
    Frame4->setEnabled(false);
    cmdcancel->setEnabled(false);
    Command3->setEnabled(false);
    DBList1->setEnabled(true);
    records::playSound(QStringLiteral("Cancel.wav"));
}

void fomPdSetup::Check2_Click()
{
    if (m_checkFlag2 == QLatin1String("0")) {
        m_checkFlag2 = QStringLiteral("1");
        setLabelColor(Label14, kButtonText);
        setLabelColor(Label25, kButtonText);
    } else if (m_checkFlag2 == QLatin1String("1")) {
        m_checkFlag2 = QStringLiteral("0");
        setLabelColor(Label14, kGrey);
        setLabelColor(Label25, kGrey);
    }
}

void fomPdSetup::Check1_Click()
{
    if (Check1->isChecked()) {
        m_checkFlag1 = QStringLiteral("0");
        setLabelColor(Label18, kButtonText);
    } else if (m_checkFlag1 == QLatin1String("0")) {
        m_checkFlag1 = QStringLiteral("1");
        setLabelColor(Label18, kGrey);
    }
}

void fomPdSetup::Check3_Click()
{
    m_checkFlag3 = m_checkFlag3 == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1");
}

}  // namespace records
