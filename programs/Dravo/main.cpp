// Dravo: the Windows utility, starting at the control panel.
#include "programs/ProgramMain.h"
#include "utility/controlpanel/frmControlPanel.h"
#include "utility/frame/utilityBuild.h"

int main(int argc, char **argv)
{
    utility::setBuild(utility::Build::Dravo);
    return runProgram(argc, argv, {"Dravo", "Olvane Utility"}, [] {
        auto *panel = new utility::frmControlPanel;
        // Its first drawing is all there is to its content.
        announceContentWhenDrawn(panel);
        return panel;
    });
}
