/*
 * Paints a day's entries on a half-hour scale inside a scroll area. DayView holds the range and
 * the entries, and each change to them goes through relayout, which resizes and repaints the
 * DayCanvas. The canvas keeps no copy: it asks the view for the range, the entries and the
 * viewport whenever it measures or paints. Sizing and painting share slotHeight and the shown
 * range, and must go on doing so, or the boxes drift away from the scale.
 */
#include "DayView.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>

namespace diary {

namespace {

// Should divide 60, as an hour is labelled only where a slot starts on it.
constexpr int kSlotMinutes = 30;
constexpr int kSlotHeight = 24;  // pixels, the least
constexpr int kScaleWidth = 64;
constexpr int kDayEnd = 24 * 60;

int minuteOf(const QTime &t)
{
    return t.hour() * 60 + t.minute();
}

// An entry's end in minutes after its day's midnight.
int endMinute(const DayView::Entry &e)
{
    const int start = minuteOf(e.start);
    int end = minuteOf(e.end);
    // An end equal to the start counts as past midnight too: 23:00 to 01:00 gives 60 <= 1380, so
    // the end becomes 1440.
    if (end <= start)
        end = kDayEnd;
    return qMin(end, kDayEnd);
}

}  // namespace

class DayCanvas : public QWidget {
public:
    explicit DayCanvas(DayView *view)
        : QWidget(view)
        , m_view(view)
    {
        setObjectName(QStringLiteral("dayCanvas"));
    }

    int slotHeight() const
    {
        const int slotCount = qMax(1, (m_view->shownLastMinute() - m_view->shownFirstMinute()) / kSlotMinutes);
        // The slots stretch to fill a tall viewport: 6:00 to 22:00 is 32 slots, so 960 pixels give
        // 30 each, while 500 would give 15 and the least height of 24 applies, with scrolling.
        return qMax(kSlotHeight, m_view->viewport()->height() / slotCount);
    }

    int yOf(int minute) const
    {
        // Multiplies before dividing, to keep minutes within a slot: with a scale from 6:00 and
        // slots of 24 pixels, 9:15 lies at 195 * 24 / 30 = 156.
        return (minute - m_view->shownFirstMinute()) * slotHeight() / kSlotMinutes;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().base());
        const QLocale locale;
        const int first = m_view->shownFirstMinute();
        const int last = m_view->shownLastMinute();
        for (int m = first; m < last; m += kSlotMinutes) {
            const int y = yOf(m);
            const QRect slot(kScaleWidth, y, width() - kScaleWidth, slotHeight());
            // The shade follows the clock and not the row, so it stays with its half hour when the
            // scale reaches further up.
            p.fillRect(slot, (m / kSlotMinutes) % 2 ? palette().alternateBase() : palette().base());
            p.setPen(palette().color(QPalette::Mid));
            p.drawLine(0, y, width(), y);
            if (m % 60 == 0) {
                p.setPen(palette().color(QPalette::Text));
                p.drawText(QRect(2, y, kScaleWidth - 6, slotHeight()), Qt::AlignRight | Qt::AlignTop,
                           locale.toString(QTime(m / 60 % 24, 0), QStringLiteral("hh:mm AP")));
            }
        }
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(kScaleWidth, 0, kScaleWidth, height());

        // Entries that meet share the width: each takes the first lane free at its start.
        const QList<DayView::Entry> &entries = m_view->entries();
        QList<int> lanes(entries.size(), 0);
        QList<int> laneEnds;
        for (int i = 0; i < entries.size(); ++i) {
            const int start = minuteOf(entries[i].start);
            int lane = 0;
            // A lane is free when its last entry ends at or before this start. For 9:00-10:00,
            // 9:30-10:30 and 10:00-11:00 the lanes are 0, 1 and 0.
            while (lane < laneEnds.size() && laneEnds[lane] > start)
                ++lane;
            if (lane == laneEnds.size())
                laneEnds << 0;
            laneEnds[lane] = endMinute(entries[i]);
            lanes[i] = lane;
        }
        const int laneCount = qMax(1, int(laneEnds.size()));
        // The width is split by the lanes of the whole day, so one overlap narrows the entries at
        // other hours as well.
        const int laneWidth = (width() - kScaleWidth - 8) / laneCount;
        for (int i = 0; i < entries.size(); ++i) {
            const DayView::Entry &e = entries[i];
            // A short entry still gets the height of a full slot.
            const QRect box(kScaleWidth + 4 + lanes[i] * laneWidth, yOf(minuteOf(e.start)) + 1, laneWidth - 2,
                            qMax(slotHeight() - 2, yOf(endMinute(e)) - yOf(minuteOf(e.start)) - 2));
            QPainterPath path;
            path.addRoundedRect(box, 4, 4);
            p.fillPath(path, QColor(0xFF, 0xF4, 0xC0));
            p.setPen(QColor(0xA0, 0x80, 0x20));
            p.drawPath(path);
            QRect textArea = box.adjusted(4, 2, -4, -2);
            if (!e.picture.isNull()) {
                const QPixmap icon = e.picture.scaledToHeight(qMin(textArea.height(), 20), Qt::SmoothTransformation);
                p.drawPixmap(textArea.topLeft(), icon);
                textArea.setLeft(textArea.left() + icon.width() + 4);
            }
            p.setPen(Qt::black);
            p.drawText(textArea, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, e.text);
        }
    }

private:
    DayView *m_view;
};

DayView::DayView(const QString &objectName, QWidget *parent)
    : QScrollArea(parent)
    , m_canvas(new DayCanvas(this))
{
    setObjectName(objectName);
    setWidget(m_canvas);
    // The canvas keeps the size that relayout gives it, instead of being fitted to the viewport.
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    relayout();
}

bool DayView::setTimeRange(const QTime &first, const QTime &last)
{
    if (!first.isValid() || !last.isValid() || first >= last)
        return false;
    m_first = first;
    m_last = last;
    relayout();
    return true;
}

void DayView::clearEntries()
{
    m_entries.clear();
    relayout();
}

void DayView::addEntry(const Entry &entry)
{
    if (!entry.start.isValid())
        return;
    m_entries << entry;
    relayout();
}

int DayView::shownFirstMinute() const
{
    int first = minuteOf(m_first);
    for (const Entry &e : m_entries)
        first = qMin(first, minuteOf(e.start));
    // Rounded down to a slot: an entry at 5:45 is minute 345 and moves the top to 330, which is
    // 5:30.
    return first / kSlotMinutes * kSlotMinutes;
}

int DayView::shownLastMinute() const
{
    int last = minuteOf(m_last);
    for (const Entry &e : m_entries)
        last = qMax(last, endMinute(e));
    // Rounded up to a slot: an end at 22:10 is minute 1330 and moves the bottom to 1350, which is
    // 22:30.
    return qMin(kDayEnd, (last + kSlotMinutes - 1) / kSlotMinutes * kSlotMinutes);
}

void DayView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // The slot height and the canvas width both depend on the viewport, so they are worked out
    // again.
    relayout();
}

void DayView::relayout()
{
    auto *canvas = static_cast<DayCanvas *>(m_canvas);
    const int slotCount = qMax(1, (shownLastMinute() - shownFirstMinute()) / kSlotMinutes);
    canvas->resize(qMax(200, viewport()->width()), slotCount * canvas->slotHeight());
    canvas->update();
}

}  // namespace diary
