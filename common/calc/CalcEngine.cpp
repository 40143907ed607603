/*
 * Turns key presses into the readout's text and, when asked, a paper tape. Digits and the point
 * edit the readout; an operator counts a typed entry as an operand and, once two are counted,
 * carries out the operator waiting from before and keeps the result as the first operand. The kind
 * of the last key decides whether a digit continues the entry or begins a new one, so a key method
 * must read it before overwriting it.
 */
#include "CalcEngine.h"

#include <QLocale>
#include <cmath>

namespace calc {

QString keyKindText(KeyKind kind)
{
    switch (kind) {
    case KeyKind::None: return QStringLiteral("NONE");
    case KeyKind::Number: return QStringLiteral("NUMS");
    case KeyKind::Operator: return QStringLiteral("OPS");
    case KeyKind::Percent: return QStringLiteral("Ops");
    case KeyKind::Negative: return QStringLiteral("NEG");
    case KeyKind::ClearEntry: return QStringLiteral("CE");
    }
    return QString();
}

Engine::Engine(QChar decimalSeparator)
    : m_sep(decimalSeparator)
{
}

QString Engine::formatResult(double value, QChar separator)
{
    if (value == 0)
        return QStringLiteral("0");  // never "-0"
    // Fifteen digits hide the binary remainder: 0.1 + 0.2 reads "0.3", not "0.30000000000000004".
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('e'), QLatin1Char('E'));
    text.replace(QLatin1Char('.'), separator);
    return text;
}

std::optional<double> Engine::toNumber(const QString &text, QChar separator)
{
    QString t = text.trimmed();
    t.replace(separator, QLatin1Char('.'));
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);  // an entry shows its separator before any point is typed
    bool ok = false;
    const double value = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> Engine::Value::number(QChar sep) const
{
    // A result is used at full precision, not as the readout shows it, so 1 / 3 * 3 does not lose
    // the digits past the fifteenth.
    if (isResult)
        return result;
    if (readout.isEmpty())
        return 0.0;
    return toNumber(readout, sep);
}

QStringList Engine::tapeLines() const
{
    const QString text = tapeText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void Engine::startTape()
{
    // The first line is indented by two blanks to stand level with the entries after "+ " or "= ".
    if (m_tapeKept && tapeText().isEmpty())
        m_tapeDone = QStringLiteral("  ");
}

// The entry on the tape reads as the readout does, without the separator that only
// marks where a point would go.
void Engine::showEntryOnTape()
{
    if (!m_tapeKept)
        return;
    m_entry = m_readout;
    if (!m_pointTyped && m_entry.endsWith(m_sep))
        m_entry.chop(1);
}

void Engine::countOperand()
{
    // Two operands at most: the next operator then always carries the pending
    // operation out, also after the percent key.
    m_count = qMin(m_count + 1, 2);
}

void Engine::digit(int d)
{
    const QString typed = QString::number(d);
    // A new entry begins as the separator alone, and digits go in before it: "." then "7." then
    // "72.". Once the point is typed they go after it: "72.5".
    if (m_kind != KeyKind::Number) {
        m_readout = QString(m_sep);
        m_pointTyped = false;
    }
    if (m_pointTyped) {
        m_readout += typed;
    } else {
        const int at = m_readout.indexOf(m_sep);
        m_readout = (at < 0 ? m_readout : m_readout.left(at)) + typed + m_sep;
    }
    // True for the first digit only, as the kind becomes Number just below; the sign is thus put
    // on once.
    if (m_kind == KeyKind::Negative)
        m_readout.prepend(QLatin1Char('-'));
    m_kind = KeyKind::Number;
    startTape();
    m_lastTapeDigit = typed;
    showEntryOnTape();
}

void Engine::point()
{
    if (m_kind == KeyKind::Negative)
        m_readout = QStringLiteral("-0") + m_sep;
    else if (m_kind != KeyKind::Number)
        m_readout = QStringLiteral("0") + m_sep;
    m_pointTyped = true;
    m_kind = KeyKind::Number;
    startTape();
    showEntryOnTape();
}

void Engine::operate(QChar op, const QString &caption)
{
    // Taken before the switch changes the readout, since this text becomes the second operand.
    m_readoutAtOperator = m_readout;
    if (m_kind == KeyKind::Number)
        countOperand();
    const bool minus = op == QLatin1Char('-');
    switch (m_count) {
    case 0:
        if (minus && m_kind != KeyKind::Negative) {
            m_readout.prepend(QLatin1Char('-'));
            m_kind = KeyKind::Negative;
        }
        break;
    case 1:
        // A readout that is no number (a lone minus sign) is not taken as an operand.
        if (toNumber(m_readout, m_sep))
            m_first = Value{false, 0, m_readout};
        // A minus right after another operator signs the next entry: in 5 * - 3 = the '*' stays
        // pending and the result is -15. After "=" it subtracts from the result instead.
        if (minus && m_kind != KeyKind::Number && m_pending != QLatin1Char('=')) {
            m_readout = QStringLiteral("-");
            m_kind = KeyKind::Negative;
        }
        break;
    // Two operands are ready, so the pending operator is worked before the new one is stored: 2 +
    // 3 * 4 gives 5 at the '*' and 20 at the end.
    default: {
        m_second = Value{false, 0, m_readoutAtOperator};
        const std::optional<double> a = m_first.number(m_sep);
        const std::optional<double> b = m_second.number(m_sep);
        std::optional<double> result;
        bool divisionByZero = false;
        if (a && b) {
            switch (m_pending.unicode()) {
            case '+': result = *a + *b; break;
            case '-': result = *a - *b; break;
            // The percent key has already divided the readout by 100 and taken the pending
            // operator's place: 200 * 5 % = is 200 * 0.05, or 10.
            case '*':
            case '%': result = *a * *b; break;
            case '=': result = *b; break;
            case '/':
                if (*b == 0)
                    divisionByZero = true;
                else
                    result = *a / *b;
                break;
            default: break;
            }
        }
        if (divisionByZero && onDivisionByZero)
            onDivisionByZero();
        // An operand that is no number, or a result that is not finite, leaves the
        // first operand and the readout as they were.
        const bool failed = !a || !b || (result && !std::isfinite(*result));
        if (!failed) {
            if (result)
                m_first = Value{true, *result, QString()};
            // After a division by zero there is no result, and the readout goes back to the first
            // operand.
            m_readout = m_first.text(m_sep);
        }
        m_count = 1;
        break;
    }
    }
    if (m_kind == KeyKind::Negative)
        return;  // a minus sign belongs to the entry that follows, not to the tape
    m_kind = KeyKind::Operator;
    m_pending = op;
    if (!m_tapeKept)
        return;
    // With the tape kept, 12 + 3 = leaves the lines "  12", "+ 3", "= 15" and an indent for the
    // next entry.
    m_tapeDone += m_entry + QLatin1Char('\n');
    m_entry.clear();
    if (op == QLatin1Char('='))
        m_tapeDone += QStringLiteral("= ") + m_first.text(m_sep) + QStringLiteral("\n  ");
    else
        m_tapeDone += (caption.isEmpty() ? QString(op) : caption) + QLatin1Char(' ');
}

void Engine::percent()
{
    if (const std::optional<double> value = toNumber(m_readout, m_sep))
        m_readout = formatResult(*value / 100, m_sep);
    m_kind = KeyKind::Percent;
    m_pending = QLatin1Char('%');
    countOperand();
    m_pointTyped = true;
}

// The operand count and the pending operator stay, so 12 + 5, clear entry, 3 = gives 15.
void Engine::clearEntry()
{
    m_readout = QStringLiteral("0") + m_sep;
    m_pointTyped = false;
    m_kind = KeyKind::ClearEntry;
    // Only the cancelled entry leaves the tape.
    m_entry.clear();
}

void Engine::clear()
{
    m_first = Value{true, 0, QString()};
    m_second = Value{true, 0, QString()};
    load();
}

void Engine::load()
{
    m_pointTyped = false;
    m_count = 0;
    m_kind = KeyKind::None;
    m_pending = QLatin1Char(' ');
    // Written with the separator now in use; setDecimalSeparator alone changes no text already in
    // the readout.
    m_readout = QStringLiteral("0") + m_sep;
    m_tapeDone.clear();
    m_entry.clear();
}

}  // namespace calc
