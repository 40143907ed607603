#include "pictureModule.h"

#include "FrmReportMsg.h"

#include "platform/Services.h"

#include <QDir>
#include <QFileInfo>

namespace picturemodule {

const QStringList &UserFolders()
{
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

bool CreateUserFolders()
{
    const platform::Paths &paths = platform::services().paths();
    for (const QString &folder : UserFolders()) {
        const QString native = paths.nativePath(folder);
        if (QFileInfo(native).isDir())
            continue;
        if (!QDir().mkdir(native))
            return false;
    }
    return true;
}

QString SyncProgramFile()
{
    return QStringLiteral("\\Olvane Tether.exe");
}

QString SyncProgramPath()
{
    return platform::services().paths().programFile(SyncProgramFile());
}

void ShowSyncNotice(QWidget *parent)
{
    FrmReportMsg notice(parent);
    notice.exec();
}

void OfferSyncProgram(const std::function<void()> &showNotice)
{
    const QString program = SyncProgramPath();
    if (program.isEmpty()) {
        showNotice();
        return;
    }
    platform::Services &services = platform::services();
    if (!services.prompts().askYesNo(
            QStringLiteral("Do you wish to close  Olvane Photos and Open Olvane Tether? "), QString(),
            platform::Prompts::Icon::None))
        return;
    if (services.shell().startProgram(program, {}))
        services.process().exitNow(0);
}

QString GetSpecialFolder(qint32 csidl)
{
    const auto folder = platform::services().paths().specialFolder(csidl);
    return folder.kind == platform::Paths::SpecialFolder::Real ? folder.path : QString();
}

}  // namespace picturemodule
