/*
 * Draws a whole year as twelve month panes and turns clicks on them into dates. The geometry lives
 * in monthRect and dayRect, which painting and hit testing both use, so a click lands on the day
 * drawn under it. After construction m_date changes in setDate alone: the buttons, a click and a
 * new range go through it, and it clamps the date, refreshes the bar, asks for a repaint and
 * reports a new year. Colours are found at paint time in two steps, from the day to a style name
 * and from the name to a colour.
 */
#include "YearCalendar.h"

#include "platform/Services.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace ui {

namespace {

constexpr int kBarHeight = 28;
constexpr int kColumns = 4;
constexpr int kRows = 3;
// A month is a title line, a line of weekday initials and six weeks of days.
constexpr int kMonthLines = 8;

// A day's number stays readable on its style's colour: white on dark ones such as
// pure blue, which HSL lightness counts as half light.
QColor textOn(const QColor &background)
{
    // Weighted brightness from 0 to 255, with green counting most. Pure blue gives 114 * 255 /
    // 1000 = 29 and so white text; yellow gives 225 and black text.
    const int luma = (299 * background.red() + 587 * background.green() + 114 * background.blue()) / 1000;
    return luma < 140 ? QColor(Qt::white) : QColor(Qt::black);
}

}  // namespace

YearCalendar::YearCalendar(const QString &objectName, QWidget *parent)
    : QWidget(parent)
    , m_date(platform::services().process().today())
    , m_previous(new QToolButton(this))
    , m_next(new QToolButton(this))
    , m_title(new QLabel(this))
{
    setObjectName(objectName);
    m_previous->setObjectName(QStringLiteral("previousYear"));
    m_next->setObjectName(QStringLiteral("nextYear"));
    m_previous->setArrowType(Qt::LeftArrow);
    m_next->setArrowType(Qt::RightArrow);
    m_previous->setAutoRaise(true);
    m_next->setAutoRaise(true);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_title->setAlignment(Qt::AlignCenter);
    // Needs m_date, which the initialiser list has already set to today.
    showTitle();
    connect(m_previous, &QToolButton::clicked, this, [this] { stepYear(-1); });
    connect(m_next, &QToolButton::clicked, this, [this] { stepYear(1); });
    setMinimumSize(sizeHint() / 2);
}

QSize YearCalendar::sizeHint() const
{
    // Room for 26 by 17 pixel day cells: 4 * 7 * 26 + 20 = 748 wide and 28 + 3 * 8 * 17 + 12 = 448
    // high. The constructor takes half of this as the minimum size.
    return {kColumns * 7 * 26 + 20, kBarHeight + kRows * kMonthLines * 17 + 12};
}

void YearCalendar::setDateRange(const QDate &minimum, const QDate &maximum)
{
    m_min = minimum;
    m_max = maximum;
    // Goes through setDate even when the date already fits, because the buttons' enabled state
    // depends on the new limits. The minimum must not be later than the maximum, as qBound
    // requires.
    setDate(qBound(m_min, m_date, m_max));
}

void YearCalendar::setDate(const QDate &date)
{
    if (!date.isValid())
        return;
    const QDate d = qBound(m_min, date, m_max);
    // Compared before m_date is overwritten, otherwise the change of year could not be seen.
    const bool newYear = d.year() != m_date.year();
    m_date = d;
    showTitle();
    m_previous->setEnabled(m_date.year() > m_min.year());
    m_next->setEnabled(m_date.year() < m_max.year());
    update();
    // Emitted last, so a slot that reads the calendar finds the new date, title and buttons in
    // place.
    if (newYear)
        emit yearShown(m_date.year());
}

void YearCalendar::showTitle()
{
    const QString year = QString::number(m_date.year());
    m_title->setText(m_caption.isEmpty() ? year : m_caption + QStringLiteral("  ") + year);
}

void YearCalendar::setCaption(const QString &caption)
{
    m_caption = caption;
    showTitle();
}

void YearCalendar::setMonthCaption(int month, const QString &caption)
{
    if (month < 1 || month > 12)
        return;
    m_monthCaptions[month - 1] = caption;
    update();
}

QString YearCalendar::monthCaption(int month) const
{
    if (month < 1 || month > 12)
        return QString();
    return m_monthCaptions[month - 1].isEmpty() ? QLocale().standaloneMonthName(month, QLocale::LongFormat)
                                                : m_monthCaptions[month - 1];
}

void YearCalendar::defineDayStyle(const QString &name, const QColor &background)
{
    m_styles.insert(name, background);
    update();
}

void YearCalendar::setDayStyle(int month, int day, const QString &name)
{
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return;
    // Days stay below 100, so the key is unique: 25 December is 1225. A day up to 31 is accepted
    // for every month; one the month lacks, such as 31 February, is stored but not drawn.
    m_dayStyles.insert(month * 100 + day, name);
    update();
}

QString YearCalendar::dayStyle(int month, int day) const
{
    return m_dayStyles.value(month * 100 + day);
}

void YearCalendar::clearDayStyles()
{
    m_dayStyles.clear();
    update();
}

QColor YearCalendar::dayBackground(const QDate &date) const
{
    if (!date.isValid() || date.year() != m_date.year())
        return {};
    // A name without a definition yields a default QColor, which is invalid and which paintEvent
    // takes as plain.
    return m_styles.value(dayStyle(date.month(), date.day()));
}

void YearCalendar::stepYear(int by)
{
    // addYears keeps the day where it exists; 29 February 2024 becomes 28 February 2025. Only the
    // year is tested below, so a boundary year can be entered even if the same day there is out of
    // range; setDate then moves it to the nearest offered day.
    const QDate d = m_date.addYears(by);
    if (d.year() < m_min.year() || d.year() > m_max.year())
        return;
    setDate(d);
}

void YearCalendar::resizeEvent(QResizeEvent *)
{
    const int button = kBarHeight - 4;
    m_previous->setGeometry(2, 2, button, button);
    m_next->setGeometry(width() - button - 2, 2, button, button);
    m_title->setGeometry(button + 4, 0, width() - 2 * button - 8, kBarHeight);
}

QRect YearCalendar::monthRect(int month) const
{
    const int index = month - 1;
    const int w = (width() - 8) / kColumns;
    const int h = (height() - kBarHeight - 4) / kRows;
    // Panes fill row by row: June has index 5, so column 1 of row 1. The integer divisions can
    // leave a few unused pixels at the right and bottom edges.
    return {4 + (index % kColumns) * w, kBarHeight + (index / kColumns) * h, w, h};
}

QRect YearCalendar::dayRect(const QDate &date) const
{
    if (!date.isValid() || date.year() != m_date.year())
        return {};
    const QRect month = monthRect(date.month());
    const int cellW = month.width() / 7;
    const int cellH = month.height() / kMonthLines;
    // Weeks start on Sunday.
    const int firstColumn = QDate(date.year(), date.month(), 1).dayOfWeek() % 7;
    // Cells are counted from the Sunday of the first week. January 2000 began on a Saturday,
    // column 6, so the 31st has slot 36: column 1 of the sixth week. That is the highest slot
    // possible, which is why six week lines are enough. The 2 below skips the title and weekday
    // lines.
    const int slot = firstColumn + date.day() - 1;
    return {month.left() + (slot % 7) * cellW, month.top() + (2 + slot / 7) * cellH, cellW, cellH};
}

QDate YearCalendar::dateAt(const QPoint &pos) const
{
    for (int month = 1; month <= 12; ++month) {
        if (!monthRect(month).contains(pos))
            continue;
        const QDate first(m_date.year(), month, 1);
        for (int day = 1; day <= first.daysInMonth(); ++day) {
            const QDate d(m_date.year(), month, day);
            // A day outside the range is drawn but cannot be picked, so it gives an invalid date.
            if (dayRect(d).contains(pos))
                return d >= m_min && d <= m_max ? d : QDate();
        }
    }
    return {};
}

void YearCalendar::mousePressEvent(QMouseEvent *event)
{
    const QDate d = dateAt(event->position().toPoint());
    if (!d.isValid())
        return;
    // The date is set before the signal, so receivers of dayPicked already see it as current. A
    // click stays within the shown year and does not set off yearShown.
    setDate(d);
    emit dayPicked(d);
}

void YearCalendar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    const QLocale locale;
    QFont bold = font();
    bold.setBold(true);
    for (int month = 1; month <= 12; ++month) {
        const QRect area = monthRect(month);
        const int cellW = area.width() / 7;
        const int cellH = area.height() / kMonthLines;
        // A long caption takes a smaller type rather than losing its end.
        const QRect titleRect(area.left(), area.top(), cellW * 7, cellH);
        const QString title = monthCaption(month);
        QFont titleFont = bold;
        // Shrinks by half a point until the title fits or reaches 6 points. A font sized in pixels
        // reports a point size of -1, so the loop leaves it alone.
        while (QFontMetrics(titleFont).horizontalAdvance(title) > titleRect.width() && titleFont.pointSizeF() > 6)
            titleFont.setPointSizeF(titleFont.pointSizeF() - 0.5);
        p.setFont(titleFont);
        p.setPen(palette().color(QPalette::Text));
        p.drawText(titleRect, Qt::AlignCenter, title);
        p.setFont(font());
        for (int column = 0; column < 7; ++column) {
            // Qt numbers weekdays from Monday as 1 to Sunday as 7, so column 0 needs the 7.
            const int weekday = column == 0 ? 7 : column;  // Sunday first
            p.drawText(QRect(area.left() + column * cellW, area.top() + cellH, cellW, cellH), Qt::AlignCenter,
                       locale.dayName(weekday, QLocale::ShortFormat).left(2));
        }
        const QDate first(m_date.year(), month, 1);
        for (int day = 1; day <= first.daysInMonth(); ++day) {
            const QDate d(m_date.year(), month, day);
            const QRect cell = dayRect(d);
            const bool offered = d >= m_min && d <= m_max;
            const QColor styled = dayBackground(d);
            // Filled before the highlight and the number, which are painted over it.
            if (styled.isValid())
                p.fillRect(cell.adjusted(1, 1, -1, -1), styled);
            if (d == m_date) {
                // The picked day keeps its style's colour inside the highlight's frame.
                const QRect inner = cell.adjusted(1, 1, -1, -1);
                if (styled.isValid()) {
                    p.setPen(QPen(palette().color(QPalette::Highlight), 2));
                    p.drawRect(inner.adjusted(1, 1, -1, -1));
                    p.setPen(textOn(styled));
                } else {
                    p.fillRect(inner, palette().highlight());
                    p.setPen(palette().color(QPalette::HighlightedText));
                }
            } else if (styled.isValid()) {
                p.setPen(textOn(styled));
            } else {
                p.setPen(palette().color(offered ? QPalette::Text : QPalette::PlaceholderText));
            }
            p.drawText(cell, Qt::AlignCenter, QString::number(day));
        }
    }
}

}  // namespace ui

#include "moc_YearCalendar.cpp"
