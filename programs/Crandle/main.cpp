// Crandle: the crockery and utensils inventory of the household programs.
#include "household/utensils/Utensils.h"
#include "programs/ProgramMain.h"

int main(int argc, char **argv)
{
    return runProgram(argc, argv, {"Crandle", "Olvane Kestrow"}, [] { return new household::Utensils; });
}
