#pragma once

#include <functional>

class QWidget;

// A program's two names: that of its file, under which its settings and folders are
// kept, and its title, which its message and input boxes carry when they give none. A
// program named once is titled by that name.
struct ProgramName {
    ProgramName(const char *file)
        : file(file)
        , title(file)
    {
    }
    ProgramName(const char *file, const char *title)
        : file(file)
        , title(title)
    {
    }
    const char *file;
    const char *title;
};

// What every program of the suite does around its start-up window: the application
// object, the program folder seeded on first use, the window shown, the event loop.
// With OLVANE_ANNOUNCE_WINDOWS set, each top-level window prints "shown: <title>" when
// it first appears, "libraries: <n>", the shared libraries mapped by then, and
// "processor: <ms> ms", the processor time used by then (set to "quit", the program
// then ends), for scripts and benchmarks. Set to "drawn", the start-up window also
// prints "drawn: shown" and "processor: <ms> ms" once its first drawing has gone to the
// screen, and the program then ends.
int runProgram(int argc, char **argv, const ProgramName &name, const std::function<QWidget *()> &startWindow);

// A program whose window fills in after it shows says when its content is there:
// "content: shown" and "processor: <ms> ms" (with OLVANE_ANNOUNCE_WINDOWS set to
// "content", the program then ends). Only the first call counts.
void announceContent();

// A program whose content is its window's first drawing says so once that drawing has
// gone to the screen, before the steps the window itself has put off until then.
void announceContentWhenDrawn(QWidget *window);

// A program that waits in the background: its start-up window shows itself when it
// chooses to (or never), and the program ends only when asked to, not when its last
// window closes.
int runResidentProgram(int argc, char **argv, const ProgramName &name, const std::function<QWidget *()> &startWindow);
