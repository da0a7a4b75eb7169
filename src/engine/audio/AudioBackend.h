#pragma once
// Plays clips by name on voices. The SDL_mixer backend plays real sound; the
// null backend (headless, or when no audio device exists) keeps the same
// bookkeeping so game code behaves the same: looping voices play until
// stopped, single plays end at once.
#include <string>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // A voice id (> 0), or 0 when the clip cannot be played.
    virtual int Play(const std::string& clip, bool loop, float volume) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) = 0;  // paused voices count as not playing
    virtual bool IsNull() const { return false; }
};

}  // namespace engine
