/*
 * Works out the contact viewer's texts, names and sizes from its arguments alone, without a window
 * or a query of its own. For the details file, folderNameFor gives the name of both folder and
 * file, and detailsText gives the contents. For a reminder, the result of reminderAddress can be
 * handed to reminderMail as the recipient. The functions keep nothing between calls, so they can
 * be called in any order.
 */
#include "viewerRules.h"

#include "common/db/Recordset.h"

#include <QDate>
#include <QLocale>
#include <QSqlRecord>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace components::vivaz {

void GetAspect(int IWidth, int IHeight, int VWidth, int VHeight, int &AWidth, int &AHeight)
{
    // The outputs are left untouched here, so the caller must give AWidth and AHeight a value
    // beforehand. A height of zero would otherwise be a divisor below.
    if (IWidth == 0 || IHeight == 0)
        return;
    const double r = double(IWidth) / IHeight;
    const double v = double(VWidth) / VHeight;
    // Halves go to the even neighbour.
    if (r > v) {
        AWidth = VWidth;
        AHeight = int(std::nearbyint(VHeight / r));
    } else {
        AHeight = VHeight;
        AWidth = int(std::nearbyint(VWidth * r));
    }
}

QString GetFileTitle(const QString &path)
{
    // Without a separator both searches give -1, so the name starts at 0 and is the whole path. In
    // "a\b/Ann.jpg" the later separator wins and leaves "Ann.jpg".
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    const QString name = path.mid(slash + 1);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    // A name that begins with a point gives an empty caption.
    return dot < 0 ? name : name.left(dot);
}

QString reminderAddress(const QSqlRecord &contact)
{
    // The order of this list is the order of preference. A column the record lacks gives an
    // invalid value, which counts as null and is passed over.
    for (const char *column : {"h_email1", "h_email2", "b_email1", "b_email2"}) {
        const QVariant value = contact.value(QLatin1String(column));
        if (!value.isNull() && !value.toString().trimmed().isEmpty())
            return value.toString();
    }
    return QString();
}

Reminder reminderMail(const QString &address, const QString &senderName)
{
    const QChar cr(13);
    return {address, QStringLiteral("Reminder from ") + senderName,
            QStringLiteral("Dear, ") + cr + QStringLiteral("My Computer records indicate that you have borrowed.Please return.")
                + cr + QStringLiteral("In Case You have returned borrowed item, please ignore this message.") + cr
                + QStringLiteral("Thanks & Regards.") + cr + senderName};
}

namespace {

QString dateText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    // Only the first ten characters are read, so "2001-05-07T00:00:00" counts as 2001-05-07 and
    // the time is dropped. A text that does not begin with an ISO date is returned as stored
    // rather than lost.
    const QDate date = QDate::fromString(value.toString().trimmed().left(10), Qt::ISODate);
    return date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : value.toString();
}

}  // namespace

QString detailsText(const QSqlRecord &c)
{
    const auto f = [&c](const char *column) { return db::fieldText(c, QLatin1String(column)); };
    // Dates are taken as raw values, since dateText tells null from text itself.
    const auto d = [&c](const char *column) { return dateText(c.value(QLatin1String(column))); };
    // Empty values are joined too, so their blanks remain: with 4 blanks, a missing second phone
    // leaves 8 between the first and the third.
    const auto joined = [&f](std::initializer_list<const char *> columns, int blanks) {
        QStringList values;
        for (const char *column : columns)
            values << f(column);
        return values.join(QString(blanks, QLatin1Char(' ')));
    };
    const QString six(6, QLatin1Char(' '));
    const QStringList lines{
        QStringLiteral("Details of   ") + f("Name"),
        QString(83, QLatin1Char('-')),
        QStringLiteral("Name- ") + f("Name"),
        QStringLiteral("Spouse- ") + f("Spouse"),
        QStringLiteral("Category- ") + f("category1"),
        QStringLiteral("Subcategory- ") + f("category2"),
        QStringLiteral("Priority- ") + f("Priority"),
        QStringLiteral("Product- ") + f("Product"),
        QStringLiteral("Company- ") + f("Company"),
        QStringLiteral("Home Address- ") + joined({"h_add1", "h_add2", "h_city", "h_state", "h_country", "h_pin"}, 2),
        QStringLiteral("Home Phone- ") + joined({"h_ph1", "h_ph2", "h_ph3"}, 4),
        QStringLiteral("Home Email- ") + joined({"h_email1", "h_email2"}, 6),
        QStringLiteral("Work1 Address- ") + joined({"w_add1", "w_add2", "w_city", "w_State", "w_country", "w_pin"}, 2),
        QStringLiteral("Work1 Phone- ") + joined({"w_Ph1", "w_Ph2", "w_ph3"}, 4),
        QStringLiteral("Work Email- ") + joined({"b_email1", "b_email2"}, 5),
        QStringLiteral("Work2 Address- ") + joined({"b_add1", "b_add2", "b_city", "b_state", "b_country", "b_pin"}, 2),
        QStringLiteral("Work2 Phone- ") + joined({"B_Ph1", "B_Ph2", "B_ph3"}, 4),
        QStringLiteral("Mobile- ") + f("Mobile"),
        QStringLiteral("Spouse Mobile- ") + f("SP_Mobile"),
        QStringLiteral("Birthday- ") + d("M_BD"),
        QStringLiteral("Spouse Birthday- ") + d("sp_bd"),
        QStringLiteral("Anniversary- ") + d("Anniv"),
        QStringLiteral("Kid1- ") + f("kid1") + six + d("kid1_bd"),
        QStringLiteral("Kid2- ") + f("kid2") + six + d("kid2_bd"),
        QStringLiteral("Kid3- ") + f("kid3") + six + d("kid3_bd"),
    };
    // join puts breaks only between the lines, so the last one gets its own.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QString folderNameFor(const QString &personName)
{
    QString name;
    // Characters are replaced one for one, so "A/B:C" becomes "A_B_C". Two different names can
    // give the same result, as "A/B" and "A:B" do.
    for (const QChar c : personName)
        name += (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.category() == QChar::Other_Control)
                    ? QLatin1Char('_')
                    : c;
    // Blanks and points alone name no folder of their own ("." and ".." least of all).
    const bool nothing = std::all_of(name.cbegin(), name.cend(),
                                     [](QChar c) { return c == QLatin1Char('.') || c.isSpace(); });
    // all_of is true for an empty range, so an empty name ends here as well. A lone "/" has become
    // "_" by now and counts as a name. Callers must test for the empty result before they build a
    // path from it.
    return nothing ? QString() : name;
}

}  // namespace components::vivaz
