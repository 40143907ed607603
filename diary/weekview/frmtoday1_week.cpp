// The week pages: the days of the shown week with their tasks, the chosen task handed
// to the task dialog, the open pending items and the targets of this week.
#include "frmtoday1.h"

#include "common/db/Recordset.h"
#include "common/text/DateValues.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Icons.h"
#include "common/ui/OleColor.h"
#include "common/ui/Twips.h"
#include "diary/module/Module1.h"
#include "diary/taskdialog/Form4.h"
#include "platform/Services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace diary {

namespace {

// Blank rows that close a day grid after a load. addTargetRow counts back from the last row by
// this number, so whatever loads a day grid must leave exactly this many blank rows at its end.
constexpr int kEmptyRows = 4;
constexpr ui::OleColor kGrey = 0x808080;

// Day grid columns: the task's id (hidden), its category, "-" and its note.
constexpr int kIdCol = 0;
constexpr int kCategoryCol = 1;
constexpr int kNoteCol = 2;

QLabel *pageLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QFrame *bookPage(QWidget *parent, const char *name)
{
    auto *page = new QFrame(parent);
    page->setObjectName(QString::fromLatin1(name));
    page->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // A child widget does not paint its own background unless this is set, so the page colour
    // below would not show without it.
    page->setAutoFillBackground(true);
    QPalette p = page->palette();
    p.setColor(QPalette::Window, QColor(0xFB, 0xF8, 0xEE));
    page->setPalette(p);
    return page;
}

// The bar starts without text; ShowWeek writes the month into it.
QLabel *monthBar(QWidget *parent, const char *name, Qt::Alignment alignment)
{
    QLabel *label = pageLabel(parent, name, QString());
    QFont font = label->font();
    font.setPointSize(12);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setFixedHeight(ui::twipsToPixels(300) + 4);
    label->setStyleSheet(QStringLiteral("color: white; background: #A0385F; padding: 0 4px;"));
    return label;
}

void warn(const QString &text)
{
    platform::services().prompts().inform(text, QStringLiteral("Weekly Diary"), platform::Prompts::Icon::Exclamation);
}

}  // namespace

// Builds the widgets once and returns the page without a parent, so the caller takes ownership.
// The day labels and grids are appended from Monday to Sunday, which makes their list index the
// number of days after Monday. ShowWeek, MarkDay and addTargetRow rely on that order, and the page
// must exist before they run.
QWidget *frmtoday1::buildWeekPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("weekPage"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    auto *book = new QHBoxLayout;
    book->setSpacing(24);  // the book's binding
    SSPanel2 = bookPage(page, "SSPanel2");
    SSPanel1 = bookPage(page, "SSPanel1");
    auto *left = new QVBoxLayout(SSPanel2);
    auto *right = new QGridLayout(SSPanel1);
    for (auto *l : std::initializer_list<QLayout *>{left, right}) {
        l->setContentsMargins(4, 4, 4, 4);
        l->setSpacing(2);
    }
    LBlMonth = monthBar(SSPanel2, "LBlMonth", Qt::AlignLeft);
    LBlMonth1 = monthBar(SSPanel1, "LBlMonth1", Qt::AlignRight);
    left->addWidget(LBlMonth);
    right->addWidget(LBlMonth1, 0, 0, 1, 2);

    const char *const names[] = {"Label3", "Label4", "Label6", "Label7", "Label8", "Label9", "Label14"};
    const char *const captions[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    QFont dayFont(QStringLiteral("Bookman Old Style"));
    dayFont.setPointSizeF(9.75);
    dayFont.setBold(true);
    for (int d = 0; d < 7; ++d) {
        QWidget *owner = d < 3 ? SSPanel2 : SSPanel1;
        QLabel *name = pageLabel(owner, names[d], QString::fromLatin1(captions[d]));
        name->setFont(dayFont);
        name->setStyleSheet(QStringLiteral("color: #800000;"));
        QLabel *date = pageLabel(owner, "", QStringLiteral("Master VIew"));
        date->setObjectName(QStringLiteral("lblshd_%1").arg(d));
        date->setStyleSheet(QStringLiteral("color: #804000;"));
        auto *grid = new ui::FlexGrid(owner);
        grid->setObjectName(QStringLiteral("SchGrid_%1").arg(d));
        grid->setCols(3);
        grid->setRows(1);
        grid->setFixedRows(1);
        grid->setFixedCols(0);
        grid->setColHidden(kIdCol, true);
        // The text before the first bar is empty because it belongs to the hidden id column.
        grid->setFormatString(QStringLiteral("|Category        |Description             "));
        // The Saturday and Sunday grids share the bottom row of the right page.
        const bool half = d >= 5;
        grid->setColWidth(kCategoryCol, half ? 1000 : 1500);
        grid->setColWidth(kNoteCol, half ? 1650 : 4050);
        auto *heading = new QHBoxLayout;
        heading->addWidget(name);
        heading->addStretch(1);
        heading->addWidget(date);
        if (d < 3) {
            left->addLayout(heading);
            left->addWidget(grid, 1);
        } else {
            // Each day takes two layout rows, heading and grid, under the month bar in row 0.
            // Thursday (d = 3) gets rows 1 and 2, Friday rows 3 and 4, and the weekend rows 5 and
            // 6, with Saturday in column 0 and Sunday in column 1.
            const int row = d < 5 ? 1 + (d - 3) * 2 : 5;
            const int col = d == 6 ? 1 : 0;
            right->addLayout(heading, row, col, 1, half ? 1 : 2);
            right->addWidget(grid, row + 1, col, 1, half ? 1 : 2);
            right->setRowStretch(row + 1, 1);
        }
        dayNameLabels << name;
        lblshd << date;
        SchGrid << grid;
        // The day is captured by value, so each grid reports its own index after the loop has
        // ended.
        connect(grid, &QAbstractItemView::doubleClicked, this, [this, d] { SchGrid_DblClick(d); });
    }
    book->addWidget(SSPanel2, 1);
    book->addWidget(SSPanel1, 1);
    column->addLayout(book, 1);

    // The chosen task, kept out of sight.
    Label16 = pageLabel(SSPanel2, "Label16", QStringLiteral("Label16"));
    Label17 = pageLabel(SSPanel2, "Label17", QStringLiteral("Label17"));
    Label18 = pageLabel(SSPanel2, "Label18", QStringLiteral("Label18"));
    Label19 = pageLabel(SSPanel2, "Label19", QStringLiteral("Label19"));
    // Label16 holds the day, Label17 the id, Label18 the category and Label19 the note. Until a
    // double-click fills it, Label17 holds its own name, which is no number, so EditTask finds no
    // task chosen.
    for (QLabel *held : {Label16, Label17, Label18, Label19})
        held->hide();

    auto *bottom = new QHBoxLayout;
    grdtask = new ui::FlexGrid(page);
    grdtask->setObjectName(QStringLiteral("grdtask"));
    grdtask->setCols(4);
    grdtask->setRows(1);
    grdtask->setFixedRows(1);
    grdtask->setFixedCols(1);
    grdtask->setFixedHeight(ui::twipsToPixels(1500));
    bottom->addWidget(grdtask, 1);
    auto *buttons = new QGridLayout;
    SSCommand7 = new QPushButton(ui::themeIcon(QStringLiteral("application-exit")), QStringLiteral("Exit"), page);
    SSCommand7->setObjectName(QStringLiteral("SSCommand7"));
    SSCommand7->setToolTip(QStringLiteral("Exit"));
    cmdPrev = new QPushButton(ui::themeIcon(QStringLiteral("go-previous")), QStringLiteral("Previous"), page);
    cmdPrev->setObjectName(QStringLiteral("cmdPrev"));
    cmdPrev->setToolTip(QStringLiteral("Previous Week"));
    cmdCurrent = new QPushButton(ui::themeIcon(QStringLiteral("go-home")), QStringLiteral("This Week"), page);
    cmdCurrent->setObjectName(QStringLiteral("cmdCurrent"));
    cmdNext = new QPushButton(ui::themeIcon(QStringLiteral("go-next")), QStringLiteral("Next"), page);
    cmdNext->setObjectName(QStringLiteral("cmdNext"));
    cmdNext->setToolTip(QStringLiteral("Next Week"));
    // In a dialog, push buttons are auto-default unless told otherwise, and Enter could then press
    // one of them, such as Exit.
    for (QPushButton *b : {SSCommand7, cmdPrev, cmdCurrent, cmdNext})
        b->setAutoDefault(false);
    buttons->addWidget(SSCommand7, 0, 2);
    buttons->addWidget(cmdPrev, 1, 0);
    buttons->addWidget(cmdCurrent, 1, 1);
    buttons->addWidget(cmdNext, 1, 2);
    buttons->setRowStretch(0, 1);
    bottom->addLayout(buttons);
    column->addLayout(bottom);
    return page;
}

// Works from WeekDate alone. ShowWeek does not store the date it is given, yet MarkDay at its end
// comes here, so WeekDate must already lie in the week being shown.
QDate frmtoday1::shownMonday() const
{
    return weekview::mondayOf(WeekDate);
}

// The day of the last double-click while its week is shown; otherwise the reference day.
QDate frmtoday1::chosenDay() const
{
    const QDate held = text::readDateText(Label16->text());
    const QDate monday = shownMonday();
    // Label16 keeps its day when another week is shown, hence the range check. Both ends count: a
    // day six days after Monday is still taken, one seven days after gives WeekDate.
    return held.isValid() && held >= monday && held <= monday.addDays(6) ? held : WeekDate;
}

void frmtoday1::resetDayGrid(int day)
{
    ui::FlexGrid *grid = SchGrid[day];
    // The day ends up with as many blank rows as ShowWeek leaves at the end, so addTargetRow still
    // finds its place.
    grid->LoadRows(1, QList<QStringList>(kEmptyRows));
}

// Reads the week with one query and sorts the rows into seven lists before touching the grids.
// Without a database, or when the query fails, each day simply gets its blank rows. The load also
// replaces target rows added earlier, so a caller that wants them kept must add them again.
void frmtoday1::ShowWeek(const QDate &date)
{
    const QDate monday = weekview::mondayOf(date);
    lblWeek->setText(weekview::weekCaption(monday));
    LBlMonth->setText(weekview::pageMonthCaption(monday));
    LBlMonth1->setText(weekview::pageMonthCaption(monday.addDays(6)));

    QList<QList<QStringList>> days(7);
    if (m_db) {
        QSqlQuery q(m_db->sql());
        // Desc is an SQL keyword and has to be quoted to serve as a column name. Both ends of the
        // range are included, and ordering by id keeps the tasks of a day in a steady order.
        q.prepare(QStringLiteral(R"(select id, "Date", categ1, "Desc" from OVS_SCHEDULAR where "Date" between ? and ? order by id)"));
        q.addBindValue(text::storedDate(monday));
        q.addBindValue(text::storedDate(monday.addDays(6)));
        if (q.exec()) {
            while (q.next()) {
                // The distance from Monday is the list index: a task two days after Monday goes to
                // days[2], Wednesday. The check below keeps the index inside the seven lists.
                const int d = int(monday.daysTo(text::readDate(q.value(1))));
                if (d >= 0 && d < 7)
                    days[d] << QStringList{q.value(0).toString(), q.value(2).toString(),
                                           QStringLiteral("-") + q.value(3).toString()};
            }
        }
    }
    for (int d = 0; d < 7; ++d) {
        lblshd[d]->setText(weekview::dayCaption(monday.addDays(d)));
        // The blank rows come after the tasks. A day with three tasks has seven rows below its
        // heading.
        days[d] += QList<QStringList>(kEmptyRows);
        SchGrid[d]->LoadRows(1, days[d]);
    }
    // The mark follows today, not the date passed in, so a past week turns grey as a whole and a
    // future one not at all.
    MarkDay(platform::services().process().today());
}

// The days of the shown week before the date are grey, the others in the grid's colour.
void frmtoday1::MarkDay(const QDate &date)
{
    const QDate monday = shownMonday();
    // The comparison is strict, so the given date itself keeps the normal colour.
    for (int d = 0; d < 7; ++d)
        SchGrid[d]->setForeColor(monday.addDays(d) < date ? kGrey : m_gridForeColour);
}

void frmtoday1::ResetDayGridFonts()
{
    // Rows start at 1, which leaves the font of the heading alone.
    for (ui::FlexGrid *grid : std::as_const(SchGrid))
        for (int r = 1; r < grid->Rows(); ++r)
            grid->setCellFontBold(r, kNoteCol, false);
}

// Only remembers the choice; AddTask and EditTask use it later. A double-click on the heading row
// still chooses the day but clears id, category and note. A blank row or a target row has no id,
// so EditTask refuses it while AddTask can still use its day.
void frmtoday1::SchGrid_DblClick(int day)
{
    ui::FlexGrid *grid = SchGrid[day];
    const int row = grid->Row();
    const QString note = row >= 1 ? grid->TextMatrix(row, kNoteCol) : QString();
    Label17->setText(row >= 1 ? grid->TextMatrix(row, kIdCol) : QString());
    Label16->setText(text::storedDate(shownMonday().addDays(day)));
    Label18->setText(row >= 1 ? grid->TextMatrix(row, kCategoryCol) : QString());
    // Removes the one dash that ShowWeek put in front. A stored note "-5 degrees" is shown as "--5
    // degrees" and comes back here with its own dash intact.
    Label19->setText(note.startsWith(QLatin1Char('-')) ? note.mid(1) : note);
    CallerWindow = QStringLiteral("frmtoday1");
}

void frmtoday1::AddTask()
{
    // Nothing typed in the dialog could be kept.
    if (refusedUnwritable())
        return;
    Form4 dialog(this);
    dialog.move(ui::twipsToPixels(2000), ui::twipsToPixels(2000));
    // The day travels to the dialog through TaskDate with UseTaskDate raised, not as an argument,
    // so both must be set before the dialog runs.
    TaskDate = chosenDay();
    UseTaskDate = true;
    dialog.openToAdd();
    dialog.exec();
    // The result of exec is not looked at, so the week is read again after a cancelled dialog too.
    showWeekAfterEntry();
}

// The week shown again with what the dialog stored; the targets it showed stay.
void frmtoday1::showWeekAfterEntry()
{
    // This has to come first: it reloads the grids and so drops the target rows, which are then
    // written into the fresh blank rows.
    ShowWeek(WeekDate);
    if (m_targetsShown)
        AddTargetRows();
    ResetDayGridFonts();
}

// The chosen task as it is stored now: its day, category and note go to the dialog,
// never texts the window held from before.
void frmtoday1::EditTask()
{
    // Text that is not a whole number, including the empty id of a blank or target row, leaves
    // this false.
    bool isId = false;
    const qint64 id = Label17->text().trimmed().toLongLong(&isId);
    if (!isId) {
        warn(QStringLiteral("No task is chosen: double-click a task on its day, then edit it."));
        return;
    }
    // The record is read afresh because it may have been changed or deleted since the
    // double-click. Without a database the result is empty as well and ends in the same message as
    // a missing record.
    const auto row = m_db ? db::firstRow(m_db->sql(), QStringLiteral("select * from OVS_SCHEDULAR where id=?"), {id})
                          : std::nullopt;
    if (!row) {
        warn(QStringLiteral("The chosen task is no longer in the schedule."));
        return;
    }
    if (refusedUnwritable())
        return;
    const QDate day = text::readDate(row->value(QStringLiteral("Date")));
    // A stored date that cannot be read empties the held day, and the dialog is given WeekDate
    // instead.
    Label16->setText(day.isValid() ? text::storedDate(day) : QString());
    Label18->setText(db::fieldText(*row, QStringLiteral("categ1")));
    Label19->setText(db::fieldText(*row, QStringLiteral("Desc")));

    CallerWindow = QStringLiteral("frmtoday1");
    Form4 dialog(this);
    dialog.move(ui::twipsToPixels(2000), ui::twipsToPixels(2000));
    dialog.openToEdit(id);
    UseTaskDate = true;
    TaskDate = day.isValid() ? day : WeekDate;
    // Loaded and activated before its controls are set, so that showing it keeps them.
    dialog.Form_Load();
    dialog.Form_Activate();
    // The controls are looked up by object name and type. Renaming one in Form4 needs the same
    // change here, since a name that is not found yields a null pointer.
    dialog.findChild<QComboBox *>(QStringLiteral("DBCombo1"))->setEditText(Label18->text());
    dialog.findChild<QPlainTextEdit *>(QStringLiteral("Txtdesc"))->setPlainText(Label19->text());
    dialog.findChild<QCheckBox *>(QStringLiteral("dxCheckBox1"))->hide();
    dialog.exec();
    showWeekAfterEntry();
}

// Lists the items not marked done, where a missing mark counts as not done, and leaves out those
// whose description is null or only spaces. Without a database, or when the query fails, the grid
// is loaded with no items.
void frmtoday1::ShowPendingSummary()
{
    QList<QStringList> rows;
    if (m_db) {
        QSqlQuery q(m_db->sql());
        if (q.exec(QStringLiteral("select PRIORITY, TASK, DESCRIPTION from ov_pendingtrans "
                                  "where (DONE = 0 or DONE is null) and trim(coalesce(DESCRIPTION, '')) <> '' "
                                  "order by PRIORITY, TASK, DESCRIPTION")))
            while (q.next()) {
                // A description that is a date shows in one form.
                const QString description = q.value(2).toString();
                const QDate date = text::readDateText(description);
                // The empty first cell belongs to the fixed column 0, so the data starts in column
                // 1.
                rows << QStringList{QString(), q.value(0).toString(), q.value(1).toString(),
                                    date.isValid() ? QLocale().toString(date, QStringLiteral("dd-MMM-yyyy"))
                                                   : description};
            }
    }
    grdtask->LoadRows(1, rows);
    grdtask->setColKey(3, QStringLiteral("description"));
    grdtask->setFormatString(QStringLiteral("       |Priority|Category   |Description       "));
    // The widths are minimums: a column at 500 is raised to 900, one at 1200 stays.
    grdtask->setColWidth(1, qMax(grdtask->ColWidth(1), 900));
    grdtask->setColWidth(3, qMax(grdtask->ColWidth(3), 6000));
}

// Hides the fixed left column once there is an item below the heading, and changes no colour. With
// no items the column is left as it is.
void frmtoday1::Colcolor()
{
    if (grdtask->Rows() > 1)
        grdtask->setColHidden(0, true);
}

void frmtoday1::AddTargetRows()
{
    if (!m_db)
        return;
    if (const auto setup = db::firstRow(m_db->sql(), QStringLiteral("select * from ov_setup"))) {
        const QVariant shown = setup->value(QStringLiteral("ShowMTP"));
        // Only a filled-in value that reads as false stops the targets. A null or blank setting,
        // or no setup row at all, lets them be shown.
        if (!shown.isNull() && !shown.toString().trimmed().isEmpty() && !db::asBool(shown))
            return;
    }
    // The days are those of the current week, whatever WeekDate says, and the rows are placed by
    // weekday index. The grids must therefore be showing this week.
    const QDate monday = weekview::mondayOf(platform::services().process().today());
    QSqlQuery q(m_db->sql());
    if (!q.exec(QStringLiteral("select Zuvi, frq, Tday, Target from ov_dailytask order by rowid")))
        return;
    while (q.next()) {
        weekview::Target target;
        target.name = q.value(0).toString();
        // A missing kind becomes -1, which keeps it apart from a stored 0.
        target.kind = q.value(1).isNull() ? -1 : q.value(1).toInt();
        target.weekday = q.value(2).toString();
        target.divisor = q.value(3);
        // A target is tested against each day separately and can get a row on several of them.
        for (int d = 0; d < 7; ++d)
            if (weekview::targetFallsOn(target, monday.addDays(d)))
                addTargetRow(d, target.name);
    }
}

// The target goes into the first of the empty rows under the day's entries; one
// more empty row keeps their number.
void frmtoday1::addTargetRow(int day, const QString &name)
{
    ui::FlexGrid *grid = SchGrid[day];
    // With two tasks the grid has 1 + 2 + 4 = 7 rows and grows to 8. The target row is then 8 - 1
    // - 4 = 3, just under the tasks, and rows 4 to 7 stay blank. The next target lands in row 4.
    // The id cell is not written, so the row cannot be edited as a task.
    grid->setRows(grid->Rows() + 1);
    const int row = grid->Rows() - 1 - kEmptyRows;
    grid->setTextMatrix(row, kCategoryCol, QStringLiteral("Monthly Target"));
    grid->setTextMatrix(row, kNoteCol, QStringLiteral("-") + name);
}

}  // namespace diary
