#pragma once

#include "common/db/Database.h"

// The utility code base's module variables: one set per process.
namespace utility {

// The user database that the utility's windows share; a help button opens it afresh.
extern db::DatabasePtr UserDatabase;
// True selects day-first dates. Set by the main frame's load step; False until then.
extern bool NationalDateFormat;

}  // namespace utility
