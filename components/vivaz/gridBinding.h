#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace ui {
class FlexGrid;
}

// The component's lists: a query's result put into a list grid, as a grid bound to a
// result shows it.
namespace components::vivaz {

struct ResultRows {
    QStringList fields;
    QList<QVariantList> rows;
};

// Runs a query with bound values on ContactConnection; nothing when it cannot be run.
std::optional<ResultRows> queryRows(const QString &sql, const QVariantList &values = {});

// The grid holds the result: the header row 0 with the field names, the row-header
// column 0, then one column per field keyed by its name, each moved to the position
// given in turn; every value as text, Null as the empty text. Every column shows.
void bindGrid(ui::FlexGrid &grid, const ResultRows &result, const QList<QPair<QString, int>> &moves = {});

// The header row from one text in which "|" separates the titles of columns 0, 1,
// 2...: each of those columns takes its title's width in the grid's font, blanks
// included; the blanks after a title are not shown. Columns past the last title keep
// their titles and widths.
void setHeaderFormat(ui::FlexGrid &grid, const QString &format);

// Hides every column of the grid but those of the keys (matched without regard to case).
void showOnlyColumns(ui::FlexGrid &grid, const QStringList &keys);

// The column of the key, matched without regard to case; -1 when there is none.
int columnOf(const ui::FlexGrid &grid, const QString &key);

}  // namespace components::vivaz
