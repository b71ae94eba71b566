#pragma once
// Spinner: turns its object about one of its own axes, as authored content asks of a saw blade, a
// rotating bar or a barrier arm. It turns round and round at `degreesPerSecond`, or, with
// `swingDegrees` above 0, swings from its authored rotation to that angle and back, easing at
// either end, at that speed on average. It starts from the rotation its object has on the first
// frame it runs, and goes by game time (a paused game holds it still). Anything on the object, its
// colliders included, turns with it.
// Does not move its object, and knows nothing of what the turning does.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/Component.h"

namespace Engine {

class Spinner final : public Component {
public:
    template <class V>
    void Authored(V& v) {
        v("_axis", _axis);
        v("_degreesPerSecond", _degreesPerSecond);
        v("_swingDegrees", _swingDegrees);
    }

    // Authored. The axis is in the object's own (authored) frame; it need not be of unit length.
    const glm::vec3& axis() const { return _axis; }
    void SetAxis(const glm::vec3& axis) { _axis = axis; }
    float degreesPerSecond() const { return _degreesPerSecond; }
    void SetDegreesPerSecond(float speed) { _degreesPerSecond = speed; }
    float swingDegrees() const { return _swingDegrees; }
    void SetSwingDegrees(float degrees) { _swingDegrees = degrees; }

    // The angle away from the authored rotation, `seconds` after the start.
    float AngleAt(float seconds) const;

protected:
    void Update() override;

private:
    glm::vec3 _axis{0.0f, 1.0f, 0.0f};
    float _degreesPerSecond = 180.0f;
    float _swingDegrees = 0.0f;

    bool _started = false;
    glm::quat _authored{1.0f, 0.0f, 0.0f, 0.0f};
    float _seconds = 0.0f;
};

}  // namespace Engine
