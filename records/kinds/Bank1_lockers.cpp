// Bank lockers: the items of each bank's locker in PDA_LOCKER; the banks are those of
// the user's bank accounts.
#include "records/financial/Bank1.h"

#include "common/db/Recordset.h"
#include "common/db/RecordSource.h"
#include "common/ui/DataCombo.h"
#include "common/ui/ToolBars.h"
#include "records/frame/Module1.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>

namespace {

// Shows and changes the items kept in each bank's locker. DBListLocker names the bank, List1 shows
// its items read straight from the table by lockerContents, and DataLocker writes additions and
// edits. m_lockerOldText tells RecSaveLocker which of the two is meant: empty for a new item,
// otherwise the text of the item being changed. Deleting works on the table by rowid and then
// reloads DataLocker.
QStringList lockerContents(const db::DatabasePtr &database, const QString &bank)
{
    QStringList items;
    if (!database)
        return items;
    QSqlQuery q(database->sql());
    q.prepare(QStringLiteral("select Contents from PDA_LOCKER where [BANKNAME]=? order by rowid"));
    q.addBindValue(bank);
    if (!q.exec())
        return items;
    while (q.next())
        items << q.value(0).toString();
    return items;
}

// A list can have a current item that is not selected, so both are checked; otherwise the result
// is a null string.
QString selectedItem(const QListWidget *list)
{
    const QListWidgetItem *item = list->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

}  // namespace

void Bank1::DBListLocker_Click()
{
    const QStringList items = lockerContents(m_db, DBListLocker->text());
    // Cleared before the test, so a bank with an empty locker does not show the items of the one
    // before.
    List1->clear();
    if (items.isEmpty())
        return;
    List1->addItems(items);
    records::ShowRecordPosition(DataLocker);
}

void Bank1::RecAddLocker()
{
    // Marks the entry as a new item. The row itself is not opened until RecSaveLocker calls
    // addNew.
    m_lockerOldText.clear();
    TxtContents->setEditText(QString());
    TBank->setEnabled(false);
    CmdSaveLocker->show();
    CmdCancelLocker->show();
    // RecSaveLocker takes the bank from this list, so it is held still while an item is typed.
    DBListLocker->setEnabled(false);
    TxtContents->show();
    UnLocked();
}

bool Bank1::RecSaveLocker()
{
    // An empty item is refused before anything is touched: the list keeps its entry.
    const QString text = TxtContents->currentText();
    if (text.isEmpty()) {
        records::inform(QStringLiteral("Enter Contents "), records::MessageTitle, platform::Prompts::Icon::Exclamation);
        return false;
    }
    const QString bank = DBListLocker->text();
    if (m_lockerOldText.isEmpty()) {
        DataLocker->addNew();
    } else {
        if (DataLocker->recordCount() == 0)
            return false;
        // The row to change is found by its old text and its bank, both compared without regard to
        // case, so "Gold ring" matches "gold ring". The caller's current row plays no part.
        const bool found = DataLocker->findFirst([&](const QSqlRecord &r) {
            return r.value(QStringLiteral("Contents")).toString().compare(m_lockerOldText, Qt::CaseInsensitive) == 0
                   && r.value(QStringLiteral("BankName")).toString().compare(bank, Qt::CaseInsensitive) == 0;
        });
        // When the old item is no longer there, nothing is written and the entry stays open.
        if (!found)
            return false;
        DataLocker->edit();
    }
    DataLocker->setValue(QStringLiteral("BankName"), bank.trimmed());
    DataLocker->setValue(QStringLiteral("Contents"), text.trimmed());
    if (!DataLocker->update())
        return false;
    DataLocker->refresh();
    List1->clear();
    // Read again from the table, so the list shows the trimmed text and the stored order.
    List1->addItems(lockerContents(m_db, bank));
    TBank->setEnabled(true);
    CmdSaveLocker->hide();
    CmdCancelLocker->hide();
    DBListLocker->setEnabled(true);
    Locked();
    RestoreViewTools();
    records::ShowRecordPosition(DataLocker);
    return true;
}

void Bank1::RecCancelLocker()
{
    DataLocker->cancelUpdate();
    TBank->setEnabled(true);
    CmdSaveLocker->hide();
    CmdCancelLocker->hide();
    Locked();
    DBListLocker->setEnabled(true);
    RestoreViewTools();
}

void Bank1::RecDelLocker()
{
    if (!m_db)
        return;
    // Of several equal items in one bank the one with the lowest rowid is picked.
    const auto row = db::firstRow(m_db->sql(),
                                  QStringLiteral("select rowid from PDA_LOCKER where [CONTENTS]=? and [BANKNAME]=? order by rowid"),
                                  {selectedItem(List1), DBListLocker->text()});
    if (!row)
        return;
    // One row, even when the bank holds the item several times.
    if (!db::execute(m_db->sql(), QStringLiteral("delete from PDA_LOCKER where rowid=?"), {row->value(0)}))
        return;
    // takeItem hands the item over to the caller, who must delete it; with no current row it gives
    // null, and deleting null does nothing. It comes after the delete in the table, so a failed
    // one leaves the entry in the list.
    delete List1->takeItem(List1->currentRow());
    DataLocker->refresh();
    records::ShowRecordPosition(DataLocker);
}

void Bank1::RecEditLocker()
{
    if (DataLocker->recordCount() == 0 || !DataLocker->hasCurrent())
        return;
    TxtContents->setEditText(DataLocker->text(QStringLiteral("Contents")));
    // The bank stays fixed during the edit, because RecSaveLocker searches for the old item under
    // it.
    DBListLocker->setEnabled(false);
    UnLocked();
}
