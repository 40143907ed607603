// Bank lockers: the items of each bank's locker in PDA_LOCKER; the banks are those of
// the user's bank accounts.
#include "BankLockers.h"

#include "PanelBuilders.h"
#include "common/db/Recordset.h"
#include "common/db/WriteTransaction.h"
#include "common/db/RecordSource.h"
#include "common/ui/DataCombo.h"
#include "common/ui/EntrySession.h"
#include "common/ui/ToolBars.h"
#include "records/engine/FieldRules.h"
#include "records/frame/Module1.h"

#include <QLabel>
#include <QListWidget>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace records {

using namespace panel;

namespace {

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

QString selectedItem(const QListWidget *list)
{
    const QListWidgetItem *item = list->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

}  // namespace

BankLockers::BankLockers(Bank1 &window)
    : RecordKind(window, QStringLiteral("lockers"), QStringLiteral("Bank Locker"))
{
    checksEmpty = false;
    browsable = false;
    hidesViewTool = true;
}

void BankLockers::build(QWidget *splash)
{
    FrameLocker = kindFrame(splash, "FrameLocker", 0x00404040);
    auto *bankLabel = new QLabel(QStringLiteral("Bank Name"), FrameLocker);
    ui::placeTwips(bankLabel, 100, 100, 3500, 300);
    DBListLocker = make<ui::DataList>(FrameLocker, "DBListLocker");
    ui::placeTwips(DBListLocker, 100, 420, 3500, 3500);
    auto *contentsLabel = new QLabel(QStringLiteral("Contents"), FrameLocker);
    ui::placeTwips(contentsLabel, 6900, 100, 3700, 300);
    List1 = make<QListWidget>(FrameLocker, "List1");
    ui::placeTwips(List1, 6900, 420, 3700, 3500);
    // The items are a list to pick from, never a place to type: rows striped like a
    // list, and a word in the empty list on how an item gets there.
    List1->setAlternatingRowColors(true);
    LblNoContents = make<QLabel>(List1->viewport(), "LblNoContents");
    LblNoContents->setText(QStringLiteral("Choose a bank to see what its locker holds."));
    LblNoContents->setAlignment(Qt::AlignCenter);
    LblNoContents->setWordWrap(true);
    LblNoContents->setAttribute(Qt::WA_TransparentForMouseEvents);
    LblNoContents->setStyleSheet(QStringLiteral("color: gray; background: transparent"));
    (new QVBoxLayout(List1->viewport()))->addWidget(LblNoContents);
    LblItem = make<QLabel>(FrameLocker, "LblItem");
    LblItem->setText(QStringLiteral("Item"));
    ui::placeTwips(LblItem, 3750, 880, 3000, 300);
    LblItem->hide();
    TxtContents = choiceList(FrameLocker, "TxtContents",
                             {QStringLiteral("Cash"), QStringLiteral("Jewellery"), QStringLiteral("Documents")});
    ui::placeTwips(TxtContents, 3750, 1200, 3000, 330);
    TxtContents->hide();
    CmdSaveLocker = iconButton(FrameLocker, "CmdSaveLocker", "document-save", "Save");
    CmdCancelLocker = iconButton(FrameLocker, "CmdCancelLocker", "dialog-cancel", "Cancel");
    CmdSaveLocker->move(ui::twipsToPixels(4700), ui::twipsToPixels(1700));
    CmdCancelLocker->move(ui::twipsToPixels(5300), ui::twipsToPixels(1700));
    CmdSaveLocker->hide();
    CmdCancelLocker->hide();

    container = FrameLocker;
    list = DBListLocker;
    saveButton = CmdSaveLocker;
    cancelButton = CmdCancelLocker;
    // The bank a new item goes to may be chosen while it is typed: the list is no part of
    // the entry and loses nothing of it.
    entrySetup.entry = {TxtContents};
}

void BankLockers::connectHandlers()
{
    // Tied to the label, which goes with the lists when the window closes.
    const auto showEmpty = [this] { showEmptyWord(); };
    connect(List1->model(), &QAbstractItemModel::rowsInserted, LblNoContents, showEmpty);
    connect(List1->model(), &QAbstractItemModel::rowsRemoved, LblNoContents, showEmpty);
    connect(List1->model(), &QAbstractItemModel::modelReset, LblNoContents, showEmpty);
    connect(DBListLocker, &ui::DataList::gotFocus, this, &BankLockers::DBListLocker_GotFocus);
    connect(DBListLocker, &ui::DataList::Click, this, &BankLockers::DBListLocker_Click);
}

void BankLockers::load()
{
    DataLocker = newDataControl(QStringLiteral("DataLocker"));
    data = DataLocker;
    DBListLocker->setRowSource(pickerSource(), QStringLiteral("BankName"));
    openData(DataLocker, QStringLiteral("select * from PDA_LOCKER order by [BankName]"));
}

void BankLockers::onShow()
{
    loadPicker(DBListLocker, QStringLiteral("select distinct BANKNAME from PDA_BANK order by BANKNAME "));
    showEmptyWord();
}

namespace {
const QString kNoBanks = QStringLiteral("No bank account is recorded yet: a locker is kept at a bank of your accounts, "
                                        "which Bank records.");
}

void BankLockers::showEmptyWord()
{
    LblNoContents->setText(DBListLocker->items().isEmpty() ? kNoBanks
                           : DBListLocker->text().isEmpty()
                               ? QStringLiteral("Choose a bank to see what its locker holds.")
                               : QStringLiteral("Nothing recorded in this locker yet: Add records an item."));
    LblNoContents->setVisible(List1->count() == 0);
}

bool BankLockers::add()
{
    // Without a bank to choose, an item typed could not be kept: said before it is typed.
    if (DBListLocker->items().isEmpty()) {
        inform(kNoBanks, MessageTitle, platform::Prompts::Icon::Exclamation);
        return false;
    }
    RecAddLocker();
    return true;
}

bool BankLockers::remove()
{
    return RecDelLocker();
}

void BankLockers::editSteps()
{
    m_oldText = selectedItem(List1);
    TxtContents->setEditText(m_oldText);
    toolbar()->setEnabled(false);
    CmdSaveLocker->show();
    CmdCancelLocker->show();
    DBListLocker->setEnabled(false);
    showEntry(true);
    UnLocked();
}

void BankLockers::afterSave()
{
    showEntry(false);
}

void BankLockers::afterCancel()
{
    RestoreViewTools();
    showEntry(false);
}

// While an item is added or edited, what the user types goes into the contents box,
// and the list of items takes nothing.
void BankLockers::showEntry(bool shown)
{
    LblItem->setVisible(shown);
    TxtContents->setVisible(shown);
    List1->setEnabled(!shown);
    if (shown)
        TxtContents->setFocus(Qt::OtherFocusReason);
}

void BankLockers::setLocked(bool locked)
{
    TxtContents->lineEdit()->setReadOnly(locked);
}

void BankLockers::DBListLocker_GotFocus()
{
    loadPicker(DBListLocker, QStringLiteral("select distinct BANKNAME from PDA_BANK order by BANKNAME"));
}

void BankLockers::DBListLocker_Click()
{
    const QStringList items = lockerContents(database(), DBListLocker->text());
    List1->clear();
    if (items.isEmpty())
        return;
    List1->addItems(items);
    ShowRecordPosition(DataLocker);
}

void BankLockers::RecAddLocker()
{
    m_oldText.clear();
    TxtContents->setEditText(QString());
    toolbar()->setEnabled(false);
    CmdSaveLocker->show();
    CmdCancelLocker->show();
    // A new item needs its bank: the list stays open for the choice until one is chosen.
    DBListLocker->setEnabled(DBListLocker->text().isEmpty());
    showEntry(true);
    UnLocked();
}

bool BankLockers::RecSaveLocker()
{
    // An empty item is refused before anything is touched: the list keeps its entry.
    const QString text = TxtContents->currentText();
    if (text.isEmpty()) {
        inform(QStringLiteral("Enter Contents "), MessageTitle, platform::Prompts::Icon::Exclamation);
        return false;
    }
    const QString bank = DBListLocker->text();
    // An item without its bank would be stored where no list shows it.
    if (bank.trimmed().isEmpty()) {
        inform(QStringLiteral("Choose the bank whose locker holds this item in the Bank Name list."), MessageTitle,
               platform::Prompts::Icon::Exclamation);
        return false;
    }
    if (m_oldText.isEmpty()) {
        DataLocker->addNew();
    } else {
        if (DataLocker->recordCount() == 0)
            return false;
        const bool found = DataLocker->findFirst([&](const QSqlRecord &r) {
            return r.value(QStringLiteral("Contents")).toString().compare(m_oldText, Qt::CaseInsensitive) == 0
                   && r.value(QStringLiteral("BankName")).toString().compare(bank, Qt::CaseInsensitive) == 0;
        });
        if (!found)
            return false;
        DataLocker->edit();
    }
    DataLocker->setValue(QStringLiteral("BankName"), bank.trimmed());
    DataLocker->setValue(QStringLiteral("Contents"), text.trimmed());
    if (!writeRecord(DataLocker))
        return false;
    refreshOnSaved(DataLocker);
    List1->clear();
    List1->addItems(lockerContents(database(), bank));
    const QList<QListWidgetItem *> saved = List1->findItems(text.trimmed(), Qt::MatchExactly);
    if (!saved.isEmpty())
        List1->setCurrentItem(saved.first());
    toolbar()->setEnabled(true);
    CmdSaveLocker->hide();
    CmdCancelLocker->hide();
    DBListLocker->setEnabled(true);
    Locked();
    RestoreViewTools();
    ShowRecordPosition(DataLocker);
    return true;
}

void BankLockers::RecCancelLocker()
{
    DataLocker->cancelUpdate();
    toolbar()->setEnabled(true);
    CmdSaveLocker->hide();
    CmdCancelLocker->hide();
    Locked();
    DBListLocker->setEnabled(true);
    RestoreViewTools();
}

bool BankLockers::RecDelLocker()
{
    if (!canWrite()) {
        reportNotDeleted(failureOf(DataLocker));
        return false;
    }
    if (!confirmDelete())
        return true;
    // The row is found and deleted in one write: one row, even when the bank holds the
    // item several times.
    const db::Written deleted = db::inOneTransaction(database()->sql(), [&] {
        const auto row = db::firstRow(database()->sql(),
                                      QStringLiteral("select rowid from PDA_LOCKER where [CONTENTS]=? and [BANKNAME]=? "
                                                     "order by rowid"),
                                      {selectedItem(List1), DBListLocker->text()});
        if (!row)
            return db::Written::done();
        return db::execute(database()->sql(), QStringLiteral("delete from PDA_LOCKER where rowid=?"), {row->value(0)});
    });
    if (!deleted) {
        reportNotDeleted(deleted.message());
        return false;
    }
    if (deleted.rows > 0)
        delete List1->takeItem(List1->currentRow());
    DataLocker->refresh();
    ShowRecordPosition(DataLocker);
    return true;
}

void BankLockers::RecEditLocker()
{
    if (DataLocker->recordCount() == 0 || !DataLocker->hasCurrent())
        return;
    TxtContents->setEditText(DataLocker->text(QStringLiteral("Contents")));
    DBListLocker->setEnabled(false);
    UnLocked();
}

}  // namespace records
