#include "ui/shell/MainCameraFollow.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Camera.h"

namespace tovran {

void MainCameraFollow::Init(engine::GameObject* followed) {
    mainCamera.Reset(gameObject()->GetComponent<engine::Camera>());
    target.Reset(followed);
    LookAtTarget();
    transform()->SetLocalRotation({});
}

engine::Vec3 MainCameraFollow::FollowPosition() const {
    const engine::GameObject* t = target.Get();
    return (t ? t->transform()->position() : CameraPosition()) + offset;
}

engine::Vec3 MainCameraFollow::CameraPosition() const {
    return transform()->position();
}

void MainCameraFollow::SetCameraPosition(engine::Vec3 p) {
    transform()->SetPosition(p);
}

float MainCameraFollow::Size() const {
    const engine::Camera* cam = mainCamera.Get();
    return cam ? cam->orthographicSize : defaultSize;
}

void MainCameraFollow::SetSize(float size) {
    if (engine::Camera* cam = mainCamera.Get()) cam->orthographicSize = size;
}

void MainCameraFollow::LookAtTarget() {
    if (target) SetCameraPosition(FollowPosition());
}

void MainCameraFollow::LateUpdate() {
    if (!target || isMove || isZoom) return;
    // The share closed is capped at the whole way, so a long frame lands on
    // the target instead of swinging past it.
    const float t = std::fmin(speed * engine::Time::deltaTime, 1.0f);
    SetCameraPosition(engine::Vec3::Lerp(CameraPosition(), FollowPosition(), t));
}

void MainCameraFollow::Test() {
    if (cameraTransforms.empty()) return;
    order = 0;
    ChangeCamera(cameraTransforms[0]);
}

void MainCameraFollow::ChangeCamera(const CameraTransform& stop) {
    MomentMove(stop);
    Zooming(stop);
}

void MainCameraFollow::MomentMove(const CameraTransform& stop) {
    isMove = true;
    // A stop reached at once has no speed to divide by.
    const float distance = engine::Vec3::Distance(CameraPosition(), stop.targetPos);
    const float moveSpeed = stop.moveTime > 0 ? distance / stop.moveTime : -1;
    // One move at a time: a new stop replaces the glide back and an older move.
    StopSequence("DefaultTransform");
    StopSequence("IEMomentMove");
    StartSequence("IEMomentMove", IEMomentMove(stop, moveSpeed));
}

void MainCameraFollow::Zooming(const CameraTransform& stop) {
    isZoom = true;
    const float rate = stop.moveTime > 0 ? (stop.targetSize - Size()) / stop.moveTime : 0;
    // One zoom at a time: two zooms of overlapping stops would pull the size
    // both ways and keep the flag set for ever.
    StopSequence("DefaultSize");
    StopSequence("IEZooming");
    StartSequence("IEZooming", IEZooming(stop, rate));
}

void MainCameraFollow::NextStop() {
    ++order;
    if (order >= 0 && static_cast<size_t>(order) < cameraTransforms.size()) {
        ChangeCamera(cameraTransforms[static_cast<size_t>(order)]);
        return;
    }
    StopSequence("IEZooming");
    StartSequence("DefaultTransform", DefaultTransform());
    StartSequence("DefaultSize", DefaultSize());
}

engine::Sequence MainCameraFollow::IEMomentMove(CameraTransform stop, float moveSpeed) {
    while (true) {
        const engine::Vec3 at = CameraPosition();
        if (at == stop.targetPos) break;
        if (moveSpeed < 0) {
            SetCameraPosition(stop.targetPos);
            break;
        }
        SetCameraPosition(engine::Vec3::MoveTowards(at, stop.targetPos,
                                                    moveSpeed * engine::Time::fixedDeltaTime));
        if (CameraPosition() == stop.targetPos) break;
        co_await engine::WaitFixedStep{};
    }
    co_await engine::WaitSeconds{stop.stayTime};
    NextStop();
}

engine::Sequence MainCameraFollow::IEZooming(CameraTransform stop, float rate) {
    if (rate == 0) {
        SetSize(stop.targetSize);
        co_return;
    }
    // Steps toward the zoom and lands on it: the last step never overshoots.
    while (rate * (Size() - stop.targetSize) < 0) {
        SetSize(engine::MoveTowards(Size(), stop.targetSize,
                                    std::fabs(rate) * engine::Time::fixedDeltaTime));
        co_await engine::WaitFixedStep{};
    }
}

engine::Sequence MainCameraFollow::DefaultTransform() {
    const float moveSpeed = engine::Vec3::Distance(CameraPosition(), FollowPosition());
    while (true) {
        const engine::Vec3 goal = FollowPosition();
        if (CameraPosition() == goal) break;
        // A target that moves away is chased at no less than the start's speed.
        SetCameraPosition(engine::Vec3::MoveTowards(
            CameraPosition(), goal, std::fmax(moveSpeed, 1e-3f) * engine::Time::fixedDeltaTime));
        if (CameraPosition() == goal) break;
        co_await engine::WaitFixedStep{};
    }
    isMove = false;
}

engine::Sequence MainCameraFollow::DefaultSize() {
    const float rate = defaultSize - Size();
    while (rate * (Size() - defaultSize) < 0) {
        SetSize(engine::MoveTowards(Size(), defaultSize,
                                    std::fabs(rate) * engine::Time::fixedDeltaTime));
        co_await engine::WaitFixedStep{};
    }
    SetSize(defaultSize);
    isZoom = false;
}

}  // namespace tovran
