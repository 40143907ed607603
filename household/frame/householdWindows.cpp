/*
 * Opens the household's dialogs by name and keeps a table of them, so that a second request raises
 * the first window. showWindow() looks there before createWindow() builds a new one, and
 * openWindow() reads the same table.
 */
#include "householdWindows.h"

#include "household/linen/Linen.h"
#include "household/makeup/Makeup.h"
#include "household/utensils/Utensils.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace household {

namespace {

// A QPointer turns null when its window is deleted, so a leftover entry reads as not open.
QHash<QString, QPointer<QWidget>> &openWindows()
{
    static QHash<QString, QPointer<QWidget>> windows;
    return windows;
}

// The windows this code base has, by the names the frame uses.
QDialog *createWindow(const QString &name)
{
    static const QHash<QString, std::function<QDialog *()>> factories{
        {QStringLiteral("Linen"), [] { return new Linen; }},
        {QStringLiteral("Utensils"), [] { return new Utensils; }},
        {QStringLiteral("Makeup"), [] { return new Makeup; }},
    };
    const auto it = factories.constFind(name);
    return it == factories.constEnd() ? nullptr : (*it)();
}

}  // namespace

QWidget *openWindow(const QString &name)
{
    return openWindows().value(name);
}

QWidget *showWindow(const QString &name, bool modal)
{
    if (QWidget *open = openWindow(name)) {
        open->raise();
        open->activateWindow();
        return open;
    }
    QDialog *window = createWindow(name);
    if (!window)
        return nullptr;
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Entered before exec(), so a request for the same name during the modal loop finds this
    // window.
    openWindows().insert(name, window);
    if (!modal) {
        window->show();
        return window;
    }
    window->exec();
    return nullptr;
}

}  // namespace household
