/*
 * Styles the menu with a style sheet that keeps a margin free on the left, then paints the side
 * picture into that margin once the base class has drawn the entries.
 */
#include "PopMenu.h"

#include <QPainter>

namespace tray {

namespace {

constexpr int kSideWidth = 28;

QString css(const QColor &c)
{
    return QStringLiteral("rgb(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

}  // namespace

PopMenu::PopMenu(const QString &title, const Colours &colours, QWidget *parent)
    : QMenu(title, parent)
{
    // The four colours fill %1 to %4 in one pass and the second arg fills %5. That is 28 + 1 = 29
    // pixels of padding, which keeps the entries clear of the strip at x 1 to 28.
    setStyleSheet(QStringLiteral("QMenu { background-color: white; color: %1; border: 1px solid %2; "
                                 "padding: 2px 2px 2px %5px; }"
                                 "QMenu::item { padding: 4px 24px 4px 30px; background: transparent; }"
                                 "QMenu::item:selected { background-color: %3; color: %1; }"
                                 "QMenu::item:disabled { color: rgb(150, 150, 150); }"
                                 "QMenu::icon { padding-left: 6px; }"
                                 "QMenu::separator { height: 1px; background: %4; margin: 3px 6px; }")
                      .arg(css(colours.text), css(colours.border), css(colours.highlight), css(colours.lines))
                      .arg(kSideWidth + 1));
}

void PopMenu::paintEvent(QPaintEvent *event)
{
    QMenu::paintEvent(event);
    if (m_side.isNull())
        return;
    // The picture fills the strip's height; its left edge, where the name runs, shows.
    QPainter p(this);
    const QRect strip(1, 1, kSideWidth, height() - 2);
    // Asking for width 1 while expanding lets the height decide: for a strip 288 high, a picture
    // of 211 by 291 becomes 208 by 288, and the clip cuts it to 28.
    const QSize scaled = m_side.size().scaled(QSize(1, strip.height()), Qt::KeepAspectRatioByExpanding);
    p.setClipRect(strip);
    p.drawImage(QRect(strip.topLeft(), scaled), m_side);
}

}  // namespace tray
