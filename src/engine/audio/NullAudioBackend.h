#pragma once
// The silent backend (headless, or no audio device): the same bookkeeping as
// real voices, so game code behaves the same. Looping voices play until
// stopped; single plays end at once.
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
public:
    int Play(const std::string& clip, bool loop, float volume) override;
    void SetVolume(int, float) override {}
    void Pause(int voice) override;
    void Resume(int voice) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) override;
    bool IsNull() const override { return true; }
    int playCount = 0;
    std::string lastClip;

private:
    int next_ = 1;
    int loopVoice_[64] = {};
    bool paused_[64] = {};
};

}  // namespace engine
