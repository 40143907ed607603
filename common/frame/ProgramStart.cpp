/*
 * Starts a program through the shell service; when that fails, it shows a message with the
 * program's bare name and gives false.
 */
#include "ProgramStart.h"

#include "platform/Services.h"

#include <QFileInfo>

namespace familyframe::programs {

bool startOrSay(const QString &program)
{
    platform::Services &services = platform::services();
    if (services.shell().startProgram(program, {}))
        return true;
    // Separators are unified because QFileInfo splits at backslashes on Windows only:
    // "C:\Apps\Main.exe" is shown as "Main".
    QString name = QFileInfo(QString(program).replace(QLatin1Char('\\'), QLatin1Char('/'))).completeBaseName();
    if (name.isEmpty())
        name = program;
    services.prompts().inform(QStringLiteral("%1 could not be started.").arg(name), QString(),
                              platform::Prompts::Icon::Exclamation);
    return false;
}

}  // namespace familyframe::programs
