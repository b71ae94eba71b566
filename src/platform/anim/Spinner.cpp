#include "platform/anim/Spinner.h"

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace Engine {

float Spinner::AngleAt(float seconds) const {
    if (_swingDegrees <= 0.0f) {
        return std::fmod(_degreesPerSecond * seconds, 360.0f);
    }
    if (_degreesPerSecond == 0.0f) {
        return 0.0f;
    }
    // One way takes swing / speed seconds; a cosine eases the turn at both ends.
    const float phase = std::numbers::pi_v<float> * std::abs(_degreesPerSecond) * seconds / _swingDegrees;
    return _swingDegrees * 0.5f * (1.0f - std::cos(phase));
}

void Spinner::Update() {
    const float length = glm::length(_axis);
    if (!(length > 0.0f)) {
        return;
    }
    if (!_started) {
        _started = true;
        _authored = transform().localRotation();
    }
    _seconds += world().time().deltaTime();
    transform().SetLocalRotation(_authored * glm::angleAxis(glm::radians(AngleAt(_seconds)), _axis / length));
}

}  // namespace Engine
