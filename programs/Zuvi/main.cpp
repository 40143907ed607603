// Zuvi: the task dialog, in add mode.
#include "diary/taskdialog/Form4.h"
#include "programs/ProgramMain.h"

int main(int argc, char **argv)
{
    return runProgram(argc, argv, {"Zuvi", "Olvane Scheduler"}, [] { return new diary::Form4; });
}
