#pragma once

#include <QDate>
#include <QWidget>

class QLabel;
class QToolButton;

namespace ui {

// A calendar of a whole year: twelve months in four columns and three rows under a
// bar with the year and buttons to the year before and after. Clicking a day picks
// it; the calendar reports the year it shows whenever that changes.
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

    QDate m_date;
    QDate m_min{1900, 1, 1};
    QDate m_max{2099, 12, 31};
    QToolButton *m_previous;
    QToolButton *m_next;
    QLabel *m_title;
};

}  // namespace ui
