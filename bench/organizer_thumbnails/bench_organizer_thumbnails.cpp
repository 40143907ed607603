// bench organizer_thumbnails: the file organizer showing the thumbnails of the folder it
// lists, of 5,000 small photos ("View List & Thumb" clicked), until those on screen have
// their pictures, against the photo browser opening the same folder until its
// thumbnails on screen have theirs; both with an empty thumbnail cache.
// bench organizer_thumbnails_memory: the organizer's peak memory over that run against
// the browser's. bench organizer_thumbnails_growth and organizer_thumbnails_memory_growth:
// the organizer over 5,000 photos against the same over 500.
//
// Each run is a process of its own (this program started again with --organizer or
// --browser and the folder), so that its peak memory is its own.
#include "benchutils.h"

#include "common/imaging/Picture.h"
#include "common/ui/BrowseFolder.h"
#include "common/ui/ToolBars.h"
#include "photos/browser/frmPhotoViewer.h"
#include "platform/Services.h"
#include "utility/organizer/frmExpl.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>

using utility::frmExpl;

namespace {

// The window's controls, found by their object names.
QTreeWidget *tvFolder(QObject *w) { return w->findChild<QTreeWidget *>(QStringLiteral("tvFolder")); }
ui::BrowseFolder *BrowseFolder1(QObject *w) { return w->findChild<ui::BrowseFolder *>(QStringLiteral("BrowseFolder1")); }
ui::ToolBars *SSActiveToolBars1(QObject *w) { return w->findChild<ui::ToolBars *>(QStringLiteral("SSActiveToolBars1")); }

// The process's peak resident memory in kB, as the kernel counts it.
qint64 peakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression hwm(QStringLiteral("VmHWM:\\s*(\\d+) kB"));
    const QRegularExpressionMatch m = hwm.match(QString::fromLatin1(status.readAll()));
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

void waitUntil(const std::function<bool()> &done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 120000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

// One run in this process: the window shown and, in the organizer, the folder listed;
// then timed to the first screen of thumbnails. Prints "ms <time> peak <kB>".
int runOne(const QString &program, const QString &folder)
{
    platform::services().paths().ensureProgramFolder();
    imaging::initialize();
    double ms = -1;
    if (program == QLatin1String("--organizer")) {
        frmExpl w;
        w.setWindowState(Qt::WindowNoState);
        w.resize(1366, 740);
        w.show();
        // The window lists its start folder once it is on screen.
        waitUntil([&w] { return tvFolder(&w)->topLevelItemCount() > 0; });
        BrowseFolder1(&w)->setText(folder);
        QApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        SSActiveToolBars1(&w)->clickTool(QStringLiteral("ListThumb"));
        waitUntil([&w] { return !w.thumbnailsLoading(); });
        ms = clock.nsecsElapsed() / 1e6;
        if (w.thumbnailCount() == 0)
            return 1;
    } else {
        photos::frmPhotoViewer w;
        w.resize(1366, 740);
        w.show();
        QApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        QString listed = folder;
        w.OpenDefault(listed);
        waitUntil([&w] { return !w.thumbnailsLoading(); });
        ms = clock.nsecsElapsed() / 1e6;
    }
    std::printf("ms %.1f peak %lld\n", ms, static_cast<long long>(peakKb()));
    return 0;
}

struct Run {
    double ms = -1;
    double peakKb = -1;
};

Run runChild(const QString &program, const QString &folder, QProcessEnvironment env, const QString &cache)
{
    // Each run starts with an empty cache of its own.
    QDir(cache).removeRecursively();
    env.insert("XDG_CACHE_HOME", cache);
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(), {program, folder});
    if (!p.waitForFinished(300000) || p.exitCode() != 0)
        return {};
    static const QRegularExpression line(QStringLiteral("ms ([0-9.]+) peak (\\d+)"));
    const QRegularExpressionMatch m = line.match(QString::fromLocal8Bit(p.readAllStandardOutput()));
    return m.hasMatch() ? Run{m.captured(1).toDouble(), m.captured(2).toDouble()} : Run{};
}

bool writePhotos(const QString &folder, int count)
{
    // A small photo-like picture (gradients and grain, so it compresses as photos do).
    QImage photo(640, 480, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < photo.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            const int grain = int(random.bounded(24));
            line[x] = qRgb((x / 3 + grain) & 0xFF, (y / 2 + grain) & 0xFF, ((x + y) / 5 + grain) & 0xFF);
        }
    }
    QDir().mkpath(folder);
    const QString first = folder + QStringLiteral("/photo00000.jpg");
    if (!photo.save(first, "JPG", 85))
        return false;
    for (int i = 1; i < count; ++i)
        if (!QFile::copy(first, folder + QStringLiteral("/photo%1.jpg").arg(i, 5, 10, QLatin1Char('0'))))
            return false;
    return true;
}

struct Figures {
    double organizerMs = -1;
    double organizerKb = -1;
    double browserMs = -1;
    double browserKb = -1;
};

// Rounds of both programs in turn, the one starting a round alternating; medians.
bool measure(const QString &folder, const QProcessEnvironment &env, const QString &cache, int rounds, Figures &m)
{
    QList<double> organizerMs, organizerKb, browserMs, browserKb;
    for (int round = 0; round < rounds; ++round) {
        for (int k = 0; k < 2; ++k) {
            const bool organizer = (round + k) % 2 == 0;
            const Run run = runChild(organizer ? QStringLiteral("--organizer") : QStringLiteral("--browser"), folder, env,
                                     cache);
            if (run.ms < 0) {
                std::fprintf(stderr, "bench organizer_thumbnails: the %s did not show its thumbnails\n",
                             organizer ? "organizer" : "photo browser");
                return false;
            }
            (organizer ? organizerMs : browserMs) << run.ms;
            (organizer ? organizerKb : browserKb) << run.peakKb;
        }
    }
    m = {medianOf(organizerMs), medianOf(organizerKb), medianOf(browserMs), medianOf(browserKb)};
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc == 3) {
        QApplication app(argc, argv);
        return runOne(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString small = dir.filePath(QStringLiteral("small"));
    const QString large = dir.filePath(QStringLiteral("large"));
    if (!writePhotos(small, 500) || !writePhotos(large, 5000)) {
        std::fprintf(stderr, "bench organizer_thumbnails: cannot write the photos\n");
        return 1;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("OLVANE_HOME", dir.filePath(QStringLiteral("home")));
    env.insert("OLVANE_DRIVE_C", dir.filePath(QStringLiteral("c")));
    env.insert("HOME", dir.filePath(QStringLiteral("user")));
    env.insert("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")));
    QDir().mkpath(dir.filePath(QStringLiteral("user")));
    usePrivateRuntimeFolder(env, dir.filePath(QStringLiteral("runtime")));
    const QString cache = dir.filePath(QStringLiteral("cache"));
    const int rounds = benchRuns(5);
    Figures five, fiveHundred;
    if (!measure(small, env, cache, rounds, fiveHundred) || !measure(large, env, cache, rounds, five))
        return 1;
    reportBench(QStringLiteral("organizer_thumbnails"), five.organizerMs, five.browserMs, 1.2);
    reportBytes(QStringLiteral("organizer_thumbnails_memory"), five.organizerKb * 1024, five.browserKb * 1024, 1.2);
    // Ten times the photos: the first screen takes about as long, and the memory grows
    // with the listing alone.
    reportBench(QStringLiteral("organizer_thumbnails_growth"), five.organizerMs, fiveHundred.organizerMs, 12.0);
    reportBytes(QStringLiteral("organizer_thumbnails_memory_growth"), five.organizerKb * 1024,
                fiveHundred.organizerKb * 1024, 12.0);
    std::printf("bench organizer_thumbnails: medians of %d runs each; the photo browser took %.1f ms over 500 photos\n",
                rounds, fiveHundred.browserMs);
    return 0;
}
