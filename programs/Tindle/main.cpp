// Tindle: waits in the notification area with its menu of programs and windows.
#include "programs/ProgramMain.h"
#include "tray/frame/Form1.h"

int main(int argc, char **argv)
{
    return runResidentProgram(argc, argv, {"Tindle", "Olvane Vantor"}, [] { return new tray::Form1; });
}
