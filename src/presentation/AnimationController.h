#pragma once
// Plays one visual effect object: flies it (or the projectile it carries) to
// its target, shows the burst on arrival, holds it a second of real time,
// removes it unless it lasts, and, for effects the interface queue waits on,
// tells the queue to go on.
#include <string>

#include "data/TableEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace tovran {

class AnimationController : public engine::Component {
public:
    int id = -1;
    std::string effectName;
    EffectActionType effectActionType = EffectActionType::Summon;
    LayerType layerType = LayerType::Front;
    float delayTime = 0;
    float scale = 1;
    float offsetY = 0;
    // Object templates: the burst on arrival and the projectile carried.
    std::string impactParticle;
    std::string projectileParticle;
    engine::Ref<engine::GameObject> projectileParticleObj;
    engine::Vec3 impactNormal{0, 1, 0};
    // World units per second.
    float speed = 10;
    // Drawing layer of what the effect shows while it plays.
    static constexpr int kPlayLayer = 8;
    static constexpr float kHoldTime = 1.0f;
    static constexpr int kCurveSteps = 20;

    // Flies to the target and ends; loop keeps the object after its end;
    // isUIAction reports one end to the interface queue.
    void Play(engine::Vec3 target, bool loop, bool isUIAction);
    // The curved flight through a middle point (offered to templates).
    void PlayCurved(engine::Vec3 target, engine::Transform* middle, bool loop);
    // The point at t of the quadratic curve from start to target through the
    // middle as control point, at z.
    static engine::Vec3 GetPos(float t, engine::Vec3 start, engine::Vec3 target,
                               engine::Vec3 middle, float z);
    bool IsPlaying() const;

private:
    engine::Sequence PlayEffect(engine::Vec3 target, bool loop, bool isUIAction);
    engine::Sequence CurvedFlight(engine::Vec3 target, engine::Ref<engine::GameObject> middle,
                                  bool loop);
    void Burst();
    void End(bool loop, bool isUIAction);
};

}  // namespace tovran
