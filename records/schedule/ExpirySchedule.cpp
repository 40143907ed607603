/*
 * Keeps the schedule entries that belong to records: expiry dates with their reminders, due dates
 * and premium payments. Each writer reads the module's row in PDA_SCHSETUP, builds an entry and
 * hands it to ScheduleWriter under a key made of a code and the record's id. Saving a record again
 * therefore changes its entry and adds no second one. The lookup and the writes of one call share
 * a transaction, and the result tells the caller whether they were taken.
 */
#include "ExpirySchedule.h"

#include "common/db/Recordset.h"
#include "common/db/WriteTransaction.h"
#include "common/schedule/ScheduleWriter.h"

#include <QLocale>

namespace records::schedule {

namespace {

::schedule::Entry expiryEntry(const QDate &date, const QString &desc, const ModuleSetup &setup, bool withCategories)
{
    ::schedule::Entry e;
    e.date = date;
    e.desc = desc;
    // Left out by CopyDueDateToScheduler when the module has no setup row, since there are then no
    // categories to copy.
    if (withCategories) {
        e.categ1 = setup.category1;
        e.categ2 = setup.category2;
    }
    e.type = QStringLiteral("Expiry");
    e.diary = false;
    e.priority = QStringLiteral("3");
    return e;
}

QString key(const QString &code, qint64 id)
{
    // Code LIC and id 12 give LIC12. Nothing separates the two parts, so a code must not end in a
    // digit: LIC1 with id 2 would give the same key. Changing this form would cut existing entries
    // off from their records.
    return code + QString::number(id);
}

}  // namespace

ModuleSetup readModuleSetup(const db::DatabasePtr &database, const QString &module)
{
    ModuleSetup setup;
    if (!database)
        return setup;
    const auto row = db::firstRow(database->sql(), QStringLiteral("select * from PDA_SCHSETUP where [MODULE]=?"), {module});
    if (!row)
        return setup;
    // Set only after a row was read, so a caller can tell a missing setup from one whose switches
    // are off.
    setup.found = true;
    setup.copyToSchedule = db::asBool(row->value(QStringLiteral("COPYTOSCH")));
    setup.reminders = db::asBool(row->value(QStringLiteral("REMINDERSCH")));
    setup.category1 = db::fieldText(*row, QStringLiteral("CATEGORY1"));
    setup.category2 = db::fieldText(*row, QStringLiteral("CATEGORY2"));
    return setup;
}

QString entryDateText(const QDate &date)
{
    // Follows the default locale, so the result is for reading within an entry's text and not for
    // parsing or comparing.
    return QLocale().toString(date, QLocale::ShortFormat);
}

db::Written CopyExpiryToScheduler(const db::DatabasePtr &database, qint64 recordId, const QString &recordText,
                                  const QDate &expiry, const QString &expiryCode, const QString &reminderCode,
                                  const QString &module, const QDate &today)
{
    if (!database)
        return db::Written::refused(db::userDatabaseProblem());
    // The setup is read and each entry looked up before it is written: all of it inside
    // the one write, so that another program's write in between cannot double an entry.
    return db::inOneTransaction(database->sql(), [&] {
        const ModuleSetup setup = readModuleSetup(database, module);
        ::schedule::ScheduleWriter writer(database);
        // Without a valid expiry, both the entry and its reminder count from today.
        const QDate date = expiry.isValid() ? expiry : today;
        // A switch that is off removes the entry, so one written under an earlier setup goes at
        // the next call.
        db::Written written =
            setup.copyToSchedule
                ? writer.upsertByKey(key(expiryCode, recordId),
                                     expiryEntry(date,
                                                 QStringLiteral("From ") + module + QStringLiteral("  Expiry Date of ")
                                                     + recordText,
                                                 setup, true))
                : writer.removeByKey(key(expiryCode, recordId));
        if (!written)
            return written;
        // The reminder has its own switch and key, independent of the expiry entry. It stands 30
        // days earlier: an expiry on 31 March gives a reminder on 1 March, whose text names 31
        // March.
        if (setup.reminders)
            return writer.upsertByKey(key(reminderCode, recordId),
                                      expiryEntry(date.addDays(-30),
                                                  QStringLiteral(" From ") + module
                                                      + QStringLiteral("  Reminder  Expiry Date of ") + recordText
                                                      + QStringLiteral(" Is ") + entryDateText(date),
                                                  setup, true));
        return writer.removeByKey(key(reminderCode, recordId));
    });
}

db::Written CopyDueDateToScheduler(const db::DatabasePtr &database, qint64 recordId, const QString &recordText,
                                   const QDate &due, const QString &dueCode, const QString &module, int checkState)
{
    // No due date counts as success and leaves the schedule untouched; this is tested before the
    // database, so it holds without one too.
    if (!due.isValid())
        return db::Written::done();
    if (!database)
        return db::Written::refused(db::userDatabaseProblem());
    return db::inOneTransaction(database->sql(), [&] {
        const ModuleSetup setup = readModuleSetup(database, module);
        ::schedule::ScheduleWriter writer(database);
        // Here the caller's check box decides, not the module's copy switch; 0 is unchecked. When
        // checked, the entry stands 15 days ahead: due on 20 June, entered on 5 June.
        if (checkState == 0)
            return writer.removeByKey(key(dueCode, recordId));
        return writer.upsertByKey(key(dueCode, recordId),
                                  expiryEntry(due.addDays(-15),
                                              QStringLiteral("From ") + module + QStringLiteral("  Next Due Date of ")
                                                  + recordText,
                                              setup, setup.found));
    });
}

db::Written RemoveRecordEntries(const db::DatabasePtr &database, qint64 recordId, const QStringList &codes)
{
    if (!database)
        return db::Written::refused(db::userDatabaseProblem());
    return db::inOneTransaction(database->sql(), [&] {
        ::schedule::ScheduleWriter writer(database);
        db::Written all = db::Written::done();
        for (const QString &code : codes) {
            const db::Written removed = writer.removeByKey(key(code, recordId));
            // The first refusal ends the loop and is returned in place of the count. Otherwise
            // rows is the sum over all codes, and an empty list gives a plain success.
            if (!removed)
                return removed;
            all.rows += removed.rows;
        }
        return all;
    });
}

db::Written WritePremiumEntry(const db::DatabasePtr &database, qint64 paymentId, const QDate &due,
                              const QString &person, const QString &premium, const QDate &today)
{
    if (!database)
        return db::Written::refused(db::userDatabaseProblem());
    return db::inOneTransaction(database->sql(), [&] {
        const ModuleSetup setup = readModuleSetup(database, QStringLiteral("Life Insurance"));
        // A module that is not copied to the schedule is no failure: PaymentSave_Click sees
        // success and goes on to the posting.
        if (!setup.found || !setup.copyToSchedule)
            return db::Written::done();
        // Written in place like the other entries, so that a done mark stays.
        return ::schedule::ScheduleWriter(database).upsertByKey(
            key(QStringLiteral("LIC"), paymentId),
            expiryEntry(due.isValid() ? due : today,
                        QStringLiteral("Premium Paid for Insurance policy of ") + person + QStringLiteral(" of ")
                            + premium,
                        setup, true));
    });
}

}  // namespace records::schedule
