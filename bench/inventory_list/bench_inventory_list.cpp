// bench inventory_list: the linen list opened on 50,000 linen rows until it is laid out,
// coloured and painted, against a bare read of the same rows.
#include "benchutils.h"

#include "../inventory_filter/InventoryBench.h"

#include "common/ui/DataGrid.h"
#include "household/frame/MDI.h"
#include "household/linen/Linen.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QTemporaryDir root;
    if (!household::bench::prepare(root))
        return 1;
    QApplication app(argc, argv);
    household::bench::seedRows();

    int shown = 0;
    const double ours = bestOfMs(3, [&] {
        household::Linen w;
        w.show();
        QCoreApplication::processEvents();
        const auto *grid = w.findChild<ui::DataGrid *>(QStringLiteral("Grid1"));
        shown = grid->Rows() - grid->FixedRows();
    });
    if (shown != household::bench::kRows) {
        std::fprintf(stderr, "bench inventory_list: the grid lists %d rows\n", shown);
        return 1;
    }
    int read = 0;
    const double floor = bestOfMs(3, [&] { read = household::bench::bareRead(); });
    reportBench("inventory_list", ours, floor, 3.0);
    household::MDI::destroyInstance();
    return read == household::bench::kRows ? 0 : 1;
}
