// bench organizer_filter: one pick in the file organizer's extension filter ("*.CSV", a
// tenth of the files) over a folder of 100,000 files listed in its grid, the first file
// shown previewed, against a bare read of the same folder with each file's size and
// dates. bench organizer_filter_growth: the pick over 100,000 files against the same
// over 10,000.
#include "benchutils.h"

#include "common/ui/FlexGrid.h"
#include "platform/Services.h"
#include "utility/organizer/frmExpl.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>

using utility::frmExpl;

namespace {

// The window's controls, found by their object names.
QComboBox *cboExt(QObject *w) { return w->findChild<QComboBox *>(QStringLiteral("cboExt")); }
ui::FlexGrid *FileGrid(QObject *w) { return w->findChild<ui::FlexGrid *>(QStringLiteral("FileGrid")); }
QTreeWidget *tvFolder(QObject *w) { return w->findChild<QTreeWidget *>(QStringLiteral("tvFolder")); }

const char *const kExtensions[] = {"txt", "csv", "doc", "rtf", "log", "dat", "ini", "xml", "md", "cfg"};

bool writeFolder(const QString &folder, int count)
{
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
        QFile f(folder + QStringLiteral("/file %1.%2").arg(i, 6, 10, QLatin1Char('0')).arg(QLatin1String(kExtensions[i % 10])));
        if (!f.open(QIODevice::WriteOnly) || f.write("a,line,of,text\n") < 0)
            return false;
    }
    return true;
}

void pick(frmExpl &w, const QString &text)
{
    const int i = cboExt(&w)->findText(text);
    cboExt(&w)->setCurrentIndex(i);
    emit cboExt(&w)->activated(i);
    QCoreApplication::processEvents();
}

struct Measure {
    double ours = 0;
    double floor = 0;
    bool ok = false;
};

Measure measure(frmExpl &w, const QString &folder, int count)
{
    Measure m;
    w.ListFolderFiles(folder);
    QCoreApplication::processEvents();
    if (FileGrid(&w)->Rows() != count + 2 || cboExt(&w)->findText(QStringLiteral("*.CSV")) < 0)
        return m;
    // Each pick is made with every file shown, as after a fresh listing.
    m.ours = 1e12;
    for (int run = 0; run < benchRuns(5); ++run) {
        pick(w, QStringLiteral("*.*"));
        m.ours = std::min(m.ours, bestOfMs(1, [&] { pick(w, QStringLiteral("*.CSV")); }));
    }
    int shown = 0;
    for (int r = 2; r < FileGrid(&w)->Rows(); ++r)
        shown += FileGrid(&w)->RowHidden(r) ? 0 : 1;
    qint64 sink = 0;
    m.floor = bestOfMs(benchRuns(5), [&] {
        const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::NoSort);
        for (const QFileInfo &file : files)
            sink += file.size() + file.lastModified().toSecsSinceEpoch() + file.birthTime().toSecsSinceEpoch();
    });
    m.ok = shown == count / 10 && sink != 42;
    return m;
}

}  // namespace

int main(int argc, char **argv)
{
    QTemporaryDir root;
    useBenchFolders(root.path());
    QApplication app(argc, argv);
    platform::services().paths().ensureProgramFolder();
    const QString small = root.path() + "/small";
    const QString large = root.path() + "/large";
    if (!writeFolder(small, 10000) || !writeFolder(large, 100000)) {
        std::fprintf(stderr, "bench organizer_filter: cannot write the folders\n");
        return 1;
    }
    frmExpl w;
    w.show();
    // The window lists its start folder once it is on screen.
    QElapsedTimer started;
    started.start();
    while (tvFolder(&w)->topLevelItemCount() == 0 && started.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    const Measure tenThousand = measure(w, small, 10000);
    const Measure hundredThousand = measure(w, large, 100000);
    if (!tenThousand.ok || !hundredThousand.ok) {
        std::fprintf(stderr, "bench organizer_filter: the filter did not show the files of its extension\n");
        return 1;
    }
    reportBench(QStringLiteral("organizer_filter"), hundredThousand.ours, hundredThousand.floor, 1.5);
    // Ten times the files: a pick takes about ten times as long, not a hundred.
    reportBench(QStringLiteral("organizer_filter_growth"), hundredThousand.ours, tenThousand.ours, 12.0);
    return 0;
}
