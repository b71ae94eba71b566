#include "platform/scene/Camera.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/GameObject.h"
#include "platform/scene/InputState.h"
#include "platform/scene/World.h"

namespace Engine {

namespace {

const InputState& ScreenOf(const World& world) {
    const InputState* state = world.System<InputState>();
    if (state == nullptr) {
        throw std::logic_error("Camera: the world has no InputState system to give the screen size");
    }
    return *state;
}

}  // namespace

Camera* Camera::main() {
    const World* world = World::Current();
    return world != nullptr ? MainIn(*world) : nullptr;
}

Camera* Camera::MainIn(const World& world) {
    for (Camera* camera : world.FindObjectsOfType<Camera>()) {
        if (camera->enabled() && camera->gameObject().CompareTag(kMainCameraTag)) {
            return camera;
        }
    }
    return nullptr;
}

void Camera::SetFieldOfView(float degrees) {
    if (!(degrees > 0.0f && degrees < 180.0f)) {
        throw std::invalid_argument("Camera: field of view must be between 0 and 180 degrees, got " +
                                    std::to_string(degrees));
    }
    _fieldOfView = degrees;
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    if (!(nearPlane > 0.0f && farPlane > nearPlane && std::isfinite(farPlane))) {
        throw std::invalid_argument("Camera: clip planes need 0 < near < far, got " + std::to_string(nearPlane) +
                                    " and " + std::to_string(farPlane));
    }
    _nearClipPlane = nearPlane;
    _farClipPlane = farPlane;
}

float Camera::aspect() const {
    const InputState& screen = ScreenOf(world());
    return static_cast<float>(screen.screenWidth()) / static_cast<float>(screen.screenHeight());
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const glm::mat4 rotation = glm::mat4_cast(transform().rotation());
    const glm::vec3 position = transform().position();
    // The inverse of a rigid placement: transposed rotation, then the negated position.
    glm::mat4 view = glm::transpose(rotation);
    view[3] = glm::vec4(-(glm::mat3(view) * position), 1.0f);
    return view;
}

glm::mat4 Camera::projectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(_fieldOfView), aspect(), _nearClipPlane, _farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix() * view;
    if (std::abs(clip.w) < 1e-12f) {
        // In the camera's own plane: no direction on screen.
        return {0.5f, 0.5f, view.z};
    }
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {(ndc.x + 1.0f) * 0.5f, (ndc.y + 1.0f) * 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 viewport = WorldToViewportPoint(world);
    const InputState& screen = ScreenOf(this->world());
    return {viewport.x * static_cast<float>(screen.screenWidth()),
            viewport.y * static_cast<float>(screen.screenHeight()), viewport.z};
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const {
    // In view space the point lies on the near plane at a height of tan(fov / 2) per unit depth.
    const float tanHalf = std::tan(glm::radians(_fieldOfView) * 0.5f);
    const glm::vec3 onUnitPlane((viewport.x * 2.0f - 1.0f) * tanHalf * aspect(), (viewport.y * 2.0f - 1.0f) * tanHalf,
                                1.0f);
    const glm::quat rotation = transform().rotation();
    return Ray{transform().position() + rotation * (onUnitPlane * _nearClipPlane),
               glm::normalize(rotation * onUnitPlane)};
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    const InputState& size = ScreenOf(world());
    return ViewportPointToRay({screen.x / static_cast<float>(size.screenWidth()),
                               screen.y / static_cast<float>(size.screenHeight()), screen.z});
}

}  // namespace Engine
