#pragma once

#include "common/db/Schema.h"

// The reference database olvaneinfo.dll: data the suite ships for the user to pick
// from. One function per code base, as for the user database.
namespace db::schema {
Schema dbutilityReferenceTables();
Schema convertersReferenceTables();
Schema contactReferenceTables();
}  // namespace db::schema
