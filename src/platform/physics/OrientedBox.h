#pragma once
// A box in world space with its own orientation: centre, three unit axes and the half extents
// along them, and the overlap, distance and ray tests the physics runs on it. A value type.
// Does not model shear: under a parent that rotates a non-uniform scale the box is taken as
// rectangular (the same approximation as Transform::lossyScale).

#include <array>
#include <optional>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace Engine {

struct OrientedBox {
    glm::vec3 center{0.0f};
    std::array<glm::vec3, 3> axes{glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)};
    glm::vec3 halfExtents{0.5f};

    // The box of `localSize` around `localCenter` in an object's space, placed in the world.
    static OrientedBox FromLocal(const glm::mat4& localToWorld, const glm::vec3& localCenter,
                                 const glm::vec3& localSize);

    // Half the size of the world-axis-aligned box that encloses this one.
    glm::vec3 EnclosingHalfExtents() const;

    // Separating-axis test; boxes that only touch overlap.
    bool Overlaps(const OrientedBox& other) const;
    float SquaredDistanceTo(const glm::vec3& point) const;
    // Where a ray with a unit direction enters the box, within [0, maxDistance]; none when it
    // misses or starts inside (a ray leaving a box does not hit it).
    std::optional<float> RayEntry(const glm::vec3& origin, const glm::vec3& unitDirection, float maxDistance) const;
};

}  // namespace Engine
