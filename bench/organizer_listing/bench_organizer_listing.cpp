// bench organizer_listing: a folder of 10,000 files listed into the file organizer's
// grid, against a bare read of the same folder with each file's size and dates.
#include "benchutils.h"

#include "common/ui/FlexGrid.h"
#include "platform/Services.h"
#include "utility/organizer/frmExpl.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using utility::frmExpl;

namespace {

// The window's controls, found by their object names.
ui::FlexGrid *FileGrid(QObject *w) { return w->findChild<ui::FlexGrid *>(QStringLiteral("FileGrid")); }

}  // namespace

int main(int argc, char **argv)
{
    // Declared first and so destroyed last: the folder is removed only after the window and the
    // application are gone.
    QTemporaryDir root;
    useBenchFolders(root.path());
    QApplication app(argc, argv);
    platform::services().paths().ensureProgramFolder();

    const QString folder = root.path() + "/files";
    QDir().mkpath(folder);
    for (int i = 0; i < 10000; ++i) {
        // Five padded digits give distinct names from 00000 to 09999. The file closes at the end
        // of each pass, which flushes its line to disk before the listing reads sizes.
        QFile f(folder + QStringLiteral("/file %1.txt").arg(i, 5, 10, QLatin1Char('0')));
        if (!f.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "bench organizer_listing: cannot write the folder\n");
            return 1;
        }
        f.write("a line of text\n");
    }

    frmExpl w;
    w.show();
    // Handles the events queued by showing the window, so they don't count towards the first timed
    // run.
    QCoreApplication::processEvents();
    const double ours = bestOfMs(5, [&] {
        w.ListFolderFiles(folder);
        QCoreApplication::processEvents();
    });
    // 10,000 files plus the two rows at the top of the grid that hold no file.
    if (FileGrid(&w)->Rows() != 10002) {
        std::fprintf(stderr, "bench organizer_listing: the grid lists %d rows\n", FileGrid(&w)->Rows());
        return 1;
    }
    qint64 sink = 0;
    const double floor = bestOfMs(5, [&] {
        // Unsorted, so the floor carries no ordering cost; hidden files are included.
        const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::NoSort);
        for (const QFileInfo &file : files)
            sink += file.size() + file.lastModified().toSecsSinceEpoch() + file.birthTime().toSecsSinceEpoch();
    });
    reportBench("organizer_listing", ours, floor, 3.0);
    // Using the sum in the exit code keeps the reads of size and dates from being optimised away.
    // It adds up over all five runs, and its value has no other meaning.
    return sink == 42 ? 2 : 0;
}
