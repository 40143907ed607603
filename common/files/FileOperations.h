#pragma once

#include <QDateTime>
#include <QFileInfo>
#include <QString>

// File and folder operations that every window with file commands runs, written once:
// names typed by the user, paths compared as the file system sees them, and copies,
// moves and deletions that never leave half a file behind.
namespace files {

// When the file came into being where the file system keeps a birth time, else its
// last modification.
QDateTime creationTime(const QFileInfo &info);

// A name typed for a file or folder: not empty, no separator, not "." or "..".
bool isAcceptableName(const QString &name);
// Joins a folder and a name with one separator.
QString joinPath(const QString &folder, const QString &name);
// Whether two paths name the same file or folder. Paths that do not exist compare
// as cleaned absolute paths.
bool samePath(const QString &a, const QString &b);
// Whether something is at the path, a dangling symbolic link included.
bool pathTaken(const QString &path);
// Whether two paths lead to one file that exists: nothing missing is the same file.
bool sameFile(const QString &a, const QString &b);
// Whether `inner` is `outer` or lies below it.
bool isInside(const QString &inner, const QString &outer);

// What a file operation came to; `error` says why it failed, in words for the user.
struct FileResult {
    bool ok = true;
    QString error;
    explicit operator bool() const { return ok; }
    static FileResult failure(const QString &why) { return FileResult{false, why}; }
};

// Refuses to move, rename, replace or delete a database file that this program has open,
// or a folder that holds one: the engine would go on writing where nobody reads, or lose
// its log. Every window that moves or deletes a file asks this first, the Trash included.
FileResult mayMoveOrDelete(const QString &path);

// Moves a file or folder to the desktop's Trash, refused as mayMoveOrDelete refuses; a
// Trash that does not take it fails with `failure` and the Trash's why, the item staying
// where it was.
FileResult moveToTrash(const QString &path, const QString &failure);

// Copies a file. An existing target is replaced only when asked, and then only once
// the whole copy is written, so a failed copy leaves the target as it was. A database
// file the program has open is copied by the engine, with what its log holds.
FileResult copyFile(const QString &from, const QString &to, bool replace);
// Moves a file. Across file systems the file is copied, the copy checked, and only
// then is the original removed.
FileResult moveFile(const QString &from, const QString &to, bool replace);
FileResult deleteFile(const QString &path);
// Copies or moves a folder with everything in it into a new place; files already
// there are replaced only when asked. A folder cannot go into itself.
FileResult copyFolder(const QString &from, const QString &to, bool replaceFiles);
FileResult moveFolder(const QString &from, const QString &to, bool replaceFiles);
FileResult createFolder(const QString &path);

// Read-only is the lack of write permission: setting it clears every write
// permission, clearing it gives the owner write permission back.
FileResult setReadOnly(const QString &path, bool readOnly);

}  // namespace files
