#pragma once

#include "ConversionTables.h"
#include "ShapePictures.h"
#include "common/db/Database.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace db {
class RecordSource;
}

namespace ui {
class DataCombo;
class ToolBars;
}  // namespace ui

namespace utility {

class StepMessages;

// "Conversions": converts a value between two units of a quantity type and lists it in
// every unit of the type (with a price per unit for land), and works out the areas of a
// square, rectangle and circle and the volumes and weights of a cube, sphere and
// cylinder. Two toolbars choose the type, the calculator and its shape; a keypad types
// the values. Closing it ends the program.
//
// Only what the user does starts a step: a pick from a list or a keystroke in a box
// notifies, a text that the window sets itself does not.
class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(QWidget *parent = nullptr);
    ~Form1() override;

    // Unchecks the thirteen quantity tools.
    void funstate();
    // The quantity type that the conversion lists draw on, a TYPE of the conversion table.
    QString quantityType() const { return DBCombo1; }

public slots:
    void SSActiveToolBars1_ToolClick(const QString &key);
    void ConvertValue();
    void CmdAll_Click();
    void cmdrefresh_Click();
    void cmdrefresh1_Click();
    void cmdok_Click();
    void cmdcancel_Click();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The current quantity type, a TYPE of the conversion table.
    QString DBCombo1;

    // The window's background and its heading.
    QWidget *SSSplash1;
    ui::ToolBars *BarQuantities;    // the bar "."
    ui::ToolBars *BarCalculations;  // the bar ".."
    QLabel *Label2;
    QLabel *lblselected;
    QPushButton *SSCommand1;
    QToolButton *CmdHelp;

    // The conversion panel.
    QFrame *Frame7;
    QLabel *Label5;
    QLineEdit *Text1;
    QLabel *Label8;
    ui::DataCombo *DBCombo2;
    QLabel *Label3;
    ui::DataCombo *DBCombo3;
    QPushButton *CmdAll;
    QPushButton *cmdrefresh;
    QLabel *Label6;
    QLabel *Lblrate;
    QLineEdit *txtrate;
    QLabel *lblandarea;
    QFrame *Frame10;
    QFrame *FrameRate;
    QLabel *Label1;
    QList<QLabel *> Label4;   // 0 to 12 the conversion list, 13 to 37 the calculators' grid
    QList<QLabel *> Label26;  // 0 to 12 the price lines, 13 to 25 in the weight frame
    // The conversion list's lines and their prices, as many as a list needs: the first
    // thirteen are Label4 and Label26 0 to 12; the list scrolls when it is longer.
    QList<QLabel *> listLines;
    QList<QLabel *> priceLines;

    // The calculator panel.
    QFrame *Frame3;
    QLabel *Picture2;
    QPushButton *cmdrefresh1;
    QFrame *Frame4;
    QLabel *LblSqrect;
    QLabel *Label10;
    QLineEdit *Text2;
    ui::DataCombo *DBCombo4;
    QLabel *Label11;
    QLineEdit *Text3;
    ui::DataCombo *DBCombo5;
    ui::DataCombo *DBCombo6;
    QFrame *Frame6;
    QLabel *Label32;
    QLabel *Label14;
    QLineEdit *Text4;
    ui::DataCombo *DBCombo7;
    QLabel *Label15;
    QComboBox *Combo1;
    ui::DataCombo *DBCircleRslt;
    QFrame *Framecube;
    QLabel *Label18;
    QLineEdit *Text5;
    QLineEdit *Text6;
    QLineEdit *Text7;
    ui::DataCombo *DBCombo8;
    ui::DataCombo *DBCombo9;
    ui::DataCombo *DBCombo10;
    ui::DataCombo *DBCombo11;
    QFrame *FrameSphere;
    QLabel *Label30;
    QLineEdit *TxtSphere;
    ui::DataCombo *DBCSphUnit;
    QComboBox *ComboSphere;
    ui::DataCombo *DBCSphere;
    QFrame *FrameCylinder;
    QLabel *Label33;
    QLineEdit *txtcylinder;
    ui::DataCombo *DBCCylinder;
    QLineEdit *txtrdcyli;
    QComboBox *ComboCylinder;
    ui::DataCombo *DBCyRDunit;
    ui::DataCombo *DBCyResult;
    QFrame *FrameWt;
    QLabel *Lblwt;
    ui::DataCombo *DBComboWt;
    QLabel *Label13;
    QLabel *Label25;
    QFrame *Frame5;

    // The keypad.
    QFrame *Framekeypad;
    QList<QPushButton *> Command9;
    QPushButton *cmdok;
    QPushButton *cmdcancel;

    // The state that is never on screen.
    QFrame *Frame7x;
    QFrame *FrameAll;
    QRadioButton *Option1;
    QRadioButton *Option2;
    QRadioButton *OptionAll;
    QRadioButton *OptionMetric;
    QFrame *Frame1;
    QRadioButton *Optsquare;
    QRadioButton *Optrect;
    QRadioButton *Optcircle;
    QRadioButton *Optcube;
    QRadioButton *OptSphere;
    QRadioButton *Optcylinder;
    QPushButton *Label9;

    // Form1.cpp: the window, its toolbars and their dispatch.
    void buildWindow();
    void buildToolbars();
    void Form_Load();
    void ResetQuantityTools();
    void setConversionMode(bool allUnits);
    void showCalculator(const QString &key);
    // A shape picked from a calculator's drop-down: that calculator first, where
    // another view shows.
    void pickShape(const QString &key);
    void showShape(const QString &key);
    void showShapeFrame(QFrame *shown);
    void showShapePicture(Shape shape);
    void setPanelHeight(QFrame *panel, int twips);

    // Form1_conversion.cpp: the conversion panel.
    void buildConversionPanel();
    void fillFromList();
    void fillToList();
    enum class ListKind { Common, All, Calculate };
    // The value to convert; refused with a message, and no figure left, where it is
    // no number.
    std::optional<double> valueToConvert();
    void clearConversionResults();
    void listUnits(ListKind kind, double value);
    // List line k and its price line, made when a list first reaches them.
    QLabel *listLine(int k);
    QLabel *priceLine(int k);
    // The window's messages: exclamation, OK, "Olvane Suite"; the focus then goes to
    // the control named.
    void warn(const QString &text, QWidget *focus = nullptr);

    // Form1_views.cpp: the quantity-type views.
    void showQuantityView(const QString &key);
    void SetLengthView();

    // Form1_keypad.cpp: the value keypad.
    void buildKeypad();
    QList<QLineEdit *> keypadBoxes() const;
    void openKeypad(QLineEdit *box);
    void closeKeypad();
    // What the keypad leaves in view: the controls and results of the panel on show,
    // those still empty included, and the window's own tools; the conversion lists,
    // which yield where nothing else is free.
    void keypadObstacles(QList<QRect> &kept, QList<QRect> &lists) const;
    void Text1_GotFocus();
    void typeKey(int index);
    QLineEdit *keypadBox() const;

    // Form1_calculators.cpp: the area, volume and weight calculators.
    void buildCalculatorPanel();
    void selectShapeOption(QRadioButton *option);
    void calculateSquare();
    void calculateRectangle();
    void CalcCircleArea();
    void CalcCube();
    void CalcCylinder();
    void CalcSphere();
    // A measure in metres by its unit; nothing when the unit has no length row.
    std::optional<double> inMetres(double measure, ui::DataCombo *unit) const;
    // A measure typed into a box; one that is no number, blank or below 0 is refused
    // with a message that names it, and the results are emptied.
    std::optional<double> measureOf(QLineEdit *box, const QString &name);
    // The density of the material; in the weight calculator a material that the table
    // lacks is refused with a message, and the results are emptied.
    std::optional<double> densityToWeigh();
    // A new material weighs the solid on show again, once its weight was asked for.
    void weighAgain();
    // A result too large for a number is refused in the same way: true then.
    bool refusedTooLarge(double result, const QString &name);
    void clearCalculatorResults();
    // False when the line is refused for a result too large.
    bool writeSquareLine(double area, const QString &name);
    void listInGrid(const QString &type, const QString &baseUnit, double amount, const QString &name);
    void fillLengthList(ui::DataCombo *box, const QString &sql, const QVariantList &values = {});

    StepMessages *m_messages;
    db::DatabasePtr m_reference;
    db::RecordSource *Data1;
    db::RecordSource *Data2;
    db::RecordSource *DataWt;
    // 0 from the load until the window is first active, then 1.
    int m_activated = 0;
    // The box the keypad types into, by name, and what it held when the keypad opened.
    QString keypadtarget;
    QString m_keypadBefore;
    // The calculator on show ("areasrc", "volccs", "weight1"), empty while a conversion
    // shows; the calculator whose drop-down was opened last.
    QString m_calculator;
    QString m_droppedFrom;
    // Whether the solid on show has been worked out since it was shown.
    bool m_solidAsked = false;
};

}  // namespace utility
