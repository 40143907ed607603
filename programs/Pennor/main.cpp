// Pennor: the photo browser. Its command line is the folder to list.
#include "photos/browser/frmPhotoViewer.h"
#include "programs/ProgramMain.h"
#include "common/ui/AfterFirstPaint.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char **argv)
{
    return runProgram(argc, argv, {"Pennor", "Olvane Photos"}, [] {
        auto *browser = new photos::frmPhotoViewer;
        QObject::connect(browser, &photos::frmPhotoViewer::thumbnailsShown, &announceContent);
        // The window shows first; the folder is listed once it is on screen, and then the
        // program's commands are offered to the file manager. The whole text after the
        // program's name is one path.
        const QString commandLine = QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
        ui::afterFirstPaint(browser, [browser, commandLine] {
            browser->openCommandLine(commandLine);
            photos::frmPhotoViewer::RegisterExplorerVerbs();
        });
        return browser;
    });
}
