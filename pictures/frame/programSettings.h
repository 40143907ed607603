#pragma once

#include "common/db/Database.h"

#include <QString>

// What the picture programs' windows share: the user-database connection and the
// settings that the hidden main frame reads when it loads.
namespace pictures {

// Opened by the frame's load step; the help buttons open it afresh and put theirs here.
extern db::DatabasePtr UserDatabase;

extern QString PhotoDatabaseName;  // the current photo database ("Demo'" when none is named)
extern bool PhotoMergeOn;
extern qint16 GridFontSize;
extern bool NationalDateFormat;
extern QString CopyMoveMode;  // "Copy", "Move" or empty

}  // namespace pictures
