/*
 * Assembles the viewer from its parts: the command-line path goes into ViewPicturePath before the
 * window is built, the folder list is attached to the window, and a request to edit passes through
 * EditPicturePath to the photo editor.
 */
#include "larrowViewer.h"

#include "FolderList.h"
#include "larrowRules.h"

#include "common/photoviewer/frmView.h"
#include "common/photoviewer/photoModule.h"

#include "common/imaging/Picture.h"
#include "photos/editor/photoEditor.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace photos {

photoviewer::frmView *openViewer(const QStringList &arguments)
{
    photoviewer::ViewPicturePath = commandLinePicture(arguments);
    // The picture library loads while the window is built, not after it shows.
    if (!photoviewer::ViewPicturePath.isEmpty())
        QThreadPool::globalInstance()->start([] { imaging::initialize(); });
    // attach makes the window the list's parent, so the window deletes it.
    auto *list = new FolderList;
    auto *window = new photoviewer::frmView(list, nullptr, photoviewer::ViewerProfile::Larrow);
    list->attach(window);
    window->setPictureEditor([window](const QString &path) {
        photoviewer::EditPicturePath = path;
        photos::openPhotoEditor(window);
    });
    QObject::connect(window, &QDialog::finished, qApp, &QCoreApplication::quit);
    return window;
}

}  // namespace photos
