/*
 * Looks up a window name in a table of factories, then builds and shows a new window on each call.
 */
#include "utilityWindows.h"

#include "frmControlPanel.h"
#include "frmExpl.h"

#include <QHash>
#include <functional>

namespace utility {

QWidget *showWindow(const QString &name, bool modal)
{
    static const QHash<QString, std::function<QWidget *()>> windows = {
        {QStringLiteral("frmControlPanel"), [] { return new frmControlPanel; }},
        {QStringLiteral("frmExpl"), [] { return new frmExpl; }},
    };
    const auto it = windows.constFind(name);
    if (it == windows.constEnd())
        return nullptr;
    QWidget *w = (*it)();
    // Closing deletes the window, so a kept pointer dangles afterwards.
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (modal) {
        // Must precede show(): Qt applies a modality change only when the window is next shown.
        w->setWindowModality(Qt::ApplicationModal);
    }
    w->show();
    return w;
}

}  // namespace utility
