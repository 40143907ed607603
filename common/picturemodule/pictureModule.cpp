/*
 * Procedures over the platform services: they find the synchronisation program's file, show the
 * notice that stands in for it, and on a yes start it and end this program. The path is asked for
 * anew on each offer.
 */
#include "pictureModule.h"

#include "FrmReportMsg.h"

#include "common/frame/ProgramStart.h"

#include "platform/Services.h"

namespace picturemodule {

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

void OfferSyncProgram(const std::function<void()> &showNotice, const QString &programName)
{
    const QString program = SyncProgramPath();
    if (program.isEmpty()) {
        showNotice();
        return;
    }
    platform::Services &services = platform::services();
    if (!services.prompts().askYesNo(
            QStringLiteral("Do you wish to close  %1 and Open Olvane Tether? ").arg(programName), QString(),
            platform::Prompts::Icon::None))
        return;
    if (familyframe::programs::startOrSay(program))
        services.process().exitNow(0);
}

QString GetSpecialFolder(qint32 csidl)
{
    // A folder of a kind other than Real yields an empty string even if it carries a path, so
    // callers need only test for emptiness.
    const auto folder = platform::services().paths().specialFolder(csidl);
    return folder.kind == platform::Paths::SpecialFolder::Real ? folder.path : QString();
}

}  // namespace picturemodule
