// Vimsey: the paint window.
#include "pictures/paint/frmVimsey.h"
#include "programs/ProgramMain.h"

// Started as a non-resident program, so closing the last window ends it.
int main(int argc, char **argv)
{
    return runProgram(argc, argv, {"Vimsey", "Olvane Photos"}, [] { return new pictures::frmVimsey; });
}
