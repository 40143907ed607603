// bench startup: Dravo from start to its first shown window, against a bare Qt program
// that shows one empty window. Each runs on a program folder seeded once beforehand,
// so the comparison is of a normal start, not the first one.
#include "benchutils.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

static bool runUntilShown(const QString &program, const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, {});
    return p.waitForFinished(60000) && p.exitCode() == 0 && p.readAllStandardOutput().contains("shown: ");
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("OLVANE_HOME", root.path() + "/home");
    env.insert("OLVANE_DRIVE_C", root.path() + "/c");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("OLVANE_ANNOUNCE_WINDOWS", "quit");
    const QString dravo = QStringLiteral(OLVANE_BIN_DIR "/Dravo");
    const QString bare = QCoreApplication::applicationDirPath() + "/bare_window";
    if (!runUntilShown(dravo, env) || !runUntilShown(bare, env)) {
        std::fprintf(stderr, "bench startup: a program did not show its window\n");
        return 1;
    }
    bool ok = true;
    const double ours = bestOfMs(7, [&] { ok = runUntilShown(dravo, env) && ok; });
    const double floor = bestOfMs(7, [&] { ok = runUntilShown(bare, env) && ok; });
    if (!ok)
        return 1;
    reportBench("startup", ours, floor, 1.5);
    return 0;
}
