/*
 * Shows timetable periods as a grid, one row per period and one visible column per day, and prints
 * it. Each row also carries the period's stored columns as hidden text, two columns further right
 * than their stored positions, and the painting and lookup methods read from those texts.
 * loadPeriods fills the texts and then paintGrid derives numbers, times and colours from them.
 * cellValues and storeCell carry a cell's values out of and into the grid; neither writes to the
 * database.
 */
#include "TimetableGrid.h"

#include "common/db/Database.h"
#include "common/text/DateValues.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QTextBoundaryFinder>

namespace timetable {

namespace {

constexpr quint32 kButtonFace = ui::systemColor(15);
constexpr quint32 kButtonText = ui::systemColor(18);
constexpr quint32 kWindow = ui::systemColor(5);
constexpr quint32 kWhite = 0xFFFFFF;
// The grid takes a colour of 0 for none of the cell's own; black shows as this.
constexpr quint32 kShownBlack = 0x010101;

quint32 shown(quint32 colour)
{
    return colour == 0 ? kShownBlack : colour;
}

quint32 stored(quint32 colour)
{
    return colour == kShownBlack ? 0 : colour;
}

QString cellText(const QVariant &v, int position)
{
    if (v.isNull())
        return QString();
    // The bold columns come last, from position 34 on, and are turned into words that db::asBool
    // reads back when painting. A null stays empty.
    if (position >= columnPosition(Block::Bold, 1))
        return db::asBool(v) ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

}  // namespace

TimetableGrid::TimetableGrid(const QString &objectName, GridLook look, QWidget *parent)
    : ui::FlexGrid(parent)
    , m_look(std::move(look))
{
    setObjectName(objectName);
    setCols(2 + kPeriodColumns);
    setRows(1);
    setFixedRows(1);
    setFixedCols(2);
    setTextMatrix(0, 0, QStringLiteral("  "));
    setTextMatrix(0, 1, QStringLiteral("Time"));
    // The stored columns that are not day columns are hidden, not left out, as their texts hold
    // the ids, times and colours the other methods need.
    for (int c = 2; c < Cols(); ++c) {
        setColHidden(c, !isDayColumn(c));
        setColKey(c, columnNameAt(c - 2));
    }
    for (int d = 0; d < 7 && d < m_look.dayHeaders.size(); ++d)
        setTextMatrix(0, kFirstDay + d, m_look.dayHeaders[d]);
    setColWidth(0, 250);
    setColWidth(1, m_look.timeColumnWidth);
    for (int c = kFirstDay; c <= kLastDay; ++c)
        setColWidth(c, m_look.dayColumnWidth);
}

void TimetableGrid::loadPeriods(const QList<QSqlRecord> &periods)
{
    QList<QStringList> rows;
    for (const QSqlRecord &r : periods) {
        QStringList texts{QString(), QString()};
        // Fields are taken by position, not by name, so the records must have their columns in the
        // fixed order. A shorter record leaves the rest empty.
        for (int p = 0; p < kPeriodColumns; ++p)
            texts << (p < r.count() ? cellText(r.value(p), p) : QString());
        rows << texts;
    }
    LoadRows(1, rows);
    // Every row at least twice as high as the header.
    const int height = 2 * RowHeight(0);
    for (int r = 1; r < Rows(); ++r)
        setRowHeight(r, height);
    // Comes last, since it reads the texts just loaded.
    paintGrid();
}

QString TimetableGrid::timeText(int row) const
{
    const QDateTime start = text::readDateTime(TextMatrix(row, gridColumn(kStartTime)));
    const QDateTime end = text::readDateTime(TextMatrix(row, gridColumn(kEndTime)));
    const QLocale locale;
    // A time that cannot be read leaves its side of " to " empty; the line break stays, so the
    // cell keeps its two lines.
    return (start.isValid() ? locale.toString(start.time(), m_look.startFormat) : QString()) + QStringLiteral(" to ")
           + QLatin1Char('\n') + (end.isValid() ? locale.toString(end.time(), m_look.endFormat) : QString());
}

void TimetableGrid::setLook(int row, int col, const CellLook &look)
{
    setCellBackColor(row, col, shown(look.back));
    setCellForeColor(row, col, shown(look.fore));
    setCellFontBold(row, col, look.bold);
}

void TimetableGrid::paintGrid()
{
    setColWidth(0, 250);
    for (int c = kFirstDay; c <= kLastDay; ++c)
        setCellBackColor(0, c, 0x00FFFF80);
    for (int r = 0; r < Rows(); ++r)
        for (int c = 0; c <= 1; ++c)
            setCellBackColor(r, c, m_look.fixedColumnsColour);

    int number = 0;
    for (int r = 1; r < Rows(); ++r) {
        const QString type = TextMatrix(r, gridColumn(kClassType));
        // Stays as the label of a break; for other rows the running number replaces it below.
        setTextMatrix(r, 0, type);
        setTextMatrix(r, 1, timeText(r));
        if (isBreak(type)) {
            for (int c = 2; c <= kLastDay; ++c)
                setCellBackColor(r, c, kButtonFace);
            // Leaves before the number is counted up, so a lesson, a break and a lesson are headed
            // 1, the break's type and 2.
            continue;
        }
        for (int c = 2; c <= kLastDay; ++c)
            setCellBackColor(r, c, kWindow);
        setTextMatrix(r, 0, QString::number(++number));
        for (int c = kFirstDay; c <= kLastDay; ++c) {
            const QString activity = TextMatrix(r, c);
            CellLook look;
            if (activity.trimmed().isEmpty()) {
                // An empty day is plain white, whatever colours are stored for it.
                setLook(r, c, {kWhite, kButtonText, false});
            } else if (readColour(TextMatrix(r, c + 14), look.back)) {
                if (!readColour(TextMatrix(r, c + 21), look.fore))
                    look.fore = kButtonText;
                look.bold = db::asBool(TextMatrix(r, c + 28));
                setLook(r, c, look);
            } else if (m_look.activityLook && m_look.activityLook(activity, look)) {
                setLook(r, c, look);
            }
        }
    }
}

qint64 TimetableGrid::periodId(int row) const
{
    // A text that is no number gives 0.
    return TextMatrix(row, gridColumn(kId)).toLongLong();
}

int TimetableGrid::rowOfPeriod(qint64 id) const
{
    for (int r = 1; r < Rows(); ++r)
        if (periodId(r) == id)
            return r;
    return -1;
}

CellLook TimetableGrid::shownLook(int row, int col) const
{
    CellLook look;
    // A cell colour of 0 means that the cell has none of its own, so the grid's default stands in;
    // real black is held as 0x010101 and turned back to 0 here.
    look.back = CellBackColor(row, col) == 0 ? BackColor() : stored(CellBackColor(row, col));
    look.fore = CellForeColor(row, col) == 0 ? ForeColor() : stored(CellForeColor(row, col));
    look.bold = CellFontBold(row, col);
    return look;
}

void TimetableGrid::showCell(int row, int col, const QString &activity, const CellLook &look)
{
    // Changes the visible cell and leaves the hidden columns of that day as they were; storeCell
    // sets both.
    setTextMatrix(row, col, activity);
    setLook(row, col, look);
}

CellValues TimetableGrid::cellValues(int row, int col) const
{
    const int day = col - kFirstDay + 1;
    CellValues values;
    values.With = TextMatrix(row, gridColumn(columnPosition(Block::With, day)));
    values.Activity = TextMatrix(row, gridColumn(columnPosition(Block::Activity, day)));
    // The colours are those on show, not the hidden texts, so a cell coloured by its activity or
    // by default gives explicit colours too.
    const CellLook look = shownLook(row, col);
    values.BackColour = colourText(look.back);
    values.FontColour = colourText(look.fore);
    values.Bold = look.bold;
    return values;
}

void TimetableGrid::storeCell(int row, int col, const CellValues &values)
{
    const int day = col - kFirstDay + 1;
    setTextMatrix(row, gridColumn(columnPosition(Block::With, day)), values.With);
    setTextMatrix(row, gridColumn(columnPosition(Block::BackColour, day)), values.BackColour);
    setTextMatrix(row, gridColumn(columnPosition(Block::FontColour, day)), values.FontColour);
    setTextMatrix(row, gridColumn(columnPosition(Block::Bold, day)),
                  values.Bold ? QStringLiteral("True") : QStringLiteral("False"));
    // readColour leaves these defaults in place when a colour text is empty or no number, so its
    // result is not needed.
    CellLook look{kWhite, kButtonText, values.Bold};
    readColour(values.BackColour, look.back);
    readColour(values.FontColour, look.fore);
    showCell(row, col, values.Activity, look);
}

namespace {

// The widest piece of a text that cannot be broken: a line of the time column, a word
// (or a run of ideographs between two break chances) elsewhere.
double widestPiece(const QString &text, const QFontMetricsF &metrics, bool wholeLines)
{
    double widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (wholeLines) {
            widest = qMax(widest, metrics.horizontalAdvance(line.trimmed()));
            continue;
        }
        // Cuts the line where it may wrap: "Maths lesson" gives "Maths " and "lesson". The blank
        // is trimmed before measuring, as it takes no room at the end of a wrapped line.
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, line);
        qsizetype from = 0;
        while (breaks.toNextBoundary() != -1) {
            const qsizetype to = breaks.position();
            widest = qMax(widest, metrics.horizontalAdvance(line.mid(from, to - from).trimmed()));
            from = to;
        }
    }
    return widest;
}

}  // namespace

void TimetableGrid::printTo(QPainter &painter, const QRect &area) const
{
    QList<int> columns{0, 1};
    for (int c = kFirstDay; c <= kLastDay; ++c)
        columns << c;
    int totalTwips = 0;
    for (int c : columns)
        totalTwips += ColWidth(c);
    if (totalTwips <= 0 || area.isEmpty())
        return;
    // Turns grid twips into units of the page, so that the columns together fill the width of the
    // area.
    const double scale = double(area.width()) / totalTwips;
    QFont font = painter.font();
    font.setPointSizeF(FontSize() > 0 ? FontSize() : 8.25);
    QFont bold = font;
    bold.setBold(true);
    // Measured in bold throughout, generally the wider face, so that room is kept for bold cells.
    const QFontMetricsF metrics(bold, painter.device());
    const double padX = metrics.averageCharWidth() / 2;
    const double padY = metrics.descent();

    // The columns as the grid has them, spread over the page; a column whose texts do
    // not fit (a break's type in the number column, the times) is widened and the
    // columns with room to spare give way.
    QList<double> widths;
    QList<double> needs;
    double total = 0;
    for (int c : columns) {
        double need = 0;
        for (int r = 0; r < Rows(); ++r)
            need = qMax(need, widestPiece(TextMatrix(r, c), metrics, c == 1));
        needs << need + 2 * padX + 1;
        // No column starts below its need, so the spare room summed up below is never negative.
        widths << qMax(ColWidth(c) * scale, needs.last());
        total += widths.last();
    }
    if (total > area.width()) {
        double spare = 0;
        for (int i = 0; i < widths.size(); ++i)
            spare += widths[i] - needs[i];
        const double excess = total - area.width();
        // Each column gives up the same share of its spare room. With an area of 1000, widths 300
        // and 800 and needs 300 and 500, the excess is 100 and the spare 300, so the second column
        // gives a third of its 300 and ends at 700. The share stops at 1, which keeps every column
        // at its need; the page may then still be too narrow, and the shrinking below deals with
        // that.
        if (spare > 0)
            for (int i = 0; i < widths.size(); ++i)
                widths[i] -= qMin(1.0, excess / spare) * (widths[i] - needs[i]);
        total = 0;
        for (double w : std::as_const(widths))
            total += w;
    }
    // Rows as high as the grid has them, or as their wrapped texts need.
    QList<double> heights;
    double height = 0;
    for (int r = 0; r < Rows(); ++r) {
        double h = RowHeight(r) * scale;
        for (int i = 0; i < columns.size(); ++i) {
            // The height is as good as unlimited, so the text wraps by width alone. This needs the
            // final widths, which is why rows are measured after the columns.
            const QRectF room(0, 0, widths[i] - 2 * padX, 1e6);
            h = qMax(h, metrics.boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, TextMatrix(r, columns[i])).height()
                            + 2 * padY);
        }
        heights << h;
        height += h;
    }

    painter.save();
    // What cannot fit the page even so is drawn smaller, never cut.
    const double shrink = qMin(1.0, qMin(area.width() / total, area.height() / height));
    // Moved before scaling, so that the corner of the area is not scaled too.
    painter.translate(area.topLeft());
    painter.scale(shrink, shrink);
    double y = 0;
    for (int r = 0; r < Rows(); ++r) {
        double x = 0;
        for (int i = 0; i < columns.size(); ++i) {
            const int c = columns[i];
            const QRectF cell(x, y, widths[i], heights[r]);
            // A cell without a colour of its own takes the fixed colour in the header row and the
            // first two columns, and the grid's normal back colour elsewhere.
            const quint32 back = CellBackColor(r, c) == 0 ? (r == 0 || c < 2 ? BackColorFixed() : BackColor())
                                                           : CellBackColor(r, c);
            const quint32 fore = CellForeColor(r, c) == 0 ? ForeColor() : CellForeColor(r, c);
            painter.fillRect(cell, ui::colorFromOle(back));
            painter.setPen(ui::colorFromOle(0x808080));
            painter.drawRect(cell);
            font.setBold(CellFontBold(r, c));
            painter.setFont(font);
            painter.setPen(ui::colorFromOle(fore));
            // The same padding and wrapping as in the measuring above; changing one without the
            // other would make texts overrun their cells.
            painter.drawText(cell.adjusted(padX, padY, -padX, -padY), Qt::AlignCenter | Qt::TextWordWrap, TextMatrix(r, c));
            x += widths[i];
        }
        y += heights[r];
    }
    // Gives the caller back its own origin, scale, pen and font.
    painter.restore();
}

}  // namespace timetable
