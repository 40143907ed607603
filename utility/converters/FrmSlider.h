#pragma once

#include "QuickRows.h"
#include "common/db/Database.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QTabWidget;
class QToolButton;

namespace db {
class RecordSource;
}

namespace ui {
class DataCombo;
class DataList;
class ToolBars;
}  // namespace ui

namespace utility {

// "Olvane Conversions": converts a whole number from 0 to 100, set on a slider, from one
// unit into another. Four fixed pairs on the "Quick" page, a free choice of type and
// units of the conversion table on "Custom". Closing it ends the program.
class FrmSlider : public QWidget {
    Q_OBJECT
public:
    explicit FrmSlider(QWidget *parent = nullptr);
    ~FrmSlider() override;

    // The quick rows: the boxes rewritten from the slider, and the slider stepped by one.
    void RefreshQuickRow(QuickRow row);
    void StepQuickRow(QuickRow row, int delta);

public slots:
    void DBCombo3_Click();
    void Slider1_Change();
    void Command11_Click();
    void SSCommand3_Click();
    void SSActiveToolBars1_ToolClick(const QString &id);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *Label15;
    QTabWidget *SSActiveTabs1;
    QWidget *SSActiveTabPanel1;
    QWidget *SSActiveTabPanel2;
    QPushButton *SSCommand2;
    QToolButton *CmdHelp;
    ui::ToolBars *SSActiveToolBars1;

    // "Quick"
    QGroupBox *Frame2;
    QSlider *Sliderkm;
    QSlider *Sliderkg;
    QSlider *Slidercf;
    QSlider *Slider5;
    QLabel *Labelmile;
    QLabel *Labelkm;
    QLabel *Labelkg;
    QLabel *Labellb;
    QLabel *Labelc;
    QLabel *Labelf;
    QLabel *Labelsqft;
    QLabel *Labelsqmt;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *Command3;
    QPushButton *Command4;
    QPushButton *Command5;
    QPushButton *Command6;
    QPushButton *Command7;
    QPushButton *Command8;

    // "Custom"
    QLabel *Label26;
    ui::DataList *DBCombo3;
    QPushButton *SSCommand3;
    QLabel *LblType;
    QGroupBox *SSFrame1;
    QLabel *Label24;
    ui::DataCombo *DBCombo1;
    QLabel *Label25;
    ui::DataCombo *DBCombo2;
    QSlider *Slider1;
    QPushButton *Command9;
    QPushButton *Command10;
    QPushButton *Command11;
    QLabel *lblfirst;
    QLabel *lblresult1;
    QLabel *lblsecond;
    QLabel *lblresult2;

    void buildQuickPage();
    void buildCustomPage();
    void buildToolbar();
    void Form_Load();
    // The window's outer height in twips, its width and its controls' places kept.
    void setOuterHeight(int twips);
    void fillTypeList();
    void fillToList();
    void placeTypeCaption();
    void stepSlider1(int delta);
    QSlider *quickSlider(QuickRow row) const;

    db::DatabasePtr m_reference;
    db::RecordSource *m_types;
    db::RecordSource *m_fromUnits;
    db::RecordSource *m_toUnits;
};

}  // namespace utility
