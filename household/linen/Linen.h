#pragma once

#include "household/inventory/InventoryWindow.h"

namespace household {

// "Home Inventory-Linen": the household's linen, the rows of WMA_HomeInventory in the
// category 'Linen'. The start-up window of Sornet.
class Linen : public InventoryWindow {
    Q_OBJECT
public:
    explicit Linen(QWidget *parent = nullptr);

    static InventoryProfile linenProfile();
};

}  // namespace household
