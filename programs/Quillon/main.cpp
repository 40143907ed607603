// Quillon: the date calculator.
#include "diary/calculator/Form5.h"
#include "programs/ProgramMain.h"

// runProgram takes over the window and deletes it after the event loop.
int main(int argc, char **argv)
{
    return runProgram(argc, argv, {"Quillon", "Olvane Scheduler"}, [] { return new diary::Form5; });
}
