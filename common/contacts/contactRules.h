#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

// The address book's rules that need no window: the category tree, the filters'
// queries and the category text of a save.
namespace contacts {

// A node of the category tree. Keys are kept apart by kind, so that every category,
// pair and contact has a node of its own whatever its text.
struct TreeNode {
    enum Kind { Root, Category, SubCategory, Contact };
    Kind kind = Root;
    QString key;        // unique in the tree
    QString parentKey;  // empty for the root
    QString text;
    qint64 id = 0;      // a contact's id
};

QString rootKey();
QString categoryKey(const QString &category1);
QString subCategoryKey(const QString &category1, const QString &category2);
QString contactKey(qint64 id);

// The tree as the contacts table holds it: the root, every non-empty category1 of a
// contact by category1, under it its non-empty category2 values, under each pair its
// contacts with a Name, by Name. Texts reach the database as values.
QList<TreeNode> categoryTree(const QSqlDatabase &db);

// A filter's condition on a field: a value picked from the filter's list matches
// itself only; a typed value is a pattern of the database's LIKE.
struct Condition {
    QString sql;  // "\"h_city\" = ?" or "\"h_city\" LIKE ?"
    QVariant value;
};
Condition matching(const QString &field, const QString &text, bool picked);

// The category and sub-category that a save writes: the category text split at "-"
// (one hyphen: the two parts; none or several: the category text or its first part,
// and the sub-category text), "Undefined" for a part of blanks only. Parts keep their
// blanks.
struct CategoryPair {
    QString category1;
    QString category2;
};
CategoryPair splitCategory(const QString &category, const QString &subCategory);

}  // namespace contacts
