// The two persons, their timetables (terms) as tabs, renaming a timetable and the
// person's default timetable.
#include "frmtble.h"

#include "common/db/Recordset.h"
#include "common/db/WriteTransaction.h"
#include "common/ui/EntrySession.h"
#include "common/ui/TextLimit.h"
#include "diary/module/Module1.h"
#include "diary/module/Module2.h"
#include "platform/Services.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>

namespace diary {

namespace {

constexpr int kInformation = int(platform::Prompts::Icon::Information);

}  // namespace

void frmtble::ChoosePerson(int person)
{
    if (!SSTab1->isEnabled() || person < 1 || person > 2)
        return;
    VSFlexGrid1->hide();
    TabsReady = 0;
    CurrentPerson = mnusb[person]->data().toString().toInt();
    Label11->setText(mnusb[person]->text());
    Label11->setProperty("tag", QString::number(person));
    lbltmhd->setCurrentIndex(person - 1);

    m_terms.clear();
    if (m_db) {
        QSqlQuery q(m_db->sql());
        q.prepare(QStringLiteral("select * from OVS_TBLTERM where KID=? order by ID"));
        q.addBindValue(CurrentPerson);
        if (q.exec())
            while (q.next())
                m_terms << q.record();
    }
    QCoreApplication::processEvents();
    for (QAction *a : std::as_const(mnudef))
        a->setChecked(false);
    FillTermTabs();
    QCoreApplication::processEvents();
    LoadTermPeriods();

    const int selected = SSTab1->currentIndex();
    const bool defaultShown = selected >= 0 && selected < mnudef.size() && mnudef[selected]->isChecked();
    if (selected != 0 && !defaultShown)
        SSTab1->setCurrentIndex(0);  // its click loads the periods
    else if (selected == 0)
        LoadTermPeriods();

    QCoreApplication::processEvents();
    TabsReady = 1;
    for (int n = 1; n <= 2; ++n)
        mnusb[n]->setChecked(n == person);
    if (!SSTab1->isHidden())
        VSFlexGrid1->show();
}

// Only a timetable of the current person, on one of its tabs, can become its default.
void frmtble::mnudef_Click(int slot)
{
    if (slot < 0 || slot >= mnudef.size() || slot >= SSTab1->count() || TermIds.value(slot) == 0)
        return;
    // The mark shows what is stored.
    if (!SetDefaultTerm(TermIds[slot]))
        return;
    for (QAction *a : std::as_const(mnudef))
        a->setChecked(false);
    mnudef[slot]->setChecked(true);
}

bool frmtble::SetDefaultTerm(qint64 termId)
{
    if (!canWrite())
        return false;
    // The person has one default: the old mark goes with the new one set, or neither.
    const QSqlDatabase sql = m_db->sql();
    const db::Written written = db::inOneTransaction(sql, [&] {
        const db::Written cleared =
            db::execute(sql, QStringLiteral("update OVS_TBLTERM set dftm=0 where KID=?"), {CurrentPerson});
        if (!cleared)
            return cleared;
        const db::Written set = db::execute(sql, QStringLiteral("update OVS_TBLTERM set dftm=1 where ID=?"), {termId});
        if (set && set.rows == 0)
            return db::Written::refused(
                QStringLiteral("The timetable is no longer in the file: another program deleted it."));
        return set;
    });
    if (!written) {
        reportNotWritten(QStringLiteral("The default timetable was not set."), written);
        return false;
    }
    return true;
}

void frmtble::OpenRenameFrame()
{
    if (!VSFlexGrid1->isEnabled() || refusedUnwritable())
        return;
    // A new name needs a timetable to keep it.
    if (TermIds.value(SSTab1->currentIndex()) == 0) {
        showMessage(QStringLiteral("%1 has no timetable to rename.").arg(Label11->text()), kInformation, MessageTitle);
        return;
    }
    Frame12->show();
    Frame12->raise();
    txtoldnm->setText(SSTab1->tabText(SSTab1->currentIndex()));
    Txttblnm->clear();
    Txttblnm->setFocus();
    setEditingLocked(true);
    beginEntry(m_renameEntry, false, QStringLiteral("The timetable's new name has not been saved.\n\nSave it?"));
}

void frmtble::SSCommand2_Click()
{
    Txttblnm->setText(Txttblnm->text().trimmed());
    const QString title = Txttblnm->text();
    if (title.isEmpty() || title == txtoldnm->text() || !canWrite())
        return;
    db::Written written = db::execute(m_db->sql(), QStringLiteral("update OVS_TBLTERM set PTITLE=? where ID=?"),
                                      {title, TermIds.value(SSTab1->currentIndex())});
    if (written && written.rows == 0)
        written = db::Written::refused(QStringLiteral("The timetable is no longer in the file: another program deleted it."));
    // The frame stays open with the new name, for another Save or a Cancel.
    if (!written) {
        reportNotWritten(QStringLiteral("The timetable's new name was not saved."), written, true);
        return;
    }
    m_renameEntry->end();
    Frame12->hide();
    SSTab1->setTabText(SSTab1->currentIndex(), title);
    setEditingLocked(false);
    PlayWaveFile(SoundFile(QStringLiteral("save.wav")));
}

// Back to rest after the rename frame's Cancel.
void frmtble::SSCommand1_Click()
{
    setEditingLocked(false);
    Frame12->hide();
}

void frmtble::List1_Click()
{
    if (const QListWidgetItem *item = List1->currentItem())
        ui::setStoredText(Text1, item->text());
}

void frmtble::cmdNameEdit_Click()
{
    if (refusedUnwritable())
        return;
    Text1->setReadOnly(false);
    cmdNameEdit->setEnabled(false);
    cmdNameSave->show();
    cmdNameCancel->show();
    beginEntry(m_nameEntry, false, QStringLiteral("The timetable's new title has not been saved.\n\nSave it?"));
}

void frmtble::cmdNameSave_Click()
{
    const QListWidgetItem *item = List1->currentItem();
    Text1->setText(Text1->text().trimmed());
    const QString title = Text1->text();
    // A new title is given to the title chosen in the list.
    if (!item || title.isEmpty() || title == item->text().trimmed() || !canWrite())
        return;
    db::Written written = db::execute(m_db->sql(),
                                      QStringLiteral("update OVS_TBLTERM set PTITLE=? where KID=? and PTITLE=?"),
                                      {title, CurrentPerson, item->text()});
    if (written && written.rows == 0)
        written = db::Written::refused(
            QStringLiteral("No timetable is called \"%1\" any more: another program renamed or deleted it.")
                .arg(item->text()));
    // The title stays as typed, for another Save or a Cancel.
    if (!written) {
        reportNotWritten(QStringLiteral("The timetable's new title was not saved."), written, true);
        return;
    }
    m_nameEntry->end();
    ChoosePerson(lbltmhd->currentIndex() >= 0 ? lbltmhd->currentIndex() + 1 : CurrentPerson);
    // The list is read again; the title saved stays chosen.
    const QList<QListWidgetItem *> saved = List1->findItems(title, Qt::MatchExactly);
    if (!saved.isEmpty())
        List1->setCurrentItem(saved.first());
    cmdNameCancel_Click();
}

// Back to rest after the name page's Cancel, or its Save.
void frmtble::cmdNameCancel_Click()
{
    // The box shows the chosen title as stored.
    const QListWidgetItem *item = List1->currentItem();
    ui::setStoredText(Text1, item ? item->text() : QString());
    cmdNameEdit->setEnabled(true);
    cmdNameSave->hide();
    cmdNameCancel->hide();
    Text1->setReadOnly(true);
}

}  // namespace diary
