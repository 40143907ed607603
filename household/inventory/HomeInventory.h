#pragma once

#include "InventoryProfile.h"

// What the two lists of WMA_HomeInventory (linen; crockery and utensils) share: their
// toolbar, its dispatch and tool states, the grid's keyword search and cell editing
// over the lookup table, their messages. Each list changes what is its own.
namespace household {

InventoryProfile homeInventoryProfile();

// A tool of the collection and the dispatch row of an id, for a list to change.
ToolDef *findTool(InventoryProfile &profile, const QString &id);
DispatchRow *findDispatch(InventoryProfile &profile, const QString &id);

}  // namespace household
