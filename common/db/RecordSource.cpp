/*
 * Runs a table name or SELECT, keeps the whole result in memory and lets a window step through and
 * change it. setRecordSource only parses the text; refresh runs it and fills m_cells, one flat
 * list that the width of m_rowFields cuts into rows. For a simple one-table source m_table is set
 * and each row starts with the engine's rowid, by which updates, reloads and deletes find the
 * record. Changes gather in m_pending after addNew or edit; update sends them to the database
 * first, then brings m_cells into line and emits the signals.
 */
#include "RecordSource.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>

namespace db {

namespace {

// The alias under which a row carries its rowid; record() and m_fields leave it out, and addAgain
// must skip it because it is no column of the table.
const QString kRowId = QStringLiteral("__rowid");

// A quote inside the name is doubled, so a"b becomes "a""b" and the name cannot end early in the
// SQL.
QString quoted(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

}  // namespace

RecordSource::RecordSource(DatabasePtr database, QObject *parent)
    : QObject(parent)
    , m_db(std::move(database))
{
}

// Runs nothing: the rows held still come from the former source until refresh() is called. A
// source that fits neither pattern, such as a join or a computed column, leaves m_table empty and
// is read-only.
void RecordSource::setRecordSource(const QString &source, const QVariantList &values)
{
    m_source = source.trimmed();
    m_values = values;
    m_table.clear();
    m_columns.clear();
    m_rest.clear();
    // A table, or a SELECT of plain columns from one table (its name bare, quoted or in
    // brackets), can be written back.
    static const QRegularExpression bareName(QStringLiteral(R"re(^"?([A-Za-z_][A-Za-z0-9_ ]*)"?$)re"));
    static const QRegularExpression simpleSelect(
        QStringLiteral(R"re(^select\s+(\*|[A-Za-z_][A-Za-z0-9_]*(?:\s*,\s*[A-Za-z_][A-Za-z0-9_]*)*)\s+from\s+)re"
                       R"re(["\[]?([A-Za-z_][A-Za-z0-9_]*)["\]]?(\s+(where|order\s+by)\b.*)?$)re"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression select(QStringLiteral(R"re(^select\s)re"), QRegularExpression::CaseInsensitiveOption);
    // Since bareName allows spaces, "select Name from Clients" would pass as a table name; the
    // second test sends it on to simpleSelect.
    if (auto m = bareName.match(m_source); m.hasMatch() && !select.match(m_source).hasMatch()) {
        m_table = m.captured(1);
        m_columns = QStringLiteral("*");
    } else if (auto s = simpleSelect.match(m_source); s.hasMatch()) {
        m_columns = s.captured(1);
        m_table = s.captured(2);
        m_rest = s.captured(3);
    }
}

QString RecordSource::selectWithRowId() const
{
    if (m_table.isEmpty())
        return m_source;
    // "SELECT Name FROM Clients WHERE Age > ?" becomes SELECT "Clients".rowid AS __rowid, Name
    // FROM "Clients" WHERE Age > ?. m_rest keeps its leading space, so %4 follows the table
    // directly. All the parts go into one arg() call, which leaves a "%1" inside the where text
    // alone.
    return QStringLiteral("SELECT %1.rowid AS %2, %3 FROM %1%4").arg(quoted(m_table), kRowId, m_columns, m_rest);
}

bool RecordSource::refresh()
{
    // All state of the former result goes first, a pending add or edit included, so a failed query
    // leaves an empty source and not old rows under new fields.
    m_cells.clear();
    m_count = 0;
    m_fields.clear();
    m_rowFields.clear();
    m_pos = -1;
    m_mode = EditMode::None;
    m_pending.clear();
    m_gone = false;
    if (!m_db || m_source.isEmpty())
        return false;
    QSqlQuery q(m_db->sql());
    // The rows are copied into m_cells, so the query need not keep them for going back.
    q.setForwardOnly(true);
    bool ok = q.prepare(selectWithRowId());
    for (const QVariant &v : std::as_const(m_values))
        q.addBindValue(v);
    if (!ok || !q.exec()) {
        m_lastError = errorText(q);
        emit recordsChanged();
        return false;
    }
    // Must be set before the first storeRow, which takes the row width from it. The fields are
    // known even when no row comes back.
    m_rowFields = q.record();
    m_fields = m_rowFields;
    if (const int i = m_fields.indexOf(kRowId); i >= 0)
        m_fields.remove(i);
    while (q.next())
        storeRow(m_count, q);
    m_cells.squeeze();
    // Listeners to recordsChanged still see no current record here; the first one becomes current
    // with repositioned, just after.
    emit recordsChanged();
    setPosition(m_count == 0 ? -1 : 0);
    return true;
}

// Turns a field number of m_fields into a column of m_cells: in an updatable source field 0 is
// column 1, as the rowid holds column 0.
int RecordSource::fieldOffset() const
{
    return m_table.isEmpty() ? 0 : 1;
}

int RecordSource::fieldCount() const
{
    return int(m_fields.count());
}

QString RecordSource::fieldName(int field) const
{
    return m_fields.fieldName(field);
}

int RecordSource::fieldIndex(const QString &name) const
{
    for (int i = 0; i < fieldCount(); ++i)
        if (fieldName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool RecordSource::isNumberField(int field) const
{
    const int type = m_fields.field(field).metaType().id();
    return type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong;
}

QVariant RecordSource::valueAt(int record, int field) const
{
    if (record < 0 || record >= m_count || field < 0 || field >= fieldCount())
        return QVariant();
    return cell(record, field + fieldOffset());
}

// Takes pos as it is, so callers keep it between -1 (before the first) and m_count (after the
// last). Emits even when the position stays the same.
void RecordSource::setPosition(int pos)
{
    m_pos = pos;
    emit repositioned();
}

void RecordSource::moveFirst() { setPosition(m_count == 0 ? -1 : 0); }
void RecordSource::moveLast() { setPosition(m_count - 1); }
// Stops one past the end: with 3 records the position goes from 2 to 3, where eof() is true, and
// stays there.
void RecordSource::moveNext() { setPosition(qMin(m_pos + 1, m_count)); }
void RecordSource::movePrevious() { setPosition(qMax(m_pos - 1, -1)); }
void RecordSource::moveTo(int position) { setPosition(qBound(-1, position, m_count)); }

QVariant RecordSource::cell(int index, int column) const
{
    // A column of -1, from a field name that was not found, reads as null. The index is not
    // checked: callers pass only a row that exists.
    if (column < 0 || column >= m_rowFields.count())
        return QVariant();
    // With 4 columns, column 1 of row 2 is at 2 * 4 + 1 = 9.
    return m_cells.at(qsizetype(index) * m_rowFields.count() + column);
}

// The query must select the same columns in the same order as m_rowFields, or the values land
// under the wrong fields.
void RecordSource::storeRow(int index, const QSqlQuery &q)
{
    const int width = m_rowFields.count();
    if (index >= m_count) {
        for (int i = 0; i < width; ++i)
            m_cells << q.value(i);
        ++m_count;
        return;
    }
    for (int i = 0; i < width; ++i)
        m_cells[qsizetype(index) * width + i] = q.value(i);
}

void RecordSource::readRow(int index, QSqlRecord &into) const
{
    for (int i = 0; i < into.count(); ++i)
        into.setValue(i, cell(index, i));
}

QSqlRecord RecordSource::record() const
{
    if (!hasCurrent())
        return QSqlRecord();
    QSqlRecord r = m_rowFields;
    readRow(m_pos, r);
    const int i = r.indexOf(kRowId);
    if (i >= 0)
        r.remove(i);
    return r;
}

QVariant RecordSource::value(const QString &field) const
{
    // A pending value is found only under the exact spelling given to setValue; the stored one is
    // found in any letter case.
    if (m_mode != EditMode::None && m_pending.contains(field))
        return m_pending.value(field);
    return hasCurrent() ? cell(m_pos, m_rowFields.indexOf(field)) : QVariant();
}

QString RecordSource::text(const QString &field) const
{
    const QVariant v = value(field);
    return v.isNull() ? QString() : v.toString();
}

bool RecordSource::findFirst(const std::function<bool(const QSqlRecord &)> &match)
{
    // One record filled row after row: the rows keep their values alone.
    QSqlRecord r = m_rowFields;
    for (int i = 0; i < m_count; ++i) {
        readRow(i, r);
        if (match(r)) {
            setPosition(i);
            return true;
        }
    }
    return false;
}

// Compares as text without regard to case, so the number 5 is found by "5". A null field never
// matches, not even an empty text.
bool RecordSource::findFirst(const QString &field, const QVariant &value)
{
    const QString wanted = value.toString();
    const int column = m_rowFields.indexOf(field);
    if (column < 0)
        return false;
    for (int i = 0; i < m_count; ++i) {
        const QVariant v = cell(i, column);
        if (!v.isNull() && v.toString().compare(wanted, Qt::CaseInsensitive) == 0) {
            setPosition(i);
            return true;
        }
    }
    return false;
}

qint64 RecordSource::rowId(int index) const
{
    return cell(index, m_rowFields.indexOf(kRowId)).toLongLong();
}

void RecordSource::addNew()
{
    // On a read-only source the mode stays None, which makes setValue do nothing and update return
    // false.
    m_mode = isUpdatable() ? EditMode::AddNew : EditMode::None;
    m_pending.clear();
    m_gone = false;
}

void RecordSource::edit()
{
    m_mode = isUpdatable() && hasCurrent() ? EditMode::Edit : EditMode::None;
    m_pending.clear();
    m_gone = false;
}

void RecordSource::setValue(const QString &field, const QVariant &value)
{
    if (m_mode != EditMode::None)
        m_pending.insert(field, value);
}

void RecordSource::cancelUpdate()
{
    m_gone = false;
    m_mode = EditMode::None;
    m_pending.clear();
}

// Looks the row up by rowid alone, without the source's where, so that a record just written is
// still read back when it no longer fits the filter.
bool RecordSource::reloadRow(qint64 id, int index)
{
    QSqlQuery q(m_db->sql());
    // The same fields as the source selects, in its order.
    q.prepare(QStringLiteral("SELECT rowid AS %1, %2 FROM %3 WHERE rowid = ?").arg(kRowId, m_columns, quoted(m_table)));
    q.addBindValue(id);
    if (!q.exec() || !q.next())
        return false;
    storeRow(index, q);
    return true;
}

bool RecordSource::write(QSqlQuery &q, const QString &sql, const QVariantList &values)
{
    if (!q.prepare(sql)) {
        m_lastError = errorText(q);
        return false;
    }
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        m_lastError = errorText(q);
        return false;
    }
    return true;
}

// Of table_info's columns, 1 is the name, 2 the declared type and 5 the place in the primary key,
// 0 outside it. A key of several columns, or one of another type, holds data of the record and
// gives an empty name, so that addAgain keeps it.
QString RecordSource::rowKeyColumn() const
{
    QSqlQuery q(m_db->sql());
    if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(m_table))))
        return QString();
    QString key;
    int keys = 0;
    while (q.next()) {
        if (q.value(5).toInt() <= 0)
            continue;
        ++keys;
        if (q.value(2).toString().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
            key = q.value(1).toString();
    }
    return keys == 1 ? key : QString();
}

bool RecordSource::update()
{
    m_gone = false;
    if (m_mode == EditMode::None || !m_db)
        return false;
    QStringList names;
    QVariantList values;
    // One loop fills both lists, so the n-th "?" gets the n-th name's value.
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        names << quoted(it.key());
        values << it.value();
    }
    QSqlQuery q(m_db->sql());
    QString sql;
    if (m_mode == EditMode::AddNew) {
        // An insert with no field set needs DEFAULT VALUES, as SQL takes no empty column list.
        sql = names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(m_table))
                              : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(quoted(m_table), names.join(QLatin1String(", ")),
                                         QStringList(names.size(), QStringLiteral("?")).join(QLatin1String(", ")));
    } else {
        if (names.isEmpty()) {
            cancelUpdate();
            return true;
        }
        QStringList sets;
        for (const QString &n : names)
            sets << n + QLatin1String(" = ?");
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(quoted(m_table), sets.join(QLatin1String(", ")));
        // Goes last, for the "?" of the where clause: with Age and Name pending, the values are
        // Age, Name, rowid.
        values << rowId(m_pos);
    }
    // Mode and pending values stay after a failure, so the caller can correct them and call
    // update() again.
    if (!write(q, sql, values))
        return false;
    if (m_mode == EditMode::AddNew) {
        // The new key is the database's to give: read it back after the insert.
        const qint64 id = q.lastInsertId().toLongLong();
        // The new row goes after the last one, whatever order the source asks for, until the next
        // refresh.
        reloadRow(id, m_count);
        m_mode = EditMode::None;
        m_pending.clear();
        emit recordsChanged();
        setPosition(m_count - 1);
        return true;
    }
    // An edit that changed no record wrote nothing: the record was deleted meanwhile.
    if (q.numRowsAffected() == 0) {
        m_gone = true;
        m_lastError = QStringLiteral("The record is no longer in the file: another program deleted it after it was "
                                     "shown here.");
        return false;
    }
    reloadRow(rowId(m_pos), m_pos);
    m_mode = EditMode::None;
    m_pending.clear();
    emit recordsChanged();
    emit repositioned();
    return true;
}

// Does not ask whether the record is really gone: call it after recordGone(), or the file gets a
// second copy. Columns that the source does not select take the table's defaults.
bool RecordSource::addAgain()
{
    if (m_mode != EditMode::Edit || !m_db || !hasCurrent())
        return false;
    // The record as it was read, with what was changed in it; its old key is not given
    // again.
    const QString key = rowKeyColumn();
    QVariantMap values;
    for (int i = 0; i < m_rowFields.count(); ++i) {
        const QString name = m_rowFields.fieldName(i);
        if (name == kRowId || (!key.isEmpty() && name.compare(key, Qt::CaseInsensitive) == 0))
            continue;
        values.insert(name, cell(m_pos, i));
    }
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        if (!key.isEmpty() && it.key().compare(key, Qt::CaseInsensitive) == 0)
            continue;
        // A pending field replaces the one read, whatever its letter case.
        for (auto v = values.begin(); v != values.end();) {
            if (v.key().compare(it.key(), Qt::CaseInsensitive) == 0 && v.key() != it.key())
                v = values.erase(v);
            else
                ++v;
        }
        values.insert(it.key(), it.value());
    }
    QStringList names;
    QVariantList bound;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        names << quoted(it.key());
        bound << it.value();
    }
    QSqlQuery q(m_db->sql());
    const QString sql = names.isEmpty()
                            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(m_table))
                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(quoted(m_table), names.join(QLatin1String(", ")),
                                       QStringList(names.size(), QStringLiteral("?")).join(QLatin1String(", ")));
    if (!write(q, sql, bound))
        return false;
    m_gone = false;
    // The new record takes the place of the one that is gone.
    reloadRow(q.lastInsertId().toLongLong(), m_pos);
    m_mode = EditMode::None;
    m_pending.clear();
    emit recordsChanged();
    emit repositioned();
    return true;
}

bool RecordSource::deleteCurrent()
{
    if (!isUpdatable() || !hasCurrent())
        return false;
    QSqlQuery q(m_db->sql());
    q.prepare(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoted(m_table)));
    q.addBindValue(rowId(m_pos));
    if (!q.exec()) {
        m_lastError = errorText(q);
        return false;
    }
    // Takes out the row's whole stretch of values; the count must drop with it, since rows are
    // found by width.
    m_cells.remove(qsizetype(m_pos) * m_rowFields.count(), m_rowFields.count());
    --m_count;
    emit recordsChanged();
    // The record after the deleted one becomes current. Deleting the last of 5 moves from 4 to 3,
    // and deleting the only one gives -1.
    setPosition(qMin(m_pos, m_count - 1));
    return true;
}

}  // namespace db

#include "moc_RecordSource.cpp"
