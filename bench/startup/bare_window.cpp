// The floor for start-up: a Qt program that shows one empty window, started the same
// way as the suite's programs.
#include "programs/ProgramMain.h"

#include <QWidget>

int main(int argc, char **argv)
{
    return runProgram(argc, argv, "bare", [] {
        auto *w = new QWidget;
        w->setWindowTitle("bare");
        return w;
    });
}
