#pragma once

#include <QString>
#include <memory>

namespace platform {

// Short wave sounds played without waiting; a new sound stops the one playing, and
// failures are never reported.
class Sound {
public:
    virtual ~Sound() = default;
    virtual void play(const QString &waveFile) = 0;
};

// Plays through the sound back-end (libolvane-sound.so beside the programs), opened by
// the first sound so that a program's start does not pay for the audio libraries.
class RealSound : public Sound {
public:
    RealSound();
    ~RealSound() override;
    void play(const QString &waveFile) override;

private:
    std::unique_ptr<Sound> m_backEnd;  // made by the first sound; null while the back-end is missing
};

// The back-end's one export: extern "C" Sound *olvane_sound_player(), a new player
// owned by the caller.
inline constexpr const char *kSoundLibrary = "olvane-sound";
inline constexpr const char *kSoundFunction = "olvane_sound_player";

}  // namespace platform
