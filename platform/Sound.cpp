#include "Sound.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace platform {

RealSound::RealSound() = default;
RealSound::~RealSound() = default;

void RealSound::play(const QString &waveFile)
{
    if (!QFileInfo::exists(waveFile))
        return;
    // One effect: the next sound stops the one still playing.
    if (!m_effect)
        m_effect = std::make_unique<QSoundEffect>();
    m_effect->stop();
    m_effect->setSource(QUrl::fromLocalFile(waveFile));
    m_effect->play();
}

}  // namespace platform
