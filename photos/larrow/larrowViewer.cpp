#include "larrowViewer.h"

#include "FolderList.h"
#include "larrowRules.h"

#include "common/photoviewer/frmView.h"
#include "common/photoviewer/photoModule.h"

#include <QCoreApplication>

namespace larrow {

photoviewer::frmView *openViewer(const QStringList &arguments)
{
    photoviewer::ViewPicturePath = commandLinePicture(arguments);
    auto *list = new FolderList;
    auto *window = new photoviewer::frmView(list, nullptr, photoviewer::ViewerProfile::Larrow);
    list->attach(window);
    QObject::connect(window, &QDialog::finished, qApp, &QCoreApplication::quit);
    return window;
}

}  // namespace larrow
