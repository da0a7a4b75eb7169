/*
 * Flies an effect object to a target, straight or along a curve, then bursts, holds for a moment
 * and ends. Play and PlayCurved each stop the running flight before starting theirs, so one flight
 * runs at a time. The flights are coroutines that move a little each frame. End then destroys the
 * object unless it loops, and can advance the UI action queue.
 */
#include "presentation/AnimationController.h"

#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "ui/shell/UIManager.h"

namespace tovran {

namespace {

void SetLayerDeep(engine::GameObject* g, int layer) {
    if (!g) return;
    // The layer is a field of each object, so the whole subtree has to be visited.
    g->layer = layer;
    for (const auto& child : g->children()) SetLayerDeep(child.get(), layer);
}

// The rotation turning "up" towards a direction, in the drawing plane.
engine::Quat UpTowards(engine::Vec3 direction) {
    if (direction.x == 0 && direction.y == 0) return engine::Quat::Euler(0, 0, 0);
    // The angle is counted from up, with z ignored: direction (1, 0) gives atan2(-1, 0), or -90
    // degrees.
    const float degrees = std::atan2(-direction.x, direction.y) * 180.0f / 3.14159265f;
    return engine::Quat::Euler(0, 0, degrees);
}

}  // namespace

// A quadratic Bezier curve in x and y, with z passed through. It is at start for t 0 and at target
// for t 1, and is only pulled towards middle: x values 0, 5 and 4 for start, middle and target
// give 5 - 1.5 = 3.5 at t 0.5.
engine::Vec3 AnimationController::GetPos(float t, engine::Vec3 start, engine::Vec3 target,
                                         engine::Vec3 middle, float z) {
    const float x =
        start.x + 2 * t * (middle.x - start.x) + t * t * (start.x - 2 * middle.x + target.x);
    const float y =
        start.y + 2 * t * (middle.y - start.y) + t * t * (start.y - 2 * middle.y + target.y);
    return {x, y, z};
}

bool AnimationController::IsPlaying() const {
    // Both kinds of flight run under this one name, so the check covers PlayCurved too.
    return IsSequenceRunning("PlayEffect");
}

void AnimationController::Play(engine::Vec3 target, bool loop, bool isUIAction) {
    if (effectActionType == EffectActionType::Summon && !projectileParticle.empty()) {
        if (engine::GameObject* p = engine::Instantiate(projectileParticle, gameObject())) {
            p->transform()->SetPosition(transform()->position());
            SetLayerDeep(p, kPlayLayer);
            projectileParticleObj.Reset(p);
        }
        // The caller decides whether the queue waits on this effect; a
        // projectile does not add an end nobody asked for.
    } else {
        SetLayerDeep(gameObject(), kPlayLayer);
    }
    StopSequence("PlayEffect");
    StartSequence("PlayEffect", PlayEffect(target, loop, isUIAction));
}

void AnimationController::PlayCurved(engine::Vec3 target, engine::Transform* middle, bool loop) {
    StopSequence("PlayEffect");
    // Held as a reference rather than a raw pointer because the flight reads it over many frames.
    engine::Ref<engine::GameObject> mid(middle ? middle->gameObject() : nullptr);
    StartSequence("PlayEffect", CurvedFlight(target, mid, loop));
}

engine::Sequence AnimationController::PlayEffect(engine::Vec3 target, bool loop, bool isUIAction) {
    // Tested before the first wait, so an object already within 0.1 of the target goes straight
    // on. It stops within that distance and is not snapped to the target.
    while (engine::Vec3::Distance(transform()->position(), target) >= 0.1f) {
        co_await engine::NextFrame{};
        transform()->SetPosition(engine::Vec3::MoveTowards(transform()->position(), target,
                                                           speed * engine::Time::deltaTime));
    }
    if (effectActionType == EffectActionType::Summon) Burst();
    co_await engine::WaitSecondsRealtime{kHoldTime};
    End(loop, isUIAction);
}

engine::Sequence AnimationController::CurvedFlight(engine::Vec3 target,
                                                   engine::Ref<engine::GameObject> middle,
                                                   bool loop) {
    const engine::Vec3 start = transform()->position();
    for (int i = 0; i < kCurveSteps; ++i) {
        // Each step aims at the next point of the curve, t 0.05, 0.1, 0.15 and so on; points
        // already within 0.1 are passed without waiting a frame.
        const float t = 0.05f * static_cast<float>(i + 1);
        while (true) {
            // Read again each frame, so a moving middle object bends the curve in flight. If it is
            // missing or gone, the halfway point makes the path straight.
            const engine::Vec3 mid =
                middle ? middle->transform()->position() : (start + target) * 0.5f;
            const engine::Vec3 point = GetPos(t, start, target, mid, transform()->position().z);
            if (engine::Vec3::Distance(transform()->position(), point) <= 0.1f) break;
            co_await engine::NextFrame{};
            transform()->SetPosition(engine::Vec3::MoveTowards(transform()->position(), point,
                                                               50 * engine::Time::deltaTime));
        }
    }
    // Lands exactly on the target and takes on its z, which the curve steps left alone.
    transform()->SetPosition(target);
    if (engine::GameObject* p = projectileParticleObj.Get()) engine::Destroy(p);
    Burst();
    co_await engine::WaitSecondsRealtime{kHoldTime};
    End(loop, true);
}

void AnimationController::Burst() {
    if (impactParticle.empty()) return;
    engine::GameObject* burst = engine::Instantiate(impactParticle, gameObject());
    if (!burst) return;
    burst->transform()->SetPosition(transform()->position());
    burst->transform()->SetRotation(UpTowards(impactNormal));
    SetLayerDeep(burst, kPlayLayer);
}

void AnimationController::End(bool loop, bool isUIAction) {
    // The loop flag matters only here: it keeps the object after the flight and does not repeat
    // the flight.
    if (!loop) engine::Destroy(gameObject());
    if (isUIAction)
        if (UIManager* ui = UIManager::GetInstance()) ui->PlayNextUIAction(1, false);
}

}  // namespace tovran
