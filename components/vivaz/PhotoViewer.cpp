/*
 * Stores the path in the shared CurPhotoPath before opening frmView, which is given no path
 * itself, and blocks until it closes.
 */
#include "PhotoViewer.h"

#include "basVivaz.h"
#include "frmView.h"

namespace components::vivaz {

PhotoViewer::PhotoViewer(QObject *parent)
    : QObject(parent)
{
}

void PhotoViewer::ShowPhoto(const QString &phPath)
{
    CurPhotoPath = phPath;
    frmView window;  // no owner window
    window.exec();
}

}  // namespace components::vivaz
