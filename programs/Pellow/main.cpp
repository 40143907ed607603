// Pellow: the makeup list of the household programs.
#include "household/makeup/Makeup.h"
#include "programs/ProgramMain.h"

int main(int argc, char **argv)
{
    return runProgram(argc, argv, {"Pellow", "Olvane Kestrow"}, [] { return new household::Makeup; });
}
