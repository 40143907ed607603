/*
 * Hands wave files that exist to a plugin player, kept once loaded.
 */
#include "Sound.h"

#include "Plugins.h"

#include <QFileInfo>

namespace platform {

RealSound::RealSound() = default;
RealSound::~RealSound() = default;

void RealSound::play(const QString &waveFile)
{
    if (!QFileInfo::exists(waveFile))
        return;
    // While this stays null, the next existing file tries the load again.
    if (!m_backEnd)
        m_backEnd.reset(pluginInstance<Sound>(QString::fromLatin1(kSoundLibrary), kSoundFunction));
    if (m_backEnd)
        m_backEnd->play(waveFile);
}

}  // namespace platform
