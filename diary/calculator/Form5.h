#pragma once

#include "common/db/Database.h"

#include <QDialog>

class QButtonGroup;
class QCalendarWidget;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

namespace ui {
class DateBox;
class YearCalendar;
}

namespace diary {

// "Date Difference": the calendar and date calculator, the Quillon program's start-up
// window. Four views on one window: the year's calendar, the days over from the first
// of January, an age in years, months, days and weeks, and the weekday of a date.
// Closing it ends the program.
class Form5 : public QDialog {
    Q_OBJECT
public:
    explicit Form5(QWidget *parent = nullptr);

    // The calculator as the diary's frame opens it: one tool, the year's calendar or
    // the difference between two dates, and none of the others.
    void showSingleTool(bool calendar);

public slots:
    void cboYear_Click();
    void SSYear1_YearShown(int year);
    void SSYear1_DayPicked(const QDate &date);
    void ShowCalendarView();
    void ShowDaysOverView();
    void ShowDifferenceView();
    void ShowAgeView();
    void ShowWeekdayView();
    void CmdSelect_Click();
    void DbList2_Click();
    // Calculate: the difference between the two dates.
    void Command1_Click();
    void dxColorBtn1_Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void done(int result) override;

private:
    QFrame *Frame1;
    QToolButton *cmdCalaender;
    QToolButton *cmdCalc;
    QToolButton *cmdDiff;
    QPushButton *cmdMyAge;
    QLabel *Label6;
    QPushButton *cmdBornDay;
    QLabel *Label5;
    QComboBox *cboYear;
    ui::YearCalendar *SSYear1;
    QDateEdit *dtpFrom;
    QLabel *Label3;
    QPushButton *cmdClose;
    QToolButton *CmdHelp;

    QFrame *SSPanel1;
    QLabel *Label1;
    ui::DateBox *dtpicker1;
    QLabel *Label2;
    ui::DateBox *dtpicker2;
    QPushButton *CmdSelect;
    QPushButton *cmdHousehold;
    QListWidget *DbList2;
    QPushButton *Command1;
    QPushButton *SSCommand1;
    QLabel *dxLabel1;
    QLabel *lblYearMonth;
    QLabel *dxLabel2;
    QLabel *lblMonths;
    QLabel *dxLabel3;
    QLabel *lblDays;
    QLabel *dxLabel4;
    QLabel *lblWeeks;

    QFrame *SSPanel2;
    QCalendarWidget *SSDateCombo2;
    QLabel *Label10;
    QPushButton *dxColorBtn1;
    QLabel *lblWeekDays;
    QPushButton *SSCommand2;

    void buildControls();
    void Form_Load();
    void ClearResults();
    void releaseRibbons();
    void fillFamily();

    db::DatabasePtr m_db;
    QButtonGroup *m_ribbons = nullptr;
    bool m_ageView = false;
};

}  // namespace diary
