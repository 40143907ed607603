#include "Desktop.h"

#include "Registry.h"

namespace platform {

static const char *const kDesktopKey = "Software\\Olvane\\Desktop";

RealDesktop::RealDesktop(Registry &registry)
    : m_registry(registry)
{
}

void RealDesktop::setTaskBarVisible(bool visible)
{
    m_registry.setValue(Registry::Root::CurrentUser, QString::fromLatin1(kDesktopKey), QStringLiteral("TaskBarHidden"),
                        visible ? 0 : 1);
}

bool RealDesktop::taskBarVisible() const
{
    const auto v = m_registry.value(Registry::Root::CurrentUser, QString::fromLatin1(kDesktopKey),
                                    QStringLiteral("TaskBarHidden"));
    return !v || v->toInt() == 0;
}

}  // namespace platform
