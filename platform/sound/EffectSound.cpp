#include "platform/Sound.h"

#include <QSoundEffect>
#include <QUrl>

namespace {

class EffectSound : public platform::Sound {
public:
    void play(const QString &waveFile) override
    {
        // One effect: the next sound stops the one still playing.
        m_effect.stop();
        m_effect.setSource(QUrl::fromLocalFile(waveFile));
        m_effect.play();
    }

private:
    QSoundEffect m_effect;
};

}  // namespace

extern "C" Q_DECL_EXPORT platform::Sound *olvane_sound_player()
{
    return new EffectSound;
}
