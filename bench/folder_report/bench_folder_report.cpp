// bench folder_report: the "Folder Details Report" window opened on the report of a
// folder of 100,000 files, until its first page is shown, against a bare listing of the
// folder with each file's size and dates. bench folder_report_growth: that time for
// 100,000 files against 10,000, which grows about ten times, not more.
// bench folder_report_count: the count of all the pages that follows, against the same
// listing. bench folder_report_memory: the heap the window holds a file line once
// counted (for 100,000 files less for 10,000, per file), against a budget of 1 KB.
#include "benchutils.h"

#include "common/files/FolderWalker.h"
#include "common/report/ReportViewer.h"
#include "testutils.h"
#include "utility/frame/utilityModule.h"
#include "utility/organizer/ReportFolder.h"
#include "utility/organizer/folderReport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using utility::ReportFolder;

namespace {

// The window's controls, found by their object names.
report::ReportViewer *arV(QObject *w) { return w->findChild<report::ReportViewer *>(QStringLiteral("arV")); }

bool makeFolder(const QString &folder, int count)
{
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
        QFile f(folder + QStringLiteral("/document %1.txt").arg(i, 6, 10, QLatin1Char('0')));
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write("a line of text\n");
    }
    return true;
}

struct Opened {
    double firstPageMs = -1;
    double countedMs = -1;
    qint64 heap = 0;
    int pages = 0;
};

// The window opened as the organizer opens it, on the report just built.
Opened openReport(const utility::FolderFigures &figures)
{
    Opened out;
    const qint64 before = heapInUse();
    auto *window = new ReportFolder;
    QElapsedTimer clock;
    QObject::connect(arV(window), &report::ReportViewer::currentPageChanged, [&] {
        if (out.firstPageMs < 0 && arV(window)->shownPage())
            out.firstPageMs = double(clock.nsecsElapsed()) / 1e6;
    });
    clock.start();
    window->show();
    window->showReport(figures);
    while (!arV(window)->hasReport() || arV(window)->pageCount() <= 1)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    out.countedMs = double(clock.nsecsElapsed()) / 1e6;
    out.pages = arV(window)->pageCount();
    QApplication::processEvents();
    out.heap = heapInUse() - before;
    delete window;
    return out;
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    testing::Sandbox box;
    utility::UserDatabase = db::openUserDatabase();
    QTemporaryDir dir;
    constexpr int kSmall = 10000;
    constexpr int kLarge = 100000;
    const QString small = dir.filePath(QStringLiteral("small"));
    const QString large = dir.filePath(QStringLiteral("large"));
    if (!makeFolder(small, kSmall) || !makeFolder(large, kLarge)) {
        std::fprintf(stderr, "bench folder_report: cannot write the folders\n");
        return 1;
    }
    files::FolderWalker walker;
    const auto build = [&](const QString &folder) {
        const utility::FolderReportOutcome built = utility::BuildFolderReport(folder, false, walker);
        return built.result == utility::FolderReportResult::Built ? built.figures : std::nullopt;
    };

    // A first opening sets up what every one shares (fonts, styles).
    std::optional<utility::FolderFigures> figures = build(small);
    if (!figures) {
        std::fprintf(stderr, "bench folder_report: the report was not built\n");
        return 1;
    }
    openReport(*figures);
    const int runs = benchRuns(3);
    QList<double> smallFirst, largeFirst, largeCounted;
    qint64 smallHeap = 0, largeHeap = 0;
    int largePages = 0;
    for (int run = 0; run < runs; ++run) {
        const Opened o = openReport(*figures);
        smallFirst << o.firstPageMs;
        smallHeap = o.heap;
    }
    figures = build(large);
    if (!figures) {
        std::fprintf(stderr, "bench folder_report: the large report was not built\n");
        return 1;
    }
    for (int run = 0; run < runs; ++run) {
        const Opened o = openReport(*figures);
        largeFirst << o.firstPageMs;
        largeCounted << o.countedMs;
        largeHeap = o.heap;
        largePages = o.pages;
    }

    qint64 sink = 0;
    const double floor = bestOfMs(runs, [&] {
        const QFileInfoList files = QDir(large).entryInfoList(QDir::Files | QDir::Hidden, QDir::NoSort);
        for (const QFileInfo &file : files)
            sink += file.size() + file.lastModified().toSecsSinceEpoch() + file.birthTime().toSecsSinceEpoch();
    });
    const double first = *std::min_element(largeFirst.cbegin(), largeFirst.cend());
    const double firstSmall = *std::min_element(smallFirst.cbegin(), smallFirst.cend());
    reportBench(QStringLiteral("folder_report"), first, floor, 1.0);
    reportBench(QStringLiteral("folder_report_growth"), first, firstSmall, 12.0);
    reportBench(QStringLiteral("folder_report_count"), *std::min_element(largeCounted.cbegin(), largeCounted.cend()),
                floor, 2.0);
    reportBytes(QStringLiteral("folder_report_memory"), double(largeHeap - smallHeap) / (kLarge - kSmall), 1024, 1.0);
    std::printf("bench folder_report: %d and %d files; %d pages; %.0f bytes held for %d files\n", kSmall, kLarge,
                largePages, double(largeHeap), kLarge);
    return sink == 42 ? 2 : 0;
}
