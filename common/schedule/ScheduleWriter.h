#pragma once

#include "common/db/Database.h"
#include "common/db/Written.h"

#include <QDate>
#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QTime>
#include <optional>

// Rows of the schedule table OVS_SCHEDULAR, the dated entries that the diary, the
// records program and the executive desktop share. A writer says which fields it
// sets; the others are not written, so a new row takes the table's defaults (Done,
// diary and recurring False, the rest empty) and an edited row keeps its own.
namespace schedule {

struct Entry {
    std::optional<QDate> date;
    std::optional<QTime> time;  // Ttime, a time of day
    std::optional<QString> priority;
    std::optional<QString> categ1;
    std::optional<QString> categ2;
    std::optional<QString> desc;
    std::optional<QString> person;
    std::optional<QString> type;
    std::optional<bool> done;
    std::optional<bool> diary;
    std::optional<bool> recurring;
    std::optional<QString> recid;
    std::optional<QString> frm;  // the origin key
};

class ScheduleWriter {
public:
    explicit ScheduleWriter(db::DatabasePtr database);

    // The highest id of the table, 0 when it has no rows; nothing when it cannot be read.
    std::optional<qint64> highestId() const;

    // Adds a row; its id, read back after the insert. Nothing when the insert failed, and
    // lastFailure() says why.
    std::optional<qint64> add(const Entry &entry);
    const db::Written &lastFailure() const { return m_lastFailure; }
    // Sets the entry's fields on the row with the id; the failure where the statement
    // failed (a row that is no longer there is no failure: nothing changes).
    db::Written update(qint64 id, const Entry &entry);

    // Edits the first row whose origin key is key (letter case ignored), or adds a row
    // with that key when there is none.
    db::Written upsertByKey(const QString &key, const Entry &entry);
    // Removes the rows whose origin key is key (letter case ignored).
    db::Written removeByKey(const QString &key);
    // Removes the rows whose origin key begins with prefix, except those that begin
    // with excluded: a two-letter code ("CC") keeps the rows of its reminder code
    // ("CCR"). Letter case is ignored.
    db::Written removeByPrefix(const QString &prefix, const QString &excluded = QString());

private:
    // A statement prepared once for the writer's life: a writer that writes many rows
    // (a module's expiries) does not parse the same statement for each.
    QSqlQuery &statement(const QString &sql);

    db::DatabasePtr m_db;
    QHash<QString, QSqlQuery> m_statements;
    db::Written m_lastFailure;
};

}  // namespace schedule
