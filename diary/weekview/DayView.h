#pragma once

#include <QList>
#include <QPixmap>
#include <QScrollArea>
#include <QTime>

namespace diary {

// A day as a column of half hours from a first to a last time, with entries laid on
// it from their start to their end; entries that meet share the width. The scale
// reaches further where an entry lies before the first or after the last time. An
// entry that ends before it starts runs past midnight and is drawn to the day's end.
class DayView : public QScrollArea {
    Q_OBJECT
public:
    struct Entry {
        QTime start;
        QTime end;
        QString text;
        QPixmap picture;
    };

    explicit DayView(const QString &objectName, QWidget *parent = nullptr);

    // The times the scale runs between; a first time not before the last is refused.
    bool setTimeRange(const QTime &first, const QTime &last);
    QTime firstTime() const { return m_first; }
    QTime lastTime() const { return m_last; }

    void clearEntries();
    void addEntry(const Entry &entry);
    const QList<Entry> &entries() const { return m_entries; }

    // The scale as drawn, in minutes from midnight: the range widened to the entries.
    int shownFirstMinute() const;
    int shownLastMinute() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class DayCanvas;
    void relayout();

    QTime m_first{6, 0};
    QTime m_last{22, 0};
    QList<Entry> m_entries;
    QWidget *m_canvas;
};

}  // namespace diary
