#include "dbViewer.h"

#include "common/text/DateValues.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <numeric>

namespace dbutility::viewer {

namespace {

std::optional<bool> yesNo(const QString &text)
{
    // The reader's own forms first: they come by the thousand.
    if (text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("0"))
        return false;
    const QString t = text.trimmed().toLower();
    for (const char *yes : {"1", "-1", "true", "yes", "on", "x"})
        if (t == QLatin1String(yes))
            return true;
    for (const char *no : {"0", "false", "no", "off"})
        if (t == QLatin1String(no))
            return false;
    return std::nullopt;
}

std::optional<double> number(const QString &text)
{
    bool ok = false;
    const double c = QLocale::c().toDouble(text.trimmed(), &ok);
    if (ok)
        return c;
    const double local = QLocale().toDouble(text.trimmed(), &ok);
    return ok ? std::optional<double>(local) : std::nullopt;
}

// The number a filter's text begins with; 0 when it begins with none.
double leadingNumber(const QString &text)
{
    static const QRegularExpression lead(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+))"));
    const QRegularExpressionMatch m = lead.match(text);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

QTime timeOf(const QString &text)
{
    for (const char *format : {"HH:mm:ss", "H:mm:ss", "HH:mm", "H:mm", "h:mm:ss AP", "h:mm AP"}) {
        const QTime t = QTime::fromString(text.trimmed(), QLatin1String(format));
        if (t.isValid())
            return t;
    }
    return QTime();
}

// A stored date or date and time in a date form; nothing when it holds no date.
std::optional<QString> shownDate(const QString &stored, const QLocale &locale, const QString &format)
{
    const QDate date = QDate::fromString(stored.left(10), Qt::ISODate);
    if (!date.isValid())
        return std::nullopt;
    const QString time = stored.mid(11);
    if (time.isEmpty() || time == QLatin1String("00:00:00"))
        return locale.toString(date, format);
    return locale.toString(date, format) + QLatin1Char(' ') + time;
}

}  // namespace

Table fromRows(const outsidedb::Rows &rows)
{
    return Table{rows.fields, rows.rows, rows.records};
}

int fieldIndex(const Table &table, const QString &name)
{
    for (int i = 0; i < table.fields.size(); ++i)
        if (table.fields[i].name == name)
            return i;
    return -1;
}

Kind kindOf(int type)
{
    switch (type) {
    case 1: return Kind::YesNo;
    case 2: case 3: case 4: case 5: case 6: case 7: case 16: return Kind::Number;
    case 8: return Kind::Date;
    case 10: case 12: case 15: return Kind::Text;
    default: return Kind::Other;
    }
}

QString displayValue(const QString &stored, int type)
{
    switch (kindOf(type)) {
    case Kind::YesNo: {
        const auto yes = yesNo(stored);
        return yes ? (*yes ? QStringLiteral("True") : QStringLiteral("False")) : stored;
    }
    case Kind::Date:
        // A time of day alone stays as it is.
        return shownDate(stored, QLocale(), text::shortDateFormat()).value_or(stored);
    default:
        return stored;
    }
}

DisplayValues::DisplayValues()
    : m_dateFormat(text::shortDateFormat())
{
}

QString DisplayValues::operator()(const QString &stored, int type)
{
    if (kindOf(type) != Kind::Date)
        return displayValue(stored, type);
    const auto known = m_dates.constFind(stored);
    if (known != m_dates.constEnd())
        return *known;
    const QString shown = shownDate(stored, m_locale, m_dateFormat).value_or(stored);
    m_dates.insert(stored, shown);
    return shown;
}

std::optional<QString> storedValue(const QString &typed, int type)
{
    if (typed.trimmed().isEmpty())
        return QString();
    switch (kindOf(type)) {
    case Kind::Number: {
        const auto n = number(typed);
        if (!n)
            return std::nullopt;
        return QString::number(*n, 'g', 15);
    }
    case Kind::YesNo: {
        const auto yes = yesNo(typed);
        if (!yes)
            return std::nullopt;
        return *yes ? QStringLiteral("1") : QStringLiteral("0");
    }
    case Kind::Date: {
        const QString t = typed.trimmed();
        QDate date = text::readDateText(t);
        if (date.isValid())
            return date.toString(Qt::ISODate);
        const int space = t.lastIndexOf(QLatin1Char(' '));
        if (space > 0) {
            date = text::readDateText(t.left(space));
            const QTime time = timeOf(t.mid(space + 1));
            if (date.isValid() && time.isValid())
                return date.toString(Qt::ISODate) + QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss"));
        }
        const QTime time = timeOf(t);
        if (time.isValid())
            return time.toString(QStringLiteral("HH:mm:ss"));
        return std::nullopt;
    }
    default:
        return typed;
    }
}

QList<int> fieldList(const QString &fldPara, const QList<outsidedb::Field> &fields)
{
    QList<int> out;
    if (fldPara.trimmed().isEmpty()) {
        for (int i = 0; i < fields.size(); ++i)
            out << i;
        return out;
    }
    static const QRegularExpression bracketed(QStringLiteral(R"(\[([^\]]*)\])"));
    for (auto it = bracketed.globalMatch(fldPara); it.hasNext();) {
        const QString name = it.next().captured(1);
        for (int i = 0; i < fields.size(); ++i)
            if (fields[i].name == name) {
                out << i;
                break;
            }
    }
    return out;
}

bool matches(const QString &stored, const Filter &filter)
{
    if (filter.kind == QLatin1String("Text"))
        return stored.compare(filter.value, Qt::CaseInsensitive) == 0;
    if (filter.kind == QLatin1String("Number")) {
        const auto n = number(stored);
        return n && *n == leadingNumber(filter.value);
    }
    if (filter.kind == QLatin1String("Date"))
        return !stored.isEmpty() && stored == filter.value;
    if (filter.kind == QLatin1String("Yes")) {
        const auto a = yesNo(stored);
        const auto b = yesNo(filter.value);
        return a && b && *a == *b;
    }
    return true;
}

QList<int> filteredRows(const Table &table, const std::optional<Filter> &filter)
{
    QList<int> out;
    int field = -1;
    if (filter)
        for (int i = 0; i < table.fields.size(); ++i)
            if (table.fields[i].name == filter->field)
                field = i;
    for (int r = 0; r < table.rows.size(); ++r)
        if (!filter || field < 0 || matches(table.rows[r].value(field), *filter))
            out << r;
    return out;
}

int compareValues(const QString &a, const QString &b, int type)
{
    if (a.isEmpty() || b.isEmpty())
        return int(!a.isEmpty()) - int(!b.isEmpty());
    switch (kindOf(type)) {
    case Kind::Number:
    case Kind::YesNo: {
        const double x = number(a).value_or(0);
        const double y = number(b).value_or(0);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    case Kind::Date: {
        const int c = a.compare(b);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    default: {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    }
}

QList<int> sortedRows(const Table &table, int field)
{
    QList<int> order(table.rows.size());
    std::iota(order.begin(), order.end(), 0);
    if (field < 0 || field >= table.fields.size())
        return order;
    const int type = table.fields[field].type;
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        return compareValues(table.rows[x].value(field), table.rows[y].value(field), type) < 0;
    });
    return order;
}

QStringList distinctValues(const Table &table, int field)
{
    QStringList out;
    if (field < 0 || field >= table.fields.size())
        return out;
    const int type = table.fields[field].type;
    for (const int r : sortedRows(table, field)) {
        const QString v = table.rows[r].value(field);
        if (!v.isEmpty() && (out.isEmpty() || compareValues(out.last(), v, type) != 0))
            out << v;
    }
    return out;
}

}  // namespace dbutility::viewer
