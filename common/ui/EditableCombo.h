#pragma once

class QComboBox;

namespace ui {

// Makes a combo box take typing: its list drops down from the arrow, and what is typed is
// never completed, changed in letter case or added to the list, so that what the box
// holds is what was typed or picked.
void makeEditable(QComboBox *box);

}  // namespace ui
