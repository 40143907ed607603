// The inventory window's modes and record operations: add, edit in the panel or in the
// grid, save, cancel, delete, and the moves to the next and previous row.
#include "InventoryWindow.h"

#include "InventoryRules.h"

#include "household/frame/Davuvide.h"

#include "common/db/Database.h"
#include "common/text/NumberFormat.h"
#include "common/ui/DataCombo.h"
#include "common/ui/DataGrid.h"
#include "common/ui/Sounds.h"
#include "common/ui/ToolBars.h"
#include "platform/Services.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace household {

namespace {

constexpr ui::OleColor kAddColour = 0x00C00000;
constexpr ui::OleColor kEditColour = 0x000000FF;

void setLocked(QWidget *w, bool locked, const DetailField &f)
{
    if (auto *combo = qobject_cast<ui::DataCombo *>(w)) {
        combo->setLocked(locked);
        // A value that is only picked takes no typing, deleting, pasting or dropping.
        if (f.keys == DetailField::Keys::None && combo->lineEdit())
            combo->lineEdit()->setReadOnly(true);
    } else if (auto *line = qobject_cast<QLineEdit *>(w)) {
        line->setReadOnly(locked);
    } else if (auto *text = qobject_cast<QPlainTextEdit *>(w)) {
        text->setReadOnly(locked);
    }
}

}  // namespace

void InventoryWindow::LockGrid()
{
    for (const DetailField &f : std::as_const(m_profile.fields))
        setLocked(editorOf(f.field), true, f);
}

void InventoryWindow::UnlockGrid()
{
    for (const DetailField &f : std::as_const(m_profile.fields))
        setLocked(editorOf(f.field), false, f);
}

void InventoryWindow::setUpEntries()
{
    // What closes the window passes both guards by itself; these reload the grid, switch
    // its rows or delete the row on show.
    QList<QObject *> reloads = toolsFor({ToolAction::Sort, ToolAction::ColourToggle, ToolAction::DeleteRecord,
                                         ToolAction::DeleteCurrent, ToolAction::Previous, ToolAction::Next});
    reloads << cmdRef << SSCommand1 << SSCommand3 << Grid1->horizontalHeader();
    for (const FilterCombo &f : std::as_const(m_profile.filters))
        reloads << filterCombo(f.name);
    // Nothing starts another entry over one that is open.
    QList<QObject *> starters = toolsFor({ToolAction::Add, ToolAction::EditForm, ToolAction::ListEdit});
    if (EditMenu) {
        for (const char *name : {"mnuAdd", "mnuEditedit"})
            starters << EditMenu->findChild<QAction *>(QString::fromLatin1(name));
        reloads << EditMenu->findChild<QAction *>(QStringLiteral("mnuDel"));
    }

    ui::EntrySession::Setup panel;
    for (const DetailField &f : std::as_const(m_profile.fields))
        panel.entry << editorOf(f.field);
    panel.saveButton = cmdSave;
    panel.cancelButton = cmdCancel;
    panel.afterCancel = [this] { leaveEntry(); };
    // The question is worded for Add or Edit as each begins.
    panel.guarded = reloads;
    panel.guardedKeys = {Qt::Key_F5};
    // The grid shows the rows only, and the colours stay as they are, while the panel holds an entry.
    panel.locked = starters + QList<QObject *>{Grid1, ColourHolder};
    // Set up ahead of the window's own Cancel steps below, which follow the session's.
    m_entry.setUp(panel);
    connect(&m_entry, &ui::EntrySession::opened, this, [this] { showPanelEntry(true); });
    connect(&m_entry, &ui::EntrySession::closed, this, [this] { showPanelEntry(false); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        Grid1->setEditable(ui::DataGrid::flexEDNone);
        if (m_profile.cancelSound)
            ui::playActionSound(ui::ActionSound::Cancel);
    });

    // The cells: what a cell's editor holds is stored when the editor closes, by a move
    // to another cell, Return or Tab; the guard asks before anything else closes it.
    ui::EntrySession::Setup cells;
    cells.entry = {Grid1->viewport()};
    cells.save = [this] { closeCellEditor(true); };
    cells.afterCancel = [this] { closeCellEditor(false); };
    cells.question = QStringLiteral("What is typed in the cell has not been saved. Do you want to save it?");
    cells.title = MessageTitle;
    // Cut and Paste write the current cell, the one whose editor may be open.
    cells.guarded = reloads + toolsFor({ToolAction::Cut, ToolAction::Paste});
    cells.guardedKeys = {Qt::Key_F5};
    cells.locked = starters;
    m_cells.setUp(cells);
}

void InventoryWindow::showPanelEntry(bool open)
{
    showViewLayer(!open);
    cmdSave->setVisible(open);
    cmdCancel->setVisible(open);
    if (mnuSave) {
        mnuSave->setEnabled(open);
        mnuCancel->setEnabled(open);
    }
    HideClipTools();
    if (open) {
        UnlockGrid();
        EditModeTools();
        return;
    }
    LockGrid();
    ViewModeTools();
    setMode(QStringLiteral("View Mode"), m_profile.viewModeColour);
    Grid1->setFocus();
    // The panel shows the row as it is stored, not what was typed and dropped.
    fillPanelFromRecord();
}

QString InventoryWindow::ruleBroken(const DetailField &f, const QString &text) const
{
    const QString t = text.trimmed();
    if (!f.choices.isEmpty() && !f.choices.contains(t))
        return QStringLiteral("\"%1\" is not a %2 of this list; pick one of: %3.")
            .arg(t, f.caption.trimmed(), f.choices.join(QStringLiteral(", ")));
    const bool number = f.store != DetailField::Store::Text;
    const auto broken = [&](auto bad) { return std::any_of(t.cbegin(), t.cend(), bad); };
    bool refused = false;
    if (f.keys == DetailField::Keys::DigitsOnly)
        refused = broken([](QChar c) { return !c.isDigit(); });
    else if (f.keys == DetailField::Keys::NoLetters || f.store == DetailField::Store::NumberOrNone)
        refused = broken([](QChar c) { return c.isLetter(); });
    // A count of things is never below nothing.
    if (!refused && number && !t.isEmpty() && text::leadingTypedNumber(t) < 0)
        return QStringLiteral("\"%1\" is no quantity: a quantity is 0 or more.").arg(t);
    if (!refused && number && f.most > 0 && !t.isEmpty() && text::leadingTypedNumber(t) > f.most)
        return QStringLiteral("%1 takes at most %2: \"%3\" is more.").arg(f.caption.trimmed(), text::formatGeneral(f.most), t);
    if (!refused)
        return QString();
    return number ? QStringLiteral("\"%1\" is no quantity: type a number.").arg(t)
                  : QStringLiteral("\"%1\" holds letters; %2 takes none.").arg(t, f.caption.trimmed());
}

bool InventoryWindow::refusedForDatabase()
{
    // Nothing typed could be kept: the user is told why before typing, not after.
    if (m_database && !m_database->isReadOnly())
        return false;
    platform::services().prompts().inform(
        db::writeRefusal(m_database) + QStringLiteral("\n\nNo record can be added or changed until this is put right."),
        MessageTitle, platform::Prompts::Icon::Exclamation);
    return true;
}

void InventoryWindow::RecAdd()
{
    if (refusedForDatabase())
        return;
    m_editedKey.clear();
    m_entry.setQuestion(QStringLiteral("The new record has not been saved. Do you want to save it?"), MessageTitle);
    // The editors start empty.
    m_entry.begin(ui::EntrySession::Mode::Add);
    setMode(QStringLiteral("Add Mode"), kAddColour);
    TBank->setToolEnabled(QStringLiteral("DAdd"), true);
    TBank->setToolEnabled(QStringLiteral("DEdit"), false);
}

void InventoryWindow::RecEdit()
{
    if (refusedForDatabase())
        return;
    if (DataHome->recordCount() == 0) {
        platform::services().prompts().inform(QStringLiteral("There are no records to edit"), MessageTitle,
                                              platform::Prompts::Icon::Exclamation);
        return;
    }
    // The row the panel shows is the row Save writes, whatever happens in between.
    m_editedKey = DataHome->value(QStringLiteral("ID"));
    m_entry.setQuestion(
        QStringLiteral("The changes to this record have not been saved. Do you want to save them?"), MessageTitle);
    m_entry.begin(ui::EntrySession::Mode::Edit);
    setMode(QStringLiteral("Edit Mode"), kEditColour);
    TBank->setToolEnabled(QStringLiteral("DAdd"), false);
    TBank->setToolEnabled(QStringLiteral("DEdit"), true);
}

void InventoryWindow::MenuEdit()
{
    if (refusedForDatabase())
        return;
    GridEditOn = true;
    Grid1->setEditable(ui::DataGrid::flexEDKbdMouse);
    GridEdit();
    setMode(QStringLiteral("Edit Mode"), kEditColour);
    EditModeTools();
    TBank->setToolEnabled(QStringLiteral("DAdd"), false);
    TBank->setToolEnabled(QStringLiteral("DEdit"), true);
    for (const char *id : {"Cut", "Copy", "Paste"})
        TBank->setToolShown(QString::fromLatin1(id), true);
    Colcolor();
    if (!m_cells.isOpen())
        m_cells.begin(ui::EntrySession::Mode::Document);
}

bool InventoryWindow::RecSave()
{
    auto &prompts = platform::services().prompts();
    for (const QString &field : std::as_const(m_profile.requiredFields)) {
        if (editorText(field).trimmed().isEmpty()) {
            prompts.inform(m_profile.requiredMessage, MessageTitle, platform::Prompts::Icon::Exclamation);
            // The focus visits the required fields in turn and ends in the last.
            for (const QString &f : std::as_const(m_profile.requiredFields))
                if (QWidget *w = editorOf(f))
                    w->setFocus();
            return false;
        }
    }

    if (!m_entry.isOpen()) {
        prompts.inform(QStringLiteral("There is no new or changed record to save."), MessageTitle,
                       platform::Prompts::Icon::Exclamation);
        return false;
    }

    // A row with nothing entered holds nothing.
    bool blank = true;
    for (const DetailField &f : std::as_const(m_profile.fields))
        if (f.written && !editorText(f.field).trimmed().isEmpty())
            blank = false;
    if (blank) {
        prompts.inform(QStringLiteral("Nothing was entered, so nothing was saved."), MessageTitle,
                       platform::Prompts::Icon::Exclamation);
        if (!m_profile.fields.isEmpty())
            if (QWidget *w = editorOf(m_profile.fields.first().field))
                w->setFocus();
        return false;
    }

    // The values first: a value that breaks its field's rule keeps the mode and the entry.
    QList<std::pair<QString, QVariant>> values;
    for (const DetailField &f : std::as_const(m_profile.fields)) {
        if (!f.written)
            continue;
        const QString text = editorText(f.field).trimmed();
        if (const QString broken = ruleBroken(f, text); !broken.isEmpty()) {
            prompts.inform(broken, MessageTitle, platform::Prompts::Icon::Exclamation);
            if (QWidget *w = editorOf(f.field))
                w->setFocus();
            return false;
        }
        switch (f.store) {
        case DetailField::Store::Text: values.append({f.field, text}); break;
        case DetailField::Store::Number: values.append({f.field, rules::leadingQuantity(text)}); break;
        case DetailField::Store::NumberOrNone:
            values.append({f.field, rules::quantityOrNone(text).value_or(QVariant())});
            break;
        }
    }

    // The row is written through a source of its own, found by its key: the list may
    // have been refreshed or filtered since Add or Edit began.
    db::RecordSource target(m_database);
    target.setRecordSource(QStringLiteral("select * from %1 where ID = ?").arg(m_profile.table),
                           {m_entry.mode() == ui::EntrySession::Mode::Edit ? m_editedKey : QVariant(-1)});
    if (m_entry.mode() == ui::EntrySession::Mode::Add) {
        target.addNew();
        if (!m_profile.fixedCategory.isEmpty())
            values.append({QStringLiteral("Category"), m_profile.fixedCategory});
    } else {
        target.refresh();
        if (!target.hasCurrent()) {
            prompts.inform(QStringLiteral("The record being edited is no longer there; nothing was saved."),
                           MessageTitle, platform::Prompts::Icon::Exclamation);
            return false;
        }
        target.edit();
    }
    for (const auto &[field, value] : std::as_const(values))
        target.setValue(field, value);
    if (!target.update()) {
        prompts.inform(QStringLiteral("The record could not be saved.\n%1").arg(target.lastError()), MessageTitle,
                       platform::Prompts::Icon::Exclamation);
        return false;
    }
    m_editedKey.clear();
    m_entry.end();

    // The list stays on the record saved, so an Edit that follows edits it.
    const QVariant saved = target.value(QStringLiteral("ID"));
    DataHome->refresh();
    DataHome->findFirst(QStringLiteral("ID"), saved);
    Colcolor();
    ShowRecordPosition(*DataHome);
    fillPanelFromRecord();
    layoutAfterSave();
    return true;
}

void InventoryWindow::cmdSave_Click()
{
    Grid1->setEditable(ui::DataGrid::flexEDNone);
    // Only a save that stored the entry sounds.
    if (RecSave())
        playSound(Sound::Save);
}

void InventoryWindow::RecCancel()
{
    m_entry.cancel();
}

void InventoryWindow::leaveEntry()
{
    DataHome->cancelUpdate();
    m_editedKey.clear();
    TBank->setEnabled(true);
}

void InventoryWindow::RecDelete()
{
    Grid1->setSelectionMode(ui::DataGrid::flexSelectionListBox);
    if (DataHome->recordCount() <= 0 || refusedForDatabase())
        return;
    auto &prompts = platform::services().prompts();
    const bool yes = prompts.askYesNo(m_profile.deleteQuestion, QString(),
                                      m_profile.deleteIcon == 1 ? platform::Prompts::Icon::Information
                                                                : platform::Prompts::Icon::None);
    if (yes && DataHome->hasCurrent() && (!m_profile.deleteRecounts || DataHome->recordCount() > 0)) {
        if (!DataHome->deleteCurrent())
            prompts.inform(QStringLiteral("The record could not be deleted.\n%1").arg(DataHome->lastError()),
                           MessageTitle, platform::Prompts::Icon::Exclamation);
    }
    DataHome->refresh();
    Colcolor();
    ShowRecordPosition(*DataHome);
}

void InventoryWindow::RecNext()
{
    moveRecord(1);
}

void InventoryWindow::RecPrevious()
{
    moveRecord(-1);
}

void InventoryWindow::moveRecord(int step)
{
    if (DataHome->recordCount() == 0)
        return;
    const int row = Grid1->Row() < Grid1->FixedRows() ? Grid1->FixedRows() : Grid1->Row();
    const int target = row + step;
    if (target < Grid1->FixedRows() || target >= Grid1->Rows()) {
        platform::services().prompts().inform(step > 0 ? m_profile.lastRecordMessage : m_profile.firstRecordMessage,
                                              MessageTitle, platform::Prompts::Icon::Exclamation);
        return;
    }
    Grid1->setRow(target);
}

}  // namespace household
