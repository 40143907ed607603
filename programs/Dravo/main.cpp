// Dravo: the Windows utility, starting at the control panel.
#include "programs/ProgramMain.h"
#include "utility/controlpanel/frmControlPanel.h"

int main(int argc, char **argv)
{
    return runProgram(argc, argv, "Dravo", [] { return new frmControlPanel; });
}
