/*
 * Moves shipped files out of the program folder to their places on drive C, in the Windows folder
 * and in the fonts folder, and copies one shortcut to the documents. Targets are tested before
 * each move, so a later run leaves alone what an earlier one put there. Failures are not reported:
 * a file that cannot be moved stays where it was shipped.
 */
#include "ShippedFiles.h"

#include "platform/KeptFiles.h"
#include "platform/Services.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace familyframe::shippedfiles {

namespace {

constexpr int kCsidlPersonal = 5;
constexpr int kCsidlFonts = 20;

// Moves a file or folder; where rename cannot (another file system), copies and then
// deletes the source, so nothing is lost when the copy fails.
bool moveEntry(const QString &from, const QString &to)
{
    // A database the program has open stays where the engine has it.
    if (!platform::keptFilesAt(from).isEmpty())
        return false;
    if (QFile::rename(from, to))
        return true;
    const QFileInfo fi(from);
    // A folder is moved entry by entry, and each entry goes through the open-database test again.
    if (fi.isDir()) {
        if (!QDir().mkpath(to))
            return false;
        bool ok = true;
        QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        while (it.hasNext()) {
            it.next();
            // The call stands before "&& ok" so that one failure does not stop the remaining
            // entries from being tried.
            ok = moveEntry(it.filePath(), to + QLatin1Char('/') + it.fileName()) && ok;
        }
        // The source goes only when every entry has moved; otherwise it keeps what was left
        // behind.
        return ok && QDir(from).removeRecursively();
    }
    return QFile::copy(from, to) && QFile::remove(from);
}

void removeReadOnlyToo(const QString &path)
{
    // Windows refuses to delete a read-only file, so the write permission is added first.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    QFile::remove(path);
}

QString realSpecialFolder(int csidl)
{
    // Gives an empty string for a folder that is not a real one; callers must test for it, or they
    // would build paths such as "/name" at the root.
    const auto folder = platform::services().paths().specialFolder(csidl);
    return folder.kind == platform::Paths::SpecialFolder::Real ? folder.path : QString();
}

}  // namespace

void MoveShippedFiles()
{
    const auto &paths = platform::services().paths();
    const QString fontsFolder = realSpecialFolder(kCsidlFonts);

    const QString userFiles = paths.inProgramFolder(QStringLiteral("ovuserfiles"));
    const QString target = paths.nativePath(QStringLiteral("C:\\OVuserFiles"));
    // Anything already at the target stops the move, so the user folders must not be created
    // before this runs.
    if (QFileInfo(userFiles).isDir() && !QFileInfo::exists(target))
        moveEntry(userFiles, target);

    const QString system = paths.windowsFolder() + QStringLiteral("/System");
    for (const char *name : {"OlvaneScreen.mdb", "Stellan.scr"}) {
        const QString file = paths.inProgramFolder(QString::fromLatin1(name));
        const QString moved = system + QLatin1Char('/') + QString::fromLatin1(name);
        if (QFileInfo(file).isFile() && !QFileInfo::exists(moved)) {
            QDir().mkpath(system);
            moveEntry(file, moved);
        }
    }

    const QString ownFonts = paths.inProgramFolder(QStringLiteral("fonts"));
    if (!QFileInfo(ownFonts).isDir() || fontsFolder.isEmpty())
        return;
    const QStringList fonts = QDir(ownFonts).entryList(QDir::Files | QDir::Hidden);
    for (const QString &font : fonts) {
        const QString from = ownFonts + QLatin1Char('/') + font;
        const QString installed = fontsFolder + QLatin1Char('/') + font;
        // The installed font wins, and only the shipped duplicate is deleted.
        if (QFileInfo::exists(installed))
            removeReadOnlyToo(from);
        else
            moveEntry(from, installed);
    }
    // A font that could not be moved keeps the folder: nothing shipped is lost.
    QDir(ownFonts).rmdir(ownFonts);
}

void CopyUserFilesShortcut()
{
    const QString shortcut = platform::services().paths().inProgramFolder(QStringLiteral("Shortcut to OVuserFiles.lnk"));
    const QString documents = realSpecialFolder(kCsidlPersonal);
    if (!QFileInfo(shortcut).isFile() || documents.isEmpty())
        return;
    const QString copy = documents + QLatin1Char('/') + QFileInfo(shortcut).fileName();
    // QFile::copy does not overwrite, so an older copy has to go first.
    if (QFileInfo::exists(copy))
        removeReadOnlyToo(copy);
    QFile::copy(shortcut, copy);
}

}  // namespace familyframe::shippedfiles
