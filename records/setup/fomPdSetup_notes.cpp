// "Notes Diary": the documents' categories (OV_COMMON) and keywords (Pda_Keyword).
#include "fomPdSetup.h"

#include "common/db/Recordset.h"
#include "common/db/RecordSource.h"
#include "common/ui/DataCombo.h"
#include "common/ui/EntrySession.h"
#include "records/frame/Module1.h"

#include <QLineEdit>
#include <QPushButton>

namespace records {

// Runs two word lists, the categories and the keywords, through one set of add, edit, save, cancel
// and delete steps. Each button handler only picks m_categories or m_keywords; the WordList passed
// on names the table and column and points to the controls, the mode and the entry session. Add
// and Edit set the mode and lock the list, and Save builds its statement from that mode. A word
// has no other key here, so its own text finds the row to change or delete.
void fomPdSetup::wordAdd(WordList &w)
{
    if (refusedUnwritable())
        return;
    w.entry->begin(ui::EntrySession::Mode::Add, [&w] {
        w.save->show();
        w.cancel->show();
        *w.mode = QStringLiteral("Add");
        w.list->setEnabled(false);
    });
    records::playSound(QStringLiteral("Add.wav"));
}

void fomPdSetup::wordEdit(WordList &w)
{
    // With nothing selected there is no old word to replace, so no entry is opened.
    if (w.list->text().isEmpty()) {
        records::playSound(QStringLiteral("Edit.wav"));
        return;
    }
    if (refusedUnwritable())
        return;
    records::playSound(QStringLiteral("Edit.wav"));
    w.text->setText(w.list->text());
    w.save->show();
    w.cancel->show();
    *w.mode = QStringLiteral("Edit");
    // Must stay locked until Save or Cancel: Save takes the old word from the list's selection,
    // and another choice would change a different row.
    w.list->setEnabled(false);
    w.entry->begin(ui::EntrySession::Mode::Edit);
}

void fomPdSetup::wordSave(WordList &w)
{
    const QString text = w.text->text();
    // An empty word is not stored, and the entry stays open with its mode unchanged.
    if (text.isEmpty()) {
        records::playSound(QStringLiteral("save.wav"));
        return;
    }
    // Stands as the result if there is no database or the mode is empty, as neither branch below
    // then runs.
    db::Written written = db::Written::refused(db::userDatabaseProblem());
    if (SetupDatabase && *w.mode == QLatin1String("Add"))
        written = db::execute(SetupDatabase->sql(),
                              QStringLiteral("insert into %1 (\"%2\") values (?)").arg(w.table, w.field), {text});
    else if (SetupDatabase && *w.mode == QLatin1String("Edit"))
        written = db::execute(SetupDatabase->sql(),
                              QStringLiteral("update %1 set \"%2\"=? where \"%2\"=?").arg(w.table, w.field),
                              {text, w.list->text()});
    // An update that matches no row is no SQL error, so the row count has to be checked to notice
    // that the old word has gone.
    if (written && *w.mode == QLatin1String("Edit") && written.rows == 0)
        written = db::Written::refused(QStringLiteral("\"%1\" is no longer in the list: another program deleted it.")
                                           .arg(w.list->text()));
    // A write that did not happen is said, and what was typed stays for another try.
    if (!written) {
        reportNotStored(QStringLiteral("\"%1\" was not saved.").arg(text), written.message());
        return;
    }
    records::playSound(QStringLiteral("save.wav"));
    w.entry->end();
    // The source is read again before the list is refilled from it, or the list would miss the new
    // word.
    w.data->refresh();
    w.list->refill();
    w.save->hide();
    w.cancel->hide();
    w.list->setEnabled(true);
    w.mode->clear();
    w.text->clear();
}

void fomPdSetup::wordCancel(WordList &w)
{
    w.save->hide();
    w.cancel->hide();
    w.mode->clear();
    w.text->clear();
    w.list->setEnabled(true);
    records::playSound(QStringLiteral("Cancel.wav"));
}

// Deletes by the word's text, so if the table holds the same word twice, both rows go.
void fomPdSetup::wordDelete(WordList &w)
{
    const QString selected = w.list->text();
    if (selected.isEmpty()) {
        records::playSound(QStringLiteral("Del.wav"));
        return;
    }
    if (refusedUnwritable())
        return;
    if (const db::Written deleted = db::execute(
            SetupDatabase->sql(), QStringLiteral("delete from %1 where \"%2\"=?").arg(w.table, w.field), {selected});
        !deleted) {
        reportNotStored(QStringLiteral("\"%1\" was not deleted.").arg(selected), deleted.message());
        return;
    }
    records::playSound(QStringLiteral("Del.wav"));
    w.data->refresh();
    w.list->refill();
    w.mode->clear();
}

void fomPdSetup::CmdAdd_Click()
{
    wordAdd(m_categories);
}

void fomPdSetup::Edit_Click()
{
    wordEdit(m_categories);
}

void fomPdSetup::Save_Click()
{
    wordSave(m_categories);
}

void fomPdSetup::CmdCanc_Click()
{
    wordCancel(m_categories);
}

void fomPdSetup::cmdDel_Click()
{
    wordDelete(m_categories);
}

void fomPdSetup::CmdAdd1_Click()
{
    wordAdd(m_keywords);
}

void fomPdSetup::CmdEdit1_Click()
{
    wordEdit(m_keywords);
}

void fomPdSetup::CmdSave1_Click()
{
    wordSave(m_keywords);
}

void fomPdSetup::CmdCancel1_Click()
{
    wordCancel(m_keywords);
}

void fomPdSetup::CmdDelete1_Click()
{
    wordDelete(m_keywords);
}

}  // namespace records
