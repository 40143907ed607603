/*
 * Keeps the links to outside database files in three tables of the user database, joined by the
 * file's path and not by a row key: Loc in favdbname is the dbpath of FavTable and favfldname. A
 * link row is either added empty by addLink and filled by saveLink, or written whole by addLinks.
 * registerTable then records the file's tables one at a time, and the flag setters change the
 * field rows it wrote. Work of several statements runs in one transaction and returns the first
 * failure. No state is held here between calls; the functions share only the connection they are
 * given.
 */
#include "dbLinks.h"

#include "common/db/Database.h"
#include "common/db/Recordset.h"
#include "common/db/WriteTransaction.h"

#include <QSqlQuery>
#include <QVariant>


namespace utility::links {

namespace {

// The tables and fields of a path, outside any transaction of their own.
db::Written clearRows(const QSqlDatabase &db, const QString &path)
{
    // The field rows go first; if that fails, FavTable is not touched. The caller has to hold the
    // transaction that makes the two deletes one step.
    if (const db::Written fields = db::execute(db, QStringLiteral(R"(DELETE FROM favfldname WHERE "dbpath" = ?)"), {path});
        !fields)
        return fields;
    return db::execute(db, QStringLiteral(R"(DELETE FROM FavTable WHERE "dbpath" = ?)"), {path});
}

// Undoes stored(): -2147483643 read from the row becomes 0x80000005 again, because the cast to
// quint32 keeps the low 32 bits. Null is tested apart from ok, since a null can convert to 0
// without an error and would then read as black instead of the fallback.
ui::OleColor colorOf(const QVariant &value, ui::OleColor fallback)
{
    bool ok = false;
    const qint64 n = value.toLongLong(&ok);
    return ok && !value.isNull() ? ui::OleColor(quint32(n)) : fallback;
}

// Colours are stored as signed 32-bit numbers: a system colour, top bit set, is negative.
qint32 stored(ui::OleColor color)
{
    return qint32(color);
}

}  // namespace

// The rowid is read as the link's id because saveLink and removeLink find their row by it. A
// failed query gives an empty list, which a caller cannot tell from a database without links.
QList<Link> allLinks(const QSqlDatabase &db)
{
    QList<Link> links;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral(
            R"(SELECT rowid, "dbname", "dbtype", "Loc", "BackColor", "BackColorA", "ForColor" FROM favdbname ORDER BY rowid)")))
        return links;
    while (q.next()) {
        Link link;
        link.id = q.value(0).toLongLong();
        link.dbname = q.value(1).toString();
        link.dbtype = q.value(2).toString();
        link.Loc = q.value(3).toString();
        link.BackColor = colorOf(q.value(4), kDefaultBack);
        link.BackColorA = colorOf(q.value(5), kDefaultBack);
        link.ForColor = colorOf(q.value(6), kDefaultText);
        links << link;
    }
    return links;
}

// Only the colours are written. The row has no path of its own yet, so the returned key is the way
// to reach it until saveLink sets Loc; a row whose Loc stays null or blank is among those
// purgeLinks deletes.
qint64 addLink(const QSqlDatabase &db, db::Written *written)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral(R"(INSERT INTO favdbname ("BackColor", "BackColorA", "ForColor") VALUES (?, ?, ?))"));
    q.addBindValue(stored(kDefaultBack));
    q.addBindValue(stored(kDefaultBack));
    q.addBindValue(stored(kDefaultText));
    const bool ran = q.exec();
    // Filled in on success as well as on failure, so a caller that passes it need not set it
    // beforehand.
    if (written)
        *written = db::Written::of(q, ran);
    return ran ? q.lastInsertId().toLongLong() : 0;
}

db::Written removeLink(const QSqlDatabase &db, qint64 id)
{
    return db::execute(db, QStringLiteral("DELETE FROM favdbname WHERE rowid = ?"), {id});
}

db::Written setLinkColor(const QSqlDatabase &db, const QString &path, const QString &column, ui::OleColor color)
{
    // A column name cannot be a bound value and has to go into the statement's text, so only these
    // three exact spellings get that far; "backcolor" is refused too.
    if (column != QLatin1String("BackColor") && column != QLatin1String("BackColorA")
        && column != QLatin1String("ForColor"))
        return db::Written::refused(QStringLiteral("A link has no colour \"%1\".").arg(column));
    // The row is found by path, so when several links have the same Loc they all take the colour.
    return db::execute(db, QStringLiteral(R"(UPDATE favdbname SET "%1" = ? WHERE "Loc" = ?)").arg(column),
                       {stored(color), path});
}

db::Written clearRegistration(const QSqlDatabase &db, const QString &path)
{
    return db::inOneTransaction(db, [&] { return clearRows(db, path); });
}

// The row is found by link.id, so the link must come from allLinks or carry the key addLink
// returned. All six columns are written, including those the caller left at their defaults. Rows
// registered under an earlier Loc keep that path.
db::Written saveLink(const QSqlDatabase &db, const Link &link)
{
    return db::execute(db,
                       QStringLiteral(R"(UPDATE favdbname SET "dbname" = ?, "dbtype" = ?, "Loc" = ?, "BackColor" = ?, )"
                                      R"("BackColorA" = ?, "ForColor" = ? WHERE rowid = ?)"),
                       {link.dbname, link.dbtype, link.Loc, stored(link.BackColor), stored(link.BackColorA),
                        stored(link.ForColor), link.id});
}

db::Written deleteLinksOf(const QSqlDatabase &db, const QString &path)
{
    return db::inOneTransaction(db, [&] {
        // clearRows is used here and not clearRegistration, which would start a second transaction
        // inside this one.
        if (const db::Written cleared = clearRows(db, path); !cleared)
            return cleared;
        return db::execute(db, QStringLiteral(R"(DELETE FROM favdbname WHERE "Loc" = ?)"), {path});
    });
}

db::Written purgeLinks(const QSqlDatabase &db)
{
    // The null test is needed beside the length test: the length of a null is null, and comparing
    // that with 0 is not true, so such rows would stay.
    return db::execute(db, QStringLiteral(R"(DELETE FROM favdbname WHERE "Loc" IS NULL OR len(trim("Loc")) = 0)"));
}

db::Written addLinks(const QSqlDatabase &db, const QList<Link> &links)
{
    return db::inOneTransaction(db, [&] {
        QSqlQuery q(db);
        // Prepared once and run again for each link, with only the values changing.
        if (!q.prepare(QStringLiteral(R"(INSERT INTO favdbname ("dbname", "dbtype", "Loc", "BackColor", "BackColorA", )"
                                      R"("ForColor") VALUES (?, ?, ?, ?, ?, ?))")))
            return db::Written::failedQuery(q);
        for (const Link &link : links) {
            // The placeholders are filled by position, so this order must match the column list
            // above.
            for (const QVariant &value : {QVariant(link.dbname), QVariant(link.dbtype), QVariant(link.Loc),
                                          QVariant(stored(link.BackColor)), QVariant(stored(link.BackColorA)),
                                          QVariant(stored(link.ForColor))})
                q.addBindValue(value);
            if (!q.exec())
                return db::Written::failedQuery(q);
        }
        // The count is that of the links given: three links report 3, an empty list reports 0.
        return db::Written::done(int(links.size()));
    });
}

// A query that fails also answers false, the same as a path with no FavTable row.
bool isRegistered(const QSqlDatabase &db, const QString &path)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral(R"(SELECT 1 FROM FavTable WHERE "dbpath" = ? LIMIT 1)"));
    q.addBindValue(path);
    return q.exec() && q.next();
}

// Called once for each table of a file. The field rows are deleted and written anew, so
// registering a table again puts its flags back to not selected and shown, whatever the user had
// set.
db::Written registerTable(const QSqlDatabase &db, const QString &path, const QString &table, const QStringList &fields,
                          bool replaceFile)
{
    return db::inOneTransaction(db, [&] {
        // Clears by path alone, so field rows kept under another table name go as well. For a file
        // of several tables this would wipe the fields of the tables registered just before.
        if (replaceFile)
            if (const db::Written cleared =
                    db::execute(db, QStringLiteral(R"(DELETE FROM favfldname WHERE "dbpath" = ?)"), {path});
                !cleared)
                return cleared;
        if (const db::Written added =
                db::execute(db, QStringLiteral(R"(INSERT INTO FavTable ("dbpath", "tblname") VALUES (?, ?))"),
                            {path, table});
            !added)
            return added;
        // Without this, a second registration of the same table would leave each field in
        // favfldname twice.
        if (const db::Written cleared = db::execute(
                db, QStringLiteral(R"(DELETE FROM favfldname WHERE "dbpath" = ? AND "tblName" = ?)"), {path, table});
            !cleared)
            return cleared;
        // The rows are inserted in the order of the list, and fieldFlags reads them back by rowid,
        // which is how the fields keep their order.
        for (const QString &field : fields)
            if (const db::Written added =
                    db::execute(db,
                                QStringLiteral(R"(INSERT INTO favfldname ("dbpath", "tblName", "FieldName", "MSelected", )"
                                               R"("VSelected") VALUES (?, ?, ?, 0, -1))"),
                                {path, table, field});
                !added)
                return added;
        return db::Written::done();
    });
}

// Empty both for a table that was never registered and for a query that fails.
QList<FieldFlags> fieldFlags(const QSqlDatabase &db, const QString &path, const QString &table)
{
    QList<FieldFlags> flags;
    QSqlQuery q(db);
    q.prepare(QStringLiteral(R"(SELECT "FieldName", "MSelected", "VSelected" FROM favfldname )"
                             R"(WHERE "dbpath" = ? AND "tblName" = ? ORDER BY rowid)"));
    q.addBindValue(path);
    q.addBindValue(table);
    if (!q.exec())
        return flags;
    while (q.next())
        flags << FieldFlags{q.value(0).toString(), db::asBool(q.value(1)), db::asBool(q.value(2))};
    return flags;
}

namespace {

// One flag of a field: the column is "MSelected" or "VSelected", never outside text.
db::Written setFieldFlag(const QSqlDatabase &db, const char *column, const QString &path, const QString &table,
                         const QString &field, bool on)
{
    // An update only: a field without a row in favfldname gets none. True is stored as -1 and
    // false as 0, the same values registerTable inserts.
    return db::execute(db,
                       QStringLiteral(R"(UPDATE favfldname SET "%1" = ? WHERE "dbpath" = ? AND "tblName" = ? )"
                                      R"(AND "FieldName" = ?)")
                           .arg(QLatin1String(column)),
                       {on ? -1 : 0, path, table, field});
}

}  // namespace

db::Written setMSelected(const QSqlDatabase &db, const QString &path, const QString &table, const QString &field,
                         bool selected)
{
    return setFieldFlag(db, "MSelected", path, table, field, selected);
}

db::Written setVSelected(const QSqlDatabase &db, const QString &path, const QString &table, const QString &field,
                         bool selected)
{
    return setFieldFlag(db, "VSelected", path, table, field, selected);
}

}  // namespace utility::links
