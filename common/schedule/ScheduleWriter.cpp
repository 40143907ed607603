/*
 * Builds and runs the SQL that changes OVS_SCHEDULAR. fieldsOf collects only the fields an Entry
 * sets; add and update build their statement from those column names and bind the values. Prepared
 * statements are cached by their text, so each combination of fields is prepared once. upsertByKey
 * looks the key up and hands over to update or add, while the removals go through db::execute,
 * outside the cache.
 */
#include "ScheduleWriter.h"

#include "common/db/Recordset.h"
#include "common/text/DateValues.h"

#include <QSqlQuery>

namespace schedule {

namespace {

// The fields that an entry sets, as quoted column names and bound values.
struct Fields {
    QStringList names;
    QVariantList values;
};

QVariant yesNo(bool value)
{
    return value ? -1 : 0;  // True as the databases of the family store it
}

// An unset field leaves its column out, but a date or time that is set and invalid is written as
// Null, which clears the column. The two lists grow in step, so a name and its value share a
// position.
Fields fieldsOf(const Entry &e)
{
    Fields f;
    auto put = [&](const char *name, const QVariant &value) {
        f.names << QStringLiteral("\"%1\"").arg(QLatin1String(name));
        f.values << value;
    };
    if (e.date)
        put("Date", e.date->isValid() ? QVariant(text::storedDate(*e.date)) : QVariant());
    if (e.time)
        put("Ttime", e.time->isValid() ? QVariant(text::storedTime(*e.time)) : QVariant());
    if (e.priority)
        put("priority", *e.priority);
    if (e.categ1)
        put("categ1", *e.categ1);
    if (e.categ2)
        put("categ2", *e.categ2);
    if (e.desc)
        put("Desc", *e.desc);
    if (e.person)
        put("person", *e.person);
    if (e.type)
        put("Type", *e.type);
    if (e.done)
        put("Done", yesNo(*e.done));
    if (e.diary)
        put("diary", yesNo(*e.diary));
    if (e.recurring)
        put("recurring", yesNo(*e.recurring));
    if (e.recid)
        put("recid", *e.recid);
    if (e.frm)
        put("frm", *e.frm);
    return f;
}

// A writer made without a database (the file could not be opened) writes nothing.
db::Written noDatabase()
{
    return db::Written::refused(QStringLiteral("The schedule's database could not be opened; nothing was written."));
}

}  // namespace

ScheduleWriter::ScheduleWriter(db::DatabasePtr database)
    : m_db(std::move(database))
{
}

// Needs a non-null m_db. The reference points into the hash, and a later call with a new text may
// move its entries, so finish with one before asking for another.
QSqlQuery &ScheduleWriter::statement(const QString &sql)
{
    auto it = m_statements.find(sql);
    if (it == m_statements.end()) {
        it = m_statements.insert(sql, QSqlQuery(m_db->sql()));
        it->prepare(sql);
    }
    return *it;
}

std::optional<qint64> ScheduleWriter::highestId() const
{
    if (!m_db)
        return std::nullopt;
    // max() over an empty table still yields one row, holding Null, which becomes 0; no row means
    // that the query failed.
    const auto row = db::firstRow(m_db->sql(), QStringLiteral("select max(id) from OVS_SCHEDULAR"));
    if (!row)
        return std::nullopt;
    return row->value(0).isNull() ? 0 : row->value(0).toLongLong();
}

std::optional<qint64> ScheduleWriter::add(const Entry &entry)
{
    if (!m_db)
        return std::nullopt;
    const Fields f = fieldsOf(entry);
    // With date and done set this gives ("Date","Done") values (?,?). An empty column list would
    // not be valid SQL, hence the default values form.
    const QString sql = f.names.isEmpty()
        ? QStringLiteral("insert into OVS_SCHEDULAR default values")
        : QStringLiteral("insert into OVS_SCHEDULAR (%1) values (%2)")
              .arg(f.names.join(QLatin1Char(',')), QStringList(f.names.size(), QStringLiteral("?")).join(QLatin1Char(',')));
    QSqlQuery &q = statement(sql);
    for (const QVariant &v : f.values)
        q.addBindValue(v);
    if (!q.exec()) {
        m_lastFailure = db::Written::failedQuery(q);
        return std::nullopt;
    }
    return q.lastInsertId().toLongLong();
}

db::Written ScheduleWriter::update(qint64 id, const Entry &entry)
{
    if (!m_db)
        return noDatabase();
    Fields f = fieldsOf(entry);
    if (f.names.isEmpty())
        return db::Written::done();
    QStringList sets;
    for (const QString &name : f.names)
        sets << name + QStringLiteral("=?");
    // The id goes last because its placeholder follows those of the set list.
    f.values << id;
    QSqlQuery &q = statement(QStringLiteral("update OVS_SCHEDULAR set %1 where id=?").arg(sets.join(QLatin1Char(','))));
    for (const QVariant &v : std::as_const(f.values))
        q.addBindValue(v);
    const bool ran = q.exec();
    return db::Written::of(q, ran);
}

db::Written ScheduleWriter::upsertByKey(const QString &key, const Entry &entry)
{
    if (!m_db)
        return noDatabase();
    QSqlQuery &q = statement(QStringLiteral("select id from OVS_SCHEDULAR where frm=? collate UNOCASE order by id"));
    q.addBindValue(key);
    if (!q.exec())
        return db::Written::failedQuery(q);
    if (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        // Copy the id and finish the select first: update may add to the statement cache, after
        // which q may no longer be valid.
        q.finish();
        return update(id, entry);
    }
    q.finish();
    Entry added = entry;
    // Here the key replaces the entry's own frm; on the edit path a frm that is set is written as
    // given.
    added.frm = key;
    return add(added) ? db::Written::done(1) : m_lastFailure;
}

db::Written ScheduleWriter::removeByKey(const QString &key)
{
    if (!m_db)
        return noDatabase();
    return db::execute(m_db->sql(), QStringLiteral("delete from OVS_SCHEDULAR where frm=? collate UNOCASE"), {key});
}

db::Written ScheduleWriter::removeByPrefix(const QString &prefix, const QString &excluded)
{
    if (!m_db)
        return noDatabase();
    // substr(frm,1,0) is empty for every row that has a key, so an empty prefix would delete them
    // all.
    if (prefix.isEmpty())
        return db::Written::refused(QStringLiteral("No schedule entries were named to remove."));
    // For "CC" without "CCR", "CC12" goes and "CCR12" stays. Unlike a like pattern, substr takes %
    // and _ literally.
    QString sql = QStringLiteral("delete from OVS_SCHEDULAR where substr(frm,1,%1)=? collate UNOCASE").arg(prefix.size());
    QVariantList values{prefix};
    if (!excluded.isEmpty()) {
        sql += QStringLiteral(" and substr(frm,1,%1)<>? collate UNOCASE").arg(excluded.size());
        values << excluded;
    }
    return db::execute(m_db->sql(), sql, values);
}

}  // namespace schedule
