#include "EditableCombo.h"

#include <QComboBox>

namespace ui {

void makeEditable(QComboBox *box)
{
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // Without a completer the box completes nothing, and Enter takes a listed entry only
    // when it matches exactly, case and all.
    box->setCompleter(nullptr);
}

}  // namespace ui
