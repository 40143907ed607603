/*
 * Gives the shared variables their single definition and their starting values. Code that includes
 * the header reads and writes them directly, so a change is seen everywhere at once.
 */
#include "utilityModule.h"

namespace utility {

db::DatabasePtr UserDatabase;
bool NationalDateFormat = false;

QList<QSqlRecord> SharedRecordset;
QString OrganizerViewMode;
QString RootFolderPath;
QString DefaultFolderPath;
QString User1FolderPath;
QString User2FolderPath;
QString EditPicturePath;
bool PictureChanged = false;
QString WorkingPicturePath;
QString LastToolKey;
QString CallingFormName;
quint32 PenColor = 0;
int PenWidth = 2;
int PenStyle = 1;
int PenMode = 13;
QString NoteDocumentPath;
QString PromptAnswer;
bool PromptCancelled = false;

}  // namespace utility
