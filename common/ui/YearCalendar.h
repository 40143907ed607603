#pragma once

#include <QColor>
#include <QDate>
#include <QHash>
#include <QWidget>

class QLabel;
class QToolButton;

namespace ui {

// A calendar of a whole year: twelve months in four columns and three rows under a
// bar with the year and buttons to the year before and after. Clicking a day picks
// it; the calendar reports the year it shows whenever that changes. Days can carry a
// named style that colours their background.
class YearCalendar : public QWidget {
    Q_OBJECT
public:
    explicit YearCalendar(const QString &objectName, QWidget *parent = nullptr);

    // The days the calendar offers; a date outside them is not shown or picked.
    void setDateRange(const QDate &minimum, const QDate &maximum);
    QDate minimumDate() const { return m_min; }
    QDate maximumDate() const { return m_max; }

    // The marked day; setting it shows its year.
    QDate date() const { return m_date; }
    void setDate(const QDate &date);
    int year() const { return m_date.year(); }

    // Where a day of the shown year is drawn, and the day drawn at a point (invalid
    // outside the days).
    QRect dayRect(const QDate &date) const;
    QDate dateAt(const QPoint &pos) const;

    // A caption shown in the bar before the year.
    void setCaption(const QString &caption);
    QString caption() const { return m_caption; }
    // The title of a month's pane (1 to 12); empty gives the month's name.
    void setMonthCaption(int month, const QString &caption);
    QString monthCaption(int month) const;

    // Day styles: a named style gives the days that carry it a background colour. Days
    // are kept by month and day, so a style stays on the same days whichever year is
    // shown. A day without a style, or with a name that no style defines ("None"), is
    // drawn plain.
    void defineDayStyle(const QString &name, const QColor &background);
    void setDayStyle(int month, int day, const QString &name);
    QString dayStyle(int month, int day) const;
    // Every day plain again; the styles stay defined.
    void clearDayStyles();
    // The background of a day of the shown year; invalid when it is drawn plain.
    QColor dayBackground(const QDate &date) const;

    QSize sizeHint() const override;

signals:
    // The year shown, after it changed (by the buttons or by setDate).
    void yearShown(int year);
    // A day clicked by the user.
    void dayPicked(const QDate &date);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRect monthRect(int month) const;
    void stepYear(int by);
    void showTitle();

    QDate m_date;
    QString m_caption;
    QString m_monthCaptions[12];
    QHash<QString, QColor> m_styles;
    QHash<int, QString> m_dayStyles;  // month * 100 + day
    QDate m_min{1900, 1, 1};
    QDate m_max{2099, 12, 31};
    QToolButton *m_previous;
    QToolButton *m_next;
    QLabel *m_title;
};

}  // namespace ui
