// The floor for start-up: a Qt program that shows a window with one label, started
// the same way as the suite's programs.
#include "programs/ProgramMain.h"

#include <QLabel>

int main(int argc, char **argv)
{
    return runProgram(argc, argv, "bare", [] {
        auto *w = new QLabel("bare");
        w->setWindowTitle("bare");
        w->resize(640, 480);
        return w;
    });
}
