// bench inventory_filter: one filter run of the open linen list that lists all its
// 50,000 rows again, until painted, against a bare read of the same rows.
#include "benchutils.h"

#include "InventoryBench.h"

#include "common/ui/DataGrid.h"
#include "common/ui/ToolBars.h"
#include "household/frame/MDI.h"
#include "household/linen/Linen.h"

#include <QApplication>
#include <QComboBox>
#include <cstdio>

int main(int argc, char **argv)
{
    QTemporaryDir root;
    if (!household::bench::prepare(root))
        return 1;
    QApplication app(argc, argv);
    household::bench::seedRows();

    household::Linen w;
    w.show();
    QCoreApplication::processEvents();
    w.findChild<ui::ToolBars *>(QStringLiteral("TBank"))->clickTool(QStringLiteral("Filter"));
    QComboBox *item = w.filterCombo(QStringLiteral("cmbFCat"));
    // Each run goes from a filter that lists nothing to "All", which lists every row.
    double ours = -1;
    for (int run = 0; run < 5; ++run) {
        item->setEditText(QStringLiteral("none"));
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        item->setEditText(QStringLiteral("All"));
        QCoreApplication::processEvents();
        const double ms = timer.nsecsElapsed() / 1.0e6;
        if (ours < 0 || ms < ours)
            ours = ms;
    }
    const auto *grid = w.findChild<ui::DataGrid *>(QStringLiteral("Grid1"));
    const int shown = grid->Rows() - grid->FixedRows();
    if (shown != household::bench::kRows) {
        std::fprintf(stderr, "bench inventory_filter: the grid lists %d rows\n", shown);
        return 1;
    }
    int read = 0;
    const double floor = bestOfMs(5, [&] { read = household::bench::bareRead(); });
    reportBench("inventory_filter", ours, floor, 3.0);
    return read == household::bench::kRows ? 0 : 1;
}
