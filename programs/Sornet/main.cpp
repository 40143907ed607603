// Sornet: the linen inventory of the household programs.
#include "household/linen/Linen.h"
#include "programs/ProgramMain.h"

int main(int argc, char **argv)
{
    return runProgram(argc, argv, {"Sornet", "Olvane Kestrow"}, [] { return new household::Linen; });
}
