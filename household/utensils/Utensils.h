#pragma once

#include "household/inventory/InventoryWindow.h"

namespace household {

// The crockery and utensils: the rows of WMA_HomeInventory in the categories
// 'Crockery', 'Cutlery', 'Silver' and 'Stainless Steel', each with its category. The
// start-up window of Crandle.
class Utensils : public InventoryWindow {
    Q_OBJECT
public:
    explicit Utensils(QWidget *parent = nullptr);

    static InventoryProfile utensilsProfile();

    // The item list's statement for a category: the utensils program's lookup items of
    // that category, those marked 'C' only outside national mode. The category is a
    // value of the statement, whatever it holds.
    static std::pair<QString, QVariantList> itemListStatement(const QString &category, bool national);

protected:
    // A category presets design and colour: silver and stainless steel are their own
    // design and colour; any other category clears both.
    void editorChanged(const QString &field, const QString &text) override;
    std::pair<QString, QVariantList> listStatement(const DetailField &field) const override;
};

}  // namespace household
