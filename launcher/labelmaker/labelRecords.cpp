/*
 * Reads and writes the label maker's entries in kid_labels and its stickers in HB_STICKERS. The
 * name is the key: an add writes several equal rows under it, and a rewrite or removal reaches all
 * rows with that name. Writes pass through writeAll, which puts them in one transaction, and
 * rewrites also through rewritten, which refuses one that changed nothing. Single reads return an
 * empty optional when no row is found, while the name lists come back empty if their query fails.
 */
#include "labelRecords.h"

#include "common/db/Recordset.h"
#include "common/db/WriteTransaction.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace launcher {

namespace {

// No colour is stored as NULL, which keeps it apart from 0, a real colour (black). colourOf makes
// the same distinction when reading.
QVariant colourValue(const std::optional<ui::OleColor> &colour)
{
    return colour ? QVariant(qlonglong(*colour)) : QVariant();
}

std::optional<ui::OleColor> colourOf(const QVariant &value)
{
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    // NULL and text that is no number both read as no colour, while a stored 0 comes back as a
    // colour.
    if (value.isNull() || !ok)
        return std::nullopt;
    return ui::OleColor(number);
}

// The column whose shared value makes rows one group. The name goes into the SQL text because a
// column cannot be bound as a value; it comes from these two constants, while the group itself is
// bound.
QString groupColumn(EntryKind kind)
{
    return kind == EntryKind::Address ? QStringLiteral("Name") : QStringLiteral("SchoolName");
}

// Runs the statement once for each set of values, all in one transaction: a group is
// written whole or not at all.
db::Written writeAll(const QSqlDatabase &db, const QString &sql, const QList<QVariantList> &runs)
{
    return db::inOneTransaction(db, [&] { return db::executeEach(db, sql, runs); });
}

// A rewrite of a group whose rows another program has deleted stores the typing nowhere.
db::Written rewritten(db::Written written, const QString &table)
{
    // A failed write passes through with its own error; only a successful one with 0 rows becomes
    // a refusal. Removals skip this step, since rows already gone are what a removal wants.
    if (written && written.rows == 0)
        return db::Written::refused(
            QStringLiteral("Its rows are no longer in the %1 table: another program has deleted them.").arg(table));
    return written;
}

// The order must match the placeholders of both the INSERT and the UPDATE for addresses: Name,
// Address1, Address2, Telephone, color1. Values are bound by position, so a swap here would fill
// the wrong columns.
QVariantList addressValues(const AddressEntry &e)
{
    return {e.name, e.address1, e.address2, e.telephone, colourValue(e.color1)};
}

// Shared by the notebook INSERT and UPDATE in the same way: eight values, from SchoolName to
// color2, in the order of their columns.
QVariantList notebookValues(const NotebookEntry &e)
{
    return {e.schoolName, e.grade, e.section, e.subject, e.school, e.logo, colourValue(e.color1),
            colourValue(e.color2)};
}

}  // namespace

// A number loses needless decimals and 0 reads as no grade: 5.0 gives "5", 2.5 gives "2.5" and 0
// gives an empty text. A grade stored as text is returned unchanged, even "0".
QString gradeText(const QVariant &stored)
{
    if (stored.typeId() == QMetaType::Double || stored.typeId() == QMetaType::LongLong
        || stored.typeId() == QMetaType::Int) {
        const double number = stored.toDouble();
        return number == 0 ? QString() : QString::number(number, 'g', 15);
    }
    return stored.toString();
}

db::Written addEntry(const QSqlDatabase &db, const AddressEntry &entry)
{
    // Class is written 0, as the emptied grade box of a new entry reads.
    return writeAll(db,
                    QStringLiteral("INSERT INTO kid_labels (Name, Address1, Address2, Telephone, color1, Class) "
                                   "VALUES (?, ?, ?, ?, ?, 0)"),
                    QList<QVariantList>(kCopiesPerEntry, addressValues(entry)));
}

// The same values are repeated kCopiesPerEntry times, one INSERT for each copy.
db::Written addEntry(const QSqlDatabase &db, const NotebookEntry &entry)
{
    return writeAll(db,
                    QStringLiteral("INSERT INTO kid_labels (SchoolName, Class, Section, Subject, School, logo, color1, "
                                   "color2) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                    QList<QVariantList>(kCopiesPerEntry, notebookValues(entry)));
}

// The old group name is appended as the sixth value, for the WHERE, after the five new ones. The
// entry may therefore carry a new name. Class and the other columns not named here keep their
// values.
db::Written rewriteGroup(const QSqlDatabase &db, const QString &group, const AddressEntry &entry)
{
    return rewritten(writeAll(db,
                              QStringLiteral("UPDATE kid_labels SET Name = ?, Address1 = ?, Address2 = ?, "
                                             "Telephone = ?, color1 = ? WHERE Name = ?"),
                              {addressValues(entry) << group}),
                     QStringLiteral("label"));
}

// As for addresses, the old name comes last, here as the ninth value.
db::Written rewriteGroup(const QSqlDatabase &db, const QString &group, const NotebookEntry &entry)
{
    return rewritten(writeAll(db,
                              QStringLiteral("UPDATE kid_labels SET SchoolName = ?, Class = ?, Section = ?, "
                                             "Subject = ?, School = ?, logo = ?, color1 = ?, color2 = ? "
                                             "WHERE SchoolName = ?"),
                              {notebookValues(entry) << group}),
                     QStringLiteral("label"));
}

db::Written removeGroup(const QSqlDatabase &db, EntryKind kind, const QString &group)
{
    return writeAll(db, QStringLiteral("DELETE FROM kid_labels WHERE %1 = ?").arg(groupColumn(kind)), {{group}});
}

bool groupExists(const QSqlDatabase &db, EntryKind kind, const QString &group)
{
    return db::firstRow(db, QStringLiteral("SELECT 1 FROM kid_labels WHERE %1 = ?").arg(groupColumn(kind)), {group})
        .has_value();
}

// The len() test drops empty names and also NULL ones, because len(NULL) is NULL and so not true.
// Rows written for the other kind of entry, which leave this name column unset, thus add no blank
// line.
QStringList groupNames(const QSqlDatabase &db, EntryKind kind)
{
    const QString sql = kind == EntryKind::Address
                            ? QStringLiteral("select distinct NAME from KID_LABELS where len(NAME) <> 0 order by NAME")
                            : QStringLiteral("select distinct schoolname from kid_labels where len(schoolname) <> 0 "
                                             "order by schoolname");
    QStringList names;
    QSqlQuery q(db);
    if (q.exec(sql))
        while (q.next())
            names << q.value(0).toString();
    return names;
}

// The rows of one add hold equal values, so the first row found stands for the group.
std::optional<AddressEntry> addressEntry(const QSqlDatabase &db, const QString &group)
{
    const auto row = db::firstRow(db, QStringLiteral("SELECT * FROM kid_labels WHERE Name = ?"), {group});
    if (!row)
        return std::nullopt;
    AddressEntry e;
    e.name = db::fieldText(*row, QStringLiteral("Name"));
    e.address1 = db::fieldText(*row, QStringLiteral("Address1"));
    e.address2 = db::fieldText(*row, QStringLiteral("Address2"));
    e.telephone = db::fieldText(*row, QStringLiteral("Telephone"));
    e.color1 = colourOf(row->value(QStringLiteral("color1")));
    return e;
}

std::optional<NotebookEntry> notebookEntry(const QSqlDatabase &db, const QString &group)
{
    const auto row = db::firstRow(db, QStringLiteral("SELECT * FROM kid_labels WHERE SchoolName = ?"), {group});
    if (!row)
        return std::nullopt;
    NotebookEntry e;
    e.schoolName = db::fieldText(*row, QStringLiteral("SchoolName"));
    // Goes through gradeText rather than fieldText, so a stored 0 shows as an empty grade.
    e.grade = gradeText(row->value(QStringLiteral("Class")));
    e.section = db::fieldText(*row, QStringLiteral("Section"));
    e.subject = db::fieldText(*row, QStringLiteral("Subject"));
    e.school = db::fieldText(*row, QStringLiteral("School"));
    e.logo = db::fieldText(*row, QStringLiteral("logo"));
    e.color1 = colourOf(row->value(QStringLiteral("color1")));
    e.color2 = colourOf(row->value(QStringLiteral("color2")));
    return e;
}

QStringList stickerNames(const QSqlDatabase &db)
{
    QStringList names;
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("select distinct NAME from HB_STICKERS order by NAME")))
        while (q.next())
            names << q.value(0).toString();
    return names;
}

// If a name was added more than once, the row with the lowest id is the one shown. A row with a
// NULL text gives empty bytes, not an empty optional, so only a missing sticker reads as missing.
std::optional<QByteArray> stickerText(const QSqlDatabase &db, const QString &name)
{
    const auto row = db::firstRow(db, QStringLiteral("SELECT descrtf FROM HB_STICKERS WHERE NAME = ? ORDER BY id"), {name});
    if (!row)
        return std::nullopt;
    // RTF is plain ASCII: kept as text, a character a byte.
    return row->value(0).toString().toLatin1();
}

// fromLatin1 maps each byte to one character, and toLatin1 in stickerText maps it back, so the
// bytes survive being stored as text.
db::Written addSticker(const QSqlDatabase &db, const QString &name, const QByteArray &rtf)
{
    return writeAll(db, QStringLiteral("INSERT INTO HB_STICKERS (NAME, descrtf) VALUES (?, ?)"),
                    QList<QVariantList>(kCopiesPerSticker, {name, QString::fromLatin1(rtf)}));
}

// Here group is the name the rows have now and name the one they get. Every row of the group
// receives the same text.
db::Written rewriteSticker(const QSqlDatabase &db, const QString &group, const QString &name, const QByteArray &rtf)
{
    return rewritten(writeAll(db, QStringLiteral("UPDATE HB_STICKERS SET NAME = ?, descrtf = ? WHERE NAME = ?"),
                              {{name, QString::fromLatin1(rtf), group}}),
                     QStringLiteral("sticker"));
}

db::Written removeSticker(const QSqlDatabase &db, const QString &name)
{
    return writeAll(db, QStringLiteral("DELETE FROM HB_STICKERS WHERE NAME = ?"), {{name}});
}

bool stickerExists(const QSqlDatabase &db, const QString &name)
{
    return db::firstRow(db, QStringLiteral("SELECT 1 FROM HB_STICKERS WHERE NAME = ?"), {name}).has_value();
}

}  // namespace launcher
