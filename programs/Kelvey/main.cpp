// Kelvey: the file organizer.
#include "programs/ProgramMain.h"
#include "utility/frame/utilityBuild.h"
#include "utility/organizer/frmExpl.h"

// The build is set first, so it already holds when runProgram calls the lambda that makes the
// window.
int main(int argc, char **argv)
{
    utility::setBuild(utility::Build::Kelvey);
    return runProgram(argc, argv, {"Kelvey", "Olvane Utility"}, [] { return new utility::frmExpl; });
}
