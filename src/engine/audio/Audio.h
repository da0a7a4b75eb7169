#pragma once
// The process's audio: one backend and the master (listener) volume. Start()
// opens the SDL_mixer device, falling back silently (one log line) to the
// null backend when there is none; headless runs use the null backend.
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class Audio {
public:
    static void Start(const std::string& contentRoot, bool headless);
    static void Shutdown();
    static AudioBackend& backend();  // the null backend until started
    static void SetBackend(std::unique_ptr<AudioBackend> backend);

    // Multiplies every source that does not ignore it, and every one-shot.
    static float masterVolume();
    static void SetMasterVolume(float v);
};

}  // namespace engine
