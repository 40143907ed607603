#pragma once

#include "common/db/Schema.h"

// One function per code base; each lists the tables that code base adds to the user
// database.
namespace db::schema {
Schema utilityTables();
Schema organizerTables();
Schema notebookTables();
Schema editorsTables();
Schema dbutilityTables();
Schema contactTables();
Schema contactLinkTables();
Schema picturesTables();
Schema diaryTables();
Schema householdTables();
Schema recordsTables();
Schema convertersTables();
Schema trayTables();
Schema launcherTables();
Schema mailingListTables();
}  // namespace db::schema
