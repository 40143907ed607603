#pragma once

namespace ui {
class FlexGrid;
}

// The notebook's list-document grid.
namespace utility {

// 500 rows and 50 columns, one fixed row headed "C1" … "C49" and one fixed column
// headed "R1" … "R499"; nothing else of the grid is touched.
void InitListGrid(ui::FlexGrid *grid);

}  // namespace utility
