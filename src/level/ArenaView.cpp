#include "level/ArenaView.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "level/CameraFollow.h"
#include "platform/scene/Transform.h"

namespace Core::Level {

glm::vec3 ArenaView::ViewportPoint(const glm::vec3& world) {
    using Gameplay::CameraFollow;
    const glm::quat rigTurn = Engine::EulerToQuat(CameraFollow::ArenaViewEuler);
    const glm::vec3 cameraPosition = CameraFollow::ArenaViewPosition + rigTurn * CameraFollow::PulledBackCameraPosition;
    const glm::quat cameraTurn = rigTurn * Engine::EulerToQuat(CameraFollow::CameraEuler);
    const glm::vec3 view = glm::inverse(cameraTurn) * (world - cameraPosition);
    const float tanHalf = std::tan(glm::radians(FieldOfView) * 0.5f);
    if (view.z <= 0.0f) {
        return {0.5f, 0.5f, view.z};
    }
    const float x = view.x / (view.z * tanHalf * Aspect);
    const float y = view.y / (view.z * tanHalf);
    return {(x + 1.0f) * 0.5f, (y + 1.0f) * 0.5f, view.z};
}

bool ArenaView::Frames(const glm::vec3& world) {
    const glm::vec3 p = ViewportPoint(world);
    return p.z > 0.0f && p.x >= Margin && p.x <= 1.0f - Margin && p.y >= Margin && p.y <= 1.0f - Margin;
}

}  // namespace Core::Level
