// bench organizer_sort: the organizer's sort tools that its menu holds (by size, created
// date and name, each from the order the one before left) over a folder of 100,000 files
// listed in its grid, a tenth of them marked and the filter showing a tenth; against
// stable sorts in the same sequence of the rows' keys held in memory (bytes, times and
// names in the grid's generic order). bench organizer_sort_growth: the sorts over
// 100,000 files against the same over 10,000.
#include "benchutils.h"

#include "common/ui/FlexGrid.h"
#include "common/ui/ToolBars.h"
#include "platform/Services.h"
#include "utility/organizer/OrganizerFiles.h"
#include "utility/organizer/frmExpl.h"
#include "utility/organizer/organizerGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <utime.h>

using utility::frmExpl;

namespace {

// The window's controls, found by their object names.
QComboBox *cboExt(QObject *w) { return w->findChild<QComboBox *>(QStringLiteral("cboExt")); }
ui::FlexGrid *FileGrid(QObject *w) { return w->findChild<ui::FlexGrid *>(QStringLiteral("FileGrid")); }
ui::ToolBars *SSActiveToolBars1(QObject *w) { return w->findChild<ui::ToolBars *>(QStringLiteral("SSActiveToolBars1")); }
QTreeWidget *tvFolder(QObject *w) { return w->findChild<QTreeWidget *>(QStringLiteral("tvFolder")); }

const char *const kExtensions[] = {"txt", "csv", "doc", "rtf", "log", "dat", "ini", "xml", "md", "cfg"};
const char *const kTools[] = {"ID_BySize", "ID_cByDate", "ID_ByName"};

// Files of several sizes and modification days, named in no order of either.
bool writeFolder(const QString &folder, int count)
{
    QDir().mkpath(folder);
    QRandomGenerator random(20261220 + count);
    const QByteArray content(4096, 'x');
    for (int i = 0; i < count; ++i) {
        const QString path = folder + QStringLiteral("/%1 file %2-%3.%4")
                                          .arg(QLatin1String(kExtensions[random.bounded(10)]))
                                          .arg(random.bounded(1000000))
                                          .arg(i)
                                          .arg(QLatin1String(kExtensions[i % 10]));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(content.constData(), random.bounded(1, 4096)) < 0)
            return false;
        f.close();
        const qint64 when = QDateTime(QDate(2020, 1, 1), QTime(12, 0)).toSecsSinceEpoch() + random.bounded(2000) * 86400;
        const struct utimbuf times{time_t(when), time_t(when)};
        if (::utime(QFile::encodeName(path).constData(), &times) != 0)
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

// The keys of the rows as listed, by which the floor sorts.
struct Keys {
    QList<double> sizes;
    QList<QDateTime> created;
    QList<utility::SortKey> names;
};

Keys keysOf(frmExpl &w)
{
    Keys k;
    const ui::FlexGrid &grid = *FileGrid(&w);
    const int location = grid.ColIndex(QStringLiteral("Location"));
    const int name = grid.ColIndex(QStringLiteral("Name"));
    for (int r = 2; r < grid.Rows(); ++r) {
        const QFileInfo info(grid.TextMatrix(r, location));
        k.sizes << double(info.size());
        k.created << files::creationTime(info);
        k.names << utility::genericKey(grid.TextMatrix(r, name));
    }
    return k;
}

Measure measure(frmExpl &w, const QString &folder, int count)
{
    Measure m;
    w.ListFolderFiles(folder);
    QCoreApplication::processEvents();
    if (FileGrid(&w)->Rows() != count + 2)
        return m;
    // A tenth of the rows marked, a tenth shown: colours and hidden rows go along.
    for (int r = 2; r < FileGrid(&w)->Rows(); r += 10)
        for (int c = 0; c < FileGrid(&w)->Cols(); ++c)
            FileGrid(&w)->setCellBackColor(r, c, utility::kMarkedRowColor);
    pick(w, QStringLiteral("*.CSV"));
    const Keys keys = keysOf(w);
    const int location = FileGrid(&w)->ColIndex(QStringLiteral("Location"));
    const QString current = FileGrid(&w)->TextMatrix(FileGrid(&w)->Row(), location);

    m.ours = bestOfMs(benchRuns(5), [&] {
        for (const char *tool : kTools) {
            SSActiveToolBars1(&w)->clickTool(QLatin1String(tool));
            QCoreApplication::processEvents();
        }
    });
    QList<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    m.floor = bestOfMs(benchRuns(5), [&] {
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys.sizes[a] < keys.sizes[b]; });
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys.created[a] < keys.created[b]; });
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return utility::genericCompare(keys.names[a], keys.names[b]) < 0; });
    });
    int shown = 0;
    int marked = 0;
    for (int r = 2; r < FileGrid(&w)->Rows(); ++r) {
        shown += FileGrid(&w)->RowHidden(r) ? 0 : 1;
        marked += FileGrid(&w)->CellBackColor(r, 0) == utility::kMarkedRowColor ? 1 : 0;
    }
    m.ok = shown == count / 10 && marked == count / 10 && FileGrid(&w)->TextMatrix(FileGrid(&w)->Row(), location) == current
           && SSActiveToolBars1(&w)->tool(QStringLiteral("ID_ByName"))->isChecked() && order.size() == count;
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
        std::fprintf(stderr, "bench organizer_sort: cannot write the folders\n");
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
        std::fprintf(stderr, "bench organizer_sort: a sort lost a row's mark, hidden state or current file\n");
        return 1;
    }
    reportBench(QStringLiteral("organizer_sort"), hundredThousand.ours, hundredThousand.floor, 3.0);
    // Ten times the files: the sorts take about ten times as long, not a hundred.
    reportBench(QStringLiteral("organizer_sort_growth"), hundredThousand.ours, tenThousand.ours, 12.0);
    return 0;
}
