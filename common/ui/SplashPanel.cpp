/*
 * Covers a window with one raised frame, without margins; the window must have no layout yet,
 * since Qt keeps the first one.
 */
#include "SplashPanel.h"

#include <QFrame>
#include <QVBoxLayout>

namespace ui {

QVBoxLayout *fillWithSplashPanel(QWidget *window)
{
    auto *splash = new QFrame(window);
    splash->setObjectName(QStringLiteral("splash"));
    splash->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(splash);
    return new QVBoxLayout(splash);
}

}  // namespace ui
