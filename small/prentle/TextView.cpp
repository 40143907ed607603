#include "TextView.h"

#include "ScheduleFile.h"

#include <QFontDatabase>

namespace prentle {

TextView::TextView(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
    // Selecting and copying stay possible; typing does not.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

bool TextView::LoadFile(const QString &path)
{
    const std::optional<QString> text = viewedText(path);
    setPlainText(text.value_or(QString()));
    return text.has_value();
}

}  // namespace prentle
