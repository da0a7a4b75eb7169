/*
 * Holds the process's one backend and the master volume. Assigning a new backend destroys the
 * previous one, and a null backend takes its place whenever no other is given, so backend() can
 * dereference without a check.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
std::unique_ptr<AudioBackend>& B() {
    static std::unique_ptr<AudioBackend> b = std::make_unique<NullAudioBackend>();
    return b;
}
float master = 1;
}  // namespace

void Audio::Start(const std::string& contentRoot, bool headless) {
    if (!headless) {
        if (auto sdl = SdlAudioBackend::Open(contentRoot)) {
            B() = std::move(sdl);
            return;
        }
        Log::Info("Audio: no audio device; running silent");
    }
    B() = std::make_unique<NullAudioBackend>();
}

void Audio::Shutdown() {
    B() = std::make_unique<NullAudioBackend>();
}
AudioBackend& Audio::backend() {
    return *B();
}
void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    B() = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

float Audio::masterVolume() {
    return master;
}
void Audio::SetMasterVolume(float v) {
    // Stored before the call below, because the sources read it back through masterVolume(). A
    // value of 1.5 becomes 1.
    master = v < 0 ? 0 : (v > 1 ? 1 : v);
    AudioSource::ApplyVolumeToAll();
}

}  // namespace engine
