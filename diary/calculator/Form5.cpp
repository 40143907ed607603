/*
 * Builds and runs a fixed-size dialog that shows one date tool at a time: a year calendar, a day
 * count from 1 January, the difference between two dates or an age, and the weekday of a date.
 * buildControls makes and connects the widgets, Form_Load then fills them, and the Show methods
 * switch views by hiding and showing the same widgets. The difference and the age share one panel,
 * and m_ageView tells Command1_Click which of them it is working for. Names and birthdays come
 * from one household row read through m_db, which may be null. Closing the dialog ends the
 * process.
 */
#include "Form5.h"

#include "DateDifference.h"
#include "common/db/Recordset.h"
#include "common/text/DateValues.h"
#include "common/ui/DateBox.h"
#include "common/ui/EditableCombo.h"
#include "common/ui/HelpTip.h"
#include "common/ui/HouseholdWindow.h"
#include "common/ui/OleColor.h"
#include "common/ui/Twips.h"
#include "common/ui/YearCalendar.h"
#include "diary/module/Module1.h"
#include "common/ui/Icons.h"
#include "platform/Services.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace diary {

namespace {

// Hands back the pointer it was given, with its own type, so a widget can be created, named and
// stored in one expression.
template <typename T>
T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    return named(new QLabel(text, parent), name);
}

QPushButton *button(QWidget *parent, const char *name, const QString &text)
{
    auto *b = named(new QPushButton(text, parent), name);
    // Push buttons in a QDialog are auto-default, so Enter in a date field could click one of
    // them. Here Enter is handled by eventFilter instead.
    b->setAutoDefault(false);
    return b;
}

QToolButton *ribbon(QWidget *parent, const char *name, const QString &text)
{
    auto *b = named(new QToolButton(parent), name);
    b->setText(text);
    b->setCheckable(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// Changes one role in a copy of the widget's palette and sets the copy back, so colours given
// earlier for other roles stay as they were.
void colour(QWidget *w, QPalette::ColorRole role, ui::OleColor value)
{
    QPalette p = w->palette();
    p.setColor(role, ui::colorFromOle(value));
    w->setPalette(p);
    // A child widget does not paint its own Window colour unless auto-fill is on; the text and
    // list roles need no such switch.
    if (role == QPalette::Window)
        w->setAutoFillBackground(true);
}

QDateEdit *dateCombo(QWidget *parent, const char *name, const QDate &min, const QDate &max)
{
    auto *d = named(new QDateEdit(parent), name);
    d->setCalendarPopup(true);
    d->setDateRange(min, max);
    return d;
}

// A date the user may pick from the calendar or type as text.
ui::DateBox *datePicker(QWidget *parent, const char *name)
{
    auto *d = named(new ui::DateBox(parent), name);
    d->setRequired(true);
    return d;
}

// Starts with no text: the four result labels are filled by Command1_Click and emptied by
// ClearResults.
QLabel *resultLabel(QWidget *parent, const char *name)
{
    auto *l = label(parent, name, QString());
    QFont f = l->font();
    f.setBold(true);
    f.setPointSizeF(9.75);
    l->setFont(f);
    colour(l, QPalette::WindowText, 0xC0FFC0);
    return l;
}

}  // namespace

Form5::Form5(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Date Difference"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(ui::twipsSize(13320, 8955));
    colour(this, QPalette::Window, 0x0097ACA7);
    // The controls must exist before Form_Load, which sets dates and fills lists through their
    // pointers.
    buildControls();
    Form_Load();
}

void Form5::buildControls()
{
    Frame1 = named(new QFrame(this), "Frame1");
    colour(Frame1, QPalette::Window, 0x00A2C8C4);
    auto *layout = new QVBoxLayout(Frame1);

    auto *ribbons = new QHBoxLayout;
    cmdCalaender = ribbon(Frame1, "cmdCalaender", QStringLiteral("Calendar"));
    cmdCalc = ribbon(Frame1, "cmdCalc", QStringLiteral("Days Over From "));
    cmdDiff = ribbon(Frame1, "cmdDiff", QStringLiteral("Difference"));
    // A button group is exclusive by default: pressing one ribbon releases the others, and
    // clicking the pressed one leaves it pressed. releaseRibbons has to lift this for a moment.
    m_ribbons = new QButtonGroup(this);
    m_ribbons->addButton(cmdCalaender);
    m_ribbons->addButton(cmdCalc);
    m_ribbons->addButton(cmdDiff);
    // Matches the state built below, where the year box and the calendar are visible and Label3
    // and both panels start hidden.
    cmdCalaender->setChecked(true);

    cmdMyAge = button(Frame1, "cmdMyAge", QString());
    Label6 = label(cmdMyAge, "Label6", QStringLiteral("What's My Age"));
    QFont bold = Label6->font();
    bold.setBold(true);
    Label6->setFont(bold);
    colour(Label6, QPalette::WindowText, 0x000D1093);
    cmdBornDay = button(Frame1, "cmdBornDay", QString());
    Label5 = label(cmdBornDay, "Label5", QStringLiteral("Born Which Day"));
    // These two buttons have no text of their own; a label laid inside carries the caption, so
    // that it can have its own font and colour.
    for (auto [b, l] : {std::pair{cmdMyAge, Label6}, std::pair{cmdBornDay, Label5}}) {
        auto *inside = new QHBoxLayout(b);
        inside->setContentsMargins(6, 2, 6, 2);
        inside->addWidget(l, 0, Qt::AlignCenter);
        // A click on the label is the button's click.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The button's own size hint knows nothing of the label, so the minimum is taken from the
        // label. The extra 16 by 8 pixels cover the layout margins of 6 and 2 on each side.
        b->setMinimumSize(l->sizeHint() + QSize(16, 8));
    }
    ribbons->addWidget(cmdCalaender);
    ribbons->addWidget(cmdCalc);
    ribbons->addWidget(cmdDiff);
    ribbons->addWidget(cmdMyAge);
    ribbons->addWidget(cmdBornDay);
    ribbons->addStretch(1);
    layout->addLayout(ribbons);

    auto *body = new QHBoxLayout;
    layout->addLayout(body, 1);
    cboYear = named(new QComboBox(Frame1), "cboYear");
    ui::makeEditable(cboYear);
    body->addWidget(cboYear, 0, Qt::AlignTop);

    auto *centre = new QVBoxLayout;
    body->addLayout(centre, 1);
    SSYear1 = new ui::YearCalendar(QStringLiteral("SSYear1"), Frame1);
    // The same span of years that Form_Load puts into cboYear. Change both together, or the box
    // offers years that the calendar does not hold.
    SSYear1->setDateRange(QDate(1900, 1, 1), QDate(2099, 12, 31));
    centre->addWidget(SSYear1, 1);
    // Hidden and given no place in a layout: it holds the first day of the day count, set by
    // SSYear1_YearShown and read by SSYear1_DayPicked.
    dtpFrom = dateCombo(Frame1, "dtpFrom", QDate(100, 1, 1), QDate(9999, 12, 31));
    dtpFrom->hide();
    Label3 = label(Frame1, "Label3", QString());
    Label3->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label3->setAlignment(Qt::AlignCenter);
    QFont count = Label3->font();
    count.setBold(true);
    count.setPointSizeF(13.5);
    Label3->setFont(count);
    colour(Label3, QPalette::Window, 0x0096E9DC);
    Label3->hide();
    centre->addWidget(Label3);

    // The age panel.
    SSPanel1 = named(new QFrame(Frame1), "SSPanel1");
    SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *age = new QGridLayout(SSPanel1);
    Label1 = label(SSPanel1, "Label1", QStringLiteral("From"));
    Label2 = label(SSPanel1, "Label2", QStringLiteral("To"));
    for (QLabel *l : {Label1, Label2}) {
        l->setFont(bold);
        colour(l, QPalette::WindowText, 0xFFFFFF);
    }
    dtpicker1 = datePicker(SSPanel1, "dtpicker1");
    dtpicker2 = datePicker(SSPanel1, "dtpicker2");
    CmdSelect = button(SSPanel1, "CmdSelect", QStringLiteral("Select"));
    DbList2 = named(new QListWidget(SSPanel1), "DbList2");
    DbList2->setFont(bold);
    colour(DbList2, QPalette::Base, 0x00B0CAB1);
    colour(DbList2, QPalette::Text, 0x00004000);
    // The family list stays closed until CmdSelect_Click opens it.
    DbList2->hide();
    Command1 = button(SSPanel1, "Command1", QStringLiteral("Calculate"));
    SSCommand1 = button(SSPanel1, "SSCommand1", QString());
    SSCommand1->setIcon(ui::themeIcon(QStringLiteral("window-close")));
    dxLabel1 = label(SSPanel1, "dxLabel1", QStringLiteral("Your age is"));
    lblYearMonth = resultLabel(SSPanel1, "lblYearMonth");
    dxLabel2 = label(SSPanel1, "dxLabel2", QStringLiteral("or"));
    lblMonths = resultLabel(SSPanel1, "lblMonths");
    dxLabel3 = label(SSPanel1, "dxLabel3", QStringLiteral("or"));
    lblDays = resultLabel(SSPanel1, "lblDays");
    dxLabel4 = label(SSPanel1, "dxLabel4", QStringLiteral("or"));
    lblWeeks = resultLabel(SSPanel1, "lblWeeks");
    age->addWidget(Label1, 0, 0);
    age->addWidget(dtpicker1, 0, 1);
    age->addWidget(SSCommand1, 0, 3, Qt::AlignRight);
    age->addWidget(Label2, 1, 0);
    age->addWidget(dtpicker2, 1, 1);
    age->addWidget(Command1, 1, 2);
    age->addWidget(DbList2, 2, 0, 1, 4);
    // Beside Select for as long as the window is open: a member or a birthday missing
    // from the list is added from here.
    cmdHousehold = ui::householdButton(SSPanel1, [this] { fillFamily(); });
    auto *family = new QHBoxLayout;
    family->setContentsMargins(0, 0, 0, 0);
    family->addWidget(CmdSelect);
    family->addWidget(cmdHousehold);
    age->addLayout(family, 0, 2);
    // Rows 0 to 2 hold the dates, the buttons and the family list, so the captions and results
    // take rows 3 to 10, each across all four columns.
    int row = 3;
    for (QLabel *l : {dxLabel1, lblYearMonth, dxLabel2, lblMonths, dxLabel3, lblDays, dxLabel4, lblWeeks})
        age->addWidget(l, row++, 0, 1, 4);
    SSPanel1->hide();
    centre->addWidget(SSPanel1);

    // The weekday panel.
    SSPanel2 = named(new QFrame(Frame1), "SSPanel2");
    SSPanel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *weekday = new QGridLayout(SSPanel2);
    Label10 = label(SSPanel2, "Label10", QStringLiteral("Birthday"));
    QFont caption = bold;
    caption.setPointSize(12);
    Label10->setFont(caption);
    colour(Label10, QPalette::WindowText, 0x00004000);
    SSDateCombo2 = named(new QCalendarWidget(SSPanel2), "SSDateCombo2");
    SSDateCombo2->setDateRange(QDate(1900, 1, 1), QDate(2100, 12, 31));
    // Preselects today, so that Calculate has a sensible date even when no day was clicked.
    SSDateCombo2->setSelectedDate(platform::services().process().today());
    dxColorBtn1 = button(SSPanel2, "dxColorBtn1", QStringLiteral("Calculate"));
    lblWeekDays = label(SSPanel2, "lblWeekDays", QString());
    QFont day = bold;
    day.setPointSizeF(13.5);
    lblWeekDays->setFont(day);
    lblWeekDays->setAlignment(Qt::AlignCenter);
    colour(lblWeekDays, QPalette::WindowText, 0x00004000);
    SSCommand2 = button(SSPanel2, "SSCommand2", QString());
    SSCommand2->setIcon(ui::themeIcon(QStringLiteral("window-close")));
    weekday->addWidget(Label10, 0, 0);
    weekday->addWidget(SSCommand2, 0, 1, Qt::AlignRight);
    weekday->addWidget(SSDateCombo2, 1, 0, 1, 2);
    weekday->addWidget(dxColorBtn1, 2, 0);
    weekday->addWidget(lblWeekDays, 2, 1);
    SSPanel2->hide();
    centre->addWidget(SSPanel2);

    auto *bottom = new QHBoxLayout;
    CmdHelp = named(new QToolButton(Frame1), "CmdHelp");
    CmdHelp->setIcon(ui::themeIcon(QStringLiteral("help-browser")));
    CmdHelp->setAutoRaise(true);
    cmdClose = button(Frame1, "cmdClose", QStringLiteral("Exit"));
    cmdClose->setToolTip(QStringLiteral("Exit"));
    cmdClose->setIcon(ui::themeIcon(QStringLiteral("application-exit")));
    bottom->addWidget(CmdHelp);
    bottom->addStretch(1);
    bottom->addWidget(cmdClose);
    layout->addLayout(bottom);

    // Picks from the list arrive here; a typed year comes through editingFinished below. Both end
    // in cboYear_Click.
    connect(ui::listPicks(cboYear), &ui::ListPicks::picked, this, &Form5::cboYear_Click);
    // A year typed moves the calendar once the typing ends; one the list does not hold is
    // said, and the box shows the calendar's year again.
    connect(cboYear->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        const QString typed = cboYear->currentText().trimmed();
        // editingFinished also comes when the box merely loses the focus, so an unchanged year
        // must do nothing.
        if (typed == QString::number(SSYear1->year()))
            return;
        // findText compares the whole text by default, so 1850 is refused, and so is 02024, though
        // it would read as a number.
        if (cboYear->findText(typed) >= 0) {
            cboYear_Click();
            return;
        }
        // Put back before the message opens: if the message takes the focus and editingFinished
        // comes again, the box already holds the calendar's year and the handler returns. The
        // refused text lives on in typed.
        cboYear->setEditText(QString::number(SSYear1->year()));
        platform::services().prompts().inform(
            QStringLiteral("\"%1\" is no year of the calendar: choose one from %2 to %3.")
                .arg(typed, cboYear->itemText(0), cboYear->itemText(cboYear->count() - 1)),
            windowTitle(), platform::Prompts::Icon::Exclamation);
    });
    connect(SSYear1, &ui::YearCalendar::yearShown, this, &Form5::SSYear1_YearShown);
    connect(SSYear1, &ui::YearCalendar::dayPicked, this, &Form5::SSYear1_DayPicked);
    // A ribbon acts only when the click leaves it pressed.
    connect(cmdCalaender, &QToolButton::clicked, this, [this](bool pressed) {
        if (pressed)
            ShowCalendarView();
    });
    connect(cmdCalc, &QToolButton::clicked, this, [this](bool pressed) {
        if (pressed)
            ShowDaysOverView();
    });
    connect(cmdDiff, &QToolButton::clicked, this, [this](bool pressed) {
        if (pressed)
            ShowDifferenceView();
    });
    connect(cmdMyAge, &QPushButton::clicked, this, &Form5::ShowAgeView);
    connect(cmdBornDay, &QPushButton::clicked, this, &Form5::ShowWeekdayView);
    connect(CmdSelect, &QPushButton::clicked, this, &Form5::CmdSelect_Click);
    connect(DbList2, &QListWidget::itemClicked, this, &Form5::DbList2_Click);
    connect(Command1, &QPushButton::clicked, this, &Form5::Command1_Click);
    connect(dxColorBtn1, &QPushButton::clicked, this, &Form5::dxColorBtn1_Click);
    // Closing a panel changes neither the ribbons nor the other widgets. A ribbon that is still
    // pressed brings its view back when clicked again, as the click leaves it pressed.
    connect(SSCommand1, &QPushButton::clicked, SSPanel1, &QWidget::hide);
    connect(SSCommand2, &QPushButton::clicked, SSPanel2, &QWidget::hide);
    // reject leads to done, so Exit ends the process as Escape does.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // Lets eventFilter see Enter in the first date before the date box handles it.
    dtpicker1->installEventFilter(this);
    // The database that the help tip passes to the callback replaces m_db, so later reads of the
    // household go through it.
    ui::attachHelpTip(CmdHelp, QStringLiteral("SCH004"), [this](const db::DatabasePtr &database) { m_db = database; });
}

void Form5::Form_Load()
{
    const QDate today = platform::services().process().today();
    dtpicker1->setDate(today);
    dtpicker2->setDate(today);
    dtpFrom->setDate(today);
    SetDateComboFormat(dtpicker1);
    SetDateComboFormat(dtpicker2);
    for (int year = 1900; year <= 2099; ++year)
        cboYear->addItem(QString::number(year));
    // Has to come before cboYear_Click, which takes the year from the box's text.
    cboYear->setEditText(QString::number(today.year()));
    cboYear_Click();
    // The day count starts on the first of January of the year shown.
    SSYear1_YearShown(SSYear1->year());

    // The household is read from a file that cannot be written too.
    m_db = db::openUserDatabaseOrReadOnly();
    fillFamily();
}

// Rebuilds the list from scratch, at loading and again through the household button. Without a
// database or a row it stays empty and Select is hidden, while the household button remains so
// that names can be added.
void Form5::fillFamily()
{
    DbList2->clear();
    if (m_db) {
        // One row describes the whole household, with a column for each member, so the first row
        // is enough.
        if (const auto row = db::firstRow(m_db->sql(), QStringLiteral("select * from CNT_USER "))) {
            // A blank name has no birthday to take.
            for (const char *field : {"Name", "Spouse", "Kid1", "Kid2", "Kid3"}) {
                const QString name = db::fieldText(*row, QString::fromLatin1(field));
                if (!name.trimmed().isEmpty())
                    DbList2->addItem(name);
            }
        }
    }
    CmdSelect->setVisible(DbList2->count() > 0);
}

// Frame1 belongs to no layout of the dialog, so it is sized by hand here; the margin leaves a
// strip of the dialog's own colour at the right and bottom.
void Form5::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    const int margin = ui::twipsToPixels(50);
    Frame1->setGeometry(0, 0, width() - margin, height() - margin);
}

void Form5::keyPressEvent(QKeyEvent *event)
{
    // Leaves by the same way as Exit, through reject and done.
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Steers Enter in the first date: to the second date in the difference view, to Calculate in the
// age view. Other keys and events go on to QDialog.
bool Form5::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == dtpicker1 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Once the age view has hidden the second date, Enter goes on to Calculate.
            if (!dtpicker2->isHidden())
                dtpicker2->setFocus();
            else
                Command1->setFocus();
            // Consumes the key, so that neither the date box nor the dialog acts on the same
            // Enter.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Exit, Escape and the window's close button all arrive here through reject. The base call comes
// first so that the dialog is closed properly before the process ends, and the exit code is 0
// whatever the result was.
void Form5::done(int result)
{
    QDialog::done(result);
    platform::services().process().exitNow(0);
}

// Moves the calendar to today's day and month in the year in the box; text that is no number
// leaves the calendar where it is.
void Form5::cboYear_Click()
{
    bool ok = false;
    const int year = cboYear->currentText().trimmed().toInt(&ok);
    if (!ok)
        return;
    const QDate today = platform::services().process().today();
    // 29 February of a year without it is the 28th.
    const QDate first(year, today.month(), 1);
    // If today is 29 February 2024 and 2023 is chosen, first is 1 February 2023 with 28 days, so
    // the day becomes min(29, 28) = 28. Without the limit QDate would be invalid.
    SSYear1->setDate(QDate(year, today.month(), qMin(today.day(), first.daysInMonth())));
}

// Keeps the start of the day count and the year box in step with the calendar. Text set by code
// does not raise editingFinished, so this does not run the typed-year check.
void Form5::SSYear1_YearShown(int year)
{
    dtpFrom->setDate(QDate(year, 1, 1));
    cboYear->setEditText(QString::number(year));
}

void Form5::SSYear1_DayPicked(const QDate &date)
{
    // The start day itself counts as 0: with 1 January as the start, 1 February gives "31 days".
    // The text is set even while Label3 is hidden, and the days-over view shows it when opened.
    Label3->setText(DaysOverText(dtpFrom->date(), date));
}

// Every view stays one click away: the ribbons and buttons stay shown whichever view
// is chosen.
void Form5::ShowCalendarView()
{
    cboYear->show();
    SSYear1->show();
    Label3->hide();
    SSPanel1->hide();
    SSPanel2->hide();
}

// Shows the calendar with the count under it. Label3 keeps the text of the last day picked, or is
// blank before the first pick.
void Form5::ShowDaysOverView()
{
    cboYear->hide();
    SSYear1->show();
    Label3->show();
    SSPanel1->hide();
    SSPanel2->hide();
}

// The difference between two dates: the age panel with both dates.
void Form5::ShowDifferenceView()
{
    cboYear->hide();
    SSYear1->hide();
    Label3->hide();
    SSPanel1->show();
    SSPanel2->hide();
    // Must agree with the widgets shown here: Command1_Click uses it to choose its messages and to
    // decide whether the second date is the user's or today's.
    m_ageView = false;
    Label1->setText(QStringLiteral("From"));
    Label2->show();
    dtpicker2->show();
    dxLabel1->setText(QStringLiteral("The difference is"));
    // The panel is shared with the age view, so an age left over would otherwise stand under the
    // new caption. The dates themselves are kept.
    ClearResults();
}

// Reuses the difference panel with the second date hidden and set to today, so an age is simply
// the difference from the birthday to today.
void Form5::ShowAgeView()
{
    releaseRibbons();
    cboYear->hide();
    SSYear1->hide();
    Label3->hide();
    SSPanel1->show();
    SSPanel2->hide();
    m_ageView = true;
    Label1->setText(QStringLiteral("B'Date"));
    Label2->hide();
    // eventFilter tests this hidden state to send Enter straight to Calculate.
    dtpicker2->hide();
    dtpicker2->setDate(platform::services().process().today());
    dxLabel1->setText(QStringLiteral("Your age is"));
    ClearResults();
}

void Form5::ShowWeekdayView()
{
    releaseRibbons();
    cboYear->hide();
    SSYear1->hide();
    Label3->hide();
    SSPanel1->hide();
    SSPanel2->show();
    // Removes the weekday found earlier, which may not belong to the date now selected.
    lblWeekDays->clear();
}

// The age and weekday views are no ribbon's: none stays pressed.
void Form5::releaseRibbons()
{
    // An exclusive group does not let its pressed button be released, so the rule is lifted for
    // the loop and then restored. setChecked raises no clicked signal, so no ribbon's view opens
    // meanwhile.
    m_ribbons->setExclusive(false);
    for (QAbstractButton *b : m_ribbons->buttons())
        b->setChecked(false);
    m_ribbons->setExclusive(true);
}

void Form5::ClearResults()
{
    for (QLabel *l : {lblYearMonth, lblMonths, lblDays, lblWeeks})
        l->clear();
}

void Form5::CmdSelect_Click()
{
    // Opens or closes the list by its own hidden flag.
    DbList2->setVisible(DbList2->isHidden());
}

// Finds the clicked name's birthday in a fresh read of the household row, puts it in the first
// date and goes on to Command1_Click. In the difference view the birthday serves as the From date
// in the same way.
void Form5::DbList2_Click()
{
    const QListWidgetItem *item = DbList2->currentItem();
    if (item && m_db) {
        if (const auto row = db::firstRow(m_db->sql(), QStringLiteral("Select * from Cnt_User"))) {
            // Each name column with the column of its birthday. The names must match those listed
            // in fillFamily, or a listed member would find no birthday here.
            const char *const pairs[][2] = {
                {"Name", "M_BD"}, {"Spouse", "Sp_BD"}, {"Kid1", "Kid1_BD"}, {"Kid2", "Kid2_BD"}, {"Kid3", "Kid3_BD"},
            };
            for (const auto &pair : pairs) {
                // The list keeps just the text, so the column is found again by name. If Name and
                // Kid1 hold the same text, the first pair wins and M_BD is used.
                if (db::fieldText(*row, QString::fromLatin1(pair[0])) != item->text())
                    continue;
                const QDate birthday = text::readDate(row->value(QString::fromLatin1(pair[1])));
                if (!birthday.isValid()) {
                    // The box shows this member's date, none, so that no one else's
                    // age is counted under the name.
                    dtpicker1->setValue(QDate());
                    ClearResults();
                    platform::services().prompts().inform(
                        QStringLiteral("No birthday is recorded for %1, so no age can be shown.").arg(item->text()),
                        windowTitle());
                    // Returns without calculating, since Command1_Click would report the empty
                    // date with a second message.
                    return;
                }
                dtpicker1->setDate(birthday);
                break;
            }
        }
    }
    Command1_Click();
}

// Checks the two dates and then fills the four results. An empty first date is caught before the
// comparison, and a first date after the second never reaches CalculateDifference, which needs
// them in order.
void Form5::Command1_Click()
{
    // An age is always counted to today, whatever an earlier Calculate was given.
    if (m_ageView)
        dtpicker2->setDate(platform::services().process().today());
    if (dtpicker1->isEmpty()) {
        ClearResults();
        platform::services().prompts().inform(m_ageView ? QStringLiteral("There is no birthday to count an age from: give "
                                                                          "one in B'Date or choose a member who has one.")
                                                        : QStringLiteral("There is no first date: give one in From."),
                                              windowTitle());
        return;
    }
    const QDate from = dtpicker1->date();
    // Equal dates pass and give zeros throughout.
    if (from > dtpicker2->date()) {
        // A birthday after today is refused and left for the user to correct, as the second date
        // is hidden and must stay today.
        if (m_ageView) {
            ClearResults();
            platform::services().prompts().inform(QStringLiteral("The birth date should not be later than today."));
            return;
        }
        platform::services().prompts().inform(QStringLiteral("Last date should be greater than first date"));
        // Moves the second date up to the first and stops there; results appear at the next
        // Calculate.
        dtpicker2->setDate(from);
        return;
    }
    // 15 March 2000 to 10 March 2024 gives 23 years, 11 months and 24 days (10 + 29 - 15), which
    // is 287 months or 8761 days. 8761 / 7 is 1251.57, shown as 1252 weeks.
    const DateDifference d = CalculateDifference(from, dtpicker2->date());
    lblYearMonth->setText(d.yearMonthText());
    lblMonths->setText(d.monthsText());
    lblDays->setText(d.daysText());
    lblWeeks->setText(d.weeksText());
}

void Form5::dxColorBtn1_Click()
{
    // QDate and QLocale both number the days from 1 for Monday to 7 for Sunday, so the value
    // passes straight through: 1 January 2000 is 6, Saturday. The name is in the language of the
    // default locale.
    lblWeekDays->setText(QLocale().dayName(SSDateCombo2->selectedDate().dayOfWeek(), QLocale::LongFormat));
}

// Narrows the window to one tool: the calendar with its year box for true, or the calendar with
// the days-over ribbon for false. In the second case Label3 appears once that ribbon is clicked
// and ShowDaysOverView runs.
void Form5::showSingleTool(bool calendar)
{
    SSYear1->setVisible(true);
    cboYear->setVisible(calendar);
    cmdCalc->setVisible(!calendar);
    for (QWidget *w : std::initializer_list<QWidget *>{cmdCalaender, cmdBornDay, cmdMyAge, cmdDiff, Label5})
        w->setVisible(false);
    if (!calendar)
        cboYear->setVisible(false);
}

}  // namespace diary
