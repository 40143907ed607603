#pragma once

#include "TimetableColumns.h"
#include "common/ui/FlexGrid.h"

#include <QSqlRecord>
#include <functional>

class QPainter;

namespace timetable {

// How a cell looks: back and font colour (colour values, system colours included)
// and bold.
struct CellLook {
    quint32 back = 0;
    quint32 fore = 0;
    bool bold = false;
};

// What makes the timetable window's grid and the week view's differ.
struct GridLook {
    QStringList dayHeaders;       // the titles of the seven day columns
    int timeColumnWidth = 1250;   // twips
    int dayColumnWidth = 1500;
    quint32 fixedColumnsColour = 0x00ACC4CE;
    QString startFormat = QStringLiteral("hh:mm AP");
    QString endFormat = QStringLiteral("hh:mm AP");
    // The look of a cell that has an activity but no colour of its own; without it
    // such a cell keeps its row's colour.
    std::function<bool(const QString &activity, CellLook &look)> activityLook;
};

// The week grid of a timetable term: row 0 the header, one row per period in start
// order. Columns 0 and 1 are its own (the period's number, or a break's type, and its
// times); column p + 2 holds position p of the period's 41 columns, so the days are
// columns 8 to 14 (Sunday first) and their other four values sit 7, 14, 21 and 28
// columns further. Only columns 0, 1 and the days are shown.
class TimetableGrid : public ui::FlexGrid {
    Q_OBJECT
public:
    static constexpr int kFirstDay = 8;
    static constexpr int kLastDay = 14;

    TimetableGrid(const QString &objectName, GridLook look, QWidget *parent = nullptr);

    // The grid column of a period's column position.
    static constexpr int gridColumn(int position) { return position + 2; }
    static bool isDayColumn(int col) { return col >= kFirstDay && col <= kLastDay; }

    // Fills the rows from the periods (all 41 columns, in the fixed order) and paints.
    void loadPeriods(const QList<QSqlRecord> &periods);
    // The painting of numbers, times, breaks and cell colours from the texts held.
    void paintGrid();

    int periodCount() const { return Rows() - 1; }
    qint64 periodId(int row) const;
    // The row of the period with the id; -1 when none.
    int rowOfPeriod(qint64 id) const;

    // A cell as the grid shows it, and as a paste or a drop shows it at once.
    CellLook shownLook(int row, int col) const;
    void showCell(int row, int col, const QString &activity, const CellLook &look);

    // A day cell as a copy or a drag takes it: its With person and activity as held,
    // its colours and bold as shown.
    CellValues cellValues(int row, int col) const;
    // Holds a day cell's five values as written, and shows them: without colours of
    // its own the cell is white with the button-text colour.
    void storeCell(int row, int col, const CellValues &values);

    // Draws the shown columns (the number, the time and the days) with their colours
    // across the width of area, on a printer or a picture: every text whole, a column
    // widened or a row heightened where its texts need it.
    void printTo(QPainter &painter, const QRect &area) const;

    // The time text of column 1: "08:00 AM to ", a line break, "08:45 AM".
    QString timeText(int row) const;

private:
    void setLook(int row, int col, const CellLook &look);

    GridLook m_look;
};

}  // namespace timetable
