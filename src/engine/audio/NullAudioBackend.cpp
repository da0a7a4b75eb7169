/*
 * Hands out rising voice ids and remembers looping ones in 64 slots, so queries answer without any
 * sound.
 */
#include "engine/audio/NullAudioBackend.h"

namespace engine {

int NullAudioBackend::Play(const std::string& clip, bool loop, float) {
    if (clip.empty()) return 0;
    ++playCount;
    lastClip = clip;
    int id = next_++;
    int slot = id % 64;
    // The whole id is kept because slots are shared: ids 1 and 65 both use slot 1. A single play
    // stores 0, which matches no voice.
    loopVoice_[slot] = loop ? id : 0;
    paused_[slot] = false;
    return id;
}
void NullAudioBackend::Pause(int voice) {
    if (voice > 0 && loopVoice_[voice % 64] == voice) paused_[voice % 64] = true;
}
void NullAudioBackend::Resume(int voice) {
    if (voice > 0 && loopVoice_[voice % 64] == voice) paused_[voice % 64] = false;
}
void NullAudioBackend::Stop(int voice) {
    if (voice > 0 && loopVoice_[voice % 64] == voice) loopVoice_[voice % 64] = 0;
}
bool NullAudioBackend::IsPlaying(int voice) {
    return voice > 0 && loopVoice_[voice % 64] == voice && !paused_[voice % 64];
}

}  // namespace engine
