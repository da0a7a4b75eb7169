#pragma once
// SDL_mixer voices: every clip is a chunk loaded once from the content folder
// ("audio/click" is <root>/audio/click.ogg, .wav or .mp3), played on a mixer
// channel. Voice ids carry a generation so a stale id never touches a channel
// that was reused for another sound.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class SdlAudioBackend : public AudioBackend {
public:
    // Null when no audio device can be opened.
    static std::unique_ptr<SdlAudioBackend> Open(const std::string& contentRoot);
    ~SdlAudioBackend() override;

    int Play(const std::string& clip, bool loop, float volume) override;
    void SetVolume(int voice, float volume) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) override;

private:
    SdlAudioBackend() = default;
    Mix_Chunk* Load(const std::string& clip);
    int Channel(int voice) const;  // -1 when the voice is gone

    std::string root_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::vector<int> generation_;
    std::vector<int> voiceOf_;
};

}  // namespace engine
