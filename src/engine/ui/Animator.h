#pragma once
// Code-defined animation clips played by name: each clip has tracks of
// keyframes for the object's local position, scale, rotation (Euler degrees)
// and alpha (of every graphic on the object and below), sampled linearly. A
// clip plays once or loops; at its end the end callbacks run (once), and the
// animator moves on to the clip's `next` state when it names one. Triggers
// are clip names, so "appear", "destroy" and friends are just clips.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Signal.h"

namespace engine {

enum class AnimatedProperty : int { Position, Scale, Rotation, Alpha };

struct AnimationKey {
    float time = 0;
    Vec3 value;  // Alpha uses x
};

struct AnimationTrack {
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<AnimationKey> keys;  // in time order
    Vec3 Sample(float t) const;
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds; at least the last key's time
    bool loop = false;
    std::string next;  // state entered after the end; empty: stay on the last frame
    std::vector<AnimationTrack> tracks;
};

class Animator : public Component {
public:
    bool useUnscaledTime = false;  // run while the game is paused
    Signal<const std::string&> onClipEnd;

    void AddClip(AnimationClip clip);
    bool HasClip(const std::string& name) const;
    // Starts a clip from its beginning; an unknown name is logged and ignored.
    // `onEnd` runs once when this play of the clip ends (not for loops).
    void Play(const std::string& name, std::function<void()> onEnd = {});
    void SetTrigger(const std::string& name) { Play(name); }
    void Stop();
    const std::string& currentState() const { return current_; }
    bool isPlaying() const { return playing_; }
    float normalizedTime() const;

    void Update() override;
    // Applies the current clip at time t (seconds).
    void Sample(float t);

private:
    const AnimationClip* Find(const std::string& name) const;
    std::vector<AnimationClip> clips_;
    std::string current_;
    float time_ = 0;
    bool playing_ = false;
    std::function<void()> onEnd_;
};

}  // namespace engine
