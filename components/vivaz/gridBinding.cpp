/*
 * Carries a query's result into a list grid and then adjusts its titles, widths and visible
 * columns. queryRows reads the whole result into memory, so that bindGrid knows the number of rows
 * before it fills the grid. bindGrid sets every title and width anew and unhides every column, so
 * setHeaderFormat and showOnlyColumns have effect only when called after it.
 */
#include "gridBinding.h"

#include "basVivaz.h"
#include "pickerLists.h"

#include "common/ui/FlexGrid.h"
#include "common/ui/Twips.h"

#include <QFontMetrics>

#include <QSqlQuery>
#include <QSqlRecord>

namespace components::vivaz {

std::optional<ResultRows> queryRows(const QString &sql, const QVariantList &values)
{
    if (!ContactConnection)
        return std::nullopt;
    QSqlQuery q(ContactConnection->sql());
    // The rows are read once, from first to last, so the driver need not keep them for going back.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return std::nullopt;
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        return std::nullopt;
    ResultRows result;
    const QSqlRecord record = q.record();
    for (int i = 0; i < record.count(); ++i)
        result.fields << record.fieldName(i);
    while (q.next()) {
        QVariantList row;
        row.reserve(record.count());
        for (int i = 0; i < record.count(); ++i)
            row << q.value(i);
        result.rows << row;
    }
    return result;
}

void bindGrid(ui::FlexGrid &grid, const ResultRows &result, const QList<QPair<QString, int>> &moves)
{
    // The empty key stands for the row-header column, which makes the positions in moves grid
    // column numbers.
    QStringList keys{QString()};
    keys << result.fields;
    keys = movedColumns(keys, moves);
    // Where each grid column takes its values from in the result.
    QList<int> source;
    // With the fields ID and NAME and NAME moved to 1, the keys are "", NAME, ID and the sources
    // -1, 1, 0.
    for (const QString &key : std::as_const(keys))
        source << (key.isEmpty() ? -1 : int(result.fields.indexOf(key)));

    grid.setRows(1);
    grid.setCols(int(keys.size()));
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    for (int c = 0; c < keys.size(); ++c) {
        grid.setColKey(c, keys.at(c));
        grid.setColHidden(c, false);
        grid.setColWidth(c, -1);
        grid.setTextMatrix(0, c, keys.at(c));
    }
    grid.setRows(int(result.rows.size()) + 1);
    for (int r = 0; r < result.rows.size(); ++r) {
        const QVariantList &row = result.rows.at(r);
        // Column 0 has source -1, which is no index into a row, so filling starts at 1. No move
        // may therefore target position 0, as that would push the empty key into the filled
        // columns.
        for (int c = 1; c < keys.size(); ++c) {
            const QVariant &v = row.at(source.at(c));
            grid.setTextMatrix(r + 1, c, v.isNull() ? QString() : v.toString());
        }
    }
}

void setHeaderFormat(ui::FlexGrid &grid, const QString &format)
{
    QFont font(grid.FontName());
    font.setPointSizeF(grid.FontSize());
    const QFontMetrics metrics(font);
    // A cell keeps a few pixels of margin on either side of its text.
    constexpr int margin = 6;
    const QStringList titles = format.split(QLatin1Char('|'));
    for (int col = 0; col < titles.size() && col < grid.Cols(); ++col) {
        // The blanks after a title widen its column; they are not shown.
        QString title = titles.at(col);
        // A title of blanks alone is left as it is.
        while (title.endsWith(QLatin1Char(' ')) && title.trimmed().size() > 0)
            title.chop(1);
        grid.setTextMatrix(0, col, title);
        // The width is measured on the title before its blanks were cut.
        grid.setColWidth(col, ui::pixelsToTwips(metrics.horizontalAdvance(titles.at(col)) + margin));
    }
}

void showOnlyColumns(ui::FlexGrid &grid, const QStringList &keys)
{
    for (int c = 0; c < grid.Cols(); ++c) {
        bool shown = false;
        for (const QString &key : keys)
            shown = shown || grid.ColKey(c).compare(key, Qt::CaseInsensitive) == 0;
        // The row-header column has an empty key, so it is hidden too unless keys holds an empty
        // text.
        grid.setColHidden(c, !shown);
    }
}

int columnOf(const ui::FlexGrid &grid, const QString &key)
{
    for (int c = 0; c < grid.Cols(); ++c)
        if (grid.ColKey(c).compare(key, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

}  // namespace components::vivaz
