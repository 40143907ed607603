#pragma once

#include "common/calc/CalcEngine.h"
#include "common/db/Database.h"

#include <QDialog>
#include <QList>
#include <memory>

class QCalendarWidget;
class QLabel;
class QPushButton;
class QTimer;

namespace db {
class RecordSource;
}
namespace ui {
class DataGrid;
class ToolBars;
}  // namespace ui

namespace desk {

class AnalogClock;

// The executive desktop: the household's heading, a month calendar, dated notes kept in
// ov_desk (each can be copied into the diary's schedule), a clock and a pocket
// calculator. Narrow, it shows the calendar and the notes; wide, it adds the calculator
// and the clock. The window object may outlive its showings: each showing after a close
// loads it afresh, while the calculator's operands and the date flag stay with the
// object. The launcher shows it beside its own window, the tray program modally.
class Form17 : public QDialog {
    Q_OBJECT
public:
    explicit Form17(QWidget *parent = nullptr);
    ~Form17() override;

    bool NationalDateFormat() const { return m_nationalDateFormat; }
    bool isWide() const { return m_wide; }

    // The calculator's state, as this window names it.
    QString FirstOperand() const { return m_calc.firstOperand(); }
    QString SecondOperand() const { return m_calc.secondOperand(); }
    QString ReadoutOnEntry() const { return m_calc.readoutAtOperator(); }
    bool PointTyped() const { return m_calc.pointTyped(); }
    int OperandCount() const { return m_calc.operandCount(); }
    QString LastKeyKind() const;
    QString PendingOperator() const;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Controls, reached from outside by their object names.
    QWidget *SSSplash1;
    QLabel *LblDtop;
    QCalendarWidget *SSMonth1;
    QLabel *Label2;
    ui::DataGrid *VSFlexGrid1;
    db::RecordSource *Data2 = nullptr;  // the notes, while the window is loaded
    QPushButton *dxColorBtn5;  // Add New
    QPushButton *dxColorBtn6;  // Delete
    QPushButton *SSCommand3;   // widen
    QPushButton *SSCommand4;   // narrow
    QPushButton *dxColorBtn1;  // "X"
    QPushButton *SSCommand1;   // Exit
    QPushButton *SSCommand2;   // "Olvane" on the clock face
    QLabel *Label3;            // the clock line
    AnalogClock *AnalogClock1;
    QTimer *Timer1;
    ui::ToolBars *Tbar;  // holds the notes' pop-up menu "Pop"

    // The calculator.
    QWidget *SSFrame1;
    QLabel *Readout;
    QList<QPushButton *> Number;    // "0" to "9"
    QList<QPushButton *> Operator;  // "/", "+", "X" (its tag "*"), "-", "="
    QPushButton *Decimal;
    QPushButton *Percent;
    QPushButton *Cancel;
    QPushButton *CancelEntry;

    void buildNotes();
    void buildClock();
    void buildCalculator();
    QPushButton *calcKey(const QString &caption, const QColor &face, int left, int top, int width);
    void afterKey();

    void Form_Load();
    void Form_Unload();
    void layoutGrid(int textWidth);
    // Stores a note being typed; false when the database refused it, the typing kept in
    // its cell.
    bool keepTypedNote();
    // A user database that cannot be written refuses a change of the notes at once,
    // saying why; true when it did.
    bool refusedForDatabase();
    void dxColorBtn5_Click();
    void dxColorBtn6_Click();
    void VSFlexGrid1_MouseDown(int button);
    void Tbar_ToolClick(const QString &id);
    void SaveToZuvi();
    void Timer1_Timer();
    void SSCommand3_Click();
    void SSCommand4_Click();
    void showNarrow();
    void setWidthTwips(int twips);
    // The note record of the grid's current row; -1 for none.
    int currentNote() const;

    db::DatabasePtr m_db;
    bool m_loaded = false;
    bool m_nationalDateFormat = false;
    bool m_wide = false;
    calc::Engine m_calc;
};

}  // namespace desk
