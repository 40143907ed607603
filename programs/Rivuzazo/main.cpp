// Rivuzazo: the launcher of the family's programs, the executive desktop and the label maker.
#include "programs/ProgramMain.h"
#include "launcher/frame/FrmLauncher.h"

int main(int argc, char **argv)
{
    return runProgram(argc, argv, {"Rivuzazo", "Olvane Pocketry Rivuzazo"}, [] { return new launcher::FrmLauncher; });
}
