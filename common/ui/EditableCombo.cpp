#include "EditableCombo.h"

#include <QComboBox>
#include <QCompleter>

namespace ui {

void makeEditable(QComboBox *box)
{
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // Enter takes a listed entry only when it matches exactly; the completer's case rule
    // is the one it uses.
    if (QCompleter *completer = box->completer()) {
        completer->setCompletionMode(QCompleter::PopupCompletion);
        completer->setCaseSensitivity(Qt::CaseSensitive);
    }
}

}  // namespace ui
