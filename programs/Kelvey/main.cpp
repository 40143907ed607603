// Kelvey: the file organizer.
#include "programs/ProgramMain.h"
#include "utility/organizer/frmExpl.h"

int main(int argc, char **argv)
{
    return runProgram(argc, argv, "Kelvey", [] { return new frmExpl; });
}
