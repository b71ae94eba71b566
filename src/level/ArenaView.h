#pragma once
// Where the fixed arena view looks: the camera rig at its arena placement with the camera pulled
// back under it, as the camera rig flies there at the battle trigger. Level templates must put
// their arena inside this view; the content rules ask it where a point lands on a portrait
// screen of the default size.

#include <glm/vec3.hpp>

namespace Core::Level {

struct ArenaView {
    static constexpr float FieldOfView = 60.0f;
    static constexpr float Aspect = 540.0f / 960.0f;
    // Share of the view kept clear at each edge, so that a framed cell is whole on screen.
    static constexpr float Margin = 0.05f;

    // x and y from 0 to 1 across the view from the bottom-left, z the depth in front of the camera.
    static glm::vec3 ViewportPoint(const glm::vec3& world);
    static bool Frames(const glm::vec3& world);
};

}  // namespace Core::Level
