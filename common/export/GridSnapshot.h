#pragma once

namespace ui {
class DataGrid;
class FlexGridData;
}

namespace exporting {

// What a bound grid shows, as a plain grid that the export dialog and the writers take:
// the columns in their order with their captions, widths and hidden flags, every row
// with its texts as shown and its cells' colours, the grid's font and merging.
void CopyShownGrid(const ui::DataGrid &from, ui::FlexGridData &to);

}  // namespace exporting
