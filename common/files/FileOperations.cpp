/*
 * Carries out copies, moves, deletions and attribute changes on disk, and answers with a
 * FileResult that holds the message for the user on failure. A file copy goes into a temporary
 * file beside its target, filled from the source's bytes or, for an open database, by the database
 * engine; both ways end in takeThePlace, which renames it over the target. Moves try a plain
 * rename first and fall back on copying and then removing the original. A folder copy runs the
 * file copy for the files it finds. mayMoveOrDelete has to be asked before something is moved,
 * replaced or deleted, because a rename or removal would not stop at an open database by itself.
 */
#include "FileOperations.h"

#include "common/db/Database.h"
#include "platform/KeptFiles.h"
#include "platform/Services.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace files {

namespace {

// canonicalFilePath resolves links but is empty for a path that does not exist, so a target yet to
// be created falls back on its cleaned absolute form: a missing "/a/b/../c" becomes "/a/c".
QString canonicalOrClean(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : canonical;
}

// rename(2): replaces an existing target in one step; fails across file systems.
bool posixRename(const QString &from, const QString &to, int *error)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    *error = errno;
    return false;
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString displayName(const QString &path)
{
    return QFileInfo(path).fileName();
}

// A copy is written beside its target and then takes the target's name in one step, so
// a failed copy leaves the target as it was (a read-only one is replaced all the same:
// the replacing was asked for).
FileResult takeThePlace(QTemporaryFile &part, const QString &to, const QFileInfo &source)
{
    // QTemporaryFile creates its file for the owner alone, so without this the copy would lose the
    // source's wider permissions.
    part.setPermissions(source.permissions());
    part.close();
    int error = 0;
    if (!posixRename(part.fileName(), to, &error))
        return FileResult::failure(QStringLiteral("\"%1\" cannot be written: %2").arg(to, systemError(error)));
    // The file now bears the target's name, so there is no temporary left to remove. On the
    // failure path above, automatic removal stays on and clears the part away.
    part.setAutoRemove(false);
    return {};
}

// A database file the program has open is copied by the engine: a copy of its bytes would
// lack what its log holds, and could catch a page half written.
FileResult copyThroughEngine(const QString &from, QTemporaryFile &part, const QString &to, const QFileInfo &source)
{
    QString why;
    // The engine writes to the part by name, which is why copyFile closes it beforehand. Sizes are
    // not compared here as in copyBytes, since what comes from the log can make the copy differ
    // from the source file.
    if (!db::copyDatabaseFile(from, part.fileName(), &why))
        return FileResult::failure(QStringLiteral("\"%1\" cannot be copied: %2").arg(from, why));
    return takeThePlace(part, to, source);
}

// The file's bytes, the whole file or nothing: a short copy never takes the target's place.
FileResult copyBytes(const QString &from, QTemporaryFile &part, const QString &to, const QFileInfo &source)
{
    QString unreadable;
    const std::unique_ptr<QIODevice> in = platform::openForReading(from, &unreadable);
    if (!in)
        return FileResult::failure(QStringLiteral("\"%1\" cannot be read: %2").arg(from, unreadable));
    qint64 copied = 0;
    // One mebibyte a round, left uninitialised because only the n bytes just read are written out.
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    while (true) {
        const qint64 n = in->read(buffer.data(), buffer.size());
        if (n < 0)
            return FileResult::failure(QStringLiteral("\"%1\" cannot be read: %2").arg(from, in->errorString()));
        if (n == 0)
            break;
        // Flushing in each round makes a full disk show up here, while the target is still
        // untouched, and not at the later close.
        if (part.write(buffer.constData(), n) != n || !part.flush())
            return FileResult::failure(QStringLiteral("\"%1\" cannot be written: %2").arg(to, part.errorString()));
        copied += n;
    }
    // source was examined by copyFile before the reading began and keeps that size: a file of 100
    // bytes that yields 120 fails here, and the part is discarded.
    if (copied != source.size())
        return FileResult::failure(QStringLiteral("\"%1\" changed while it was copied.").arg(from));
    // Set after the last write, which would otherwise stamp the file anew, and before takeThePlace
    // closes it, since setFileTime needs an open file.
    part.setFileTime(source.lastModified(), QFileDevice::FileModificationTime);
    return takeThePlace(part, to, source);
}

}  // namespace

FileResult mayMoveOrDelete(const QString &path)
{
    if (db::isLogOfOpenDatabase(path))
        return FileResult::failure(QStringLiteral("\"%1\" belongs to a database that this program has open: it cannot "
                                                  "be moved, renamed, replaced or deleted while the program runs.")
                                       .arg(displayName(path)));
    const QStringList open = platform::keptFilesAt(path);
    if (open.isEmpty())
        return {};
    // Chooses the wording: a folder that is not itself in the list is refused for what lies in it.
    // With "/data/a.db" listed, asking for "/data" names both "data" and "a.db", while asking for
    // the file names only "a.db".
    const bool holder = QFileInfo(path).isDir() && !open.contains(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    const QString what = holder ? QStringLiteral("The folder \"%1\" holds \"%2\", a database")
                                      .arg(displayName(path), displayName(open.first()))
                                : QStringLiteral("\"%1\" is a database").arg(displayName(path));
    return FileResult::failure(what + QStringLiteral(" that this program has open: it cannot be moved, renamed, "
                                                     "replaced or deleted while the program runs."));
}

QDateTime creationTime(const QFileInfo &info)
{
    const QDateTime born = info.birthTime();
    return born.isValid() ? born : info.lastModified();
}

bool isAcceptableName(const QString &name)
{
    // Trimming serves the test alone: "   " is refused, but " a " passes with its spaces kept.
    // ".hidden" passes too.
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // A backslash is refused although Unix file systems allow it, and a null character because
    // system calls would end the path there.
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

QString joinPath(const QString &folder, const QString &name)
{
    // Keeps the root right: "/" and "x" give "/x", not "//x".
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

bool samePath(const QString &a, const QString &b)
{
    return canonicalOrClean(a) == canonicalOrClean(b);
}

bool pathTaken(const QString &path)
{
    const QFileInfo info(path);
    // exists() follows a link and is false when its goal is missing, so the link itself is asked
    // for as well.
    return info.exists() || info.isSymLink();
}

bool sameFile(const QString &a, const QString &b)
{
    const QString canonical = QFileInfo(a).canonicalFilePath();
    // Two missing paths both have an empty canonical path and would compare equal without the
    // first test.
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

bool isInside(const QString &inner, const QString &outer)
{
    const QString in = canonicalOrClean(inner);
    const QString out = canonicalOrClean(outer);
    // The separator keeps "/a/bc" from counting as inside "/a/b". The root already ends in one; a
    // second would make "//", which no cleaned path starts with.
    return in == out || in.startsWith(out.endsWith(QLatin1Char('/')) ? out : out + QLatin1Char('/'));
}

FileResult moveToTrash(const QString &path, const QString &failure)
{
    if (FileResult refused = mayMoveOrDelete(path); !refused)
        return refused;
    QString why;
    if (!platform::services().desktop().moveToTrash(path, &why))
        return FileResult::failure(why.isEmpty() ? failure : failure + QStringLiteral("\n\n") + why);
    return {};
}

FileResult copyFile(const QString &from, const QString &to, bool replace)
{
    const QFileInfo source(from);
    if (!source.isFile())
        return FileResult::failure(QStringLiteral("The file \"%1\" no longer exists.").arg(from));
    const QFileInfo target(to);
    if (target.exists()) {
        if (samePath(from, to))
            return FileResult::failure(QStringLiteral("\"%1\" cannot be copied onto itself.").arg(displayName(from)));
        // A folder at the target is refused even when replacing was asked for; only a file gives
        // way to a file.
        if (!replace || !target.isFile())
            return FileResult::failure(QStringLiteral("\"%1\" exists already.").arg(to));
        if (FileResult refused = mayMoveOrDelete(to); !refused)
            return refused;
    }
    if (db::isLogOfOpenDatabase(from))
        return FileResult::failure(QStringLiteral("\"%1\" belongs to a database that this program has open; it is "
                                                  "copied with the database, never on its own.")
                                       .arg(displayName(from)));
    // Made in the target's own folder so that the final rename stays within one file system. The
    // X's become a unique ending, and the early returns below delete the part as it goes out of
    // scope.
    QTemporaryFile part(to + QStringLiteral(".XXXXXX"));
    if (!part.open())
        return FileResult::failure(QStringLiteral("\"%1\" cannot be written: %2").arg(to, part.errorString()));
    if (platform::isKeptOpen(from)) {
        part.close();
        return copyThroughEngine(from, part, to, source);
    }
    return copyBytes(from, part, to, source);
}

FileResult moveFile(const QString &from, const QString &to, bool replace)
{
    const QFileInfo source(from);
    if (!source.isFile())
        return FileResult::failure(QStringLiteral("The file \"%1\" no longer exists.").arg(from));
    if (samePath(from, to))
        return FileResult::failure(QStringLiteral("\"%1\" is there already.").arg(displayName(from)));
    const QFileInfo target(to);
    // This test is what upholds a missing permission to replace, because rename(2) would overwrite
    // an existing file without asking.
    if (target.exists() && (!replace || !target.isFile()))
        return FileResult::failure(QStringLiteral("\"%1\" exists already.").arg(to));
    // Both ends are asked: the source leaves its name, and a replaced target loses its contents.
    for (const QString &path : {from, to})
        if (FileResult refused = mayMoveOrDelete(path); !refused)
            return refused;
    int error = 0;
    if (posixRename(from, to, &error))
        return {};
    // EXDEV means the two paths lie on different file systems, the one failure that copying gets
    // round; others, such as a missing permission, are reported.
    if (error != EXDEV)
        return FileResult::failure(QStringLiteral("\"%1\" cannot be moved: %2").arg(from, systemError(error)));
    // Another file system: copy, check, and only then remove the original.
    if (FileResult copied = copyFile(from, to, replace); !copied)
        return copied;
    QFile original(from);
    if (!original.remove())
        return FileResult::failure(QStringLiteral("\"%1\" was copied to \"%2\", but the original cannot be removed: %3")
                                       .arg(from, to, original.errorString()));
    return {};
}

FileResult deleteFile(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile())
        return FileResult::failure(QStringLiteral("The file \"%1\" no longer exists.").arg(path));
    if (FileResult refused = mayMoveOrDelete(path); !refused)
        return refused;
    if (!file.remove())
        return FileResult::failure(QStringLiteral("\"%1\" cannot be deleted: %2").arg(path, file.errorString()));
    return {};
}

FileResult copyFolder(const QString &from, const QString &to, bool replaceFiles)
{
    if (!QFileInfo(from).isDir())
        return FileResult::failure(QStringLiteral("The folder \"%1\" no longer exists.").arg(from));
    // Must come before mkpath: a copy placed inside its own source would be met by the iterator
    // and copied again.
    if (isInside(to, from))
        return FileResult::failure(QStringLiteral("A folder cannot be pasted into itself."));
    if (!QDir().mkpath(to))
        return FileResult::failure(QStringLiteral("The folder \"%1\" cannot be created.").arg(to));
    // One failure does not stop the rest. Without replaceFiles, files already at the target count
    // as failures too, while the others are still copied.
    QStringList failed;
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    // The length of the source's path, cut from each entry to leave its relative part: from
    // "/a/src" (6 characters), "/a/src/x/y" leaves "/x/y", which goes to "/b/dst/x/y" when the
    // target is "/b/dst".
    const int root = QDir(from).absolutePath().size();
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString target = to + info.absoluteFilePath().mid(root);
        if (info.isDir() && !info.isSymLink()) {
            // mkpath also succeeds for a folder that exists, which lets two trees merge, and it
            // brings empty folders over.
            if (!QDir().mkpath(target))
                failed << target;
        } else if (info.isFile() && !db::isLogOfOpenDatabase(path)) {
            // The database beside it is copied whole by the engine.
            if (!copyFile(path, target, replaceFiles))
                failed << path;
        }
    }
    if (!failed.isEmpty())
        return FileResult::failure(QStringLiteral("%1 of the items could not be copied, among them \"%2\".")
                                       .arg(failed.size())
                                       .arg(failed.first()));
    return {};
}

FileResult moveFolder(const QString &from, const QString &to, bool replaceFiles)
{
    if (!QFileInfo(from).isDir())
        return FileResult::failure(QStringLiteral("The folder \"%1\" no longer exists.").arg(from));
    if (isInside(to, from))
        return FileResult::failure(QStringLiteral("A folder cannot be pasted into itself."));
    if (FileResult refused = mayMoveOrDelete(from); !refused)
        return refused;
    int error = 0;
    // Renaming is tried only where nothing exists, since a rename cannot merge two folders;
    // otherwise the contents are copied file by file.
    if (!QFileInfo::exists(to) && posixRename(from, to, &error))
        return {};
    if (FileResult copied = copyFolder(from, to, replaceFiles); !copied)
        return copied;  // the original stays whole
    if (!QDir(from).removeRecursively())
        return FileResult::failure(
            QStringLiteral("\"%1\" was copied to \"%2\", but the original cannot be removed.").arg(from, to));
    return {};
}

FileResult createFolder(const QString &path)
{
    if (QFileInfo::exists(path))
        return FileResult::failure(QStringLiteral("\"%1\" exists already.").arg(path));
    // mkdir makes the last folder only and fails if its parent is missing, unlike the mkpath in
    // copyFolder.
    if (!QDir().mkdir(path))
        return FileResult::failure(QStringLiteral("The folder \"%1\" cannot be created.").arg(path));
    return {};
}

FileResult setReadOnly(const QString &path, bool readOnly)
{
    if (!QFileInfo(path).isFile())
        return FileResult::failure(QStringLiteral("The file \"%1\" no longer exists.").arg(path));
    QFileDevice::Permissions permissions = QFile::permissions(path);
    // On Unix, WriteOwner and WriteUser both set the owner's write bit, so both must be cleared
    // for it to go.
    const QFileDevice::Permissions writing =
        QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // The way back is not exact: mode 664 becomes 444 when set read-only, and 644 when that is
    // cleared, the group's permission staying off.
    if (readOnly)
        permissions &= ~writing;
    else
        permissions |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    if (!QFile::setPermissions(path, permissions))
        return FileResult::failure(QStringLiteral("The attributes of \"%1\" cannot be changed.").arg(path));
    return {};
}

}  // namespace files
