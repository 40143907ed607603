/*
 * Gives the record kinds their shared machinery: stepping through the list, asking before a
 * delete, and writing or deleting a record so that it succeeds or fails together with its schedule
 * entries. Much of the rest passes calls on to the one window that the kinds share. A save runs
 * through writeWithSchedule, which hands over to offerToAddAgain when the edited record has
 * vanished; refreshOnSaved then finds the row again in a list read afresh. Failures come back as
 * false after the user has been told why, with the reason worded by failureOf.
 */
#include "RecordKind.h"

#include "common/db/RecordSource.h"
#include "common/db/WriteTransaction.h"
#include "common/ui/EntrySession.h"
#include "records/financial/Bank1.h"
#include "records/frame/MdiPd.h"
#include "records/frame/Module1.h"
#include "records/schedule/ExpirySchedule.h"

#include <QLabel>
#include <QSqlError>
#include <QSqlRecord>
#include <QPushButton>

namespace records {

RecordKind::RecordKind(Bank1 &window, const QString &name, const QString &kindText)
    : QObject(&window)
    , name(name)
    , kindText(kindText)
    , entry(new ui::EntrySession(&window))
    , m_window(window)
{
    setObjectName(name);
    entry->setObjectName(name + QStringLiteral("Entry"));
}

RecordKind::~RecordKind() = default;

// The default puts back only the view tools; a kind that needs more after a cancel overrides this.
void RecordKind::afterCancel()
{
    RestoreViewTools();
}

// The session object lives on between entries, so callers learn whether an add or edit is running
// from null or not null, not from the entry member itself.
ui::EntrySession *RecordKind::openEntry() const
{
    return entry->isOpen() ? entry : nullptr;
}

void RecordKind::RecPrevious()
{
    // Without records there is no first one to return to, so an empty or missing list ends here
    // without a message.
    if (!data || data->recordCount() == 0)
        return;
    data->movePrevious();
    // Stepping back from the first record lands before it, where no record is current; moveFirst
    // makes the first one current again once the message is closed.
    if (data->bof()) {
        inform(QStringLiteral("You are on the First Record"), MessageTitle);
        data->moveFirst();
    }
}

void RecordKind::RecNext()
{
    if (!data || data->recordCount() == 0)
        return;
    data->moveNext();
    // The mirror of RecPrevious: moving on from record 5 of 5 passes the end, and moveLast returns
    // to record 5.
    if (data->eof()) {
        inform(QStringLiteral("You are on the Last Record"), MessageTitle);
        data->moveLast();
    }
}

bool RecordKind::confirmDelete() const
{
    // A kind that does not override describeCurrent gives an empty text, and the question then
    // stands alone without the blank line and the name.
    const QString record = describeCurrent();
    return askYesNo(QStringLiteral("You want to Delete this Record")
                        + (record.isEmpty() ? QString() : QStringLiteral("\n\n") + record),
                    MessageTitle);
}

db::DatabasePtr RecordKind::database() const
{
    return m_window.m_db;
}

bool RecordKind::canWrite() const
{
    return m_window.writable();
}

ui::ToolBars *RecordKind::toolbar() const
{
    return m_window.TBank;
}

QLabel *RecordKind::modeLabel() const
{
    return m_window.LblView;
}

QLabel *RecordKind::userNameLabel() const
{
    return m_window.lblUsername;
}

void RecordKind::showPositionText(const QString &text)
{
    MdiPd::instance().setRecordText(text);
}

void RecordKind::Locked()
{
    m_window.Locked();
}

void RecordKind::UnLocked()
{
    m_window.UnLocked();
}

void RecordKind::RestoreViewTools()
{
    m_window.RestoreViewTools();
}

void RecordKind::EnableAddEditTools(bool enabled)
{
    m_window.EnableAddEditTools(enabled);
}

void RecordKind::FormEdit()
{
    m_window.FormEdit();
}

void RecordKind::clearPeriodBoxes()
{
    m_window.clearPeriodBoxes();
}

QList<QObject *> RecordKind::windowWaysOut() const
{
    return m_window.waysOutOfKinds();
}

db::RecordSource *RecordKind::pickerSource() const
{
    return m_window.Data2;
}

void RecordKind::loadPicker(QWidget *picker, const QString &source, const QVariantList &values)
{
    m_window.loadPicker(picker, source, values);
}

void RecordKind::loadPersonList(QWidget *picker)
{
    m_window.loadPersonList(picker);
}

void RecordKind::loadBankList(QWidget *picker, bool sorted)
{
    m_window.loadBankList(picker, sorted);
}

db::RecordSource *RecordKind::newDataControl(const QString &objectName)
{
    auto *source = new db::RecordSource(m_window.m_db, this);
    source->setObjectName(objectName);
    return source;
}

// Success needs three steps in order: the record's update, its schedule entries, the commit. An
// empty schedule function counts as done, so the record is still committed.
bool RecordKind::writeWithSchedule(db::RecordSource *source, const std::function<db::Written(qint64 id)> &schedule)
{
    // Checked before the source is touched, so a refused number leaves the pending record exactly
    // as it was.
    if (const QString why = refusedNumber(fields); !why.isEmpty()) {
        reportNotSaved(why);
        return false;
    }
    if (!canWrite()) {
        reportNotSaved(failureOf(source));
        return false;
    }
    // Mode and position are noted before update() ends the pending edit; the recovery after a
    // failed schedule or commit needs both.
    const db::RecordSource::EditMode mode = source->editMode();
    const int position = source->absolutePosition();
    db::Written written;
    {
        // The record and its entries are one write; the id the entries are keyed by is
        // read back inside it.
        db::WriteTransaction transaction(database()->sql());
        if (!transaction.isOpen()) {
            reportNotSaved(transaction.failure().message());
            return false;
        }
        if (!source->update()) {
            // Both answers are taken before the rollback, while the source still reflects the
            // failed update.
            const bool gone = source->recordGone();
            const QString reason = failureOf(source);
            transaction.rollback();
            // The rollback has to come first, because offerToAddAgain begins a transaction of its
            // own on the same database.
            if (gone)
                return offerToAddAgain(source, schedule);
            reportNotSaved(reason);
            return false;
        }
        written = schedule ? schedule(source->value(QStringLiteral("ID")).toLongLong()) : db::Written::done();
        if (written)
            written = transaction.commit();
    }
    if (!written) {
        // Nothing reached the file: the record is pending once more, so that a second Save
        // writes the panel, which keeps what was typed.
        if (mode == db::RecordSource::EditMode::Edit) {
            // An edit goes back to the row it came from before editing resumes; otherwise a second
            // Save could write the panel into another record.
            source->moveTo(position);
            source->edit();
        } else {
            source->addNew();
        }
        reportNotSaved(written.message());
        return false;
    }
    return true;
}

bool RecordKind::offerToAddAgain(db::RecordSource *source, const std::function<db::Written(qint64 id)> &schedule)
{
    // Nothing was written: the panel keeps what was typed whatever the answer.
    if (!askYesNo(QStringLiteral("The record was not saved.\n\n%1\n\nAdd it again as a new record, with what you "
                                 "typed? No keeps it open here.")
                      .arg(failureOf(source)),
                  MessageTitle, platform::Prompts::Icon::Question))
        return false;
    db::Written written;
    {
        db::WriteTransaction transaction(database()->sql());
        if (!transaction.isOpen()) {
            reportNotSaved(transaction.failure().message());
            return false;
        }
        // The schedule below must use the ID read after this call, since the entries belong to the
        // newly added record and not to the one that disappeared.
        if (!source->addAgain()) {
            const QString reason = failureOf(source);
            transaction.rollback();
            reportNotSaved(reason);
            return false;
        }
        written = schedule ? schedule(source->value(QStringLiteral("ID")).toLongLong()) : db::Written::done();
        if (written)
            written = transaction.commit();
    }
    if (!written) {
        // Still nothing in the file; the panel is a new record now, as the user chose.
        source->addNew();
        reportNotSaved(written.message());
        return false;
    }
    return true;
}

void RecordKind::refreshOnSaved(db::RecordSource *source)
{
    // The record and its ID are copied before refresh() reads the rows again, after which the
    // current record may be another.
    const QSqlRecord saved = source->record();
    const QVariant id = source->fieldIndex(QStringLiteral("ID")) >= 0 ? source->value(QStringLiteral("ID")) : QVariant();
    source->refresh();
    if (!id.isNull()) {
        source->findFirst(QStringLiteral("ID"), id);
        return;
    }
    // A table without a key: the first record that holds what was saved.
    if (!saved.isEmpty())
        source->findFirst([&saved](const QSqlRecord &r) {
            // Fields are matched by name, and one difference rules a row out. Of two identical
            // rows the first is taken.
            for (int i = 0; i < saved.count(); ++i)
                if (r.value(saved.fieldName(i)) != saved.value(i))
                    return false;
            return true;
        });
}

bool RecordKind::writeRecord(db::RecordSource *source)
{
    // The empty function makes writeWithSchedule skip the entries and go straight to the commit.
    return writeWithSchedule(source, {});
}

bool RecordKind::deleteRecord(db::RecordSource *source)
{
    // The write check comes first, so deleteCurrent is not tried on a file open for reading only,
    // and failureOf then gives that as the reason.
    if (canWrite() && source->deleteCurrent())
        return true;
    reportNotDeleted(failureOf(source));
    return false;
}

bool RecordKind::deleteWithEntries(db::RecordSource *source, const QStringList &codes)
{
    if (!canWrite() || !source->hasCurrent()) {
        reportNotDeleted(failureOf(source));
        return false;
    }
    // Read while the record is still current, since the entries are found by this ID.
    const qint64 id = source->value(QStringLiteral("ID")).toLongLong();
    db::WriteTransaction transaction(database()->sql());
    if (!transaction.isOpen()) {
        reportNotDeleted(transaction.failure().message());
        return false;
    }
    // Entries go first and the record second; if the record then cannot be deleted, the rollback
    // brings its entries back.
    if (const db::Written removed = schedule::RemoveRecordEntries(database(), id, codes); !removed) {
        transaction.rollback();
        reportNotDeleted(QStringLiteral("Its entries in the diary could not be removed: %1").arg(removed.message()));
        return false;
    }
    if (!source->deleteCurrent()) {
        const QString reason = failureOf(source);
        transaction.rollback();
        reportNotDeleted(reason);
        return false;
    }
    if (const db::Written committed = transaction.commit(); !committed) {
        // The source has already carried out its delete when the commit fails, so its rows are
        // read again to match the file.
        source->refresh();
        reportNotDeleted(committed.message());
        return false;
    }
    return true;
}

QString RecordKind::failureOf(const db::RecordSource *source) const
{
    // A file that takes no writes explains the failure better than the source's last error, which
    // may be empty because no write was tried.
    if (!canWrite())
        return db::userDatabaseProblem();
    const QString error = source->lastError().trimmed();
    return error.isEmpty() ? QStringLiteral("The records file could not be written.") : error;
}

void RecordKind::reportNotSaved(const QString &reason) const
{
    inform(QStringLiteral("The record was not saved.\n\n%1\n\nWhat you typed is kept: save again, or cancel.").arg(reason),
           MessageTitle, platform::Prompts::Icon::Exclamation);
}

void RecordKind::reportNotDeleted(const QString &reason) const
{
    inform(QStringLiteral("The record was not deleted.\n\n%1").arg(reason), MessageTitle,
           platform::Prompts::Icon::Exclamation);
}

void openData(db::RecordSource *data, const QString &source, const QVariantList &values)
{
    // The source is set before the refresh, which reads the rows it names with the given values.
    data->setRecordSource(source, values);
    data->refresh();
}

}  // namespace records
