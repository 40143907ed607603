#include "TimetableColumns.h"

namespace timetable {

QString columnName(Block block, int day)
{
    static const char *const prefixes[] = {"DAY", "teach", "clr", "fclr", "ftp"};
    return QString::fromLatin1(prefixes[int(block)]) + QString::number(day);
}

QString columnNameAt(int position)
{
    static const char *const fixed[] = {"PRID", "ID", "STIME", "ETIME", "CLSTYPE", "CLTITLE"};
    if (position >= 0 && position < 6)
        return QString::fromLatin1(fixed[position]);
    if (position < kPeriodColumns)
        return columnName(Block((position - 6) / 7), (position - 6) % 7 + 1);
    return QString();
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
    colour = quint32(value);
    return true;
}

QString colourText(quint32 colour)
{
    return QString::number(qint32(colour));
}

}  // namespace timetable
