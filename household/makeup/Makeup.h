#pragma once

#include "household/inventory/InventoryWindow.h"

namespace household {

// "Favorite Makeup": the user's makeup products by type, brand, shade and number, with
// a note, in WMA_Makeup. The start-up window of Pellow.
//
// The list runs on the inventory engine, whose members carry the inventories' names.
// The makeup list's own names for them:
//   DataMakeup (the rows' source, objectName "DataMakeup")  DataHome
//   StartAdd, StartFormEdit                                 RecAdd, RecEdit
//   MoveToNextRecord, MoveToPreviousRecord                  RecNext, RecPrevious
//   ApplyEditingTools, ApplyViewingTools                    EditModeTools, ViewModeTools
//   HideCellClipboardTools                                  HideClipTools
//   ClearSortMarks                                          ClearSortToolMarks
//   LockEntryFields, UnlockEntryFields                      LockGrid, UnlockGrid
//   GridEditing                                             EditPending
//   ToolClipboardText, KeyClipboardText                     ToolClipText, KeyCopyText
//   PrevCellRow/PrevCellCol, CurCellRow/CurCellCol          PrevRow/PrevCol, CurRow/CurCol
//   MessageTitle                                            MessageTitle (household frame)
class Makeup : public InventoryWindow {
    Q_OBJECT
public:
    explicit Makeup(QWidget *parent = nullptr);

    static InventoryProfile makeupProfile();

    // The grid's layout: type, brand, shade and number at positions 1 to 4 under their
    // captions, every other column hidden, equal types merged.
    void LayoutGrid();

protected:
    void layoutAfterSave() override;
    bool ownSort(const QString &id) override;
    void buildCellLists() override;
};

}  // namespace household
