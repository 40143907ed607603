#pragma once

class QComboBox;

namespace ui {

// Makes a combo box take typing: its list suggests what was typed in a pop-up, and never
// completes it in the box, never changes its letter case and never adds it to the list,
// so that what the box holds is what was typed or picked.
void makeEditable(QComboBox *box);

}  // namespace ui
