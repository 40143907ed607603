#pragma once

#include <QString>
#include <memory>

class QSoundEffect;

namespace platform {

// Short wave sounds played without waiting; a new sound stops the one playing, and
// failures are never reported.
class Sound {
public:
    virtual ~Sound() = default;
    virtual void play(const QString &waveFile) = 0;
};

class RealSound : public Sound {
public:
    RealSound();
    ~RealSound() override;
    void play(const QString &waveFile) override;

private:
    std::unique_ptr<QSoundEffect> m_effect;
};

}  // namespace platform
