#pragma once

#include "common/db/Database.h"
#include "common/db/Written.h"

#include <QDate>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <optional>

// Copying the expiries or the reminders of every record of a module into the diary's
// schedule at once, when the user switches the module on in the setup window, and
// removing them when the module is switched off. The eleven modules, their record
// tables, codes, flags and entry texts are here, in one table.
namespace records::schedule {

struct Module {
    QString name;           // the MODULE of PDA_SCHSETUP
    QString table;          // the record table
    QString fields;         // the fields its entries are made of
    QString selection;      // the rows walked: a condition on the table, or empty for all
    QString dateField;      // the expiry date of a record
    QString expiryCode;
    QString reminderCode;
    QString expiryFlag;     // the record's Yes/No fields that the switches set; empty: none
    QString reminderFlag;
    QChar reminderQuestion; // 'R', 'r' or 'E': the question when reminders are switched off
};

// The eleven modules; nothing for another name.
const QList<Module> &modules();
const Module *findModule(const QString &name);

// The texts of a record's entries; nothing when the expiry text cannot be worded (a
// field of a text that is one group is empty). The reminder's date ends its text.
std::optional<QString> expiryText(const Module &module, const QSqlRecord &record);
QString reminderText(const Module &module, const QSqlRecord &record, const QDate &reminderDate, const QDate &today);

// The dates of a record's entries; nothing when the record has no expiry date and the
// module takes none for it (the four modules of PDA_MASTER).
std::optional<QDate> expiryDate(const Module &module, const QSqlRecord &record, const QDate &today);
QDate reminderDate(const Module &module, const QSqlRecord &record, const QDate &today);

struct CopyResult {
    int written = 0;
    int skipped = 0;      // records that got no entry
    db::Written outcome;  // the failure, where the copy was refused: then nothing was written
};

// Writes an entry for every record of the module and sets the module's flag on each
// record that got one, in one transaction. A record that cannot be worded is skipped
// and counted; the others are written. Where the file refuses a write, none is kept.
CopyResult CopyModuleExpiries(const db::DatabasePtr &database, const Module &module, const QString &category1,
                              const QString &category2, const QDate &today);
CopyResult CopyModuleReminders(const db::DatabasePtr &database, const Module &module, const QString &category1,
                               const QString &category2, const QDate &today);

// Removes the module's entries (by their key's beginning; a two-letter expiry code keeps
// its reminder code's rows) and clears the flag of every record, in one transaction.
// Next-due and premium entries are never removed here.
db::Written RemoveModuleExpiries(const db::DatabasePtr &database, const Module &module);
db::Written RemoveModuleReminders(const db::DatabasePtr &database, const Module &module);

}  // namespace records::schedule
