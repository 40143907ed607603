/*
 * Turns a table of modules into schedule entries: it walks a module's records, works out a date
 * and a text for each and writes them under a key made of the module's code and the record's id.
 * Expiries and reminders go through the same two workers, copy and removeEntries, told apart by
 * one bool. Each worker runs as one transaction, so the entries and the records' flags change
 * together. The text and date functions only read the record handed to them, so the fields they
 * ask for have to be in the module's select list.
 */
#include "ModuleCopies.h"

#include "ExpirySchedule.h"
#include "common/db/Recordset.h"
#include "common/db/WriteTransaction.h"
#include "common/schedule/ScheduleWriter.h"
#include "common/text/DateValues.h"

#include <QHash>
#include <QSqlQuery>
#include <initializer_list>

namespace records::schedule {

namespace {

// A segment of an entry text: a literal, or a record's field.
struct Segment {
    // A segment counts as a field as soon as field is filled, and literal is then ignored; lit and
    // fld each fill just one of the two.
    QString literal;
    QString field;  // set for a field
};

Segment lit(const char *text)
{
    return {QString::fromUtf8(text), {}};
}

Segment fld(const char *name)
{
    return {{}, QString::fromLatin1(name)};
}

// A null value and a name the select did not return both come out as empty text, which is what
// join takes as a reason to drop a group.
QString fieldText(const QSqlRecord &record, const QString &name)
{
    const QVariant v = record.value(name);
    return v.isNull() ? QString() : v.toString();
}

// Segments joined; with group set, an empty field anywhere empties the whole group.
std::optional<QString> join(const QSqlRecord &record, std::initializer_list<Segment> segments, bool group)
{
    // With the segments Make, " - " and Model holding "X1" and "Y2" the result is "X1 - Y2". With
    // Model empty, a group gives nothing, while the ungrouped form gives "X1 - ".
    QString out;
    for (const Segment &p : segments) {
        if (p.field.isEmpty()) {
            out += p.literal;
            continue;
        }
        const QString value = fieldText(record, p.field);
        if (value.isEmpty() && group)
            return std::nullopt;
        out += value;
    }
    return out;
}

// A dropped group becomes empty text here, so the words around it stay. Where an empty field must
// cost the record its entry, join is called itself.
QString grp(const QSqlRecord &record, std::initializer_list<Segment> segments)
{
    return join(record, segments, true).value_or(QString());
}

QString plain(const QSqlRecord &record, std::initializer_list<Segment> segments)
{
    // join returns nothing only for a group, so with group false the optional holds a value and
    // can be read directly.
    return *join(record, segments, false);
}

::schedule::Entry entry(const QDate &date, const QString &description, const QString &category1,
                        const QString &category2)
{
    ::schedule::Entry e;
    e.date = date;
    e.desc = description;
    // Reminders carry this type too; the two kinds of entry are told apart by the code in their
    // key.
    e.type = QStringLiteral("Expiry");
    e.categ1 = category1;
    e.categ2 = category2;
    e.diary = false;
    e.priority = QStringLiteral("3");
    return e;
}

// Adds the entry under its key, or updates the one there (known: the module's entries
// by key, read once for the whole copy), with the module's categories.
db::Written WriteSchedulerEntry(::schedule::ScheduleWriter &writer, const QHash<QString, qint64> &known,
                                const QString &key, const QDate &date, const QString &description,
                                const QString &category1, const QString &category2)
{
    // The key is raised to upper case as the map's keys were, so "AuR5" finds an entry stored as
    // "AUR5". Looked up as it stands it would be missed and added a second time.
    const auto found = known.constFind(key.toUpper());
    if (found == known.constEnd()) {
        ::schedule::Entry e = entry(date, description, category1, category2);
        // Only an added entry needs its key; the update below finds its row by the schedule's own
        // id, which is what the map holds.
        e.frm = key;
        return writer.add(e) ? db::Written::done(1) : writer.lastFailure();
    }
    return writer.update(*found, entry(date, description, category1, category2));
}

// Told by table and not by name, so a further module on PDA_MASTER would follow the same rule for
// missing dates in expiryDate.
bool isMaster(const Module &m)
{
    return m.table == QLatin1String("PDA_MASTER");
}

// Names and conditions cannot be bound as values, so they are pasted in as text. They must
// therefore stay fixed text, such as the entries of modules().
QString selectSql(const Module &m)
{
    QString sql = QStringLiteral("select %1 from %2").arg(m.fields, m.table);
    if (!m.selection.isEmpty())
        sql += QStringLiteral(" where ") + m.selection;
    return sql;
}

// Reads the keys already in the schedule, walks the records writing one entry for each, then sets
// the flag with a single update. A failed write leaves the lambda at once with its reason and
// gives up the whole copy, while a record without a date or text is only counted. Fixed deposit 12
// gets the key "FD12" for its expiry and "FDR12" for its reminder.
CopyResult copy(const db::DatabasePtr &database, const Module &module, bool reminders, const QString &category1,
                const QString &category2, const QDate &today)
{
    CopyResult result;
    if (!database) {
        result.outcome = db::Written::refused(db::userDatabaseProblem());
        return result;
    }
    const QSqlDatabase sql = database->sql();
    // The entries there are read and the new ones written in one write: another program
    // writing meanwhile cannot make an entry twice.
    result.outcome = db::inOneTransaction(sql, [&] {
        ::schedule::ScheduleWriter writer(database);
        // The closing update has to leave these records out. Reminders add nothing to it, since
        // their date and text always come out.
        QVariantList skippedIds;
        // The module's entries already in the schedule, by key: each record's entry is
        // updated in place or added.
        const QString code = reminders ? module.reminderCode : module.expiryCode;
        // The rows come ordered by id and insert replaces an earlier value, so of two entries with
        // the same key the one with the higher id is updated.
        QHash<QString, qint64> existing;
        QSqlQuery entries(sql);
        entries.setForwardOnly(true);
        // As many characters are compared as the code has. For "FD" that also reads the "FDR"
        // rows, but a key such as "FDR12" never equals "FD12", so they are not matched.
        entries.prepare(
            QStringLiteral("select id, frm from OVS_SCHEDULAR where substr(frm,1,%1)=? collate UNOCASE order by id")
                .arg(code.size()));
        entries.addBindValue(code);
        if (!entries.exec())
            return db::Written::failedQuery(entries);
        while (entries.next())
            existing.insert(entries.value(1).toString().toUpper(), entries.value(0).toLongLong());
        entries.finish();
        QSqlQuery records(sql);
        records.setForwardOnly(true);
        if (!records.exec(selectSql(module)))
            return db::Written::failedQuery(records);
        while (records.next()) {
            const QSqlRecord record = records.record();
            // ID has to be among the fields of every module: it completes the key and names the
            // records to leave unflagged.
            const qint64 id = record.value(QStringLiteral("ID")).toLongLong();
            db::Written written;
            if (reminders) {
                const QDate date = reminderDate(module, record, today);
                written = WriteSchedulerEntry(writer, existing, code + QString::number(id), date,
                                              reminderText(module, record, date, today), category1, category2);
            } else {
                const std::optional<QDate> date = expiryDate(module, record, today);
                const std::optional<QString> text = expiryText(module, record);
                // A record that cannot be worded gets no entry; the others still do.
                if (!date || !text) {
                    ++result.skipped;
                    skippedIds << id;
                    continue;
                }
                written = WriteSchedulerEntry(writer, existing, code + QString::number(id), *date, *text, category1,
                                              category2);
            }
            if (!written)
                return written;
            // Counts updated entries as well as added ones.
            ++result.written;
        }
        // This query reads the same table that the flag update writes, so it is closed first.
        records.finish();
        // The module's flag on every record that got its entry.
        const QString flag = reminders ? module.reminderFlag : module.expiryFlag;
        // Modules without a flag field, such as Visa, are finished once their entries are written.
        if (flag.isEmpty())
            return db::Written::done(result.written);
        // The conditions are joined with "and", which binds tighter than "or". This is why the
        // selection of Fixed Deposit carries its own brackets; without them the skipped ids would
        // be left out for one of its two Item values only.
        QStringList conditions;
        if (!module.selection.isEmpty())
            conditions << module.selection;
        // One placeholder for each skipped id: for ids 4 and 9 the condition reads "ID not in
        // (?,?)" and the list is bound to it.
        if (!skippedIds.isEmpty())
            conditions << QStringLiteral("ID not in (%1)")
                              .arg(QStringList(skippedIds.size(), QStringLiteral("?")).join(QLatin1Char(',')));
        // The flag fields hold yes as -1; removeEntries puts them back to 0.
        QString update = QStringLiteral("update %1 set \"%2\"=-1").arg(module.table, flag);
        if (!conditions.isEmpty())
            update += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
        return db::execute(sql, update, skippedIds);
    });
    // Nothing of it stays: no record got its entry.
    if (!result.outcome)
        return CopyResult{0, 0, result.outcome};
    return result;
}

// Deletes the entries first and clears the flags only when that succeeded, both in one
// transaction, so a flag cannot be cleared while its entry remains.
db::Written removeEntries(const db::DatabasePtr &database, const Module &module, bool reminders)
{
    if (!database)
        return db::Written::refused(db::userDatabaseProblem());
    const QSqlDatabase sql = database->sql();
    return db::inOneTransaction(sql, [&] {
        ::schedule::ScheduleWriter writer(database);
        db::Written written;
        // A two-letter expiry code is the beginning of its own reminder code: "FD" also begins
        // "FDR12". The reminder code is passed along to keep those rows. Three-letter pairs such
        // as "Aut" and "AuR" do not overlap and need no exception.
        if (reminders)
            written = writer.removeByPrefix(module.reminderCode);
        else if (module.expiryCode.size() == 2)
            written = writer.removeByPrefix(module.expiryCode, module.reminderCode);
        else
            written = writer.removeByPrefix(module.expiryCode);
        const QString flag = reminders ? module.reminderFlag : module.expiryFlag;
        if (!written || flag.isEmpty())
            return written;
        // Clears the flag on the whole selection, including records that had no entry.
        QString update = QStringLiteral("update %1 set \"%2\"=0").arg(module.table, flag);
        if (!module.selection.isEmpty())
            update += QStringLiteral(" where ") + module.selection;
        return db::execute(sql, update);
    });
}

}  // namespace

const QList<Module> &modules()
{
    // The brackets are needed for the space in the column name; the texts ask the record for it
    // without them.
    const QString kMasterFields = QStringLiteral("ID, Item, [person name], Name, dtofexpiry");
    // The fixed deposits are walked under both of their Item values, as the deposit list
    // shows them.
    static const QList<Module> all{
        {QStringLiteral("Automobiles"), QStringLiteral("PDA_AUTO"), QStringLiteral("ID, Make, Model, Ins_Date_Exp"), {}, QStringLiteral("Ins_Date_Exp"),
         QStringLiteral("Aut"), QStringLiteral("AuR"), QStringLiteral("COPYTOSHEDULER"), QStringLiteral("REMINDERBEFORE"),
         QLatin1Char('R')},
        {QStringLiteral("Club Membership"), QStringLiteral("PDA_MEMBERSHIP"), QStringLiteral("ID, Type, Name, Date_Exp"), {}, QStringLiteral("Date_Exp"),
         QStringLiteral("CLM"), QStringLiteral("CLR"), QStringLiteral("COPYTOSHEDULER"), QStringLiteral("REMINDER"),
         QLatin1Char('r')},
        {QStringLiteral("Credit Cards"), QStringLiteral("PDA_MASTER"), kMasterFields, QStringLiteral("ITEM='Credit Card'"),
         QStringLiteral("dtofexpiry"), QStringLiteral("CC"), QStringLiteral("CCR"), QStringLiteral("CPTOSH"),
         QStringLiteral("REMINDERBEFORE"), QLatin1Char('R')},
        {QStringLiteral("Driving License"), QStringLiteral("PDA_MASTER"), kMasterFields, QStringLiteral("ITEM='Driving License'"),
         QStringLiteral("dtofexpiry"), QStringLiteral("DL"), QStringLiteral("DLR"), QStringLiteral("CPTOSH"),
         QStringLiteral("REMINDERBEFORE"), QLatin1Char('R')},
        {QStringLiteral("Firearm License"), QStringLiteral("PDA_MASTER"), kMasterFields, QStringLiteral("ITEM='Firearm License'"),
         QStringLiteral("dtofexpiry"), QStringLiteral("FAL"), QStringLiteral("FAR"), QStringLiteral("CPTOSH"),
         QStringLiteral("REMINDERBEFORE"), QLatin1Char('R')},
        {QStringLiteral("Fixed Deposit"), QStringLiteral("PDA_MASTER"), kMasterFields,
         QStringLiteral("(ITEM='Fixed Deposit' or ITEM='Deposit')"), QStringLiteral("dtofexpiry"), QStringLiteral("FD"),
         QStringLiteral("FDR"), QStringLiteral("CPTOSH"), QStringLiteral("REMINDERBEFORE"), QLatin1Char('R')},
        {QStringLiteral("Important Documents"), QStringLiteral("PDA_IMPDOCUMENTS"), QStringLiteral("ID, Category, DATE_EXPIRY"), {}, QStringLiteral("DATE_EXPIRY"),
         QStringLiteral("IMD"), QStringLiteral("IMR"), {}, {}, QLatin1Char('E')},
        {QStringLiteral("Insurance"), QStringLiteral("PDA_INSURANCE"), QStringLiteral("ID, [Group], [insurance company], policy, Expiry"), {}, QStringLiteral("Expiry"), QStringLiteral("INS"),
         QStringLiteral("INR"), QStringLiteral("COPYTOSCH"), QStringLiteral("REMIND"), QLatin1Char('R')},
        {QStringLiteral("Passports"), QStringLiteral("PDA_PASSPORT"), QStringLiteral("ID, PersonName, PP_Number, Date_Exp"), {}, QStringLiteral("Date_Exp"), QStringLiteral("PS"),
         QStringLiteral("PSR"), QStringLiteral("COPYTOSHEDULER"), QStringLiteral("REMINDBEFORE"), QLatin1Char('R')},
        {QStringLiteral("User Defined Records"), QStringLiteral("PDA_USERPDATA"), QStringLiteral("ID, Item, person, Expiry_date"), {}, QStringLiteral("Expiry_date"),
         QStringLiteral("UR"), QStringLiteral("URR"), QStringLiteral("COPYTOSCHEDULER"), QStringLiteral("REMINDER"),
         QLatin1Char('E')},
        {QStringLiteral("Visa"), QStringLiteral("PDA_VISA"), QStringLiteral("ID, PersonName, CountryName, DATE_EXPIRY"), {}, QStringLiteral("DATE_EXPIRY"), QStringLiteral("VS"),
         QStringLiteral("VSR"), {}, {}, QLatin1Char('E')},
    };
    // Built at the first call and shared afterwards, so pointers into the list stay valid while
    // the program runs.
    return all;
}

// The name has to match exactly, case included. The pointer leads into the shared list and is not
// the caller's to delete.
const Module *findModule(const QString &name)
{
    for (const Module &m : modules())
        if (m.name == name)
            return &m;
    return nullptr;
}

// What an empty field does depends on the module. Credit Cards, Firearm License, Fixed Deposit,
// Important Documents and Visa are one group and give nothing, so copy skips the record. Club
// Membership, Driving License and User Defined Records keep their literals around the gap.
// Automobiles, Insurance and Passports lose only the grouped part.
std::optional<QString> expiryText(const Module &module, const QSqlRecord &r)
{
    const QString &n = module.name;
    if (n == QLatin1String("Automobiles"))
        return lit(" Expiry of Insurance ").literal + grp(r, {fld("Make"), lit(" - "), fld("Model")});
    if (n == QLatin1String("Club Membership"))
        return plain(r, {lit(" Expiry of Membership  "), fld("Type"), lit(" "), fld("Name")});
    if (n == QLatin1String("Credit Cards") || n == QLatin1String("Firearm License") || n == QLatin1String("Fixed Deposit"))
        return join(r, {lit("Expiry of "), fld("Item"), lit(" of "), fld("person name"), lit("  "), fld("Name")}, true);
    if (n == QLatin1String("Driving License"))
        return plain(r, {lit("Expiry of "), fld("Item"), lit(" of "), fld("person name"), lit("  "), fld("Name")});
    if (n == QLatin1String("Important Documents"))
        return join(r, {lit(" Expiry of Important Document  "), lit(" "), fld("Category")}, true);
    if (n == QLatin1String("Insurance"))
        return plain(r, {lit(" Expiry of "), fld("Group"), lit(" Insurance of ")})
               + grp(r, {fld("insurance company"), lit("  "), fld("policy")});
    // The words " PPNo. " are grouped with the number, so a passport without one ends after the
    // person's name.
    if (n == QLatin1String("Passports"))
        return plain(r, {lit("Expiry of Passport of "), fld("PersonName")}) + grp(r, {lit(" PPNo. "), fld("PP_Number")});
    if (n == QLatin1String("User Defined Records"))
        return plain(r, {lit("Expiry of Document "), fld("Item"), lit("  "), fld("person")});
    if (n == QLatin1String("Visa"))
        return join(r, {lit("Expiry of visa of "), fld("PersonName"), lit(" "), fld("CountryName")}, true);
    return std::nullopt;
}

// Unlike expiryText this always gives a text: an emptied group falls away and the rest stands, so
// a record with a missing field still gets its reminder.
QString reminderText(const Module &module, const QSqlRecord &r, const QDate &reminderDate, const QDate &today)
{
    const QString n = module.name;
    const QString date = entryDateText(reminderDate);
    if (n == QLatin1String("Automobiles"))
        return QStringLiteral("Reminder!!! Expiry of  Insurance ") + grp(r, {fld("Make"), lit(" - "), fld("Model")})
               + QStringLiteral(" is ") + date;
    if (n == QLatin1String("Club Membership"))
        return grp(r, {lit("Reminder!!! Expiry of Membership  "), fld("Type"), lit(" "), fld("Name")})
               + QStringLiteral(" is ") + date;
    // The closing " is " belongs to the group, so without a person the text is the date alone.
    if (n == QLatin1String("Credit Cards"))
        return grp(r, {lit("Reminder!!! Expiry of "), fld("Item"), lit(" of "), fld("person name"), lit(" is ")}) + date;
    if (n == QLatin1String("Driving License"))
        return grp(r, {lit("Reminder!!! Expiry of "), fld("Item"), lit(" of "), fld("person name")})
               + QStringLiteral(" Is ") + date;
    // Two groups, so a missing person drops only the name and " Is ", while the opening words with
    // the Item stay.
    if (n == QLatin1String("Firearm License"))
        return grp(r, {lit("Reminder!!! Expiry of "), fld("Item"), lit(" of ")}) + grp(r, {fld("person name"), lit(" Is ")})
               + date;
    if (n == QLatin1String("Fixed Deposit")) {
        // The deposit's text ends with its own date: 30 days before the expiry, or today.
        const QDate expiry = text::readDate(r.value(QStringLiteral("dtofexpiry")));
        return grp(r, {lit("Reminder!!! Expiry of "), fld("Item"), lit(" of "), fld("person name"), lit(" Is ")})
               + entryDateText(expiry.isValid() ? expiry.addDays(-30) : today);
    }
    if (n == QLatin1String("Important Documents"))
        return grp(r, {lit("Reminder!!! Expiry of  Important Documents "), lit(" "), fld("Category")}) + date;
    if (n == QLatin1String("Insurance"))
        return plain(r, {lit("Reminder Expiry of "), fld("Group"), lit(" Insurance ")})
               + grp(r, {fld("insurance company"), lit("  "), fld("policy")}) + QStringLiteral(" is ") + date;
    if (n == QLatin1String("Passports"))
        return plain(r, {lit("Reminder!!! Expiry of   Passport of "), fld("PersonName"), lit(" PPNo. "), fld("PP_Number"),
                         lit(" is ")})
               + date;
    if (n == QLatin1String("User Defined Records"))
        return plain(r, {lit("Reminder!!! Expiry of Document "), fld("Item"), lit("  "), fld("person"), lit(" is ")}) + date;
    if (n == QLatin1String("Visa"))
        return grp(r, {lit("Reminder!!! Expiry of visa of "), fld("PersonName"), lit(" "), fld("CountryName")})
               + QStringLiteral(" is ") + date;
    return QString();
}

std::optional<QDate> expiryDate(const Module &module, const QSqlRecord &record, const QDate &today)
{
    const QDate date = text::readDate(record.value(module.dateField));
    if (date.isValid())
        return date;
    if (isMaster(module))
        return std::nullopt;
    // Reached only without a usable date. With 31 March as today, a user defined record is dated 1
    // March and a record of the other modules 31 March.
    return module.name == QLatin1String("User Defined Records") ? today.addDays(-30) : today;
}

// An expiry on 31 March is reminded on 1 March. Without a date today takes its place, here for the
// PDA_MASTER modules too, so their records get a reminder even where expiryDate gives nothing.
QDate reminderDate(const Module &module, const QSqlRecord &record, const QDate &today)
{
    const QDate date = text::readDate(record.value(module.dateField));
    return (date.isValid() ? date : today).addDays(-30);
}

CopyResult CopyModuleExpiries(const db::DatabasePtr &database, const Module &module, const QString &category1,
                              const QString &category2, const QDate &today)
{
    return copy(database, module, false, category1, category2, today);
}

CopyResult CopyModuleReminders(const db::DatabasePtr &database, const Module &module, const QString &category1,
                               const QString &category2, const QDate &today)
{
    return copy(database, module, true, category1, category2, today);
}

db::Written RemoveModuleExpiries(const db::DatabasePtr &database, const Module &module)
{
    return removeEntries(database, module, false);
}

db::Written RemoveModuleReminders(const db::DatabasePtr &database, const Module &module)
{
    return removeEntries(database, module, true);
}

}  // namespace records::schedule
