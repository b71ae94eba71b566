/*
 * Runs one coroutine from enable to disable that samples the pointer each frame and measures a
 * held button's sideways travel from the screen fraction stored at the press.
 */
#include "level/JoystickDetector.h"

#include "platform/scene/Input.h"

namespace Core::UI {

void JoystickDetector::OnEnable() {
    LaunchInputRoutine();
}

void JoystickDetector::OnDisable() {
    StopInputRoutine();
}

void JoystickDetector::LaunchInputRoutine() {
    _inputRoutine = StartCoroutine(InputRoutine());
}

void JoystickDetector::StopInputRoutine() {
    if (_inputRoutine) {
        StopCoroutine(_inputRoutine);
        _inputRoutine = {};
    }
}

Engine::Routine JoystickDetector::InputRoutine() {
    while (true) {
        // Waiting first puts every read after the frame's updates, the enabling frame's included.
        co_await Engine::NextFrame{};
        ReadPointer();
    }
}

void JoystickDetector::ReadPointer() {
    const float width = static_cast<float>(Engine::Screen::width());
    const float fraction = Engine::Input::mousePosition().x / width;
    if (Engine::Input::GetMouseButtonDown(0)) {
        InputStart.Invoke();
        _startLerpValue = fraction;
    } else if (Engine::Input::GetMouseButton(0)) {
        _isMoved = true;
        // On a screen 1000 wide, a press at x 200 held at x 700 gives (0.7 - 0.2) * 1.4 = 0.7; a
        // drag to the left comes out negative.
        _currentLerpDiff = (fraction - _startLerpValue) * MovementMultiplier;
    } else if (Engine::Input::GetMouseButtonUp(0)) {
        // The last drag value outlives the release frame; the next idle frame zeroes it.
        _isMoved = false;
    } else {
        _currentLerpDiff = 0.0f;
    }
}

}  // namespace Core::UI
