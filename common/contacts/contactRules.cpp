/*
 * Turns the contacts table into a flat list of tree nodes, and builds filter conditions and the
 * category texts of a save. categoryTree adds parents before their children and links them by key,
 * so a node and its children's parentKey must come from the same key function. The functions share
 * no state.
 */
#include "contactRules.h"

#include <QSqlQuery>
#include <QVariant>

namespace contacts {

QString rootKey()
{
    return QStringLiteral("M");
}

QString categoryKey(const QString &category1)
{
    return QStringLiteral("c:") + category1;
}

// For "AB" and "C" the key is "s:2:AB|C".
QString subCategoryKey(const QString &category1, const QString &category2)
{
    // The length keeps "AB"+"C" and "A"+"BC" apart.
    return QStringLiteral("s:%1:").arg(category1.size()) + category1 + QLatin1Char('|') + category2;
}

QString contactKey(qint64 id)
{
    return QStringLiteral("p:") + QString::number(id);
}

QList<TreeNode> categoryTree(const QSqlDatabase &db)
{
    QList<TreeNode> nodes;
    nodes << TreeNode{TreeNode::Root, rootKey(), QString(), QStringLiteral("Olvane Contact Address Book"), 0};
    // One read in the tree's order; texts that differ in case only are one category,
    // as the database compares them.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The loop compares a row only with the one group it has open, so it relies on this order. If
    // the query fails, the root alone is returned.
    if (!q.exec(QStringLiteral("SELECT category1, category2, id, Name FROM [cnt_main] WHERE category1 IS NOT NULL "
                               "AND category1 <> '' ORDER BY category1, category2, Name")))
        return nodes;
    const auto same = [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    QString c1, c2;
    bool inCategory = false;
    bool inPair = false;
    while (q.next()) {
        const QString rowC1 = q.value(0).toString();
        const QString rowC2 = q.value(1).toString();
        if (!inCategory || !same(rowC1, c1)) {
            c1 = rowC1;
            inCategory = true;
            // Without this, a category2 equal to the previous category's last one would get no
            // node here.
            inPair = false;
            nodes << TreeNode{TreeNode::Category, categoryKey(c1), rootKey(), c1, 0};
        }
        // Null or empty: the contact adds nothing below its category.
        if (rowC2.isEmpty())
            continue;
        if (!inPair || !same(rowC2, c2)) {
            c2 = rowC2;
            inPair = true;
            nodes << TreeNode{TreeNode::SubCategory, subCategoryKey(c1, c2), categoryKey(c1), c2, 0};
        }
        // The pair's node stays even when its contact has no Name.
        if (q.value(3).isNull())
            continue;
        const qint64 id = q.value(2).toLongLong();
        // c1 and c2 keep the group's first spelling, so the parent key matches the node already
        // added.
        nodes << TreeNode{TreeNode::Contact, contactKey(id), subCategoryKey(c1, c2), q.value(3).toString(), id};
    }
    return nodes;
}

Condition matching(const QString &field, const QString &text, bool picked)
{
    // The field becomes part of the SQL itself, while the text stays apart as the value to bind.
    return {QStringLiteral("\"%1\" %2 ?").arg(field, picked ? QStringLiteral("=") : QStringLiteral("LIKE")), text};
}

CategoryPair splitCategory(const QString &category, const QString &subCategory)
{
    const auto orUndefined = [](const QString &text) {
        return text.trimmed().isEmpty() ? QStringLiteral("Undefined") : text;
    };
    CategoryPair pair{orUndefined(category), orUndefined(subCategory)};
    if (category.isEmpty())
        return pair;
    const QStringList pieces = category.split(QLatin1Char('-'));
    pair.category1 = orUndefined(pieces.first());
    // "A-B" gives A and B, and "A-" gives A and "Undefined", whatever subCategory holds; "A-B-C"
    // gives A and keeps subCategory.
    if (pieces.size() == 2)
        pair.category2 = orUndefined(pieces[1]);
    return pair;
}

}  // namespace contacts
