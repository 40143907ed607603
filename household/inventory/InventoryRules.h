#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <optional>

// The inventory lists' rules that need no window: stored values, limits, statements.
namespace household::rules {

// A typed quantity as stored: the number the text begins with, in the region's form or
// with a period ("2,5 m" is 2.5 under a decimal-comma region), whole numbers as integers
// ("3 pairs" is 3); 0 for a text that begins with no number, or with one beyond what a
// double holds.
QVariant leadingQuantity(const QString &text);

// A typed quantity that may be empty: nothing for an empty text, the number it begins
// with otherwise; a text holding a letter is no quantity (nothing is given).
std::optional<QVariant> quantityOrNone(const QString &text);

// A statement with its values.
struct Statement {
    QString sql;
    QVariantList values;
};

// The rows in which any of the fields holds the keyword: a like-pattern "*keyword*"
// per field, the keyword as it was typed, as a value. scope: a condition the rows must
// meet as well (the list's own rows); empty for none.
Statement keywordSearch(const QString &table, const QStringList &fields, const QString &keyword,
                        const QString &scope = QString());

// The rows that match the filters (field, text). "All" (exactly) restricts nothing.
// Exact filters compare equal; pattern filters use like-patterns, "All" standing for
// "*". order: the fields the rows are ordered by, empty for none.
Statement filterRows(const QString &table, const QList<std::pair<QString, QString>> &filters, bool patterns,
                     const QString &order, const QString &scope = QString());

// An in-cell list: the values joined by "|", after a "|" when typed values are taken too.
QString cellList(const QStringList &values, bool typedToo);

}  // namespace household::rules
