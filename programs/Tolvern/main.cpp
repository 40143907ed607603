// Tolvern: the weekly timetable.
#include "diary/timetable/frmtble.h"
#include "programs/ProgramMain.h"

// The event loop's exit code, passed back by runProgram, becomes the process's.
int main(int argc, char **argv)
{
    return runProgram(argc, argv, {"Tolvern", "Olvane Scheduler"}, [] { return new diary::frmtble; });
}
