/*
 * Sizes and labels the grid for list documents, setting the counts first so that the heading cells
 * exist when they are written.
 */
#include "modList.h"

#include "common/ui/FlexGrid.h"

namespace utility {

void InitListGrid(ui::FlexGrid *grid)
{
    grid->setRows(500);
    grid->setCols(50);
    grid->setFixedRows(1);
    grid->setFixedCols(1);
    for (int i = 1; i <= 49; ++i)
        grid->setTextMatrix(0, i, QStringLiteral("C%1").arg(i));
    for (int i = 1; i <= 499; ++i)
        grid->setTextMatrix(i, 0, QStringLiteral("R%1").arg(i));
}

}  // namespace utility
