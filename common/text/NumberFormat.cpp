#include "NumberFormat.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace text {

namespace {

// ---- Reading ----

// How a number is written: its point, the separator of its thousands (empty for none),
// its signs and the marks of its exponent.
struct Form {
    QString point;
    QString group;
    QStringList minus;
    QStringList plus;
    QStringList exponent;
};

const Form &periodForm()
{
    static const Form form{QStringLiteral("."), QString(), {QStringLiteral("-")}, {QStringLiteral("+")},
                           {QStringLiteral("e"), QStringLiteral("E")}};
    return form;
}

Form regionForm()
{
    const QLocale region;
    return {region.decimalPoint(),
            region.groupSeparator(),
            {QStringLiteral("-"), region.negativeSign()},
            {QStringLiteral("+"), region.positiveSign()},
            {QStringLiteral("e"), QStringLiteral("E"), region.exponential()}};
}

// The beginning of a text that is a number: its length (0 for none), the number as C
// text ("-1500.5e3"), and what decides whether a double holds it as written.
struct Scanned {
    qsizetype length = 0;
    std::string plain;
    int significant = 0;  // digits of the mantissa, leading zeros and zeros after the last decimal left out
    bool exponent = false;
};

// The length of the mark found at a place of a text, 0 for none.
qsizetype markAt(QStringView t, qsizetype at, const QStringList &marks)
{
    for (const QString &mark : marks)
        if (!mark.isEmpty() && t.sliced(at).startsWith(mark))
            return mark.size();
    return 0;
}

qsizetype digitsAt(QStringView t, qsizetype at)
{
    qsizetype end = at;
    while (end < t.size() && t[end] >= QLatin1Char('0') && t[end] <= QLatin1Char('9'))
        ++end;
    return end - at;
}

void appendDigits(std::string &to, QStringView digits)
{
    for (const QChar c : digits)
        to += char(c.unicode());
}

int significantDigits(const std::string &whole, std::string fraction)
{
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    const std::string all = whole + fraction;
    const std::size_t first = all.find_first_not_of('0');
    return first == std::string::npos ? 0 : int(all.size() - first);
}

// The sign at a place of a text, as C text, and the place after it.
qsizetype signAt(QStringView t, qsizetype at, const Form &form, std::string &plain)
{
    if (const qsizetype m = markAt(t, at, form.minus)) {
        plain += '-';
        return at + m;
    }
    return at + markAt(t, at, form.plus);
}

// The longest beginning of a text that is a number written in a form. Thousands come in
// groups of three digits after a first group of one to three.
Scanned scan(QStringView t, const Form &form)
{
    Scanned s;
    qsizetype i = signAt(t, 0, form, s.plain);
    std::string whole;
    qsizetype run = digitsAt(t, i);
    appendDigits(whole, t.sliced(i, run));
    i += run;
    if (!form.group.isEmpty() && run >= 1 && run <= 3) {
        while (t.sliced(i).startsWith(form.group) && digitsAt(t, i + form.group.size()) == 3) {
            appendDigits(whole, t.sliced(i + form.group.size(), 3));
            i += form.group.size() + 3;
        }
    }
    std::string fraction;
    bool point = false;
    if (t.sliced(i).startsWith(form.point)) {
        run = digitsAt(t, i + form.point.size());
        if (!whole.empty() || run > 0) {
            appendDigits(fraction, t.sliced(i + form.point.size(), run));
            i += form.point.size() + run;
            point = true;
        }
    }
    if (whole.empty() && fraction.empty())
        return Scanned();
    s.plain += whole + (point ? "." : "") + fraction;
    s.significant = significantDigits(whole, fraction);
    if (const qsizetype e = markAt(t, i, form.exponent)) {
        std::string exponent = "e";
        const qsizetype from = signAt(t, i + e, form, exponent);
        run = digitsAt(t, from);
        if (run > 0) {
            appendDigits(exponent, t.sliced(from, run));
            s.plain += exponent;
            s.exponent = true;
            i = from + run;
        }
    }
    s.length = i;
    return s;
}

// The value of a number in C text: infinite past what a double holds, none for one too
// small for it.
std::optional<double> valueOf(const std::string &plain)
{
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error == std::errc())
        return value;
    const double beyond = QLocale::c().toDouble(QLatin1String(plain.data(), qsizetype(plain.size())));
    return std::isinf(beyond) ? std::optional<double>(beyond) : std::nullopt;
}

// The typed text as one number, in the region's form or else with a period.
std::optional<Scanned> wholeTypedNumber(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (const Form &form : {regionForm(), periodForm()})
        if (Scanned s = scan(t, form); s.length == t.size())
            return s;
    return std::nullopt;
}

// ---- Rounding ----

// The digits of a value times 10^decimals, rounded once from the value's shortest exact
// form ("1.005" for 1.005, never its binary neighbour), without leading zeros: 1.005 to
// 2 places is "101" with halves away from zero.
QString scaledDigits(double magnitude, int decimals, bool halvesToEven)
{
    const QString written = QString::number(magnitude, 'e', QLocale::FloatingPointShortest);
    const qsizetype e = written.indexOf(QLatin1Char('e'));
    const int exponent = written.sliced(e + 1).toInt();
    const QString digits = written.left(e).remove(QLatin1Char('.'));
    const int keep = exponent + 1 + decimals;  // the digits that stay
    if (keep >= digits.size())
        return digits + QString(keep - digits.size(), QLatin1Char('0'));
    if (keep < 0)
        return QStringLiteral("0");
    QString kept = digits.left(keep);
    const QString dropped = digits.sliced(keep);
    const bool past = std::any_of(dropped.begin() + 1, dropped.end(), [](QChar c) { return c != QLatin1Char('0'); });
    const bool odd = !kept.isEmpty() && (kept.back().unicode() - '0') % 2 == 1;
    const bool up = dropped[0] > QLatin1Char('5')
                    || (dropped[0] == QLatin1Char('5') && (past || !halvesToEven || odd));
    if (up) {
        qsizetype k = kept.size() - 1;
        for (; k >= 0 && kept[k] == QLatin1Char('9'); --k)
            kept[k] = QLatin1Char('0');
        if (k < 0)
            kept.prepend(QLatin1Char('1'));
        else
            kept[k] = QChar(kept[k].unicode() + 1);
    }
    while (kept.size() > 1 && kept.startsWith(QLatin1Char('0')))
        kept.remove(0, 1);
    return kept.isEmpty() ? QStringLiteral("0") : kept;
}

}  // namespace

std::optional<double> typedNumber(const QString &text)
{
    const std::optional<Scanned> s = wholeTypedNumber(text);
    return s ? valueOf(s->plain) : std::nullopt;
}

std::optional<QString> typedNumberText(const QString &text)
{
    const std::optional<Scanned> s = wholeTypedNumber(text);
    return s ? std::optional<QString>(QString::fromLatin1(s->plain.data(), qsizetype(s->plain.size()))) : std::nullopt;
}

double leadingTypedNumber(const QString &text)
{
    const QString t = text.trimmed();
    const Scanned region = scan(t, regionForm());
    const Scanned period = scan(t, periodForm());
    const Scanned &longer = period.length > region.length ? period : region;
    return longer.length > 0 ? valueOf(longer.plain).value_or(0) : 0;
}

std::optional<double> exactTypedNumber(const QString &text)
{
    const std::optional<Scanned> s = wholeTypedNumber(text);
    if (!s || s->exponent || s->significant > 15)
        return std::nullopt;
    return valueOf(s->plain);
}

QString typedNumberRefusal(const QString &box, const QString &text)
{
    if (exactTypedNumber(text))
        return QString();
    QString example = formatGeneral(1500.75);
    if (QLocale().decimalPoint() != QLatin1String("."))
        example += QStringLiteral(" or 1500.75");
    return QStringLiteral("%1 cannot hold \"%2\": type a number such as %3, 15 digits at most.")
        .arg(box, text.trimmed(), example);
}

bool isTypedPoint(QChar c)
{
    return c == QLatin1Char('.') || QLocale().decimalPoint() == QString(c);
}

std::optional<double> storedNumber(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    // A number begins with a digit or its point: the reader below also takes "inf" and "nan".
    const std::string_view mantissa = text.substr(!text.empty() && text.front() == '-' ? 1 : 0);
    if (mantissa.empty() || !(std::isdigit(static_cast<unsigned char>(mantissa.front())) || mantissa.front() == '.'))
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<double> storedNumber(QStringView text)
{
    const QStringView t = text.trimmed();
    if (std::any_of(t.begin(), t.end(), [](QChar c) { return c.unicode() > 127; }))
        return std::nullopt;
    const QByteArray bytes = t.toLatin1();
    return storedNumber(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

double leadingStoredNumber(QStringView text)
{
    const Scanned s = scan(text.trimmed(), periodForm());
    if (s.length == 0)
        return 0;
    const std::optional<double> value = valueOf(s.plain);
    return value && std::isfinite(*value) ? *value : 0;
}

QString formatDigits(double value, const QString &pattern)
{
    if (!std::isfinite(value))
        return QString();
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const int decimals = point < 0 ? 0 : int(pattern.size() - point - 1);
    QString all = scaledDigits(std::abs(value), decimals, false);
    if (all.size() <= decimals)
        all.prepend(QString(decimals + 1 - all.size(), QLatin1Char('0')));
    // A placeholder shows a digit only where it counts: no leading zeros.
    QString whole = all.left(all.size() - decimals);
    const QString fraction = all.right(decimals);
    if (whole == QLatin1String("0"))
        whole.clear();
    const bool zero = whole.isEmpty() && std::all_of(fraction.begin(), fraction.end(), [](QChar c) {
                          return c == QLatin1Char('0');
                      });
    QString result = decimals > 0 ? whole + QLocale().decimalPoint() + fraction : whole;
    if (value < 0 && !zero)
        result.prepend(QLatin1Char('-'));
    return result;
}

QString formatKeepingDecimals(double value, const QString &pattern)
{
    if (!std::isfinite(value))
        return QString();
    if (std::abs(value) >= 1e15) {
        // Beyond what a double holds exactly: its 15 significant digits, then zeros.
        const QString e = QString::number(std::abs(value), 'e', 14);
        const int exponent = e.mid(e.indexOf(QLatin1Char('e')) + 1).toInt();
        const QString digits = e.left(1) + e.mid(2, 14) + QString(exponent - 14, QLatin1Char('0'));
        return value < 0 ? QLatin1Char('-') + digits : digits;
    }
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const int given = point < 0 ? 0 : int(pattern.size() - point - 1);
    // The value's own decimals, within 15 significant digits (a sum's binary noise beyond).
    const int magnitude = value == 0 ? 0 : int(std::floor(std::log10(std::abs(value))));
    QString own = QString::number(std::abs(value), 'f', std::max(0, 14 - magnitude));
    if (own.contains(QLatin1Char('.'))) {
        while (own.endsWith(QLatin1Char('0')))
            own.chop(1);
        if (own.endsWith(QLatin1Char('.')))
            own.chop(1);
    }
    const qsizetype dot = own.indexOf(QLatin1Char('.'));
    const int decimals = dot < 0 ? 0 : int(own.size() - dot - 1);
    if (decimals <= given)
        return formatDigits(value, pattern);
    return formatDigits(value, QStringLiteral("#.") + QString(decimals, QLatin1Char('#')));
}

QString formatGeneral(double value)
{
    if (!std::isfinite(value))
        return QString();
    if (value == 0)
        return QStringLiteral("0");
    // 'g' keeps 15 significant digits, drops trailing zeros and turns to exponent form
    // exactly from 1E+15 and below 1E-4.
    QString s = QString::number(value, 'g', 15);
    s.replace(QLatin1Char('e'), QLatin1Char('E'));
    return s.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

QString shownValue(const QVariant &value)
{
    if (value.isNull())
        return QString();
    if (value.typeId() == QMetaType::Double)
        return formatGeneral(value.toDouble());
    return value.toString();
}

double roundHalfEven(double value, int decimals)
{
    if (!std::isfinite(value) || value == 0)
        return value;
    const QString scaled = scaledDigits(std::fabs(value), decimals, true);
    // Read back from its decimal form: the double nearest the rounded value.
    const std::optional<double> rounded = valueOf((scaled + QStringLiteral("e-%1").arg(decimals)).toStdString());
    return value < 0 ? -rounded.value_or(0) : rounded.value_or(0);
}

}  // namespace text
