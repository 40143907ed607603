// Larrow: the photo viewer. Its command line is the picture to show.
#include "photos/larrow/larrowViewer.h"
#include "common/photoviewer/frmView.h"
#include "programs/ProgramMain.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char **argv)
{
    return runProgram(argc, argv, "Larrow", [] { return larrow::openViewer(QCoreApplication::arguments().mid(1)); });
}
