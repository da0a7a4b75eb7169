/*
 * Turns each source's state into calls on the current backend, with voice_ as the link: 0 means
 * there is no voice to act on. Sources add themselves to a shared registry on construction and
 * leave it on destruction, which lets a master volume change reach those still holding a voice.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

namespace {
std::vector<AudioSource*>& Registry() {
    static std::vector<AudioSource*> r;
    return r;
}
}  // namespace

AudioSource::AudioSource() {
    Registry().push_back(this);
}
AudioSource::~AudioSource() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

float AudioSource::Effective(float v) const {
    return ignoreListenerVolume ? v : v * Audio::masterVolume();
}

void AudioSource::SetVolume(float v) {
    // volume_ keeps the value before the master is applied, so repeated master changes do not
    // compound.
    volume_ = v < 0 ? 0 : (v > 1 ? 1 : v);
    if (voice_) Audio::backend().SetVolume(voice_, Effective(volume_));
}

void AudioSource::Play() {
    if (voice_) Audio::backend().Stop(voice_);
    paused_ = false;
    // Becomes 0 when the clip cannot be played, which turns the later pause and volume calls into
    // no-ops.
    voice_ = Audio::backend().Play(clip, loop, Effective(volume_));
}

void AudioSource::Pause() {
    if (!voice_ || paused_) return;
    Audio::backend().Pause(voice_);
    paused_ = true;
}

void AudioSource::UnPause() {
    if (!voice_ || !paused_) return;
    Audio::backend().Resume(voice_);
    paused_ = false;
}

void AudioSource::Stop() {
    if (voice_) Audio::backend().Stop(voice_);
    voice_ = 0;
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    return voice_ && !paused_ && Audio::backend().IsPlaying(voice_);
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    // The voice id is dropped, so Stop() and later volume changes do not reach this sound.
    Audio::backend().Play(clipName, false, Effective(volume_ * volumeScale));
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::ApplyVolumeToAll() {
    for (AudioSource* s : Registry())
        if (s->voice_) Audio::backend().SetVolume(s->voice_, s->Effective(s->volume_));
}

}  // namespace engine
