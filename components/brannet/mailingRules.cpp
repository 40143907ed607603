/*
 * Builds the texts of queries and exports without running a query or touching a window. Each list
 * source has up to three queries: one for its left-hand list, one for the members shown, and
 * exportQuery for the full contact rows of the same people. What the user chose travels as bound
 * values beside the SQL, so text and values must grow in the same order. The remaining functions
 * turn fetched records into letter lines or export columns, whose headings and fields match by
 * position alone.
 */
#include "mailingRules.h"

#include "common/db/Recordset.h"
#include "common/export/GridFiles.h"

#include <QLocale>

namespace components::brannet {

// Brackets around group and event keep these column names from being read as SQL words.
Query listQuery(int page)
{
    switch (page) {
    // Grouping by the name yields each list once, though cnt_brannet has a row for every member.
    case MailPage:
        return {QStringLiteral("select listname from cnt_brannet where listname is not null group by listname "
                               "order by listname"),
                {}};
    case FamilyPage:
        return {QStringLiteral("select distinct relation from cnt_main where relation is not null and relation <> ''"), {}};
    case AssociationsPage:
        return {QStringLiteral("select id, [group] from cnt_assogrp where [group] is not null"), {}};
    case KittyPage:
        return {QStringLiteral("select id, [group] from wma_kittygroup where [group] is not null"), {}};
    case PartyPage:
        return {QStringLiteral("select id, [event] from wma_partyplanner where [event] is not null"), {}};
    default:
        return {};
    }
}

Query listMembersQuery(const QString &listName)
{
    return {QStringLiteral("select * from cnt_brannet where listname = ? order by name"), {listName}};
}

// Each source names its id column perid, but the column order differs between them: name comes
// first for associations and second for the others. Read the columns by name.
Query groupMembersQuery(int page, qint64 id)
{
    switch (page) {
    case AssociationsPage:
        return {QStringLiteral("SELECT name,id as perid from cnt_main where id in (select cntid from cnt_assomember "
                               "where groupid = ?) order by cnt_main.name"),
                {id}};
    case KittyPage:
        return {QStringLiteral("SELECT id as perid,name from cnt_main where id in(select cntid from wma_kittymember "
                               "where groupid = ?) order by cnt_main.name"),
                {id}};
    case PartyPage:
        return {QStringLiteral("SELECT id as perid,name from cnt_main where id in (select gid from wma_partyguest "
                               "where pid = ?) order by cnt_main.name"),
                {id}};
    default:
        return {};
    }
}

Query handyContactsQuery()
{
    // These names come from wma_handycontacts itself, while the export for this page reads
    // cnt_main through cntid.
    return {QStringLiteral("SELECT cntid as perid, person as name  from wma_handycontacts  order by person"), {}};
}

namespace {

// " where relation = ? or relation = ?": each relation compared whole, none of its
// characters taken for a wildcard.
Query relationFilter(const QString &select, const QStringList &relations)
{
    Query q{select, {}};
    QStringList conditions;
    for (const QString &relation : relations) {
        conditions << QStringLiteral("relation = ?");
        q.values << relation;
    }
    // No relation chosen picks nobody.
    q.sql += QStringLiteral(" where ") + (conditions.isEmpty() ? QStringLiteral("0 = 1") : conditions.join(QStringLiteral(" or ")));
    return q;
}

// The contacts of a select from cnt_main that pass the filters.
Query contactFilter(const QString &select, const ContactFilters &filters)
{
    Query q{select, {}};
    QStringList priorities;
    if (filters.priority1)
        priorities << QStringLiteral("priority like '1'");
    if (filters.priority2)
        priorities << QStringLiteral("priority like '2'");
    QStringList conditions;
    // The brackets hold the two priorities together as one alternative once the city condition
    // follows with "and".
    if (!priorities.isEmpty())
        conditions << QLatin1Char('(') + priorities.join(QStringLiteral(" or ")) + QLatin1Char(')');
    if (filters.homeCityOnly) {
        // A null city counts as empty, so an empty household city picks the contacts without a
        // city. The statement fails on a connection that does not know the collation UNOCASE.
        conditions << QStringLiteral("coalesce(trim(h_city), '') = ? collate UNOCASE");
        q.values << filters.homeCity.trimmed();
    }
    if (!conditions.isEmpty())
        q.sql += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    return q;
}

}  // namespace

Query familyMembersQuery(const QStringList &relations)
{
    Query q = relationFilter(QStringLiteral("select id, name from cnt_main"), relations);
    q.sql += QStringLiteral(" order by name");
    return q;
}

Query contactsQuery(const ContactFilters &filters)
{
    // The grid shows the name alone; the card reads the rest of a contact by its id.
    return contactFilter(QStringLiteral("select id, name from cnt_main"), filters);
}

// Must pick the same people as the query that fills the page; change a source in both places.
std::optional<Query> exportQuery(const ListChoice &choice)
{
    // Only the fixed subquery is pasted into the text; the key is bound. Because of "in", a person
    // entered twice in a list comes out once, and an id missing from cnt_main drops out.
    const auto among = [](const QString &ids, const QVariant &key) {
        return Query{QStringLiteral("select * from cnt_main where id in (%1) order by cnt_main.name").arg(ids), {key}};
    };
    switch (choice.page) {
    case MailPage:
        return among(QStringLiteral("select perid from cnt_brannet where listname = ?"), choice.listName);
    case ContactsPage:
        return contactFilter(QStringLiteral("select * from cnt_main"), choice.filters);
    case FamilyPage: {
        Query q = relationFilter(QStringLiteral("SELECT id, name,* from cnt_main"), choice.relations);
        q.sql += QStringLiteral(" order by name");
        return q;
    }
    case AssociationsPage:
        return among(QStringLiteral("select cntid from cnt_assomember where groupid = ?"), choice.groupId);
    case HandyPage:
        return Query{QStringLiteral("select * from cnt_main where id in(select cntid from wma_handycontacts) order by "
                                    "cnt_main.name"),
                     {}};
    case KittyPage:
        return among(QStringLiteral("select cntid from wma_kittymember where groupid = ?"), choice.groupId);
    case PartyPage:
        return among(QStringLiteral("select gid from wma_partyguest where pid = ?"), choice.groupId);
    // No value at all, unlike the empty Query of listQuery, so the caller must test before using
    // it.
    default:
        return std::nullopt;
    }
}

QString letterDate(const QDate &date)
{
    return QLocale().toString(date, QStringLiteral("dd MMM-yy"));
}

// With both records there are 3 + 5 + 9 + 6 = 23 lines and the placeholder is the 13th. Without a
// recipient it moves up to the 9th, so look for its text rather than for a fixed line.
QStringList letterLines(const QDate &date, const std::optional<QSqlRecord> &recipient,
                        const std::optional<QSqlRecord> &sender)
{
    // Every field named gets a line of its own, in the order given.
    const auto block = [](const std::optional<QSqlRecord> &row, std::initializer_list<const char *> fields) {
        if (!row)
            return QStringList{QString()};
        QStringList lines;
        for (const char *field : fields)
            lines << db::fieldText(*row, QLatin1String(field));
        return lines;
    };
    const QStringList fourEmpty(4, QString());
    QStringList lines{QString(), letterDate(date), QString()};
    lines << block(recipient, {"Name", "h_add1", "h_city", "h_state", "h_pin"});
    lines << fourEmpty << QLatin1String(kLetterPlaceholder) << fourEmpty;
    lines << block(sender, {"Name", "h_add1", "h_add2", "h_city", "h_state", "h_pin"});
    return lines;
}

// "H" gives H_add1, H_add2, H_city, H_state, H_country and H_pin. The order has to match the
// headings of exportHeader after "Name".
QStringList addressColumns(const QString &prefix)
{
    QStringList columns;
    for (const char *part : {"_add1", "_add2", "_city", "_state", "_country", "_pin"})
        columns << prefix + QLatin1String(part);
    return columns;
}

QStringList exportHeader()
{
    return {QStringLiteral("Name"),  QStringLiteral("Address 1"), QStringLiteral("Address 2"),
            QStringLiteral("City"),  QStringLiteral("State"),     QStringLiteral("Country"),
            QStringLiteral("PIN")};
}

// Always seven texts, one for each heading, so that the columns of a workbook or text line stay
// aligned.
QStringList exportFields(const QSqlRecord &person, const QString &prefix)
{
    QStringList fields{db::fieldText(person, QStringLiteral("Name"))};
    for (const QString &column : addressColumns(prefix))
        fields << db::fieldText(person, column);
    return fields;
}

// Each field is quoted on its own before joining, which keeps a comma inside a field apart from
// the separators. The fields Ann and Pune give "Ann ,Pune", with the space before the comma.
QString exportLine(const QStringList &fields)
{
    QStringList quoted;
    for (const QString &field : fields)
        quoted << exporting::CsvField(field);
    return quoted.join(QStringLiteral(" ,"));
}

}  // namespace components::brannet
