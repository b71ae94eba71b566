#pragma once
// The camera rig: the game camera's parent, which follows the runner through a level. Three
// views: close behind the runner while a level is prepared and in the lobby; pulled back from
// the moment the level starts (GameStartEvent), the rig locked to the runner's height and
// distance and easing after it sideways; and the fixed view over the arena once the squad reaches
// the battle trigger. The rig and the camera move separately: the rig follows and flies to the
// arena view, the camera's local placement switches between close and pulled back. Every tween
// here is linear. The rig observes the runner and its camera; it owns its tweens only.
//
// Framing: the views are laid out for a 9:16 screen. On a narrower one the camera's field of view
// widens until it sees as much across as on 9:16 (the track's width stays in view), and over the
// arena until every point of the arena's frame (FrameArena) is inside the arena view's margins
// (ArenaView). The field of view follows the screen each frame and eases over the flight to the
// arena.

#include <functional>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "core/Events/GameEvents.h"
#include "platform/anim/Tween.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace Engine {
class Camera;
class Transform;
}  // namespace Engine

namespace Core::Gameplay {

class CameraFollow final : public Engine::Component {
public:
    static constexpr float MaxPositionXLeft = -0.6f;
    static constexpr float MaxPositionXRight = 0.6f;

    // The fixed view over the arena: level templates place their arena where it frames it.
    static constexpr glm::vec3 ArenaViewPosition{0.0f, 3.63f, 41.0f};
    static constexpr glm::vec3 ArenaViewEuler{32.37f, 0.0f, 0.0f};
    // The camera's placement under the rig: close before the level starts, pulled back after.
    static constexpr glm::vec3 CloseCameraPosition{0.0f, -1.2f, -1.9f};
    static constexpr glm::vec3 PulledBackCameraPosition{0.0f, 0.0f, -4.0f};
    static constexpr glm::vec3 CameraEuler{18.0f, 0.0f, 0.0f};
    static constexpr float ViewChangeSeconds = 0.5f;
    static constexpr float SideFollowSeconds = 0.25f;
    // The screen shape the views are laid out for.
    static constexpr float FramedAspect = 9.0f / 16.0f;
    static constexpr float ShakeSeconds = 0.25f;
    static constexpr float ShakeDistance = 0.08f;  // world units at the start, fading to none

    template <class V>
    void Authored(V& v) {
        v("_offset", _offset);
        v("_camera", _camera);
    }

    // Starts following a new runner from the close view, with no rig rotation.
    void SetTarget(Engine::Transform& player);
    // Stops following and flies to the arena view; `arrived` runs once the view is there (not if
    // the flight is cut short by another SetTarget or flight).
    void MoveCameraPositAtBattelArena(std::function<void()> arrived = {});
    // The world points the arena view keeps on screen (the arena's cells and what stands on
    // them), for the next flight.
    void FrameArena(std::vector<glm::vec3> points) { _arenaFrame = std::move(points); }
    // The field of view the current view wants on the current screen.
    float FramedFieldOfView() const;
    // Starts a shake (again from its start when one is under way).
    void Shake();
    bool IsShaking() const { return _shakeAge < ShakeSeconds; }

    Engine::Camera* GetCamera() const { return _camera.Get(); }
    Engine::GameObject* Target() const { return _target.Get(); }
    bool IsFollowingSideways() const { return static_cast<bool>(_startMoveXposition); }

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void ResetCameraRotation();
    float ArenaFieldOfView() const;
    Engine::Routine StartMoveXposition();
    void OnGameStartHandelr(const void* sender, const Events::GameStartEvent& eventData);
    void OnObstacleHandler(const void* sender, const Events::ObstecalTriggerEvent& eventData);
    void StepShake();

    glm::vec3 _offset{0.0f};
    bool _cameraMoveX = false;
    Engine::Ref<Engine::Camera> _camera;
    Engine::Ref<Engine::GameObject> _target;
    Engine::Tween _tweenMoveAtBattelArena;
    Engine::Tween _twenerRotationBattelArena;
    Engine::Tween _moveCameraXposition;
    Engine::Tween _tweenMoveAtRunerPosition;
    Engine::Tween _twenerRotatioAtRunerPosition;
    Engine::RoutineHandle _startMoveXposition;
    std::vector<glm::vec3> _arenaFrame;
    bool _inArenaView = false;
    std::optional<float> _designFieldOfView;  // the camera's authored one, read on first use
    Engine::Tween _fieldOfViewToArena;
    float _shakeAge = ShakeSeconds;
    glm::vec3 _shakeOffset{0.0f};  // what the shake has added to the camera's local position
};

}  // namespace Core::Gameplay
