#pragma once
// The drag joystick of the game scene. It watches the primary pointer once per frame, after the
// frame's updates (so readers see the previous frame's values), and reports how far the finger
// has been dragged sideways since it went down, as 1.4 times the fraction of the screen width.
// Where the finger first touches does not matter. The application start registers it in the
// service locator; runners attach to InputStart while they live.

#include <glm/vec3.hpp>

#include "level/IMovable.h"
#include "platform/scene/Action.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace Core::UI {

class JoystickDetector final : public Engine::Component, public IMovable {
public:
    static constexpr float MovementMultiplier = 1.4f;

    template <class V>
    void Authored(V& v) {
        v("_background", _background);
        v("_thumble", _thumble);
    }

    bool IsMoved() const override { return _isMoved; }
    // Never set: always the zero vector.
    glm::vec3 MotionVector() const override { return _joystickVector; }
    float CurrentLerpDiff() const { return _currentLerpDiff; }

    // On the frame the finger goes down.
    Engine::Action<> InputStart;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void LaunchInputRoutine();
    void StopInputRoutine();
    Engine::Routine InputRoutine();
    void ReadPointer();

    Engine::Ref<Engine::GameObject> _background;
    Engine::Ref<Engine::GameObject> _thumble;
    Engine::RoutineHandle _inputRoutine;
    glm::vec3 _joystickVector{0.0f};
    float _startLerpValue = 0.0f;
    float _currentLerpDiff = 0.0f;
    bool _isMoved = false;
};

}  // namespace Core::UI
