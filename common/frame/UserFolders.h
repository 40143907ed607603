#pragma once

#include <QString>
#include <QStringList>

// The user-files tree on drive C that the family's programs keep their exports, notes
// and pictures in. Every code base creates it the same way; a code base whose tree has
// a folder more passes its own list.
namespace familyframe::userfiles {

// The tree, parents first, as Windows paths.
const QStringList &UserFolders();

// Creates each folder of the list that is missing, in order. The first folder that
// cannot be created ends it: false, and the folders after it are not tried.
bool CreateUserFolders(const QStringList &folders = UserFolders());

// Creates one folder (a Windows path) when it is missing; false when it cannot.
bool CreateFolder(const QString &windowsPath);

}  // namespace familyframe::userfiles
