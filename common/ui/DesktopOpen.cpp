#include "DesktopOpen.h"

#include "platform/Services.h"

#include <QFileInfo>

namespace ui {

bool openWithDesktop(const QString &target)
{
    platform::Services &services = platform::services();
    const QString native = services.paths().nativePath(target);
    const QString named = QFileInfo::exists(native) ? QFileInfo(native).fileName() : target;
    // The message keeps its own copy of the name: the window may be gone by then.
    return services.shell().execute(QStringLiteral("Open"), target, [named](const QString &why) {
        platform::services().prompts().inform(QStringLiteral("\"%1\" could not be opened.\n%2").arg(named, why), QString(),
                                              platform::Prompts::Icon::Exclamation);
    });
}

}  // namespace ui
