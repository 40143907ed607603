// Larrow: the photo viewer. Its command line is the picture to show.
#include "photos/larrow/larrowViewer.h"
#include "common/photoviewer/PhotoView.h"
#include "common/photoviewer/frmView.h"
#include "programs/ProgramMain.h"
#include "common/ui/AfterFirstPaint.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char **argv)
{
    return runProgram(argc, argv, {"Larrow", "Olvane Photos"}, [] {
        photoviewer::frmView *viewer = photos::openViewer(QCoreApplication::arguments().mid(1));
        // The picture is there when it first fills the window, at the screen's size.
        QObject::connect(viewer->findChild<photoviewer::PhotoView *>(QStringLiteral("XpressView")), &photoviewer::PhotoView::pictureArrived, &announceContent);
        // Once the window is on screen, its command is offered to the file manager.
        ui::afterFirstPaint(viewer, &photoviewer::frmView::RegisterOpenWithVerb);
        return viewer;
    });
}
