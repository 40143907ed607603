#pragma once

#include "common/db/Database.h"

#include <QList>
#include <QSqlRecord>
#include <QString>

// The utility code base's module variables: one set per process.
namespace utility {

// The user database that the utility's windows share; a help button opens it afresh.
extern db::DatabasePtr UserDatabase;
// True selects day-first dates. Set by the main frame's load step; False until then.
extern bool NationalDateFormat;

// The file organizer's shared rows, read whole: the file categories at its start; the
// category set-up and the file-database view read theirs into it.
extern QList<QSqlRecord> SharedRecordset;
// "Folder" or "Database": the organizer's current view.
extern QString OrganizerViewMode;
// The organizer's folders: the start folder of its folder browsers, the start of the
// file-database scan and the two favourite folders.
extern QString RootFolderPath;
extern QString DefaultFolderPath;
extern QString User1FolderPath;
extern QString User2FolderPath;
// The picture that the picture editor works on.
extern QString EditPicturePath;
// The picture editor's working copy: True once it has been written, and where.
extern bool PictureChanged;
extern QString WorkingPicturePath;
// The key of the last tool the picture editor's toolbars handed towards an effect.
extern QString LastToolKey;
// The window that last opened a shared window.
extern QString CallingFormName;
// The picture editor's pen: colour (red + 256 green + 65536 blue), width 1 to 3,
// draw style and mix mode by their numbers.
extern quint32 PenColor;
extern int PenWidth;
extern int PenStyle;
extern int PenMode;
// The document that the rich-text editor opens.
extern QString NoteDocumentPath;
// The text prompt's last answer, and whether it was closed with Cancel.
extern QString PromptAnswer;
extern bool PromptCancelled;

}  // namespace utility
