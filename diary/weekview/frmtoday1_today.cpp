// The today page: today's tasks without a time in a list, the timed ones in the day
// view or the busy list, narrowed to the morning, the afternoon or the evening.
#include "frmtoday1.h"

#include "DayView.h"
#include "common/text/DateValues.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/OleColor.h"
#include "common/ui/Twips.h"
#include "platform/Services.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVBoxLayout>

namespace diary {

namespace {

constexpr ui::OleColor kPressed = 0x0080FF80;
constexpr ui::OleColor kReleased = 0x00C0FFC0;

// Makes a list with one header row, a fixed first column and the task text in column 1. Rows
// loaded into it need two cells, the first one empty where there is no time to show.
ui::FlexGrid *taskList(QWidget *parent, const char *name, const QString &heading)
{
    auto *grid = new ui::FlexGrid(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setCols(2);
    grid->setRows(1);
    grid->setFixedRows(1);
    grid->setFixedCols(1);
    grid->setTextMatrix(0, 1, QString(31, QLatin1Char(' ')) + heading);
    grid->setColWidth(0, 1050);
    grid->setColWidth(1, 5445);
    return grid;
}

// Changes only the Button colour in a copy of the button's palette, so its other colours stay.
// With auto-fill on, Qt paints the background from the palette.
void fill(QPushButton *button, ui::OleColor colour)
{
    QPalette p = button->palette();
    p.setColor(QPalette::Button, ui::colorFromOle(colour));
    button->setPalette(p);
    button->setAutoFillBackground(true);
}

}  // namespace

QWidget *frmtoday1::buildTodayPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("todayPage"));
    auto *layout = new QGridLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);

    auto *side = new QVBoxLayout;
    LblTdate = new QLabel(page);
    LblTdate->setObjectName(QStringLiteral("LblTdate"));
    QFont dateFont = LblTdate->font();
    dateFont.setPointSize(12);
    dateFont.setBold(true);
    LblTdate->setFont(dateFont);
    side->addWidget(LblTdate);
    // Each entry holds the address of a member pointer, so the loop below both creates the button
    // and stores it in its member.
    const struct {
        QPushButton **button;
        const char *name;
        const char *caption;
        weekview::Period period;
    } periods[] = {{&dxColorBtn1, "dxColorBtn1", "Morning", weekview::Period::Morning},
                   {&dxColorBtn3, "dxColorBtn3", "Afternoon", weekview::Period::Afternoon},
                   {&dxColorBtn2, "dxColorBtn2", "Evening", weekview::Period::Evening}};
    for (const auto &p : periods) {
        *p.button = new QPushButton(QString::fromLatin1(p.caption), page);
        (*p.button)->setObjectName(QString::fromLatin1(p.name));
        (*p.button)->setCheckable(true);
        (*p.button)->setAutoDefault(false);
        (*p.button)->setMinimumHeight(ui::twipsToPixels(500));
        side->addWidget(*p.button);
        // The lambda runs long after this table is gone, so it captures a copy of the period and
        // no reference to the entry.
        const weekview::Period period = p.period;
        // The button shows pressed only through its click's own step.
        connect(*p.button, &QPushButton::clicked, this, [this, period] { PeriodButton_Click(period); });
    }
    chkBusy = new QCheckBox(QStringLiteral("Busy"), page);
    chkBusy->setObjectName(QStringLiteral("chkBusy"));
    side->addWidget(chkBusy);
    side->addStretch(1);
    layout->addLayout(side, 0, 0, 2, 1);

    // Day1 and Grid2 share one layout cell and only one of them is meant to show. Grid2 starts
    // hidden, which matches the unticked Busy box.
    Grid1Untimed = taskList(page, "Grid1Untimed", QStringLiteral("Untimed Tasks for the day"));
    Grid1Untimed->setFixedHeight(ui::twipsToPixels(1860));
    Grid2 = taskList(page, "Grid2", QStringLiteral("Busy Tasks for the day"));
    Grid2->hide();
    Day1 = new DayView(QStringLiteral("Day1"), page);
    layout->addWidget(Grid1Untimed, 0, 1);
    layout->addWidget(Day1, 1, 1);
    layout->addWidget(Grid2, 1, 1);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);

    // The category pictures: one element, without picture or tag.
    auto *image = new QLabel(page);
    image->setObjectName(QStringLiteral("img1_0"));
    image->hide();
    img1 << image;

    // Touches all three period buttons, so it can run only after the loop has created them.
    ResetPeriodButtons();
    // Qt sends clicked when the user operates the box, not when code calls setChecked, so ticking
    // it from code would not switch the views.
    connect(chkBusy, &QCheckBox::clicked, this, &frmtoday1::chkBusy_Click);
    return page;
}

QPixmap frmtoday1::GetPic(const QString &tag) const
{
    // The first picture whose tag equals the text exactly is taken. A label without a tag counts
    // as tagged with the empty text, and its missing picture comes back as an empty pixmap.
    for (QLabel *image : img1)
        if (image->property("tag").toString() == tag)
            return image->pixmap();
    return {};
}

void frmtoday1::ShowUntimedTasks()
{
    QList<QStringList> rows;
    if (m_db) {
        QSqlQuery q(m_db->sql());
        // A blank time counts as no time, just like null. ShowTimedTasks asks for the exact
        // opposite, so a task of today is selected by one of the two queries and never by both.
        q.prepare(QStringLiteral(R"(select * from OVS_SCHEDULAR where (Ttime is null or trim(Ttime) = '') and "Date" = ? order by id)"));
        q.addBindValue(text::storedDate(platform::services().process().today()));
        if (q.exec())
            while (q.next())
                rows << QStringList{QString(), weekview::taskDetail(q.record())};
    }
    // Also runs without a database or after a failed query, and then replaces the old tasks with
    // an empty list.
    Grid1Untimed->LoadRows(1, rows);
}

// Fills the day view and the busy list from one reading, whichever of the two is visible. That is
// why chkBusy_Click can show the busy list without a query.
void frmtoday1::ShowTimedTasks(weekview::Period period)
{
    // An empty period shows an empty day as well.
    Day1->clearEntries();
    QList<QStringList> rows;
    if (m_db) {
        QSqlQuery q(m_db->sql());
        q.prepare(QStringLiteral(R"(select * from OVS_SCHEDULAR where Ttime is not null and trim(Ttime) <> '' and "Date" = ? order by id)"));
        q.addBindValue(text::storedDate(platform::services().process().today()));
        if (q.exec()) {
            const QLocale locale;
            while (q.next()) {
                const QTime time = text::readTime(q.value(QStringLiteral("Ttime")));
                // Period::Day lets every readable time through; the other periods keep only the
                // times that inPeriod accepts. A task whose time cannot be read is passed over.
                if (!time.isValid() || (period != weekview::Period::Day && !weekview::inPeriod(period, time)))
                    continue;
                const QString detail = weekview::taskDetail(q.record());
                const QString clock = locale.toString(time, QStringLiteral("HH:mm"));
                // Tasks are stored with a start only, so each is drawn as half an hour: one at
                // 09:15 runs to 09:45.
                Day1->addEntry({time, time.addSecs(30 * 60), clock + QStringLiteral("   ") + detail,
                                GetPic(q.value(QStringLiteral("categ1")).toString())});
                rows << QStringList{clock, detail};
            }
        }
    }
    Grid2->LoadRows(1, rows);
}

void frmtoday1::ResetPeriodButtons()
{
    for (QPushButton *b : {dxColorBtn1, dxColorBtn3, dxColorBtn2}) {
        b->setChecked(false);
        fill(b, kReleased);
    }
}

// Narrows the page to one part of the day. A click on a checkable button toggles it, so a second
// click would release it; releasing all three and then checking the chosen one keeps it pressed.
void frmtoday1::PeriodButton_Click(weekview::Period period)
{
    ResetPeriodButtons();
    QPushButton *chosen = period == weekview::Period::Morning     ? dxColorBtn1
                          : period == weekview::Period::Afternoon ? dxColorBtn3
                                                                  : dxColorBtn2;
    chosen->setChecked(true);
    fill(chosen, kPressed);
    // The period is shown in the day view, whatever the Busy box says.
    Grid2->hide();
    Day1->show();
    const weekview::PeriodTimes times = weekview::periodTimes(period);
    Day1->setTimeRange(times.shownFirst, times.shownLast);
    ShowTimedTasks(period);
    Grid2->setColWidth(1, 6500);
}

// Ticking the box only swaps the views: the list keeps the rows of the last ShowTimedTasks, so
// after "Morning" it holds the morning's tasks. Unticking it goes back to the whole day, shown
// from 06:00 to 22:00, and reads the tasks again.
void frmtoday1::chkBusy_Click()
{
    if (chkBusy->isChecked()) {
        Day1->hide();
        Grid2->show();
        return;
    }
    Day1->show();
    Grid2->hide();
    Day1->setTimeRange(QTime(6, 0), QTime(22, 0));
    ShowTimedTasks(weekview::Period::Day);
}

}  // namespace diary
