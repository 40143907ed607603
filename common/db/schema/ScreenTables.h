#pragma once

#include "common/db/Schema.h"

// The screen saver's own database OlvaneScreen.mdb: the pictures it shows.
namespace db::schema {
Schema screenTables();
}  // namespace db::schema
