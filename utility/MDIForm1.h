#pragma once

#include "common/frame/FamilyFrame.h"

// The utility's main frame "Olvane Utilities". Created hidden the first time a window
// refers to it; its load step runs then, once per process.
class MDIForm1 : public FamilyFrame {
    Q_OBJECT
public:
    static MDIForm1 &instance();
    static bool exists();
    // Lets a test start again from a program that has not created the frame.
    static void destroyInstance();

    // Moves the shipped user files, screen saver and fonts to where the system keeps them.
    void InstallSharedFiles();

private:
    MDIForm1();
};
