/*
 * Plays keyframed clips by writing interpolated values into the object's transform and graphics.
 * Play selects a clip by name and applies its first frame at once; Update then advances the time
 * and passes it to Sample, which evaluates the tracks. The current clip is kept as a name and
 * looked up on use, so AddClip with that name changes a running animation.
 */
#include "engine/ui/Animator.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"

namespace engine {

Vec3 AnimationTrack::Sample(float t) const {
    if (keys.empty()) return {};
    if (t <= keys.front().time) return keys.front().value;
    // Blends towards the first key at or after t: with keys at 1 and 3, t = 1.5 gives (1.5 - 1) /
    // 2 = 0.25.
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const AnimationKey &a = keys[i - 1], &b = keys[i];
            float span = b.time - a.time;
            return Vec3::Lerp(a.value, b.value, span > 0 ? (t - a.time) / span : 1);
        }
    }
    return keys.back().value;
}

void Animator::AddClip(AnimationClip clip) {
    // Raises a length that is too short, so no key is cut off: length 0.5 with a last key at 0.8
    // becomes 0.8.
    for (auto& track : clip.tracks)
        if (!track.keys.empty()) clip.length = std::max(clip.length, track.keys.back().time);
    for (auto& c : clips_)
        if (c.name == clip.name) {
            c = std::move(clip);
            return;
        }
    clips_.push_back(std::move(clip));
}

const AnimationClip* Animator::Find(const std::string& name) const {
    for (auto& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

bool Animator::HasClip(const std::string& name) const {
    return Find(name) != nullptr;
}

void Animator::Play(const std::string& name, std::function<void()> onEnd) {
    if (!Find(name)) {
        Log::Warning("Animator on '" + gameObject()->name + "': no clip '" + name + "'");
        return;
    }
    current_ = name;
    time_ = 0;
    playing_ = true;
    onEnd_ = std::move(onEnd);
    Sample(0);
}

void Animator::Stop() {
    playing_ = false;
    onEnd_ = nullptr;
}

float Animator::normalizedTime() const {
    const AnimationClip* c = Find(current_);
    return c && c->length > 0 ? time_ / c->length : 1;
}

void Animator::Sample(float t) {
    const AnimationClip* clip = Find(current_);
    if (!clip) return;
    Transform* tr = transform();
    for (const AnimationTrack& track : clip->tracks) {
        if (track.keys.empty()) continue;
        Vec3 v = track.Sample(t);
        switch (track.property) {
            case AnimatedProperty::Position:
                tr->SetLocalPosition(v);
                break;
            case AnimatedProperty::Scale:
                tr->SetLocalScale(v);
                break;
            case AnimatedProperty::Rotation:
                tr->SetLocalEulerAngles(v);
                break;
            case AnimatedProperty::Alpha:
                for (Graphic* g : gameObject()->GetComponentsInChildren<Graphic>(true))
                    g->SetAlpha(Clamp01(v.x));
                break;
        }
    }
}

void Animator::Update() {
    if (!playing_) return;
    const AnimationClip* clip = Find(current_);
    if (!clip) {
        playing_ = false;
        return;
    }
    time_ += useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
    // Wrapping keeps the overshoot: length 2 at time 2.3 continues at 0.3. A looping clip of zero
    // length ends like a one-shot instead.
    if (clip->loop && clip->length > 0) {
        while (time_ > clip->length) time_ -= clip->length;
        Sample(time_);
        return;
    }
    if (time_ < clip->length) {
        Sample(time_);
        return;
    }
    time_ = clip->length;
    Sample(time_);
    playing_ = false;
    // Taken out before the callbacks run, since a callback may call Play or AddClip and overwrite
    // these.
    std::string ended = current_;
    std::string next = clip->next;
    auto callback = std::move(onEnd_);
    onEnd_ = nullptr;
    // The callbacks may destroy the object or start another clip.
    if (callback) callback();
    onClipEnd.Invoke(ended);
    // A clip started by a callback takes precedence over the successor.
    if (!next.empty() && !playing_ && current_ == ended && HasClip(next)) Play(next);
}

}  // namespace engine
