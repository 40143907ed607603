#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// A four-function pocket calculator with percent, clear and clear entry: keys in, the
// readout's text out, worked from left to right without precedence. An entry is shown
// with the decimal separator always present ("12." while no point is typed), a result
// in the general format (up to 15 significant digits). Optionally it keeps a paper
// tape: each entry with the operator after it, each result after "=".
namespace calc {

// What the last key was.
enum class KeyKind { None, Number, Operator, Percent, Negative, ClearEntry };

// The windows' words for a key kind: "NONE", "NUMS", "OPS", "Ops" (the percent key),
// "NEG" (a minus sign before a number), "CE".
QString keyKindText(KeyKind kind);

class Engine {
public:
    // The decimal separator is the user's, given by the window ("." or ",").
    explicit Engine(QChar decimalSeparator = QLatin1Char('.'));

    void setDecimalSeparator(QChar separator) { m_sep = separator; }
    QChar decimalSeparator() const { return m_sep; }
    void setTapeKept(bool kept) { m_tapeKept = kept; }

    // The keys. An operator is one of '+', '-', '*', '/', '='; the tape shows it as its
    // caption ("x"), or as itself.
    void digit(int d);
    void point();
    void operate(QChar op, const QString &caption = QString());
    void percent();
    void clear();
    void clearEntry();
    // A window opens on the engine: every setting but the two operands, the readout at
    // the last operator and the tape's last digit starts afresh, and the tape is empty.
    void load();

    QString readout() const { return m_readout; }
    // The operands as their texts: a readout's text as taken, or a result.
    QString firstOperand() const { return m_first.text(m_sep); }
    QString secondOperand() const { return m_second.text(m_sep); }
    QString readoutAtOperator() const { return m_readoutAtOperator; }
    bool pointTyped() const { return m_pointTyped; }
    int operandCount() const { return m_count; }
    KeyKind lastKeyKind() const { return m_kind; }
    // ' ' none, or '+', '-', '*', '/', '=', '%'.
    QChar pendingOperator() const { return m_pending; }
    QString lastTapeDigit() const { return m_lastTapeDigit; }

    // The tape's lines joined by "\n"; empty while nothing is on it.
    QString tapeText() const { return m_tapeDone + m_entry; }
    QStringList tapeLines() const;

    // Raised when a division by zero is asked for; the first operand stays.
    std::function<void()> onDivisionByZero;

    // The general format of a result with this separator: "8", "0.5", "1E+20".
    static QString formatResult(double value, QChar separator);
    // A readout's text as a number by the separator ("12." is 12); nothing for a text
    // that is no number ("-", ".").
    static std::optional<double> toNumber(const QString &text, QChar separator);

private:
    // An operand: the readout's text as taken, or a result.
    struct Value {
        bool isResult = false;
        double result = 0;
        QString readout;  // empty counts as 0
        QString text(QChar sep) const { return isResult ? formatResult(result, sep) : readout; }
        std::optional<double> number(QChar sep) const;
    };

    void countOperand();
    void showEntryOnTape();
    void startTape();

    QChar m_sep;
    bool m_tapeKept = false;
    QString m_readout = QStringLiteral("0.");
    Value m_first;
    Value m_second;
    QString m_readoutAtOperator;
    bool m_pointTyped = false;
    int m_count = 0;
    KeyKind m_kind = KeyKind::None;
    QChar m_pending = QLatin1Char(' ');
    QString m_lastTapeDigit;
    // The tape: the lines done, and the entry being typed on the last line.
    QString m_tapeDone;
    QString m_entry;
};

}  // namespace calc
