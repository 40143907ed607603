#pragma once

#include <QString>
#include <QStringList>
#include <algorithm>

namespace small {

// The screen saver's picture list OlvaneScreen.mdb: in the program folder, else in the
// system folder under the Windows folder, where the picture program's first run moves
// it. Where neither has it, the program folder's.
QString screenDatabasePath();

// The pictures that the table ov_screensaver lists, in the order the query returns
// them, "C:\..." paths as this system names them. The file is only read: empty when it
// or its table is not there or cannot be read, and nothing is made.
QStringList screenPictures(const QString &databasePath);

// The list and the current row, in the manner of a recordset: past the last row is
// EOF, before the first BOF.
class ScreenRecordset {
public:
    void open(const QStringList &rows)
    {
        m_rows = rows;
        m_row = 0;
    }
    bool isEOF() const { return m_row >= m_rows.size(); }
    bool isBOF() const { return m_row < 0; }
    void MoveNext() { m_row = std::min<qsizetype>(m_row + 1, m_rows.size()); }
    // The locationmain of the current row; empty past either end.
    QString locationmain() const { return isEOF() || isBOF() ? QString() : m_rows[m_row]; }
    qsizetype position() const { return m_row; }

private:
    QStringList m_rows;
    qsizetype m_row = 0;
};

}  // namespace small
