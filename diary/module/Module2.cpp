/*
 * Looks up special folders and builds and plays sound paths through the platform services.
 */
#include "Module2.h"

#include "common/ui/Sounds.h"
#include "platform/Services.h"

namespace diary {

QString GetSpecialFolderPath(int csidl)
{
    const auto folder = platform::services().paths().specialFolder(csidl);
    // Only a folder reported as Real gives its path; every other kind becomes an empty string.
    return folder.kind == platform::Paths::SpecialFolder::Real ? folder.path : QString();
}

void PlayWaveFile(const QString &path)
{
    ui::PlayWaveFile(path);
}

QString SoundFile(const QString &name)
{
    return platform::services().paths().inProgramFolder(QStringLiteral("UserFiles/Misc/sound/") + name);
}

}  // namespace diary
