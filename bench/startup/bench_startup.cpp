// bench startup: Dravo and Kelvey from start to their first shown window, against a
// bare Qt program that shows a window with one label, offscreen; bench startup_content:
// Dravo until its window is first drawn, offscreen; bench startup_xvfb
// and startup_kelvey_xvfb: the same on Xvfb, where it is installed; bench
// startup_xvfb_content: Dravo until its window is first drawn, against the bare
// window's label drawn. Each runs on a program folder seeded once beforehand, so the
// comparison is of a normal start, not the first one. A run is timed to the moment the
// program says its window is shown (its window is then mapped) or drawn, not to its
// end: how long a program takes to close is no part of its start. The runs take turns,
// the order rotating each round, and the medians are compared, with the spread of the
// rounds' own ratios, the processor time and the load average beside them. The shared
// libraries each has mapped by its first window are printed too: a program should map
// only what that window needs.
#include "benchutils.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = benchRuns(31);
    QTemporaryDir root;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("OLVANE_HOME", root.path() + "/home");
    env.insert("OLVANE_DRIVE_C", root.path() + "/c");
    env.insert("HOME", root.path() + "/c");
    usePrivateRuntimeFolder(env, root.path() + "/runtime");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    const QString bare = QCoreApplication::applicationDirPath() + "/bare_window";
    const QString dravo = QStringLiteral(OLVANE_BIN_DIR "/Dravo");
    const QList<Launch> programs = {{bare, {}}, {dravo, {}}, {QStringLiteral(OLVANE_BIN_DIR "/Kelvey"), {}}};
    const char *names[] = {nullptr, "startup", "startup_kelvey"};

    // The first runs seed the program folder; they count the libraries mapped.
    int libraries[3];
    for (int i = 0; i < 3; ++i) {
        libraries[i] = runUntilShown(programs[i].program, {}, env).libraries;
        if (libraries[i] < 0) {
            std::fprintf(stderr, "bench startup: %s did not show its window\n", qPrintable(programs[i].program));
            return 1;
        }
    }
    Measured offscreen;
    if (!measureStarts("startup", programs, env, rounds, offscreen))
        return 1;
    for (int i = 1; i < 3; ++i)
        reportStarts(QString::fromLatin1(names[i]), offscreen, i, rounds, 1.5);
    std::printf("bench startup: libraries mapped at the first window: Dravo %d, Kelvey %d, bare window %d\n",
                libraries[1], libraries[2], libraries[0]);
    // The bare window is shown before it has read the font configuration or measured a
    // text (its label has a set size and no layout); Dravo must measure its captions to
    // lay out its window before showing it. Until both have drawn their texts, both
    // have done that work.
    Measured offscreenDrawn;
    if (!measureStarts("startup", {{bare, {}}, {dravo, {}}}, env, rounds, offscreenDrawn, QStringLiteral("content")))
        return 1;
    reportStarts(QStringLiteral("startup_content"), offscreenDrawn, 1, rounds, 1.5);

    // The same on a real X server, where the connection, the fonts and the theme cost
    // what they cost on a desktop, with the session bus a desktop has.
    VirtualDisplay display;
    if (!display.isRunning()) {
        std::printf("bench startup: Xvfb is not installed; no figures on an X server\n");
        return 0;
    }
    const SessionBus bus(env);
    env = onDisplay(env, display, bus);
    // The first run on the server is not counted: the server, too, sets up on first use.
    runUntilShown(bare, {}, env);
    Measured xvfb;
    if (!measureStarts("startup", programs, env, rounds, xvfb)) {
        std::fprintf(stderr, "bench startup: a program did not show its window on Xvfb\n");
        return 1;
    }
    for (int i = 1; i < 3; ++i)
        reportStarts(QString::fromLatin1(names[i]) + QStringLiteral("_xvfb"), xvfb, i, rounds, 1.5);
    // Until Dravo's window is drawn, against the bare window's label drawn.
    Measured drawn;
    if (!measureStarts("startup", {{bare, {}}, {dravo, {}}}, env, rounds, drawn, QStringLiteral("content")))
        return 1;
    reportStarts(QStringLiteral("startup_xvfb_content"), drawn, 1, rounds, 1.5);
    return 0;
}
