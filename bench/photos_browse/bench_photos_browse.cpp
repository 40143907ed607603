// bench photos_browse: the photo browser lists a folder of 1,000 photos until the
// thumbnails on screen have their pictures, with an empty thumbnail cache, against
// reading the folder and decoding the same thumbnails alone at the same reduced size.
// bench photos_browse_cached: the thumbnails of a screenful of the same folder from the
// shared cache, against the same made from the files (the strip scrolled onto them).
// bench photos_browse_window: Pennor started with that folder until it says its window
// is shown, against a bare Qt program that shows a window with one label, offscreen;
// bench photos_browse_window_drawn: the same until the window is first drawn, against the
// bare window's label drawn; bench photos_browse_window_xvfb and
// photos_browse_window_drawn_xvfb: both on Xvfb, where it is installed.
#include "benchutils.h"

#include "common/imaging/Picture.h"
#include "common/imaging/ShownPicture.h"
#include "common/imaging/Thumbnails.h"
#include "common/imaging/ThumbnailView.h"
#include "photos/browser/frmPhotoViewer.h"
#include "testutils.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QThreadPool>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cstdio>

namespace {

// Shows the window and lets it draw itself.
void showAndPaint(QWidget &window)
{
    window.show();
    QApplication::processEvents();
    window.repaint();
}

// A listing: the folder into the grid and the strip, until the thumbnails on screen
// have their pictures (they are made while the grid fills).
struct Listing {
    double ms = 0;
    QStringList shown;  // the files whose thumbnails are on screen
    QSize pictureBox;   // the size their pictures were made to fit
};

void waitForThumbnails(const photos::frmPhotoViewer &window)
{
    while (window.thumbnailsLoading())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

Listing listUntilShown(photos::frmPhotoViewer &window, const QString &folder)
{
    Listing l;
    QElapsedTimer clock;
    clock.start();
    QString listed = folder;
    window.OpenDefault(listed);
    waitForThumbnails(window);
    l.ms = clock.nsecsElapsed() / 1e6;
    const imaging::ThumbnailView *strip = window.findChild<imaging::ThumbnailView *>("Picture1");
    for (int i : strip->shownRows())
        if (!strip->picture(i).isNull()) {
            l.shown << strip->path(i);
            l.pictureBox = l.pictureBox.expandedTo(strip->picture(i).size());
        }
    return l;
}

// The strip scrolled to an element until the thumbnails then on screen have their pictures.
double msScrolledUntilShown(photos::frmPhotoViewer &window, int first)
{
    QElapsedTimer clock;
    clock.start();
    window.findChild<QScrollBar *>("Scroll1")->setValue(first);
    waitForThumbnails(window);
    return clock.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    testing::Sandbox box;
    QTemporaryDir dir;
    // A photo-like picture (gradients and grain, so it compresses as photos do).
    QImage photo(1280, 960, QImage::Format_RGB32);
    QRandomGenerator random(11);
    for (int y = 0; y < photo.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            const int grain = int(random.bounded(24));
            line[x] = qRgb((x / 6 + grain) & 0xFF, (y / 4 + grain) & 0xFF, ((x + y) / 10 + grain) & 0xFF);
        }
    }
    const QString first = dir.filePath("photo0000.jpg");
    if (!photo.save(first, "JPG", 90)) {
        std::fprintf(stderr, "bench photos_browse: cannot write the photos\n");
        return 1;
    }
    for (int i = 1; i < 1000; ++i)
        QFile::copy(first, dir.filePath(QStringLiteral("photo%1.jpg").arg(i, 4, 10, QLatin1Char('0'))));

    // The program's window, whatever the folder holds, against a bare one, offscreen and
    // on a real X server where Xvfb is installed; the runs take turns on a program
    // folder seeded by the first.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("OLVANE_HOME", dir.filePath("home"));
    env.insert("OLVANE_DRIVE_C", dir.filePath("c"));
    env.insert("HOME", dir.filePath("c"));
    env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
    env.insert("XDG_CACHE_HOME", dir.filePath("cache"));
    usePrivateRuntimeFolder(env, dir.filePath("runtime"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    const QList<Launch> programs = {{QCoreApplication::applicationDirPath() + "/bare_window", {}},
                                    {QStringLiteral(OLVANE_BIN_DIR "/Pennor"), {dir.path()}}};
    const int rounds = benchRuns(15);
    if (runUntilShown(programs[1].program, programs[1].arguments, env).ms < 0) {
        std::fprintf(stderr, "bench photos_browse: Pennor did not show its window\n");
        return 1;
    }
    Measured offscreen, offscreenDrawn;
    if (!measureStarts("photos_browse", programs, env, rounds, offscreen)
        || !measureStarts("photos_browse", programs, env, rounds, offscreenDrawn, QStringLiteral("drawn")))
        return 1;
    Measured xvfb, xvfbDrawn;
    {
        VirtualDisplay display;
        if (display.isRunning()) {
            const SessionBus bus(env);
            const QProcessEnvironment x = onDisplay(env, display, bus);
            // The server, too, sets up on first use.
            runUntilShown(programs[0].program, {}, x);
            if (!measureStarts("photos_browse", programs, x, rounds, xvfb)
                || !measureStarts("photos_browse", programs, x, rounds, xvfbDrawn, QStringLiteral("drawn")))
                return 1;
        }
    }

    imaging::initialize();
    // The same window lists the folder each time; the cache is emptied before the
    // first listings and kept for the later ones.
    photos::frmPhotoViewer window;
    showAndPaint(window);
    Listing uncached{1e9, {}, {}};
    // The thumbnails of a screenful further on, made from the files and then read from
    // the cache (scrolled away and back: those scrolled away let go of their pictures).
    double made = 1e9;
    double cached = 1e9;
    // A bare program would read the folder and decode the thumbnails it shows, at the
    // reduced size that covers the pictures shown. Measured between the listings, each
    // once the thumbnails before it are stored, so that both see the machine alike.
    double floor = 1e9;
    for (int run = 0; run < 5; ++run) {
        QDir(imaging::thumbnailcache::folder()).removeRecursively();
        const Listing l = listUntilShown(window, dir.path());
        if (l.ms < uncached.ms)
            uncached = l;
        // The listing's thumbnails are stored first, so that the screenful is made on
        // an idle pool, as it is then read from the cache.
        imaging::thumbnailPool().waitForDone();
        made = std::min(made, msScrolledUntilShown(window, 500));
        imaging::thumbnailPool().waitForDone();  // the thumbnails stored
        for (int again = 0; again < 2; ++again) {
            msScrolledUntilShown(window, 0);
            cached = std::min(cached, msScrolledUntilShown(window, 500));
        }
        imaging::thumbnailPool().waitForDone();
        QElapsedTimer clock;
        clock.start();
        const QFileInfoList files = QDir(dir.path()).entryInfoList(QDir::Files, QDir::Name);
        // One task for each worker thread, all started at once, each taking the next file.
        QList<QImage> pictures(l.shown.size());
        std::atomic<int> next{0};
        QThreadPool &pool = imaging::thumbnailPool();
        for (int t = 0; t < std::min(pool.maxThreadCount(), int(l.shown.size())); ++t) {
            pool.start([&l, &pictures, &next] {
                for (int i = next++; i < l.shown.size(); i = next++)
                    pictures[i] = imaging::loadShown(l.shown.at(i), l.pictureBox).image;
            });
        }
        pool.waitForDone();
        floor = std::min(floor, clock.nsecsElapsed() / 1e6);
    }
    const QStringList shown = uncached.shown;
    if (shown.isEmpty()) {
        std::fprintf(stderr, "bench photos_browse: the listing showed no thumbnail\n");
        return 1;
    }
    reportBench("photos_browse", uncached.ms, floor, 1.5);
    reportBench("photos_browse_cached", cached, made, 0.2);
    // The bare window shows before it has read the font configuration or measured a
    // text (its label has a set size and no layout), which a window that lays out its
    // captions cannot; until both have drawn their texts, both have done that work.
    reportStarts("photos_browse_window", offscreen, 1, rounds, 1.2);
    reportStarts("photos_browse_window_drawn", offscreenDrawn, 1, rounds, 1.2);
    if (xvfb.median.isEmpty()) {
        std::printf("bench photos_browse: Xvfb is not installed; no figures on an X server\n");
    } else {
        reportStarts("photos_browse_window_xvfb", xvfb, 1, rounds, 1.2);
        reportStarts("photos_browse_window_drawn_xvfb", xvfbDrawn, 1, rounds, 1.2);
    }
    std::printf("bench photos_browse: %lld thumbnails on screen of 1000 listed\n", static_cast<long long>(shown.size()));
    return 0;
}
