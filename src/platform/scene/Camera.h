#pragma once
// A perspective camera on a scene object: it looks along the object's +z with +y up, the
// engine's left-handed convention. The vertical field of view is in degrees; the aspect ratio
// is the screen's (InputState of the camera's world). Converts between world, viewport (0..1
// from the bottom-left) and screen (pixels from the bottom-left) positions, casts rays through
// screen points, and gives the view and projection matrices to the renderer.
// Does not render, cull or clear anything itself.

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ray.h"

namespace Engine {

class Camera final : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // The first enabled camera, in waking order, on an active object tagged "MainCamera" in the
    // current world (in `world`); nullptr when there is none.
    static Camera* main();
    static Camera* MainIn(const World& world);

    float fieldOfView() const { return _fieldOfView; }
    // Throws std::invalid_argument outside (0, 180) degrees.
    void SetFieldOfView(float degrees);
    float nearClipPlane() const { return _nearClipPlane; }
    float farClipPlane() const { return _farClipPlane; }
    // Throws std::invalid_argument unless 0 < near < far.
    void SetClipPlanes(float nearPlane, float farPlane);

    // Screen width over height; throws std::logic_error when the world has no InputState.
    float aspect() const;

    // World to view space: the camera at the origin looking along +z (scale ignored).
    glm::mat4 worldToCameraMatrix() const;
    // View space to clip space, depth mapped to -1..1 (OpenGL).
    glm::mat4 projectionMatrix() const;

    // x and y from 0 to 1 across the view from the bottom-left, z the distance in front of the
    // camera along its view axis (negative behind it).
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    // x and y in pixels from the bottom-left, z as above.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // From the near plane through the viewport point (z ignored).
    Ray ViewportPointToRay(const glm::vec3& viewport) const;
    Ray ScreenPointToRay(const glm::vec3& screen) const;

    // Checked by the content rules of EngineContent.cpp, which hold the same limits as the setters.
    template <class V>
    void Authored(V& v) {
        v("_fieldOfView", _fieldOfView);
        v("_nearClipPlane", _nearClipPlane);
        v("_farClipPlane", _farClipPlane);
    }

private:
    float _fieldOfView = 60.0f;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000.0f;
};

}  // namespace Engine
