/*
 * Keeps the lists of values offered for a field in favChoices, where database path, table and
 * field name together form the key. Single values go through store, which checks for duplicates
 * and then calls add or replace in one transaction. autoFill instead replaces a field's whole list
 * with the result of a query built from a category row. Writes report their outcome as
 * db::Written, while the plain list readers return an empty list when their query fails.
 */
#include "dbChoices.h"

#include "common/db/Recordset.h"
#include "common/db/WriteTransaction.h"
#include "common/db/schema/ChoiceCategories.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace utility::choices {

namespace {

// The three placeholders are bound by position, so their order must stay that of keyValues.
const QString kWhereField = QStringLiteral(R"("dbpath" = ? AND "tblname" = ? AND "fieldname" = ?)");

QVariantList keyValues(const FieldKey &key)
{
    return {key.dbpath, key.tblname, key.fieldname};
}

// The row's text; the empty text stands for Null as the category rows use it.
QString textOf(const QSqlRecord &record, const char *name)
{
    return db::fieldText(record, QLatin1String(name));
}

}  // namespace

QStringList values(const QSqlDatabase &db, const FieldKey &key)
{
    QStringList out;
    QSqlQuery q(db);
    // Grouping drops repeated values and the smallest rowid keeps the order of first entry: rows
    // b, a, b come out as b, a.
    q.prepare(QStringLiteral(R"(SELECT "choices" FROM favChoices WHERE )") + kWhereField
              + QStringLiteral(" GROUP BY \"choices\" ORDER BY min(rowid)"));
    for (const QVariant &v : keyValues(key))
        q.addBindValue(v);
    // A failed query looks to the caller like a field without values.
    if (!q.exec())
        return out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

bool contains(const QSqlDatabase &db, const FieldKey &key, const QString &value)
{
    return db::firstRow(db,
                        QStringLiteral(R"(SELECT 1 FROM favChoices WHERE )") + kWhereField
                            + QStringLiteral(R"( AND "choices" = ?)"),
                        keyValues(key) << value)
        .has_value();
}

db::Written add(const QSqlDatabase &db, const FieldKey &key, const QString &value)
{
    return db::execute(db,
                       QStringLiteral(R"(INSERT INTO favChoices ("dbpath", "tblname", "fieldname", "choices") )"
                                      "VALUES (?, ?, ?, ?)"),
                       keyValues(key) << value);
}

db::Written replace(const QSqlDatabase &db, const FieldKey &key, const QString &oldValue, const QString &newValue)
{
    // The new value is bound first, because its placeholder in SET precedes those of the WHERE
    // part. Every row holding the old value is changed, so the row count can exceed one.
    return db::execute(db,
                       QStringLiteral(R"(UPDATE favChoices SET "choices" = ? WHERE )") + kWhereField
                           + QStringLiteral(R"( AND "choices" = ?)"),
                       QVariantList{newValue} << keyValues(key) << oldValue);
}

// Adds the value when oldValue is absent and otherwise puts it in the place of oldValue. The flag
// tells a duplicate apart from other refusals.
db::Written store(const QSqlDatabase &db, const FieldKey &key, const std::optional<QString> &oldValue,
                  const QString &value, bool *alreadyThere)
{
    *alreadyThere = false;
    return db::inOneTransaction(db, [&] {
        // This also refuses a stored value saved unchanged, since it finds itself.
        if (contains(db, key, value)) {
            *alreadyThere = true;
            return db::Written::refused(
                QStringLiteral("The field %1 has the value \"%2\" already.").arg(key.fieldname, value));
        }
        if (!oldValue)
            return add(db, key, value);
        const db::Written replaced = replace(db, key, *oldValue, value);
        // An UPDATE that matches nothing still succeeds, so only the row count shows that the old
        // value has gone.
        if (replaced && replaced.rows == 0)
            return db::Written::refused(QStringLiteral("The value \"%1\" is no longer stored for the field %2: another "
                                                       "program changed it.")
                                            .arg(*oldValue, key.fieldname));
        return replaced;
    });
}

db::Written remove(const QSqlDatabase &db, const FieldKey &key, const QString &value)
{
    return db::execute(db,
                       QStringLiteral(R"(DELETE FROM favChoices WHERE )") + kWhereField
                           + QStringLiteral(R"( AND "choices" = ?)"),
                       keyValues(key) << value);
}

QStringList categories(const QSqlDatabase &userDb)
{
    QStringList out;
    QSqlQuery q(userDb);
    // Empty names are left out, and Null ones too, because a comparison with Null is not true.
    if (!q.exec(QStringLiteral("SELECT DISTINCT Engname FROM [cla_dbchoices] WHERE len(Engname)<>0 ORDER BY Engname")))
        return out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

bool readsReferenceDatabase(const QString &category)
{
    static const QStringList referenceCategories = {
        QStringLiteral("COMPANY NAME"), QStringLiteral("FIRST"), QStringLiteral("LAST"),
        QStringLiteral("MAGAZINE NAME"), QStringLiteral("NICK"), QStringLiteral("ZODIC-SIGN"),
        QStringLiteral("UNIT"), QStringLiteral("UNIT-TYPE"), QStringLiteral("COUNTRY"), QStringLiteral("CITY")};
    // The listed names are in capitals, so the category is raised to capitals before the search.
    // Its spelling must match the list exactly, ZODIC-SIGN included.
    return referenceCategories.contains(category.toUpper());
}

// Joins the parts into statement text without quoting, as field and table names cannot be bound as
// values. The caller must therefore have checked them first, as autoFill does.
QString autoFillQuery(const QString &field, const QString &table, const QString &condition, const QString &national,
                      bool nationalMode)
{
    // The national column restricts the rows only outside national mode. With field F, table T,
    // column N and no condition, the statement ends in "where len(F)  <> 0  and N='C'"; in
    // national mode the last part is missing.
    const QString limit = nationalMode || national.isEmpty() ? QString() : QStringLiteral(" and ") + national
            + QStringLiteral("='C'");
    if (condition.isEmpty() && national.isEmpty())
        return QStringLiteral("SELECT distinct ") + field + QStringLiteral(" FROM ") + table + QStringLiteral(" where len(")
            + field + QStringLiteral(")  <> 0");
    if (condition.isEmpty())
        return QStringLiteral("SELECT distinct ") + field + QStringLiteral(" from ") + table + QStringLiteral(" where len(")
            + field + QStringLiteral(")  <> 0 ") + limit;
    return QStringLiteral("SELECT distinct ") + field + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE len(")
        + field + QStringLiteral(")  <> 0 AND ") + condition + limit;
}

// Looks up the category, compares it with the shipped ones, reads the source and only then
// rewrites the field's list. Failure returns no list, with the reason in written if the caller
// passed it; an empty list is a success that found nothing.
std::optional<QStringList> autoFill(const QSqlDatabase &userDb, const QSqlDatabase &referenceDb, const FieldKey &key,
                                    const QString &category, bool nationalMode, db::Written *written)
{
    const auto fail = [&](db::Written why) -> std::optional<QStringList> {
        if (written)
            *written = std::move(why);
        return std::nullopt;
    };
    const auto row = db::firstRow(userDb, QStringLiteral("SELECT * FROM cla_dbchoices WHERE Engname = ?"), {category});
    if (!row)
        return fail(db::Written::refused(QStringLiteral("There is no category \"%1\" to fill the values from.").arg(category)));
    const QString field = textOf(*row, "Fieldname");
    const QString table = textOf(*row, "tablename");
    const QString condition = textOf(*row, "Value");
    const QString national = textOf(*row, "national");
    // Only a row exactly as shipped becomes statement text.
    const QString name = textOf(*row, "Engname");
    bool shipped = false;
    // The name may differ in case, but field, table, condition and national column must match to
    // the letter, all within the same shipped category.
    for (const db::schema::ChoiceCategory &c : db::schema::shippedChoiceCategories())
        shipped = shipped
            || (c.name.compare(name, Qt::CaseInsensitive) == 0 && c.field == field && c.table == table
                && c.condition == condition && c.national == national);
    if (!shipped)
        return fail(db::Written::refused(
            QStringLiteral("The category \"%1\" has been changed from the one shipped, so its values are not read.")
                .arg(category)));

    // The category's name alone decides which database is read; the list is written to userDb in
    // either case.
    QSqlQuery source(readsReferenceDatabase(category) ? referenceDb : userDb);
    if (!source.exec(autoFillQuery(field, table, condition, national, nationalMode)))
        return fail(db::Written::failedQuery(source));
    // The source is read to its end before anything is deleted, so a query that cannot run leaves
    // the stored list as it was.
    QStringList found;
    while (source.next())
        found << source.value(0).toString();

    // Clearing and refilling share a transaction, since a failure between them would otherwise
    // leave the field with a partial list. Each failed write ends the step with its own result.
    const db::Written stored = db::inOneTransaction(userDb, [&] {
        if (const db::Written cleared =
                db::execute(userDb, QStringLiteral(R"(DELETE FROM favChoices WHERE )") + kWhereField, keyValues(key));
            !cleared)
            return cleared;
        for (const QString &value : std::as_const(found))
            if (const db::Written added = add(userDb, key, value); !added)
                return added;
        // Counts the values added and not the rows deleted. With nothing found, the field's list
        // is cleared and the count is 0.
        return db::Written::done(int(found.size()));
    });
    if (!stored)
        return fail(stored);
    if (written)
        *written = stored;
    return found;
}

}  // namespace utility::choices
