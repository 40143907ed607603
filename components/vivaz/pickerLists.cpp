/*
 * Supplies the contact picker with its SQL, column order, header texts and address-book rows as
 * plain values. The moves of listColumns are written for the column order that the queries of
 * contactSearch select, so a change to one select list has to be matched there. movedColumns
 * applies such moves to a list of keys.
 */
#include "pickerLists.h"

namespace components::vivaz {

std::optional<ContactSearch> contactSearch(const QString &field, const QString &letter)
{
    struct Search {
        const char *field;
        const char *select;
        const char *where;
        const char *order;
    };
    // The parts are joined as they stand, so each where and order text brings its own leading
    // blank.
    static const Search searches[] = {
        {"Name", "select ID,NAME from CNT_MAIN", " where NAME like ?", " order by NAME"},
        {"First", "select ID,NAME,FIRST,LAST from CNT_MAIN ", " where FIRST like ?", " order by FIRST,NAME"},
        {"Last", "select ID,NAME,LAST,FIRST from CNT_MAIN ", " where LAST like ?", " order by LAST,NAME"},
    };
    for (const Search &s : searches) {
        if (field != QLatin1String(s.field))
            continue;
        ContactSearch search;
        search.sql = QLatin1String(s.select);
        const QString start = letter.trimmed();
        if (!start.isEmpty()) {
            // The letter is bound, and our LIKE takes "*" for any run of characters.
            search.sql += QLatin1String(s.where);
            // Typing " b " binds "b*".
            search.values << start + QLatin1Char('*');
        }
        search.sql += QLatin1String(s.order);
        return search;
    }
    return std::nullopt;
}

ListColumns listColumns(const QString &field)
{
    // The query gives "", ID, NAME, FIRST, LAST. Moving FIRST to 2 and then LAST to 3 makes it "",
    // ID, FIRST, LAST, NAME, which is why the header leaves the titles of columns 0 and 1 empty.
    if (field == QLatin1String("First"))
        return {{{QStringLiteral("FIRST"), 2}, {QStringLiteral("LAST"), 3}},
                QStringLiteral("||First") + QString(11, QLatin1Char(' ')) + QStringLiteral("|Last")
                    + QString(10, QLatin1Char(' '))};
    if (field == QLatin1String("Last"))
        return {{{QStringLiteral("LAST"), 2}, {QStringLiteral("FIRST"), 3}},
                QStringLiteral("||Last") + QString(12, QLatin1Char(' ')) + QStringLiteral("|First")
                    + QString(11, QLatin1Char(' '))};
    return {{{QStringLiteral("NAME"), 1}}, QStringLiteral("|Name") + QString(28, QLatin1Char(' '))};
}

QStringList movedColumns(QStringList keys, const QList<QPair<QString, int>> &moves)
{
    for (const auto &[key, position] : moves) {
        int from = -1;
        for (int i = 0; i < keys.size(); ++i)
            if (keys.at(i).compare(key, Qt::CaseInsensitive) == 0) {
                from = i;
                break;
            }
        // QList::move needs both indexes in range, so a move that does not fit is passed over and
        // the later ones still apply.
        if (from < 0 || position < 0 || position >= keys.size())
            continue;
        keys.move(from, position);
    }
    return keys;
}

QStringList addressBookRow(const platform::ContactCard &c)
{
    // The order is the column order: the entry at index i belongs in column i + 1.
    return {c.firstName + QLatin1Char(' ') + c.lastName,
            c.company,
            c.homeStreet,
            c.homeCity,
            c.homePostalCode,
            c.homeState,
            c.homeCountry,
            c.homePhone,
            c.homePhone2,
            c.email1,
            c.email2,
            c.webPage,
            c.workStreet,
            c.workCity,
            c.workPostalCode,
            c.workState,
            c.workCountry,
            c.workPhone,
            c.workFax};
}

}  // namespace components::vivaz
