#include "ScheduleText.h"

#include "common/text/DateValues.h"

#include <QLocale>
#include <QRegularExpression>

namespace diary {

namespace {

// A stored text on one line: each line break inside it (CR LF, or any one vertical
// space: CR, LF, form feed, a Unicode line or paragraph separator) becomes one space,
// so that an entry keeps its two lines.
QString oneLine(const QVariant &value)
{
    static const QRegularExpression breaks(QStringLiteral("\\r\\n|\\v"));
    return value.toString().replace(breaks, QStringLiteral(" "));
}

}  // namespace

QString scheduleHeader()
{
    // "Date" at column 1, "Time" at 13, "Category" at 42, "Subcategory" at 60: 87
    // characters.
    return QStringLiteral("Date") + QString(8, QLatin1Char(' ')) + QStringLiteral("Time") + QString(25, QLatin1Char(' '))
           + QStringLiteral("Category") + QString(10, QLatin1Char(' ')) + QStringLiteral("Subcategory")
           + QString(17, QLatin1Char(' '));
}

QString scheduleEntryLine(const ScheduleLine &line)
{
    const QDate date = text::readDate(line.date);
    const QDateTime time = text::readDateTime(line.time);
    const QString datePart = date.isValid() ? QLocale().toString(date, QStringLiteral("MMM-dd")) : QString();
    const QString timePart = time.isValid() ? time.toString(QStringLiteral("HH:mm")) : QString();
    return datePart + QStringLiteral(" - ") + timePart + QStringLiteral("   -   ") + oneLine(line.categ1)
           + QLatin1Char('-') + oneLine(line.categ2) + QStringLiteral(" - ") + oneLine(line.person);
}

QString scheduleDescriptionLine(const ScheduleLine &line)
{
    return oneLine(line.desc).left(35);
}

QByteArray scheduleText(const QList<ScheduleLine> &lines)
{
    QString out = scheduleHeader() + QStringLiteral("\r\n") + QString(83, QLatin1Char('-')) + QStringLiteral("\r\n");
    for (const ScheduleLine &line : lines)
        out += scheduleEntryLine(line) + QStringLiteral("\r\n") + scheduleDescriptionLine(line) + QStringLiteral("\r\n");
    return out.toUtf8();
}

}  // namespace diary
