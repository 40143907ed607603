/*
 * Gives the header's extern variables their one definition and starting values.
 */
#include "utilityModule.h"

namespace utility {

db::DatabasePtr UserDatabase;
bool NationalDateFormat = false;

}  // namespace utility
