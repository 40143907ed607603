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

}  // namespace utility
