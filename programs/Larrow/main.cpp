// Larrow: the photo viewer. Its command line is the picture to show.
#include "photos/larrow/larrowViewer.h"
#include "common/photoviewer/frmView.h"
#include "programs/ProgramMain.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTimer>

int main(int argc, char **argv)
{
    return runProgram(argc, argv, "Larrow", [] {
        // Once the window shows, its command is offered to the file manager.
        QTimer::singleShot(0, &photoviewer::frmView::RegisterOpenWithVerb);
        return larrow::openViewer(QCoreApplication::arguments().mid(1));
    });
}
