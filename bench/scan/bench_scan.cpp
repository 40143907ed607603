// bench scan: the file-database view's scan of 1,000 folders of 100 files each into
// FileDetails (categories, one transaction), against the same walk in the same run
// that reads the same facts of every file and stores nothing.
#include "benchutils.h"

#include "common/db/Database.h"
#include "common/files/FolderWalker.h"
#include "utility/organizer/OrganizerFiles.h"
#include "utility/organizer/folderScan.h"
#include "utility/frame/utilityModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kFolders = 1000;
constexpr int kFilesPerFolder = 100;

// Builds kFolders folders directly under root, each with kFilesPerFolder one-byte files, and gives
// up at the first folder or file that cannot be made.
bool makeTree(const QString &root)
{
    const char *extensions[] = {"doc", "jpg", "mp3", "txt", "pdf", "mkv", "zip", "xyz", "html", ""};
    for (int f = 0; f < kFolders; ++f) {
        const QString folder = QStringLiteral("%1/folder%2").arg(root).arg(f, 4, 10, QLatin1Char('0'));
        if (!QDir().mkpath(folder))
            return false;
        for (int i = 0; i < kFilesPerFolder; ++i) {
            // The ten endings repeat, so each folder holds ten files of each: i = 13 gives
            // file13.txt, and i = 19 takes the empty ending and gives file19, without a dot.
            const char *ext = extensions[i % 10];
            QFile file(QStringLiteral("%1/file%2%3%4").arg(folder).arg(i).arg(*ext ? "." : "").arg(QLatin1String(ext)));
            if (!file.open(QIODevice::WriteOnly))
                return false;
            file.write("x");
        }
    }
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The database's home is kept apart from the tree, so that nothing written there is walked and
    // the count of files stays exact.
    QTemporaryDir home;
    QTemporaryDir tree;
    if (!home.isValid() || !tree.isValid()) {
        std::fprintf(stderr, "bench scan: no temporary folder\n");
        return 1;
    }
    qputenv("OLVANE_HOME", home.path().toLocal8Bit());
    qputenv("OLVANE_DRIVE_C", home.path().toLocal8Bit());
    if (!makeTree(tree.path())) {
        std::fprintf(stderr, "bench scan: the tree of files could not be made\n");
        return 1;
    }
    utility::UserDatabase = db::openUserDatabase();
    if (!utility::UserDatabase) {
        std::fprintf(stderr, "bench scan: the user database could not be opened\n");
        return 1;
    }
    // LogPath1 is handed only the walker, so the folder is set here, the same one that walkOnly
    // walks.
    utility::DefaultFolderPath = tree.path();
    files::FolderWalker walker;

    // The floor: the walk itself, reading of every file what the scan stores.
    qint64 seen = 0;
    // Runs several times, so the count starts afresh each time and ends as that of the last run.
    const auto walkOnly = [&] {
        seen = 0;
        qint64 bytes = 0;
        walker.walk(tree.path(), [&](const files::FolderVisit &folder) {
            for (const QFileInfo &file : folder.files) {
                bytes += file.size() + utility::fileAttributes(file);
                bytes += files::creationTime(file).toSecsSinceEpoch() + file.lastModified().toSecsSinceEpoch();
                ++seen;
            }
        });
        // Using the sum keeps the reads above from being idle work; a sum of zero sets a count
        // that the check after the timing refuses.
        if (bytes == 0)
            seen = -1;
    };
    utility::ScanOutcome outcome;
    const auto scan = [&] { outcome = utility::LogPath1(walker); };

    walkOnly();  // the file system's caches warmed for both
    const double floorMs = bestOfMs(3, walkOnly);
    const double oursMs = bestOfMs(3, scan);
    // Both must have covered the whole tree, 1000 * 100 = 100,000 files, or the times are not
    // comparable; outcome is that of the last scan.
    if (seen != qint64(kFolders) * kFilesPerFolder || outcome.result != utility::ScanResult::Completed
        || outcome.rows != seen) {
        std::fprintf(stderr, "bench scan: the scan stored %lld of %lld files\n", outcome.rows, seen);
        return 1;
    }
    reportBench(QStringLiteral("scan"), oursMs, floorMs, 3);
    // The global would outlive main's locals, so its hold on the database is let go while app and
    // the home folder still exist.
    utility::UserDatabase.reset();
    return 0;
}
