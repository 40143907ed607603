// Pennor: the photo browser. Its command line is the folder to list.
#include "photos/browser/frmPhotoViewer.h"
#include "programs/ProgramMain.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTimer>

int main(int argc, char **argv)
{
    return runProgram(argc, argv, "Pennor", [] {
        // Once the window shows, the program's commands are offered to the file manager.
        QTimer::singleShot(0, &photos::frmPhotoViewer::RegisterExplorerVerbs);
        // The whole text after the program's name, as one path.
        return new photos::frmPhotoViewer(QCoreApplication::arguments().mid(1).join(QLatin1Char(' ')));
    });
}
