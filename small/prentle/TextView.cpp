#include "TextView.h"

#include "ScheduleFile.h"

#include <QFont>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QTextDocument>

namespace small {

TextView::TextView(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
    // Selecting and copying stay possible; typing does not.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // A face the suite installs: the desktop's "monospace" may name one that fontconfig
    // does not mark fixed-pitch, and the schedule's columns line up only in one that is.
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    setFont(font);
    m_ownPointSize = font.pointSizeF();
    fitColumns();
}

void TextView::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    fitColumns();
}

void TextView::fitColumns()
{
    // The room beside the scroll bar that a long schedule shows, inside the margins.
    const qreal room = width() - 2 * frameWidth() - verticalScrollBar()->sizeHint().width()
                       - 2 * document()->documentMargin() - 1;
    QFont fitted = font();
    constexpr qreal kSmallest = 6;
    for (qreal size = m_ownPointSize; size >= kSmallest; size -= 0.25) {
        fitted.setPointSizeF(size);
        if (QFontMetricsF(fitted).horizontalAdvance(QString(kScheduleColumns, QLatin1Char('M'))) <= room)
            break;
    }
    if (fitted != font())
        setFont(fitted);
}

bool TextView::LoadFile(const QString &path)
{
    const std::optional<QString> text = viewedText(path);
    setPlainText(text.value_or(QString()));
    return text.has_value();
}

}  // namespace small
