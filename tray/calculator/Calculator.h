#pragma once

#include "common/calc/CalcEngine.h"
#include "common/ui/FittedLabel.h"

#include <QDialog>
#include <QList>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace ui {
class ToolBars;
}

namespace tray {

// The tray's four-function calculator with percent, "C", "CE" and a paper tape that can
// be enlarged, copied and printed. The keys are on-screen buttons; the keyboard only
// closes the window (Esc). Its operands outlive the window: the program keeps one
// calculator, and each opening starts its entry afresh on it.
class Calculator : public QDialog {
    Q_OBJECT
public:
    // The decimal separator is the user's unless given.
    explicit Calculator(QWidget *parent = nullptr, QChar decimalSeparator = QChar());

    // The calculator's state, as this window names it.
    QString Accumulator() const { return engine().firstOperand(); }
    QString Operand() const { return engine().secondOperand(); }
    QString ReadoutCopy() const { return engine().readoutAtOperator(); }
    bool PointEntered() const { return engine().pointTyped(); }
    int OperandCount() const { return engine().operandCount(); }
    QString InputKind() const;
    QString PendingOp() const;
    QString TapeEntry() const { return engine().lastTapeDigit(); }

    // The program's one calculator.
    static calc::Engine &engine();

protected:
    bool event(QEvent *event) override;

private:
    QWidget *SSSplash1;
    QLabel *Label1;
    QPushButton *SbPic;
    QPushButton *dxColorBtn2;  // "X"
    QWidget *SSFrame1;
    ui::FittedLabel *Readout;
    QList<QPushButton *> Number;    // "0" to "9"
    QList<QPushButton *> Operator;  // "/", "+", "x", "-", "="
    QPushButton *Decimal;
    QPushButton *Percent;
    QPushButton *Cancel;
    QPushButton *CancelEntry;
    QPlainTextEdit *txtDisplay;  // the tape
    QPushButton *CmdMax;         // its "Tag" is "Max" or "Min"
    QPushButton *dxColorBtn1;    // copy
    QPushButton *dxColorBtn3;    // print
    ui::ToolBars *SSActiveToolBars1;

    void Form_Load();
    QPushButton *key(const QString &caption, const char *name, const QColor &face, int left, int top, int width);
    void afterKey();
    void CmdMax_Click();
    void copyTape();
    void printTape();
    void toolClick(const QString &id);
    void showOrHideTape();
    void setHeightTwips(int twips);

    QChar m_separator;
};

}  // namespace tray
