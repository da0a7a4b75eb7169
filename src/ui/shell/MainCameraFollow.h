#pragma once
// Keeps the scene camera trailing a target at a fixed offset, and plays
// camera tours: stops of a position and a zoom, each reached in its time and
// held for its time, after which the camera glides back to its follow place
// and its default zoom. While a tour or the glide back moves or zooms the
// camera, the trailing waits. Every step is per second of the fixed step and
// clamps at its goal, so a tour ends on the same place and zoom whatever the
// frame rate.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace tovran {

// One stop of a camera tour.
struct CameraTransform {
    engine::Vec3 targetPos{};
    float targetSize = 5.4f;
    float moveTime = 1;  // seconds to reach the stop; 0 or less: at once
    float stayTime = 0;  // seconds of game time the stop is held
};

class MainCameraFollow : public engine::Component {
public:
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::GameObject> target;
    float defaultSize = 5.4f;
    // Fraction of the remaining distance the trailing closes per second.
    float speed = 2;
    engine::Vec3 offset{};
    bool isMove = false;
    bool isZoom = false;
    std::vector<CameraTransform> cameraTransforms;
    int order = 0;

    // Follows the object: the camera on this object jumps to it at once.
    void Init(engine::GameObject* followed);
    void LookAtTarget();
    void LateUpdate() override;
    // Plays the tour from its first stop (nothing when it is empty).
    void Test();
    // Goes to the stop; the tour goes on from the next stop once it is held.
    void ChangeCamera(const CameraTransform& stop);
    void MomentMove(const CameraTransform& stop);
    void Zooming(const CameraTransform& stop);

private:
    engine::Vec3 FollowPosition() const;
    engine::Vec3 CameraPosition() const;
    void SetCameraPosition(engine::Vec3 p);
    float Size() const;
    void SetSize(float size);
    void NextStop();
    engine::Sequence IEMomentMove(CameraTransform stop, float moveSpeed);
    engine::Sequence IEZooming(CameraTransform stop, float rate);
    engine::Sequence DefaultTransform();
    engine::Sequence DefaultSize();
};

}  // namespace tovran
