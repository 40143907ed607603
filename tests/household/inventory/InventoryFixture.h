#pragma once

#include "common/db/Database.h"
#include "testutils.h"

#include <QStringList>
#include <QVariantMap>

namespace household {
class InventoryWindow;
}

// The rows the inventory tests work on: five linen rows (an apostrophe, a name in another
// script, Nulls), four crockery and cutlery rows sharing an item and a design with the
// linen (one design with an apostrophe), and lookup rows of both programs, two of them
// marked deleted.
namespace fixture {

void addInventoryRows(const db::DatabasePtr &database);

// A row of WMA_HomeInventory by its ID: its fields by name (Null as an invalid value).
QVariantMap row(const db::DatabasePtr &database, int id);
int rowCount(const db::DatabasePtr &database, const QString &where = QString());

// The column of the grid whose key is the field, and the texts of one column in the
// order the grid shows its data rows.
QStringList columnTexts(household::InventoryWindow &window, const QString &field);

// Runs f and closes the modal window that comes up (the products page, the export
// dialog); its class name, or "" when none came.
QString modalShown(const std::function<void()> &f);

}  // namespace fixture
