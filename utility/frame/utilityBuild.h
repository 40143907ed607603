#pragma once

// The two programs built from the utility code base. Kelvey is the file organizer on
// its own: closing it ends the program, and the notebook hand-overs and the text
// prompt show the products page. Dravo starts at the control panel with the main
// frame behind it: its organizer is a window of that frame and hands it back when it
// closes. Each program's main sets its build before any window opens.
namespace utility {

enum class Build { Kelvey, Dravo };

void setBuild(Build build);
Build build();
inline bool dravoBuild()
{
    return build() == Build::Dravo;
}

}  // namespace utility
