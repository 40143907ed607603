/*
 * Builds and runs the Weekly Diary dialog. The constructor creates the controls, then Form_Load
 * opens the database and fills the first view. The tab bar chooses the page of a stacked widget,
 * and SSActiveTabs1_Click fills the today, birthday and renewal pages afresh whenever their tab is
 * opened. The week buttons move WeekDate and redraw through ShowWeek. One event filter on the
 * window and its child widgets serves the keys, the hover tips, the column widths and the dragging
 * in the timetable.
 */
#include "frmtoday1.h"

#include "DayView.h"
#include "common/timetable/TermTabs.h"
#include "common/timetable/TimetableGrid.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/HelpTip.h"
#include "common/ui/Icons.h"
#include "common/ui/OleColor.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "common/ui/YearCalendar.h"
#include "diary/frame/MDIForm1.h"
#include "diary/frame/diaryWindows.h"
#include "diary/module/Module1.h"
#include "platform/Services.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace diary {

namespace {

// These values are positions: the captions put on the tab bar and the pages added to tabPages in
// buildControls must keep the same order.
enum Tab { WeekTab = 0, TodayTab, TimetableTab, BirthdayTab, RenewalTab };

// The column takes the room the grid's other shown columns leave, never less than its own.
void fitColumn(ui::FlexGrid *grid, int col)
{
    // Column widths are in twips and the widget's width in pixels, so the width is converted
    // before the others are taken off. With 6000 twips of room and other columns of 1500 and 2000,
    // the column gets 2500.
    int others = 0;
    for (int c = 0; c < grid->Cols(); ++c)
        if (c != col && !grid->ColHidden(c))
            others += grid->ColWidth(c);
    // Room is kept for a scroll bar, which more rows bring.
    const int scrollBar = grid->QWidget::style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    const int room = ui::pixelsToTwips(grid->contentsRect().width() - scrollBar - 2) - others;
    // Only ever widens. The comparison is with the present width, so a column that has grown does
    // not shrink again.
    if (room > grid->ColWidth(col))
        grid->setColWidth(col, room);
}

}  // namespace

frmtoday1::frmtoday1(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmtoday1"));
    setWindowTitle(QStringLiteral("Weekly Diary"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(ui::twipsSize(14340, 10365));
    QPalette p = palette();
    p.setColor(QPalette::Window, ui::colorFromOle(0x0097AEA6));
    setPalette(p);
    // A child widget does not paint its palette's window colour by itself; with this the dialog
    // fills its background in any case.
    setAutoFillBackground(true);
    // Must come before Form_Load, which reads from SchGrid and shows data in the controls made
    // here.
    buildControls();
    Form_Load();
}

frmtoday1::~frmtoday1() = default;

void frmtoday1::buildControls()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 4, 6, 6);
    outer->setSpacing(4);

    auto *top = new QHBoxLayout;
    Label15 = new QLabel(QStringLiteral("Weekly Diary"), this);
    Label15->setObjectName(QStringLiteral("Label15"));
    QFont title(QStringLiteral("Bookman Old Style"), 12);
    title.setBold(true);
    Label15->setFont(title);
    Label15->setStyleSheet(QStringLiteral("color: #008000;"));
    SSActiveToolBars1 = new ui::ToolBars(QStringLiteral("SSActiveToolBars1"), this);
    SSActiveToolBars1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    SSActiveToolBars1->addTool(QStringLiteral("Add"), QStringLiteral("Add"), ui::themeIcon(QStringLiteral("list-add")),
                               QStringLiteral("Add a task (A)"));
    SSActiveToolBars1->addTool(QStringLiteral("Edit"), QStringLiteral("Edit"),
                               ui::themeIcon(QStringLiteral("document-edit")), QStringLiteral("Edit the chosen task (E)"));
    lblWeek = new QLabel(this);
    lblWeek->setObjectName(QStringLiteral("lblWeek"));
    lblWeek->setAlignment(Qt::AlignCenter);
    QFont weekFont = lblWeek->font();
    weekFont.setBold(true);
    lblWeek->setFont(weekFont);
    lblWeek->setMinimumWidth(ui::twipsToPixels(4335));
    lblWeek->setStyleSheet(QStringLiteral("color: #FFFFC0; background: #5F6A80; padding: 2px;"));
    RbnMsg = new QToolButton(this);
    RbnMsg->setObjectName(QStringLiteral("RbnMsg"));
    RbnMsg->setIcon(ui::themeIcon(QStringLiteral("help-browser")));
    RbnMsg->setAutoRaise(true);
    RbnMsg->setToolTip(QStringLiteral("Weekly Diary"));
    Cmdclose = new QPushButton(ui::themeIcon(QStringLiteral("window-close")), QStringLiteral("Close"), this);
    Cmdclose->setObjectName(QStringLiteral("Cmdclose"));
    // Buttons in a dialog are auto-default otherwise, and Enter could then press Close.
    Cmdclose->setAutoDefault(false);
    top->addWidget(Label15);
    top->addWidget(SSActiveToolBars1);
    top->addStretch(1);
    top->addWidget(lblWeek);
    top->addStretch(1);
    top->addWidget(RbnMsg);
    top->addWidget(Cmdclose);
    outer->addLayout(top);

    // The tab strip sits above the pages, so that every page is in reach.
    SSActiveTabs1 = new QTabBar(this);
    SSActiveTabs1->setObjectName(QStringLiteral("SSActiveTabs1"));
    for (const char *caption : {"Week View", "Today View", "Weekly Time Table", "Birthday", "Renewal"})
        SSActiveTabs1->addTab(QString::fromLatin1(caption));
    SSActiveTabs1->setExpanding(false);
    outer->addWidget(SSActiveTabs1);

    tabPages = new QStackedWidget(this);
    tabPages->setObjectName(QStringLiteral("tabPages"));
    // The pages are added in the order of the Tab values, as the tab's index is used directly as
    // the page's index.
    tabPages->addWidget(buildWeekPage());
    tabPages->addWidget(buildTodayPage());
    tabPages->addWidget(buildTimetablePage());
    tabPages->addWidget(buildBirthdayPage());
    tabPages->addWidget(buildRenewalPage());
    outer->addWidget(tabPages, 1);

    // Connected after the tabs and pages exist. Adding the first tab already changes the current
    // index, and the handler would run then without its pages.
    connect(SSActiveTabs1, &QTabBar::currentChanged, this, &frmtoday1::SSActiveTabs1_Click);
    connect(SSActiveToolBars1, &ui::ToolBars::toolClick, this, &frmtoday1::SSActiveToolBars1_ToolClick);
    connect(Cmdclose, &QPushButton::clicked, this, &QWidget::close);
    // The week buttons and the SSCommand buttons are not made in this method, so the connections
    // have to follow the page builders above.
    connect(cmdPrev, &QPushButton::clicked, this, &frmtoday1::cmdPrev_Click);
    connect(cmdNext, &QPushButton::clicked, this, &frmtoday1::cmdNext_Click);
    connect(cmdCurrent, &QPushButton::clicked, this, &frmtoday1::cmdCurrent_Click);
    connect(SSCommand7, &QPushButton::clicked, this, &frmtoday1::SSCommand7_Click);
    connect(SSCommand2, &QPushButton::clicked, this, &frmtoday1::SSCommand2_Click);
    connect(SSCommand6, &QPushButton::clicked, this, &frmtoday1::SSCommand6_Click);
    // The help button says its text at a click as well.
    connect(RbnMsg, &QToolButton::clicked, this, [this] {
        // Reads the text anew before showing it, so a click works even if the pointer never
        // brought the tip up.
        showToolTip(RbnMsg, QStringLiteral("DI0023"));
        QToolTip::showText(RbnMsg->mapToGlobal(RbnMsg->rect().bottomLeft()), RbnMsg->toolTip(), RbnMsg);
    });

    // The window sees every key before the control that has the focus.
    installEventFilter(this);
    // Reaches only the widgets that exist now, nested ones and the grids' viewports included. It
    // therefore stays at the end: a control made later would miss the keys and the tips.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

// The order matters: the database is opened before anything is read, and the subjects and persons
// are read before a person is selected.
void frmtoday1::Form_Load()
{
    // The week is only read here: a file that cannot be written is shown all the same.
    m_db = db::openUserDatabaseOrReadOnly();
    CallerWindow = QStringLiteral("frmtoday1");
    // The grid's own text colour is kept here, before Colcolor and the later steps run.
    m_gridForeColour = SchGrid[0]->ForeColor();

    readSubjects();
    readPersons();
    SelectTimetablePerson(1);

    WeekDate = platform::services().process().today();
    // The week comes before AddTargetRows, which adds its rows to what is shown; the flag is set
    // once they are there.
    ShowWeek(WeekDate);
    ShowPendingSummary();
    AddTargetRows();
    m_targetsShown = true;
    ResetDayGridFonts();
    Colcolor();
    // Called directly because the tab bar already stands on its first tab, so no change signal
    // would come to set up the page.
    SSActiveTabs1_Click(WeekTab);
}

// The text of the code becomes the control's tool tip; without one the tip stays.
void frmtoday1::showToolTip(QWidget *control, const QString &code)
{
    const QString tip = ui::helpTipText(m_db, code);
    if (!tip.isEmpty())
        control->setToolTip(tip);
}

void frmtoday1::cmdPrev_Click()
{
    // WeekDate starts as today's date and is not moved to a Monday here; a step of seven days
    // keeps its weekday.
    WeekDate = WeekDate.addDays(-7);
    // Cleared before ShowWeek: the target rows were added for the week shown at loading, and this
    // handler adds none.
    m_targetsShown = false;
    ShowWeek(WeekDate);
    ResetDayGridFonts();
}

void frmtoday1::cmdNext_Click()
{
    WeekDate = WeekDate.addDays(7);
    m_targetsShown = false;
    ShowWeek(WeekDate);
    ResetDayGridFonts();
}

void frmtoday1::cmdCurrent_Click()
{
    // Asks for today again instead of keeping the date from loading, so a window left open past
    // midnight goes to the right week.
    WeekDate = platform::services().process().today();
    m_targetsShown = false;
    ShowWeek(WeekDate);
    ResetDayGridFonts();
}

// The same two commands as the keys A and E in eventFilter.
void frmtoday1::SSActiveToolBars1_ToolClick(const QString &id)
{
    if (id == QLatin1String("Add"))
        AddTask();
    else if (id == QLatin1String("Edit"))
        EditTask();
}

void frmtoday1::SSActiveTabs1_Click(int tab)
{
    // Lets code and user open a tab the same way. When the bar stands elsewhere, only the bar is
    // moved, and its signal calls this method again with the index now equal, so the page is
    // filled once.
    if (SSActiveTabs1->currentIndex() != tab) {
        SSActiveTabs1->setCurrentIndex(tab);  // its change comes back here
        return;
    }
    tabPages->setCurrentIndex(tab);
    const bool week = tab == WeekTab;
    // The week buttons and the caption have a meaning on the week page only.
    for (QWidget *w : std::initializer_list<QWidget *>{cmdPrev, cmdCurrent, cmdNext, lblWeek})
        w->setVisible(week);
    switch (tab) {
    case TodayTab:
        // Filled at each visit, so tasks changed in the meantime appear.
        ShowUntimedTasks();
        ShowTimedTasks(weekview::Period::Day);
        LblTdate->setText(QLocale().toString(platform::services().process().today(), QStringLiteral("dd - MMM")));
        break;
    case TimetableTab:
        // Brings back what SSCommand6_Click has hidden.
        for (QWidget *w : std::initializer_list<QWidget *>{SSTab1, lblhd, Label11, VSFlexGrid1, SSCommand2, SSCommand6})
            w->setVisible(true);
        break;
    case BirthdayTab:
        // The year is the one the calendar stands on, which need not be the current one.
        MarkBirthdays(SSYear1->year());
        ShowYearBirthdays();
        break;
    case RenewalTab:
        MarkExpiries(SSYear2->year());
        break;
    default:
        break;
    }
}

void frmtoday1::SSCommand7_Click()
{
    // The main window is addressed only if there is one; this dialog closes either way.
    if (MDIForm1::exists()) {
        MDIForm1::instance().showFrameTools();
    }
    close();
}

void frmtoday1::SSCommand2_Click()
{
    close();
    showWindow(QStringLiteral("frmtble"), true);
}

void frmtoday1::SSCommand6_Click()
{
    // Hides the timetable but stays on its tab. Since a click on the current tab is no change, the
    // controls return only after another tab has been opened in between.
    for (QWidget *w : std::initializer_list<QWidget *>{SSTab1, lblhd, Label11, VSFlexGrid1, SSCommand2, SSCommand6})
        w->setVisible(false);
}

// Handles resizing, hovering, the timetable's mouse and the keys in turn. Apart from the three
// keys, which end here, the events go on to the controls as usual.
bool frmtoday1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        // The lists' last columns fill their width; the timetable keeps its own.
        auto *grid = qobject_cast<ui::FlexGrid *>(watched);
        // The timetable grid is left out, as its columns are not a list with a last one to
        // stretch.
        if (grid && grid != VSFlexGrid1)
            fitColumn(grid, grid->Cols() - 1);
    }
    // The text is looked up as the pointer enters, in time for the tip that appears after a short
    // rest.
    if (event->type() == QEvent::Enter) {
        if (watched == cmdNext)
            showToolTip(cmdNext, QStringLiteral("C0010"));
        else if (watched == cmdPrev)
            showToolTip(cmdPrev, QStringLiteral("C0011"));
        else if (watched == RbnMsg)
            showToolTip(RbnMsg, QStringLiteral("DI0023"));
    }
    // In an item view the mouse events go to the viewport and not to the grid itself, so that is
    // the widget to compare with.
    if (VSFlexGrid1 && watched == VSFlexGrid1->viewport()) {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            // Only no modifier or Ctrl alone takes part in a drag; with Shift or Alt the press
            // neither picks nor drops.
            const bool plain = mouse->modifiers() == Qt::NoModifier || mouse->modifiers() == Qt::ControlModifier;
            if (event->type() == QEvent::MouseButtonPress) {
                // The grid moves its current cell first; the press acts on that cell.
                const QModelIndex at = VSFlexGrid1->indexAt(mouse->position().toPoint());
                // The index is invalid outside the cells. There, and on the fixed heading cells,
                // the current cell stays where it was.
                if (at.isValid() && !VSFlexGrid1->isFixedCell(at.row(), at.column())) {
                    VSFlexGrid1->setRow(at.row());
                    VSFlexGrid1->setCol(at.column());
                }
                if (mouse->button() == Qt::LeftButton && plain)
                    pickCell();
            } else {
                // Drops only if a pick is pending. Ctrl is read at the release and not at the
                // press, so the user can still decide during the drag.
                if (mouse->button() == Qt::LeftButton && plain && m_drag.pending)
                    dropCell(mouse->position().toPoint(), mouse->modifiers() == Qt::ControlModifier);
                // Cleared at every release, with whichever button or modifier, so that a pick
                // cannot be dropped by a later click.
                m_drag.pending = false;
            }
        }
    }
    if (event->type() == QEvent::KeyPress) {
        // Modifiers are not looked at, so "a" and "A" do the same.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_A) {
            AddTask();
            // Returning true ends the key here. Otherwise an unused key would travel up to the
            // parent widgets, which have this filter too, and the command would run more than
            // once.
            return true;
        }
        if (key == Qt::Key_E) {
            EditTask();
            return true;
        }
        if (key == Qt::Key_Escape) {
            // Closes the window by close(), as the Close button does, before QDialog can handle
            // Escape by itself.
            close();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace diary
