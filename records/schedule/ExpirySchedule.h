#pragma once

#include "common/db/Database.h"
#include "common/db/Written.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace schedule {
class ScheduleWriter;
}

// The records' entries in the diary's schedule OVS_SCHEDULAR: a record's expiry entry
// and its reminder 30 days before, an insurance policy's next due date 15 days before,
// a premium payment's entry. Each is keyed by a code and the record's id ("FD12") and
// written in place when it is there, so the diary's own marks (done) stay.
namespace records::schedule {

// A module's row of PDA_SCHSETUP.
struct ModuleSetup {
    bool found = false;
    bool copyToSchedule = false;
    bool reminders = false;
    QString category1;
    QString category2;
};
ModuleSetup readModuleSetup(const db::DatabasePtr &database, const QString &module);

// A date as the entries' texts show it: the short date form.
QString entryDateText(const QDate &date);

// Writes or removes a saved record's expiry entry (code + id) and reminder entry
// (reminder code + id) by the module's two switches; no setup row removes both. An
// invalid expiry date stands for today. Both entries are written together or neither is;
// the failure, where there is one.
db::Written CopyExpiryToScheduler(const db::DatabasePtr &database, qint64 recordId, const QString &recordText,
                           const QDate &expiry, const QString &expiryCode, const QString &reminderCode,
                           const QString &module, const QDate &today);

// Writes or removes an insurance policy's next-due entry by its "Update to Scheduler"
// box (0 unticked removes it); a due date that is not a date leaves the entry alone.
db::Written CopyDueDateToScheduler(const db::DatabasePtr &database, qint64 recordId, const QString &recordText,
                            const QDate &due, const QString &dueCode, const QString &module, int checkState);

// Removes a deleted record's entries, one key per code (code + id), all or none; the
// failure where the database refused.
db::Written RemoveRecordEntries(const db::DatabasePtr &database, qint64 recordId, const QStringList &codes);

// A premium payment's entry "LIC" + payment id, when the "Life Insurance" module's
// copy switch is on; dated on the due date (today when there is none).
db::Written WritePremiumEntry(const db::DatabasePtr &database, qint64 paymentId, const QDate &due, const QString &person,
                       const QString &premium, const QDate &today);

}  // namespace records::schedule
