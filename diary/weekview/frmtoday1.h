#pragma once

#include "WeekRules.h"
#include "common/db/Database.h"
#include "common/timetable/TimetableColumns.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QPixmap>
#include <QSqlRecord>
#include <QVector>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace timetable {
class TermTabs;
class TimetableGrid;
}  // namespace timetable
namespace ui {
class FlexGrid;
class ToolBars;
class YearCalendar;
}  // namespace ui

namespace diary {

class DayView;

// "Weekly Diary": the diary's week view, an open book whose facing pages hold the
// seven days of one week with their tasks. Its tabs show today's tasks by time, a
// person's timetable (cells dragged to another day), and year calendars of birthdays
// and renewals. Tasks are added and edited through the task dialog.
//
// The window is split by concern: frmtoday1.cpp (layout, load, navigation, keys,
// toolbar, tabs), _week (week pages, tasks, pending items, targets), _today (the
// today page), _timetable (the timetable page and its drag) and _calendars
// (birthdays and expiries).
class frmtoday1 : public QDialog {
    Q_OBJECT
public:
    explicit frmtoday1(QWidget *parent = nullptr);
    ~frmtoday1() override;

    // The picture of the first category picture tagged with the text; none when none is.
    QPixmap GetPic(const QString &tag) const;

public slots:
    // Frame (frmtoday1.cpp).
    void cmdPrev_Click();
    void cmdNext_Click();
    void cmdCurrent_Click();
    void SSActiveToolBars1_ToolClick(const QString &id);
    void SSActiveTabs1_Click(int tab);
    void SSCommand7_Click();
    void SSCommand2_Click();
    void SSCommand6_Click();

    // Week pages (frmtoday1_week.cpp).
    void ShowWeek(const QDate &date);
    void MarkDay(const QDate &date);
    void ResetDayGridFonts();
    void AddTask();
    void EditTask();
    void SchGrid_DblClick(int day);
    void ShowPendingSummary();
    void Colcolor();
    void AddTargetRows();

    // Today page (frmtoday1_today.cpp).
    void ShowUntimedTasks();
    void ShowTimedTasks(weekview::Period period);
    void ResetPeriodButtons();
    void PeriodButton_Click(weekview::Period period);
    void chkBusy_Click();

    // Timetable page (frmtoday1_timetable.cpp).
    void SelectTimetablePerson(int person);
    void LoadTermTabs();
    void LoadTermPeriods();
    void PaintTimetableGrid();
    void Label11_Click();

    // Calendars (frmtoday1_calendars.cpp).
    void MarkBirthdays(int year);
    void ShowYearBirthdays();
    void ShowDayBirthdays();
    void MarkExpiries(int year);
    void ShowDayExpiry();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The reference date of the shown week: today at load, moved in steps of 7 days.
    QDate WeekDate;

    // Frame.
    QLabel *Label15;
    QLabel *lblWeek;
    ui::ToolBars *SSActiveToolBars1;
    QToolButton *RbnMsg;
    QPushButton *Cmdclose;
    QTabBar *SSActiveTabs1;
    QStackedWidget *tabPages;
    QPushButton *cmdPrev;
    QPushButton *cmdCurrent;
    QPushButton *cmdNext;

    // Week pages: index 0 is Monday.
    QFrame *SSPanel2;
    QFrame *SSPanel1;
    QLabel *LBlMonth;
    QLabel *LBlMonth1;
    QList<QLabel *> dayNameLabels;  // Label3, Label4, Label6, Label7, Label8, Label9, Label14
    QList<QLabel *> lblshd;
    QList<ui::FlexGrid *> SchGrid;
    // The chosen task: its id, day, category and note; hidden.
    QLabel *Label16;
    QLabel *Label17;
    QLabel *Label18;
    QLabel *Label19;
    ui::FlexGrid *grdtask;
    QPushButton *SSCommand7;

    // Today page.
    QLabel *LblTdate;
    DayView *Day1;
    ui::FlexGrid *Grid1Untimed;
    ui::FlexGrid *Grid2;
    QPushButton *dxColorBtn1;  // "Morning"
    QPushButton *dxColorBtn3;  // "Afternoon"
    QPushButton *dxColorBtn2;  // "Evening"
    QCheckBox *chkBusy;
    // The category pictures, each tagged with its category; the window ships none.
    QList<QLabel *> img1;

    // Timetable page.
    QLabel *lblhd;
    QPushButton *Label11;
    timetable::TermTabs *SSTab1;
    timetable::TimetableGrid *VSFlexGrid1;
    QPushButton *SSCommand2;
    QPushButton *SSCommand6;
    // The term of each tab; the two persons' names (index 1 and 2).
    QVector<qint64> TermTabIds = QVector<qint64>(101, 0);
    QStringList PersonNames;

    // Calendar pages.
    ui::YearCalendar *SSYear1;
    ui::FlexGrid *Grid11;
    ui::YearCalendar *SSYear2;
    QLabel *LblName;
    QLabel *LblDate;

    void buildControls();
    QWidget *buildWeekPage();
    QWidget *buildTodayPage();
    QWidget *buildTimetablePage();
    QWidget *buildBirthdayPage();
    QWidget *buildRenewalPage();
    void Form_Load();
    void showToolTip(QWidget *control, const QString &code);

    // Week pages.
    QDate shownMonday() const;
    QDate chosenDay() const;
    void resetDayGrid(int day);
    void addTargetRow(int day, const QString &name);
    void showWeekAfterEntry();

    // Timetable.
    void readPersons();
    void readSubjects();
    void pickCell();
    void dropCell(const QPoint &viewportPos, bool copy);
    // Where the user database can only be read, what would change it is refused at once,
    // with what is wrong with the file.
    bool refusedUnwritable() const;

    // Calendars.
    struct Birthday {
        qint64 id = 0;
        QString contact;
        QString name;
        QDate born;
        QString address1;
        QString address2;
        QString city;
        QString priority;
    };
    QList<Birthday> readBirthdays() const;
    void showBirthdayList(const QList<Birthday> &people);

    db::DatabasePtr m_db;
    quint32 m_gridForeColour = 0;
    QList<QSqlRecord> m_subjects;
    int m_defaultTab = -1;
    // The week filled at load shows the targets; another week shown, and this one
    // again, shows none.
    bool m_targetsShown = false;

    struct Drag {
        bool pending = false;
        int row = 0;
        int col = 0;
        timetable::CellValues values;
    } m_drag;

    struct Expiry {
        QDate date;
        QString description;
    };
    QList<Expiry> m_expiries;
};

}  // namespace diary
