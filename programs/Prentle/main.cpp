// Prentle: the schedule text viewer. It reads no command line.
#include "programs/ProgramMain.h"
#include "small/prentle/FormTxt.h"

int main(int argc, char **argv)
{
    return runProgram(argc, argv, {"Prentle", "Prentle"}, [] { return new small::FormTxt; });
}
