#pragma once
// A sound source on an object: one clip, looping or not, with its own volume
// (times the master volume unless `ignoreListenerVolume`), play, pause,
// resume, stop and an is-playing query; plus one-shots that overlap freely.
// Its sound stops when the object is destroyed.
#include <string>

#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    std::string clip;
    bool loop = false;
    bool ignoreListenerVolume = false;

    float volume() const { return volume_; }
    void SetVolume(float v);
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Plays a clip once at volume × scale (× master unless ignored).
    void PlayOneShot(const std::string& clipName, float volumeScale = 1);

    void OnDestroy() override;
    // Re-applies the volumes after a master volume change.
    static void ApplyVolumeToAll();

    AudioSource();
    ~AudioSource() override;

private:
    float Effective(float v) const;
    float volume_ = 1;
    int voice_ = 0;
    bool paused_ = false;
};

}  // namespace engine
