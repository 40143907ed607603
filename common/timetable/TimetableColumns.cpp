/*
 * Maps the columns of a timetable period to names and positions, writes one day of a period to the
 * database, and converts colours between stored text and 32-bit values. The names come from one
 * list of prefixes, so reading by position and writing by day agree.
 */
#include "TimetableColumns.h"

#include "common/db/Recordset.h"

namespace timetable {

QString columnName(Block block, int day)
{
    // In the order of the Block values, which index this list.
    static const char *const prefixes[] = {"DAY", "teach", "clr", "fclr", "ftp"};
    return QString::fromLatin1(prefixes[int(block)]) + QString::number(day);
}

QString columnNameAt(int position)
{
    static const char *const fixed[] = {"PRID", "ID", "STIME", "ETIME", "CLSTYPE", "CLTITLE"};
    if (position >= 0 && position < 6)
        return QString::fromLatin1(fixed[position]);
    // Position 20 is 14 past the fixed columns: block 2, day 1, so "clr1". Position 40 is "ftp7".
    if (position < kPeriodColumns)
        return columnName(Block((position - 6) / 7), (position - 6) % 7 + 1);
    return QString();
}

QStringList dayTitles()
{
    return {QStringLiteral("Sunday "),  QStringLiteral("Monday"), QStringLiteral("Tuesday"),
            QStringLiteral("Wednsday"), QStringLiteral("Thursday"), QStringLiteral("Friday"),
            QStringLiteral("Saturday")};
}

db::Written writeCell(const QSqlDatabase &db, qint64 periodId, int day, const CellValues &values)
{
    // Column names cannot be bound, so they are put into the text; the values follow in the order
    // of the question marks.
    return db::execute(db,
                       QStringLiteral("update OVS_TIMETABLE set %1=?, %2=?, %3=?, %4=?, %5=? where ID=?")
                           .arg(columnName(Block::With, day), columnName(Block::BackColour, day),
                                columnName(Block::FontColour, day), columnName(Block::Bold, day),
                                columnName(Block::Activity, day)),
                       {values.With, values.BackColour, values.FontColour, values.Bold ? -1 : 0, values.Activity,
                        periodId});
}

bool isBreak(const QString &classType)
{
    return classType.contains(QLatin1String("Break"), Qt::CaseInsensitive);
}

bool readColour(const QVariant &stored, quint32 &colour)
{
    const QString text = stored.toString().trimmed();
    if (stored.isNull() || text.isEmpty())
        return false;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok)
        return false;
    // A negative value wraps to its 32-bit pattern: -2147483633 becomes 0x8000000F, and colourText
    // turns it back. On the failing returns above, colour is left as it was, so a caller can set a
    // default first.
    colour = quint32(value);
    return true;
}

QString colourText(quint32 colour)
{
    return QString::number(qint32(colour));
}

}  // namespace timetable
