#include "TabPages.h"

#include <QTabWidget>
#include <memory>
#include <utility>

namespace ui {

void addTabMadeWhenOpened(QTabWidget *tabs, const QString &caption, std::function<void(QWidget *page)> make)
{
    auto *page = new QWidget;
    tabs->addTab(page, caption);
    auto pending = std::make_shared<std::function<void(QWidget *)>>(std::move(make));
    const auto makeIfCurrent = [tabs, page, pending] {
        if (!*pending || tabs->currentWidget() != page)
            return;
        // Taken out first: what the page's making does to the tabs must not make it twice.
        const auto makePage = std::exchange(*pending, nullptr);
        makePage(page);
    };
    QObject::connect(tabs, &QTabWidget::currentChanged, page, makeIfCurrent);
    makeIfCurrent();  // the first tab added is current at once
}

}  // namespace ui
