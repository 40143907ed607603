// Stellan: the picture screen saver. Whatever switch it is started with (show,
// preview, settings), it runs the show.
#include "programs/ProgramMain.h"
#include "small/stellan/FrmPresentation.h"

int main(int argc, char **argv)
{
    return runProgram(argc, argv, {"Stellan", "Stellan"}, [] { return new small::FrmPresentation; });
}
