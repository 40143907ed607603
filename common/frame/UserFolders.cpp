/*
 * Holds the list of user folders and creates those that are missing. Paths stay in Windows form
 * until CreateFolder() translates each one for the running system.
 */
#include "UserFolders.h"

#include "platform/Services.h"

#include <QDir>
#include <QFileInfo>

namespace familyframe::userfiles {

const QStringList &UserFolders()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. Parents must stay ahead of their children, because CreateFolder() makes one level
    // only.
    static const QStringList folders{
        QStringLiteral("C:\\OVUserFiles\\"),
        QStringLiteral("C:\\OVUserFiles\\HandHelds\\"),
        QStringLiteral("C:\\OVUserFiles\\Main\\"),
        QStringLiteral("C:\\OVUserFiles\\Notes Diary\\"),
        QStringLiteral("C:\\OVUserFiles\\Letters\\"),
        QStringLiteral("C:\\OVUserFiles\\Music\\"),
        QStringLiteral("C:\\OVUserFiles\\Photos\\"),
        QStringLiteral("C:\\OVUserFiles\\Others\\"),
        QStringLiteral("C:\\OVUserFiles\\Exported Files\\"),
        QStringLiteral("C:\\OVUserFiles\\Exported Files\\Html\\"),
        QStringLiteral("C:\\OVUserFiles\\Exported Files\\RTF\\"),
        QStringLiteral("C:\\OVUserFiles\\Exported Files\\PDF\\"),
        QStringLiteral("C:\\OVUserFiles\\Exported Files\\TableHtml\\"),
        QStringLiteral("C:\\OVUserFiles\\Exported Files\\Excel\\"),
        QStringLiteral("C:\\OVUserFiles\\Exported Files\\Money\\"),
    };
    return folders;
}

bool CreateFolder(const QString &windowsPath)
{
    const QString native = platform::services().paths().nativePath(windowsPath);
    // mkdir fails for a folder that exists, hence the test before it; a plain file of that name
    // still gives false.
    return QFileInfo(native).isDir() || QDir().mkdir(native);
}

bool CreateUserFolders(const QStringList &folders)
{
    // Folders made before a failure are kept, so a later call resumes from there.
    for (const QString &folder : folders)
        if (!CreateFolder(folder))
            return false;
    return true;
}

}  // namespace familyframe::userfiles
