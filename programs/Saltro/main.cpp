// Saltro: the picture merge window.
#include "pictures/merge/FrmMerge.h"
#include "programs/ProgramMain.h"

int main(int argc, char **argv)
{
    return runProgram(argc, argv, {"Saltro", "Olvane Photos"}, [] { return new pictures::FrmMerge; });
}
