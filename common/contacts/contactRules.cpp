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

QString subCategoryKey(const QString &category1, const QString &category2)
{
    // The length keeps "AB"+"C" and "A"+"BC" apart.
    return QStringLiteral("s:%1:").arg(category1.size()) + category1 + QLatin1Char('|') + category2;
}

QString contactKey(qint64 id)
{
    return QStringLiteral("p:") + QString::number(id);
}

namespace {

QStringList column(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QStringList out;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return out;
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        return out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

}  // namespace

QList<TreeNode> categoryTree(const QSqlDatabase &db)
{
    QList<TreeNode> nodes;
    nodes << TreeNode{TreeNode::Root, rootKey(), QString(), QStringLiteral("Olvane Contact Address Book"), 0};
    const QStringList categories = column(
        db,
        QStringLiteral("SELECT DISTINCT Category1 FROM [cnt_main] WHERE category1 IS NOT NULL AND category1 <>'' "
                       "ORDER BY category1"),
        {});
    for (const QString &c1 : categories) {
        nodes << TreeNode{TreeNode::Category, categoryKey(c1), rootKey(), c1, 0};
        const QStringList subs = column(db,
                                        QStringLiteral("SELECT DISTINCT category2 FROM [cnt_main] WHERE category1 = ? "
                                                       "AND category2 IS NOT NULL AND category2 <> '' ORDER BY category2"),
                                        {c1});
        for (const QString &c2 : subs) {
            const QString pair = subCategoryKey(c1, c2);
            nodes << TreeNode{TreeNode::SubCategory, pair, categoryKey(c1), c2, 0};
            QSqlQuery q(db);
            q.setForwardOnly(true);
            q.prepare(QStringLiteral("SELECT id, Name FROM [cnt_main] WHERE category1 = ? AND category2 = ? "
                                     "AND Name IS NOT NULL ORDER BY Name"));
            q.addBindValue(c1);
            q.addBindValue(c2);
            if (!q.exec())
                continue;
            while (q.next()) {
                const qint64 id = q.value(0).toLongLong();
                nodes << TreeNode{TreeNode::Contact, contactKey(id), pair, q.value(1).toString(), id};
            }
        }
    }
    return nodes;
}

Condition matching(const QString &field, const QString &text, bool picked)
{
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
    if (pieces.size() == 2)
        pair.category2 = orUndefined(pieces[1]);
    return pair;
}

}  // namespace contacts
