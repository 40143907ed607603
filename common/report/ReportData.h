#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class QSqlQuery;

namespace report {

// The rows a report runs over, in the order they print.
class ReportData {
public:
    virtual ~ReportData() = default;
    virtual int rowCount() const = 0;
    // An invalid QVariant for a field the row does not have; a Null one for Null.
    virtual QVariant value(int row, const QString &field) const = 0;
};

// Rows held in memory. Field names are matched as given first and then without
// regard to case, as the database that the layouts were written for matched them.
class RecordList : public ReportData {
public:
    RecordList() = default;
    explicit RecordList(QList<QVariantMap> rows);

    // Every row that an executed query still has to give, read to the end.
    static RecordList fromQuery(QSqlQuery &query);

    void append(const QVariantMap &row) { m_rows.append(row); }
    const QList<QVariantMap> &rows() const { return m_rows; }

    int rowCount() const override { return int(m_rows.size()); }
    QVariant value(int row, const QString &field) const override;

private:
    QList<QVariantMap> m_rows;
};

}  // namespace report
