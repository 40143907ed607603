// The calculator engine: key sequences with the readout and the tape they leave, with
// the point and with the comma as the decimal separator.
#include "common/calc/CalcEngine.h"

#include <QTest>

// The rows of keys() each run on a fresh engine, once for each separator. loadKeepsTheOperands
// covers what is left after load(), which a single key sequence cannot show.
class tst_CalcEngine : public QObject {
    Q_OBJECT

private slots:
    void keys_data();
    void keys();
    void loadKeepsTheOperands();
};

namespace {

// Keys as the user presses them: digits, ".", "+", "-", "x", "/", "=", "%", "C", "CE".
int press(calc::Engine &e, const QString &key)
{
    // "=" has no branch of its own and reaches operate() through the last one, like "+", "-" and
    // "/". Only "x" passes two signs: "*" to compute with and "x" for the tape, as in "x 4".
    if (key.size() == 1 && key[0].isDigit())
        e.digit(key.toInt());
    else if (key == QLatin1String("."))
        e.point();
    else if (key == QLatin1String("%"))
        e.percent();
    else if (key == QLatin1String("C"))
        e.clear();
    else if (key == QLatin1String("CE"))
        e.clearEntry();
    else if (key == QLatin1String("x"))
        e.operate(QLatin1Char('*'), QStringLiteral("x"));
    else
        e.operate(key[0]);
    return 0;
}

// The text is taken by value, so the replacement changes a copy and the row's expected text stays
// as written.
QString localised(QString text, QChar separator)
{
    return text.replace(QLatin1Char('.'), separator);
}

}  // namespace

void tst_CalcEngine::keys_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("readout");
    QTest::addColumn<QStringList>("tape");
    QTest::addColumn<int>("divisionsByZero");

    const QStringList seps{".", ","};
    for (const QString &sep : seps) {
        // The separator is put at the end of the row's name, and keys() reads it back from there.
        // Changing how the name is built changes which separator is tested.
        const auto row = [&sep](const char *name) -> QTestData & { return QTest::newRow(qPrintable(QString::fromLatin1(name) + " " + sep)); };
        row("typing 12.5") << "1 2 . 5" << "12.5" << QStringList{"  12.5"} << 0;
        // A whole number being typed shows a point at its end in the readout, "12.", but goes on
        // the tape without it. A computed result, as in the next row, shows none.
        row("typing 12") << "1 2" << "12." << QStringList{"  12"} << 0;
        row("5 + 3 =") << "5 + 3 =" << "8" << QStringList{"  5", "+ 3", "= 8", "  "} << 0;
        row("chain") << "5 + 3 + 2 =" << "10" << QStringList{"  5", "+ 3", "+ 2", "= 10", "  "} << 0;
        // No precedence: 2 + 3 is computed when x is pressed, so the result is 5 x 4 = 20 and not
        // 14.
        row("left to right") << "2 + 3 x 4 =" << "20" << QStringList{"  2", "+ 3", "x 4", "= 20", "  "} << 0;
        row("5 = keeps the readout's text") << "5 =" << "5." << QStringList{"  5", "= 5.", "  "} << 0;
        row("= again") << "5 + 3 = =" << "8" << QStringList{"  5", "+ 3", "= 8", "  ", "= 8", "  "} << 0;
        row("a number after =") << "5 + 3 = 4 =" << "4" << QStringList{"  5", "+ 3", "= 8", "  4", "= 4", "  "} << 0;
        // The division is dropped: the readout goes back to the first operand and the callback
        // runs once.
        row("division by zero") << "5 / 0 =" << "5." << QStringList{"  5", "/ 0", "= 5.", "  "} << 1;
        row("leading minus") << "- 5 + 3 =" << "-2" << QStringList{"  -5", "+ 3", "= -2", "  "} << 0;
        // A minus straight after an operator is the sign of the next number, so this is 5 - (-3) =
        // 8.
        row("minus minus") << "5 - - 3 =" << "8" << QStringList{"  5", "- -3", "= 8", "  "} << 0;
        row("plus minus") << "5 + - 3 =" << "2" << QStringList{"  5", "+ -3", "= 2", "  "} << 0;
        // Percent gives 10 % of 200, which is 20, and = leaves it there. It is not added to the
        // 200, which would make 220.
        row("percent") << "2 0 0 + 1 0 % =" << "20" << QStringList{"  200", "+ 10", "= 20", "  "} << 0;
        row("50 %") << "5 0 %" << "0.5" << QStringList{"  50"} << 0;
        row("CE takes its entry only") << "5 + 3 CE 4 =" << "9" << QStringList{"  5", "+ 4", "= 9", "  "} << 0;
        row("C") << "5 + 3 C" << "0." << QStringList{} << 0;
        // In binary floating point 0.1 + 0.2 is slightly more than 0.3, so the result must be
        // rounded for the readout.
        row("general format") << "0 . 1 + 0 . 2 =" << "0.3" << QStringList{"  0.1", "+ 0.2", "= 0.3", "  "} << 0;
        row("leading zero kept") << "0 5" << "05." << QStringList{"  05"} << 0;
        // The count of operands stops at two, so operators compute again.
        row("percent twice") << "5 + 3 % % =" << "0.0015" << QStringList{"  5", "+ 3", "= 0.0015", "  "} << 0;
        // The 5 replaces the percent result as the entry and is multiplied by the kept 200: 200 x
        // 5 = 1000, and 1 more makes 1001. The tape still shows the plus typed before.
        row("percent then a digit") << "2 0 0 + 1 0 % 5 + 1 =" << "1001"
                                    << QStringList{"  200", "+ 5", "+ 1", "= 1001", "  "} << 0;
        // The point reaches the tape as the readout shows it.
        row("point first") << ". 5 + 1 =" << "1.5" << QStringList{"  0.5", "+ 1", "= 1.5", "  "} << 0;
        row("minus point") << "- . 5 =" << "-0.5" << QStringList{"  -0.5", "= -0.5", "  "} << 0;
        row("point pressed twice") << "1 . . 5" << "1.5" << QStringList{"  1.5"} << 0;
        // A lone minus is no operand; nothing shows "nan".
        row("lone minus") << "5 - - = 3 =" << "8" << QStringList{"  5", "- -3", "= 8", "  "} << 0;
        // Twenty-one factors of 1e16 make 1e336, beyond the 1.8e308 a double can hold. The readout
        // must then stay at the last number typed.
        QString big = "1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";
        QString huge = big;
        for (int i = 0; i < 20; ++i)
            huge += " x " + big;
        row("too large: readout stays") << huge + " =" << "10000000000000000." << QStringList() << 0;
    }
}

void tst_CalcEngine::keys()
{
    QFETCH(QString, keys);
    QFETCH(QString, readout);
    QFETCH(QStringList, tape);
    QFETCH(int, divisionsByZero);
    const QChar sep = QString::fromLatin1(QTest::currentDataTag()).endsWith(QLatin1Char(',')) ? QLatin1Char(',')
                                                                                            : QLatin1Char('.');
    calc::Engine e(sep);
    // The tape is switched on before the first key, so that it holds the whole sequence.
    e.setTapeKept(true);
    int divisions = 0;
    e.onDivisionByZero = [&divisions] { ++divisions; };
    for (const QString &key : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        press(e, key);
        // Checked after each key and not only at the end, since a later key could cover up a wrong
        // readout.
        QVERIFY2(!e.readout().contains(QLatin1String("nan"), Qt::CaseInsensitive)
                     && !e.readout().contains(QLatin1String("inf"), Qt::CaseInsensitive),
                 qPrintable(e.readout()));
        QVERIFY(e.operandCount() <= 2);
    }
    QCOMPARE(e.readout(), localised(readout, sep));
    // An empty tape in a row means that it is not compared, as for the long product. Sequences
    // ending in C are the exception: there the tape must really be empty.
    if (!tape.isEmpty() || keys.endsWith(QLatin1Char('C')))
        QCOMPARE(e.tapeLines(), QStringList(tape).replaceInStrings(QStringLiteral("."), QString(sep)));
    QCOMPARE(divisions, divisionsByZero);
}

void tst_CalcEngine::loadKeepsTheOperands()
{
    calc::Engine e;
    e.setTapeKept(true);
    // The percent key leaves 7 as the first operand and 2 as the last digits on the tape, which
    // gives load() something to keep.
    for (const char *key : {"7", "+", "2", "%"})
        press(e, QLatin1String(key));
    e.load();
    QCOMPARE(e.readout(), QStringLiteral("0."));
    QCOMPARE(e.operandCount(), 0);
    QCOMPARE(e.lastKeyKind(), calc::KeyKind::None);
    QCOMPARE(e.pendingOperator(), QLatin1Char(' '));
    QVERIFY(!e.pointTyped());
    QVERIFY(e.tapeText().isEmpty());
    QCOMPARE(e.firstOperand(), QStringLiteral("7."));
    QCOMPARE(e.readoutAtOperator(), QStringLiteral("7."));
    QCOMPARE(e.lastTapeDigit(), QStringLiteral("2"));
    // The kept first operand is what the percent key's operation works on.
    for (const char *key : {"%", "3", "="})
        press(e, QLatin1String(key));
    // The percent key after load() prepares a multiplication by the kept 7, so the 3 typed next
    // gives 21.
    QCOMPARE(e.readout(), QStringLiteral("21"));
}

QTEST_MAIN(tst_CalcEngine)
#include "tst_CalcEngine.moc"
