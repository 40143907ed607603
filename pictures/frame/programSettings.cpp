/*
 * Gives the shared variables their storage and their values before loading.
 */
#include "programSettings.h"

namespace pictures {

db::DatabasePtr UserDatabase;
QString PhotoDatabaseName;
bool PhotoMergeOn = false;
qint16 GridFontSize = 0;
bool NationalDateFormat = false;
QString CopyMoveMode;

}  // namespace pictures
