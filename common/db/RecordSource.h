#pragma once

#include "Database.h"

#include <QList>
#include <QObject>
#include <QSqlRecord>
#include <QVariantMap>
#include <functional>

namespace db {

// What a data control gives a window: a record source (a table name or a SELECT),
// its records read into memory, a current record, and add-new / edit / update /
// cancel / delete on the one table that a simple source reads.
class RecordSource : public QObject {
    Q_OBJECT
public:
    enum class EditMode { None, Edit, AddNew };

    explicit RecordSource(DatabasePtr database, QObject *parent = nullptr);

    DatabasePtr database() const { return m_db; }
    // The source's "?" placeholders take values, in order, at each refresh: a name the
    // user picked is passed as a value, never pasted into the text.
    void setRecordSource(const QString &source, const QVariantList &values = {});
    QString recordSource() const { return m_source; }
    QVariantList recordSourceValues() const { return m_values; }

    // Reads the records again and moves to the first; false when the query failed.
    bool refresh();

    int recordCount() const { return m_count; }
    // Zero-based position of the current record; -1 before the first or after the last.
    int absolutePosition() const { return hasCurrent() ? m_pos : -1; }
    bool bof() const { return m_count == 0 || m_pos < 0; }
    bool eof() const { return m_count == 0 || m_pos >= m_count; }
    bool hasCurrent() const { return m_pos >= 0 && m_pos < m_count; }

    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    void moveTo(int position);

    // The fields of the records, in the source's order, and one record's value by
    // place, without moving (record from 0, field from 0).
    int fieldCount() const;
    QString fieldName(int field) const;
    int fieldIndex(const QString &name) const;  // without regard to case; -1 when missing
    // Whether a field holds numbers, as its table declares it (REAL, INTEGER).
    bool isNumberField(int field) const;
    QVariant valueAt(int record, int field) const;

    // The current record without the engine's row identifier.
    QSqlRecord record() const;
    QVariant value(const QString &field) const;
    QString text(const QString &field) const;  // Null reads as ""

    // Moves to the first record for which match is true; stays put when none is.
    bool findFirst(const std::function<bool(const QSqlRecord &)> &match);
    bool findFirst(const QString &field, const QVariant &value);

    bool isUpdatable() const { return !m_table.isEmpty(); }
    QString tableName() const { return m_table; }
    EditMode editMode() const { return m_mode; }
    void addNew();
    void edit();
    void setValue(const QString &field, const QVariant &value);
    // Writes the pending add or edit; the new record becomes current, its key read
    // back from the database. An edit whose record is no longer in the file (another
    // program deleted it) changes nothing and fails: recordGone() says so, and the
    // pending edit stays.
    bool update();
    // Whether the last update failed because its record is no longer in the file.
    bool recordGone() const { return m_gone; }
    // Writes the pending edit of a record that is no longer in the file as a new record:
    // the record as it was read, with the pending changes, under a key of its own. The
    // new record becomes current.
    bool addAgain();
    void cancelUpdate();
    bool deleteCurrent();

    QString lastError() const { return m_lastError; }
    void clearError() { m_lastError.clear(); }

signals:
    void repositioned();
    // The records were read again, or one of them was written or deleted.
    void recordsChanged();

private:
    QString selectWithRowId() const;
    bool reloadRow(qint64 rowId, int index);
    // Runs an insert or update of the table; false with m_lastError set where it failed.
    bool write(QSqlQuery &q, const QString &sql, const QVariantList &values);
    // The column that is the table's own row key (an integer primary key); empty when
    // there is none.
    QString rowKeyColumn() const;
    qint64 rowId(int index) const;
    void readRow(int index, QSqlRecord &into) const;  // into has m_rowFields' fields
    QVariant cell(int index, int column) const;
    void storeRow(int index, const QSqlQuery &q);  // the query's current row, at index or after the last
    void setPosition(int pos);
    int fieldOffset() const;  // the row identifier comes first in an updatable source's rows

    DatabasePtr m_db;
    QString m_source;
    QVariantList m_values;
    QString m_table;  // the one table of a simple source; empty when read-only
    QString m_columns;  // what a simple source selects ("*" or plain columns)
    QString m_rest;     // its where and order by
    QSqlRecord m_fields;     // the fields' names, without the row identifier
    QSqlRecord m_rowFields;  // the fields of a row as read, the row identifier first where there is one
    // Every row's values alone, row after row in m_rowFields' order: a record or a list of
    // its own for each row would keep its fields' names and kinds or its header again.
    QVariantList m_cells;
    int m_count = 0;
    int m_pos = -1;
    EditMode m_mode = EditMode::None;
    QVariantMap m_pending;
    QString m_lastError;
    bool m_gone = false;
};

}  // namespace db
