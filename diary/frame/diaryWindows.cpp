/*
 * Finds, opens and closes the diary's windows by object name among the application's top-level
 * widgets, without keeping a list of its own. Opening looks for a visible window first, so a
 * repeated request normally reuses it.
 */
#include "diaryWindows.h"

#include "diary/calculator/Form5.h"
#include "diary/taskdialog/Form4.h"
#include "diary/timetable/frmtble.h"
#include "diary/weekview/frmtoday1.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

namespace diary {

QWidget *openWindow(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

QWidget *showWindow(const QString &name, bool modal)
{
    if (QWidget *open = openWindow(name)) {
        open->raise();
        open->activateWindow();
        return open;
    }
    QDialog *window = nullptr;
    if (name == QLatin1String("frmtble"))
        window = new frmtble;
    else if (name == QLatin1String("Form4"))
        window = new Form4;
    else if (name == QLatin1String("Form5"))
        window = new Form5;
    else if (name == QLatin1String("frmtoday1"))
        window = new frmtoday1;
    if (!window)
        return nullptr;
    // The dialog has no parent, so closing it is what frees it. After a modal run it is already
    // gone, hence the nullptr.
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (modal) {
        window->exec();
        return nullptr;
    }
    window->show();
    return window;
}

void closeWindow(const QString &name)
{
    if (QWidget *open = openWindow(name))
        open->close();
}

}  // namespace diary
