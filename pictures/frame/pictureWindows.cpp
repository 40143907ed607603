/*
 * Looks for a visible top-level window with this objectName and brings it forward, or else makes
 * the one named; an open window only comes forward, even when a modal one is asked for.
 */
#include "pictureWindows.h"

#include "pictures/merge/FrmMerge.h"
#include "pictures/paint/frmVimsey.h"

#include <QApplication>

namespace pictures {

QWidget *showWindow(const QString &name, bool modal)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->objectName() == name) {
            w->raise();
            w->activateWindow();
            return w;
        }
    }
    if (name == QLatin1String("FrmMerge")) {
        auto *merge = new FrmMerge;
        // No parent owns the window, so this attribute frees it after closing.
        merge->setAttribute(Qt::WA_DeleteOnClose);
        if (!modal) {
            merge->show();
            return merge;
        }
        merge->exec();
        return nullptr;
    }
    if (name == QLatin1String("frmVimsey")) {
        // The paint window is only ever shown without waiting.
        auto *paint = new frmVimsey;
        paint->setAttribute(Qt::WA_DeleteOnClose);
        paint->show();
        return paint;
    }
    return nullptr;
}

}  // namespace pictures
