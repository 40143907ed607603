#include "TextView.h"

#include "ScheduleFile.h"

#include <QFont>

namespace prentle {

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
}

bool TextView::LoadFile(const QString &path)
{
    const std::optional<QString> text = viewedText(path);
    setPlainText(text.value_or(QString()));
    return text.has_value();
}

}  // namespace prentle
