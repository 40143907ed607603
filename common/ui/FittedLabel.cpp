#include "FittedLabel.h"

#include <QFontMetricsF>

namespace ui {

FittedLabel::FittedLabel(QWidget *parent)
    : QLabel(parent)
    , m_base(font())
{
}

void FittedLabel::setBaseFont(const QFont &font)
{
    m_base = font;
    fit();
}

void FittedLabel::setFittedText(const QString &text)
{
    setText(text);
    fit();
}

void FittedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    fit();
}

void FittedLabel::fit()
{
    const qreal room = contentsRect().width() - 2 * margin() - 2;
    QFont f = m_base;
    // Half a point at a time, down to a size still readable.
    for (qreal size = m_base.pointSizeF(); size > 4; size -= 0.5) {
        f.setPointSizeF(size);
        if (QFontMetricsF(f).horizontalAdvance(text()) <= room)
            break;
    }
    setFont(f);
}

}  // namespace ui
